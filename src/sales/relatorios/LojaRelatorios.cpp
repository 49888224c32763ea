/*
 * Answers single look-ups about persons and pre-sales for report bands, with one query per call
 * and nothing cached. The functions first turn their loosely typed code into an integer and, when
 * that fails, return an empty result without touching the database.
 */
#include "sales/relatorios/LojaRelatorios.h"

#include "platform/db/Consulta.h"

#include <optional>

namespace zv::vendas::relatorios::loja {

namespace {

// A code as an integer to bind; none when the value is not a whole number.
std::optional<qlonglong> codigo(const QVariant& v)
{
    bool ok = false;
    // Outer blanks are dropped, so " 42 " gives 42, while "", "4.5" and "A1" give none.
    const qlonglong n = v.toString().trimmed().toLongLong(&ok);
    return ok ? std::optional<qlonglong>(n) : std::nullopt;
}

} // namespace

QString nomePessoa(const QSqlDatabase& db, const QVariant& cdPessoa)
{
    const auto cd = codigo(cdPessoa);
    if (!cd)
        return {};
    return zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :CODIGO"), {{"CODIGO", *cd}})
        .toString();
}

zv::Currency valorOrcamento(const QSqlDatabase& db, const QVariant& nrOrcamento)
{
    const auto nr = codigo(nrOrcamento);
    if (!nr)
        return {};
    return zv::Currency::deVariant(zv::db::escalar(
        db, QStringLiteral("SELECT vlValor FROM Orcamento WHERE nrOrcamento = :orcamento"), {{"orcamento", *nr}}));
}

ObservacaoOrcamento observacaoOrcamento(const QSqlDatabase& db, const QVariant& nrOrcamento)
{
    const auto nr = codigo(nrOrcamento);
    if (!nr)
        return {};
    // The left join keeps the pre-sale's row when it has no note, so its reference still comes
    // back with an empty dsMemo.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT M.dsMemo, O.dsReferencia FROM Orcamento O LEFT JOIN MemoOrcamento M ON M.nrOrcamento = O.nrOrcamento "
        "WHERE O.nrOrcamento = :orcamento"));
    q.executa({{"orcamento", *nr}});
    if (!q.proxima())
        return {};
    return {q.valor(0).toString(), q.valor(1).toString()};
}

} // namespace zv::vendas::relatorios::loja
