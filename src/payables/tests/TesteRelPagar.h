#pragma once
#include "TesteTelaPagar.h"

// The payables report's documents, due in March and April 2024 (cost type 5 "Despesas gerais"
// unless told): 4711 of Fornecedor Alfa (50,00 open on 31/03, 50,00 with 20,00 paid on 30/04),
// 4712 of Fornecedor Beta (30,00 paid on 31/03, "ALUGUEL DE MARÇO"), 4713 of Alfa under "Fretes"
// (24, group 1 "TRANSPORTE") sent to accounting (15/03), 4715 of the sundry creditor 22 (10/04),
// 4714 of Alfa owed through the card 40 (20/03), and a receivable 9000 that never shows.
class TesteRelPagar : public TesteTelaPagar {
protected:
    void SetUp() override
    {
        TesteTelaPagar::SetUp();
        credor(22, u("Credor Diversos"), u("D"));
        insere(u("GpCusto"), {{"cdCusto", 1}, {"dsCusto", u("TRANSPORTE")}});
        insere(u("GpCusto"), {{"cdCusto", 2}, {"dsCusto", u("ESCRITORIO")}});
        sql(u("UPDATE TpLancto SET cdCusto = 1 WHERE cdTipo = 24"));
        insere(u("TpLancto"), {{"cdTipo", 7}, {"dsCusto", u("Vendas")}, {"dsStatus", u("C")}, {"dsAtivo", u("S")}});
        documento(u("4711"), 20, {{"50,00", "0", QDate(2024, 3, 31)}, {"50,00", "20,00", QDate(2024, 4, 30)}});
        documento(u("4712"), 21, {{"30,00", "30,00", QDate(2024, 3, 31), QDate(2024, 3, 31)}});
        sql(u("UPDATE Parcela SET dsObservacao = :o WHERE dsLancamento = '4712'"), {{"o", u("ALUGUEL DE MARÇO")}});
        documento(u("4713"), 20, {{"40,00", "0", QDate(2024, 3, 15)}}, {{u("cdTipo"), 24}, {u("dsDocContabil"), u("S")}});
        documento(u("4714"), 20, {{"25,00", "0", QDate(2024, 3, 20)}}, {{u("cdConvenio"), 40}});
        documento(u("4715"), 22, {{"10,00", "0", QDate(2024, 4, 10)}});
        documento(u("9000"), 20, {{"99,00", "0", QDate(2024, 3, 20)}}, {{u("cdTipo"), 7}});
    }
};
