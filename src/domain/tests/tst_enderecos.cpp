/*
 * Exercises the addresses and phones of a person against a test database: rows go in by SQL or
 * through the save methods, are read back through the TNEG/TNeg and TDAO/TDao classes, and are
 * compared field by field. The main address, the delivery address and the phones live in separate
 * tables, while district fees come from Bairro and the fallback municipality from Configuracao.
 * Tests that expect fees or district codes therefore seed Bairro first. The error cases also check
 * that a failed save leaves the stored rows as they were.
 */
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/pessoas/NEGEndereco.h"
#include "domain/pessoas/NegTelefone.h"
#include "NomeadosTeste.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

// Fixture for the tests below; it adds district rows and a ready-made delivery address to the
// database helpers of TesteDominio.
class Enderecos : public TesteDominio {
protected:
    // Districts: 1 CENTRO (fee 5.50), 2 without a name (fee 3), 3 without a fee.
    void semeiaBairros()
    {
        // Name and fee are missing on different rows, so the fallback for each can be checked
        // apart from the other.
        sql(QStringLiteral("INSERT INTO Bairro (cdBairro, dsBairro, vlTaxa) VALUES (1, 'CENTRO', 5.5), (2, '', 3), (3, 'VILA RICA', NULL)"));
    }

    // A delivery address of person 7 in CENTRO.
    static TEndereco entrega(const QString& rua, int pedido, const QString& documento)
    {
        // Person, district and city are fixed, so callers tell saves apart by street, order number
        // and document. The fee is not set here: a fee read back later has to come from the
        // district's row.
        TEndereco e(7, rua, QStringLiteral("AP 1"), QStringLiteral("13010000"), QStringLiteral("CENTRO"),
                    QStringLiteral("CAMPINAS"), 3509502, QStringLiteral("10"), 4, 1, QStringLiteral("SP"));
        e.setnomePessoa(QStringLiteral("MARIA"));
        e.settelefone(QStringLiteral("19999990000"));
        e.setnrPedidoApp(pedido);
        e.setCpfCnpj(documento);
        return e;
    }
};

} // namespace

TEST_F(Enderecos, EnderecoPrincipalComESemLinha)
{
    semeiaBairros();
    // The store's municipality is the fallback for an address whose own is NULL, so it must be set
    // before the reads below.
    sql(QStringLiteral("UPDATE Configuracao SET Codigo_Municipio = 3509502"));
    // The municipality is a text column, which lets rows 12 and 13 hold an empty text and 'X1'.
    // Each person covers a different mix of missing or unmatched codes.
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsComplemento, dsBairro, dsCidade, "
                       "cdMunicipio, dsUf, dsCep, cdCidade, cdBairro) VALUES "
                       "(10, 10, 'RUA A', '12', 'FUNDOS', 'CENTRO VELHO', 'SAO PAULO', '3550308', 'SP', '01001000', 7, 1), "
                       "(11, 11, 'RUA B', '1', NULL, 'JARDIM', 'CAMPINAS', NULL, 'SP', NULL, NULL, NULL), "
                       "(12, 12, 'RUA C', '2', NULL, 'VILA NOVA', 'CAMPINAS', '', 'SP', NULL, 3, 2), "
                       "(13, 13, 'RUA D', '3', NULL, 'PARQUE', 'CAMPINAS', 'X1', 'SP', NULL, 3, 99)"));

    const struct {
        int pessoa;
        const char* bairro;
        int cdMunicipio, cdCidade, cdBairro;
        double taxa;
    } casos[] = {
        // The registered district's name wins over the address's own text.
        {10, "CENTRO", 3550308, 7, 1, 5.5},
        // No municipality: the store's; no district or city code: -1, no fee.
        {11, "JARDIM", 3509502, -1, -1, 0},
        // A district without a name keeps the address's text; an empty municipality is not null.
        {12, "VILA NOVA", 0, 3, 2, 3},
        // A district code without a row: the address's text, no fee; a municipality that is no number: 0.
        {13, "PARQUE", 0, 3, 99, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.pessoa);
        const TEndereco e = TDAOEndereco::GetEnderecoPrincipal(c.pessoa);
        EXPECT_EQ(e.cdPessoa(), c.pessoa);
        EXPECT_EQ(e.dsBairro(), QString::fromLatin1(c.bairro));
        EXPECT_EQ(e.cdMunicipio(), c.cdMunicipio);
        EXPECT_EQ(e.cdCidade(), c.cdCidade);
        EXPECT_EQ(e.cdBairro(), c.cdBairro);
        EXPECT_DOUBLE_EQ(e.taxaEntrega(), c.taxa);
    }
    // Person 10 has every inserted column filled, so the remaining texts are checked on that row
    // alone.
    const TEndereco a = TDAOEndereco::GetEnderecoPrincipal(10);
    EXPECT_EQ(a.nmLogradouro(), QStringLiteral("RUA A"));
    EXPECT_EQ(a.nrNumero(), QStringLiteral("12"));
    EXPECT_EQ(a.dsComplemento(), QStringLiteral("FUNDOS"));
    EXPECT_EQ(a.dsCidade(), QStringLiteral("SAO PAULO"));
    EXPECT_EQ(a.dsUF(), QStringLiteral("SP"));
    EXPECT_EQ(a.dsCep(), QStringLiteral("01001000"));

    // No row: an empty address, all codes 0 (not -1), no fee.
    for (const TEndereco& vazio : {TDAOEndereco::GetEnderecoPrincipal(999), TNEGEndereco::GetEnderecoPrincipal(999)}) {
        // The code asked for was 999; getting 0 back shows that the requested person is not copied
        // into the empty address, so callers can recognise a missing row by it.
        EXPECT_EQ(vazio.cdPessoa(), 0);
        EXPECT_TRUE(vazio.nmLogradouro().isEmpty() && vazio.dsBairro().isEmpty() && vazio.dsCidade().isEmpty() &&
                    vazio.dsUF().isEmpty() && vazio.nrNumero().isEmpty());
        EXPECT_EQ(vazio.cdMunicipio(), 0);
        EXPECT_EQ(vazio.cdCidade(), 0);
        EXPECT_EQ(vazio.cdBairro(), 0);
        EXPECT_EQ(vazio.taxaEntrega(), 0);
    }

    // A store without a municipality of its own leaves 0.
    sql(QStringLiteral("UPDATE Configuracao SET Codigo_Municipio = NULL"));
    // Person 11 gave 3509502 above through the store's setting; with both places NULL there is
    // nothing left to fall back on.
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(11).cdMunicipio(), 0);
}

