// The screens of the entries and outgoing summaries, opened from their menu items.
#include "PreviaRelatorio.h"
#include "Tela.h"
#include "SobreposicaoTextos.h"
#include "TestePrincipal.h"
#include "frame/forms/FiltroRelatorio.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/report/Mascara.h"
#include "platform/report/Verificacao.h"
#include "reports/sales/RegistroRelVendas.h"
#include "reports/sales/resumos/Comparativo.h"
#include "reports/sales/resumos/FormSaidasAnaliticoFinanceiro.h"
#include "reports/sales/resumos/FrmRelVendSimplificado.h"
#include "reports/sales/resumos/RelVendasSimplificad.h"
#include "reports/sales/resumos/VendaCartao.h"
#include "reports/sales/resumos/RlEntrada.h"
#include "reports/sales/resumos/formProdutosMaisVendidos.h"
#include "reports/sales/resumos/formResumoDiarioVendas.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLayout>
#include "frame/forms/GrupoOpcoes.h"
#include <QChartView>
#include <QDateEdit>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPushButton>

using zv::teste::insere;

namespace {

// Runs `acao`, which previews reports one after the other: the laid-out pages of each.
QList<std::shared_ptr<zv::rel::ModeloPaginas>> previas(const std::function<void()>& acao)
{
    // Each preview is a modal dialog that keeps `acao` waiting inside its own event loop, so
    // nothing after the call could close it. A timer ticking in that loop takes the pages and
    // accepts the dialog, which lets `acao` go on to its next report. The result holds one entry
    // per report, in the order shown, and is empty when no preview came up.
    QList<std::shared_ptr<zv::rel::ModeloPaginas>> r;
    QTimer espera;
    espera.setInterval(10);
    // Only a Visualizador is handled; another modal window on top is left alone by this timer. The
    // lambda captures `r` by reference, which holds because `espera` is a local too and stops
    // ticking when the function returns.
    QObject::connect(&espera, &QTimer::timeout, [&] {
        if (auto* v = qobject_cast<zv::rel::Visualizador*>(QApplication::activeModalWidget())) {
            // The pages go into a model owned by the list before accept() ends the dialog, so the
            // caller can read them after the viewer has closed.
            r << std::make_shared<zv::rel::ModeloPaginas>(v->modelo());
            v->accept();
        }
    });
    espera.start();
    acao();
    return r;
}

// A picture of a screen at its own size, for a person to look at.
void fotoTela(QWidget* tela, const QString& arquivo)
{
    // A screen lower than 100 pixels that has a layout is sized from the layout's hint first.
    // expandedTo takes the larger of each dimension: a hint of 520 x 150 gives 520 x 200. Other
    // screens keep the size they have.
    if (tela->height() < 100 && tela->layout()) {
        tela->layout()->activate();
        tela->resize(tela->layout()->sizeHint().expandedTo(QSize(400, 200)));
    }
    zv::teste::foto(tela, arquivo);
}

} // namespace

// Every test starts from the same clock, two people and one product. `lancamento` then adds the
// sales or purchases the test needs, and `abre` opens the screen through its menu item, so rights
// and menu wiring are exercised along with the screen itself.
class ResumosTelas : public TestePrincipal {
protected:
    // The base SetUp comes first, since the lines after it already use the database, the screen
    // registry and the window.
    void SetUp() override
    {
        TestePrincipal::SetUp();
        // One known screen name tells whether the sales report screens are registered, so they are
        // not registered a second time.
        if (!TemTela(QStringLiteral("MiSaidasS")))
            zv::relvendas::registraTelas();
        p->show(); // the child windows get the main window's room
        // The station's clock is held at 31 March 2024. The tests lean on it: they expect screens
        // to open with 1 March as the initial date, and several set only the initial date and
        // count on the final one reaching the sales of late March.
        zv::db::Relogio::fixaEstacao(QDateTime(QDate(2024, 3, 31), QTime(10, 0)));
        const auto pessoa = [&](int cd, const char* nome, const char* ser) {
            insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                    {QStringLiteral("Ser"), QString::fromLatin1(ser)}});
        };
        // Ser tells the kinds of people apart: "F" for the supplier 100 and "C" for the customer
        // 300. Other tests add "U" for staff and "T" for card brands.
        pessoa(100, "FORNECEDOR A", "F");
        pessoa(300, "CLIENTE UM", "C");
        // The supplier needs a second row, in Fornecedor, under the same cdPessoa as its Pessoa
        // row.
        insere(db(), QStringLiteral("Fornecedor"), {{QStringLiteral("cdPessoa"), 100}, {QStringLiteral("dsFlag"), QStringLiteral("N")}});
        // `lancamento` writes cdProduto 1 in each item, so this row has to exist before any launch
        // is added.
        insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 1}, {QStringLiteral("nmProduto"), QStringLiteral("AGUA")},
                                                 {QStringLiteral("vlPreco"), 2.0}, {QStringLiteral("nrQtdReal"), 4.0}});
    }
    // Adds a launch with exactly one item, of product 1. The number, person and status are
    // repeated in both rows because together they tie the item to its launch. `outros` sets
    // further Lancto columns by name, such as vlValor or cdTipo; the launch's value is not worked
    // out from quantity and price here.
    void lancamento(const char* numero, int pessoa, const char* status, const QDate& dia, double qtd, double unitario,
                    zv::db::Parametros outros = {})
    {
        insere(db(), QStringLiteral("Lancto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), pessoa},
                                                {QStringLiteral("dsStatus"), QString::fromLatin1(status)}, {QStringLiteral("dtEmissao"), dia}});
        // A column name cannot be a bound parameter, so it is put into the statement's text while
        // the value is bound. The WHERE looks at the number alone, so each launch of a test needs
        // a number of its own, or a later call would overwrite the extra columns of an earlier
        // one.
        for (const auto& [c, v] : outros)
            zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET %1 = :v WHERE dsLancamento = :l").arg(QString::fromLatin1(c)),
                            {{"v", v}, {"l", QString::fromLatin1(numero)}});
        // The net and gross unit prices get the same figure, so these items carry no discount of
        // their own; discounts in the tests come from the launch's columns.
        insere(db(), QStringLiteral("IteLcto"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), pessoa},
                                                 {QStringLiteral("dsStatus"), QString::fromLatin1(status)}, {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("cdProduto"), 1}, {QStringLiteral("nrQtd"), qtd},
                                                 {QStringLiteral("vlUnitario"), unitario}, {QStringLiteral("vlUnitario_Bruto"), unitario}});
    }
    // Opens a screen as the menu does and returns it as `T`. The result is null when the item does
    // not exist, when no screen opened or when the open one is of another class, so callers check
    // it with ASSERT_NE before using it.
    template <typename T>
    T* abre(const char* item, int tag, const char* modo)
    {
        // The right is granted before the item is looked up and triggered, because the next check
        // already wants the item enabled.
        permite(tag, QString::fromLatin1(modo));
        QAction* a = this->item(QString::fromLatin1(item));
        // EXPECT and a plain return are used because GoogleTest's ASSERT macros only work in
        // functions that return void.
        EXPECT_TRUE(a && a->isEnabled()) << item;
        if (!a)
            return nullptr;
        a->trigger();
        // Pending events are run first, so that work the trigger left queued is done by the time
        // the open screen is looked up.
        zv::teste::processa();
        return qobject_cast<T*>(TelaAberta(QString::fromLatin1(item)));
    }
};

