// What the product screen reads without its widgets: the code lists of its boxes, the registries a
// new product needs, the code proposed for it, the stored formula as the formula page lists it
// and the values each filter of the print page offers.
#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "products/comum/OpcoesImpressao.h"
#include "products/tela/ApoioTelaProduto.h"
#include "products/tela/FiltrosImpressao.h"
#include "products/tela/FormulaProduto.h"

#include <QStringList>
#include <algorithm>

namespace cp = zv::cadprodutos;

namespace {

// Runs the product screen's lookup functions against a test database and compares what they return
// with exact expected values. The fixture only adds two shortcuts, one running a literal statement
// and one emptying tables; each test then inserts its own few rows, often out of order, so that a
// missing sort or condition shows up as a different list. Tests that compare whole lists or expect
// an empty registry must empty the tables first. The component refusal rule is a plain function of
// its arguments, so its test uses no database.
class ApoioTelaProduto : public zv::teste::TesteBanco {
protected:
    void sql(const QString& comando) { zv::db::executa(db(), comando, {}); }
    // Empties the tables in the order given, so callers name a referring table before the one it
    // refers to: SubGrupo before Grupo, Fornecedor before Pessoa. The name is put into the text
    // because SQL cannot bind a table name as a parameter.
    void limpa(std::initializer_list<const char*> tabelas)
    {
        for (const char* t : tabelas)
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
    }
};

TEST_F(ApoioTelaProduto, ListasDasCaixasEAliquotaDoEstado)
{
    // The schema brings its own rows for some of these tables, such as CodigoST and Estado, and
    // the exact comparisons below would fail if those stayed.
    limpa({"CodigoST", "Aliquotas", "AliquotasIPI", "CodigoStIPI", "Unidade", "Estado"});
    sql(QStringLiteral("INSERT INTO CodigoST (dsSituacaoTributaria, dsDescricao) VALUES "
                       "('060', 'ICMS cobrado anteriormente'), ('000', 'Tributada integralmente'), "
                       "('0500', 'ICMS cobrado por ST'), ('0102', 'Sem permissão de crédito')"));
    sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES ('T2', 'T'), ('I1', 'I'), ('F1', 'F')"));
    sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao) VALUES ('P2'), ('P1')"));
    // '49' sits on the excluded limit and '03' below it; '5A' would sort above '49' as text, so it
    // must be dropped for not being a number. That leaves '50' and '99'.
    sql(QStringLiteral("INSERT INTO CodigoStIPI (dsStIPI) VALUES ('49'), ('50'), ('99'), ('5A'), ('03')"));
    sql(QStringLiteral("INSERT INTO Unidade (dsUnidade) VALUES ('UN'), ('KG'), ('CX')"));
    sql(QStringLiteral("INSERT INTO Estado (dsUf, nrIcms) VALUES ('SP', 18), ('MG', 12.5)"));

    // CST codes (3 characters) outside the Simples, CSOSN codes (4) under it, in code order.
    using Par = QPair<QString, QString>;
    EXPECT_EQ(cp::situacoesTributarias(db(), false),
              (QList<Par>{{QStringLiteral("000"), QStringLiteral("Tributada integralmente")},
                          {QStringLiteral("060"), QStringLiteral("ICMS cobrado anteriormente")}}));
    EXPECT_EQ(cp::situacoesTributarias(db(), true),
              (QList<Par>{{QStringLiteral("0102"), QStringLiteral("Sem permissão de crédito")},
                          {QStringLiteral("0500"), QStringLiteral("ICMS cobrado por ST")}}));
    // Rates marked "I" are not offered.
    EXPECT_EQ(cp::codigosTributacao(db()), (QStringList{QStringLiteral("F1"), QStringLiteral("T2")}));
    EXPECT_EQ(cp::codigosTributacaoIpi(db()), (QStringList{QStringLiteral("P1"), QStringLiteral("P2")}));
    // Only numeric IPI situations above 49 (those of a sale).
    EXPECT_EQ(cp::situacoesIpiVenda(db()), (QStringList{QStringLiteral("50"), QStringLiteral("99")}));
    EXPECT_EQ(cp::unidadesProduto(db()), (QStringList{QStringLiteral("CX"), QStringLiteral("KG"), QStringLiteral("UN")}));
    EXPECT_DOUBLE_EQ(cp::aliquotaIcmsEstado(db(), QStringLiteral("MG")), 12.5);
    // An unknown state gives 0 and no error, so a caller cannot tell it from a state whose rate is
    // 0.
    EXPECT_DOUBLE_EQ(cp::aliquotaIcmsEstado(db(), QStringLiteral("XX")), 0);
}

