// The checks before a receipt is saved that only warn or ask: the access key, the typed totals, the
// header taxes against the items, the SPED rules of PIS/COFINS, and the store's exemptions (off by
// default); the before/after prices handed to the conference print.
#include "receipt/entrada/VerificacoesEntrada.h"
#include "EntradaTelaTeste.h"

using zv::teste::EntradaTelaTeste;
using namespace zv::recebimento;

namespace {

using EntradaVerificacoes = EntradaTelaTeste;

zv::Currency moedaTeste(const char* t) { return zv::Currency::deTexto(QString::fromUtf8(t)); }

} // namespace

// Model 55 without a key asks for it: a key of 43 digits asks again and a valid second answer stays
// but this attempt is refused; no key under SPED is refused; other models pass.
TEST_F(EntradaVerificacoes, ChaveDeAcessoDoModelo55)
{
    const QString valida(44, QLatin1Char('1'));
    const QString curta(43, QLatin1Char('1'));
    struct Caso {
        const char* modelo;
        QStringList respostas;
        bool sped, passa;
        QString chave;
        int perguntas;
    };
    const Caso casos[] = {{"01", {}, true, true, {}, 0},
                          {"55", {valida}, false, true, valida, 1},
                          {"55", {QString()}, false, true, {}, 1},
                          {"55", {QString()}, true, false, {}, 1},
                          {"55", {curta, valida}, false, false, valida, 2},
                          {"55", {curta, curta}, false, false, {}, 2}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.respostas.join(QLatin1Char('/')).toStdString());
        QString chave;
        int perguntas = 0;
        const bool passa = Verificar_Modelo(QString::fromLatin1(c.modelo), chave, c.sped, [&](QString& v) {
            v = c.respostas.value(perguntas++);
            return true;
        });
        EXPECT_EQ(passa, c.passa);
        EXPECT_EQ(chave, c.chave);
        EXPECT_EQ(perguntas, c.perguntas);
    }
}

// 0,30 of difference passes without a question, 0,31 asks (No stops); freight counts only for the
// modes 1 and 2.
TEST_F(EntradaVerificacoes, TotaisDigitadosComTolerancia)
{
    struct Caso {
        const char* total;
        int tpFrete;
        const char* itens;
        bool pergunta;
    };
    const Caso casos[] = {{"100,30", 3, "100,00", false}, {"100,31", 3, "100,00", true}, {"110,00", 1, "100,00", false},
                          {"110,00", 0, "100,00", true},  {"100,00", 3, "99,70", false}, {"100,00", 3, "99,69", true}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.total);
        mensagens().limpa();
        TotaisEntrada t;
        t.total = moedaTeste(c.total);
        t.produtos = moedaTeste("100,00");
        t.frete = moedaTeste("10,00");
        t.tpFrete = c.tpFrete;
        t.itens = moedaTeste(c.itens);
        if (c.pergunta)
            mensagens().responde({false});
        EXPECT_EQ(Verificar_TotaisDigitados(t), !c.pergunta);
        EXPECT_EQ(mensagens().registros().size(), c.pergunta ? 1u : 0u);
    }
}

// Header taxes against the items: silent under Simples Nacional and without CFOP; 0,02 is no
// difference, 0,03 is.
TEST_F(EntradaVerificacoes, TotaisFiscaisSoAvisam)
{
    FiscaisEntrada f;
    f.cfop = QStringLiteral("1102");
    f.tpEmpresa = QStringLiteral("N");
    f.modelo = QStringLiteral("55");
    f.bcICMS = moedaTeste("100,00");
    f.txtBcICMS = QStringLiteral("100,00");
    f.somaBase = 99.98;
    Verificar_TotaisFiscais(f);
    EXPECT_TRUE(mensagens().registros().empty());
    f.somaBase = 99.97;
    f.tpEmpresa = QStringLiteral("S");
    Verificar_TotaisFiscais(f);
    EXPECT_TRUE(mensagens().registros().empty());
    f.tpEmpresa = QStringLiteral("N");
    Verificar_TotaisFiscais(f);
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Existe uma difereça entre a base de cálculo do ICMS(100,00) , com o somatório das "
                                                   "bases de cálculo de cada produto da grade(99,97).\r\rVocê poderá ter problemas na "
                                                   "hora de gerar os SPED Fiscal e SPED Pis Cofins"));
}

