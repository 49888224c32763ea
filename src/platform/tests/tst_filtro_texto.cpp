#include "TesteBanco.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <QStringList>

using namespace zv::db;

namespace {

// What a store holds: names in capitals and in lower case, with and without accents, and texts
// whose "%", "_" and "\" are plain characters.
const QStringList Guardados{QStringLiteral("Frete pago"),      QStringLiteral("FRETE A PAGAR"), QStringLiteral("MARIA JOSÉ"),
                            QStringLiteral("maria jose"),      QStringLiteral("Ação Ótima"),    QStringLiteral("SE"),
                            QStringLiteral("Desconto 10%"),    QStringLiteral("Desconto 100"),  QStringLiteral("AB_12"),
                            QStringLiteral("ABX12"),           QStringLiteral("C:\\PASTA"),     QStringLiteral("C:PASTA")};

struct Caso {
    const char* digitado;
    Busca busca;
    QStringList achados;
};

class FiltroTextoBanco : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        // The folded column holds zv_fold of the text, as the product's search columns do.
        executa(db(), QStringLiteral("CREATE TABLE tFiltro (cd INTEGER NOT NULL PRIMARY KEY, texto VARCHAR(40), dobrado VARCHAR(40))"));
        for (int i = 0; i < Guardados.size(); ++i)
            executa(db(), QStringLiteral("INSERT INTO tFiltro (cd, texto, dobrado) VALUES (:c, :t, zv_fold(:t2))"),
                    {{"c", i + 1}, {"t", Guardados[i]}, {"t2", Guardados[i]}});
    }

    QStringList achados(const FiltroTexto& f)
    {
        Consulta q(db(), QStringLiteral("SELECT texto FROM tFiltro WHERE %1 ORDER BY cd").arg(f.sql));
        f.vincula(q);
        q.executa();
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
};

} // namespace

// Every filter over typed text answers the same rows on both engines: case and accents ignored,
// "%" and "_" plain characters where the filter means "contains" or "begins with", wildcards where
// the typed text is the pattern, a backslash always a character. The stored folded column answers
// as the folded expression, and the list filtered in memory as the database.
TEST_F(FiltroTextoBanco, CadaBuscaAchaAsMesmasLinhas)
{
    const auto u = [](const char* s) { return QString::fromUtf8(s); };
    const Caso casos[] = {
        {"frete", Busca::ComecaCom, {u("Frete pago"), u("FRETE A PAGAR")}},
        {"FRETE P", Busca::ComecaCom, {u("Frete pago")}},
        {"pago", Busca::ComecaCom, {}},
        {"pago", Busca::Contem, {u("Frete pago")}},
        {"maria", Busca::ComecaCom, {u("MARIA JOSÉ"), u("maria jose")}},
        {"MARIA JOSÉ", Busca::Igual, {u("MARIA JOSÉ"), u("maria jose")}},
        {"maria", Busca::Igual, {}},
        {"acao otima", Busca::ComecaCom, {u("Ação Ótima")}},
        {"ÇÃO", Busca::Contem, {u("Ação Ótima")}},
        {"se", Busca::ComecaCom, {u("SE")}},
        {"10%", Busca::Contem, {u("Desconto 10%")}},
        {"desconto 10%", Busca::PadraoComecaCom, {u("Desconto 10%"), u("Desconto 100")}},
        {"%10", Busca::Padrao, {}},
        {"%10%", Busca::Padrao, {u("Desconto 10%"), u("Desconto 100")}},
        {"ab_1", Busca::ComecaCom, {u("AB_12")}},
        {"ab_1", Busca::PadraoComecaCom, {u("AB_12"), u("ABX12")}},
        {"%x1", Busca::PadraoComecaCom, {u("ABX12")}},
        {"c:\\p", Busca::ComecaCom, {u("C:\\PASTA")}},
        {"c:\\p", Busca::Padrao, {}},
        {"c:\\pasta", Busca::Padrao, {u("C:\\PASTA")}},
        {"", Busca::ComecaCom, Guardados},
        {"", Busca::Padrao, {}},
    };
    for (const Caso& c : casos) {
        const QString digitado = u(c.digitado);
        SCOPED_TRACE(digitado.toStdString() + " / busca " + std::to_string(int(c.busca)));
        EXPECT_EQ(achados(filtroTexto(QStringLiteral("texto"), QStringLiteral("t"), digitado, c.busca)), c.achados);
        EXPECT_EQ(achados(filtroTextoDobrado(QStringLiteral("dobrado"), QStringLiteral("t"), digitado, c.busca)), c.achados);
        QStringList memoria;
        for (const QString& g : Guardados)
            if (casaBusca(g, digitado, c.busca))
                memoria << g;
        EXPECT_EQ(memoria, c.achados);
    }
    // A null value passes no filter, as in the database.
    EXPECT_FALSE(casaBusca(QString(), QString(), Busca::ComecaCom));
}

// The text is always a bound value: quotes and SQL in it are characters of the search.
TEST_F(FiltroTextoBanco, TextoNuncaViraSql)
{
    const FiltroTexto f = filtroTexto(QStringLiteral("texto"), QStringLiteral("t"), QStringLiteral("x' OR '1'='1"), Busca::Contem);
    EXPECT_FALSE(f.sql.contains(QStringLiteral("OR")));
    EXPECT_TRUE(achados(f).isEmpty());
}
