// A supplier-issued goods entry cancelled goes whole (launch, items, instalments, a return's
// credit), so the same document can be keyed again and saved once, with exact stock; never over a
// payment made since its save, and giving back to its purchase order only its own arrivals.
#include "aftersale/cancelamento/CancelamentoLancamento.h"

#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "frame/session/EstadoLogin.h"
#include "GravadorMensagens.h"

#include "../../domain/tests/EntradaTeste.h"

#include <gtest/gtest.h>
#include <functional>
#include <initializer_list>
#include <tuple>

using namespace zv::posvenda;
using zv::teste::EntradaTeste;

namespace {

class CancelamentoEntrada : public EntradaTeste {
protected:
    // The rows of each query in turn, "column|column|…" a line: the tables' state as one text.
    QString comoTexto(std::initializer_list<const char*> consultas)
    {
        QString r;
        for (const char* consulta : consultas) {
            zv::db::Consulta q(db(), QString::fromUtf8(consulta));
            q.executa();
            while (q.proxima()) {
                for (int i = 0; i < q.registro().count(); ++i)
                    r += q.valor(i).toString() + QLatin1Char('|');
                r += QLatin1Char('\n');
            }
        }
        return r;
    }

    // Invoice `numero` of supplier 10: 4 units of product 1 at 25,00, left for later in two open
    // instalments of 50,00 (documents "<numero>-1" and "<numero>-2").
    TEntrada notaAPrazo(const QString& numero = QStringLiteral("100"))
    {
        TEntrada n = nota(numero, {item(1, 4, "25,00")});
        n.setopcaoFinanceiro(4);
        TFinanceiro f;
        f.setvlChequePrazo(moeda("100,00"));
        QList<TParcela> lista;
        for (int p = 1; p <= 2; ++p) {
            TParcela parcela;
            parcela.setlancamento(numero);
            parcela.setpessoa(pessoa());
            parcela.setparcela(QString::number(p));
            parcela.setdocumento(QStringLiteral("%1-%2").arg(numero).arg(p));
            parcela.setvalor(moeda("50,00"));
            parcela.setvencimento(QDate(2026, 4, 16).addMonths(p - 1));
            lista.append(parcela);
        }
        f.setParcelas(lista);
        n.setFinanceiro(f);
        return n;
    }
    // Return `numero` of customer 20 (kind 2; 7 a warranty): 3 units of product 2, with the
    // customer's credit.
    TEntrada devolucao(const QString& numero = QStringLiteral("55"), int tipo = 2)
    {
        TEntrada n = nota(numero, {item(2, 3, "10,00", "FEIJAO")}, tipo);
        n.setPessoa(pessoa(20));
        n.setcodigoExtornoComissao(5);
        return n;
    }
    Desfecho cancela(int item, const char* numero, int pessoa)
    {
        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = item;
        p.lancamento = QString::fromLatin1(numero);
        p.cdPessoa = QString::number(pessoa);
        p.justificativa = QStringLiteral("Digitada errada");
        mensagens().responde({true});
        return cancelaLancamento(db(), p);
    }
    int linhas(const char* tabela, const char* numero, int pessoa, const char* status)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dsLancamento = :n AND cdPessoa = :p AND dsStatus = :s")
                      .arg(QLatin1String(tabela)),
                  {{"n", QString::fromLatin1(numero)}, {"p", pessoa}, {"s", QString::fromLatin1(status)}})
            .toInt();
    }
};

} // namespace

