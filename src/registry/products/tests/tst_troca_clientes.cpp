// Branch exchange of customers: search of the export page, matching keys, the import of one
// customer (update keeping the local region, salesman and phones; insert with the configured
// region and salesman) and the comparison grid's rows.
#include "TesteTelaMdi.h"
#include "data/FuncoesArquivo.h"
#include "db/Consulta.h"
#include "filiais/TrocaClientes.h"
#include "pessoas/Cliente.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace zv::cadprodutos::filiais;

namespace {

// Fixture holding the local branch's data. SetUp registers regions and employees, semeia() adds
// the customers through cliente(), and doArquivo() builds in memory the customer an import file
// would bring. The codes tell where a saved value came from: region 2 and salesman 30 belong to
// the seeded customers, 1 and 3 are the defaults, 4 and 31 are configured by a test. Keep these
// sets apart, or a wrongly overwritten value would still pass.
class TrocaClientes : public TesteTelaMdi {
protected:
    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        // Region 9 must stay unregistered: the settings test expects it to be refused.
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO'), (2, 'NORTE'), (4, 'SUL')"));
        // Employees are persons too, so each code gets a Pessoa row here and its Funcionario row
        // below.
        for (const int f : {3, 30, 31})
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, 'VENDEDOR', 'U', 'S')"),
                {{"c", f}});
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (3, 'TRES'), (30, 'TRINTA'), "
                           "(31, 'TRINTA E UM')"));
    }

    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    // A customer with its Cliente row (region 2, salesman 30) and a CPF (11 digits) or a CNPJ.
    void cliente(int cd, const QString& nome, const QString& documento, const QDate& cadastro,
                 const QString& ativo = QStringLiteral("S"), const QDate& alteracao = {})
    {
        // Only the length decides. Eleven characters make a natural person with a P_Fisica row;
        // any other length, an empty document included, makes a company with a P_Juridica row.
        const bool fisica = documento.size() == 11;
        // An omitted change date is an invalid QDate and is bound as an empty QVariant, so such a
        // customer can enter a search period only through its registration date.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir, dtCadastro, dtAlteracao) "
                           "VALUES (:c, :n, 'C', :a, :e, :dc, :da)"),
            {{"c", cd},
             {"n", nome},
             {"a", ativo},
             {"e", fisica ? QStringLiteral("F") : QStringLiteral("J")},
             {"dc", cadastro},
             {"da", alteracao.isValid() ? QVariant(alteracao) : QVariant()}});
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (:c, 2, 30)"), {{"c", cd}});
        // The local nickname differs from the NINA that doArquivo() sets, so a test can tell
        // whether an update replaced it.
        if (fisica)
            sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade) VALUES (:c, :d, 'APELIDO LOCAL')"),
                {{"c", cd}, {"d", documento}});
        else
            sql(QStringLiteral("INSERT INTO P_Juridica (cdPessoa, CGC, nmRazao) VALUES (:c, :d, 'RAZAO LOCAL')"),
                {{"c", cd}, {"d", documento}});
    }

    // The customers of the search tests: 101, 102 (changed in the period), 103 a company, 104
    // inactive, 105 outside the period, 106 without a document, 110 a supplier with a CPF.
    void semeia()
    {
        // First day of the two-day period, 10 to 11 December 2026, that the search test uses.
        // Moving it means changing that test's dates as well.
        const QDate dia(2026, 12, 10);
        cliente(101, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"), dia);
        // Registered in 2025 and changed on 11 December 2026, so only the change date brings it
        // into the period. The accented initial exercises the folded name search.
        cliente(102, QStringLiteral("ÂNGELA COSTA"), QStringLiteral("98765432100"), QDate(2025, 1, 5),
                QStringLiteral("S"), QDate(2026, 12, 11));
        cliente(103, QStringLiteral("EMPRESA 123 LTDA"), QStringLiteral("12312312000199"), dia);
        // This CPF, like those of 105 and 110, also starts with 123. The CPF search for "123" must
        // still give only 101, so each of the three shows that a different filter works: active,
        // period, customer.
        cliente(104, QStringLiteral("ANA INATIVA"), QStringLiteral("12399999999"), dia, QStringLiteral("N"));
        cliente(105, QStringLiteral("ANA ANTIGA"), QStringLiteral("12388888888"), QDate(2025, 1, 5));
        cliente(106, QStringLiteral("SEM DOCUMENTO"), QString(), dia);
        // cliente() was given a null QString; this makes the stored document an empty string for
        // certain. A lookup that compared an empty document for equality would then hit 106, which
        // the matching test rules out.
        sql(QStringLiteral("UPDATE P_Juridica SET CGC = '' WHERE cdPessoa = 106"));
        // Active, dated inside the period and given a CPF, but with Ser 'F' and no Cliente row:
        // being no customer is what keeps 110 out of the searches and matches.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir, dtCadastro) "
                           "VALUES (110, 'ANA FORNECEDORA', 'F', 'S', 'F', :d)"),
            {{"d", dia}});
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (110, '12377777777')"));
    }

    // A customer as the file brings it (code of the exporting branch).
    static TCliente doArquivo(int codigo, const QString& nome, const QString& documento, bool fisica = true)
    {
        // Region, salesman and phones are not set here; a test that cares about region or salesman
        // sets them itself.
        TCliente c;
        c.setcodigo(codigo);
        c.setnome(nome);
        // The kind is passed in rather than derived from the document's length as cliente() does,
        // so a test can pair an 11-digit document with a company.
        c.setisPessoaFisica(fisica);
        c.setCPF_CNPJ(documento);
        c.setativo(true);
        c.setapelido(QStringLiteral("NINA"));
        c.setrazaoSocial(fisica ? QString() : QStringLiteral("RAZAO DO ARQUIVO"));
        // As the customer read fills them at the exporting branch.
        c.setisAtacado(true);
        // The insert test reads this back from vlDescVista, along with the wholesale flag and the
        // pre-sale note; a change here must be made there too.
        c.setdescontoPercentual(5);
        c.setobservacaoPrevenda(QStringLiteral("SO A VISTA"));
        return c;
    }

    QStringList coluna(const QString& consulta, zv::db::Parametros p = {})
    {
        // Reads the first column only, in the order the rows arrive, so a query that may return
        // several rows needs an ORDER BY to be comparable.
        zv::db::Consulta q(db(), consulta);
        q.executa(p);
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }
};

