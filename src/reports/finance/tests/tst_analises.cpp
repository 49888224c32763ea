// The twelve-month sales and returns analysis and the product purchase and sale analysis: their
// months, the launches each line counts, the persons chosen by code, the product's figures, and
// both screens from their menu items.
#include "reports/finance/analises/AnaliseCompraVenda.h"
#include "reports/finance/analises/AnaliseVendas.h"
#include "reports/finance/analises/GrafEstoque.h"
#include "reports/finance/analises/GrafVendas.h"
#include "reports/finance/analises/MesesAnalise.h"
#include "MarcasGrafico.h"
#include "TesteFinanceiro.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"

#include <QApplication>
#include <QBarCategoryAxis>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLegend>
#include <QLegendMarker>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QGraphicsSimpleTextItem>
#include <QLabel>
#include <QLineSeries>
#include <QPrintDialog>
#include <QPrinter>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

const QDate ReferenciaAnalises(2024, 3, 15);

class Analises : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (10, 'ANA', 'C'), (11, 'ANA', 'C'), "
                           "(20, 'VENDEDOR X', 'U'), (21, 'VENDEDOR Y', 'U'), (30, 'FORNECEDOR', 'F'), (40, 'fabrica', 'F')"));
        sql(QStringLiteral("INSERT INTO Cargo (cdCargo, nmCargo) VALUES (1, 'Vendedor')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, cdCargo) VALUES (20, 1), (21, 1)"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (30, NULL), (40, 'S')"));
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa, cdPessoa_1, vlCompra, vlPreco, nrQtdReal, dsAtivo) "
                           "VALUES (1, 'PARAFUSO', 30, 40, 12.5, 20, 7, 'S'), (2, 'PORCA', NULL, NULL, 3, 4.25, 0, 'S')"));
    }
    struct Lanc {
        const char* ds;
        const char* status;
        int pessoa;
        QVariant comissao;
        QDate emissao;
        double qtd = 1, unitario = 0;
        QVariant cancelado = {};
        QVariant itemCancelado = {};
        int produto = 1;
        QDate efetiva = {};
        double total = 0;
    };
    // One launch with one item.
    void lanc(const Lanc& l)
    {
        const QString ds = QString::fromLatin1(l.ds);
        const QString st = QString::fromLatin1(l.status);
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, cdComissao, dtEmissao, Dt_Efefiva_E_S, dsCancelado, "
                           "AIDF, vlValor) VALUES (:DS, :P, :ST, :C, :E, :EF, :CA, '0.00', :V)"),
            {{"DS", ds}, {"P", l.pessoa}, {"ST", st}, {"C", l.comissao}, {"E", l.emissao},
             {"EF", l.efetiva.isValid() ? l.efetiva : l.emissao}, {"CA", l.cancelado},
             {"V", Currency::deDouble(l.total ? l.total : l.qtd * l.unitario).paraVariant()}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario, dsCancelado) "
                           "VALUES (:DS, :P, :ST, :PR, :Q, :U, :CA)"),
            {{"DS", ds}, {"P", l.pessoa}, {"ST", st}, {"PR", l.produto}, {"Q", l.qtd}, {"U", l.unitario}, {"CA", l.itemCancelado}});
    }
    static OpcoesAnaliseVendas opcoes(PessoaDaAnalise tipo, std::optional<int> pessoa = {}, QList<int> fora = {})
    {
        return {tipo, pessoa, ReferenciaAnalises, fora};
    }
    LinhaMensal linha(const OpcoesAnaliseVendas& o, int l) { return linhaAnaliseVendas(db(), o, l); }
};

// The twelve months end with the reference's month and count whole: the first day of the oldest
// month and the last of the reference month count, the days around them do not.
TEST_F(Analises, DozeMesesInteiros)
{
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2023, 4, 1), .unitario = 10});
    lanc({.ds = "V2", .status = "X", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 3, 31), .unitario = 20});
    lanc({.ds = "V3", .status = "F", .pessoa = 10, .comissao = 20, .emissao = QDate(2023, 3, 31), .unitario = 40});
    lanc({.ds = "V4", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 4, 1), .unitario = 80});
    const QList<QDate> meses = mesesAte(ReferenciaAnalises, 12);
    ASSERT_EQ(meses.size(), 12);
    EXPECT_EQ(meses.first(), QDate(2023, 4, 1));
    EXPECT_EQ(meses.last(), QDate(2024, 3, 1));
    const LinhaMensal v = linha(opcoes(PessoaDaAnalise::Cliente), 0);
    EXPECT_EQ(v.linhas, 2);
    EXPECT_EQ(v.valores[0], Currency::deInteiro(10));
    EXPECT_EQ(v.valores[11], Currency::deInteiro(20));
    for (int i = 1; i < 11; ++i)
        EXPECT_TRUE(v.valores[i].ehZero()) << i;
}

