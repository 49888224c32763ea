#include "TesteBanco.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Relogio.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Escritas.h"
#include "platform/db/Transacao.h"
#include "VigiaOrfaos.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace zv::teste {
namespace {

const QString Principal = QStringLiteral("Conexao");
const QString OutraEstacao = QStringLiteral("OutraEstacao");

// The store's reference rows that the schema seeds on every start (the built-in cost centres and
// their group, the collection types, the unit "UN", the walk-in consumer person 1 with its customer
// rows, the official municipalities, NCM list, CEST codes and banks) are taken out of the tests' model: each test states the rows it
// works with. A test of a new store applies the schema again, as the program does when it starts,
// and gets them back.
void tiraLinhasDeReferencia(const QSqlDatabase& db)
{
    // A library's tests that lack the store's tables (the platform's own) have nothing to take out.
    for (const auto& [tabela, sql] : {std::pair{"TpLancto", "DELETE FROM TpLancto"}, std::pair{"GpCusto", "DELETE FROM GpCusto"},
                                      std::pair{"TP_COBRANCA", "DELETE FROM TP_COBRANCA"},
                                      std::pair{"Unidade", "DELETE FROM Unidade WHERE dsUnidade = 'UN'"},
                                      std::pair{"Cliente", "DELETE FROM Cliente WHERE cdPessoa = 1"},
                                      std::pair{"P_Fisica", "DELETE FROM P_Fisica WHERE cdPessoa = 1"},
                                      std::pair{"Endereco", "DELETE FROM Endereco WHERE cdPessoa = 1"},
                                      std::pair{"Pessoa", "DELETE FROM Pessoa WHERE cdPessoa = 1"},
                                      std::pair{"Municipio", "DELETE FROM Municipio"},
                                      std::pair{"NcmOficial", "DELETE FROM NcmOficial"},
                                      std::pair{"TB_CEST", "DELETE FROM TB_CEST"}, std::pair{"Banco", "DELETE FROM Banco"}})
        if (zv::db::existeTabela(db, QString::fromLatin1(tabela)))
            zv::db::executa(db, QString::fromLatin1(sql));
}

// SQLite: the schema is applied once per process into a model file; each test copies it.
QString modeloSQLite()
{
    static QTemporaryDir dir;
    static const QString arquivo = [] {
        const QString f = dir.filePath(QStringLiteral("modelo.db"));
        zv::db::ParametrosConexao p;
        p.banco = f;
        {
            const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_modelo"), p);
            zv::db::aplicaEsquema(db);
            tiraLinhasDeReferencia(db);
            for (const QString& c : comandosVigiaOrfaos(false))
                zv::db::executa(db, c);
            QSqlQuery(db).exec(QStringLiteral("PRAGMA journal_mode=DELETE"));
        }
        zv::db::fecha(QStringLiteral("zv_modelo"));
        return f;
    }();
    return arquivo;
}

// PostgreSQL: the schema is applied once per process into a template database; a test gets a
// database copied from it (CREATE DATABASE … TEMPLATE, far cheaper than applying the schema again).
// Copying and dropping still cost the server a tenth of a second or more per test, so after a test its
// database is emptied in place when that gives the same state: every table carries a
// statement trigger that notes it was written, and the written ones are emptied and given back
// the template's rows; sequences return to the template's values. An event trigger notes the
// objects any DDL outside temporary tables touched: those the test made (its tables, views,
// indexes, refusing triggers and their function) are dropped, and the schema compared with the
// template's. A test that changed the template's objects, whose schema still differs, or whose
// database cannot be emptied, gets it dropped instead, and the next test copies the template again.
const QString Administracao = QStringLiteral("zv_teste_adm");

QSqlDatabase conexaoAdministracao(const zv::db::ParametrosConexao& p)
{
    if (QSqlDatabase::contains(Administracao)) {
        QSqlDatabase db = QSqlDatabase::database(Administracao, false);
        if (db.isOpen())
            return db;
        QSqlDatabase::removeDatabase(Administracao);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Administracao);
    db.setHostName(p.host);
    db.setPort(p.porta);
    db.setDatabaseName(p.banco);
    db.setUserName(p.usuario);
    db.setPassword(p.senha);
    if (!db.open())
        throw std::runtime_error("sem conexão ao servidor de testes: " + db.lastError().text().toStdString());
    QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO WARNING"));
    return db;
}

void executaAdministracao(const zv::db::ParametrosConexao& p, const QString& sql)
{
    QSqlQuery q(conexaoAdministracao(p));
    if (!q.exec(sql))
        throw std::runtime_error(sql.toStdString() + ": " + q.lastError().text().toStdString());
}

// Ends every server process on `banco` and waits (a second at most) until they are gone: a drop,
// rename or copy of a database that still finds one looks again only a tenth of a second later,
// and a connection this process just closed ends its server process a moment after.
void encerraSessoes(const zv::db::ParametrosConexao& servidor, const QString& banco)
{
    QSqlQuery q(conexaoAdministracao(servidor));
    q.prepare(QStringLiteral("SELECT count(pg_terminate_backend(pid)) FROM pg_stat_activity WHERE datname = ?"));
    for (int i = 0; i < 500; ++i) {
        q.addBindValue(banco);
        if (!q.exec() || !q.next() || q.value(0).toInt() == 0)
            return;
        q.finish();
        QThread::usleep(2000);
    }
}

// One table of the template: its name as an SQL text and as a name, and the name of the copy of its
// rows in schema zv_teste (empty: it has none).
struct TabelaModelo {
    QString nome, literal, identificador, copia;
};

// A branch of zv_teste.esvazia over tabelas[de, ate), sorted by name: a binary search, so that a
// call compares a few names whatever the number of tables.
QString ramoEsvazia(const QList<TabelaModelo>& tabelas, qsizetype de, qsizetype ate)
{
    if (ate - de == 1) {
        const TabelaModelo& t = tabelas[de];
        QString ramo = QStringLiteral("IF t = %1 THEN DELETE FROM public.%2; ").arg(t.literal, t.identificador);
        if (!t.copia.isEmpty())
            ramo += QStringLiteral("INSERT INTO public.%1 SELECT * FROM zv_teste.%2; ").arg(t.identificador, t.copia);
        return ramo + QStringLiteral("RETURN true; END IF; ");
    }
    const qsizetype meio = (de + ate) / 2;
    return QStringLiteral("IF t < %1 COLLATE \"C\" THEN ").arg(tabelas[meio].literal) + ramoEsvazia(tabelas, de, meio)
        + QStringLiteral("ELSE ") + ramoEsvazia(tabelas, meio, ate) + QStringLiteral("END IF; ");
}

// zv_teste.esvazia(tabela): empties one table of the template and gives it back the template's
// rows, as static statements whose plans the emptying session keeps from one test to the next
// (statements built at each call are planned at each call); false for any other name.
void criaEsvazia(const QSqlDatabase& db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT c.relname, quote_literal(c.relname), quote_ident(c.relname), quote_ident(m.copia) "
                               "FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
                               "LEFT JOIN zv_teste.sementes m ON m.tabela = c.relname "
                               "WHERE s.nspname = 'public' AND c.relkind = 'r' ORDER BY c.relname COLLATE \"C\"")))
        throw std::runtime_error("tabelas do modelo: " + q.lastError().text().toStdString());
    QList<TabelaModelo> tabelas;
    while (q.next())
        tabelas.append({q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString()});
    const QString corpo = QStringLiteral("BEGIN ") + (tabelas.isEmpty() ? QString() : ramoEsvazia(tabelas, 0, tabelas.size()))
        + QStringLiteral("RETURN false; END");
    if (!q.exec(QStringLiteral("CREATE FUNCTION zv_teste.esvazia(t text) RETURNS boolean LANGUAGE plpgsql AS $zv$%1$zv$").arg(corpo)))
        throw std::runtime_error("zv_teste.esvazia: " + q.lastError().text().toStdString());
}

