#include "TesteLancamentoQuitado.h"
#include "payables/despesas/CdReceitas.h"
#include "payables/despesas/GravaLancamentoQuitado.h"
#include "platform/db/Referencias.h"

#include <QCheckBox>
#include <algorithm>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace zv::pagar;

namespace {

class Receitas : public TesteLancamentoQuitado {};

// A debtor listed after one with two address rows: names and codes stay paired, and the revenue is
// booked to the chosen debtor.
TEST_F(Receitas, DevedorDepoisDeUmComDoisEnderecos)
{
    enderecosRepetidos({{30, "SE"}, {30, "BA"}, {31, "AL"}});
    auto* t = abre<TFrmCdReceitas>("MiReceitas");
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->CbxCredDev->count(), 2);
    ASSERT_EQ(t->CbxCredDevC->count(), 2);
    zv::teste::digita(t->EdtLancamento, u("R10"));
    t->CbxCredDev->setCurrentIndex(t->CbxCredDev->findText(u("Bruno Cliente")));
    EXPECT_EQ(t->CbxCredDevC->currentText(), u("31"));
    EXPECT_EQ(t->Label8->text(), u("CLIENTE"));
    zv::teste::digita(t->CbxCustC, u("3"));
    t->EdtValor->setFocus();
    t->EdtValor->selectAll();
    zv::teste::digita(t->EdtValor, u("40"));
    t->EdtObs->setFocus();
    zv::teste::processa();
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE cdPessoa = 31 AND dsStatus = 'B' AND dsUf = 'AL' AND cdTipo = 3")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE cdPessoa = 31 AND dsDeb_Cred = 'C'"
                      " AND dsCaixa = 'Recebimento de Contas'")),
              1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Recibo WHERE cdPessoa = 31 AND cdPessoa_1 = 31")), 1);
}

// PIX under bank control: the cash row names the PIX (dstPag "17") and the account (its cdConta),
// the account gets one credit movement; the launch carries the user's commission code and the
// event the entry's total.
TEST_F(Receitas, PixComControleBancario)
{
    EstadoLogin().ControleBancario = true;
    auto* t = abre<TFrmCdReceitas>("MiReceitas");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->LblConta->text(), u("Conta | Código | Descrição"));
    preenche(t, u("R20"), u("30"), u("3"), {{"edtPix", "80"}, {"EdtValor", "5"}});
    ASSERT_TRUE(t->CbnmBanco->isEnabled());
    t->CbnmBanco->setCurrentIndex(0);
    ASSERT_EQ(t->CbConta->count(), 1);
    t->CbConta->setCurrentIndex(0);
    EXPECT_EQ(t->CbConta->currentText(), u("12345-6 | 1 | Movimento | 1.1.02"));
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = :E AND dstPag = '17' AND cdParticipante = 1"
                      " AND dsContaCredito IS NULL"),
                    {{"E", u("Depóst Bancário")}}),
              1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = 'Dinheiro' AND dstPag IS NULL")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta WHERE dstipo = 'C' AND nrConta = '12345-6'")), 1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlValor FROM MovConta")), moeda("80"));
    EXPECT_TRUE(um(u("SELECT dsHistorico FROM MovConta")).toString().startsWith(u("RECEB DE CONTAS RECIBO: ")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'R20' AND cdComissao = 7 AND dsStatus = 'B'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :E AND cdOpcao = '3'"),
                    {{"E", u("Inclusão de receitas contas a receber. Cod: 30")}}),
              1);
    EXPECT_EQ(dinheiroDe(u("SELECT vlvalor FROM LogEventos")), moeda("85"));
    EXPECT_TRUE(m_cartoes.isEmpty());
}

// The bank means and their tPag codes; transfer alone under bank control needs an account
// ("É obrigatório a seleção de uma conta corrente."); cheques alone need none.
TEST_F(Receitas, MeiosBancariosEContaObrigatoria)
{
    struct Caso {
        const char* campo;
        const char* tPag;
    };
    EstadoLogin().ControleBancario = true;
    auto* t = abre<TFrmCdReceitas>("MiReceitas");
    ASSERT_NE(t, nullptr);
    int n = 0;
    for (const Caso& c : {Caso{"EdtDep", "16"}, Caso{"edtTransf", "18"}}) {
        const QString lancamento = u("T%1").arg(++n);
        preenche(t, lancamento, u("30"), u("3"), {{c.campo, "20"}});
        mensagens().limpa();
        zv::teste::clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{u("É obrigatório a seleção de uma conta corrente.")}) << c.campo;
        EXPECT_EQ(mensagens().registros().back().titulo, u("Atenção"));
        t->CbnmBanco->setCurrentIndex(0);
        t->CbConta->setCurrentIndex(0);
        mensagens().limpa();
        zv::teste::clica(t->BtnMdSalvar);
        EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")}) << c.campo;
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsLancamento = :L AND dstPag = :T"),
                        {{"L", lancamento}, {"T", u(c.tPag)}}),
                  1)
            << c.campo;
    }
    preenche(t, u("T9"), u("30"), u("3"), {{"EdtChAvista", "10"}, {"EdtChAprazo", "15"}});
    EXPECT_FALSE(t->CbnmBanco->isEnabled());
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 2);
}

