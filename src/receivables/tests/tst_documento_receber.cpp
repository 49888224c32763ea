#include "TesteReceber.h"
#include "domain/documentos/DAOLancto.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "receivables/altera/AlteracaoDevedor.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/DocumentoReceber.h"
#include "receivables/receber/ListasReceber.h"

using namespace zv::receber;
using namespace zv::contas;

namespace {

class DocumentoReceberTeste : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        pessoa(11, u("Bruno Cliente"));
        pessoa(40, u("Operador Caixa"), u("U"));
        centroCusto(1, u("Vendas a prazo"));
    }
    int parcelas(const QString& lancamento, int pessoa)
    {
        return conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :l AND cdPessoa = :p"), {{"l", lancamento}, {"p", pessoa}});
    }
    DocumentoReceber novo(const QString& lancamento, int n, const char* valor)
    {
        DocumentoReceber d;
        d.cabecalho.chave = {lancamento, 10, u("B")};
        d.cabecalho.dtEmissao = QDate(2024, 2, 10);
        d.cabecalho.nrParcelas = n;
        d.cabecalho.vlValor = zv::Currency::deTexto(u(valor));
        d.cabecalho.cdTipo = 1;
        d.codigoDevedor = u("10");
        DadosGrade g;
        g.quantidade = n;
        g.lancamento = lancamento;
        g.valor = d.cabecalho.vlValor;
        g.geraDocumentos = true;
        g.vencimentos = vencimentosPorPrazo(d.cabecalho.dtEmissao, 30, n);
        d.linhas = montaParcelas(g, {});
        return d;
    }
};

} // namespace

TEST_F(DocumentoReceberTeste, NovoGravaCabecalhoParcelasEEvento)
{
    salvaNovo(db(), novo(u("500"), 3, "100,00"));
    EXPECT_EQ(parcelas(u("500"), 10), 3);
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT SUM(vlValor) FROM Parcela WHERE dsLancamento = '500'"))),
              zv::Currency::deTexto(u("100,00")));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parcela WHERE dsLancamento = '500' AND nrParcelas = 3"))),
              zv::Currency::deTexto(u("33,34")));
    const QString xml = um(u("SELECT dadosAlteracao FROM LogEventos WHERE dsEvento = :e"),
                           {{"e", u("Inclusão de contas a receber. Cod: 10")}})
                            .toString();
    EXPECT_TRUE(xml.startsWith(u("<Root><row><dsLancamento>500</dsLancamento>"))) << xml.toStdString();
    EXPECT_EQ(xml.count(u("<row>")), 3);
    EXPECT_TRUE(xml.contains(u("<vlValor>33.3400</vlValor>")));
    EXPECT_FALSE(xml.contains(u("dtPagamento")));

    // Person codes are whole numbers of any length, not texts of five characters.
    pessoa(123456, u("Cliente de código longo"));
    DocumentoReceber longo = novo(u("501"), 1, "10,00");
    longo.cabecalho.chave.cdPessoa = 123456;
    salvaNovo(db(), longo);
    EXPECT_EQ(parcelas(u("501"), 123456), 1);
}