TEST_F(Enderecos, TaxaDeEntregaDoBairro)
{
    semeiaBairros();
    // The fee is found by district code alone, so district 2 answers 3 although it has no name.
    EXPECT_DOUBLE_EQ(TNEGEndereco::GetTaxaEntrega(1), 5.5);
    EXPECT_DOUBLE_EQ(TNEGEndereco::GetTaxaEntrega(2), 3);
    // A NULL fee and an unknown district both give 0, so a caller cannot tell them apart by the
    // result.
    EXPECT_EQ(TNEGEndereco::GetTaxaEntrega(3), 0) << "sem taxa";
    EXPECT_EQ(TNEGEndereco::GetTaxaEntrega(42), 0) << "sem bairro";
}

TEST_F(Enderecos, RegraLimpaOsTextosDoEnderecoPrincipal)
{
    // Street, complement, district and city are cleaned; number, postcode and state are not.
    const struct {
        // Accented letters lose their accent, a double quote becomes &quot;, and an apostrophe,
        // ampersand or angle bracket becomes one space. Spaces are not merged: in "D'ÁGUA & CIA"
        // the ampersand's space joins its two neighbours, giving three before CIA. Characters
        // outside the mapping, such as ß, Ý and ø, pass through unchanged.
        const char* entrada;
        const char* limpo;
    } casos[] = {
        {"R D'ÁGUA & CIA", "R D AGUA   CIA"},
        {"R \"BOA\" <X>", "R &quot;BOA&quot;  X "},
        {"ÀÂÃÄ ÇÈÊË ÌÎÏ Ñ", "AAAA CEEE III N"},
        {"ÒÔÕÖ ÙÛÜ", "OOOO UUU"},
        {"àáâãä çéêë ìíîï", "aaaaa ceee iiii"},
        {"ñ òóôõö ùúûü", "n ooooo uuuu"},
        {"SÃO JOSÉ ß Ý ø", "SAO JOSE ß Ý ø"},
    };
    // Incremented while the values are bound, so each case gets its own person, starting at 101,
    // and the reads after the insert use that same code.
    int pessoa = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.entrada);
        const QString entrada = QString::fromUtf8(c.entrada);
        // The texts are bound rather than written into the statement, so their quotes and
        // apostrophes reach the columns as they are.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, nmLogradouro, dsComplemento, dsBairro, dsCidade, nrNumero, dsCep, dsUf) "
                           "VALUES (:p, :t, :t2, :t3, :t4, :nr, :cep, :uf)"),
            {{"p", ++pessoa}, {"t", entrada}, {"t2", entrada}, {"t3", entrada}, {"t4", entrada},
             {"nr", QStringLiteral("1'&\"")}, {"cep", QStringLiteral("1300'000")}, {"uf", QStringLiteral("É'")}});
        const TEndereco e = TNEGEndereco::GetEnderecoPrincipal(pessoa);
        const QString limpo = QString::fromUtf8(c.limpo);
        EXPECT_EQ(e.nmLogradouro(), limpo);
        EXPECT_EQ(e.dsComplemento(), limpo);
        EXPECT_EQ(e.dsBairro(), limpo);
        EXPECT_EQ(e.dsCidade(), limpo);
        // These three values hold characters that the cleaning would change, so getting them back
        // intact proves the fields are left out of it.
        EXPECT_EQ(e.nrNumero(), QStringLiteral("1'&\""));
        EXPECT_EQ(e.dsCep(), QStringLiteral("1300'000"));
        EXPECT_EQ(e.dsUF(), QStringLiteral("É'"));
        // The data access answers the texts as stored.
        EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(pessoa).nmLogradouro(), entrada);
    }
}

