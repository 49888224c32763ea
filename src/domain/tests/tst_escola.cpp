// Schools and grades as the school book screens read them: code-0 objects for missing rows, the
// box text and its code, the grade's school.
#include "TesteDominio.h"
#include "domain/escola/Escola.h"
#include "platform/db/Consulta.h"

using zv::teste::TesteDominio;

class EscolaLeitura : public TesteDominio {};

TEST_F(EscolaLeitura, LeiturasEObjetosDeCodigoZero)
{
    EXPECT_TRUE(TNEGEscola::GetEscolas().isEmpty());
    zv::db::executa(db(), QStringLiteral("INSERT INTO Escola (cdEscola, dsEscola) VALUES (1, 'COLEGIO B'), (2, 'ESCOLA A')"));
    zv::db::executa(db(), QStringLiteral("INSERT INTO SerieEscolar (cdSerie, dsSerie, cdEscola) VALUES (1, '5º ano', 2), (2, '1º ano', NULL), "
                                         "(3, '9º ano', 7)"));
    const TEscola e = TNEGEscola::GetEscola(2);
    EXPECT_EQ(e.textoCaixa(), QStringLiteral("ESCOLA A|2"));
    EXPECT_EQ(codigoDaCaixa(e.textoCaixa()), 2);
    EXPECT_EQ(codigoDaCaixa(QStringLiteral("SEM BARRA")), 0);
    // No row: code 0 and an empty name.
    EXPECT_EQ(TNEGEscola::GetEscola(99).textoCaixa(), QStringLiteral("|0"));

    QStringList nomes;
    for (const TEscola& x : TNEGEscola::GetEscolas())
        nomes << x.textoCaixa();
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("COLEGIO B|1"), QStringLiteral("ESCOLA A|2")}));

    EXPECT_EQ(TNEGSerieEscolar::GetSerie(1).escola().cdEscola(), 2);
    // A grade without a school, or naming one that is gone, has the code-0 school.
    EXPECT_EQ(TNEGSerieEscolar::GetSerie(2).escola().cdEscola(), 0);
    EXPECT_EQ(TNEGSerieEscolar::GetSerie(3).escola().cdEscola(), 0);
    const QList<TSerieEscolar> series = TNEGSerieEscolar::GetSeries();
    ASSERT_EQ(series.size(), 3);
    EXPECT_EQ(series[0].textoCaixa(), QStringLiteral("5º ano|1"));
    EXPECT_EQ(series[0].escola().dsEscola(), QStringLiteral("ESCOLA A"));
    EXPECT_EQ(series[2].escola().cdEscola(), 0);
    EXPECT_EQ(TNEGSerieEscolar::GetSerie(42).cdSerie(), 0);
}
