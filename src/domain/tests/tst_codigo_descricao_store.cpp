#include "domain/pessoas/DAOCodigoDescricao.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class CodigoDescricaoStore : public TesteDominio {};

// Each known table takes new codes in sequence, changes and deletes by code, and reads back equal;
// what the caller rolls back is not kept.
TEST_F(CodigoDescricaoStore, IncluiAlteraExcluiEmCadaTabela)
{
    struct Caso {
        const char* tabela;
        const char* codigo;
        const char* descricao;
    };
    const Caso casos[] = {{"TpCliente", "cdCodigo", "nmTipo"},
                          {"Regiao", "cdRegiao", "dsRegiao"},
                          {"Cargo", "cdCargo", "nmCargo"},
                          {"Setor", "cdSetor", "dsSetor"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        const QString leitura = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :c")
                                    .arg(QString::fromLatin1(c.descricao), tabela, QString::fromLatin1(c.codigo));
        const QString contagem = QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela);
        qint64 primeiro = 0, segundo = 0;
        {
            zv::db::Transacao t(db());
            primeiro = TDAOCodigoDescricao::inclui(db(), tabela, QStringLiteral("Atacadista"));
            segundo = TDAOCodigoDescricao::inclui(db(), tabela, QStringLiteral("Região Sul"));
            t.confirma();
        }
        EXPECT_EQ(segundo, primeiro + 1);
        EXPECT_EQ(um(leitura, {{"c", primeiro}}).toString(), QStringLiteral("Atacadista"));
        EXPECT_EQ(um(leitura, {{"c", segundo}}).toString(), QStringLiteral("Região Sul"));

        {
            zv::db::Transacao t(db());
            TDAOCodigoDescricao::altera(db(), tabela, primeiro, QStringLiteral("Atacadista"), QStringLiteral("Varejista"),
                                        QStringLiteral("o registro"));
            EXPECT_TRUE(TDAOCodigoDescricao::exclui(db(), tabela, segundo));
            t.confirma();
        }
        EXPECT_EQ(um(leitura, {{"c", primeiro}}).toString(), QStringLiteral("Varejista"));
        EXPECT_EQ(um(contagem).toInt(), 1);

        {
            // Not confirmed: the insert and the delete go back.
            zv::db::Transacao t(db());
            TDAOCodigoDescricao::inclui(db(), tabela, QStringLiteral("Provisório"));
            TDAOCodigoDescricao::exclui(db(), tabela, primeiro);
        }
        EXPECT_EQ(um(contagem).toInt(), 1);
        EXPECT_EQ(um(leitura, {{"c", primeiro}}).toString(), QStringLiteral("Varejista"));
    }
}

// The code offered follows the largest (1 on an empty table), and a code that a row of the table
// using the registry names is not deleted: customers for types and regions, employees for positions
// and sectors.
TEST_F(CodigoDescricaoStore, CodigoPropostoEUsoPelaTabelaQueUsa)
{
    struct Caso {
        const char* tabela;
        const char* insereUso; // a row of the using table naming code 7
    };
    const Caso casos[] = {
        {"TpCliente", "INSERT INTO Cliente (cdPessoa, cdCodigo) VALUES (:p, 7)"},
        {"Regiao", "INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (:p, 7)"},
        {"Cargo", "INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdCargo) VALUES (:p, 'ANA', 7)"},
        {"Setor", "INSERT INTO Funcionario (cdPessoa, nmFuncionario, cdSetor) VALUES (:p, 'ANA', 7)"},
    };
    int pessoa = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.tabela);
        const QString tabela = QString::fromLatin1(c.tabela);
        EXPECT_EQ(TDAOCodigoDescricao::proximoCodigo(db(), tabela), 1);
        {
            zv::db::Transacao t(db());
            for (int i = 0; i < 7; ++i)
                TDAOCodigoDescricao::inclui(db(), tabela, QStringLiteral("Item"));
            t.confirma();
        }
        EXPECT_EQ(TDAOCodigoDescricao::proximoCodigo(db(), tabela), 8);
        ++pessoa;
        zv::db::executa(db(), QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (:p, 'ANA')"), {{"p", pessoa}});
        zv::db::executa(db(), QString::fromLatin1(c.insereUso), {{"p", pessoa}});
        // The code in use is refused inside the delete's transaction and stays; the one no row names goes.
        const auto exclui = [&](int codigo) {
            zv::db::Transacao t(db());
            const bool havia = TDAOCodigoDescricao::exclui(db(), tabela, codigo);
            t.confirma();
            return havia;
        };
        EXPECT_THROW(exclui(7), zv::db::RegistroEmUso);
        EXPECT_TRUE(exclui(6));
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(tabela)).toInt(), 6);
    }
}

// A table outside the list is refused before any statement runs, whatever the name holds.
TEST_F(CodigoDescricaoStore, SoAsTabelasConhecidas)
{
    const QString nomes[] = {QStringLiteral("Pessoa"), QStringLiteral("cargo"),
                             QStringLiteral("Cargo (cdCargo, nmCargo) VALUES (1, 'x'); --")};
    for (const QString& nome : nomes) {
        SCOPED_TRACE(nome.toStdString());
        const QString esperado = QStringLiteral("Tabela de código e descrição desconhecida: ") + nome;
        EXPECT_EQ(zv::teste::erroDe([&] { TDAOCodigoDescricao::inclui(db(), nome, QStringLiteral("x")); }), esperado);
        EXPECT_EQ(zv::teste::erroDe([&] { TDAOCodigoDescricao::altera(db(), nome, 1, {}, QStringLiteral("x"), {}); }), esperado);
        EXPECT_EQ(zv::teste::erroDe([&] { TDAOCodigoDescricao::exclui(db(), nome, 1); }), esperado);
        EXPECT_EQ(zv::teste::erroDe([&] { TDAOCodigoDescricao::proximoCodigo(db(), nome); }), esperado);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Cargo")).toInt(), 0);
}

} // namespace
