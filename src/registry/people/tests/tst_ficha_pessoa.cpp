// The person registries' field tables: the read of a page under each field's rules, the load of a
// record by its kind, and the reads that show a saved person again (both engines).
#include "TestePessoas.h"
#include "people/clientes/GravacaoCliente.h"
#include "people/credores/GravacaoCredor.h"
#include "people/fornecedores/GravacaoFornecedor.h"
#include "people/funcionarios/GravacaoFuncionario.h"
#include "people/pessoas/FichaPessoa.h"
#include "people/pessoas/LeituraPessoa.h"
#include "people/profissionais/GravacaoProfissional.h"
#include "people/transportadoras/GravacaoTransportadora.h"

#include <QHash>
#include <cstring>
#include <gtest/gtest.h>

using namespace zv::cadastros;

namespace {

struct Papel {
    const char* nome;
    TFicha (*ficha)();
};
const Papel Papeis[] = {{"cliente", clientes::ficha},
                        {"credor", credores::ficha},
                        {"transportadora", transportadoras::ficha},
                        {"fornecedor", fornecedores::ficha},
                        {"profissional", profissionais::ficha}};

const TCampoPessoa* campoDe(const TFicha& ficha, const char* objeto, OrigemCampo origem)
{
    for (const TCampoPessoa& c : ficha)
        if (std::strcmp(c.objeto, objeto) == 0 && c.origem == origem)
            return &c;
    return nullptr;
}

// Every table names each field once per origin, a list column exactly for the list's fields, and
// holds the name and the documents of both kinds.
TEST(FichaPessoa, CadaPapelTemUmaTabelaCoerente)
{
    for (const Papel& p : Papeis) {
        SCOPED_TRACE(p.nome);
        const auto ficha = p.ficha();
        QHash<QString, int> vistos;
        for (const TCampoPessoa& c : ficha) {
            EXPECT_EQ(c.origem == OrigemCampo::Lista, c.coluna != nullptr) << c.objeto;
            EXPECT_NE(c.membro, nullptr) << c.objeto;
            EXPECT_EQ(++vistos[QString::fromLatin1(c.objeto) + QString::number(int(c.origem))], 1) << c.objeto;
        }
        EXPECT_NE(campoDe(ficha, "EdtNome", OrigemCampo::Lista), nullptr);
        EXPECT_NE(campoDe(ficha, "MskCpf", OrigemCampo::Fisica), nullptr);
        EXPECT_NE(campoDe(ficha, "MskCgc", OrigemCampo::Juridica), nullptr);
    }
}

// The page as typed becomes the data the save writes: masked documents and CEP as digits, trimmed
// fields trimmed, the others as typed; a field named for both kinds fills both rows.
TEST(FichaPessoa, LeituraSegueAsRegrasDeCadaCampo)
{
    const QHash<QString, QString> pagina{{"EdtNome", "  Auto Peças Sul  "},
                                         {"MskCgc", "11.222.333/0001-81"},
                                         {"MskCpf", "111.444.777-35"},
                                         {"EdtCep", "13.010-000"},
                                         {"MskInscricao", " 110042490114 "},
                                         {"MskInscricao2", " 0012345 "},
                                         {"EdtRazao", " Sul Ltda "},
                                         {"MmCliente", "linha 1\nlinha 2 "}};
    const auto texto = [&](const char* objeto) { return pagina.value(QString::fromLatin1(objeto)); };
    struct Caso {
        const char* papel;
        TFicha (*ficha)();
        const char* nome;            // the name as read
        const char* inscricaoFisica; // the natural row's registration as read
    };
    const Caso casos[] = {
        {"credor", credores::ficha, "Auto Peças Sul", ""},
        {"transportadora", transportadoras::ficha, "Auto Peças Sul", ""},
        {"fornecedor", fornecedores::ficha, "  Auto Peças Sul  ", "110042490114"},
        // The customer's rural producer registration has a field of its own.
        {"cliente", clientes::ficha, "  Auto Peças Sul  ", "0012345"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.papel);
        TDadosCadastroPessoa d;
        ficha::le(c.ficha(), d, texto);
        EXPECT_EQ(d.pessoa.nmPessoa, QString::fromUtf8(c.nome));
        EXPECT_EQ(d.juridica.CGC, QStringLiteral("11222333000181"));
        EXPECT_EQ(d.fisica.dsCpf, QStringLiteral("11144477735"));
        EXPECT_EQ(d.endereco.dsCep, QStringLiteral("13010000"));
        EXPECT_EQ(d.juridica.dsInscricaoEstadual, QStringLiteral("110042490114"));
        EXPECT_EQ(d.fisica.dsInscricaoEstadual, QString::fromLatin1(c.inscricaoFisica));
        EXPECT_EQ(d.juridica.nmRazao, QStringLiteral(" Sul Ltda "));
        EXPECT_EQ(d.pessoa.dsMemo, QStringLiteral("linha 1\nlinha 2 "));
    }
}

// A record's load: the list's columns, then the kind's row; the other kind's fields are emptied,
// and a field named for both kinds shows the registration of the kind shown.
TEST(FichaPessoa, CargaMostraALinhaDaEspecieEEsvaziaAOutra)
{
    TDadosCadastroPessoa linhas;
    linhas.fisica = {QStringLiteral("11144477735"), QStringLiteral("MG-1"), QStringLiteral("01/05/1970"),
                     QStringLiteral("Mineiro"), QStringLiteral("PR-55")};
    linhas.juridica = {QStringLiteral("11222333000181"), QStringLiteral("110042490114"), QStringLiteral("Sul Ltda"),
                       QStringLiteral("Rita"), QStringLiteral("3333-4444"), QStringLiteral("12")};
    const auto lista = [](const char* coluna) { return QStringLiteral("<%1>").arg(QString::fromUtf8(coluna)); };
    struct Caso {
        const char* existir;
        const char* cpf;
        const char* cnpj;
        const char* inscricao;
        const char* razao;
    };
    const Caso casos[] = {{"F", "11144477735", "", "PR-55", ""}, {"J", "", "11222333000181", "110042490114", "Sul Ltda"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.existir);
        QHash<QString, QString> pagina{{"MskCpf", "velho"}, {"MskCgc", "velho"}, {"EdtRazao", "velho"}};
        ficha::carrega(fornecedores::ficha(), lista, QString::fromLatin1(c.existir), linhas,
                       [&](const char* objeto, const QString& t) { pagina[QString::fromLatin1(objeto)] = t; });
        EXPECT_EQ(pagina.value("EdtNome"), QStringLiteral("<Fornecedor>"));
        EXPECT_EQ(pagina.value("EdtCep"), QStringLiteral("<CEP>"));
        EXPECT_EQ(pagina.value("MskCpf"), QString::fromLatin1(c.cpf));
        EXPECT_EQ(pagina.value("MskCgc"), QString::fromLatin1(c.cnpj));
        EXPECT_EQ(pagina.value("MskInscricao"), QString::fromLatin1(c.inscricao));
        EXPECT_EQ(pagina.value("EdtRazao"), QString::fromLatin1(c.razao));
    }
}

// The customer's two state registrations: a natural customer's (rural producer, MskInscricao2) and
// a legal one's (MskInscricao) each come from their own row, the other one emptied.
TEST(FichaPessoa, ClienteMostraCadaInscricaoNoSeuCampo)
{
    TDadosCadastroPessoa linhas;
    linhas.fisica.dsInscricaoEstadual = QStringLiteral("PR-55");
    linhas.juridica.dsInscricaoEstadual = QStringLiteral("110042490114");
    const auto lista = [](const char* coluna) { return QStringLiteral("<%1>").arg(QString::fromUtf8(coluna)); };
    struct Caso {
        const char* existir;
        const char* rural;
        const char* inscricao;
    };
    const Caso casos[] = {{"F", "PR-55", ""}, {"J", "", "110042490114"}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.existir);
        QHash<QString, QString> pagina{{"MskInscricao", "velho"}, {"MskInscricao2", "velho"}};
        ficha::carrega(clientes::ficha(), lista, QString::fromLatin1(c.existir), linhas,
                       [&](const char* objeto, const QString& t) { pagina[QString::fromLatin1(objeto)] = t; });
        EXPECT_EQ(pagina.value("EdtNome"), QStringLiteral("<Cliente>"));
        EXPECT_EQ(pagina.value("EdtEmail_Danfe"), QStringLiteral("<dsEmailNFe>"));
        EXPECT_EQ(pagina.value("EdtNumero"), QStringLiteral("<nrNumero>"));
        EXPECT_EQ(pagina.value("MskInscricao2"), QString::fromLatin1(c.rural));
        EXPECT_EQ(pagina.value("MskInscricao"), QString::fromLatin1(c.inscricao));
    }
}

