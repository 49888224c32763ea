/*
 * Reads and saves the cheque margins of a bank, kept in fourteen columns of `Banco` whose names
 * are built from a side and a field index. The read takes one row of the bank, while both saves
 * write to all its rows. Each save checks the margins before it opens its transaction.
 * `gravaLayoutCheque` overwrites every margin; `gravaLayoutAlterado` compares with the loaded copy
 * and writes the changed ones.
 */
#include "domain/caixa/LayoutChequeBanco.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"

namespace zv::dominio {

namespace {
QString colunaLayout(bool esquerda, int campo)
{
    // The index counts from 0 and the columns from 1: (true, 0) gives "Mar_E_1" and (false, 6)
    // gives "Mar_S_7".
    return (esquerda ? QStringLiteral("Mar_E_") : QStringLiteral("Mar_S_")) + QString::number(campo + 1);
}
} // namespace

std::optional<LayoutChequeBanco> leLayoutCheque(const QSqlDatabase& db, int cdBanco)
{
    QStringList colunas;
    // Left and top of a field are placed side by side, which the position arithmetic in the
    // reading loop relies on.
    for (int i = 0; i < LayoutChequeBanco::Campos; ++i)
        colunas << colunaLayout(true, i) << colunaLayout(false, i);
    // The order makes the choice of row repeatable: one with a null ContaCorrente comes before the
    // others.
    zv::db::Consulta q(db, QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", "))
                               + QStringLiteral(" FROM Banco WHERE cdBanco = :cdBanco ORDER BY ContaCorrente NULLS FIRST LIMIT 1"));
    q.executa({{"cdBanco", cdBanco}});
    if (!q.proxima())
        return std::nullopt;
    LayoutChequeBanco l;
    for (int i = 0; i < LayoutChequeBanco::Campos; ++i) {
        for (int lado = 0; lado < 2; ++lado) {
            // Field i sits at 2 * i for the left and 2 * i + 1 for the top: i = 2 with lado = 1
            // reads position 5, which is Mar_S_3.
            const QVariant v = q.valor(2 * i + lado);
            bool ok = false;
            // On a null, toInt is not called and ok stays false, so the margin is left empty
            // instead of turning into 0. A value that does not convert to a whole number ends the
            // same way.
            const int n = v.isNull() ? 0 : v.toInt(&ok);
            (lado == 0 ? l.esquerda : l.topo)[i] = ok ? std::optional<int>(n) : std::nullopt;
        }
    }
    return l;
}

namespace {

// Every margin set and of four digits at most.
void confereLayout(const LayoutChequeBanco& layout)
{
    // All left margins are checked before the top ones, and the first bad one stops the check and
    // is named in the message.
    for (int lado = 0; lado < 2; ++lado) {
        for (int i = 0; i < LayoutChequeBanco::Campos; ++i) {
            const std::optional<int>& v = (lado == 0 ? layout.esquerda : layout.topo)[i];
            if (!v || *v < 0 || *v > 9999)
                throw zv::Erro(QStringLiteral("Margem inválida no campo %1 da configuração do cheque.").arg(colunaLayout(lado == 0, i)));
        }
    }
}

// The fourteen columns of a layout as bound (a margin never saved is null).
zv::db::Colunas colunasLayout(const std::optional<LayoutChequeBanco>& layout)
{
    zv::db::Colunas c;
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < LayoutChequeBanco::Campos; ++i) {
            // No layout at all gives the same fourteen nulls as a row whose margins were never
            // saved.
            const std::optional<int> v = layout ? (lado == 0 ? layout->esquerda : layout->topo)[i] : std::nullopt;
            c.insert(colunaLayout(lado == 0, i), v ? QVariant(*v) : QVariant(QMetaType(QMetaType::Int)));
        }
    return c;
}

} // namespace

void gravaLayoutAlterado(const QSqlDatabase& db, int cdBanco, const std::optional<LayoutChequeBanco>& carregado,
                         const LayoutChequeBanco& layout, const QString& registro)
{
    confereLayout(layout);
    zv::db::Transacao t(db);
    // Every row of the bank held until the commit; the layout is compared on the first, as it is read.
    const zv::db::Colunas chave{{QStringLiteral("cdBanco"), cdBanco}};
    if (!zv::db::leLinhaTravada(db, QStringLiteral("Banco"), chave, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    const zv::db::Colunas novo = colunasLayout(layout);
    // The layout is read again after the lock, so the values compared are the ones the update will
    // meet.
    const QStringList alteradas = zv::db::confereCopia(colunasLayout(leLayoutCheque(db, cdBanco)), colunasLayout(carregado), novo, registro);
    zv::db::Colunas valores;
    for (const QString& c : alteradas)
        valores.insert(c, novo.value(c));
    // The key holds only cdBanco, so the changed margins reach every row of the bank.
    zv::db::atualizaColunas(db, QStringLiteral("Banco"), chave, valores);
    t.confirma();
}

void gravaLayoutCheque(const QSqlDatabase& db, int cdBanco, const LayoutChequeBanco& layout)
{
    confereLayout(layout);
    QStringList sets;
    QVariantList valores;
    for (int lado = 0; lado < 2; ++lado) {
        for (int i = 0; i < LayoutChequeBanco::Campos; ++i) {
            const std::optional<int>& v = (lado == 0 ? layout.esquerda : layout.topo)[i];
            sets << colunaLayout(lado == 0, i) + QStringLiteral(" = :") + colunaLayout(lado == 0, i);
            // Dereferenced without a test because `confereLayout` has already thrown for an unset
            // margin.
            valores << *v;
        }
    }
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("UPDATE Banco SET ") + sets.join(QStringLiteral(", "))
                               + QStringLiteral(" WHERE cdBanco = :cdBanco"));
    // The loops below must run in the order that filled `valores`, left margins first and then top
    // ones, or the values land in the wrong columns.
    int k = 0;
    for (int lado = 0; lado < 2; ++lado)
        for (int i = 0; i < LayoutChequeBanco::Campos; ++i)
            q.param(colunaLayout(lado == 0, i), valores[k++]);
    q.param(QStringLiteral("cdBanco"), cdBanco);
    q.executa();
    // Thrown before the commit; no row updated means that the bank does not exist.
    if (q.linhasAfetadas() < 1)
        throw zv::Erro(QStringLiteral("O banco %1 não está cadastrado.").arg(cdBanco));
    t.confirma();
}

} // namespace zv::dominio
