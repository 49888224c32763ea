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
    GravadorMensagens& mensagens() { return *m_gravador; }
    // The test's program folder.
    QString pasta() const;

private:
    std::unique_ptr<QTemporaryDir> m_dir;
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
