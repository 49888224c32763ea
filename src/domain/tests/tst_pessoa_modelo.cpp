/*
 * Checks how the person model behaves in memory and how it reads its small lookup tables. The
 * plain tests cover the letters that stand for a person's roles, in both directions, and the
 * stripping of blanks around the tax document. The PessoaModelo tests first insert rows through
 * the fixture's sql() and then read them back through the model's own getters, so inside a test
 * the order of inserts and reads is part of what is checked.
 */
#include "platform/db/Consulta.h"
#include "domain/pessoas/Funcionario.h"
#include "domain/pessoas/NEGRegiao.h"
#include "domain/pessoas/NEGTipoCliente.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/TipoPessoa.h"
#include "TesteDominio.h"

#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class PessoaModelo : public TesteDominio {};

} // namespace

TEST(LetrasTiposPessoa, ConjuntoDeFiltroEmOrdem)
{
    using zv::dominio::letrasTiposPessoas;
    // The lists are compared in order and with duplicates: supplier and maker both give "F", so
    // asking for the two yields it twice. Creditor and patient add no letter, and a set made only
    // of them gives an empty list.
    const struct {
        TTiposPessoas tipos;
        QStringList letras;
    } casos[] = {
        {{tpFornecedor, tpFabricante}, {"F", "F"}},
        {{tpCredor}, {}},
        {{tpPaciente, tpCredor}, {}},
        {{}, {}},
        // Order of the members, not of the call: customer, employee, carrier, supplier, maker, card, branch.
        {{tpFilial, tpCartao, tpFabricante, tpTransportador, tpFuncionario, tpCliente, tpCredor},
         {"C", "U", "P", "F", "T", "I"}},
        {{tpFabricante, tpCliente}, {"C", "F"}},
    };
    for (const auto& c : casos)
        EXPECT_EQ(letrasTiposPessoas(c.tipos), c.letras) << c.letras.join(QLatin1Char(',')).toStdString();
}

TEST(LetrasTiposPessoa, LeituraEGravacaoDaLetra)
{
    using zv::dominio::letraTipoPessoa;
    using zv::dominio::tipoPessoaDaLetra;
    const struct {
        const char* letra;
        TTipoPessoa tipo;
    } lidos[] = {
        {"T", tpCartao}, {"F", tpFornecedor}, {"P", tpTransportador}, {"U", tpFuncionario}, {"C", tpCliente}, {"I", tpFilial},
        // Creditors, agreements, an empty letter and a lower-case one read as customers.
        {"D", tpCliente}, {"V", tpCliente}, {"", tpCliente}, {"f", tpCliente},
    };
    for (const auto& c : lidos)
        EXPECT_EQ(tipoPessoaDaLetra(QString::fromLatin1(c.letra)), c.tipo) << c.letra;

    // Every role with a letter writes the letter it reads back as; maker, creditor and patient have none.
    for (TTipoPessoa t : {tpCliente, tpFuncionario, tpFornecedor, tpCartao, tpFilial, tpTransportador}) {
        // Checked first because an empty letter reads as tpCliente: without this line the round
        // trip would pass for the customer even if it had no letter.
        ASSERT_FALSE(letraTipoPessoa(t).isEmpty()) << t;
        EXPECT_EQ(tipoPessoaDaLetra(letraTipoPessoa(t)), t);
    }
    // These cannot join the round trip above: their empty letter would come back as tpCliente.
    for (TTipoPessoa t : {tpFabricante, tpCredor, tpPaciente})
        EXPECT_TRUE(letraTipoPessoa(t).isEmpty()) << t;
}

TEST(Pessoa, CpfCnpjSemBrancosNasPontas)
{
    // Only the ends are stripped: the inner blank of "123 456" and the mask's punctuation stay.
    // Control characters count as blanks too, so U+0001 between two spaces leaves an empty text,
    // where QString::trimmed() would have kept it.
    const struct {
        const char* entrada;
        const char* guardado;
    } casos[] = {
        {"  12345678909  ", "12345678909"},
        {"\t11.222.333/0001-81\r\n", "11.222.333/0001-81"},
        {"123 456", "123 456"},
        {" \x01 ", ""},
        {"", ""},
    };
    for (const auto& c : casos) {
        TPessoa p;
        p.setCPF_CNPJ(QString::fromLatin1(c.entrada));
        EXPECT_EQ(p.CPF_CNPJ(), QString::fromLatin1(c.guardado)) << c.entrada;
    }
}

