#pragma once
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

// The event-log viewer's queries: one filter builder for the list and its print, and the users
// that have event rows.
namespace zv::admin::manutencao {

// The filters of the event-log list and of its print.
struct FiltroLog {
    QDate inicio;
    QDate fim;
    QString usuario;    // exact name (case and accents ignored); empty: every user
    QString lancamento; // whole launch number, untrimmed (case and accents ignored); empty: every launch
    QString opcao;      // option code as text ("9", never "09"); empty: every option
    QVariant cdUsuario; // the user chosen from the list: his rows only, whoever else bears his name
};

using ParametrosLog = QList<QPair<QString, QVariant>>;
// The list and print query of a filter, its parameters appended to `p`; the list also carries the
// changed data (`comDados`).
QString sqlLog(const FiltroLog& f, bool comDados, ParametrosLog& p);
// People with event-log rows only (name, code), in name order.
QString sqlUsuariosDoLog();

} // namespace zv::admin::manutencao
