#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>

// Schools and school grades as the school book screens read them. A missing row gives the code-0
// object (code 0, empty name), never an error.
class TEscola {
public:
    int cdEscola() const { return m_cd; }
    const QString& dsEscola() const { return m_ds; }
    void setCdEscola(int v) { m_cd = v; }
    void setDsEscola(const QString& v) { m_ds = v; }
    // What a combo box of the school book screens holds: name, "|", code.
    QString textoCaixa() const;

private:
    int m_cd = 0;
    QString m_ds;
};

class TSerieEscolar {
public:
    int cdSerie() const { return m_cd; }
    const QString& dsSerie() const { return m_ds; }
    const TEscola& escola() const { return m_escola; }
    void setCdSerie(int v) { m_cd = v; }
    void setDsSerie(const QString& v) { m_ds = v; }
    void setEscola(const TEscola& v) { m_escola = v; }
    QString textoCaixa() const;

private:
    int m_cd = 0;
    QString m_ds;
    TEscola m_escola;
};

// The code of a box text: its second "|" field as a number; 0 without a bar.
int codigoDaCaixa(const QString& texto);

class TDAOEscola {
public:
    static TEscola GetEscola(const QSqlDatabase& db, int cdEscola);
    // The school that the grade's row names.
    static TEscola GetEscola(const QSqlDatabase& db, const QString& cdSerie);
    // Every school, by name.
    static QList<TEscola> GetEscolas(const QSqlDatabase& db);
};

class TDAOSerieEscolar {
public:
    // The grade without its school.
    static TSerieEscolar GetSerie(const QSqlDatabase& db, int cdSerie);
    // Every grade by code, without their schools.
    static QList<TSerieEscolar> GetSeries(const QSqlDatabase& db);
};

class TNEGEscola {
public:
    static TEscola GetEscola(int cdEscola);
    static TEscola GetEscola(const QString& cdSerie);
    static QList<TEscola> GetEscolas();
};

class TNEGSerieEscolar {
public:
    // The grade with the school its row names.
    static TSerieEscolar GetSerie(int cdSerie);
    static QList<TSerieEscolar> GetSeries();
};
