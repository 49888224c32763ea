/*
 * Checks the printed commission reports against amounts worked out by hand. Each test takes the
 * scenario's sales, gives a report form its captions, options and query (the payment statement
 * takes computed values instead), and runs Preview() through previa(). The result is then read by
 * element name with textosDe(), which lists the texts printed for that element in order. Options
 * and data have to be set before Preview(), and the row order of the queries decides the order of
 * the expected lists.
 */
#include "TesteComissao.h"
#include "payables/comissao/FrrmRelSiteticoKeldor.h"
#include "payables/comissao/RelComissao.h"
#include "payables/comissao/RelComissaoSintetico.h"
#include "payables/comissao/RelExtratoComissao.h"

using namespace zv::teste;

namespace {

class RelatoriosComissao : public TesteComissao {
protected:
    // GoogleTest runs this before each test, so the lancamento, caixa, pessoa and sql calls inside
    // a test add to or change the scenario made here.
    void SetUp() override
    {
        TesteComissao::SetUp();
        cenario();
    }
};

// The sales of the month as a detailed list: V1 100,00, V2 50,00, V3 100,00, V4 200,00.
const char* const SqlVendas = "SELECT L.cdPessoa AS Código, P.nmPessoa AS Nome, L.dtEmissao AS dtdata, L.dsLancamento AS dsDocumento, "
                              "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtPagamento, L.vlValor AS vlValor, "
                              "L.vlComissao AS Comissao, '' AS dsObservacao FROM Lancto L "
                              "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa WHERE L.dsStatus = 'E' ORDER BY L.dsLancamento";

} // namespace

TEST_F(RelatoriosComissao, SupervisorEAuxiliarSoParaTodosOsVendedores)
{
    struct Caso {
        const char* dados;
        bool todos;
        const char* supervisor; // empty: not printed
        const char* auxiliar;
    };
    // A salesperson named with "todos" does not make the list one of every salesperson.
    const Caso casos[] = {{"Nome: <<Todos>>          Período 01/05/2024 a 31/05/2024", true, "13,50", "6,75"},
                          {"Nome: JOSE DE TODOS OS SANTOS          Período 01/05/2024 a 31/05/2024", false, "", ""}};
    for (const Caso& c : casos) {
        TFrmRelComissao rel;
        rel.QRLblTitulo->texto = u("Relatório de Comissões pelas Vendas V");
        rel.QrlDados->texto = u(c.dados);
        rel.TodosVendedores = c.todos;
        // SqlVendas sorts by launch, so one printed text per sale comes out in the order V1, V2,
        // V3, V4.
        rel.ADOQryRelDados.prepara(u(SqlVendas)).executa();
        const auto m = previa([&] { rel.Preview(); }, u("comissao_supervisor.png"));
        ASSERT_NE(m, nullptr);
        // 100,00 + 50,00 + 100,00 + 200,00. The total is the same in both cases; only the
        // supervisor and assistant parts depend on the list being one of every salesperson.
        EXPECT_EQ(m->textosDe(u("QRExpr6")), QStringList{u("450,00")}) << c.dados;
        // The commissions behind it are 5,00 + 2,00 + 4,00 + 10,00.
        EXPECT_EQ(m->textosDe(u("QRExpr7")), QStringList{u("21,00")});
        // 3 % of "Faturamento:" and half of that.
        EXPECT_EQ(m->textosDe(u("QrlSupervisor")).join(u("")), u(c.supervisor)) << c.dados;
        // Joining an empty list gives an empty string, so an element that was not printed compares
        // equal to the empty text in the table. With every salesperson it is 450,00 x 3 % = 13,50,
        // and half of that is 6,75.
        EXPECT_EQ(m->textosDe(u("QrlAuxiliar")).join(u("")), u(c.auxiliar)) << c.dados;
        EXPECT_EQ(m->textosDe(u("QRLabel12")).isEmpty(), !c.todos);
        // The percentage column: commission over value.
        EXPECT_EQ(m->textosDe(u("QRExpr11")), (QStringList{u("5,00"), u("4,00"), u("4,00"), u("5,00")}));
    }
    // Both parts round a half cent up: 3 % of 333,50 is 10,005 and gives 10,01; half of 10,01 is
    // 5,005 and gives 5,01. The assistant's function takes the supervisor's part as its argument,
    // not the sales total.
    EXPECT_EQ(TFrmRelComissao::parteSupervisor(zv::Currency::deTexto(u("333,50"))), zv::Currency::deTexto(u("10,01")));
    EXPECT_EQ(TFrmRelComissao::parteAuxiliar(zv::Currency::deTexto(u("10,01"))), zv::Currency::deTexto(u("5,01")));
}