// The SPED rules of PIS/COFINS CSTs apply under real profit only.
TEST_F(EntradaVerificacoes, CstPisCofinsPelasRegrasDoSped)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (40, 'JOSE', 'F', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsPIS, dsCOFINS) VALUES (1, '22021000', '01 - T', '01 - T'), "
                       "(2, '27101259', '04 - M', '04 - M')"));
    sql(QStringLiteral("UPDATE Produto SET dsMercosul = '22021000' WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE Produto SET dsMercosul = '27101259' WHERE cdProduto = 2"));
    struct Caso {
        const char* regime;
        int produto;
        const char* cst;
        const char* cfop;
        int pessoa;
        bool passa;
        const char* inicio;
    };
    const Caso casos[] = {{"N", 2, "50", "1102", 40, true, ""},
                          {"R", 1, "50", "1102", 10, true, ""},
                          {"R", 1, "50", "1102", 40, false, "Não deve ser informado CST referente a Operações com Direito a Crédito (50 a 56) para operações cujo participante"},
                          {"R", 1, "60", "2551", 10, false, "CST informado, referente a Operações com Direito a Crédito"},
                          {"R", 2, "50", "1102", 10, false, "Não deve ser informado CST referente a Operações com Direito a Crédito (50 a 56) para Operações Geradoras"},
                          {"R", 2, "70", "1102", 10, true, ""}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.cst);
        QString mensagem;
        EXPECT_EQ(validarCSTPisCofins(0, QString::fromLatin1(c.regime), c.produto, QString::fromLatin1(c.cst), mensagem,
                                      QString::fromLatin1(c.cfop), c.pessoa),
                  c.passa);
        const QString inicio = QString::fromUtf8(c.inicio);
        EXPECT_EQ(mensagem.left(inicio.size()).toStdString(), inicio.toStdString());
    }
    sql(QStringLiteral("UPDATE Produto SET dsMercosul = NULL WHERE cdProduto = 1"));
    QString mensagem;
    EXPECT_FALSE(validarCSTPisCofins(0, QStringLiteral("R"), 1, QStringLiteral("50"), mensagem, QStringLiteral("1102"), 10));
    EXPECT_EQ(mensagem, QStringLiteral("Informe um NCM no cadastro deste produto antes de dar entrada no mesmo."));
    EXPECT_TRUE(validarCSTPisCofins(1, QStringLiteral("R"), 1, QStringLiteral("50"), mensagem, QStringLiteral("1102"), 40));
}

// An item with a negative margin is refused unless the store is granted the exemption setting.
TEST_F(EntradaVerificacoes, LucroNegativoSoComIsencaoConfigurada)
{
    abre();
    const auto tenta = [&] {
        tela->EdtCdCodigo->setText(QStringLiteral("1"));
        tela->EdtQtd->setText(QStringLiteral("1,000"));
        tela->EdtPCompra->setText(QStringLiteral("12,00"));
        tela->EdtMargem->setText(QStringLiteral("-5,00"));
        // The screen lists the registered units with none chosen.
        tela->CbxUnidadeCompra->setCurrentIndex(tela->CbxUnidadeCompra->findText(QStringLiteral("UN")));
        return tela->pgItem->criarItemEntrada(0).has_value();
    };
    EXPECT_FALSE(tenta());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não é possível salvar um produto código 1 com lucro negativo, ou seja, com prejuízo!"));
    sql(QStringLiteral("UPDATE Configuracao SET EntradaAceitaLucroNegativo = 'S'"));
    EXPECT_TRUE(tenta());
}

// The save holds purchases to a positive margin, never a customer return: the return valued at the
// price it was sold for (above the product's cost, so its margin reads negative) saves and gives the
// customer the whole 79,90; a purchase invoice or order with such a row (brought in by an import)
// is refused before anything is written.
TEST_F(EntradaVerificacoes, MargemNegativaSoRecusaCompras)
{
    EstadoLogin().habilitaLoteValidade = false;
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (20, 'CLIENTE VAREJO', 'C', 'F', 'S')"));
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (20, 'SP')"));
    sql(QStringLiteral("INSERT INTO CFOP (cdCFOP, cdSubCFOP, dsCFOP) VALUES ('1202', '', 'DEVOLUCAO') ON CONFLICT DO NOTHING"));
    GanchosEntrada::defineDialogoCredito([](QWidget*) { return CreditoDevolucao{true, 5}; });
    const QString recusa = QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!");
    struct Caso {
        int tipo, pessoa;
        const char *numero, *cfop;
        bool grava;
    };
    const Caso casos[] = {{2, 20, "301", "1202", true}, {0, 10, "302", "1102", false}, {1, 10, "303", "1102", false}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo);
        mensagens().limpa();
        abre();
        tela->CbxTipo->setCurrentIndex(c.tipo);
        tela->cabecalhoEntrada->CbxTipoChange();
        escolhePessoa(c.pessoa);
        cabecalho(QString::fromLatin1(c.numero), QStringLiteral("79,90"));
        tela->EdtCfop->setText(QString::fromLatin1(c.cfop));
        TFrmEntradas& t = *tela;
        t.EdtCdCodigo->setText(QStringLiteral("1"));
        t.EdtCodigo->setText(QStringLiteral("1"));
        for (QLineEdit* e : {t.EdtQtd, t.EdtQtdNota})
            e->setText(QStringLiteral("1,000"));
        for (QLineEdit* e : {t.EdtPCompra, t.EdtPrecoEmbalagem, t.EdtPVenda})
            e->setText(QStringLiteral("79,90"));
        t.EdtMargem->setText(QStringLiteral("-8,40"));
        t.EdtCFOProduto->setText(QString::fromLatin1(c.cfop));
        t.CbxUnidadeCompra->setCurrentIndex(t.CbxUnidadeCompra->findText(QStringLiteral("UN")));
        // A purchase's row with a negative margin only comes in with an import.
        t.terminouImporta = c.tipo == 2;
        const auto it = t.pgItem->criarItemEntrada(c.tipo);
        t.terminouImporta = true;
        ASSERT_TRUE(it.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        t.AcrescentaItemEntrada(*it);
        t.BtnConfirmarClick();
        EXPECT_EQ(mensagens().contem(recusa), !c.grava) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :n"), {{"n", QString::fromLatin1(c.numero)}}),
                  c.grava ? 2 : 0);
    }
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Parcela WHERE dsLancamento = '301' AND dsStatus = 'Y'"))).formata(),
              QStringLiteral("79,90"));
}

