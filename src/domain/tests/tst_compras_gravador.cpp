// The purchase tables (orders, their items, book orders and quotations) as every path leaves them:
// the order's save and change, the goods receipt's arrivals (whole list and item by item), their
// reversal by the removal of a stored receipt and by a cancellation, the total arrival, the
// pre-sale's removal of a book item, the deletion, the book order's sharing and the quotation's save,
// each checked on the whole rows of the tables, column by column, on both engines.
#include "domain/compras/DAOCotacao.h"
#include "NomeadosTeste.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/prevenda/NEGPrevenda.h"
#include "frame/session/Configuracao.h"
#include "EntradaTeste.h"

#include <gtest/gtest.h>

#include <functional>

using zv::teste::EntradaTeste;

namespace {

// Compares the purchase tables, rendered as text, with expected text after calls to the domain
// code. A table description supplies a name, a column list and a sort order; the fixture selects
// those columns, turns every value into engine-independent text and joins the rows, so a changed,
// extra or missing row makes the comparison fail. Within a test the database carries over from one
// call to the next, so the steps must run in the order written. The order and quotation tests end
// by deleting what they stored and expecting empty tables.
struct TabelaCompra {
    const char* nome;
    const char* colunas;
    const char* ordem;
};

// The column list serves twice: as the SELECT list and, split at ", ", as the labels in the
// output. Keep exactly one comma and one space between names, also across the joined literals, or
// the labels no longer line up with the values. Reordering columns changes the expected texts as
// well.
const TabelaCompra Pedidos{"PedidoCompra",
                     "nrLancto, dtEmissao, dtChegada, dsFormaPgto, ds_Frete, dsFlag, cdPessoa, cdPessoa_1, nrDesconto, cdTransp, "
                     "dsObs, EnderecoEntrega, dsObs2, dsPreVendasSol",
                     "nrLancto"};
const TabelaCompra Itens{"ItePedComp",
                   "nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada, vlUnitario, nrIpi, nrIcms, nrFrete, dsReferForn",
                   "nrLancto, cdIteLcto"};
const TabelaCompra Livros{"LivroPedido", "nrLancto, nrOrcamento, cdProduto, solicitado, recebido", "nrLancto, nrOrcamento, cdProduto"};
const TabelaCompra Cotacoes{"Cotacao", "nrCotacao, dtData, dsFlag", "nrCotacao"};
const TabelaCompra ItensCotacao{"IteCotacao", "nrCotacao, cdProduto, nrQtd, vlIPI", "nrCotacao, cdProduto"};
// Sorting by dsOrdem before cdProduto groups the prices by supplier: both products of A come
// first, then both of B.
const TabelaCompra Precos{"PrecoCotacao", "nrCotacao, cdPessoa, dsOrdem, cdProduto, vlPreco, nrIPI, nrICMS", "nrCotacao, dsOrdem, cdProduto"};

// A stored value as text, whatever the engine answers: NULL, numbers to 15 digits, dates in ISO.
QString comoTextoDaColuna(const QString& coluna, const QVariant& v)
{
    // NULL is tested before any conversion, because a null number would convert to 0 and the
    // expected texts tell the two apart: vlIPI=NULL against nrIPI=0.
    if (v.isNull())
        return QStringLiteral("NULL");
    // Dates are recognised by the column's name rather than by the value's type, and the time of
    // day is dropped. A new date column whose name does not start with "dt" would not be converted
    // here.
    if (coluna.startsWith(QLatin1String("dt")))
        return zv::db::momentoDe(v).date().toString(Qt::ISODate);
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Double:
        // Integers and doubles take the same route, so a quantity of ten reads "10" whether it
        // comes back as an integer or as 10.0, and 3.25 stays "3.25" without trailing zeros.
        return QString::number(v.toDouble(), 'g', 15);
    default:
        return v.toString();
    }
}