TEST_F(Enderecos, TelefonesCortadosComRamalEChaveSeguinte)
{
    // Despite its name the method answers the code for the next phone: 1 on an empty table, and 4
    // once three phones are stored.
    EXPECT_EQ(TDaoTelefone::GetUltimoCodigoTelefone(), 1) << "tabela vazia";
    EXPECT_TRUE(TNegTelefone::GetTelefones(5).isEmpty());

    // Number and area code are longer than what is kept. They are cut from the right without an
    // error: 20 digits become the first 15, and "011" becomes "01".
    TTelefone longo;
    longo.setnumero(QStringLiteral("12345678901234567890"));
    longo.settipo(QStringLiteral("CELULAR"));
    longo.setddd(QStringLiteral("011"));
    longo.setramal(QStringLiteral("21"));
    TNegTelefone::SalvarTelefone(longo, 5);
    TTelefone curto;
    curto.setnumero(QStringLiteral("33330000"));
    curto.settipo(QStringLiteral("FIXO"));
    curto.setddd(QStringLiteral("19"));
    TNegTelefone::SalvarTelefone(curto, 5);
    // The same object is saved again for another person: the owner comes from the second argument,
    // not from the phone.
    TNegTelefone::SalvarTelefone(curto, 6);

    // Phone codes run through the whole table and do not restart per person: person 5 took 1 and
    // 2, so person 6 gets 3.
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa FROM Telefone WHERE cdTelefone = 3")).toInt(), 6);
    EXPECT_EQ(TDaoTelefone::GetUltimoCodigoTelefone(), 4);
    const QList<TTelefone> lidos = TNegTelefone::GetTelefones(5);
    // An assertion that stops the test, because the lines below index both elements.
    ASSERT_EQ(lidos.size(), 2);
    EXPECT_EQ(lidos[0].numero(), QStringLiteral("123456789012345"));
    EXPECT_EQ(lidos[0].ddd(), QStringLiteral("01"));
    EXPECT_EQ(lidos[0].tipo(), QStringLiteral("CELULAR"));
    EXPECT_EQ(lidos[0].ramal(), QStringLiteral("21")) << "o ramal gravado volta na releitura";
    EXPECT_EQ(lidos[1].numero(), QStringLiteral("33330000"));
    EXPECT_EQ(lidos[1].ddd(), QStringLiteral("19"));
    // In Qt a null and an empty QString compare equal, so this accepts either for a phone saved
    // without an extension.
    EXPECT_EQ(lidos[1].ramal(), QString());

    // A failed insert (a kind longer than the column) raises the phone message and keeps nothing.
    TTelefone invalido = curto;
    // Unlike the number and the area code, the kind is not cut to fit, so 21 characters make the
    // insert fail.
    invalido.settipo(QString(21, QLatin1Char('X')));
    try {
        TNegTelefone::SalvarTelefone(invalido, 5);
        FAIL() << "sem erro";
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao salvar telefone. "))) << e.mensagem().toStdString();
        // A message longer than the prefix shows that the reason for the failure was appended to
        // it.
        EXPECT_GT(e.mensagem().size(), QStringLiteral("Erro ao salvar telefone. ").size());
    }
    // The three phones saved earlier are still the only ones.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt(), 3);
}

