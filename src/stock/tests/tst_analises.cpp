// The stock analyses, product lists and count sheets against small stores worked out by hand.
#include "TesteEstoque.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Relogio.h"
#include "platform/spreadsheet/LeitorXlsx.h"
#include "stock/analises/AnaliseCompra.h"
#include "stock/analises/ContagemEstoque.h"
#include "stock/analises/Giro12Meses.h"
#include "stock/analises/ListaProdutosImpostos.h"
#include "stock/analises/MediaMensal.h"

#include <QDir>
#include <QSqlRecord>

using namespace zv::estoque;

namespace {

class Analises : public zv::teste::TesteEstoque {
protected:
    // A launch of one item: kind, issue (and effective) date, quantity, unit value, launch cancel mark.
    void lanca(const QString& numero, const QString& status, int cd, const QDate& dia, double qtd, double valor = 1,
               const QVariant& cancelado = QVariant())
    {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S, dsCancelado) "
                           "VALUES (:N, 1, :S, :D, :D2, :C)"),
            {{"N", numero}, {"S", status}, {"D", dia}, {"D2", dia}, {"C", cancelado}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) "
                           "VALUES (:N, 1, :S, :P, :Q, :V)"),
            {{"N", numero}, {"S", status}, {"P", cd}, {"Q", qtd}, {"V", valor}});
    }
    QList<QSqlRecord> linhas(const ConsultaPreparada& c)
    {
        auto q = c.cria(db());
        q->executa();
        QList<QSqlRecord> r;
        while (q->proxima())
            r << q->registro();
        return r;
    }
};

} // namespace