// Keeps the listing order, and comparing QLists is order-sensitive, so the expected lists fix the
// order too. With the seeded customers, code order and accent-folded name order agree, so these
// tests do not tell the two apart.
QList<int> codigos(const QList<ClienteListado>& lista)
{
    QList<int> r;
    for (const ClienteListado& c : lista)
        r << c.codigo;
    return r;
}

TEST_F(TrocaClientes, PesquisaListaClientesAtivosDoPeriodoPeloTipo)
{
    semeia();
    struct Caso {
        PesquisaCliente tipo;
        const char* texto;
        QList<int> esperados;
    } casos[] = {
        {PesquisaCliente::CPF, "123", {101}}, // the company's CNPJ and the supplier's CPF never match
        {PesquisaCliente::CNPJ, "123", {103}},
        {PesquisaCliente::Nome, "an", {101, 102}}, // folded: "ÂNGELA" starts with "an"
        {PesquisaCliente::Nome, "angela", {102}},
        {PesquisaCliente::Codigo, "10", {101, 102, 103, 106}},
        {PesquisaCliente::Codigo, "", {101, 102, 103, 106}},
        {PesquisaCliente::Nome, "' OR 1=1 --", {}},
    };
    // The texts match as prefixes. Code "10" leaves out 104 as inactive, 105 by its dates and 110
    // by its digits; the empty text matches every code, so there 110 is left out for not being a
    // customer. The text with a quote is searched as plain characters and finds nothing. EXPECT
    // lets the remaining cases run after a failure.
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(pesquisarClientes(c.tipo, QString::fromUtf8(c.texto), QDate(2026, 12, 10), QDate(2026, 12, 11))),
                  c.esperados)
            << static_cast<int>(c.tipo) << ' ' << c.texto;

    // Start and end are the same day, so a hit shows that both limits are inclusive. The local
    // variable hides the fixture's um() in this test.
    const QList<ClienteListado> um = pesquisarClientes(PesquisaCliente::Codigo, QStringLiteral("102"),
                                                       QDate(2026, 12, 11), QDate(2026, 12, 11));
    // ASSERT rather than EXPECT, because the next line indexes the list.
    ASSERT_EQ(um.size(), 1) << "changed in the period, registered before it";
    // Folding serves the comparison only; the name comes back with its accent.
    EXPECT_EQ(um[0].nome, QStringLiteral("ÂNGELA COSTA"));
}