// The title alone switches the captions, as both cases print the same sales. "(DEVOLUÇÃO)" brings
// the captions for returns, while "(Devoluções)" keeps the ordinary ones, so rewording a title can
// change what is printed under it.
TEST_F(RelatoriosComissao, TituloDeDevolucaoTrocaAsLegendas)
{
    const struct {
        const char* titulo;
        const char* faturamento;
        const char* comissao;
    } casos[] = {{"Relatório de Comissões (DEVOLUÇÃO) ", "Total das Devoluções:", "Valor da Devolução..:"},
                 {"Relatório de Comissões (Devoluções) ", "Faturamento:", "Comissão:"}};
    for (const auto& c : casos) {
        TFrmRelComissao rel;
        rel.QRLblTitulo->texto = u(c.titulo);
        rel.ADOQryRelDados.prepara(u(SqlVendas)).executa();
        const auto m = previa([&] { rel.Preview(); }, u("comissao_devolucao.png"));
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->textosDe(u("QRLabel10")), QStringList{u(c.faturamento)});
        EXPECT_EQ(m->textosDe(u("QRLabel11")), QStringList{u(c.comissao)});
    }
}

// Groups the list by salesperson and takes the percentage from a query column instead of working
// it out from commission and value.
TEST_F(RelatoriosComissao, GrupoPorVendedorComPercentualDaConsulta)
{
    TFrmRelComissao rel;
    rel.agrupaPorVendedor();
    rel.percentualDaColuna(u("percentualComissao"));
    // The last name matches no element of the report: hiding an unknown name must not stop the
    // preview or disturb the others.
    rel.ocultaElementos({"QRExpr4", "QRExpr9", "NaoExiste"});
    // Sorted by salesperson before launch, so each one's sales stand together: V1, V2 and V4 for
    // ANA, then V3 for BETO.
    rel.ADOQryRelDados.prepara(u("SELECT L.cdComissao AS codVendedor, W.nmPessoa AS Vendedor, L.cdPessoa AS Código, "
                                 "P.nmPessoa AS Nome, L.dtEmissao AS dtdata, L.dsLancamento AS dsDocumento, "
                                 "L.dtEmissao AS dtVencimento, L.dtEmissao AS dtPagamento, L.vlValor AS vlValor, "
                                 "L.vlComissao AS Comissao, '' AS dsObservacao, W.vlComissao AS percentualComissao "
                                 "FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
                                 "INNER JOIN Pessoa W ON W.cdPessoa = L.cdComissao WHERE L.dsStatus = 'E' "
                                 "ORDER BY W.nmPessoa, L.dsLancamento"))
        .executa();
    const auto m = previa([&] { rel.Preview(); }, u("comissao_grupo_vendedor.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRExpr12")), (QStringList{u("ANA VENDEDORA"), u("BETO VENDEDOR")}));
    // Group totals: 100,00 + 50,00 + 200,00 for ANA and V3's 100,00 for BETO. The commissions
    // below add up the same way, 5,00 + 2,00 + 10,00 and 4,00.
    EXPECT_EQ(m->textosDe(u("QRExpr13")), (QStringList{u("350,00"), u("100,00")}));
    EXPECT_EQ(m->textosDe(u("QRExpr14")), (QStringList{u("17,00"), u("4,00")}));
    // V2 tells the two sources apart. Its commission over value is 2,00 / 50,00 = 4 %, but the
    // column carries ANA's own rate, so 5,00 is expected in second place.
    EXPECT_EQ(m->textosDe(u("QRExpr11")), (QStringList{u("5,00"), u("5,00"), u("5,00"), u("4,00")}));
    EXPECT_TRUE(m->textosDe(u("QRExpr4")).isEmpty());
}

