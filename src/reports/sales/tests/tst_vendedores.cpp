// The salesman reports (by customer, best customers, summary by salesman, commissions by group and
// manufacturer) on a fixture month.
#include "LojaTeste.h"
#include "reports/sales/vendedores/FiltroProdutos.h"
#include "reports/sales/vendedores/ConsultaLucratividade.h"
#include "reports/sales/vendedores/VendasVendedor.h"
#include "reports/sales/acompanhamento/NaoVendidos.h"
#include "frame/store/ListasFiltro.h"

#include <QSet>

using namespace zv::relvendas;

class Vendedores : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        // Customers: 300 without wholesale flag, 301 retail "N", 302 wholesale "S", 304 a second
        // "CLIENTE UM".
        insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 304}, {QStringLiteral("nmPessoa"), QStringLiteral("CLIENTE UM")},
                                          {QStringLiteral("Ser"), QStringLiteral("C")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        insere(QStringLiteral("Cliente"), {{QStringLiteral("cdPessoa"), 304}});
        zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET dsAtacado = 'N' WHERE cdPessoa = 301"));
        zv::db::executa(db(), QStringLiteral("UPDATE Cliente SET dsAtacado = 'S' WHERE cdPessoa = 302"));
        // Staff: 400 salesman (rates 2 and 3), 403 cashier, 404 mechanic, 405 salesman who sells nothing.
        insere(QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 3}, {QStringLiteral("nmCargo"), QStringLiteral("CAIXA")}});
        insere(QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 4}, {QStringLiteral("nmCargo"), QStringLiteral("MECANICO")}});
        for (auto [cd, nome, cargo] : {std::tuple{403, "CAIO", 3}, std::tuple{404, "MARIO", 4}, std::tuple{405, "ZECA", 1}}) {
            insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                              {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
            insere(QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmFuncionario"), QString::fromLatin1(nome)},
                                                   {QStringLiteral("cdCargo"), cargo}});
        }
        zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET vlComissao = 2, vlComAtacado = 3 WHERE cdPessoa = 400"));
        zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET vlComissao = 0 WHERE cdPessoa = 200"));
        zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET vlComissao = 10 WHERE cdPessoa = 100"));
        zv::db::executa(db(), QStringLiteral("UPDATE Produto SET cdPessoa_1 = 100 WHERE cdProduto = 4"));
        zv::db::executa(db(), QStringLiteral("UPDATE Grupo SET vlComissao = 5 WHERE cdGrupo = 2"));
    }

    // A launch of `vendedor` in March 2026 with one item; the launch's value is the item's unless
    // given, returns carry AIDF "0.00".
    void venda(const QString& numero, int cliente, const QString& especie, int dia, int produto, double qtd, double unitario,
               int vendedor = 400, QVariant valor = {}, QVariant cancelado = {})
    {
        lancamento(numero, cliente, especie, QDate(2026, 3, dia), {{produto, qtd, unitario}},
                   {{QStringLiteral("cdComissao"), vendedor}, {QStringLiteral("vlValor"), valor.isValid() ? valor : QVariant(qtd * unitario)},
                    {QStringLiteral("vlDesconto"), 0.0}, {QStringLiteral("AIDF"), QStringLiteral("0.00")},
                    {QStringLiteral("dsCancelado"), cancelado}, {QStringLiteral("Dt_Efefiva_E_S"), QDate(2026, 3, dia)}});
        zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET vlUnitario_Bruto = vlUnitario, vlUnitario_Desc = vlUnitario"
                                             " WHERE dsLancamento = :l"),
                        {{"l", numero}});
    }
    static FiltroVendedor filtro(int vendedor, int tipo = 0)
    {
        return FiltroVendedor{QDate(2026, 3, 1), QDate(2026, 3, 31), vendedor, QStringLiteral("VENDEDOR"), tipo};
    }
    static double val(const zv::Currency& c) { return c.paraDouble(); }
};