class GravadorCompras : public EntradaTeste {
protected:
    void SetUp() override
    {
        // The base fixture is set up before this class adds its rows. Person 40 is used both as
        // the carrier of pedido() and as a supplier of the quotation; 41 is the quotation's second
        // supplier.
        EntradaTeste::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(40, 'FORNECEDOR BETA', 'F', 'J', 'S'), (41, 'FORNECEDOR GAMA', 'F', 'J', 'S')"));
        zv::teste::poeCentrosDaLoja(db());
    }

    // Every row of the table, one line each in key order: "column=value …".
    QString linhas(const TabelaCompra& t)
    {
        // Labels and query come from the same string, so label i belongs to q.valor(i). A table
        // without rows gives an empty string, which is how a deletion is recognised.
        const QStringList colunas = QString::fromLatin1(t.colunas).split(QStringLiteral(", "));
        zv::db::Consulta q(db(), QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                                     .arg(QLatin1String(t.colunas), QLatin1String(t.nome), QLatin1String(t.ordem)));
        q.executa();
        QStringList r;
        while (q.proxima()) {
            QStringList campos;
            for (int i = 0; i < colunas.size(); ++i)
                campos << colunas[i] + QLatin1Char('=') + comoTextoDaColuna(colunas[i], q.valor(i));
            r << campos.join(QLatin1Char(' '));
        }
        return r.join(QLatin1Char('\n'));
    }
    // The three tables are separated by a "--" line, and the separators stay when a table is
    // empty: three empty tables give "\n--\n\n--\n".
    QString pedidos() { return linhas(Pedidos) + QStringLiteral("\n--\n") + linhas(Itens) + QStringLiteral("\n--\n") + linhas(Livros); }

    // The reference is given in lower case, "ref-1", while the stored rows are expected to hold
    // "REF-1", so the comparison also covers the change to upper case made on the way to the
    // table.
    static TItemPedidoCompra itemPedido(int produto, double qtd, double preco, double ipi, double frete)
    {
        TItemPedidoCompra i;
        i.cdProduto = produto;
        i.nrQtd = qtd;
        i.vlUnitario = zv::Currency::paraQuatroCasas(preco);
        i.nrIpi = ipi;
        i.nrIcms = 18;
        i.nrFrete = zv::Currency::paraQuatroCasas(frete);
        i.dsReferForn = QStringLiteral("ref-%1").arg(produto);
        return i;
    }
    static TPedidoCompra pedido()
    {
        TPedidoCompra p;
        p.cdPessoa = 5;
        p.cdPessoa_1 = 10;
        p.dtEmissao = QDate(2026, 1, 2); // a new order takes the server's date instead
        p.dtChegada = QDate(2026, 3, 30);
        p.dsFormaPgto = QStringLiteral("30/60 DIAS");
        p.dsFrete = QStringLiteral("FOB");
        p.nrDesconto = 2.5;
        p.cdTransp = 40;
        p.dsObs = QStringLiteral("ENTREGAR PELA MANHA");
        p.EnderecoEntrega = QStringLiteral("RUA DAS FLORES, 10");
        p.itens = {itemPedido(1, 10, 3.25, 5, 1.5), itemPedido(2, 5, 4, 0, 0)};
        return p;
    }
    // The order number stored on the receipt, as text, is what ties its arrivals to the purchase
    // order; the items themselves do not name the order.
    TEntrada recebimento(const QString& numero, QList<TItensEntrada> itens, int nrPedido)
    {
        TEntrada n = nota(numero, std::move(itens));
        n.setnrPedidoCompra(QString::number(nrPedido));
        return n;
    }
};