// What the template needs for a test database to be emptied in place afterwards (see above).
// The trigger functions run as their owner, so a test connected as another role is noted too.
void preparaLimpeza(const QSqlDatabase& db)
{
    const QStringList comandos = {
        QStringLiteral("CREATE SCHEMA zv_teste"),
        // A table written, once per writing transaction: two transactions that write a table for the
        // first time at once note it apart, so the note never makes one wait for the other (a race
        // test's stations take only the locks the program takes).
        QStringLiteral("CREATE TABLE zv_teste.sujas (tabela TEXT NOT NULL, transacao BIGINT NOT NULL, PRIMARY KEY (tabela, transacao))"),
        QStringLiteral("CREATE TABLE zv_teste.sementes (tabela TEXT PRIMARY KEY, copia TEXT NOT NULL)"),
        // Each object a schema change touched (catalogue and object ids): objects of temporary
        // tables die with their session (and a kept one discards them before the next test), so
        // creating or dropping one leaves the database as it was and is not noted.
        QStringLiteral("CREATE TABLE zv_teste.mudancas (classe OID NOT NULL, objeto OID NOT NULL, criacao BOOLEAN NOT NULL)"),
        QStringLiteral("CREATE FUNCTION zv_teste.marca() RETURNS trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ "
                       "BEGIN INSERT INTO zv_teste.sujas VALUES (TG_TABLE_NAME, txid_current()) ON CONFLICT DO NOTHING; RETURN NULL; END $$"),
        QStringLiteral("CREATE FUNCTION zv_teste.marca_ddl() RETURNS event_trigger LANGUAGE plpgsql SECURITY DEFINER AS $$ "
                       "BEGIN "
                       "IF TG_EVENT = 'sql_drop' THEN "
                       "INSERT INTO zv_teste.mudancas SELECT classid, objid, false FROM pg_event_trigger_dropped_objects() "
                       "WHERE NOT is_temporary; "
                       "ELSE "
                       "INSERT INTO zv_teste.mudancas SELECT classid, objid, command_tag LIKE 'CREATE %' "
                       "FROM pg_event_trigger_ddl_commands() WHERE schema_name IS NULL OR schema_name NOT LIKE 'pg\\_temp%'; "
                       "END IF; END $$"),
        QStringLiteral("DO $$ DECLARE t record; n bigint; k int := 0; BEGIN "
                       "FOR t IN SELECT c.relname FROM pg_class c JOIN pg_namespace s ON s.oid = c.relnamespace "
                       "WHERE s.nspname = 'public' AND c.relkind = 'r' LOOP "
                       "EXECUTE format('CREATE TRIGGER zv_teste_suja AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON public.%I "
                       "FOR EACH STATEMENT EXECUTE FUNCTION zv_teste.marca()', t.relname); "
                       "EXECUTE format('SELECT count(*) FROM public.%I', t.relname) INTO n; "
                       "IF n > 0 THEN k := k + 1; "
                       "EXECUTE format('CREATE TABLE zv_teste.%I AS TABLE public.%I', 'c' || k, t.relname); "
                       "INSERT INTO zv_teste.sementes VALUES (t.relname, 'c' || k); END IF; "
                       "END LOOP; END $$"),
        // The resetting of the sequences as one static statement, whose plan the emptying session
        // keeps from one test to the next: zv_teste.sequencias() reads every sequence as the
        // template has it (its last value and whether it was called, read once here from each) and
        // sets back only those whose state differs.
        QStringLiteral("DO $$ DECLARE t record; ultimo bigint; chamada boolean; leituras text[] := '{}'; BEGIN "
                       "FOR t IN SELECT c.oid, format('%I.%I', s.nspname, c.relname) AS nome FROM pg_class c "
                       "JOIN pg_namespace s ON s.oid = c.relnamespace WHERE c.relkind = 'S' ORDER BY c.oid LOOP "
                       "EXECUTE format('SELECT last_value, is_called FROM %s', t.nome) INTO ultimo, chamada; "
                       "leituras := leituras || format('SELECT %s::oid AS o, %s::bigint AS v, %s AS c, last_value AS l, is_called AS i FROM %s', "
                       "t.oid, ultimo, CASE WHEN chamada THEN 'true' ELSE 'false' END, t.nome); "
                       "END LOOP; "
                       "EXECUTE format('CREATE FUNCTION zv_teste.sequencias() RETURNS void LANGUAGE plpgsql AS %L', "
                       "CASE WHEN cardinality(leituras) = 0 THEN 'BEGIN END' ELSE "
                       "'BEGIN PERFORM setval(s.o, s.v, s.c) FROM (' || array_to_string(leituras, ' UNION ALL ') "
                       "|| ') s WHERE s.l <> s.v OR s.i <> s.c; END' END); "
                       "END $$"),
        // The database's schema as one text: every row of the catalogues that hold its objects, by
        // id and by the transaction that wrote it. A copy of the template has the template's
        // catalogues byte for byte; an object made and dropped again leaves no row, one changed
        // (altered, renamed, granted) leaves a row written later. The server's built-in objects
        // (ids below 16384), temporary objects and the schemas the server makes for them once per
        // session slot are left out. Also the settings given to the database and to roles in it,
        // which live in the server's shared catalogue. A statement of a plpgsql function keeps its
        // plan in the session (an SQL function's is made again at each call).
        QStringLiteral("CREATE FUNCTION zv_teste.esquema() RETURNS text LANGUAGE plpgsql AS $$ BEGIN RETURN ("
                       "WITH ns AS (SELECT oid FROM pg_namespace WHERE nspname !~ '^pg_(toast_)?temp_'), "
                       "rel AS (SELECT oid FROM pg_class WHERE oid >= 16384 AND relnamespace IN (SELECT oid FROM ns)) "
                       "SELECT md5(string_agg(x, ';' ORDER BY k)) FROM ("
                       "SELECT 1 AS k, string_agg(oid || ':' || xmin, ',' ORDER BY oid) AS x FROM pg_class WHERE oid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 2, string_agg(attrelid || '.' || attnum || ':' || xmin, ',' ORDER BY attrelid, attnum) "
                       "FROM pg_attribute WHERE attrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 3, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_attrdef WHERE adrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 4, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_constraint "
                       "WHERE oid >= 16384 AND connamespace IN (SELECT oid FROM ns) "
                       "UNION ALL SELECT 5, string_agg(indexrelid || ':' || xmin, ',' ORDER BY indexrelid) FROM pg_index "
                       "WHERE indexrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 6, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_trigger WHERE tgrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 7, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_proc WHERE oid >= 16384 AND pronamespace IN (SELECT oid FROM ns) "
                       "UNION ALL SELECT 8, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_type WHERE oid >= 16384 AND typnamespace IN (SELECT oid FROM ns) "
                       "UNION ALL SELECT 9, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_rewrite WHERE ev_class IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 10, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_namespace WHERE oid IN (SELECT oid FROM ns) "
                       "UNION ALL SELECT 11, string_agg(seqrelid || ':' || xmin, ',' ORDER BY seqrelid) FROM pg_sequence "
                       "WHERE seqrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 12, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_extension "
                       "UNION ALL SELECT 13, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_event_trigger "
                       "UNION ALL SELECT 14, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_policy WHERE polrelid IN (SELECT oid FROM rel) "
                       "UNION ALL SELECT 15, string_agg(objoid || '.' || classoid || '.' || objsubid || ':' || xmin, ',' "
                       "ORDER BY objoid, classoid, objsubid) FROM pg_description "
                       "WHERE objoid >= 16384 AND (classoid <> 'pg_class'::regclass OR objoid IN (SELECT oid FROM rel)) "
                       "UNION ALL SELECT 16, string_agg(oid || ':' || xmin, ',' ORDER BY oid) FROM pg_default_acl "
                       "UNION ALL SELECT 17, string_agg(setrole || '=' || array_to_string(setconfig, ','), ',' ORDER BY setrole) "
                       "FROM pg_db_role_setting WHERE setdatabase = (SELECT oid FROM pg_database WHERE datname = current_database())"
                       ") e); END $$"),
        // Undoes the schema changes of a test when they only made objects of its own (a table,
        // a view, an index or a trigger on a template's table, a function: the refusing triggers and their function
        // among them): the objects are dropped, and the schema must then be the template's again.
        // Any change to an object of the template (altered, renamed, dropped, granted) is
        // refused, as is whatever the comparison still finds changed. Objects newer than the
        // template have greater ids: the server hands ids out in ascending order.
        QStringLiteral("CREATE FUNCTION zv_teste.desfaz() RETURNS boolean LANGUAGE plpgsql AS $$ "
                       "DECLARE m record; cmd text; marco oid := (SELECT marco FROM zv_teste.modelo); BEGIN "
                       "IF EXISTS (SELECT 1 FROM zv_teste.mudancas WHERE objeto <= marco) THEN RETURN false; END IF; "
                       "FOR m IN SELECT DISTINCT classe, objeto, "
                       "CASE classe WHEN 'pg_trigger'::regclass THEN 1 WHEN 'pg_proc'::regclass THEN 5 "
                       "WHEN 'pg_class'::regclass THEN (SELECT CASE WHEN relkind IN ('v', 'm') THEN 2 WHEN relkind IN ('r', 'p') THEN 3 "
                       "ELSE 4 END FROM pg_class WHERE oid = objeto) ELSE 6 END AS ordem "
                       "FROM zv_teste.mudancas WHERE criacao ORDER BY ordem, objeto DESC LOOP "
                       "cmd := CASE m.classe "
                       "WHEN 'pg_trigger'::regclass THEN (SELECT format('DROP TRIGGER %I ON %s', tgname, tgrelid::regclass) "
                       "FROM pg_trigger WHERE oid = m.objeto) "
                       "WHEN 'pg_class'::regclass THEN (SELECT format('DROP %s %s CASCADE', CASE relkind WHEN 'v' THEN 'VIEW' "
                       "WHEN 'm' THEN 'MATERIALIZED VIEW' WHEN 'i' THEN 'INDEX' WHEN 'S' THEN 'SEQUENCE' ELSE 'TABLE' END, "
                       "oid::regclass) FROM pg_class WHERE oid = m.objeto AND relkind IN ('r', 'p', 'v', 'm', 'i', 'S')) "
                       "WHEN 'pg_proc'::regclass THEN (SELECT format('DROP ROUTINE %s CASCADE', oid::regprocedure) "
                       "FROM pg_proc WHERE oid = m.objeto) END; "
                       "IF cmd IS NOT NULL THEN EXECUTE cmd; END IF; "
                       "END LOOP; "
                       "DELETE FROM zv_teste.mudancas; "
                       "RETURN zv_teste.esquema() = (SELECT esquema FROM zv_teste.modelo); "
                       "EXCEPTION WHEN OTHERS THEN RETURN false; END $$"),
        // Ends every other session on the database but the server process `poupado` (the main
        // connection kept for the next test; 0: none), empties what the test wrote and puts back
        // the template's rows (foreign keys, being triggers, rest in replica mode); false when the
        // test changed the schema beyond undoing. Deleting costs less than TRUNCATE's new files
        // for the few rows a test writes.
        QStringLiteral("CREATE FUNCTION zv_teste.limpa(poupado BIGINT) RETURNS boolean LANGUAGE plpgsql AS $$ "
                       "DECLARE s record; BEGIN "
                       "PERFORM pg_terminate_backend(pid) FROM pg_stat_activity "
                       "WHERE datname = current_database() AND pid <> pg_backend_pid() AND pid <> poupado; "
                       "IF EXISTS (SELECT 1 FROM zv_teste.mudancas) THEN IF NOT zv_teste.desfaz() THEN RETURN false; END IF; END IF; "
                       "SET LOCAL session_replication_role = replica; "
                       "FOR s IN SELECT DISTINCT tabela FROM zv_teste.sujas LOOP "
                       "IF NOT zv_teste.esvazia(s.tabela) THEN EXECUTE format('DELETE FROM public.%I', s.tabela); END IF; "
                       "END LOOP; "
                       "DELETE FROM zv_teste.sujas; DELETE FROM zv_teste.excluidas; "
                       "PERFORM zv_teste.sequencias(); "
                       "RETURN true; END $$"),
        QStringLiteral("CREATE EVENT TRIGGER zv_teste_ddl ON ddl_command_end EXECUTE FUNCTION zv_teste.marca_ddl()"),
        QStringLiteral("CREATE EVENT TRIGGER zv_teste_drop ON sql_drop EXECUTE FUNCTION zv_teste.marca_ddl()"),
        // Made last: every object of the template has a smaller id than this table.
        QStringLiteral("CREATE TABLE zv_teste.modelo (marco OID NOT NULL, esquema TEXT NOT NULL)"),
        QStringLiteral("DELETE FROM zv_teste.mudancas"),
        QStringLiteral("INSERT INTO zv_teste.modelo SELECT 'zv_teste.modelo'::regclass, zv_teste.esquema()"),
    };
    for (const QString& c : comandos) {
        QSqlQuery q(db);
        if (!q.exec(c))
            throw std::runtime_error(c.left(80).toStdString() + ": " + q.lastError().text().toStdString());
        // Right after the copies of the template's rows: before the table that marks the
        // template's last id.
        if (c.startsWith(QStringLiteral("DO $$ DECLARE t record; n bigint;"))) {
            criaEsvazia(db);
            // The note of the keys a test takes away (VigiaOrfaos.h); its triggers stay quiet in
            // replica mode, as the emptying runs.
            for (const QString& v : comandosVigiaOrfaos(true))
                if (!q.exec(v))
                    throw std::runtime_error(v.left(80).toStdString() + ": " + q.lastError().text().toStdString());
        }
    }
}