TEST_F(Enderecos, EnderecoDeEntregaSubstituiALinhaDaPessoa)
{
    semeiaBairros();
    zv::teste::poePessoas(db(), {7, 9});
    // A missing delivery address is an empty optional, whereas a missing main address is an empty
    // object; callers have to test for each differently.
    EXPECT_EQ(TNEGEndereco::GetEnderecoEntrega(7), std::nullopt);

    TNEGEndereco::SalvaEnderecoEntrega(entrega(QStringLiteral("RUA UM"), 55, QStringLiteral("12345678909")), false);
    TNEGEndereco::SalvaEnderecoEntrega(entrega(QStringLiteral("RUA OUTRA"), 1, QStringLiteral("1")), false);
    // Inserted before the next save so that a replacement reaching beyond person 7 would lose this
    // row; it is read again further down.
    sql(QStringLiteral("INSERT INTO EnderecoEntrega (cdPessoa, nmLogradouro) VALUES (8, 'RUA DO VIZINHO')"));
    // A second address with overWrite false replaces the first: one row, the second address read.
    TNEGEndereco::SalvaEnderecoEntrega(entrega(QStringLiteral("RUA DOIS"), 56, QStringLiteral("98765432100")), false);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega WHERE cdPessoa = 7")).toInt(), 1);
    auto lido = TNEGEndereco::GetEnderecoEntrega(7);
    // Stops the test before the optional is dereferenced below.
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->cdPessoa(), 7);
    EXPECT_EQ(lido->nmLogradouro(), QStringLiteral("RUA DOIS"));
    EXPECT_EQ(lido->dsComplemento(), QStringLiteral("AP 1"));
    EXPECT_EQ(lido->dsCep(), QStringLiteral("13010000"));
    EXPECT_EQ(lido->dsBairro(), QStringLiteral("CENTRO"));
    EXPECT_EQ(lido->dsCidade(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(lido->dsUF(), QStringLiteral("SP"));
    EXPECT_EQ(lido->cdMunicipio(), 3509502);
    EXPECT_EQ(lido->nrNumero(), QStringLiteral("10"));
    EXPECT_EQ(lido->cdCidade(), 4);
    EXPECT_EQ(lido->cdBairro(), 1);
    EXPECT_EQ(lido->nomePessoa(), QStringLiteral("MARIA"));
    EXPECT_EQ(lido->telefone(), QStringLiteral("19999990000"));
    // The saved object never had a fee set, so 5.5 comes from the row of district 1.
    EXPECT_DOUBLE_EQ(lido->taxaEntrega(), 5.5);
    // With overWrite false the order number and document are replaced along with the address: 56
    // is from the latest save, not 55 or 1.
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidoApp FROM EnderecoEntrega WHERE cdPessoa = 7")).toInt(), 56);
    EXPECT_EQ(um(QStringLiteral("SELECT CpfCnpj FROM EnderecoEntrega WHERE cdPessoa = 7")).toString(), QStringLiteral("98765432100"));

    // overWrite true changes the address and keeps the stored order number and document.
    TEndereco mudado = *lido;
    mudado.setnmLogradouro(QStringLiteral("RUA TRES"));
    // The copy still carries the 5.5 it was read with. After the save the fee reads 3, so it
    // follows the district code and not the value in the object.
    mudado.setcdBairro(2);
    TNEGEndereco::SalvaEnderecoEntrega(mudado, true);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega WHERE cdPessoa = 7")).toInt(), 1);
    lido = TNEGEndereco::GetEnderecoEntrega(7);
    EXPECT_EQ(lido->nmLogradouro(), QStringLiteral("RUA TRES"));
    EXPECT_DOUBLE_EQ(lido->taxaEntrega(), 3);
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidoApp FROM EnderecoEntrega WHERE cdPessoa = 7")).toInt(), 56);
    EXPECT_EQ(um(QStringLiteral("SELECT CpfCnpj FROM EnderecoEntrega WHERE cdPessoa = 7")).toString(), QStringLiteral("98765432100"));
    EXPECT_EQ(TNEGEndereco::GetEnderecoEntrega(8)->nmLogradouro(), QStringLiteral("RUA DO VIZINHO"));

    // overWrite true on a person without a delivery row inserts it whole.
    TEndereco novo = entrega(QStringLiteral("RUA NOVA"), 9, QStringLiteral("1"));
    // The helper builds its address for person 7, so the code has to be changed before saving for
    // person 9.
    novo.setcdPessoa(9);
    TNEGEndereco::SalvaEnderecoEntrega(novo, true);
    EXPECT_EQ(TNEGEndereco::GetEnderecoEntrega(9)->nmLogradouro(), QStringLiteral("RUA NOVA"));
    // When overWrite true ends up inserting, the order number is stored from the object; it is
    // kept from the old row only when there is one.
    EXPECT_EQ(um(QStringLiteral("SELECT nrPedidoApp FROM EnderecoEntrega WHERE cdPessoa = 9")).toInt(), 9);

    // A failed save (a street longer than the column) raises an error and keeps the stored row.
    EXPECT_THROW(TNEGEndereco::SalvaEnderecoEntrega(entrega(QString(41, QLatin1Char('R')), 1, QString()), false), zv::Erro);
    // The failed call used overWrite false, which replaces the row. Finding the former street
    // shows that the replacement happens whole or not at all.
    EXPECT_EQ(TNEGEndereco::GetEnderecoEntrega(7)->nmLogradouro(), QStringLiteral("RUA TRES"));
}

TEST_F(Enderecos, EnderecoDeEntregaNaTransacaoDoChamador)
{
    semeiaBairros();
    zv::teste::poePessoas(db(), {7});
    {
        // The inner block makes t end before the count below. Leaving it without confirma undoes
        // the save, which only works if the save joins the open transaction; had it committed on
        // its own, the count would be 1.
        zv::db::Transacao t(db());
        TNEGEndereco::SalvaEnderecoEntrega(entrega(QStringLiteral("RUA UM"), 1, QString()), false);
        // No commit: the caller's transaction decides.
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM EnderecoEntrega")).toInt(), 0);
}

TEST_F(Enderecos, AlteraEnderecoPrincipalDaPessoa)
{
    // Person 21 is there to show that the update touches person 20 alone.
    sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsCidade) VALUES (20, 20, 'VELHA', 'X'), (21, 21, 'OUTRA', 'Y')"));
    TEndereco e(20, QStringLiteral("RUA D'OESTE"), QStringLiteral("CASA 2"), QStringLiteral("13010000"), QStringLiteral("CENTRO"),
                QStringLiteral("CAMPINAS"), 3509502, QStringLiteral("100"), 4, 1, QStringLiteral("SP"));
    TNEGEndereco::AlteraEnderecoPrincipal(e);

    // Read through the data access because the rule class would turn the apostrophe of D'OESTE
    // into a space and hide whether it was stored intact.
    const TEndereco lido = TDAOEndereco::GetEnderecoPrincipal(20);
    EXPECT_EQ(lido.nmLogradouro(), QStringLiteral("RUA D'OESTE"));
    EXPECT_EQ(lido.dsComplemento(), QStringLiteral("CASA 2"));
    EXPECT_EQ(lido.dsCep(), QStringLiteral("13010000"));
    EXPECT_EQ(lido.dsBairro(), QStringLiteral("CENTRO"));
    EXPECT_EQ(lido.dsCidade(), QStringLiteral("CAMPINAS"));
    EXPECT_EQ(lido.dsUF(), QStringLiteral("SP"));
    EXPECT_EQ(lido.nrNumero(), QStringLiteral("100"));
    EXPECT_EQ(lido.cdCidade(), 4);
    EXPECT_EQ(lido.cdBairro(), 1);
    EXPECT_EQ(lido.cdMunicipio(), 3509502);
    // The object holds the municipality as an int while the column holds text, so the stored form
    // is checked as well as the value read back.
    EXPECT_EQ(um(QStringLiteral("SELECT cdMunicipio FROM Endereco WHERE cdPessoa = 20")).toString(), QStringLiteral("3509502"));
    EXPECT_EQ(TDAOEndereco::GetEnderecoPrincipal(21).nmLogradouro(), QStringLiteral("OUTRA"));
}

TEST_F(Enderecos, CodigosDeBairroEMunicipioPeloNome)
{
    semeiaBairros();
    // The doubled apostrophe is SQL escaping; the stored name is D'ABADIA.
    sql(QStringLiteral("INSERT INTO Bairro (cdBairro, dsBairro) VALUES (4, 'SANTA EFIGÊNIA'), (5, 'D''ABADIA')"));
    sql(QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES "
                       "('3509502', 'CAMPINAS', 'SP'), ('3550308', 'SÃO PAULO', 'SP'), ('5300108', 'BRASÍLIA', 'DF')"));
    const struct {
        // Case and accents do not matter, so "Sao Paulo" finds SÃO PAULO and "santa efigenia"
        // finds SANTA EFIGÊNIA. The whole name must match, though: "CENTR" gives 0, the answer for
        // an unknown name. Quotes inside a name are compared as ordinary characters.
        const char* nome;
        int bairro;
        int municipio;
    } casos[] = {
        {"CENTRO", 1, 0},
        {"CAMPINAS", 0, 3509502},
        {"campinas", 0, 3509502},
        {"Sao Paulo", 0, 3550308},
        {"BRASÍLIA", 0, 5300108},
        {"santa efigenia", 4, 0},
        {"D'ABADIA", 5, 0},
        {"CENTR", 0, 0},
        {"' OR '1'='1", 0, 0},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each name goes to both lookups, so a district must be unknown as a municipality and the
        // other way round.
        EXPECT_EQ(TNEGEndereco::GetCdBairro(QString::fromUtf8(c.nome)), c.bairro);
        EXPECT_EQ(TNEGEndereco::GetCdMunicipio(QString::fromUtf8(c.nome)), c.municipio);
    }
}