// What each view counts in March 2024: the customer's and the salesman's sales and returns, the
// sales of the products a supplier supplies or a manufacturer makes and their warranties sent
// out; everybody's when nobody is chosen.
// The salesperson list of the analysis takes the post in any case.
TEST_F(Analises, VendedoresPeloCargoEmQualquerCaixa)
{
    for (const char* cargo : {"Vendedor", "VENDEDOR", "vendedor"}) {
        sql(QStringLiteral("UPDATE Cargo SET nmCargo = :n WHERE cdCargo = 1"), {{"n", QString::fromLatin1(cargo)}});
        QStringList nomes;
        for (const auto& [nome, codigo] : pessoasDaAnalise(db(), PessoaDaAnalise::Vendedor))
            nomes << nome + QLatin1Char('|') + QString::number(codigo);
        EXPECT_EQ(nomes, (QStringList{QStringLiteral("VENDEDOR X|20"), QStringLiteral("VENDEDOR Y|21")})) << cargo;
    }
}

TEST_F(Analises, LinhasDeCadaVisao)
{
    const QDate d(2024, 3, 10);
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = d, .qtd = 2, .unitario = 50});
    lanc({.ds = "V2", .status = "E", .pessoa = 10, .comissao = 20, .emissao = d, .qtd = 1, .unitario = 500, .itemCancelado = QStringLiteral("S")});
    lanc({.ds = "V3", .status = "E", .pessoa = 10, .comissao = 20, .emissao = d, .qtd = 1, .unitario = 700, .cancelado = QStringLiteral("S")});
    lanc({.ds = "V4", .status = "F", .pessoa = 11, .comissao = 21, .emissao = d, .qtd = 1, .unitario = 9, .cancelado = QStringLiteral("G"), .produto = 2});
    lanc({.ds = "G1", .status = "G", .pessoa = 10, .comissao = 20, .emissao = d, .qtd = 1, .unitario = 30});
    lanc({.ds = "K1", .status = "K", .pessoa = 30, .comissao = {}, .emissao = d, .qtd = 1, .unitario = 80, .total = 80});
    using T = PessoaDaAnalise;
    const struct {
        T tipo;
        std::optional<int> pessoa;
        double vendas, garantias, devolucoes, qtdVendas;
    } casos[] = {
        {T::Cliente, 10, 100, 30, 30, 2},  {T::Cliente, 11, 9, 0, 0, 1},      {T::Cliente, {}, 109, 30, 110, 3},
        {T::Vendedor, 20, 100, 30, 30, 2}, {T::Vendedor, 21, 9, 0, 0, 1},     {T::Fornecedor, 30, 100, 0, 80, 2},
        {T::Fabricante, 40, 100, 0, 80, 2}, {T::Fabricante, 30, 0, 0, 0, 0},
    };
    for (const auto& c : casos) {
        const OpcoesAnaliseVendas o = opcoes(c.tipo, c.pessoa);
        const std::string nome = std::to_string(int(c.tipo)) + "/" + std::to_string(c.pessoa.value_or(0));
        EXPECT_DOUBLE_EQ(linha(o, 0).ponto(11, false), c.vendas) << nome;
        EXPECT_DOUBLE_EQ(linha(o, 0).ponto(11, true), c.qtdVendas) << nome;
        EXPECT_DOUBLE_EQ(linha(o, 1).ponto(11, false), c.garantias) << nome;
        EXPECT_DOUBLE_EQ(linha(o, 2).ponto(11, false), c.devolucoes) << nome;
    }
}

