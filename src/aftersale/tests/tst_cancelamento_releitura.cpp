// A cancellation reverses the document as it stands when its transaction claims it, not the copy
// it read while the user answered its questions: another station that saves the same goods entry
// again, or reformulates the same order, in between leaves the credit, the receipts and the stock
// as the standing documents hold them. And a customer return saved again keeps what was spent of
// its credit, so cancelling the sale that spent it later gives back exactly that.
#include "aftersale/cancelamento/Cancelamento.h"
#include "NomeadosTeste.h"
#include "aftersale/cancelamento/CancelamentoLancamento.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Conexao.h"
#include "receipt/confirmacao/GravacaoComFinanceiro.h"
#include "receipt/entrada/GravacaoEntrada.h"
#include "receivables/baixa/BaixaParcelas.h"
#include "receivables/reformulacao/ReformulaPedido.h"

#include "../../domain/tests/EntradaTeste.h"

#include <gtest/gtest.h>
#include <functional>

using namespace zv::posvenda;
using zv::teste::EntradaTeste;

namespace {

class CancelamentoReleitura : public EntradaTeste {
protected:
    void SetUp() override
    {
        EntradaTeste::SetUp();
        antes = EstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("5");
        // Supplier 10's credit: 100,00 in one open document.
        insere("Lancto", {{"dsLancamento", "CR1"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"vlValor", 100.0}});
        insere("Parcela", {{"dsLancamento", "CR1"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "CR1-C"},
                           {"vlValor", 100.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                           {"dtVencimento", QDate(2026, 3, 1)}});
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        EstadoLogin() = antes;
        EntradaTeste::TearDown();
    }

    // Order `numero` of customer 20 (30,00 on 10/03/2026) in two instalments of 15,00, "<numero>-1"
    // and "<numero>-2", due a month and two months later.
    void pedidoEmDuasParcelas(const QString& numero)
    {
        insere("Lancto", {{"dsLancamento", numero}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"cdComissao", 5},
                          {"dtEmissao", QDate(2026, 3, 10)}, {"nrParcelas", 2}, {"vlValor", 30.0}, {"vlDesconto", 0.0}});
        for (int k : {1, 2})
            insere("Parcela", {{"dsLancamento", numero}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"nrParcelas", k},
                               {"dsDocumento", QStringLiteral("%1-%2").arg(numero).arg(k)}, {"vlValor", 15.0}, {"vlAmortizado", 0.0},
                               {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0}, {"dtVencimento", QDate(2026, 3, 10).addMonths(k)}});
        insere("Caixa", {{"dsLancamento", numero}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtData", QDate(2026, 3, 10)},
                         {"vlValor", 30.0}, {"dsExtenso", "Vend Prazo"}});
    }
    // Customer 20's credit `nome` of `valor`, nothing spent, in one instalment "<nome>-C".
    void creditoDoCliente(const QString& nome, double valor, const QDate& vencimento)
    {
        insere("Lancto", {{"dsLancamento", nome}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"vlValor", valor}});
        insere("Parcela", {{"dsLancamento", nome}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"nrParcelas", 1},
                           {"dsDocumento", nome + QStringLiteral("-C")}, {"vlValor", valor}, {"vlAmortizado", 0.0},
                           {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0}, {"dtVencimento", vencimento}});
    }
    // Customer 20's settlement on 16/03/2026 of the instalments whose document `marca` accepts:
    // `credito` of the customer's credit, the rest of `valor` in cash. Answers its receipt.
    QString baixaComCredito(const std::function<bool(const QString&)>& marca, const char* valor, const char* credito)
    {
        zv::receber::FiltroBaixa f;
        f.cdPessoa = 20;
        zv::receber::PedidoEfetivacao b;
        b.cdPessoa = 20;
        b.linhas = zv::receber::carregaParcelas(db(), f);
        for (const zv::receber::LinhaBaixa& l : b.linhas)
            b.marcadas << marca(l.documento);
        b.valorBaixa = b.valorSelecao = moeda(valor);
        b.meios.credito = moeda(credito);
        b.meios.dinheiro = moeda(valor) - moeda(credito);
        b.usaCredito = true;
        b.dtBaixa = QDate(2026, 3, 16);
        b.operador = 5;
        return zv::receber::efetuaBaixa(db(), b).nrRecibo;
    }

    // Invoice `numero` of supplier 10: `qtd` units of product 1 at 25,00, `credito` of it paid with
    // the supplier's credit and the rest in one instalment, as the payment confirmation saves it
    // (`gravada`: saved again over the copy reopened with that stamp).
    void salvaComCredito(const QString& numero, double qtd, const char* credito, std::optional<qint64> gravada = {})
    {
        TEntrada n = nota(numero, {item(1, qtd, "25,00")});
        const zv::Currency usado = moeda(credito);
        TFinanceiro f;
        f.setcdFornecedor(10);
        f.setcdCobranca(-1);
        f.setcdCentroCusto(4);
        f.setvlCredito(usado);
        f.setvlChequePrazo(n.vlTotal() - usado);
        TParcela p;
        p.setlancamento(numero);
        p.setpessoa(pessoa());
        p.setparcela(QStringLiteral("1"));
        p.setdocumento(numero + QStringLiteral("-1"));
        p.setvalor(n.vlTotal() - usado);
        p.setvencimento(QDate(2026, 4, 16));
        f.setParcelas({p});
        n.setFinanceiro(f);
        n.setopcaoFinanceiro(4);
        zv::recebimento::GravacaoComFinanceiro g;
        g.nota = n;
        g.regravar = gravada.has_value();
        g.versaoGravada = gravada.value_or(0);
        g.operador = 5;
        g.turno = QStringLiteral("1");
        g.dtCaixa = QDate(2026, 3, 16);
        g.credito = usado;
        g.usaCredito = true;
        g.dataPrograma = QStringLiteral("01/03/2026 08:00:00");
        g.vlTotal = n.vlTotal();
        zv::recebimento::GravaEntradaComFinanceiro(g);
    }
    // The same invoice saved again without its payment part, over the copy reopened with `gravada`.
    void salvaSemFinanceiro(const TEntrada& n, qint64 gravada, const QString& status = QStringLiteral("C"), bool credito = false)
    {
        zv::recebimento::GravacaoSemFinanceiro g;
        g.nota = n;
        g.regravar = true;
        g.statusGravado = status;
        g.versaoGravada = gravada;
        g.gravarCredito = credito;
        g.operador = 5;
        g.turno = QStringLiteral("1");
        g.dataPrograma = QStringLiteral("01/03/2026 08:00:00");
        g.vlTotal = n.vlTotal();
        g.documento = n.nrNota();
        zv::recebimento::GravaEntradaSemFinanceiro(g);
    }
    // Customer 20's return `numero`: `qtd` units of product 2 at 10,00, credit for salesperson 5.
    TEntrada devolucao(const QString& numero, double qtd)
    {
        TEntrada n = nota(numero, {item(2, qtd, "10,00", "FEIJAO")}, 2);
        n.setPessoa(pessoa(20));
        n.setcodigoExtornoComissao(5);
        return n;
    }
    // The return saved the first time, with its credit.
    void salvaDevolucao(const QString& numero, double qtd)
    {
        zv::recebimento::GravacaoSemFinanceiro g;
        g.nota = devolucao(numero, qtd);
        g.gravarCredito = true;
        g.operador = 5;
        g.vlTotal = g.nota.vlTotal();
        g.documento = numero;
        zv::recebimento::GravaEntradaSemFinanceiro(g);
    }
    qint64 versao(const char* numero, int pessoa, const char* status)
    {
        return TDAOLancto::versao(db(), {QString::fromLatin1(numero), pessoa, QString::fromLatin1(status)}).value_or(-1);
    }
    static PedidoCancelamento pedido(Grupo grupo, int item, const char* numero, int pessoa)
    {
        PedidoCancelamento p;
        p.grupo = grupo;
        p.item = item;
        p.lancamento = QString::fromLatin1(numero);
        p.cdPessoa = QString::number(pessoa);
        p.justificativa = QStringLiteral("Digitada errada");
        return p;
    }
    QString texto(const QString& sql) { return um(sql).toString(); }

    TEstadoLogin antes;
};

} // namespace

