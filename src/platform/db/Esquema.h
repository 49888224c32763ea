#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <vector>

namespace zv::db {

// The database definition of schema/*.sql, written once for both engines in a small subset:
//   CREATE TABLE t ( col TYPE [NOT NULL] [DEFAULT literal] [PRIMARY KEY], …, [PRIMARY KEY (a, b)], [UNIQUE (a, b)] );
//   CREATE [UNIQUE] INDEX name ON t (a, b);
// Types: INTEGER BIGINT SMALLINT VARCHAR(n) TEXT NUMERIC(p,s) DOUBLE DATE TIMESTAMP BLOB IDENTITY.
//   INSERT INTO t (cols) VALUES (…) ON CONFLICT DO NOTHING;   (seed rows, run after the tables)
// A table may be declared in several files (a later subsystem adding columns): the columns join.
struct Coluna {
    QString nome;
    QString tipo;      // as declared, upper case: "VARCHAR(40)", "NUMERIC(19,4)", "IDENTITY" …
    bool naoNulo = false;
    QString padrao;    // literal, as written
    bool chave = false;
};

struct Tabela {
    QString nome;
    std::vector<Coluna> colunas;
    QStringList restricoes; // "PRIMARY KEY (a, b)", "UNIQUE (a)"
};

struct Indice {
    QString nome;
    QString tabela;
    QString colunas;
    bool unico = false;
};

struct Esquema {
    std::vector<Tabela> tabelas;
    std::vector<Indice> indices;
    QStringList sementes;

    // Reads the definition texts in order (throws zv::Erro naming the file and statement on bad syntax).
    static Esquema le(const QStringList& arquivos);
    // The definition compiled into the program (schema/ of the source tree).
    static const Esquema& embutido();
    const Tabela* tabela(const QString& nome) const;
};

// Creates missing tables, adds missing columns and indexes, in one transaction.
void aplicaEsquema(const QSqlDatabase& db, const Esquema& esquema = Esquema::embutido());

// The engine's column type of a declared type.
QString tipoNoMotor(const QSqlDatabase& db, const Coluna& c);

} // namespace zv::db
