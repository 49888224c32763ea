#include "platform/db/Script.h"

#include <gtest/gtest.h>

using zv::db::Motor;
using zv::db::divideScript;

namespace {

struct CasoScript {
    const char* nome;
    Motor motor;
    const char* script;
    // Pieces are expected without their closing semicolon and without surrounding blanks.
    QStringList esperado;
};

} // namespace

// A ";" ends a statement only where the engine would end it.
TEST(Script, DivideOndeOMotorDividiria)
{
    // A semicolon inside quotes, brackets, comments or a dollar-quoted body does not split. In the
    // trigger, those between BEGIN and END stay inside and the one after END cuts. "$1" opens no
    // dollar quote, so the semicolon after it counts. Empty pieces vanish, as does a trailing
    // piece holding only a comment, but a comment before a statement stays with it. An unclosed
    // quote runs to the end as one piece.
    const CasoScript casos[] = {
        {"dois comandos", Motor::SQLite, "CREATE TABLE t (a INTEGER);\nINSERT INTO t VALUES (1);",
         {"CREATE TABLE t (a INTEGER)", "INSERT INTO t VALUES (1)"}},
        {"último sem ponto e vírgula", Motor::PostgreSQL, "UPDATE t SET a = 1;\n  DELETE FROM t  ",
         {"UPDATE t SET a = 1", "DELETE FROM t"}},
        {"texto com ; e aspas dobradas", Motor::PostgreSQL, "INSERT INTO t VALUES ('a;b''c;');SELECT 1",
         {"INSERT INTO t VALUES ('a;b''c;')", "SELECT 1"}},
        {"identificador entre aspas", Motor::SQLite, "SELECT \"x;y\" FROM t; SELECT 2",
         {"SELECT \"x;y\" FROM t", "SELECT 2"}},
        {"comentários de linha e bloco", Motor::PostgreSQL,
         "-- começo; ainda comentário\nSELECT 1; /* bloco; /* aninhado; */ fim; */ SELECT 2;\n-- só comentário;\n",
         {"-- começo; ainda comentário\nSELECT 1", "/* bloco; /* aninhado; */ fim; */ SELECT 2"}},
        {"bloco não aninha no SQLite", Motor::SQLite, "/* a /* b */ SELECT 1; SELECT 2",
         {"/* a /* b */ SELECT 1", "SELECT 2"}},
        {"cifrão do PostgreSQL", Motor::PostgreSQL,
         "CREATE FUNCTION f() RETURNS int AS $corpo$ BEGIN RETURN 1; END; $corpo$ LANGUAGE plpgsql; SELECT f();",
         {"CREATE FUNCTION f() RETURNS int AS $corpo$ BEGIN RETURN 1; END; $corpo$ LANGUAGE plpgsql", "SELECT f()"}},
        {"$$ vazio", Motor::PostgreSQL, "DO $$ BEGIN PERFORM 1; END $$; SELECT 3",
         {"DO $$ BEGIN PERFORM 1; END $$", "SELECT 3"}},
        {"parâmetro $1 não é cifrão", Motor::PostgreSQL, "PREPARE p AS SELECT $1; SELECT 4",
         {"PREPARE p AS SELECT $1", "SELECT 4"}},
        {"E'' com barra", Motor::PostgreSQL, "SELECT E'a\\';b'; SELECT 5", {"SELECT E'a\\';b'", "SELECT 5"}},
        {"gatilho do SQLite", Motor::SQLite,
         "CREATE TRIGGER g AFTER INSERT ON t BEGIN UPDATE t SET a = 2; DELETE FROM u; END; SELECT 6;",
         {"CREATE TRIGGER g AFTER INSERT ON t BEGIN UPDATE t SET a = 2; DELETE FROM u; END", "SELECT 6"}},
        {"colchetes do SQLite", Motor::SQLite, "SELECT [a;b] FROM t;SELECT 7", {"SELECT [a;b] FROM t", "SELECT 7"}},
        {"vazios somem", Motor::SQLite, " ; ;\n;SELECT 8;;", {"SELECT 8"}},
        {"texto aberto até o fim", Motor::PostgreSQL, "SELECT 'sem fim; SELECT 9", {"SELECT 'sem fim; SELECT 9"}},
    };
    for (const CasoScript& c : casos) {
        QStringList esperado;
        for (const QString& s : c.esperado)
            esperado << s;
        // The scripts hold accented text, so their bytes are read as UTF-8; the case name
        // identifies a failing row.
        EXPECT_EQ(divideScript(QString::fromUtf8(c.script), c.motor), esperado) << c.nome;
    }
}
