/*
 * Drives the product look-up dialog as a user would, by keys, clicks and typed text, on a small
 * seeded product table, and checks the listed codes, what the calling screen is told and what is
 * written to the database. A test normally opens the dialog with abre, acts on it, closes it, and
 * then calls solta so that the deferred deletions run before the results are read. The recording
 * caller and the dialog are separate objects, so either can go first. Login settings and the clock
 * are shared by the whole process, which is why SetUp sets the former again and TearDown releases
 * the latter. One group of checks needs no database: the date windows of the sales summary.
 */
#include "platform/db/Referencias.h"
#include "products/RegistroProdutos.h"
#include "TesteProdutos.h"
#include "products/consulta/ConsultaEstoque.h"
#include "products/consulta/ConsultaVendas.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Relogio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/RegistroTelas.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTimer>

using namespace zv::cadprodutos;
using namespace zv::teste;

namespace {

// A calling screen: records what the look-up tells it.
class TelaChamadora : public QWidget, public ChamadorConsultaProduto {
public:
    // Codes are appended, so a test can tell a second delivery from the first; the description
    // keeps the last one received.
    void recebeProduto(const ProdutoConsultado& p) override { recebidos << p.codigo; descricao = p.descricao; }
    void cancelaConsulta() override { ++cancelados; }
    void saiConsulta() override { ++saidas; }
    // Counted apart from the reason for closing: one dialog closed by Enter, one by Esc and one by
    // the exit button give fechadas 3, with one delivery, one cancel and one exit.
    void consultaFechada() override { ++fechadas; }
    QList<int> recebidos;
    QString descricao;
    int cancelados = 0, saidas = 0, fechadas = 0;
};

} // namespace

// The look-up on the product test database, the main window with its menu and toolbar.
class ConsultaEstoque : public TesteProdutos {
protected:
    void SetUp() override
    {
        // The base fixture goes first, since the lines below work with its m_principal and its
        // test data.
        TesteProdutos::SetUp();
        MontaMenuPrincipal(*m_principal);
        // The guard skips the registration when an earlier test in the same process has already
        // made ToolButton2 known.
        if (!TemTela(QStringLiteral("ToolButton2")))
            registraTelas();
        // With two price decimals and the search wait off, the list follows the text at once, so
        // tests can read codigos right after digita. Tests of the wait switch it to "S" before
        // opening the dialog.
        EstadoLogin().CasasPreco = 2;
        EstadoLogin().pesquisaOtimizada = QStringLiteral("N");
        // A lost sale's include right.
        permite(516, 'N');
        // 1–3 hammers (accents and case differ), 4 a saw, 5 inactive, 6 a service.
        produto(1, QStringLiteral("MARTELO DE BORRACHA"), {{QStringLiteral("cdFabricante"), QStringLiteral("7891000000011")},
                                                          {QStringLiteral("nrQtdreal"), 5.0},
                                                          {QStringLiteral("dsPrateleira"), QStringLiteral("A1")}});
        // Its barcode begins with "2000001", the part that the store barcode search compares, and
        // its stock of zero serves the red cells of the grid test.
        produto(2, QStringLiteral("Mini Martelo"), {{QStringLiteral("cdFabricante"), QStringLiteral("2000001000002")},
                                                   {QStringLiteral("nrQtdreal"), 0.0}});
        // Starts with "MAR" but does not contain "MARTELO", which separates the begins-with search
        // from the contains search. It is also the one product given a reference here.
        produto(3, QStringLiteral("MARRETA"), {{QStringLiteral("dsReferencia"), QStringLiteral("MT-9")},
                                              {QStringLiteral("nrQtdreal"), 2.0},
                                              {QStringLiteral("dsPrateleira"), QStringLiteral("B7")}});
        produto(4, QStringLiteral("SERROTE"), {{QStringLiteral("nrQtdreal"), 1.0}});
        // Shows up only when the active-only box is cleared, between products 1 and 2 in
        // description order.
        produto(5, QStringLiteral("MARTELO VELHO"), {{QStringLiteral("dsAtivo"), QStringLiteral("N")}});
        // Type 09 makes it the service of the set, and its name puts it first in the full list.
        produto(6, QStringLiteral("AFIAÇÃO DE SERROTE"), {{QStringLiteral("dsTIPO_ITEM"), QStringLiteral("09")}});
    }
    void TearDown() override
    {
        // Tests fix the server and workstation times globally; without this release the next test
        // would run on the dates of this one.
        zv::db::Relogio::libera();
        TesteProdutos::TearDown();
    }