// One order through every path that writes it, the whole rows after each step.
TEST_F(GravadorCompras, CadaCaminhoDoPedidoGravaSuasLinhas)
{
    // %1 is the order's flag and %2 its note, the header columns that change between the steps.
    // The text ends with the separator, so the items' text is appended directly.
    const QString cabecalho = QStringLiteral(
        "nrLancto=1 dtEmissao=2026-03-16 dtChegada=2026-03-30 dsFormaPgto=30/60 DIAS ds_Frete=FOB dsFlag=%1 cdPessoa=5 "
        "cdPessoa_1=10 nrDesconto=2.5 cdTransp=40 dsObs=%2 EnderecoEntrega=RUA DAS FLORES, 10 dsObs2=NULL dsPreVendasSol=NULL\n--\n");
    // Takes the arrived quantity of item 1, then the ordered and arrived quantities of item 2.
    // Item 1 stays at 10 ordered throughout, so that number is fixed in the text.
    const auto itens = [](const char* chegada1, const char* qtd2, const char* chegada2) {
        return QStringLiteral("nrLancto=1 cdIteLcto=1 cdProduto=1 nrQtd=10 nrQtdChegada=%1 vlUnitario=3.25 nrIpi=5 nrIcms=18 nrFrete=1.5 "
                              "dsReferForn=REF-1\n"
                              "nrLancto=1 cdIteLcto=2 cdProduto=2 nrQtd=%2 nrQtdChegada=%3 vlUnitario=4 nrIpi=0 nrIcms=18 nrFrete=0 "
                              "dsReferForn=REF-2\n--\n")
            .arg(QLatin1String(chegada1), QLatin1String(qtd2), QLatin1String(chegada2));
    };
    const QString obs = QStringLiteral("ENTREGAR PELA MANHA");
    const QString obsNova = QStringLiteral("LIGAR ANTES");

    // Together the receipts complete the order: product 1 gets 4 and then 6 of its 10, product 2
    // gets its 6 at once. The first one therefore leaves the flag at N and the second turns it to
    // S. Both objects are declared outside the steps because the lambdas hold them by reference
    // and the second is needed again for its removal.
    TEntrada primeira = recebimento(QStringLiteral("100"), {item(1, 4, "3,25"), item(2, 6, "4,00", "FEIJAO")}, 1);
    TEntrada segunda = recebimento(QStringLiteral("101"), {item(1, 6, "3,25")}, 1);
    const struct {
        const char* caminho;
        std::function<void()> faz;
        QString esperado;
    } passos[] = {
        {"pedido novo", [&] { TDAOPedidoCompra::salva(db(), pedido()); }, cabecalho.arg("N", obs) + itens("0", "5", "0")},
        {"pedido alterado",
         [&] {
             // Saving what was loaded changes order 1 instead of creating another. Item 2 goes
             // from 5 to 6, the quantity that the first receipt later delivers in full.
             TPedidoCompra p = *TDAOPedidoCompra::carrega(db(), 1);
             p.dsObs = obsNova;
             p.itens[1].nrQtd = 6;
             TDAOPedidoCompra::salva(db(), p);
         },
         cabecalho.arg("N", obsNova) + itens("0", "6", "0")},
        {"chegada pela entrada (lista inteira)", [&] { salva(primeira); }, cabecalho.arg("N", obsNova) + itens("4", "6", "6")},
        {"chegada pela entrada (item a item), nada falta",
         [&] {
             // The switch is set just around this save and then put back. Product 1 goes from 4 to
             // 4 + 6 = 10 arrived, nothing is outstanding and the flag becomes S.
             porItem = true;
             salva(segunda);
             porItem = false;
         },
         cabecalho.arg("S", obsNova) + itens("10", "6", "6")},
        {"estorno pela exclusao da entrada gravada",
         [&] {
             // The removal works inside the caller's transaction, so without confirma() its
             // changes would be rolled back. Taking the 6 off again gives 10 - 6 = 4, and the
             // order reopens with flag N.
             zv::db::Transacao t(db());
             TNEGEntrada::excluirEntrada(segunda, QStringLiteral("C"));
             t.confirma();
         },
         cabecalho.arg("N", obsNova) + itens("4", "6", "6")},
        {"estorno pelo cancelamento da entrada",
         [&] {
             // The cancellation gets the receipt's key instead of its object. Receipt 100 brought
             // 4 and 6, so both arrived quantities return to 0.
             zv::db::Transacao t(db());
             TNEGLojaConsultas::EstornaQtdChegouPedidoCompra({QStringLiteral("100"), 10, QStringLiteral("C")});
             t.confirma();
         },
         cabecalho.arg("N", obsNova) + itens("0", "6", "0")},
        {"baixa total", [&] { TDAOPedidoCompra::baixaTotal(db(), 1, 5); }, cabecalho.arg("S", obsNova) + itens("10", "6", "6")},
        {"item do livro tirado pela pre-venda",
         [&] {
             // The book row is inserted by hand, since this order was not saved as a book order.
             // The removal takes away that row and also the order's item of product 2, so the
             // expected text keeps just the first line of the items and an empty book section.
             insere("LivroPedido", {{"nrLancto", 1}, {"nrOrcamento", 77}, {"cdProduto", 2}, {"solicitado", 6.0}, {"recebido", 0.0}});
             TNEGPrevenda::removerItemDoPedidoDeCompra(77, 2);
         },
         cabecalho.arg("S", obsNova) + itens("10", "6", "6").section(QLatin1Char('\n'), 0, 0) + QStringLiteral("\n--\n")},
        {"pedido excluido", [&] { TDAOPedidoCompra::exclui(db(), 1, 5); }, QStringLiteral("\n--\n\n--\n")},
    };
    // A step starts from the rows left by the one before it. EXPECT lets the run go on after a
    // mismatch, so read the first failing step first: later ones may fail because of it.
    for (const auto& p : passos) {
        p.faz();
        EXPECT_EQ(pedidos().toStdString(), p.esperado.toStdString()) << p.caminho;
    }
}