// Each case: a document saved; a cancellation on a second connection reads it and asks; the other
// station's step runs before the cancellation's transaction starts; then the cancellation commits.
// No document stands afterwards: the supplier's credit is whole, no receipt is left, the stock is
// as before the documents.
TEST_F(CancelamentoReleitura, ReverteODocumentoComoEleEstaNaReclamacao)
{
    // The order 000005 of customer 20: 3 units of product 2 at 10,00, one instalment, on credit.
    insere("Lancto", {{"dsLancamento", "000005"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"cdComissao", 5},
                      {"dtEmissao", QDate(2026, 3, 10)}, {"nrParcelas", 1}, {"vlValor", 30.0}, {"vlDesconto", 0.0}});
    insere("IteLcto", {{"dsLancamento", "000005"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"cdIteLcto", "1"}, {"cdProduto", 2},
                       {"nrQtd", 3.0}, {"vlUnitario", 10.0}, {"vlUnitario_Bruto", 10.0}});
    insere("Parcela", {{"dsLancamento", "000005"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"nrParcelas", 1}, {"dsDocumento", "000005-1/1"},
                       {"vlValor", 30.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                       {"dtVencimento", QDate(2026, 4, 10)}});
    insere("Caixa", {{"dsLancamento", "000005"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtData", QDate(2026, 3, 10)},
                     {"vlValor", 30.0}, {"dsExtenso", "Vend Prazo"}});
    // What the sale took out of stock, as it stood before the order.
    sql(QStringLiteral("UPDATE Produto SET nrQtdReal = 7 WHERE cdProduto = 2"));

    struct Caso {
        const char* nome;
        PedidoCancelamento pedido;
        std::function<void()> salva;        // the document, before the cancellation
        std::function<void()> outraEstacao; // after the cancellation's checks, before its transaction
    };
    const Caso casos[] = {
        {"entrada gravada de novo com o financeiro", pedido(Grupo::Entradas, 0, "300", 10),
         [&] { salvaComCredito(QStringLiteral("300"), 4, "50,00"); },
         [&] { salvaComCredito(QStringLiteral("300"), 6, "30,00", versao("300", 10, "C")); }},
        {"entrada gravada de novo sem o financeiro", pedido(Grupo::Entradas, 0, "301", 10),
         [&] { salvaComCredito(QStringLiteral("301"), 4, "50,00"); },
         [&] { salvaSemFinanceiro(nota(QStringLiteral("301"), {item(1, 6, "25,00")}), versao("301", 10, "C")); }},
        {"pedido reformulado", pedido(Grupo::Saidas, 1, "000005", 20), {},
         [&] {
             using namespace zv::receber::reformulacao;
             Reformulacao r;
             r.dsLancamento = QStringLiteral("000005");
             r.cdCliente = 20;
             r.versao = versaoPedido(db(), r.dsLancamento, r.cdCliente);
             r.itens = itensPedido(db(), r.dsLancamento, r.cdCliente);
             ASSERT_EQ(r.itens.size(), 1);
             r.itens[0].excluir = 1;
             ASSERT_EQ(gravaItens(db(), r), ResultadoItens::Ok);
         }},
    };
    const QString nome = QStringLiteral("cancelamento_releitura");
    struct Fecha {
        QString nome;
        ~Fecha() { zv::db::fecha(nome); }
    } fecha{nome};
    const QSqlDatabase outra = zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(stringConexao()));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        if (c.salva)
            c.salva();
        bool correu = false;
        OpcoesCancelamento opcoes;
        opcoes.antesDaTransacao = [&] {
            correu = true;
            c.outraEstacao();
        };
        mensagens().limpa();
        EXPECT_EQ(cancelaLancamento(outra, c.pedido, opcoes), Desfecho::Cancelado)
            << mensagens().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_TRUE(correu);

        EXPECT_EQ(TCreditoFornecedor::saldo(10), moeda("100,00"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteRecibo")).toInt(), 0);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10.0);
        EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 10.0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'C'")).toInt(), 0);
    }
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 10.0);
    EXPECT_EQ(texto(QStringLiteral("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '000005'")), QStringLiteral("S"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '000005'")).toInt(), 0);
}

// Return 55 of customer 20 (3 units of product 2 at 10,00) with a 30,00 credit, 10,00 of it spent
// by sale V55. Saved again, the return keeps what was spent: refused below it or without credit,
// with nothing changed; saved at 40,00 it holds 30,00 more. Cancelling the sale then gives back
// its 10,00: the credit is whole, never more.
TEST_F(CancelamentoReleitura, DevolucaoGravadaDeNovoGuardaOCreditoUsado)
{
    const QString numero = QStringLiteral("55");
    salvaDevolucao(numero, 3);
    int recibo = 0;
    zv::db::comRetentativa(db(), [&] {
        recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("55"), QStringLiteral("55-C"), moeda("10,00")}},
                                                    moeda("10,00"), 5, QDate(2026, 3, 20));
    });
    insere("Lancto", {{"dsLancamento", "V55"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtEmissao", QDate(2026, 3, 20)},
                      {"vlValor", 10.0}, {"nrReciboCredito", recibo}});
    insere("Caixa", {{"dsLancamento", "V55"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtData", QDate(2026, 3, 20)},
                     {"vlValor", 10.0}, {"dsExtenso", "Credito"}, {"dsDeb_Cred", "C"}});
    const auto credito = [&] {
        return um(QStringLiteral("SELECT CAST(vlValor AS VARCHAR(30)) || '/' || CAST(vlAmortizado AS VARCHAR(30)) FROM Parcela "
                                 "WHERE dsLancamento = '55' AND dsStatus = 'Y'"))
            .toString();
    };
    const auto saldo = [&] {
        return zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor - vlAmortizado) FROM Parcela WHERE cdPessoa = 20 "
                                                         "AND dsStatus = 'Y'")));
    };
    ASSERT_EQ(saldo(), moeda("20,00"));
    const QString usado = credito();

    const struct {
        const char* nome;
        double qtd;
        bool comCredito;
        const char* recusa;
    } recusas[] = {
        {"abaixo do usado", 0.5, true, "O crédito desta devolução já foi usado em R$ 10,00: o novo valor, R$ 5,00, é menor."},
        {"sem credito", 4, false, "O crédito desta devolução já foi usado em R$ 10,00 e ela não pode ser gravada sem crédito."},
    };
    for (const auto& r : recusas) {
        SCOPED_TRACE(r.nome);
        try {
            salvaSemFinanceiro(devolucao(numero, r.qtd), versao("55", 20, "G"), QStringLiteral("G"), r.comCredito);
            ADD_FAILURE() << "gravada";
        } catch (const zv::Erro& e) {
            EXPECT_TRUE(e.mensagem().startsWith(QString::fromUtf8(r.recusa))) << e.mensagem().toStdString();
        }
        EXPECT_EQ(credito(), usado);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 13.0);
    }

    salvaSemFinanceiro(devolucao(numero, 4), versao("55", 20, "G"), QStringLiteral("G"), true);
    EXPECT_EQ(saldo(), moeda("30,00"));
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 14.0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :r AND dsDocumento = '55-C'"), {{"r", recibo}}).toInt(),
              1);

    mensagens().limpa();
    ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, "V55", 20)), Desfecho::Cancelado)
        << mensagens().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(saldo(), moeda("40,00"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = '55' AND dsStatus = 'Y'"))),
              zv::Currency());
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(), 0);
}

