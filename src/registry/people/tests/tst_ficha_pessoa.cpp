// The person registries' field tables: the read of a page under each field's rules, the load of a
// record by its kind, and the reads that show a saved person again (both engines).
#include "TestePessoas.h"
#include "people/credores/GravacaoCredor.h"
#include "people/fornecedores/GravacaoFornecedor.h"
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
const Papel Papeis[] = {{"credor", credores::ficha},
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