TEST_F(TrocaClientes, LocalizaClientePelaChaveEscolhida)
{
    semeia();
    struct Caso {
        ChaveCliente chave;
        TCliente cliente;
        // Zero means that no local customer matches.
        int esperado;
    } casos[] = {
        {ChaveCliente::Codigo, doArquivo(101, QStringLiteral("OUTRO NOME"), QString()), 101},
        {ChaveCliente::Codigo, doArquivo(999, QStringLiteral("ANA SILVA"), QString()), 0},
        {ChaveCliente::Codigo, doArquivo(110, QStringLiteral("ANA FORNECEDORA"), QString()), 0}, // not a customer
        {ChaveCliente::Nome, doArquivo(1, QStringLiteral("ana silva"), QString()), 101},
        {ChaveCliente::Nome, doArquivo(1, QStringLiteral("Angela Costa"), QString()), 102},
        {ChaveCliente::Nome, doArquivo(1, QStringLiteral("ANA"), QString()), 0}, // the whole name only
        {ChaveCliente::CPF_CNPJ, doArquivo(1, QString(), QStringLiteral("12345678901")), 101},
        {ChaveCliente::CPF_CNPJ, doArquivo(1, QString(), QStringLiteral("12312312000199"), false), 103},
        // A company's document is looked up as a CNPJ only.
        {ChaveCliente::CPF_CNPJ, doArquivo(1, QString(), QStringLiteral("12345678901"), false), 0},
        {ChaveCliente::CPF_CNPJ, doArquivo(1, QString(), QStringLiteral("12377777777")), 0}, // a supplier's CPF
        // No document: not the local customer without one.
        {ChaveCliente::CPF_CNPJ, doArquivo(1, QString(), QString(), false), 0},
    };
    // Only the chosen key counts. File code 999 with the name of customer 101 gives 0 by code,
    // while file code 1 with "ana silva" gives 101 by name. An empty document gives 0 although 106
    // is stored with an empty one.
    for (const Caso& c : casos)
        EXPECT_EQ(localizarCliente(c.cliente, c.chave), c.esperado)
            << static_cast<int>(c.chave) << ' ' << c.cliente.nome().toStdString() << ' '
            << c.cliente.CPF_CNPJ().toStdString();
}

// A customer matched by "CPF / CNPJ" is updated under its local code; its region, salesman and
// phones stay, whatever the file's customer carries.
TEST_F(TrocaClientes, ImportaClienteExistenteMantendoRegiaoVendedorETelefones)
{
    semeia();
    // doArquivo() sets no phones, so an import that replaced the local phones with the file's
    // would leave these lists empty.
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsTelefone, nrDDD) VALUES "
                       "(1, 101, '33334444', 'RESIDENCIAL', '19'), (2, 101, '988887777', 'CELULAR', '19'), "
                       "(3, 103, '32321010', 'COMERCIAL', '11')"));
    struct Caso {
        TCliente arquivo;
        // The local code the document must lead to: file code 555 becomes 101 and 556 becomes 103.
        int local;
        QStringList telefones;
    } casos[] = {
        {doArquivo(555, QStringLiteral("ANA SILVA ATUALIZADA"), QStringLiteral("12345678901")), 101,
         {QStringLiteral("33334444"), QStringLiteral("988887777")}},
        {doArquivo(556, QStringLiteral("EMPRESA 123 S/A"), QStringLiteral("12312312000199"), false), 103,
         {QStringLiteral("32321010")}},
    };
    // Counted before the imports, so that an insert made in place of an update shows up at the
    // end.
    const int pessoas = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt();
    for (Caso& c : casos) {
        // What the other branch had: region 1 and salesman 3 must not reach the local customer.
        c.arquivo.setregiao(TRegiao());
        // Salesman 3 is a registered employee, so writing it by mistake would look like a valid
        // value; only the check for 30 below reveals it.
        c.arquivo.setvendedor(TFuncionario(3, QStringLiteral("TRES")));
        const QString log = importarCliente(c.arquivo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7);

        // The line pairs the local code with the file's name, which is the name saved by then.
        EXPECT_EQ(log, QStringLiteral("Cliente %1 - %2 alterado com sucesso.").arg(c.local).arg(c.arquivo.nome()));
        EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c"), {{"c", c.local}}).toString(),
                  c.arquivo.nome());
        EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = :c"), {{"c", c.local}}).toInt(), 2);
        EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", c.local}}).toInt(), 30);
        EXPECT_EQ(coluna(QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :c ORDER BY nmTelefone"),
                         {{"c", c.local}}),
                  c.telefones);
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), pessoas) << "nobody inserted";
    // The counterpart of the kept fields: the nickname is overwritten, so the update does write
    // the file's other data.
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 101")).toString(),
              QStringLiteral("NINA"))
        << "the file's nickname";
}

