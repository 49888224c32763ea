// The check every test ends with: a row that names a record the test deleted, or whose key it
// changed, is found on either engine, from any connection; rows the test inserted naming records
// that never existed are not its concern.
#include "TesteBanco.h"
#include "VigiaOrfaos.h"
#include "platform/db/Consulta.h"

#include <gtest/gtest.h>

using namespace zv::db;

namespace {

class VigiaOrfaos : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        for (const char* sql : {"INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (5, 'ANA')",
                                "INSERT INTO Pessoa (cdPessoa, nmPessoa) VALUES (410, 'VENDEDOR')",
                                "INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (3, 'NORTE')",
                                "INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (5, 3, 410)",
                                "INSERT INTO Telefone (cdTelefone, cdPessoa, dsTelefone) VALUES (1, 5, '3333-4444')",
                                // A fixture's row naming a region no test ever had.
                                "INSERT INTO Cliente (cdPessoa, cdRegiao) VALUES (6, 99)"})
            executa(db(), QString::fromLatin1(sql));
    }
    void TearDown() override
    {
        aceitaOrfaos();
        TesteBanco::TearDown();
    }
};

TEST_F(VigiaOrfaos, AchaQuemNomeiaUmRegistroExcluidoOuRechaveado)
{
    EXPECT_TRUE(zv::teste::orfaosNotados(db()).isEmpty());

    // A delete of a record nobody names leaves nothing to report.
    executa(db(), QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (4, 'SUL')"));
    executa(db(), QStringLiteral("DELETE FROM Regiao WHERE cdRegiao = 4"));
    EXPECT_TRUE(zv::teste::orfaosNotados(db()).isEmpty());

    // The salesman deleted by another station; the region's key changed here; the person whose
    // phone stays deleted here.
    executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 410"));
    executa(db(), QStringLiteral("UPDATE Regiao SET cdRegiao = 30 WHERE cdRegiao = 3"));
    executa(db(), QStringLiteral("DELETE FROM Cliente WHERE cdPessoa = 5"));
    executa(db(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 5"));
    const QString achados = zv::teste::orfaosNotados(db()).join(QLatin1Char('\n'));
    EXPECT_TRUE(achados.contains(QStringLiteral("Telefone.cdPessoa = 5 nomeia Pessoa.cdPessoa"))) << achados.toStdString();
    EXPECT_FALSE(achados.contains(QStringLiteral("99"))) << achados.toStdString();
    // The customer rows went with the person: what named 410 and 3 went too.
    EXPECT_FALSE(achados.contains(QStringLiteral("Cliente"))) << achados.toStdString();

    executa(db(), QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (7, 3, 410)"));
    const QString depois = zv::teste::orfaosNotados(db()).join(QLatin1Char('\n'));
    EXPECT_TRUE(depois.contains(QStringLiteral("Cliente.cdPessoa_1 = 410"))) << depois.toStdString();
    EXPECT_TRUE(depois.contains(QStringLiteral("Cliente.cdRegiao = 3"))) << depois.toStdString();
}

} // namespace
