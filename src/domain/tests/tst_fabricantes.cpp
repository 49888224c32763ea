/*
 * Checks how a supplier is found as a manufacturer and how importing one either reuses or creates
 * a person. The fixture seeds persons 10 to 12 before each of its tests, so the expected counts
 * start from 3 and the first new code is 13. The tests call TNEGFabricante, which takes no
 * connection argument, and then read the tables directly to see which rows were written or left
 * alone. The two-station case therefore has to set the connection of its thread first, and it runs
 * only on PostgreSQL.
 */
#include "EstacoesNaFila.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "domain/pessoas/FabricanteResumo.h"
#include "domain/pessoas/NEGFabricante.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class Fabricantes : public TesteDominio {
protected:
    // Suppliers: 10 ALFA (legal person, flag "N": no manufacturer), 11 BETA (natural person,
    // manufacturer, with address), 12 GAMA (legal person, flag null).
    void SetUp() override
    {
        // The base set-up comes first, because the rows below go into that fixture's database.
        TesteDominio::SetUp();
        // Existir holds the legal form, "F" natural or "J" legal, and decides which document table
        // below has the person's row. Ser is "F" for all three, the same letter a new manufacturer
        // gets.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(10, 'ALFA', 'F', 'J', 'S'), (11, 'BETA', 'F', 'F', 'S'), (12, 'GAMA', 'F', 'J', 'S')"));
        // Both "N" and null must read as "not a manufacturer"; in SQL a comparison with null is
        // not true, so 12 covers the case 10 cannot.
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR) VALUES (10, 'N', 0, 0), (11, 'S', 0, 0), "
                           "(12, NULL, 0, 0)"));
        // GAMA's CGC begins with 99888777000, the eleven digits a later test registers as a
        // natural person's document.
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC) VALUES (10, '12345678000190'), (12, '99888777000166')"));
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (11, '12345678909')"));
        // The only address seeded, so a total of 1 in Endereco later means that no other address
        // was written.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsCidade, cdMunicipio, dsUf) "
                           "VALUES (11, 11, 'RUA B', '2', 'CURITIBA', '4106902', 'PR')"));
    }

    int pessoas() { return um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(); }

    // Builds an unsaved manufacturer with code 0 for the person and for the address. The
    // municipality is given as the number 4205407 and is later read back as text; the 3 comes back
    // as cdCidade.
    static TFabricante novo(bool fisica, const QString& documento)
    {
        TFabricante f(0, QStringLiteral("FABRICA NOVA"));
        f.setisPessoaFisica(fisica);
        f.setCPF_CNPJ(documento);
        f.setendereco(TEndereco(0, QStringLiteral("ROD BR 101"), QStringLiteral("KM 5"), QStringLiteral("88000000"),
                                QStringLiteral("INDUSTRIAL"), QStringLiteral("FLORIANOPOLIS"), 4205407, QStringLiteral("S/N"),
                                3, 9, QStringLiteral("SC")));
        return f;
    }
};

} // namespace

// Uses no fixture, since the constructors need no database.
TEST(FabricanteEntidade, Construtores)
{
    const TFabricante f(5, QStringLiteral("MARCA"));
    EXPECT_EQ(f.codigo(), 5);
    EXPECT_EQ(f.nome(), QStringLiteral("MARCA"));
    const TFabricanteResumo r(6, QStringLiteral("OUTRA"));
    EXPECT_EQ(r.codigo(), 6);
    EXPECT_EQ(r.nome(), QStringLiteral("OUTRA"));
}

TEST_F(Fabricantes, BuscaSoFornecedoresMarcadosComoFabricante)
{
    const auto beta = TNEGFabricante::buscarFabricante(11);
    ASSERT_TRUE(beta);
    EXPECT_EQ(beta->codigo(), 11);
    EXPECT_EQ(beta->nome(), QStringLiteral("BETA"));
    EXPECT_TRUE(beta->isPessoaFisica());
    EXPECT_EQ(beta->CPF_CNPJ(), QStringLiteral("12345678909"));
    // The assertion ends the test before an absent address could be dereferenced on the next line.
    ASSERT_TRUE(beta->endereco());
    EXPECT_EQ(beta->endereco()->dsCidade(), QStringLiteral("CURITIBA"));
    for (int nenhum : {10, 12, 99}) // flag "N", flag null, nobody
        EXPECT_EQ(TNEGFabricante::buscarFabricante(nenhum), std::nullopt) << nenhum;
}

// A supplier found by its document is turned into a manufacturer by its flag alone: 10 goes from
// "N" to "S" and keeps its own name.
TEST_F(Fabricantes, FornecedorDeMesmoDocumentoViraFabricante)
{
    // The setter drops the blanks around the document; the text must then match as stored.
    const auto alfa = TNEGFabricante::inserirFabricante(novo(false, QStringLiteral(" 12345678000190 ")));
    ASSERT_TRUE(alfa);
    EXPECT_EQ(alfa->codigo(), 10);
    EXPECT_EQ(alfa->nome(), QStringLiteral("ALFA")) << "o fornecedor existente, não o nome do fabricante";
    EXPECT_EQ(pessoas(), 3) << "nenhuma segunda pessoa";
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = 10")).toString(), QStringLiteral("S"));
    // The address carried by the entity is not stored for an existing supplier; the single row is
    // still BETA's.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Endereco")).toInt(), 1);

    // The same digits under the other legal form are another document.
    const auto outro = TNEGFabricante::inserirFabricante(novo(true, QStringLiteral("99888777000")));
    ASSERT_TRUE(outro);
    // 13 is the first code after the seeded 12, so a new person was created and GAMA was not
    // reused.
    EXPECT_EQ(outro->codigo(), 13);
}

