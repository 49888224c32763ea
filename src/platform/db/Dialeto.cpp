#include "Dialeto.h"
#include "core/Erro.h"

#include <QRegularExpression>

namespace zv::db {

Motor motor(const QSqlDatabase& db)
{
    return db.driverName() == QLatin1String("QPSQL") ? Motor::PostgreSQL : Motor::SQLite;
}

QString identificador(const QString& nome)
{
    static const QRegularExpression re(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]{0,62}$"));
    if (!re.match(nome).hasMatch())
        throw zv::Erro(QStringLiteral("Nome inválido para o banco de dados: %1").arg(nome.left(70)));
    return nome;
}

namespace dialeto {
namespace {

// SQLite's column affinity of a declared type (the rules of its documentation, in order).
enum class Afinidade { Inteiro, Texto, Blob, Real, Numerico };

Afinidade afinidade(const QString& tipo)
{
    const QString t = tipo.toUpper();
    if (t.contains(QLatin1String("INT"))) return Afinidade::Inteiro;
    if (t.contains(QLatin1String("CHAR")) || t.contains(QLatin1String("CLOB")) || t.contains(QLatin1String("TEXT")))
        return Afinidade::Texto;
    if (t.contains(QLatin1String("BLOB")) || t.trimmed().isEmpty()) return Afinidade::Blob;
    if (t.contains(QLatin1String("REAL")) || t.contains(QLatin1String("FLOA")) || t.contains(QLatin1String("DOUB")))
        return Afinidade::Real;
    return Afinidade::Numerico;
}

QString semEspacos(QString t) { return t.remove(QLatin1Char(' ')).toUpper(); }

} // namespace

QString inicioTransacao(Motor m)
{
    return m == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN");
}

QString travaNaTransacao(Motor m)
{
    return m == Motor::SQLite ? QString() : QStringLiteral("SELECT pg_advisory_xact_lock(:chave)");
}

qint64 chaveTrava(const QString& nome)
{
    quint64 h = 14695981039346656037ULL;
    for (const char c : nome.toLower().toUtf8()) {
        h ^= static_cast<unsigned char>(c);
        h *= 1099511628211ULL;
    }
    return static_cast<qint64>(h);
}

QString esquemaTemporario(Motor m)
{
    return m == Motor::SQLite ? QStringLiteral("temp") : QStringLiteral("pg_temp");
}

QStringList alteraTipoColuna(Motor m, const QString& tabela, const QString& coluna, const QString& tipoAtual,
                             const QString& tipoNoMotor, const QString& usando)
{
    const QString t = identificador(tabela);
    const QString c = identificador(coluna);
    if (m == Motor::PostgreSQL) {
        QString sql = QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 TYPE %3").arg(t, c, tipoNoMotor);
        if (!usando.isEmpty())
            sql += QStringLiteral(" USING ") + usando;
        return {sql};
    }
    // SQLite keeps a type per value, not per column: a column's declared type only sets the affinity
    // that converts values on their way in. Where the old affinity already stores what the new type
    // wants, nothing is rewritten: INTEGER, REAL and NUMERIC affinities all keep a number with a
    // fraction as an 8-byte float and a whole number as a number, so a change between DOUBLE and
    // NUMERIC(p,s), or from INTEGER to either, needs no change on SQLite.
    if (semEspacos(tipoAtual) == semEspacos(tipoNoMotor))
        return {};
    const Afinidade antes = afinidade(tipoAtual);
    const Afinidade depois = afinidade(tipoNoMotor);
    const bool numerica = antes == Afinidade::Inteiro || antes == Afinidade::Real || antes == Afinidade::Numerico;
    // A VARCHAR(n) column carries its width as a CHECK constraint, which only a rebuild could change.
    const bool largura = tipoAtual.toUpper().contains(QLatin1String("CHAR"));
    if (!largura && (antes == depois || (numerica && (depois == Afinidade::Real || depois == Afinidade::Numerico))))
        return {};
    throw zv::Erro(QStringLiteral("Não é possível mudar o tipo da coluna %1.%2 de %3 para %4 no SQLite.")
                       .arg(t, c, tipoAtual, tipoNoMotor));
}

QStringList alargaParaTextoSQLite(const QString& tabela, const QString& coluna)
{
    const QString t = identificador(tabela);
    const QString c = identificador(coluna);
    const QString novo = identificador(QStringLiteral("zv_novo_") + c.left(50));
    return {QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT").arg(t, novo),
            QStringLiteral("UPDATE %1 SET %2 = %3").arg(t, novo, c),
            QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(t, c),
            QStringLiteral("ALTER TABLE %1 RENAME COLUMN %2 TO %3").arg(t, novo, c)};
}

} // namespace dialeto
} // namespace zv::db