TEST_F(ResumosTelas, EntradasPareiaCodigoENomeEImprimeOsLotes)
{
    // A purchase of 10 units at 2,00 from supplier 100, inside the March period the screen opens
    // with.
    lancamento("C1", 100, "C", QDate(2024, 3, 5), 10, 2);
    // The batches carry the same launch, person, status and item code as the row written by
    // `lancamento`, and their quantities add up to its 10 units (6 + 4). Two batches of one item
    // are what should give two printed lines.
    for (const auto& [lote, qtd] : {std::pair{"L-A", 6.0}, std::pair{"L-B", 4.0}})
        insere(db(), QStringLiteral("IteLote"), {{QStringLiteral("dsLancamento"), QStringLiteral("C1")}, {QStringLiteral("cdPessoa"), 100},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("C")}, {QStringLiteral("cdProduto"), 1},
                                                 {QStringLiteral("cdIteLcto"), QStringLiteral("1")},
                                                 {QStringLiteral("nrLote"), QString::fromLatin1(lote)}, {QStringLiteral("nrqtd"), qtd}});
    auto* t = abre<TFrmEntrada>("miEntrada", 41, "0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Label5->text(), QStringLiteral("Relatório de Entradas Analítico"));
    // The first day of the month of the clock held in SetUp.
    EXPECT_EQ(t->DTinicial->date(), QDate(2024, 3, 1));
    EXPECT_FALSE(t->CkbCancelados->isChecked());
    // The hour box shows the hour fields, which keep their text.
    EXPECT_FALSE(t->MskEdtHora1->isVisibleTo(t));
    // The text is typed while the fields are visible, then the box is switched off and on again:
    // hiding must not clear what was typed.
    t->Chkhora->setChecked(true);
    t->MskEdtHora1->setText(QStringLiteral("08:30"));
    EXPECT_TRUE(t->MskEdtHora1->isVisibleTo(t) && t->MskEdtHora2->isVisibleTo(t));
    t->Chkhora->setChecked(false);
    EXPECT_FALSE(t->MskEdtHora2->isVisibleTo(t));
    t->Chkhora->setChecked(true);
    EXPECT_EQ(t->MskEdtHora1->text(), QStringLiteral("08:30"));
    t->Chkhora->setChecked(false);

    // "Fornec. e Produto": both pairs; a code typed that no row has is refused and keeps the focus.
    t->RDGSelecao->setCurrentIndex(4);
    // The handler is called here directly after the index is set, so the test does not depend on
    // the change itself reaching the screen.
    t->RDGSelecaoClick();
    EXPECT_EQ(t->LblCliente->text(), QStringLiteral("Fornecedor"));
    EXPECT_EQ(t->LblGruProd->text(), QStringLiteral("Produto"));
    t->CBCodigoCli->setEditText(QStringLiteral("999"));
    // The exit handler answers whether the code may be left: false for a code with no row, true
    // for a known one and also for an empty box.
    EXPECT_FALSE(t->CBCodigoCliExit());
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código não Cadastrado!"));
    t->CBCodigoCli->setEditText(QStringLiteral("100"));
    EXPECT_TRUE(t->CBCodigoCliExit());
    EXPECT_EQ(t->CBCliente->currentText(), QStringLiteral("FORNECEDOR A"));
    // An empty code is accepted but also empties the name. Code and name stay in step, and the run
    // below starts with no supplier at all.
    t->CBCodigoCli->setEditText(QString());
    EXPECT_TRUE(t->CBCodigoCliExit());
    EXPECT_EQ(t->CBCliente->currentText(), QString());
    // Without a supplier the run stops at the first list.
    t->BitBtn1Click();
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione a pessoa!"));

    // Now the pair is filled from the other side: the name is chosen and its handler brings the
    // code, seen on the product, where AGUA gives "1".
    t->CBCliente->setCurrentIndex(0);
    t->CBClienteChange();
    t->CBnmProduto->setCurrentIndex(0);
    t->CBnmProdutoChange();
    EXPECT_EQ(t->CBCdProduto->currentText(), QStringLiteral("1"));
    fotoTela(t, QStringLiteral("resumos_entradas.png"));
    // The click blocks while the preview is open, so it is passed as a function; `previa` returns
    // the laid-out pages, or null when no preview appeared.
    const auto m = zv::teste::previa([&] { t->BitBtn1Click(); }, QStringLiteral("resumos_entradas_previa.png"));
    ASSERT_NE(m, nullptr);
    // The texts of all pages are put together, so the count below does not depend on where a page
    // breaks.
    QStringList textos;
    for (int p = 0; p < m->quantidadePaginas(); ++p)
        textos << m->textos(p);
    // value(0) gives an empty text when the list is empty, so a title that did not print fails the
    // comparison instead of reading past the end.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")).value(0), QStringLiteral("Entrada Todas"));
    EXPECT_GE(textos.count(QStringLiteral("AGUA")), 2); // one line per batch
}

// A code the look-up refused stays refused: "Imprimir" clicked once, twice or by Alt+I shows the
// warning only, never a preview of nothing under the supplier still shown in the name list.
TEST_F(ResumosTelas, EntradasCodigoRecusadoNaoImprime)
{
    // With this purchase in the period there is something to print, so a run that ignored the
    // refused code could not pass for one that found no rows.
    lancamento("C1", 100, "C", QDate(2024, 3, 5), 10, 2);
    auto* t = abre<TFrmEntrada>("miEntrada", 41, "0");
    ASSERT_NE(t, nullptr);
    // Focus changes reach the widgets only in the active window, and this test relies on the code
    // box losing or keeping the focus.
    QApplication::setActiveWindow(t->window());
    t->RDGSelecao->setCurrentIndex(4);
    t->RDGSelecaoClick();
    // A valid supplier and product are chosen first, which leaves the code typed below as the only
    // thing wrong on the screen.
    t->CBCliente->setCurrentIndex(0);
    t->CBClienteChange();
    t->CBnmProduto->setCurrentIndex(0);
    t->CBnmProdutoChange();
    t->CBCodigoCli->setFocus();
    zv::teste::processa();
    // Selecting the current text makes the typed 999 replace it; otherwise the digits would join
    // the code already there.
    t->CBCodigoCli->lineEdit()->selectAll();
    zv::teste::digita(t->CBCodigoCli, QStringLiteral("999"));
    // The code is typed only once, before the loop. Rounds 1 and 2 click with the mouse and round
    // 3 presses Alt+I, so the later rounds prove that a first refusal does not wear off.
    for (int vez = 1; vez <= 3; ++vez) {
        // Without this the message of the round before would satisfy the check.
        mensagens().limpa();
        const auto passo = [&] {
            if (vez == 3)
                zv::teste::tecla(t->CBCodigoCli, Qt::Key_I, Qt::AltModifier);
            else
                zv::teste::clicaComMouse(t->BitBtn1);
        };
        EXPECT_EQ(zv::teste::previa(passo, QString()), nullptr) << vez;
        EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Código não Cadastrado!")) << vez;
    }
}