// Hostile amounts typed by hand are refused before anything is written, naming the field: an
// instalment of zero or less, instalments not adding up to the document, a negative increase.
TEST_F(DocumentoReceberTeste, ValoresHostisNaoGravamNada)
{
    documento(u("620"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    const struct {
        const char* cabecalho;
        const char* primeira;
        const char* segunda;
        const char* mensagem;
    } casos[] = {
        {"100,00", "-50,00", "150,00", "O valor de \"Valor da parcela 1\" deve ser maior que zero (-50,00)."},
        {"100,00", "10,00", "10,00", "A soma de \"Parcelas\" (20,00) difere de \"Valor do lançamento\" (100,00)."},
        {"100,00", "-100,00", "-100,00", "O valor de \"Valor da parcela 1\" deve ser maior que zero (-100,00)."},
        {"-200,00", "-100,00", "-100,00", "O valor de \"Valor\" deve ser maior que zero (-200,00)."},
        {"100,00", "50,00", "0,00", "O valor de \"Valor da parcela 2\" deve ser maior que zero (0,00)."},
    };
    for (const auto& c : casos) {
        for (const bool alteracao : {false, true}) {
            DocumentoReceber d = novo(alteracao ? u("620") : u("621"), 2, "100,00");
            d.cabecalho.vlValor = zv::Currency::deTexto(u(c.cabecalho));
            d.linhas[0][cValor] = u(c.primeira);
            d.linhas[1][cValor] = u(c.segunda);
            try {
                if (alteracao)
                    salvaAlteracao(db(), d, 2, QDate(2026, 3, 16));
                else
                    salvaNovo(db(), d);
                ADD_FAILURE() << c.mensagem;
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << (alteracao ? "alteração" : "novo");
            }
        }
    }
    DocumentoReceber d = novo(u("621"), 2, "100,00");
    d.linhas[0][cAcrescimo] = u("-5,00");
    EXPECT_THROW(salvaNovo(db(), d), zv::Erro);
    EXPECT_EQ(parcelas(u("621"), 10), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '621'")), 0);
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT SUM(vlValor) FROM Parcela WHERE dsLancamento = '620'"))),
              zv::Currency::deTexto(u("100,00")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
}

// Lowering the count is refused while a dropped instalment has received something; otherwise the
// instalments above the new count go.
TEST_F(DocumentoReceberTeste, ReduzirParcelasRecusaAmortizadas)
{
    documento(u("600"), 10, u("B"), 1,
              {{"33,33", "0", QDate(2024, 3, 10)}, {"33,33", "0", QDate(2024, 4, 10)}, {"33,34", "10,00", QDate(2024, 5, 10)}});
    DocumentoReceber d = novo(u("600"), 2, "100,00");
    EXPECT_EQ(salvaAlteracao(db(), d, 3, QDate(2026, 3, 16)), mensagemParcelasAmortizadas());
    EXPECT_EQ(parcelas(u("600"), 10), 3);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);

    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 0 WHERE dsLancamento = '600'"));
    EXPECT_EQ(salvaAlteracao(db(), d, 3, QDate(2026, 3, 16)), QString());
    EXPECT_EQ(parcelas(u("600"), 10), 2);
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parcela WHERE dsLancamento = '600' AND nrParcelas = 2"))),
              zv::Currency::deTexto(u("50,00")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Alterado a qtd de parcela%'")), 1);
}

// A settled row keeps its payment date, or takes the server's date when its cell is empty; a row
// that no longer balances opens again.
TEST_F(DocumentoReceberTeste, AlteracaoDefineDataDePagamento)
{
    documento(u("610"), 10, u("B"), 1,
              {{"50,00", "50,00", QDate(2024, 3, 10), QDate(2024, 3, 9)}, {"50,00", "50,00", QDate(2024, 4, 10), QDate(2024, 4, 2)}});
    DocumentoReceber d = novo(u("610"), 2, "100,00");
    d.linhas[0][cAmortizado] = u("50,00");
    d.linhas[1][cAmortizado] = u("50,00");
    d.linhas[0][cPagamento] = u("  /  /    ");
    d.linhas[1][cValor] = u("60,00");
    d.cabecalho.vlValor = zv::Currency::deTexto(u("110,00")); // the sum the clerk confirmed
    ASSERT_EQ(salvaAlteracao(db(), d, 2, QDate(2026, 3, 16)), QString());
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = '610' AND nrParcelas = 1"))).date(),
              QDate(2026, 3, 16));
    EXPECT_TRUE(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = '610' AND nrParcelas = 2")).isNull());
    // The amount received is never rewritten by a change.
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '610' AND nrParcelas = 2"))),
              zv::Currency::deTexto(u("50,00")));
}

// The rewrite of listed installations: a settled instalment keeps its amounts, open ones are
// written again from the grid.
TEST_F(DocumentoReceberTeste, RegravacaoPreservaQuitadas)
{
    documento(u("620"), 10, u("B"), 1,
              {{"50,00", "50,00", QDate(2024, 3, 10), QDate(2024, 3, 9)}, {"50,00", "0", QDate(2024, 4, 10)}});
    DocumentoReceber d = novo(u("620"), 2, "100,00");
    d.linhas[0][cValor] = u("70,00");
    d.linhas[0][cAmortizado] = u("50,00");
    d.linhas[0][cPagamento] = u("09/03/2024");
    d.linhas[0][cObservacao] = u("paga no balcão");
    d.linhas[1][cValor] = u("30,00");
    ASSERT_EQ(salvaAlteracao(db(), d, 2, QDate(2026, 3, 16), true), QString());
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parcela WHERE dsLancamento = '620' AND nrParcelas = 1"))),
              zv::Currency::deTexto(u("50,00")));
    EXPECT_EQ(um(u("SELECT dsObservacao FROM Parcela WHERE dsLancamento = '620' AND nrParcelas = 1")).toString(),
              u("paga no balcão"));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Parcela WHERE dsLancamento = '620' AND nrParcelas = 2"))),
              zv::Currency::deTexto(u("30,00")));
    EXPECT_EQ(parcelas(u("620"), 10), 2);
}

// A document loaded on the screen, then changed on another workstation before the clerk's save
// (an instalment settled or amortised, one renegotiated away, the document cancelled or moved to
// another debtor): the save is refused whole, saying nothing was changed, and every row stays as
// the other workstation left it; in both ways of writing the instalments.
TEST_F(DocumentoReceberTeste, CopiaCarregadaAntesDeOutraEstacaoRecusada)
{
    aceitaOrfaos(); // its cases remove launches with bare statements
    const QString parcelaMudou = mensagemParcelaDesatualizada(1);
    const QString documentoMudou = mensagemDocumentoDesatualizado(u("630"));
    const struct {
        const char* nome;
        const char* outraEstacao;
        const QString& recusa;
    } casos[] = {
        {"quitou a parcela", "UPDATE Parcela SET vlAmortizado = 50, dtPagamento = '2024-03-01' WHERE nrParcelas = 1", parcelaMudou},
        {"amortizou a parcela", "UPDATE Parcela SET vlAmortizado = 5 WHERE nrParcelas = 1", parcelaMudou},
        {"renegociou a parcela", "DELETE FROM Parcela WHERE nrParcelas = 1", parcelaMudou},
        {"cancelou o lançamento", "UPDATE Lancto SET dsCancelado = 'S'", documentoMudou},
        {"mudou o devedor", "UPDATE Lancto SET cdPessoa = 11", documentoMudou},
    };
    for (const bool regrava : {false, true}) {
        for (const auto& caso : casos) {
            SCOPED_TRACE(std::string(caso.nome) + (regrava ? " (regrava)" : ""));
            zv::db::executa(db(), u("DELETE FROM Parcela"));
            zv::db::executa(db(), u("DELETE FROM Lancto"));
            documento(u("630"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
            DocumentoReceber d = novo(u("630"), 2, "100,00"); // the copy the screen loaded
            for (LinhaParcela& l : d.linhas) {
                l[cAmortizado] = u("0,00");
                l[cObservacao] = u("alterada");
            }
            zv::db::executa(db(), u(caso.outraEstacao));
            const auto estado = [&] {
                return QString::number(conta(u("SELECT COUNT(*) FROM Parcela"))) + u("|") +
                       zv::Currency::deVariant(um(u("SELECT SUM(vlAmortizado) FROM Parcela"))).formata(2);
            };
            const QString antes = estado();
            try {
                salvaAlteracao(db(), d, 2, QDate(2026, 3, 16), regrava);
                ADD_FAILURE() << "gravou";
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(), caso.recusa);
            }
            EXPECT_EQ(estado(), antes);
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'alterada'")), 0);
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
        }
    }
}

// A change saved renews the document's stamp: a copy of the same launch loaded elsewhere before it
// (an order on the reformulation screen, a reopened goods entry) is refused at its own save instead
// of writing over this change.
TEST_F(DocumentoReceberTeste, AlteracaoRecusaACopiaCarregadaAntesEmOutraTela)
{
    documento(u("640"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    const TChaveDocumento chave{u("640"), 10, u("B")};
    const std::optional<qint64> outraTela = TDAOLancto::versao(db(), chave);
    ASSERT_TRUE(outraTela);
    DocumentoReceber d = novo(u("640"), 2, "100,00");
    for (LinhaParcela& l : d.linhas) {
        l[cAmortizado] = u("0,00");
        l[cObservacao] = u("alterada");
    }
    EXPECT_EQ(salvaAlteracao(db(), d, 2, QDate(2026, 3, 16)), QString());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'alterada'")), 2);
    zv::db::Transacao t(db());
    EXPECT_FALSE(TDAOLancto::reclamaCopia(db(), chave, outraTela));
}

// An amount received typed over a loaded open instalment (only a settlement or its cancellation
// changes it) is refused as what it is, before anything is written: nobody changed the document
// elsewhere, and the refusal does not say so.
TEST_F(DocumentoReceberTeste, RecebidoDigitadoERecusadoComoTalENaoComoOutraEstacao)
{
    documento(u("650"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    DocumentoReceber d = novo(u("650"), 2, "100,00");
    d.linhas = parcelasDocumento(db(), u("650"), u("B"), 10, false, nullptr);
    d.recebidoCarregado = recebidoDasLinhas(d.linhas);
    d.versao = TDAOLancto::versao(db(), d.cabecalho.chave);
    d.linhas[0][cAmortizado] = u("10,00");
    try {
        salvaAlteracao(db(), d, 2, QDate(2026, 3, 16));
        ADD_FAILURE() << "gravou";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), mensagemRecebidoDigitado(1, zv::Currency::deTexto(u("10,00")), zv::Currency()));
        EXPECT_EQ(e.mensagem(),
                  u("O valor recebido da parcela 1 (R$ 10,00) não pode ser digitado aqui: ela tem R$ 0,00 recebido, que só a baixa "
                    "ou o cancelamento do recebimento alteram. Nada foi alterado."));
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE vlAmortizado <> 0")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    // The amount as loaded, the same change goes through.
    d.linhas[0][cAmortizado] = u("0,00");
    d.linhas[0][cObservacao] = u("conferida");
    EXPECT_EQ(salvaAlteracao(db(), d, 2, QDate(2026, 3, 16)), QString());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsObservacao = 'conferida'")), 1);
}

TEST_F(DocumentoReceberTeste, ExclusaoLevaParcelasECaixa)
{
    documento(u("700"), 10, u("B"), 1, {{"40,00", "0", QDate(2024, 3, 10)}, {"60,00", "0", QDate(2024, 4, 10)}});
    documento(u("701"), 10, u("B"), 1, {{"10,00", "0", QDate(2024, 3, 10)}});
    insere(u("Caixa"), {{"dsLancamento", u("700")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"vlValor", dinheiro("5")}});
    EXPECT_TRUE(excluiDocumento(db(), {u("700"), 10, u("B")}, u("10"), zv::Currency::deTexto(u("100"))));
    EXPECT_EQ(parcelas(u("700"), 10), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '700'")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = '700'")), 0);
    EXPECT_EQ(parcelas(u("701"), 10), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão de contas a receber. Cod: 10'")), 1);
    // A document already gone writes nothing.
    EXPECT_FALSE(excluiDocumento(db(), {u("700"), 10, u("B")}, u("10"), {}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 1);
}

// Deleting document 700 takes the cash rows of the settlement that paid its first 40,00 instalment
// with 30,00 of the customer's credit CR: that credit goes back, as the settlement's cancellation
// would give it, by the credit receipt the settlement names. One stored before settlements named
// it gives back by the one credit receipt its day and amount find; when none is found the stored
// data cannot tell which credit it spent, and the deletion is refused naming the receipt, nothing
// deleted, the credit still spent.
TEST_F(DocumentoReceberTeste, ExclusaoDevolveOCreditoDaBaixaQueLeva)
{
    zv::db::executa(db(), u("UPDATE Configuracao SET campo_27 = 'S'"));
    const struct {
        const char* nome;
        bool ligada;         // the settlement names its credit receipt
        bool reciboCredito;  // the credit receipt is stored
    } casos[] = {
        {"baixa ligada ao recibo do crédito", true, true},
        {"baixa gravada antes da ligação, com o recibo do crédito", false, true},
        {"baixa gravada antes da ligação, sem recibo do crédito", false, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"IteRecibo", "Recibo", "Caixa", "Parcela", "Lancto"})
            zv::db::executa(db(), u("DELETE FROM ") + u(tabela));
        documento(u("700"), 10, u("B"), 1, {{"40,00", "0", QDate(2024, 3, 10)}, {"60,00", "0", QDate(2024, 4, 10)}});
        documento(u("CR"), 10, u("Y"), 1, {{"50,00", "0", QDate(2024, 1, 10)}});
        const int recibo = baixaComCredito(db(), 10, u("700-1/2"), "40,00", "30,00");
        const auto usado = [&] { return um(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'CR'")).toDouble(); };
        ASSERT_DOUBLE_EQ(usado(), 30.0);
        const QVariant credito = um(u("SELECT nrReciboCredito FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}});
        if (!c.ligada)
            zv::db::executa(db(), u("UPDATE Recibo SET nrReciboCredito = NULL"));
        if (!c.reciboCredito) {
            zv::db::executa(db(), u("DELETE FROM IteRecibo WHERE nrRecibo = :r"), {{"r", credito}});
            zv::db::executa(db(), u("DELETE FROM Recibo WHERE nrRecibo = :r"), {{"r", credito}});
            const int caixas = conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}});
            try {
                excluiDocumento(db(), {u("700"), 10, u("B")}, u("10"), zv::Currency::deTexto(u("100")));
                ADD_FAILURE() << "excluído sem saber a que crédito devolver";
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(),
                          u("O recibo %1 pagou R$ 30,00 com crédito da pessoa antes de os recibos guardarem o crédito que usaram, "
                            "e os dados gravados não dizem qual crédito foi (nenhum recibo de crédito da pessoa desse dia tem esse "
                            "valor). Ele não pode ser desfeito sem saber a que crédito devolver o valor. Nada foi gravado.")
                              .arg(recibo));
            }
            EXPECT_DOUBLE_EQ(usado(), 30.0);
            EXPECT_EQ(parcelas(u("700"), 10), 2);
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}), caixas);
            continue;
        }
        EXPECT_TRUE(excluiDocumento(db(), {u("700"), 10, u("B")}, u("10"), zv::Currency::deTexto(u("100"))));
        EXPECT_DOUBLE_EQ(usado(), 0.0);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}), 0);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo WHERE nrRecibo <> :r"), {{"r", recibo}}), 0);
    }
}