// The replenishment counts the stock held by service orders (3 + 4 covers less than 10; 10 - ((3 - 2)
// + 4) = 5), the last purchase and the months come from the launches, and the export writes the
// twenty columns in order.
TEST_F(Analises, AnaliseParaCompra)
{
    aceitaOrfaos(); // products are removed with a bare statement, their sales left
    const QDate hoje(2026, 12, 10);
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18), ('SV', 'S', 0)"));
    produto(1, QStringLiteral("ARROZ"), 3);
    produto(2, QStringLiteral("SERVICO"), 0);
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdMinima = 10, nrQtdMaxima = 20 WHERE cdProduto = 1"));
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = 'SV', nrQtdMinima = 10, nrQtdMaxima = 20 WHERE cdProduto = 2"));
    sql(QStringLiteral("INSERT INTO PedidoCompra (nrLancto) VALUES (1)"));
    sql(QStringLiteral("INSERT INTO ItePedComp (nrLancto, cdProduto, nrQtd, nrQtdChegada, vlUnitario) VALUES (1, 1, 6, 2, 2.5)"));
    sql(QStringLiteral("INSERT INTO Orcamento (nrOrcamento, dsImpresso, nrObjeto) VALUES (1, 'A', 7)"));
    sql(QStringLiteral("INSERT INTO IteOrcamento (nrOrcamento, cdIteLcto, cdProduto, nrQtd) VALUES (1, 1, 1, 2)"));
    lanca(QStringLiteral("C1"), QStringLiteral("C"), 1, QDate(2026, 9, 1), 5, 2);
    lanca(QStringLiteral("C2"), QStringLiteral("C"), 1, QDate(2026, 10, 5), 7, 2.2);
    lanca(QStringLiteral("V1"), QStringLiteral("E"), 1, QDate(2026, 11, 20), 4);
    lanca(QStringLiteral("V2"), QStringLiteral("X"), 1, QDate(2026, 12, 2), 1);
    lanca(QStringLiteral("V3"), QStringLiteral("E"), 1, QDate(2026, 11, 21), 9, 1, QStringLiteral("S"));

    FiltroAnaliseCompra f;
    const QList<QSqlRecord> r = linhas(consultaAnaliseCompra(f, hoje));
    ASSERT_EQ(r.size(), 1); // the service (tax flag not "C") is not analysed
    const QSqlRecord& l = r[0];
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("REPOSIÇÃO")).toDouble(), 5);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTD_A_CHEGAR")).toDouble(), 4);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Custo_Reposição")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTD_OS")).toDouble(), 2);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("QTD_ÚLTIMA_COMPRA")).toDouble(), 7);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("VL_ÚLTIMA_COMPRA")).toDouble(), 2.2);
    EXPECT_EQ(zv::db::momentoDe(l.value(QStringLiteral("DATA_ÚLTIMA_ENTRADA"))).date(), QDate(2026, 10, 5));
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Mês1")).toDouble(), 1);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("Mês2")).toDouble(), 4); // the cancelled sale does not count
    EXPECT_TRUE(l.value(QStringLiteral("Mês3")).isNull());
    EXPECT_TRUE(l.value(QStringLiteral("DEVOLUÇÃO")).isNull());
    EXPECT_EQ(mesesAnaliseCompra(hoje), (QStringList{"2026/12", "2026/11", "2026/10", "2026/09"}));

    // "Re&posição" lists the highest sales of the previous month first, a product without any last.
    produto(3, QStringLiteral("FEIJAO"), 0);
    produto(4, QStringLiteral("MILHO"), 0);
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdMaxima = 20 WHERE cdProduto IN (3, 4)"));
    lanca(QStringLiteral("V4"), QStringLiteral("E"), 3, QDate(2026, 11, 3), 9);
    f.ordem = FiltroAnaliseCompra::Reposicao;
    QList<int> ordem;
    for (const QSqlRecord& r : linhas(consultaAnaliseCompra(f, hoje)))
        ordem << r.value(QStringLiteral("CÓDIGO")).toInt();
    EXPECT_EQ(ordem, (QList<int>{3, 1, 4}));
    sql(QStringLiteral("DELETE FROM Produto WHERE cdProduto IN (3, 4)"));
    f.ordem = FiltroAnaliseCompra::Referencia;

    f.abaixoMinimo = true;
    sql(QStringLiteral("UPDATE Produto SET nrQtdMinima = 3 WHERE cdProduto = 1"));
    EXPECT_TRUE(linhas(consultaAnaliseCompra(f, hoje)).isEmpty());

    f.filtro = FiltroAnaliseCompra::PorFornecedor;
    EXPECT_EQ(confereFiltroAnaliseCompra(f), QStringLiteral("Selecione um fornecedor!"));

    sql(QStringLiteral("UPDATE Produto SET nrQtdMinima = 10 WHERE cdProduto = 1"));
    auto q = consultaAnaliseCompra(FiltroAnaliseCompra(), hoje).cria(db());
    q->executa();
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("analise.xlsx"));
    TNEGLoja::ExportarQueryParaArquivo(q->query(), arquivo, true, QStringLiteral("Análise para Compra de Produtos"), false, QString());
    zv::planilha::LeitorXlsx x(arquivo);
    const QStringList esperadas = {"CÓDIGO", "REFERÊNCIA", "DESCRIÇÃO", "ESTOQUE", "cdPessoa", "cdPessoa_1", "QTD_MIN",
                                   "QTD_MAX", "QTD_A_CHEGAR", "Custo_Reposição", "QTD_OS", "DEVOLUÇÃO", "VL_ÚLTIMA_COMPRA",
                                   "DATA_ÚLTIMA_ENTRADA", "QTD_ÚLTIMA_COMPRA", "Mês1", "Mês2", "Mês3", "Mês4", "REPOSIÇÃO"};
    int linhaNomes = 0;
    for (int i = 1; i <= x.ultimaLinha() && !linhaNomes; ++i)
        if (x.texto(i, 1) == esperadas[0])
            linhaNomes = i;
    ASSERT_GT(linhaNomes, 0);
    QStringList nomes;
    for (int c = 1; c <= x.ultimaColuna(); ++c)
        nomes << x.texto(linhaNomes, c);
    EXPECT_EQ(nomes, esperadas);
    EXPECT_DOUBLE_EQ(x.valor(linhaNomes + 1, 20).toDouble(), 5);
}