// The salesperson list of the entries report takes the selling and cashier posts in any case.
TEST_F(ResumosTelas, EntradasListamVendedoresPeloCargoEmQualquerCaixa)
{
    // "Vendedor" and "caixa" differ in case and both count; "Gerente" is the post that must stay
    // out of the list.
    for (const auto& [cd, cargo] : {std::pair{1, "Vendedor"}, std::pair{2, "caixa"}, std::pair{3, "Gerente"}})
        insere(db(), QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), cd}, {QStringLiteral("nmCargo"), QString::fromLatin1(cargo)}});
    // Each employee takes a Pessoa row and a Funcionario row with the same cdPessoa; the latter
    // points to the post: JOSE to 1, ANA to 2, BETO to 3.
    for (const auto& [cd, nome, cargo] : {std::tuple{400, "JOSE", 1}, std::tuple{401, "ANA", 2}, std::tuple{402, "BETO", 3}}) {
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
        insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("cdCargo"), cargo}});
    }
    auto* t = abre<TFrmEntrada>("miEntrada", 41, "0");
    ASSERT_NE(t, nullptr);
    // Entry 9 turns the person list into the salesperson list, as the label checked below
    // confirms.
    t->RDGSelecao->setCurrentIndex(9);
    t->RDGSelecaoClick();
    EXPECT_EQ(t->LblCliente->text(), QStringLiteral("Vendedor"));
    QStringList nomes;
    for (int i = 0; i < t->CBCliente->count(); ++i)
        nomes << t->CBCliente->itemText(i);
    // The exact list checks two things: BETO, the manager, is left out, and the order is by name,
    // since ANA has the higher code and was inserted after JOSE.
    EXPECT_EQ(nomes, (QStringList{QStringLiteral("ANA"), QStringLiteral("JOSE")}));
}

TEST_F(ResumosTelas, DescontosAbremParaTodosENaoParamNoValorZero)
{

    // The discount alone is 10 / 200 = 5 %, while net of the surcharge it is (10 - 4) / 200 = 3 %.
    // The two figures differ on purpose of the checks below: one is met by the filter and the
    // other is printed.
    lancamento("A5", 300, "E", QDate(2024, 3, 5), 1, 200, {{"vlValor", QStringLiteral("200.0000")}, {"vlDesconto", QStringLiteral("10.0000")},
                                                          {"vlAcrescimo", QStringLiteral("4.0000")}});
    // A sale of value zero has no percentage, as it would mean dividing by zero. It must neither
    // stop the run nor appear in the report.
    lancamento("Z0", 300, "E", QDate(2024, 3, 5), 1, 0, {{"vlValor", QStringLiteral("0.0000")}, {"vlDesconto", QStringLiteral("0.0000")}});
    // The screen opens for a user without any right.
    auto* t = abre<TFrmRelVendasSimplificado>("RelSimplificado", 11, "0");
    // Checked ahead of the null test, so a denied access is reported as such even when no screen
    // came back.
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->edtDesconto->text(), QStringLiteral("0,00"));
    // Leaving the box rewrites the number with two decimals and a comma, and a negative one
    // becomes 0,00.
    for (const auto& [digitado, fica] : {std::pair{"-3", "0,00"}, std::pair{"7,5", "7,50"}, std::pair{"5", "5,00"}}) {
        t->edtDesconto->setText(QString::fromLatin1(digitado));
        t->edtDescontoExit();
        EXPECT_EQ(t->edtDesconto->text(), QString::fromLatin1(fica)) << digitado;
    }
    // A text that is not a percentage is refused, never read as 0.
    t->edtDesconto->setText(QStringLiteral("x"));
    // Because the handler is called directly, its exception arrives here and can be checked by
    // type.
    EXPECT_THROW(t->edtDescontoExit(), zv::Erro);
    // The refused "x" is replaced before printing, as the run needs a valid percentage.
    t->edtDesconto->setText(QStringLiteral("5,00"));
    t->DTinicial->setDate(QDate(2024, 3, 1));
    fotoTela(t, QStringLiteral("resumos_descontos.png"));
    const auto m = zv::teste::previa([&] { t->btnImprimirClick(); }, QStringLiteral("resumos_descontos_previa.png"));
    ASSERT_NE(m, nullptr);
    // A5 is listed with the filter at 5,00, so the limit itself counts and the filter looks at the
    // discount of 5 %, not at the net 3 %. Z0 is absent.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRDBdsLancamento")), QStringList{QStringLiteral("A5")});
    // The printed figure is the one net of the surcharge: (10 - 4) / 200 x 100 = 3,00.
    EXPECT_EQ(m->textosDe(QStringLiteral("QRExprDesconto")), QStringList{QStringLiteral("3,00")});
    EXPECT_TRUE(t->btnImprimir->isEnabled());
    // Nothing reaches 50 %: the message, and the button comes back.
    t->edtDesconto->setText(QStringLiteral("50"));
    // A5's 5 % is below 50, so no row is left and the message takes the place of the preview.
    EXPECT_EQ(zv::teste::previa([&] { t->btnImprimirClick(); }, QString()), nullptr);
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem lançamentos para esse período"));
    EXPECT_TRUE(t->btnImprimir->isEnabled());
}

// The percentage typed as a person types it (keys, Tab, then Imprimir): its decimals choose the
// sales printed; a malformed one is refused naming its box, keeps the focus and prints nothing,
// never the sales from 0 %.
TEST_F(ResumosTelas, PercentualDigitadoInteiroOuRecusado)
{
    // The only sale has a discount of 10 / 200 = 5 %: above the 2,5 of the first case and below
    // the 99,99 of the second.
    lancamento("A5", 300, "E", QDate(2024, 3, 5), 1, 200, {{"vlValor", QStringLiteral("200.0000")}, {"vlDesconto", QStringLiteral("10.0000")},
                                                          {"vlAcrescimo", QStringLiteral("4.0000")}});
    auto* t = abre<TFrmRelVendasSimplificado>("RelSimplificado", 11, "0");
    ASSERT_NE(t, nullptr);
    t->window()->show(); // shown and active: the focus moves as for a user
    t->DTinicial->setDate(QDate(2024, 3, 1));
    // The message quotes the text exactly as typed, both commas included, and names the box. It is
    // compared as a beginning or a part, which leaves room for more text around it.
    const QString recusa = QStringLiteral("\"250,,00\" não é um valor válido no campo \"Desconto a partir de (%)\".");
    const struct {
        const char* digitado;
        const char* mostrado; // none: refused
        // Kept apart from `mostrado` because 99,99 is a valid percentage, shown as typed, that
        // simply finds no sale.
        bool impresso;
    } casos[] = {{"2,5", "2,50", true}, {"99,99", "99,99", false}, {"250,,00", nullptr, false}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window()); // a print or a wait window of the case before took it
        t->edtDesconto->setFocus(Qt::TabFocusReason);
        // The text of the case before is selected so that typing replaces it.
        t->edtDesconto->selectAll();
        mensagens().limpa();
        zv::teste::digita(t->edtDesconto, QString::fromLatin1(c.digitado));
        // Tab makes the focus leave the box, which runs its validation as it does for a user.
        zv::teste::tecla(t->edtDesconto, Qt::Key_Tab);
        if (c.mostrado) {
            EXPECT_EQ(t->edtDesconto->text(), QString::fromLatin1(c.mostrado));
        } else {
            EXPECT_TRUE(mensagens().ultimo().startsWith(recusa)) << mensagens().ultimo().toStdString();
            // The Tab must not have moved on: the refused text keeps its box focused, ready to be
            // corrected.
            EXPECT_EQ(QApplication::focusWidget(), t->edtDesconto);
        }
        // In the refused case the box still holds the malformed text, so this click has to be
        // turned down as well and must not print with some other percentage.
        const auto m = zv::teste::previa([&] { zv::teste::clica(t->btnImprimir); }, QString());
        EXPECT_EQ(m != nullptr, c.impresso);
        if (m) {
            EXPECT_EQ(m->textosDe(QStringLiteral("QRDBdsLancamento")), QStringList{QStringLiteral("A5")});
        }
        // A run without a preview has two possible reasons, and each has its own message: a
        // refused text or a valid filter that no sale meets.
        if (!c.mostrado) {
            EXPECT_TRUE(mensagens().ultimo().contains(recusa)) << mensagens().ultimo().toStdString();
        } else if (!c.impresso) {
            EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Não existem lançamentos para esse período"));
        }
    }
}

