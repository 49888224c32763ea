// The save with a payment part: one transaction for the receipt, its payment rows, the supplier's
// credit and the payables the freight-bill form collected.
#include "platform/core/Erro.h"
#include "NomeadosTeste.h"
#include "TextoTeste.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "domain/entrada/NEGEntrada.h"
#include "payables/pagar/DocumentoPagar.h"
#include "platform/db/Conexao.h"
#include "receipt/confirmacao/GravacaoComFinanceiro.h"
#include "platform/db/Transacao.h"
#include "receipt/entrada/GravacaoEntrada.h"
#include "receipt/frete/FreteConhecimento.h"
#include "receivables/receber/ListasReceber.h"
#include "EntradaTelaTeste.h"

#include <functional>

using namespace zv::recebimento;
using zv::teste::moeda;

namespace {

class ConfirmacaoGravacao : public zv::teste::EntradaTelaTeste {
protected:
    void SetUp() override
    {
        EntradaTelaTeste::SetUp();
        EstadoLogin().habilitaLoteValidade = false;
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES (30, 'TRANSPORTES', 'P', 'J', 'S')"));
        sql(QStringLiteral("INSERT INTO Transportadora (cdPessoa) VALUES (30)"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (30, 'PR')"));
        zv::teste::poeCentrosDaLoja(db());
    }

    // A purchase of 1.000,00 (100 units of product 1 at 10,00), number "100", of supplier 10, in
    // `parcelas` installments every 30 days from the emission (option 4).
    GravacaoComFinanceiro compra(const QList<const char*>& parcelas)
    {
        abre();
        cabecalho(QStringLiteral("100"), QStringLiteral("1.000,00"));
        item(1, QStringLiteral("100,000"), QStringLiteral("10,00"));
        // Inactive since it was chosen: a purchase makes it active again.
        sql(QStringLiteral("UPDATE Pessoa SET dsAtivo = 'N' WHERE cdPessoa = 10"));
        GravacaoComFinanceiro g;
        g.nota = tela->getEntrada();
        TFinanceiro f;
        f.setcdFornecedor(10);
        f.setcdCobranca(-1);
        f.setcdCentroCusto(4);
        f.setvlChequePrazo(moeda("1.000,00"));
        f.setnrQtdParcelas(int(parcelas.size()));
        f.setnrDiasVencimento(30);
        QList<TParcela> lista;
        const QDate emissao = g.nota.dtEmissao().date();
        for (int i = 0; i < parcelas.size(); ++i) {
            TParcela p;
            p.setlancamento(QStringLiteral("100"));
            p.setparcela(QString::number(i + 1));
            p.setdocumento(QStringLiteral("100-") + QChar(u'A' + i));
            p.setemissao(emissao);
            p.setvencimento(emissao.addDays(30 * (i + 1)));
            p.setvalor(moeda(parcelas[i]));
            lista.append(p);
        }
        f.setParcelas(lista);
        g.nota.setFinanceiro(f);
        g.nota.setopcaoFinanceiro(4);
        g.operador = 5;
        g.turno = QStringLiteral("1");
        g.dtCaixa = QDate(2026, 3, 16);
        g.dataPrograma = QStringLiteral("01/03/2026 08:00:00");
        g.vlTotal = moeda("1.000,00");
        return g;
    }

    // The carrier's freight bill of `valor` in one installment, as the freight-bill form answers it.
    static TFinanceiro conhecimento(const char* valor)
    {
        frete::DadosFrete d;
        d.modo = frete::ModoConhecimento;
        d.nrNota = QStringLiteral("100|10");
        d.pessoa = frete::PessoaFrete{QStringLiteral("TRANSPORTES"), 30, QStringLiteral("PR")};
        d.numero = QStringLiteral("555");
        d.emissao = QDate(2026, 3, 16);
        d.quantidade = 1;
        d.dias = 30;
        d.valor = moeda(valor);
        d.cdCentroCusto = 24;
        return frete::financeiro(d);
    }

    int linhas(const char* tabela) { return conta(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)); }
    void liberaTrigger(const QString& tabela, const QString& operacao)
    {
        const QString nome = QStringLiteral("tr_recusa_") + tabela + QLatin1Char('_') + operacao;
        sql(emPostgres() ? QStringLiteral("DROP TRIGGER %1 ON %2").arg(nome, tabela) : QStringLiteral("DROP TRIGGER %1").arg(nome));
    }
};

} // namespace

// The receipt in 3 installments and the carrier's freight bill: all in one transaction. A failure
// in the last writes leaves none of them; the next attempt writes everything once.
TEST_F(ConfirmacaoGravacao, CompraAPrazoComConhecimentoNumaTransacao)
{
    GravacaoComFinanceiro g = compra({"333,34", "333,33", "333,33"});
    TFinanceiro f = *g.nota.Financeiro();
    f.setConhecimento(conhecimento("50,00").Conhecimento());
    g.nota.setFinanceiro(f);

    recusa(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    EXPECT_THROW(GravaEntradaComFinanceiro(g), std::exception);
    for (const char* t : {"Lancto", "IteLcto", "Parcela", "Caixa", "LogEventos"})
        EXPECT_EQ(linhas(t), 0) << t;
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 10")).toString(), QStringLiteral("N"));

    liberaTrigger(QStringLiteral("LogEventos"), QStringLiteral("INSERT"));
    GravaEntradaComFinanceiro(g);
    const QDate emissao = g.nota.dtEmissao().date();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '100' AND cdPessoa = 10 AND dsStatus = 'C'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100'")), 1);
    zv::db::Consulta p(db(), QStringLiteral("SELECT dsDocumento, vlValor, dtVencimento, vlAmortizado, dtPagamento FROM Parcela "
                                            "WHERE cdPessoa = 10 AND dsStatus = 'C' ORDER BY dsDocumento"));
    p.executa();
    const struct {
        const char* doc;
        const char* valor;
        int dias;
    } esperadas[] = {{"100-A", "333,34", 30}, {"100-B", "333,33", 60}, {"100-C", "333,33", 90}};
    for (const auto& e : esperadas) {
        ASSERT_TRUE(p.proxima()) << e.doc;
        EXPECT_EQ(p.valor(0).toString(), QString::fromLatin1(e.doc));
        EXPECT_EQ(zv::Currency::deVariant(p.valor(1)), moeda(e.valor)) << e.doc;
        EXPECT_EQ(zv::db::momentoDe(p.valor(2)).date(), emissao.addDays(e.dias)) << e.doc;
        EXPECT_TRUE(zv::Currency::deVariant(p.valor(3)).ehZero()) << e.doc; // open
        EXPECT_TRUE(p.valor(4).isNull()) << e.doc;
    }
    EXPECT_FALSE(p.proxima());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Caixa")), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsExtenso FROM Caixa")).toString(), QStringLiteral("Compra Prazo"));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Caixa"))), moeda("1.000,00"));
    // The carrier's payable.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '555' AND cdPessoa = 30 AND dsStatus = 'A'")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE cdPessoa = 30 AND dsStatus = 'A'")), 1);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Parcela WHERE cdPessoa = 30"))), moeda("50,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE cdPessoa = 30")).toString(), QStringLiteral("555-A"));
    // The event and the supplier active again.
    EXPECT_EQ(um(QStringLiteral("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '2'")).toString(),
              QStringLiteral("Entrada com financeiro. (01/03/2026 08:00:00) "));
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM LogEventos"))), moeda("1.000,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsLancamento FROM LogEventos")).toString(), QStringLiteral("100"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 10")).toString(), QStringLiteral("S"));
}