// A customer without a local match is inserted under a new code with the region and salesman of
// the settings (1 and 3 when not set), by the logged-in user, with its nickname and legal name.
TEST_F(TrocaClientes, ImportaClienteNovoComRegiaoEVendedorConfigurados)
{
    semeia();
    struct Caso {
        // An empty text stands for a setting that is not set, which must give the default.
        const char* regiao;
        const char* vendedor;
        int regiaoGravada;
        int vendedorGravado;
        bool fisica;
    } casos[] = {
        {"", "", 1, 3, true},
        {"4", "31", 4, 31, false},
    };
    for (const Caso& c : casos) {
        // Both settings are written in each case, before configurado() reads them; otherwise the
        // second case would run with the values of the first.
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("RegiaoClientesImportados"), QString::fromLatin1(c.regiao));
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("VendedorClientesImportados"),
                        QString::fromLatin1(c.vendedor));
        const DestinoClientesImportados destino = DestinoClientesImportados::configurado();
        ASSERT_NO_THROW(destino.verifica());
        // Read before the import, since the insert changes the maximum. If 110 is the highest
        // code, the first case expects 111 and the second 112.
        const int novo = um(QStringLiteral("SELECT MAX(cdPessoa) + 1 FROM Pessoa")).toInt();
        // File code 101 already belongs to ANA SILVA here, while the document is unknown. Matching
        // by document must therefore insert, and must leave the local 101 untouched.
        TCliente arquivo = doArquivo(101, QStringLiteral("CLIENTE NOVO"),
                                     c.fisica ? QStringLiteral("11122233344") : QStringLiteral("11222333000144"), c.fisica);
        arquivo.setregiao(TRegiao());

        EXPECT_EQ(importarCliente(arquivo, ChaveCliente::CPF_CNPJ, destino, 7),
                  QStringLiteral("Cliente %1 - CLIENTE NOVO inserido com sucesso.").arg(novo));
        EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(),
                  c.regiaoGravada);
        EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(),
                  c.vendedorGravado);
        EXPECT_EQ(um(QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
                  QStringLiteral("C"));
        // dsLancamento is compared as text, hence the conversion of the code. The count must be
        // exactly 1, so a missing or a repeated log entry fails, and user 7 is the one passed to
        // importarCliente().
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Cadastro de cliente' "
                                    "AND dsLancamento = :l AND cdUsuario = 7"),
                     {{"l", QString::number(novo)}})
                      .toInt(),
                  1);
        // Joining with || gives NULL when either side is NULL, which coluna() would return as an
        // empty text, so one comparison covers both columns.
        EXPECT_EQ(coluna(QStringLiteral("SELECT dsAtacado || '/' || dsPrevenda FROM Cliente WHERE cdPessoa = :c"),
                         {{"c", novo}}),
                  QStringList{QStringLiteral("S/SO A VISTA")})
            << "wholesale flag and pre-sale note of the file";
        EXPECT_EQ(um(QStringLiteral("SELECT vlDescVista FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toDouble(), 5.0);
        // The nickname has a different column for each kind: dsNaturalidade for a person,
        // nmContato for a company.
        if (c.fisica) {
            EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
                      QStringLiteral("NINA"));
        } else {
            EXPECT_EQ(um(QStringLiteral("SELECT nmContato FROM P_Juridica WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
                      QStringLiteral("NINA"));
            EXPECT_EQ(um(QStringLiteral("SELECT nmRazao FROM P_Juridica WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
                      QStringLiteral("RAZAO DO ARQUIVO"));
        }
    }
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 101")).toString(), QStringLiteral("ANA SILVA"))
        << "the file's code is not the key";
}

TEST_F(TrocaClientes, RegiaoOuVendedorInexistenteNaConfiguracaoEhRecusado)
{
    struct Caso {
        const char* regiao;
        const char* vendedor;
        const char* trecho; // "" when accepted
    } casos[] = {
        {"1", "3", ""},
        {"9", "3", "A região 9, definida para os clientes importados, não está cadastrada."},
        {"X", "3", "RegiaoClientesImportados"},
        {"2", "12", "O vendedor 12, definido para os clientes importados, não está cadastrado."},
        {"2", "", ""}, // default salesman 3
    };
    // Code 12 exists as a person but has no Funcionario row, so its refusal shows that the
    // salesman must be an employee, not just a known person.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (12, 'CLIENTE', 'C', 'S')"));
    for (const Caso& c : casos) {
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("RegiaoClientesImportados"), QString::fromLatin1(c.regiao));
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("VendedorClientesImportados"),
                        QString::fromLatin1(c.vendedor));
        QString erro;
        try {
            // Reading and checking share the try, so a value refused at either step counts. An
            // exception of another type is not caught and fails the test.
            DestinoClientesImportados::configurado().verifica();
        } catch (const zv::Erro& e) {
            erro = e.mensagem();
        }
        // An empty fragment means the settings must be accepted without an error; otherwise the
        // message must contain the fragment. For "X" that is the setting's own name.
        if (*c.trecho)
            EXPECT_TRUE(erro.contains(QString::fromUtf8(c.trecho))) << c.regiao << '/' << c.vendedor << ": " << erro.toStdString();
        else
            EXPECT_TRUE(erro.isEmpty()) << c.regiao << '/' << c.vendedor << ": " << erro.toStdString();
    }
}

TEST_F(TrocaClientes, ImportacaoQueFalhaDevolveALinhaDeErro)
{
    semeia();
    // A reason longer than its column cannot be written: the save fails and its line says so.
    TCliente longo = doArquivo(1, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"));
    longo.setdsMotivo(QString(300, QLatin1Char('M'))); // longer than the column
    // The failure comes back as a line of text, not as an exception. The file's code is 1, so the
    // 101 in the line shows that the customer was matched before the save failed.
    EXPECT_EQ(importarCliente(longo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7),
              QStringLiteral("Erro ao alterar o cliente 101 - ANA SILVA."));
    TCliente novo = doArquivo(900, QStringLiteral("NOVO"), QStringLiteral("55566677788"));
    novo.setdsMotivo(QString(300, QLatin1Char('M')));
    // With no local match the line carries the file's code, 900.
    EXPECT_EQ(importarCliente(novo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7),
              QStringLiteral("Erro ao salvar o cliente 900 - NOVO."));
    // The failed insert must leave no Pessoa row behind.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'NOVO'")).toInt(), 0);
}

TEST_F(TrocaClientes, ComparacaoMostraUmaLinhaPorCodigoDoArquivo)
{
    semeia();
    // One object serves the whole test because it remembers the file codes already compared.
    ComparacaoClientes comparacao;
    const auto a = comparacao.compara(doArquivo(101, QStringLiteral("ANA DO ARQUIVO"), QString()), ChaveCliente::Codigo);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->arquivo, QStringLiteral("101 - ANA DO ARQUIVO"));
    EXPECT_EQ(a->local, QStringLiteral("101 - ANA SILVA"));
    // The name differs but file code 101 was already shown, so the result is empty: repeats are
    // recognised by code alone.
    EXPECT_FALSE(comparacao.compara(doArquivo(101, QStringLiteral("OUTRA LINHA"), QString()), ChaveCliente::Codigo))
        << "second line of the same code";
    const auto b = comparacao.compara(doArquivo(700, QStringLiteral("NOVO"), QString()), ChaveCliente::Codigo);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->local, QStringLiteral("<< INCLUSÃO AO IMPORTAR >>"));
    // The inactive customer is found too.
    const auto c = comparacao.compara(doArquivo(5, QStringLiteral("ana inativa"), QString()), ChaveCliente::Nome);
    // Unlike the export search, which lists active customers only, matching also finds 104, so
    // importing would update it and not insert a duplicate.
    ASSERT_TRUE(c);
    EXPECT_EQ(c->local, QStringLiteral("104 - ANA INATIVA"));
    // Forgets the codes seen so far; without it 101 would still count as a repeat and the next
    // comparison would return nothing.
    comparacao.limpa();
    EXPECT_TRUE(comparacao.compara(doArquivo(101, QStringLiteral("ANA"), QString()), ChaveCliente::Codigo))
        << "a new run";
}

} // namespace