TEST_F(ResumosTelas, ResumoDiarioEMaisVendidosImprimem)
{
    // The sale falls on Sunday the 31st and the return, status "G", on Saturday the 30th, so the
    // summary must also give a line to a day that has only a return.
    lancamento("V1", 300, "E", QDate(2024, 3, 31), 3, 2);
    lancamento("G1", 300, "G", QDate(2024, 3, 30), 1, 2, {{"vlValor", QStringLiteral("2.0000")}});
    auto* d = abre<TfrmResumoDiarioVendas>("Resumodiriodasvendas1", 858, "V");
    ASSERT_NE(d, nullptr);
    EXPECT_FALSE(d->GroupBox1->isVisibleTo(d));
    EXPECT_EQ(d->CbxFabricante->currentText(), QStringLiteral("<<TODOS>>"));
    // Only the initial date is moved; the final date the screen opened with already takes in the
    // 31st, as the two printed days show.
    d->DtInicial->setDate(QDate(2024, 3, 30));
    fotoTela(d, QStringLiteral("resumos_diario.png"));
    auto m = zv::teste::previa([&] { d->btnImprimirClick(); }, QStringLiteral("resumos_diario_previa.png"));
    ASSERT_NE(m, nullptr);
    // Both lists are compared in order: the days come oldest first, and each weekday belongs to
    // the date in the same position.
    EXPECT_EQ(m->textosDe(QStringLiteral("qrlDiaSemana")), (QStringList{QStringLiteral("SABADO"), QStringLiteral("DOMINGO")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("DTVENDA")), (QStringList{QStringLiteral("30/03/2024"), QStringLiteral("31/03/2024")}));

    auto* p = abre<TfrmProdutosMaisVendidos>("Produtosmaisvendidos1", 859, "V");
    ASSERT_NE(p, nullptr);
    // Each of the five filters opens on the entry for all, so a run with nothing touched leaves
    // nothing out.
    for (QComboBox* c : {p->CbxFabricante, p->cbxFornecedor, p->cbxGrupo, p->cbxSubGrupo, p->cbxRota})
        EXPECT_EQ(c->currentText(), QStringLiteral("<<TODOS>>")) << c->objectName().toStdString();
    // A text with no entry behind it, left through the exit handler, falls back to the entry for
    // all.
    p->cbxGrupo->setEditText(QStringLiteral("sem código"));
    p->cbxGrupoExit();
    EXPECT_EQ(p->cbxGrupo->currentText(), QStringLiteral("<<TODOS>>"));
    fotoTela(p, QStringLiteral("resumos_maisvendidos.png"));
    // Both ends are set to the 29th, a day on which this test has no launch.
    p->DtInicial->setDate(QDate(2024, 3, 29));
    p->dtFinal->setDate(QDate(2024, 3, 29));
    m = zv::teste::previa([&] { p->btnImprimirClick(); }, QString());
    EXPECT_EQ(m, nullptr); // nothing sold that day
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Nenhuma informação encontrada!"));
    // The same screen is used again after the empty run, now with the whole of March, which shows
    // that a run without rows leaves it usable.
    p->DtInicial->setDate(QDate(2024, 3, 1));
    p->dtFinal->setDate(QDate(2024, 3, 31));
    m = zv::teste::previa([&] { p->btnImprimirClick(); }, QStringLiteral("resumos_maisvendidos_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->textosDe(QStringLiteral("DESCRICAO")), QStringList{QStringLiteral("AGUA")});
    // The five parts follow the five filters in order. The text is compared to the letter, the
    // space at its end included.
    EXPECT_EQ(m->textosDe(QStringLiteral("QrlFiltros")).value(0),
              QStringLiteral("Todos os Fabricantes, Todos os Fornecedores, Todos os Grupos, Todos os SubGrupos, Todos as Rotas "));
}

// A manufacturer, supplier or region typed over the list's choice that names none of its entries
// is refused on Imprimir, the box keeping the focus: never the best sellers of every one.
TEST_F(ResumosTelas, MaisVendidosRecusaNomeDigitadoSemEntrada)
{
    // The sale lies within the period, so a run that dropped the unknown name and took all entries
    // would print a page and fail the check.
    lancamento("V1", 300, "E", QDate(2024, 3, 31), 3, 2);
    auto* p = abre<TfrmProdutosMaisVendidos>("Produtosmaisvendidos1", 859, "V");
    ASSERT_NE(p, nullptr);
    p->window()->show();
    p->DtInicial->setDate(QDate(2024, 3, 1));
    // Each list with the start of its own warning, so the test also sees that the message names
    // the right box.
    const struct {
        QComboBox* lista;
        const char* aviso;
    } casos[] = {{p->CbxFabricante, "Escolha o fabricante"}, {p->cbxFornecedor, "Escolha o fornecedor"},
                 {p->cbxGrupo, "Escolha o grupo"},           {p->cbxSubGrupo, "Escolha o subgrupo"},
                 {p->cbxRota, "Escolha a região / rota"}};
    // The group and subgroup boxes turn a name of none into "<<TODOS>>" when left by the keyboard,
    // but not when left for "&Imprimir" (a click, the mouse or Alt+I): it would print every one.
    for (const auto& c : casos)
        for (const char* modo : {"clique", "mouse", "Alt+letra"}) {
            // Five lists times three ways of pressing the button make 15 runs; the trace tells
            // which one failed.
            SCOPED_TRACE(std::string(c.aviso) + " / " + modo);
            // The step before may have left another window active, and setFocus needs this one
            // active to take effect.
            QApplication::setActiveWindow(p->window());
            c.lista->setFocus();
            mensagens().limpa();
            zv::teste::digitaSobre(c.lista, QStringLiteral("NINGUEM"));
            const auto m = zv::teste::previa(
                [&] {
                    // `modo` is a plain C string, and == between two of those would compare
                    // addresses; going through std::string compares the letters.
                    if (modo == std::string("mouse"))
                        zv::teste::clicaComMouse(p->btnImprimir);
                    else if (modo == std::string("clique"))
                        zv::teste::clica(p->btnImprimir);
                    else
                        zv::teste::tecla(c.lista, Qt::Key_I, Qt::AltModifier);
                },
                QString());
            EXPECT_EQ(m, nullptr);
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.aviso));
            // The focus is back on, or never left, the box to be corrected, even when the mouse
            // click was on the button.
            EXPECT_EQ(QApplication::focusWidget(), c.lista);
            TListaCodigos::de(c.lista)->escolheTodos();
        }
    // With each list back on its entry for all, the same click does print, so the refusals above
    // came from the typed names and not from a lack of sales.
    EXPECT_NE(zv::teste::previa([&] { zv::teste::clica(p->btnImprimir); }, QString()), nullptr);
}

// The longest launch number, customer and product names and figures of tens of millions print
// whole on the best sellers and the discounts reports.
TEST_F(ResumosTelas, MaisVendidosEDescontosImprimemOsTextosMaisLongosInteiros)
{
    // W is among the widest letters of a proportional font, so 40 of them put more strain on a
    // column than an ordinary name of that length.
    const QString nome40(40, QLatin1Char('W'));
    // There is no WHERE because product 1 is the only one in this test.
    zv::db::executa(db(), QStringLiteral("UPDATE Produto SET nmProduto = :n, nrQtdReal = 12345678.125, vlPreco = 12345678.9, "
                                         "nrCustoAquisicao = 12345678.9"), {{"n", nome40}});
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 300"), {{"n", nome40}});
    // A launch number of 12 characters, with value, discount and surcharge each in the tens of
    // millions, goes through both reports.
    lancamento("WWWWWWWWWWWW", 300, "E", QDate(2024, 3, 30), 1234567.125, 12345678.9,
               {{"vlValor", QStringLiteral("99999999.9900")}, {"vlDesconto", QStringLiteral("88888888.8800")},
                {"vlAcrescimo", QStringLiteral("77777777.7700")}});
    auto* p = abre<TfrmProdutosMaisVendidos>("Produtosmaisvendidos1", 859, "V");
    ASSERT_NE(p, nullptr);
    p->DtInicial->setDate(QDate(2024, 3, 1));
    auto* t = abre<TFrmRelVendasSimplificado>("RelSimplificado", 11, "0");
    ASSERT_NE(t, nullptr);
    t->DTinicial->setDate(QDate(2024, 3, 1));
    // Two lambdas never share a type, so each is wrapped in std::function to let the braced list
    // hold both.
    for (const auto& imprime : {std::function<void()>([&] { p->btnImprimirClick(); }), std::function<void()>([&] { t->btnImprimirClick(); })}) {
        const auto m = zv::teste::previa(imprime, QString());
        ASSERT_NE(m, nullptr);
        QStringList cortes;
        for (const auto& c : zv::rel::textosCortados(*m))
            cortes << c.descricao();
        // The cut texts are joined and compared with an empty string, so a failure shows each of
        // them by name instead of only a count.
        EXPECT_EQ(cortes.join(QLatin1Char('\n')).toStdString(), "");
    }
}

// Every total of the daily summary is the sum of the figures printed above it, on both engines:
// 300 days each selling 1,125 units of 41.975,321 (47.222,24 a day), returns of 0,1250 on ten of
// them; and four days each selling one unit of 0,125, printed 0,13 each: their total is 0,52.
TEST_F(ResumosTelas, ResumoDiarioTotaisSaoASomaDasLinhasImpressas)
{
    // Day 299 from here is 30 March 2024, so this period does not touch the four days of April
    // added below.
    const QDate inicio(2023, 6, 5);
    for (int i = 0; i < 300; ++i) {
        // The name is kept in a local because `lancamento` takes a plain pointer into it, which
        // must stay valid during the call.
        const QByteArray n = "V" + QByteArray::number(i);
        // 1,125 x 41.975,321 is 47.222,236125, printed 47.222,24. Over 300 days the exact amounts
        // add up to 14.166.670,84 but the printed ones to 14.166.672,00, so the two ways of
        // totalling can be told apart.
        lancamento(n.constData(), 300, "E", inicio.addDays(i), 1.125, 41975.321);
        // True for 0, 30, 60 and so on up to 270: ten days.
        if (i % 30 == 0) {
            const QByteArray g = "G" + QByteArray::number(i);
            lancamento(g.constData(), 300, "G", inicio.addDays(i), 1.0005, 0.1249, {{"vlValor", QStringLiteral("0.1250")}});
        }
    }
    // Four exact values of 0,125 would total 0,50, while the four printed 0,13 total 0,52: a short
    // case in which rounding late is easy to see.
    for (int i = 0; i < 4; ++i) {
        const QByteArray n = "P" + QByteArray::number(i);
        lancamento(n.constData(), 300, "E", QDate(2024, 4, 20 + i), 1, 0.125);
    }
    auto* d = abre<TfrmResumoDiarioVendas>("Resumodiriodasvendas1", 858, "V");
    ASSERT_NE(d, nullptr);
    // The figures of a column's lines as printed, summed.
    const auto somaDasLinhas = [](const zv::rel::ModeloPaginas& m, const QString& coluna) {
        // The sum is kept in whole numbers read from the printed text, so no binary fraction can
        // add an error of its own.
        qint64 soma = 0;
        for (const QString& t : m.textosDe(coluna)) {
            qint64 v = 0;
            EXPECT_TRUE(zv::rel::numeroImpresso(t, &v)) << t.toStdString();
            soma += v;
        }
        return soma;
    };
    // `dias` is both the length of the period and the number of lines expected, since each day in
    // it has a sale.
    const struct {
        QDate de, ate;
        int dias;
        const char* totalVendas;
    } periodos[] = {{inicio, inicio.addDays(299), 300, "14.166.672,00"}, {QDate(2024, 4, 20), QDate(2024, 4, 23), 4, "0,52"}};
    for (const auto& p : periodos) {
        SCOPED_TRACE(p.totalVendas);
        d->DtInicial->setDate(p.de);
        // Both ends are set in each round, as the second period lies after the clock's date and
        // the screen keeps the dates of the round before.
        d->dtFinal->setDate(p.ate);
        auto m = zv::teste::previa([&] { d->btnImprimirClick(); }, QString());
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->textosDe(QStringLiteral("DTVENDA")).size(), p.dias);
        // A list with a single element also says that the total prints once, however many pages
        // 300 lines take.
        EXPECT_EQ(m->textosDe(QStringLiteral("TotalVLVENDA")), QStringList{QString::fromLatin1(p.totalVendas)});
        // The total's name is "Total" followed by the column's own name, so the column TOTAL is
        // closed by TotalTOTAL and TOTALPECAS by TotalTOTALPECAS.
        for (const char* c : {"VLVENDA", "CUSTOVENDA", "LIQUIDO", "VLDEVOLUCAO", "TOTAL", "PCVENDA", "PECASDEVOLUCAO", "TOTALPECAS"}) {
            const QString coluna = QString::fromLatin1(c);
            const QStringList total = m->textosDe(QStringLiteral("Total") + coluna);
            // An ASSERT, since total[0] is read right after it and would be out of range in an
            // empty list.
            ASSERT_EQ(total.size(), 1) << c;
            qint64 impresso = 0;
            ASSERT_TRUE(zv::rel::numeroImpresso(total[0], &impresso)) << c;
            // Line figures and total are read by the same function, so they are on the same scale
            // and can be compared as whole numbers.
            EXPECT_EQ(impresso, somaDasLinhas(*m, coluna)) << c << ": " << total[0].toStdString();
        }
        EXPECT_EQ(zv::rel::problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
    }
}

TEST_F(ResumosTelas, SaidasComFinanceiroMostraOsTresRelatorios)
{
    // Launches with cdTipo 2 refer to this row, so it is added before them.
    insere(db(), QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    lancamento("V1", 300, "E", QDate(2024, 3, 5), 1, 30, {{"cdTipo", 2}});
    // Three instalments of 10,00 make up the 30 of V1. They repeat its number, person and status,
    // which is how they belong to it.
    for (int i = 1; i <= 3; ++i)
        insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("V1")}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")},
                                                 {QStringLiteral("dsDocumento"), QStringLiteral("V1/%1").arg(i)},
                                                 {QStringLiteral("vlValor"), QStringLiteral("10.0000")}});
    // V2 points to V1 through dsLancamento_1 and has no instalments, which sends it to a different
    // report from V1.
    lancamento("V2", 300, "E", QDate(2024, 3, 6), 1, 5, {{"cdTipo", 2}, {"dsLancamento_1", QStringLiteral("V1")}});
    auto* t = abre<TFrmSaidasAnaliticoFinanceiro>("MiAnalticocomFinanceiro", 42, "0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->DTinicial->date(), QDate(2024, 3, 1));
    // As the screen opens, no person is asked for, so the list is off; another entry of RDGSelecao
    // is needed before one can be chosen.
    EXPECT_FALSE(t->CBCliente->isEnabled());
    fotoTela(t, QStringLiteral("resumos_financeiro.png"));
    // A single click shows three previews one after the other, so the helper that collects them
    // all is used here.
    const auto r = previas([&] { t->BitBtn1Click(); });
    // The list is indexed up to 2 below, so the test has to stop here if a report did not come.
    ASSERT_EQ(r.size(), 3);
    // The first report lists the instalments, one line for each document of V1.
    EXPECT_EQ(r[0]->textosDe(QStringLiteral("QRDBDocumento")),
              (QStringList{QStringLiteral("V1/1"), QStringLiteral("V1/2"), QStringLiteral("V1/3")}));
    // The second report comes up even though it has no launch to list, so its place in the
    // sequence does not shift.
    EXPECT_TRUE(r[1]->textosDe(QStringLiteral("QRDBLancamento")).isEmpty());
    // The third holds the launch without instalments.
    EXPECT_EQ(r[2]->textosDe(QStringLiteral("QRDBLancamento")), QStringList{QStringLiteral("V2")});
    // The linked launch's column is headed as the invoice in each of the three reports.
    for (const auto& m : r)
        EXPECT_EQ(m->textosDe(QStringLiteral("QRLblConhecimento")).value(0), QStringLiteral("NF-e  "));
    // The column prints the number of the launch V2 is linked to, not V2's own.
    EXPECT_EQ(r[2]->textosDe(QStringLiteral("QRDBConhecimento")), QStringList{QStringLiteral("V1")});
    zv::teste::fotoPagina(*r[0], 0, QStringLiteral("resumos_financeiro_previa.png"));
}

