// Branch exchange of customers: search of the export page, matching keys, the import of one
// customer (update keeping the local region, salesman and phones; insert with the configured
// region and salesman) and the comparison grid's rows.
#include "GravadorMensagens.h"
#include "TestePrincipal.h"
#include "people/RegistroPessoas.h"
#include "TesteTelaMdi.h"
#include "platform/core/Pastas.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "domain/filiais/ArquivoTroca.h"
#include "people/filiais/CriarArquivosImportacaoCliente.h"
#include "people/filiais/TrocaClientes.h"
#include "frame/forms/GrupoOpcoes.h"
#include "domain/pessoas/Cliente.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QDeadlineTimer>
#include <QStringList>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace zv::cadastros::filiais;
using zv::teste::acha;
using zv::teste::clica;
using zv::teste::processa;

namespace {

// Fixture for calling the exchange functions directly, without a screen. A test seeds rows through
// the helpers below, calls a function and reads the tables back, so expected codes, regions and
// salesmen all refer to the rows inserted here and in semeia.
class TrocaClientes : public TesteTelaMdi {
protected:
    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        // Region 1 is the default for imported customers, 2 belongs to the local ones and 4 is
        // chosen by a setting. Region 9 must stay absent, because a later test uses it as an
        // unknown region.
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO'), (2, 'NORTE'), (4, 'SUL')"));
        // A salesman takes two rows: a Pessoa with Ser 'U' here and a Funcionario with the same
        // code below. Code 12 is left free for a person who is no employee.
        for (const int f : {3, 30, 31})
            sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (:c, 'VENDEDOR', 'U', 'S')"),
                {{"c", f}});
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (3, 'TRES'), (30, 'TRINTA'), "
                           "(31, 'TRINTA E UM')"));
    }

    // Parameter names are given without the colon: {"c", 3} fills :c.
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }

    // A customer with its Cliente row (region 2, salesman 30) and a CPF (11 digits) or a CNPJ.
    void cliente(int cd, const QString& nome, const QString& documento, const QDate& cadastro,
                 const QString& ativo = QStringLiteral("S"), const QDate& alteracao = {})
    {
        // Only a document of exactly 11 characters makes a person. Anything else, an empty one
        // included, makes a company, which is why customer 106 ends up in P_Juridica.
        const bool fisica = documento.size() == 11;
        // Without a valid change date dtAlteracao is stored as NULL, so such a customer can enter
        // a search period only through dtCadastro.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir, dtCadastro, dtAlteracao) "
                           "VALUES (:c, :n, 'C', :a, :e, :dc, :da)"),
            {{"c", cd},
             {"n", nome},
             {"a", ativo},
             {"e", fisica ? QStringLiteral("F") : QStringLiteral("J")},
             {"dc", cadastro},
             {"da", alteracao.isValid() ? QVariant(alteracao) : QVariant()}});
        // Region 2 and salesman 30 differ on purpose from the import defaults 1 and 3: if an
        // update overwrote them, the values read back would show it.
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (:c, 2, 30)"), {{"c", cd}});
        // The nickname of a person is kept in dsNaturalidade and the legal name of a company in
        // nmRazao. The local texts differ from those of doArquivo, so a test can tell which side
        // was stored.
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
        // The first day of the period searched by the tests, 10 to 11 December 2026.
        const QDate dia(2026, 12, 10);
        cliente(101, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"), dia);
        // Registered in 2025 and changed on the period's last day, so only the change date can
        // bring this customer into the results.
        cliente(102, QStringLiteral("ÂNGELA COSTA"), QStringLiteral("98765432100"), QDate(2025, 1, 5),
                QStringLiteral("S"), QDate(2026, 12, 11));
        // Both the name and the CNPJ contain 123, so a CPF search for "123" that looked into the
        // wrong column would return this row.
        cliente(103, QStringLiteral("EMPRESA 123 LTDA"), QStringLiteral("12312312000199"), dia);
        // The name, the document prefix and the date would all match the searches; dsAtivo 'N'
        // alone keeps this one out. It can still be found by name in the comparison.
        cliente(104, QStringLiteral("ANA INATIVA"), QStringLiteral("12399999999"), dia, QStringLiteral("N"));
        // Active, with a matching name and CPF, but registered in 2025 and never changed: only the
        // period excludes it.
        cliente(105, QStringLiteral("ANA ANTIGA"), QStringLiteral("12388888888"), QDate(2025, 1, 5));
        cliente(106, QStringLiteral("SEM DOCUMENTO"), QString(), dia);
        // Makes the stored CNPJ an empty string, however the null QString was bound. A lookup that
        // compared an empty document for equality would then hit 106, which the key test rules
        // out.
        sql(QStringLiteral("UPDATE P_Juridica SET CGC = '' WHERE cdPessoa = 106"));
        // Ser 'F' and no Cliente row make this a supplier, although its name starts with ANA and
        // its CPF with 123.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir, dtCadastro) "
                           "VALUES (110, 'ANA FORNECEDORA', 'F', 'S', 'F', :d)"),
            {{"d", dia}});
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf) VALUES (110, '12377777777')"));
    }

    // A customer as the file brings it (code of the exporting branch).
    static TCliente doArquivo(int codigo, const QString& nome, const QString& documento, bool fisica = true)
    {
        // Fields not set here keep the defaults of TCliente, among them the restriction, location,
        // card and phones. The update tests rely on that to prove that local values survive.
        TCliente c;
        c.setcodigo(codigo);
        c.setnome(nome);
        c.setisPessoaFisica(fisica);
        c.setCPF_CNPJ(documento);
        c.setativo(true);
        // Differs from the 'APELIDO LOCAL' that cliente stores, so finding NINA in the table
        // proves that the file's nickname was written.
        c.setapelido(QStringLiteral("NINA"));
        c.setrazaoSocial(fisica ? QString() : QStringLiteral("RAZAO DO ARQUIVO"));
        // As the customer read fills them at the exporting branch.
        c.setisAtacado(true);
        // This percentage is read back from vlDescVista as 5.0, and the pre-sale note below from
        // dsPrevenda.
        c.setdescontoPercentual(5);
        c.setobservacaoPrevenda(QStringLiteral("SO A VISTA"));
        return c;
    }

    // Returns the first column of the result as text, in the order the query delivers. A query
    // that can give several rows needs an ORDER BY before its list can be compared.
    QStringList coluna(const QString& consulta, zv::db::Parametros p = {})
    {
        zv::db::Consulta q(db(), consulta);
        q.executa(p);
        QStringList r;
        while (q.proxima())
            r << q.valor(0).toString();
        return r;
    }
    // For queries that give one value; the caller converts the QVariant to the type it expects.
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }
};