    // The same object is passed twice, once as a widget and once as the interface that gets the
    // answers. The window is activated and pending events are run so that keys sent next find a
    // ready dialog. If the caller already has a dialog open, that one comes back.
    TFrmCdEstoque* abre(TelaChamadora* tela, int tipo)
    {
        TFrmCdEstoque* f = AbreConsultaProduto(tela, tela, tipo);
        QApplication::setActiveWindow(f->window());
        processa();
        return f;
    }
    // The listed codes, in order.
    static QList<int> codigos(TFrmCdEstoque* f)
    {
        QList<int> r;
        // The column is read by its name, so its place in the query does not matter. A missing
        // column would give 0 for the row, not an error.
        for (int i = 0; i < f->ADOQryConsulta->rowCount(); ++i)
            r << f->ADOQryConsulta->record(i).value(QStringLiteral("Código")).toInt();
        return r;
    }
    // Running the event loop by hand does not carry out deleteLater, so the deferred deletions are
    // sent explicitly. Three rounds cover objects whose destruction posts further events or
    // deletions.
    static void solta()
    {
        for (int i = 0; i < 3; ++i) {
            processa();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    int vendasPerdidas() { return um(QStringLiteral("SELECT COUNT(*) FROM VendasPerdidas")).toInt(); }
    // Grants the logged-in user one mode ("NAEVIB") of a tag.
    void permite(int tag, char modo)
    {
        // Takes the next free row of the rights table, so repeated calls add rights and do not
        // replace earlier ones.
        auto& linha = EstadoLogin().Permissoes[m_linhas++];
        linha[0] = QString::number(tag);
        // The column is the letter's position in "NAEVIB" plus one, as column 0 holds the tag: 'N'
        // goes to column 1, 'E' to 3, 'B' to 6. The mode must be one of these letters; another
        // would give -1 + 1 = 0 and overwrite the tag.
        linha[QStringLiteral("NAEVIB").indexOf(QLatin1Char(modo)) + 1] = QStringLiteral("X");
    }
    // Clears the row counter together with the table, so that a later permite starts again at row
    // 0.
    void semDireitos()
    {
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
    }
    // Next free row of the rights table. GoogleTest builds a new fixture object for each test, so
    // it starts at 0 there.
    int m_linhas = 0;
};

// The plain look-up has no caller to answer, so this test goes through the toolbar button and
// finds the form by the button's name instead of using abre.
TEST_F(ConsultaEstoque, BotaoDaBarraAbreAConsultaSimplesQueNaoDevolveNemFecha)
{
    QAction* botao = acha<QAction>(m_principal, QStringLiteral("ToolButton2"));
    ASSERT_TRUE(botao->isEnabled());
    // The button asks no right: the look-up opens for a user without the products' registry.
    semDireitos();
    // Emptied just before the click, so that a refusal message found below can come only from
    // opening the look-up.
    mensagens().limpa();
    botao->trigger();
    processa();
    EXPECT_TRUE(mensagens().textos().isEmpty());
    auto* f = qobject_cast<TFrmCdEstoque*>(TelaAberta(QStringLiteral("ToolButton2")));
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Consulta de Produtos"));
    EXPECT_EQ(f->vTipoForm, 0);
    EXPECT_FALSE(botao->isEnabled()) << "one plain look-up at a time";
    // Index 1 is the begins-with search on the description, the mode that F3 selects in the next
    // test.
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 1);
    EXPECT_EQ(f->CBxTpItem->currentText(), QStringLiteral("<<Todos>>"));
    EXPECT_TRUE(f->CheckBox1->isChecked());
    // Product 5 is missing because it is inactive; "Mini Martelo" sorts after "MARTELO DE
    // BORRACHA" in spite of its lower case.
    EXPECT_EQ(codigos(f), (QList<int>{6, 3, 1, 2, 4})) << "active products, services included, by description";
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados--> 5"));
    EXPECT_FALSE(f->BtnMdNovo->isVisible());
    EXPECT_TRUE(f->BtnMdProximo->isVisible());
    foto(f->window(), QStringLiteral("consulta_estoque.png"));

    // Both keys would close a dialog opened by a caller: Enter delivers the row and Esc cancels.
    // Here there is nobody to tell.
    tecla(f->edtConsulta, Qt::Key_Return);
    tecla(f->edtConsulta, Qt::Key_Escape);
    processa();
    EXPECT_EQ(TelaAberta(QStringLiteral("ToolButton2")), f) << "Enter and Esc leave the plain look-up open";
    clica(f->BtnMdSair);
    // The button is checked after the deferred deletion has run, when the closed form is gone.
    solta();
    EXPECT_TRUE(botao->isEnabled());
}

// Each mode by its key, with the text typed; the list answers the mode's match.
TEST_F(ConsultaEstoque, ModosDePesquisaPorTecla)
{
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    struct Caso {
        int tecla;
        Qt::KeyboardModifiers mod;
        QString texto;
        int modo;
        QList<int> esperados;
    };
    // Mode numbers are the indexes of RadioGroup1: 5 finds the text anywhere in the description, 1
    // at its start, 0 is the code, 2 the barcode, 3 the reference, 7 the shelf. For example "mar"
    // in mode 1 gives MARRETA and MARTELO DE BORRACHA but not "Mini Martelo", while "martelo" in
    // mode 5 gives products 1 and 2.
    const Caso casos[] = {
        {Qt::Key_F7, Qt::NoModifier, QStringLiteral("martelo"), 5, {1, 2}},
        {Qt::Key_F3, Qt::NoModifier, QStringLiteral("mar"), 1, {3, 1}},
        {Qt::Key_F2, Qt::NoModifier, QStringLiteral("4"), 0, {4}},
        {Qt::Key_F4, Qt::NoModifier, QStringLiteral("7891"), 2, {1}},
        // A store barcode (beginning with "2") is searched by its first seven characters.
        {Qt::Key_F4, Qt::NoModifier, QStringLiteral("2000001999999"), 2, {2}},
        {Qt::Key_F5, Qt::NoModifier, QStringLiteral("mt"), 3, {3}},
        {Qt::Key_P, Qt::ControlModifier, QStringLiteral("b"), 7, {3}},
    };
    for (const Caso& c : casos) {
        // The key comes before the text, because changing the mode empties the edit. The radio
        // group and the combo box must both show the new mode.
        tecla(f->edtConsulta, c.tecla, c.mod);
        EXPECT_EQ(f->RadioGroup1->ItemIndex(), c.modo) << c.texto.toStdString();
        EXPECT_EQ(f->CmbConsulta->currentIndex(), c.modo);
        EXPECT_TRUE(f->edtConsulta->text().isEmpty()) << "a new mode starts with an empty text";
        digita(f->edtConsulta, c.texto);
        EXPECT_EQ(codigos(f), c.esperados) << c.texto.toStdString();
    }
    // The active-only box and the item type narrow the list.
    tecla(f->edtConsulta, Qt::Key_F7);
    digita(f->edtConsulta, QStringLiteral("MARTELO"));
    // Clears the active-only box, so the inactive MARTELO VELHO joins the two hammers, in
    // description order.
    clica(f->CheckBox1);
    EXPECT_EQ(codigos(f), (QList<int>{1, 5, 2}));
    // Changing the item type repeats the search by itself; none of the three hammers has the type
    // at index 9, so the list becomes empty.
    f->CBxTpItem->setCurrentIndex(9);
    EXPECT_EQ(codigos(f), QList<int>{});
    // Both values are set on the open dialog before the type and the text change, so that the
    // searches started by those changes already use them.
    f->vTipoForm = 7;
    f->IncluirServicos = false;
    f->CBxTpItem->setCurrentIndex(12);
    f->edtConsulta->clear();
    EXPECT_FALSE(codigos(f).contains(6)) << "purchase orders list no services";
    f->fecha();
    solta();
}

// Walks through the ways out of a dialog that has a caller, reusing one recorder, so the counters
// add up from one dialog to the next.
TEST_F(ConsultaEstoque, EnterEntregaALinhaAoChamadorEsairEEscAvisam)
{
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F7);
    digita(f->edtConsulta, QStringLiteral("martelo"));
    // The arrow key is sent to the edit but moves the row in the list: from product 1 to product
    // 2, which Enter then delivers.
    tecla(f->edtConsulta, Qt::Key_Down);
    tecla(f->edtConsulta, Qt::Key_Return);
    solta();
    EXPECT_EQ(tela.recebidos, QList<int>{2});
    EXPECT_EQ(tela.descricao, QStringLiteral("Mini Martelo"));
    EXPECT_EQ(tela.fechadas, 1);
    EXPECT_EQ(ConsultaProdutoAberta(), nullptr) << "Enter closes the dialog";