// The supplier's credit is spent over his open credit installments, in their order; a balance that
// shrank since the field was left stops the save whole with the balance in the message.
TEST_F(ConfirmacaoGravacao, CreditoDoFornecedorLidoDeNovoNaTransacao)
{
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('D1', 10, 'Y', 100)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                       "vlAmortizado, vlAcrescimo, vlDesconto) VALUES "
                       "('D1', 10, 'Y', 1, 'D1-A', 50, '2026-01-10', 0, 0, 0), ('D1', 10, 'Y', 2, 'D1-B', 50, '2026-02-10', 0, 0, 0)"));
    GravacaoComFinanceiro g = compra({"920,00"});
    TFinanceiro f = *g.nota.Financeiro();
    f.setvlCredito(moeda("80,00"));
    f.setvlChequePrazo(moeda("920,00"));
    g.nota.setFinanceiro(f);
    g.credito = moeda("80,00");
    g.usaCredito = true;

    // Spent meanwhile down to 20,00: nothing is written.
    sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 40 WHERE dsDocumento IN ('D1-A', 'D1-B')"));
    try {
        GravaEntradaComFinanceiro(g);
        ADD_FAILURE() << "o crédito insuficiente passou";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Crédito insuficiente. Valor de crédito disponível : R$ 20,00"));
    }
    EXPECT_EQ(linhas("Recibo"), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'C'")), 0);

    sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0 WHERE dsStatus = 'Y'"));
    GravaEntradaComFinanceiro(g);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT vlValor FROM Recibo WHERE cdPessoa = 10 AND cdPessoa_1 = 5"))),
              moeda("80,00"));
    zv::db::Consulta q(db(), QStringLiteral("SELECT I.vlPagamento, I.vlValorParcela, P.vlAmortizado, P.dtPagamento FROM IteRecibo I "
                                            "JOIN Parcela P ON P.dsDocumento = I.dsDocumento AND P.dsStatus = 'Y' "
                                            "JOIN Recibo R ON R.nrRecibo = I.nrRecibo AND R.vlValor = 80 ORDER BY I.dsDocumento"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(zv::Currency::deVariant(q.valor(0)), moeda("50,00"));
    EXPECT_EQ(zv::Currency::deVariant(q.valor(2)), moeda("50,00"));
    EXPECT_EQ(zv::db::momentoDe(q.valor(3)).date(), QDate(2026, 3, 16));
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(zv::Currency::deVariant(q.valor(0)), moeda("30,00"));
    EXPECT_EQ(zv::Currency::deVariant(q.valor(1)), moeda("50,00"));
    EXPECT_EQ(zv::Currency::deVariant(q.valor(2)), moeda("30,00"));
    EXPECT_TRUE(q.valor(3).isNull());
    EXPECT_FALSE(q.proxima());
    // The entry's launch names the receipt that spent the credit, for its cancellation to give it back.
    const QString doCredito = QStringLiteral("SELECT nrRecibo FROM Recibo WHERE vlValor = 80 AND cdPessoa_1 = 5");
    const QVariant recibo = um(doCredito);
    EXPECT_EQ(um(QStringLiteral("SELECT nrReciboCredito FROM Lancto WHERE dsLancamento = '100' AND cdPessoa = 10 "
                                "AND dsStatus = 'C'")).toInt(), recibo.toInt());

    // Saved again with the same payment: the stored copy's credit comes back before the new one is
    // spent, so the balance is spent once and one credit receipt stands.
    g.regravar = true;
    g.versaoGravada = TDAOLancto::versao(db(), {QStringLiteral("100"), 10, QStringLiteral("C")}).value_or(-1);
    GravaEntradaComFinanceiro(g);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE vlValor = 80 AND cdPessoa_1 = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}), 0);
    EXPECT_EQ(zv::Currency::deVariant(um(QStringLiteral("SELECT SUM(vlAmortizado) FROM Parcela WHERE dsStatus = 'Y'"))),
              moeda("80,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT nrReciboCredito FROM Lancto WHERE dsLancamento = '100' AND cdPessoa = 10 "
                                "AND dsStatus = 'C'")).toInt(),
              um(doCredito).toInt());
}