TEST_F(CancelamentoEntrada, NotaComParcelasEDevolucaoComCreditoDigitadasDeNovo)
{
    const auto antes = EstadoLogin();
    EstadoLogin().cdUsuario = QStringLiteral("5");
    salvaComFinanceiro(notaAPrazo());
    salva(devolucao(), {}, true);
    ASSERT_EQ(linhas("Parcela", "100", 10, "C"), 2);
    ASSERT_EQ(linhas("Parcela", "55", 20, "Y"), 1);
    ASSERT_EQ(linhas("ImpressaoConferencia", "100", 10, "C"), 1);
    ASSERT_EQ(linhas("ImpressaoConferencia", "55", 20, "G"), 1);
    const double fisico1 = coluna("nrQtdReal", 1), contabil1 = coluna("nrQtdContab", 1);
    const double fisico2 = coluna("nrQtdReal", 2), contabil2 = coluna("nrQtdContab", 2);
    ASSERT_DOUBLE_EQ(fisico1, 14.0);
    ASSERT_DOUBLE_EQ(fisico2, 13.0);

    // Cancelled, each goes whole: launch, items, conference rows, instalments, the return's credit;
    // stock as before.
    ASSERT_EQ(cancela(0, "100", 10), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();
    ASSERT_EQ(cancela(2, "55", 20), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();
    for (const auto& [tabela, numero, pessoa, status] :
         {std::tuple{"Lancto", "100", 10, "C"}, std::tuple{"IteLcto", "100", 10, "C"}, std::tuple{"Parcela", "100", 10, "C"},
          std::tuple{"Lancto", "55", 20, "G"}, std::tuple{"IteLcto", "55", 20, "G"}, std::tuple{"Lancto", "55", 20, "Y"},
          std::tuple{"Parcela", "55", 20, "Y"}, std::tuple{"ImpressaoConferencia", "100", 10, "C"},
          std::tuple{"ImpressaoConferencia", "55", 20, "G"}})
        EXPECT_EQ(linhas(tabela, numero, pessoa, status), 0) << tabela << ' ' << numero;
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), 10.0);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), 10.0);

    // Keyed again: saved once, with the stock and the instalments of a single save.
    salvaComFinanceiro(notaAPrazo());
    salva(devolucao(), {}, true);
    EXPECT_EQ(linhas("IteLcto", "100", 10, "C"), 1);
    EXPECT_EQ(linhas("ImpressaoConferencia", "100", 10, "C"), 1);
    EXPECT_EQ(linhas("Parcela", "100", 10, "C"), 2);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlValor) FROM Parcela WHERE dsLancamento = '100'"))),
              moeda("100,00"));
    EXPECT_EQ(linhas("IteLcto", "55", 20, "G"), 1);
    EXPECT_EQ(linhas("Parcela", "55", 20, "Y"), 1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), fisico1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 1), contabil1);
    EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 2), fisico2);
    EXPECT_DOUBLE_EQ(coluna("nrQtdContab", 2), contabil2);
    EstadoLogin() = antes;
}

namespace {

// The recorder that runs `aoAvisar` once when the warning about complementary launches is shown:
// after the cancellation's checks, before its transaction.
class GravadorComIntervalo : public zv::teste::GravadorMensagens {
public:
    std::function<void()> aoAvisar;
    void mostra(Tipo tipo, const QString& texto, const QString& titulo = {}) override
    {
        GravadorMensagens::mostra(tipo, texto, titulo);
        if (aoAvisar && texto.startsWith(QStringLiteral("Os lançamentos complementares")))
            std::exchange(aoAvisar, nullptr)();
    }
};

} // namespace

