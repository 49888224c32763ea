#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

// The audit of the store's own invoice numbers (model "55" NF-e or "65" NFC-e) over one month,
// without widgets: it only reads.
namespace zv::fiscal {

// The launch kinds that count as issued invoices.
QStringList tiposNotaEmitida();

struct ResumoAuditoria {
    QDate inicio;               // the period's first day
    QDate fim;                  // its last day
    QDate diaAnterior;          // the day before the period
    qint64 nrInicial = 0;       // last number issued in the five days before the period
    std::optional<qint64> nrFinal; // last number issued within the period; none without documents
    qint64 quantidade() const { return nrFinal ? *nrFinal - nrInicial : 0; }
};
// The period of the month that begins at `inicio` and its bounding numbers.
ResumoAuditoria resumoAuditoria(const QSqlDatabase& db, const QString& modelo, const QDate& inicio);

// One grid row: ORDEM, N° NF, EMISSÃO, MODELO, CODIGO, DESTINATARIO, VALOR NF, VALOR ITEM.
struct LinhaAuditoria {
    QStringList celulas;
    bool vermelha = false; // a gap ("VERIFIQUE") or a document without item value
};
// The row of number `n`: a gap always; an issued document when `todas`, or when it has no item
// value; none when the document is not to be listed.
std::optional<LinhaAuditoria> linhaNumero(const QSqlDatabase& db, const QString& modelo, qint64 n, bool todas);

// What a run tells the screen, in order (called on the running thread).
struct AvisosAuditoria {
    std::function<void(int)> etapa;                    // 40, 50, 65, 100
    std::function<void(const ResumoAuditoria&)> resumo; // the edits (before the first number)
    std::function<void(const LinhaAuditoria&)> linha;
    std::function<void()> avanco;                      // one number looked up
    std::function<void(const QString&)> informa;       // a message for the user
};
// The whole audit on `db`. Throws on a database error.
void executaAuditoria(const QSqlDatabase& db, const QString& modelo, const QDate& inicio, bool todas, const AvisosAuditoria& a);

} // namespace zv::fiscal
