// The product reads: the full load and its missing rows, the look-ups, the lists with their bound
// filters, the kit stock, the batch quantity and the price and tax questions, on both engines.
#include "platform/db/Conexao.h"
#include "platform/db/Relogio.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/EstoqueComposto.h"
#include "domain/produtos/NEGProduto.h"
#include "TesteDominio.h"
#include "TesteModulo.h"

#include <QDate>
#include <QSet>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

// Turns a result list into its set of codes, so a comparison ignores order and also hides
// duplicates: a list holding product 2 twice equals {2}. Tests that care about order or row count
// look at the list itself.
QSet<int> codigosDe(const QList<TDOMProduto>& lista)
{
    QSet<int> s;
    for (const TDOMProduto& p : lista)
        s.insert(p.cdProduto());
    return s;
}

// Classifications every product of these tests points to: unit "UN" (whole units) and "KG"
// (fractions), tax rate "01" (18 % with a 10 % base reduction) and "SV" (a service rate), IPI
// rate "I1" (5 %), group 1 and 2 ("Acompanhamento"), subgroup 5, NCM code 7, supplier 10 and
// maker 11.
class ProdutoBase : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        // The classification rows must be in place before a test body calls produto(), since a
        // product whose tax rate has no row cannot be loaded.
        preparaCadastros();
    }

    void preparaCadastros()
    {
        // The fracionado column works the other way round from its name: 1 marks whole units (UN)
        // and 0 marks fractions (KG). isFracionado() returns the inverse of this mark.
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES "
                           "('UN', 'UNIDADE', 1, 1), ('KG', 'QUILO', 0, 2)"));
        // Only 'SV' has dsFlag 'S', which is what produtoIsServico answers from. The reduction of
        // 10 on '01' lets the load test tell the raw rate 18 from the reduced 16.2.
        sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES "
                           "('01', 'N', 18, 10), ('SV', 'S', 5, 0)"));
        sql(QStringLiteral("INSERT INTO AliquotasIPI (dsCodTributacao, vlValor) VALUES ('I1', 5)"));
        // The name of group 2 matters as much as its code: the online-order look-up finds that
        // group by name, and there only the products in it.
        sql(QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo) VALUES (1, 'BEBIDAS'), (2, 'Acompanhamento')"));
        sql(QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo) VALUES (5, 'REFRIGERANTES', 1)"));
        sql(QStringLiteral("INSERT INTO ClFiscal (cdCodigo, cdClassificacao, dsClassificacao) VALUES (7, '22021000', 'AGUAS')"));
        // Persons 10 and 11 both exist as suppliers, so a test can swap the two roles on a product
        // and see whether a filter reads cdPessoa or cdPessoa_1.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S'), (11, 'FABRICA BETA', 'F', 'J', 'S')"));
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag) VALUES (10, 'N'), (11, 'S')"));
    }

    // A plain active product of item type "00" with its promotion slot (off), tax rate "01",
    // unit "UN", group 1, subgroup 5, supplier 10 and maker 11.
    void produto(int cd, const QString& nome, double estoque = 10, double preco = 10)
    {
        // The wholesale price is derived as 90 % of the sale price, and expected values elsewhere
        // rest on it: the default price 10 gives 9, and 20 gives 18.
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"dsAtivo", "S"}, {"dsCodTributacao", "01"},
                           {"dsUnidade", "UN"}, {"cdGrupo", 1}, {"cdSubGrupo", 5}, {"cdPessoa", 10}, {"cdPessoa_1", 11},
                           {"dsTIPO_ITEM", "00"}, {"nrQtdReal", estoque}, {"vlPreco", preco}, {"vlAtacado", preco * 0.9},
                           {"tipoComposicao", 0}});
        // The promotion row is not optional: without it the full load returns no product at all.
        // Its prices are 0, so a read that took them while the promotion is off would show up as
        // 0.
        insere("ItePromocao", {{"cdProduto", cd}, {"dsPromocao", "N"}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }

    // Writes the formula row alone and does not look for the component, so rows may be added
    // before the products they name.
    void formula(int kit, int componente, double quantidade)
    {
        insere("Formula", {{"cdProduto", kit}, {"cdProdFormula", componente}, {"nrQtd", quantidade}});
    }

    // A kit (composed product) of the given components.
    void kit(int cd, const QList<QPair<int, double>>& componentes)
    {
        // The kit's own stock and price are 0, so any stock reported for it must come from its
        // components. produto() writes tipoComposicao 0, hence the update to 2 afterwards. An
        // empty component list leaves a kit without formula rows.
        produto(cd, QStringLiteral("KIT %1").arg(cd), 0, 0);
        sql(QStringLiteral("UPDATE Produto SET tipoComposicao = 2 WHERE cdProduto = :cd"), {{"cd", cd}});
        for (const auto& [c, q] : componentes)
            formula(cd, c, q);
    }

    // A pre-sale holding `qtd` of a product.
    void reserva(int nrOrcamento, int cdProduto, double qtd, const char* impresso = "N", const char* situacao = "",
                 int nrObjeto = 0, const QString& lote = {})
    {
        // The header is written only on the first call for a number. Later calls with that number
        // just add items, and their impresso and nrObjeto arguments are ignored: reserva(1, 1, 4)
        // followed by reserva(1, 2, 2) gives one pre-sale with two items.
        if (um(QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :n"), {{"n", nrOrcamento}}).toInt() == 0)
            insere("Orcamento", {{"nrOrcamento", nrOrcamento}, {"dsImpresso", impresso}, {"nrObjeto", nrObjeto}});
        // Items are numbered from 1 by counting those already there, which stays unique as long as
        // a test deletes none.
        const int item = um(QStringLiteral("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = :n"), {{"n", nrOrcamento}}).toInt() + 1;
        // The default lote is a null QString and is stored as NULL, meaning no batch. An empty but
        // non-null string would be stored as text instead.
        insere("IteOrcamento", {{"nrOrcamento", nrOrcamento}, {"cdIteLcto", item}, {"cdProduto", cdProduto},
                                {"nrQtd", qtd}, {"dsSituacao", situacao},
                                {"nrLote", lote.isNull() ? QVariant() : QVariant(lote)}});
    }
};

using ProdutoCarga = ProdutoBase;

} // namespace

// Neighbouring columns get different values on purpose (sale price 10, promotion 8.5, promotion
// wholesale 7.25), so a getter filled from the wrong column fails. Keep them distinct when adding
// a field.
TEST_F(ProdutoCarga, LeOsCamposDoProdutoDaPromocaoEDasClassificacoes)
{
    produto(1, QStringLiteral("AGUA MINERAL"));
    sql(QStringLiteral(
        "UPDATE Produto SET dsProdutoNota = 'AGUA MIN 500ML', nrQtdContab = 8, vlPrecoNovo = 11, cdFabricante = '7891000100103', "
        "cEAN = '17891000100100', dsReferencia = 'REF-F', cdCodigoDic = 'INT-1', vlCompra = 4.5, "
        "nrCustoAquisicao = 5.123456, nrMargem = 12.34567, nrMargemAtacado = 7.5, cdClassificacaoFiscal = 7, "
        "dsSituacaoTributaria = '060', cdIPI = 'I1', dtCompra = :compra, dsCaminho = '15', nrDiasValidade = 30, "
        "PesoVariado = 1, codPedidoOnline = 77, impressoraComanda = 'B', vlCustoAvulso = 3.25 WHERE cdProduto = 1"),
        {{"compra", QDate(2026, 2, 10)}});
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 8.5, vlAtacado = 7.25, dtInicio = :ini, "
                       "dtFim = :fim, dsPromocaoAtacado = 'N' WHERE cdProduto = 1"),
        {{"ini", QDate(2026, 3, 1)}, {"fim", QDate(2026, 3, 31)}});

    const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(1);
    // The assertion stops the test here when nothing was loaded, because dereferencing an empty
    // optional below would be undefined behaviour.
    ASSERT_TRUE(p);
    EXPECT_EQ(p->cdProduto(), 1);
    EXPECT_EQ(p->descricao(), QStringLiteral("AGUA MINERAL"));
    EXPECT_EQ(p->descricaoNota(), QStringLiteral("AGUA MIN 500ML"));
    EXPECT_TRUE(p->dsAtivo());
    // The barcode column is cdFabricante; the maker is a person code.
    EXPECT_EQ(p->codigoBarras(), QStringLiteral("7891000100103"));
    EXPECT_EQ(p->cEAN(), QStringLiteral("17891000100100"));
    EXPECT_EQ(p->referenciaFabrica(), QStringLiteral("REF-F"));
    EXPECT_EQ(p->referenciaInterna(), QStringLiteral("INT-1"));
    // Two getters are filled from the single vlCompra column and must agree.
    EXPECT_DOUBLE_EQ(p->ValorCompra(), 4.5);
    EXPECT_DOUBLE_EQ(p->vlCompra(), 4.5);
    // Currency fields: the value times 10 000 rounded to the nearest integer.
    EXPECT_EQ(p->nrCustoAquisicao().bruto(), 51235);
    // 12.34567 scales to 123456.7 and rounds up to 123457, where cutting off would give 123456. In
    // the same way 5.123456 scales to 51234.56 and gives 51235.
    EXPECT_EQ(p->nrMargem().bruto(), 123457);
    EXPECT_EQ(p->nrMargemAtacado().bruto(), 75000);
    // The sale rate after the base reduction: 18 − 18 × 10 / 100.
    EXPECT_DOUBLE_EQ(p->nrIcmsVenda(), 16.2);
    // The getter named after the column dsSituacaoTributaria returns the rate code, which is
    // stored in dsCodTributacao. The content of the column dsSituacaoTributaria, here '060', comes
    // out through cst() instead.
    EXPECT_EQ(p->dsSituacaoTributaria(), QStringLiteral("01"));
    EXPECT_EQ(p->cst(), QStringLiteral("060"));
    EXPECT_EQ(p->dtCompra().date(), QDate(2026, 2, 10));
    EXPECT_EQ(p->dsCaminho(), QStringLiteral("15"));
    EXPECT_EQ(p->nrDiasValidade(), 30);
    EXPECT_TRUE(p->PesoVariado());
    EXPECT_EQ(p->codPedidoOnline(), 77);
    EXPECT_EQ(p->impressoraComanda(), QStringLiteral("B"));
    EXPECT_DOUBLE_EQ(p->vlCustoAvulso(), 3.25);
    // The product's own prices and the promotion slot's stay apart.
    EXPECT_DOUBLE_EQ(p->vlPreco(), 10);
    EXPECT_DOUBLE_EQ(p->PrecoPromocao(), 8.5);
    EXPECT_DOUBLE_EQ(p->AtacadoPromocao(), 7.25);
    EXPECT_EQ(p->dsPromocao(), QStringLiteral("S"));
    EXPECT_EQ(p->dsPromocaoAtacado(), QStringLiteral("N"));
    EXPECT_EQ(p->dtInicioPromocao().date(), QDate(2026, 3, 1));
    EXPECT_EQ(p->dtFimPromocao().date(), QDate(2026, 3, 31));
    // The set-up writes no end date for the wholesale promotion, and a missing date must load as
    // an invalid QDateTime and not as some default day.
    EXPECT_FALSE(p->dtFimPromocaoAtacado().isValid());
    // The referenced objects.
    ASSERT_TRUE(p->unidade());
    EXPECT_EQ(p->unidade()->unidade(), QStringLiteral("UN"));
    ASSERT_TRUE(p->ncm());
    EXPECT_EQ(p->ncm()->ncm(), QStringLiteral("22021000"));
    // The product keeps the key of the fiscal row, 7, while ncm() gives the classification text
    // found under that key.
    EXPECT_EQ(p->cdClassificacaoFiscal(), 7);
    ASSERT_TRUE(p->Grupo());
    EXPECT_EQ(p->Grupo()->nome(), QStringLiteral("BEBIDAS"));
    ASSERT_TRUE(p->Subgrupo());
    ASSERT_TRUE(p->Fabricante());
    // The maker comes from cdPessoa_1 and the supplier from cdPessoa. Both are person codes, so
    // only the values 11 and 10 reveal a swap.
    EXPECT_EQ(p->Fabricante()->codigo(), 11);
    ASSERT_TRUE(p->Fornecedor());
    EXPECT_EQ(p->Fornecedor()->codigo(), 10);
    ASSERT_TRUE(p->aliquota());
    // The referenced rate object keeps the raw 18. Only nrIcmsVenda carries the reduced 16.2.
    EXPECT_DOUBLE_EQ(p->aliquota()->vlValor(), 18);
    ASSERT_TRUE(p->aliquotaIPI());
    EXPECT_DOUBLE_EQ(p->aliquotaIPI()->vlValor(), 5);
    EXPECT_FALSE(p->formula());
}