const QString Limpeza = QStringLiteral("zv_teste_limpeza");

// The emptying statement, prepared once on the emptying connection.
std::unique_ptr<QSqlQuery>& consultaLimpeza()
{
    static std::unique_ptr<QSqlQuery> q;
    return q;
}

// Ends the connection that empties the test database.
void fechaLimpeza()
{
    consultaLimpeza().reset();
    if (!QSqlDatabase::contains(Limpeza))
        return;
    QSqlDatabase::database(Limpeza, false).close();
    QSqlDatabase::removeDatabase(Limpeza);
}

// Empties a test database in place (see above): true when it now holds the template's state.
// Whatever connection the test left open on it is ended first, but the server process `poupado`
// (the main connection kept for the next test; 0: none). The emptying connection stays open while
// the same database serves test after test.
bool limpaBanco(zv::db::ParametrosConexao p, const QString& banco, qint64 poupado)
{
    if (QSqlDatabase::contains(Limpeza)) {
        const QSqlDatabase aberta = QSqlDatabase::database(Limpeza, false);
        if (aberta.databaseName() != banco || !aberta.isOpen())
            fechaLimpeza();
    }
    if (!QSqlDatabase::contains(Limpeza)) {
        p.banco = banco;
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), Limpeza);
        db.setHostName(p.host);
        db.setPort(p.porta);
        db.setDatabaseName(p.banco);
        db.setUserName(p.usuario);
        db.setPassword(p.senha);
        if (!db.open()) {
            fechaLimpeza();
            return false;
        }
        // The emptying runs in replica mode (see zv_teste.limpa). Each change of that setting
        // throws away every plan the session keeps, so the session stays in it for good.
        QSqlQuery(db).exec(QStringLiteral("SET session_replication_role = replica"));
    }
    std::unique_ptr<QSqlQuery>& q = consultaLimpeza();
    if (!q) {
        q = std::make_unique<QSqlQuery>(QSqlDatabase::database(Limpeza, false));
        q->prepare(QStringLiteral("SELECT zv_teste.limpa(?)"));
    }
    q->addBindValue(poupado);
    const bool limpo = q->exec() && q->next() && q->value(0).toBool();
    q->finish();
    if (!limpo)
        fechaLimpeza();
    return limpo;
}