// The salesmen whose returns the customer view leaves out come from the workstation setting:
// empty, every return counts; listed, his returns leave both return lines while his sales stay,
// and a return without a salesman still counts.
TEST_F(Analises, VendedoresForaDasDevolucoesPelaConfiguracao)
{
    const QDate d(2024, 2, 5);
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = d, .unitario = 100});
    lanc({.ds = "G1", .status = "G", .pessoa = 10, .comissao = 20, .emissao = d, .unitario = 30});
    lanc({.ds = "Q1", .status = "Q", .pessoa = 10, .comissao = 21, .emissao = d, .unitario = 5});
    lanc({.ds = "G2", .status = "G", .pessoa = 10, .comissao = {}, .emissao = d, .unitario = 7});
    const struct {
        const char* configuracao;
        double garantias, devolucoes;
    } casos[] = {{"", 37, 42}, {"20; 99", 7, 12}, {"20,21", 7, 7}, {"x", 37, 42}};
    for (const auto& c : casos) {
        GravaIniQuillon(QStringLiteral("GRAFICOS"), QStringLiteral("VendedoresForaDevolucoes"), QString::fromLatin1(c.configuracao));
        const OpcoesAnaliseVendas o = opcoes(PessoaDaAnalise::Cliente, 10, vendedoresForaDasDevolucoes());
        EXPECT_DOUBLE_EQ(linha(o, 0).ponto(10, false), 100) << c.configuracao;
        EXPECT_DOUBLE_EQ(linha(o, 1).ponto(10, false), c.garantias) << c.configuracao;
        EXPECT_DOUBLE_EQ(linha(o, 2).ponto(10, false), c.devolucoes) << c.configuracao;
    }
    GravaIniQuillon(QStringLiteral("GRAFICOS"), QStringLiteral("VendedoresForaDevolucoes"), QString());
}

// The screen from its menu item: two customers of one name chart their own data, a name typed
// but not chosen charts everybody's, the supplier view is fixed to values, an empty year says so,
// and the chart goes to the printer chosen in the dialog.
TEST_F(Analises, TelaVendasDevolucoes)
{
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 3, 2), .qtd = 3, .unitario = 10});
    lanc({.ds = "V2", .status = "E", .pessoa = 11, .comissao = 20, .emissao = QDate(2024, 3, 2), .qtd = 1, .unitario = 1234567.4});
    auto* t = abre<TFrmGrafVendas>("MiGrafVendas", 517);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Análise de (Vendas x Devoluções) ou (Compras x Garantias)"));
    EXPECT_EQ(t->Label25->text(), QStringLiteral("Cliente"));
    EXPECT_EQ(t->DateTimePicker1->date(), QDate::currentDate());
    t->DateTimePicker1->setDate(ReferenciaAnalises);
    ASSERT_EQ(t->cbGrupo->count(), 2);
    EXPECT_TRUE(t->EdtcdGrupo->text().isEmpty());

    const struct { int indice; const char* codigo; double marco; } escolhas[] = {{0, "10", 30}, {1, "11", 1234567.4}};
    for (const auto& e : escolhas) {
        t->cbGrupo->setCurrentIndex(e.indice);
        EXPECT_EQ(t->EdtcdGrupo->text(), QString::fromLatin1(e.codigo));
        zv::teste::clica(t->BitBtn2);
        ASSERT_EQ(t->Series[0]->count(), 12);
        EXPECT_DOUBLE_EQ(t->Series[0]->at(11).y(), e.marco) << e.codigo;
    }
    EXPECT_EQ(t->eixoMeses->at(0), QStringLiteral("04/2023"));
    EXPECT_EQ(t->eixoMeses->at(11), QStringLiteral("03/2024"));
    // Each point is marked with its whole value, thousands by points.
    QStringList marcas;
    for (QGraphicsItem* i : t->Chart1->chart()->childItems())
        if (auto* texto = dynamic_cast<QGraphicsSimpleTextItem*>(i))
            marcas << texto->text();
    EXPECT_TRUE(marcas.contains(QStringLiteral("1.234.567"))) << marcas.join(QLatin1Char(' ')).toStdString();
    EXPECT_EQ(marcas.count(QStringLiteral("0")), 35);
    zv::teste::foto(t, QStringLiteral("financeiro-analise-vendas.png"));

    // A legend entry is a check box: its click hides the line and the entry stays, unticked.
    QLegendMarker* garantias = t->Chart1->chart()->legend()->markers(t->Series[1]).value(0);
    ASSERT_NE(garantias, nullptr);
    EXPECT_EQ(garantias->label(), QStringLiteral("☑ Garantias"));
    Q_EMIT garantias->clicked();
    EXPECT_FALSE(t->Series[1]->isVisible());
    EXPECT_TRUE(garantias->isVisible());
    EXPECT_EQ(garantias->label(), QStringLiteral("☐ Garantias"));
    Q_EMIT garantias->clicked();
    EXPECT_TRUE(t->Series[1]->isVisible());

    // A name typed over the choice finds its entry or is refused, never everybody's chart; an empty
    // box charts everybody.
    t->RgGrupo->setItemIndex(1);
    const struct { const char* texto; const char* codigo; const char* aviso; double marco; } digitados[] = {
        {"ana", "10", "", 3}, {"ZE", "", "Selecione um cliente da lista!", -1}, {"", "", "", 4}};
    for (const auto& d : digitados) {
        SCOPED_TRACE(d.texto);
        mensagens().limpa();
        t->window()->show();
        t->window()->activateWindow();
        zv::teste::processa();
        zv::teste::digitaSobre(t->cbGrupo, QString::fromLatin1(d.texto));
        if (!*d.texto)
            zv::teste::tecla(t->cbGrupo, Qt::Key_Delete);
        EXPECT_TRUE(t->EdtcdGrupo->text().isEmpty());
        EXPECT_EQ(t->Series[0]->count(), 0);
        zv::teste::clicaComMouse(t->BitBtn2);
        EXPECT_EQ(mensagens().ultimo(), QString::fromLatin1(d.aviso));
        EXPECT_EQ(t->EdtcdGrupo->text(), QString::fromLatin1(d.codigo));
        if (d.marco < 0)
            EXPECT_EQ(t->Series[0]->count(), 0);
        else
            EXPECT_DOUBLE_EQ(t->Series[0]->at(11).y(), d.marco);
    }

    t->RgTipo->findChild<QAbstractButton*>(QStringLiteral("RgTipoItem2"))->click();
    EXPECT_EQ(t->Label25->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(t->RgGrupo->ItemIndex(), 0);
    EXPECT_FALSE(t->RgGrupo->isEnabled());
    EXPECT_EQ(t->cbGrupo->count(), 1);

    mensagens().limpa();
    t->DateTimePicker1->setDate(QDate(2020, 1, 10));
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados para este exercício!"));
    EXPECT_EQ(t->Series[2]->count(), 12);

    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("grafico.pdf"));
    t->PrinterSetupDialog1->setOutputFileName(pdf);
    for (const bool aceita : {false, true}) {
        QTimer::singleShot(50, [aceita] {
            if (auto* d = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                aceita ? d->accept() : d->reject();
        });
        EXPECT_EQ(t->BitBtn1Click(), aceita);
        EXPECT_EQ(QFile::exists(pdf), aceita);
    }
    EXPECT_EQ(t->PrinterSetupDialog1->pageLayout().orientation(), QPageLayout::Landscape);
}