TEST_F(ApoioTelaProduto, CadastrosPreviosECodigoProposto)
{
    using C = cp::CadastroPrevio;
    limpa({"Produto", "SubGrupo", "Grupo", "Fornecedor", "Pessoa"});
    for (C c : {C::Fornecedor, C::Fabricante, C::Grupo, C::SubGrupo})
        EXPECT_FALSE(cp::existeCadastroPrevio(db(), c)) << int(c);
    // With no products the proposal starts at 1.
    EXPECT_EQ(cp::codigoProdutoProposto(db()), 1);

    // A supplier that is not a maker, then a maker; a customer person counts for neither.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES (5, 'CLIENTE', 'C'), (6, 'ATACADO', 'F')"));
    // Person 5 carries the maker flag 'S' but is a customer (Ser 'C'), so a check that read only
    // Fornecedor would wrongly find a maker here.
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (5, 'S'), (6, 'N')"));
    EXPECT_TRUE(cp::existeCadastroPrevio(db(), C::Fornecedor));
    EXPECT_FALSE(cp::existeCadastroPrevio(db(), C::Fabricante));
    sql(QStringLiteral("UPDATE Fornecedor SET dsFlag = 'S' WHERE cdPessoa = 6"));
    EXPECT_TRUE(cp::existeCadastroPrevio(db(), C::Fabricante));
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (3, 'MERCEARIA')"));
    EXPECT_TRUE(cp::existeCadastroPrevio(db(), C::Grupo));
    // A group alone is not enough: the subgroup is looked up in its own table.
    EXPECT_FALSE(cp::existeCadastroPrevio(db(), C::SubGrupo));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (4, 'CAFES', 3)"));
    EXPECT_TRUE(cp::existeCadastroPrevio(db(), C::SubGrupo));

    // The proposal is the highest code plus one: 41 gives 42. Neither the gap after 7 (8) nor the
    // row count plus one (3) would pass.
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto) VALUES (7, 'A'), (41, 'B')"));
    EXPECT_EQ(cp::codigoProdutoProposto(db()), 42);
}

TEST_F(ApoioTelaProduto, FormulaGuardadaComOsDadosDosComponentes)
{
    sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsUnidade, nrQtdReal, vlPreco) VALUES "
                       "(50, 'PAO', 'UN', 0, 20), (61, 'FARINHA', 'KG', 40, 5), (62, 'FERMENTO', 'G', 3, 2)"));
    // The third row belongs to product 61, itself a component of 50. It must not appear in the
    // formula of 50, which lists direct components only.
    sql(QStringLiteral("INSERT INTO Formula (cdProduto, cdProdFormula, nrQtd, qtdFixa) VALUES "
                       "(50, 61, 1.5, 0), (50, 62, 0.25, 1), (61, 62, 9, 0)"));
    QList<cp::LinhaFormula> f = cp::leFormula(db(), 50);
    // Sorted here so that the indexes below do not depend on the order in which the rows are read.
    std::sort(f.begin(), f.end(), [](const auto& a, const auto& b) { return a.codigo < b.codigo; });
    // Stops the test on a wrong size, since the lines below index both rows.
    ASSERT_EQ(f.size(), 2);
    EXPECT_EQ(f[0].codigo, 61);
    EXPECT_EQ(f[0].nome, QStringLiteral("FARINHA"));
    EXPECT_EQ(f[0].unidade, QStringLiteral("KG"));
    EXPECT_DOUBLE_EQ(f[0].nrQtd, 1.5);
    // The 40 comes from the component's row in Produto, while the 1.5 above comes from Formula;
    // distinct values reveal swapped columns.
    EXPECT_DOUBLE_EQ(f[0].nrQtdReal, 40);
    EXPECT_DOUBLE_EQ(f[0].vlPreco, 5);
    EXPECT_FALSE(f[0].qtdFixa);
    EXPECT_EQ(f[1].codigo, 62);
    EXPECT_TRUE(f[1].qtdFixa);
    // Product 62 is used in two formulas but has none of its own, so the lookup must go by the
    // owner and not by the component.
    EXPECT_TRUE(cp::leFormula(db(), 62).isEmpty());
}

