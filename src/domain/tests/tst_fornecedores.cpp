/*
 * Runs supplier lookup, freight names, discount limits and supplier insertion against rows that
 * the fixture seeds for each test. TDAOFornecedor hands back the freight code as stored, while
 * TNEGFornecedor goes through the same data and turns the code into a name, so several tests read
 * one supplier both ways. Lookups and insertions that fail are expected to raise the same message,
 * which erroDe returns as text. The insertion tests also query the tables directly with um().
 * Expected codes and row counts there follow from the seed, so a row added to the seed changes
 * them.
 */
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "domain/pessoas/FornecedorResumo.h"
#include "domain/pessoas/NEGFornecedor.h"
#include "domain/pessoas/Transportador.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;
using zv::teste::erroDe;

namespace {

// Seeds the suppliers, customers and products that the tests below name by code. The highest
// person code is 21, which is why the insertion test expects 22 and then 23 for new suppliers.
class Fornecedores : public TesteDominio {
protected:
    // Suppliers: 10 ALFA (legal person, freight 1, PF limit 12.5, PJ limit 0, with address),
    // 11 JOAO (natural person, freight null, PF limit 0, PJ limit 7.25), 12 GAMA (freight 0, PF
    // limit negative, PJ limit null). Customers 20 (natural) and 21 (legal). Products 100 of ALFA,
    // 101 of JOAO, 102 without supplier, 103 of GAMA.
    void SetUp() override
    {
        // Overriding SetUp replaces the base version, so it has to be called explicitly, and
        // before the first insert.
        TesteDominio::SetUp();
        // Ser separates suppliers ('F') from customers ('C'), and Existir natural ('F') from legal
        // ('J') persons; the same letter means different things in the two columns. These five
        // rows are the count that the failed insertion test compares with.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S'), (11, 'JOAO FORNECEDOR', 'F', 'F', 'S'), "
                           "(12, 'GAMA', 'F', 'J', 'S'), (20, 'CLIENTE PF', 'C', 'F', 'S'), (21, 'CLIENTE PJ', 'C', 'J', 'S')"));
        // The two limit columns cover a positive value, zero, a negative value and null between
        // them, and the freight column covers 0, 1 and null. The limit and freight tests depend on
        // this spread.
        sql(QStringLiteral("INSERT INTO Fornecedor (cdPessoa, dsFlag, nrIR, nrTR, dsFormaPagamento, DescontoMaxPFisica, "
                           "DescontoMaxPJuridica, TipoFreteFornecedor) VALUES "
                           "(10, 'N', 0, 0, '30 DIAS', 12.5, 0, 1), (11, 'S', 0, 0, NULL, 0, 7.25, NULL), "
                           "(12, NULL, 0, 0, 'A VISTA', -5, NULL, 0)"));
        // Customer 21 gets no row here, so in the limit test nothing but Existir marks that
        // customer as a legal person.
        sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, dsInscricaoEstadual, nmRazao) VALUES "
                           "(10, '12345678000190', '110042490114', 'ALFA DISTRIBUIDORA LTDA'), (12, '99888777000166', NULL, NULL)"));
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsInscricaoEstadual) VALUES "
                           "(11, '12345678909', 'ISENTO'), (20, '11144477735', NULL)"));
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, nrNumero, dsBairro, dsCidade, "
                           "cdMunicipio, dsUf, dsCep) VALUES (10, 10, 'RUA DAS FLORES', '15', 'CENTRO', 'SAO PAULO', "
                           "'3550308', 'SP', '01001000')"));
        // Product 102 exists with a null supplier, unlike code 999, which has no row at all; both
        // are expected to end in the same error.
        sql(QStringLiteral("INSERT INTO Produto (cdProduto, nmProduto, cdPessoa) VALUES "
                           "(100, 'ARROZ', 10), (101, 'FEIJAO', 11), (102, 'AVULSO', NULL), (103, 'SAL', 12)"));
    }

    // A new legal-person supplier as the branch exchange hands it over.
    static TFornecedor novoJuridico()
    {
        // The default constructor already creates a natural/legal part; the one filled in below
        // replaces it.
        TFornecedor f;
        f.setnome(QStringLiteral("NOVA DISTRIBUIDORA DE ALIMENTOS DO NORTE")); // 40 characters
        f.setisPessoaFisica(false);
        TPessoaFisicaJuridica parte;
        parte.setCGC(QStringLiteral("11222333000181"));
        parte.setdsInscricaoEstadual(QStringLiteral("123456789"));
        parte.setnmRazao(QStringLiteral("NOVA DISTRIBUIDORA LTDA"));
        f.setpessoaFisicaJuridica(parte);
        // The first argument, the address code, is 0, yet the stored row is expected to carry 22,
        // the new person's code. Of the two numbers before the state, 7 is expected back in
        // cdCidade, while cdBairro is expected to be null.
        f.setendereco(TEndereco(0, QStringLiteral("AV BRASIL"), QStringLiteral("SALA 2"), QStringLiteral("20040002"),
                                QStringLiteral("CENTRO"), QStringLiteral("RIO DE JANEIRO"), 3304557, QStringLiteral("100"),
                                7, 5, QStringLiteral("RJ")));
        return f;
    }
};

} // namespace