    f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_Escape);
    solta();
    EXPECT_EQ(tela.cancelados, 1);
    // Still the single delivery from the Enter above: a cancel brings no product.
    EXPECT_EQ(tela.recebidos.size(), 1);

    f = abre(&tela, 9);
    EXPECT_EQ(f->BtnMdSair->text(), QStringLiteral("Sair"));
    clica(f->BtnMdSair);
    solta();
    EXPECT_EQ(tela.saidas, 1);
    // Three dialogs have closed so far, by Enter, Esc and the exit button, and the caller heard of
    // each closing once.
    EXPECT_EQ(tela.fechadas, 3);

    // Enter with an empty list does nothing.
    f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    // No product has the code 999, so there is no row to deliver; the dialog has to stay open and
    // the number of deliveries unchanged.
    digita(f->edtConsulta, QStringLiteral("999"));
    tecla(f->edtConsulta, Qt::Key_Return);
    solta();
    EXPECT_EQ(ConsultaProdutoAberta(), f);
    EXPECT_EQ(tela.recebidos.size(), 1);
    f->fecha();
    solta();
}

TEST_F(ConsultaEstoque, ChamadorFechadoNaoRecebeNadaEUmaConsultaPorChamador)
{
    // Created on the heap so that it can be destroyed while its dialog is still open.
    auto* tela = new TelaChamadora;
    TFrmCdEstoque* f = abre(tela, 9);
    TelaChamadora outra;
    EXPECT_EQ(abre(tela, 9), f) << "a second call of the same screen raises its open dialog";
    TFrmCdEstoque* g = abre(&outra, 8);
    EXPECT_NE(g, f);
    // With two dialogs open, the function gives the one opened last.
    EXPECT_EQ(ConsultaProdutoAberta(), g);

    delete tela;
    // The dialog outlives its caller and must notice the loss. This is an ASSERT because the Enter
    // sent next would otherwise go on with a caller that no longer exists.
    ASSERT_EQ(f->chamador(), nullptr);
    tecla(f->edtConsulta, Qt::Key_Return); // would write into the closed screen
    solta();
    EXPECT_EQ(outra.recebidos, QList<int>{}) << "the other caller is untouched";
    g->fecha();
    solta();
    EXPECT_EQ(outra.fechadas, 1);
}

