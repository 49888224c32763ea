#include "platform/db/Encadeamento.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Transacao.h"

#include <QRegularExpression>

namespace zv::db {

namespace {

const QRegularExpression MarcaValor(QStringLiteral("(?<!:):valor\\b"));
const QRegularExpression Marca(QStringLiteral("(?<!:):([A-Za-z_][A-Za-z0-9_]*)"));

// The statement's own value names prefixed with `prefixo`, so the statements of a chain never share
// one; :valor is left as it is.
QString renomeia(const QString& sql, const QString& prefixo)
{
    QString r;
    qsizetype fim = 0;
    for (auto it = Marca.globalMatch(sql); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        r += sql.mid(fim, m.capturedStart() - fim);
        r += m.captured(1) == QLatin1String("valor") ? m.captured(0) : QLatin1Char(':') + prefixo + m.captured(1);
        fim = m.capturedEnd();
    }
    return r + sql.mid(fim);
}

void liga(Consulta& q, const Elo& e, const QString& prefixo)
{
    for (const auto& [nome, valor] : e.valores)
        q.param(QLatin1Char(':') + prefixo + nome, valor);
}

} // namespace

QVariant encadeia(const QSqlDatabase& db, const Elo& primeiro, const QList<Elo>& seguintes)
{
    if (!Transacao::aberta(db))
        throw zv::Erro(QStringLiteral("Um encadeamento de escritas deve rodar dentro de uma transação."));
    if (ehSQLite(db)) {
        QVariant valor;
        {
            Consulta q(db, primeiro.sql);
            liga(q, primeiro, QString());
            q.executa();
            if (!q.proxima())
                return {};
            valor = q.valor(0);
        }
        for (const Elo& e : seguintes) {
            // Each mark of the value bound on its own: the text may read it more than once.
            QString sql;
            int n = 0;
            qsizetype fim = 0;
            for (auto it = MarcaValor.globalMatch(e.sql); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                sql += e.sql.mid(fim, m.capturedStart() - fim) + QStringLiteral(":zv_valor%1").arg(n++);
                fim = m.capturedEnd();
            }
            sql += e.sql.mid(fim);
            Consulta s(db, sql);
            liga(s, e, QString());
            for (int i = 0; i < n; ++i)
                s.param(QStringLiteral(":zv_valor%1").arg(i), valor);
            s.executa();
        }
        return valor;
    }
    // WITH zv_valor AS (first), zv_elo1 AS (UPDATE t SET … FROM zv_valor WHERE …), … SELECT valor FROM zv_valor:
    // every statement of the WITH runs to its end whether the last SELECT reads it or not.
    QString sql = QStringLiteral("WITH zv_valor AS (") + renomeia(primeiro.sql, QStringLiteral("e0_")) + QLatin1Char(')');
    for (int i = 0; i < seguintes.size(); ++i) {
        QString texto = renomeia(seguintes[i].sql, QStringLiteral("e%1_").arg(i + 1));
        const qsizetype onde = texto.indexOf(QLatin1String(" WHERE "));
        if (onde < 0)
            throw zv::Erro(QStringLiteral("Encadeamento sem condição: ") + seguintes[i].sql);
        texto.insert(onde, QLatin1String(" FROM zv_valor"));
        texto.replace(MarcaValor, QStringLiteral("zv_valor.valor"));
        sql += QStringLiteral(", zv_elo%1 AS (").arg(i + 1) + texto + QLatin1Char(')');
    }
    sql += QLatin1String(" SELECT valor FROM zv_valor");
    Consulta q(db, sql);
    liga(q, primeiro, QStringLiteral("e0_"));
    for (int i = 0; i < seguintes.size(); ++i)
        liga(q, seguintes[i], QStringLiteral("e%1_").arg(i + 1));
    q.executa();
    return q.proxima() ? q.valor(0) : QVariant();
}

} // namespace zv::db