TEST_F(ProdutoCarga, FracionadoEhOContrarioDaMarcaDaUnidadeEValidadeSemNumeroLeZero)
{
    produto(1, QStringLiteral("PARAFUSO"));
    produto(2, QStringLiteral("QUEIJO"));
    sql(QStringLiteral("UPDATE Produto SET dsUnidade = 'KG', nrDiasValidade = NULL WHERE cdProduto = 2"));
    EXPECT_FALSE(TDAOProduto::BuscarProduto(1)->isFracionado()); // UN: whole units
    EXPECT_TRUE(TDAOProduto::BuscarProduto(2)->isFracionado());  // KG: fractions
    EXPECT_EQ(TDAOProduto::BuscarProduto(2)->nrDiasValidade(), 0);
    if (!emPostgres()) { // only SQLite keeps a text in an integer column
        // SQLite converts text that looks like a number when it goes into an integer column. 'DEZ'
        // does not, so it stays text, and the load has to read it as 0 just like NULL.
        sql(QStringLiteral("UPDATE Produto SET nrDiasValidade = 'DEZ' WHERE cdProduto = 2"));
        EXPECT_EQ(TDAOProduto::BuscarProduto(2)->nrDiasValidade(), 0);
    }
}

// The rate row and the promotion row are both required by the load. Each product here lacks just
// one of them, so each expectation tests one cause, and the result is an empty optional, the same
// as for an unknown code.
TEST_F(ProdutoCarga, SemLinhaDeAliquotaOuDePromocaoNaoHaProduto)
{
    produto(1, QStringLiteral("SEM PROMOCAO"));
    sql(QStringLiteral("DELETE FROM ItePromocao WHERE cdProduto = 1"));
    produto(2, QStringLiteral("SEM ALIQUOTA"));
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = 'ZZ' WHERE cdProduto = 2"));
    EXPECT_FALSE(TDAOProduto::BuscarProduto(1));
    EXPECT_FALSE(TDAOProduto::BuscarProduto(2));
    EXPECT_FALSE(TDAOProduto::BuscarProduto(999));
}