// The database of the last test, emptied and ready for the next one (PostgreSQL).
QString& bancoPronto()
{
    static QString nome;
    return nome;
}

// PostgreSQL: the main connection is kept from one test to the next on the same database, as the
// emptying leaves it: no server process to start, and the statements it keeps prepared stay.
// The settings the session has of its own (those the connection's opening made), as one text:
// a test that changed one (a role, a search path, a time limit) leaves a session the next test
// must not inherit. How the session plans its kept statements (plan_cache_mode) is left out: the
// connection switches it as its reads and writes need (zv::db::planejaPorValores), knows which
// one its session is in, and it changes no result. The same statement releases the session's
// advisory locks and tells whether it ever had temporary objects.
const QString ConsultaSessao = QStringLiteral(
    "SELECT pg_backend_pid(), now() = statement_timestamp(), "
    "(SELECT string_agg(name || '=' || setting, ';' ORDER BY name) FROM pg_settings WHERE source = 'session' "
    "AND name <> 'plan_cache_mode'), "
    "pg_my_temp_schema() <> 0, pg_advisory_unlock_all() IS NULL");

QString& sessaoAberta()
{
    static QString assinatura;
    return assinatura;
}

// The server process of the main connection when the test left it as it was opened: open on the
// test's database with the same parameters, no transaction open, the same session settings; its
// session-level advisory locks are released. 0 when it must close.
qint64 conexaoReaproveitavel(const QSqlDatabase& db, const QString& string)
{
    if (!db.isValid() || !db.isOpen() || zv::db::Transacao::aberta(db)
        || zv::db::parametrosDe(Principal).paraTexto() != string || sessaoAberta().isEmpty())
        return 0;
    QSqlQuery q(db);
    // Outside a transaction block every statement is a transaction of its own, which began with it.
    if (!q.exec(ConsultaSessao) || !q.next() || !q.value(1).toBool() || q.value(2).toString() != sessaoAberta())
        return 0;
    const qint64 pid = q.value(0).toLongLong();
    return !q.value(3).toBool() || q.exec(QStringLiteral("DISCARD TEMP")) ? pid : 0;
}