TEST_F(Vendedores, ResumoPorVendedorVarejoLancamentoDeValorZeroEDevolucoes)
{
    venda(QStringLiteral("SEMFLAG"), 300, QStringLiteral("E"), 2, 1, 2, 2);
    venda(QStringLiteral("VAREJO"), 301, QStringLiteral("F"), 3, 1, 1, 3);
    venda(QStringLiteral("ATACADO"), 302, QStringLiteral("E"), 4, 1, 5, 10);
    // A launch recorded with value 0: no discount share, no division by zero.
    venda(QStringLiteral("ZERO"), 300, QStringLiteral("E"), 5, 4, 1, 5, 400, 0.0);
    // Returns above the retail sales.
    venda(QStringLiteral("DEV"), 300, QStringLiteral("G"), 6, 1, 10, 2);
    venda(QStringLiteral("CAIXA"), 300, QStringLiteral("E"), 7, 1, 1, 1, 403);
    venda(QStringLiteral("MEC"), 300, QStringLiteral("E"), 8, 1, 1, 1, 404);

    const ResumoVendedores r = resumoVendedores(filtro(0, 2));
    QStringList nomes;
    for (const auto& l : r.linhas)
        nomes << l.nome + (l.visivel ? QString() : QStringLiteral("-"));
    // The mechanic is never listed; the salesman without sales is listed hidden ("Listados" counts him).
    EXPECT_EQ(nomes, (QStringList{"CAIO", "JOSE", "ZECA-"}));
    const LinhaResumoVendedor& jose = r.linhas[1];
    // Retail: the customer flagged "N" and the one without flag count, the wholesale one does not.
    EXPECT_DOUBLE_EQ(val(jose.valorLiquido), 4 + 3 + 5);
    EXPECT_DOUBLE_EQ(val(jose.vendas), 4 + 3 + 5);
    EXPECT_DOUBLE_EQ(jose.itens, 4);
    EXPECT_DOUBLE_EQ(val(jose.devolucoes), 20);
    EXPECT_DOUBLE_EQ(val(jose.liquido), -8);
    EXPECT_TRUE(jose.devolucaoVermelha);
    EXPECT_DOUBLE_EQ(val(r.totalVendas), 13);
    EXPECT_DOUBLE_EQ(val(r.totalLiquido), -7);

    // Wholesale only the "S" customer; a chosen mechanic finds nothing.
    const ResumoVendedores a = resumoVendedores(filtro(400, 1));
    ASSERT_EQ(a.linhas.size(), 1);
    EXPECT_DOUBLE_EQ(val(a.linhas[0].vendas), 50);
    EXPECT_DOUBLE_EQ(val(a.linhas[0].devolucoes), 0);
    EXPECT_FALSE(resumoVendedorVazio(filtro(400, 1), a));
    const ResumoVendedores m = resumoVendedores(filtro(404));
    EXPECT_TRUE(m.linhas.isEmpty());
    EXPECT_TRUE(resumoVendedorVazio(filtro(404), m));
}