// A customer credit cancelled as a launch of its own ("Y"): refused while some of it stands spent,
// naming the spending and with nothing changed; once the sale gives it back, cancelled.
TEST_F(CancelamentoReleitura, CreditoUsadoNaoSeCancelaComoLancamento)
{
    insere("Lancto", {{"dsLancamento", "CRC"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"vlValor", 30.0}});
    insere("Parcela", {{"dsLancamento", "CRC"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "CRC-C"},
                       {"vlValor", 30.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                       {"dtVencimento", QDate(2026, 3, 1)}});
    int recibo = 0;
    zv::db::comRetentativa(db(), [&] {
        recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("CRC"), QStringLiteral("CRC-C"), moeda("10,00")}},
                                                    moeda("10,00"), 5, QDate(2026, 3, 20));
    });
    mensagens().limpa();
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 12, "CRC", 20)), Desfecho::Desistiu);
    EXPECT_EQ(mensagens().ultimo(),
              QStringLiteral("Este crédito já foi usado e não pode ser cancelado:\rCrédito de 30,00 (documento CRC-C), usado 10,00, "
                             "recibo %1\rCancele primeiro em Movimentação > Cancelamento a venda ou o recebimento que usou o crédito, "
                             "o que o devolve ao cliente; depois cancele o crédito.")
                  .arg(recibo));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsDocumento = 'CRC-C'"))),
              moeda("10,00"));
    EXPECT_TRUE(um(QStringLiteral("SELECT dsCancelado FROM Lancto WHERE dsLancamento = 'CRC'")).isNull());

    zv::db::comRetentativa(db(), [&] { TDAOVendaEstorno::devolveCredito(db(), 20, recibo); });
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 12, "CRC", 20)), Desfecho::Cancelado)
        << mensagens().textos().join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'CRC'")).toInt(), 0);
}