// A 40-character customer name, the longest launch and instalment numbers and amounts of tens of
// millions print whole in the three reports.
TEST_F(ResumosTelas, SaidasComFinanceiroImprimeOsMaioresValoresInteiros)
{
    zv::db::executa(db(), QStringLiteral("UPDATE Pessoa SET nmPessoa = :n WHERE cdPessoa = 300"),
                    {{"n", QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PERE")}});
    insere(db(), QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    // The launch's value is exactly the three instalments together: 3 x 33.333.333,33 =
    // 99.999.999,99.
    lancamento("999999999991", 300, "E", QDate(2024, 3, 5), 1234567.125, 81, {{"cdTipo", 2}, {"vlValor", QStringLiteral("99999999.9900")}});
    for (int i = 1; i <= 3; ++i)
        insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("999999999991")}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")},
                                                 {QStringLiteral("dsDocumento"), QStringLiteral("99999999999999%1").arg(i)},
                                                 {QStringLiteral("vlValor"), QStringLiteral("33333333.3300")}});
    // This launch has no instalments and refers to the first one, so the third report also has a
    // long line to measure.
    lancamento("999999999992", 300, "E", QDate(2024, 3, 6), 1234567.125, 81,
               {{"cdTipo", 2}, {"dsLancamento_1", QStringLiteral("999999999991")}, {"vlValor", QStringLiteral("99999999.9900")}});
    auto* t = abre<TFrmSaidasAnaliticoFinanceiro>("MiAnalticocomFinanceiro", 42, "0");
    ASSERT_NE(t, nullptr);
    const auto r = previas([&] { t->BitBtn1Click(); });
    ASSERT_EQ(r.size(), 3);
    // Cut texts and layout problems of the three reports go into one list, so a single failure
    // message shows them all.
    QStringList cortes;
    for (const auto& m : r) {
        for (const auto& c : zv::rel::textosCortados(*m))
            cortes << c.descricao();
        cortes << zv::rel::problemas(*m);
    }
    EXPECT_EQ(cortes.join(QLatin1Char('\n')).toStdString(), "");
}

TEST_F(ResumosTelas, SaidasComFinanceiroRecusaNomeDeNenhumFornecedor)
{
    // A name typed over the chosen supplier that is no listed one: refused, no report of nobody.
    insere(db(), QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    auto* t = abre<TFrmSaidasAnaliticoFinanceiro>("MiAnalticocomFinanceiro", 42, "0");
    ASSERT_NE(t, nullptr);
    // Entry 1 makes the report ask for a supplier, which is what turns on the list used below.
    t->RDGSelecao->setItemIndex(1);
    t->RDGSelecaoClick();
    t->CBCliente->setCurrentIndex(0);
    // The code follows the name here without a handler being called by the test. It is the code
    // that must not be used once another name is typed over.
    EXPECT_EQ(t->CBCodigoCli->currentText(), QStringLiteral("100"));
    zv::teste::digitaSobre(t->CBCliente, QStringLiteral("FORNECEDOR Z"));
    mensagens().limpa();
    EXPECT_TRUE(previas([&] { zv::teste::clica(t->BitBtn1); }).isEmpty());
    // The whole list of messages is compared, so the warning must appear once and alone.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Selecione a pessoa!")});
}

TEST_F(ResumosTelas, CartaoDeUmVendedorFechaCemPorCentoPorBandeira)
{
    // A card brand is a person with Ser "T"; launches refer to it through cdConvenio.
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 600}, {QStringLiteral("nmPessoa"), QStringLiteral("VISA")},
                                            {QStringLiteral("Ser"), QStringLiteral("T")}});
    // A salesman needs three rows: the person with Ser "U" and dsAtivo "S", the post, and the
    // Funcionario row that joins them.
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 400}, {QStringLiteral("nmPessoa"), QStringLiteral("JOSE")},
                                            {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    insere(db(), QStringLiteral("Cargo"), {{QStringLiteral("cdCargo"), 1}, {QStringLiteral("nmCargo"), QStringLiteral("VENDEDOR")}});
    insere(db(), QStringLiteral("Funcionario"), {{QStringLiteral("cdPessoa"), 400}, {QStringLiteral("cdCargo"), 1},
                                                 {QStringLiteral("nmFuncionario"), QStringLiteral("JOSE")}});
    // A card sale is spread over three tables that share number, person and status: the launch
    // with brand, salesman and card type, a Caixa row marked "Cartão", and one instalment. The
    // last two carry the amount; the item written by `lancamento` stays at 1 x 1.
    const auto venda = [&](const char* l, int vendedor, int tipo, const char* valor) {
        lancamento(l, 300, "E", QDate(2024, 3, 31), 1, 1, {{"cdConvenio", 600}, {"cdComissao", vendedor}, {"cdTipoCartao", tipo}, {"nrParcelas", 1}});
        insere(db(), QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(l)}, {QStringLiteral("cdPessoa"), 300},
                                               {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("vlValor"), QString::fromLatin1(valor)},
                                               {QStringLiteral("dsDeb_Cred"), QStringLiteral("C")}, {QStringLiteral("dsExtenso"), QStringLiteral("Cartão")}});
        insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(l)}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                                 {QStringLiteral("vlValor"), QString::fromLatin1(valor)}});
    };
    venda("K1", 400, 1, "100.0000");
    venda("K2", 400, 2, "50.0000");
    // Were this sale counted in the base, K1 would be 100 / 400 = 25 % instead of 100 / 150 =
    // 66,67 %.
    venda("K3", 0, 1, "250.0000"); // another salesman's sale of the same brand
    auto* t = abre<TFrmVendaCartao>("miResumoVendas", 828, "V");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->CBnmProduto->currentText(), QStringLiteral("<<TODOS>>"));
    // JOSE is the first entry of the list; the filter read back from the screen must hold his
    // code, not his position.
    t->cbxVendedor->setCurrentIndex(0);
    EXPECT_EQ(t->filtro().cdVendedor, 400);
    fotoTela(t, QStringLiteral("resumos_cartao.png"));
    const auto r = previas([&] { t->BitBtn1Click(); });
    ASSERT_EQ(r.size(), 3);
    // K3 is of another salesman and stays out.
    EXPECT_EQ(r[0]->textosDe(QStringLiteral("DSLANCAMENTO")), (QStringList{QStringLiteral("K1"), QStringLiteral("K2")}));
    // The base is the chosen salesman's own 150,00: 100 / 150 = 66,67 % and 50 / 150 = 33,33 %.
    // Rounded, they still add up to 100,00 %.
    EXPECT_EQ(r[1]->textosDe(QStringLiteral("PERCENTUAL")), (QStringList{QStringLiteral("66,67 %"), QStringLiteral("33,33 %")}));
    EXPECT_EQ(r[1]->textosDe(QStringLiteral("QRPercentualBandeira")), QStringList{QStringLiteral("100,00 %")});
    EXPECT_EQ(r[2]->textosDe(QStringLiteral("QRPercentualTotal")), QStringList{QStringLiteral("100,00 %")});
    zv::teste::fotoPagina(*r[1], 0, QStringLiteral("resumos_cartao_previa.png"));
}