// Checks the freight names without the database. The same code goes through the constructors of
// TFornecedor and TFornecedorResumo and, where it is a number, through the static rule in
// TNEGFornecedor, and all three must agree.
TEST(FornecedorEntidade, FreteDoConstrutorEDasRegras)
{
    // 0 gives CIF and 1 gives FOB. The other numbers, the empty text and the letter give an empty
    // name instead of an error.
    const struct {
        const char* codigo;
        const char* nome;
    } casos[] = {{"0", "CIF"}, {"1", "FOB"}, {"2", ""}, {"-1", ""}, {"", ""}, {"X", ""}};
    for (const auto& c : casos) {
        const QString codigo = QString::fromUtf8(c.codigo);
        const TFornecedor f(7, QStringLiteral("SETE"), QStringLiteral("30 DIAS"), codigo);
        EXPECT_EQ(f.TipoFreteFornecedor(), QString::fromUtf8(c.nome)) << c.codigo;
        EXPECT_EQ(TFornecedorResumo(7, QStringLiteral("SETE"), {}, codigo).TipoFreteFornecedor(), QString::fromUtf8(c.nome))
            << c.codigo;
        bool numero = false;
        const int n = codigo.toInt(&numero);
        // toInt returns 0 when it fails, so without this test "" and "X" would reach the rule as 0
        // and come back as CIF, not as the empty name expected. "-1" does parse and is checked.
        if (numero) {
            EXPECT_EQ(TNEGFornecedor::getTipoFreteFornecedor(n), QString::fromUtf8(c.nome)) << c.codigo;
        }
    }
    const TFornecedor f(7, QStringLiteral("SETE"), QStringLiteral("30 DIAS"), QStringLiteral("1"));
    EXPECT_EQ(f.codigo(), 7);
    EXPECT_EQ(f.nome(), QStringLiteral("SETE"));
    EXPECT_EQ(f.formaPagamento(), QStringLiteral("30 DIAS"));
    // The descendants' own constructors create no natural/legal part; the person's does.
    EXPECT_FALSE(f.pessoaFisicaJuridica());
    EXPECT_FALSE(TTransportador(3, QStringLiteral("TRANSPORTES")).pessoaFisicaJuridica());
    EXPECT_EQ(TTransportador(3, QStringLiteral("TRANSPORTES")).nome(), QStringLiteral("TRANSPORTES"));
    EXPECT_TRUE(TFornecedor().pessoaFisicaJuridica());
}