// Keeps the order of the list, so comparing the result checks the order of the search as well as
// its contents. The seeded customers have the same order by code and by folded name.
QList<int> codigos(const QList<ClienteListado>& lista)
{
    QList<int> r;
    for (const ClienteListado& c : lista)
        r << c.codigo;
    return r;
}

// Runs the search over one seeded set, in which each unwanted customer fails a different
// condition: type of person, active flag or period. A wrong code in the result therefore points to
// the condition that was lost.
TEST_F(TrocaClientes, PesquisaListaClientesAtivosDoPeriodoPeloTipo)
{
    semeia();
    // One search per row: the kind of key, the typed text and the codes expected in order. An
    // empty text sets no limit beyond active customers of the period, hence four codes. The text
    // 1\0 would find the codes starting with 10 if the backslash acted as an escape, and a quote
    // is likewise plain text.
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
        {PesquisaCliente::Codigo, "1\\0", {}}, // a backslash is a plain character
        {PesquisaCliente::Nome, "' OR 1=1 --", {}},
    };
    // Both ends of the period count: 101 was registered on the first day and 102 changed on the
    // last one.
    for (const Caso& c : casos)
        EXPECT_EQ(codigos(pesquisarClientes(c.tipo, QString::fromUtf8(c.texto), QDate(2026, 12, 10), QDate(2026, 12, 11))),
                  c.esperados)
            << static_cast<int>(c.tipo) << ' ' << c.texto;

    // A period of a single day, with the same date at both ends, is valid and still finds the
    // change made on that day.
    const QList<ClienteListado> unico = pesquisarClientes(PesquisaCliente::Codigo, QStringLiteral("102"),
                                                          QDate(2026, 12, 11), QDate(2026, 12, 11));
    // Must be an ASSERT, since the next line reads element 0.
    ASSERT_EQ(unico.size(), 1) << "changed in the period, registered before it";
    EXPECT_EQ(unico[0].nome, QStringLiteral("ÂNGELA COSTA"));
}