// The test run that shares templates (ZV_TEST_PG_RODADA, set by `./zv test` for the server it
// starts), as letters and digits only; empty when the process has a template of its own.
QString rodadaCompartilhada()
{
    QString r;
    for (const QChar c : QString::fromLocal8Bit(qgetenv("ZV_TEST_PG_RODADA")))
        if (c.isLetterOrNumber() && c.unicode() < 128)
            r += c.toLower();
    return r.left(16);
}

// What the template holds: the schema files linked into this program and its upgrade steps. The
// programs of one run come from one build, so equal files and step names mean an equal schema.
QString assinaturaEsquema()
{
    QCryptographicHash h(QCryptographicHash::Sha1);
    const QDir dir(QStringLiteral(":/schema"));
    QStringList nomes = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::NoSort);
    std::sort(nomes.begin(), nomes.end());
    for (const QString& nome : nomes) {
        QFile f(dir.filePath(nome));
        h.addData(nome.toUtf8());
        if (f.open(QIODevice::ReadOnly))
            h.addData(f.readAll());
    }
    for (const zv::db::PassoAtualizacao& passo : zv::db::passosRegistrados())
        h.addData(passo.id.toUtf8());
    return QString::fromLatin1(h.result().toHex().left(16));
}

void criaModelo(const zv::db::ParametrosConexao& servidor, const QString& modelo)
{
    executaAdministracao(servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(modelo));
    executaAdministracao(servidor, QStringLiteral("CREATE DATABASE %1").arg(modelo));
    zv::db::ParametrosConexao p = servidor;
    p.banco = modelo;
    p.esquema.clear();
    {
        const QSqlDatabase db = zv::db::abre(QStringLiteral("zv_modelo"), p);
        zv::db::aplicaEsquema(db);
        tiraLinhasDeReferencia(db);
        preparaLimpeza(db);
    }
    zv::db::fecha(QStringLiteral("zv_modelo"));
}

