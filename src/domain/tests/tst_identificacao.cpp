// The look-ups that name one record by a stored text (a description, a name, a document number):
// the record named exactly so first, one named alike but for case and accents only when none is,
// and of several alike the smallest code, the same on both engines. The rows go in with the larger
// code first, so an answer taken in the order the engine keeps them would be the other one.
#include "domain/pessoas/DAOEndereco.h"
#include "domain/pessoas/NEGPEssoa.h"
#include "domain/pessoas/NegCentroCusto.h"
#include "domain/produtos/NEGProduto.h"
#include "TesteDominio.h"

#include <functional>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

QString u(const char* texto) { return QString::fromUtf8(texto); }

class Identificacao : public TesteDominio {
protected:
    void pessoa(int codigo, const char* nome, const char* cpf = nullptr, const char* cnpj = nullptr)
    {
        insere("Pessoa", {{"cdPessoa", codigo}, {"nmPessoa", u(nome)}, {"Ser", u("C")}, {"Existir", u(cnpj ? "J" : "F")},
                          {"dsAtivo", u("S")}});
        if (cpf)
            insere("P_Fisica", {{"cdPessoa", codigo}, {"dsCpf", u(cpf)}});
        if (cnpj)
            insere("P_Juridica", {{"cdPessoa", codigo}, {"CGC", u(cnpj)}});
    }
    void produto(int codigo, const char* nome)
    {
        insere("Produto", {{"cdProduto", codigo}, {"nmProduto", u(nome)}, {"dsAtivo", u("S")}, {"dsCodTributacao", u("01")},
                           {"dsUnidade", u("UN")}, {"dsTIPO_ITEM", u("00")}, {"tipoComposicao", 0}});
        insere("ItePromocao", {{"cdProduto", codigo}, {"dsPromocao", u("N")}, {"vlPreco", 0}, {"vlAtacado", 0}});
    }
};

} // namespace

TEST_F(Identificacao, ExatoPrimeiroDobradoSoSemExatoEDesempatePeloCodigo)
{
    // Two cost centres of other kinds, "Água" registered after "AGUA" under a larger code.
    insere("TpLancto", {{"cdTipo", 2}, {"dsCusto", u("Água")}, {"dsStatus", u("C")}, {"dsAtivo", u("S")}});
    insere("TpLancto", {{"cdTipo", 1}, {"dsCusto", u("AGUA")}, {"dsStatus", u("D")}, {"dsAtivo", u("S")}});
    // Two persons named alike but for case and accents; two holders of one CPF and of one CNPJ.
    pessoa(30, "JOSÉ SILVA");
    pessoa(31, "Jose Silva");
    pessoa(41, "MARIA DUAS", "12345678909");
    pessoa(40, "MARIA UMA", "12345678909");
    pessoa(51, "LOJA DUAS", nullptr, "11222333000181");
    pessoa(50, "LOJA UMA", nullptr, "11222333000181");
    // Neighbourhoods, cities and products named alike.
    insere("Bairro", {{"cdBairro", 61}, {"dsBairro", u("Centro")}});
    insere("Bairro", {{"cdBairro", 60}, {"dsBairro", u("CENTRO")}});
    insere("Municipio", {{"cdMunicipio", u("71")}, {"dsMunicipio", u("São José")}, {"dsUF", u("SC")}});
    insere("Municipio", {{"cdMunicipio", u("70")}, {"dsMunicipio", u("SAO JOSE")}, {"dsUF", u("SP")}});
    sql(u("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1)"));
    sql(u("INSERT INTO Aliquotas (dsCodTributacao, dsFlag, vlValor, nrReducao) VALUES ('01', 'C', 18, 0)"));
    produto(81, "Suco de Uva");
    produto(80, "SUCO DE UVA");

    const auto centro = [](const char* t) { return TNegCentroCusto::GetCentroCustoPorDescricao(u(t)).cdCentroCusto(); };
    const auto nome = [](const char* t) { return TNEGPEssoa::getPessoaPorNome(u(t)).codigo(); };
    const auto documento = [](const char* t) { return TNEGPEssoa::getPessoaPorCPFCNPJ(u(t), {}).codigo(); };
    const auto bairro = [](const char* t) { return TDAOEndereco::GetCdBairro(u(t)); };
    const auto cidade = [](const char* t) { return TDAOEndereco::GetCdMunicipio(u(t)); };
    const auto produto = [](const char* t) {
        const auto p = TNEGProduto::BuscarProdutoPorDescricao(u(t));
        return p ? p->cdProduto() : 0;
    };
    const struct {
        const char* busca;
        std::function<int(const char*)> procura;
        const char* texto;
        int esperado;
    } casos[] = {
        {"centro de custo exato", centro, "Água", 2},
        {"centro de custo exato (o outro)", centro, "AGUA", 1},
        {"centro de custo dobrado: o menor código", centro, "ÁGUA", 1},
        {"centro de custo dobrado em minúsculas", centro, "agua", 1},
        {"centro de custo sem nenhum", centro, "ESGOTO", 0},
        {"pessoa exata", nome, "Jose Silva", 31},
        {"pessoa exata (a outra)", nome, "JOSÉ SILVA", 30},
        {"pessoa dobrada: o menor código", nome, "jose silva", 30},
        {"pessoa sem nenhuma", nome, "JOSE", -1},
        {"CPF de dois titulares: o menor código", documento, "123.456.789-09", 40},
        {"CNPJ de dois titulares: o menor código", documento, "11.222.333/0001-81", 50},
        {"bairro exato", bairro, "Centro", 61},
        {"bairro dobrado: o menor código", bairro, "centro", 60},
        {"cidade exata", cidade, "São José", 71},
        {"cidade exata (a outra)", cidade, "SAO JOSE", 70},
        {"cidade dobrada: o menor código", cidade, "sao josé", 70},
        {"produto exato", produto, "Suco de Uva", 81},
        {"produto exato (o outro)", produto, "SUCO DE UVA", 80},
        {"produto dobrado: o menor código", produto, "suco de úva", 80},
    };
    for (const auto& c : casos)
        EXPECT_EQ(c.procura(c.texto), c.esperado) << c.busca << ": " << c.texto;
}
