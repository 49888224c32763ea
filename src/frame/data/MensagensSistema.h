#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The system-change notes (Mensagem) and which user has read which (MensagemUsuarios).
namespace MensagensSistema {

struct Mudanca {
    int cdMensagemUsuarios = 0; // the user's row (0 when listing every note)
    QString dsSistema;
    QDate dtAlteracao;
    QString dsAlteracao;
};

// Every note, newest first (`todas`), or the user's unread ones, oldest first.
QList<Mudanca> lista(const QSqlDatabase& db, bool todas, int cdUsuario);
// The user's unread notes.
int naoLidas(const QSqlDatabase& db, int cdUsuario);
// Marks the user's note row as read.
void marcaLida(const QSqlDatabase& db, int cdMensagemUsuarios);

} // namespace MensagensSistema