// A component joins the grid only for a manufactured or composed product, once, with a quantity
// above zero; the checks run in that order.
TEST(RecusaComponente, NaOrdemDasVerificacoes)
{
    using R = cp::RecusaComponente;
    const QStringList grade = {QStringLiteral("61"), QString()}; // the empty last row
    // Several cases break more than one rule to fix which refusal wins: a simple product with "61"
    // and 0 breaks all three and reports the product kind, while a manufactured one reports the
    // duplicate. An empty code matches the grid's empty row and so counts as already present.
    // "610" passes because whole codes are compared, not prefixes.
    const struct {
        int tipo;
        const char* codigo;
        double quantidade;
        R esperado;
    } casos[] = {
        {cp::ProdutoSimples, "62", 1, R::ProdutoSimples},
        {cp::ProdutoSimples, "61", 0, R::ProdutoSimples},
        {cp::ProdutoFabricado, "61", 0, R::JaNaFormula},
        {cp::ProdutoComposto, "", 1, R::JaNaFormula},
        {cp::ProdutoFabricado, "62", 0, R::QuantidadeInvalida},
        {cp::ProdutoComposto, "62", -0.5, R::QuantidadeInvalida},
        {cp::ProdutoFabricado, "62", 0.001, R::Nenhuma},
        {cp::ProdutoComposto, "610", 2, R::Nenhuma},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.codigo) + " " + std::to_string(c.quantidade));
        EXPECT_EQ(cp::recusaComponente(c.tipo, grade, QString::fromLatin1(c.codigo), c.quantidade), c.esperado);
    }
}

TEST_F(ApoioTelaProduto, ValoresDeCadaFiltroDaImpressao)
{
    limpa({"Produto", "SubGrupo", "Grupo", "Fornecedor", "Pessoa", "TpCliente"});
    // Name order and code order disagree here (BEBIDAS is 2, MERCEARIA is 1), so the expected list
    // proves sorting by name.
    sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (2, 'BEBIDAS'), (1, 'MERCEARIA')"));
    sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (9, 'SUCOS', 2), (8, 'CAFES', 1)"));
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser) VALUES "
                       "(11, 'PILAO', 'F'), (12, 'DISTRIBUIDORA', 'F'), (13, 'CLIENTE', 'C')"));
    // Person 11 is both supplier and maker, 12 is a supplier only, and 13 is flagged 'S' but is a
    // customer, so it must appear in neither list.
    sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (11, 'S'), (12, 'N'), (13, 'S')"));
    sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (3, 'VAREJO'), (4, 'ATACADO')"));

    using O = cp::OpcoesImpressao;
    const struct {
        int filtro;
        QStringList valores; // "name | code"
    } casos[] = {
        {O::PorGrupo, {QStringLiteral("BEBIDAS | 2"), QStringLiteral("MERCEARIA | 1")}},
        {O::PorFabricante, {QStringLiteral("PILAO | 11")}},
        {O::PorFornecedor, {QStringLiteral("DISTRIBUIDORA | 12"), QStringLiteral("PILAO | 11")}},
        {O::PorSubGrupo, {QStringLiteral("CAFES | 8"), QStringLiteral("SUCOS | 9")}},
        {O::PorTipoCliente, {QStringLiteral("ATACADO | 4"), QStringLiteral("VAREJO | 3")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.filtro);
        zv::db::Consulta q(db());
        // The function only prepares the query and reports whether the filter has values; running
        // it is left to the caller. The assertion keeps an unprepared query from being executed.
        ASSERT_TRUE(cp::preparaValoresFiltroImpressao(q, c.filtro));
        q.executa();
        QStringList valores;
        // Column 0 must be the name and column 1 the code, the order in which the pairs are joined
        // for comparison.
        while (q.proxima())
            valores << q.valor(0).toString() + QStringLiteral(" | ") + q.valor(1).toString();
        EXPECT_EQ(valores, c.valores);
    }
    zv::db::Consulta q(db());
    // No filter, or a number without a list such as 6, returns false, and the query is then not
    // run.
    EXPECT_FALSE(cp::preparaValoresFiltroImpressao(q, O::Nenhum));
    EXPECT_FALSE(cp::preparaValoresFiltroImpressao(q, 6));
}

} // namespace