TEST_F(ConsultaEstoque, F8ListaOsSimilaresAteMudarOTexto)
{
    // Product 1 stands on the left of one pair and on the right of the other, so both directions
    // of the relation are needed to find 3 and 4.
    sql(QStringLiteral("INSERT INTO ProdutoSimilar (cdproduto, cdsimilar) VALUES (1, 3), (4, 1)"));
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("1"));
    // Taken before F8, as the reference for the changed background and, in the second dialog, for
    // its return.
    const QColor normal = f->DBGrid1->palette().color(QPalette::Base);
    tecla(f->edtConsulta, Qt::Key_F8);
    EXPECT_TRUE(f->listandoSimilares());
    EXPECT_EQ(codigos(f), (QList<int>{3, 4})) << "a pair counts both ways";
    EXPECT_EQ(f->LblListados->text(), QStringLiteral("Listados--> 2"));
    EXPECT_NE(f->DBGrid1->palette().color(QPalette::Base), normal);
    // The first row is current, and in description order that is MARRETA, product 3. The searched
    // product 1 is not delivered.
    tecla(f->edtConsulta, Qt::Key_Return);
    solta();
    EXPECT_EQ(tela.recebidos, QList<int>{3}) << "Enter writes the similar product's code back";

    f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("1"));
    tecla(f->edtConsulta, Qt::Key_F8);
    // Typing leaves the list of similar products: the flag drops and the grid gets its normal
    // background back.
    digita(f->edtConsulta, QStringLiteral("0"));
    EXPECT_FALSE(f->listandoSimilares());
    EXPECT_EQ(f->DBGrid1->palette().color(QPalette::Base), normal);
    f->fecha();
    solta();
}

// Recording a lost sale asks no right of the lost-sales entry: a user without any row of it (516)
// is asked the quantity by F10, and nothing is refused.
TEST_F(ConsultaEstoque, VendaPerdidaSemDireitoProprio)
{
    // Takes away the right on 516 that SetUp granted.
    semDireitos();
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("4"));
    ASSERT_GE(f->ADOQryConsulta->rowCount(), 1);
    bool perguntou = false;
    // The quantity box is modal, so the F10 call below does not return until it is closed. The
    // answer is therefore queued first and runs inside the box's own event loop.
    QTimer::singleShot(0, [&perguntou] {
        if (auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget())) {
            perguntou = true;
            // Cancelling is enough here, since the test asks only whether the question appears.
            caixa->reject();
        }
    });
    mensagens().limpa();
    tecla(f->edtConsulta, Qt::Key_F10);
    processa();
    EXPECT_TRUE(perguntou);
    EXPECT_FALSE(mensagens().contem(QStringLiteral("Acesso Negado!")));
    f->fecha();
    solta();
}

TEST_F(ConsultaEstoque, F10RegistraAVendaPerdidaSoComQuantidadeNumerica)
{
    // A fixed server date makes the date stored with the lost sale predictable.
    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // The seller logged in (user 7).
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (7, 'VENDEDOR', 'F', 'S')"));
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("4"));
    struct Caso {
        QString resposta;
        bool grava;
        double quantidade;
    };
    // Comma and point both work as the decimal mark, and letters are dropped, so "3 un" gives 3.
    // The twenty digits are cut to "12345678901234". Without a digit, or with an empty answer,
    // nothing is written.
    const Caso casos[] = {
        {QStringLiteral("2,5"), true, 2.5},
        {QStringLiteral("2.5"), true, 2.5},
        {QStringLiteral("3 un"), true, 3},
        {QStringLiteral("12345678901234567890"), true, 12345678901234.0}, // cut to 14 characters
        {QStringLiteral("abc"), false, 0},
        {QString(), false, 0},
    };
    for (const Caso& c : casos) {
        // Emptied for each case, so that the count is exactly 1 or 0 and the quantity read back
        // belongs to this answer.
        sql(QStringLiteral("DELETE FROM VendasPerdidas"));
        EXPECT_EQ(f->GravaVendaPerdida(c.resposta), c.grava) << c.resposta.toStdString();
        ASSERT_EQ(vendasPerdidas(), c.grava ? 1 : 0) << c.resposta.toStdString();
        if (c.grava) {
            EXPECT_DOUBLE_EQ(um(QStringLiteral("SELECT nrQtd FROM VendasPerdidas")).toDouble(), c.quantidade);
        }
    }
    // Has to be checked before the next call, which does raise a message.
    EXPECT_TRUE(mensagens().textos().isEmpty()) << "an empty or non-numeric answer shows nothing";

    // A text that keeps only digits but is no number is refused with the message.
    sql(QStringLiteral("DELETE FROM VendasPerdidas"));
    // Digits and commas pass the filter, but two commas make no number, so the call fails after
    // the filtering and tells the user.
    EXPECT_FALSE(f->GravaVendaPerdida(QStringLiteral("1,2,3")));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Não foi possível salvar!")});
    EXPECT_EQ(vendasPerdidas(), 0);

    // The whole flow from the key: the box asks, "2,5" is written with the server date and the user.
    QTimer::singleShot(0, [] {
        auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        EXPECT_EQ(caixa->windowTitle(), QStringLiteral("Registro de venda perdida"));
        EXPECT_EQ(caixa->labelText(), QStringLiteral("Entre com a quantidade que o cliente solicitou do produto?"));
        caixa->setTextValue(QStringLiteral("2,5"));
        caixa->accept();
    });
    // Returns after the box was accepted, so the row can be read straight away.
    tecla(f->edtConsulta, Qt::Key_F10);
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdProduto, nrQtd, data, cdPessoa FROM VendasPerdidas"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toInt(), 4);
    EXPECT_DOUBLE_EQ(q.valor(1).toDouble(), 2.5);
    EXPECT_EQ(q.valor(2).toDate(), QDate(2026, 12, 13));
    EXPECT_EQ(q.valor(3).toInt(), 7);
    // One key press writes one row.
    EXPECT_FALSE(q.proxima());

    // Nothing listed: no question.
    digita(f->edtConsulta, QStringLiteral("9"));
    ASSERT_EQ(f->ADOQryConsulta->rowCount(), 0);
    tecla(f->edtConsulta, Qt::Key_F10);
    EXPECT_EQ(vendasPerdidas(), 1);
    f->fecha();
    solta();
}