// Comparison: a stock equal to the minimum is "at or below the minimum", never "between". Turnover:
// 10 sold in the window of 15 days gives ideal 20 and maximum 30; 20 days give the whole-number
// factors 1 and 2 (not 1,5 and 2,25); 16 days truncate 1,875 and 2,8125 to 1 and 2 (not rounded);
// 0 days give 0, not an error.
TEST_F(Analises, ComparativoEGiroDeEstoque)
{
    produto(1, QStringLiteral("FEIJAO"), 5);
    sql(QStringLiteral("UPDATE Produto SET nrQtdMinima = 5, nrQtdMaxima = 9 WHERE cdProduto = 1"));
    const auto lista = [&](int opcao) { return linhas(TNEGLojaConsultas::getQueryComparativoEstoque(opcao, -1, -1, -1, -1)).size(); };
    EXPECT_EQ(lista(1), 1);
    EXPECT_EQ(lista(3), 0);

    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GRAOS')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (1, 'DISTRIBUIDORA')"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1, cdPessoa = 1, vlPreco = 2 WHERE cdProduto = 1"));
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsFlag) VALUES ('V1', 1, 'E', :D, 'S')"),
        {{"D", hoje.addDays(-3)}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES ('V1', 1, 'E', 1, 10)"));
    const struct { int minimo; double ideal, maximo; } casos[] = {{15, 20, 30}, {20, 10, 20}, {16, 10, 20}, {0, 0, 0}};
    for (const auto& c : casos) {
        const QList<QSqlRecord> r = linhas(TNEGLojaConsultas::getQueryGiroEstoque(0, c.minimo, 30, 45, -1, -1, 0));
        ASSERT_EQ(r.size(), 1) << c.minimo;
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("EstoqueIdeal")).toDouble(), c.ideal) << c.minimo;
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("EstoqueMaximo")).toDouble(), c.maximo) << c.minimo;
    }
}

// "Giro Mínimo (dias)" of 15 counts the sales and lost sales of 15 calendar days: today and the 14
// days before it; what was sold 15 days ago is outside the window (and so are the ideal and
// maximum stock and the filter on the minimum built from it).
TEST_F(Analises, JanelaDoGiroTemOsDiasPedidos)
{
    produto(1, QStringLiteral("FEIJAO"), 500);
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'GRAOS')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (1, 'DISTRIBUIDORA')"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 1, cdPessoa = 1, vlPreco = 2 WHERE cdProduto = 1"));
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    const struct { const char* lancamento; int diasAtras; double qtd; } vendas[] = {{"V15", 15, 1000}, {"V14", 14, 10}, {"V0", 0, 1}};
    for (const auto& v : vendas) {
        sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, dsFlag) VALUES (:N, 1, 'E', :D, 'S')"),
            {{"N", QString::fromLatin1(v.lancamento)}, {"D", hoje.addDays(-v.diasAtras)}});
        sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd) VALUES (:N, 1, 'E', 1, :Q)"),
            {{"N", QString::fromLatin1(v.lancamento)}, {"Q", v.qtd}});
        sql(QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data) VALUES (1, :Q, :D)"),
            {{"Q", v.qtd}, {"D", hoje.addDays(-v.diasAtras)}});
    }
    const struct { int minimo; double giro; } casos[] = {{15, 11}, {16, 1011}, {1, 1}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.minimo);
        const QList<QSqlRecord> r = linhas(TNEGLojaConsultas::getQueryGiroEstoque(0, c.minimo, 30, 45, -1, -1, 0));
        ASSERT_EQ(r.size(), 1);
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("Giro")).toDouble(), c.giro);
        EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("VendasPerdidas")).toDouble(), c.giro);
    }
    // A stock of 500 is above the 11 sold in 15 days: not one to restock.
    EXPECT_TRUE(linhas(TNEGLojaConsultas::getQueryGiroEstoque(0, 15, 30, 45, -1, -1, 1)).isEmpty());
}

