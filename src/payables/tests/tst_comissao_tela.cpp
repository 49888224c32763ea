/*
 * Drives the commission screen as a user would and checks how its controls act on one another. The
 * fixture opens the screen on the scenario's data; the tests then change radio groups and lists
 * through opcao() and escolhe(), and read back captions, enabled states and the messages collected
 * by mensagens(). That collection grows until limpa() is called, so it is emptied wherever a count
 * or a fresh message matters.
 */
#include "TesteComissao.h"
#include "payables/comissao/RegistroComissao.h"

#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>

using namespace zv::teste;

namespace {

class TelaComissao : public TesteComissao {
protected:
    void SetUp() override
    {
        TesteComissao::SetUp();
        cenario();
        t = abre();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use t
        // without checking it again.
        ASSERT_NE(t, nullptr);
    }
    // Not reset when the screen closes: after BtnMdSairClick() and the deferred delete it must not
    // be used, and FrmImpComissao tells whether the screen still exists.
    TFrmImpComissao* t = nullptr;
};

QStringList itens(QComboBox* c)
{
    QStringList r;
    for (int i = 0; i < c->count(); ++i)
        r << c->itemText(i);
    return r;
}

} // namespace

TEST_F(TelaComissao, AbreDoMenuComAsSeisPaginasEAsListasDeVendedores)
{
    EXPECT_EQ(t->windowTitle(), u("Relatório de comissões sobre as vendas"));
    EXPECT_EQ(FrmImpComissao.data(), t);
    QStringList paginas;
    for (int i = 0; i < t->PageControl1->count(); ++i)
        paginas << t->PageControl1->tabText(i);
    EXPECT_EQ(paginas, (QStringList{u("Alíquotas por Grupo"), u("Alíquotas por Fabricante"), u("Alíquotas por Cliente"),
                                    u("Alíquotas por Vendedor"), u("Alíquotas por Profissional"), u("Alíquotas por Sub Grupo")}));
    EXPECT_EQ(t->PageControl1->currentIndex(), 0);
    // Active staff in a selling or workshop role, by name, then "<<Todos>>"; the codes beside them.
    EXPECT_EQ(itens(t->CbxNome), (QStringList{u("ANA VENDEDORA"), u("BETO VENDEDOR"), u("CAIO MECANICO"), u("<<Todos>>")}));
    EXPECT_EQ(itens(t->CbxCod), (QStringList{u("20"), u("21"), u("22")}));
    EXPECT_EQ(t->DtInicial->date(), QDate::currentDate());
    EXPECT_FALSE(t->rgFormaPagamento->isVisible()); // not an installation with the filter
    EXPECT_FALSE(t->RGMecancioRequisitante->isVisible());
    foto(p, u("comissao_pagina1.png"));

    escolhe(t->CbxNome, u("BETO VENDEDOR"));
    EXPECT_EQ(t->CbxCod->currentText(), u("21"));
    escolhe(t->CbxNome, u("<<Todos>>"));
    EXPECT_EQ(t->CbxCod->currentIndex(), -1);

    // One screen at a time: the menu item waits until it closes.
    EXPECT_FALSE(item(u("MiComissoes"))->isEnabled());
    t->BtnMdSairClick();
    processa();
    // Qt keeps a deleteLater() pending until control returns to the event loop, which does not
    // happen inside a test body. Sending the event by hand destroys the screen now, so the checks
    // below see it gone.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(FrmImpComissao.isNull());
    EXPECT_TRUE(item(u("MiComissoes"))->isEnabled());
}

TEST_F(TelaComissao, OficinaEPeloRecebimentoSeExcluem)
{
    opcao(t->RadioGroup1, 1);
    EXPECT_EQ(t->Label2->text(), u("Período de recebimento:"));
    EXPECT_EQ(acha<QRadioButton>(t, u("rgFormaPagamentoItem0"))->text(), u("A Prazo"));
    // Ticked so that the change to the workshop has something to clear.
    t->chkbxGrupoSintetico->setChecked(true);

    opcao(t->RgComissoes, 1);
    EXPECT_EQ(mensagens().ultimo(), u("Não é possível calcular a comissão da oficina pelo pagamento do cliente, pois não existe "
                                      "vínculo para tal."));
    // The workshop choice wins: it stays, and the period goes back from receipt to sales, along
    // with its caption.
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), 0);
    EXPECT_EQ(t->Label2->text(), u("Período das vendas:"));
    EXPECT_EQ(t->Label5->text(), u("Mecânico/Técnico/Requisitante"));
    EXPECT_FALSE(t->rgFormaPagamento->isEnabled());
    EXPECT_EQ(t->rgFormaPagamento->ItemIndex(), 1);
    EXPECT_FALSE(t->chkbxGrupoSintetico->isChecked());
    EXPECT_TRUE(t->RGMecancioRequisitante->isVisibleTo(t));
    foto(p, u("comissao_tela_oficina.png"));

    // From the other side, with the workshop already chosen, asking for the receipt period is
    // refused. Exactly one message is expected, so putting the group back to 0 must not warn a
    // second time.
    mensagens().limpa();
    opcao(t->RadioGroup1, 1);
    EXPECT_EQ(mensagens().textos().size(), 1);
    EXPECT_EQ(t->RadioGroup1->ItemIndex(), 0);

    opcao(t->RgComissoes, 0);
    EXPECT_EQ(t->Label5->text(), u("Nome"));
    EXPECT_TRUE(t->rgFormaPagamento->isEnabled());
    // isVisibleTo() looks only at widgets hidden between this one and the screen, so the answer
    // does not depend on the screen itself being shown.
    EXPECT_TRUE(t->chkbxGrupoSintetico->isVisibleTo(t));
}

TEST_F(TelaComissao, SemPessoaEscolhidaNadaImprime)
{
    struct Caso {
        int tipo;
        const char* nome;
        const char* mensagem;
    };
    const Caso casos[] = {
        {0, "", "Selecione um funcionário!"},
        {0, "<<Todos>>", "Marque a opcão 'imprimir relatório resumido' para imprimir as vendas de todos os vendedores."},
        {1, "<<Todos>>", "Selecione um funcionário!"},
    };
    for (const Caso& c : casos) {
        mensagens().limpa();
        opcao(t->RgComissoes, c.tipo);
        escolhe(t->CbxNome, u(c.nome));
        // Nothing may come out of the print, and the reason must be the last message shown.
        EXPECT_TRUE(imprime(t, u("comissao_vazio.png")).empty()) << c.nome;
        EXPECT_EQ(mensagens().ultimo(), u(c.mensagem)) << c.nome;
    }
}