// Whether the template is this process's own (dropped at the end) or shared by the run.
bool& modeloProprio()
{
    static bool proprio = true;
    return proprio;
}

// Applying the whole schema costs the server seconds: the processes of one run (the shards of every
// test program) share a template per schema, made by the first that needs it under an advisory
// lock, under a name of its own and renamed when complete, so a template found is a whole one.
// Without a shared run the process makes its own.
QString modeloPostgres(const zv::db::ParametrosConexao& servidor)
{
    static const QString nome = [&] {
        const QString pid = QString::number(QCoreApplication::applicationPid());
        const QString rodada = rodadaCompartilhada();
        if (rodada.isEmpty()) {
            const QString modelo = QStringLiteral("zvm_") + pid;
            criaModelo(servidor, modelo);
            return modelo;
        }
        modeloProprio() = false;
        const QString modelo = QStringLiteral("zvm_%1_%2").arg(rodada, assinaturaEsquema());
        executaAdministracao(servidor, QStringLiteral("SELECT pg_advisory_lock(hashtext('%1'))").arg(modelo));
        try {
            QSqlQuery q(conexaoAdministracao(servidor));
            if (!q.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname = '%1'").arg(modelo)) || !q.next()) {
                const QString novo = QStringLiteral("zvn_") + pid;
                criaModelo(servidor, novo);
                encerraSessoes(servidor, novo);
                executaAdministracao(servidor, QStringLiteral("ALTER DATABASE %1 RENAME TO %2").arg(novo, modelo));
            }
        } catch (...) {
            executaAdministracao(servidor, QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(modelo));
            throw;
        }
        executaAdministracao(servidor, QStringLiteral("SELECT pg_advisory_unlock(hashtext('%1'))").arg(modelo));
        return modelo;
    }();
    return nome;
}

QString novoBanco()
{
    static std::atomic<int> n{0};
    return QStringLiteral("t_%1_%2").arg(QCoreApplication::applicationPid()).arg(++n);
}

// The server of this process's tests (PostgreSQL), as the first test named it.
zv::db::ParametrosConexao& servidorDeTeste()
{
    static zv::db::ParametrosConexao p;
    return p;
}

// The test databases that programs of the run left emptied, each ready for a program on the same
// template: taken over where a new copy and its drop at the end cost a checkpoint each. A list in
// the server's own database, one row per free database; a row is taken by deleting it, so two
// programs never take the same database.
const QString TabelaLivres = QStringLiteral("zv_teste_bancos_livres");

void criaTabelaLivres(const zv::db::ParametrosConexao& servidor)
{
    static bool criada = false;
    if (criada)
        return;
    const QString trava = QStringLiteral("hashtext('%1')").arg(TabelaLivres);
    executaAdministracao(servidor, QStringLiteral("SELECT pg_advisory_lock(%1)").arg(trava));
    QSqlQuery q(conexaoAdministracao(servidor));
    const bool ok = q.exec(QStringLiteral("CREATE TABLE IF NOT EXISTS %1 (banco TEXT PRIMARY KEY, modelo TEXT NOT NULL)").arg(TabelaLivres));
    const QString erro = q.lastError().text();
    executaAdministracao(servidor, QStringLiteral("SELECT pg_advisory_unlock(%1)").arg(trava));
    if (!ok)
        throw std::runtime_error("lista de bancos livres: " + erro.toStdString());
    criada = true;
}

// A free database copied from this program's template, now this program's; empty when there is
// none (or the template is the program's own, dropped at its end).
QString tomaBancoLivre(const zv::db::ParametrosConexao& servidor)
{
    const QString modelo = modeloPostgres(servidor);
    if (modeloProprio())
        return {};
    criaTabelaLivres(servidor);
    QSqlQuery q(conexaoAdministracao(servidor));
    q.prepare(QStringLiteral("DELETE FROM %1 WHERE banco = (SELECT banco FROM %1 WHERE modelo = ? LIMIT 1 FOR UPDATE SKIP LOCKED) "
                             "RETURNING banco")
                  .arg(TabelaLivres));
    q.addBindValue(modelo);
    return q.exec() && q.next() ? q.value(0).toString() : QString();
}

// Leaves the emptied database `banco` to the next program on the same template; false when it
// cannot (then it is dropped).
bool liberaBanco(const zv::db::ParametrosConexao& servidor, const QString& banco)
{
    if (modeloProprio())
        return false;
    QSqlQuery q(conexaoAdministracao(servidor));
    q.prepare(QStringLiteral("INSERT INTO %1 (banco, modelo) VALUES (?, ?)").arg(TabelaLivres));
    q.addBindValue(banco);
    q.addBindValue(modeloPostgres(servidor));
    return q.exec();
}

std::unique_ptr<QTemporaryDir> preparaPasta()
{
    auto dir = std::make_unique<QTemporaryDir>();
    QDir(dir->path()).mkpath(QStringLiteral("programa"));
    qputenv("ZIVAVIDEZE_HOME", QDir(dir->path()).filePath(QStringLiteral("programa")).toLocal8Bit());
    // The workstation's shared folder (instance lock, databases in use) stays inside the test.
    qputenv("ZIVAVIDEZE_ESTACAO", QDir(dir->path()).filePath(QStringLiteral("estacao")).toLocal8Bit());
    return dir;
}

void fixaRelogios()
{
    zv::db::Relogio::fixaServidor(momentoPadrao());
    zv::db::Relogio::fixaEstacao(momentoPadrao());
    zv::db::Relogio::fixaDataExecucao(momentoPadrao().date());
}

} // namespace

