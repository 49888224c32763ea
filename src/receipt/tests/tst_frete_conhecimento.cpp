// The freight-bill form: its installments, checks and the payment part it answers.
#include "frame/data/Conexoes.h"
#include "TextoTeste.h"
#include "platform/db/Consulta.h"
#include "receipt/frete/FrmFrete.h"
#include "TesteBanco.h"
#include "Tela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

using namespace zv::recebimento;
using zv::teste::moeda;

namespace {

// Turns each installment's value into its formatted text, in list order, so one EXPECT_EQ checks
// the amounts and their order together and a failure prints the whole split.
QStringList valores(const QList<TParcela>& p)
{
    QStringList r;
    for (const TParcela& i : p)
        r << i.valor().formata();
    return r;
}

// Seeds the people, addresses and cost types that the form's lists are built from. SetUp runs
// again for each TEST_F. The seed holds no cost type 24 and no Lancto row, and the tests that
// count those rows start from that.
class Frete : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inserts below go through db().
        TesteBanco::SetUp();
        // Each person exercises one filter: 30 is an active carrier, 31 a carrier with dsAtivo
        // 'N', 40 is neither carrier nor customer, and 20 is the customer. Mode 1 must list one of
        // them and mode 2 three, so a row added here changes both counts.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(30, 'TRANSPORTES RAPIDO', 'P', 'J', 'S'), (31, 'TRANSPORTES PARADO', 'P', 'J', 'N'), "
                           "(40, 'SECRETARIA DA FAZENDA', 'D', 'J', 'S'), (20, 'CLIENTE', 'C', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO Transportadora (cdPessoa) VALUES (30), (31)"));
        // Carrier 30 is the one person in 'PR', so the UF expected in the confirmed freight bill
        // can come from no other address.
        sql(QStringLiteral("INSERT INTO Endereco (cdPessoa, dsUf) VALUES (30, 'PR'), (31, 'SP'), (40, 'SP'), (20, 'SP')"));
        // One debit type (4) and one credit type (7). Type 24 is left out on purpose, so that
        // opening the form in mode 1 has to insert it.
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsAtivo) VALUES (4, 'COMPRAS', 'D', 'S'), (7, 'VENDAS', 'C', 'S')"));
    }
    void sql(const QString& comando) { zv::db::executa(db(), comando); }
    QVariant um(const QString& consulta) { return zv::db::escalar(db(), consulta); }
};

} // namespace

// 100,00 in 3: the cent left over goes on the first installment, so the installments add up to the
// value; documents by the letter sequence, due dates step by the days from the emission.
TEST(FreteParcelas, RestoNaPrimeiraParcela)
{
    const QDate emissao(2026, 3, 16);
    QList<TParcela> p = frete::geraParcelas(QStringLiteral("555"), 3, 30, emissao, moeda("100,00"));
    // 100,00 / 3 rounds to 33,33; the last two take 66,66 and the first takes the rest, 33,34.
    EXPECT_EQ(valores(p), (QStringList{"33,34", "33,33", "33,33"}));
    ASSERT_EQ(p.size(), 3);
    EXPECT_EQ(p[0].documento(), QStringLiteral("555-A"));
    EXPECT_EQ(p[2].documento(), QStringLiteral("555-C"));
    EXPECT_EQ(p[2].parcela(), QStringLiteral("3"));
    EXPECT_EQ(p[0].vencimento(), emissao.addDays(30));
    EXPECT_EQ(p[1].vencimento(), emissao.addDays(60));
    EXPECT_EQ(p[2].vencimento(), emissao.addDays(90));
    // With more installments than cents the first one comes out smaller, not larger: 0,05 / 6
    // rounds up to 0,01, five installments use up the 0,05 and 0,00 is left for the first.
    EXPECT_EQ(valores(frete::geraParcelas(QStringLiteral("1"), 6, 30, emissao, moeda("0,05"))),
              (QStringList{"0,00", "0,01", "0,01", "0,01", "0,01", "0,01"}));
    EXPECT_EQ(valores(frete::geraParcelas(QStringLiteral("1"), 4, 30, emissao, moeda("10,00"))), (QStringList{"2,50", "2,50", "2,50", "2,50"}));
    // A count of zero gives an empty list instead of a division by zero.
    EXPECT_TRUE(frete::geraParcelas(QStringLiteral("1"), 0, 30, emissao, moeda("10,00")).isEmpty());
    p = frete::geraParcelas(QStringLiteral("9"), 25, 1, emissao, moeda("25,00"));
    // The letters do not follow the alphabet to the end: the 24th installment takes Y and the 25th
    // X. Computing the letter as 'A' plus the index would change these documents.
    EXPECT_EQ(p[23].documento(), QStringLiteral("9-Y"));
    EXPECT_EQ(p[24].documento(), QStringLiteral("9-X"));
}