// Today 10/12/2026 the period is December 2025 to November 2026. A negative stock counts as 0 in
// the suggestion; a similar's stock counts in both directions; products of any item type count;
// only products whose average exceeds their stock are listed, so "Obsoleto" shows the unsold ones
// with a stock below zero, and "Todos" is the classes together.
TEST_F(Analises, GiroDozeMeses)
{
    const QDate hoje(2026, 12, 10);
    EXPECT_EQ(periodoGiro12Meses(hoje), std::make_pair(QDate(2025, 12, 1), QDate(2026, 11, 30)));
    produto(1, QStringLiteral("NEGATIVO"), -5, QStringLiteral("00"), 2.5);
    produto(2, QStringLiteral("COM SIMILAR"), 0, QStringLiteral("01"));
    produto(3, QStringLiteral("SIMILAR A"), 4);
    produto(4, QStringLiteral("SIMILAR B"), 3);
    produto(5, QStringLiteral("USO E CONSUMO"), 0, QStringLiteral("07"));
    produto(6, QStringLiteral("PARADO"), 8);
    produto(7, QStringLiteral("PARADO NEGATIVO"), -2);
    sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (2, 3), (4, 2)"));
    lanca(QStringLiteral("A"), QStringLiteral("E"), 1, QDate(2025, 12, 1), 20);
    lanca(QStringLiteral("B"), QStringLiteral("F"), 1, QDate(2026, 11, 30), 16);
    lanca(QStringLiteral("C"), QStringLiteral("E"), 1, QDate(2026, 12, 1), 500);
    lanca(QStringLiteral("D"), QStringLiteral("X"), 2, QDate(2026, 6, 15), 120);
    lanca(QStringLiteral("E"), QStringLiteral("E"), 5, QDate(2026, 6, 15), 120);

    FiltroGiro12Meses f;
    f.giro = FiltroGiro12Meses::Baixo;
    const QList<LinhaGiro12Meses> r = giro12Meses(db(), f, hoje);
    ASSERT_EQ(r.size(), 3);
    EXPECT_EQ(r[0].codigo, 1);
    EXPECT_EQ(r[0].giro, 2);
    EXPECT_DOUBLE_EQ(r[0].media, 3);
    EXPECT_EQ(r[0].sugestao, zv::Currency::deDouble(3));
    EXPECT_EQ(r[0].valorTotal, zv::Currency::deDouble(7.5));
    EXPECT_EQ(r[1].codigo, 2);
    EXPECT_DOUBLE_EQ(r[1].estoque, 7);
    EXPECT_EQ(r[1].sugestao, zv::Currency::deDouble(3));
    // A product for use and consumption (item type 07) counts like any other.
    EXPECT_EQ(r[2].codigo, 5);
    EXPECT_EQ(r[2].sugestao, zv::Currency::deDouble(10));

    f.giro = FiltroGiro12Meses::Obsoleto;
    QList<int> parados;
    for (const LinhaGiro12Meses& l : giro12Meses(db(), f, hoje)) {
        parados << l.codigo;
        EXPECT_EQ(l.sugestao, zv::Currency());
    }
    EXPECT_EQ(parados, (QList<int>{7}));

    // "Todos" is every class together, the obsolete ones included.
    f.giro = FiltroGiro12Meses::TodosGiros;
    QList<int> todos;
    for (const LinhaGiro12Meses& l : giro12Meses(db(), f, hoje))
        todos << l.codigo;
    EXPECT_EQ(todos, (QList<int>{1, 2, 5, 7}));
    QList<int> classes;
    for (const auto g : {FiltroGiro12Meses::Alto, FiltroGiro12Meses::Bom, FiltroGiro12Meses::Medio,
                         FiltroGiro12Meses::Baixo, FiltroGiro12Meses::Obsoleto}) {
        f.giro = g;
        for (const LinhaGiro12Meses& l : giro12Meses(db(), f, hoje))
            classes << l.codigo;
    }
    EXPECT_EQ(classes, todos);

    f.giro = FiltroGiro12Meses::TodosGiros;
    f.filtro = FiltroGiro12Meses::Fornecedor;
    f.codigo = 99;
    EXPECT_TRUE(giro12Meses(db(), f, hoje).isEmpty());

    // A pair registered from both products counts its stock once: product 2 still has 0 + 4 + 3.
    sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (3, 2)"));
    f = FiltroGiro12Meses{};
    f.giro = FiltroGiro12Meses::Baixo;
    const QList<LinhaGiro12Meses> nosDoisSentidos = giro12Meses(db(), f, hoje);
    ASSERT_EQ(nosDoisSentidos.size(), 3);
    EXPECT_EQ(nosDoisSentidos[1].codigo, 2);
    EXPECT_DOUBLE_EQ(nosDoisSentidos[1].estoque, 7);
}