// The four whole months that end with the reference's month: sales live or cancelled with "G",
// purchases received and never cancelled, by their entry's month; cancelled items never count.
TEST_F(Analises, CompraEVendaDoProduto)
{
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2023, 12, 1), .qtd = 2});
    lanc({.ds = "V2", .status = "X", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 3, 31), .qtd = 3});
    lanc({.ds = "V3", .status = "F", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 1, 9), .qtd = 4, .cancelado = QStringLiteral("G")});
    lanc({.ds = "V4", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 2, 9), .qtd = 100, .cancelado = QStringLiteral("S")});
    lanc({.ds = "V5", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 2, 9), .qtd = 50, .itemCancelado = QStringLiteral("S")});
    lanc({.ds = "V6", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2023, 11, 30), .qtd = 9});
    lanc({.ds = "C1", .status = "C", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 1, 20), .qtd = 10,
          .efetiva = QDate(2024, 2, 5)});
    lanc({.ds = "D1", .status = "D", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 3, 1), .qtd = 6});
    lanc({.ds = "C2", .status = "C", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 3, 1), .qtd = 70, .cancelado = QStringLiteral("G")});
    lanc({.ds = "P1", .status = "P", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 3, 1), .qtd = 5});
    const CompraVendaProduto cv = compraVendaProduto(db(), 1, ReferenciaAnalises);
    EXPECT_EQ(cv.meses, (QList<QDate>{QDate(2023, 12, 1), QDate(2024, 1, 1), QDate(2024, 2, 1), QDate(2024, 3, 1)}));
    EXPECT_EQ(cv.vendidas, (QVector<double>{2, 4, 0, 3}));
    EXPECT_EQ(cv.compradas, (QVector<double>{0, 0, 10, 6}));
    EXPECT_EQ(cv.registros, 5);
    EXPECT_EQ(compraVendaProduto(db(), 2, ReferenciaAnalises).registros, 0);
}

