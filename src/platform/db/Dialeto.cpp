#include "platform/db/Dialeto.h"
#include "platform/core/Erro.h"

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
    // One round trip: the setting ends with the transaction, committed or rolled back. A write
    // transaction's statements (saves, look-ups by key) each run on one plan for any values from
    // their first run: a plan made for a run's values trusts what the statistics say of them, and
    // a person or document that came after the table was analysed looks absent, so an index of the
    // person's looks as good as the key's and leads a look-up by key through all of their rows.
    return m == Motor::SQLite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN; SET LOCAL plan_cache_mode TO force_generic_plan");
}

QString inicioLeituraUnica(Motor m)
{
    return m == Motor::SQLite ? QStringLiteral("BEGIN") : QStringLiteral("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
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

QString travaParaAlterar(Motor m)
{
    return m == Motor::SQLite ? QString() : QStringLiteral(" FOR UPDATE");
}

QString travaParaReferir(Motor m)
{
    return m == Motor::SQLite ? QString() : QStringLiteral(" FOR KEY SHARE");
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

QStringList colunasDobradas(Motor m, const QString& tabela, const QString& chave, const QList<ColunaDobrada>& colunas)
{
    const bool lite = m == Motor::SQLite;
    const QString t = identificador(tabela);
    const QString k = identificador(chave);
    // SQLite knows the folding function by its bare name on every connection; PostgreSQL has it in public.
    const QString dobra = lite ? QStringLiteral("zv_fold") : QStringLiteral("public.zv_fold");
    QStringList sql, novos, atuais, origens;
    for (const ColunaDobrada& c : colunas) {
        const QString col = identificador(c.coluna);
        const QString org = identificador(c.origem);
        sql << QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 TEXT %3")
                   .arg(t, col, lite ? QStringLiteral("COLLATE NOCASE") : QStringLiteral("COLLATE \"C\""));
        novos << QStringLiteral("%1 = %2(NEW.%3)").arg(col, dobra, org);
        atuais << QStringLiteral("%1 = %2(%3)").arg(col, dobra, org);
        origens << org;
    }
    const QString gatilho = identificador(QStringLiteral("tg_%1_busca").arg(t.left(40)));
    if (lite) {
        sql << QStringLiteral("CREATE TRIGGER %1_i AFTER INSERT ON %2 BEGIN UPDATE %2 SET %3 WHERE %4 = NEW.%4; END")
                   .arg(gatilho, t, novos.join(QStringLiteral(", ")), k)
            << QStringLiteral("CREATE TRIGGER %1_a AFTER UPDATE OF %2 ON %3 BEGIN UPDATE %3 SET %4 WHERE %5 = NEW.%5; END")
                   .arg(gatilho, origens.join(QStringLiteral(", ")), t, novos.join(QStringLiteral(", ")), k);
    } else {
        // The trigger function lives in the table's schema.
        QString corpo;
        for (const QString& n : novos)
            corpo += QStringLiteral("NEW.") + QString(n).replace(QStringLiteral(" = "), QStringLiteral(" := ")) + QStringLiteral("; ");
        sql << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN %2RETURN NEW; END $$")
                   .arg(gatilho, corpo)
            << QStringLiteral("CREATE TRIGGER %1 BEFORE INSERT OR UPDATE OF %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                   .arg(gatilho, origens.join(QStringLiteral(", ")), t);
    }
    sql << QStringLiteral("UPDATE %1 SET %2").arg(t, atuais.join(QStringLiteral(", "))); // rows already there
    return sql;
}

QString codigoSemCaixa(Motor m, const QString& coluna)
{
    return m == Motor::SQLite ? coluna + QStringLiteral(" COLLATE NOCASE") : QStringLiteral("lower(%1 COLLATE \"C\")").arg(coluna);
}

QString codigoSemCaixaLike(Motor m, const QString& coluna)
{
    return m == Motor::SQLite ? coluna : codigoSemCaixa(m, coluna);
}

QString indicePrefixo(Motor m, const QString& indice, const QString& tabela, const QString& coluna,
                      const QStringList& depois)
{
    const QString c = identificador(coluna);
    QString resto;
    for (const QString& d : depois)
        resto += QStringLiteral(", ") + identificador(d);
    if (m == Motor::SQLite)
        return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 (%3%4)")
            .arg(identificador(indice), identificador(tabela), codigoSemCaixa(m, c), resto);
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 ((%3) text_pattern_ops NULLS FIRST%4) INCLUDE (%5)")
        .arg(identificador(indice), identificador(tabela), codigoSemCaixa(m, c), resto, c);
}

QString ordemPrefixo(Motor m, const QString& coluna)
{
    // SQLite puts nulls first already.
    return codigoSemCaixa(m, coluna) + (m == Motor::SQLite ? QString() : QStringLiteral(" USING ~<~ NULLS FIRST"));
}

QString criaExtensaoTrigramas(Motor m)
{
    return m == Motor::SQLite ? QString() : QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm WITH SCHEMA public");
}

QString esquemaExtensaoTrigramas(Motor m)
{
    return m == Motor::SQLite ? QString()
                              : QStringLiteral("SELECT n.nspname FROM pg_extension e "
                                               "JOIN pg_namespace n ON n.oid = e.extnamespace WHERE e.extname = 'pg_trgm'");
}

QString indiceTrigramas(Motor m, const QString& indice, const QString& tabela, const QString& coluna,
                        const QString& esquemaExtensao)
{
    if (m == Motor::SQLite)
        return {};
    // The schema's name comes from the catalogue; quoted as an identifier all the same.
    const QString esquema = QLatin1Char('"') + QString(esquemaExtensao).replace(QLatin1String("\""), QLatin1String("\"\""))
                            + QLatin1Char('"');
    return QStringLiteral("CREATE INDEX IF NOT EXISTS %1 ON %2 USING gin (%3 %4.gin_trgm_ops)")
        .arg(identificador(indice), identificador(tabela), identificador(coluna), esquema);
}

} // namespace dialeto
} // namespace zv::db