// Paid with 80,00 of the supplier's 100,00 credit, then saved again: without its payment part,
// with its payment part spending 30,00, with its payment part and no credit. Each time the
// stored copy's 80,00 come back first: the balance is what the entry now spends, and no receipt
// spends credit that nothing names.
TEST_F(ConfirmacaoGravacao, GravadaDeNovoDevolveOCreditoQueACopiaGastou)
{
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, vlValor) VALUES ('D1', 10, 'Y', 100)"));
    sql(QStringLiteral("INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, nrParcelas, dsDocumento, vlValor, dtVencimento, "
                       "vlAmortizado, vlAcrescimo, vlDesconto) VALUES ('D1', 10, 'Y', 1, 'D1-A', 100, '2026-01-10', 0, 0, 0)"));
    const auto comCredito = [&](const char* credito) {
        GravacaoComFinanceiro g = compra({"1.000,00"});
        const zv::Currency usado = moeda(credito);
        TFinanceiro f = *g.nota.Financeiro();
        f.setvlCredito(usado);
        f.setvlChequePrazo(moeda("1.000,00") - usado);
        QList<TParcela> parcelas = f.Parcelas();
        parcelas[0].setvalor(moeda("1.000,00") - usado);
        f.setParcelas(parcelas);
        g.nota.setFinanceiro(f);
        g.credito = usado;
        g.usaCredito = true;
        return g;
    };
    const auto versao = [&] { return TDAOLancto::versao(db(), {QStringLiteral("100"), 10, QStringLiteral("C")}).value_or(-1); };
    const struct {
        const char* nome;
        std::function<void()> regrava;
        const char* saldo;
        int recibosDoCredito;
    } casos[] = {
        {"sem o financeiro",
         [&] {
             GravacaoSemFinanceiro g;
             g.nota = tela->getEntrada();
             g.regravar = true;
             g.versaoGravada = versao();
             g.operador = 5;
             g.documento = QStringLiteral("100");
             GravaEntradaSemFinanceiro(g);
         },
         "100,00", 0},
        {"com o financeiro, gastando 30,00",
         [&] {
             GravacaoComFinanceiro g = comCredito("30,00");
             g.regravar = true;
             g.versaoGravada = versao();
             GravaEntradaComFinanceiro(g);
         },
         "70,00", 1},
        {"com o financeiro, sem credito",
         [&] {
             GravacaoComFinanceiro g = comCredito("0,00");
             g.regravar = true;
             g.versaoGravada = versao();
             GravaEntradaComFinanceiro(g);
         },
         "100,00", 0},
    };
    // The receipts that spent the supplier's credit.
    const QString doCredito = QStringLiteral("SELECT COUNT(DISTINCT I.nrRecibo) FROM IteRecibo I JOIN Parcela P "
                                             "ON P.dsLancamento = I.dsLancamento AND P.dsDocumento = I.dsDocumento "
                                             "WHERE P.dsStatus = 'Y'");
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        GravaEntradaComFinanceiro(comCredito("80,00"));
        ASSERT_EQ(TCreditoFornecedor::saldo(10), moeda("20,00"));
        c.regrava();
        EXPECT_EQ(TCreditoFornecedor::saldo(10), moeda(c.saldo));
        EXPECT_EQ(conta(doCredito), c.recibosDoCredito);
        // What stands spent is what the entry names, so its cancellation gives back exactly that.
        const QVariant nomeado = um(QStringLiteral("SELECT nrReciboCredito FROM Lancto WHERE dsLancamento = '100' AND dsStatus = 'C'"));
        EXPECT_EQ(!nomeado.isNull() && nomeado.toInt() > 0, c.recibosDoCredito > 0);
        // Gone for the next case, its credit given back by the removal of the stored copy.
        zv::db::comRetentativa(db(), [&] { TNEGEntrada::excluirEntrada(tela->getEntrada(), QStringLiteral("C")); });
        ASSERT_EQ(TCreditoFornecedor::saldo(10), moeda("100,00"));
        ASSERT_EQ(conta(doCredito), 0);
    }
}