// Invoices numbered alike of supplier 10 (4 units of product 1 against its purchase order, two open
// instalments of 50,00) and of supplier 11 (6 units against another order); each case has its own
// number and orders.
// A payment made since the save (before the checks, or while the user is still being told things)
// and arrivals that would go below zero refuse the cancellation with nothing changed; otherwise each
// invoice gives back to its own order exactly what it brought.
TEST_F(CancelamentoEntrada, ParcelasPagasEChegadasDoPedidoPorFornecedor)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) "
                       "VALUES (11, 'ATACADO BETA', 'F', 'J', 'S')"));
    auto proprio = std::make_unique<GravadorComIntervalo>();
    GravadorComIntervalo& avisos = *proprio;
    struct Volta {
        std::unique_ptr<zv::Mensagens> anterior;
        ~Volta() { zv::Mensagens::troca(std::move(anterior)); }
    } volta{zv::Mensagens::troca(std::move(proprio))};

    struct Cenario {
        QString numero;
        int pedido10 = 0, pedido11 = 0;
    };
    const auto pedidoDeCompra = [&](int nr, int fornecedor) {
        insere("PedidoCompra", {{"nrLancto", nr}, {"cdPessoa", fornecedor}, {"dtEmissao", QDate(2026, 3, 1)}, {"dsFlag", "N"}});
        insere("ItePedComp", {{"nrLancto", nr}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", 10.0}, {"nrQtdChegada", 0.0}});
    };
    const auto cenario = [&](int n) {
        Cenario c{QString::number(100 * n), 10 * n + 7, 10 * n + 8};
        pedidoDeCompra(c.pedido10, 10);
        pedidoDeCompra(c.pedido11, 11);
        TEntrada a = notaAPrazo(c.numero);
        a.setnrPedidoCompra(QString::number(c.pedido10));
        salvaComFinanceiro(a);
        TEntrada b = nota(c.numero, {item(1, 6, "25,00")});
        b.setPessoa(pessoa(11));
        b.setnrPedidoCompra(QString::number(c.pedido11));
        salva(b);
        return c;
    };
    // Instalment `parcela` of supplier 10's invoice settled by a payables receipt, as the
    // settlement writes it.
    const auto paga = [&](const Cenario& c, int parcela) {
        zv::db::comRetentativa(db(), [&] {
            const QString documento = c.numero + QLatin1Char('-') + QString::number(parcela);
            const int recibo = TDAOBaixaParcela::insereRecibo(db(), 10, QDate(2026, 4, 16), {}, moeda("50,00"), {});
            TDAOBaixaParcela::ItemRecibo i;
            i.nrRecibo = recibo;
            i.dsLancamento = c.numero;
            i.dsDocumento = documento;
            i.vlPagamento = i.vlValorParcela = moeda("50,00");
            i.cdPessoa = 10;
            i.dsStatus = QStringLiteral("C");
            TDAOBaixaParcela::insereItemRecibo(db(), i);
            ASSERT_TRUE(TDAOBaixaParcela::quita(db(), {c.numero, 10, documento, QStringLiteral("C")}, moeda("50,00"),
                                                moeda("50,00"), QDate(2026, 4, 16)));
        });
    };
    const auto reciboDe = [&](const Cenario& c, int parcela) {
        return um(QStringLiteral("SELECT MAX(nrRecibo) FROM IteRecibo WHERE dsLancamento = :n AND dsDocumento = :d"),
                  {{"n", c.numero}, {"d", c.numero + QLatin1Char('-') + QString::number(parcela)}})
            .toInt();
    };
    const auto complementar = [&](const Cenario& c) {
        insere("Lancto", {{"dsLancamento", QStringLiteral("F") + c.numero}, {"cdPessoa", 30}, {"dsStatus", "A"},
                          {"dsLancamento_1", c.numero}, {"cdMedico", 10}});
    };
    const auto chegou = [&](int pedido) {
        return um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = :p"), {{"p", pedido}}).toDouble();
    };
    // Every row a cancellation could touch, as text.
    const auto retrato = [&] {
        return comoTexto({"SELECT dsLancamento, cdPessoa, dsStatus, dsCancelado FROM Lancto ORDER BY dsLancamento, cdPessoa, dsStatus",
              "SELECT dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd FROM IteLcto ORDER BY dsLancamento, cdPessoa, cdIteLcto",
              "SELECT dsLancamento, cdPessoa, dsDocumento, vlAmortizado, dtPagamento FROM Parcela "
              "ORDER BY dsLancamento, cdPessoa, dsDocumento",
              "SELECT nrRecibo, cdPessoa, vlValor FROM Recibo ORDER BY nrRecibo",
              "SELECT nrRecibo, dsLancamento, dsDocumento, vlValorParcela FROM IteRecibo ORDER BY nrRecibo, dsDocumento",
              "SELECT dsLancamento, cdPessoa, dsExtenso, vlValor FROM Caixa ORDER BY dsLancamento, cdPessoa, dsExtenso",
              "SELECT nrLancto, cdProduto, nrQtdChegada FROM ItePedComp ORDER BY nrLancto, cdIteLcto",
              "SELECT nrLancto, dsFlag FROM PedidoCompra ORDER BY nrLancto",
              "SELECT cdProduto, nrQtdReal, nrQtdContab FROM Produto ORDER BY cdProduto",
              "SELECT COUNT(*) FROM LogEventos"});
    };

    const QString estorne = QStringLiteral("\rEstorne primeiro o pagamento dessas parcelas em Movimentação > Cancelamento, tipo "
                                           "\"Pagamento de Contas\", pelo número do recibo; depois cancele o lançamento.");
    const struct Caso {
        const char* nome;
        int fornecedor;                                  // whose invoice is cancelled
        std::function<void(const Cenario&)> antes;      // before the cancellation
        std::function<void(const Cenario&)> noAviso;    // after its checks, before its transaction
        std::function<QString(const Cenario&)> recusa;  // the warning of a refusal; none: cancelled
        double chegada10, chegada11;                     // the two orders' arrivals afterwards
    } casos[] = {
        {"parcela paga antes", 10, [&](const Cenario& c) { paga(c, 2); }, {},
         [&](const Cenario& c) {
             return QStringLiteral("Este lançamento possui parcelas pagas e não pode ser cancelado:\rParcela 2 (documento %1-2), "
                                   "vencimento 16/05/2026, valor 50,00, recibo %2")
                        .arg(c.numero)
                        .arg(reciboDe(c, 2))
                 + estorne;
         },
         4, 6},
        {"parcela paga depois das verificacoes", 10, complementar, [&](const Cenario& c) { paga(c, 1); },
         [&](const Cenario& c) {
             return QStringLiteral("Este lançamento possui parcelas pagas e não pode ser cancelado:\rParcela 1 (documento %1-1), "
                                   "vencimento 16/04/2026, valor 50,00, recibo %2")
                        .arg(c.numero)
                        .arg(reciboDe(c, 1))
                 + estorne;
         },
         4, 6},
        {"chegada que ficaria negativa", 10,
         [&](const Cenario& c) {
             sql(QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = 3 WHERE nrLancto = :p"), {{"p", c.pedido10}});
         },
         {},
         [&](const Cenario& c) {
             return QStringLiteral("O estorno deixaria negativa a quantidade chegada do produto 1 no pedido de compra %1: chegaram 3 "
                                   "e o estorno é de 4. Nada foi alterado.")
                 .arg(c.pedido10);
         },
         3, 6},
        {"mesmo numero, nota do fornecedor 10", 10, {}, {}, {}, 0, 6},
        {"mesmo numero, nota do fornecedor 11", 11, {}, {}, {}, 4, 0},
    };
    int n = 0;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const Cenario c = cenario(++n);
        ASSERT_DOUBLE_EQ(chegou(c.pedido10), 4);
        ASSERT_DOUBLE_EQ(chegou(c.pedido11), 6);
        if (caso.antes)
            caso.antes(c);
        avisos.limpa();
        QString antes = retrato();
        // A payment made in between is the only change a refusal leaves.
        avisos.aoAvisar = caso.noAviso ? std::function<void()>([&] {
            caso.noAviso(c);
            antes = retrato();
        })
                                       : std::function<void()>();
        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = 0;
        p.lancamento = c.numero;
        p.cdPessoa = QString::number(caso.fornecedor);
        p.justificativa = QStringLiteral("Digitada errada");
        const Desfecho d = cancelaLancamento(db(), p);
        EXPECT_FALSE(avisos.aoAvisar) << "o aviso dos complementares não apareceu";
        if (caso.recusa) {
            EXPECT_EQ(d, Desfecho::Desistiu);
            EXPECT_EQ(avisos.ultimo().toStdString(), caso.recusa(c).toStdString());
            EXPECT_EQ(retrato().toStdString(), antes.toStdString());
        } else {
            EXPECT_EQ(d, Desfecho::Cancelado) << avisos.textos().join(QLatin1Char('\n')).toStdString();
            EXPECT_EQ(linhas("Lancto", c.numero.toLatin1().constData(), caso.fornecedor, "C"), 0);
            EXPECT_EQ(linhas("Lancto", c.numero.toLatin1().constData(), caso.fornecedor == 10 ? 11 : 10, "C"), 1);
        }
        EXPECT_DOUBLE_EQ(chegou(c.pedido10), caso.chegada10);
        EXPECT_DOUBLE_EQ(chegou(c.pedido11), caso.chegada11);
    }
}

// Returns and warranties of customer 20 (3 units of product 2, a 30,00 credit "<numero>-C"), each
// case its own number. A credit spent in part or whole, before the checks or while the user is
// still being told things, refuses the cancellation with nothing changed, naming the credit, what
// was spent, the receipt and the sale; a credit given back by the cancelled sale, or never spent,
// goes with the return.
TEST_F(CancelamentoEntrada, DevolucaoComCreditoUsado)
{
    auto proprio = std::make_unique<GravadorComIntervalo>();
    GravadorComIntervalo& avisos = *proprio;
    struct Volta {
        std::unique_ptr<zv::Mensagens> anterior;
        ~Volta() { zv::Mensagens::troca(std::move(anterior)); }
    } volta{zv::Mensagens::troca(std::move(proprio))};

    // `valor` of the credit spent by sale "V<numero>" (which names the receipt); the receipt's number.
    const auto gasta = [&](const QString& numero, const char* valor) {
        int recibo = 0;
        zv::db::comRetentativa(db(), [&] {
            recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 20, {{numero, numero + QStringLiteral("-C"), moeda(valor)}},
                                                        moeda(valor), 5, QDate(2026, 3, 20));
        });
        insere("Lancto", {{"dsLancamento", QStringLiteral("V") + numero}, {"cdPessoa", 20}, {"dsStatus", "F"},
                          {"nrReciboCredito", recibo}});
        return recibo;
    };
    const auto retrato = [&] {
        return comoTexto({"SELECT dsLancamento, cdPessoa, dsStatus, dsCancelado FROM Lancto ORDER BY dsLancamento, cdPessoa, dsStatus",
              "SELECT dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd FROM IteLcto ORDER BY dsLancamento, cdPessoa, cdIteLcto",
              "SELECT dsLancamento, cdPessoa, dsDocumento, vlValor, vlAmortizado, dtPagamento FROM Parcela "
              "ORDER BY dsLancamento, cdPessoa, dsDocumento",
              "SELECT nrRecibo, cdPessoa, vlValor FROM Recibo ORDER BY nrRecibo",
              "SELECT nrRecibo, dsLancamento, dsDocumento, vlPagamento FROM IteRecibo ORDER BY nrRecibo, dsDocumento",
              "SELECT cdProduto, nrQtdReal, nrQtdContab FROM Produto ORDER BY cdProduto",
              "SELECT COUNT(*) FROM LogEventos"});
    };
    const auto recusa = [](const QString& documento, const QString& numero, const char* usado, const QString& resto) {
        return QStringLiteral("O crédito do cliente gerado por esta %1 já foi usado e ela não pode ser cancelada:\rCrédito de 30,00 "
                              "(documento %2-C), usado %3%4\rCancele primeiro em Movimentação > Cancelamento a venda ou o "
                              "recebimento que usou o crédito, o que o devolve ao cliente; depois cancele a %1.")
            .arg(documento, numero, QString::fromLatin1(usado), resto);
    };
    int recibo = 0;
    const struct Caso {
        const char* nome;
        int item;                                        // the cancellation's kind: 2 return, 10 warranty
        std::function<void(const QString&)> antes;      // before the cancellation
        std::function<void(const QString&)> noAviso;    // after its checks, before its transaction
        std::function<QString(const QString&)> recusa;  // the warning of a refusal; none: cancelled
    } casos[] = {
        {"credito usado em parte", 2, [&](const QString& n) { recibo = gasta(n, "10,00"); }, {},
         [&](const QString& n) {
             return recusa(QStringLiteral("devolução"), n, "10,00", QStringLiteral(", recibo %1, venda V%2").arg(recibo).arg(n));
         }},
        {"credito usado todo", 2, [&](const QString& n) { recibo = gasta(n, "30,00"); }, {},
         [&](const QString& n) {
             return recusa(QStringLiteral("devolução"), n, "30,00", QStringLiteral(", recibo %1, venda V%2").arg(recibo).arg(n));
         }},
        {"credito usado depois das verificacoes", 2,
         [&](const QString& n) {
             insere("Lancto", {{"dsLancamento", QStringLiteral("F") + n}, {"cdPessoa", 30}, {"dsStatus", "A"},
                               {"dsLancamento_1", n}, {"cdMedico", 20}});
         },
         [&](const QString& n) { recibo = gasta(n, "5,00"); },
         [&](const QString& n) {
             return recusa(QStringLiteral("devolução"), n, "5,00", QStringLiteral(", recibo %1, venda V%2").arg(recibo).arg(n));
         }},
        {"garantia com credito usado", 10, [&](const QString& n) { recibo = gasta(n, "10,00"); }, {},
         [&](const QString& n) {
             return recusa(QStringLiteral("garantia"), n, "10,00", QStringLiteral(", recibo %1, venda V%2").arg(recibo).arg(n));
         }},
        {"credito devolvido pela venda cancelada", 2,
         [&](const QString& n) {
             const int r = gasta(n, "10,00");
             zv::db::comRetentativa(db(), [&] { TDAOVendaEstorno::devolveCredito(db(), 20, r); });
             sql(QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = :n"), {{"n", QStringLiteral("V") + n}});
         },
         {}, {}},
        {"credito intacto", 10, {}, {}, {}},
    };
    int n = 500;
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString numero = QString::number(++n);
        const char* status = caso.item == 10 ? "Q" : "G";
        salva(devolucao(numero, caso.item == 10 ? 7 : 2), {}, true);
        ASSERT_EQ(linhas("Parcela", numero.toLatin1().constData(), 20, "Y"), 1);
        if (caso.antes)
            caso.antes(numero);
        avisos.limpa();
        QString antes = retrato();
        // A spending made in between is the only change a refusal leaves.
        avisos.aoAvisar = caso.noAviso ? std::function<void()>([&] {
            caso.noAviso(numero);
            antes = retrato();
        })
                                       : std::function<void()>();
        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = caso.item;
        p.lancamento = numero;
        p.cdPessoa = QStringLiteral("20");
        p.justificativa = QStringLiteral("Digitada errada");
        const Desfecho d = cancelaLancamento(db(), p);
        EXPECT_FALSE(avisos.aoAvisar) << "o aviso dos complementares não apareceu";
        if (caso.recusa) {
            EXPECT_EQ(d, Desfecho::Desistiu);
            EXPECT_EQ(avisos.ultimo().toStdString(), caso.recusa(numero).toStdString());
            EXPECT_EQ(retrato().toStdString(), antes.toStdString());
        } else {
            EXPECT_EQ(d, Desfecho::Cancelado) << avisos.textos().join(QLatin1Char('\n')).toStdString();
            for (const char* s : {status, "Y"}) {
                EXPECT_EQ(linhas("Lancto", numero.toLatin1().constData(), 20, s), 0) << s;
                EXPECT_EQ(linhas("Parcela", numero.toLatin1().constData(), 20, s), 0) << s;
            }
        }
    }
}

