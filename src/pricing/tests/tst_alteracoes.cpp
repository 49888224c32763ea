// The price-change history report's statements: which products each choice lists for rises and
// falls, by period, employee and group.
#include "pricing/alteracoes/ConsultaAlteracaoPreco.h"
#include "pricing/alteracoes/RelAlteracaoPreco.h"
#include "PreviaRelatorio.h"
#include "platform/report/Ajuste.h"
#include "SobreposicaoTextos.h"
#include "TestePrecos.h"

#include <gtest/gtest.h>


using namespace zv::precos;

namespace {

// The report's title reads whole inside its box: one line no wider than the box (in the report
// font's own widths), or wrapped in it.
void tituloInteiro(const zv::rel::ModeloPaginas& m)
{
    // The check comes first because front() on an empty page list is undefined. A failed ASSERT
    // returns from this helper, not from the test that called it, which is also why the helper
    // returns void.
    ASSERT_FALSE(m.paginas.empty());
    int titulos = 0;
    for (const zv::rel::ItemPagina& it : m.paginas.front().itens) {
        if (it.nome != QLatin1String("QRLblTitulo"))
            continue;
        ++titulos;
        const double largura = zv::rel::larguraTexto(it.fonte, it.texto);
        // A wrapped title passes here whatever its width. An unwrapped one must fit the box,
        // measured with the item's own font.
        EXPECT_TRUE(it.quebraLinha || largura <= it.ret.width()) << largura << " > " << it.ret.width();
    }
    // Exactly one title must be found. Without this count, a page with no item of that name would
    // pass with no width compared.
    EXPECT_EQ(titulos, 1);
}

// The day the fixture's changes are placed around. The period asked for in lista runs from 10 to
// 11 March 2026.
const QDate Dia(2026, 3, 10);

// Fixture with four products and one employee. The price changes are chosen so that kind of price,
// direction, date, employee and group each decide at least one expected list.
class AlteracoesPreco : public TestePrecos {
protected:
    void SetUp() override
    {
        TestePrecos::SetUp();
        insere("Pessoa", {{"cdPessoa", 9}, {"nmPessoa", "ANA"}, {"Ser", "U"}, {"dsAtivo", "S"}});
        for (int cd : {1, 2, 3, 4})
            produto(cd, QStringLiteral("P%1").arg(cd), 10, 10, 10, cd == 4 ? 2 : 1);
        // 1: retail up by ANA; 2: wholesale down by ANA, retail up without employee;
        // 3: purchase up by ANA, outside the period; 4 (group 2): retail down by ANA.
        historico(1, "Varejo", 10, 12, Dia, 9);
        // A fall in wholesale beside a rise in retail on the same product. Choice 5 for rises,
        // which needs both prices to go up, must therefore not list product 2.
        historico(2, "Atacado", 10, 8, Dia, 9);
        // The null employee tells the single-price choices from the combined ones. Choice 2 leaves
        // this rise out, while choice 3 lists product 2 because of it, even when the filter asks
        // for employee 9.
        historico(2, "Varejo", 10, 11, Dia, QVariant());
        // Thirty days earlier is 8 February 2026, before the period starts, so the purchase rise
        // is not listed.
        historico(3, "Compra", 10, 12, Dia.addDays(-30), 9);
        // Placed on the period's last day: retail falls must list product 4, which shows that the
        // end date is included.
        historico(4, "Varejo", 10, 9, Dia.addDays(1), 9);
    }
    // Records one change of one price kind. The history keeps a single row per product with a set
    // of columns for each kind, so calls with different kinds add up on that row and a repeated
    // kind overwrites its earlier values.
    void historico(int cd, const char* tipo, double antigo, double novo, const QDate& data, const QVariant& pessoa)
    {
        const QString t = QString::fromLatin1(tipo);
        // The row is created on a product's first call only. Product 2 gets two calls, and both
        // must land on the same row.
        if (um(QStringLiteral("SELECT COUNT(*) FROM AlteracaoPreco WHERE cdProduto = :c"), {{"c", cd}}).toInt() == 0)
            insere("AlteracaoPreco", {{"cdProduto", cd}});
        // arg replaces each %1, so "Varejo" gives vlPrecoVarejoAntigo, vlPrecoVarejoNovo,
        // dtAlteracaoVarejo and cdPessoaVarejo. A column name cannot be a bound parameter, so tipo
        // must be spelled exactly as in the columns; the values are bound.
        sql(QStringLiteral("UPDATE AlteracaoPreco SET vlPreco%1Antigo = :a, vlPreco%1Novo = :n, dtAlteracao%1 = :d, cdPessoa%1 = :p "
                           "WHERE cdProduto = :c").arg(t),
            {{"a", antigo}, {"n", novo}, {"d", data}, {"p", pessoa}, {"c", cd}});
    }
    // Runs the statement that the report itself would use and returns the product codes in the
    // order the statement gives them. An employee or group of -1 means no restriction.
    QList<int> lista(int escolha, bool aumento, int pessoa = -1, int grupo = -1)
    {
        FiltroAlteracaoPreco f;
        f.escolha = escolha;
        f.aumento = aumento;
        f.inicio = Dia;
        f.fim = Dia.addDays(1);
        f.cdPessoa = pessoa;
        f.cdGrupo = grupo;
        // The expected lists are compared position by position, so {1, 2} holds only while this
        // ordering puts product 1 first.
        f.ordem = 0;
        auto q = relatorioAlteracaoPreco(f).consulta.cria(db());
        q->executa();
        QList<int> r;
        // Column 0 of the statement must stay the product code, since it is read by position.
        while (q->proxima())
            r << q->valor(0).toInt();
        return r;
    }
};

TEST_F(AlteracoesPreco, CadaEscolhaListaSeusProdutos)
{
    // Choices 0, 1 and 2 look at one price; 3 and 4 accept a change in any of their prices; 5
    // needs all of its prices changed the same way. For choice 4 with falls, product 2 enters by
    // wholesale (10 to 8) and product 4 by retail (10 to 9).
    struct Caso {
        const char* nome;
        int escolha;
        bool aumento;
        int pessoa;
        int grupo;
        QList<int> esperado;
    } casos[] = {
        {"retail rises (a change without employee is left out)", 2, true, -1, -1, {1}},
        {"retail falls", 2, false, -1, -1, {4}},
        {"retail falls of group 1", 2, false, -1, 1, {}},
        {"wholesale falls", 1, false, -1, -1, {2}},
        {"purchase rises outside the period", 0, true, -1, -1, {}},
        {"wholesale or retail rises, with an employee-less change", 3, true, -1, -1, {1, 2}},
        {"wholesale or retail rises by ANA", 3, true, 9, -1, {1, 2}},
        {"wholesale and retail rises", 5, true, -1, -1, {}},
        {"wholesale or retail or purchase falls", 4, false, -1, -1, {2, 4}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(lista(c.escolha, c.aumento, c.pessoa, c.grupo), c.esperado) << c.nome;
}

TEST_F(AlteracoesPreco, TitulosEMensagens)
{
    // The period stays unset because this test reads the texts and flags and does not execute the
    // statement.
    FiltroAlteracaoPreco f;
    f.escolha = 2;
    f.aumento = false;
    RelatorioAlteracaoPreco r = relatorioAlteracaoPreco(f);
    // The title ends in "entre " with its space, since the period and the employee are appended to
    // it by whoever builds the report.
    EXPECT_EQ(r.titulo, QStringLiteral("Produtos que sofreram BAIXA no preço de VAREJO entre "));
    EXPECT_EQ(r.semLinhas, QStringLiteral("Não houve diminuição nos preços de varejo no período selecionado"));
    EXPECT_TRUE(r.varejo && !r.atacado && !r.compra);
    f.escolha = 6;
    f.aumento = true;
    r = relatorioAlteracaoPreco(f);
    EXPECT_EQ(r.semLinhas, QStringLiteral("Não houve produto com aumento nos preços de ATACADO E VAREJO E COMPRA no período selecionado"));
    EXPECT_TRUE(r.varejo && r.atacado && r.compra);

    // The empty-result message of every choice, rise and fall.
    const struct {
        // Each message is spelled out whole because the wording is not regular: retail falls say
        // "diminuição" where the others say "baixa", and choice 6 adds "produto com".
        int escolha;
        const char* aumento;
        const char* baixa;
    } mensagens[] = {
        {0, "Não houve aumento nos preços de compra no período selecionado", "Não houve baixa nos preços de compra no período selecionado"},
        {1, "Não houve aumento nos preços de atacado no período selecionado", "Não houve baixa nos preços de atacado no período selecionado"},
        {2, "Não houve aumento nos preços de varejo no período selecionado", "Não houve diminuição nos preços de varejo no período selecionado"},
        {3, "Não houve aumento nos preços de ATACADO OU VAREJO no período selecionado",
         "Não houve baixa nos preços de ATACADO OU VAREJO no período selecionado"},
        {4, "Não houve aumento nos preços de ATACADO OU VAREJO OU COMPRA no período selecionado",
         "Não houve baixa nos preços de ATACADO OU VAREJO OU COMPRA no período selecionado"},
        {5, "Não houve aumento nos preços de ATACADO E VAREJO no período selecionado",
         "Não houve baixa nos preços de ATACADO E VAREJO no período selecionado"},
        {6, "Não houve produto com aumento nos preços de ATACADO E VAREJO E COMPRA no período selecionado",
         "Não houve produto com baixa nos preços de ATACADO E VAREJO E COMPRA no período selecionado"},
    };
    for (const auto& m : mensagens)
        for (const bool aumento : {true, false}) {
            f.escolha = m.escolha;
            f.aumento = aumento;
            EXPECT_EQ(relatorioAlteracaoPreco(f).semLinhas, QString::fromUtf8(aumento ? m.aumento : m.baixa)) << m.escolha << aumento;
        }
}

// With names as long as their columns and prices in the millions, every text of the report reads
// whole: none crosses another, none runs off the page.
TEST_F(AlteracoesPreco, TextosLongosCabemNaPagina)
{
    const QString nome = QStringLiteral("DESINFETANTE CONCENTRADO LAVANDA EMB 5LT");
    const QString funcionario = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA NETO");
    sql(QStringLiteral("UPDATE Produto SET nmProduto = :n, dsReferencia = :r, dsUnidade = 'CXA' WHERE cdProduto = 1"),
        {{"n", nome}, {"r", QStringLiteral("REF-FABRICANTE-00123")}});
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 9"), {{"n", funcionario}});
    // Choice 6 lists a product only when all three prices rose, so each kind is written. The
    // retail call replaces the 10 to 12 change made in SetUp.
    for (const char* tipo : {"Compra", "Atacado", "Varejo"})
        historico(1, tipo, 1234567.89, 2345678.91, Dia, 9);
    FiltroAlteracaoPreco f;
    f.escolha = 6;
    f.aumento = true;
    f.inicio = Dia;
    f.fim = Dia.addDays(1);
    f.ordem = 0;
    const RelatorioAlteracaoPreco r = relatorioAlteracaoPreco(f);
    TrelAlteracaoPreco rel(r, r.titulo + QStringLiteral("10/03/2026 e 11/03/2026: ") + funcionario,
                           QStringLiteral("Funcionário: ") + funcionario + QStringLiteral(",Grupo: <<TODOS>>"));
    const auto m = zv::teste::previa([&] { rel.Preview(); }, QStringLiteral("alteracao-preco-longos.png"));
    ASSERT_TRUE(m);
    zv::teste::fotoPagina(*m, 0, QStringLiteral("alteracao-preco-longos-pagina.png"));
    const QStringList textos = m->textos();
    EXPECT_TRUE(textos.contains(nome));
    // count matches whole texts, so the title and the filter line, which merely contain the name,
    // are not counted. The three are one employee for each price.
    EXPECT_EQ(textos.count(funcionario), 3);
    EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList());
    EXPECT_TRUE(textos.contains(QStringLiteral("1.234.567,89"))) << textos.join(QLatin1Char('|')).toStdString();
    tituloInteiro(*m);

    // The longest title the screen builds: one price, the period and a long employee's name.
    const QString longo = QStringLiteral("Produtos que sofreram AUMENTO no preço de ATACADO entre 10/03/2026 e 11/03/2026: ")
                          + funcionario + QStringLiteral(" DA SILVA PEREIRA");
    // The same rows under another title. The title is passed as plain text, so it may speak of
    // wholesale although r was built for choice 6.
    TrelAlteracaoPreco comTituloLongo(r, longo, QStringLiteral("Funcionário: ") + funcionario + QStringLiteral(",Grupo: <<TODOS>>"));
    const auto t = zv::teste::previa([&] { comTituloLongo.Preview(); }, QStringLiteral("alteracao-preco-titulo-longo.png"));
    ASSERT_TRUE(t);
    zv::teste::fotoPagina(*t, 0, QStringLiteral("alteracao-preco-titulo-longo-pagina.png"));
    EXPECT_TRUE(t->textos().contains(longo));
    tituloInteiro(*t);
    EXPECT_EQ(zv::teste::textosSobrepostos(*t), QStringList());
}

// Every column holds its widest value whole: a 20-letter reference, a six-letter unit, a 40-letter
// description and employee's name in the widest letter, prices in the tens of millions.
TEST_F(AlteracoesPreco, MaioresValoresInteirosNasColunas)
{
    // Forty characters: words of 13, 13 and 12 letters and two spaces.
    const QString nome = QStringLiteral("WWWWWWWWWWWWW WWWWWWWWWWWWW WWWWWWWWWWWW");
    produto(99999999, nome, 10, 10, 10);
    sql(QStringLiteral("UPDATE Produto SET dsReferencia = :r, dsUnidade = 'WWWWWW' WHERE cdProduto = 99999999"),
        {{"r", QString(20, QLatin1Char('W'))}});
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 9"), {{"n", nome}});
    // The new price must be above the old in all three kinds, or choice 6 would leave the product
    // out and the page would have no row to measure.
    for (const char* tipo : {"Compra", "Atacado", "Varejo"})
        historico(99999999, tipo, 88888888.88, 99999999.99, Dia, 9);
    FiltroAlteracaoPreco f;
    f.escolha = 6;
    f.aumento = true;
    f.inicio = Dia;
    // Start and end are the same day, and the change dated that day must still be found.
    f.fim = Dia;
    f.ordem = 0;
    const RelatorioAlteracaoPreco r = relatorioAlteracaoPreco(f);
    TrelAlteracaoPreco rel(r, r.titulo + QStringLiteral("10/03/2026 e 10/03/2026: ") + nome,
                           QStringLiteral("Funcionário: ") + nome + QStringLiteral(",Grupo: <<TODOS>>"));
    const auto m = zv::teste::previa([&] { rel.Preview(); }, QStringLiteral("alteracao-preco-maiores.png"));
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->textos().contains(QStringLiteral("99.999.999,99")));
    // Both lists are joined so that one comparison requires each to be empty, and a failure prints
    // the offending texts.
    EXPECT_EQ(zv::teste::textosCortados(*m) + zv::teste::textosSobrepostos(*m), QStringList());
}

} // namespace
