#pragma once
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::db {
class Transacao;
}

// A competitor store: name, phone and the moment of its last insert or change.
struct TConcorrente {
    qint64 cdConcorrente = 0;
    QString nmConcorrente;
    QString dsTelefone;
    QDateTime dtCadastro;
};

// The store of the competitors (Concorrente), the only writer of the table. Each write runs in the
// caller's open transaction.
class TDAOConcorrente {
public:
    // Inserts the row and answers the code the database gave it.
    static qint64 Insere(zv::db::Transacao& t, const TConcorrente& c);
    // The change of the competitor a screen loaded as `carregado` (its name and phone as shown) to
    // `novo`: only the name or phone changed is written, with novo.dtCadastro as the moment of the
    // change; refused with zv::db::CopiaVencida naming `registro`, nothing written, when the row
    // went or another station changed those same columns since the load.
    static void Altera(zv::db::Transacao& t, const TConcorrente& carregado, const TConcorrente& novo, const QString& registro);
    // False when the row was not there; refused with zv::db::RegistroEmUso, nothing deleted, while a
    // price survey names the competitor.
    static bool Exclui(zv::db::Transacao& t, qint64 cdConcorrente);
    // The code a new competitor is shown (the largest plus one); the insert gets its own.
    static qint64 proximoCodigo(const QSqlDatabase& db);
    // Every competitor (code and name), by name.
    static QList<TConcorrente> getConcorrentes(const QSqlDatabase& db);
};
