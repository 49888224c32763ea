// The goods-receipt checks and the item the panel forms: CFOPs, the duplicate check by the kind's
// own letter, the PIS/COFINS CST default, a discount typed as a value over a zero price, and the
// scratch batches' arithmetic.
#include "receipt/entrada/VerificacoesEntrada.h"
#include "EntradaTelaTeste.h"
#include "Tela.h"

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

using EntradaRegras = EntradaTelaTeste;

const QString AvisoCfopSaida = QStringLiteral("Não é permitido usar CFOPs de saídas na entrada de produtos.");
const QString AvisoCfopUf = QStringLiteral("CFOP não corresponde a UF do fornecedor.");

} // namespace

// The exit CFOPs are 5, 6 and 7; 4 is not one of them. The supplier's state decides "1" or "2".
TEST_F(EntradaRegras, ValidaCFOPRecusaSaidasEUfErrada)
{
    struct Caso {
        const char* cfop;
        const char* uf;
        bool valido;
        QString mensagem;
    };
    const Caso casos[] = {{"1102", "SP", true, {}},   {"4102", "SP", true, {}},     {"5102", "SP", false, AvisoCfopSaida},
                          {"6102", "RJ", false, AvisoCfopSaida}, {"7102", "", false, AvisoCfopSaida},  {"2102", "SP", false, AvisoCfopUf},
                          {"1102", "RJ", false, AvisoCfopUf}, {"2102", "RJ", true, {}},
                          {"1999", "SP", false, QStringLiteral("CFOP não encontrado. Acesse Cadastros>Parâmetros>CFOP>Opção Novo para "
                                                               "realizar o cadastro.")},
                          {"", "SP", false, {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cfop);
        mensagens().limpa();
        EXPECT_EQ(ValidaCFOP(QString::fromLatin1(c.cfop), QString::fromLatin1(c.uf), QStringLiteral("SP")), c.valido);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }
}

// ConfereCFOP in its order: kinds that pass, the accounting warning, the short purchase CFOP, the
// empty-CFOP question, the item CFOPs (by row) and the supplier's state.
TEST_F(EntradaRegras, ConfereCFOPNaOrdem)
{
    const LojaEntrada loja{QStringLiteral("SP"), QStringLiteral("N"), false};
    const QList<CfopItem> bons = {{1, QStringLiteral("1102")}, {2, QStringLiteral("1102")}};
    struct Caso {
        int tipo;
        const char* cfop;
        QList<CfopItem> itens;
        const char* uf;
        bool resposta; // answer to the empty-CFOP question
        bool passa;
        QString mensagem;
    };
    const Caso casos[] = {
        {1, "", bons, "SP", false, true, {}},
        {4, "5102", bons, "SP", false, true, {}},
        {6, "", bons, "SP", false, true, {}},
        {0, "5102", bons, "SP", false, false,
         QStringLiteral("Este CFOP não é correto para a contabilidade fiscal. Contate com o setor fiscal da empresa e verifique o CFOP "
                        "correto para dar entrada em uma Nota Fiscal!")},
        {0, "1", bons, "SP", false, false, QStringLiteral("O campo CFOP não esta preenchido corretamente, ou o CFOP não é válido!")},
        {3, "", bons, "SP", false, true,
         QStringLiteral("O setor fiscal da empresa vai ficar com erro na hora de gerar as informaçôes para o FISCO. Deseja preencher este "
                        "campo antes de confirmar o lançamento?")},
        {3, "", bons, "SP", true, false,
         QStringLiteral("O setor fiscal da empresa vai ficar com erro na hora de gerar as informaçôes para o FISCO. Deseja preencher este "
                        "campo antes de confirmar o lançamento?")},
        {0, "1999", bons, "SP", false, false, QStringLiteral("O CFOP digitado acima não consta na base de dados.")},
        {0, "1102", {{1, QStringLiteral("1102")}, {2, QStringLiteral("1102")}, {3, QStringLiteral("5405")}}, "SP", false, false,
         QStringLiteral("O CFOP do produto[3] não consta na base de dados.")},
        {0, "1102", bons, "RJ", false, false, AvisoCfopUf},
        {0, "1102", bons, "", false, true, {}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.tipo).arg(QString::fromLatin1(c.cfop)).toStdString());
        mensagens().limpa();
        if (c.mensagem.startsWith(QStringLiteral("O setor fiscal")))
            mensagens().responde({c.resposta});
        EXPECT_EQ(ConfereCFOP(c.tipo, QString::fromLatin1(c.cfop), c.itens, QString::fromLatin1(c.uf), loja), c.passa);
        EXPECT_EQ(mensagens().ultimo(), c.mensagem);
    }
    // A bonus under SPED asks the empty-CFOP question.
    mensagens().limpa();
    mensagens().responde({false});
    EXPECT_TRUE(ConfereCFOP(6, {}, bons, QStringLiteral("SP"), {QStringLiteral("SP"), QStringLiteral("N"), true}));
    EXPECT_EQ(mensagens().registros().size(), 1u);
}