TEST_F(ProdutoCarga, ProdutoSemFornecedorCarregaInteiro)
{
    // A supplier code whose row is gone, and no supplier at all: the product loads whole, with
    // its promotion prices and tax rates, and without a supplier.
    produto(1, QStringLiteral("ORFAO"));
    sql(QStringLiteral("UPDATE Produto SET cdPessoa = 404, vlCustoAvulso = 3 WHERE cdProduto = 1"));
    produto(2, QStringLiteral("SEM FORNECEDOR"));
    sql(QStringLiteral("UPDATE Produto SET cdPessoa = NULL, vlCustoAvulso = 3 WHERE cdProduto = 2"));
    // The values checked below differ from what produto() writes (promotion on, price 8, loose
    // cost 3), so they prove that the part of the load not tied to the supplier was really read.
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 8 WHERE cdProduto IN (1, 2)"));
    for (int codigo : {1, 2}) {
        const std::optional<TDOMProduto> p = TDAOProduto::BuscarProduto(codigo);
        ASSERT_TRUE(p) << codigo;
        // The maker is looked up apart from the supplier and must survive the supplier's absence.
        EXPECT_TRUE(p->Fabricante()) << codigo;
        EXPECT_FALSE(p->Fornecedor()) << codigo;
        EXPECT_DOUBLE_EQ(p->vlCustoAvulso(), 3) << codigo;
        EXPECT_EQ(p->dsPromocao(), QStringLiteral("S")) << codigo;
        EXPECT_DOUBLE_EQ(p->PrecoPromocao(), 8) << codigo;
        EXPECT_TRUE(p->aliquota()) << codigo;
    }
}