// The employee's block: a natural person with a free-text city and the CEP field MskCep. The name
// is read trimmed, the CPF and CEP as digits, the city as typed; a record shows the list's columns
// and the natural row, and no field of a legal person is named.
TEST(FichaPessoa, FuncionarioLeEMostraOBlocoDaPessoaFisica)
{
    const TFicha tabela = funcionarios::ficha();
    for (const TCampoPessoa& c : tabela)
        EXPECT_NE(c.origem, OrigemCampo::Juridica) << c.objeto;

    const QHash<QString, QString> pagina{{"EdtNome", "  Ana Souza "},     {"MskCpf", "111.444.777-35"},
                                         {"MskCep", "13.010-000"},        {"EdtCidade", " Campinas "},
                                         {"EdtIdentidade", "123456"},     {"EdtNaturalidade", "Santos"},
                                         {"EdtEndereco", "Rua das Flores"}, {"EdtBairro", "Centro"}};
    TDadosCadastroPessoa d;
    ficha::le(tabela, d, [&](const char* objeto) { return pagina.value(QString::fromLatin1(objeto)); });
    EXPECT_EQ(d.pessoa.nmPessoa, QStringLiteral("Ana Souza"));
    EXPECT_EQ(d.fisica.dsCpf, QStringLiteral("11144477735"));
    EXPECT_EQ(d.endereco.dsCep, QStringLiteral("13010000"));
    EXPECT_EQ(d.endereco.dsCidade, QStringLiteral(" Campinas "));
    EXPECT_EQ(d.fisica.dsIdentidade, QStringLiteral("123456"));
    EXPECT_EQ(d.fisica.dsNaturalidade, QStringLiteral("Santos"));
    EXPECT_EQ(d.endereco.nmLogradouro, QStringLiteral("Rua das Flores"));
    EXPECT_EQ(d.endereco.dsBairro, QStringLiteral("Centro"));

    TDadosCadastroPessoa linhas;
    linhas.fisica = {QStringLiteral("11144477735"), QStringLiteral("MG-1"), QStringLiteral("01/05/1970"),
                     QStringLiteral("Mineiro"), {}};
    const auto lista = [](const char* coluna) { return QStringLiteral("<%1>").arg(QString::fromUtf8(coluna)); };
    QHash<QString, QString> mostrado;
    ficha::carrega(tabela, lista, QStringLiteral("F"), linhas,
                   [&](const char* objeto, const QString& t) { mostrado[QString::fromLatin1(objeto)] = t; });
    EXPECT_EQ(mostrado.value("EdtNome"), QStringLiteral("<Funcionario>"));
    EXPECT_EQ(mostrado.value("MskCep"), QStringLiteral("<CEP>"));
    EXPECT_EQ(mostrado.value("EdtCidade"), QStringLiteral("<Cidade>"));
    EXPECT_EQ(mostrado.value("MskCpf"), QStringLiteral("11144477735"));
    EXPECT_EQ(mostrado.value("EdtIdentidade"), QStringLiteral("MG-1"));
    EXPECT_EQ(mostrado.value("EdtNaturalidade"), QStringLiteral("Mineiro"));
}