// The credits screen rewrites a credit's document with the salesperson's code: a return saved again
// still finds its credit by the credit's key, so it keeps one credit (never a second beside the
// first) at the new total, with what was spent kept. Nothing spent, the credit is made anew from the
// return; some spent, it is rewritten in place, its document kept.
TEST_F(CancelamentoReleitura, DevolucaoGravadaDeNovoAchaOCreditoPelaChave)
{
    const QString numero = QStringLiteral("56");
    const struct {
        const char* nome;
        const char* gasto;
        const char* saldo;
        const char* documento;
    } casos[] = {{"nada gasto", "0,00", "40,00", "56-C"}, {"parte gasta", "10,00", "30,00", "7"}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        salvaDevolucao(numero, 3);
        if (moeda(c.gasto) > zv::Currency())
            zv::db::comRetentativa(db(), [&] {
                TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("56"), QStringLiteral("56-C"), moeda(c.gasto)}},
                                                   moeda(c.gasto), 5, QDate(2026, 3, 20));
            });
        // A new salesperson given to the credit on the credits screen.
        zv::db::executa(db(), QStringLiteral("UPDATE Parcela SET dsDocumento = '7' WHERE dsLancamento = '56' AND dsStatus = 'Y'"));

        salvaSemFinanceiro(devolucao(numero, 4), versao("56", 20, "G"), QStringLiteral("G"), true);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '56' AND cdPessoa = 20 AND dsStatus = 'Y'")).toInt(),
                  1);
        EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor - vlAmortizado) FROM Parcela WHERE cdPessoa = 20 "
                                                            "AND dsStatus = 'Y'"))),
                  moeda(c.saldo));
        EXPECT_EQ(texto(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsLancamento = '56' AND dsStatus = 'Y'")),
                  QString::fromLatin1(c.documento));

        zv::db::executa(db(), QStringLiteral("DELETE FROM IteRecibo"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Recibo"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Caixa"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Parcela WHERE cdPessoa = 20"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM IteLcto WHERE cdPessoa = 20"));
        zv::db::executa(db(), QStringLiteral("DELETE FROM Lancto WHERE cdPessoa = 20"));
    }
}