void encerraTestes()
{
    if (!QSqlDatabase::contains(Administracao))
        return;
    zv::db::fecha(Principal);
    sessaoAberta().clear();
    {
        QSqlDatabase db = QSqlDatabase::database(Administracao, false);
        fechaLimpeza();
        QSqlQuery q(db);
        if (!bancoPronto().isEmpty() && !liberaBanco(servidorDeTeste(), bancoPronto()))
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(bancoPronto()));
        bancoPronto().clear();
        if (modeloProprio())
            q.exec(QStringLiteral("DROP DATABASE IF EXISTS zvm_%1 WITH (FORCE)").arg(QCoreApplication::applicationPid()));
        db.close();
    }
    QSqlDatabase::removeDatabase(Administracao);
}

QDateTime momentoPadrao() { return QDateTime(QDate(2026, 3, 16), QTime(10, 0, 0)); }

void TesteBanco::SetUp()
{
    m_orfaosAceitos = false;
    m_dir = preparaPasta();
    auto gravador = std::make_unique<GravadorMensagens>();
    m_gravador = gravador.get();
    m_anterior = zv::Mensagens::troca(std::move(gravador));
    fixaRelogios();

    const QByteArray pg = qgetenv("ZV_TEST_PG");
    zv::db::ParametrosConexao p;
    if (pg.isEmpty()) {
        p.banco = QDir(m_dir->path()).filePath(QStringLiteral("teste.db"));
        ASSERT_TRUE(QFile::copy(modeloSQLite(), p.banco));
        QFile::setPermissions(p.banco, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        m_string = p.paraTexto();
        zv::db::abre(Principal, p);
    } else {
        p = zv::db::ParametrosConexao::deTexto(QString::fromLocal8Bit(pg));
        p.esquema.clear();
        m_servidor = p;
        servidorDeTeste() = p;
        if (!bancoPronto().isEmpty()) {
            m_banco = bancoPronto();
            bancoPronto().clear();
        } else if (m_banco = tomaBancoLivre(p); m_banco.isEmpty()) {
            m_banco = novoBanco();
            // The file copy: the server's default since version 15 writes every block of the
            // template through the write-ahead log, about ten times the cost for the few hundred
            // small files of a test database.
            executaAdministracao(p, QStringLiteral("CREATE DATABASE %1 TEMPLATE %2 STRATEGY FILE_COPY").arg(m_banco, modeloPostgres(p)));
        }
        p.banco = m_banco;
        m_string = p.paraTexto();
        const QSqlDatabase mantida = QSqlDatabase::database(Principal, false);
        if (!sessaoAberta().isEmpty() && mantida.isValid() && mantida.isOpen()
            && zv::db::parametrosDe(Principal).paraTexto() == m_string) {
            // The rows changed under copies kept of small tables, as a new connection would tell them.
            zv::db::tabelasVigiadasAlteradas();
        } else {
            const QSqlDatabase db = zv::db::abre(Principal, p);
            QSqlQuery q(db);
            sessaoAberta() = q.exec(ConsultaSessao) && q.next() ? q.value(2).toString() : QString();
        }
    }
}

void TesteBanco::TearDown()
{
    verificaOrfaos();
    if (QSqlDatabase::contains(OutraEstacao))
        zv::db::fecha(OutraEstacao);
    // The test may have left its connection anywhere (inside a failed transaction, reopened on
    // another database, closed): then it ends first; the database goes through a connection of its
    // own, ending whatever other connection the test left open on it.
    const qint64 mantida = m_banco.isEmpty() ? 0 : conexaoReaproveitavel(db(), m_string);
    if (mantida == 0) {
        zv::db::fecha(Principal);
        sessaoAberta().clear();
    }
    if (!m_banco.isEmpty()) {
        if (limpaBanco(m_servidor, m_banco, mantida)) {
            bancoPronto() = m_banco;
        } else {
            if (mantida != 0) {
                zv::db::fecha(Principal);
                sessaoAberta().clear();
            }
            try {
                encerraSessoes(m_servidor, m_banco);
                executaAdministracao(m_servidor, QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_banco));
            } catch (const std::exception& e) {
                ADD_FAILURE() << "banco de teste não apagado: " << e.what();
            }
        }
    }
    zv::db::Relogio::libera();
    zv::Mensagens::troca(std::move(m_anterior));
    m_gravador = nullptr;
    qunsetenv("ZIVAVIDEZE_HOME");
    qunsetenv("ZIVAVIDEZE_ESTACAO");
    m_dir.reset();
}

QSqlDatabase TesteBanco::db() const { return QSqlDatabase::database(Principal, false); }

QSqlDatabase TesteBanco::outraEstacao()
{
    if (QSqlDatabase::contains(OutraEstacao))
        return QSqlDatabase::database(OutraEstacao, false);
    return zv::db::abre(OutraEstacao, zv::db::ParametrosConexao::deTexto(m_string));
}
bool TesteBanco::emPostgres() const { return !m_banco.isEmpty(); }

namespace {

// Runs the commands in order on the connection; a failing one fails the test and stops the rest.
void executaComandos(const QSqlDatabase& db, const QStringList& comandos)
{
    QSqlQuery q(db);
    for (const QString& c : comandos)
        ASSERT_TRUE(q.exec(c)) << c.toStdString() << ": " << q.lastError().text().toStdString();
}

// SQLite: renames a table with the old renaming, which leaves the triggers, views and foreign keys
// that name it naming the old name.
QStringList renomeacaoAntiga(const QString& de, const QString& para)
{
    return {QStringLiteral("PRAGMA legacy_alter_table = ON"), QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(de, para),
            QStringLiteral("PRAGMA legacy_alter_table = OFF")};
}

} // namespace