// One settlement paid the first instalment of documents 700 and 701 (its cash rows name one of
// them only). Deleting either would split it: refused, naming the receipt and the other document,
// nothing deleted; its credit stays spent.
TEST_F(DocumentoReceberTeste, ExclusaoRecusaBaixaQuePagouOutroDocumento)
{
    zv::db::executa(db(), u("UPDATE Configuracao SET campo_27 = 'S'"));
    for (const char* numero : {"700", "701"})
        documento(u(numero), 10, u("B"), 1, {{"40,00", "0", QDate(2024, 3, 10)}, {"60,00", "0", QDate(2024, 4, 10)}});
    documento(u("CR"), 10, u("Y"), 1, {{"50,00", "0", QDate(2024, 1, 10)}});
    PedidoEfetivacao b;
    b.cdPessoa = 10;
    FiltroBaixa f;
    f.cdPessoa = 10;
    b.linhas = carregaParcelas(db(), f);
    for (const LinhaBaixa& l : b.linhas)
        b.marcadas << l.documento.endsWith(u("-1/2"));
    b.valorBaixa = b.valorSelecao = zv::Currency::deTexto(u("80"));
    b.meios.credito = zv::Currency::deTexto(u("30"));
    b.meios.dinheiro = zv::Currency::deTexto(u("50"));
    b.usaCredito = true;
    b.dtBaixa = QDate(2026, 3, 16);
    b.operador = 40;
    const QString recibo = efetuaBaixa(db(), b).nrRecibo;
    const auto estado = [&] {
        return u("%1|%2|%3")
            .arg(conta(u("SELECT COUNT(*) FROM Lancto")))
            .arg(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo.toInt()}}))
            .arg(zv::Currency::deVariant(um(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'CR'"))).formata());
    };
    const QString antes = estado();
    ASSERT_TRUE(antes.endsWith(u("|30,00"))) << antes.toStdString();
    for (const auto& [numero, outro] : {std::pair{"700", "701"}, std::pair{"701", "700"}}) {
        SCOPED_TRACE(numero);
        try {
            excluiDocumento(db(), {u(numero), 10, u("B")}, u("10"), zv::Currency::deTexto(u("100")));
            ADD_FAILURE() << "excluiu o documento";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), u("O pagamento das parcelas quitadas deste lançamento também pagou outros lançamentos:\rRecibo %1, "
                                      "que pagou também parcelas do lançamento %2\rEstorne primeiro esse pagamento em Movimentação > "
                                      "Cancelamento, tipo \"Recebimento de Contas\" ou \"Pagamento de Contas\", pelo número do "
                                      "recibo. Nada foi alterado.")
                                        .arg(recibo, u(outro)));
        }
        EXPECT_EQ(estado(), antes);
    }
}