class LeituraPessoa : public TesteGravacaoPessoa {};

// What a creditor's save writes, the screens' reads show again: the natural row with its birth
// date as typed, the legal row, the phones in their order; a person without the row reads empty.
TEST_F(LeituraPessoa, MostraOQueASalvaGravou)
{
    TDadosCadastroPessoa f;
    f.pessoa.nmPessoa = QStringLiteral("Bruno Credor");
    f.pessoa.Existir = QStringLiteral("F");
    f.pessoa.dtCadastro = QDate(2026, 3, 10);
    f.fisica = {QStringLiteral("11144477735"), QStringLiteral("MG-12"), QStringLiteral("01/05/1970"), QStringLiteral("Mineiro"), {}};
    f.endereco = {QStringLiteral("Rua A"), QStringLiteral("1"), {}, QStringLiteral("30110000"), QStringLiteral("Centro"),
                  QStringLiteral("Belo Horizonte"), QStringLiteral("3106200"), QStringLiteral("MG")};
    f.cidadeSelecionada = true;
    f.telefone = {QStringLiteral("3133334444"), QStringLiteral("12"), QStringLiteral("Fixo")};
    ASSERT_TRUE(credores::inclui(f).ok());

    TDadosCadastroPessoa j = f;
    j.pessoa.nmPessoa = QStringLiteral("Ágil Serviços");
    j.pessoa.Existir = QStringLiteral("J");
    j.juridica = {QStringLiteral("11222333000181"), QStringLiteral("110042490114"), QStringLiteral("Agil Servicos Ltda"),
                  QStringLiteral("Rita"), QStringLiteral("3333-4444"), QStringLiteral("7")};
    j.telefone = {};
    ASSERT_TRUE(credores::inclui(j).ok());
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, dsRamal, dsTelefone) VALUES (900, :c, '3199990000', '', 'Celular')"),
        {{"c", f.cdPessoa}});

    const TDadosFisica lidaF = leitura::fisica(db(), f.cdPessoa);
    EXPECT_EQ(lidaF.dsCpf, QStringLiteral("11144477735"));
    EXPECT_EQ(lidaF.dsIdentidade, QStringLiteral("MG-12"));
    EXPECT_EQ(lidaF.dtNascimento, QStringLiteral("01/05/1970"));
    EXPECT_EQ(lidaF.dsNaturalidade, QStringLiteral("Mineiro"));
    const TDadosJuridica lidaJ = leitura::juridica(db(), j.cdPessoa);
    EXPECT_EQ(lidaJ.CGC, QStringLiteral("11222333000181"));
    EXPECT_EQ(lidaJ.dsInscricaoEstadual, QStringLiteral("110042490114"));
    EXPECT_EQ(lidaJ.nmRazao, QStringLiteral("Agil Servicos Ltda"));
    EXPECT_EQ(lidaJ.dsRamalContato, QStringLiteral("7"));

    EXPECT_TRUE(leitura::juridica(db(), f.cdPessoa).CGC.isEmpty());
    EXPECT_TRUE(leitura::fisica(db(), j.cdPessoa).dsCpf.isEmpty());

    const auto telefones = leitura::telefones(db(), f.cdPessoa);
    ASSERT_EQ(telefones.size(), 2);
    EXPECT_EQ(telefones[0].nmTelefone, QStringLiteral("3133334444"));
    EXPECT_EQ(telefones[0].dsRamal, QStringLiteral("12"));
    EXPECT_EQ(telefones[0].dsTelefone, QStringLiteral("Fixo"));
    EXPECT_EQ(telefones[1].nmTelefone, QStringLiteral("3199990000"));
    EXPECT_TRUE(leitura::telefones(db(), QVariant()).isEmpty());
}

} // namespace