TEST_F(Vendedores, PorClienteEMelhoresClientes)
{
    venda(QStringLiteral("V1"), 300, QStringLiteral("E"), 2, 1, 2, 2);
    venda(QStringLiteral("V2"), 304, QStringLiteral("E"), 3, 1, 1, 3);
    venda(QStringLiteral("V3"), 300, QStringLiteral("X"), 4, 1, 1, 1);
    venda(QStringLiteral("ZERO"), 301, QStringLiteral("E"), 5, 1, 1, 7, 400, 0.0);
    venda(QStringLiteral("DEV"), 300, QStringLiteral("G"), 6, 1, 1, 2);
    venda(QStringLiteral("DEVC"), 300, QStringLiteral("G"), 7, 1, 1, 2, 400, {}, QStringLiteral("S"));
    venda(QStringLiteral("GAR"), 302, QStringLiteral("K"), 8, 1, 1, 9);
    venda(QStringLiteral("NOTA"), 300, QStringLiteral("F"), 9, 1, 1, 1, 401);
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsLancamento_1 = 'V1' WHERE dsLancamento = 'NOTA'"));

    QStringList linhasCliente;
    for (const auto& l : linhas(consultaPorCliente(filtro(400)).abre()))
        linhasCliente << QStringLiteral("%1 %2 %3").arg(txt(l, "dsLancamento"), txt(l, "dsStatus")).arg(num(l, "Valor"));
    // The cancelled return is not listed; the launch of value 0 keeps its items' value.
    EXPECT_EQ(linhasCliente, (QStringList{"V1 Venda 4", "V2 Venda 3", "V3 Venda 1", "ZERO Venda 7", "DEV Devolução 2",
                                          "GAR Garantia Saída 9"}));
    EXPECT_EQ(notaDoLancamento(QStringLiteral("V1")), QStringLiteral("NOTA"));
    EXPECT_TRUE(notaDoLancamento(QStringLiteral("V2")).isEmpty());

    // Two customers named "CLIENTE UM" print on two lines, best first.
    QStringList melhores;
    for (const auto& l : linhas(consultaMelhoresClientes(filtro(400)).abre()))
        melhores << QStringLiteral("%1 %2").arg(txt(l, "nmPessoa")).arg(num(l, "Valor"));
    EXPECT_EQ(melhores, (QStringList{"EMPRESA DOIS 7", "CLIENTE UM 5", "CLIENTE UM 3"}));
}

TEST_F(Vendedores, ComissaoPorFabricanteEGrupo)
{
    venda(QStringLiteral("F1"), 300, QStringLiteral("E"), 2, 1, 3, 3.33);
    venda(QStringLiteral("F2"), 301, QStringLiteral("E"), 3, 4, 1, 10);
    venda(QStringLiteral("F3"), 302, QStringLiteral("E"), 4, 1, 1, 100);
    venda(QStringLiteral("R1"), 300, QStringLiteral("G"), 5, 4, 2, 10);

    struct Caso {
        int tipo;
        bool porFabricante;
        QStringList esperado; // name vendas devol diferenca taxa comissao
        double comissao;
    };
    for (const Caso& c : {
             // Manufacturer 200 has rate 0 and takes the salesman's (2; wholesale 3).
             Caso{0, true, {"FABRICA X 109.99 0 109.99 2 2.2", "FORNECEDOR A 10 20 -10 10 -1"}, 1.2},
             Caso{2, true, {"FORNECEDOR A 10 20 -10 10 -1", "FABRICA X 9.99 0 9.99 2 0.2"}, -0.8},
             Caso{1, true, {"FABRICA X 100 0 100 3 3"}, 3},
             // Groups: BEBIDAS without a rate, LIMPEZA 5 %.
             Caso{2, false, {"BEBIDAS 9.99 0 9.99 0 0", "LIMPEZA 10 20 -10 5 -0.5"}, -0.5},
         }) {
        const ResumoComissoes r = resumoComissoes(filtro(400, c.tipo), c.porFabricante);
        QStringList obtido;
        zv::Currency soma;
        for (const auto& l : r.linhas) {
            obtido << QStringLiteral("%1 %2 %3 %4 %5 %6")
                          .arg(l.nome)
                          .arg(val(l.vendas))
                          .arg(val(l.devolucoes))
                          .arg(val(l.diferenca))
                          .arg(l.taxa)
                          .arg(val(l.comissao));
            soma += l.comissao;
        }
        EXPECT_EQ(obtido, c.esperado) << c.tipo << c.porFabricante;
        // The commission total is the sum of the printed commissions.
        EXPECT_DOUBLE_EQ(val(r.totalComissao), c.comissao) << c.tipo << c.porFabricante;
        EXPECT_EQ(r.totalComissao, soma);
    }
    // A mechanic: his printed service orders (not those where he is the customer) add to his sales.
    venda(QStringLiteral("M1"), 300, QStringLiteral("E"), 9, 1, 1, 4, 404);
    insere(QStringLiteral("Orcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("cdPessoa"), 300},
                                         {QStringLiteral("dtEmissao"), QDate(2026, 3, 10)}, {QStringLiteral("dsImpresso"), QStringLiteral("S")},
                                         {QStringLiteral("nrObjeto"), 7}});
    insere(QStringLiteral("IteOrcamento"), {{QStringLiteral("nrOrcamento"), 1}, {QStringLiteral("cdIteLcto"), 1}, {QStringLiteral("cdProduto"), 4},
                                            {QStringLiteral("nrQtd"), 2.0}, {QStringLiteral("vlPreco"), 10.0}, {QStringLiteral("valorDesconto"), 1.0},
                                            {QStringLiteral("dsSituacao"), QStringLiteral("A")}, {QStringLiteral("cdComissao"), 404}});
    FiltroVendedor mecanico = filtro(404);
    mecanico.cargo = QStringLiteral("MECANICO");
    const ResumoComissoes m = resumoComissoes(mecanico, false);
    ASSERT_EQ(m.linhas.size(), 2);
    EXPECT_EQ(m.linhas[0].nome, QStringLiteral("BEBIDAS"));
    EXPECT_DOUBLE_EQ(val(m.linhas[0].vendas), 4);
    EXPECT_EQ(m.linhas[1].nome, QStringLiteral("LIMPEZA"));
    EXPECT_DOUBLE_EQ(val(m.linhas[1].vendas), 18);
    EXPECT_DOUBLE_EQ(val(m.totalComissao), 0.9);
    // The post typed in another case and with its accent is the same post.
    mecanico.cargo = QStringLiteral("Mecânico");
    EXPECT_DOUBLE_EQ(val(resumoComissoes(mecanico, false).totalComissao), 0.9);

    const ResumoComissoes f = resumoComissoes(filtro(400), true);
    EXPECT_EQ(f.qtdVendas, 3);
    EXPECT_DOUBLE_EQ(f.qtdItens, 5);
    // The salesman's figures take every sale of the period: 119.99 over 3 launches.
    EXPECT_DOUBLE_EQ(val(f.ticketMedio), 40);
    EXPECT_DOUBLE_EQ(f.percentualDevolucoes, 16.67);
}

