/*
 * Checks the report of settlements made through a bank account at two levels: rows read straight
 * from the query, and the preview opened from the receivables print page. The fixture lays five
 * March 2024 settlements over the data of its base class. A filter goes through
 * montaConsultaContasBancarias, leContasBancarias runs the result, and the tests compare the rows
 * in order of payment date. The last test adds settlements dated after the fixture's, so that
 * receipts covering several instalments can be totalled apart.
 */
#include "TesteRelReceber.h"
#include "PreviaRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "receivables/RegistroReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/relatorios/ConsultaContasBancarias.h"
#include "receivables/relatorios/FormRelMovimentacaoConta.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

using namespace zv::receber;
using namespace zv::teste;

namespace {

// Settlements through the bank account 12345 (bank 1, branch 321) of March 2024: ANA's first
// instalment by bank slip, CARLOS's by cheque, BRUNO's in cash, VISA's card document by card
// deposit, and a supplier's payable by bank slip (cost-centre group 9).
class ContasBancarias : public TesteRelReceber {
protected:
    // The base SetUp must come first: launches 100, 200, 300 and 400 are settled here but not
    // created here.
    void SetUp() override
    {
        TesteRelReceber::SetUp();
        insere(u("Banco"), {{"cdBanco", 1}, {"nmBanco", u("BANCO DO BRASIL")}});
        insere(u("Conta"), {{"cdConta", 1}, {"cdBanco", 1}, {"nrConta", u("12345")}, {"nrAgencia", 321}, {"ativo", 1}});
        pessoa(60, u("FORNECEDOR UM"), u("F"));
        insere(u("TpLancto"), {{"cdTipo", 3}, {"dsCusto", u("Compras")}, {"dsStatus", u("D")}, {"cdCusto", 9}});
        // P1 is of type 3, whose cdCusto is 9; the case "Compras | 9" finds it through that link.
        documento(u("P1"), 60, u("D"), 3, {{"90", "90", QDate(2024, 3, 12), QDate(2024, 3, 12)}});
        baixa(7, u("100"), 10, u("E"), u("100-1/2"), "1000", u("Dupl Banco"), QDate(2024, 3, 14));
        baixa(8, u("300"), 12, u("E"), u("300-1/1"), "100", u("Ch a Vista"), QDate(2024, 3, 18));
        // Paid inside the period and with a bank movement like the others, so the means "Dinheiro"
        // is what sets launch 200 apart and keeps it off the report.
        baixa(9, u("200"), 11, u("E"), u("200-1/1"), "300", u("Dinheiro"), QDate(2024, 3, 10));
        baixa(10, u("400"), 10, u("B"), u("400-1/1"), "250", u("Depóst Cartão"), QDate(2024, 3, 16));
        baixa(11, u("P1"), 60, u("D"), u("P1-1/1"), "90", u("Dupl Banco"), QDate(2024, 3, 12));
    }
    // One settlement: its cash row, bank movement and receipt item, and the instalment's payment date.
    void baixa(int recibo, const QString& lancamento, int pessoa, const QString& status, const QString& documento,
               const char* valor, const QString& meio, QDate pagamento)
    {
        // The receipt number ties the three rows together; MovConta holds it twice, as a number in
        // cdlancto and as text in nrRecibo.
        insere(u("Caixa"), {{"nrRecibo", recibo}, {"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status},
                            {"vlValor", dinheiro(valor)}, {"dsExtenso", meio}});
        insere(u("MovConta"), {{"cdlancto", recibo}, {"nrConta", u("12345")}, {"nrRecibo", QString::number(recibo)},
                               {"vlValor", dinheiro(valor)}, {"dstipo", u("C")}});
        insere(u("IteRecibo"), {{"nrRecibo", recibo}, {"dsLancamento", lancamento}, {"dsDocumento", documento}, {"vlPagamento", dinheiro(valor)}});
        // The instalment is found by document number alone, so a number used in two launches would
        // date both. The period filter and the row order rest on this date.
        zv::db::executa(db(), u("UPDATE Parcela SET dtPagamento = :d WHERE dsDocumento = :doc"), {{"d", pagamento}, {"doc", documento}});
    }
    // Returns the launch numbers in row order, neither sorted nor made unique, so a comparison
    // also catches a wrong order or a repeated line.
    QStringList lancamentos(const FiltroContasBancarias& f)
    {
        const zv::rel::Dados d = leContasBancarias(db(), montaConsultaContasBancarias(f));
        QStringList r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << d.valor(i, u("dslancamento")).toString();
        return r;
    }
};

// The filter positions of each form: receivables 1 debtor, 2 card, 5 observation, 8 bank; payables
// 1 creditor, 2 cost-centre group, 5 bank. Cash settlements never print; values are bound.
TEST_F(ContasBancarias, PosicoesDoFiltroPorFormulario)
{
    struct Caso {
        const char* nome;
        bool pagar;
        int filtro;
        const char* valor;
        QStringList esperado;
    };
    const Caso casos[] = {
        {"receber sem filtro", false, 0, "", {u("100"), u("400"), u("300")}},
        {"devedor", false, 1, "CARLOS CLIENTE | 12", {u("300")}},
        {"cartão", false, 2, "VISA | 50", {u("400")}},
        {"todos os cartões", false, 2, "(Todos)", {u("400")}},
        {"observação", false, 5, "%cheque%", {u("100")}},
        {"observação com aspas", false, 5, "x' OR '1'='1", {}},
        {"banco do receber (8)", false, 8, "1 - BANCO DO BRASIL", {u("100"), u("400"), u("300")}},
        {"cofre", false, 8, "200 - COFRE", {}},
        {"banco na posição 5 do receber é observação", false, 5, "1 - BANCO DO BRASIL", {}},
        {"pagar sem filtro", true, 0, "", {u("P1")}},
        {"grupo de custo do pagar", true, 2, "Compras | 9", {u("P1")}},
        {"outro grupo", true, 2, "Outros | 8", {}},
        {"banco do pagar (5)", true, 5, "1 - BANCO DO BRASIL", {u("P1")}},
        {"credor", true, 1, "FORNECEDOR UM | 60", {u("P1")}},
    };
    for (const Caso& c : casos) {
        FiltroContasBancarias f;
        f.contasPagar = c.pagar;
        f.filtro = c.filtro;
        f.valor = u(c.valor);
        f.inicial = QDate(2024, 3, 1);
        f.final = QDate(2024, 3, 31);
        EXPECT_EQ(lancamentos(f), c.esperado) << c.nome;
    }
    FiltroContasBancarias f;
    f.inicial = QDate(2024, 3, 1);
    f.final = QDate(2024, 3, 31);
    // The list holds the cost-centre groups to accept: 2 alone lets no launch through, and adding
    // 1 brings back the three receivables, so matching one entry is enough.
    f.centrosCusto = {2};
    EXPECT_TRUE(lancamentos(f).isEmpty());
    f.centrosCusto = {1, 2};
    EXPECT_EQ(lancamentos(f).size(), 3);
}

// From the receivables print page: "Recebidas c Nº Conta Bancária" previews the report; the cheque
// line shows its bank but no branch or account; the means read as the report names them.
TEST_F(ContasBancarias, ImpressaoPelaPaginaDoReceber)
{
    auto& linha = EstadoLogin().Permissoes[0];
    linha[0] = u("26");
    for (int i = 1; i <= 6; ++i)
        linha[i] = u("X");
    zv::receber::registraTelas();
    TFrmReceber t;
    anexaRelatoriosReceber(&t);
    t.mostra();
    processa();
    t.PgControl->setCurrentWidget(t.TbsRelatorio);
    processa();
    // Choosing this report must also put the order at index 2 and RadioGroup2 at index 0, and lock
    // RGRelatorio.
    clica(acha<QRadioButton>(&t, u("RgTipoItem3")));
    EXPECT_EQ(t.RGOrdem->ItemIndex(), 2);
    EXPECT_EQ(t.RadioGroup2->ItemIndex(), 0);
    EXPECT_FALSE(t.RGRelatorio->isEnabled());
    t.DtInicial->setDate(QDate(2024, 3, 1));
    t.DtFinal->setDate(QDate(2024, 3, 31));
    const auto m = previa([&] { clica(t.BtnMdImprimir); }, u("contas_bancarias.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(u("QRLabel8")), QStringList{u("Relatório de contas Recebidas no período de 01/03/2024 a 31/03/2024")});
    // The lines follow the payment dates, and the stored "Dupl Banco" and "Depóst Cartão" print as
    // "Duplicata" and "Depósito". The outer parentheses keep the commas of the list from splitting
    // the macro's arguments.
    EXPECT_EQ(m->textosDe(u("QRDBExtenso")), (QStringList{u("Duplicata"), u("Depósito"), u("Ch a Vista")}));
    EXPECT_EQ(m->textosDe(u("QRLblBanco")).value(2), u("1 - BANCO DO BRASIL"));
    EXPECT_EQ(m->textosDe(u("QRDBAgencia")), (QStringList{u("321"), u("321")}));
    EXPECT_EQ(m->textosDe(u("QRLblListados")), QStringList{u("3")});
    // 1.000,00 + 250,00 + 100,00; the 300,00 paid in cash is left out.
    EXPECT_EQ(m->textosDe(u("QRLblTotal")), QStringList{u("1.350,00")});
    fotoPagina(*m, 0, u("contas_bancarias_pagina.png"));
    // The button must be usable again after the preview, since the next part clicks it a second
    // time.
    EXPECT_TRUE(t.BtnMdImprimir->isEnabled());

    // Nothing in the period.
    t.DtInicial->setDate(QDate(2023, 1, 1));
    t.DtFinal->setDate(QDate(2023, 1, 31));
    EXPECT_EQ(previa([&] { clica(t.BtnMdImprimir); }, {}), nullptr);
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().texto, u("Não existem dados para esse período."));
    EXPECT_EQ(mensagens().registros().back().titulo, u("Aviso"));
    retiraTelasReceber();
}

// One bank-slip settlement of 250,00 for three installments of two launches (paid on two days),
// and a cheque of 60,00 for two installments of 30,00: each installment is one line with what it
// received, and "Total" is the money that came through the bank, not one cash row per installment.
TEST_F(ContasBancarias, UmaBaixaDeVariasParcelasContaCadaParcelaUmaVez)
{
    documento(u("700"), 10, u("E"), 1, {{"100", "0", QDate(2024, 3, 20)}, {"100", "0", QDate(2024, 3, 21)}});
    documento(u("800"), 10, u("E"), 1, {{"50", "0", QDate(2024, 3, 20)}});
    documento(u("900"), 12, u("E"), 1, {{"30", "0", QDate(2024, 3, 22)}, {"30", "0", QDate(2024, 3, 22)}});
    // Receipt 12 also settles launch 800, yet its cash row names just 700; the link to 800 is in
    // the receipt items.
    insere(u("Caixa"), {{"nrRecibo", 12}, {"dsLancamento", u("700")}, {"cdPessoa", 10}, {"dsStatus", u("E")},
                        {"vlValor", dinheiro("250")}, {"dsExtenso", u("Dupl Banco")}});
    insere(u("Caixa"), {{"nrRecibo", 13}, {"dsLancamento", u("900")}, {"cdPessoa", 12}, {"dsStatus", u("E")},
                        {"vlValor", dinheiro("60")}, {"dsExtenso", u("Ch a Vista")}});
    for (int recibo : {12, 13})
        insere(u("MovConta"), {{"cdlancto", recibo}, {"nrConta", u("12345")}, {"nrRecibo", QString::number(recibo)},
                               {"vlValor", dinheiro(recibo == 12 ? "250" : "60")}, {"dstipo", u("C")}});
    // Receipt 12 splits into 100 + 100 + 50 = 250 and receipt 13 into 30 + 30 = 60. The second
    // instalment of 700 is paid a day later, which puts 800 between the two lines of 700.
    const struct { int recibo; const char* lancamento; const char* documento; const char* valor; QDate pago; } itens[] = {
        {12, "700", "700-1/2", "100", QDate(2024, 3, 20)}, {12, "700", "700-2/2", "100", QDate(2024, 3, 21)},
        {12, "800", "800-1/1", "50", QDate(2024, 3, 20)}, {13, "900", "900-1/2", "30", QDate(2024, 3, 22)},
        {13, "900", "900-2/2", "30", QDate(2024, 3, 22)}};
    for (const auto& i : itens) {
        insere(u("IteRecibo"), {{"nrRecibo", i.recibo}, {"dsLancamento", u(i.lancamento)}, {"dsDocumento", u(i.documento)},
                                {"vlPagamento", dinheiro(i.valor)}});
        zv::db::executa(db(), u("UPDATE Parcela SET dtPagamento = :d WHERE dsDocumento = :doc"), {{"d", i.pago}, {"doc", u(i.documento)}});
    }
    FiltroContasBancarias f;
    // Starting on the 19th leaves out the fixture's settlements, the last of which is dated the
    // 18th.
    f.inicial = QDate(2024, 3, 19);
    f.final = QDate(2024, 3, 31);
    const zv::rel::Dados d = leContasBancarias(db(), montaConsultaContasBancarias(f));
    QStringList linhas;
    zv::Currency total;
    for (int i = 0; i < d.quantidade(); ++i) {
        linhas << d.valor(i, u("dslancamento")).toString() + u("|") + zv::Currency::deVariant(d.valor(i, u("Valor"))).formata(2);
        total += zv::Currency::deVariant(d.valor(i, u("Valor")));
    }
    EXPECT_EQ(linhas, (QStringList{u("700|100,00"), u("800|50,00"), u("700|100,00"), u("900|30,00"), u("900|30,00")}));
    // 250,00 + 60,00. Repeating the cash row's value on each line would give 3 x 250,00 + 2 x
    // 60,00 = 870,00.
    EXPECT_EQ(total, zv::Currency::deTexto(u("310,00")));
}

} // namespace