// A book order requests the copies of the oldest printed school-book pre-sales and shares out what
// arrived; the pre-sales it served are stored on the order.
TEST_F(GravadorCompras, PedidoDeLivrosGravaSuasLinhas)
{
    zv::configuracao::gravaColunas(db(), {qMakePair(QStringLiteral("dsPedidoLivros"), QVariant(QStringLiteral("S"))),
                                          qMakePair(QStringLiteral("nrPrimeiraPrevendaEscolar"), QVariant(500)),
                                          qMakePair(QStringLiteral("dtInicioPedidoLivros"), QVariant(QDate(2026, 1, 1)))});
    // Pre-sale 500 wants 2 copies and 501 wants 4, six in total against the five ordered below.
    // The older one is served in full and 501 is left with 3 requested.
    for (const auto& [nr, qtd] : {std::pair{500, 2.0}, std::pair{501, 4.0}}) {
        insere("Orcamento", {{"nrOrcamento", nr}, {"dtEmissao", QDate(2026, 2, 1)}, {"dsImpresso", "S"}});
        insere("IteOrcamento", {{"nrOrcamento", nr}, {"cdIteLcto", 1}, {"cdProduto", 1}, {"nrQtd", qtd}, {"SOLICITADO", 0.0},
                                {"RECEBIDO", 0.0}});
    }
    TPedidoCompra p = pedido();
    p.itens = {itemPedido(1, 5, 20, 0, 0)};
    const auto g = TDAOPedidoCompra::salva(db(), p, true);
    // The lists of pre-sales are returned by the save and stored by this separate call. The later
    // call passes an empty string for the first list and the final row still holds both, so an
    // empty argument leaves the stored list alone.
    TDAOPedidoCompra::gravaListasPrevendas(db(), g.nrLancto, g.prevendasSolicitadas.join(QLatin1Char(',')), QString());
    TPedidoCompra carregado = *TDAOPedidoCompra::carrega(db(), g.nrLancto);
    // Three copies arrive: 500 receives its 2 and 501 the remaining 1. The order is reloaded first
    // so that this save applies to the stored order and not to a new one.
    carregado.itens[0].nrQtdChegada = 3;
    const auto h = TDAOPedidoCompra::salva(db(), carregado, true);
    TDAOPedidoCompra::gravaListasPrevendas(db(), h.nrLancto, QString(), h.prevendasRecebidas.join(QLatin1Char(',')));

    EXPECT_EQ(pedidos().toStdString(),
              "nrLancto=1 dtEmissao=2026-03-16 dtChegada=2026-03-16 dsFormaPgto=30/60 DIAS ds_Frete=FOB dsFlag=N cdPessoa=5 "
              "cdPessoa_1=10 nrDesconto=2.5 cdTransp=40 dsObs=ENTREGAR PELA MANHA EnderecoEntrega=RUA DAS FLORES, 10 dsObs2=500,501 "
              "dsPreVendasSol=500,501\n--\n"
              "nrLancto=1 cdIteLcto=1 cdProduto=1 nrQtd=5 nrQtdChegada=3 vlUnitario=20 nrIpi=0 nrIcms=18 nrFrete=0 "
              "dsReferForn=REF-1\n--\n"
              "nrLancto=1 nrOrcamento=500 cdProduto=1 solicitado=2 recebido=2\n"
              "nrLancto=1 nrOrcamento=501 cdProduto=1 solicitado=3 recebido=1");
}