TEST_F(PessoaModelo, PessoaVaziaETelefonesNaPrimeiraLeitura)
{
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone, nrDDD) VALUES (1, 30, '33330000', '19')"));

    TPessoa p;
    // Fatal on failure, because the next lines dereference the optional.
    ASSERT_TRUE(p.pessoaFisicaJuridica().has_value()) << "a parte física/jurídica existe, vazia";
    EXPECT_TRUE(p.pessoaFisicaJuridica()->dsCPF().isEmpty());
    EXPECT_TRUE(p.pessoaFisicaJuridica()->CGC().isEmpty());
    EXPECT_FALSE(p.pessoaFisicaJuridica()->dtNascimento().isValid());
    EXPECT_FALSE(p.endereco().has_value());
    EXPECT_FALSE(p.regiao().has_value());
    EXPECT_EQ(p.tipoPessoa(), tpCliente);
    EXPECT_EQ(p.codigo(), 0);
    EXPECT_TRUE(p.nome().isEmpty());
    EXPECT_FALSE(p.telefonesCarregados()) << "nenhuma lista de telefones antes da leitura";

    // A descendant's own constructor creates no natural/legal part.
    EXPECT_FALSE(TFuncionario().pessoaFisicaJuridica().has_value());
    EXPECT_FALSE(TFuncionario(5, QStringLiteral("ANA")).pessoaFisicaJuridica().has_value());

    // First read loads the person's phones; later reads keep the same list without a query.
    p.setcodigo(30);
    ASSERT_EQ(p.telefones().size(), 1);
    EXPECT_TRUE(p.telefonesCarregados());
    EXPECT_EQ(p.telefones()[0].numero(), QStringLiteral("33330000"));
    // With this row the table holds two phones for person 30, so a size still at 1 shows that the
    // second read ran no new query.
    sql(QStringLiteral("INSERT INTO Telefone (cdTelefone, cdPessoa, nmTelefone) VALUES (2, 30, '44440000')"));
    EXPECT_EQ(p.telefones().size(), 1);

    // A list set by hand is kept as it is.
    TPessoa outra;
    outra.setcodigo(30);
    // An empty list also counts as set: two rows exist for code 30 by now, and a load would have
    // returned them.
    outra.settelefones({});
    EXPECT_TRUE(outra.telefones().isEmpty());
}

TEST_F(PessoaModelo, RegiaoPorCodigo)
{
    // Code 4 has a row with a NULL description and code 5 has no row: the first answers a region
    // with an empty text, the second answers nullopt.
    sql(QStringLiteral("INSERT INTO Regiao (cdRegiao, dsRegiao) VALUES (3, 'ZONA NORTE'), (4, NULL)"));
    const auto r = TNegRegiao::GetRegiao(3);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->cdRegiao(), 3);
    EXPECT_EQ(r->dsRegiao(), QStringLiteral("ZONA NORTE"));
    ASSERT_TRUE(TNegRegiao::GetRegiao(4));
    EXPECT_TRUE(TNegRegiao::GetRegiao(4)->dsRegiao().isEmpty());
    EXPECT_EQ(TNegRegiao::GetRegiao(5), std::nullopt);
}

TEST_F(PessoaModelo, TiposDeCliente)
{
    EXPECT_TRUE(TNEGTipoCliente::getListaTiposCliente().isEmpty());
    sql(QStringLiteral("INSERT INTO TpCliente (cdCodigo, nmTipo) VALUES (1, 'VAREJO'), (2, 'ATACADO'), (3, 'GOVERNO')"));
    QStringList nomes;
    QList<int> codigos;
    for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente()) {
        nomes << t.tipo();
        codigos << t.codigo();
    }
    // Sorted by name, not by code: ATACADO (2), GOVERNO (3), VAREJO (1). The list of codes shows
    // that each name kept its own.
    EXPECT_EQ(nomes, QStringList({"ATACADO", "GOVERNO", "VAREJO"}));
    EXPECT_EQ(codigos, QList<int>({2, 3, 1}));

    const TDOMTipoCliente varejo = TNEGTipoCliente::getTipoCliente(1);
    EXPECT_EQ(varejo.codigo(), 1);
    EXPECT_EQ(varejo.tipo(), QStringLiteral("VAREJO"));
    // A code without a row still answers a type: code 0 and an empty name.
    const TDOMTipoCliente nenhum = TNEGTipoCliente::getTipoCliente(42);
    EXPECT_EQ(nenhum.codigo(), 0);
    EXPECT_TRUE(nenhum.tipo().isEmpty());
}