TEST_F(Fabricantes, NovoFabricanteNaDataDoServidor)
{
    // The workstation's clock is a day off: the registration date is the server's.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 17), QTime(9, 0)));
    const auto f = TNEGFabricante::inserirFabricante(novo(true, QStringLiteral("52998224725")));
    ASSERT_TRUE(f);
    EXPECT_EQ(f->codigo(), 13);
    EXPECT_EQ(f->nome(), QStringLiteral("FABRICA NOVA"));
    EXPECT_TRUE(f->isPessoaFisica());
    EXPECT_EQ(f->CPF_CNPJ(), QStringLiteral("52998224725"));
    EXPECT_EQ(f->endereco()->nmLogradouro(), QStringLiteral("ROD BR 101"));
    // Joins Ser, Existir and dsAtivo, so "FFS" checks the three columns in one comparison.
    EXPECT_EQ(um(QStringLiteral("SELECT Ser || Existir || dsAtivo FROM Pessoa WHERE cdPessoa = 13")).toString(), QStringLiteral("FFS"));
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 13")).toDate(), QDate(2026, 3, 16));
    EXPECT_EQ(um(QStringLiteral("SELECT dsFlag FROM Fornecedor WHERE cdPessoa = 13")).toString(), QStringLiteral("S"));
    // The conditions must all hold on one row for the count to be 1; the address takes the
    // person's code as its own.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Endereco WHERE cdPessoa = 13 AND cdEndereco = 13 AND cdBairro IS NULL "
                                "AND cdMunicipio = '4205407' AND cdCidade = 3")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 13")).toInt(), 0);

    const auto pj = TNEGFabricante::inserirFabricante(novo(false, QStringLiteral("11222333000181")));
    ASSERT_TRUE(pj);
    EXPECT_FALSE(pj->isPessoaFisica());
    // COALESCE makes a missing nmRazao visible; without it, joining with null would turn the whole
    // text into null and hide the CGC too.
    EXPECT_EQ(um(QStringLiteral("SELECT CGC || '/' || COALESCE(nmRazao, 'nulo') FROM P_Juridica WHERE cdPessoa = 14")).toString(),
              QStringLiteral("11222333000181/nulo"));
}

// Two stations import the same new manufacturer at once: the second one's look-up for its document
// runs after the first one's insert is committed and finds it, so the document names one person (a
// look-up made before that commit created the manufacturer a second time).
TEST_F(Fabricantes, DuasEstacoesImportandoOMesmoFabricanteCriamUmaPessoa)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite tem um só escritor por vez: a transação exclui as outras desde o início";
    const QString cnpj = QStringLiteral("55666777000199");
    // Declared outside both stations' functions and captured by reference, so that the second can
    // compare its code with the first's.
    std::optional<TFabricante> primeiro;
    const std::vector<QString> desfechos = zv::teste::estacoesNaFila(
        db(), zv::db::ParametrosConexao::deTexto(stringConexao()),
        [&] { primeiro = TNEGFabricante::inserirFabricante(novo(false, cnpj)); },
        {[&](const QSqlDatabase& c) {
            // inserirFabricante is not given the connection, so the thread is pointed at this
            // station's own before the call.
            DefineConexaoDaThread(c.connectionName());
            const auto segundo = TNEGFabricante::inserirFabricante(novo(false, cnpj));
            // A mismatch is thrown so that it reaches the test as this station's outcome; -1 in
            // the message means no manufacturer came back.
            if (!segundo || !primeiro || segundo->codigo() != primeiro->codigo())
                throw zv::Erro(QStringLiteral("outro fabricante: %1").arg(segundo ? segundo->codigo() : -1));
        }});
    // A null outcome means the second station finished without an error.
    EXPECT_TRUE(desfechos[0].isNull()) << desfechos[0].toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica WHERE CGC = :c"), {{"c", cnpj}}).toInt(), 1);
    // The three seeded persons plus the one both stations share.
    EXPECT_EQ(pessoas(), 4);
}

// A missing entity and a failed insert both answer nullopt instead of throwing. The manufacturer
// without address has a valid new document, and the counts show that neither its person nor its
// document row remains: 3 persons and BETA's single P_Fisica row.
TEST_F(Fabricantes, SemEntidadeOuComFalhaNenhumFabricante)
{
    EXPECT_EQ(TNEGFabricante::inserirFabricante(std::nullopt), std::nullopt);
    TFabricante semEndereco = novo(true, QStringLiteral("52998224725"));
    semEndereco.setendereco(std::nullopt);
    EXPECT_EQ(TNEGFabricante::inserirFabricante(semEndereco), std::nullopt);
    EXPECT_EQ(pessoas(), 3) << "desfeito por inteiro";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Fisica")).toInt(), 1);
}
