#pragma once
#include <QSqlDatabase>
#include <QString>
#include <array>
#include <optional>

namespace zv::dominio {

// Where the seven fields of a bank's pre-printed cheque are printed (amount in figures, amount in
// words, payee, place, day, month, year), in 1/96 inch from the top-left corner of the cheque
// area: columns Mar_E_1..7 (left) and Mar_S_1..7 (top) of Banco. A value never saved is empty.
struct LayoutChequeBanco {
    static constexpr int Campos = 7;
    std::array<std::optional<int>, Campos> esquerda;
    std::array<std::optional<int>, Campos> topo;
};

// The layout of bank `cdBanco`; none when the bank has no row. The bank's first row (by account)
// answers: the layout is kept alike on every row of the bank.
std::optional<LayoutChequeBanco> leLayoutCheque(const QSqlDatabase& db, int cdBanco);

// Writes the fourteen columns on every row of bank `cdBanco`, inside the caller's transaction
// (or one of its own). Every value must be set and between 0 and 9999 (four digits); throws
// zv::Erro otherwise, and when the bank has no row.
void gravaLayoutCheque(const QSqlDatabase& db, int cdBanco, const LayoutChequeBanco& layout);

// The save of a layout a dialog loaded (`carregado`, as leLayoutCheque read it; none when the bank
// had no row) as the user left it: the values are checked as above; only the margins the user
// changed are written, on every row of the bank; refused with zv::db::CopiaVencida naming `registro`,
// nothing written, when the bank went or another station changed one of those margins since.
void gravaLayoutAlterado(const QSqlDatabase& db, int cdBanco, const std::optional<LayoutChequeBanco>& carregado,
                         const LayoutChequeBanco& layout, const QString& registro);

} // namespace zv::dominio
