#pragma once
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <optional>
#include <type_traits>
#include <utility>

// What every domain class shares.
//
// Entities are value classes: a read answers std::optional<T> (no row → std::nullopt) or a list
// (QList<T>, or std::optional<QList<T>> where a read answers none for no row). Properties keep the
// field's name: `vlPreco()` reads, `setvlPreco(v)` stores and does nothing else.
// Data-access (TDAO…) and rules (TNEG…) classes hold no state: static operations only, on the
// calling thread's connection (ConexaoAtual) and always with bound values. Writes take their keys
// through zv::db::proximaChave inside a Transacao and join the caller's transaction when one is open.
namespace zv::dominio {

// The connection of the calling thread (the main connection on the screen thread).
QSqlDatabase conexao();

// One write statement in a transaction of its own, or in the caller's when one is open (a failure
// then dooms the caller's transaction: all or nothing).
void grava(const QString& sql, zv::db::Parametros valores = {});

// Runs `corpo`; a failure is raised again as a zv::Erro whose message is `prefixo` followed by the
// caught message ("Erro ao buscar ingrediente. Motivo: …"), keeping its technical detail. An
// engine error stays one (zv::db::ErroBanco), so a deadlock is still retried further up.
template <class F>
auto comMotivo(const QString& prefixo, F&& corpo) -> decltype(corpo())
{
    try {
        return std::forward<F>(corpo)();
    } catch (const zv::db::ErroBanco& e) {
        // A lost connection says how the save turned out, under no other headline.
        if (zv::db::perdeuAConexao(e))
            throw;
        throw zv::db::ErroBanco(prefixo + e.mensagem(), e);
    } catch (const std::exception& e) {
        throw zv::Erro(prefixo + zv::mensagemDe(e), zv::detalheDe(e));
    }
}

// Runs `corpo` and answers its result, or the empty result (std::nullopt, false, zero) when it
// fails: the operations whose failure the caller sees only as a missing result. A transaction the
// body opened is rolled back by its guard; one of the caller's is doomed and fails at its commit.
template <class F>
auto semFalha(F&& corpo) -> decltype(corpo())
{
    using R = decltype(corpo());
    try {
        return std::forward<F>(corpo)();
    } catch (const std::exception&) {
        if constexpr (std::is_void_v<R>)
            return;
        else
            return R{};
    }
}

// A one-letter flag column as a Boolean: "S" is true, any other value false.
bool flagS(const QVariant& valor);
// A bit column (0/1) as a Boolean: any non-zero number is true.
bool bit(const QVariant& valor);

// Values as the columns take them and give them back.
// A text bound as null when it is empty.
inline QVariant nuloSeVazio(const QString& texto) { return texto.isEmpty() ? QVariant() : QVariant(texto); }
// A whole number held as text ("1", " 0") bound into a number column; null when it is not one.
QVariant inteiroOuNulo(const QString& texto);
// A DATE column: the date, or a null date when it is not valid.
inline QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }
// A number column read as a double: null reads 0.
inline double realOuZero(const QVariant& v) { return v.isNull() ? 0.0 : v.toDouble(); }

} // namespace zv::dominio