// The card reports hold a 40-character salesman and brand, a 12-character launch and tens of
// millions whole: the salesman's name wraps inside its column.
TEST_F(ResumosTelas, CartaoImprimeOsMaioresValoresInteiros)
{
    // 19 letters, one space and 20 letters make 40 characters, with a single place where the line
    // can break between words.
    const QString nome = QString(19, QLatin1Char('W')) + QLatin1Char(' ') + QString(20, QLatin1Char('W'));
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 600}, {QStringLiteral("nmPessoa"), nome},
                                            {QStringLiteral("Ser"), QStringLiteral("T")}});
    insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), 400}, {QStringLiteral("nmPessoa"), nome},
                                            {QStringLiteral("Ser"), QStringLiteral("U")}, {QStringLiteral("dsAtivo"), QStringLiteral("S")}});
    const QString numero = QStringLiteral("123456789012");
    lancamento("123456789012", 300, "E", QDate(2024, 3, 31), 1, 1,
               {{"cdConvenio", 600}, {"cdComissao", 400}, {"cdTipoCartao", 1}, {"nrParcelas", 12}});
    insere(db(), QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), 300},
                                           {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("vlValor"), QStringLiteral("12345678.9100")},
                                           {QStringLiteral("dsDeb_Cred"), QStringLiteral("C")}, {QStringLiteral("dsExtenso"), QStringLiteral("Cartão")}});
    insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), numero}, {QStringLiteral("cdPessoa"), 300},
                                             {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                             {QStringLiteral("vlValor"), QStringLiteral("12345678.9100")}});
    auto* t = abre<TFrmVendaCartao>("miResumoVendas", 828, "V");
    ASSERT_NE(t, nullptr);
    const auto r = previas([&] { zv::teste::clica(t->BitBtn1); });
    ASSERT_EQ(r.size(), 3);
    // The name is read back as one text, however many lines it takes on the page.
    EXPECT_EQ(r[0]->textosDe(QStringLiteral("NMOPERADOR")), QStringList{nome});
    EXPECT_EQ(r[0]->textosDe(QStringLiteral("QRTotalGeral")), QStringList{QStringLiteral("12.345.678,91")});
    // Both checks are needed: a name that wraps is not cut, but its extra line could still run
    // into the text next to it or below.
    for (const auto& m : r) {
        EXPECT_EQ(zv::teste::textosCortados(*m), QStringList{});
        EXPECT_EQ(zv::teste::textosSobrepostos(*m), QStringList{});
    }
}

