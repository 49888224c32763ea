#include "GravacaoTeste.h"
#include "NomeadosTeste.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "sales/consulta/OperacoesPrevenda.h"
#include "sales/gravacao/EstornoSaida.h"

#include <algorithm>

using namespace zv::vendas;

// Reversal of a saved sale: the sale is saved with the real save, reversed, and every table the
// save touched must be back as it was before the sale.
class EstornoVenda : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        produto(3, "INSTALACAO", 50, 10, "", "UN", 0, "SV");
        produto(4, "KIT", 40, 0, "", "UN", 2);
        produto(5, "BOTIJAO", 100, 50, "", "CXR");
        insere("Formula", {{"cdProduto", 4}, {"cdProdFormula", 1}, {"nrQtd", 2}});
        insere("Formula", {{"cdProduto", 4}, {"cdProdFormula", 2}, {"nrQtd", 0.5}});
        insere("IteLote", {{"cdProduto", 2}, {"nrLote", QStringLiteral("L1")}, {"nrqtd", 10},
                           {"dslancamento", QString(QLatin1String(""))}, {"cdpessoa", -1}, {"dsstatus", QString(QLatin1String(""))}});
        insere("Pessoa", {{"cdPessoa", 60}, {"nmPessoa", QStringLiteral("BANCO")}, {"Ser", QStringLiteral("F")}});
        insere("Pessoa", {{"cdPessoa", 90}, {"nmPessoa", QStringLiteral("CARTAO")}, {"Ser", QStringLiteral("F")}});
        insere("Pessoa", {{"cdPessoa", 91}, {"nmPessoa", QStringLiteral("CARTAO 2")}, {"Ser", QStringLiteral("F")}});
        for (const auto& [l, valor] : {std::pair{"C1", 50.0}, std::pair{"C2", 40.0}}) {
            const QString lancto = QString::fromLatin1(l);
            insere("Lancto", {{"dsLancamento", lancto}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")}});
            insere("Parcela", {{"dsLancamento", lancto}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("Y")},
                               {"dsDocumento", lancto + QStringLiteral("-C")}, {"nrParcelas", 1}, {"vlValor", valor},
                               {"vlAmortizado", 0}, {"dtVencimento", hoje().addDays(-10)}});
        }
        // Another customer's sale that must stay untouched.
        pagamento->dinheiro.valor = r(70);
        TGravacaoSaida::SalvaSaida(db(), venda());
        pagamento = std::make_unique<TPagamentoComposto>(db());
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }

    // Every row of the tables the save writes, sorted, as text.
    QStringList foto()
    {
        QStringList r;
        for (const char* t : {"Lancto", "IteLcto", "IteComposicao", "Parcela", "Caixa", "Recibo", "IteRecibo", "MovConta",
                              "Cheque", "IteLote", "EmprestimoVasilhames"}) {
            // A launch's stamp moves with every write of its rows (the credits spent and given
            // back here): what the sale wrote is compared without it.
            QString colunas = QStringLiteral("*");
            if (qstrcmp(t, "Lancto") == 0) {
                QStringList semCarimbo = TDAOLancto::colunas();
                semCarimbo.removeAll(QStringLiteral("nrVersao"));
                colunas = semCarimbo.join(QStringLiteral(", "));
            }
            QStringList l = linhas(QStringLiteral("SELECT %1 FROM %2").arg(colunas, QString::fromLatin1(t)));
            std::sort(l.begin(), l.end());
            for (const QString& s : l)
                r << QString::fromLatin1(t) + QLatin1Char(':') + s;
        }
        r << linhas(QStringLiteral("SELECT cdProduto, nrQtdReal, COALESCE(nrQtdContab, 0) FROM Produto ORDER BY cdProduto"));
        r << linhas(QStringLiteral("SELECT nrOrcamento, dsImpresso, COALESCE(dsLancamento_1, ''), COALESCE(dsEmUso, 'N'), "
                                   "COALESCE(CAST(dtEntrega AS VARCHAR(20)), '') FROM Orcamento ORDER BY nrOrcamento"));
        return r;
    }

    // Pre-sale `nr` as the consultation's list shows it now.
    TPrevendaMostrada mostrada(int nr)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT COALESCE(dsImpresso, 'N'), COALESCE(dsLancamento_1, ''), cdCliente, cdPessoa, "
                                                "vlValor FROM Orcamento WHERE nrOrcamento = :n"));
        q.executa({{"n", nr}});
        TPrevendaMostrada m;
        m.nrOrcamento = nr;
        if (q.proxima()) {
            m.dsImpresso = q.valor(0).toString();
            m.dsLancamento_1 = q.valor(1).toString();
            m.cdCliente = q.valor(2).toInt();
            m.cdVendedor = q.valor(3).toInt();
            m.vlValor = zv::Currency::deVariant(q.valor(4));
        }
        return m;
    }

    TDadosSaida vendaGrande(int tipo)
    {
        TDadosSaida d = venda();
        d.tipo = tipo;
        d.linhas = {linha(3, "1", "50,00"), linha(4, "3", "40,00"), linha(2, "2", "5,00", "L1"), linha(5, "2", "100,00"),
                    linha(1, "1", "20,00")};
        d.subTotal = d.total = r(400);
        d.compostos = {{4, 3, r(120)}};
        if (tipo == 0)
            d.lanctoTela = QStringLiteral("777");
        return d;
    }
};

