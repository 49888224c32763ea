#include "TesteBaixaData.h"
#include "frame/shell/RegistroTelas.h"
#include "payables/RegistroPagar.h"
#include "payables/baixadata/Baixa_Data.h"
#include "payables/baixadata/PagarData.h"
#include "platform/core/Currency.h"
#include "receivables/RegistroReceber.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/relatorios/RelatoriosTelaReceber.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <QPushButton>
#include <QTimer>
#include <functional>

#include <gtest/gtest.h>

using namespace zv::pagar;

namespace {

class BaixaDataTela : public TesteBaixaData {
protected:
    // Runs `passo` on the batch settlement once it shows modally, then closes it.
    void naBaixa(std::function<void(TFrmPagar_Data*)> passo, bool* visto)
    {
        QTimer::singleShot(0, [passo, visto] {
            auto* d = qobject_cast<TFrmPagar_Data*>(QApplication::activeModalWidget());
            if (!d)
                return;
            *visto = true;
            passo(d);
            d->BtnCancelar->click();
        });
    }
};

// The receivables screen's "&Baixas2..." opens the settlement in mode "R" under the receivables
// caption: receivables due on the start-up date, none ticked.
TEST_F(BaixaDataTela, AbertaPeloContasAReceber)
{
    pessoa(30, u("Cliente Gama"));
    documento(u("R1"), 30, u("B"), 2, {{"30", QDate(2024, 3, 31)}});
    documento(u("R2"), 30, u("B"), 2, {{"45,5", QDate(2024, 3, 31)}});
    zv::receber::registraTelas();
    registraTelas();
    registraTelas(); // a second registration is harmless
    auto* t = qobject_cast<TFrmReceber*>(CriaTela(u("MiReceber"), nullptr));
    ASSERT_NE(t, nullptr);
    t->mostra();
    zv::teste::processa();
    zv::receber::TRelatoriosReceber* r = zv::receber::relatoriosReceber(t);
    ASSERT_NE(r, nullptr);
    r->habilitaBaixas2();
    ASSERT_TRUE(r->BitBtn1->isEnabled());
    bool visto = false;
    naBaixa(
        [&](TFrmPagar_Data* d) {
            EXPECT_EQ(d->windowTitle(), u("Baixa nas contas a receber de uma determinada data"));
            EXPECT_EQ(d->vTipo, u("R"));
            ASSERT_EQ(d->CheckListBox1->rowCount(), 2);
            EXPECT_FALSE(d->linhaMarcada(0) || d->linhaMarcada(1));
            EXPECT_EQ(d->EdtSomaCheque->text(), u("75,50"));
            // A grid with a column per field: the balances, in their own column, add up to the total.
            ASSERT_EQ(d->CheckListBox1->columnCount(), 12);
            EXPECT_EQ(d->CheckListBox1->horizontalHeaderItem(3)->text(), u("Saldo"));
            EXPECT_EQ(d->CheckListBox1->horizontalHeaderItem(6)->text(), u("Devedor"));
            zv::Currency saldos;
            for (int r = 0; r < 2; ++r)
                saldos += zv::leMoedaTexto(d->CheckListBox1->item(r, 3)->text()).value_or(zv::Currency::deInteiro(-1000));
            EXPECT_EQ(saldos.formata(2, false), u("75,50"));
            EXPECT_EQ(d->EdtBaixa->text(), u("0,00"));
            EXPECT_EQ(d->dtBaixa->date(), QDate(2024, 3, 31));
            EXPECT_EQ(d->formaPagamento(), -1);
            EXPECT_FALSE(d->CbnmBanco->isVisible()); // bank control off
            zv::teste::foto(d, u("baixa_data_receber.png"));
        },
        &visto);
    r->BitBtn1->click();
    EXPECT_TRUE(visto);

    // Card receivables ("C"): the screen's debtor code picks the card administrator.
    documento(u("C1"), 30, u("F"), 2, {{"40", QDate(2024, 3, 31)}}, 50);
    documento(u("C2"), 30, u("F"), 2, {{"45", QDate(2024, 3, 31)}}, 51);
    t->EdtCdCredDeb->setText(u("51"));
    visto = false;
    naBaixa(
        [&](TFrmPagar_Data* d) {
            ASSERT_EQ(d->linhas().size(), 1);
            EXPECT_EQ(d->linhas()[0].lancamento, u("C2"));
            EXPECT_FALSE(d->linhaMarcada(0));
        },
        &visto);
    zv::receber::PedidoBaixaData p;
    p.tela = t;
    p.vTipo = u("C");
    p.titulo = u("Baixa nas contas a receber de uma determinada data");
    EXPECT_TRUE(zv::receber::executaAcao(zv::receber::baixasPorData(), p));
    EXPECT_TRUE(visto);
    t->close();
}

// The issue's check from the payables side, with bank control on: both creditors' instalments of
// 31/03/2024 listed and ticked; the refusals; "Transferência" on a listed account settles them;
// a second screen that listed the same instalments before then writes nothing.
TEST_F(BaixaDataTela, PagarPorTransferenciaComControleBancario)
{
    EstadoLogin().ControleBancario = true;
    contasDoDia();
    contaBancaria();
    TFrmPagar_Data segunda(m_principal);
    segunda.vTipo = u("P");
    segunda.AtualizaCampos();
    ASSERT_EQ(segunda.CheckListBox1->rowCount(), 2);

    bool visto = false;
    naBaixa(
        [&](TFrmPagar_Data* d) {
            EXPECT_EQ(d->windowTitle(), u("Baixa nas contas a pagar de uma determinada data"));
            ASSERT_EQ(d->CheckListBox1->rowCount(), 2);
            EXPECT_TRUE(d->linhaMarcada(0) && d->linhaMarcada(1));
            EXPECT_EQ(d->EdtSomaCheque->text(), u("264,29"));
            EXPECT_EQ(d->EdtBaixa->text(), u("264,29"));
            EXPECT_EQ(d->Label16->text(), u("Número | Banco | Agência"));
            EXPECT_EQ(d->Label17->text(), u("Conta | Descrição"));
            ASSERT_EQ(d->CbnmBanco->count(), 1);
            d->CbnmBanco->setCurrentIndex(0);
            EXPECT_EQ(d->CbConta->count(), 1); // the inactive account is not offered
            zv::teste::foto(d, u("baixa_data_pagar.png"));

            mensagens().limpa();
            d->BtnConfirmar->click();
            EXPECT_EQ(mensagens().ultimo(), u("Você deverá selecionar uma forma de pagamento."));
            d->escolheForma(6);
            d->CbConta->setEditText(u("55555-5 | digitada"));
            d->BtnConfirmar->click();
            EXPECT_EQ(mensagens().ultimo(), u("É obrigatório a seleção de uma conta corrente."));
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 0);
            d->CbConta->setCurrentIndex(0);
            d->BtnConfirmar->click();
            EXPECT_EQ(mensagens().ultimo(), u("Baixa OK!"));
            EXPECT_EQ(d->CheckListBox1->rowCount(), 0); // listed again: the settled are gone
            EXPECT_TRUE(d->BtnConfirmar->isEnabled());
        },
        &visto);
    EXPECT_TRUE(abreBaixaPorData(m_principal, u("P")));
    EXPECT_TRUE(visto);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dstPag = '18' AND dsExtenso = :e"), {{"e", u("Depóst Bancário")}}), 2);