// localizarCliente returns the local code, or 0 when nothing matches. Only the chosen key counts:
// code 999 with the name ANA SILVA gives 0 under Codigo, with no second try by name.
TEST_F(TrocaClientes, LocalizaClientePelaChaveEscolhida)
{
    semeia();
    // The fields not used by the key are filled with something misleading or left empty. Code 1,
    // for example, exists nowhere locally, so a result of 101 can only have come from the name or
    // the document.
    struct Caso {
        ChaveCliente chave;
        TCliente cliente;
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
    for (const Caso& c : casos)
        EXPECT_EQ(localizarCliente(c.cliente, c.chave), c.esperado)
            << static_cast<int>(c.chave) << ' ' << c.cliente.nome().toStdString() << ' '
            << c.cliente.CPF_CNPJ().toStdString();
}

// A customer matched by "CPF / CNPJ" is updated under its local code; its region, salesman and
// phones stay, whatever the file's customer carries.
TEST_F(TrocaClientes, ImportaClienteExistenteMantendoRegiaoVendedorETelefones)
{
    // The codes 555 and 556 below have no local customer; the match comes from the documents of
    // 101 and 103.
    semeia();
    // The file's customers carry no phones, so an update that replaced the phone list with theirs
    // would leave these customers with none.
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsTelefone, nrDDD) VALUES "
                       "(1, 101, '33334444', 'RESIDENCIAL', '19'), (2, 101, '988887777', 'CELULAR', '19'), "
                       "(3, 103, '32321010', 'COMERCIAL', '11')"));
    // What the file brings, the local code it must reach and the phones that must remain, sorted
    // as the query below sorts them.
    struct Caso {
        TCliente arquivo;
        int local;
        QStringList telefones;
    } casos[] = {
        {doArquivo(555, QStringLiteral("ANA SILVA ATUALIZADA"), QStringLiteral("12345678901")), 101,
         {QStringLiteral("33334444"), QStringLiteral("988887777")}},
        {doArquivo(556, QStringLiteral("EMPRESA 123 S/A"), QStringLiteral("12312312000199"), false), 103,
         {QStringLiteral("32321010")}},
    };
    // Counted before the imports, so that a customer inserted instead of updated shows up in the
    // total.
    const int pessoas = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt();
    // Taken by non-const reference because the region and salesman are set on the case's own
    // customer inside the loop.
    for (Caso& c : casos) {
        // What the other branch had: region 1 and salesman 3 must not reach the local customer.
        TRegiao daOutraFilial;
        daOutraFilial.setcdRegiao(1);
        c.arquivo.setregiao(daOutraFilial);
        // Salesman 3 exists locally, so a failed lookup could not explain why 30 is kept.
        c.arquivo.setvendedor(TFuncionario(3, QStringLiteral("TRES")));
        // The result is the log line itself. The last argument is the code of the user doing the
        // import, which the insert test finds again in LogEventos.
        const QString log = importarCliente(c.arquivo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7);

        // The line joins the local code with the file's name: 555 matched to 101 gives "Cliente
        // 101 - ANA SILVA ATUALIZADA alterado com sucesso."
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
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 101")).toString(),
              QStringLiteral("NINA"))
        << "the file's nickname";
}

// What the file never carries stays as the local customer has it: a customer blocked for a returned
// cheque stays blocked, with his reason, location, card and birth date.
TEST_F(TrocaClientes, ImportaClienteExistenteMantemRestricaoEDadosQueOArquivoNaoTraz)
{
    semeia();
    // Each value differs from an unset field, so saving the file's customer as it stands, with its
    // defaults, would change the result.
    sql(QStringLiteral("UPDATE Cliente SET dsRestricao = 'S', dsMotivo = 'CHEQUE DEVOLVIDO', dsLocalizacao = 'FUNDOS', "
                       "nrCartao = '7788', dsVista = 'S', vlDescPrazo = 2.5 WHERE cdPessoa = 101"));
    sql(QStringLiteral("UPDATE P_Fisica SET dtNascimento = :d WHERE cdPessoa = 101"), {{"d", QDate(1980, 5, 4)}});
    TCliente arquivo = doArquivo(555, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"));
    const QString log = importarCliente(arquivo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7);
    EXPECT_EQ(log, QStringLiteral("Cliente 101 - ANA SILVA alterado com sucesso."));
    // Joins five columns so that one comparison covers them all. In standard SQL a single NULL
    // would make the whole text NULL, so a cleared column fails the check too.
    EXPECT_EQ(um(QStringLiteral("SELECT dsRestricao || '|' || dsMotivo || '|' || dsLocalizacao || '|' || nrCartao || '|' "
                                "|| dsVista FROM Cliente WHERE cdPessoa = 101"))
                  .toString(),
              QStringLiteral("S|CHEQUE DEVOLVIDO|FUNDOS|7788|S"));
    // The term discount stays at 2.5 although the file's customer carries a percentage of 5: that
    // one belongs to vlDescVista, another column.
    EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT vlDescPrazo FROM Cliente WHERE cdPessoa = 101")).toDouble(), 2.5);
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtNascimento FROM P_Fisica WHERE cdPessoa = 101"))).date(),
              QDate(1980, 5, 4));
}