// A brand or salesman typed over the chosen one, then "Imprimir" pressed from the box: a name of
// the list (in any case) prints that one's sales; a name of none is refused, never every brand's.
TEST_F(ResumosTelas, CartaoDigitadoSobreAEscolha)
{
    for (const auto& [cd, nome] : {std::pair{600, "VISA"}, std::pair{601, "MASTER"}})
        insere(db(), QStringLiteral("Pessoa"), {{QStringLiteral("cdPessoa"), cd}, {QStringLiteral("nmPessoa"), QString::fromLatin1(nome)},
                                                {QStringLiteral("Ser"), QStringLiteral("T")}});
    // One sale for each brand, equal in everything but number and brand, so the number printed
    // tells which brand was used.
    for (const auto& [numero, bandeira] : {std::pair{"K1", 600}, std::pair{"K2", 601}}) {
        lancamento(numero, 300, "E", QDate(2024, 3, 31), 1, 1, {{"cdConvenio", bandeira}, {"cdTipoCartao", 1}, {"nrParcelas", 1}});
        insere(db(), QStringLiteral("Caixa"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 300},
                                               {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("vlValor"), QStringLiteral("10.0000")},
                                               {QStringLiteral("dsDeb_Cred"), QStringLiteral("C")}, {QStringLiteral("dsExtenso"), QStringLiteral("Cartão")}});
        insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QString::fromLatin1(numero)}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QStringLiteral("1")},
                                                 {QStringLiteral("vlValor"), QStringLiteral("10.0000")}});
    }
    auto* t = abre<TFrmVendaCartao>("miResumoVendas", 828, "V");
    ASSERT_NE(t, nullptr);
    t->window()->show();
    // The two spellings of the same name must lead to the same entry, and the third is a name the
    // list does not have.
    const struct {
        const char* digitado;
        const char* impressos; // none: refused
    } casos[] = {{"master", "K2"}, {"MASTER", "K2"}, {"AMEX", nullptr}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.digitado);
        QApplication::setActiveWindow(t->window());
        // Each round starts from the other brand. If the typed text were ignored, K1 would print
        // instead of K2, or a report would come where a refusal is due.
        t->CBnmProduto->setCurrentIndex(t->CBnmProduto->findText(QStringLiteral("VISA | 600")));
        mensagens().limpa();
        zv::teste::digitaSobre(t->CBnmProduto, QString::fromLatin1(c.digitado));
        const auto r = previas([&] { zv::teste::tecla(t->CBnmProduto, Qt::Key_I, Qt::AltModifier); });
        if (c.impressos) {
            ASSERT_EQ(r.size(), 3);
            EXPECT_EQ(r[0]->textosDe(QStringLiteral("DSLANCAMENTO")), QStringList{QString::fromLatin1(c.impressos)});
            // The typed name has been replaced by the full entry of the list, name and code, in
            // the list's own spelling.
            EXPECT_EQ(t->CBnmProduto->currentText(), QStringLiteral("MASTER | 601"));
        } else {
            EXPECT_TRUE(r.isEmpty());
            EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Cartão não encontrado!")});
        }
    }
}