// Looks the supplier up through a product. Product 100 leads to supplier 10, whose freight reads
// "1" from the data layer and "FOB" from the rules layer.
TEST_F(Fornecedores, FornecedorDoProdutoComFreteConvertidoPelasRegras)
{
    const TFornecedor dao = TDAOFornecedor::getFornecedor(100);
    EXPECT_EQ(dao.codigo(), 10);
    EXPECT_EQ(dao.nome(), QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(dao.formaPagamento(), QStringLiteral("30 DIAS"));
    EXPECT_EQ(dao.TipoFreteFornecedor(), QStringLiteral("1")) << "a leitura de dados devolve o código como lido";
    // The raw value counts ten-thousandths: 125000 / 10000 = 12.5, the limit seeded for natural
    // persons.
    EXPECT_EQ(dao.descontoMaximoPessoaFisica(), zv::Currency::deBruto(125000));
    EXPECT_EQ(dao.descontoMaximoPessoaJuridica(), zv::Currency());
    EXPECT_TRUE(dao.pessoaFisicaJuridica()) << "criado pelo construtor da pessoa";

    // Supplier 11 has a null freight and gives an empty name, while supplier 12 has a stored 0 and
    // gives CIF, so null must not be read as 0.
    const struct {
        int produto;
        int fornecedor;
        const char* frete;
    } casos[] = {{100, 10, "FOB"}, {101, 11, ""}, {103, 12, "CIF"}};
    for (const auto& c : casos) {
        const TFornecedor f = TNEGFornecedor::getFornecedor(c.produto);
        EXPECT_EQ(f.codigo(), c.fornecedor) << c.produto;
        EXPECT_EQ(f.TipoFreteFornecedor(), QString::fromUtf8(c.frete)) << c.produto;
    }
    // 72500 ten-thousandths are 7.25.
    EXPECT_EQ(TNEGFornecedor::getFornecedor(101).descontoMaximoPessoaJuridica(), zv::Currency::deBruto(72500));
    for (int semFornecedor : {102, 999})
        EXPECT_EQ(erroDe([&] { TNEGFornecedor::getFornecedor(semFornecedor); }), QStringLiteral("Fornecedor não encontrado!"))
            << semFornecedor;
}

// Looks the supplier up by its own code, which also brings the document part and the address.
// CPF_CNPJ must give the CGC for a legal person and the CPF for a natural one.
TEST_F(Fornecedores, FornecedorPorCodigoComDocumentosEEndereco)
{
    const TFornecedor pj = TNEGFornecedor::getFornecedorPorCodigo(10);
    EXPECT_EQ(pj.nome(), QStringLiteral("DISTRIBUIDORA ALFA"));
    EXPECT_EQ(pj.TipoFreteFornecedor(), QStringLiteral("FOB"));
    EXPECT_EQ(pj.dsFlag(), QStringLiteral("N"));
    EXPECT_FALSE(pj.isPessoaFisica());
    EXPECT_EQ(pj.CPF_CNPJ(), QStringLiteral("12345678000190"));
    // ASSERT ends the test here if the part is missing, before the lines below dereference it. The
    // address gets the same treatment.
    ASSERT_TRUE(pj.pessoaFisicaJuridica());
    EXPECT_EQ(pj.pessoaFisicaJuridica()->CGC(), QStringLiteral("12345678000190"));
    EXPECT_EQ(pj.pessoaFisicaJuridica()->nmRazao(), QStringLiteral("ALFA DISTRIBUIDORA LTDA"));
    EXPECT_EQ(pj.pessoaFisicaJuridica()->dsInscricaoEstadual(), QStringLiteral("110042490114"));
    EXPECT_TRUE(pj.pessoaFisicaJuridica()->dsCPF().isEmpty());
    ASSERT_TRUE(pj.endereco());
    EXPECT_EQ(pj.endereco()->nmLogradouro(), QStringLiteral("RUA DAS FLORES"));
    EXPECT_EQ(pj.endereco()->cdMunicipio(), 3550308);
    EXPECT_EQ(TDAOFornecedor::getFornecedorPorCodigo(10).TipoFreteFornecedor(), QStringLiteral("1"));

    const TFornecedor pf = TNEGFornecedor::getFornecedorPorCodigo(11);
    EXPECT_TRUE(pf.isPessoaFisica());
    EXPECT_EQ(pf.CPF_CNPJ(), QStringLiteral("12345678909"));
    EXPECT_EQ(pf.pessoaFisicaJuridica()->dsCPF(), QStringLiteral("12345678909"));
    EXPECT_EQ(pf.pessoaFisicaJuridica()->dsInscricaoEstadual(), QStringLiteral("ISENTO"));
    // The stored freight is null. Qt compares a null and an empty QString as equal, so either one
    // passes.
    EXPECT_EQ(pf.TipoFreteFornecedor(), QString());

    // A customer (another role letter) and a code nobody has are no supplier.
    for (int codigo : {20, 999})
        EXPECT_EQ(erroDe([&] { TNEGFornecedor::getFornecedorPorCodigo(codigo); }), QStringLiteral("Fornecedor não encontrado!"))
            << codigo;
}

// The product leads to the supplier and the customer's Existir picks which of the two limits
// applies. A result of 100 stands for no limit.
TEST_F(Fornecedores, LimiteDeDescontoPelaFormaDoCliente)
{
    // With product 100, customer 20 gets 12.5 from the PF column, but customer 21 gets 100 because
    // the PJ column holds 0. Zero, negative and null limits all count as none, and so do a product
    // without supplier and an unknown customer, even though ALFA has a PF limit of 12.5.
    const struct {
        int cliente;
        int produto;
        double limite;
    } casos[] = {
        {20, 100, 12.5}, // natural-person customer: the PF limit
        {21, 100, 100},  // legal-person customer, PJ limit 0: no limit
        {20, 101, 100},  // PF limit 0
        {21, 101, 7.25},
        {20, 103, 100},  // negative limit
        {21, 103, 100},  // null limit
        {20, 102, 100},  // product without supplier
        {99, 100, 100},  // unknown customer
    };
    for (const auto& c : casos)
        EXPECT_DOUBLE_EQ(TNEGFornecedor::GetLimiteDescontoFornecedor(c.cliente, c.produto), c.limite)
            << c.cliente << " / " << c.produto;
}

TEST_F(Fornecedores, InsercaoGravaTudoNaDataDoServidor)
{
    // The workstation's clock is a day off: the registration date is the server's.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 3, 17), QTime(9, 0)));
    // The returned supplier is compared field by field, including values that novoJuridico does
    // not set, such as the code and dsFlag.
    const TFornecedor lido = TNEGFornecedor::inserirFornecedor(novoJuridico());
    EXPECT_EQ(lido.codigo(), 22);
    EXPECT_EQ(lido.nome(), QStringLiteral("NOVA DISTRIBUIDORA DE ALIMENTOS DO NORTE"));
    EXPECT_FALSE(lido.isPessoaFisica());
    EXPECT_EQ(lido.CPF_CNPJ(), QStringLiteral("11222333000181"));
    EXPECT_EQ(lido.dsFlag(), QStringLiteral("S"));
    EXPECT_EQ(lido.pessoaFisicaJuridica()->nmRazao(), QStringLiteral("NOVA DISTRIBUIDORA LTDA"));
    EXPECT_EQ(lido.pessoaFisicaJuridica()->dsInscricaoEstadual(), QStringLiteral("123456789"));
    EXPECT_EQ(lido.endereco()->dsCidade(), QStringLiteral("RIO DE JANEIRO"));

    // The three letters joined are Ser 'F', Existir 'J' and dsAtivo 'S': a supplier, a legal
    // person, active.
    EXPECT_EQ(um(QStringLiteral("SELECT Ser || Existir || dsAtivo FROM Pessoa WHERE cdPessoa = 22")).toString(), QStringLiteral("FJS"));
    // The workstation was set to the 17th, so a date taken from it would show up here as one day
    // too late.
    EXPECT_EQ(um(QStringLiteral("SELECT dtCadastro FROM Pessoa WHERE cdPessoa = 22")).toDate(), QDate(2026, 3, 16));
    // All conditions sit in one query, so a single wrong column turns the count into 0. The limit
    // and the freight were not set on the entity and must be stored as null, not as zero.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Fornecedor WHERE cdPessoa = 22 AND dsFlag = 'S' AND nrIR = 0 AND nrTR = 0 "
                                "AND DescontoMaxPFisica IS NULL AND TipoFreteFornecedor IS NULL")).toInt(), 1);
    // Joining a null with || makes the whole text null in standard SQL, so the district code goes
    // through COALESCE and shows as 'nulo'.
    EXPECT_EQ(um(QStringLiteral("SELECT cdEndereco || '/' || nmLogradouro || '/' || nrNumero || '/' || dsUf || '/' || cdMunicipio "
                                "|| '/' || cdCidade || '/' || COALESCE(CAST(cdBairro AS VARCHAR(10)), 'nulo') "
                                "FROM Endereco WHERE cdPessoa = 22")).toString(),
              QStringLiteral("22/AV BRASIL/100/RJ/3304557/7/nulo"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Fisica WHERE cdPessoa = 22")).toInt(), 0);

    // A natural person: the CPF of the part goes to P_Fisica.
    TFornecedor pf = novoJuridico();
    // The address of the legal-person sample is kept; the name, the person type and the whole
    // document part are replaced, so no CGC is left over.
    pf.setnome(QStringLiteral("MARIA FORNECEDORA"));
    pf.setisPessoaFisica(true);
    TPessoaFisicaJuridica parte;
    parte.setdsCPF(QStringLiteral("52998224725"));
    pf.setpessoaFisicaJuridica(parte);
    const TFornecedor lidoPf = TNEGFornecedor::inserirFornecedor(pf);
    EXPECT_EQ(lidoPf.codigo(), 23);
    EXPECT_TRUE(lidoPf.isPessoaFisica());
    EXPECT_EQ(lidoPf.CPF_CNPJ(), QStringLiteral("52998224725"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica WHERE cdPessoa = 23")).toInt(), 0);
}

// A supplier missing its address or its document part must be refused and leave no row in Pessoa
// or Fornecedor. The error is the one a failed lookup gives.
TEST_F(Fornecedores, InsercaoQueFalhaNaoDeixaNadaENaoEncontraOFornecedor)
{
    TFornecedor semEndereco = novoJuridico();
    semEndereco.setendereco(std::nullopt);
    // Built by the supplier's own constructor: no natural/legal part.
    TFornecedor semParte(0, QStringLiteral("SEM PARTE"), {}, {});
    // The address is filled in so that the missing part is the one thing this case has wrong
    // compared with the first.
    semParte.setendereco(novoJuridico().endereco());
    for (const TFornecedor& f : {semEndereco, semParte}) {
        EXPECT_EQ(erroDe([&] { TNEGFornecedor::inserirFornecedor(f); }), QStringLiteral("Fornecedor não encontrado!")) << f.nome().toStdString();
        // 5 and 3 are the seeded counts. They are checked after each refusal, so a row left by
        // either attempt is noticed.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), 5);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Fornecedor")).toInt(), 3);
    }
}