// A customer without a local match is inserted under a new code with the region and salesman of
// the settings (1 and 3 when not set), by the logged-in user, with its nickname and legal name.
TEST_F(TrocaClientes, ImportaClienteNovoComRegiaoEVendedorConfigurados)
{
    semeia();
    // The settings as text and the codes expected in the new row. Empty settings give 1 and 3; "4"
    // and "31" are taken as written. The two cases also cover a person and a company.
    struct Caso {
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
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("RegiaoClientesImportados"), QString::fromLatin1(c.regiao));
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("VendedorClientesImportados"),
                        QString::fromLatin1(c.vendedor));
        // Read after both settings are written, since the destination takes its region and
        // salesman from them.
        const DestinoClientesImportados destino = DestinoClientesImportados::configurado();
        ASSERT_NO_THROW(destino.verifica());
        // Foretells the code of the new customer, so it must be read before the import. The
        // highest seeded code is 110, which gives 111 in the first case and 112 in the second.
        const int novo = um(QStringLiteral("SELECT MAX(cdPessoa) + 1 FROM Pessoa")).toInt();
        // Code 101 is already ANA SILVA here, while the two documents are unknown. Importing by
        // document must therefore insert a new customer and leave 101 alone.
        TCliente arquivo = doArquivo(101, QStringLiteral("CLIENTE NOVO"),
                                     c.fisica ? QStringLiteral("11122233344") : QStringLiteral("11222333000144"), c.fisica);
        // The file's customer has an empty region, so the one stored can only come from the
        // destination.
        arquivo.setregiao(TRegiao());

        EXPECT_EQ(importarCliente(arquivo, ChaveCliente::CPF_CNPJ, destino, 7),
                  QStringLiteral("Cliente %1 - CLIENTE NOVO inserido com sucesso.").arg(novo));
        EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(),
                  c.regiaoGravada);
        EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(),
                  c.vendedorGravado);
        EXPECT_EQ(um(QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
                  QStringLiteral("C"));
        // The insertion must leave exactly one event, with the new code as text in dsLancamento
        // and the importing user, 7, in cdUsuario.
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Cadastro de cliente' "
                                    "AND dsLancamento = :l AND cdUsuario = 7"),
                     {{"l", QString::number(novo)}})
                      .toInt(),
                  1);
        EXPECT_EQ(coluna(QStringLiteral("SELECT dsAtacado || '/' || dsPrevenda FROM Cliente WHERE cdPessoa = :c"),
                         {{"c", novo}}),
                  QStringList{QStringLiteral("S/SO A VISTA")})
            << "wholesale flag and pre-sale note of the file";
        EXPECT_EQ(um(QStringLiteral("SELECT vlDescVista FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toDouble(), 5.0);
        // The nickname goes to a different column for each kind of customer: dsNaturalidade for a
        // person, nmContato for a company. The legal name is checked for the company only, as
        // doArquivo leaves it empty for a person.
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

// Checks the destination by itself, with no customer imported: a region or salesman that cannot be
// used ends in zv::Erro with a message for the user.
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
    // Code 12 exists in Pessoa but has no Funcionario row, so its refusal shows that being a
    // registered person is not enough to be a salesman.
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (12, 'CLIENTE', 'C', 'S')"));
    for (const Caso& c : casos) {
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("RegiaoClientesImportados"), QString::fromLatin1(c.regiao));
        GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("VendedorClientesImportados"),
                        QString::fromLatin1(c.vendedor));
        // Declared inside the loop, so that a message from one case cannot pass for the result of
        // the next.
        QString erro;
        // Reading the settings and checking them share the try block, so an error from either step
        // is caught: the text "X" is reported with the name of its setting, region 9 with its
        // number.
        try {
            DestinoClientesImportados::configurado().verifica();
        } catch (const zv::Erro& e) {
            erro = e.mensagem();
        }
        // An empty fragment needs its own branch: contains() with an empty string is true for any
        // message and would accept an error where none is expected.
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
    // A failed save comes back as a line of text, not as an exception. In an update the line
    // carries the local code 101, not the file's code 1.
    EXPECT_EQ(importarCliente(longo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7),
              QStringLiteral("Erro ao alterar o cliente 101 - ANA SILVA."));
    TCliente novo = doArquivo(900, QStringLiteral("NOVO"), QStringLiteral("55566677788"));
    novo.setdsMotivo(QString(300, QLatin1Char('M')));
    // No local customer matches, so the line names the file's own code, 900, and says "salvar"
    // instead of "alterar".
    EXPECT_EQ(importarCliente(novo, ChaveCliente::CPF_CNPJ, DestinoClientesImportados(), 7),
              QStringLiteral("Erro ao salvar o cliente 900 - NOVO."));
    // The long reason belongs to the Cliente row. A Pessoa row written ahead of it must not remain
    // after the failure.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE nmPessoa = 'NOVO'")).toInt(), 0);
}

TEST_F(TrocaClientes, ComparacaoMostraUmaLinhaPorCodigoDoArquivo)
{
    semeia();
    // Remembers the file codes it has already shown, so the calls below depend on their order and
    // must share this object.
    ComparacaoClientes comparacao;
    const auto a = comparacao.compara(doArquivo(101, QStringLiteral("ANA DO ARQUIVO"), QString()), ChaveCliente::Codigo);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->arquivo, QStringLiteral("101 - ANA DO ARQUIVO"));
    EXPECT_EQ(a->local, QStringLiteral("101 - ANA SILVA"));
    // The repeat is judged by the file's code alone: 101 comes again under another name and still
    // gives no row.
    EXPECT_FALSE(comparacao.compara(doArquivo(101, QStringLiteral("OUTRA LINHA"), QString()), ChaveCliente::Codigo))
        << "second line of the same code";
    // Without a local match there is still a row, and its local side announces that the import
    // will insert the customer.
    const auto b = comparacao.compara(doArquivo(700, QStringLiteral("NOVO"), QString()), ChaveCliente::Codigo);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->local, QStringLiteral("<< INCLUSÃO AO IMPORTAR >>"));
    // The inactive customer is found too.
    const auto c = comparacao.compara(doArquivo(5, QStringLiteral("ana inativa"), QString()), ChaveCliente::Nome);
    ASSERT_TRUE(c);
    EXPECT_EQ(c->local, QStringLiteral("104 - ANA INATIVA"));
    // Forgets the codes seen so far. Without it, 101 would still count as a repeat and the next
    // call would give nothing.
    comparacao.limpa();
    EXPECT_TRUE(comparacao.compara(doArquivo(101, QStringLiteral("ANA"), QString()), ChaveCliente::Codigo))
        << "a new run";
}

} // namespace