// A person holds an older credit X (30,00) and a newer one Y (50,00, 100,00 for the supplier); a
// sale (the customer's) or a goods entry (the supplier's) spends all of X, then a settlement pays
// 10,00 of another document with the person's credit, which is Y's. The settlement's receipt is
// cancelled first: Y gets its 10,00 back (the receipt names the credit it spent), never X; then
// the document that spent X is cancelled and gives back its 30,00. Both credits end whole.
TEST_F(CancelamentoReleitura, BaixaPagaComCreditoDevolveOQueUsouAntesDoDocumentoQueGastouOutro)
{
    struct Lado {
        const char* nome;
        int pessoa;
        bool receber;          // the settlement's side
        const char* conta;     // the status of the document it settles
        const char* creditoY;  // the newer credit's launch
        std::function<PedidoCancelamento()> gastaX; // spends the 30,00 of X; answers that document's cancellation
    };
    const Lado lados[] = {
        {"cliente", 20, true, "B", "RY",
         [&] {
             insere("Lancto", {{"dsLancamento", "RY"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"vlValor", 50.0}});
             insere("Parcela", {{"dsLancamento", "RY"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "RY-C"},
                                {"vlValor", 50.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                                {"dtVencimento", QDate(2026, 3, 1)}});
             insere("Lancto", {{"dsLancamento", "RX"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"vlValor", 30.0}});
             insere("Parcela", {{"dsLancamento", "RX"}, {"cdPessoa", 20}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "RX-C"},
                                {"vlValor", 30.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                                {"dtVencimento", QDate(2026, 2, 1)}});
             int recibo = 0;
             zv::db::comRetentativa(db(), [&] {
                 recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("RX"), QStringLiteral("RX-C"), moeda("30,00")}},
                                                             moeda("30,00"), 5, QDate(2026, 3, 12));
             });
             insere("Lancto", {{"dsLancamento", "V1"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtEmissao", QDate(2026, 3, 12)},
                               {"vlValor", 30.0}, {"nrReciboCredito", recibo}});
             insere("Caixa", {{"dsLancamento", "V1"}, {"cdPessoa", 20}, {"dsStatus", "F"}, {"dtData", QDate(2026, 3, 12)},
                              {"vlValor", 30.0}, {"dsExtenso", "Credito"}, {"dsDeb_Cred", "C"}});
             return pedido(Grupo::Saidas, 1, "V1", 20);
         }},
        {"fornecedor", 10, false, "A", "CR1",
         [&] {
             insere("Lancto", {{"dsLancamento", "CR0"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"vlValor", 30.0}});
             insere("Parcela", {{"dsLancamento", "CR0"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "CR0-C"},
                                {"vlValor", 30.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                                {"dtVencimento", QDate(2026, 2, 1)}});
             salvaComCredito(QStringLiteral("E1"), 4, "30,00");
             return pedido(Grupo::Entradas, 0, "E1", 10);
         }},
    };
    for (const Lado& lado : lados) {
        SCOPED_TRACE(lado.nome);
        const PedidoCancelamento documento = lado.gastaX();
        const QString x = lado.receber ? QStringLiteral("RX") : QStringLiteral("CR0");
        const QString y = QString::fromLatin1(lado.creditoY);
        const auto usado = [&](const QString& credito) {
            return zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = :l AND dsStatus = 'Y'"),
                                              {{"l", credito}}))
                .formata();
        };
        ASSERT_EQ(usado(x), QStringLiteral("30,00"));

        // The settlement of document D1 (10,00) paid with the person's credit.
        insere("Lancto", {{"dsLancamento", "D1"}, {"cdPessoa", lado.pessoa}, {"dsStatus", lado.conta}, {"vlValor", 10.0}});
        insere("Parcela", {{"dsLancamento", "D1"}, {"cdPessoa", lado.pessoa}, {"dsStatus", lado.conta}, {"nrParcelas", 1},
                           {"dsDocumento", "D1-1"}, {"vlValor", 10.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                           {"dtVencimento", QDate(2026, 3, 20)}});
        zv::receber::FiltroBaixa f;
        f.receber = lado.receber;
        f.cdPessoa = lado.pessoa;
        zv::receber::PedidoEfetivacao b;
        b.receber = lado.receber;
        b.cdPessoa = lado.pessoa;
        b.linhas = zv::receber::carregaParcelas(db(), f);
        for (const zv::receber::LinhaBaixa& l : b.linhas)
            b.marcadas << (l.lancamento == QLatin1String("D1"));
        b.valorBaixa = b.valorSelecao = b.meios.credito = moeda("10,00");
        b.usaCredito = true;
        b.dtBaixa = QDate(2026, 3, 16);
        b.operador = 5;
        const QString recibo = zv::receber::efetuaBaixa(db(), b).nrRecibo;
        ASSERT_EQ(usado(y), QStringLiteral("10,00"));

        mensagens().limpa();
        ASSERT_EQ(confirmaCancelamento(db(), pedido(Grupo::Outros, lado.receber ? 0 : 1, recibo.toLatin1().constData(), lado.pessoa), {}),
                  Desfecho::Cancelado)
            << mensagens().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(usado(y), QStringLiteral("0,00"));
        EXPECT_EQ(usado(x), QStringLiteral("30,00"));

        ASSERT_EQ(cancelaLancamento(db(), documento), Desfecho::Cancelado) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(usado(x), QStringLiteral("0,00"));
        EXPECT_EQ(usado(y), QStringLiteral("0,00"));
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo")).toInt(), 0);
    }
}

