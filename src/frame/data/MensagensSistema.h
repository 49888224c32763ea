#pragma once
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The system-change notes (Mensagem) and each user's copy with its read mark (MensagemUsuarios).
// The maker's processes write the rows; the program reads them and sets the read mark.
namespace MensagensSistema {

// Which of the user's copies a list shows.
enum class Leitura { Todas, Lidas, NaoLidas };

struct Mudanca {
    int cdMensagemUsuarios = 0; // the user's copy
    QString dsSistema;
    QDateTime dtAlteracao;
    QString dsAlteracao;
    bool lido = false;
    int cdUsuario = 0;
    int cdMensagem = 0;
};

// The user's copies joined to their notes, oldest first (a copy whose note is missing is left out).
QList<Mudanca> lista(const QSqlDatabase& db, int cdUsuario, Leitura leitura);
// The same for the notes changed from the start of `de` up to the end of `a` (the whole last day:
// dtAlteracao is a moment), newest first.
QList<Mudanca> listaPeriodo(const QSqlDatabase& db, int cdUsuario, const QDate& de, const QDate& a, Leitura leitura);
// The user's unread copies, whether or not their notes exist.
int naoLidas(const QSqlDatabase& db, int cdUsuario);
// Marks one copy read in a transaction of its own; a failure is rolled back and answers false.
bool marcaLida(const QSqlDatabase& db, int cdMensagemUsuarios);

} // namespace MensagensSistema