// A buyer without a customer record (an employee, 401) counts in the line values and returns
// while every kind of buyer is asked for; the wholesale and retail kinds need the record.
TEST_F(Vendedores, ComissaoComCompradorSemCadastroDeCliente)
{
    venda(QStringLiteral("C1"), 300, QStringLiteral("E"), 2, 1, 1, 10);
    venda(QStringLiteral("C2"), 401, QStringLiteral("E"), 3, 1, 1, 5);
    venda(QStringLiteral("C3"), 300, QStringLiteral("E"), 4, 4, 1, 20);
    venda(QStringLiteral("D1"), 401, QStringLiteral("G"), 5, 4, 1, 2);

    struct Caso {
        int tipo;
        bool porFabricante;
        QStringList esperado; // name vendas devol
    };
    for (const Caso& c : {
             Caso{0, true, {"FORNECEDOR A 20 2", "FABRICA X 15 0"}},
             Caso{2, true, {"FORNECEDOR A 20 0", "FABRICA X 10 0"}},
             // The group value reads customers only; the returns follow the kind.
             Caso{0, false, {"BEBIDAS 10 0", "LIMPEZA 20 2"}},
             Caso{2, false, {"BEBIDAS 10 0", "LIMPEZA 20 0"}},
         }) {
        QStringList obtido;
        for (const auto& l : resumoComissoes(filtro(400, c.tipo), c.porFabricante).linhas)
            obtido << QStringLiteral("%1 %2 %3").arg(l.nome).arg(val(l.vendas)).arg(val(l.devolucoes));
        EXPECT_EQ(obtido, c.esperado) << c.tipo << c.porFabricante;
    }
}