// The order of customer 20 in two instalments of 15,00: the cancellation asks about the paid ones
// (when some are), and another station's settlement runs between the question and the
// cancellation's transaction. A payment the question did not cover refuses the cancellation,
// naming the instalment and its receipt, with nothing written; with none, the order is cancelled.
TEST_F(CancelamentoReleitura, PagamentoDepoisDaPerguntaRecusaOCancelamentoDoPedido)
{
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    // Instalment `parcela` of the order settled in cash on connection `c`; answers its receipt.
    const auto paga = [](const QSqlDatabase& c, const QString& numero, int parcela) {
        zv::receber::FiltroBaixa f;
        f.cdPessoa = 20;
        zv::receber::PedidoEfetivacao b;
        b.cdPessoa = 20;
        b.linhas = zv::receber::carregaParcelas(c, f);
        for (const zv::receber::LinhaBaixa& l : b.linhas)
            b.marcadas << (l.lancamento == numero && l.documento == QStringLiteral("%1-%2").arg(numero).arg(parcela));
        b.valorBaixa = b.valorSelecao = b.meios.dinheiro = moeda("15,00");
        b.dtBaixa = QDate(2026, 3, 16);
        b.operador = 5;
        return zv::receber::efetuaBaixa(c, b).nrRecibo;
    };
    const struct {
        const char* nome;
        int pagaAntes; // instalment paid before the question (0: none)
        int pagaEntre; // instalment the other station pays after it (0: none)
    } casos[] = {
        {"nada pago; a outra estação paga a parcela 1", 0, 1},
        {"parcela 1 paga antes da pergunta; a outra paga a 2", 1, 2},
        {"parcela 1 paga antes da pergunta; ninguém entre", 1, 0},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString numero = QStringLiteral("00007%1").arg(++n);
        pedidoEmDuasParcelas(numero);
        if (c.pagaAntes)
            paga(db(), numero, c.pagaAntes);
        QString recibo;
        OpcoesCancelamento opcoes;
        if (c.pagaEntre)
            opcoes.antesDaTransacao = [&] {
                recibo = zv::db::comConexaoAvulsa(QStringLiteral("baixa"), parametros,
                                                  [&](const QSqlDatabase& outra) { return paga(outra, numero, c.pagaEntre); });
            };
        const auto estado = [&] {
            return QString::number(um(QStringLiteral("SELECT COUNT(*) FROM Recibo R WHERE EXISTS (SELECT 1 FROM IteRecibo I "
                                                     "WHERE I.nrRecibo = R.nrRecibo AND I.dsLancamento = :l)"),
                                      {{"l", numero}})
                                       .toInt())
                   + QLatin1Char('|')
                   + um(QStringLiteral("SELECT COALESCE(dsCancelado, 'N') FROM Lancto WHERE dsLancamento = :l AND dsStatus = 'F'"),
                        {{"l", numero}})
                         .toString()
                   + QLatin1Char('|')
                   + QString::number(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :l"), {{"l", numero}}).toInt());
        };
        mensagens().limpa();
        const Desfecho d = cancelaLancamento(db(), pedido(Grupo::Saidas, 1, numero.toLatin1().constData(), 20), opcoes);
        if (!c.pagaEntre) {
            EXPECT_EQ(d, Desfecho::Cancelado) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
            continue;
        }
        EXPECT_EQ(d, Desfecho::Desistiu);
        EXPECT_EQ(mensagens().ultimo(),
                  QStringLiteral("Este lançamento recebeu pagamento em outra estação depois da pergunta sobre parcelas quitadas:"
                                 "\rParcela %1 (documento %2-%1), vencimento %3, valor 15,00, recibo %4"
                                 "\rNada foi cancelado: cancele de novo para decidir com as parcelas como estão agora.")
                      .arg(c.pagaEntre)
                      .arg(numero, QDate(2026, 3, 10).addMonths(c.pagaEntre).toString(QStringLiteral("dd/MM/yyyy")), recibo));
        EXPECT_EQ(estado(), QStringLiteral("%1|N|2").arg(c.pagaAntes ? 2 : 1));
    }
}

// Order 000081 of customer 20 in two instalments of 15,00; its first instalment settled with 10,00
// of the customer's credit and 5,00 in cash (the credits: RX 30,00, the older, which the settlement
// spends, and RY 50,00, of which another sale spent 20,00 or nothing). The order's cancellation,
// asked about the paid instalment and answered yes, deletes that settlement with the order's cash
// rows: the credit it spent comes back exactly where it was taken, and can be spent again. A
// settlement stored before settlements named their credit receipt gives back by the one credit
// receipt its day and amount find (RX, though RY is the most spent); without one the stored data
// cannot tell which credit it spent, and the cancellation is refused naming the receipt, nothing
// written, instead of giving RX's credit back to RY.
TEST_F(CancelamentoReleitura, CancelamentoDoPedidoDevolveOCreditoDaBaixaQueApagou)
{
    const struct {
        const char* nome;
        bool ligada;         // the settlement names its credit receipt
        bool reciboCredito;  // its credit receipt is stored
        double outroRY;      // what another sale spent of RY
    } casos[] = {
        {"baixa ligada ao recibo do crédito", true, true, 20.0},
        {"baixa gravada antes da ligação, com o recibo do crédito", false, true, 20.0},
        {"baixa gravada antes da ligação, sem recibo do crédito", false, false, 20.0},
    };
    // The store lets a settlement spend the customer's credit.
    sql(QStringLiteral("UPDATE Configuracao SET campo_27 = 'S'"));
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        sql(QStringLiteral("DELETE FROM IteRecibo"));
        sql(QStringLiteral("DELETE FROM Recibo"));
        sql(QStringLiteral("DELETE FROM Parcela WHERE cdPessoa = 20"));
        sql(QStringLiteral("DELETE FROM Lancto WHERE cdPessoa = 20"));
        creditoDoCliente(QStringLiteral("RX"), 30.0, QDate(2026, 2, 1));
        creditoDoCliente(QStringLiteral("RY"), 50.0, QDate(2026, 3, 1));
        if (c.outroRY > 0)
            zv::db::comRetentativa(db(), [&] {
                TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("RY"), QStringLiteral("RY-C"), moeda("20,00")}},
                                                   moeda("20,00"), 5, QDate(2026, 3, 12));
            });
        const QString numero = QStringLiteral("00008%1").arg(++n);
        pedidoEmDuasParcelas(numero);
        const auto usado = [&] {
            QStringList r;
            for (const char* credito : {"RX", "RY"})
                r << QString::fromLatin1(credito) + QLatin1Char('|')
                         + zv::Currency::deVariant(um(QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = :l "
                                                                     "AND dsStatus = 'Y'"),
                                                      {{"l", QString::fromLatin1(credito)}}))
                               .formata();
            return r.join(QLatin1Char(' '));
        };
        const QString antes = usado();

        const int recibo =
            baixaComCredito([&](const QString& d) { return d == numero + QStringLiteral("-1"); }, "15,00", "10,00").toInt();
        ASSERT_TRUE(usado().startsWith(QStringLiteral("RX|10,00"))) << usado().toStdString();
        const int reciboCredito = um(QStringLiteral("SELECT nrReciboCredito FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt();
        ASSERT_GT(reciboCredito, 0);
        if (!c.ligada)
            sql(QStringLiteral("UPDATE Recibo SET nrReciboCredito = NULL WHERE nrRecibo = %1").arg(recibo));
        if (!c.reciboCredito) {
            // As a settlement stored before its credit receipt was kept: the credit amortised, no receipt.
            sql(QStringLiteral("DELETE FROM IteRecibo WHERE nrRecibo = %1").arg(reciboCredito));
            sql(QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = %1").arg(reciboCredito));
            const QString gasto = usado();
            mensagens().limpa();
            mensagens().responde({true});
            EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, numero.toLatin1().constData(), 20)), Desfecho::Falhou);
            EXPECT_TRUE(mensagens().ultimo().contains(
                QStringLiteral("O recibo %1 pagou R$ 10,00 com crédito da pessoa antes de os recibos guardarem o crédito que usaram, "
                               "e os dados gravados não dizem qual crédito foi")
                    .arg(recibo)))
                << mensagens().textos().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(usado(), gasto);
            EXPECT_TRUE(um(QStringLiteral("SELECT 1 FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).isValid());
            EXPECT_FALSE(um(QStringLiteral("SELECT COALESCE(dsCancelado, '') FROM Lancto WHERE dsLancamento = :l AND dsStatus = 'F'"),
                            {{"l", numero}})
                             .toString()
                             .startsWith(QLatin1Char('S')));
            continue;
        }

        mensagens().limpa();
        mensagens().responde({true});
        ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, numero.toLatin1().constData(), 20)), Desfecho::Cancelado)
            << mensagens().textos().join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(usado().toStdString(), antes.toStdString());
        EXPECT_FALSE(um(QStringLiteral("SELECT 1 FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).isValid());
        // The whole of RX spent again.
        zv::db::comRetentativa(db(), [&] {
            TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{QStringLiteral("RX"), QStringLiteral("RX-C"), moeda("30,00")}},
                                               moeda("30,00"), 5, QDate(2026, 3, 16));
        });
        EXPECT_TRUE(usado().startsWith(QStringLiteral("RX|30,00"))) << usado().toStdString();
    }
}

