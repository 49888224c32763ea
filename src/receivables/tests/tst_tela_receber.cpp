#include "Espera.h"
#include "PassosBoleto.h"
#include "TesteReceber.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/RegistroTelas.h"
#include "receivables/RegistroReceber.h"
#include "receivables/altera/AlteraCredorDevedor.h"
#include "receivables/contas/ParcelasConta.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/CdReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/DocumentoReceber.h"
#include "receivables/receber/TotaisEmSegundoPlano.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"

#include <QCheckBox>
#include <functional>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QMouseEvent>
#include <QTimer>

using namespace zv::teste;

namespace {

class TelaReceber : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        auto& linha = EstadoLogin().Permissoes[0];
        linha[0] = u("26");
        for (int i = 1; i <= 6; ++i)
            linha[i] = u("X");
        pessoa(10, u("Ana Cliente"));
        tipoVencimento(10, u("2"), 31);
        pessoa(11, u("Bruno Cliente"));
        pessoa(40, u("Vendedor Um"), u("U"));
        centroCusto(1, u("Vendas a prazo"));
        insere(u("TP_COBRANCA"), {{"cdCobranca", 1}, {"dsDescricao", u("Carteira")}});
    }
    void TearDown() override
    {
        delete t;
        processa();
        TesteReceber::TearDown();
    }
    void abre()
    {
        t = new TFrmReceber;
        t->mostra();
        processa();
    }
    template <class W>
    W* w(const char* nome) { return acha<W>(t, u(nome)); }
    static void escolhe(QComboBox* c, const QString& texto)
    {
        const int i = c->findText(texto);
        ASSERT_GE(i, 0) << texto.toStdString();
        c->setCurrentIndex(i);
        Q_EMIT c->activated(i);
        processa();
    }
    // Types into an edit and leaves it, as the user does with Tab.
    void preenche(QLineEdit* e, const QString& texto)
    {
        e->setFocus();
        processa();
        e->selectAll();
        digita(e, texto);
        w<QLineEdit>("EdtCobranca")->setFocus();
        processa();
    }
    QStringList coluna(int c)
    {
        QStringList r;
        auto* g = w<QTableWidget>("SgContas");
        for (int i = 0; i < g->rowCount(); ++i)
            r << (g->item(i, c) ? g->item(i, c)->text() : QString());
        return r;
    }
    // Lists every document of the date range and opens the row of `lancamento`.
    void mostraDocumento(const QString& lancamento)
    {
        t->PgControl->setCurrentWidget(t->TbsLista);
        processa();
        escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
        t->RadioGroup1->setItemIndex(0);
        Q_EMIT t->RadioGroup1->clicado(0);
        processa();
        auto* lista = w<QTableView>("DBGrdConsulta");
        for (int i = 0; i < t->modelo()->rowCount(); ++i)
            if (t->modelo()->valorCampo(i, u("Lançamento")).toString() == lancamento) {
                // A double click follows the press of its first click on the same cell.
                const QModelIndex celula = t->modelo()->index(i, 0);
                const QPoint p = lista->visualRect(celula).center();
                for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
                    QMouseEvent e(tipo, p, lista->viewport()->mapToGlobal(p), Qt::LeftButton,
                                  tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
                    QApplication::sendEvent(lista->viewport(), &e);
                }
                duploClique(lista, celula);
                processa();
                return;
            }
        FAIL() << "lançamento fora da lista: " << lancamento.toStdString();
    }
    TFrmReceber* t = nullptr;
};

} // namespace

TEST_F(TelaReceber, AbrePeloMenu)
{
    // Another test of this program may have left the library's screens registered.
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::registraTelas();
    ASSERT_TRUE(TemTela(u("MiReceber")));
    QWidget* tela = CriaTela(u("MiReceber"), nullptr);
    ASSERT_NE(qobject_cast<TFrmReceber*>(tela), nullptr);
    EXPECT_EQ(tela->windowTitle(), u("Contas a Receber / Recebidas"));
    delete tela;
    for (const char* item : {"MiReceber", "DePedidos1", "DoFinanceiro1", "miConsParReformuladas"})
        registraTela(u(item), {});
    zv::receber::retiraGanchos();
}

// The screen opens with an empty list: there is no criterion until the user picks a name, types a
// code or a text, or chooses the order "Vencimento" (coming back to the list page changes nothing);
// "(Todos)" in the name combo then lists every debtor's documents.
TEST_F(TelaReceber, AbreComAListaVaziaAteHaverUmCriterio)
{
    documento(u("V1"), 10, u("B"), 1, {{"30,00", "0", QDate(2026, 4, 1)}});
    documento(u("V2"), 11, u("B"), 1, {{"20,00", "0", QDate(2026, 5, 1)}});
    abre();
    EXPECT_EQ(t->modelo()->rowCount(), 0);
    foto(t, u("receber_aberta.png"));
    EXPECT_EQ(w<QComboBox>("CbxOrdem")->currentText(), u("Cliente"));
    auto* pesquisa = w<QComboBox>("CbxPesquisa");
    EXPECT_TRUE(pesquisa->currentText().isEmpty());
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    t->PgControl->setCurrentWidget(t->TbsLista);
    processa();
    EXPECT_EQ(t->modelo()->rowCount(), 0);

    pesquisa->setFocus();
    processa();
    escolhe(pesquisa, u("(Todos)"));
    EXPECT_EQ(t->modelo()->rowCount(), 2);
    EXPECT_EQ(w<QLabel>("LblListados")->text(), u("Listados--> 2"));
}

// By issue date the period lists every debtor's documents; a debtor chosen in "Filtro para pesquisa"
// narrows the list to his, by issue date and by due date alike.
TEST_F(TelaReceber, EmissaoEVencimentoListamEFiltramPeloDevedor)
{
    documento(u("V1"), 10, u("B"), 1, {{"30,00", "0", QDate(2026, 4, 1)}});
    documento(u("V2"), 11, u("B"), 1, {{"20,00", "0", QDate(2026, 5, 1)}});
    abre();
    auto* pesquisa = w<QComboBox>("CbxPesquisa");
    for (const char* ordem : {"Emissão", "Vencimento"}) {
        SCOPED_TRACE(ordem);
        escolhe(w<QComboBox>("CbxOrdem"), u(ordem));
        EXPECT_EQ(t->modelo()->rowCount(), 2);
        pesquisa->setFocus();
        processa();
        escolhe(pesquisa, u("Ana Cliente | 10"));
        ASSERT_EQ(t->modelo()->rowCount(), 1);
        EXPECT_EQ(t->modelo()->valorCampo(0, u("Lançamento")).toString(), u("V1"));
        EXPECT_EQ(w<QLabel>("LblListados")->text(), u("Listados--> 1"));
    }
}

// Two debtors' instalments with the same due date, launch number and instalment: the list breaks
// the tie by the debtor's code, whatever order they were stored in.
TEST_F(TelaReceber, EmpatesDaListaPeloCodigoDoDevedor)
{
    documento(u("77"), 11, u("B"), 1, {{"20,00", "0", QDate(2026, 4, 1)}});
    documento(u("77"), 10, u("B"), 1, {{"30,00", "0", QDate(2026, 4, 1)}});
    abre();
    escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
    ASSERT_EQ(t->modelo()->rowCount(), 2);
    EXPECT_EQ(t->modelo()->valorCampo(0, u("cdPessoa")).toInt(), 10);
    EXPECT_EQ(t->modelo()->valorCampo(1, u("cdPessoa")).toInt(), 11);
}

// A balance typed with thousands points (each arriving as a comma through the key filter) finds its
// instalment.
TEST_F(TelaReceber, SaldoDigitadoComPontosDeMilhar)
{
    documento(u("S1"), 10, u("B"), 1, {{"12.345.678,91", "0", QDate(2026, 4, 1)}});
    documento(u("S2"), 11, u("B"), 1, {{"20,00", "0", QDate(2026, 5, 1)}});
    abre();
    escolhe(w<QComboBox>("CbxOrdem"), u("Saldo"));
    auto* pesquisa = w<QLineEdit>("EdtPesquisa");
    pesquisa->setFocus();
    processa();
    digita(pesquisa, u("12.345.678,91"));
    processa();
    ASSERT_EQ(t->modelo()->rowCount(), 1);
    EXPECT_EQ(t->modelo()->valorCampo(0, u("Lançamento")).toString(), u("S1"));
}

