#include "TesteRenegocia.h"
#include "NomeadosTeste.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "receivables/RegistroReceber.h"
#include "receivables/renegociacao/Reform_Parcelas.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

class RenegociaTela : public TesteRenegocia {
protected:
    void SetUp() override
    {
        TesteRenegocia::SetUp();
        // Two open orders of the customer, issued within the screen's default period.
        documento(u("100"), 10, u("E"), 1, {{"60,00", "0", QDate(2026, 2, 1)}}, {{"dtEmissao", QDate(2026, 1, 10)}});
        documento(u("200"), 10, u("E"), 1, {{"40,00", "0", QDate(2026, 2, 15)}}, {{"dtEmissao", QDate(2026, 1, 20)}});
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        delete t;
        processa();
        TesteRenegocia::TearDown();
    }
    void abre()
    {
        t = new TFrmReform_Parcelas;
        t->mostra();
        processa();
    }
    // Types into an edit and leaves it, as the user does with Tab.
    void preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        processa();
        e->selectAll();
        digita(e, texto);
        t->BtnMdSalvar->setFocus();
        processa();
    }
    QStringList coluna(QTableWidget* g, int c)
    {
        QStringList r;
        for (int i = 0; i < g->rowCount(); ++i)
            r.append(g->item(i, c) ? g->item(i, c)->text() : QString());
        return r;
    }
    // The customer chosen, both orders gathered, 3 instalments from 01/04/2026, charge type 3.
    void montaDoisPedidos()
    {
        preenche(t->EdtConsulta, u("10"));
        ASSERT_EQ(t->CmbConsulta->currentText(), u("ANA CLIENTE"));
        ASSERT_EQ(coluna(t->DBGrid1, 0), (QStringList{u("100"), u("200")}));
        clica(t->BtnAdd);
        EXPECT_EQ(coluna(t->DBGrid1, 0), QStringList{u("200")});
        EXPECT_EQ(t->Edit1->text(), u("60,00"));
        clica(t->BtnAdd);
        EXPECT_EQ(t->DBGrid1->rowCount(), 0);
        EXPECT_EQ(coluna(t->StringGrid1, 0), (QStringList{u("100"), u("200"), QString()}));
        EXPECT_EQ(t->Edit1->text(), u("100,00"));
        t->DT_P_Parcela->setDate(QDate(2026, 4, 1));
        preenche(t->EdtCobranca, u("3"));
        EXPECT_EQ(t->CbxCobranca->currentText(), u("Carteira"));
        preenche(t->Edit2, u("3"));
    }

    TFrmReform_Parcelas* t = nullptr;
};

} // namespace

TEST_F(RenegociaTela, AbrePeloMenu)
{
    zv::receber::registraTelas();
    ASSERT_TRUE(TemTela(u("DoFinanceiro1")));
    QWidget* tela = CriaTela(u("DoFinanceiro1"), nullptr);
    ASSERT_NE(qobject_cast<TFrmReform_Parcelas*>(tela), nullptr);
    EXPECT_EQ(tela->windowTitle(), u("Reformulação do financeiro do cliente"));
    delete tela;
    registraTela(u("MiReceber"), {});
    registraTela(u("DoFinanceiro1"), {});
    zv::receber::retiraGanchos();
}