TEST_F(ProdutoCarga, FormulaDoKitEUnidadeSemLinha)
{
    produto(1, QStringLiteral("ACUCAR"));
    produto(2, QStringLiteral("CAFE"));
    produto(3, QStringLiteral("FILTRO"));
    sql(QStringLiteral("UPDATE Produto SET dsReferencia = 'C-2' WHERE cdProduto = 2"));
    kit(10, {{1, 2}, {2, 0.5}, {3, 1}});
    const std::optional<TDOMProduto> k = TDAOProduto::BuscarProduto(10);
    ASSERT_TRUE(k);
    ASSERT_TRUE(k->formula());
    const QList<TIngredientes>& e = k->formula()->listaIngredientes();
    // The list has the same length for every formula, and a kit of three components fills just the
    // first three entries. Its size is therefore no component count; an unused entry shows by its
    // empty name, as e[3] does below.
    ASSERT_EQ(e.size(), TFormula::TamanhoLista);
    EXPECT_EQ(e[0].cdproduto, 1);
    EXPECT_EQ(e[0].nmProduto, QStringLiteral("ACUCAR"));
    EXPECT_DOUBLE_EQ(e[0].quantidade, 2);
    EXPECT_EQ(e[1].dsReferencia, QStringLiteral("C-2"));
    EXPECT_DOUBLE_EQ(e[1].quantidade, 0.5);
    EXPECT_EQ(e[2].nmProduto, QStringLiteral("FILTRO"));
    EXPECT_TRUE(e[3].nmProduto.isEmpty());

    // A kit without component rows has no formula; so has a kit whose unit has no row.
    kit(11, {});
    EXPECT_FALSE(TDAOProduto::BuscarProduto(11)->formula());
    // 'CX' has no row in Unidade. The product still loads, but the formula is missing although its
    // three rows are still in the table, and the fraction mark falls back to false.
    sql(QStringLiteral("UPDATE Produto SET dsUnidade = 'CX' WHERE cdProduto = 10"));
    const std::optional<TDOMProduto> semUnidade = TDAOProduto::BuscarProduto(10);
    ASSERT_TRUE(semUnidade);
    EXPECT_FALSE(semUnidade->unidade());
    EXPECT_FALSE(semUnidade->isFracionado());
    EXPECT_FALSE(semUnidade->formula());
}

TEST_F(ProdutoCarga, FormulaComMaisDe99LinhasGuardaAsPrimeiras99)
{
    kit(500, {});
    // Writes 100 formula rows, one more than the list can hold. With codes 1000 to 1099, the last
    // one kept is 1098.
    for (int i = 0; i < 100; ++i)
        formula(500, 1000 + i, 1);
    // These components have neither a tax rate nor a promotion row. A full load would refuse them,
    // yet they still take their places in the formula.
    for (int i = 0; i < 100; ++i)
        insere("Produto", {{"cdProduto", 1000 + i}, {"nmProduto", QStringLiteral("PECA %1").arg(i)}});
    const std::optional<TDOMProduto> k = TDAOProduto::BuscarProduto(500);
    ASSERT_TRUE(k);
    ASSERT_TRUE(k->formula());
    const QList<TIngredientes>& e = k->formula()->listaIngredientes();
    // The length is asserted before the loop because the loop indexes the list up to TamanhoLista.
    ASSERT_EQ(e.size(), TFormula::TamanhoLista);
    // The first 99 by component code; the hundredth is left out.
    for (int i = 0; i < TFormula::TamanhoLista; ++i)
        EXPECT_EQ(e[i].cdproduto, 1000 + i) << i;
}

// ---- look-ups by another key ----

TEST_F(ProdutoCarga, BuscasPorCodigoDeBarrasNomeEPedidoOnline)
{
    produto(1, QStringLiteral("SUCO DE UVA"));
    // Product 1 is inactive and still has to be found by name and by online-order code. Only the
    // barcode look-up skips inactive products.
    sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N', cdFabricante = '789123', codPedidoOnline = 55 WHERE cdProduto = 1"));
    produto(2, QStringLiteral("BATATA FRITA"));
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 2, codPedidoOnline = 66, cdFabricante = '789456' WHERE cdProduto = 2"));

    // An inactive product's barcode finds nothing; its exact name (any case, any accent) does.
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoBarras(QStringLiteral("789123")));
    EXPECT_EQ(TNEGProduto::BuscarProdutoPorCodigoBarras(QStringLiteral("789456"))->cdProduto(), 2);
    EXPECT_EQ(TNEGProduto::BuscarProdutoPorDescricao(QStringLiteral("Suco de Uvá"))->cdProduto(), 1);
    // The name has to match as a whole; its first word alone finds nothing.
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorDescricao(QStringLiteral("SUCO")));
    // Quotes inside the text are just characters of the name being sought, so no product matches
    // and the statement stays intact.
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorDescricao(QStringLiteral("x' OR '1'='1")));

    // The online-order code; "acompanhamento" asks for the group of that name.
    EXPECT_EQ(TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(55, false)->cdProduto(), 1);
    // Product 1 has code 55 but belongs to group 1, so asking for the group as well excludes it.
    // Product 2, code 66, was moved to group 2 and passes.
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(55, true));
    EXPECT_EQ(TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(66, true)->cdProduto(), 2);
    EXPECT_FALSE(TNEGProduto::BuscarProdutoPorCodigoPedidoOnline(99, false));
}

// ---- lists ----

class ProdutoListas : public ProdutoBase {
protected:
    // 1 type "00", 2 type "04", 3 type "00" without stock, 4 type "00" inactive, 5 type "07".
    void SetUp() override
    {
        // The classification rows come first, as the products below refer to them.
        ProdutoBase::SetUp();
        // The apostrophe in this name checks that a search text containing one works as a filter.
        // Product 4 keeps type "00", so only its inactive state can keep it out of the lists.
        produto(1, QStringLiteral("D'AGUA MINERAL"));
        produto(2, QStringLiteral("DETERGENTE"));
        produto(3, QStringLiteral("DESINFETANTE"), 0);
        produto(4, QStringLiteral("DOCE"));
        produto(5, QStringLiteral("DIVERSOS"));
        sql(QStringLiteral("UPDATE Produto SET dsTIPO_ITEM = '04' WHERE cdProduto = 2"));
        sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto = 4"));
        sql(QStringLiteral("UPDATE Produto SET dsTIPO_ITEM = '07' WHERE cdProduto = 5"));
    }
};

