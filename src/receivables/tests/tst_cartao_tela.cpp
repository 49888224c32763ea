#include "TesteCartaoBaixa.h"
#include "platform/ui/EdicaoGrade.h"
#include "receivables/cartao/RecebimentoCartao.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

class TelaCartao : public TesteCartaoBaixa {
protected:
    void TearDown() override
    {
        delete t;
        processa();
        TesteCartaoBaixa::TearDown();
    }
    void abre(const char* valor, const char* lancamento, bool pagar = false)
    {
        t = new TFrmRecebimentoCartao(m_principal);
        t->lblValor->setText(u(valor));
        t->vLancamento = u(lancamento);
        t->cdCliente = 10;
        t->ContasPagar = pagar;
        t->show();
        processa();
    }
    static void escolhe(QComboBox* c, int i)
    {
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        processa();
    }
    QStringList coluna(int col) const
    {
        QStringList r;
        for (int l = 0; l < t->SgParcelas->rowCount(); ++l)
            r << t->SgParcelas->item(l, col)->text();
        return r;
    }
    TFrmRecebimentoCartao* t = nullptr;
};

// 100,00 on "Parc. Loja" in 3: the grid shows 33,33 33,33 33,34 from the run date in steps of 30
// days; confirming writes the card's document with the brand's fee and closes the dialog.
TEST_F(TelaCartao, ParceladoNaLojaGravaODocumentoDoCartao)
{
    documento(u("4711"), 10, u("B"), 1, {{"100,00", "0,00", QDate(2026, 3, 1)}});
    abre("100,00", "4711");
    EXPECT_EQ(t->windowTitle(), u("Gerar contas a receber do recebimento com cartão"));
    EXPECT_FALSE(t->BtnCancelar->isVisible());
    ASSERT_EQ(t->cbxAdm->count(), 1);
    EXPECT_EQ(t->cbxAdm->itemText(0), u("REDE ADM | 20"));
    EXPECT_EQ(t->CbxPessoa->count(), 2);
    EXPECT_EQ(t->CbxPessoa->currentIndex(), -1);
    EXPECT_FALSE(t->CbxParcelas->isEnabled());

    escolhe(t->CbxPessoa, t->CbxPessoa->findText(u("VISA | 21")));
    escolhe(t->CbxTipo, 2);
    EXPECT_TRUE(t->CbxParcelas->isEnabled());
    EXPECT_EQ(t->vtx_Cartao, zv::Currency::deTexto(u("2,5")));
    escolhe(t->CbxParcelas, 2);
    EXPECT_EQ(coluna(1), (QStringList{u("4711-1/3"), u("4711-2/3"), u("4711-3/3")}));
    EXPECT_EQ(coluna(2), (QStringList{u("33,33"), u("33,33"), u("33,34")}));
    EXPECT_EQ(coluna(3), (QStringList{u("15/04/2026"), u("15/05/2026"), u("14/06/2026")}));
    foto(t, u("recebimento_cartao.png"));

    // Another card brings the count back to 1.
    escolhe(t->CbxPessoa, t->CbxPessoa->findText(u("MASTER | 22")));
    EXPECT_EQ(t->CbxParcelas->currentText(), u("1"));
    EXPECT_EQ(t->vtx_Cartao, zv::Currency::deTexto(u("2")));
    escolhe(t->CbxPessoa, t->CbxPessoa->findText(u("VISA | 21")));
    escolhe(t->CbxParcelas, 2);

    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento realizado com sucesso!"));
    EXPECT_EQ(t->result(), int(QDialog::Accepted));
    EXPECT_EQ(t->documentoGravado(), u("4711"));
    EXPECT_EQ(m(um(u("SELECT SUM(vlDesconto) FROM Parcela WHERE cdPessoa = 21"))), u("2,50"));
    EXPECT_EQ(m(um(u("SELECT vlDesconto FROM Lancto WHERE cdPessoa = 21"))), u("2,50"));
    EXPECT_EQ(conta(u("SELECT cdTipoCartao FROM Lancto WHERE dsLancamento = '4711' AND cdPessoa = 10")), 3);
}

// Without a card or a type nothing is written; the dialog does not close by Esc.
TEST_F(TelaCartao, CamposObrigatoriosEEscNaoFecha)
{
    abre("50,00", "900");
    escolhe(t->CbxTipo, 1);
    EXPECT_EQ(coluna(3), QStringList{u("18/03/2026")});
    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("Campos obrigatórios não preenchidos!"));
    tecla(t, Qt::Key_Escape);
    t->reject();
    processa();
    EXPECT_TRUE(t->isVisible());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
}