// The conference print gets each item's prices before the receipt and after it.
TEST_F(EntradaVerificacoes, ImpressaoRecebeAntesEDepois)
{
    std::optional<ReciboImpresso> impresso;
    GanchosEntrada::defineImprimeConferencia([&](QWidget*, const ReciboImpresso& r) { impresso = r; });
    EstadoLogin().habilitaLoteValidade = false;
    abre();
    cabecalho(QStringLiteral("100"), QStringLiteral("60,00"));
    item(1, QStringLiteral("12,000"), QStringLiteral("5,00"));
    mensagens().responde({true, true}); // confirm; print
    tela->BtnConfirmarClick();
    GanchosEntrada::defineImprimeConferencia({});
    ASSERT_TRUE(impresso.has_value()) << mensagens().textos().join(QStringLiteral(" / ")).toStdString();
    EXPECT_EQ(impresso->nrNota, QStringLiteral("100"));
    EXPECT_EQ(impresso->dsStatus, QStringLiteral("C"));
    EXPECT_TRUE(impresso->anteseDepois);
    ASSERT_EQ(impresso->cdsProdutos.size(), 1);
    EXPECT_DOUBLE_EQ(impresso->cdsProdutos[0]._vlCompra, 5);
    EXPECT_DOUBLE_EQ(impresso->cdsProdutos[0].vlCompra, 5);
    EXPECT_DOUBLE_EQ(impresso->cdsProdutos[0]._vlPreco, 10);
    EXPECT_DOUBLE_EQ(impresso->cdsProdutos[0].vlAtacado, 9);
}

// A save refused for a negative margin brings the offending row forward: it becomes the grid's
// current row and, on an imported receipt, its values fill the item panel for correction.
TEST_F(EntradaVerificacoes, MargemNegativaCarregaLinhaNoPainel)
{
    EstadoLogin().habilitaLoteValidade = false;
    abre();
    cabecalho(QStringLiteral("310"), QStringLiteral("60,00"));
    item(1, QStringLiteral("6,000"), QStringLiteral("5,00"));
    // The second row came in with a final cost above its retail price of 10,00; the panel still
    // shows the first product.
    tela->lblCustoFinal->setText(QStringLiteral("12,00"));
    item(2, QStringLiteral("6,000"), QStringLiteral("5,00"));
    TFrmEntradas& t = *tela;
    t.isImportacaoXML = true;
    t.EdtCdCodigo->setText(QStringLiteral("1"));
    t.EdtMargem->setText(QStringLiteral("50,00"));
    mensagens().limpa();
    mensagens().responde({true, true, true});
    t.BtnConfirmarClick();
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Não é possível salvar um produto com lucro negativo, ou seja, com prejuízo!")));
    EXPECT_EQ(t.SgDados->currentRow(), 1);
    EXPECT_EQ(t.Linha, 2);
    EXPECT_EQ(t.EdtCdCodigo->text(), QStringLiteral("2"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '310'")), 0);
}

// The entry record carries the invoice's model and series for a purchase invoice and for an
// imported entry of the other kinds; an order and a typed entry of another kind carry neither.
TEST_F(EntradaVerificacoes, ModeloESerieDaEntradaPeloTipo)
{
    struct Caso {
        int tipo;
        bool xml, documento;
    };
    const Caso casos[] = {{0, false, true}, {0, true, true}, {1, false, false}, {2, false, false},
                          {2, true, true},  {3, false, false}, {7, true, true}};
    abre();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tipo * 10 + c.xml);
        tela->CbxTipo->setCurrentIndex(c.tipo);
        tela->isImportacaoXML = c.xml;
        tela->EdtModelo->setText(QStringLiteral("55"));
        tela->EdtSerie->setText(QStringLiteral("3"));
        const TEntrada n = tela->getEntrada();
        EXPECT_EQ(n.nrModelo(), c.documento ? QStringLiteral("55") : QString());
        EXPECT_EQ(n.nrSerie(), c.documento ? QStringLiteral("3") : QString());
    }
}