// The seller logged in was deleted by another station before the lost sale is saved: refused with
// the reason, nothing written.
TEST_F(ConsultaEstoque, F10RecusaVendaPerdidaDeVendedorExcluidoPorOutraEstacao)
{
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (7, 'VENDEDOR', 'F', 'S')"));
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("4"));
    // Goes through a second connection after the dialog is open, as another workstation would, so
    // the dialog has had no chance to see the deletion.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 7"));
    QTimer::singleShot(0, [] {
        auto* caixa = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(caixa, nullptr);
        caixa->setTextValue(QStringLiteral("2"));
        caixa->accept();
    });
    tecla(f->edtConsulta, Qt::Key_F10);
    EXPECT_EQ(vendasPerdidas(), 0);
    // The expected text comes from the shared message function, so the test checks the record and
    // the code named in it without repeating the wording.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemNomeadoExcluido(QStringLiteral("a venda perdida"), QStringLiteral("7"))});
    f->fecha();
    solta();
}

// Every day of the last 366 lies in exactly one window, the borders as stated.
TEST(JanelasVendas, CadaDiaEmUmaSoJanela)
{
    const QDate hoje(2026, 12, 13);
    const JanelasVendas j = JanelasVendasProduto(hoje);
    // Gives the numbers, from 1, of the windows that hold a day, both ends included. A list shows
    // a gap as empty and an overlap as two entries.
    const auto janelasDe = [&](int diasAtras) {
        QList<int> r;
        for (int k = 0; k < 12; ++k)
            if (hoje.addDays(-diasAtras) >= j[k].inicio && hoje.addDays(-diasAtras) <= j[k].fim)
                r << k + 1;
        return r;
    };
    // Both ends count, so this covers 366 days, today among them.
    for (int d = 0; d <= 365; ++d)
        EXPECT_EQ(janelasDe(d).size(), 1) << d << " days ago";
    // Window 1 has 31 days (0 to 30), window 2 has 30 (31 to 60), window 11 has 30 (301 to 330)
    // and the last one takes 35 (331 to 365). Day 366 and tomorrow (-1) belong to none.
    const struct {
        int diasAtras;
        QList<int> janelas;
    } bordas[] = {{0, {1}},   {30, {1}},   {31, {2}},   {60, {2}},   {61, {3}},  {300, {10}},
                  {301, {11}}, {330, {11}}, {331, {12}}, {365, {12}}, {366, {}}, {-1, {}}};
    for (const auto& b : bordas)
        EXPECT_EQ(janelasDe(b.diasAtras), b.janelas) << b.diasAtras << " days ago";
}

