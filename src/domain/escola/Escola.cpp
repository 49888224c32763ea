/*
 * Reads schools and grades from Escola and SerieEscolar and converts them to and from the text of
 * a combo box. The TDAO classes run their queries on the connection they are given, while the TNEG
 * classes supply the connection and attach the school to each grade. A single grade gets its
 * school through a second query, the list of grades through one join.
 */
#include "domain/escola/Escola.h"

#include "domain/comum/Dominio.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

using zv::db::Consulta;

namespace {

QSqlDatabase principal() { return zv::dominio::conexao(); }

// The code alone decides: when it is null the name is not read and the object keeps code 0. That
// is what GetSeries passes for a grade whose school the join did not find.
TEscola escolaDe(const QVariant& cd, const QVariant& ds)
{
    TEscola e;
    if (!cd.isNull()) {
        e.setCdEscola(cd.toInt());
        e.setDsEscola(ds.toString());
    }
    return e;
}

} // namespace

// codigoDaCaixa reads this text back, so the name must stay first and the code second: school 7
// named "Centro" gives "Centro|7".
QString TEscola::textoCaixa() const { return m_ds + QLatin1Char('|') + QString::number(m_cd); }
QString TSerieEscolar::textoCaixa() const { return m_ds + QLatin1Char('|') + QString::number(m_cd); }

// Fields count from 1, so "Centro|7" yields "7" and then 7. A second field that is not a number
// also gives 0, the code of the missing object.
int codigoDaCaixa(const QString& texto) { return PegaCampo(texto, QStringLiteral("|"), 2).trimmed().toInt(); }

TEscola TDAOEscola::GetEscola(const QSqlDatabase& db, int cdEscola)
{
    Consulta q(db, QStringLiteral("SELECT cdEscola, dsEscola FROM Escola WHERE cdEscola = :cd"));
    q.executa({{"cd", cdEscola}});
    return q.proxima() ? escolaDe(q.valor(0), q.valor(1)) : TEscola();
}

// The argument's type picks the meaning: an int is a school's code, a text is a grade's code.
TEscola TDAOEscola::GetEscola(const QSqlDatabase& db, const QString& cdSerie)
{
    bool ok = false;
    // Text that is not a number returns the code-0 school without a query; without the flag it
    // would be searched for as grade 0.
    const int serie = cdSerie.trimmed().toInt(&ok);
    if (!ok)
        return {};
    // A grade without a school, or whose school is gone, gives the code-0 school.
    Consulta q(db, QStringLiteral("SELECT E.cdEscola, E.dsEscola FROM SerieEscolar S "
                                  "JOIN Escola E ON E.cdEscola = S.cdEscola WHERE S.cdSerie = :cd"));
    q.executa({{"cd", serie}});
    return q.proxima() ? escolaDe(q.valor(0), q.valor(1)) : TEscola();
}

QList<TEscola> TDAOEscola::GetEscolas(const QSqlDatabase& db)
{
    // The code breaks ties, so schools whose names sort alike keep a fixed order.
    Consulta q(db, QStringLiteral("SELECT cdEscola, dsEscola FROM Escola ORDER BY zv_ordem(dsEscola), cdEscola"));
    q.executa();
    QList<TEscola> r;
    while (q.proxima())
        r << escolaDe(q.valor(0), q.valor(1));
    return r;
}

TSerieEscolar TDAOSerieEscolar::GetSerie(const QSqlDatabase& db, int cdSerie)
{
    Consulta q(db, QStringLiteral("SELECT cdSerie, dsSerie FROM SerieEscolar WHERE cdSerie = :cd"));
    q.executa({{"cd", cdSerie}});
    TSerieEscolar s;
    if (q.proxima()) {
        s.setCdSerie(q.valor(0).toInt());
        s.setDsSerie(q.valor(1).toString());
    }
    return s;
}

QList<TSerieEscolar> TDAOSerieEscolar::GetSeries(const QSqlDatabase& db)
{
    Consulta q(db, QStringLiteral("SELECT cdSerie, dsSerie FROM SerieEscolar ORDER BY cdSerie"));
    q.executa();
    QList<TSerieEscolar> r;
    while (q.proxima()) {
        TSerieEscolar s;
        s.setCdSerie(q.valor(0).toInt());
        s.setDsSerie(q.valor(1).toString());
        r << s;
    }
    return r;
}

TEscola TNEGEscola::GetEscola(int cdEscola) { return TDAOEscola::GetEscola(principal(), cdEscola); }
TEscola TNEGEscola::GetEscola(const QString& cdSerie) { return TDAOEscola::GetEscola(principal(), cdSerie); }
QList<TEscola> TNEGEscola::GetEscolas() { return TDAOEscola::GetEscolas(principal()); }

TSerieEscolar TNEGSerieEscolar::GetSerie(int cdSerie)
{
    TSerieEscolar s = TDAOSerieEscolar::GetSerie(principal(), cdSerie);
    // The conversion to text selects the overload that searches by grade. Passing cdSerie as an
    // int would compile too, but would fetch the school that happens to have that number.
    s.setEscola(TNEGEscola::GetEscola(QString::number(cdSerie)));
    return s;
}

QList<TSerieEscolar> TNEGSerieEscolar::GetSeries()
{
    // One read of the grades with the school their rows name.
    Consulta q(principal(), QStringLiteral("SELECT S.cdSerie, S.dsSerie, E.cdEscola, E.dsEscola FROM SerieEscolar S "
                                           "LEFT JOIN Escola E ON E.cdEscola = S.cdEscola ORDER BY S.cdSerie"));
    q.executa();
    QList<TSerieEscolar> r;
    while (q.proxima()) {
        TSerieEscolar s;
        s.setCdSerie(q.valor(0).toInt());
        s.setDsSerie(q.valor(1).toString());
        // Both columns are null for a grade without a school. The LEFT JOIN keeps such a grade in
        // the list, with the code-0 school.
        s.setEscola(escolaDe(q.valor(2), q.valor(3)));
        r << s;
    }
    return r;
}
