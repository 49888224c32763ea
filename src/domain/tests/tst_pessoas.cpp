/*
 * Exercises reading, searching, listing, saving, changing and inactivating people through
 * TNEGPEssoa and TDAOPessoa against a real test database. The fixture first sets the store's
 * defaults; most tests then call semeia() for a fixed set of people, run one operation and read
 * the tables back with plain SQL, so a wrong write can't be hidden by the matching read. The tests
 * share the codes of that seed: its highest is 500, so the next person saved becomes 501, while on
 * an unseeded database numbering starts at 1. Refused or failing writes are checked from both
 * sides, the error given and the rows left untouched.
 */
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "TesteDominio.h"

#include <QDate>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <functional>
#include <gtest/gtest.h>
#include <initializer_list>
#include <limits>
#include <utility>

using zv::teste::TesteDominio;

namespace {


// Sorts the codes, so tests using this overload check which people came back and not their order.
// Duplicates survive the sort, so a person listed twice would still fail the comparison.
QList<int> codigosDasPessoas(const QList<TPessoa>& pessoas)
{
    QList<int> c;
    for (const TPessoa& p : pessoas)
        c << p.codigo();
    std::sort(c.begin(), c.end());
    return c;
}

// Keeps the order received, unlike the overload above, because the delivery list promises its
// order and the comparison has to see it. Adding a sort here would silently drop that check.
QList<int> codigosDasPessoas(const QList<TPessoaDelivery>& pessoas)
{
    QList<int> c;
    for (const TPessoaDelivery& p : pessoas)
        c << p.codigo();
    return c;
}

// Leaving out the extension gives an empty text, which telefonesGravados() later shows as nothing
// after the last slash.
TTelefone telefone(const QString& numero, const QString& tipo, const QString& ddd, const QString& ramal = {})
{
    TTelefone t;
    t.setnumero(numero);
    t.settipo(tipo);
    t.setddd(ddd);
    t.setramal(ramal);
    return t;
}

// Carries just the code, without a description. That is enough for saves and changes, which store
// the code in Cliente.cdRegiao.
TRegiao regiao(int codigo)
{
    TRegiao r;
    r.setcdRegiao(codigo);
    return r;
}

// A customer object holding what the person read answers, as a screen builds it before a change.
TCliente clienteDe(const TPessoa& pessoa)
{
    // Assigns the TPessoa part alone; what TCliente adds keeps its defaults. The region of the
    // person read does not count as the customer's region: AlterarPessoa refuses the result until
    // setregiao() is called on it, even for person 300, who was read with region NORTE. Tests
    // expecting a change to succeed therefore set the region first.
    TCliente c;
    static_cast<TPessoa&>(c) = pessoa;
    return c;
}

class Pessoas : public TesteDominio {
protected:
    // Runs the base set-up before using db(). The UPDATE has no WHERE, so it applies to whatever
    // configuration row the base created. Saves later take the state for an empty address and the
    // credit limit of a new customer from here.
    void SetUp() override
    {
        TesteDominio::SetUp();
        // The store: state SP, municipality 3509502, default credit limit 150,456 (150,46 rounded).
        zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET dsUf = 'SP', Codigo_Municipio = 3509502, "
                                             "nrLimiteCredito = :limite"),
                        {{"limite", QStringLiteral("150.456")}});
    }

    // The text is appended straight after FROM, so callers may pass a condition along with the
    // table, as in "P_Juridica WHERE cdPessoa = 501". It is pasted and not bound, so it suits
    // literals written in the tests.
    int conta(const QString& tabela)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt();
    }


    // Inserts the Pessoa row alone; documents, address, phones and the customer row are added
    // separately where a test needs them. In ser goes the role letter, in existir "F" for a
    // natural or "J" for a legal person. The fixed registration date 04/05/2020 matters: it is
    // read back as the birth date of legal person 301 and must survive a change.
    void pessoa(int cd, const QString& nome, const char* ser, const char* existir, const char* ativo = "S")
    {
        insere("Pessoa", {{"cdPessoa", cd}, {"nmPessoa", nome},
                                          {"Ser", QString::fromLatin1(ser)},
                                          {"Existir", QString::fromLatin1(existir)},
                                          {"dsAtivo", QString::fromLatin1(ativo)},
                                          {"dtCadastro", QDate(2020, 5, 4)}});
    }

    // 300 JOÃO DA SILVA: active natural customer of region 7 (NORTE), salesperson 400, restricted,
    //     with address, two phones (with extensions), CPF 12345678909, born 02/01/1990.
    // 301 EMPRESA DOIS LTDA: inactive legal customer, CNPJ 11222333000181, no region.
    // 302 MARIA SOUZA: active natural customer, CPF 98765432100.
    // 303 INATIVA: inactive natural customer, CPF 11144477735.
    // 100 FORNECEDOR A (active legal supplier, CNPJ 99888777000166), 101 FORNECEDOR B (inactive),
    // 102 CREDOR C (letter "D"), 400 JOSE VENDEDOR (employee), 500 TRANSPORTES Z (carrier),
    // 304 (active customer with an empty name).
    void semeia()
    {
        // The codes, names and active flags below are repeated as literals in the expected
        // results. Adding a person here alters the role lists, and a code above 500 moves the 501
        // that the save test expects.
        pessoa(300, QStringLiteral("JOÃO DA SILVA"), "C", "F");
        pessoa(301, QStringLiteral("EMPRESA DOIS LTDA"), "C", "J", "N");
        pessoa(302, QStringLiteral("MARIA SOUZA"), "C", "F");
        pessoa(303, QStringLiteral("INATIVA"), "C", "F", "N");
        // A null name keeps 304 out of the delivery list although it is active; the full list by
        // role still returns it.
        pessoa(304, QString(), "C", "F");
        pessoa(100, QStringLiteral("FORNECEDOR A"), "F", "J");
        pessoa(101, QStringLiteral("FORNECEDOR B"), "F", "J", "N");
        pessoa(102, QStringLiteral("CREDOR C"), "D", "J");
        pessoa(400, QStringLiteral("JOSE VENDEDOR"), "U", "F");
        pessoa(500, QStringLiteral("TRANSPORTES Z"), "P", "J");
        insere("Regiao", {{"cdRegiao", 7}, {"dsRegiao", QStringLiteral("NORTE")}});
        insere("Regiao", {{"cdRegiao", 8}, {"dsRegiao", QStringLiteral("SUL")}});
        insere("Funcionario", {{"cdPessoa", 400}, {"nmFuncionario", QStringLiteral("JOSE")}});
        // These terms differ on purpose from what a new customer receives (type 1, due-day kind
        // "I", deletable "S", limit 150,46, due days 0). If a change rewrote the row with those
        // defaults, the comparison would show it.
        insere("Cliente", {{"cdPessoa", 300}, {"cdCodigo", 3},
                                           {"dsPublicoPrivado", QStringLiteral("2")},
                                           {"dsExcluir", QStringLiteral("N")},
                                           {"dsLimCredito", QStringLiteral("500.00")},
                                           {"nrDiaVenc", 10}, {"nrDiaVenc2", 25},
                                           {"cdRegiao", 7}, {"cdPessoa_1", 400},
                                           {"dsRestricao", QStringLiteral("S")},
                                           {"dsMotivo", QStringLiteral("CHEQUE DEVOLVIDO")}});
        // Holds the code alone, so 301 is read as a customer without region. People 302, 303 and
        // 304 have no Cliente row at all and must still be found as customers by their letter.
        insere("Cliente", {{"cdPessoa", 301}});
        // For a natural person dsNaturalidade is what comes back as apelido(), hence a nickname in
        // this column. A legal person's nickname comes from nmContato instead.
        insere("P_Fisica", {{"cdPessoa", 300}, {"dsCpf", QStringLiteral("12345678909")},
                                            {"dsIdentidade", QStringLiteral("RG-1")},
                                            {"dsNaturalidade", QStringLiteral("JOAOZINHO")},
                                            {"dsInscricaoEstadual", QStringLiteral("ISENTO")},
                                            {"dtNascimento", QDate(1990, 1, 2)}});
        insere("P_Fisica", {{"cdPessoa", 302}, {"dsCpf", QStringLiteral("98765432100")}});
        insere("P_Fisica", {{"cdPessoa", 303}, {"dsCpf", QStringLiteral("11144477735")}});
        insere("P_Juridica", {{"cdPessoa", 301}, {"CGC", QStringLiteral("11222333000181")},
                                              {"nmRazao", QStringLiteral("EMPRESA DOIS COMERCIO LTDA")},
                                              {"nmContato", QStringLiteral("CARLOS")},
                                              {"dsInscricaoEstadual", QStringLiteral("12.345.678-9")}});
        insere("P_Juridica", {{"cdPessoa", 100}, {"CGC", QStringLiteral("99888777000166")}});
        // The address key equals the person's code, the same rule a save follows when it writes a
        // new address.
        insere("Endereco", {{"cdPessoa", 300}, {"cdEndereco", 300},
                                            {"nmLogradouro", QStringLiteral("RUA A")},
                                            {"nrNumero", QStringLiteral("10")},
                                            {"dsCidade", QStringLiteral("CAMPINAS")},
                                            {"dsUf", QStringLiteral("SP")}});
        // Both phones have extensions, so a change that rewrote them without that column would be
        // noticed.
        insere("Telefone", {{"cdTelefone", 1}, {"cdPessoa", 300},
                                            {"nmTelefone", QStringLiteral("33330001")},
                                            {"dsTelefone", QStringLiteral("COMERCIAL")},
                                            {"nrDDD", QStringLiteral("19")},
                                            {"dsRamal", QStringLiteral("21")}});
        insere("Telefone", {{"cdTelefone", 2}, {"cdPessoa", 300},
                                            {"nmTelefone", QStringLiteral("999990002")},
                                            {"dsTelefone", QStringLiteral("CELULAR")},
                                            {"nrDDD", QStringLiteral("19")},
                                            {"dsRamal", QStringLiteral("2")}});
    }

    // The phones stored for a person as "number/kind/ddd/extension", by key.
    QStringList telefonesGravados(int cdPessoa)
    {
        // Reads the table directly and not through the person object, whose phones load on first
        // use. Ordering by key keeps the result stable; a NULL column becomes an empty piece, so a
        // phone without extension ends in a slash.
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmTelefone, dsTelefone, nrDDD, dsRamal FROM Telefone "
                                                "WHERE cdPessoa = :c ORDER BY cdTelefone"));
        q.executa({{"c", cdPessoa}});
        QStringList r;
        while (q.proxima())
            r << QStringList{q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toString()}
                     .join(QLatin1Char('/'));
        return r;
    }

    // One row as "col=value" texts, for compact comparisons.
    QVariantMap linha(const QString& consulta, zv::db::Parametros valores = {})
    {
        // Takes the first row only, so tests that care about extra rows also count them. With no
        // row the map is empty and a lookup gives a null value, which means a check for NULL
        // proves something only after another column has shown that the row exists.
        zv::db::Consulta q(db(), consulta);
        q.executa(valores);
        QVariantMap m;
        if (q.proxima()) {
            const QSqlRecord r = q.registro();
            // Column names are lowered because their case can differ between database engines.
            // Lookups must use lower case too: "dsCpf" is found as "dscpf".
            for (int i = 0; i < r.count(); ++i)
                m.insert(r.fieldName(i).toLower(), q.valor(i));
        }
        return m;
    }

    // Accepts a date delivered as a date, a date with time or a text. From a text the first ten
    // characters are used, so "2026-03-16 10:00:00" gives 16/03/2026; a text that isn't an ISO
    // date gives an invalid QDate, which fails the comparison.
    static QDate data(const QVariant& v)
    {
        if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
            return v.toDate();
        return QDate::fromString(v.toString().left(10), Qt::ISODate);
    }
    // Compares money as Currency values, so the way the database returns a limit, such as a
    // trailing zero, doesn't affect the result.
    static zv::Currency moeda(const QVariant& v) { return zv::Currency::deVariant(v); }

    // A new natural customer of region 8, sold by 400, with two phones and an address.
    static TCliente novoCliente()
    {
        // Fills the object with values that need treatment on the way to the database: a name and
        // phone that are too long, punctuation in CPF and CEP, spaces around texts and a zero
        // head-office code. The code stays 0 until a save succeeds. Callers change one property to
        // build their own case, so altering a value here reaches several tests.
        TCliente c;
        c.setnome(QStringLiteral("CLIENTE DE NOME LONGO ").repeated(2) + QStringLiteral("X")); // 45 characters
        c.setisPessoaFisica(true);
        c.settipoPessoa(tpCliente);
        c.setativo(true);
        c.setCPF_CNPJ(QStringLiteral(" 529.982.247-25 "));
        c.setdtCadastro(QDateTime(QDate(2026, 3, 1), QTime(15, 30)));
        c.setdsEmail(QStringLiteral("cliente@exemplo.com.br"));
        c.setvlComissao(2.5);
        c.setdsIndIEDest(true);
        TPessoaFisicaJuridica parte;
        parte.setdsIdentidade(QStringLiteral("MG-12"));
        parte.setdtNascimento(QDateTime(QDate(1985, 7, 9), QTime(0, 0)));
        parte.setdsInscricaoEstadual(QStringLiteral("ISENTO"));
        c.setpessoaFisicaJuridica(parte);
        // The first number has 19 digits and its area code three; they are stored as
        // 333344445555666 (15 digits) and 01 (two). The second phone fits as it is and has no
        // extension.
        c.settelefones({telefone(QStringLiteral("3333444455556666777"), QStringLiteral("RESIDENCIAL"), QStringLiteral("011"), QStringLiteral("9")),
                        telefone(QStringLiteral("988887777"), QStringLiteral("CELULAR"), QStringLiteral("19"))});
        c.setendereco(TEndereco(0, QStringLiteral("AV. BRASIL"), QStringLiteral("AP 3"), QStringLiteral("13.010-000"),
                                QStringLiteral("CENTRO"), QStringLiteral("CAMPINAS"), 3509502, QStringLiteral("100"), 0, 0,
                                QStringLiteral("SP")));
        // Region 8 and salesperson 400 exist only after semeia(). Saving doesn't depend on those
        // rows being there: the name-cutting test saves this customer on an unseeded database.
        c.setregiao(regiao(8));
        c.setvendedor(TFuncionario(400, QStringLiteral("JOSE")));
        c.setdsMotivo(QStringLiteral("SEM MOTIVO"));
        c.setatacado(true);
        c.setsomenteAVista(true);
        c.setdsInscricaoMunicipal(QStringLiteral("  12345  "));
        c.setdsIsento(QStringLiteral("1"));
        c.setcdMatriz(0);
        c.setfaturaUnica(true);
        return c;
    }
};

} // namespace