// ---- The screen, opened from its menu item ----

namespace {

// The main window with the people registries' screens on its menu, used by user 7.
class TelaTrocaClientes : public TestePrincipal {
protected:
    void sql(const QString& comando, zv::db::Parametros p = {}) { zv::db::executa(db(), comando, p); }
    QVariant um(const QString& consulta, zv::db::Parametros p = {}) { return zv::db::escalar(db(), consulta, p); }
    // A short name for the recorder of the messages shown to the user. The tests clear it before a
    // step whose messages they compare as a whole list.
    zv::teste::GravadorMensagens& msgs() { return mensagens(); }

    // The screen opened from its menu item (which must be enabled), on the shown and active window.
    TfrmCriarArquivosImportacaoCliente* abre()
    {
        p->show();
        QApplication::setActiveWindow(p);
        processa();
        const QString nome = QStringLiteral("ImportarExportarClientes1");
        QAction* a = item(nome);
        // An EXPECT, because ASSERT macros return without a value and cannot be used in a function
        // that returns a pointer. The check on a below keeps a missing item from being
        // dereferenced.
        EXPECT_TRUE(a && a->isEnabled());
        if (a)
            a->trigger();
        processa();
        // Null when the screen did not open or is of another type, so callers assert the result
        // before using it.
        auto* t = qobject_cast<TfrmCriarArquivosImportacaoCliente*>(TelaAberta(nome));
        EXPECT_NE(t, nullptr);
        return t;
    }

    // Clicks the button and waits for the run it starts to end.
    static void executa(TfrmCriarArquivosImportacaoCliente* t, const char* botao)
    {
        bool terminou = false;
        // Connected before the click, so that a run ending during the click itself is not missed.
        const auto c = QObject::connect(t, &TTrocaFiliais::operacaoTerminada, t, [&terminou] { terminou = true; });
        clica(acha<QPushButton>(t, QString::fromLatin1(botao)));
        // Two minutes at most; a run that never signals its end then fails the test instead of
        // hanging it.
        const QDeadlineTimer limite(120000);
        // Events must keep being processed here, or the signals and screen updates of the run
        // could not be delivered.
        while (!terminou && !limite.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        // The lambda holds a reference to a local variable, so the connection must be gone before
        // this function returns, including the early return of the ASSERT below.
        QObject::disconnect(c);
        ASSERT_TRUE(terminou) << botao;
        processa();
    }

    // Writes an exchange file with these lines (CR LF after each).
    QString arquivo(const QList<QByteArray>& linhas)
    {
        // The same path on each call: a second file written in one test replaces the first, as the
        // file is opened with Truncate.
        const QString caminho = QDir(m_pasta.path()).filePath(QStringLiteral("clientes.txt"));
        QFile f(caminho);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // The data is flushed when f is destroyed on return, so the caller can hand the path to
        // the screen at once.
        for (const QByteArray& l : linhas)
            f.write(l + "\r\n");
        return caminho;
    }

    // Answers the next save dialog with `caminho` (empty: cancels it).
    static void respondeSalvar(const QString& caminho)
    {
        // Must be set up before the click that opens the dialog, because a modal dialog runs its
        // own event loop and the test code does not go on until it closes. The timer has no parent
        // and deletes itself after answering.
        auto* timer = new QTimer;
        QObject::connect(timer, &QTimer::timeout, timer, [timer, caminho] {
            // Looks again on each tick until the active modal window is the save dialog; other
            // windows are left untouched.
            auto* d = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            if (!d || d->objectName() != QLatin1String("SaveDialog1"))
                return;
            if (caminho.isEmpty()) {
                d->reject();
            } else {
                // selectFile leaves the name box alone while it has the focus: type the name.
                if (auto* nome = d->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
                    nome->setText(caminho);
                else
                    d->selectFile(caminho);
                // accept() is protected in QFileDialog but public in QDialog, hence the cast.
                static_cast<QDialog*>(d)->accept();
            }
            // A dialog whose view was not ready yet refuses the name: answer it again next tick.
            if (d->isVisible())
                return;
            timer->stop();
            // Deleted later, not at once, because this code is running inside the timer's own
            // signal.
            timer->deleteLater();
        });
        timer->start(20);
    }

    // A person with region 2, salesman 30 and one address, whose code repeats the customer's so
    // that two customers do not clash.
    void clienteLocal(int cd, const QString& nome, const QString& cpf, const QString& apelido)
    {
        // The screen tests never touch the search period, so this registration date has to fall
        // inside the one the screen proposes.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo, Existir, dtCadastro) "
                           "VALUES (:c, :n, 'C', 'S', 'F', :d)"),
            {{"c", cd}, {"n", nome}, {"d", QDate(2026, 3, 16)}});
        sql(QStringLiteral("INSERT INTO Cliente (cdPessoa, cdRegiao, cdPessoa_1) VALUES (:c, 2, 30)"), {{"c", cd}});
        sql(QStringLiteral("INSERT INTO P_Fisica (cdPessoa, dsCpf, dsNaturalidade) VALUES (:c, :d, :a)"),
            {{"c", cd}, {"d", cpf}, {"a", apelido}});
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, cdEndereco, nmLogradouro, dsUf) VALUES (:c, :c2, 'RUA A', 'SP')"),
            {{"c", cd}, {"c2", cd}});
    }

    void SetUp() override
    {
        TestePrincipal::SetUp();
        // The registered screens can outlast a single test, so they are added only when the menu
        // item's screen is not there yet.
        if (!TemTela(QStringLiteral("ImportarExportarClientes1")))
            zv::cadastros::registraTelas();
        EstadoLogin().cdUsuario = QStringLiteral("7");
        // Region 7 must stay absent, because the test of the interrupted import configures it as
        // an unknown one.
        sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (1, 'CENTRO'), (2, 'NORTE')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (3, 'VENDEDOR', 'U', 'S'), "
                           "(30, 'VENDEDOR LOCAL', 'U', 'S')"));
        sql(QStringLiteral("INSERT INTO Funcionario (cdPessoa, nmFuncionario) VALUES (3, 'TRES'), (30, 'TRINTA')"));
        // Grants the three modes of right 11 used here: V for exporting, N and A for importing.
        // The test of denied access clears them again.
        permite(11, QStringLiteral("VNA"));
    }

    // Created anew for each test with its fixture and removed with it, so exchange files do not
    // pass from one test to another.
    QTemporaryDir m_pasta;
};