TEST_F(ConsultaEstoque, VendasDasDozeJanelasPelaDataDoServidor)
{
    const QDate hoje(2026, 12, 13);
    // Server and workstation are set months apart, so windows counted from the wrong clock would
    // show other dates and totals.
    zv::db::Relogio::fixaServidor(QDateTime(hoje, QTime(10, 0)));
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2027, 3, 1), QTime(10, 0))); // a wrong workstation clock
    int n = 0;
    // Writes a launch and its single item of product 4 under the same number. The cancel marks are
    // optional: an invalid QVariant leaves the column out of the insert.
    const auto lanca = [&](int diasAtras, const QString& status, double qtd, const QVariant& cancelado = {},
                           const QVariant& itemCancelado = {}) {
        const QString nr = QString::number(++n);
        QMap<QString, QVariant> l{{QStringLiteral("dsLancamento"), nr}, {QStringLiteral("cdPessoa"), 11},
                                  {QStringLiteral("dsStatus"), status}, {QStringLiteral("dtEmissao"), hoje.addDays(-diasAtras)}};
        QMap<QString, QVariant> i{{QStringLiteral("dsLancamento"), nr}, {QStringLiteral("cdPessoa"), 11},
                                  {QStringLiteral("dsStatus"), status}, {QStringLiteral("cdProduto"), 4},
                                  {QStringLiteral("nrQtd"), qtd}};
        if (cancelado.isValid())
            l.insert(QStringLiteral("dsCancelado"), cancelado);
        if (itemCancelado.isValid())
            i.insert(QStringLiteral("dsCancelado"), itemCancelado);
        insere(QStringLiteral("Lancto"), l);
        insere(QStringLiteral("IteLcto"), i);
    };
    lanca(30, QStringLiteral("E"), 2);     // window 1 only
    lanca(31, QStringLiteral("X"), 3);     // window 2
    lanca(331, QStringLiteral("F"), 4);    // window 12 only
    lanca(330, QStringLiteral("E"), 1);    // window 11
    lanca(0, QStringLiteral("E"), 10, QStringLiteral("S"));  // cancelled launch
    lanca(0, QStringLiteral("E"), 10, {}, QStringLiteral("S")); // cancelled item
    lanca(0, QStringLiteral("V"), 10);     // another kind of launch
    lanca(366, QStringLiteral("E"), 10);   // older than a year
    lanca(45, QStringLiteral("G"), 5);     // returns above window 2's sales
    const auto liquido = VendasLiquidasProduto(db(), 4, JanelasVendasProduto(hoje));
    // Statuses E, X and F add and G subtracts, so window 2 is 3 - 5 = -2. The cancelled rows, the
    // V launch and the one 366 days old leave no trace. These small whole numbers are exact as
    // doubles, so they can be compared with ==.
    const std::array<double, 12> esperado = {2, -2, 0, 0, 0, 0, 0, 0, 0, 0, 1, 4};
    EXPECT_EQ(liquido, esperado);

    // F11 computes from the server date and opens the window; Esc gives the dialog back.
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("4"));
    tecla(f->edtConsulta, Qt::Key_F11);
    processa();
    TFormConsultaVendas* v = f->FormConsultaVendas;
    ASSERT_NE(v, nullptr);
    // The look-up is disabled while the sales window is open and is enabled again when that
    // closes.
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(v->LblProduto->text(), QStringLiteral("SERROTE"));
    EXPECT_EQ(v->Lbl[0]->text(), QStringLiteral("2,00"));
    EXPECT_EQ(v->Lbl[1]->text(), QStringLiteral("-2,00"));
    EXPECT_EQ(v->Lbl[11]->text(), QStringLiteral("4,00"));
    // The tooltip shows the window's dates: 30 days before 13/12 is 13/11, and window 2 runs from
    // 60 to 31 days before, 14/10 to 12/11.
    EXPECT_EQ(v->Lbl[0]->toolTip(), QStringLiteral("13/11/2026 a 13/12/2026"));
    EXPECT_EQ(v->Lbl[1]->toolTip(), QStringLiteral("14/10/2026 a 12/11/2026"));
    foto(v, QStringLiteral("consulta_vendas.png"));
    tecla(v, Qt::Key_Escape);
    solta();
    EXPECT_EQ(f->FormConsultaVendas, nullptr);
    EXPECT_TRUE(f->isEnabled());
    f->fecha();
    solta();
}