TEST_F(ProdutoListas, ListaDeTiposLigaCadaElementoESoEncontraOsTiposDados)
{
    // Elements are split at commas, and blanks and either kind of quote around them are dropped;
    // empty elements count for nothing, and a list left empty finds no product. A text without a
    // comma is one element bound as a whole, so the long ones are compared as type codes and equal
    // none. Passing false for estoqueNegativo drops product 3, whose stock is 0.
    const struct {
        const char* tipos;
        bool estoqueNegativo;
        QSet<int> esperado;
    } casos[] = {
        {"'00','04'", true, {1, 2, 3}},
        {"00,04", true, {1, 2, 3}},
        {" '00' , '04' ", false, {1, 2}},
        {"\"07\"", true, {5}},
        {"", true, {}},
        {",,", true, {}},
        {"'00') OR ('1'='1", true, {}},
        {"1) OR (1=1", true, {}},
        {"00'; DELETE FROM Produto; --", true, {}},
    };
    for (const auto& c : casos) {
        const QString tipos = QString::fromUtf8(c.tipos);
        EXPECT_EQ(codigosDe(TNEGProduto::getProdutos(tipos, c.estoqueNegativo)), c.esperado) << c.tipos;
        // The longer overload has to give the same products when its filters are off: a null
        // description and -1 for each of the four codes.
        EXPECT_EQ(codigosDe(TNEGProduto::getProdutos(tipos, c.estoqueNegativo, false, QString(), -1, -1, -1, -1)),
                  c.esperado)
            << c.tipos;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Produto")).toInt(), 5); // nothing was run but the reads
}

TEST_F(ProdutoListas, TabelaDePrecosFiltraPorNomeGrupoSubgrupoFornecedorEFabricante)
{
    // Product 2 now differs from products 1 and 3 in group, subgroup, supplier and maker, so each
    // filter alone separates {2} from {1, 3}. Subgroup 6 has no row in SubGrupo, and the product
    // is still listed.
    sql(QStringLiteral("UPDATE Produto SET cdGrupo = 2, cdSubGrupo = 6, cdPessoa = 11, cdPessoa_1 = 10 WHERE cdProduto = 2"));
    const QString tipos = QStringLiteral("'00','04'");
    auto lista = [&](const QString& descricao, int grupo, int subGrupo, int fornecedor, int fabricante) {
        return codigosDe(TNEGProduto::getProdutos(tipos, true, true, descricao, grupo, subGrupo, fornecedor, fabricante));
    };
    // The search ignores case: "de" finds DETERGENTE and DESINFETANTE.
    EXPECT_EQ(lista(QStringLiteral("de"), -1, -1, -1, -1), (QSet<int>{2, 3}));
    EXPECT_EQ(lista(QStringLiteral("D'AGUA"), -1, -1, -1, -1), (QSet<int>{1}));
    EXPECT_EQ(lista(QStringLiteral("x' OR '1'='1"), -1, -1, -1, -1), QSet<int>{});
    EXPECT_EQ(lista(QString(), 2, -1, -1, -1), (QSet<int>{2}));
    EXPECT_EQ(lista(QString(), -1, 5, -1, -1), (QSet<int>{1, 3}));
    // The supplier is cdPessoa, the maker cdPessoa_1.
    EXPECT_EQ(lista(QString(), -1, -1, 11, -1), (QSet<int>{2}));
    EXPECT_EQ(lista(QString(), -1, -1, -1, 11), (QSet<int>{1, 3}));
    // Filters are combined with AND. Supplier 10 alone would give {1, 3} and maker 10 alone {2};
    // no product meets both.
    EXPECT_EQ(lista(QString(), -1, -1, 10, 10), QSet<int>{});
    // Sorted by code.
    const QList<TDOMProduto> todos = TNEGProduto::getProdutos(tipos, true, false, QString(), -1, -1, -1, -1);
    // The order is checked on the list itself, because codigosDe would lose it. The size comes
    // first as the next lines index three entries.
    ASSERT_EQ(todos.size(), 3);
    EXPECT_LT(todos[0].cdProduto(), todos[1].cdProduto());
    EXPECT_LT(todos[1].cdProduto(), todos[2].cdProduto());
}

TEST_F(ProdutoListas, ListaDeDelivery)
{
    produto(20, QStringLiteral("PIZZA CALABRESA"));
    produto(21, QStringLiteral("PIZZAIOLO COMBO"));
    sql(QStringLiteral("UPDATE Produto SET tipoComposicao = 2, cdGrupo = 2 WHERE cdProduto = 21"));
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 7.5 WHERE cdProduto = 20"));
    // Three ingredient rows for one product would list it three times if they were simply joined;
    // they may only switch usaIngredientes on.
    sql(QStringLiteral("INSERT INTO IngredienteProduto (cdIngrediente, cdProduto) VALUES (1, 20), (2, 20), (3, 20)"));

    // Passing group and subgroup as text selects the overload that returns TDOMProdutoDelivery;
    // the overload with integer codes returns TDOMProduto.
    const QList<TDOMProdutoDelivery> l =
        TNEGProduto::getProdutos(QStringLiteral("'00'"), true, false, QStringLiteral("p"), QString(), QString());
    ASSERT_EQ(l.size(), 2); // the pizza once, whatever its ingredient rows
    // Ordered by name.
    EXPECT_EQ(l[0].cdProduto(), 20);
    EXPECT_EQ(l[1].cdProduto(), 21);
    // The size mark is on for both names that begin with PIZZA and off for the water further down,
    // although this test writes no rows to IteTamanhoPizza.
    EXPECT_TRUE(l[0].usaTamanho());
    EXPECT_FALSE(l[0].composto());
    EXPECT_TRUE(l[0].usaIngredientes());
    EXPECT_DOUBLE_EQ(l[0].vlPreco(), 7.5); // the promotion price while it is on
    // The promotion replaces the sale price only. The wholesale price stays the product's own 9,
    // and not the 0 held in the promotion row.
    EXPECT_DOUBLE_EQ(l[0].vlAtacado(), 9);
    EXPECT_TRUE(l[1].usaTamanho());
    EXPECT_TRUE(l[1].composto());
    EXPECT_FALSE(l[1].usaIngredientes());
    EXPECT_DOUBLE_EQ(l[1].vlPreco(), 10);

    const QList<TDOMProdutoDelivery> agua =
        TNEGProduto::getProdutos(QStringLiteral("00"), true, true, QStringLiteral("d'agua"), QString(), QString());
    ASSERT_EQ(agua.size(), 1);
    EXPECT_FALSE(agua[0].usaTamanho());

    // Group and subgroup arrive as text and are bound as numbers.
    auto porGrupo = [](const QString& grupo, const QString& subGrupo) {
        QSet<int> s;
        for (const TDOMProdutoDelivery& d : TNEGProduto::getProdutos(QStringLiteral("00"), false, true, QString(), grupo, subGrupo))
            s.insert(d.cdProduto());
        return s;
    };
    EXPECT_EQ(porGrupo(QStringLiteral("2"), QString()), (QSet<int>{21}));
    // Blanks around the code are accepted. Of the products in group 1 and subgroup 5, product 2
    // has type "04", 3 has no stock, 4 is inactive and 5 has type "07", which leaves 1 and 20.
    EXPECT_EQ(porGrupo(QStringLiteral(" 1 "), QStringLiteral("5")), (QSet<int>{1, 20}));
    // Text that is not a number raises an error before any list is returned, and the message
    // quotes the input as it was given.
    EXPECT_EQ(erroDe([&] { porGrupo(QStringLiteral("1 OR 1=1"), QString()); }),
              QStringLiteral("Código de grupo inválido: \"1 OR 1=1\"."));
    EXPECT_EQ(erroDe([&] { porGrupo(QString(), QStringLiteral("5; DELETE FROM Produto")); }),
              QStringLiteral("Código de subgrupo inválido: \"5; DELETE FROM Produto\"."));
}

TEST_F(ProdutoListas, SincronizacaoListaOsAindaNaoEnviadosPelaSituacao)
{
    // Flag is crossed with the product's state on purpose: active product 1 has 'I' and inactive
    // product 4 has 'A'. Product 2 is already marked as sent, and 404 has no product row, so
    // neither may appear in any list.
    sql(QStringLiteral("INSERT INTO SINCRONIZAPRODUTO (cdProduto, cdImportacao, Flag, enviadoParaWs) VALUES "
                       "(1, 101, 'I', 0), (2, 102, 'A', 1), (4, 104, 'A', 0), (404, 1, 'I', 0)"));
    // The argument selects by the product's state, "A" for active and "I" for inactive, and is not
    // compared with the Flag column, which is returned unchanged.
    const QList<TDOMProduto> ativos = TNEGProduto::BuscarProdutosParaSincronizacao(QStringLiteral("A"));
    ASSERT_EQ(ativos.size(), 1);
    EXPECT_EQ(ativos[0].cdProduto(), 1);
    EXPECT_EQ(ativos[0].cdImportacao(), 101);
    EXPECT_EQ(ativos[0].flag(), QStringLiteral("I"));
    const QList<TDOMProduto> inativos = TNEGProduto::BuscarProdutosParaSincronizacao(QStringLiteral("I"));
    ASSERT_EQ(inativos.size(), 1);
    EXPECT_EQ(inativos[0].cdProduto(), 4);
    EXPECT_EQ(inativos[0].flag(), QStringLiteral("A"));
}

// ---- stock ----

using ProdutoEstoque = ProdutoBase;

TEST_F(ProdutoEstoque, EstoquePossivelDoKitComESemReservas)
{
    produto(1, QStringLiteral("A"), 10);
    produto(2, QStringLiteral("B"), 5);
    // The scarcest component decides: 10 of A at 3 each make 3 kits, 5 of B at 2 each make 2, so
    // the answer is 2.
    kit(10, {{1, 3}, {2, 2}});
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(10, 0), 2);
    // The second argument 1 takes reservations into account and 0 ignores them. With no pre-sale
    // yet, both give the same count.
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(10, 1), 2);

    // Open pre-sales hold 4 of A (6 left: 2 kits) and 2 of B (3 left: 1 kit); a cancelled item,
    // a printed pre-sale and an item of another product hold nothing.
    reserva(1, 1, 4);
    reserva(1, 2, 2);
    reserva(2, 2, 5, "N", "C");
    reserva(3, 2, 5, "S");
    reserva(4, 3, 50);
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(10, 1), 1);
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(10, 0), 2);
    EXPECT_TRUE(TNEGProduto::possuiEstoqueReal(10)); // without reservations

    // Reservations beyond the stock give 0, never a negative count.
    reserva(5, 2, 20);
    // B now has 5 − 2 − 20 = −17 left, which has to be cut to 0.
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(10, 1), 0);

    // No formula rows, or a component out of stock: 0.
    kit(11, {});
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(11, 0), 0);
    EXPECT_FALSE(TNEGProduto::possuiEstoqueReal(11));
    produto(3, QStringLiteral("C"), -4);
    kit(12, {{1, 1}, {3, 1}});
    // A alone would allow 10 kits, but the −4 of C rules them all out, and the result is 0 and not
    // a negative count.
    EXPECT_EQ(TNEGProduto::getEstoquePossivelProdutoComposto(12, 0), 0);
    EXPECT_FALSE(TNEGProduto::possuiEstoqueReal(12));
}