// Two roads of payment: at sight (cash, automatic credit, cheques, transfer into an account) on a
// pre-sale, and store credit with two cards (the second card has a launch of its own).
TEST_F(EstornoVenda, DesfazTudoQueAVendaGravou)
{
    struct Caso {
        const char* nome;
        int tipo;
    };
    for (const Caso& c : {Caso{"a vista com pré-venda", 0}, Caso{"crediário e cartões", 1}}) {
        pagamento = std::make_unique<TPagamentoComposto>(db());
        if (c.tipo == 0) {
            prevenda(777, 40, 30, {{1, 1, 20, 20}});
            pagamento->dinheiro.valor = r(200);
            pagamento->credito.valor = r(70);
            TCheque ch;
            ch.numeroCheque = QStringLiteral("100");
            ch.numeroBanco = QStringLiteral("1");
            ch.valor = r(30);
            ch.data = hoje().addDays(30);
            pagamento->cheque.cheques.append(ch);
            pagamento->cheque.valor = r(30);
            zv::teste::poeConta(db(), QStringLiteral("12345"));
            pagamento->addPagamentoEmTransferencia(r(100), QStringLiteral("12345"), QStringLiteral("17"), QStringLiteral("60"));
        } else {
            crediario(200, 2);
            cartao(120, 3, 90);
            cartao(80, 2, 91);
        }
        const QStringList antes = foto();
        const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), vendaGrande(c.tipo));
        ASSERT_NE(foto(), antes) << c.nome;
        EstornoSaida::estorna(db(), {{s.dsLancamento, 40, QStringLiteral("F")}, 7, QStringLiteral("Extorno de Pré-venda e pedido"),
                                     c.tipo == 0 ? 777 : 0});
        // The reopened pre-sale keeps the number of the launch that consumed it.
        QStringList esperado = antes;
        if (c.tipo == 0) {
            const QString aberta = QStringLiteral("777|N||N|");
            ASSERT_EQ(esperado.filter(aberta).size(), 1) << c.nome;
            for (QString& l : esperado)
                if (l.startsWith(aberta))
                    l.replace(0, aberta.size(), QStringLiteral("777|N|%1|N|").arg(s.dsLancamento));
        }
        EXPECT_EQ(foto(), esperado) << c.nome;
        EXPECT_EQ(eventos().last(), QStringLiteral("Extorno de Pré-venda e pedido|16|7")) << c.nome;
    }
}