// One line per salesperson: sales, less the returns of the period, and the commission on what is
// left.
TEST_F(RelatoriosComissao, ResumoPorVendedorComDevolucoesDoPeriodo)
{
    lancamento(u("D2"), 10, u("G"), 21, maio(21), "150", "0", 100);
    lancamento(u("D3"), 10, u("G"), 20, QDate(2024, 6, 1), "70", "0", 100); // after the period
    TFrmRelComissaoSintetico rel;
    // The sales query below has no date condition; these two dates bound the returns the report
    // looks up itself. Without them D3 could not be told from a return of May.
    rel.DtInicial = maio(1);
    rel.DtFinal = maio(31);
    rel.QrlDados->texto = u("Período de 01/05/2024 à 31/05/2024");
    rel.ADOQryRelDados.prepara(u("SELECT L.cdComissao, W.nmPessoa, SUM(L.vlValor) AS vlValor FROM Lancto L "
                                 "INNER JOIN Pessoa W ON W.cdPessoa = L.cdComissao WHERE L.dsStatus = 'E' "
                                 "GROUP BY L.cdComissao, W.nmPessoa ORDER BY 2"))
        .executa();
    const auto m = previa([&] { rel.Preview(); }, u("comissao_resumo_vendedor.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRDBText2")), (QStringList{u("ANA VENDEDORA"), u("BETO VENDEDOR")}));
    // ANA has only the scenario's 30,00, since D3 falls on the day after DtFinal. BETO has the
    // 150,00 of D2.
    EXPECT_EQ(m->textosDe(u("QrlVlDevolucao")), (QStringList{u("30,00"), u("150,00")}));
    // 350,00 - 30,00 and 100,00 - 150,00. The difference is printed negative; only the commission
    // stops at zero.
    EXPECT_EQ(m->textosDe(u("QrlDiferenca")), (QStringList{u("320,00"), u("-50,00")}));
    // ANA at her 5 %; BETO's negative difference earns nothing.
    EXPECT_EQ(m->textosDe(u("QrlComissao")), (QStringList{u("16,00"), u("0,00")}));
    EXPECT_EQ(m->textosDe(u("QrlTotVendas")), QStringList{u("450,00")});
    EXPECT_EQ(m->textosDe(u("QrlTotDevolucoes")), QStringList{u("180,00")});
    // The total keeps BETO's negative difference: 320,00 - 50,00 = 270,00, which is also 450,00 -
    // 180,00. The commission total adds the printed commissions, 16,00 + 0,00, and is not a rate
    // applied to this 270,00.
    EXPECT_EQ(m->textosDe(u("QrlTotDiferenca")), QStringList{u("270,00")});
    EXPECT_EQ(m->textosDe(u("QrlTotComissao")), QStringList{u("16,00")});
}