// A removed item ("ITEM EXCLUIDO") adds nothing to the purchase order's arrival.
TEST_F(ConfirmacaoGravacao, ItemExcluidoNaoChegaNoPedido)
{
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dsFlag) VALUES (7, 'N')"));
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada) VALUES "
                       "(7, 1, 1, 200, 0), (7, 2, 2, 50, 0)"));
    GravacaoComFinanceiro g = compra({"1.000,00"});
    item(2, QStringLiteral("5,000"), QStringLiteral("2,00"));
    QList<TItensEntrada> itens = tela->getEntrada().ListaItensNotaEntrada();
    ASSERT_EQ(itens.size(), 2);
    TDOMProduto excluido = *itens[1].produto();
    excluido.setdescricao(QStringLiteral("ITEM EXCLUIDO"));
    itens[1].setproduto(excluido);
    g.nota.setListaItensNotaEntrada(itens);
    g.nota.setnrPedidoCompra(QStringLiteral("7"));
    GravaEntradaComFinanceiro(g);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE cdProduto = 1")).toDouble(), 100);
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtdChegada FROM ItePedComp WHERE cdProduto = 2")).toDouble(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = '100'")), 1);
}

// The purchase's payable (500,00 + 500,00) loaded by the payables screen of another station; the
// receipt is then saved again here with its instalments 600,00 + 400,00. The payables change saved
// afterwards from the older copy is refused with nothing written: the instalments stay as the
// receipt left them. Loaded after the receipt's save, the same change goes through.
TEST_F(ConfirmacaoGravacao, ContasAPagarCarregadoAntesDaEntradaGravadaDeNovoNaoGravaNada)
{
    GravacaoComFinanceiro g = compra({"500,00", "500,00"});
    GravaEntradaComFinanceiro(g);
    const TChaveDocumento chave{QStringLiteral("100"), 10, QStringLiteral("C")};
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    zv::db::comConexaoAvulsa(QStringLiteral("contas_a_pagar"), parametros, [&](const QSqlDatabase& outra) {
        // The payables screen's copy, as it loads it: the header with its stamp, then the instalments.
        const auto carrega = [&] {
            const std::optional<zv::pagar::CabecalhoPagar> c = zv::pagar::leCabecalhoPagar(outra, chave);
            zv::pagar::DocumentoPagar d;
            d.cabecalho = *c;
            d.versao = c->versao;
            d.linhas = zv::receber::parcelasDocumento(outra, chave.dsLancamento, chave.dsStatus, chave.cdPessoa, false, nullptr);
            for (zv::contas::LinhaParcela& l : d.linhas)
                l[zv::contas::cObservacao] = QStringLiteral("conferida");
            d.codigoCredor = QStringLiteral("10");
            d.somaDiferenteAceita = true;
            return d;
        };
        const zv::pagar::DocumentoPagar antiga = carrega();

        TFinanceiro f = *g.nota.Financeiro();
        QList<TParcela> parcelas = f.Parcelas();
        parcelas[0].setvalor(moeda("600,00"));
        parcelas[1].setvalor(moeda("400,00"));
        f.setParcelas(parcelas);
        g.nota.setFinanceiro(f);
        g.regravar = true;
        g.versaoGravada = TDAOLancto::versao(db(), chave).value_or(-1);
        GravaEntradaComFinanceiro(g);
        const auto parcelasGravadas = [&] {
            QStringList r;
            zv::db::Consulta q(db(), QStringLiteral("SELECT vlValor, COALESCE(dsObservacao, '') FROM Parcela WHERE dsLancamento = '100' "
                                                    "AND cdPessoa = 10 AND dsStatus = 'C' ORDER BY nrParcelas"));
            q.executa();
            while (q.proxima())
                r << zv::Currency::deVariant(q.valor(0)).formata(2) + QLatin1Char('|') + q.valor(1).toString();
            return r;
        };
        const int eventos = conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos"));

        EXPECT_TRUE(zv::pagar::salvaAlteracao(outra, antiga, 2, QDate(2026, 3, 16))
                        .startsWith(QStringLiteral("O lançamento 100 foi alterado ou cancelado em outra estação")));
        EXPECT_EQ(parcelasGravadas(), (QStringList{QStringLiteral("600,00|"), QStringLiteral("400,00|")}));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM LogEventos")), eventos);

        EXPECT_EQ(zv::pagar::salvaAlteracao(outra, carrega(), 2, QDate(2026, 3, 16)), QString());
        EXPECT_EQ(parcelasGravadas(), (QStringList{QStringLiteral("600,00|conferida"), QStringLiteral("400,00|conferida")}));
    });
}
