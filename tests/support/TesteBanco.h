#pragma once
#include "GravadorMensagens.h"
#include "platform/db/Conexao.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTemporaryDir>
#include <QVariant>
#include <gtest/gtest.h>
#include <memory>

namespace zv::teste {

// Every test gets a fresh database built from the schema files linked in, as the main connection
// "Conexao": SQLite in a temporary folder by default, PostgreSQL (a database of its own, copied
// from a template made once per process, or the previous test's emptied back to the template's
// state) when ZV_TEST_PG names a server. It also gives the test a
// program folder of its own (ZIVAVIDEZE_HOME), a workstation folder of its
// own (ZIVAVIDEZE_ESTACAO), a message recorder and fixed clocks.
class TesteBanco : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    QSqlDatabase db() const;
    // Our connection string of the test database.
    const QString& stringConexao() const { return m_string; }
    bool emPostgres() const;
    // The database refuses every statement of that kind ("INSERT", "UPDATE", "DELETE") on the table.
    void recusa(const QString& tabela, const QString& operacao);
    // The table is gone for the test's main connection until mostraTabela(): every statement of
    // it that reads or writes the table fails, as if it had been dropped. SQLite: it is renamed
    // away with the old renaming, which leaves the triggers, views and foreign keys that name it
    // naming nothing. PostgreSQL: a temporary view of that name, which fails when read and cannot
    // be written, hides it for this session only (other connections still see the table), and the
    // session's saved plans are dropped so none still reaches the table; the database keeps the
    // template's schema and is emptied for the next test instead of being copied again.
    void escondeTabela(const QString& tabela);
    void mostraTabela(const QString& tabela);
    // The table, for the test's main connection, is replaced by an empty one of the columns given
    // ("a INTEGER, b VARCHAR(2)"). SQLite: dropped and made again. PostgreSQL: a temporary table of
    // that name hides it for this session, the session's saved plans dropped (as escondeTabela).
    void trocaTabela(const QString& tabela, const QString& colunas);
    // Runs the commands, which write the table, with foreign keys unchecked: rows left pointing at
    // nothing, as an old database may hold. SQLite: the checks off around them. PostgreSQL: in one
    // transaction in replica mode (the foreign keys are triggers), the table noted as written.
    // The test's own rows name records it removes on purpose (an old database's leftovers): the
    // check after the test that no row names a record the test deleted (VigiaOrfaos.h) is left out.
    void semChavesEstrangeiras(const QString& tabela, const QStringList& comandos);
    void aceitaOrfaos() { m_orfaosAceitos = true; }
    GravadorMensagens& mensagens() { return *m_gravador; }
    // The test's program folder.
    QString pasta() const;
    // Another workstation on the test database: a connection of its own, opened on first use and
    // closed when the test ends, whose statements commit apart from the main connection's (what
    // another station does between this one's load and its save).
    QSqlDatabase outraEstacao();

private:
    void verificaOrfaos();
    std::unique_ptr<QTemporaryDir> m_dir;
    bool m_orfaosAceitos = false;
    QString m_string;
    zv::db::ParametrosConexao m_servidor; // PostgreSQL: the server's own database, for creating and dropping
    QString m_banco;                      // PostgreSQL: the test's database
    GravadorMensagens* m_gravador = nullptr;
    std::unique_ptr<zv::Mensagens> m_anterior;
};

// A TesteBanco set up and torn down by hand, for the tests of the fixture itself.
class TesteBancoAvulso : public TesteBanco {
public:
    void TestBody() override {}
    void sobe() { SetUp(); }
    void desce() { TearDown(); }
    using TesteBanco::db;
    using TesteBanco::emPostgres;
    using TesteBanco::recusa;
    using TesteBanco::escondeTabela;
    using TesteBanco::mostraTabela;
    using TesteBanco::trocaTabela;
    using TesteBanco::semChavesEstrangeiras;
    using TesteBanco::stringConexao;
};

// Tests without a database still get a program folder, the recorder and fixed clocks.
class TesteTela : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    GravadorMensagens& mensagens() { return *m_gravador; }
    QString pasta() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    GravadorMensagens* m_gravador = nullptr;
    std::unique_ptr<zv::Mensagens> m_anterior;
};

// INSERT INTO tabela (…) VALUES (…) with every value bound, columns in the order given.
void insere(const QSqlDatabase& db, const QString& tabela, const QList<std::pair<QString, QVariant>>& valores);

// Drops what the process made on the test server (the template database); called once after all tests.
void encerraTestes();

// The fixed moment of every test: Monday 16/03/2026 10:00:00.
QDateTime momentoPadrao();

} // namespace zv::teste