// Sales by salesperson and product group, with launches of status "G" and "Q" deducted when their
// AIDF is "0.00".
TEST_F(RelatoriosComissao, PorVendedorEGrupoComDevolucoesEGarantias)
{
    pessoa(30, u("FABRICANTE"), u("F"));
    sql(u("UPDATE Produto SET cdPessoa_1 = 30 WHERE cdProduto = 100"));
    // D1 comes from the scenario and counts in this report only once it carries this mark.
    sql(u("UPDATE Lancto SET AIDF = '0.00' WHERE dsLancamento = 'D1'"));
    lancamento(u("Q1"), 10, u("Q"), 20, maio(22), "10", "0", 100, {{u("AIDF"), u("0.00")}});
    lancamento(u("D4"), 10, u("G"), 20, maio(23), "99", "0", 100); // without AIDF "0.00"
    TFormRelSiteticoKeldor rel;
    rel.DtInicial = maio(1);
    rel.DtFinal = maio(31);
    rel.QrlPeriodo->texto = u("Período: 01/05/2024 à 31/05/2024");
    rel.ADOQryRelDados.prepara(u("SELECT L.cdComissao, P.nmPessoa, G.nmGrupo, G.cdGrupo, SUM(I.vlUnitario * I.nrQtd) AS vlvalor "
                                 "FROM Lancto L INNER JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND "
                                 "I.cdPessoa = L.cdPessoa AND I.dsStatus = L.dsStatus "
                                 "INNER JOIN Produto PR ON PR.cdProduto = I.cdProduto INNER JOIN Grupo G ON G.cdGrupo = PR.cdGrupo "
                                 "INNER JOIN Pessoa P ON P.cdPessoa = L.cdComissao WHERE L.dsStatus = 'E' "
                                 "GROUP BY L.cdComissao, G.cdGrupo, G.nmGrupo, P.nmPessoa ORDER BY P.nmPessoa, G.nmGrupo"))
        .executa();
    const auto m = previa([&] { rel.Preview(); }, u("comissao_keldor.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRDBText4")), (QStringList{u("350,00"), u("100,00")}));
    // 30,00 of D1 plus 10,00 of Q1. D4 has no AIDF mark, so its 99,00 stays out although its date
    // and salesperson fit.
    EXPECT_EQ(m->textosDe(u("QrlDevol")), (QStringList{u("40,00"), u("0,00")}));
    EXPECT_EQ(m->textosDe(u("QrlLiquido")), (QStringList{u("310,00"), u("100,00")}));
    // Each salesperson has a single product group here, so the subtotals equal the lines above
    // them.
    EXPECT_EQ(m->textosDe(u("QrlSubDevol")), (QStringList{u("40,00"), u("0,00")}));
    EXPECT_EQ(m->textosDe(u("QrlTotDevol")), QStringList{u("40,00")});
    EXPECT_EQ(m->textosDe(u("QrlTotLiquido")), QStringList{u("410,00")});
}

// The figures are computed first, by calcula() from the database and the filter, and mostra() then
// hands them to the form; this report gets no query from the test.
TEST_F(RelatoriosComissao, ExtratoPorMeioDePagamento)
{
    caixa(u("V4"), 11, u("E"), maio(15), "100", u("Dinheiro"), u("Recebimento de Contas"));
    caixa(u("V1"), 10, u("E"), maio(10), "25", u("Ch a Prazo"));
    zv::pagar::FiltroComissaoGrupo f;
    f.cdComissao = 20;
    f.inicio = maio(1);
    f.fim = maio(31);
    const ValoresExtratoComissao v = ValoresExtratoComissao::calcula(db(), f);
    TFrmExtratoComissao rel;
    rel.QrlDados->texto = u("Nome: ANA VENDEDORA          Período 01/05/2024 a 31/05/2024");
    rel.mostra(v);
    const auto m = previa([&] { rel.Preview(); }, u("comissao_extrato.png"));
    ASSERT_NE(m, nullptr);
    // value(0) gives an empty string when the element was not printed, so a missing label fails
    // the comparison instead of reading past the end of the list.
    const auto valor = [&](const QString& nome) { return m->textosDe(nome).value(0); };
    EXPECT_EQ(valor(u("QrlValor1_1")), u("100,00")); // cash sales
    EXPECT_EQ(valor(u("QrlValor1_2")), u("0,00"));   // no cheques at sight
    EXPECT_EQ(valor(u("QrlValor2_1")), u("25,00"));  // cheques on credit
    EXPECT_EQ(valor(u("QrlValor2_3")), u("200,00")); // "Carteira"
    // 25,00 in cheques on credit + 200,00 in "Carteira".
    EXPECT_EQ(valor(u("Total Parcial_2")), u("225,00"));
    // The 100,00 received on V4, entered above as "Recebimento de Contas".
    EXPECT_EQ(valor(u("QrlValor3_1")), u("100,00"));
    EXPECT_EQ(valor(u("Total Parcial_4")), u("225,00")); // 100,00 + 100,00 + 25,00
}