TEST_F(ProdutoEstoque, QuocientesFracionariosArredondamParaBaixoExatamente)
{
    // In binary floating point 0.3 / 0.1 is slightly below 3 and 0.7 / 0.1 slightly below 7, so a
    // plain round-down would lose a kit. A generous tolerance is no way out either: 8.999 / 3 is
    // about 2.9997 and must stay 2.
    const struct {
        double estoque;
        double quantidade;
        int kits;
    } casos[] = {{0.3, 0.1, 3}, {0.7, 0.1, 7}, {2.99, 1, 2}, {9, 3, 3}, {8.999, 3, 2}, {1, 0.25, 4}};
    int cd = 100;
    for (const auto& c : casos) {
        produto(cd, QStringLiteral("COMP %1").arg(cd), c.estoque);
        kit(cd + 1, {{cd, c.quantidade}});
        EXPECT_EQ(zv::dominio::getEstoqueProdutoComposto(db(), cd + 1, 0), c.kits) << c.estoque << " / " << c.quantidade;
        // Each case uses two codes, the component cd and its kit cd + 1, so stepping by 2 keeps
        // the cases apart.
        cd += 2;
    }
}

TEST_F(ProdutoEstoque, EstoqueRealDoProdutoSimples)
{
    produto(1, QStringLiteral("COM ESTOQUE"), 0.5);
    produto(2, QStringLiteral("ZERADO"), 0);
    produto(3, QStringLiteral("NEGATIVO"), -1);
    // Any quantity above zero counts as stock, even half a unit. Zero, a negative stock and an
    // unknown code all answer false.
    EXPECT_TRUE(TNEGProduto::possuiEstoqueReal(1));
    EXPECT_FALSE(TNEGProduto::possuiEstoqueReal(2));
    EXPECT_FALSE(TNEGProduto::possuiEstoqueReal(3));
    EXPECT_FALSE(TNEGProduto::possuiEstoqueReal(999));
}