// 30, 0 and 0 in the three months before the base and 5 in it: average 10; stock 4 leaves 6 to buy,
// 11 with 50 % more. Base January reads October to December of the year before. The export writes
// the sheet "Inventario" with the sixteen fields.
TEST_F(Analises, MediaMensalDeVendas)
{
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (1, 'MERCEARIA')"));
    produto(1, QStringLiteral("ACUCAR"), 4);
    sql(QStringLiteral("UPDATE Produto SET cdSubGrupo = 1 WHERE cdProduto = 1"));
    lanca(QStringLiteral("A"), QStringLiteral("E"), 1, QDate(2025, 10, 20), 30);
    lanca(QStringLiteral("B"), QStringLiteral("E"), 1, QDate(2026, 1, 5), 5);
    const auto linha = [&](double pct) {
        ConsultaPreparada c = TNEGLojaConsultas::getQueryMediaDeVendaMensalUltimos3Meses(-1, -1, -1, true, -1, pct);
        c.param(QStringLiteral("dataBase"), QDate(2026, 1, 15));
        const QList<QSqlRecord> r = linhas(c);
        return r.value(0);
    };
    const QSqlRecord l = linha(0);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("MEDIA_VENDAS")).toDouble(), 10);
    EXPECT_DOUBLE_EQ(l.value(QStringLiteral("TRES_MESES_ATRAS")).toDouble(), 30);
    EXPECT_EQ(sugestaoMediaMensal(30, 0, 0, 5, l.value(QStringLiteral("SUGESTAO")).toDouble()), QStringLiteral("6,00"));
    EXPECT_EQ(sugestaoMediaMensal(30, 0, 0, 5, linha(50).value(QStringLiteral("SUGESTAO")).toDouble()), QStringLiteral("11,00"));
    EXPECT_EQ(sugestaoMediaMensal(0, 0, 0, 0, 0), QString());
    EXPECT_EQ(sugestaoMediaMensal(1, 0, 0, 0, -3), QString());
    EXPECT_EQ(mesesMediaMensal(QDate(2026, 1, 1)), (QStringList{"OUT", "NOV", "DEZ"}));

    FiltroMediaMensal filtro;
    filtro.somenteAtivos = false;
    EXPECT_FALSE(linhaFiltroMediaMensal(filtro).contains(QStringLiteral("desativados")));
    EXPECT_TRUE(linhaFiltroMediaMensal(filtro).startsWith(QStringLiteral("Produtos ativos e inativos, ")));

    ConsultaPreparada c = TNEGLojaConsultas::getQueryMediaDeVendaMensalUltimos3Meses(-1, -1, -1, true, -1, 0);
    c.param(QStringLiteral("dataBase"), QDate(2026, 1, 15));
    auto q = c.cria(db());
    q->executa();
    const QString arquivo = QDir(pasta()).filePath(QStringLiteral("media.xlsx"));
    EXPECT_EQ(exportaMediaMensal(*q, arquivo), 1);
    zv::planilha::LeitorXlsx x(arquivo);
    EXPECT_EQ(x.planilhas().value(0), QStringLiteral("Inventario"));
    EXPECT_EQ(x.ultimaColuna(), 16);
    EXPECT_EQ(x.texto(1, 1), QStringLiteral("CODIGO"));
    EXPECT_EQ(x.texto(1, 16), QStringLiteral("QTD_ULTIMA_COMPRA"));
    EXPECT_EQ(x.texto(2, 2), QStringLiteral("ACUCAR"));
    EXPECT_DOUBLE_EQ(x.valor(2, 7).toDouble(), 10);
}