// The customer's two orders (60,00 + 40,00) in 3 instalments every 30 days: letter 000001, the old
// instalments recorded and removed, the new "B" document with 33,34, 33,33, 33,33; the letter
// prints "Total --->" 100,00 and three duplicates print.
TEST_F(RenegociaTela, RenegociaDoisPedidos)
{
    abre();
    EXPECT_EQ(t->DtInicial->date(), QDate(2025, 3, 16));
    EXPECT_EQ(t->Dt_Final->date(), QDate(2026, 3, 16));
    montaDoisPedidos();
    EXPECT_EQ(coluna(t->StringGrid2, 3), (QStringList{u("33,33"), u("33,33"), u("33,33")}));
    EXPECT_EQ(coluna(t->StringGrid2, 2), (QStringList{u("01/04/2026"), u("01/05/2026"), u("31/05/2026")}));
    EXPECT_EQ(coluna(t->StringGrid2, 1), (QStringList{u("100/1.3"), u("100/2.3"), u("100/3.3")}));
    t->Memo->setPlainText(u("Acordo em loja"));
    foto(t, u("renegocia_tela.png"));

    mensagens().limpa();
    mensagens().responde({true, true});
    clica(t->BtnMdSalvar);
    // The observation's piece is shown before the letter prints it.
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Reformulção ok! Carta  n°  000001   Deseja imprimir?"),
                                                 u("Acordo em loja"), u("Deseja imprimir as duplicatas?")}));

    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parc_Reformuladas WHERE nrCarta = 1")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento IN ('100', '200')")), 0);
    EXPECT_EQ(um(u("SELECT dsStatus || '|' || cdTipo FROM Lancto WHERE dsLancamento = '000001'")).toString(), u("B|22"));
    QStringList novas;
    zv::db::Consulta q(db(), u("SELECT vlValor, dtVencimento FROM Parcela WHERE dsLancamento = '000001' ORDER BY nrParcelas"));
    q.executa();
    while (q.proxima())
        novas.append(zv::Currency::deVariant(q.valor(0)).formata(2, false) + u(" ") +
                     zv::db::momentoDe(q.valor(1)).date().toString(u("dd/MM/yyyy")));
    EXPECT_EQ(novas, (QStringList{u("33,34 01/04/2026"), u("33,33 01/05/2026"), u("33,33 31/05/2026")}));

    ASSERT_EQ(impressos.size(), 4u);
    const auto& carta = *impressos[0];
    EXPECT_TRUE(carta.textos().contains(u("Total --->")));
    EXPECT_EQ(carta.textosDe(u("Rlltotal")), QStringList{u("100,00")});
    EXPECT_EQ(carta.textosDe(u("QRLabel1")), QStringList{u("A (o)  10 - ANA CLIENTE")});
    const QString memo = carta.textosDe(u("RLMemo1")).join(u("\n"));
    EXPECT_TRUE(memo.contains(u("100/1.3") + QString(12, u' ') + u("01/04/2026") + QString(15, u' ') + u("33,34"))) << memo.toStdString();
    EXPECT_TRUE(memo.contains(u("   Total --->") + QString(34, u' ') + u("100,00")));
    EXPECT_TRUE(memo.contains(u("Acordo em loja")));
    QStringList valores, faturas;
    for (int i = 1; i <= 3; ++i) {
        valores += impressos[i]->textosDe(u("RLLblValorDuplicata"));
        faturas += impressos[i]->textosDe(u("RLLblNumeroFatura"));
    }
    EXPECT_EQ(valores, (QStringList{u("33,34"), u("33,33"), u("33,33")}));
    EXPECT_EQ(faturas, (QStringList{u("100"), u("200"), QString()}));

    // Cleared and listed again: the new document's instalments are now the open ones.
    EXPECT_EQ(t->Edit1->text(), u("0,00"));
    EXPECT_EQ(t->StringGrid1->rowCount(), 1);
    EXPECT_EQ(coluna(t->DBGrid1, 0), (QStringList{u("000001"), u("000001"), u("000001")}));
}

// Removing an order gives it back to the listing; a first value above the total is refused;
// declining the letter still offers the duplicates, and declining them prints nothing.
TEST_F(RenegociaTela, RemoveRecusaEDeclinaImpressao)
{
    abre();
    montaDoisPedidos();
    t->pedePedido = [](QWidget*) { return std::optional<QString>(QStringLiteral("100")); };
    clica(t->BtnRem);
    EXPECT_EQ(coluna(t->StringGrid1, 0), (QStringList{u("200"), QString()}));
    EXPECT_EQ(coluna(t->DBGrid1, 0), QStringList{u("100")});
    EXPECT_EQ(t->Edit1->text(), u("40,00"));
    EXPECT_EQ(coluna(t->StringGrid2, 0), QStringList{QString()});

    mensagens().limpa();
    preenche(t->EdtValor_1, u("50"));
    EXPECT_EQ(mensagens().textos(), QStringList{u("O valor da primeira parcela não pode ser maior que o total!")});
    EXPECT_EQ(t->EdtValor_1->text(), u("0,00"));
    preenche(t->EdtValor_1, u("10"));
    preenche(t->Edit2, u("4"));
    EXPECT_EQ(coluna(t->StringGrid2, 3), (QStringList{u("10,00"), u("10,00"), u("10,00"), u("10,00")}));

    mensagens().limpa();
    mensagens().responde({false, false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(mensagens().textos(), (QStringList{u("Reformulção ok! Carta  n°  000001   Deseja imprimir?"),
                                                 u("Deseja imprimir as duplicatas?")}));
    EXPECT_TRUE(impressos.empty());
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '000001'")), 4);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = '100'")), 1);
}