// Orders 000091 and 000092 of customer 20, two instalments of 15,00 each; one settlement paid the
// first instalment of both (10,00 of credit RX and 20,00 in cash; its cash rows name one launch
// only, the last it paid). Cancelling either order, the paid instalments accepted, is refused
// naming the receipt and the other order: the settlement would go whole with one of them (the
// other's instalment left paid by a receipt that no longer exists, its credit given back) or stay
// holding the money of an instalment gone. Nothing is written.
TEST_F(CancelamentoReleitura, BaixaQuePagouOutroPedidoRecusaOCancelamento)
{
    sql(QStringLiteral("UPDATE Configuracao SET campo_27 = 'S'"));
    creditoDoCliente(QStringLiteral("RX"), 30.0, QDate(2026, 2, 1));
    const QStringList numeros{QStringLiteral("000091"), QStringLiteral("000092")};
    for (const QString& numero : numeros)
        pedidoEmDuasParcelas(numero);
    const QString recibo = baixaComCredito([](const QString& d) { return d.endsWith(QStringLiteral("-1")); }, "30,00", "10,00");
    // What the cancellation would change, table by table.
    const auto foto = [&] {
        QStringList r;
        for (const char* sqlTabela : {"SELECT nrRecibo, nrReciboCredito FROM Recibo ORDER BY nrRecibo",
                                      "SELECT nrRecibo, dsLancamento, dsDocumento FROM IteRecibo ORDER BY nrRecibo, dsLancamento, dsDocumento",
                                      "SELECT dsLancamento, dsDocumento, vlAmortizado FROM Parcela ORDER BY dsLancamento, dsDocumento",
                                      "SELECT dsLancamento, nrRecibo, vlValor, dsExtenso FROM Caixa ORDER BY cdCaixa",
                                      "SELECT dsLancamento, dsStatus, COALESCE(dsCancelado, 'N') FROM Lancto ORDER BY dsLancamento, dsStatus"}) {
            zv::db::Consulta q(db(), QString::fromLatin1(sqlTabela));
            q.executa();
            while (q.proxima()) {
                QStringList campos;
                for (int i = 0; i < q.registro().count(); ++i)
                    campos << q.valor(i).toString();
                r << campos.join(QLatin1Char('|'));
            }
        }
        return r.join(QLatin1Char('\n')).toStdString();
    };
    const std::string antes = foto();
    for (int i = 0; i < numeros.size(); ++i) {
        SCOPED_TRACE(numeros[i].toStdString());
        mensagens().limpa();
        mensagens().responde({true});
        EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, numeros[i].toLatin1().constData(), 20)), Desfecho::Desistiu);
        EXPECT_EQ(mensagens().ultimo(),
                  QStringLiteral("O pagamento das parcelas quitadas deste lançamento também pagou outros lançamentos:\rRecibo %1, "
                                 "que pagou também parcelas do lançamento %2\rEstorne primeiro esse pagamento em Movimentação > "
                                 "Cancelamento, tipo \"Recebimento de Contas\" ou \"Pagamento de Contas\", pelo número do recibo. "
                                 "Nada foi alterado.")
                      .arg(recibo, numeros[1 - i]));
        EXPECT_EQ(foto(), antes);
    }
}