    const int antes = linhasGravadas();
    mensagens().limpa();
    segunda.escolheForma(0);
    segunda.BtnConfirmar->click();
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Não foi possivel salvar os dados!\nMotivo: "))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(linhasGravadas(), antes);
    EXPECT_TRUE(segunda.linhaMarcada(0) && segunda.linhaMarcada(1)); // the ticks stay
    EXPECT_TRUE(segunda.BtnConfirmar->isEnabled());
}

// Without the settle right of tag 25 the payables button opens nothing.
TEST_F(BaixaDataTela, SemDireitoNaoAbre)
{
    EstadoLogin().Permissoes[0][6].clear();
    bool visto = false;
    naBaixa([](TFrmPagar_Data*) {}, &visto);
    EXPECT_FALSE(abreBaixaPorData(m_principal, u("P")));
    zv::teste::processa();
    EXPECT_FALSE(visto);
    EXPECT_EQ(mensagens().ultimo(), u("Acesso Negado!"));
}

// Ticking keeps "Valor selecionado"; the two buttons tick and untick all; a new due range lists
// again without ticks. In mode "C" the caller's debtor code picks the card administrator.
TEST_F(BaixaDataTela, MarcacaoEPeriodo)
{
    pessoa(30, u("Cliente Gama"));
    documento(u("C1"), 30, u("F"), 2, {{"40", QDate(2024, 3, 31)}}, 50);
    documento(u("C2"), 30, u("F"), 2, {{"45", QDate(2024, 3, 31)}}, 51);
    documento(u("C3"), 30, u("F"), 2, {{"10", QDate(2024, 4, 2)}}, 50);
    QWidget chamador;
    auto* codigo = new QLineEdit(&chamador);
    codigo->setObjectName(u("EdtCdCredDeb"));
    codigo->setText(u("50"));
    TFrmPagar_Data d(&chamador);
    d.vTipo = u("C");
    d.AtualizaCampos();
    ASSERT_EQ(d.CheckListBox1->rowCount(), 1);
    EXPECT_EQ(d.EdtBaixa->text(), u("0,00"));
    d.marcaLinha(0, true);
    EXPECT_EQ(d.EdtBaixa->text(), u("40,00"));
    d.DtBaixas->setDate(QDate(2024, 4, 2));
    ASSERT_EQ(d.CheckListBox1->rowCount(), 2);
    EXPECT_FALSE(d.linhaMarcada(0));
    EXPECT_EQ(d.EdtSomaCheque->text(), u("50,00"));
    d.BtnMarcarTodas->click();
    EXPECT_EQ(d.EdtBaixa->text(), u("50,00"));
    d.marcaLinha(1, false);
    EXPECT_EQ(d.EdtBaixa->text(), u("40,00"));
    d.Button1->click();
    EXPECT_EQ(d.EdtBaixa->text(), u("0,00"));
    d.BtnConfirmar->click();
    EXPECT_EQ(mensagens().ultimo(), u("Você deverá selecionar pelo menos um documento para baixa."));
    codigo->clear();
    d.AtualizaCampos();
    EXPECT_EQ(d.CheckListBox1->rowCount(), 3);
}

} // namespace