TEST_F(TelaTrocaClientes, AbrePeloMenuNaPaginaExportar)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Exportação/Importação de clientes entre Filiais"));
    auto* paginas = acha<QTabWidget>(t, QStringLiteral("PageControl1"));
    EXPECT_EQ(paginas->currentWidget()->objectName(), QStringLiteral("tsExporar"));
    auto* tipo = acha<QComboBox>(t, QStringLiteral("cbxTipoPesquisa"));
    EXPECT_EQ(tipo->currentText(), QStringLiteral("Nome"));
    EXPECT_EQ(tipo->count(), 4);
    EXPECT_NE(acha<QListWidget>(t, QStringLiteral("chklstbxClientes")), nullptr);
    EXPECT_TRUE(acha<QPushButton>(t, QStringLiteral("btnExportar"))->isEnabled());
    EXPECT_FALSE(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled());
    // The menu item stays disabled while the screen is open and is enabled again after it closes,
    // as the end of this test checks.
    EXPECT_FALSE(item(QStringLiteral("ImportarExportarClientes1"))->isEnabled()) << "open once";

    // Inserted after the screen has opened, so the list filled below must come from the click on
    // the search button.
    clienteLocal(101, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"), QStringLiteral("NINA"));
    clienteLocal(102, QStringLiteral("BRUNO SOUZA"), QStringLiteral("22345678901"), QString());
    tipo->setCurrentIndex(0);
    clica(acha<QPushButton>(t, QStringLiteral("Button1")));
    processa();
    EXPECT_EQ(acha<QListWidget>(t, QStringLiteral("chklstbxClientes"))->count(), 2);
    // A line of the list is the code and the name joined by a bar.
    EXPECT_EQ(acha<QListWidget>(t, QStringLiteral("chklstbxClientes"))->item(0)->text(), QStringLiteral("101|ANA SILVA"));
    zv::teste::foto(t->window(), QStringLiteral("troca_clientes_exportar.png"));

    paginas->setCurrentWidget(acha(t, QStringLiteral("tsImportar")));
    processa();
    auto* chave = acha<TGrupoOpcoes>(t, QStringLiteral("rgProduto"));
    EXPECT_EQ(chave->title(), QStringLiteral("Cliente"));
    EXPECT_EQ(chave->itens(), (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("CPF / CNPJ")}));
    EXPECT_EQ(chave->ItemIndex(), 0);
    auto* grade = acha<QTableWidget>(t, QStringLiteral("sgCliente"));
    EXPECT_EQ(grade->horizontalHeaderItem(0)->text(), QStringLiteral("Arquivo de Importação"));
    EXPECT_EQ(grade->horizontalHeaderItem(1)->text(), QStringLiteral("Cadastro Local"));
    // The two buttons follow the page: changing to the import page disables exporting and enables
    // importing, the reverse of the state at opening.
    EXPECT_FALSE(acha<QPushButton>(t, QStringLiteral("btnExportar"))->isEnabled());
    EXPECT_TRUE(acha<QPushButton>(t, QStringLiteral("btnImportar"))->isEnabled());
    zv::teste::foto(t->window(), QStringLiteral("troca_clientes_importar.png"));

    fecha(QStringLiteral("ImportarExportarClientes1"));
    EXPECT_TRUE(item(QStringLiteral("ImportarExportarClientes1"))->isEnabled());
}