// The form opens in mode 1 with the active carriers and the freight cost type proposed; the cost
// type 24 is inserted when missing and an existing one is never renamed.
TEST_F(Frete, AbreComTransportadorasECentroDeCustoFrete)
{
    TFrmFrete f(nullptr, frete::ModoConhecimento, QStringLiteral("100|10"), moeda("50,00"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lançamento do Conhecimento do Frete no contas a pagar"));
    // Carrier 31 is left out because its dsAtivo is 'N'.
    EXPECT_EQ(f.cbxPessoa->count(), 1);
    EXPECT_EQ(f.cbxPessoa->currentText(), QStringLiteral("TRANSPORTES RAPIDO"));
    EXPECT_EQ(f.CbxCdPessoa->currentText(), QStringLiteral("30"));
    EXPECT_EQ(f.EdtValor->text(), QStringLiteral("50,00"));
    EXPECT_FALSE(f.EdtValor->isEnabled());
    EXPECT_EQ(f.EdtParcelas->text(), QStringLiteral("1"));
    EXPECT_EQ(f.EdtVencto->text(), QStringLiteral("30"));
    EXPECT_EQ(f.CbxCusto->currentText(), QStringLiteral("FRETE"));
    // The seed has no type 24, so finding it here shows that opening the form inserted it.
    EXPECT_EQ(f.EdtCdCusto->text(), QStringLiteral("24"));
    EXPECT_EQ(f.CbxCusto->count(), 2); // debit cost types only
    EXPECT_FALSE(f.RgFinanceiro->isHidden());
    EXPECT_EQ(f.SgParcelas->horizontalHeaderItem(4)->text(), QStringLiteral("Observação"));
    f.resize(760, 430);
    zv::teste::foto(&f, QStringLiteral("frete_conhecimento.png"));

    // Renaming the row before a second form opens shows that the lookup goes by the code 24: a
    // lookup by the name 'FRETE' would miss it and insert or rename a row.
    sql(QStringLiteral("UPDATE TpLancto SET dsCusto = 'FRETES PAGOS' WHERE cdTipo = 24"));
    TFrmFrete outra(nullptr, frete::ModoConhecimento, QStringLiteral("100|10"), moeda("50,00"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto WHERE cdTipo = 24")).toInt(), 1);
    EXPECT_EQ(um(QStringLiteral("SELECT dsCusto FROM TpLancto WHERE cdTipo = 24")).toString(), QStringLiteral("FRETES PAGOS"));
}

// Mode 1 with finance: 3 installments; a due date and an observation typed in the grid are kept,
// the value column cannot be edited; the answer carries the freight bill, nothing is written yet.
TEST_F(Frete, ConhecimentoComParcelasEditadas)
{
    TFrmFrete f(nullptr, frete::ModoConhecimento, QStringLiteral("100|10"), moeda("100,00"));
    f.EdtConhecimento->setText(QStringLiteral("555"));
    f.EdtParcelas->setText(QStringLiteral("3"));
    // Setting the text in code does not move the focus, so the exit handler is called directly; it
    // fills the grid with the three rows.
    f.EdtParcelasExit();
    ASSERT_EQ(f.SgParcelas->rowCount(), 3);
    EXPECT_EQ(f.SgParcelas->item(0, 2)->text(), QStringLiteral("33,34"));
    // Column 2 holds the value, 3 the due date and 4 the observation. A locked value column keeps
    // the sum of the installments equal to the form's value.
    EXPECT_FALSE(f.SgParcelas->item(0, 2)->flags() & Qt::ItemIsEditable);
    EXPECT_TRUE(f.SgParcelas->item(0, 3)->flags() & Qt::ItemIsEditable);
    // Edits the middle row, so a confirmation that generated the rows afresh would lose the date
    // and the text and fail below.
    f.SgParcelas->item(1, 3)->setText(QStringLiteral("20/05/2026"));
    f.SgParcelas->item(1, 4)->setText(QStringLiteral("segunda"));
    // Messages accumulate, so they are cleared first; the comparison with a one-element list then
    // also proves that the confirmation showed nothing else.
    mensagens().limpa();
    f.BtnConfirmarClick();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Conhecimento de frete confirmado com sucesso!")});
    // The answer may be absent, and so may its freight-bill part; the ASSERT stops the test before
    // the next line dereferences either.
    ASSERT_TRUE(f.resultado() && f.resultado()->Conhecimento());
    const TFreteConhecimento& c = *f.resultado()->Conhecimento();
    EXPECT_EQ(c.nrConhecimento(), QStringLiteral("555"));
    EXPECT_EQ(c.cdTransportadora(), 30);
    EXPECT_EQ(c.UF(), QStringLiteral("PR"));
    EXPECT_EQ(c.cdCentroCusto(), 24);
    EXPECT_EQ(c.nrNotaReferenciada(), QStringLiteral("100|10"));
    // 0 is the choice with finance; "Sem Financeiro" answers 1.
    EXPECT_EQ(c.opcaoFinanceiro(), 0);
    EXPECT_EQ(c.nrQtdParcelas(), 3);
    EXPECT_EQ(valores(c.Parcelas()), (QStringList{"33,34", "33,33", "33,33"}));
    EXPECT_EQ(c.Parcelas()[1].vencimento(), QDate(2026, 5, 20));
    EXPECT_EQ(c.Parcelas()[1].observacao(), QStringLiteral("segunda"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Lancto")).toInt(), 0);
}

// An emission date changed after the installments were generated moves them with it: none is
// stored due before the bill was issued.
TEST_F(Frete, EmissaoMudadaDepoisDasParcelasAsGeraDeNovo)
{
    TFrmFrete f(nullptr, frete::ModoConhecimento, QStringLiteral("100|10"), moeda("100,00"));
    f.EdtConhecimento->setText(QStringLiteral("555"));
    f.dtEmissao->setDate(QDate(2026, 3, 16));
    f.EdtParcelas->setText(QStringLiteral("1"));
    f.EdtParcelasExit();
    // 16/03 plus the proposed 30 days is 15/04. The ASSERT fixes the state before the change, so
    // the later date can only come from a new calculation.
    ASSERT_EQ(f.SgParcelas->item(0, 3)->text(), QStringLiteral("15/04/2026"));
    // The exit handler is not called again: changing the date and confirming must be enough to
    // bring the due date to 20/04 + 30 days = 20/05.
    f.dtEmissao->setDate(QDate(2026, 4, 20));
    mensagens().limpa();
    f.BtnConfirmarClick();
    ASSERT_TRUE(f.resultado() && f.resultado()->Conhecimento()) << mensagens().textos().join(u'|').toStdString();
    const TFreteConhecimento& c = *f.resultado()->Conhecimento();
    ASSERT_EQ(c.Parcelas().size(), 1);
    EXPECT_EQ(c.Parcelas()[0].vencimento(), QDate(2026, 5, 20));
}

// The checks in the form's order; a refused confirmation answers nothing.
TEST_F(Frete, RecusasDaConfirmacao)
{
    TFrmFrete f(nullptr, frete::ModoConhecimento, QStringLiteral("100|10"), moeda("30,00"));
    // Clears the messages before each click, so the text returned belongs to this attempt and not
    // to an earlier refusal.
    const auto confirma = [&] {
        mensagens().limpa();
        f.BtnConfirmarClick();
        return mensagens().ultimo();
    };
    // The freight-bill number is still empty here and in the next step, so the expected messages
    // also fix the order: cost type, then carrier, then number.
    f.CbxCusto->setCurrentIndex(-1);
    EXPECT_EQ(confirma(), QStringLiteral("Você não preencheu o centro de custo!"));
    f.CbxCusto->setCurrentIndex(f.CbxCusto->findText(QStringLiteral("FRETE")));
    f.cbxPessoa->setCurrentIndex(-1);
    EXPECT_EQ(confirma(), QStringLiteral("Você não selecionou a transportadora!"));
    f.cbxPessoa->setCurrentIndex(0);
    EXPECT_EQ(confirma(), QStringLiteral("Você não preencheu o campo conhecimento!"));
    f.EdtConhecimento->setText(QStringLiteral("77"));
    // Builds the grid directly, so that row 0 exists before its date is overwritten.
    f.MontaParcelas();
    f.SgParcelas->item(0, 3)->setText(QStringLiteral("31/02/2026"));
    EXPECT_EQ(confirma(), QStringLiteral("31/02/2026 é uma data inválida!"));
    EXPECT_FALSE(f.resultado().has_value());
    // "Sem Financeiro": no installments, no date check.
    f.RgFinanceiro->setCurrentIndex(1);
    // Changing the index in code is followed by a direct call of the click handler, which empties
    // the grid. The invalid date goes with the rows, so the same form can now be confirmed.
    f.RgFinanceiroClick();
    EXPECT_EQ(f.SgParcelas->rowCount(), 0);
    EXPECT_EQ(confirma(), QStringLiteral("Conhecimento de frete confirmado com sucesso!"));
    ASSERT_TRUE(f.resultado() && f.resultado()->Conhecimento());
    EXPECT_EQ(f.resultado()->Conhecimento()->opcaoFinanceiro(), 1);
    EXPECT_TRUE(f.resultado()->Conhecimento()->Parcelas().isEmpty());
}

// Mode 2 (ICMS ST): creditors, no "Lançar" choice; a confirmation before any generation still
// carries its installments, adding up to the value.
TEST_F(Frete, SubstitutoSemGerarAntes)
{
    TFrmFrete f(nullptr, frete::ModoSubstituto, QStringLiteral("100|10"), moeda("10,00"));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Lançamento do ICMS SUBSTITUTO no contas a pagar"));
    EXPECT_TRUE(f.RgFinanceiro->isHidden());
    EXPECT_EQ(f.LblConhecimento->text(), QStringLiteral("Lançamento"));
    EXPECT_EQ(f.cbxPessoa->count(), 3); // every person with an address but customers
    // Opening in this mode leaves TpLancto alone; the insertion of type 24 belongs to mode 1.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM TpLancto WHERE cdTipo = 24")).toInt(), 0);
    f.cbxPessoa->setCurrentIndex(f.cbxPessoa->findText(QStringLiteral("SECRETARIA DA FAZENDA")));
    f.CbxCusto->setCurrentIndex(f.CbxCusto->findText(QStringLiteral("COMPRAS")));
    f.EdtConhecimento->setText(QStringLiteral("ST1"));
    // The exit handler is deliberately not called, so the grid has not been built for three
    // installments and the confirmation has to generate them itself.
    f.EdtParcelas->setText(QStringLiteral("3"));
    mensagens().limpa();
    f.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Lançamento do ICMS Substituto confirmado com sucesso!"));
    ASSERT_TRUE(f.resultado() && f.resultado()->ICMSSubstituto());
    const TICMSSubstituto& s = *f.resultado()->ICMSSubstituto();
    EXPECT_EQ(s.cdCredor(), 40);
    EXPECT_EQ(s.dsLancamento(), QStringLiteral("ST1"));
    EXPECT_EQ(s.cdCentroCusto(), 4);
    // 10,00 / 3 follows the same rule as the freight bill: 3,33 twice and the remaining 3,34
    // first.
    EXPECT_EQ(valores(s.Parcelas()), (QStringList{"3,34", "3,33", "3,33"}));
    EXPECT_EQ(s.Parcelas()[0].documento(), QStringLiteral("ST1-A"));
}