// A new receivable of 100,00 in 3 for a customer with due day 31: the month's own last days and
// a split that adds up, saved without the sum question.
TEST_F(TelaReceber, NovoDocumentoComDiaFixo)
{
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    ASSERT_EQ(t->Status, TFrmMdContas::Novo);
    w<QLineEdit>("EdtLancamento")->setText(u("L100"));
    escolhe(w<QComboBox>("CbxCust"), u("Vendas a prazo|1"));
    w<QDateEdit>("DtEmissao")->setDate(QDate(2024, 2, 10));
    escolhe(w<QComboBox>("CbxCredDev"), u("Ana Cliente | 10"));
    EXPECT_EQ(w<QLineEdit>("EdtCdCredDeb")->text(), u("10"));
    EXPECT_TRUE(w<QLineEdit>("EdtPrazo")->isReadOnly());
    escolhe(w<QComboBox>("CbxComissao"), u("Vendedor Um"));
    escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
    preenche(w<QLineEdit>("EdtValor"), u("100,00"));
    preenche(w<QLineEdit>("EdtQtdPac"), u("3"));
    EXPECT_EQ(coluna(zv::contas::cVencimento), (QStringList{u("29/02/2024"), u("31/03/2024"), u("30/04/2024")}));
    EXPECT_EQ(coluna(zv::contas::cValor), (QStringList{u("33,33"), u("33,33"), u("33,34")}));
    EXPECT_EQ(coluna(zv::contas::cDocumento), (QStringList{u("L100-1/3"), u("L100-2/3"), u("L100-3/3")}));
    foto(t, u("receber_novo.png"));

    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'L100' AND cdPessoa = 10 AND dsStatus = 'B'")), 3);
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtVencimento FROM Parcela WHERE dsLancamento = 'L100' AND nrParcelas = 1"))).date(),
              QDate(2024, 2, 29));
    EXPECT_EQ(zv::Currency::deVariant(um(u("SELECT vlValor FROM Lancto WHERE dsLancamento = 'L100'"))),
              zv::Currency::deTexto(u("100,00")));
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
}

// The invoice fields typed for a new document are stored with it and shown when it is loaded again:
// its model, series and CFOP (a model "55" is what later refuses the change of its debtor).
TEST_F(TelaReceber, NovoDocumentoGuardaOsDadosDaNota)
{
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    w<QLineEdit>("EdtLancamento")->setText(u("N55"));
    escolhe(w<QComboBox>("CbxCust"), u("Vendas a prazo|1"));
    escolhe(w<QComboBox>("CbxCredDev"), u("Bruno Cliente | 11"));
    escolhe(w<QComboBox>("CbxComissao"), u("Vendedor Um"));
    escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
    preenche(w<QLineEdit>("EdtValor"), u("250,00"));
    preenche(w<QLineEdit>("EdtModelo"), u("55"));
    preenche(w<QLineEdit>("EdtSerie"), u("2"));
    preenche(w<QLineEdit>("EdtCFOP"), u("5102"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    ASSERT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
    const QString onde = u(" FROM Lancto WHERE dsLancamento = 'N55' AND cdPessoa = 11 AND dsStatus = 'B'");
    EXPECT_EQ(um(u("SELECT dsModelo") + onde).toString(), u("55"));
    EXPECT_EQ(um(u("SELECT dsSerie") + onde).toString(), u("2"));
    EXPECT_EQ(um(u("SELECT dsCFOP") + onde).toString(), u("5102"));
    mostraDocumento(u("N55"));
    EXPECT_EQ(w<QLineEdit>("EdtModelo")->text(), u("55"));
    EXPECT_EQ(w<QLineEdit>("EdtCFOP")->text(), u("5102"));
    // "Alterar" then "Cancelar": the document shown still shows them (and keeps its NF-e guard).
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    clica(w<QPushButton>("BtnMdCancelar"));
    processa();
    EXPECT_EQ(w<QLineEdit>("EdtModelo")->text(), u("55"));
    EXPECT_EQ(w<QLineEdit>("EdtSerie")->text(), u("2"));
    EXPECT_EQ(w<QLineEdit>("EdtCFOP")->text(), u("5102"));
}

// A document's cost centre is found by its description exactly as stored: a receivable of "Água"
// opens with that centre's code and shows it, though "AGUA" (a debit centre of a smaller code)
// reads alike but for case and accents.
TEST_F(TelaReceber, CentroDeCustoDoDocumentoPelaDescricaoExata)
{
    centroCusto(3, u("AGUA"), u("D"));
    centroCusto(4, u("Água"));
    documento(u("A1"), 10, u("B"), 4, {{"50,00", "0", QDate(2024, 3, 10)}});
    abre();
    mostraDocumento(u("A1"));
    EXPECT_EQ(w<QLineEdit>("EdtLancamento")->text(), u("A1"));
    EXPECT_EQ(w<QLineEdit>("EdtCdCust")->text(), u("4"));
    EXPECT_EQ(w<QComboBox>("CbxCust")->currentText(), u("Água|4"));
}

// A salesman's name typed over the one chosen: a name of the list takes that salesman, any other
// leaves none, so the new document is refused rather than saved for the salesman first chosen.
TEST_F(TelaReceber, VendedorDigitadoSobreOEscolhido)
{
    pessoa(41, u("Vendedor Dois"), u("U"));
    struct Caso {
        const char* digitado;
        const char* lancamento;
        QStringList mensagens;
        int comissao; // 0: nothing saved
    };
    const Caso casos[] = {{"Outro Nome", "L201", {u("Selecione um funcionário!")}, 0},
                          {"Vendedor Dois", "L202", {u("Inclusão Ok!")}, 41}};
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    for (const Caso& c : casos) {
        clica(w<QPushButton>("BtnMdNovo"));
        processa();
        w<QLineEdit>("EdtLancamento")->setText(u(c.lancamento));
        escolhe(w<QComboBox>("CbxCust"), u("Vendas a prazo|1"));
        escolhe(w<QComboBox>("CbxCredDev"), u("Bruno Cliente | 11"));
        escolhe(w<QComboBox>("CbxComissao"), u("Vendedor Um"));
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        preenche(w<QLineEdit>("EdtValor"), u("50,00"));
        digitaSobre(w<QComboBox>("CbxComissao"), u(c.digitado));
        w<QLineEdit>("EdtCobranca")->setFocus();
        processa();
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.digitado;
        const QString sql = u("SELECT cdComissao FROM Lancto WHERE dsLancamento = '%1'").arg(u(c.lancamento));
        if (c.comissao == 0) {
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '%1'").arg(u(c.lancamento))), 0);
            clica(w<QPushButton>("BtnMdCancelar"));
            processa();
        } else {
            EXPECT_EQ(um(sql).toInt(), c.comissao) << c.digitado;
        }
    }

    // The same on a change: the document keeps its salesman until a salesman of the list is named.
    documento(u("M1"), 11, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}}, {{u("cdComissao"), 40}});
    const Caso alteracoes[] = {{"Outro Nome", "M1", {u("Selecione um funcionário!")}, 40},
                               {"Vendedor Dois", "M1", {u("Alteração Ok!")}, 41}};
    for (const Caso& c : alteracoes) {
        mostraDocumento(u("M1"));
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        digitaSobre(w<QComboBox>("CbxComissao"), u(c.digitado));
        w<QLineEdit>("EdtCobranca")->setFocus();
        processa();
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().textos(), c.mensagens) << c.digitado;
        EXPECT_EQ(um(u("SELECT cdComissao FROM Lancto WHERE dsLancamento = 'M1'")).toInt(), c.comissao) << c.digitado;
        if (t->Status != TFrmMdContas::Padrao) {
            clica(w<QPushButton>("BtnMdCancelar"));
            processa();
        }
    }
}

// A term emptied and left comes back as 30 days, the focus kept on it.
TEST_F(TelaReceber, PrazoApagadoVoltaATrinta)
{
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    w<QLineEdit>("EdtLancamento")->setText(u("L7"));
    auto* prazo = w<QLineEdit>("EdtPrazo");
    prazo->setFocus();
    processa();
    prazo->selectAll();
    tecla(prazo, Qt::Key_Backspace);
    w<QLineEdit>("EdtCobranca")->setFocus();
    processa();
    EXPECT_EQ(prazo->text(), u("30"));
    EXPECT_TRUE(prazo->hasFocus());
}