TEST_F(Enderecos, ValidacaoDosCampos)
{
    // Complement, postcode and city name stay empty and the city code stays 0 even in the valid
    // cases, so none of them is required. The city message depends on the municipality code
    // instead.
    const auto endereco = [](const char* rua, const char* numero, const char* uf, int municipio, const char* bairro, int cdBairro) {
        return TEndereco(1, QString::fromUtf8(rua), {}, {}, QString::fromUtf8(bairro), {}, municipio, QString::fromUtf8(numero),
                         0, cdBairro, QString::fromUtf8(uf));
    };
    // The checks run in the order street, number, state, city, district, and the first failure
    // gives the message: the wholly empty address reports the street alone. Each following case
    // fills in one more field to reach the next check.
    const struct {
        TEndereco endereco;
        bool delivery;
        const char* mensagem; // empty: valid
    } casos[] = {
        {endereco("RUA", "1", "SP", 3509502, "CENTRO", 1), false, ""},
        {endereco("RUA", "1", "SP", 3509502, "CENTRO", 1), true, ""},
        {endereco("", "", "", 0, "", 0), false, "Campo endereço não preenchido!"},
        {endereco("RUA", "", "", 0, "", 0), false, "Campo número não preenchido!"},
        {endereco("RUA", "1", "", 0, "", 0), false, "Campo estado não preenchido!"},
        {endereco("RUA", "1", "SP", 0, "", 0), false, "Campo cidade não preenchido"},
        {endereco("RUA", "1", "SP", 3509502, "", 5), false, "Campo bairro não preenchido!"},
        // District code 0 fails only with the delivery app; with it a name is not enough, nor needed.
        {endereco("RUA", "1", "SP", 3509502, "CENTRO", 0), false, ""},
        {endereco("RUA", "1", "SP", 3509502, "CENTRO", 0), true, "Campo bairro não preenchido!"},
        {endereco("RUA", "1", "SP", 3509502, "", 5), true, ""},
        // -1 (no district code read) is not 0.
        {endereco("RUA", "1", "SP", 3509502, "", -1), true, ""},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(std::string(c.mensagem) + (c.delivery ? " (delivery)" : ""));
        // The delivery option is not an argument of the validation but a stored setting, so it has
        // to be written before each call; otherwise the previous case's value would still apply.
        sql(QStringLiteral("UPDATE Configuracao SET UsaVornDelivery = :v"), {{"v", c.delivery ? 1 : 0}});
        // Starts with a leftover text so that the valid cases prove the method clears the message
        // and does not merely leave it alone.
        QString mensagem = QStringLiteral("anterior");
        const bool valido = TNEGEndereco::ValidaCamposEndereco(c.endereco, mensagem);
        // An empty expected message marks a valid case, so the result and the message are tied
        // together.
        EXPECT_EQ(valido, *c.mensagem == '\0');
        EXPECT_EQ(mensagem, QString::fromUtf8(c.mensagem));
    }
}
