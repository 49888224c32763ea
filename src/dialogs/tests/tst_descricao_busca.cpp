#include "dialogs/busca/DescricaoBusca.h"

#include <QMetaType>
#include <gtest/gtest.h>

namespace {

using F = ConsultaRegistro::Filtro;

// A description with every piece: status clauses, one mode of each filter kind, further clauses
// and an ordering, so each piece's place in the statement shows.
ConsultaRegistro completa(bool modoSoComTexto)
{
    ConsultaRegistro c;
    c.base = QStringLiteral("B ");
    c.ativos = QStringLiteral("A ");
    c.inativos = QStringLiteral("I ");
    c.modos = {{QStringLiteral("Todos"), F::Nenhum, QStringLiteral("T ")},
               {QStringLiteral("Código"), F::CodigoIgual, QStringLiteral("CI ")},
               {QStringLiteral("Prefixo"), F::CodigoPrefixo, QStringLiteral("CP ")},
               {QStringLiteral("Nome"), F::Nome, QStringLiteral("N ")}};
    c.modoSoComTexto = modoSoComTexto;
    c.extras = QStringLiteral("E ");
    c.ordem = QStringLiteral("O");
    return c;
}

const QVariant nuloInteiro = QVariant(QMetaType(QMetaType::Int));

} // namespace

// The statement per mode, text and status: which pieces are appended, in which order, and what
// is bound to :Parametro.
TEST(DescricaoBusca, MontaOEnunciadoPorModoTextoESituacao)
{
    const struct {
        bool soComTexto;
        int modo;
        const char* texto;
        int situacao;
        const char* sql;
        bool temParametro;
        QVariant parametro;
    } casos[] = {
        // No mode chosen or one out of range: base, status, extras, ordering.
        {false, -1, "x", 0, "B E O", false, {}},
        {false, 9, "x", 1, "B A E O", false, {}},
        {false, -1, "", 2, "B I E O", false, {}},
        // "Todos" appends its clause without binding anything, whatever the text.
        {false, 0, "abc", 0, "B T E O", false, {}},
        {true, 0, "", 0, "B T E O", false, {}},
        // An equal code binds the trimmed text as an integer; a text that is no whole number (or
        // beyond an int) binds a null, which matches nothing.
        {false, 1, " 42 ", 1, "B A CI E O", true, QVariant(42)},
        {false, 1, "4x", 0, "B CI E O", true, nuloInteiro},
        {false, 1, "", 0, "B CI E O", true, nuloInteiro},
        {false, 1, "99999999999", 0, "B CI E O", true, nuloInteiro},
        // Prefixes bind the text as typed followed by "%": the user's own "%" stays a pattern.
        {false, 2, "12", 2, "B I CP E O", true, QVariant(QStringLiteral("12%"))},
        {false, 3, " ana", 0, "B N E O", true, QVariant(QStringLiteral(" ana%"))},
        {false, 3, "%silva", 0, "B N E O", true, QVariant(QStringLiteral("%silva%"))},
        {false, 3, "' OR '1'='1", 0, "B N E O", true, QVariant(QStringLiteral("' OR '1'='1%"))},
        // Where the mode needs a text, a blank one adds no condition; a real one does.
        {true, 1, "   ", 1, "B A E O", false, {}},
        {true, 3, "", 0, "B E O", false, {}},
        {true, 3, "b", 0, "B N E O", true, QVariant(QStringLiteral("b%"))},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("modo %1, texto \"%2\", situação %3").arg(c.modo).arg(QLatin1String(c.texto)).arg(c.situacao).toStdString());
        const ConsultaRegistro::Montada m = completa(c.soComTexto).monta(c.modo, QString::fromUtf8(c.texto), c.situacao);
        EXPECT_EQ(m.sql, QString::fromLatin1(c.sql));
        EXPECT_EQ(m.temParametro, c.temParametro);
        if (c.temParametro) {
            EXPECT_EQ(m.parametro.metaType(), c.parametro.metaType());
            EXPECT_EQ(m.parametro.isNull(), c.parametro.isNull());
            EXPECT_EQ(m.parametro, c.parametro);
        }
    }
}

TEST(DescricaoBusca, ModosDeCodigoSoOsQueFiltramPeloCodigo)
{
    EXPECT_EQ(completa(false).modosCodigo(), (QList<int>{1, 2}));
    EXPECT_EQ(ConsultaRegistro().modosCodigo(), QList<int>{});
}

// The three-mode statement of a table, without and with a fixed condition: the modes' clauses
// start with WHERE or AND accordingly, and each mode orders by its own column.
TEST(DescricaoBusca, TresModosDeUmaTabela)
{
    const ConsultaRegistro livre = ConsultaRegistro::tresModos(QStringLiteral("Regiao"), QStringLiteral("cdRegiao"),
                                                               QStringLiteral("dsRegiao"), QStringLiteral("Região"),
                                                               QStringLiteral("Região"));
    EXPECT_EQ(livre.monta(0, {}, 0).sql, QStringLiteral("SELECT cdRegiao AS Código, dsRegiao AS Região FROM Regiao ORDER BY zv_ordem(dsRegiao), cdRegiao"));
    EXPECT_EQ(livre.monta(1, QStringLiteral("1"), 0).sql,
              QStringLiteral("SELECT cdRegiao AS Código, dsRegiao AS Região FROM Regiao "
                             "WHERE CAST(cdRegiao AS VARCHAR(10)) LIKE :Parametro ORDER BY cdRegiao"));
    EXPECT_EQ(livre.titulos, (QStringList{QStringLiteral("Código"), QStringLiteral("Região")}));

    const ConsultaRegistro ativos = ConsultaRegistro::tresModos(QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"),
                                                                QStringLiteral("nmPessoa"), QStringLiteral("Nome"),
                                                                QStringLiteral("Nome"), QStringLiteral("dsAtivo = 'S'"));
    EXPECT_EQ(ativos.monta(2, QStringLiteral("a"), 0).sql,
              QStringLiteral("SELECT cdPessoa AS Código, nmPessoa AS Nome FROM Pessoa WHERE dsAtivo = 'S' "
                             "AND zv_fold(nmPessoa) LIKE zv_fold(:Parametro) ESCAPE '\\' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
    EXPECT_EQ(ativos.modosCodigo(), QList<int>{1});
}
