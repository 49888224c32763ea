// The program's compiled definition read a table at a time gives what the whole reading gives.
#include "platform/db/Esquema.h"

#include <QDir>
#include <algorithm>
#include <gtest/gtest.h>

using namespace zv::db;

// Every table the program declares, read alone from the program's schema files, is the table of
// the whole reading, and its select list is its columns in declaration order.
TEST(EsquemaEmbutido, CadaTabelaLidaSozinhaEhADaLeituraInteira)
{
    const QDir dir(QStringLiteral(":/schema"));
    QStringList nomes = dir.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::NoSort);
    std::sort(nomes.begin(), nomes.end());
    QStringList arquivos;
    for (const QString& nome : nomes)
        arquivos << dir.filePath(nome);
    const Esquema& inteira = Esquema::embutido();
    ASSERT_GT(inteira.tabelas.size(), 100u);
    for (const Tabela& t : inteira.tabelas) {
        SCOPED_TRACE(t.nome.toStdString());
        const std::optional<Tabela> sozinha = Esquema::leTabela(arquivos, t.nome);
        ASSERT_TRUE(sozinha);
        EXPECT_TRUE(*sozinha == t);
        QStringList colunas;
        for (const Coluna& c : t.colunas)
            colunas << QStringLiteral("X.") + c.nome;
        EXPECT_EQ(colunasDe(t.nome, QStringLiteral("X")), colunas.join(QStringLiteral(", ")));
    }
}