// Export asks right 11 "V"; import asks 11 "N" and "A": a denial starts nothing.
TEST_F(TelaTrocaClientes, ExportarEImportarPedemODireitoDosClientes)
{
    // Each case leaves out one needed mode: V for the export, then N and A in turn for the import.
    // The last two show that importing needs both.
    const struct {
        const char* botao;
        QString modos;
    } casos[] = {{"btnExportar", QStringLiteral("NA")}, {"btnImportar", QStringLiteral("VA")}, {"btnImportar", QStringLiteral("VN")}};
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // The path is filled in with an existing file, so a refusal cannot be due to a missing one.
    acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(arquivo({"{}"}));
    for (const auto& c : casos) {
        SCOPED_TRACE(c.botao);
        // Drops the rights from SetUp and from the previous case, so that only the modes of this
        // case are in force.
        EstadoLogin().limpaPermissoes();
        m_linhas = 0;
        permite(11, c.modos);
        acha<QTabWidget>(t, QStringLiteral("PageControl1"))
            ->setCurrentWidget(acha(t, QString::fromLatin1(c.botao) == QLatin1String("btnExportar") ? QStringLiteral("tsExporar")
                                                                                                      : QStringLiteral("tsImportar")));
        msgs().limpa();
        // Clicked directly and not through executa, which would wait two minutes for the end of a
        // run that must not start.
        clica(acha<QPushButton>(t, QString::fromLatin1(c.botao)));
        processa();
        EXPECT_EQ(msgs().textos(), QStringList{QStringLiteral("Acesso Negado!")});
        EXPECT_TRUE(acha<QLabel>(t, QStringLiteral("StatusBar1Painel0"))->text().isEmpty()) << "nothing runs";
    }
}

TEST_F(TelaTrocaClientes, ExportarSemNadaMarcadoAvisa)
{
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    // Even with nothing to export, the run has to signal its end, or executa would fail. No save
    // dialog is answered, since none is expected.
    executa(t, "btnExportar");
    EXPECT_EQ(msgs().textos(), QStringList{QStringLiteral("Nenhum produto encontrado para exportação.")});
}