// A stored receipt warns a new one of the same number, person and kind letter, also with an empty
// series; another kind's receipt does not. Yes puts a "0" in front, No stops.
TEST_F(EntradaRegras, NotaExistentePelaLetraDoTipo)
{
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) VALUES ('100', 10, 'P', 'T', '')"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) VALUES ('200', 10, 'C', 'T', '3')"));
    struct Caso {
        const char* numero;
        const char* status;
        bool reaberta;
        bool resposta;
        NotaExistente esperado;
        bool pergunta;
    };
    const Caso casos[] = {{"100", "P", false, false, NotaExistente::Para, true},
                          {"100", "P", false, true, NotaExistente::Prefixa, true},
                          {"100", "C", false, false, NotaExistente::Segue, false},
                          {"200", "P", false, false, NotaExistente::Segue, false},
                          {"200", "C", false, false, NotaExistente::Para, true},
                          {"200", "C", true, false, NotaExistente::Segue, false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(QStringLiteral("%1 %2").arg(QString::fromLatin1(c.numero), QString::fromLatin1(c.status)).toStdString());
        mensagens().limpa();
        if (c.pergunta)
            mensagens().responde({c.resposta});
        EXPECT_EQ(Verificar_NotaExistente(QString::fromLatin1(c.numero), QString::fromLatin1(c.status), 10, c.reaberta), c.esperado);
        EXPECT_EQ(mensagens().registros().size(), c.pergunta ? 1u : 0u);
    }
    // "0100" is stored too: Yes is asked again for it and the number handed is the free "00100",
    // never one the save then refuses as a duplicate.
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) VALUES ('0100', 10, 'P', 'T', '1')"));
    mensagens().limpa();
    mensagens().responde({true, true});
    QString livre;
    EXPECT_EQ(Verificar_NotaExistente(QStringLiteral("100"), QStringLiteral("P"), 10, false, 32767, &livre), NotaExistente::Prefixa);
    EXPECT_EQ(livre, QStringLiteral("00100"));
    EXPECT_EQ(mensagens().registros().size(), 2u);
    mensagens().limpa();
    mensagens().responde({true});
    EXPECT_EQ(Verificar_NotaExistente(QStringLiteral("100"), QStringLiteral("P"), 10, false, 4, &livre), NotaExistente::Para);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("O número 00100, com o zero à esquerda, passa de 4 caracteres: altere o número para "
                                                   "lançar esta entrada."));
    mensagens().limpa();
    mensagens().responde({false});
    Verificar_NotaExistente(QStringLiteral("200"), QStringLiteral("C"), 10, false);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Já existe uma nota fiscal com essa numeração para esse fornecedor com a série: 3. "
                                                   "Deseja lançar a entrada mesmo assim?"));
}

// On the screen: an "Outras Entradas" receipt is warned of its own stored duplicate and saved under
// "0100" on Yes.
TEST_F(EntradaRegras, TelaPrefixaZeroNaDuplicataDoProprioTipo)
{
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (10)"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) VALUES ('100', 10, 'P', 'T', '1')"));
    abre();
    tela->CbxTipo->setCurrentIndex(3);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(10);
    cabecalho(QStringLiteral("100"), QStringLiteral("60,00"));
    const int linha = item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    tela->lotes().InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("%"), 1, {}, {}, linha, 12, false);
    mensagens().responde({true, true, false}); // confirm, save anyway, no print
    tela->BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!"))) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '0100' AND dsStatus = 'P' AND cdTipo = 16")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '0100' AND dsCaixa = 'Compra para Consumo'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Entrada consumo. (%' AND vlValor = 60")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLote")), 0); // the placeholder batch never reaches IteLote
}