// A failed save writes nothing, keeps the entries and offers "Cancelar", which asks first.
TEST_F(TelaCartao, FalhaNaGravacaoOfereceCancelar)
{
    abre("80,00", "4712", true);
    EXPECT_EQ(t->windowTitle(), u("Gerar contas a pagar do recebimento com cartão"));
    escolhe(t->CbxPessoa, 0);
    escolhe(t->CbxTipo, 0);
    recusa(u("Parcela"), u("INSERT"));
    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("Não foi possível salvar os dados, tente novamente!"));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    EXPECT_TRUE(t->isVisible());
    EXPECT_TRUE(t->BtnCancelar->isVisible());
    EXPECT_EQ(coluna(2), QStringList{u("80,00")});

    mensagens().responde({false});
    clica(t->BtnCancelar);
    EXPECT_EQ(mensagens().ultimo(), u("Nenhum documento do cartão foi gravado. Deseja sair assim mesmo?"));
    EXPECT_TRUE(t->isVisible());
    mensagens().responde({true});
    clica(t->BtnCancelar);
    EXPECT_FALSE(t->isVisible());
    EXPECT_EQ(t->result(), int(QDialog::Rejected));
}

// Cells the user changed are read back; values that do not add up to the amount are refused.
TEST_F(TelaCartao, SomaDasParcelasEditadas)
{
    abre("100,00", "4713");
    escolhe(t->CbxPessoa, 0);
    escolhe(t->CbxTipo, 3);
    escolhe(t->CbxParcelas, 1);
    t->SgParcelas->item(0, 2)->setText(u("60,00"));
    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("A soma das parcelas (R$ 110,00) difere do valor pago com cartão (R$ 100,00)!"));
    t->SgParcelas->item(1, 2)->setText(u("40,00"));
    t->SgParcelas->item(1, 1)->setText(u("4713-1/2"));
    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("Erro na digitação dos nº de documento!"));
    t->SgParcelas->item(1, 1)->setText(u("4713-2/2"));
    clica(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento realizado com sucesso!"));
    EXPECT_EQ(m(um(u("SELECT vlValor FROM Parcela WHERE cdPessoa = 22 AND nrParcelas = 1"))), u("60,00"));
}

} // namespace

// A value typed in a cell is read as every typed amount is: "1.000" is one thousand, not 1,00.
TEST_F(TelaCartao, ValorDigitadoComMilharNaGrade)
{
    abre("2.000,00", "4714");
    escolhe(t->CbxPessoa, 0);
    escolhe(t->CbxTipo, 3);
    escolhe(t->CbxParcelas, 1);
    ASSERT_EQ(coluna(2), (QStringList{u("1.000,00"), u("1.000,00")}));
    digitaNaCelula(t->SgParcelas, t->SgParcelas->model()->index(0, 2), u("1.000"));
    clicaComMouse(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo().toStdString(), "Lançamento realizado com sucesso!");
    EXPECT_EQ(m(um(u("SELECT SUM(vlValor) FROM Parcela WHERE cdPessoa = 22 AND dsLancamento = '4714'"))), u("2.000,00"));
}

// A document typed in a cell is stored as the cell shows it: the cell takes no more than the ten
// characters an instalment's document keeps.
TEST_F(TelaCartao, DocumentoDigitadoGravadoComoMostrado)
{
    abre("100,00", "4715");
    escolhe(t->CbxPessoa, 0);
    escolhe(t->CbxTipo, 0);
    digitaNaCelula(t->SgParcelas, t->SgParcelas->model()->index(0, 1), u("4715-1/1-EXTRA"));
    zv::confirmaEdicao(t->SgParcelas);
    const QString mostrado = t->SgParcelas->item(0, 1)->text();
    clicaComMouse(t->BtnConfirmar);
    EXPECT_EQ(mensagens().ultimo().toStdString(), "Lançamento realizado com sucesso!");
    EXPECT_EQ(um(u("SELECT dsDocumento FROM Parcela WHERE cdPessoa = 22 AND dsLancamento = '4715'")).toString().toStdString(),
              mostrado.toStdString());
}

// The cards are listed in upper case alike on both engines, accented letters included.
TEST_F(TelaCartao, CartaoComAcentoEmMaiusculas)
{
    cartao(23, u("Crédito Elo"), 1.0, 1.0, 1.0, 1.0);
    abre("100,00", "4716");
    QStringList itens;
    for (int i = 0; i < t->CbxPessoa->count(); ++i)
        itens << t->CbxPessoa->itemText(i);
    EXPECT_EQ(itens.join(u("; ")).toStdString(), "CRÉDITO ELO | 23; MASTER | 22; VISA | 21");
}