// Reads one person of each kind, because the same properties are filled from P_Fisica or
// P_Juridica depending on Existir, and then checks the roles and what a missing code gives.
TEST_F(Pessoas, LeituraPorCodigoPreencheDocumentosRegiaoEEndereco)
{
    semeia();
    const TPessoa fisica = TNEGPEssoa::getPessoa(300);
    EXPECT_EQ(fisica.codigo(), 300);
    EXPECT_EQ(fisica.nome(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_TRUE(fisica.isPessoaFisica());
    EXPECT_EQ(fisica.CPF_CNPJ(), QStringLiteral("12345678909"));
    EXPECT_EQ(fisica.apelido(), QStringLiteral("JOAOZINHO"));
    EXPECT_EQ(fisica.dsInscricaoEstadual(), QStringLiteral("ISENTO"));
    EXPECT_EQ(fisica.dtNascimento().date(), QDate(1990, 1, 2));
    EXPECT_EQ(fisica.razaoSocial(), QString());
    EXPECT_EQ(fisica.nomeFuncionario(), QStringLiteral("JOSE"));
    EXPECT_EQ(fisica.dsRestricao(), QStringLiteral("S"));
    EXPECT_EQ(fisica.dsMotivo(), QStringLiteral("CHEQUE DEVOLVIDO"));
    EXPECT_TRUE(fisica.ativo());
    EXPECT_EQ(fisica.tipoPessoa(), tpCliente);
    // ASSERT stops the test here when the region is absent, since the next line dereferences it.
    // The address below is guarded the same way.
    ASSERT_TRUE(fisica.regiao());
    EXPECT_EQ(fisica.regiao()->dsRegiao(), QStringLiteral("NORTE"));
    ASSERT_TRUE(fisica.endereco());
    EXPECT_EQ(fisica.endereco()->nmLogradouro(), QStringLiteral("RUA A"));
    EXPECT_FALSE(fisica.telefonesCarregados()) << "os telefones vêm só no primeiro uso";

    // A legal person: CNPJ, contact as nickname, company name, registration date as birth date.
    const TPessoa juridica = TNEGPEssoa::getPessoa(301);
    EXPECT_FALSE(juridica.isPessoaFisica());
    EXPECT_EQ(juridica.CPF_CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(juridica.apelido(), QStringLiteral("CARLOS"));
    EXPECT_EQ(juridica.razaoSocial(), QStringLiteral("EMPRESA DOIS COMERCIO LTDA"));
    EXPECT_EQ(juridica.dsInscricaoEstadual(), QStringLiteral("12.345.678-9"));
    EXPECT_EQ(juridica.dtNascimento().date(), QDate(2020, 5, 4));
    EXPECT_FALSE(juridica.ativo());
    EXPECT_FALSE(juridica.regiao()) << "cliente sem região";

    // Roles by letter; an unknown letter ("D", a creditor) reads as a customer.
    const std::pair<int, TTipoPessoa> papeis[] = {{100, tpFornecedor}, {400, tpFuncionario}, {500, tpTransportador},
                                                  {102, tpCliente}};
    for (const auto& [codigo, tipo] : papeis)
        EXPECT_EQ(TNEGPEssoa::getPessoa(codigo).tipoPessoa(), tipo) << codigo;

    // A missing person is no error: an empty object comes back with code -1, no address or region,
    // and the customer role. Callers must test the code, as the role alone looks like a real
    // customer.
    const TPessoa inexistente = TNEGPEssoa::getPessoa(9999);
    EXPECT_EQ(inexistente.codigo(), -1);
    EXPECT_FALSE(inexistente.endereco());
    EXPECT_FALSE(inexistente.regiao());
    EXPECT_EQ(inexistente.tipoPessoa(), tpCliente);

    // The short read from TDAOPessoa marks a missing person with code 0, not with the -1 of the
    // full read, so the two results can't share one check for not found.
    const TPessoaDelivery curta = TDAOPessoa::getPessoa(300, true);
    EXPECT_EQ(curta.codigo(), 300);
    EXPECT_EQ(curta.nome(), QStringLiteral("JOÃO DA SILVA"));
    const TPessoaDelivery nenhuma = TDAOPessoa::getPessoa(9999, false);
    EXPECT_EQ(nenhuma.codigo(), 0);
    EXPECT_TRUE(nenhuma.nome().isEmpty());
}

// The three searches follow different rules. By document, inactive people are skipped and a miss
// gives -1; by name, inactive people are found and a miss also gives -1; by phone, a miss raises
// an error.
TEST_F(Pessoas, BuscaPorDocumentoNomeETelefone)
{
    semeia();
    struct Caso {
        const char* documento;
        TTiposPessoas tipos;
        int esperado;
    };
    // Documents are reduced to digits before the lookup, so 123.456.789-09 finds 12345678909. The
    // number of digits selects the table: 14 look in P_Juridica, 11 in P_Fisica.
    const Caso casos[] = {
        {"123.456.789-09", {}, 300},                        // CPF typed with points and a dash
        {"11.222.333/0001-81", {}, -1},                      // the CNPJ of an inactive person
        {"99.888.777/0001-66", {}, 100},                     // 14 digits: P_Juridica
        {"99888777000166", {tpFornecedor}, 100},
        {"99888777000166", {tpCliente, tpTransportador}, -1}, // role filter excludes the supplier
        {"99888777000166", {tpCredor}, 100},                 // a set without letters filters nothing
        {"111.444.777-35", {}, -1},                          // inactive natural person
        {"000.000.000-00", {tpCliente}, -1},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(TNEGPEssoa::getPessoaPorCPFCNPJ(QString::fromLatin1(c.documento), c.tipos).codigo(), c.esperado)
            << c.documento;

    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(QStringLiteral("FORNECEDOR B")).codigo(), 101) << "inativos também";
    // Matching ignores case, including the accented letters, but needs the complete name.
    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(QStringLiteral("joão da silva")).codigo(), 300);
    EXPECT_EQ(TNEGPEssoa::getPessoaPorNome(QStringLiteral("JOÃO")).codigo(), -1) << "só o nome inteiro";

    // The phone search returns a complete person, with document and address, and not just the code
    // and name.
    const TPessoa porTelefone = TNEGPEssoa::getPessoaPorTelefone(QStringLiteral("999990002"));
    EXPECT_EQ(porTelefone.codigo(), 300);
    EXPECT_EQ(porTelefone.nome(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(porTelefone.CPF_CNPJ(), QStringLiteral("12345678909"));
    EXPECT_TRUE(porTelefone.isPessoaFisica());
    ASSERT_TRUE(porTelefone.endereco());
    EXPECT_EQ(porTelefone.endereco()->dsCidade(), QStringLiteral("CAMPINAS"));
    // 99999 is the start of a stored number, so this also shows that a partial number doesn't
    // match.
    try {
        TNEGPEssoa::getPessoaPorTelefone(QStringLiteral("99999"));
        FAIL() << "telefone sem dono";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Pessoa não encontrada"));
    }
}

TEST_F(Pessoas, ListasPorPapel)
{
    semeia();
    struct Caso {
        TTiposPessoas tipos;
        QList<int> esperados;
    };
    // Supplier and manufacturer share the letter "F", yet 100 and 101 appear once each. Creditor
    // 102 is in none of these lists. The last case has a valid role held by nobody and gives an
    // empty list, unlike a set without usable roles, which is an error further down.
    const Caso casos[] = {
        {{tpCliente}, {300, 301, 302, 303, 304}}, // active and inactive
        {{tpFornecedor, tpFabricante}, {100, 101}},
        {{tpFuncionario, tpTransportador}, {400, 500}},
        {{tpCartao}, {}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(codigosDasPessoas(TNEGPEssoa::getPessoas(c.tipos)), c.esperados);
    const QList<TPessoa> clientes = TNEGPEssoa::getPessoas({tpCliente});
    // Looks for the person by code because this list's order isn't part of what is checked.
    const auto joao = std::find_if(clientes.begin(), clientes.end(), [](const TPessoa& p) { return p.codigo() == 300; });
    ASSERT_NE(joao, clientes.end());
    EXPECT_EQ(joao->CPF_CNPJ(), QStringLiteral("12345678909")) << "cada um lido por inteiro";

    // The delivery list: active, with a name, of the roles, by code; a prefix (any case).
    EXPECT_EQ(codigosDasPessoas(TNEGPEssoa::getPessoas({tpCliente, tpFornecedor}, true, QString())), (QList<int>{100, 300, 302}));
    // The prefix also fits FORNECEDOR B, code 101, which is left out because it is inactive.
    EXPECT_EQ(codigosDasPessoas(TNEGPEssoa::getPessoas({tpCliente, tpFornecedor}, true, QStringLiteral("fornec"))), QList<int>{100});
    EXPECT_EQ(codigosDasPessoas(TNEGPEssoa::getPessoas({tpCliente}, true, QStringLiteral("MARIA"))), QList<int>{302});
    EXPECT_EQ(codigosDasPessoas(TNEGPEssoa::getPessoas({tpCliente}, true, QStringLiteral("SOUZA"))), QList<int>{}) << "só o início";

    // No role at all: the same clear error on both engines, for every list.
    const std::function<void(const TTiposPessoas&)> listas[] = {
        [](const TTiposPessoas& t) { TNEGPEssoa::getPessoas(t); },
        [](const TTiposPessoas& t) { TNEGPEssoa::getPessoas(t, true, QStringLiteral("A")); },
        [](const TTiposPessoas& t) { TNEGPEssoa::getPessoasParaSincronizacao(t, QStringLiteral("A")); },
    };
    // A set holding just tpCredor and tpPaciente must fail like an empty one, since neither gives
    // a letter to filter by. The document search treats the same situation differently: there such
    // a set means no role filter. ADD_FAILURE records a problem and lets the remaining
    // combinations run, where FAIL would leave the test.
    for (const auto& lista : listas)
        for (const TTiposPessoas& vazio : {TTiposPessoas(), TTiposPessoas{tpCredor, tpPaciente}}) {
            try {
                lista(vazio);
                ADD_FAILURE() << "conjunto sem letras aceito";
            } catch (const zv::Erro& e) {
                EXPECT_EQ(e.mensagem(), QStringLiteral("Nenhum tipo de pessoa informado."));
            }
        }
}

TEST_F(Pessoas, ListaDeSincronizacaoPorSituacao)
{
    // Queues one row per person for synchronisation. The flag describes the queued operation and
    // is unrelated to the status asked for below, though both use the letters "A" and "I".
    semeia();
    const auto sinc = [&](int cd, int importacao, const char* flag, int enviado) {
        insere("SINCRONIZACliente", {{"cdPessoa", cd}, {"cdImportacao", importacao},
                                                     {"Flag", QString::fromLatin1(flag)},
                                                     {"enviadoParaWs", enviado}});
    };
    // Inserted before 300 and with a higher import number, so the order expected below can come
    // from the names and not from insertion: JOÃO precedes MARIA.
    sinc(302, 12, "A", 0);
    sinc(300, 10, "I", 0);
    sinc(100, 13, "I", 0); // a supplier: not of the roles asked
    sinc(303, 11, "E", 0); // inactive, deleted
    sinc(301, 14, "A", 1); // already sent

    // Here "A" asks for active people. Person 300 belongs to the answer even though its flag is
    // "I", which proves that the person's status is filtered and not the flag.
    const QList<TPessoa> ativos = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, QStringLiteral("A"));
    ASSERT_EQ(ativos.size(), 2);
    EXPECT_EQ(ativos[0].codigo(), 300) << "por nome";
    EXPECT_EQ(ativos[0].flag(), QStringLiteral("I"));
    EXPECT_EQ(ativos[0].cdImportacao(), 10);
    EXPECT_EQ(ativos[0].CPF_CNPJ(), QStringLiteral("12345678909"));
    EXPECT_EQ(ativos[1].codigo(), 302);

    // Of the two inactive customers queued, 301 was already sent, which leaves 303.
    const QList<TPessoa> inativos = TNEGPEssoa::getPessoasParaSincronizacao({tpCliente}, QStringLiteral("I"));
    ASSERT_EQ(inativos.size(), 1);
    // A row flagged "E" yields a person with code 0 and no name. Its flag and import number are
    // still filled, so the queue entry can be recognised by them and not by the person's code.
    EXPECT_EQ(inativos[0].codigo(), 0) << "excluída: pessoa vazia";
    EXPECT_TRUE(inativos[0].nome().isEmpty());
    EXPECT_EQ(inativos[0].flag(), QStringLiteral("E"));
    EXPECT_EQ(inativos[0].cdImportacao(), 11);
}

TEST_F(Pessoas, SalvarClienteNovoGravaTudoComPadroesDoCadastro)
{
    semeia();
    // Despite its name, this returns the next code to use: the highest stored is 500, so the
    // answer is 501.
    EXPECT_EQ(TDAOPessoa::GetUltimoCodigoPessoa(), 501);
    TCliente c = novoCliente();
    TNEGPEssoa::SalvarPessoa(c, 77);
    // The save writes the new code back into the object. ASSERT is used because the queries below
    // have 501 written in them and would mean nothing for another code.
    ASSERT_EQ(c.codigo(), 501);

    const QVariantMap p = linha(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 501"));
    // The 45-character name is cut to 40: the 22 characters of the first repetition plus 18 of the
    // second.
    EXPECT_EQ(p.value("nmpessoa").toString(), QStringLiteral("CLIENTE DE NOME LONGO CLIENTE DE NOME LO"));
    EXPECT_EQ(p.value("ser").toString(), QStringLiteral("C"));
    EXPECT_EQ(p.value("existir").toString(), QStringLiteral("F"));
    EXPECT_EQ(p.value("dsativo").toString(), QStringLiteral("S"));
    EXPECT_EQ(data(p.value("dtcadastro")), QDate(2026, 3, 1));
    // Comes from the server's clock, not from the registration date of 01/03/2026 set on the
    // object.
    EXPECT_EQ(data(p.value("dtalteracao")), QDate(2026, 3, 16)) << "data do servidor";
    EXPECT_EQ(p.value("vlcomissao").toDouble(), 2.5);
    EXPECT_EQ(p.value("dsindiedest").toInt(), 1);

    const QVariantMap f = linha(QStringLiteral("SELECT * FROM P_Fisica WHERE cdPessoa = 501"));
    EXPECT_EQ(f.value("dscpf").toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(f.value("dsidentidade").toString(), QStringLiteral("MG-12"));
    EXPECT_EQ(data(f.value("dtnascimento")), QDate(1985, 7, 9));
    EXPECT_EQ(conta(QStringLiteral("P_Juridica WHERE cdPessoa = 501")), 0);

    // Both phones are written in the order of the list, cut to their column widths.
    EXPECT_EQ(telefonesGravados(501), (QStringList{QStringLiteral("333344445555666/RESIDENCIAL/01/9"),
                                                   QStringLiteral("988887777/CELULAR/19/")}));
    const QVariantMap e = linha(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = 501"));
    EXPECT_EQ(e.value("cdendereco").toInt(), 501);
    EXPECT_EQ(e.value("dscep").toString(), QStringLiteral("13010000"));
    EXPECT_EQ(e.value("nmlogradouro").toString(), QStringLiteral("AV. BRASIL"));
    EXPECT_EQ(e.value("cdmunicipio").toString(), QStringLiteral("3509502"));

    // A new customer: type 1, due-day kind "I", deletable, the default limit rounded, due days 0.
    const QVariantMap k = linha(QStringLiteral("SELECT * FROM Cliente WHERE cdPessoa = 501"));
    EXPECT_EQ(k.value("cdcodigo").toInt(), 1);
    EXPECT_EQ(k.value("dspublicoprivado").toString(), QStringLiteral("I"));
    EXPECT_EQ(k.value("dsexcluir").toString(), QStringLiteral("S"));
    // The configured 150.456 is rounded to cents, giving 150,46. The customer object itself never
    // set a limit.
    EXPECT_EQ(moeda(k.value("dslimcredito")), zv::Currency::deTexto(QStringLiteral("150,46")));
    EXPECT_EQ(k.value("nrdiavenc").toInt(), 0);
    EXPECT_EQ(k.value("nrdiavenc2").toInt(), 0);
    EXPECT_EQ(k.value("cdregiao").toInt(), 8);
    EXPECT_EQ(k.value("cdpessoa_1").toInt(), 400);
    EXPECT_EQ(k.value("dsmotivo").toString(), QStringLiteral("SEM MOTIVO"));
    EXPECT_EQ(k.value("dsatacado").toString(), QStringLiteral("S"));
    EXPECT_EQ(k.value("dsrestricao").toString(), QStringLiteral("N"));
    EXPECT_EQ(k.value("dsvista").toString(), QStringLiteral("S"));
    EXPECT_EQ(k.value("dsinscricaomunicipal").toString(), QStringLiteral("12345"));
    EXPECT_EQ(k.value("dsisento").toInt(), 1);
    // The same property is stored twice, in Pessoa (checked above) and in Cliente, so both copies
    // have to be kept equal.
    EXPECT_EQ(k.value("dsindiedest").toInt(), 1);
    // A head-office code of 0 means none and is stored as NULL.
    EXPECT_TRUE(k.value("cdmatriz").isNull());
    EXPECT_EQ(k.value("dsfaturaunica").toInt(), 1);
    EXPECT_EQ(k.value("naoemiteboleto").toInt(), 0);

    // Read without a condition because a successful save leaves a single event row here; user 77
    // is the second argument of SalvarPessoa.
    const QVariantMap log = linha(QStringLiteral("SELECT * FROM LogEventos"));
    EXPECT_EQ(log.value("dsevento").toString(), QStringLiteral("Cadastro de cliente"));
    EXPECT_EQ(log.value("dslancamento").toString(), QStringLiteral("501"));
    EXPECT_EQ(log.value("cdusuario").toInt(), 77);
    EXPECT_EQ(log.value("cdopcao").toString(), QStringLiteral("1"));
    EXPECT_EQ(data(log.value("dtevento")), QDate(2026, 3, 16));
}

TEST_F(Pessoas, SalvarPessoaSemEnderecoELetraDosPapeisSemLetraPropria)
{
    struct Caso {
        TTipoPessoa tipo;
        const char* letra;
    };
    // Shows the letter written for each role. Letters don't map back one to one: manufacturer
    // shares "F" with supplier, and a stored "D" is later read as a customer.
    const Caso casos[] = {{tpFornecedor, "F"}, {tpFabricante, "F"}, {tpCredor, "D"}, {tpPaciente, "X"},
                          {tpTransportador, "P"}, {tpFilial, "I"}};
    for (const Caso& caso : casos) {
        TPessoa p;
        p.setnome(QStringLiteral("EMPRESA"));
        p.settipoPessoa(caso.tipo);
        // The six people share this CNPJ and are all saved, so the domain save doesn't refuse a
        // repeated document. isPessoaFisica is left unset, which sends them to P_Juridica.
        p.setCPF_CNPJ(QStringLiteral("11.222.333/0001-81"));
        TPessoaFisicaJuridica parte;
        parte.setdsInscricaoEstadual(QStringLiteral("12.345.678-9"));
        parte.setnmRazao(QString(120, QLatin1Char('R')));
        parte.setnmContato(QStringLiteral("ANA"));
        p.setpessoaFisicaJuridica(parte);
        TNEGPEssoa::SalvarPessoa(p, 1);
        EXPECT_EQ(um(QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :c"), {{"c", p.codigo()}}).toString(),
                  QString::fromLatin1(caso.letra));
        const QVariantMap j = linha(QStringLiteral("SELECT * FROM P_Juridica WHERE cdPessoa = :c"), {{"c", p.codigo()}});
        EXPECT_EQ(j.value("cgc").toString(), QStringLiteral("11222333000181"));
        EXPECT_EQ(j.value("dsinscricaoestadual").toString(), QStringLiteral("123456789")) << "só os dígitos";
        // The 120 letters of the company name are cut to 100.
        EXPECT_EQ(j.value("nmrazao").toString().size(), 100);
        // No address: a row with only the codes and the store's state.
        const QVariantMap e = linha(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = :c"), {{"c", p.codigo()}});
        // Proves that the address row exists; without this the NULL checks below would also pass
        // on a missing row.
        EXPECT_EQ(e.value("cdendereco").toInt(), p.codigo());
        EXPECT_EQ(e.value("dsuf").toString(), QStringLiteral("SP"));
        for (const char* coluna : {"nmlogradouro", "dscep", "dscidade", "cdmunicipio", "nrnumero"})
            EXPECT_TRUE(e.value(QString::fromLatin1(coluna)).isNull()) << coluna;
    }
    EXPECT_EQ(conta(QStringLiteral("Cliente")), 0) << "só clientes ganham a linha de cliente";
    EXPECT_EQ(conta(QStringLiteral("Pessoa")), 6);
}

// A save that fails part-way keeps nothing of the person and writes no event-log row.
TEST_F(Pessoas, SalvarQueFalhaNaoDeixaNadaNemRegistroDeEvento)
{
    // A stray natural-person row under the next code makes the second insert collide.
    insere("P_Fisica", {{"cdPessoa", 1}, {"dsCpf", QStringLiteral("1")}});
    // The database is unseeded, so the next code is 1, the one already taken in P_Fisica. The
    // Pessoa insert succeeds first and has to be undone when the second table refuses.
    TCliente c = novoCliente();
    try {
        TNEGPEssoa::SalvarPessoa(c, 77);
        FAIL() << "a gravação deveria falhar";
    } catch (const zv::Erro& e) {
        // Compares the beginning only, as the rest of the message depends on what failed
        // underneath.
        EXPECT_TRUE(e.mensagem().startsWith(QStringLiteral("Erro ao salvar pessoa. "))) << e.mensagem().toStdString();
    }
    // P_Fisica is left out of the list because the stray row inserted above is still there.
    for (const char* tabela : {"Pessoa", "Telefone", "Endereco", "Cliente", "LogEventos"})
        EXPECT_EQ(conta(QString::fromLatin1(tabela)), 0) << tabela;
    EXPECT_EQ(c.codigo(), 0) << "o código só muda quando a pessoa foi gravada";
}

TEST_F(Pessoas, ClienteSemRegiaoFalhaSemGravarNada)
{
    semeia();
    const int pessoas = conta(QStringLiteral("Pessoa"));
    TCliente semRegiao = novoCliente();
    semRegiao.setregiao(std::nullopt);
    // Copying a TCliente into a TPessoa slices off the customer part, region included, while the
    // role stays tpCliente. The save must notice this and refuse it with the same message as a
    // customer whose region is empty.
    TPessoa soPessoa = novoCliente(); // a customer handed over without its customer part
    const std::function<void()> gravacoes[] = {
        [&] { TNEGPEssoa::SalvarPessoa(semRegiao, 1); },
        [&] { TNEGPEssoa::SalvarPessoa(soPessoa, 1); },
    };
    for (const auto& grava : gravacoes) {
        try {
            grava();
            ADD_FAILURE() << "cliente sem região gravado";
        } catch (const zv::Erro& e) {
            EXPECT_EQ(e.mensagem(), QStringLiteral("Erro ao salvar pessoa. Informe a região do cliente."));
        }
    }
    EXPECT_EQ(conta(QStringLiteral("Pessoa")), pessoas);
    EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);

    // No setregiao() here, on purpose: the region of the person read doesn't stand in for the
    // customer's. A change gives the bare message, without the "Erro ao salvar pessoa." that a
    // save puts in front.
    TCliente alterado = clienteDe(TNEGPEssoa::getPessoa(300));
    alterado.setdsEmail(QStringLiteral("novo@exemplo.com"));
    try {
        TNEGPEssoa::AlterarPessoa(alterado);
        ADD_FAILURE() << "cliente sem região alterado";
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), QStringLiteral("Informe a região do cliente."));
    }
    // The e-mail set on the object never reached the table, so the refusal leaves the person's own
    // row unchanged as well.
    EXPECT_TRUE(um(QStringLiteral("SELECT dsEmail FROM Pessoa WHERE cdPessoa = 300")).isNull());
    EXPECT_EQ(telefonesGravados(300).size(), 2);
}

// The acceptance check of the change: a new address for a customer keeps its commercial terms
// and both phones with their extensions.
TEST_F(Pessoas, AlterarEnderecoDoClienteMantemLimiteETelefones)
{
    semeia();
    TCliente c = clienteDe(TNEGPEssoa::getPessoa(300)); // phones never read
    // Needed for the change to be accepted, and also a real change, from 7 to 8, which shows that
    // the Cliente row is updated while its other terms stay.
    c.setregiao(regiao(8));
    c.setendereco(TEndereco(300, QStringLiteral("RUA NOVA"), QString(), QStringLiteral("13.100-200"), QStringLiteral("TAQUARAL"),
                            QStringLiteral("CAMPINAS"), 3509502, QStringLiteral("55"), 0, 0, QStringLiteral("SP")));
    TNEGPEssoa::AlterarPessoa(c);

    const QVariantMap k = linha(QStringLiteral("SELECT * FROM Cliente WHERE cdPessoa = 300"));
    EXPECT_EQ(moeda(k.value("dslimcredito")), zv::Currency::deInteiro(500));
    EXPECT_EQ(k.value("cdcodigo").toInt(), 3);
    EXPECT_EQ(k.value("dspublicoprivado").toString(), QStringLiteral("2"));
    EXPECT_EQ(k.value("dsexcluir").toString(), QStringLiteral("N"));
    EXPECT_EQ(k.value("nrdiavenc").toInt(), 10);
    EXPECT_EQ(k.value("nrdiavenc2").toInt(), 25);
    EXPECT_EQ(k.value("cdregiao").toInt(), 8);
    EXPECT_EQ(k.value("cdpessoa_1").toInt(), 400) << "sem vendedor no objeto, o gravado fica";

    // Phones that were never loaded must not be taken for an empty list. Treating them so would
    // delete both rows on a change that only touches the address.
    EXPECT_EQ(telefonesGravados(300), (QStringList{QStringLiteral("33330001/COMERCIAL/19/21"),
                                                   QStringLiteral("999990002/CELULAR/19/2")}));
    const QVariantMap e = linha(QStringLiteral("SELECT * FROM Endereco WHERE cdPessoa = 300"));
    EXPECT_EQ(e.value("nmlogradouro").toString(), QStringLiteral("RUA NOVA"));
    EXPECT_EQ(e.value("dscep").toString(), QStringLiteral("13100200"));
    // The address is updated in place; a second row would go unnoticed above, where only the first
    // is read.
    EXPECT_EQ(conta(QStringLiteral("Endereco WHERE cdPessoa = 300")), 1);
}

TEST_F(Pessoas, AlterarGravaSoOQueEstaPreenchido)
{
    semeia();
    // Gives both people old values that differ from anything the change sets, so values kept and
    // values replaced can be told apart.
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET dsEmail = 'antigo@x.com', vlComissao = 3, dtAlteracao = :d "
                                         "WHERE cdPessoa IN (300, 301)"),
                    {{"d", QDate(2021, 1, 1)}});
    TCliente c = clienteDe(TNEGPEssoa::getPessoa(300));
    c.setregiao(regiao(7));
    c.setnome(QStringLiteral("JOÃO DA SILVA SAURO"));
    // Empty text and zero commission mean leave as stored. A change through this call therefore
    // can't clear an e-mail or bring a commission back to 0.
    c.setdsEmail(QString());
    c.setvlComissao(0);
    // Replaces the whole document part of the object. Its empty identity must leave RG-1 in the
    // table, while the birth date it does carry is written.
    TPessoaFisicaJuridica parte; // identity empty, birth date new
    parte.setdtNascimento(QDateTime(QDate(1991, 2, 3), QTime(0, 0)));
    c.setpessoaFisicaJuridica(parte);
    c.setCPF_CNPJ(QStringLiteral("529.982.247-25"));
    TNEGPEssoa::AlterarPessoa(c);

    const QVariantMap p = linha(QStringLiteral("SELECT * FROM Pessoa WHERE cdPessoa = 300"));
    EXPECT_EQ(p.value("nmpessoa").toString(), QStringLiteral("JOÃO DA SILVA SAURO"));
    EXPECT_EQ(p.value("dsemail").toString(), QStringLiteral("antigo@x.com")) << "vazio não apaga";
    EXPECT_EQ(p.value("vlcomissao").toDouble(), 3.0) << "comissão 0 não apaga";
    EXPECT_EQ(p.value("dsativo").toString(), QStringLiteral("S"));
    EXPECT_EQ(data(p.value("dtcadastro")), QDate(2020, 5, 4));
    EXPECT_EQ(data(p.value("dtalteracao")), QDate(2026, 3, 16));
    const QVariantMap f = linha(QStringLiteral("SELECT * FROM P_Fisica WHERE cdPessoa = 300"));
    EXPECT_EQ(f.value("dscpf").toString(), QStringLiteral("52998224725"));
    EXPECT_EQ(f.value("dsidentidade").toString(), QStringLiteral("RG-1"));
    EXPECT_EQ(f.value("dsnaturalidade").toString(), QStringLiteral("JOAOZINHO"));
    EXPECT_EQ(data(f.value("dtnascimento")), QDate(1991, 2, 3));

    // A legal person: the state registration is written as typed (the save keeps only digits).
    TCliente j = clienteDe(TNEGPEssoa::getPessoa(301));
    // An inactive legal customer needs a region too, and 301 had none stored.
    j.setregiao(regiao(7));
    TPessoaFisicaJuridica pj;
    pj.setdsInscricaoEstadual(QStringLiteral("98.765.432-1"));
    j.setpessoaFisicaJuridica(pj);
    TNEGPEssoa::AlterarPessoa(j);
    const QVariantMap r = linha(QStringLiteral("SELECT * FROM P_Juridica WHERE cdPessoa = 301"));
    EXPECT_EQ(r.value("dsinscricaoestadual").toString(), QStringLiteral("98.765.432-1"));
    EXPECT_EQ(r.value("nmrazao").toString(), QStringLiteral("EMPRESA DOIS COMERCIO LTDA"));
    EXPECT_EQ(r.value("nmcontato").toString(), QStringLiteral("CARLOS"));
    // The object was read as inactive and the change keeps it so; altering a person doesn't
    // reactivate it.
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 301")).toString(), QStringLiteral("N"));
}

// A change that fails at its last table keeps nothing: the phones deleted and rewritten and the
// person's own row come back as they were.
TEST_F(Pessoas, AlterarQueFalhaDesfazTudo)
{
    semeia();
    TCliente c = clienteDe(TNEGPEssoa::getPessoa(300));
    c.setregiao(regiao(8));
    c.setnome(QStringLiteral("OUTRO NOME"));
    // Setting the list marks the phones as part of the change, so the two stored ones are replaced
    // by this fax before the failure comes. The rollback has to bring them back with their
    // extensions.
    c.settelefones({telefone(QStringLiteral("12345678"), QStringLiteral("FAX"), QStringLiteral("11"))});
    c.setnrCartao(QStringLiteral("CARTAO LONGO DEMAIS")); // wider than Cliente.nrCartao
    EXPECT_THROW(TNEGPEssoa::AlterarPessoa(c), zv::Erro);

    // Checks a value from each table the change touched, since a part committed on its own would
    // survive the failure.
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 300")).toString(), QStringLiteral("JOÃO DA SILVA"));
    EXPECT_EQ(telefonesGravados(300), (QStringList{QStringLiteral("33330001/COMERCIAL/19/21"),
                                                   QStringLiteral("999990002/CELULAR/19/2")}));
    EXPECT_EQ(um(QStringLiteral("SELECT nmLogradouro FROM Endereco WHERE cdPessoa = 300")).toString(), QStringLiteral("RUA A"));
    EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = 300")).toInt(), 7);
}

// A customer read, then deleted by another station before the change: the change is refused and
// leaves no address or phone behind for a person that is gone (the next person given that code
// would meet them).
TEST_F(Pessoas, AlterarPessoaQueOutraEstacaoExcluiuNaoGravaNada)
{
    semeia();
    TCliente c = clienteDe(TNEGPEssoa::getPessoa(300));
    c.setregiao(regiao(8));
    c.settelefones({telefone(QStringLiteral("12345678"), QStringLiteral("FAX"), QStringLiteral("11"))});
    // The rows go through a second connection, as another station would delete them, with Pessoa
    // last after those that carry its code. The object in memory still looks complete, so the
    // change has to find out from the database that the person is gone.
    for (const char* tabela : {"Telefone", "Endereco", "P_Fisica", "Cliente", "Pessoa"})
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 300").arg(QLatin1String(tabela)));

    // The name in the message can only come from the object read earlier, because the row no
    // longer exists.
    EXPECT_EQ(erroDe([&] { TNEGPEssoa::AlterarPessoa(c); }),
              QStringLiteral("A pessoa 300 - JOÃO DA SILVA não está mais cadastrada. Nada foi gravado!"));
    for (const char* tabela : {"Telefone", "Endereco", "P_Fisica", "Cliente", "Pessoa"})
        EXPECT_EQ(conta(QStringLiteral("%1 WHERE cdPessoa = 300").arg(QLatin1String(tabela))), 0) << tabela;
}

TEST_F(Pessoas, InativarRegistraComODataEHoraDoServidor)
{
    semeia();
    // Sets the station's clock years away from the server's, so a log entry stamped with local
    // time would show 31/12/2019 23:59:58 and not the expected 16/03/2026 10:00:00.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2019, 12, 31), QTime(23, 59, 58)));
    EXPECT_TRUE(TNEGPEssoa::inativarPessoaporCodigo(302, 5));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 302")).toString(), QStringLiteral("N"));
    const QVariantMap log = linha(QStringLiteral("SELECT * FROM LogEventos"));
    EXPECT_EQ(log.value("dsevento").toString(), QStringLiteral("Alteração de Cliente"));
    EXPECT_EQ(log.value("dslancamento").toString(), QStringLiteral("302"));
    EXPECT_EQ(log.value("cdusuario").toInt(), 5);
    EXPECT_EQ(data(log.value("dtevento")), QDate(2026, 3, 16));
    EXPECT_EQ(log.value("hrevento").toString(), QStringLiteral("10:00:00"));

    // A failing log write answers false, shows nothing and changes nothing.
    escondeTabela(QStringLiteral("LogEventos"));
    // With the log table hidden the event can't be written, and the person must remain active:
    // deactivation and log entry stand or fall together. The return value is the only sign of
    // failure, so callers have to check it.
    EXPECT_FALSE(TNEGPEssoa::inativarPessoaporCodigo(300, 5));
    EXPECT_EQ(um(QStringLiteral("SELECT dsAtivo FROM Pessoa WHERE cdPessoa = 300")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
}

// What the customer screen refuses, the domain save and change refuse too (imports skip the
// screen): a negative or non-number commission, discounts outside 0–100 %. Nothing is written.
TEST_F(Pessoas, NumerosHostisDoClienteSaoRecusadosSemGravarNada)
{
    semeia();
    const int pessoas = conta(QStringLiteral("Pessoa"));
    // Takes a snapshot compared as a whole map after each refused change. It includes the name
    // because each attempt also sets NAO GRAVAR, which would reveal a partial write of the Pessoa
    // row.
    const auto gravado = [&] {
        return linha(QStringLiteral("SELECT P.vlComissao, C.vlDescVista, C.vlDescPrazo, P.nmPessoa FROM Pessoa P "
                                    "JOIN Cliente C ON C.cdPessoa = P.cdPessoa WHERE P.cdPessoa = 300"));
    };
    const QVariantMap antes = gravado();
    // Every ordering comparison with NaN is false, so a check such as "value < 0" lets it through.
    // Infinity likewise passes a check for negatives. Both need an explicit test that the number
    // is finite.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Caso {
        const char* nome;
        std::function<void(TCliente&)> estraga;
        const char* campo;
    };
    const Caso casos[] = {
        {"comissão negativa", [](TCliente& c) { c.setvlComissao(-0.01); }, "Comissão (%)"},
        {"comissão NaN", [&](TCliente& c) { c.setvlComissao(nan); }, "Comissão (%)"},
        {"comissão infinita", [&](TCliente& c) { c.setvlComissao(inf); }, "Comissão (%)"},
        {"desconto negativo", [](TCliente& c) { c.setvlDescVista(-5); }, "Desconto (%)"},
        {"desconto acima de 100", [](TCliente& c) { c.setvlDescVista(100.5); }, "Desconto (%)"},
        {"desconto NaN", [&](TCliente& c) { c.setvlDescVista(nan); }, "Desconto (%)"},
        {"desconto a prazo 1e308", [](TCliente& c) { c.setvlDescPrazo(1e308); }, "Desc a Prazo"},
    };
    // Each bad value goes through a save and then a change, because both paths must apply the same
    // limits. The error must contain the field's label in quotes, which tells the user what to
    // correct.
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        const QString campo = QStringLiteral("\"%1\"").arg(QString::fromUtf8(c.campo));
        TCliente novo = novoCliente();
        c.estraga(novo);
        EXPECT_TRUE(zv::teste::erroDe([&] { TNEGPEssoa::SalvarPessoa(novo, 1); }).contains(campo));
        EXPECT_EQ(conta(QStringLiteral("Pessoa")), pessoas);
        EXPECT_EQ(conta(QStringLiteral("LogEventos")), 0);

        TCliente alterado = clienteDe(TNEGPEssoa::getPessoa(300));
        alterado.setregiao(regiao(7));
        alterado.setnome(QStringLiteral("NAO GRAVAR"));
        c.estraga(alterado);
        EXPECT_TRUE(zv::teste::erroDe([&] { TNEGPEssoa::AlterarPessoa(alterado); }).contains(campo));
        EXPECT_EQ(gravado(), antes);
    }
    // The limits themselves pass.
    TCliente limite = novoCliente();
    limite.setvlComissao(0);
    limite.setvlDescVista(100);
    limite.setvlDescPrazo(0);
    TNEGPEssoa::SalvarPessoa(limite, 1);
    EXPECT_EQ(conta(QStringLiteral("Pessoa")), pessoas + 1);
}

// Names are cut by whole characters: an emoji at the width's edge stays whole or goes, never
// half of it.
TEST_F(Pessoas, NomeCortadoPorCaracteresInteiros)
{
    TCliente c = novoCliente();
    // Each emoji takes two UTF-16 units in a QString, so the name has 41 characters but 43 units.
    // Cutting at 40 units would split the first emoji; cutting at 40 characters keeps the 39
    // letters and that emoji whole and drops the second.
    c.setnome(QString(39, QLatin1Char('A')) + QString::fromUtf8("😀😀"));
    TNEGPEssoa::SalvarPessoa(c, 1);
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", c.codigo()}}).toString(),
              QString(39, QLatin1Char('A')) + QString::fromUtf8("😀"));
}