// The debtor change moves the instalments, items, composites sold and cash rows with the header; a document not
// found under the current debtor changes nothing.
TEST_F(DocumentoReceberTeste, MudancaDeDevedorLevaODocumentoInteiro)
{
    documento(u("800"), 10, u("F"), 1, {{"30,00", "10,00", QDate(2024, 3, 10)}, {"70,00", "0", QDate(2024, 4, 10)}});
    insere(u("IteLcto"), {{"dsLancamento", u("800")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"cdProduto", 1}});
    insere(u("IteComposicao"), {{"dsLancamento", u("800")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"cdProduto", 1}});
    insere(u("Caixa"), {{"dsLancamento", u("800")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"vlValor", dinheiro("10")}});
    insere(u("Orcamento"), {{"nrOrcamento", 77}, {"cdCliente", 10}, {"dsLancamento_1", u("800")}});
    DocumentoAlteracao doc{{u("800"), 10, u("F")}, QString(), zv::Currency::deTexto(u("100")), QDate(2024, 2, 10)};
    ASSERT_TRUE(alteraDevedor(db(), doc, 11));
    for (const char* tabela : {"Lancto", "Parcela", "IteLcto", "IteComposicao", "Caixa"}) {
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = '800' AND cdPessoa = 10").arg(u(tabela))), 0) << tabela;
        EXPECT_GT(conta(u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = '800' AND cdPessoa = 11").arg(u(tabela))), 0) << tabela;
    }
    EXPECT_EQ(um(u("SELECT cdCliente FROM Orcamento WHERE nrOrcamento = 77")).toInt(), 11);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Alt. Devedor do contas a receber Cod: 11'")), 1);

    // The same change again finds nothing under debtor 10: nothing written, no event.
    EXPECT_FALSE(alteraDevedor(db(), doc, 11));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 1);
}

// The debtor's change over the copy its screen loaded: the document changed or cancelled on another
// workstation since is refused as such, nothing moved; loaded again, it moves.
TEST_F(DocumentoReceberTeste, MudancaDeDevedorDeCopiaAntigaRecusada)
{
    const struct {
        const char* nome;
        const char* outraEstacao;
    } casos[] = {{"alterado", nullptr}, {"cancelado", "UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = :l"}};
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString lancamento = u("81%1").arg(++n);
        documento(lancamento, 10, u("B"), 1, {{"100,00", "0", QDate(2024, 3, 10)}});
        const TChaveDocumento chave{lancamento, 10, u("B")};
        DocumentoAlteracao doc{chave, QString(), zv::Currency::deTexto(u("100")), QDate(2024, 2, 10)};
        doc.versao = TDAOLancto::versao(db(), chave);
        if (c.outraEstacao) {
            zv::db::executa(db(), u(c.outraEstacao), {{"l", lancamento}});
        } else {
            zv::db::Transacao t(db());
            ASSERT_TRUE(TDAOLancto::reclamaCopia(db(), chave, std::nullopt));
            t.confirma();
        }
        try {
            alteraDevedor(db(), doc, 11);
            ADD_FAILURE() << "mudou o devedor";
        } catch (const TDAOLancto::CopiaDesatualizada& e) {
            EXPECT_EQ(e.mensagem(), mensagemDocumentoAlterado());
        }
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :l AND cdPessoa = 10"), {{"l", lancamento}}), 1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    }
    DocumentoAlteracao doc{{u("811"), 10, u("B")}, QString(), zv::Currency::deTexto(u("100")), QDate(2024, 2, 10)};
    doc.versao = TDAOLancto::versao(db(), doc.chave);
    std::optional<qint64> nova;
    ASSERT_TRUE(alteraDevedor(db(), doc, 11, &nova));
    EXPECT_EQ(nova, TDAOLancto::versao(db(), {u("811"), 11, u("B")}));
}

TEST_F(DocumentoReceberTeste, MudancaDeCartaoCasaAEmissao)
{
    pessoa(50, u("Cartão A"), u("T"));
    pessoa(51, u("Cartão B"), u("T"));
    documento(u("900"), 10, u("B"), 1, {{"100,00", "0", QDate(2024, 3, 10)}}, {{"cdConvenio", 50}});
    DocumentoAlteracao doc{{u("900"), 10, u("B")}, QString(), zv::Currency::deTexto(u("100")), QDate(2024, 2, 11)};
    // The payables card kind passes the row's issue date: another date matches nothing.
    EXPECT_FALSE(alteraCartaoPagar(db(), doc, 50, 51));
    doc.emissao = QDate(2024, 2, 10);
    ASSERT_TRUE(alteraCartaoReceber(db(), doc, 50, 51));
    EXPECT_EQ(um(u("SELECT cdConvenio FROM Lancto WHERE dsLancamento = '900'")).toInt(), 51);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Alt. Cartão no contas a receber Cod: 51'")), 1);
}

// The operator of an instalment is the one of the cash rows of the receipt that paid it.
TEST_F(DocumentoReceberTeste, OperadorDaParcelaPeloRecibo)
{
    pessoa(41, u("Outro Operador"), u("U"));
    documento(u("950"), 10, u("B"), 1, {{"50,00", "50,00", QDate(2024, 3, 10)}, {"50,00", "50,00", QDate(2024, 4, 10)}});
    insere(u("IteRecibo"), {{"nrRecibo", 5}, {"dsLancamento", u("950")}, {"dsDocumento", u("950-2/2")}});
    insere(u("IteRecibo"), {{"nrRecibo", 4}, {"dsLancamento", u("950")}, {"dsDocumento", u("950-1/2")}});
    // Cash rows in another order than the instalments.
    insere(u("Caixa"), {{"dsLancamento", u("950")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"cdPessoa_1", 41},
                        {"nrRecibo", 5}, {"dsCaixa", u("Recebimento de Contas")}});
    insere(u("Caixa"), {{"dsLancamento", u("950")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"cdPessoa_1", 40},
                        {"nrRecibo", 4}, {"dsCaixa", u("Recebimento de Contas")}});
    const TChaveDocumento chave{u("950"), 10, u("B")};
    EXPECT_EQ(operadoresParcela(db(), chave, u("950-1/2")), u("40 Operador Caixa"));
    EXPECT_EQ(operadoresParcela(db(), chave, u("950-2/2")), u("41 Outro Operador"));
    EXPECT_EQ(operadoresParcela(db(), chave, u("950-3/2")), QString());
}

// Another customer's document of the same launch number and document text, settled by another
// operator: this customer's unpaid instalment was shown "baixada por" him.
TEST_F(DocumentoReceberTeste, OperadorDaParcelaNaoEDoDocumentoDeOutroCliente)
{
    pessoa(41, u("Outro Operador"), u("U"));
    documento(u("960"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}});
    documento(u("960"), 11, u("B"), 1, {{"70,00", "70,00", QDate(2024, 3, 10)}});
    insere(u("Recibo"), {{"nrRecibo", 7}, {"cdPessoa", 11}, {"vlValor", dinheiro("70,00")}});
    insere(u("IteRecibo"), {{"nrRecibo", 7}, {"dsLancamento", u("960")}, {"dsDocumento", u("960-1/1")},
                            {"vlValorParcela", dinheiro("70,00")}});
    insere(u("Caixa"), {{"dsLancamento", u("960")}, {"cdPessoa", 11}, {"dsStatus", u("B")}, {"cdPessoa_1", 41},
                        {"nrRecibo", 7}, {"dsCaixa", u("Recebimento de Contas")}});
    EXPECT_EQ(operadoresParcela(db(), {u("960"), 10, u("B")}, u("960-1/1")), QString());
    EXPECT_EQ(operadoresParcela(db(), {u("960"), 11, u("B")}, u("960-1/1")), u("41 Outro Operador"));
}