// A region of the setting that does not exist stops the import before any customer is written.
TEST_F(TelaTrocaClientes, RegiaoInexistenteInterrompeAImportacao)
{
    GravaIniQuillon(QStringLiteral("Filiais"), QStringLiteral("RegiaoClientesImportados"), QStringLiteral("7"));
    // A complete new customer, valid in itself, so the unknown region is the only thing that can
    // stop the import.
    TCliente c;
    c.setcodigo(900);
    c.setnome(QStringLiteral("CLIENTE NOVO"));
    c.setisPessoaFisica(true);
    c.setCPF_CNPJ(QStringLiteral("99988877766"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    acha<QTabWidget>(t, QStringLiteral("PageControl1"))->setCurrentWidget(acha(t, QStringLiteral("tsImportar")));
    acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(arquivo({clienteParaJson(c)}));
    const int pessoas = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt();
    executa(t, "btnImportar");
    // One message for the whole run, and an ASSERT because the next check reads the last message.
    ASSERT_EQ(msgs().textos().size(), 1);
    EXPECT_TRUE(msgs().ultimo().contains(QStringLiteral("A região 7, definida para os clientes importados, não está cadastrada.")))
        << msgs().ultimo().toStdString();
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt(), pessoas);
}

// Branch A exports two customers; branch B (the same database with the customers changed or gone)
// compares and imports the file: the matched one is updated under its code, the other comes back
// with its nickname. Two lines of one code give one grid row and are both imported.
TEST_F(TelaTrocaClientes, ExportaComparaEImportaOsClientes)
{
    clienteLocal(101, QStringLiteral("ANA SILVA"), QStringLiteral("12345678901"), QStringLiteral("NINA"));
    clienteLocal(102, QStringLiteral("BRUNO SOUZA"), QStringLiteral("22345678901"), QStringLiteral("BRUNINHO"));
    auto* t = abre();
    ASSERT_NE(t, nullptr);
    acha<QComboBox>(t, QStringLiteral("cbxTipoPesquisa"))->setCurrentIndex(0);
    clica(acha<QPushButton>(t, QStringLiteral("Button1")));
    processa();
    auto* todos = acha<QCheckBox>(t, QStringLiteral("chkbxSelecionarTodos"));
    ASSERT_TRUE(todos->isEnabled());
    // Marks the whole list; without this step the export would only report that there is nothing
    // to export.
    clica(todos);
    const QString destino = QDir(m_pasta.path()).filePath(QStringLiteral("troca.txt"));
    // Adds a second extension to the chosen name, to check that it is written only once. This
    // comes before executa because the dialog blocks inside the click.
    respondeSalvar(destino + QStringLiteral(".txt"));
    executa(t, "btnExportar");
    EXPECT_TRUE(msgs().textos().isEmpty()) << msgs().textos().join(QLatin1Char('|')).toStdString();
    QFile f(destino);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << "troca.txt.txt gives troca.txt";
    // Splitting at the line feed leaves a carriage return on each line and an empty piece after
    // the last one. Both are removed below, since arquivo adds its own line ends.
    QList<QByteArray> linhas = f.readAll().split('\n');
    f.close();
    linhas.removeAll(QByteArray());
    ASSERT_EQ(linhas.size(), 2);
    for (QByteArray& l : linhas)
        l = l.trimmed();
    // Branch B: 101 renamed locally, 102 unknown; the file holds 101 twice.
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = 'ANA LOCAL' WHERE cdPessoa = 101"));
    // The rows that refer to the person go first and Pessoa last, so that none is left pointing to
    // a removed code.
    for (const char* tabela : {"Endereco", "P_Fisica", "Cliente", "Pessoa"})
        sql(QStringLiteral("DELETE FROM %1 WHERE cdPessoa = 102").arg(QString::fromLatin1(tabela)));
    // Three lines for two customers: 101, 102 and 101 again. The comparison must show two rows,
    // while the import must handle all three lines.
    const QString caminho = arquivo({linhas[0], linhas[1], linhas[0]});

    acha<QTabWidget>(t, QStringLiteral("PageControl1"))->setCurrentWidget(acha(t, QStringLiteral("tsImportar")));
    acha<QLineEdit>(t, QStringLiteral("edtCaminhoArquivo"))->setText(caminho);
    // Index 2 is "CPF / CNPJ", after Código and Nome. The renamed customer 101 is thus matched by
    // its document.
    acha<TGrupoOpcoes>(t, QStringLiteral("rgProduto"))->setItemIndex(2);
    msgs().limpa();
    // The comparison only fills the grid: ANA LOCAL is still the local name here, and the log of
    // the later import shows BRUNO SOUZA being inserted.
    executa(t, "btnValidarComparacao");
    EXPECT_EQ(msgs().textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    auto* grade = acha<QTableWidget>(t, QStringLiteral("sgCliente"));
    ASSERT_EQ(grade->rowCount(), 2);
    EXPECT_EQ(grade->item(0, 0)->text(), QStringLiteral("101 - ANA SILVA"));
    EXPECT_EQ(grade->item(0, 1)->text(), QStringLiteral("101 - ANA LOCAL"));
    EXPECT_EQ(grade->item(1, 0)->text(), QStringLiteral("102 - BRUNO SOUZA"));
    EXPECT_EQ(grade->item(1, 1)->text(), QStringLiteral("<< INCLUSÃO AO IMPORTAR >>"));
    EXPECT_EQ(grade->item(1, 1)->foreground().color(), grade->item(0, 1)->foreground().color()) << "no red rows";
    zv::teste::foto(t->window(), QStringLiteral("troca_clientes_comparacao.png"));

    msgs().limpa();
    executa(t, "btnImportar");
    EXPECT_EQ(msgs().textos(), QStringList{QStringLiteral("Operação realizada com sucesso.")});
    // The new code is read back by name, not assumed. A missing customer converts to 0 and stops
    // the test at the next line.
    const int novo = um(QStringLiteral("SELECT cdPessoa FROM Pessoa WHERE nmPessoa = 'BRUNO SOUZA'")).toInt();
    ASSERT_GT(novo, 0);
    QFile log(zv::pastas::arquivo(NomeLogImportacao));
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // One line per line of the file, in the same order, so 101 appears twice: the repeat that the
    // grid hides is still imported.
    EXPECT_EQ(QString::fromUtf8(log.readAll()),
              QStringLiteral("Cliente 101 - ANA SILVA alterado com sucesso.\r\n"
                             "Cliente %1 - BRUNO SOUZA inserido com sucesso.\r\n"
                             "Cliente 101 - ANA SILVA alterado com sucesso.\r\n")
                  .arg(novo));
    // The update replaced ANA LOCAL with the name that was exported.
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = 101")).toString(), QStringLiteral("ANA SILVA"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = :c"), {{"c", novo}}).toString(),
              QStringLiteral("BRUNINHO"))
        << "the nickname crosses the file";
    EXPECT_EQ(um(QStringLiteral("SELECT dsNaturalidade FROM P_Fisica WHERE cdPessoa = 101")).toString(), QStringLiteral("NINA"));
    // The updated customer keeps region 2, while the inserted one gets region 1 and salesman 3
    // below: this test writes no settings, so the defaults apply.
    EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = 101")).toInt(), 2);
    EXPECT_EQ(um(QStringLiteral("SELECT cdRegiao FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT cdPessoa_1 FROM Cliente WHERE cdPessoa = :c"), {{"c", novo}}).toInt(), 3);
}

} // namespace