// The summary: sale 100,00 against cost 40,00 gives 60,00 % and a margin of 21,98 %; equal totals
// give 0 (no division). The filter code is bound; "Vendidos" counts the sales marked "G" but lists
// only the products with an uncancelled sale.
TEST_F(Analises, ListaDeProdutos)
{
    FiltroListaProdutos f;
    f.imprimir = FiltroListaProdutos::Todos;
    const struct { double venda, custo, diferenca, margem; } casos[] = {{100, 40, 60, 21.98}, {50, 50, 0, 0}, {10, 30, 0, 0}};
    for (const auto& c : casos) {
        ResumoListaProdutos r(f);
        r.soma(1, 0, c.venda, c.custo, 0);
        EXPECT_NEAR(r.diferencaPercentual(), c.diferenca, 1e-9) << c.venda;
        EXPECT_NEAR(r.margemPercentual(), c.margem, 1e-9) << c.venda;
    }

    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'BEBIDAS'), (8, 'OUTROS')"));
    produto(1, QStringLiteral("SUCO"), 3);
    produto(2, QStringLiteral("AGUA"), 9);
    produto(3, QStringLiteral("REFRI"), 1);
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', cdGrupo = 7"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 8 WHERE cdProduto = 3"));
    lanca(QStringLiteral("A"), QStringLiteral("E"), 1, QDate(2026, 3, 2), 2);
    lanca(QStringLiteral("B"), QStringLiteral("E"), 1, QDate(2026, 3, 3), 5, 1, QStringLiteral("G"));
    lanca(QStringLiteral("C"), QStringLiteral("E"), 2, QDate(2026, 3, 3), 4, 1, QStringLiteral("G"));
    lanca(QStringLiteral("D"), QStringLiteral("E"), 3, QDate(2026, 3, 3), 1);
    f.filtro = FiltroListaProdutos::Grupo;
    f.codigo = 7;
    const ConsultaPreparada todos = consultaListaProdutos(f);
    EXPECT_FALSE(todos.sql().contains(QLatin1Char('7')));
    EXPECT_EQ(linhas(todos).size(), 2);
    f.imprimir = FiltroListaProdutos::Vendidos;
    f.de = QDate(2026, 3, 1);
    f.ate = QDate(2026, 3, 31);
    const QList<QSqlRecord> r = linhas(consultaListaProdutos(f));
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].value(QStringLiteral("cdProduto")).toInt(), 1);
    EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("Qtd")).toDouble(), 7);
    f.codigo = -1;
    EXPECT_EQ(confereFiltroListaProdutos(f), QStringLiteral("É preciso selecionar um grupo, fabricante ou fornecedor!"));

    // "Comprados": the launch number limits the listed products and their bought quantities.
    lanca(QStringLiteral("N1"), QStringLiteral("C"), 1, QDate(2026, 3, 4), 6);
    lanca(QStringLiteral("N2"), QStringLiteral("C"), 1, QDate(2026, 3, 5), 10);
    lanca(QStringLiteral("N2"), QStringLiteral("D"), 2, QDate(2026, 3, 5), 3);
    f.filtro = FiltroListaProdutos::SemFiltro;
    f.imprimir = FiltroListaProdutos::Comprados;
    const struct { const char* lancamento; QList<int> produtos; double qtd1; } compras[] = {{"", {1, 2}, 16}, {"N1", {1}, 6}};
    for (const auto& c : compras) {
        f.lancamento = QString::fromLatin1(c.lancamento);
        QList<int> produtos;
        double qtd1 = 0;
        for (const QSqlRecord& l : linhas(consultaListaProdutos(f))) {
            produtos << l.value(QStringLiteral("cdProduto")).toInt();
            if (produtos.last() == 1)
                qtd1 = l.value(QStringLiteral("Qtd")).toDouble();
        }
        EXPECT_EQ(produtos, c.produtos) << c.lancamento;
        EXPECT_DOUBLE_EQ(qtd1, c.qtd1) << c.lancamento;
    }
}

// Ordered by "&Margem de Venda", the highest margin comes first and a product without a margin
// last, on both engines.
TEST_F(Analises, ListaDeProdutosPorMargemSemMargemPorUltimo)
{
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (7, 'BEBIDAS')"));
    produto(1, QStringLiteral("SUCO"), 3);
    produto(2, QStringLiteral("AGUA"), 9);
    produto(3, QStringLiteral("REFRI"), 1);
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', cdGrupo = 7"));
    sql(QStringLiteral("UPDATE Produto SET nrMargem = 30 WHERE cdProduto = 2"));
    sql(QStringLiteral("UPDATE Produto SET nrMargem = 10 WHERE cdProduto = 3"));
    sql(QStringLiteral("UPDATE Produto SET nrMargem = NULL WHERE cdProduto = 1"));
    FiltroListaProdutos f;
    f.imprimir = FiltroListaProdutos::Todos;
    f.ordem = FiltroListaProdutos::Margem;
    QList<int> produtos;
    for (const QSqlRecord& l : linhas(consultaListaProdutos(f)))
        produtos << l.value(QStringLiteral("cdProduto")).toInt();
    EXPECT_EQ(produtos, (QList<int>{2, 3, 1}));
}