// A post's name means the same in any case: a salesman whose post is typed "Vendedor" (406) is
// listed beside the fixture's "VENDEDOR" (400) by every salesman list and summary of the reports.
TEST_F(Vendedores, CargoDoVendedorEmQualquerCaixa)
{
    insere(QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 5}, {QStringLiteral("nmCargo"), QStringLiteral("Vendedor")}});
    insere(QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 406}, {QStringLiteral("nmPessoa"), QStringLiteral("LUIZ")},
                                      {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    insere(QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), 406}, {QStringLiteral("nmFuncionario"), QStringLiteral("LUIZ")},
                                           {QStringLiteral("cdCargo"), 5}});
    venda(QStringLiteral("L1"), 300, QStringLiteral("E"), 2, 1, 1, 10, 406);

    const auto codigos = [](std::unique_ptr<zv::db::Consulta> q, int coluna) {
        QSet<int> r;
        q->executa();
        while (q->proxima())
            r << q->valor(coluna).toInt();
        return r;
    };
    const auto daLista = [](const ListasFiltro::Itens& itens) {
        QSet<int> r;
        for (const auto& [nome, codigo] : itens)
            r << codigo;
        return r;
    };
    QSet<int> resumo;
    for (const auto& l : resumoVendedores(filtro(0)).linhas)
        resumo << l.codigo;
    struct Caso {
        const char* lista;
        QSet<int> obtidos;
    };
    for (const Caso& c : {
             Caso{"salesman sales screen", codigos(consultaListaVendedores().cria(db()), 0)},
             Caso{"summary by salesman", resumo},
             Caso{"customers who did not buy", codigos(consultaNomesNaoCompraram(FiltroNaoCompraram::Vendedor).cria(db()), 1)},
             Caso{"customers by route", daLista(ListasFiltro::vendedoresRota(db()))},
             Caso{"card sales", daLista(ListasFiltro::vendedoresDoCargo(db()))},
         }) {
        EXPECT_TRUE(c.obtidos.contains(400)) << c.lista;
        EXPECT_TRUE(c.obtidos.contains(406)) << c.lista;
    }
    const ResumoVendedores r = resumoVendedores(filtro(406));
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_DOUBLE_EQ(val(r.linhas.first().vendas), 10);
}

TEST_F(Vendedores, LucratividadeMensalFechaComOLucroBruto)
{
    // Cost recorded at the sale (3), and two items sold without recorded cost: quantity × final
    // cost (3.5 and 4).
    venda(QStringLiteral("A"), 300, QStringLiteral("E"), 2, 1, 2, 5);
    zv::db::executa(db(), QStringLiteral("UPDATE IteLcto SET nrCustoVenda = 3 WHERE dsLancamento = 'A'"));
    venda(QStringLiteral("B"), 300, QStringLiteral("F"), 3, 4, 1, 10);
    lancamento(QStringLiteral("C"), 300, QStringLiteral("E"), QDate(2026, 10, 9), {{3, 1, 10}});
    venda(QStringLiteral("CANC"), 300, QStringLiteral("E"), 4, 1, 9, 9, 400, {}, QStringLiteral("S"));
    venda(QStringLiteral("X"), 300, QStringLiteral("X"), 4, 1, 9, 9);
    lancamento(QStringLiteral("OUTRO"), 300, QStringLiteral("E"), QDate(2025, 3, 9), {{3, 1, 10}});

    const Lucratividade r = lucratividade(FiltroLucratividade{2026, -1, -1, -1});
    EXPECT_DOUBLE_EQ(val(r.vendas), 30);
    EXPECT_DOUBLE_EQ(val(r.custo), 10.5);
    EXPECT_DOUBLE_EQ(val(r.lucro), 19.5);
    // The pie (per month) and the group bars add up to "Lucro Bruto".
    zv::Currency pizza, barras;
    QList<int> meses;
    for (const auto& m : r.meses) {
        pizza += m.lucro;
        meses << m.mes;
    }
    for (const auto& [nome, lucro] : r.lucroPorGrupo)
        barras += lucro;
    EXPECT_EQ(pizza, r.lucro);
    EXPECT_EQ(barras, r.lucro);
    EXPECT_EQ(meses, (QList<int>{3, 10}));
    ASSERT_EQ(r.lucroPorGrupo.size(), 2);
    EXPECT_EQ(r.lucroPorGrupo[0].first, QStringLiteral("LIMPEZA"));
    EXPECT_DOUBLE_EQ(val(r.lucroPorGrupo[0].second), 6.5);
    EXPECT_DOUBLE_EQ(val(r.lucroPorGrupo[1].second), 13);

    // Month, group and product narrow the rows.
    for (const auto& [filtro, vendas] : {std::pair{FiltroLucratividade{2026, 10, -1, -1}, 10.0},
                                         std::pair{FiltroLucratividade{2026, -1, 1, -1}, 20.0},
                                         std::pair{FiltroLucratividade{2026, 3, -1, 4}, 10.0},
                                         std::pair{FiltroLucratividade{2024, -1, -1, -1}, 0.0}})
        EXPECT_DOUBLE_EQ(val(lucratividade(filtro).vendas), vendas) << filtro.mes << filtro.grupo << filtro.produto;
}