// Leaving the increase or the discount writes it back in its short form, the value kept.
TEST_F(TelaReceber, AcrescimoEDescontoVoltamNaFormaCurta)
{
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    w<QLineEdit>("EdtLancamento")->setText(u("L9"));
    preenche(w<QLineEdit>("EdtValor"), u("100,00"));
    const std::pair<const char*, const char*> casos[] = {
        {"2,50", "2,5"}, {"0,00", "0"}, {"1234,56", "1234,56"}, {"7", "7"}, {"0,10", "0,1"}};
    for (const char* nome : {"EdtAcrescimo", "EdtDesconto"})
        for (const auto& [digitado, mostrado] : casos) {
            preenche(w<QLineEdit>(nome), u(digitado));
            EXPECT_EQ(w<QLineEdit>(nome)->text(), u(mostrado)) << nome << " " << digitado;
        }
    EXPECT_EQ(coluna(zv::contas::cValor), QStringList{u("100,00")});
}

// With an instalment partly received, lowering the count is refused on leaving the count, and
// again at the save when the receipt came from another workstation after the document was shown.
TEST_F(TelaReceber, ReduzirParcelasComAmortizacao)
{
    documento(u("P1"), 10, u("B"), 1,
              {{"33,33", "0", QDate(2024, 3, 10)}, {"33,33", "0", QDate(2024, 4, 10)}, {"33,34", "5,00", QDate(2024, 5, 10)}});
    abre();
    mostraDocumento(u("P1"));
    EXPECT_EQ(w<QLineEdit>("EdtLancamento")->text(), u("P1"));
    EXPECT_EQ(coluna(zv::contas::cAmortizado), (QStringList{u("0,00"), u("0,00"), u("5,00")}));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    mensagens().limpa();
    preenche(w<QLineEdit>("EdtQtdPac"), u("2"));
    EXPECT_TRUE(mensagens().contem(zv::receber::mensagemParcelasAmortizadas()))
        << mensagens().textos().join(u(" / ")).toStdString() << t->Status;
    EXPECT_EQ(w<QLineEdit>("EdtQtdPac")->text(), u("3"));
    clica(w<QPushButton>("BtnMdCancelar"));
    processa();

    // Shown while nothing was received; the receipt arrives before the save.
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 0 WHERE dsLancamento = 'P1'"));
    mostraDocumento(u("P1"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    preenche(w<QLineEdit>("EdtQtdPac"), u("2"));
    EXPECT_EQ(coluna(zv::contas::cValor), (QStringList{u("50,00"), u("50,00")}));
    escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
    zv::db::executa(db(), u("UPDATE Parcela SET vlAmortizado = 5 WHERE dsLancamento = 'P1' AND nrParcelas = 3"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{zv::receber::mensagemParcelasAmortizadas()});
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'P1'")), 3);
    EXPECT_EQ(t->Status, TFrmMdContas::Alterar);
}

// A change keeps a settled instalment settled; one without a payment date takes the
// workstation's date, not the server's.
TEST_F(TelaReceber, ParcelaQuitadaSemPagamentoRecebeADataDaEstacao)
{
    documento(u("Q1"), 10, u("B"), 1, {{"50,00", "50,00", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 3), QTime(10, 0)));
    abre();
    mostraDocumento(u("Q1"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdSalvar"));
    processa();
    ASSERT_TRUE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'Q1' AND nrParcelas = 1"))).date(),
              QDate(2026, 5, 3));
    EXPECT_TRUE(um(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'Q1' AND nrParcelas = 2")).isNull());
}

// The document shown, then changed on another workstation (its salesman, its stamp renewed as every
// save of it renews it) while this clerk edits it: "&Salvar" refuses the copy on screen, writes
// nothing and shows the document as it now is; saved again from there, the change goes through.
TEST_F(TelaReceber, AlteracaoDeCopiaAntigaNaoGravaNada)
{
    documento(u("S1"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("S1"));
    for (const bool outraEstacao : {true, false}) {
        SCOPED_TRACE(outraEstacao ? "copia antiga" : "carregado de novo");
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        if (outraEstacao)
            zv::db::executa(db(), u("UPDATE Lancto SET cdComissao = 40, nrVersao = 4242 WHERE dsLancamento = 'S1'"));
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        if (outraEstacao) {
            EXPECT_EQ(mensagens().ultimo(),
                      u("Não foi possivel salvar os dados!\rMotivo:") + zv::receber::mensagemDocumentoDesatualizado(u("S1")));
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'S1' AND cdComissao = 40 AND cdCobranca IS NULL")),
                      1);
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
            EXPECT_EQ(w<QLineEdit>("EdtCdFuncionario")->text(), u("40"));
        } else {
            EXPECT_TRUE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
            EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'S1' AND cdComissao = 40 AND cdCobranca = 1")), 1);
        }
    }
}

// The document shown and being changed (its collection type) while another workstation writes a
// slip over its first instalment: the pre-printed slip's note, or the own slip's document number.
// The slip moves the document's stamp, as every writer of its rows does: "&Salvar" refuses the copy
// on screen, and the instalment keeps what the slip wrote instead of the note and number loaded.
TEST_F(TelaReceber, AlteracaoDepoisDeBoletoEmOutraEstacaoNaoDesfazOBoleto)
{
    abre();
    int n = 0;
    for (const PassoBoleto passo : {PassoBoleto::ObservacaoPreImpresso, PassoBoleto::RenumeracaoProprio}) {
        SCOPED_TRACE(nomePasso(passo));
        const QString lancamento = u("BL%1").arg(++n);
        documento(lancamento, 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
        mostraDocumento(lancamento);
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        passoBoleto(outraEstacao(), passo, {lancamento, 10, u("B")}, 1, u("BOLETO 0077"));
        const auto primeira = [&] {
            return um(u("SELECT COALESCE(dsObservacao, '') || '|' || dsDocumento FROM Parcela WHERE dsLancamento = :l "
                        "AND nrParcelas = 1"),
                      {{"l", lancamento}})
                .toString();
        };
        const QString doBoleto = primeira();
        ASSERT_TRUE(doBoleto.contains(u("BOLETO 0077"))) << doBoleto.toStdString();
        mensagens().limpa();
        clica(w<QPushButton>("BtnMdSalvar"));
        processa();
        EXPECT_EQ(mensagens().ultimo(),
                  u("Não foi possivel salvar os dados!\rMotivo:") + zv::receber::mensagemDocumentoDesatualizado(lancamento));
        EXPECT_EQ(primeira(), doBoleto);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :l AND cdCobranca IS NULL"), {{"l", lancamento}}), 1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    }
}

// The change of debtor moves the document with its instalments, cash rows and issued slips (the bank
// return finds a slip's payer by its slip row, then his instalments carrying it).
TEST_F(TelaReceber, AlteraDevedorLevaParcelasECaixa)
{
    documento(u("D1"), 10, u("B"), 1, {{"60,00", "10,00", QDate(2024, 3, 10)}, {"40,00", "0", QDate(2024, 4, 10)}});
    insere(u("Caixa"), {{"dsLancamento", u("D1")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"vlValor", dinheiro("10")},
                        {"dsCaixa", u("Recebimento de Contas")}});
    insere(u("Boleto"), {{"cdBoleto", 1}, {"NumBoleto", u("4711")}, {"cdPessoa", 10}, {"dsLancamento", u("D1")},
                         {"NumDocumento", u("D1-2")}, {"Valor", dinheiro("40")}});
    abre();
    mostraDocumento(u("D1"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFrmAlteraDevedorCredor*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        viu = true;
        EXPECT_EQ(dlg->Edit2->text(), u("10"));
        EXPECT_EQ(dlg->lblTipo->text(), u("R"));
        foto(dlg, u("altera_devedor.png"));
        const int i = dlg->CbxCredDev->findText(u("Bruno Cliente | 11"));
        dlg->CbxCredDev->setCurrentIndex(i);
        Q_EMIT dlg->CbxCredDev->activated(i);
        EXPECT_EQ(dlg->Label1->text(), u("Alterar para este CLIENTE"));
        dlg->BtnMdSalvar->click();
    });
    mensagens().limpa();
    clica(w<QPushButton>("Button1"));
    processa();
    ASSERT_TRUE(viu);
    EXPECT_TRUE(mensagens().contem(u("Alteração do Devedor/Credor OK!")));
    for (const char* tabela : {"Lancto", "Parcela", "Caixa", "Boleto"})
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM %1 WHERE dsLancamento = 'D1' AND cdPessoa = 11").arg(u(tabela))),
                  QString::fromUtf8(tabela) == u("Parcela") ? 2 : 1)
            << tabela;
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'D1' AND cdPessoa = 10")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Boleto WHERE cdPessoa = 10")), 0);
    EXPECT_EQ(w<QLineEdit>("EdtCdCredDeb")->text(), u("11"));
}

// A name typed over the debtor chosen in the change dialog (no one of the list) forgets him: saving
// moves the document nowhere, instead of to the debtor chosen before.
TEST_F(TelaReceber, AlteraDevedorComNomeDigitadoSobreOEscolhidoNaoMuda)
{
    documento(u("D2"), 10, u("B"), 1, {{"60,00", "0", QDate(2024, 3, 10)}});
    abre();
    mostraDocumento(u("D2"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    bool viu = false;
    QTimer::singleShot(0, [&] {
        auto* dlg = qobject_cast<TFrmAlteraDevedorCredor*>(QApplication::activeModalWidget());
        if (!dlg)
            return;
        viu = true;
        const int i = dlg->CbxCredDev->findText(u("Bruno Cliente | 11"));
        dlg->CbxCredDev->setCurrentIndex(i);
        Q_EMIT dlg->CbxCredDev->activated(i);
        EXPECT_EQ(dlg->EdtCdCredDeb->text(), u("11"));
        dlg->CbxCredDev->lineEdit()->selectAll();
        digita(dlg->CbxCredDev, u("Xavier"));
        EXPECT_EQ(dlg->EdtCdCredDeb->text(), QString());
        dlg->BtnMdSalvar->click();
        dlg->BtnMdSair->click();
    });
    mensagens().limpa();
    clica(w<QPushButton>("Button1"));
    processa();
    ASSERT_TRUE(viu);
    EXPECT_FALSE(mensagens().contem(u("Alteração do Devedor/Credor OK!")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'D2' AND cdPessoa = 10")), 1);
}

TEST_F(TelaReceber, ExcluiDocumentoSemDeixarParcelas)
{
    documento(u("E1"), 10, u("B"), 1, {{"60,00", "0", QDate(2024, 3, 10)}, {"40,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("E1"));
    foto(t, u("receber_documento.png"));
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    EXPECT_TRUE(mensagens().contem(u("Lançamento excluído com sucesso!"))) << mensagens().textos().join(u(" / ")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'E1'")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'E1'")), 0);
}

// The clerk shows document 700 and asks to delete it; after it was shown, another station settled
// its first instalment (40,00) with 30,00 of the customer's credit CR and 10,00 in cash. The
// deletion takes that settlement's cash rows with the document and gives its 30,00 back to CR. When
// the other station also moved CR to another customer, the credit cannot go back: the deletion is
// refused, saying why, and nothing is deleted.
TEST_F(TelaReceber, ExclusaoDevolveOCreditoDaBaixaDeOutraEstacao)
{
    zv::db::executa(db(), u("UPDATE Configuracao SET campo_27 = 'S'"));
    const struct {
        const char* nome;
        const char* passo; // the other station's step after the settlement; nullptr: none
        bool exclui;
        const char* usado; // what stays spent of CR
    } casos[] = {
        {"credito devolvido", nullptr, true, "0,00"},
        {"credito passado a outro cliente", "UPDATE Parcela SET cdPessoa = 11 WHERE dsLancamento = 'CR'", false, "30,00"},
    };
    abre();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* tabela : {"IteRecibo", "Recibo", "Caixa", "Parcela", "Lancto"})
            zv::db::executa(db(), u("DELETE FROM ") + u(tabela));
        documento(u("700"), 10, u("B"), 1, {{"40,00", "0", QDate(2024, 3, 10)}, {"60,00", "0", QDate(2024, 4, 10)}});
        documento(u("CR"), 10, u("Y"), 1, {{"50,00", "0", QDate(2024, 1, 10)}});
        mostraDocumento(u("700"));
        ASSERT_EQ(w<QLineEdit>("EdtLancamento")->text(), u("700"));

        const QSqlDatabase outra = outraEstacao();
        const int recibo = baixaComCredito(outra, 10, u("700-1/2"), "40,00", "30,00");
        const int reciboCredito = um(u("SELECT nrReciboCredito FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt();
        ASSERT_GT(reciboCredito, 0);
        if (c.passo)
            zv::db::executa(outra, u(c.passo));
        const auto usado = [&] {
            return zv::Currency::deVariant(um(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'CR'"))).formata();
        };
        ASSERT_EQ(usado(), u("30,00"));

        mensagens().limpa();
        mensagens().responde({true});
        clica(w<QPushButton>("BtnMdExcluir"));
        processa();
        if (c.exclui)
            EXPECT_TRUE(mensagens().contem(u("Lançamento excluído com sucesso!"))) << mensagens().textos().join(u(" / ")).toStdString();
        else
            EXPECT_EQ(mensagens().ultimo(),
                      u("Você não pode excluir este lançamento!\rMotivo: O crédito usado pelo recibo %1 não pode ser devolvido: o "
                        "crédito CR (documento CR-1/1), de que usou 30,00, não é mais desta pessoa. Nada foi gravado; confira o "
                        "crédito em Movimentação > Crédito de Cliente ou Crédito de Fornecedor.")
                          .arg(reciboCredito));
        EXPECT_EQ(usado(), u(c.usado));
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = '700'")), c.exclui ? 0 : 1);
        EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}}), c.exclui ? 0 : 2);
    }
}

// The list: colours, total over every row whatever the current one, the layout kept in Quillon.ini.
TEST_F(TelaReceber, ListaTotalEColunas)
{
    documento(u("T1"), 10, u("B"), 1, {{"60,00", "10,00", QDate(2026, 3, 16)}, {"40,00", "0", QDate(2026, 3, 15)}});
    documento(u("T2"), 11, u("B"), 1, {{"25,00", "0", QDate(2026, 4, 1)}});
    abre();
    // Opening sets the period's dates and the order: the list statement runs at most once for it.
    EXPECT_LE(t->modelo()->listagens(), 1);
    w<QCheckBox>("ChBxTotal")->setChecked(true);
    escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
    auto* lista = w<QTableView>("DBGrdConsulta");
    ASSERT_EQ(t->modelo()->rowCount(), 3);
    EXPECT_EQ(w<QLineEdit>("EdtTotal")->text(), u("115,00"));
    EXPECT_EQ(w<QLabel>("LblListados")->text(), u("Listados--> 3"));
    lista->selectRow(2);
    t->RadioGroup1->setItemIndex(0);
    Q_EMIT t->RadioGroup1->clicado(0);
    processa();
    EXPECT_EQ(w<QLineEdit>("EdtTotal")->text(), u("125,00"));
    EXPECT_EQ(lista->currentIndex().row(), 0);
    foto(t, u("receber_lista.png"));
    // Moving "Saldo" to the front is written and restored by field title.
    auto* h = lista->horizontalHeader();
    h->moveSection(h->visualIndex(t->modelo()->colunaCampo(u("Saldo"))), 0);
    processa();
    EXPECT_TRUE(LeIniQuillon(u("FrmReceber.DBGrdConsulta"), u("0")).startsWith(u("Saldo|")));
}

// The list's current row is drawn in bold, whichever row the user clicks, and the first row again
// once the list is run anew.
TEST_F(TelaReceber, LinhaAtualDaListaEmNegrito)
{
    documento(u("T1"), 10, u("B"), 1, {{"60,00", "0", QDate(2026, 3, 16)}, {"40,00", "0", QDate(2026, 4, 15)}});
    abre();
    escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
    auto* lista = w<QTableView>("DBGrdConsulta");
    ASSERT_EQ(t->modelo()->rowCount(), 2);
    const auto negrito = [&](int linha) {
        return t->modelo()->data(t->modelo()->index(linha, 0), Qt::FontRole).value<QFont>().bold();
    };
    const QPoint p = lista->visualRect(t->modelo()->index(1, 2)).center();
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        QMouseEvent e(tipo, p, lista->viewport()->mapToGlobal(p), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(lista->viewport(), &e);
    }
    processa();
    ASSERT_EQ(lista->currentIndex().row(), 1);
    EXPECT_TRUE(negrito(1));
    EXPECT_FALSE(negrito(0));
    t->RadioGroup1->setItemIndex(0);
    Q_EMIT t->RadioGroup1->clicado(0);
    processa();
    EXPECT_TRUE(negrito(0));
    EXPECT_FALSE(negrito(1));
}

// The list runs its statement once per change of its filters and loads a page of rows; the count
// and the total are the whole list's, also when it ends exactly at a page or one row past it (then
// summed by a worker thread: the labels follow its answer), and stay so as the list grows to the
// user's last row.
TEST_F(TelaReceber, ListaUmaVezPorMudancaComTotaisDaListaInteira)
{
    const int pagina = zv::contas::LinhasPaginaContas;
    insere(u("Lancto"), {{"dsLancamento", u("P1")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"cdTipo", 1},
                         {"dtEmissao", QDate(2024, 2, 10)}, {"nrParcelas", pagina + 1}, {"vlValor", dinheiro("0")}});
    zv::Currency soma;
    int parcelas = 0;
    const auto parcela = [&] {
        ++parcelas;
        // Values with four decimals: the sum of the shown page and of the whole list differ.
        const zv::Currency valor = zv::Currency::deTexto(QStringLiteral("%1,0125").arg(parcelas));
        soma += valor;
        insere(u("Parcela"), {{"dsLancamento", u("P1")}, {"cdPessoa", 10}, {"dsStatus", u("B")},
                              {"dsDocumento", QStringLiteral("P1-%1").arg(parcelas)}, {"nrParcelas", parcelas},
                              {"vlValor", valor.paraVariant()}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                              {"vlAmortizado", dinheiro("0")}, {"dtVencimento", QDate(2024, 3, 1).addDays(parcelas)}});
    };
    while (parcelas < pagina - 1)
        parcela();
    for (const int linhas : {pagina - 1, pagina, pagina + 1}) {
        SCOPED_TRACE(linhas);
        while (parcelas < linhas)
            parcela();
        abre();
        w<QCheckBox>("ChBxTotal")->setChecked(true);
        const int antes = t->modelo()->listagens();
        const auto somados = [&] { return w<QLabel>("LblListados")->text() != u("Listados--> ..."); };
        escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
        EXPECT_EQ(t->modelo()->listagens() - antes, 1);
        EXPECT_EQ(t->modelo()->rowCount(), std::min(linhas, pagina));
        ASSERT_TRUE(esperaAte(somados));
        EXPECT_EQ(w<QLabel>("LblListados")->text(), QStringLiteral("Listados--> %1").arg(linhas));
        EXPECT_EQ(w<QLineEdit>("EdtTotal")->text(), soma.formata(2, true));
        // The state filter is one change: one statement.
        const int antesSituacao = t->modelo()->listagens();
        t->RadioGroup1->setItemIndex(0);
        Q_EMIT t->RadioGroup1->clicado(0);
        processa();
        EXPECT_EQ(t->modelo()->listagens() - antesSituacao, 1);
        ASSERT_TRUE(esperaAte(somados));
        EXPECT_EQ(w<QLineEdit>("EdtTotal")->text(), soma.formata(2, true));
        // Reaching the last loaded row brings the rest.
        auto* lista = w<QTableView>("DBGrdConsulta");
        lista->setCurrentIndex(t->modelo()->index(t->modelo()->rowCount() - 1, 0));
        processa();
        EXPECT_EQ(t->modelo()->rowCount(), linhas);
        EXPECT_EQ(t->modelo()->valorCampo(linhas - 1, u("Documento")).toString(), QStringLiteral("P1-%1").arg(linhas));
        EXPECT_EQ(w<QLineEdit>("EdtTotal")->text(), soma.formata(2, true));
        delete t;
        t = nullptr;
        processa();
    }
}

// One instalment more than the list's page: "Últi&mo" (Alt+M), Ctrl+End and End on the list reach
// the last instalment at the first press (they stopped at the page's last row), and Pró&ximo on the
// page's last row goes on to the next one.
TEST_F(TelaReceber, UltimoChegaAUltimaParcelaAlemDaPagina)
{
    const int pagina = zv::contas::LinhasPaginaContas;
    insere(u("Lancto"), {{"dsLancamento", u("P1")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"cdTipo", 1},
                         {"dtEmissao", QDate(2024, 2, 10)}, {"nrParcelas", pagina + 1}, {"vlValor", dinheiro("0")}});
    for (int i = 1; i <= pagina + 1; ++i)
        insere(u("Parcela"), {{"dsLancamento", u("P1")}, {"cdPessoa", 10}, {"dsStatus", u("B")},
                              {"dsDocumento", QStringLiteral("P1-%1").arg(i)}, {"nrParcelas", i},
                              {"vlValor", dinheiro("10")}, {"vlAcrescimo", dinheiro("0")}, {"vlDesconto", dinheiro("0")},
                              {"vlAmortizado", dinheiro("0")}, {"dtVencimento", QDate(2024, 3, 1).addDays(i)}});
    abre();
    auto* lista = w<QTableView>("DBGrdConsulta");
    const auto documento = [&] { return t->modelo()->valorCampo(lista->currentIndex().row(), u("Documento")).toString(); };
    const struct {
        const char* nome;
        std::function<void()> passo;
        QString documento;
    } casos[] = {
        {"Alt+M",
         [&] {
             lista->setFocus();
             tecla(lista, Qt::Key_M, Qt::AltModifier, u("m"));
         },
         QStringLiteral("P1-%1").arg(pagina + 1)},
        {"Ctrl+End", [&] { lista->setFocus(); tecla(lista, Qt::Key_End, Qt::ControlModifier); }, QStringLiteral("P1-%1").arg(pagina + 1)},
        {"End", [&] { lista->setFocus(); tecla(lista, Qt::Key_End); }, QStringLiteral("P1-%1").arg(pagina + 1)},
        {"Alt+X na última linha da página",
         [&] {
             lista->setFocus();
             lista->setCurrentIndex(t->modelo()->index(pagina - 1, 0));
             tecla(lista, Qt::Key_X, Qt::AltModifier, u("x"));
         },
         QStringLiteral("P1-%1").arg(pagina + 1)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        escolhe(w<QComboBox>("CbxOrdem"), u("(Todos)"));
        ASSERT_EQ(t->modelo()->rowCount(), pagina);
        c.passo();
        processa();
        EXPECT_EQ(t->modelo()->rowCount(), pagina + 1);
        EXPECT_EQ(documento(), c.documento);
        EXPECT_EQ(lista->currentIndex().row(), pagina);
    }
}

// The whole list's totals come from a worker thread on its own connection: a request overtaken
// by a later one (the filters changed meanwhile) gives no answer, nor does one dropped by hand;
// only the latest request's totals are announced, equal to the aggregate on the main connection.
TEST_F(TelaReceber, TotaisNumaThreadSoDoUltimoPedido)
{
    documento(u("A1"), 10, u("B"), 1, {{"10,00", "0", QDate(2024, 3, 10)}, {"20,00", "0", QDate(2024, 4, 10)},
                                       {"30,00", "0", QDate(2024, 5, 10)}});
    documento(u("B1"), 11, u("B"), 1, {{"5,25", "0", QDate(2024, 3, 10)}, {"5,25", "0", QDate(2024, 4, 10)}});
    const auto filtro = [](int pessoa) {
        zv::receber::FiltroReceber f;
        f.ordem = zv::receber::oCliente;
        f.cdPessoa = pessoa;
        return f;
    };
    zv::receber::TotaisEmSegundoPlano totais;
    QList<zv::receber::TotaisReceber> anunciados;
    QObject::connect(&totais, &zv::receber::TotaisEmSegundoPlano::prontos,
                     [&](const zv::receber::TotaisReceber& r) { anunciados << r; });
    totais.pede(db(), filtro(10));
    totais.pede(db(), filtro(11));
    ASSERT_TRUE(esperaAte([&] { return !totais.pendente(); }));
    // A request overtaken by the next one gives no answer, whether it had started or not.
    totais.pede(db(), filtro(10));
    totais.descarta();
    totais.pede(db(), filtro(11));
    ASSERT_TRUE(esperaAte([&] { return !totais.pendente(); }));
    processa();
    const zv::receber::TotaisReceber esperado = zv::receber::totaisReceber(db(), filtro(11));
    ASSERT_EQ(anunciados.size(), 2);
    for (const auto& r : anunciados) {
        EXPECT_EQ(r.linhas, 2);
        EXPECT_EQ(r.saldo, zv::Currency::deTexto(u("10,50")));
        EXPECT_EQ(r.linhas, esperado.linhas);
        EXPECT_EQ(r.saldo, esperado.saldo);
        EXPECT_EQ(r.valor, esperado.valor);
    }
    // A statement that fails on the worker is reported as a failure, never as totals, and the
    // next request is answered again.
    QStringList falhas;
    QObject::connect(&totais, &zv::receber::TotaisEmSegundoPlano::falhou, [&](const QString& m) { falhas << m; });
    zv::db::executa(db(), u("ALTER TABLE Parcela RENAME TO ParcelaFora"));
    totais.pede(db(), filtro(10));
    ASSERT_TRUE(esperaAte([&] { return !totais.pendente(); }));
    processa();
    EXPECT_EQ(falhas.size(), 1);
    EXPECT_EQ(anunciados.size(), 2);
    zv::db::executa(db(), u("ALTER TABLE ParcelaFora RENAME TO Parcela"));
    totais.pede(db(), filtro(10));
    ASSERT_TRUE(esperaAte([&] { return !totais.pendente(); }));
    processa();
    ASSERT_EQ(anunciados.size(), 3);
    EXPECT_EQ(anunciados.last().linhas, 3);
}

// The debtor lists are not read when the screen opens; taking a debtor combo, or showing a
// document, brings them, and the search combo keeps what it showed.
TEST_F(TelaReceber, DevedoresLidosQuandoPrecisa)
{
    documento(u("D1"), 11, u("B"), 1, {{"30,00", "0", QDate(2026, 4, 1)}});
    abre();
    auto* pesquisa = w<QComboBox>("CbxPesquisa");
    auto* devedor = w<QComboBox>("CbxCredDev");
    EXPECT_EQ(pesquisa->count(), 1);
    EXPECT_EQ(devedor->count(), 0);
    const QString antes = pesquisa->currentText();
    pesquisa->setFocus();
    processa();
    EXPECT_GE(pesquisa->findText(u("Ana Cliente | 10")), 0);
    EXPECT_GE(pesquisa->findText(u("(Todos)")), 0);
    EXPECT_EQ(pesquisa->currentText(), antes);
    EXPECT_GE(devedor->findText(u("Bruno Cliente | 11")), 0);
    // A new screen: showing a document selects its debtor in the data page's combo.
    delete t;
    t = nullptr;
    processa();
    abre();
    mostraDocumento(u("D1"));
    EXPECT_EQ(w<QComboBox>("CbxCredDev")->currentText(), u("Bruno Cliente | 11"));
    EXPECT_EQ(w<QLineEdit>("EdtValor")->text(), u("30,00"));
}

TEST_F(TelaReceber, OperadorDaParcela)
{
    pessoa(41, u("Caixa Dois"), u("U"));
    documento(u("O1"), 10, u("B"), 1, {{"50,00", "50,00", QDate(2024, 3, 10), QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    insere(u("IteRecibo"), {{"nrRecibo", 9}, {"dsLancamento", u("O1")}, {"dsDocumento", u("O1-1/2")}});
    insere(u("Caixa"), {{"dsLancamento", u("O1")}, {"cdPessoa", 10}, {"dsStatus", u("B")}, {"cdPessoa_1", 41}, {"nrRecibo", 9},
                        {"dsCaixa", u("Recebimento de Contas")}});
    abre();
    mostraDocumento(u("O1"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    TFrmReceber::pedeNumeroParcela() = [](QWidget*) { return u("1"); };
    clica(w<QPushButton>("Button2"));
    EXPECT_EQ(w<QLabel>("LblOPCaixa")->text(), u("Parcela 1 baixada por: 41 Caixa Dois"));
    TFrmReceber::pedeNumeroParcela() = [](QWidget*) { return u("2"); };
    clica(w<QPushButton>("Button2"));
    EXPECT_EQ(w<QLabel>("LblOPCaixa")->text(), QString());
}

// The receipts icon of an instalment that received something takes the hand pointer (a click there
// lists its receipts); the other cells, and that column of an instalment without receipts, the
// usual arrow.
TEST_F(TelaReceber, MaoSobreOIconeDosRecibos)
{
    documento(u("M1"), 10, u("B"), 1, {{"50,00", "20,00", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("M1"));
    auto* g = w<QTableWidget>("SgContas");
    const auto ponteiro = [&](int linha, int coluna) {
        const QPoint p = g->visualRect(g->model()->index(linha, coluna)).center();
        QMouseEvent e(QEvent::MouseMove, p, g->viewport()->mapToGlobal(p), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(g->viewport(), &e);
        processa();
        return g->viewport()->cursor().shape();
    };
    const struct {
        int linha, coluna;
        Qt::CursorShape forma;
    } casos[] = {{0, zv::contas::cNrDocumento, Qt::PointingHandCursor},
                 {0, zv::contas::cValor, Qt::ArrowCursor},
                 {1, zv::contas::cNrDocumento, Qt::ArrowCursor},
                 {0, zv::contas::cNrDocumento, Qt::PointingHandCursor}};
    for (const auto& c : casos)
        EXPECT_EQ(ponteiro(c.linha, c.coluna), c.forma) << c.linha << "," << c.coluna;
}

// "&Baixas..." hands the shown document to the settlement part; a settled document opens nothing.
TEST_F(TelaReceber, BaixasEntregaODocumento)
{
    documento(u("B1"), 10, u("B"), 1, {{"60,00", "0", QDate(2024, 3, 10)}});
    documento(u("B2"), 11, u("B"), 1, {{"30,00", "30,00", QDate(2024, 3, 10), QDate(2024, 3, 10)}});
    abre();
    mostraDocumento(u("B1"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdBaixa"));
    EXPECT_EQ(mensagens().textos(), QStringList{zv::receber::mensagemIndisponivel()});

    zv::receber::PedidoBaixa recebido;
    const int chave = zv::receber::baixasReceber().registra([&](const zv::receber::PedidoBaixa& p) {
        recebido = p;
        return true;
    });
    // Settle mode lasts until another page or button sets a mode.
    EXPECT_FALSE(w<QPushButton>("BtnMdBaixa")->isEnabled());
    mostraDocumento(u("B1"));
    mensagens().limpa();
    clica(w<QPushButton>("BtnMdBaixa"));
    EXPECT_TRUE(mensagens().textos().isEmpty());
    EXPECT_EQ(recebido.cdDevedor, 10);
    EXPECT_EQ(recebido.nomeDevedor, u("Ana Cliente"));
    EXPECT_EQ(recebido.dsLancamento, u("B1"));

    recebido = {};
    mostraDocumento(u("B2"));
    clica(w<QPushButton>("BtnMdBaixa"));
    EXPECT_EQ(mensagens().ultimo(), u("Parcela selecionada já foi quitada."));
    EXPECT_EQ(recebido.dsLancamento, QString());
    EXPECT_EQ(t->Status, TFrmMdContas::Padrao);
    zv::receber::baixasReceber().remove(chave);
}

// Each open account form keeps its own mode and remembered count.
TEST_F(TelaReceber, EstadoDeCadaFormulario)
{
    TFrmMdContas outro;
    outro.mostra();
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    clica(w<QPushButton>("BtnMdNovo"));
    EXPECT_EQ(t->ModoInclusao, u("T"));
    EXPECT_TRUE(outro.ModoInclusao.isEmpty());
    outro.EdtQtdPac->setText(u("4"));
    outro.BtnMdAlterar->setEnabled(true);
    clica(outro.BtnMdAlterar);
    EXPECT_EQ(outro.QtdParcelasAnterior, 4);
    EXPECT_EQ(outro.ModoInclusao, u("F"));
    EXPECT_EQ(t->QtdParcelasAnterior, 0);
    EXPECT_EQ(t->ModoInclusao, u("T"));
}

// A document that came from a sale loses only its instalments here, after the four-part question.
TEST_F(TelaReceber, ExcluiSoParcelasDeVenda)
{
    documento(u("V1"), 10, u("F"), 1, {{"60,00", "0", QDate(2024, 3, 10)}, {"40,00", "0", QDate(2024, 4, 10)}});
    insere(u("IteLcto"), {{"dsLancamento", u("V1")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"cdProduto", 1}});
    abre();
    mostraDocumento(u("V1"));
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_TRUE(mensagens().textos().first().endsWith(u("Deseja excluir APENAS as parcelas agora?")));
    EXPECT_TRUE(mensagens().contem(u("Parcelas excluídas com sucesso!")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'V1'")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'V1'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM IteLcto WHERE dsLancamento = 'V1'")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão parcelas de contas a receber. Cod: 10'")), 1);
}

// The sale's document shown; another workstation then settles its first instalment. "&Excluir",
// answered for the instalments only, is refused naming that instalment and its receipt: nothing is
// deleted (the receipt and its cash row keep naming an instalment that is there), no event.
TEST_F(TelaReceber, ExcluiSoParcelasRecusaAParcelaRecebidaEmOutraEstacao)
{
    documento(u("V2"), 10, u("F"), 1, {{"60,00", "0", QDate(2024, 3, 10)}, {"40,00", "0", QDate(2024, 4, 10)}});
    insere(u("IteLcto"), {{"dsLancamento", u("V2")}, {"cdPessoa", 10}, {"dsStatus", u("F")}, {"cdProduto", 1}});
    abre();
    mostraDocumento(u("V2"));
    const int recibo = baixaComCredito(outraEstacao(), 10, u("V2-1/2"), "60,00", "0,00");
    ASSERT_GT(recibo, 0);
    const auto estado = [&] {
        return QStringList{QString::number(conta(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'V2'"))),
                           QString::number(conta(u("SELECT COUNT(*) FROM IteRecibo WHERE nrRecibo = :r"), {{"r", recibo}})),
                           QString::number(conta(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = :r"), {{"r", recibo}})),
                           QString::number(conta(u("SELECT COUNT(*) FROM LogEventos WHERE dsEvento LIKE 'Exclusão parcelas%'")))};
    };
    const QStringList antes = estado();
    mensagens().limpa();
    mensagens().responde({true});
    clica(w<QPushButton>("BtnMdExcluir"));
    processa();
    EXPECT_EQ(mensagens().ultimo(),
              u("As parcelas do lançamento V2 não foram excluídas: há parcelas com recebimento.\r"
                "Parcela 1 (documento V2-1/2, vencimento 10/03/2024, R$ 60,00): recebida pelo recibo %1\r"
                "Cancele antes o recebimento em Movimentação > Cancelamento, tipo \"Recebimento de Contas\", pelo número do "
                "recibo. Nada foi excluído.")
                  .arg(recibo));
    EXPECT_FALSE(mensagens().contem(u("Parcelas excluídas com sucesso!")));
    EXPECT_EQ(estado(), antes);
}

// While changing: a paid row refuses keys outside the note, and a due date that is no date is
// named when the grid is left.
TEST_F(TelaReceber, GradeDeParcelasNaAlteracao)
{
    documento(u("G1"), 10, u("B"), 1,
              {{"50,00", "50,00", QDate(2024, 3, 10), QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("G1"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    auto* g = w<QTableWidget>("SgContas");
    g->setFocus();
    g->setCurrentCell(0, zv::contas::cValor);
    mensagens().limpa();
    tecla(g, Qt::Key_5, Qt::NoModifier, u("5"));
    EXPECT_EQ(mensagens().textos(), QStringList{u("Não é possível editar uma parcela já paga.")});
    EXPECT_EQ(g->item(0, zv::contas::cValor)->text(), u("50,00"));
    g->setCurrentCell(0, zv::contas::cObservacao);
    mensagens().limpa();
    tecla(g, Qt::Key_A, Qt::NoModifier, u("a"));
    EXPECT_TRUE(mensagens().textos().isEmpty());

    g->item(1, zv::contas::cVencimento)->setText(u("31/02/2024"));
    mensagens().limpa();
    w<QLineEdit>("EdtCobranca")->setFocus();
    processa();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{u("Data inválida!")});
    EXPECT_EQ(g->currentRow(), 1);
    EXPECT_EQ(g->currentColumn(), int(zv::contas::cVencimento));
}

// Leaving the grid: a discount typed with thousands points keeps them, a lone decimal point becomes
// the comma, and the note keeps its points.
TEST_F(TelaReceber, SairDaGradeGuardaMilharEObservacao)
{
    documento(u("G7"), 10, u("B"), 1, {{"5.000,00", "0", QDate(2024, 3, 10)}, {"5.000,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("G7"));
    clica(w<QPushButton>("BtnMdAlterar"));
    processa();
    auto* g = w<QTableWidget>("SgContas");
    g->setFocus();
    g->item(0, zv::contas::cDesconto)->setText(u("12.5"));
    g->item(1, zv::contas::cDesconto)->setText(u("1.234,50"));
    g->item(1, zv::contas::cObservacao)->setText(u("Ref. NF 1.234"));
    w<QLineEdit>("EdtCobranca")->setFocus();
    processa();
    EXPECT_EQ(g->item(0, zv::contas::cDesconto)->text(), u("12,5"));
    EXPECT_EQ(g->item(1, zv::contas::cDesconto)->text(), u("1.234,50"));
    EXPECT_EQ(g->item(1, zv::contas::cObservacao)->text(), u("Ref. NF 1.234"));
}

// The print page's cost centres come from the multiple choice; leaving it keeps the choice made.
TEST_F(TelaReceber, CentrosDeCustoDoRelatorio)
{
    centroCusto(2, u("Serviços"));
    abre();
    auto* botao = w<QPushButton>("btnCentroCusto");
    auto responde = [](bool confirma) {
        QTimer::singleShot(0, [confirma] {
            QWidget* d = QApplication::activeModalWidget();
            ASSERT_NE(d, nullptr);
            if (confirma) {
                auto* lista = d->findChild<QListWidget*>(u("CheckListBox1"));
                ASSERT_NE(lista, nullptr);
                for (int i = 0; i < lista->count(); ++i)
                    lista->item(i)->setCheckState(Qt::Checked);
            }
            d->findChild<QPushButton*>(confirma ? u("BtnConfirmar") : u("btnSair"))->click();
        });
    };
    responde(true);
    clica(botao);
    EXPECT_EQ(t->listCentrosCustoSelecionados.split(u(",")).size(), 2);
    EXPECT_FALSE(botao->isFlat());
    const QString escolha = t->listCentrosCustoSelecionados;
    responde(false);
    clica(botao);
    EXPECT_TRUE(botao->isFlat());
    EXPECT_EQ(t->listCentrosCustoSelecionados, escolha);
}

// The cost-centre code of a new document takes digits only; leaving it shows the code's cost
// centre, and an empty or unknown code clears both and sends the focus back to the combo, with
// Enter left alone while the focus moves.
TEST_F(TelaReceber, CodigoDoCentroDeCusto)
{
    centroCusto(2, u("Serviços"));
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    clica(w<QPushButton>("BtnMdNovo"));
    processa();
    auto* codigo = w<QLineEdit>("EdtCdCust");
    auto* combo = w<QComboBox>("CbxCust");
    ASSERT_TRUE(codigo->isEnabled());
    ASSERT_FALSE(codigo->isReadOnly());
    foto(t, u("receber_codigo_custo.png"));

    struct ModoNaEntrada : QObject {
        zv::FiltroTeclado::Modo modo = zv::FiltroTeclado::Modo::Completo;
        bool eventFilter(QObject*, QEvent* e) override
        {
            if (e->type() == QEvent::FocusIn)
                modo = zv::FiltroTeclado::instancia().modo();
            return false;
        }
    } espia;
    combo->installEventFilter(&espia);

    const struct {
        const char* digitado;
        const char* codigo;
        const char* centro;
        bool focoNoCombo;
    } casos[] = {
        {"2", "2", "Serviços|2", false},
        {"x1", "1", "Vendas a prazo|1", false},
        {"9", "", "", true},
        {"", "", "", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        escolhe(combo, u("Vendas a prazo|1"));
        codigo->setFocus();
        processa();
        codigo->selectAll();
        if (*c.digitado)
            digita(codigo, u(c.digitado));
        else
            codigo->clear();
        espia.modo = zv::FiltroTeclado::Modo::Completo;
        tecla(codigo, Qt::Key_Tab);
        processa();
        EXPECT_EQ(codigo->text(), u(c.codigo));
        EXPECT_EQ(combo->currentText(), u(c.centro));
        EXPECT_EQ(combo->currentIndex() >= 0, !c.focoNoCombo);
        EXPECT_EQ(combo->hasFocus(), c.focoNoCombo);
        if (c.focoNoCombo) {
            EXPECT_EQ(espia.modo, zv::FiltroTeclado::Modo::SemEnter);
        }
        EXPECT_EQ(zv::FiltroTeclado::instancia().modo(), zv::FiltroTeclado::Modo::Completo);
    }
    combo->removeEventFilter(&espia);
}

// Focus on "&Imprimir" outside the print page enables it and stops the list navigation; on the
// print page it changes nothing.
TEST_F(TelaReceber, FocoNoImprimir)
{
    abre();
    auto* imprimir = w<QPushButton>("BtnMdImprimir");
    const QList<QPushButton*> navegacao = {w<QPushButton>("BtnMdPrimeiro"), w<QPushButton>("BtnMdProximo"),
                                           w<QPushButton>("BtnMdAnterior"), w<QPushButton>("BtnMdUltimo")};
    for (QWidget* pagina : {t->TbsLista, t->TbsRelatorio}) {
        SCOPED_TRACE(pagina->objectName().toStdString());
        t->PgControl->setCurrentWidget(pagina);
        processa();
        imprimir->setEnabled(true);
        for (QPushButton* b : navegacao)
            b->setEnabled(true);
        imprimir->setFocus(Qt::TabFocusReason);
        processa();
        ASSERT_TRUE(imprimir->hasFocus());
        EXPECT_TRUE(imprimir->isEnabled());
        for (QPushButton* b : navegacao)
            EXPECT_EQ(b->isEnabled(), pagina == t->TbsRelatorio) << b->objectName().toStdString();
        t->PgControl->setFocus();
        processa();
    }
}

// A new document keeps no debtor the page no longer shows: a name typed over the chosen one (and
// not one of the list) leaves no one chosen, and Alt+S refuses the save instead of writing the
// document for the debtor chosen before; a whole name of the list, or his code typed and left, is
// the debtor saved.
TEST_F(TelaReceber, DevedorDigitadoSobreOEscolhidoNaoFicaNoDocumento)
{
    abre();
    t->PgControl->setCurrentWidget(t->TbsDados);
    processa();
    auto* nome = w<QComboBox>("CbxCredDev");
    auto* codigo = w<QLineEdit>("EdtCdCredDeb");
    const struct {
        const char* lancamento;
        const char* nomeDigitado; // typed over the name, or nothing
        const char* codigoDigitado; // typed over the code, or nothing
        int salvoPara; // 0: refused
    } casos[] = {
        {"L201", "Xavier", "", 0},
        {"L202", "bruno cliente | 11", "", 11},
        {"L203", "", "11", 11},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lancamento);
        clica(w<QPushButton>("BtnMdNovo"));
        processa();
        ASSERT_EQ(t->Status, TFrmMdContas::Novo);
        w<QLineEdit>("EdtLancamento")->setText(u(c.lancamento));
        escolhe(w<QComboBox>("CbxCust"), u("Vendas a prazo|1"));
        escolhe(nome, u("Ana Cliente | 10"));
        escolhe(w<QComboBox>("CbxComissao"), u("Vendedor Um"));
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        preenche(w<QLineEdit>("EdtValor"), u("100,00"));
        preenche(w<QLineEdit>("EdtQtdPac"), u("1"));
        QWidget* digitado = nome;
        if (*c.nomeDigitado) {
            nome->setFocus();
            nome->lineEdit()->selectAll();
            digita(nome, u(c.nomeDigitado));
        } else {
            codigo->setFocus();
            codigo->selectAll();
            digita(codigo, u(c.codigoDigitado));
            digitado = codigo;
        }
        mensagens().limpa();
        tecla(digitado, Qt::Key_S, Qt::AltModifier);
        processa();
        const QString salvo = um(u("SELECT cdPessoa FROM Lancto WHERE dsLancamento = :l"), {{"l", u(c.lancamento)}}).toString();
        if (c.salvoPara == 0) {
            EXPECT_EQ(mensagens().textos(), QStringList{u("Selecione um devedor da lista!")});
            EXPECT_EQ(salvo, QString());
            EXPECT_EQ(t->Status, TFrmMdContas::Novo);
            clica(w<QPushButton>("BtnMdCancelar"));
            processa();
        } else {
            EXPECT_EQ(mensagens().textos(), QStringList{u("Inclusão Ok!")});
            EXPECT_EQ(salvo, QString::number(c.salvoPara));
        }
    }
}

// A name typed over the customer chosen in the list, as the clerk types it and leaves the box: the
// entry the typing completes to (in any case) lists that customer's documents; a name of nobody
// lists nothing, also when the list is asked again (Ana's documents stayed listed under the name
// typed, for the prints of the list to name it over her rows; once the code went, every
// customer's were listed).
TEST_F(TelaReceber, NomeDigitadoSobreOClienteDaLista)
{
    documento(u("V1"), 10, u("B"), 1, {{"30,00", "0", QDate(2026, 4, 1)}});
    documento(u("V2"), 11, u("B"), 1, {{"20,00", "0", QDate(2026, 5, 1)}});
    abre();
    auto* pesquisa = w<QComboBox>("CbxPesquisa");
    struct Caso {
        const char* digitado;
        int cliente; // whose document is listed; 0: nothing listed
    };
    for (const Caso& c : {Caso{"Bruno", 11}, Caso{"bruno cliente | 11", 11}, Caso{"Ninguem", 0}}) {
        SCOPED_TRACE(c.digitado);
        t->window()->activateWindow();
        processa();
        pesquisa->setFocus();
        processa();
        escolhe(pesquisa, u("Ana Cliente | 10"));
        ASSERT_EQ(t->modelo()->rowCount(), 1);
        digitaSobre(pesquisa, QString::fromUtf8(c.digitado));
        clicaComMouse(w<QDateEdit>("DtPesquisa1"));
        const auto listados = [&] {
            QList<int> r;
            for (int i = 0; i < t->modelo()->rowCount(); ++i)
                r << t->modelo()->valorCampo(i, u("cdPessoa")).toInt();
            return r;
        };
        EXPECT_EQ(listados(), c.cliente ? QList<int>{c.cliente} : QList<int>{});
        EXPECT_EQ(w<QLabel>("LblListados")->text(), c.cliente ? u("Listados--> 1") : u("Listados--> 0"));
        // The list asked again by a filter's change.
        t->RadioGroup1->setItemIndex(1);
        Q_EMIT t->RadioGroup1->clicado(1);
        t->RadioGroup1->setItemIndex(0);
        Q_EMIT t->RadioGroup1->clicado(0);
        processa();
        EXPECT_EQ(listados(), c.cliente ? QList<int>{c.cliente} : QList<int>{});
    }
}

// A due date that does not exist, typed over an instalment's "Vencimento", is refused and nothing is
// saved, whether the save comes by Alt+S, by the mouse or by both twice: no "Alteração Ok!", the
// instalment keeps its stored due date.
TEST_F(TelaReceber, VencimentoInexistenteNaoESalvo)
{
    documento(u("D1"), 10, u("B"), 1, {{"50,00", "0", QDate(2024, 3, 10)}, {"50,00", "0", QDate(2024, 4, 10)}});
    abre();
    mostraDocumento(u("D1"));
    const struct {
        const char* nome;
        std::function<void()> salva;
    } maneiras[] = {
        {"Alt+S", [] { tecla(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier); processa(); }},
        {"Salvar com o mouse", [this] { clicaComMouse(w<QPushButton>("BtnMdSalvar")); processa(); }},
        {"Alt+S duas vezes", [] {
             for (int i = 0; i < 2; ++i) {
                 tecla(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
                 processa();
             }
         }},
    };
    for (const auto& m : maneiras) {
        SCOPED_TRACE(m.nome);
        clica(w<QPushButton>("BtnMdAlterar"));
        processa();
        escolhe(w<QComboBox>("CbxCobranca"), u("Carteira"));
        mensagens().limpa();
        auto* g = w<QTableWidget>("SgContas");
        digitaNaCelula(g, g->model()->index(1, cVencimento), u("31022024"));
        m.salva();
        EXPECT_TRUE(mensagens().contem(u("Data inválida!"))) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_FALSE(mensagens().contem(u("Alteração Ok!"))) << mensagens().textos().join(u(" / ")).toStdString();
        EXPECT_EQ(zv::db::momentoDe(um(u("SELECT dtVencimento FROM Parcela WHERE dsLancamento = 'D1' AND nrParcelas = 2"))).date(),
                  QDate(2024, 4, 10));
        clica(w<QPushButton>("BtnMdCancelar"));
        processa();
    }
}