TEST_F(DocumentoReceberTeste, ListaPorFiltros)
{
    pessoa(50, u("Cartão A"), u("T"));
    centroCusto(2, u("Despesas"), u("D"));
    documento(u("A1"), 10, u("B"), 1, {{"100,00", "0", QDate(2024, 3, 10)}, {"50,00", "20,00", QDate(2024, 4, 10)}});
    documento(u("A2"), 10, u("B"), 1, {{"30,00", "30,00", QDate(2024, 3, 15), QDate(2024, 3, 15)}});
    documento(u("A3"), 11, u("Y"), 1, {{"25,00", "0", QDate(2024, 3, 20)}});
    documento(u("A4"), 11, u("B"), 2, {{"99,00", "0", QDate(2024, 3, 20)}});
    documento(u("A5"), 11, u("B"), 1, {{"40,00", "0", QDate(2024, 3, 20)}}, {{"cdConvenio", 50}});
    documento(u("A6"), 11, u("B"), 1, {{"41,00", "0", QDate(2024, 3, 20)}}, {{"dsCancelado", u("S")}});

    auto lancamentos = [&](const FiltroReceber& f) {
        ModeloReceber m;
        m.carrega(db(), f);
        QStringList r;
        for (int i = 0; i < m.rowCount(); ++i)
            r << m.valorCampo(i, u("Lançamento")).toString() + QLatin1Char('/') + m.valorCampo(i, u("Parcela")).toString();
        return r;
    };
    FiltroReceber f;
    f.ordem = oTodos;
    f.situacao = sNenhum;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A2/1"), u("A1/2")}));
    f.situacao = sAReceber;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A1/2")}));
    f.situacao = sParcial;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/2")}));
    f.situacao = sRecebidas;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A2/1")}));
    f.situacao = sNenhum;
    // A document whose cost centre is not registered (a sale of a store that has none yet) is
    // listed all the same.
    documento(u("A7"), 11, u("B"), 6, {{"12,00", "0", QDate(2024, 4, 25)}});
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A2/1"), u("A1/2"), u("A7/1")}));
    zv::db::executa(db(), u("DELETE FROM Parcela WHERE dsLancamento = 'A7'"));
    f.credito = true;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A3/1")}));
    f.credito = false;
    f.cartao = true;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A5/1")}));
    f.cartao = false;
    f.ordem = oCliente;
    f.cdPessoa = 10;
    f.inicial = QDate(2024, 3, 1);
    f.final = QDate(2024, 3, 31);
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A2/1")}));
    // Every debtor by name, then due date: Bruno's earlier instalment comes after Ana's.
    documento(u("A8"), 11, u("B"), 1, {{"15,00", "0", QDate(2024, 3, 1)}});
    f.cdPessoa = QVariant();
    f.inicial = f.final = QDate();
    f.situacao = sNenhum;
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A2/1"), u("A1/2"), u("A8/1")}));
    zv::db::executa(db(), u("DELETE FROM Parcela WHERE dsLancamento = 'A8'"));
    // Texts are bound, never pasted: a quote in the search finds nothing and breaks nothing.
    f = {};
    f.ordem = oLancamento;
    f.situacao = sNenhum;
    f.pesquisa = u("A1' OR '1'='1");
    EXPECT_TRUE(lancamentos(f).isEmpty());
    f.pesquisa = u("%1");
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/1"), u("A1/2")}));
    f.ordem = oSaldo;
    f.pesquisa = u("30,00");
    EXPECT_EQ(lancamentos(f), (QStringList{u("A1/2")}));

    ModeloReceber m;
    f = {};
    f.ordem = oTodos;
    f.situacao = sNenhum;
    m.defineHoje(QDate(2024, 3, 10));
    m.carrega(db(), f);
    ASSERT_EQ(m.rowCount(), 3);
    EXPECT_EQ(m.data(m.index(0, m.colunaCampo(u("Saldo")))).toString(), u("100,00"));
    EXPECT_EQ(m.data(m.index(0, m.colunaCampo(u("Vencimento")))).toString(), u("10/03/2024"));
    EXPECT_EQ(m.data(m.index(0, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::blue));
    EXPECT_EQ(m.data(m.index(1, 0), Qt::ForegroundRole).value<QColor>(), QColor(Qt::darkGreen));
    EXPECT_EQ(m.headerData(m.colunaCampo(u("dsBoleto")), Qt::Horizontal).toString(), u("N°Boleto"));
}
