// The look-ups of the screens that pick one record by a text a user types or a file carries (a
// product by its reference's beginning, a customer by a piece of the nickname, a customer of the
// branch exchange by name or document, a supplier of the product screen by name): the record of
// exactly that text first, one alike but for case and accents (or, for a typed piece, the first in
// the list's order) only when none is, and of several alike the smaller code, the same on both
// engines. The rows go in with the larger code first, so an answer taken in the order the engine
// keeps them would be the other one.
#include "TesteBanco.h"

#include "domain/pessoas/Cliente.h"
#include "people/filiais/TrocaClientes.h"
#include "platform/db/Consulta.h"
#include "products/tela/ConsultasPaginas.h"
#include "purchasing/cotacao/SelecaoProdutos.h"
#include "sales/saida/LojaSaida.h"
#include "stock/movimento/ExtratoProduto.h"

#include <functional>
#include <gtest/gtest.h>

using zv::teste::TesteBanco;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class IdentificacaoConsultas : public TesteBanco {
protected:
    void insere(const char* tabela, const QList<std::pair<QString, QVariant>>& valores) { zv::teste::insere(db(), u(tabela), valores); }

    void produto(int codigo, const char* referencia)
    {
        insere("Produto", {{"cdProduto", codigo}, {"nmProduto", u("PRODUTO %1").arg(codigo)}, {"dsReferencia", u(referencia)},
                           {"dsAtivo", u("S")}});
    }
    // A person of kind `ser` ("C" customer, "F" supplier) with its address, natural (with a CPF and a
    // nickname) or legal, and the row of its role.
    void pessoa(int codigo, const char* nome, const char* ser, const char* cpf = "", const char* apelido = "")
    {
        insere("Pessoa", {{"cdPessoa", codigo}, {"nmPessoa", u(nome)}, {"Ser", u(ser)}, {"Existir", u("F")}, {"dsAtivo", u("S")}});
        insere("P_Fisica", {{"cdPessoa", codigo}, {"dsCpf", u(cpf)}, {"dsNaturalidade", u(apelido)}});
        insere("Endereco", {{"cdPessoa", codigo}, {"nmLogradouro", u("RUA UM")}, {"dsUf", u(*ser == 'C' ? "SE" : "BA")}});
        insere(*ser == 'C' ? "Cliente" : "Fornecedor", {{"cdPessoa", codigo}});
    }
};

} // namespace

TEST_F(IdentificacaoConsultas, ExatoPrimeiroDepoisDobradoEDesempatePeloCodigo)
{
    // References of one product in capitals, one in small letters, one longer.
    produto(12, "AB-1");
    produto(11, "ab-1");
    produto(10, "AB-10");
    // Customers named alike, two holders of one CPF, nicknames alike.
    pessoa(31, "Jose Silva", "C", "52998224725", "Zé");
    pessoa(30, "JOSÉ SILVA", "C", "52998224725", "ZÉCA");
    pessoa(32, "ANA PAULA", "C", "11144477735", "zé");
    // Suppliers named alike.
    pessoa(41, "Distribuidora Água", "F");
    pessoa(40, "DISTRIBUIDORA AGUA", "F");

    const auto extrato = [this](const char* t) { return zv::estoque::produtoPorReferencia(db(), u(t)).value_or(-1); };
    const auto cotacao = [this](const char* t) { return zv::compras::produtoPorReferencia(db(), u(t)); };
    const auto apelido = [](const char* t) {
        const auto p = zv::vendas::loja::clientePorApelido(u(t));
        return p ? p->cdPessoa : -1;
    };
    const auto cliente = [](const char* nome, const char* documento) {
        TCliente c;
        c.setnome(u(nome));
        c.setisPessoaFisica(true);
        c.setCPF_CNPJ(u(documento));
        const auto chave = *documento ? zv::cadastros::filiais::ChaveCliente::CPF_CNPJ : zv::cadastros::filiais::ChaveCliente::Nome;
        return zv::cadastros::filiais::localizarCliente(c, chave);
    };
    const auto porNome = [&cliente](const char* t) { return cliente(t, ""); };
    const auto porCpf = [&cliente](const char* t) { return cliente("", t); };
    const auto fornecedor = [this](const char* t) {
        const auto f = zv::cadprodutos::fornecedorPorNome(db(), u(t), 0);
        return f ? f->first : -1;
    };
    const struct {
        const char* busca;
        std::function<int(const char*)> procura;
        const char* texto;
        int esperado;
    } casos[] = {
        {"extrato: a referência inteira", extrato, "ab-1", 11},
        {"extrato: a outra referência inteira", extrato, "AB-1", 12},
        {"extrato: o começo noutra caixa, a primeira da lista", extrato, "Ab-1", 12},
        {"extrato: só uma começa assim, noutra caixa", extrato, "ab-10", 10},
        {"extrato: o % digitado", extrato, "%-10", 10},
        {"extrato: nenhuma", extrato, "XY", -1},
        {"cotação: a referência inteira", cotacao, "ab-1", 11},
        {"cotação: o começo noutra caixa", cotacao, "ab-10", 10},
        {"cotação: nenhuma", cotacao, "XY", 0},
        {"apelido exato", apelido, "Zé", 31},
        {"apelido exato (o outro)", apelido, "zé", 32},
        {"apelido em parte: o primeiro pelo nome", apelido, "ZE", 32},
        {"apelido em parte, só um", apelido, "ca", 30},
        {"troca de filiais: nome exato", porNome, "Jose Silva", 31},
        {"troca de filiais: o outro nome exato", porNome, "JOSÉ SILVA", 30},
        {"troca de filiais: nome dobrado, o menor código", porNome, "jose silva", 30},
        {"troca de filiais: CPF de dois titulares, o menor código", porCpf, "52998224725", 30},
        {"produto: fornecedor exato", fornecedor, "Distribuidora Água", 41},
        {"produto: fornecedor dobrado, o menor código", fornecedor, "distribuidora agua", 40},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.procura(c.texto), c.esperado) << c.busca << ": " << c.texto;
}
