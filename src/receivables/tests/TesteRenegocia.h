/*
 * Prepares the data a renegotiation letter draws on and diverts its direct printing into memory.
 * SetUp() swaps the form's shared print function for one that lays out the report and stores the
 * pages in impressos. TearDown() puts the former function back, so the swap lasts for one test.
 */
#pragma once
#include "TesteReceber.h"
#include "frame/session/Configuracao.h"
#include "platform/report/Relatorio.h"
#include "receivables/renegociacao/RelReformulacao2.h"

#include <memory>
#include <vector>

// The renegotiation tests: the store's configuration row, customer 10 with documents, address and
// CPF, supplier 20, charge type 3, and the direct printing caught (each printed report's pages).
class TesteRenegocia : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        zv::configuracao::gravaColunas(db(), {{u("nmEmpresa"), u("LOJA MODELO LTDA")}, {u("dsCGC"), u("12345678000190")},
                                              {u("dsInscricao"), u("2701")}, {u("dsEndereco"), u("RUA DAS FLORES, 10")},
                                              {u("dsCidade"), u("ARACAJU")}, {u("dsUf"), u("SE")}});
        pessoa(10, u("Ana Cliente"));
        insere(u("Cliente"), {{"cdPessoa", 10}});
        insere(u("P_Fisica"), {{"cdPessoa", 10}, {"dsCpf", u("12345678901")}, {"dsIdentidade", u("998877")}});
        // An UPDATE, because pessoa() has already inserted this customer's address row.
        zv::db::executa(db(), u("UPDATE Endereco SET nmLogradouro = 'RUA A', nrNumero = '15', dsBairro = 'CENTRO',"
                                " dsCidade = 'ARACAJU', dsCep = '49000000' WHERE cdPessoa = 10"));
        pessoa(20, u("Fornecedor Um"), u("F"));
        insere(u("TP_COBRANCA"), {{"cdCobranca", 3}, {"dsDescricao", u("Carteira")}});
        // The former function must be saved before the next line overwrites it. The replacement
        // captures this, so it must not stay installed after the fixture is gone.
        m_impressao = TFrmRelReformulacao2::impressaoDireta();
        TFrmRelReformulacao2::impressaoDireta() = [this](zv::rel::Relatorio& r) { impressos.push_back(r.monta()); };
    }
    void TearDown() override
    {
        TFrmRelReformulacao2::impressaoDireta() = m_impressao;
        TesteReceber::TearDown();
    }

    // One entry for each direct print, in printing order.
    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> impressos;

private:
    std::function<void(zv::rel::Relatorio&)> m_impressao;
};