// Setting the deposit back to zero after an account was chosen empties and disables the bank
// lists, so no movement is written; a card amount opens the card dialog in receivables mode.
TEST_F(Receitas, DepositoZeradoLimpaContaECartao)
{
    EstadoLogin().ControleBancario = true;
    auto* t = abre<TFrmCdReceitas>("MiReceitas");
    ASSERT_NE(t, nullptr);
    preenche(t, u("R30"), u("30"), u("3"), {{"EdtDep", "50"}});
    t->CbnmBanco->setCurrentIndex(0);
    t->CbConta->setCurrentIndex(0);
    preenche(t, u("R30"), u("30"), u("3"), {{"EdtDep", "0"}, {"edtCartao", "30"}});
    EXPECT_FALSE(t->CbnmBanco->isEnabled());
    EXPECT_EQ(t->CbnmBanco->currentIndex(), -1);
    EXPECT_TRUE(t->CbConta->currentText().isEmpty());
    mensagens().limpa();
    zv::teste::clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE dsExtenso = :E"), {{"E", u("Cartão")}}), 1);
    ASSERT_EQ(m_cartoes.size(), 1);
    EXPECT_FALSE(m_cartoes[0].contasPagar);
    EXPECT_EQ(m_cartoes[0].valor, moeda("30"));
    EXPECT_EQ(m_cartoes[0].cdCliente, 30);
}

// Pictures of the screen from its menu item, with and without bank control.
TEST_F(Receitas, Fotos)
{
    for (bool controle : {false, true}) {
        EstadoLogin().ControleBancario = controle;
        auto* t = abre<TFrmCdReceitas>("MiReceitas");
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->windowTitle(), u("Cadastro de receitas"));
        EXPECT_EQ(t->Label8->text(), u("Devedor"));
        EXPECT_EQ(t->GBBanco->isVisible(), controle);
        zv::teste::foto(t->window(), controle ? u("receitas_banco.png") : u("receitas.png"));
        t->fecha();
        zv::teste::processa();
    }
}

} // namespace

namespace {

// The debtor (or creditor) or the cost type chosen on the screen and deleted by another station
// before "Confirmar": the entry is refused naming the code, and neither the launch, its instalment,
// the receipt nor the cash row is written. The expense screen shares the save.
TEST_F(Receitas, DevedorOuCentroExcluidosEmOutraEstacaoRecusamAEntrada)
{
    aceitaOrfaos(); // the other station's bare deletes leave the persons' addresses
    const struct {
        const char* caso;
        const char* tela;
        const char* pessoa;
        const char* custo;
        const char* exclusao;
        const char* codigo;
    } casos[] = {
        {"receita, devedor", "MiReceitas", "31", "3", "DELETE FROM Pessoa WHERE cdPessoa = 31", "31"},
        {"receita, centro de custo", "MiReceitas", "30", "3", "DELETE FROM TpLancto WHERE cdTipo = 3", "3"},
        {"despesa, credor", "Midespesas", "20", "1", "DELETE FROM Pessoa WHERE cdPessoa = 20", "20"},
    };
    int n = 0;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        auto* t = abre<TFrmLancamentoQuitado>(c.tela);
        ASSERT_NE(t, nullptr);
        preenche(t, u("X%1").arg(++n), u(c.pessoa), u(c.custo), {{"EdtValor", "40"}});
        zv::db::executa(outraEstacao(), u(c.exclusao));
        mensagens().limpa();
        zv::teste::clica(t->BtnMdSalvar);
        const QString recusa = zv::db::mensagemNomeadoExcluido(u("o lançamento"), u(c.codigo));
        const QStringList textos = mensagens().textos();
        EXPECT_TRUE(std::any_of(textos.cbegin(), textos.cend(), [&](const QString& m) { return m.contains(recusa); }))
            << textos.join(u'|').toStdString();
        EXPECT_FALSE(mensagens().contem(u("Inclusão Ok!")));
        for (const char* tabela : {"Lancto", "Parcela", "Recibo", "Caixa"})
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1").arg(u(tabela))), 0) << tabela;
        t->close();
        zv::teste::processa();
    }
}

} // namespace