TEST(FiltrosProdutos, LinhaDosFiltros)
{
    FiltrosProduto todos;
    FiltrosProduto escolhidos{false, 1, QStringLiteral("BEBIDAS"), 10, QStringLiteral("REFRIGERANTES"), true, 3, QStringLiteral("CAFE"),
                              100, QStringLiteral("FORNECEDOR A")};
    todos.comProduto = true;
    // Unticked, active and inactive products are listed alike: no active-state words.
    for (const auto& [f, linha] :
         {std::pair{todos, QStringLiteral("Somente produtos ativos, Todos Grupos, Todos SubGrupos, Todos Produtos, Todos Fornecedores.")},
          std::pair{escolhidos, QStringLiteral("Grupo: BEBIDAS, SubGrupo: REFRIGERANTES, Produto: CAFE, Fornecedor: FORNECEDOR A; ")}})
        EXPECT_EQ(linhaFiltros(f), linha);
    for (const auto& [texto, codigo] : {std::pair{"AGUA | 12", 12}, std::pair{"<<Todos>>", -1}, std::pair{"AGUA", -1}, std::pair{"X | y", -1}})
        EXPECT_EQ(codigoDoCombo(QString::fromLatin1(texto)), codigo) << texto;
}

// Each launch is a line of its own: two customers of one name with a launch of one number, and an
// invoice and an order of one number, day and value (the second was lost from the sales).
TEST_F(Vendedores, PorClienteUmaLinhaPorLancamento)
{
    venda(QStringLiteral("N1"), 304, QStringLiteral("E"), 2, 1, 1, 6);
    venda(QStringLiteral("N1"), 300, QStringLiteral("E"), 2, 1, 1, 5);
    venda(QStringLiteral("N2"), 300, QStringLiteral("F"), 3, 1, 1, 5);
    venda(QStringLiteral("N2"), 300, QStringLiteral("E"), 3, 1, 1, 5);
    QStringList linhasCliente;
    for (const auto& l : linhas(consultaPorCliente(filtro(400)).abre()))
        linhasCliente << QStringLiteral("%1 %2 %3").arg(txt(l, "dsLancamento"), txt(l, "dsStatus")).arg(num(l, "Valor"));
    EXPECT_EQ(linhasCliente, (QStringList{"N1 Venda 5", "N1 Venda 6", "N2 Venda 5", "N2 Venda 5"}));
}

// A sale of 70,00 sold for 60,00: a discount in whole reais is shared over the items as one of
// cents is (SQLite keeps both values as integers and must not divide them as integers).
TEST_F(Vendedores, DescontoEmReaisInteirosReduzOValorLiquido)
{
    venda(QStringLiteral("D1"), 300, QStringLiteral("E"), 2, 4, 1, 70);
    zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET vlValor = 70, vlDesconto = 10 WHERE dsLancamento = 'D1'"));
    const ResumoComissoes r = resumoComissoes(filtro(400), true);
    ASSERT_EQ(r.linhas.size(), 1);
    EXPECT_EQ(r.linhas[0].nome, QStringLiteral("FORNECEDOR A"));
    EXPECT_DOUBLE_EQ(val(r.linhas[0].vendas), 60);
    EXPECT_DOUBLE_EQ(val(r.totalComissao), 6);
    QStringList porCliente;
    for (const auto& l : linhas(consultaPorCliente(filtro(400)).abre()))
        porCliente << QStringLiteral("%1 %2").arg(txt(l, "dsLancamento")).arg(num(l, "Valor"));
    EXPECT_EQ(porCliente, QStringList{"D1 60"});
    QStringList melhores;
    for (const auto& l : linhas(consultaMelhoresClientes(filtro(400)).abre()))
        melhores << QStringLiteral("%1").arg(num(l, "Valor"));
    EXPECT_EQ(melhores, QStringList{"60"});
}