TEST_F(ConsultaEstoque, JanelaDeVendasMostraCompraOficinaEPerdas)
{
    // Chosen for easy results: IPI of 10% on 50,00 is R$ 5,00, and freight of 5 on 50 shows as
    // 10,00%.
    sql(QStringLiteral("UPDATE Produto SET vlCompra = 50, dtCompra = :d, nrIpi = 10, nrIcms = 18, nrFrete = 5, "
                       "nrQtdMinima = 2, nrQtdMaxima = 20, nrCustofinal_v = 70, nrCustofinal_a = 65, nrCustoAquisicao = 60 "
                       "WHERE cdProduto = 4"),
        {{"d", QDate(2026, 12, 1)}});
    sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (7, 'VENDEDOR', 'F', 'S')"));
    // One loss lies the day after the purchase of 01/12/2026 and one the day before it, so the sum
    // must be 1.5 and not 10.5.
    sql(QStringLiteral("INSERT INTO VendasPerdidas (cdProduto, nrQtd, data, cdPessoa) VALUES "
                       "(4, 1.5, :a, 7), (4, 9, :b, 7)"),
        {{"a", QDate(2026, 12, 2)}, {"b", QDate(2026, 11, 30)}});
    DadosCompraProduto d = LeDadosCompraProduto(db(), 4);
    EXPECT_TRUE(d.encontrado);
    EXPECT_EQ(d.fornecedor, QStringLiteral("DISTRIBUIDORA SUL"));
    EXPECT_DOUBLE_EQ(d.vendasPerdidas, 1.5) << "only since the last purchase";
    EXPECT_DOUBLE_EQ(d.qtdOficina, 0);

    zv::db::Relogio::fixaServidor(QDateTime(QDate(2026, 12, 13), QTime(10, 0)));
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    digita(f->edtConsulta, QStringLiteral("4"));
    // Called directly; the key that leads to it is tried further down.
    f->VisualizaVendas();
    TFormConsultaVendas* v = f->FormConsultaVendas;
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->LblDt->text(), QStringLiteral("01/12/2026"));
    EXPECT_EQ(v->LblValor->text(), QStringLiteral("R$ 50,00"));
    EXPECT_EQ(v->LblIPIR->text(), QStringLiteral("R$ 5,00"));
    EXPECT_EQ(v->LblFrete->text(), QStringLiteral("10,00%"));
    EXPECT_EQ(v->LblVendasPerdidas->text(), QStringLiteral("1,50"));
    EXPECT_EQ(v->LblOficina->text(), QStringLiteral("0,00"));
    EXPECT_TRUE(v->LblOficina->styleSheet().contains(QStringLiteral("navy")));
    v->close();
    // The closed window must be deleted before the pointer is checked, or the check after F11
    // could still see this one.
    solta();

    // F11 on an empty list does nothing: no window, the dialog stays usable.
    digita(f->edtConsulta, QStringLiteral("9"));
    ASSERT_EQ(f->ADOQryConsulta->rowCount(), 0);
    tecla(f->edtConsulta, Qt::Key_F11);
    processa();
    EXPECT_EQ(f->FormConsultaVendas, nullptr);
    EXPECT_TRUE(f->isEnabled());
    EXPECT_TRUE(mensagens().textos().isEmpty());
    f->fecha();
    solta();
}

// Price decimals come from the login copy without changing it (six and seven too, every decimal
// written: not the plain "9,5"); stock and promotion colour cells.
TEST_F(ConsultaEstoque, CasasDePrecoECoresDaGrade)
{
    sql(QStringLiteral("UPDATE Produto SET vlPreco = 12.3456, vlAtacado = 11 WHERE cdProduto IN (1, 2)"));
    // An UPDATE, so it relies on promotion rows that the test data already holds for products 1
    // and 2. The price 9.5 differs from the normal 12.3456, which shows which one the grid uses.
    sql(QStringLiteral("UPDATE ItePromocao SET dsPromocao = 'S', vlPreco = 9.5, vlAtacado = 9 WHERE cdProduto IN (1, 2)"));
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F2);
    // Paints one cell through the base form's handler and returns the style options it filled in,
    // so text and colours can be checked without reading pixels. The options start from the grid's
    // palette, as they would in a real paint.
    const auto celula = [&](int linha, const char* campo) {
        TFrmMdCadastro* base = f;
        QStyleOptionViewItem o;
        o.palette = f->DBGrid1->palette();
        const QModelIndex i = f->ADOQryConsulta->index(linha, f->ADOQryConsulta->record().indexOf(QString::fromUtf8(campo)));
        base->DBGrid1DrawColumnCell(o, i);
        return o;
    };
    // Three and six decimals are used as they are, while 0 and 9 fall back to two: 9.5 becomes
    // "9,50" in both cases.
    const struct {
        int casas;
        QString texto;
    } casos[] = {{3, QStringLiteral("9,500")}, {0, QStringLiteral("9,50")}, {9, QStringLiteral("9,50")}, {6, QStringLiteral("9,500000")}};
    for (const auto& c : casos) {
        EstadoLogin().CasasPreco = c.casas;
        // The query is run again, so that the cells are produced with the number of decimals just
        // set.
        f->AtualizaQryConsulta();
        f->BtnMdUltimoClick(); // the first rows are not current
        EXPECT_EQ(celula(0, "Preco").text, c.texto) << c.casas;
        EXPECT_EQ(EstadoLogin().CasasPreco, c.casas) << "the login copy is not overwritten";
    }
    EstadoLogin().CasasPreco = 2;
    f->AtualizaQryConsulta();
    f->BtnMdUltimoClick();
    // Fixes which product is in which row: row 0 has 5 in stock and row 1 has none. The colour
    // checks mean nothing in another order.
    ASSERT_EQ(codigos(f).mid(0, 2), (QList<int>{1, 2}));
    EXPECT_EQ(celula(0, "Preco").backgroundBrush.color(), QColor(0, 128, 0)) << "promotion with stock: green prices";
    EXPECT_EQ(celula(0, "Estoque").text, QStringLiteral("5,000"));
    EXPECT_EQ(celula(1, "Preco").palette.color(QPalette::Text), QColor(Qt::red)) << "no stock: red even on promotion";
    EXPECT_NE(celula(1, "Preco").backgroundBrush.color(), QColor(0, 128, 0));
    f->fecha();
    solta();
}

