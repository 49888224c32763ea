/*
 * Walks a script once from left to right and cuts it into statements, then runs them on a
 * connection. Each step measures one token, a whole comment, a whole quoted run or a single
 * character, and copies it into the statement being built, so a ";" inside a longer token never
 * reaches the branch that ends statements. The engine decides which quotes and comment nesting
 * count. Execution takes the engine from the connection and splits the entire script before the
 * first statement runs.
 */
#include "platform/db/Script.h"
#include "platform/db/Consulta.h"

#include <sqlite3.h>

namespace zv::db {
namespace {

// "$" counts because it may continue a name: in a$b$ the first "$" follows a letter, so it opens
// no dollar quote.
bool caractereIdentificador(QChar c) { return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$'); }

// The dollar-quote tag ("$$" or "$nome$") starting at i, empty when there is none.
QString tagDolar(const QString& s, qsizetype i)
{
    qsizetype j = i + 1;
    while (j < s.size() && (s.at(j).isLetterOrNumber() || s.at(j) == QLatin1Char('_'))) {
        if (j == i + 1 && s.at(j).isDigit())
            return {}; // $1 is a parameter, not a tag
        ++j;
    }
    // For "$nome$" at i = 0, j stops at 5 and six characters are returned; for "$$", j stays at 1
    // and two are.
    if (j < s.size() && s.at(j) == QLatin1Char('$'))
        return s.mid(i, j - i + 1);
    return {};
}

} // namespace

QStringList divideScript(const QString& script, Motor motor)
{
    const bool sqlite = motor == Motor::SQLite;
    QStringList resultado;
    QString atual;
    bool conteudo = false; // something besides blanks and comments
    auto fecha = [&] {
        if (conteudo) {
            const QString t = atual.trimmed();
            resultado << t;
        }
        atual.clear();
        conteudo = false;
    };
    const qsizetype n = script.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = script.at(i);
        const QChar prox = i + 1 < n ? script.at(i + 1) : QChar();
        qsizetype fim = i + 1; // one past the token
        bool comentario = false;
        if (c == QLatin1Char('-') && prox == QLatin1Char('-')) {
            fim = script.indexOf(QLatin1Char('\n'), i);
            fim = fim < 0 ? n : fim;
            comentario = true;
        } else if (c == QLatin1Char('/') && prox == QLatin1Char('*')) {
            // PostgreSQL nests block comments; SQLite ends at the first "*/".
            int nivel = 1;
            fim = i + 2;
            while (fim < n && nivel > 0) {
                if (script.at(fim) == QLatin1Char('*') && fim + 1 < n && script.at(fim + 1) == QLatin1Char('/')) {
                    --nivel;
                    fim += 2;
                } else if (!sqlite && script.at(fim) == QLatin1Char('/') && fim + 1 < n && script.at(fim + 1) == QLatin1Char('*')) {
                    ++nivel;
                    fim += 2;
                } else {
                    ++fim;
                }
            }
            comentario = true;
        } else if (c == QLatin1Char('\'') || c == QLatin1Char('"') || (sqlite && c == QLatin1Char('`'))) {
            // E'…' strings of PostgreSQL take backslash escapes.
            const bool escape = !sqlite && c == QLatin1Char('\'') && i > 0
                && (script.at(i - 1) == QLatin1Char('E') || script.at(i - 1) == QLatin1Char('e'))
                && (i < 2 || !caractereIdentificador(script.at(i - 2)));
            fim = i + 1;
            while (fim < n) {
                const QChar d = script.at(fim);
                if (escape && d == QLatin1Char('\\')) {
                    fim += 2;
                    continue;
                }
                if (d == c) {
                    if (fim + 1 < n && script.at(fim + 1) == c) { // a doubled quote stays inside
                        fim += 2;
                        continue;
                    }
                    ++fim;
                    break;
                }
                ++fim;
            }
            // A backslash as the last character moves fim to n + 1.
            fim = qMin(fim, n);
        } else if (sqlite && c == QLatin1Char('[')) {
            fim = script.indexOf(QLatin1Char(']'), i);
            fim = fim < 0 ? n : fim + 1;
        } else if (!sqlite && c == QLatin1Char('$') && (i == 0 || !caractereIdentificador(script.at(i - 1)))) {
            const QString tag = tagDolar(script, i);
            if (!tag.isEmpty()) {
                // The search starts after the opening tag, which would otherwise match itself.
                fim = script.indexOf(tag, i + tag.size());
                fim = fim < 0 ? n : fim + tag.size();
            }
        } else if (c == QLatin1Char(';')) {
            // Added before the test because sqlite3_complete needs the ";" to judge the text. It
            // is removed again if the statement ends here; otherwise it stays as part of the
            // trigger body.
            atual += c;
            // SQLite: a ";" inside a trigger body does not end the statement.
            if (!sqlite || sqlite3_complete(atual.toUtf8().constData())) {
                atual.chop(1);
                fecha();
            }
            i = fim;
            continue;
        }
        atual += script.mid(i, fim - i);
        // A comment is copied but does not count as content, so it stays with the statement around
        // it, while a piece such as "-- x" alone is dropped.
        if (!comentario && !c.isSpace())
            conteudo = true;
        i = fim;
    }
    // The last statement may have no ";".
    fecha();
    return resultado;
}

int executaScript(const QSqlDatabase& db, const QString& script)
{
    int feitos = 0;
    for (const QString& sql : divideScript(script, motor(db))) {
        executa(db, sql);
        ++feitos;
    }
    return feitos;
}

} // namespace zv::db