// The count sheet of the shelf A'1 lists its products (the quote is a value, not SQL); the values
// of the checks go through the connection's temporary table; "Aumento (%)" 10 raises 10,00 to 11,00;
// the total is the sum of the quantities as printed (to two decimals each).
// The name lists of the printing screen's filters: makers are the suppliers whose dsFlag is "S",
// every supplier otherwise, by name; subgroups as "name|code".
TEST_F(Analises, NomesDosFiltros)
{
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'TINTAS'), (1, 'FERRAGENS')"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (9, 'GERDAU', 'F'), (8, 'ACO SUL', 'F'), (7, 'ZETA', 'C')"));
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (9, 'S'), (8, 'N'), (7, 'S')"));
    using L = QList<QPair<QString, int>>;
    const struct { FiltroListaProdutos::Filtro filtro; L nomes; } casos[] = {
        {FiltroListaProdutos::SemFiltro, {}},
        {FiltroListaProdutos::Grupo, {{QStringLiteral("FERRAGENS"), 1}, {QStringLiteral("TINTAS"), 2}}},
        {FiltroListaProdutos::Fabricante, {{QStringLiteral("GERDAU"), 9}}},
        {FiltroListaProdutos::Fornecedor, {{QStringLiteral("ACO SUL"), 8}, {QStringLiteral("GERDAU"), 9}}}};
    for (const auto& c : casos)
        EXPECT_EQ(nomesFiltroListaProdutos(db(), c.filtro), c.nomes) << int(c.filtro);

    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo) VALUES (5, 'PREGOS'), (3, 'BROCAS')"));
    EXPECT_EQ(subGruposContagem(db()), (QStringList{QStringLiteral("BROCAS|3"), QStringLiteral("PREGOS|5")}));
}

TEST_F(Analises, ContagemDeEstoque)
{
    EstadoLogin().CasasQtd = 2;
    produto(1, QStringLiteral("PARAFUSO"), 1.005);
    produto(2, QStringLiteral("PORCA"), 2.005, QStringLiteral("00"), 0, 10);
    produto(3, QStringLiteral("ARRUELA"), 0.333);
    produto(4, QStringLiteral("PREGO"), 7);
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'A''1' WHERE cdProduto IN (1, 2, 3)"));
    sql(QStringLiteral("UPDATE Produto SET dsPrateleira = 'B2' WHERE cdProduto = 4"));
    FiltroContagem f;
    f.agrupar = FiltroContagem::Prateleira;
    const QList<ItemContagem> itens = itensContagem(db(), f);
    ASSERT_EQ(itens.size(), 2);
    EXPECT_EQ(itens[0].valor, QStringLiteral("A'1"));
    f.ordem = FiltroContagem::Descricao;
    const QList<QSqlRecord> r = linhas(consultaContagem(db(), f, {QStringLiteral("A'1")}));
    QStringList nomes;
    TotalContagem total;
    for (const QSqlRecord& l : r) {
        nomes << l.value(QStringLiteral("nmProduto")).toString();
        total.soma(l.value(QStringLiteral("nrQtdReal")).toDouble());
    }
    EXPECT_EQ(nomes, (QStringList{"ARRUELA", "PARAFUSO", "PORCA"}));
    // With two decimals configured the sheet prints 0,333, 1,005 and 2,005: the total is their sum.
    EXPECT_EQ(total.texto(), QStringLiteral("3,343"));

    // A second sheet on the same connection takes only its own values.
    f.agrupar = FiltroContagem::TodosProdutos;
    EXPECT_EQ(linhas(consultaContagem(db(), f, {QStringLiteral("4"), QStringLiteral("2")})).size(), 2);

    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('01', 'C')"));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'FERRAGENS')"));
    sql(QStringLiteral("UPDATE Produto SET cdPessoa_1 = 9, dsCodTributacao = '01', cdGrupo = 1, vlAtacado = 8"));
    const struct { double aumento, varejo, atacado; } casos[] = {{10, 11, 8.8}, {0, 10, 8}};
    for (const auto& c : casos) {
        const QList<QSqlRecord> t = linhas(consultaTabelaPreco(9, c.aumento, FiltroContagem::Codigo));
        ASSERT_EQ(t.size(), 4);
        EXPECT_NEAR(t[1].value(QStringLiteral("Varejo")).toDouble(), c.varejo, 1e-9) << c.aumento;
        EXPECT_NEAR(t[1].value(QStringLiteral("Atacado")).toDouble(), c.atacado, 1e-9) << c.aumento;
    }
}

