#pragma once
#include "TesteReceber.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/db/Relogio.h"
#include "receivables/RegistroReceber.h"

// The receivables reports' data: three customers (one a company with its legal name), a card, two
// receivable cost centres and, for March 2024 with the run date fixed on the 15th:
//   "100" ANA (centre 1): 1.000,00 due 14/03 (overdue, observation "Pago em CHEQUE"), 500,00 due 15/03;
//   "200" BRUNO (centre 2): 300,00 due 05/03 settled on 10/03;
//   "300" CARLOS (centre 1): 400,00 due 20/03, 100,00 received;
//   "400" ANA's card document owed by VISA (50): 250,00 due 16/03;
//   "500" ANA's store credit ("Y"): 80,00 due 12/03.
class TesteRelReceber : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        m_dataAnterior = zv::db::Relogio::dataExecucao();
        zv::db::Relogio::fixaDataExecucao(QDate(2024, 3, 15));
        pessoa(10, u("ANA CLIENTE"));
        pessoa(11, u("BRUNO FANTASIA"));
        pessoa(12, u("CARLOS CLIENTE"));
        pessoa(50, u("VISA"), u("T"));
        zv::db::executa(db(), u("UPDATE Pessoa SET Existir = 'J' WHERE cdPessoa = 11"));
        insere(u("P_Juridica"), {{"cdPessoa", 11}, {"CGC", u("12345678000190")}, {"nmRazao", u("BRUNO COMERCIO LTDA")}});
        insere(u("P_Fisica"), {{"cdPessoa", 12}, {"dsCpf", u("12345678909")}});
        insere(u("TpCliente"), {{"cdCodigo", 1}, {"nmTipo", u("Varejo")}});
        for (int c : {10, 11, 12})
            insere(u("Cliente"), {{"cdPessoa", c}, {"cdCodigo", c == 12 ? 1 : 2}});
        centroCusto(1, u("Vendas"));
        centroCusto(2, u("Serviços"));
        documento(u("100"), 10, u("E"), 1, {{"1000", "0", QDate(2024, 3, 14)}, {"500", "0", QDate(2024, 3, 15)}});
        documento(u("200"), 11, u("E"), 2, {{"300", "300", QDate(2024, 3, 5), QDate(2024, 3, 10)}});
        documento(u("300"), 12, u("E"), 1, {{"400", "100", QDate(2024, 3, 20)}}, {{u("cdComissao"), 40}});
        documento(u("400"), 10, u("B"), 1, {{"250", "0", QDate(2024, 3, 16)}}, {{u("cdConvenio"), 50}});
        documento(u("500"), 10, u("Y"), 1, {{"80", "0", QDate(2024, 3, 12)}});
        zv::db::executa(db(), u("UPDATE Parcela SET dsObservacao = :o WHERE dsDocumento = '100-1/2'"),
                        {{"o", u("Pago em CHEQUE")}});
    }
    void TearDown() override
    {
        zv::db::Relogio::fixaDataExecucao(m_dataAnterior);
        TesteReceber::TearDown();
    }
    // Undoes zv::receber::registraTelas(): every screen it registers and its hooks.
    static void retiraTelasReceber()
    {
        for (const char* item : {"MiReceber", "DoFinanceiro1", "miCredito"})
            registraTela(QString::fromLatin1(item), {});
        zv::receber::retiraGanchos();
    }
    QDate m_dataAnterior;
};