TEST_F(ProdutoEstoque, QuantidadeNoLoteMenosReservasNuncaNegativa)
{
    produto(1, QStringLiteral("REMEDIO"));
    // A batch may be spread over several rows, which are added up: 6 + 4 = 10 for L1.
    insere("IteLote", {{"cdProduto", 1}, {"nrLote", "L1"}, {"nrqtd", 6}});
    insere("IteLote", {{"cdProduto", 1}, {"nrLote", "L1"}, {"nrqtd", 4}});
    insere("IteLote", {{"cdProduto", 1}, {"nrLote", "L2"}, {"nrqtd", 3}});
    // A NULL quantity adds nothing and must not turn the whole sum into NULL, so L2 still holds 3.
    insere("IteLote", {{"cdProduto", 1}, {"nrLote", "L2"}, {"nrqtd", QVariant()}});
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote(QStringLiteral("L1"), 1), 10);
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote(QStringLiteral("L2"), 1), 3);
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote(QStringLiteral("L9"), 1), 0);

    // Held by open, unprinted quotes of that batch; a service order, a printed one, a cancelled
    // item and another batch hold nothing.
    reserva(1, 1, 3, "N", "", 0, QStringLiteral("L1"));
    // The non-zero nrObjeto is what makes this a service order. The excluded entries hold 50 each,
    // so counting a single one by mistake would push the result from 7 down to 0.
    reserva(2, 1, 50, "N", "", 7, QStringLiteral("L1"));
    reserva(3, 1, 50, "S", "", 0, QStringLiteral("L1"));
    reserva(4, 1, 50, "N", "C", 0, QStringLiteral("L1"));
    reserva(5, 1, 50, "N", "", 0, QStringLiteral("L2"));
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote(QStringLiteral("L1"), 1), 7);
    reserva(6, 1, 9, "N", "", 0, QStringLiteral("L1")); // 10 in the batch, 12 held
    EXPECT_DOUBLE_EQ(TNEGProduto::QuantidadeDispNoLote(QStringLiteral("L1"), 1), 0);
}

TEST_F(ProdutoEstoque, QuantidadeNaComposicao)
{
    produto(1, QStringLiteral("A"));
    kit(10, {{1, 2.5}});
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(10, 1), 2.5);
    // A product that is not in the formula gives 0 and no error.
    EXPECT_DOUBLE_EQ(TDAOProduto::getQuantidadeNaComposicao(10, 2), 0);
}

// ---- price and tax questions ----

using ProdutoPerguntas = ProdutoBase;

TEST_F(ProdutoPerguntas, PrecoDeAtacadoTamanhoServicoEAtivo)
{
    produto(1, QStringLiteral("PIZZA GRANDE"), 10, 40);
    produto(2, QStringLiteral("CONSERTO"), 10, 20);
    // Product 2 is a service and inactive at once. Only isProdutoAtivo looks at the state; the
    // wholesale price and the service question are still answered for it.
    sql(QStringLiteral("UPDATE Produto SET dsCodTributacao = 'SV', dsAtivo = 'N' WHERE cdProduto = 2"));
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlAtacado = 30 WHERE cdProduto = 1"));
    // Two size rows for one product must still give a plain yes.
    sql(QStringLiteral("INSERT INTO IteTamanhoPizza (cdProduto) VALUES (1), (1)"));

    EXPECT_DOUBLE_EQ(TNEGProduto::getValorAtacadoPreVenda(1), 30); // promotion on
    // With the promotion off, the product's own wholesale price counts: 20 × 0.9 = 18. The
    // promotion row would have given 0.
    EXPECT_DOUBLE_EQ(TNEGProduto::getValorAtacadoPreVenda(2), 18); // the wholesale price
    EXPECT_DOUBLE_EQ(TNEGProduto::getValorAtacadoPreVenda(999), 0);
    EXPECT_TRUE(TNEGProduto::usaPrecoPorTamanho(1));
    EXPECT_FALSE(TNEGProduto::usaPrecoPorTamanho(2));
    EXPECT_FALSE(TNEGProduto::produtoIsServico(1));
    EXPECT_TRUE(TNEGProduto::produtoIsServico(2));
    EXPECT_FALSE(TNEGProduto::produtoIsServico(999));
    EXPECT_TRUE(TDAOProduto::isProdutoAtivo(1));
    EXPECT_FALSE(TDAOProduto::isProdutoAtivo(2));
    EXPECT_FALSE(TDAOProduto::isProdutoAtivo(999));
}