void TesteBanco::recusa(const QString& tabela, const QString& operacao)
{
    const QString nome = QStringLiteral("tr_recusa_") + tabela + QLatin1Char('_') + operacao;
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("CREATE OR REPLACE FUNCTION zv_recusa() RETURNS trigger LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'recusado'; END $$"),
                      QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION zv_recusa()")
                          .arg(nome, operacao, tabela)}
        : QStringList{QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 BEGIN SELECT RAISE(ABORT, 'recusado'); END")
                          .arg(nome, operacao, tabela)};
    executaComandos(db(), comandos);
}

void TesteBanco::escondeTabela(const QString& tabela)
{
    // A temporary object is searched before the schema's: the view takes the table's place for
    // this session; its function fails on the first row asked for.
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("CREATE FUNCTION pg_temp.zv_escondida_%1() RETURNS SETOF public.%1 LANGUAGE plpgsql AS "
                                     "$$ BEGIN RAISE EXCEPTION 'tabela %1 escondida'; END $$").arg(tabela),
                      QStringLiteral("CREATE TEMPORARY VIEW %1 AS SELECT * FROM pg_temp.zv_escondida_%1()").arg(tabela),
                      // Plans saved before the view existed would still read the table.
                      QStringLiteral("DISCARD PLANS")}
        : renomeacaoAntiga(tabela, QStringLiteral("zv_escondida_") + tabela);
    executaComandos(db(), comandos);
}

void TesteBanco::mostraTabela(const QString& tabela)
{
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("DROP VIEW pg_temp.%1").arg(tabela),
                      QStringLiteral("DROP FUNCTION pg_temp.zv_escondida_%1()").arg(tabela), QStringLiteral("DISCARD PLANS")}
        : renomeacaoAntiga(QStringLiteral("zv_escondida_") + tabela, tabela);
    executaComandos(db(), comandos);
}

void TesteBanco::trocaTabela(const QString& tabela, const QString& colunas)
{
    const QStringList comandos = emPostgres()
        ? QStringList{QStringLiteral("DROP TABLE IF EXISTS pg_temp.%1").arg(tabela),
                      QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(tabela, colunas), QStringLiteral("DISCARD PLANS")}
        : QStringList{QStringLiteral("DROP TABLE %1").arg(tabela), QStringLiteral("CREATE TABLE %1 (%2)").arg(tabela, colunas)};
    executaComandos(db(), comandos);
}

void TesteBanco::verificaOrfaos()
{
    if (m_orfaosAceitos)
        return;
    QStringList orfaos;
    if (const QSqlDatabase d = db(); d.isValid() && d.isOpen()) {
        orfaos = orfaosNotados(d);
    } else if (!emPostgres() && !m_string.isEmpty()) {
        const QString nome = QStringLiteral("zv_vigia_orfaos");
        orfaos = orfaosNotados(zv::db::abre(nome, zv::db::ParametrosConexao::deTexto(m_string)));
        zv::db::fecha(nome);
    }
    if (!orfaos.isEmpty())
        ADD_FAILURE() << "linhas que nomeiam um registro que o teste excluiu ou cuja chave mudou:\n"
                      << orfaos.join(QLatin1Char('\n')).toStdString();
}

void TesteBanco::semChavesEstrangeiras(const QString& tabela, const QStringList& comandos)
{
    m_orfaosAceitos = true;
    const bool pg = emPostgres();
    // Replica mode also keeps the statement triggers that note written tables quiet: the table is
    // noted here, for the emptying after the test.
    const QStringList antes = pg ? QStringList{QStringLiteral("BEGIN"), QStringLiteral("SET LOCAL session_replication_role = replica")}
                                 : QStringList{QStringLiteral("PRAGMA foreign_keys = OFF")};
    const QStringList depois = pg
        ? QStringList{QStringLiteral("INSERT INTO zv_teste.sujas SELECT relname, txid_current() FROM pg_class WHERE oid = 'public.%1'::regclass "
                                     "ON CONFLICT DO NOTHING").arg(tabela),
                      QStringLiteral("COMMIT")}
        : QStringList{QStringLiteral("PRAGMA foreign_keys = ON")};
    executaComandos(db(), antes + comandos + depois);
}

QString TesteBanco::pasta() const { return QDir(m_dir->path()).filePath(QStringLiteral("programa")); }

void TesteTela::SetUp()
{
    m_dir = preparaPasta();
    auto gravador = std::make_unique<GravadorMensagens>();
    m_gravador = gravador.get();
    m_anterior = zv::Mensagens::troca(std::move(gravador));
    fixaRelogios();
}

void TesteTela::TearDown()
{
    zv::db::Relogio::libera();
    zv::Mensagens::troca(std::move(m_anterior));
    qunsetenv("ZIVAVIDEZE_HOME");
    qunsetenv("ZIVAVIDEZE_ESTACAO");
    m_dir.reset();
}

QString TesteTela::pasta() const { return QDir(m_dir->path()).filePath(QStringLiteral("programa")); }

void insere(const QSqlDatabase& db, const QString& tabela, const QList<std::pair<QString, QVariant>>& valores)
{
    QStringList colunas, marcas;
    for (const auto& [c, v] : valores) {
        colunas << c;
        marcas << QLatin1Char(':') + c;
    }
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                               .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", "))));
    for (const auto& [c, v] : valores)
        q.param(c, v);
    q.executa();
}

} // namespace zv::teste