namespace {

// A sale issued today, at any hour, is in the current month's sales of the purchase analysis.
TEST_F(Analises, AnaliseParaCompraContaAVendaDeHoje)
{
    const QDate hoje(2026, 12, 10);
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    produto(1, QStringLiteral("ARROZ"), 3);
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdMinima = 10, nrQtdMaxima = 20 WHERE cdProduto = 1"));
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S) VALUES ('V1', 1, 'E', :D, :D)"),
        {{"D", QDateTime(hoje, QTime(15, 30))}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) VALUES ('V1', 1, 'E', 1, 4, 1)"));
    const QList<QSqlRecord> r = linhas(consultaAnaliseCompra(FiltroAnaliseCompra(), hoje));
    ASSERT_EQ(r.size(), 1);
    EXPECT_DOUBLE_EQ(r[0].value(QStringLiteral("Mês1")).toDouble(), 4);
}

} // namespace

namespace {

// The twelve months end at the last moment of the previous month's last day: a sale on that day in
// the afternoon counts.
TEST_F(Analises, GiroDozeMesesContaOUltimoDiaInteiro)
{
    const QDate hoje(2026, 12, 10);
    produto(1, QStringLiteral("ARROZ"), 0);
    sql(QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, dtEmissao, Dt_Efefiva_E_S) VALUES ('V1', 1, 'E', :D, :D)"),
        {{"D", QDateTime(QDate(2026, 11, 30), QTime(15, 30))}});
    sql(QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdProduto, nrQtd, vlUnitario) VALUES ('V1', 1, 'E', 1, 24, 1)"));
    const QList<LinhaGiro12Meses> r = giro12Meses(db(), FiltroGiro12Meses(), hoje);
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0].giro, 1);
    EXPECT_DOUBLE_EQ(r[0].media, 2);
}

} // namespace

namespace {

// A product without reference, supplier or maker lists in the same place on both engines (each
// engine puts an unordered NULL at its own end): an empty reference sorts first as an empty text,
// a product without supplier heads the supplier grouping, and ties go by code.
TEST_F(Analises, AnaliseParaCompraOrdenaOsVaziosIgualNosDoisBancos)
{
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor) VALUES ('01', 'C', 18)"));
    const struct { int codigo; const char* referencia; int fornecedor; } produtos[] = {{1, "B", 5}, {2, "Z", 0}, {3, nullptr, 5}, {4, "A", 5}};
    for (const auto& p : produtos) {
        produto(p.codigo, QStringLiteral("PRODUTO %1").arg(p.codigo), 0);
        sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = '01', nrQtdMaxima = 10, dsReferencia = :R, cdPessoa = :F, cdPessoa_1 = :F "
                           "WHERE cdProduto = :P"),
            {{"R", p.referencia ? QVariant(QString::fromLatin1(p.referencia)) : QVariant(QMetaType(QMetaType::QString))},
             {"F", p.fornecedor ? QVariant(p.fornecedor) : QVariant(QMetaType(QMetaType::Int))},
             {"P", p.codigo}});
    }
    using F = FiltroAnaliseCompra;
    const struct { F::Agrupamento agrupamento; F::Ordem ordem; QList<int> codigos; } casos[] = {
        {F::NaoAgrupar, F::Referencia, {3, 4, 1, 2}},
        {F::Fornecedor, F::Referencia, {2, 3, 4, 1}},
        {F::Fabricante, F::Reposicao, {2, 1, 3, 4}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(int(c.agrupamento) * 10 + int(c.ordem));
        F f;
        f.agrupamento = c.agrupamento;
        f.ordem = c.ordem;
        QList<int> codigos;
        for (const QSqlRecord& r : linhas(consultaAnaliseCompra(f, QDate(2026, 12, 10))))
            codigos << r.value(QStringLiteral("CÓDIGO")).toInt();
        EXPECT_EQ(codigos, c.codigos);
    }
}

} // namespace