// A quotation's save writes its header, products and every supplier's offer; saved again it
// replaces its own rows; deleted it leaves none.
TEST_F(GravadorCompras, CotacaoGravaSuasLinhas)
{
    TCotacao c;
    c.dtData = QDate(2026, 3, 2);
    // Offers match suppliers by position: rice has {3.5, 5} from 40 and {3.25, 0} from 41. Beans
    // have a single offer, so supplier 41 is stored with price 0 and IPI 0. The letters A and B
    // follow the same position, and the ICMS comes from the supplier.
    c.fornecedores = {{40, QStringLiteral("FORNECEDOR BETA"), 12}, {41, QStringLiteral("FORNECEDOR GAMA"), 7}};
    c.produtos = {{1, QString(), QStringLiteral("ARROZ"), 10, {{3.5, 5}, {3.25, 0}}},
                  {2, QString(), QStringLiteral("FEIJAO"), 4, {{6, 0}}}};
    const int nr = TDAOCotacao::salva(db(), c, 5);
    const auto tudo = [&] {
        return (linhas(Cotacoes) + QStringLiteral("\n--\n") + linhas(ItensCotacao) + QStringLiteral("\n--\n") + linhas(Precos))
            .toStdString();
    };
    EXPECT_EQ(tudo(), "nrCotacao=1 dtData=2026-03-02 dsFlag=A\n--\n"
                      "nrCotacao=1 cdProduto=1 nrQtd=10 vlIPI=NULL\n"
                      "nrCotacao=1 cdProduto=2 nrQtd=4 vlIPI=NULL\n--\n"
                      "nrCotacao=1 cdPessoa=40 dsOrdem=A cdProduto=1 vlPreco=3.5 nrIPI=5 nrICMS=12\n"
                      "nrCotacao=1 cdPessoa=40 dsOrdem=A cdProduto=2 vlPreco=6 nrIPI=0 nrICMS=12\n"
                      "nrCotacao=1 cdPessoa=41 dsOrdem=B cdProduto=1 vlPreco=3.25 nrIPI=0 nrICMS=7\n"
                      "nrCotacao=1 cdPessoa=41 dsOrdem=B cdProduto=2 vlPreco=0 nrIPI=0 nrICMS=7");

    // The number and the loaded state make the next save replace the stored quotation. The empty
    // date is filled with the current one, 2026-03-16. Rice still carries two offers after the
    // second supplier is removed, and the surplus one is not written.
    c.nrCotacao = nr;
    c.carregada = TDAOCotacao::carrega(db(), nr)->carregada;
    c.dtData = QDate();
    c.fornecedores.removeLast();
    c.produtos.removeLast();
    TDAOCotacao::salva(db(), c, 5);
    EXPECT_EQ(tudo(), "nrCotacao=1 dtData=2026-03-16 dsFlag=A\n--\n"
                      "nrCotacao=1 cdProduto=1 nrQtd=10 vlIPI=NULL\n--\n"
                      "nrCotacao=1 cdPessoa=40 dsOrdem=A cdProduto=1 vlPreco=3.5 nrIPI=5 nrICMS=12");

    TDAOCotacao::exclui(db(), nr, 5);
    EXPECT_EQ(tudo(), "\n--\n\n--\n");
}

} // namespace