TEST_F(ProdutoPerguntas, PromocaoPelaDataDoServidorComOsDiasDasPontas)
{
    // The server says 16/03/2026; the workstation's clock is four days ahead and must not count.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 3, 16), QTime(23, 59, 59)));
    // The server time is the last second of the day, so a period that ends today at 00:00 or 08:00
    // is already over as a moment. It still counts because only the dates are compared, both end
    // days included.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 20), QTime(9, 0)));
    // All periods are built around this day, which has to stay equal to the server date set above.
    const QDate hoje(2026, 3, 16);
    // A QDateTime built from a valid date and an empty QTime gets midnight as its time; the
    // binding step below uses that to recognise a date without a time.
    const struct {
        QDateTime inicio;
        QDateTime fim;
        const char* flag;
        bool emPromocao;
    } casos[] = {
        {QDateTime(hoje.addDays(-5), {}), QDateTime(hoje, {}), "S", true},            // ends today
        {QDateTime(hoje, {}), QDateTime(hoje.addDays(5), {}), "S", true},             // starts today
        {QDateTime(hoje.addDays(-5), {}), QDateTime(hoje, QTime(8, 0)), "S", true},   // ends today, a time kept
        {QDateTime(hoje, QTime(22, 0)), QDateTime(hoje.addDays(1), {}), "S", true},  // starts today, a time kept
        {QDateTime(hoje.addDays(-5), {}), QDateTime(hoje.addDays(-1), {}), "S", false}, // ended yesterday
        {QDateTime(hoje.addDays(1), {}), QDateTime(hoje.addDays(30), {}), "S", false},  // starts tomorrow (the workstation's date is inside)
        {QDateTime(hoje.addDays(-5), {}), QDateTime(hoje.addDays(5), {}), "N", false},  // switched off
        {QDateTime(), QDateTime(), "S", false},                                           // no period
    };
    int cd = 1;
    for (const auto& c : casos) {
        produto(cd, QStringLiteral("P%1").arg(cd));
        // A date alone, or a moment where the period was written with a time.
        auto valor = [](const QDateTime& m) {
            // An invalid moment is stored as NULL, midnight as a date alone, and anything else
            // with its time, so the check has to cope with each of these forms.
            return !m.isValid() ? QVariant() : m.time() == QTime(0, 0) ? QVariant(m.date()) : QVariant(m);
        };
        sql(QStringLiteral("UPDATE ItePromocao SET dtInicio = :ini, dtFim = :fim, dsPromocao = :flag WHERE cdProduto = :cd"),
            {{"ini", valor(c.inicio)}, {"fim", valor(c.fim)}, {"flag", QString::fromLatin1(c.flag)}, {"cd", cd}});
        // The product code doubles as the case number, so "caso 5" is the fifth row of the table,
        // the period that ended yesterday.
        EXPECT_EQ(TNEGProduto::VerificaSeProdutoEstaEmPromocao(cd), c.emPromocao) << "caso " << cd;
        ++cd;
    }
    EXPECT_FALSE(TNEGProduto::VerificaSeProdutoEstaEmPromocao(999));
}

TEST_F(ProdutoPerguntas, IsentoPelaSituacaoTributaria)
{
    // The first digit is free, as 040 and 141 show, the last two must be 40 or 41, and the length
    // must be exactly three. That is why "040 " and "0400" answer false even though they begin
    // with an exempt code.
    const struct {
        const char* cst;
        bool isento;
    } casos[] = {{"040", true}, {"041", true}, {"141", true}, {"040 ", false}, {"0400", false},
                 {"000", false}, {"060", false}, {"40", false}, {"0102", false}};
    int cd = 1;
    for (const auto& c : casos) {
        produto(cd, QStringLiteral("P%1").arg(cd));
        sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :cst WHERE cdProduto = :cd"),
            {{"cst", QString::fromLatin1(c.cst)}, {"cd", cd}});
        EXPECT_EQ(TNEGProduto::isProdutoIsento(cd), c.isento) << c.cst;
        ++cd;
    }
    EXPECT_FALSE(TNEGProduto::isProdutoIsento(999));
    // Second and third characters that are not digits cannot be read.
    for (const char* invalido : {"0X1", "", "A"}) {
        // The codes carry on from the loop above, which ends with cd at 10, so these products do
        // not clash with the first nine.
        produto(cd, QStringLiteral("P%1").arg(cd));
        sql(QStringLiteral("UPDATE Produto SET dsSituacaoTributaria = :cst WHERE cdProduto = :cd"),
            {{"cst", QString::fromLatin1(invalido)}, {"cd", cd}});
        // Only the presence of an error is asserted, not its wording. An unreadable code has to
        // fail loudly, whereas an unknown product simply answers false.
        EXPECT_FALSE(erroDe([&] { TNEGProduto::isProdutoIsento(cd); }).isEmpty()) << invalido;
        ++cd;
    }
}

// ---- the cloud connection ----

class ProdutoNuvem : public TesteModulo {
protected:
    void TearDown() override
    {
        // The test opens a second connection under this name, and it has to be closed before the
        // base class tears down its own part.
        zv::db::fecha(QString::fromLatin1(TDModulo::NomeConexaoWEB));
        TesteModulo::TearDown();
    }
};

TEST_F(ProdutoNuvem, CargaPelaConexaoDaNuvem)
{
    // The cloud string defaults to the main one: the same database answers on the cloud connection.
    zv::db::executa(db(), QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, vlValor) VALUES ('01', 12)"));
    // This fixture has none of the classification rows of ProdutoBase. A rate row, the product and
    // a promotion row are enough for a load; unit, group and persons may be missing.
    zv::db::executa(db(), QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, dsCodTributacao, dsAtivo) "
                                         "VALUES (1, 'NA NUVEM', '01', 'S')"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO ItePromocao (cdProduto, dsPromocao) VALUES (1, 'N')"));
    // The rows were written through the main connection; the true argument makes the load read
    // them through the cloud connection.
    const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(1, true);
    ASSERT_TRUE(p);
    EXPECT_EQ(p->descricao(), QStringLiteral("NA NUVEM"));
    // Both connections reach the same rows, so the name alone would also match if the main one had
    // been used. The open cloud connection is the sign that the argument took effect.
    EXPECT_TRUE(m_dm->ConexaoWEB().isOpen());
}