// The figures beside the chart: the supplier's name (empty, and no look-up, without a supplier),
// the purchase price, and the quantity still to arrive through the open orders.
TEST_F(Analises, DadosDoProduto)
{
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada) VALUES "
                       "(5, 1, 1, 8, 3), (6, 1, 1, 4, 4), (6, 2, 2, 1, 0)"));
    const QList<ProdutoPesquisado> produtos = pesquisaProdutosAnalise(db(), false, QStringLiteral("p"));
    ASSERT_EQ(produtos.size(), 2);
    EXPECT_EQ(produtos[0].descricao, QStringLiteral("PARAFUSO"));
    EXPECT_TRUE(produtos[1].fornecedor.isNull());
    const struct { int produto; QVariant fornecedor; const char* nome; double compra, aChegar; } casos[] = {
        {1, 30, "FORNECEDOR", 12.5, 5}, {2, QVariant(), "", 3, 1}};
    for (const auto& c : casos) {
        const DadosProdutoAnalise d = dadosProdutoAnalise(db(), c.produto, c.fornecedor);
        EXPECT_EQ(d.fornecedor, QString::fromLatin1(c.nome)) << c.produto;
        EXPECT_DOUBLE_EQ(d.vlCompra, c.compra) << c.produto;
        EXPECT_DOUBLE_EQ(d.qtdAChegar, c.aChegar) << c.produto;
    }
    EXPECT_EQ(pesquisaProdutosAnalise(db(), true, QStringLiteral("2")).value(0).descricao, QStringLiteral("PORCA"));
    EXPECT_TRUE(pesquisaProdutosAnalise(db(), true, QStringLiteral("2 OR 1=1")).isEmpty());
}

// The screen from its menu item: the search runs as the text is typed and empties the figures,
// "&Montar" fills them and the bars of the four months, a product without supplier shows none.
TEST_F(Analises, TelaCompraVenda)
{
    lanc({.ds = "V1", .status = "E", .pessoa = 10, .comissao = 20, .emissao = QDate(2024, 3, 2), .qtd = 3});
    lanc({.ds = "C1", .status = "C", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 1, 2), .qtd = 12});
    lanc({.ds = "C2", .status = "C", .pessoa = 30, .comissao = {}, .emissao = QDate(2024, 2, 2), .qtd = 12345.6});
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdIteLcto, cdProduto, nrQtd, nrQtdChegada) VALUES (5, 1, 1, 8, 3)"));
    auto* t = abre<TFrmGrafEstoque>("miGrafEstoque", 518);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->modeloProdutos->rowCount(), 2);
    EXPECT_TRUE(t->eixoMeses->at(0).startsWith(QStringLiteral("00/0000")));
    t->DateTimePicker1->setDate(ReferenciaAnalises);
    zv::teste::digita(t->EdtConsulta, QStringLiteral("paraf"));
    ASSERT_EQ(t->modeloProdutos->rowCount(), 1);
    zv::teste::clica(t->BitBtn2);
    EXPECT_EQ(t->LblPreco->text(), QStringLiteral("20,00"));
    EXPECT_EQ(t->LblEstoque->text(), QStringLiteral("7,00"));
    EXPECT_EQ(t->LblFornecedor->text(), QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(t->LblCompra->text(), QStringLiteral("12,50"));
    EXPECT_EQ(t->Lblreceber->text(), QStringLiteral("5,00"));
    EXPECT_EQ(t->eixoMeses->categories(),
              (QStringList{QStringLiteral("12/2023"), QStringLiteral("01/2024"), QStringLiteral("02/2024"), QStringLiteral("03/2024")}));
    ASSERT_EQ(t->Series[0]->count(), 4);
    EXPECT_DOUBLE_EQ(t->Series[0]->at(3), 3);
    EXPECT_DOUBLE_EQ(t->Series[1]->at(1), 12);
    // Each bar is marked with its quantity as "#,##0", whole: 12.346 (the bars' own labels read
    // 12345.6); an empty month carries no mark.
    zv::teste::processa();
    EXPECT_EQ(marcasInteiras(t->Chart1, {QStringLiteral("3"), QStringLiteral("12"), QStringLiteral("12.346")}),
              (QStringList{QStringLiteral("12"), QStringLiteral("12.346"), QStringLiteral("3")}));
    zv::teste::foto(t, QStringLiteral("financeiro-analise-compra-venda.png"));

    t->EdtConsulta->clear();
    EXPECT_TRUE(t->LblFornecedor->text().isEmpty());
    EXPECT_EQ(t->Series[0]->count(), 0);
    t->CmbConsulta->setCurrentIndex(1);
    zv::teste::digita(t->EdtConsulta, QStringLiteral("2"));
    ASSERT_EQ(t->modeloProdutos->rowCount(), 1);
    mensagens().limpa();
    zv::teste::clica(t->BitBtn2);
    EXPECT_TRUE(t->LblFornecedor->text().isEmpty());
    EXPECT_EQ(t->LblPreco->text(), QStringLiteral("4,25"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem dados para este exercício"));
    EXPECT_EQ(t->Series[1]->count(), 4);
}

} // namespace