// Refusals leave everything as the sale left it: a settled instalment, a deposited cheque, a
// pre-sale held by a sale screen, a sale cancelled meanwhile, a launch that does not exist.
TEST_F(EstornoVenda, RecusasNaoMudamNada)
{
    struct Caso {
        const char* nome;
        const char* preparo;
        const char* mensagem;
    };
    for (const Caso& c : {Caso{"parcela recebida", "UPDATE Parcela SET vlAmortizado = 100 WHERE dsDocumento = '000777-2/3'",
                               "A venda 000777 tem parcelas já recebidas; estorne os recebimentos antes."},
                          Caso{"cheque baixado", "UPDATE Cheque SET dsStatus = 'B'", "A venda 000777 tem cheques já depositados ou baixados."},
                          Caso{"pré-venda em uso", "UPDATE Orcamento SET dsEmUso = 'S' WHERE nrOrcamento = 777",
                               "A pré-venda 777 está em uso em outra estação."},
                          // Cancelled meanwhile (the order kept, marked): its stock and money already went back.
                          Caso{"venda cancelada", "UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = '000777' AND dsStatus = 'F'",
                               "Lançamento 000777 não encontrado ou já cancelado. Nada foi alterado."}}) {
        sql(QStringLiteral("DELETE FROM Orcamento WHERE nrOrcamento = 777"));
        sql(QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = 777"));
        prevenda(777, 40, 30, {{1, 1, 20, 20}});
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->dinheiro.valor = r(170);
        crediario(200, 2);
        TCheque ch;
        ch.numeroCheque = QStringLiteral("100");
        ch.numeroBanco = QStringLiteral("1");
        ch.valor = r(30);
        ch.data = hoje();
        pagamento->cheque.cheques.append(ch);
        pagamento->cheque.valor = r(30);
        const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), vendaGrande(0));
        sql(QString::fromUtf8(c.preparo));
        const QStringList depois = foto();
        try {
            EstornoSaida::estorna(db(), {{s.dsLancamento, 40, QStringLiteral("F")}, 7, QStringLiteral("x"), 777});
            ADD_FAILURE() << c.nome << ": estorno aceito";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QString::fromUtf8(c.mensagem)) << c.nome;
        }
        EXPECT_EQ(foto(), depois) << c.nome;
        // Clean the way for the next case.
        sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0 WHERE dsDocumento = '000777-2/3'"));
        sql(QStringLiteral("UPDATE Cheque SET dsStatus = 'A'"));
        sql(QStringLiteral("UPDATE Orcamento SET dsEmUso = 'N'"));
        sql(QStringLiteral("UPDATE Lancto SET dsCancelado = NULL WHERE dsLancamento = '000777'"));
        EstornoSaida::estorna(db(), {{s.dsLancamento, 40, QStringLiteral("F")}, 7, QStringLiteral("x"), 777});
    }
    EXPECT_THROW(EstornoSaida::estorna(db(), {{QStringLiteral("999999"), 40, QStringLiteral("F")}, 7, QStringLiteral("x"), 0}),
                 zv::Erro);
}

// The reversal from the pre-sale consultation claims the sale with the stamp read when the pre-sale
// was shown: a sale changed by another workstation since (a reformulation, a change of its
// instalments: each claims it first) is refused, nothing given back; shown again, it is reversed.
TEST_F(EstornoVenda, VendaAlteradaDepoisDeMostradaNaoEEstornada)
{
    prevenda(777, 40, 30, {{1, 1, 20, 20}});
    pagamento->dinheiro.valor = r(400);
    ASSERT_EQ(TGravacaoSaida::SalvaSaida(db(), vendaGrande(0)).dsLancamento, QStringLiteral("000777"));
    const qint64 mostrada = consulta::versaoDoPedido(db(), 777, 40);
    const TPrevendaMostrada prevenda777 = this->mostrada(777);
    {
        zv::db::Transacao t(db());
        ASSERT_TRUE(TDAOLancto::reclamaCopia(db(), {QStringLiteral("000777"), 40, QStringLiteral("F")}, std::nullopt));
        t.confirma();
    }
    const QStringList depois = foto();
    try {
        consulta::estornaPrevendaEPedido(prevenda777, 7, mostrada);
        ADD_FAILURE() << "estornou a cópia antiga";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Lançamento 000777 não encontrado, cancelado ou alterado em outra estação depois de "
                                               "consultado. Nada foi alterado: consulte-o de novo."));
    }
    EXPECT_EQ(foto(), depois);
    consulta::estornaPrevendaEPedido(this->mostrada(777), 7, consulta::versaoDoPedido(db(), 777, 40));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000777'")), QStringList{QStringLiteral("0")});
}