// Every salesman report beside a cancelled twin: a sale, a return and an NF-e of the same customer,
// product, day and value as live ones, but cancelled, change no line, figure or total of any of
// them (an order turned into an invoice, "G", still counts once).
TEST_F(Vendedores, DocumentosCanceladosNaoContamEmNenhumRelatorio)
{
    venda(QStringLiteral("V1"), 300, QStringLiteral("E"), 2, 4, 1, 10);
    venda(QStringLiteral("X1"), 301, QStringLiteral("X"), 3, 1, 2, 3.33);
    venda(QStringLiteral("R1"), 300, QStringLiteral("G"), 5, 4, 1, 10);
    venda(QStringLiteral("G1"), 302, QStringLiteral("F"), 6, 1, 1, 100, 400, {}, QStringLiteral("G"));
    const auto fotografia = [this] {
        QStringList r;
        for (int tipo : {0, 1, 2}) {
            for (const char* nome : {"cliente", "melhores"}) {
                auto c = QByteArray(nome) == "cliente" ? consultaPorCliente(filtro(400, tipo)) : consultaMelhoresClientes(filtro(400, tipo));
                for (const auto& l : linhas(c.abre()))
                    r << QStringLiteral("%1 %2 %3").arg(QLatin1String(nome)).arg(tipo).arg(num(l, "Valor"));
            }
            for (bool fabricante : {true, false}) {
                const ResumoComissoes m = resumoComissoes(filtro(400, tipo), fabricante);
                for (const auto& l : m.linhas)
                    r << QStringLiteral("comissao %1 %2 %3 %4 %5").arg(tipo).arg(l.nome).arg(val(l.vendas)).arg(val(l.devolucoes)).arg(val(l.comissao));
                r << QStringLiteral("totais %1 %2 %3 %4 %5").arg(tipo).arg(val(m.totalVendas)).arg(val(m.totalDevolucoes))
                         .arg(m.qtdVendas).arg(val(m.ticketMedio));
            }
            const ResumoVendedores v = resumoVendedores(filtro(0, tipo));
            for (const auto& l : v.linhas)
                r << QStringLiteral("resumo %1 %2 %3 %4").arg(tipo).arg(l.codigo).arg(val(l.vendas)).arg(val(l.devolucoes));
            r << QStringLiteral("resumo %1 %2 %3").arg(tipo).arg(val(v.totalVendas)).arg(val(v.totalDevolucoes));
        }
        return r;
    };
    const QStringList vivos = fotografia();
    ASSERT_FALSE(vivos.isEmpty());
    for (const auto& [numero, cliente, especie, produto, qtd, unitario] :
         {std::tuple{"V1C", 300, "E", 4, 1.0, 10.0}, std::tuple{"X1C", 301, "X", 1, 2.0, 3.33}, std::tuple{"R1C", 300, "G", 4, 1.0, 10.0}})
        venda(QString::fromLatin1(numero), cliente, QString::fromLatin1(especie), 2, produto, qtd, unitario, 400, {}, QStringLiteral("S"));
    // A cancelled line of a live sale counts nowhere either.
    zv::db::executa(db(), QStringLiteral("INSERT INTO IteLcto (dsLancamento, cdPessoa, dsStatus, cdIteLcto, cdProduto, nrQtd, vlUnitario, "
                                         "vlUnitario_Bruto, vlUnitario_Desc, dsCancelado) "
                                         "VALUES ('V1', 300, 'E', '2', 4, 5, 10, 10, 10, 'S')"));
    EXPECT_EQ(fotografia(), vivos);
}