TEST_F(ConsultaEstoque, EstadoGravadoAoFecharEAplicadoAoAbrir)
{
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F7);
    digita(f->edtConsulta, QStringLiteral("mar"));
    clica(f->CheckBox1);
    f->CBxTpItem->setCurrentIndex(0);
    // Going to the last row makes the current product differ from the first row, so finding it
    // again after reopening proves that it was restored.
    f->BtnMdUltimoClick();
    const int atual = f->produtoAtual();
    f->fecha();
    solta();
    // Section name under which the dialog keeps its state.
    const QString s = QStringLiteral("FrmCdEstoque");
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("RadioGroup1.ItemIndex")), QStringLiteral("5"));
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("CBxTpItem.ItemIndex")), QStringLiteral("0"));
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("EdtConsulta.Text")), QStringLiteral("mar"));
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("CheckBox1.checked")), QStringLiteral("False"));
    EXPECT_EQ(LeIniQuillon(s, QStringLiteral("Cdproduto.setado")), QString::number(atual));

    f = abre(&tela, 9);
    EXPECT_EQ(f->RadioGroup1->ItemIndex(), 5);
    EXPECT_EQ(f->CBxTpItem->currentIndex(), 0);
    EXPECT_FALSE(f->CheckBox1->isChecked());
    EXPECT_TRUE(f->edtConsulta->text().isEmpty()) << "the text is saved, not restored";
    // The text is empty again, so the list is longer than before, yet the same product is current.
    EXPECT_EQ(f->produtoAtual(), atual);
    f->fecha();
    solta();
}

TEST_F(ConsultaEstoque, TiposDeItemRestritosENavegacao)
{
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 14);
    // This form type offers a shorter list, without the entry for all types, so it starts on type
    // 00 and the service (09) drops out.
    EXPECT_EQ(f->CBxTpItem->count(), 11);
    EXPECT_EQ(f->CBxTpItem->findText(QStringLiteral("<<Todos>>")), -1);
    EXPECT_EQ(f->CBxTpItem->findText(QStringLiteral("07 - Material de Uso e Consumo")), -1);
    EXPECT_EQ(f->CBxTpItem->currentIndex(), 0);
    EXPECT_EQ(codigos(f), (QList<int>{3, 1, 2, 4})) << "item type 00 only";
    // The form is used through its navigation interface, as a screen that steps through the
    // products would use it.
    NavegacaoConsultaProduto& nav = *f;
    EXPECT_EQ(nav.produtoAtual(), 3);
    EXPECT_FALSE(nav.produtoAnterior());
    EXPECT_TRUE(nav.proximoProduto());
    EXPECT_EQ(nav.produtoAtual(), 1);
    f->BtnMdUltimoClick();
    // At either end the step returns false and the current product stays where it was.
    EXPECT_FALSE(nav.proximoProduto());
    EXPECT_EQ(nav.produtoAtual(), 4);
    f->fecha();
    solta();
}

// With the search wait on, a text typed and Enter within the wait: the search owed to the text runs
// first, and the caller gets the product typed, not the first of the list before it.
TEST_F(ConsultaEstoque, EnterDuranteAEsperaDaPesquisaEntregaOProdutoDigitado)
{
    EstadoLogin().pesquisaOtimizada = QStringLiteral("S");
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F7);
    digita(f->edtConsulta, QStringLiteral("martelo"));
    // Proves that the search is still pending; without this the test would pass even if the list
    // had been refreshed while typing.
    ASSERT_TRUE(f->TimerRealizarPesquisa->isActive());
    // Taken from the old list, for the failure message alone.
    const int primeiro = codigos(f).value(0);
    tecla(f->edtConsulta, Qt::Key_Return);
    // Checked before solta: the delivery happens during the key press itself, and only once.
    ASSERT_EQ(tela.recebidos.size(), 1);
    EXPECT_TRUE(tela.recebidos.front() == 1 || tela.recebidos.front() == 2) << tela.recebidos.front() << " (first before: " << primeiro << ")";
    solta();
}

TEST_F(ConsultaEstoque, PesquisaOtimizadaEsperaAPausaDoTeclado)
{
    EstadoLogin().pesquisaOtimizada = QStringLiteral("S");
    TelaChamadora tela;
    TFrmCdEstoque* f = abre(&tela, 9);
    tecla(f->edtConsulta, Qt::Key_F7);
    digita(f->edtConsulta, QStringLiteral("martelo"));
    EXPECT_TRUE(f->TimerRealizarPesquisa->isActive());
    // These are the five active products of the opening list.
    EXPECT_EQ(codigos(f).size(), 5) << "nothing searched while typing";
    // The interval is set to zero and the timer started again, so the test need not sit through
    // the real pause.
    f->TimerRealizarPesquisa->setInterval(0); // the pause is over
    f->TimerRealizarPesquisa->start();
    processa(20);
    EXPECT_FALSE(f->TimerRealizarPesquisa->isActive());
    EXPECT_EQ(codigos(f), (QList<int>{1, 2}));
    f->fecha();
    solta();
}