// The save's checks stop before any write: no charge type, an empty schedule, a sum the user
// declines, repeated documents.
TEST_F(RenegociaTela, VerificacoesAntesDeGravar)
{
    abre();
    montaDoisPedidos();
    auto salva = [this](std::initializer_list<bool> respostas) {
        mensagens().limpa();
        mensagens().responde(respostas);
        clica(t->BtnMdSalvar);
        return mensagens().textos();
    };
    t->EdtCobranca->clear();
    EXPECT_EQ(salva({}), QStringList{u("Você precisa selecionar um tipo de cobrança para as parcelas reformuladas!")});
    preenche(t->EdtCobranca, u("3"));

    t->StringGrid2->item(0, 3)->setText(u("40,00"));
    EXPECT_EQ(salva({false}), QStringList{u("A soma dos valores das parcelas difere do valor dos pedidos em R$ 6,66Deseja continuar mesmo assim?")});
    t->StringGrid2->item(0, 3)->setText(u("33,33"));
    t->StringGrid2->item(1, 1)->setText(u("100/1.3"));
    EXPECT_EQ(salva({}), QStringList{u("Erro na digitação dos nº de documento!")});
    t->StringGrid2->item(1, 1)->setText(u("100/2.3"));
    t->StringGrid2->item(2, 2)->setText(u("01/05/2026"));
    EXPECT_EQ(salva({}), QStringList{u("Erro nas datas!")});
    t->StringGrid2->item(2, 2)->setText(u("99/99/2026"));
    EXPECT_EQ(salva({}), QStringList{u("O vencimento da parcela 3 (\"99/99/2026\") não é uma data válida.")});
    t->StringGrid2->item(2, 2)->setText(u("31/05/2026"));
    for (int r = 0; r < 3; ++r)
        t->StringGrid2->item(r, 3)->setText(QString());
    EXPECT_EQ(salva({}), QStringList{u("Você precisa preencher a grade das parcelas reformuladas!")});

    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parc_Reformuladas")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 2);
}

// A value typed into an instalment's cell is written as money once the user clicks another box
// straight from the cell's open editor.
TEST_F(RenegociaTela, ValorDigitadoNaGradeSaiFormatado)
{
    abre();
    montaDoisPedidos();
    digitaNaCelula(t->StringGrid2, t->StringGrid2->model()->index(0, 3), u("50"));
    clicaComMouse(t->Memo);
    EXPECT_EQ(coluna(t->StringGrid2, 3), (QStringList{u("50,00"), u("33,33"), u("33,33")}));
    // Thousands points as every typed amount takes them: "1.500" is one thousand five hundred.
    digitaNaCelula(t->StringGrid2, t->StringGrid2->model()->index(1, 3), u("1.500"));
    clicaComMouse(t->Memo);
    EXPECT_EQ(coluna(t->StringGrid2, 3), (QStringList{u("50,00"), u("1.500,00"), u("33,33")}));
}

// Payables mode lists suppliers and their payables; an unknown code lists nothing, not the
// instalments of the person shown before.
TEST_F(RenegociaTela, ModoPagarECodigoDesconhecido)
{
    documento(u("900"), 20, u("C"), 1, {{"80,00", "0", QDate(2026, 2, 1)}}, {{"dtEmissao", QDate(2026, 1, 5)}});
    abre();
    clica(acha<QAbstractButton>(t->RgTipoReformulacao, u("RgTipoReformulacaoItem1")));
    EXPECT_EQ(t->LblPessoa->text(), u("Selecione um fornecedor"));
    EXPECT_EQ(t->EdtConsulta->toolTip(), u("Código do fornecedor."));
    EXPECT_EQ(t->CmbConsulta->findText(u("ANA CLIENTE")), -1);
    preenche(t->EdtConsulta, u("20"));
    EXPECT_EQ(t->CmbConsulta->currentText(), u("FORNECEDOR UM"));
    EXPECT_EQ(coluna(t->DBGrid1, 0), QStringList{u("900")});
    preenche(t->EdtConsulta, u("99"));
    EXPECT_EQ(t->CmbConsulta->currentText(), QString());
    EXPECT_EQ(t->DBGrid1->rowCount(), 0);
    clica(t->BtnAdd);
    EXPECT_EQ(t->Edit1->text(), u("0,00"));
}

// Enter breaks lines in the observations: the Enter-as-Tab hook is off while the memo has the focus.
TEST_F(RenegociaTela, EnterQuebraLinhaNasObservacoes)
{
    abre();
    auto& filtro = zv::FiltroTeclado::instancia();
    t->Memo->setFocus();
    processa();
    EXPECT_EQ(filtro.modo(), zv::FiltroTeclado::Modo::SemEnter);
    t->Edit2->setFocus();
    processa();
    EXPECT_EQ(filtro.modo(), zv::FiltroTeclado::Modo::Completo);
}

// A note typed into a new instalment is stored as the cell shows it, never cut behind the user's back.
TEST_F(RenegociaTela, ObservacaoDaParcelaNovaGravadaComoMostrada)
{
    abre();
    montaDoisPedidos();
    digitaNaCelula(t->StringGrid2, t->StringGrid2->model()->index(0, 4), u("Acordo em loja ").repeated(20));
    zv::confirmaEdicao(t->StringGrid2);
    const QString mostrada = t->StringGrid2->item(0, 4)->text();
    ASSERT_FALSE(mostrada.isEmpty());
    mensagens().limpa();
    mensagens().responde({false, false});
    clica(t->BtnMdSalvar);
    EXPECT_EQ(um(u("SELECT dsObservacao FROM Parcela WHERE dsLancamento = '000001' AND nrParcelas = 1")).toString().toStdString(),
              mostrada.toStdString());
}
