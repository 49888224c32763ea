/*
 * Holds the shared helpers for one-statement writes on the calling thread's connection and for
 * reading flags and numbers out of loosely typed values.
 */
#include "domain/comum/Dominio.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Transacao.h"

#include <QVariant>

namespace zv::dominio {

QSqlDatabase conexao()
{
    return ConexaoAtual();
}

void grava(const QString& sql, zv::db::Parametros valores)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    zv::db::executa(db, sql, valores);
    // Reached only when the statement did not throw; otherwise the transaction ends unconfirmed.
    t.confirma();
}

bool flagS(const QVariant& valor)
{
    return valor.toString() == QStringLiteral("S");
}

bool bit(const QVariant& valor)
{
    if (valor.isNull())
        return false;
    bool ok = false;
    // Parsed as text because toBool alone would read "0.0" or " 0" as true; non-numeric text still
    // falls back to it.
    const double n = valor.toString().trimmed().toDouble(&ok);
    return ok ? n != 0 : valor.toBool();
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    // Empty text, "1.5" or a number beyond int fails here and becomes null, not 0.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? QVariant(n) : QVariant();
}

} // namespace zv::dominio
