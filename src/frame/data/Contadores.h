#pragma once
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Encadeamento.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>

// The frame's own single-row tables: the document counters (Sequencial, SequencialNFC) and the
// store's accountant (Contabilista). Every write of them goes through here. Each write joins the
// transaction open on `db` (the caller's unit of work), or runs in one of its own; column names
// are fixed names written in code, values are bound.
namespace zv::contadores {

// The next document number of a Sequencial counter column: the stored last number plus one,
// stored back. Must run inside a Transacao; the row is locked until it ends.
qint64 proximoSequencial(const QSqlDatabase& db, const QString& coluna);

// proximoSequencial taken in the last write before the COMMIT: the new number, formatted by
// `formato` (an SQL expression written in code, %1 the number), is carried by `seguintes` into the
// rows written under a provisional number (zv::db::encadeia: one statement on PostgreSQL), so the
// counter row is held for that one statement. Answers the formatted number.
QString proximoSequencialEncadeado(const QSqlDatabase& db, const QString& coluna, const QString& formato,
                                   const QList<zv::db::Elo>& seguintes);

// The statement of such a chain that gives the event-log rows `registros`, written under the
// provisional number, the number taken (read as :valor).
zv::db::Elo numeraEventos(const QList<int>& registros);

// Sets the last number used of the Sequencial counter columns given (cdCodigo 1).
void defineUltimos(const QSqlDatabase& db, const QList<QPair<QString, qlonglong>>& ultimos);
// Sets the last consumer-invoice number used of a series; a series without its row is left as it is.
void defineUltimoNFC(const QSqlDatabase& db, const QString& serie, qlonglong ultimo);

// Writes the accountant's row (the one with the smallest code), inserting it the first time.
void gravaContabilista(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& valores);

// --- Saves of a copy a screen loaded earlier (the configuration screen) ---

// The last numbers used as stored now: the Sequencial counter columns given (a column of a missing
// row reads 0) and every consumer-invoice series.
struct Numeracao {
    QHash<QString, qlonglong> sequencial; // by column, as named in `colunas`
    QHash<QString, qlonglong> nfc;        // by series
};
Numeracao leNumeracao(const QSqlDatabase& db, const QStringList& colunas);
// Sets the last numbers the user typed (`novos`) over those the screen read (`carregados`): a
// counter left as read is not written; one another station moved since the screen read it is
// refused (zv::db::CopiaVencida naming `registro`), nothing written. The counters' row is made the
// first time. Inside the caller's transaction.
void gravaUltimosAlterados(const QSqlDatabase& db, const QHash<QString, qlonglong>& carregados,
                           const QList<QPair<QString, qlonglong>>& novos, const QString& registro);
// The same for the last consumer-invoice number of a series (`carregado`: none when the series had
// no row when read). A series without its row is left as it is.
void gravaUltimoNFCAlterado(const QSqlDatabase& db, const QString& serie, std::optional<qlonglong> carregado,
                            qlonglong novo, const QString& registro);
// The accountant's row saved from a copy loaded earlier: `codigo` is the row's code as read (null:
// there was no row, and the first save inserts it), `carregada` its columns as read and as shown.
// Only the columns the user changed are written, refused when another station changed them or
// deleted the row since.
void gravaContabilistaAlterado(const QSqlDatabase& db, const QVariant& codigo, const zv::db::CopiaCarregada& carregada,
                               const zv::db::Colunas& novo, const QString& registro);

} // namespace zv::contadores