// Two equal credits of the customer spent the same day (30,00 of C1 by the sale, 30,00 by another
// spending whose receipt is numbered between the sale's own two): the reversal gives back the
// credit its sale spent, by the link the save keeps, never the other receipt. Then the pre-sale
// road of F5: its sale's credit given back, the pre-sale open again and sold again under its own
// number, and the reversal's own event row.
TEST_F(EstornoVenda, DevolveOCreditoDaPropriaVenda)
{
    const auto credito = [](const char* lancamento, const char* documento, double valor) {
        TCredito c;
        c.lancamento = QString::fromLatin1(lancamento);
        c.documento = QString::fromLatin1(documento);
        c.valor = r(valor);
        return c;
    };
    // What each receipt spent of the credit documents, and what each document has spent.
    const auto gastos = [this] {
        return linhas(QStringLiteral("SELECT nrRecibo, dsLancamento, dsDocumento, vlPagamento FROM IteRecibo "
                                     "WHERE dsLancamento IN ('C1', 'C2') ORDER BY nrRecibo, dsDocumento"));
    };
    const auto amortizado = [this] {
        QStringList r;
        for (const char* doc : {"C1-C", "C2-C"})
            r << QString::fromLatin1(doc) + QLatin1Char('|')
                     + dinheiro(QStringLiteral("SELECT COALESCE(vlAmortizado, 0) FROM Parcela WHERE dsDocumento = :d"),
                                {{"d", QString::fromLatin1(doc)}}).formata();
        return r;
    };

    pagamento->dinheiro.valor = r(40);
    pagamento->credito.valor = r(30);
    pagamento->credito.listaDeCredito = {credito("C1", "C1-C", 30)};
    int outro = 0;
    QStringList doOutro;
    TDadosSaida d = venda();
    // Runs inside the sale's transaction, after its credit receipt and before its at-sight receipt.
    d.aposCredito = [&] {
        outro = TCreditoFornecedor::baixa(40, r(30), 7, hoje());
        doOutro = gastos().filter(QRegularExpression(QStringLiteral("^%1\\|").arg(outro)));
    };
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), d);
    ASSERT_GT(outro, 0);
    ASSERT_EQ(doOutro.size(), 2); // 20,00 of C1 and 10,00 of C2
    EstornoSaida::estorna(db(), {{s.dsLancamento, 40, QStringLiteral("F")}, 7, QStringLiteral("Estorno"), 0});
    EXPECT_EQ(gastos(), doOutro);
    EXPECT_EQ(amortizado(), (QStringList{QStringLiteral("C1-C|20,00"), QStringLiteral("C2-C|10,00")}));

    // F5 on a sale of pre-sale 777 that spent the 30,00 left of C2 the same day.
    prevenda(777, 40, 30, {{1, 1, 20, 20}});
    const auto vendePrevenda = [&] {
        pagamento = std::make_unique<TPagamentoComposto>(db());
        pagamento->dinheiro.valor = r(370);
        pagamento->credito.valor = r(30);
        pagamento->credito.listaDeCredito = {credito("C2", "C2-C", 30)};
        return TGravacaoSaida::SalvaSaida(db(), vendaGrande(0));
    };
    ASSERT_EQ(vendePrevenda().dsLancamento, QStringLiteral("000777"));
    consulta::estornaPrevendaEPedido(this->mostrada(777), 7);
    EXPECT_EQ(gastos(), doOutro);
    EXPECT_EQ(amortizado(), (QStringList{QStringLiteral("C1-C|20,00"), QStringLiteral("C2-C|10,00")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT dsImpresso, COALESCE(dsEmUso, 'N'), dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 777")),
              QStringList{QStringLiteral("N|N|000777")});
    EXPECT_EQ(eventos().last(), QStringLiteral("Extorno de Pré-venda e pedido|16|7"));
    EXPECT_EQ(vendePrevenda().dsLancamento, QStringLiteral("000777"));
}

// A settlement of one of the sale's instalments writes its cash rows under the sale's launch, as
// every settlement does: it is a payment the reversal refuses (naming it), never one of the sale's
// own receipts it deletes unasked. Once that receipt is cancelled (its lines stay as history), the
// sale is reversed.
TEST_F(EstornoVenda, BaixaDeParcelaRecusaOEstornoAteSerCancelada)
{
    prevenda(777, 40, 30, {{1, 1, 20, 20}});
    pagamento->dinheiro.valor = r(200);
    crediario(200, 2);
    const TSaidaSalva s = TGravacaoSaida::SalvaSaida(db(), vendaGrande(0));
    const QString documento = linhas(QStringLiteral("SELECT dsDocumento FROM Parcela WHERE dsLancamento = :l AND dsStatus = 'F' "
                                                    "ORDER BY dtVencimento, dsDocumento LIMIT 1"),
                                     {{"l", s.dsLancamento}})
                                  .value(0);
    ASSERT_FALSE(documento.isEmpty());
    // Receipt 900 of the settlement, its line and cash row, and the instalment paid.
    insere("Recibo", {{"nrRecibo", 900}, {"cdPessoa", 40}, {"dtEmissao", hoje()}, {"vlValor", 100.0}});
    insere("IteRecibo", {{"nrRecibo", 900}, {"dsLancamento", s.dsLancamento}, {"dsDocumento", documento}, {"vlPagamento", 100.0}});
    insere("Caixa", {{"dsLancamento", s.dsLancamento}, {"cdPessoa", 40}, {"dsStatus", QStringLiteral("F")}, {"dtData", hoje()},
                     {"nrRecibo", 900}, {"vlValor", 100.0}, {"dsDeb_Cred", QStringLiteral("C")}, {"dsExtenso", QStringLiteral("Dinheiro")},
                     {"dsCaixa", QStringLiteral("Recebimento de Contas")}});
    sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = vlValor, dtPagamento = :d WHERE dsDocumento = :doc"),
        {{"d", hoje()}, {"doc", documento}});
    const QStringList depois = foto();
    try {
        consulta::estornaPrevendaEPedido(this->mostrada(777), 7, consulta::versaoDoPedido(db(), 777, 40));
        ADD_FAILURE() << "estornou a venda com a baixa";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("A venda 000777 tem parcelas já recebidas; estorne os recebimentos antes."));
    }
    EXPECT_EQ(foto(), depois);

    // The receipt cancelled as its cancellation leaves it: the receipt and its cash row gone, the
    // instalment open again, the line kept.
    sql(QStringLiteral("DELETE FROM Caixa WHERE nrRecibo = 900"));
    sql(QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = 900"));
    sql(QStringLiteral("UPDATE Parcela SET vlAmortizado = 0, dtPagamento = NULL WHERE dsDocumento = :doc"), {{"doc", documento}});
    consulta::estornaPrevendaEPedido(this->mostrada(777), 7, consulta::versaoDoPedido(db(), 777, 40));
    EXPECT_EQ(linhas(QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '000777'")), QStringList{QStringLiteral("0")});
}
