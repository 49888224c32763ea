/*
 * Generates the commands that make a test database note lost keys, and afterwards compares those
 * notes with the rows still in the tables. Both halves start from the same filtered declarations
 * and spell table, key set and value alike, because the check finds a note only by equal text. The
 * state between them lives in the database's note table, so the commands must have run there
 * before the test's first delete.
 */
#include "VigiaOrfaos.h"
#include "platform/db/Esquema.h"
#include "platform/db/Referencias.h"

#include <QMap>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <map>

namespace zv::teste {
namespace {

using zv::db::Referencia;
using zv::db::TipoReferencia;

// Ignores case, as SQL does for unquoted names.
bool temColuna(const zv::db::Tabela& t, const QString& coluna)
{
    for (const auto& c : t.colunas)
        if (c.nome.compare(coluna, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The declarations (references and parts) whose table and target the linked schema both declare.
std::vector<const Referencia*> declaracoesVigiadas()
{
    const zv::db::Esquema& e = zv::db::Esquema::embutido();
    std::vector<const Referencia*> r;
    for (const Referencia& d : zv::db::ListaReferencias::embutida().declaracoes()) {
        if (d.tipo == TipoReferencia::Nenhuma)
            continue;
        const zv::db::Tabela* t = e.tabela(d.tabela);
        const zv::db::Tabela* a = e.tabela(d.alvo);
        if (!t || !a)
            continue;
        // One column unknown to the schema drops the whole declaration: a trigger or query built
        // from it would name a column that does not exist.
        bool ok = true;
        for (const QString& c : d.colunas)
            ok = ok && temColuna(*t, c);
        for (const QString& k : d.chaves)
            ok = ok && temColuna(*a, k);
        if (ok)
            r.push_back(&d);
    }
    return r;
}

// Names a key set: keys "cdA" and "cdB" give "cda+cdb". Order counts, so the same columns in
// another order are another set. The PostgreSQL function splits this name at the plus signs to get
// its column names back.
QString conjunto(const QStringList& chaves) { return chaves.join(QLatin1Char('+')).toLower(); }

// Each named table (lower case) with the key sets its references name.
std::map<QString, QMap<QString, QStringList>> alvosVigiados()
{
    std::map<QString, QMap<QString, QStringList>> alvos;
    // References that share a target and key set fall on one entry, so a delete notes that set
    // once however many references use it.
    for (const Referencia* d : declaracoesVigiadas())
        alvos[d->alvo.toLower()].insert(conjunto(d->chaves), d->chaves);
    return alvos;
}

QString texto(const QString& valor) { return QLatin1Char('\'') + QString(valor).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }

// Joins a key's columns into one text, 5 and 7 giving "5|7". A null column makes the whole result
// null, which later matches no row.
QString comoTexto(const QString& prefixo, const QStringList& colunas)
{
    QStringList partes;
    for (const QString& c : colunas)
        partes << QStringLiteral("CAST(%1.%2 AS VARCHAR(200))").arg(prefixo, c);
    return partes.join(QStringLiteral(" || '|' || "));
}

} // namespace

QStringList comandosVigiaOrfaos(bool postgres)
{
    QStringList comandos;
    const auto alvos = alvosVigiados();
    if (postgres) {
        // One function serves every table by reading OLD as JSON, whose field names are the
        // lower-case column names. The ordinality keeps the parts in key order, and the CASE is
        // needed because string_agg would skip a null and leave a shorter, false key. The zv_teste
        // schema must already exist.
        comandos << QStringLiteral("CREATE TABLE zv_teste.excluidas (tabela TEXT NOT NULL, chaves TEXT NOT NULL, valor TEXT)")
                 << QStringLiteral(
                        "CREATE FUNCTION zv_teste.nota_excluida() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ "
                        "DECLARE s text; BEGIN FOREACH s IN ARRAY TG_ARGV LOOP "
                        "INSERT INTO zv_teste.excluidas SELECT lower(TG_TABLE_NAME), s, "
                        "CASE WHEN bool_or(to_jsonb(OLD) ->> c IS NULL) THEN NULL "
                        "ELSE string_agg(to_jsonb(OLD) ->> c, '|' ORDER BY o) END "
                        "FROM unnest(string_to_array(s, '+')) WITH ORDINALITY u(c, o); "
                        "END LOOP; RETURN NULL; END $$");
        for (const auto& [alvo, conjuntos] : alvos) {
            QStringList argumentos, mudou;
            QStringList colunas;
            for (auto it = conjuntos.cbegin(); it != conjuntos.cend(); ++it) {
                // Each argument is one key set, and the function writes one note row per argument.
                argumentos << texto(it.key());
                for (const QString& k : it.value())
                    if (!colunas.contains(k.toLower()))
                        colunas << k.toLower();
            }
            // IS DISTINCT FROM counts a change to or from null, where a plain inequality would
            // give null and the trigger would not fire.
            for (const QString& c : colunas)
                mudou << QStringLiteral("OLD.%1 IS DISTINCT FROM NEW.%1").arg(c);
            comandos << QStringLiteral("CREATE TRIGGER zv_teste_exclui AFTER DELETE ON public.%1 FOR EACH ROW "
                                       "EXECUTE FUNCTION zv_teste.nota_excluida(%2)")
                            .arg(alvo, argumentos.join(QStringLiteral(", ")))
                     << QStringLiteral("CREATE TRIGGER zv_teste_rechaveia AFTER UPDATE ON public.%1 FOR EACH ROW WHEN (%2) "
                                       "EXECUTE FUNCTION zv_teste.nota_excluida(%3)")
                            .arg(alvo, mudou.join(QStringLiteral(" OR ")), argumentos.join(QStringLiteral(", ")));
        }
        return comandos;
    }
    comandos << QStringLiteral("CREATE TABLE zv_teste_excluidas (tabela TEXT NOT NULL, chaves TEXT NOT NULL, valor TEXT)");
    for (const auto& [alvo, conjuntos] : alvos) {
        QStringList insercoes, colunas, mudou;
        // The inserts are written out in each trigger body, since SQLite has no stored function to
        // share between tables.
        for (auto it = conjuntos.cbegin(); it != conjuntos.cend(); ++it) {
            insercoes << QStringLiteral("INSERT INTO zv_teste_excluidas VALUES (%1, %2, %3);")
                             .arg(texto(alvo), texto(it.key()), comoTexto(QStringLiteral("old"), it.value()));
            for (const QString& k : it.value())
                if (!colunas.contains(k, Qt::CaseInsensitive))
                    colunas << k;
        }
        for (const QString& c : colunas)
            mudou << QStringLiteral("old.%1 IS NOT new.%1").arg(c);
        // SQLite trigger names are unique in the whole database, hence the table's name in them.
        // UPDATE OF fires whenever a key column is assigned, even its old value; the WHEN keeps
        // only real changes.
        comandos << QStringLiteral("CREATE TRIGGER zv_teste_exclui_%1 AFTER DELETE ON %1 BEGIN %2 END")
                        .arg(alvo, insercoes.join(QLatin1Char(' ')))
                 << QStringLiteral("CREATE TRIGGER zv_teste_rechaveia_%1 AFTER UPDATE OF %2 ON %1 WHEN %3 BEGIN %4 END")
                        .arg(alvo, colunas.join(QStringLiteral(", ")), mudou.join(QStringLiteral(" OR ")),
                             insercoes.join(QLatin1Char(' ')));
    }
    return comandos;
}

QStringList orfaosNotados(const QSqlDatabase& db)
{
    const bool postgres = db.driverName() == QLatin1String("QPSQL");
    const QString nota = postgres ? QStringLiteral("zv_teste.excluidas") : QStringLiteral("zv_teste_excluidas");
    QSqlQuery q(db);
    // Without a readable note table the answer is the same as with nothing noted.
    if (!q.exec(QStringLiteral("SELECT DISTINCT tabela, chaves FROM %1").arg(nota)))
        return {};
    QSet<QString> notados;
    while (q.next())
        notados.insert(q.value(0).toString() + QLatin1Char(' ') + q.value(1).toString());
    if (notados.isEmpty())
        return {};
    QStringList orfaos;
    for (const Referencia* d : declaracoesVigiadas()) {
        const QString alvo = d->alvo.toLower();
        const QString chaves = conjunto(d->chaves);
        if (!notados.contains(alvo + QLatin1Char(' ') + chaves))
            continue;
        QStringList liga;
        // Columns and keys pair by position and are compared as text, the form the notes hold.
        for (qsizetype i = 0; i < d->colunas.size(); ++i)
            liga << QStringLiteral("CAST(A.%1 AS VARCHAR(200)) = CAST(R.%2 AS VARCHAR(200))").arg(d->chaves[i], d->colunas[i]);
        const QString valor = comoTexto(QStringLiteral("R"), d->colunas);
        QSqlQuery o(db);
        // If key 5 was deleted, a row still holding 5 is listed, unless the target has a row with
        // 5 again, as after a delete and reinsert. DISTINCT gives one line per value, not one per
        // row.
        const QString sql = QStringLiteral("SELECT DISTINCT %1 FROM %2 R WHERE %1 IN (SELECT valor FROM %3 WHERE tabela = %4 AND chaves = %5) "
                                           "AND NOT EXISTS (SELECT 1 FROM %6 A WHERE %7)")
                                .arg(valor, d->tabela, nota, texto(alvo), texto(chaves), d->alvo, liga.join(QStringLiteral(" AND ")));
        // A table the test hid or replaced (escondeTabela, trocaTabela) cannot be looked at.
        if (!o.exec(sql))
            continue;
        while (o.next())
            orfaos << QStringLiteral("%1.%2 = %3 nomeia %4.%5, que não existe mais (%6)")
                          .arg(d->tabela, d->colunas.join(QLatin1Char('+')), o.value(0).toString(), d->alvo,
                               d->chaves.join(QLatin1Char('+')), d->origem);
    }
    return orfaos;
}

} // namespace zv::teste
