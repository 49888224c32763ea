// The registries' saves write the person through the person store and the role row in the same
// transaction: all rows together, or none when the role row fails; on both engines.
#include "TestePessoas.h"
#include "people/credores/GravacaoCredor.h"
#include "people/filiais/GravacaoFilial.h"
#include "people/fornecedores/GravacaoFornecedor.h"
#include "people/profissionais/GravacaoProfissional.h"
#include "people/transportadoras/GravacaoTransportadora.h"

#include <functional>
#include <gtest/gtest.h>

using namespace zv::cadastros;

namespace {

// Calls the registries' inclui() functions directly, with no screen in between. Each entry of
// cadastros() pairs a role table with a lambda that builds that registry's data, so one test body
// checks them all; another registry only needs another entry.
class PessoaPapel : public TesteGravacaoPessoa {
protected:
    // A legal person as a data page gives it, with an address and a first phone.
    static void preenche(TDadosCadastroPessoa& d, const QString& nome)
    {
        // Takes the base data type by reference, so the supplier's and the carrier's own types can
        // be filled here too.
        d.pessoa.nmPessoa = nome;
        // Kind "J" is why the test expects one P_Juridica row and no P_Fisica row.
        d.pessoa.Existir = QStringLiteral("J");
        d.pessoa.dtCadastro = QDate(2026, 3, 10);
        d.juridica.CGC = QStringLiteral("11.222.333/0001-81");
        d.juridica.nmRazao = nome + QStringLiteral(" Ltda");
        d.endereco = {QStringLiteral("Av. do Porto"), QStringLiteral("900"), QString(), QStringLiteral("13010-000"),
                      QStringLiteral("Centro"), QStringLiteral("Campinas"), QStringLiteral("3509502"), QStringLiteral("SP")};
        d.cidadeSelecionada = true;
        d.telefone = {QStringLiteral("1932321000"), QString(), QStringLiteral("Comercial")};
    }

    int codigoDe(const QString& nome)
    {
        // COALESCE turns "no such name" into 0, which the test reads as "not stored". If the name
        // occurs more than once, the highest code wins.
        return um(QStringLiteral("SELECT COALESCE(MAX(cdPessoa), 0) FROM Pessoa WHERE nmPessoa = :n"), {{"n", nome}}).toInt();
    }

    struct Cadastro {
        const char* papel;  // the role table
        bool comTelefone;   // the registry writes the first phone
        std::function<bool(const QString&)> inclui; // true when the save answered Ok
    };
    static std::vector<Cadastro> cadastros()
    {
        return {
            {"Fornecedor", true,
             [](const QString& nome) {
                 TDadosGravacaoFornecedor d;
                 preenche(d, nome);
                 return fornecedores::inclui(d).ok();
             }},
            {"Transportadora", true,
             [](const QString& nome) {
                 TDadosTransportadora d;
                 preenche(d, nome);
                 d.dsRNTC = QStringLiteral("123");
                 return transportadoras::inclui(d).ok();
             }},
            {"Diversos", true,
             [](const QString& nome) {
                 TDadosCadastroPessoa d;
                 preenche(d, nome);
                 return credores::inclui(d).ok();
             }},
            {"Filial", false,
             [](const QString& nome) {
                 // The data holds a phone here as well, but this registry does not write it, so
                 // the test expects 0 Telefone rows.
                 TDadosCadastroPessoa d;
                 preenche(d, nome);
                 return filiais::inclui(d).ok();
             }},
            {"Profissional", true,
             [](const QString& nome) {
                 TDadosCadastroPessoa d;
                 preenche(d, nome);
                 return profissionais::inclui(d).ok();
             }},
        };
    }
};

TEST_F(PessoaPapel, PessoaEPapelNumaSoTransacao)
{
    for (const Cadastro& c : cadastros()) {
        const QString papel = QString::fromLatin1(c.papel);
        SCOPED_TRACE(c.papel);
        const QString nome = QStringLiteral("Gravado ") + papel;
        // The accepted save comes first: it shows that the data itself passes, so the later
        // failure can only come from the refused role row.
        ASSERT_TRUE(c.inclui(nome));
        const int codigo = codigoDe(nome);
        ASSERT_GT(codigo, 0);
        EXPECT_EQ(conta(QStringLiteral("P_Juridica"), codigo), 1);
        EXPECT_EQ(conta(QStringLiteral("P_Fisica"), codigo), 0);
        EXPECT_EQ(conta(QStringLiteral("Endereco"), codigo), 1);
        EXPECT_EQ(conta(QStringLiteral("Telefone"), codigo), c.comTelefone ? 1 : 0);
        EXPECT_EQ(conta(papel, codigo), 1);

        // The role row refused: the registry's answer is an error and nothing of the person stays.
        recusa(papel, QStringLiteral("INSERT"));
        // A second name, so that codigoDe() cannot find the person saved above and take it for a
        // leftover.
        const QString recusado = QStringLiteral("Recusado ") + papel;
        // Counts whole tables instead of looking by code: an orphan in Endereco, Telefone or
        // P_Juridica has no Pessoa row through which its name could be found. Taken after the
        // accepted save, so that save's rows are already in the figure.
        const int antes = um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt()
            + um(QStringLiteral("SELECT COUNT(*) FROM Endereco")).toInt()
            + um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt()
            + um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica")).toInt();
        EXPECT_FALSE(c.inclui(recusado));
        // Zero means that the Pessoa row, though not itself refused, was rolled back with the role
        // row.
        EXPECT_EQ(codigoDe(recusado), 0);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa")).toInt()
                      + um(QStringLiteral("SELECT COUNT(*) FROM Endereco")).toInt()
                      + um(QStringLiteral("SELECT COUNT(*) FROM Telefone")).toInt()
                      + um(QStringLiteral("SELECT COUNT(*) FROM P_Juridica")).toInt(),
                  antes);
    }
}

} // namespace