// A store-issued entry on credit, cancelled, stays marked but owes nothing: its open instalments go
// with the cancellation (the payables list and the batch settlement would offer them, ticked), as
// a supplier-issued entry's go with its launch.
TEST_F(CancelamentoEntrada, EntradaPropriaCanceladaNaoDeixaParcelaAPagar)
{
    for (const bool propria : {true, false}) {
        SCOPED_TRACE(propria ? "emitida pela loja" : "emitida pelo fornecedor");
        const QString numero = propria ? QStringLiteral("401") : QStringLiteral("400");
        salvaComFinanceiro(notaAPrazo(numero));
        ASSERT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :n AND dtPagamento IS NULL"),
                     {{"n", numero}}).toInt(), 2);
        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = 0;
        p.lancamento = numero;
        p.cdPessoa = QStringLiteral("10");
        p.propria = propria;
        p.justificativa = QStringLiteral("Digitada errada");
        mensagens().responde({true});
        ASSERT_EQ(cancelaLancamento(db(), p), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :n"), {{"n", numero}}).toInt(), 0);
        EXPECT_EQ(linhas("Lancto", numero.toLatin1().constData(), 10, "C"), propria ? 1 : 0);
    }
}

// An entry paid in part with the supplier's credit: cancelling it gives the credit back to the
// credit documents it came from and removes the receipt that spent it, whether the entry goes
// (issued by the supplier) or stays marked (issued by the store).
TEST_F(CancelamentoEntrada, CreditoDoFornecedorGastoVoltaNoCancelamento)
{
    insere("Lancto", {{"dsLancamento", "CR1"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"vlValor", 50.0}});
    insere("Parcela", {{"dsLancamento", "CR1"}, {"cdPessoa", 10}, {"dsStatus", "Y"}, {"nrParcelas", 1}, {"dsDocumento", "CR1-C"},
                       {"vlValor", 50.0}, {"vlAmortizado", 0.0}, {"vlAcrescimo", 0.0}, {"vlDesconto", 0.0},
                       {"dtVencimento", QDate(2026, 3, 1)}});
    const struct {
        const char* nome;
        const char* numero;
        bool propria;
    } casos[] = {{"emitida pelo fornecedor", "300", false}, {"emitida pela loja", "301", true}};
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.nome);
        const QString numero = QString::fromLatin1(caso.numero);
        // The entry, then the credit spent under its lock and named on the entry's launch, as the
        // receipt screen's save writes them.
        const TEntrada n = notaAPrazo(numero);
        salvaComFinanceiro(n);
        int recibo = 0;
        zv::db::comRetentativa(db(), [&] {
            recibo = TCreditoFornecedor::baixa(10, moeda("30,00"), 5, QDate(2026, 3, 16));
            TNEGEntrada::ligaReciboCredito(n, recibo);
        });
        ASSERT_GT(recibo, 0);
        ASSERT_EQ(TCreditoFornecedor::saldo(10), moeda("20,00"));

        PedidoCancelamento p;
        p.grupo = Grupo::Entradas;
        p.item = 0;
        p.lancamento = numero;
        p.cdPessoa = QStringLiteral("10");
        p.propria = caso.propria;
        p.justificativa = QStringLiteral("Digitada errada");
        mensagens().responde({true});
        ASSERT_EQ(cancelaLancamento(db(), p), Desfecho::Cancelado) << mensagens().textos().join(QStringLiteral("\n")).toStdString();

        EXPECT_EQ(TCreditoFornecedor::saldo(10), moeda("50,00"));
        EXPECT_TRUE(um(QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsDocumento = 'CR1-C'")).isNull());
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(), 0);
        EXPECT_EQ(linhas("Lancto", caso.numero, 10, "C"), caso.propria ? 1 : 0);
    }
}