TEST_F(ResumosTelas, ComparativoPorPagamentoEBarrasIguaisAosValores)
{
    insere(db(), QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), 2}, {QStringLiteral("dsStatus"), QStringLiteral("C")}});
    lancamento("R1", 300, "E", QDate(2024, 3, 31), 1, 1, {{"cdTipo", 2}});
    // An invalid QVariant as `pago` stands for an instalment that has no payment date.
    const auto parcela = [&](const char* doc, const char* valor, const QVariant& pago, const QVariant& amortizado) {
        insere(db(), QStringLiteral("Parcela"), {{QStringLiteral("dsLancamento"), QStringLiteral("R1")}, {QStringLiteral("cdPessoa"), 300},
                                                 {QStringLiteral("dsStatus"), QStringLiteral("E")}, {QStringLiteral("dsDocumento"), QString::fromLatin1(doc)},
                                                 {QStringLiteral("vlValor"), QString::fromLatin1(valor)}, {QStringLiteral("dtPagamento"), pago},
                                                 {QStringLiteral("vlAmortizado"), amortizado}});
    };
    // One instalment of 70,00 paid in full on the day of the sale and one of 30,00 still open:
    // 100,00 in all.
    parcela("1", "70.0000", QDate(2024, 3, 31), QStringLiteral("70.0000"));
    parcela("2", "30.0000", QVariant(), QStringLiteral("0.0000"));
    auto* t = abre<TFrmComparativo>("MiComparativo", 33, "V");
    ASSERT_NE(t, nullptr);
    // The figures are there as soon as the screen opens, before any button is pressed: 70 + 30 =
    // 100 in total and 30 still to receive.
    EXPECT_EQ(t->EdtReceitas->text(), QStringLiteral("100,00"));
    EXPECT_EQ(t->EdtReceber->text(), QStringLiteral("30,00"));
    // The first, third and fifth bars are the total, the open part and the paid part. The other
    // three stay at 0, as nothing in this test feeds them.
    EXPECT_EQ(t->barras(), (QList<double>{100, 0, 30, 0, 70, 0}));
    // The value axis reads as every amount prints ("27,50", not "27.5").
    {
        zv::teste::processa();
        // Grabbing the chart makes it paint, so the axis labels are laid out before the scene is
        // searched for them.
        t->Chart1->grab();
        QStringList numeros;
        // Graphics items are not QObjects, so dynamic_cast is used to find the texts. Both text
        // classes are tried, and other items give an empty text, which the pattern below does not
        // match.
        for (QGraphicsItem* i : t->Chart1->scene()->items()) {
            const auto* x = dynamic_cast<const QGraphicsTextItem*>(i);
            const auto* s = dynamic_cast<const QGraphicsSimpleTextItem*>(i);
            const QString texto = x ? x->toPlainText() : s ? s->text() : QString();
            // The figures with decimals (the bar category reads "1").
            if (i->isVisible() && QRegularExpression(QStringLiteral("^[0-9][0-9.,]*[.,][0-9.,]*$")).match(texto).hasMatch())
                numeros << texto;
        }
        // Without this check the loop below would pass on an empty list.
        EXPECT_GE(numeros.size(), 2);
        for (const QString& n : numeros)
            EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{1,3}(\\.[0-9]{3})*,[0-9]{2}$")).match(n).hasMatch()) << n.toStdString();
    }
    // "Pagamento" recomputes at once and leaves out the unpaid installment.
    t->RgOpcoes->setItemIndex(2);
    // The signal a user's click would send is emitted by hand after the index is set, so the
    // screen recomputes.
    Q_EMIT t->RgOpcoes->clicado(2);
    // The open 30,00 has no payment date and drops out: the total goes from 100 to 70 and nothing
    // is left to receive.
    EXPECT_EQ(t->EdtReceitas->text(), QStringLiteral("70,00"));
    EXPECT_EQ(t->EdtReceber->text(), QStringLiteral("0,00"));
    EXPECT_EQ(t->barras(), (QList<double>{70, 0, 0, 0, 70, 0}));
    fotoTela(t, QStringLiteral("resumos_comparativo.png"));
    const auto m = zv::teste::previa([&] { t->ImprimirClick(); }, QStringLiteral("resumos_comparativo_previa.png"));
    ASSERT_NE(m, nullptr);
    EXPECT_GT(m->tamanho.width(), m->tamanho.height()); // landscape
    EXPECT_EQ(m->textosDe(QStringLiteral("QRLblTitulo")), QStringList{QStringLiteral("Comparativo Financeiro")});
}

// A product or group typed over the one chosen names its own rows, or the run asks for one: the
// code of the earlier choice never stays behind it.
TEST_F(ResumosTelas, EntradasProdutoDigitadoSobreAEscolha)
{
    // FEIJAO exists but has no purchase, so a report with AGUA in it could only come from the
    // earlier choice.
    insere(db(), QStringLiteral("Produto"), {{QStringLiteral("cdProduto"), 2}, {QStringLiteral("nmProduto"), QStringLiteral("FEIJAO")},
                                             {QStringLiteral("vlPreco"), 3.0}});
    lancamento("C1", 100, "C", QDate(2024, 3, 5), 10, 2);
    auto* t = abre<TFrmEntrada>("miEntrada", 41, "0");
    ASSERT_NE(t, nullptr);
    t->RDGSelecao->setCurrentIndex(2); // "Produto"
    t->RDGSelecaoClick();
    t->CBnmProduto->setCurrentIndex(0);
    t->CBnmProdutoChange();
    // The starting point has to be certain: only if the code was 1 does its change to 2 below
    // prove anything.
    ASSERT_EQ(t->CBCdProduto->currentText(), QStringLiteral("1"));
    // Another product typed over the choice: its rows (none), not those of the product chosen before.
    zv::teste::digitaSobre(t->CBnmProduto, QStringLiteral("feijao"));
    // The mouse click is made with the typed name still in the box, so the name has to be resolved
    // before the run uses its code. A product without rows still gets a preview here.
    const auto m = zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {});
    ASSERT_NE(m, nullptr);
    // The name was typed in small letters and still found its product.
    EXPECT_EQ(t->CBCdProduto->currentText(), QStringLiteral("2"));
    QStringList textos;
    for (int p = 0; p < m->quantidadePaginas(); ++p)
        textos << m->textos(p);
    EXPECT_FALSE(textos.contains(QStringLiteral("AGUA")));
    // A name no product has: the run asks for the product.
    t->window()->activateWindow(); // the preview took the focus with it
    // Activation reaches the window through events, so they are run before anything is typed.
    zv::teste::processa();
    zv::teste::digitaSobre(t->CBnmProduto, QStringLiteral("ARROZ"));
    EXPECT_FALSE(zv::teste::previa([&] { zv::teste::clicaComMouse(t->BitBtn1); }, {}));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Selecione o produto!"));
}

// A customer's name that wraps over several lines keeps its line's shade under all of them.
TEST_F(ResumosTelas, SimplificadoFaixaDaLinhaCresceComONome)
{
    // The report is built directly and fed one row by hand, with no screen and no launches
    // involved.
    TfrmRelVendasSimplificad rel;
    const QString nome = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA PEREIRA DA SILVA COMERCIO DE ALIMENTOS LTDA ME");
    // The row's values are matched to the field names by position, so both lists have to keep the
    // same order and length.
    rel.QRMdRel.defineDados(zv::rel::Dados({QStringLiteral("dsLancamento"), QStringLiteral("cdPessoa"), QStringLiteral("nmPessoa"),
                                             QStringLiteral("valorNF"), QStringLiteral("NFAcrescimo"), QStringLiteral("NFDesconto"),
                                             QStringLiteral("valorCDescItens")},
                                            {{QStringLiteral("000123"), 7, nome, 10.0, 0.0, 0.0, 10.0}}));
    const auto m = rel.QRMdRel.monta();
    ASSERT_NE(m, nullptr);
    // The items are looked up on the first page by name, and both are checked before their
    // rectangles are read.
    const zv::rel::ItemPagina* linha = m->item(0, QStringLiteral("QRShapeLinha"));
    const zv::rel::ItemPagina* cliente = m->item(0, QStringLiteral("QRDBnmPessoa"));
    ASSERT_TRUE(linha && cliente);
    // Makes sure that the name did take more height than a single line; otherwise the next check
    // would pass without testing the growth.
    EXPECT_GT(cliente->ret.height(), 6.0);
    // The shade must reach at least as low as the name. The tiny margin absorbs rounding when the
    // two bottoms are computed along different paths.
    EXPECT_GE(linha->ret.bottom() + 1e-9, cliente->ret.bottom());
}