// A duplicate whose number already fills the number's column cannot take the leading zero: the
// answer Yes is refused, where the zero used to push the number's last character out and the
// receipt was stored under another number.
TEST_F(EntradaRegras, ZeroNaoCabeNoNumeroCheio)
{
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa) VALUES (10)"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dsEmitente, dsSerie) "
                       "VALUES ('123456789012', 10, 'P', 'T', '1')"));
    abre();
    tela->CbxTipo->setCurrentIndex(3);
    tela->cabecalhoEntrada->CbxTipoChange();
    escolhePessoa(10);
    cabecalho(QStringLiteral("123456789012"), QStringLiteral("60,00"));
    item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    mensagens().responde({true, true, false}); // confirm, save anyway, no print
    zv::teste::clica(tela->BtnConfirmar);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Lançamento confirmado com sucesso!")));
    EXPECT_TRUE(mensagens().contem(QStringLiteral("O número 0123456789012, com o zero à esquerda, passa de 12 caracteres: "
                                                  "altere o número para lançar esta entrada.")))
        << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(tela->EdtLancto->text(), QStringLiteral("123456789012"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto")), 1);
}

// A discount typed as a value over a line of 0 (a return admits a price of 0) is 0 %, not a division
// by zero; over a line of 100 it is its share.
TEST_F(EntradaRegras, DescontoEmValorSobrePrecoZero)
{
    abre();
    struct Caso {
        const char* preco;
        double esperado;
    };
    for (const Caso& c : {Caso{"0,00", 0}, Caso{"10,00", 5}}) {
        tela->EdtCdCodigo->setText(QStringLiteral("1"));
        tela->EdtQtd->setText(QStringLiteral("10,000"));
        tela->EdtPCompra->setText(QString::fromLatin1(c.preco));
        tela->EdtDesc_Item->setText(QStringLiteral("5,00"));
        tela->LblDescItem->setText(QStringLiteral("Descto R$"));
        // The screen lists the registered units with none chosen.
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        const auto it = tela->pgItem->criarItemEntrada(2);
        ASSERT_TRUE(it.has_value());
        EXPECT_DOUBLE_EQ(it->percDesconto(), c.esperado);
        EXPECT_TRUE(std::isfinite(it->vlUnitario().paraDouble()));
    }
}

// The scratch batches: a typed batch takes the factor, the same batch from the XML adds up, a new
// factor recomputes the entered batches, "todos" of item 0 removes every item's batches.
TEST_F(EntradaRegras, LotesTemporariosCalculamPeloFator)
{
    TLotesTemporarios l(db());
    l.CriarTabelaLoteTemporaria();
    l.InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("A"), 12, {}, {}, 1, 10, false);
    ASSERT_EQ(l.lotes().size(), 1);
    EXPECT_DOUBLE_EQ(l.lotes().front().nrQtd, 120);
    EXPECT_DOUBLE_EQ(l.lotes().front().nrQtdEntrada, 10);
    l.InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("B"), 1, {}, {}, 2, 4, true);
    l.InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("B"), 1, {}, {}, 2, 3, true);
    l.InserirLoteTemporario(QStringLiteral("1"), QStringLiteral("Z"), 1, {}, {}, 3, 0, false);
    EXPECT_DOUBLE_EQ(l.somaPorProduto().at(QStringLiteral("1")), 127);
    l.AtualizarFatorLoteTemporario(QStringLiteral("1"), 1, 6);
    EXPECT_DOUBLE_EQ(l.somaPorProduto().at(QStringLiteral("1")), 67);
    l.AlterarCdProdutoLoteTemporario(QStringLiteral("1"), 2);
    EXPECT_EQ(l.somaPorProduto().count(QStringLiteral("1")), 0u);
    l.ExcluirLoteTemporario(QStringLiteral("2"), 2, QStringLiteral("B"));
    EXPECT_EQ(l.lotes().size(), 2);
    l.ExcluirLoteTemporario(QStringLiteral("2"), 0, QStringLiteral("todos"));
    EXPECT_TRUE(l.lotes().isEmpty());
}

// The batches against the grid compare at two decimals: 10,004 in the grid and 10 in batches pass.
TEST_F(EntradaRegras, QuantidadeDosLotesComDuasCasas)
{
    EXPECT_TRUE(Verificar_QtdLotes({{QStringLiteral("1"), 10}}, {{QStringLiteral("1"), 10.004}}));
    EXPECT_FALSE(Verificar_QtdLotes({{QStringLiteral("1"), 10}}, {{QStringLiteral("1"), 10.01}}));
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Produto 1"));
}

// The PIS/COFINS CST the panel starts with: returns 50 under real profit (combo enabled), 99
// otherwise (disabled), transfers 73.
TEST_F(EntradaRegras, CstPisCofinsPadraoPorTipoERegime)
{
    EXPECT_EQ(MontaCSTPisCofins(2, QStringLiteral("R")).codigo, QStringLiteral("50"));
    EXPECT_TRUE(MontaCSTPisCofins(2, QStringLiteral("R")).habilitado);
    EXPECT_EQ(MontaCSTPisCofins(2, QStringLiteral("N")).codigo, QStringLiteral("99"));
    EXPECT_FALSE(MontaCSTPisCofins(2, QStringLiteral("N")).habilitado);
    EXPECT_EQ(MontaCSTPisCofins(4, QStringLiteral("N")).codigo, QStringLiteral("73"));
    EXPECT_FALSE(MontaCSTPisCofins(1, QStringLiteral("R")).habilitado);
}
