/*
 * Drives the main window through its menu items, toolbar buttons, search box and help features,
 * and checks what opens, what is refused and which message appears. The usual path is to register
 * a screen under an item's name with tela(), grant a right by number with permite(), trigger the
 * item, and then read criadas, abertas(), TelaAberta() and mensagens(). Login data, Quillon.ini
 * and the online flag live outside the window, so a test changes them first and then calls
 * AdaptaMenuAoLogin or FormCreate, or emits a menu's aboutToShow, to make the window take them up.
 * URL handlers, program executors and the message sink are process-wide, so the tests that replace
 * them also put them back.
 */
#include "frame/shell/Acessorios.h"
#include "frame/shell/AssistenciaRemota.h"
#include "frame/shell/MenuPesquisa.h"
#include "frame/shell/PedeSenha.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/TelaMdi.h"
#include "TestePrincipal.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/HashSenha.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"

#include <QCryptographicHash>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMouseEvent>
#include <QInputDialog>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPainter>
#include <QTableView>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>

using namespace zv::teste;

// Adds to the base fixture the three widgets of the menu search, looked up by object name on each
// call so that no pointer is kept between steps, and a way to read the results as plain text.
class Menu : public TestePrincipal {
protected:
    QLineEdit* caixa() { return acha<QLineEdit>(p, QStringLiteral("edtMenuPesquisa")); }
    QTableView* grade() { return acha<QTableView>(p, QStringLiteral("DBGrid1")); }
    QWidget* painel() { return acha<QWidget>(p, QStringLiteral("pnlPesquisa")); }
    // Reads column 0 of the grid's model from top to bottom, so comparing the list checks the
    // order and the number of results as well as their captions. It reads the model and not the
    // screen, so it also works while the panel is hidden.
    QStringList resultados()
    {
        QStringList r;
        auto* m = grade()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            r << m->index(i, 0).data().toString();
        return r;
    }
    // Needed by tests that depend on focus, popups, active windows or real geometry. Tests that
    // only trigger actions leave the window unshown and therefore ask isVisibleTo(p), which is
    // true for a child that would appear if the window did.
    void mostra()
    {
        p->show();
        QApplication::setActiveWindow(p);
        processa();
    }
};

// Follows one screen through open, refused reopening, close and open again. The menu item and the
// toolbar button are two separate actions that must be disabled and enabled together.
TEST_F(Menu, AbreUmaVezEHabilitaAoFechar)
{
    tela(QStringLiteral("MiClientes"));
    permite(11);
    QAction* clientes = item(QStringLiteral("MiClientes"));
    QAction* botao = item(QStringLiteral("TButonCliente"));
    ASSERT_TRUE(clientes->isEnabled());
    EXPECT_TRUE(botao->isEnabled());

    clientes->trigger();
    EXPECT_EQ(abertas(), 1);
    ASSERT_NE(TelaAberta(QStringLiteral("MiClientes")), nullptr);
    // The main window is not shown in this test, so isVisible() would be false even for a screen
    // that opened correctly.
    EXPECT_TRUE(TelaAberta(QStringLiteral("MiClientes"))->isVisibleTo(p));
    EXPECT_FALSE(clientes->isEnabled());
    EXPECT_FALSE(botao->isEnabled());
    // Neither the item nor its toolbar button opens a second one.
    clientes->trigger();
    botao->trigger();
    // Both actions are disabled by now, so neither trigger gets through: one screen was created
    // and, as the next line checks, no message is raised for the attempt.
    EXPECT_EQ(criadas, 1);
    EXPECT_TRUE(mensagens().registros().empty());

    fecha(QStringLiteral("MiClientes"));
    EXPECT_EQ(abertas(), 0);
    EXPECT_TRUE(clientes->isEnabled());
    EXPECT_TRUE(botao->isEnabled());
    botao->trigger();
    // The count going from 1 to 2 shows that reopening builds a new screen and does not bring back
    // the closed one.
    EXPECT_EQ(criadas, 2);
    EXPECT_EQ(abertas(), 1);
}

// Closes the screen by its own fecha() and not by the fixture's helper, so the window has to
// notice by itself that the screen is gone and enable the item again.
TEST_F(Menu, TelaDaBaseMdiFechaPelaPropriaJanela)
{
    m_telas.insert(QStringLiteral("MiGrupos"));
    // Registers a factory directly because this test needs a real TTelaMdi, whose subwindow and
    // fecha() are what is being checked.
    registraTela(QStringLiteral("MiGrupos"), [](QWidget*) {
        auto* t = new TTelaMdi;
        t->setObjectName(QStringLiteral("FrmCdGrupo"));
        (new QVBoxLayout(t))->addWidget(new QLineEdit(t));
        return t;
    });
    permite(101);
    item(QStringLiteral("MiGrupos"))->trigger();
    auto* tela = qobject_cast<TTelaMdi*>(TelaAberta(QStringLiteral("MiGrupos")));
    ASSERT_NE(tela, nullptr);
    // The factory creates the screen without a parent, so a subwindow here shows that opening the
    // item placed it in the MDI area.
    ASSERT_NE(tela->janelaMdi(), nullptr);
    EXPECT_EQ(abertas(), 1);
    EXPECT_FALSE(item(QStringLiteral("MiGrupos"))->isEnabled());
    tela->fecha();
    // Ordinary event processing does not deliver the deletions requested by deleteLater() here, so
    // they are flushed explicitly. Several rounds are run because handling one event or deletion
    // can post another.
    for (int i = 0; i < 3; ++i) {
        processa();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_EQ(abertas(), 0);
    EXPECT_TRUE(item(QStringLiteral("MiGrupos"))->isEnabled());
}

// Items carry their long hint; panel 1 of the status bar shows it under the mouse.
TEST_F(Menu, DicasDosItensNaBarraDeStatus)
{
    const struct {
        const char* item;
        const char* dica;
    } casos[] = {
        {"DePedidos1", "Altera os produtos de um pedido de venda"},
        {"DoFinanceiro1", "Altera o vencimento dos clientes"},
        {"miConsParReformuladas", "Consulta Reformulações do Financeiro do Cliente ou Fornecedor."},
        {"MiCustos", "Cadastro de centro de custos para receitas e despesas"},
        {"MicdGpCusto", "Cadastro do Grupo dos centros de Custo"},
        {"MiNatOperacao", "Cadastro de natureza de operação das notas ficais emitidas pelo sistema."},
        {"DarAcessoQuillon1", "Conexão remota com a Quillon Informática"},
        {"AnyDesk1", "Conexão remota com a Quillon Informática"},
        {"MiTelemarketing", "Movimentação de telemarketing da empresa"},
        {"MiLancto", "Consulta pré-vendas e orçamentos"},
        {"MiOrcamentoC", "Emissão de orçamento."},
        {"MiCancelamento", "Cancelamento de entradas e saídas"},
        {"Consignaes1", "Relatórios para acompanhamento das consignações."},
        {"Localdeentregadosprodutos1",
         "Cadastra as formas de entrega de produtos aos clientes. (Essa entrega é definida na hora da pré-venda)"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.item);
        QAction* a = item(QString::fromUtf8(c.item));
        // The hints hold accented letters and are UTF-8 literals, so they are decoded with
        // fromUtf8; fromLatin1 would break each accented letter into two characters and the
        // comparison would fail.
        EXPECT_EQ(a->statusTip(), QString::fromUtf8(c.dica));
        // Cleared before each case because two neighbouring items, DarAcessoQuillon1 and AnyDesk1,
        // share one hint: text left by the first would let the second pass without doing anything.
        p->painelStatus(1)->clear();
        // Sends the window the same status tip event that hovering over the item sends, so no
        // mouse movement is needed.
        a->showStatusText(p);
        EXPECT_EQ(p->painelStatus(1)->text(), QString::fromUtf8(c.dica));
    }
    // An item without a hint leaves the panel empty.
    item(QStringLiteral("MiClientes"))->showStatusText(p);
    // The last case left its delivery hint in the panel, so an empty text here means that an item
    // without a hint actively clears the previous one.
    EXPECT_EQ(p->painelStatus(1)->text(), QString());
}

// The shortcut buttons in their order, each with its hint and the hand cursor; a separator after
// the products, the customer credit, the quote and the receivables.
TEST_F(Menu, BotoesDaBarraDeAtalhos)
{
    const struct {
        const char* botao;
        const char* dica;
        bool separador;
    } botoes[] = {
        {"TButonCliente", "Cadastro de clientes", false},
        {"TButonFornecedor", "Cadastro de fornecedores e ou fabricantes de produtos ou serviços", false},
        {"BtnCheque", "Cadastro dos cheques recebidos e emitidos pela empresa", false},
        {"TButonProdutos", "Cadastro de produtos", true},
        {"ToolButton2", "Tabela de preços", false},
        {"BtnCaixa", "Movimentação do caixa", false},
        {"ToolButton9", "Consulta se o cliente está em dias com o financeiro da empresa", true},
        {"TButonEntrada", "Lançamento de notas fiscais de entrada.", false},
        {"TButonSaida", "Emissão de pedido de venda.", false},
        {"ToolButton11", "Pedidos de compra", false},
        {"ToolButton5", "Movimentação de telemarketing da empresa", false},
        {"BtnOrcamento", "Cancelamento de entradas e saídas", false},
        {"ToolButton10", "Emissão de orçamento.", true},
        {"TButonPrecos", "Contas a pagar / pagas", false},
        {"ToolButton1", "Contas a receber / recebidas", true},
        {"ToolButton6", "Trocar de usuario ou travar o Vorn", false},
        {"ToolButton14", "Cópia de segurança dos dados do sistema", false},
        {"ToolButton15", "Configurações dos programas que fazem parte desse aplicativo", false},
        {"ToolButton16", "Alertas do sistema", false},
        {"BtnSair", "Saída do sistema", false},
    };
    QToolBar* barra = p->TBarFrmPrincpal();
    const QList<QAction*> acoes = barra->actions();
    // Counts toolbar actions, not table rows, because a separator takes a place of its own.
    // TButonProdutos is action 3 and its separator action 4, so ToolButton2 in the next row is
    // compared with action 5.
    int i = 0;
    for (const auto& b : botoes) {
        SCOPED_TRACE(b.botao);
        // Stops before indexing past the end of the list, which would crash the test program where
        // a plain failure is wanted.
        ASSERT_LT(i, acoes.size());
        QAction* a = acoes[i++];
        EXPECT_EQ(a->objectName(), QString::fromLatin1(b.botao));
        EXPECT_EQ(a->toolTip(), QString::fromUtf8(b.dica));
        // The cursor belongs to the button widget that the toolbar makes for the action; the
        // action itself has none.
        QWidget* w = barra->widgetForAction(a);
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->cursor().shape(), Qt::PointingHandCursor);
        if (b.separador) {
            ASSERT_LT(i, acoes.size());
            EXPECT_TRUE(acoes[i++]->isSeparator());
        }
    }
}

// Each item checks one right number, and some also need a particular flag in it. The table pairs
// grants that suffice with grants that do not, and each denied item must give the message and stay
// enabled.
TEST_F(Menu, PermissaoDeCadaItem)
{
    // A tag of 0 means that the case grants nothing, because the item is expected to open without
    // any right.
    struct Caso {
        const char* item;
        int tag;
        const char* modos; // granted flags; "" = only the row for mode "0"
        bool abre;
    };
    // MiCredores opens with "V" and not with "N", while MiRelFabRacao needs "I" and is refused
    // with "V". miEntrada is content with a row that has no flag. MiClientes gets right 99 where
    // it asks for another, so a flag on the wrong number does not help.
    const Caso casos[] = {
        {"MiFornecedores", 12, "V", true},   {"MiCredores", 12, "V", true},    {"MiCredores", 12, "N", false},
        {"MiEstPeriodo", 43, "A", false},    {"MiRelFabRacao", 82, "I", true}, {"MiRelFabRacao", 82, "V", false},
        {"miEntrada", 41, "", true},         {"MiFamiliaProduto", 0, "", true}, {"MiClientes", 99, "V", false},
    };
    for (const auto& c : casos) {
        // All cases run on one window, so the rights, the row counter, the messages and the
        // creation count start afresh each time; a right left from an earlier row would turn a
        // denial into an opening.
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        mensagens().limpa();
        criadas = 0;
        const QString nome = QString::fromLatin1(c.item);
        tela(nome);
        if (c.tag)
            permite(c.tag, QString::fromLatin1(c.modos));
        item(nome)->trigger();
        EXPECT_EQ(criadas, c.abre ? 1 : 0) << c.item << c.modos;
        EXPECT_EQ(mensagens().contem(QStringLiteral("Acesso Negado!")), !c.abre) << c.item;
        EXPECT_EQ(item(nome)->isEnabled(), !c.abre) << c.item; // a denial leaves the item usable
        // An open screen keeps its item disabled. MiCredores comes twice in a row: without closing
        // it after the "V" case, the "N" case would be stopped by the disabled item and never
        // reach the permission check.
        if (c.abre)
            fecha(nome);
    }
}

// An item that should open a screen is usable only once a screen is registered under its name, and
// registration takes effect on the existing window at once.
TEST_F(Menu, ItemSemTelaFicaDesabilitadoAteRegistrar)
{
    // The right is granted first, so the item can only be disabled for want of a screen.
    permite(15);
    QAction* bancos = item(QStringLiteral("MiBancos"));
    EXPECT_FALSE(bancos->isEnabled());
    bancos->trigger();
    EXPECT_EQ(abertas(), 0);
    // Triggering a disabled item is silent: it opens nothing and does not show the denial either.
    EXPECT_TRUE(mensagens().registros().empty());
    tela(QStringLiteral("MiBancos"));
    EXPECT_TRUE(bancos->isEnabled());
    // Items that open no screen are always usable.
    EXPECT_TRUE(item(QStringLiteral("MiSair"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("MiCascata"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("MiParametros"))->isEnabled());
}

TEST_F(Menu, CancelamentoAceitaQualquerDasDuasPermissoes)
{
    tela(QStringLiteral("MiCancelamento"));
    item(QStringLiteral("MiCancelamento"))->trigger();
    // Comparing with a one-element list also checks that the user sees a single denial, although
    // more than one right can open this item.
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    EXPECT_EQ(criadas, 0);
    mensagens().limpa();
    permite(23, QString()); // a row for tag 23, no flag
    item(QStringLiteral("MiCancelamento"))->trigger();
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_EQ(criadas, 1);
}

namespace {

// Clicks with the left button at a point of a widget (the menu bar opens its menu on the press, a
// menu runs its item on the release).
void clicaEm(QWidget* w, const QPoint& ponto)
{
    for (QEvent::Type tipo : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        // The last button argument is the state after the event: the left button is still held on
        // the press and nothing is held on the release. The global position is computed too, as
        // the event carries both.
        QMouseEvent e(tipo, ponto, w->mapToGlobal(ponto), Qt::LeftButton,
                      tipo == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
        // sendEvent delivers at once, so the press has been handled before the release is built,
        // and the event can live on the stack.
        QApplication::sendEvent(w, &e);
    }
    processa();
}

// The open menu the keys go to.
QMenu* menuAberto() { return qobject_cast<QMenu*>(QApplication::activePopupWidget()); }

// Moves down the open menu to an item, as the arrow key does.
void desceAte(QAction* alvo)
{
    // Limited to 60 steps because Down wraps around at the end of a menu and would otherwise
    // circle for ever when the item is not there. The open menu is looked up again at each step,
    // since it can change or close between keys.
    for (int i = 0; i < 60 && menuAberto() && menuAberto()->activeAction() != alvo; ++i)
        tecla(menuAberto(), Qt::Key_Down);
}

} // namespace

// "Fiscais" (414 "0") and the branch updates (55 "0") ask their right with its message as they
// open, and open whatever the answer: the message box closes the menus, which open again at the
// submenu, and its items ask only their own rights.
TEST_F(Menu, SubmenuPerguntaSeuDireitoAoAbrirEAbreMesmoAssim)
{
    // Popups, Alt shortcuts and clicks at real positions need a shown, active window.
    mostra();
    struct Caso {
        const char* topo;
        int atalho;          // Alt+letter of the top menu; 0: the menu bar is clicked
        const char* submenu;
        int tag;
        bool temDireito;
        const char* item;    // chosen in the submenu: Enter after the keyboard, a click after the mouse
    };
    // Covers a denial reached by keyboard, a denial reached by mouse and a granted right. In each
    // case the submenu must end up open and the chosen item must create its screen.
    const Caso casos[] = {
        {"MiRelatorios", Qt::Key_R, "Fiscais1", 414, false, "MiPisCofins"},
        {"MiUtilitrios", 0, "AtualizaFiliais1", 55, false, "miGeraArquivo"},
        {"MiRelatorios", 0, "Fiscais1", 414, true, "RelatrioFinanceiro1"},
    };
    // The program's own message box, answered with Enter when it comes up.
    auto gravador = zv::Mensagens::troca(std::make_unique<zv::MensagensQt>());
    QStringList caixas;
    QTimer vigia;
    // With interval 0 the timer fires on each pass of the event loop, including the box's own
    // nested loop. That is the only chance to answer it, because the key or click that raised the
    // box does not return until it closes.
    vigia.setInterval(0);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* caixa = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            caixas << caixa->text();
            // Enter goes to the focused widget, normally the box's button, and to the box itself
            // when nothing has the focus.
            tecla(caixa->focusWidget() ? caixa->focusWidget() : caixa, Qt::Key_Return);
        }
    });
    vigia.start();
    for (const auto& c : casos) {
        SCOPED_TRACE(c.submenu);
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        caixas.clear();
        criadas = 0;
        if (c.temDireito)
            permite(c.tag, QString());
        tela(QString::fromLatin1(c.item));
        // A menu object is named after its item with "Menu" added: MiRelatorios gives
        // MiRelatoriosMenu. Its menuAction() is the entry seen in the parent menu or in the menu
        // bar.
        QMenu* topo = acha<QMenu>(p, QString::fromLatin1(c.topo) + QStringLiteral("Menu"));
        QMenu* sub = acha<QMenu>(p, QString::fromLatin1(c.submenu) + QStringLiteral("Menu"));
        QAction* alvo = item(QString::fromLatin1(c.item));

        if (c.atalho)
            tecla(p, c.atalho, Qt::AltModifier);
        else
            clicaEm(p->menuBar(), p->menuBar()->actionGeometry(topo->menuAction()).center());
        // Asserted and not just expected, because the following steps use the open menu without
        // checking it for null.
        ASSERT_EQ(menuAberto(), topo);
        desceAte(sub->menuAction());
        // Right opens the highlighted submenu and so asks for its right. The processa() that
        // follows lets the menus come back after the box has been answered.
        tecla(menuAberto(), Qt::Key_Right);
        processa();
        EXPECT_EQ(caixas, c.temDireito ? QStringList() : QStringList{QStringLiteral("Acesso Negado!")});
        ASSERT_EQ(menuAberto(), sub) << "the submenu is open after the answer";
        // The parent menu must be back as well, not only the submenu, so that the user continues
        // from the same place.
        EXPECT_TRUE(topo->isVisible());

        if (c.atalho) {
            desceAte(alvo);
            tecla(menuAberto(), Qt::Key_Return);
        } else {
            clicaEm(sub, sub->actionGeometry(alvo).center());
        }
        EXPECT_EQ(criadas, 1);
        EXPECT_NE(TelaAberta(QString::fromLatin1(c.item)), nullptr);
        // The count is the one already seen when the submenu opened, 1 after a denial and 0 with
        // the right, so choosing the item raised no further box.
        EXPECT_EQ(caixas.size(), c.temDireito ? 0 : 1) << "the item asks no right of its own";
        EXPECT_EQ(menuAberto(), nullptr);
        fecha(QString::fromLatin1(c.item));
    }
    vigia.stop();
    // Puts the recorder back, so that mensagens() again receives what the program says.
    zv::Mensagens::troca(std::move(gravador));
}

// An item of a submenu with a right of its own still asks its own right when chosen from the
// search, whatever the submenu's right.
TEST_F(Menu, ItemDeSubmenuComDireitoPedeSoOSeu)
{
    tela(QStringLiteral("GerenciarProdutosnasFiliais1"));
    tela(QStringLiteral("MiPisCofins"));
    // EscolheItemMenu runs the item without going through its menu. No right is granted in this
    // test, so the item opening without a message shows that the right of the "Fiscais" submenu,
    // 414, is not asked on this path.
    EscolheItemMenu(item(QStringLiteral("MiPisCofins")));
    EXPECT_EQ(criadas, 1);
    EXPECT_TRUE(mensagens().registros().empty());
    // Managing products in the branches asks no right of its own, and may be opened several times.
    item(QStringLiteral("GerenciarProdutosnasFiliais1"))->trigger();
    item(QStringLiteral("GerenciarProdutosnasFiliais1"))->trigger();
    // One from MiPisCofins and two from this item. The second trigger works because the item stays
    // enabled while its screen is open, unlike the single-instance items.
    EXPECT_EQ(criadas, 3);
    EXPECT_TRUE(item(QStringLiteral("GerenciarProdutosnasFiliais1"))->isEnabled());
    EXPECT_TRUE(mensagens().registros().empty());
}

// One menu item leads to one of two screens. The choice depends on whether the login's
// installation name is in the list kept in Quillon.ini.
TEST_F(Menu, ChamadosConformeAInstalacao)
{
    tela(QStringLiteral("Chamados"));
    tela(QStringLiteral("ChamadosBramvista"));
    permite(823);
    item(QStringLiteral("Chamados"))->trigger();
    EXPECT_NE(TelaAberta(QStringLiteral("Chamados")), nullptr);
    fecha(QStringLiteral("Chamados"));
    // No installation name is built in: an unlisted one keeps the plain register.
    EstadoLogin().flagEmpresa = QStringLiteral("bramvista");
    item(QStringLiteral("Chamados"))->trigger();
    EXPECT_NE(TelaAberta(QStringLiteral("Chamados")), nullptr);
    EXPECT_EQ(TelaAberta(QStringLiteral("ChamadosBramvista")), nullptr);
    fecha(QStringLiteral("Chamados"));
    // The list is split at ";" and compared without regard to case or surrounding spaces: " Loja
    // Teste" in the second place matches the login's "loja teste".
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini")))
        .grava(QStringLiteral("CHAMADOS"), QStringLiteral("ComEmail"), QStringLiteral("OUTRA; Loja Teste"));
    EstadoLogin().flagEmpresa = QStringLiteral("loja teste");
    item(QStringLiteral("Chamados"))->trigger();
    ASSERT_NE(TelaAberta(QStringLiteral("ChamadosBramvista")), nullptr);
    EXPECT_EQ(TelaAberta(QStringLiteral("Chamados")), nullptr);
    // The item is disabled although the open screen is registered under another name, so the
    // single-instance rule follows the item and not the screen it chose.
    EXPECT_FALSE(item(QStringLiteral("Chamados"))->isEnabled());
}

// Tries the right password without a setting, a wrong one with the setting and the right one with
// it. Only the last may open the screen.
TEST_F(Menu, ConferenciaDoTecnicoPedeASenhaConfigurada)
{
    tela(QStringLiteral("ConsultaNumeracaoNF"));
    auto responde = [](const QString& senha) {
        // Must be called before the item is triggered: the dialog is modal and trigger() does not
        // return until it closes, so the answer has to be waiting in the event queue. The password
        // is captured by value because the call that passed it has ended when the timer fires.
        QTimer::singleShot(0, [senha] {
            auto* d = qobject_cast<QInputDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(d, nullptr);
            EXPECT_EQ(d->windowTitle(), QStringLiteral("Autenticação"));
            EXPECT_EQ(d->labelText(), QStringLiteral("Informe sua senha:"));
            d->setTextValue(senha);
            d->accept();
        });
    };
    // Without the setting nobody gets in.
    responde(QStringLiteral("KELMARD7"));
    item(QStringLiteral("ConsultaNumeracaoNF"))->trigger();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso negado!")});

    // The setting holds a hash made by geraHashSenha, so the password itself does not stand in the
    // file.
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini")))
        .grava(QStringLiteral("SUPORTE"), QStringLiteral("SenhaConferencia"), zv::geraHashSenha(QStringLiteral("KELMARD7")));
    mensagens().limpa();
    // One character short of the configured password, so a comparison that accepted a beginning of
    // it would be caught.
    responde(QStringLiteral("KELMARD"));
    item(QStringLiteral("ConsultaNumeracaoNF"))->trigger();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso negado!")});
    // Covers both refusals so far, since nothing resets the count in between.
    EXPECT_EQ(criadas, 0);

    mensagens().limpa();
    responde(QStringLiteral("KELMARD7"));
    item(QStringLiteral("ConsultaNumeracaoNF"))->trigger();
    EXPECT_TRUE(mensagens().registros().empty());
    EXPECT_EQ(criadas, 1);
    EXPECT_FALSE(item(QStringLiteral("ConsultaNumeracaoNF"))->isEnabled());
}

// Opens two screens and checks each arrangement by the geometry it gives the windows. The three
// arrangement items are exclusive: choosing one unchecks the one before.
TEST_F(Menu, ArranjoDasJanelas)
{
    mostra();
    permite(11);
    permite(19);
    for (const char* n : {"MiClientes", "MiProdutos"}) {
        tela(QString::fromLatin1(n));
        item(QString::fromLatin1(n))->trigger();
    }
    ASSERT_EQ(abertas(), 2);
    // Cascade is the arrangement in force before any is chosen.
    EXPECT_TRUE(item(QStringLiteral("MiCascata"))->isChecked());
    item(QStringLiteral("MiLLHorizontalmente"))->trigger();
    EXPECT_TRUE(item(QStringLiteral("MiLLHorizontalmente"))->isChecked());
    EXPECT_FALSE(item(QStringLiteral("MiCascata"))->isChecked());
    // The list is read once and used for both arrangements, so index 0 and 1 stay the same two
    // windows throughout.
    const auto janelas = p->mdi()->subWindowList();
    const int largura = p->mdi()->viewport()->width();
    // Stacked one above the other, each window takes the full width and they differ in y. Side by
    // side, checked further down, the first takes the full height and they differ in x.
    for (QMdiSubWindow* j : janelas)
        EXPECT_EQ(j->width(), largura);
    EXPECT_NE(janelas[0]->y(), janelas[1]->y());
    item(QStringLiteral("MiLLVerticalmente1"))->trigger();
    EXPECT_EQ(janelas[0]->height(), p->mdi()->viewport()->height());
    EXPECT_NE(janelas[0]->x(), janelas[1]->x());
    EXPECT_FALSE(item(QStringLiteral("MiLLHorizontalmente"))->isChecked());
}

// AdaptaMenuAoLogin is run for two different logins on the same window, so it must hide what the
// second login does not have as well as show what the first one does.
TEST_F(Menu, AjustesDoLogin)
{
    tela(QStringLiteral("AparelhosAtivao1"));
    tela(QStringLiteral("Lista1"));
    // Changing the configuration row does nothing by itself: the items stay as they were until
    // AdaptaMenuAoLogin runs.
    zv::db::executa(db(), QStringLiteral("UPDATE Configuracao SET livraria = 1"));
    EXPECT_FALSE(item(QStringLiteral("Lista1"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("AparelhosAtivao1"))->isVisible());
    // A registered screen is not enough for a hidden item; it reports itself as disabled until it
    // is shown.
    EXPECT_FALSE(item(QStringLiteral("AparelhosAtivao1"))->isEnabled());
    EstadoLogin().AltCliente = QStringLiteral("S");
    EstadoLogin().informarRemarcacao = true;
    EstadoLogin().ramoAtividade = QStringLiteral("O");
    AdaptaMenuAoLogin(*p);
    for (const char* n : {"Lista1", "Escola1", "Srie1", "miRemarcacaoPreco", "MiNatOperacao", "Loteevalidadedosprodutos1"})
        EXPECT_TRUE(item(QString::fromLatin1(n))->isVisible()) << n;
    for (const char* n : {"MiMedico", "MiConvenio", "MIComparativovendasporperiodo", "MiMargemTeoricaMargemReal"})
        EXPECT_FALSE(item(QString::fromLatin1(n))->isVisible()) << n;
    // A store that sells phones sees the devices report and can open it.
    EXPECT_TRUE(item(QStringLiteral("AparelhosAtivao1"))->isVisible());
    EXPECT_TRUE(item(QStringLiteral("AparelhosAtivao1"))->isEnabled());
    EXPECT_TRUE(item(QStringLiteral("Lista1"))->isEnabled()); // registered while hidden, usable once shown

    // Reverses the values of the first login. The devices report and the price re-marking item
    // were visible a moment ago and must both disappear again.
    EstadoLogin().AltCliente = QStringLiteral("N");
    EstadoLogin().informarRemarcacao = false;
    EstadoLogin().ramoAtividade = QStringLiteral("H");
    AdaptaMenuAoLogin(*p);
    EXPECT_FALSE(item(QStringLiteral("AparelhosAtivao1"))->isVisible());
    EXPECT_FALSE(item(QStringLiteral("AparelhosAtivao1"))->isEnabled());
    EXPECT_FALSE(item(QStringLiteral("miRemarcacaoPreco"))->isVisible());
}

TEST_F(Menu, PesquisaAchaPelaLegendaSemAcentoNemCaixa)
{
    // An empty list of expected captions also means that the results panel must stay closed.
    struct Caso {
        const char* texto;
        QStringList esperado;
    };
    // The first row matches without case or accents and the second with the outer spaces dropped.
    // "analitico com" finds two separate items with the same caption and must list both.
    const Caso casos[] = {
        {"FUNCIONARIOS", {QStringLiteral("Cargos dos Funcionários..."), QStringLiteral("Funcionários...")}},
        {"  cidades ", {QStringLiteral("Cidades (Códigos IBGE)...")}},
        {"analitico com", {QStringLiteral("Analítico com Financeiro..."), QStringLiteral("Analítico com Financeiro...")}},
        // Hidden at start, without "..." or a top-level menu: not indexed.
        {"Lista", {}},
        {"Gerenciais", {}},
        {"Tributação no Município", {}},
        {"Aparelhos", {}},
    };
    for (const auto& c : casos) {
        caixa()->setText(QString::fromUtf8(c.texto));
        EXPECT_EQ(resultados(), c.esperado) << c.texto;
        EXPECT_EQ(painel()->isVisibleTo(p), !c.esperado.isEmpty()) << c.texto;
    }
    // Blanks alone count as no search at all, not as a text found in every caption.
    caixa()->setText(QStringLiteral("   "));
    EXPECT_FALSE(painel()->isVisibleTo(p));

    // In caption order.
    caixa()->setText(QStringLiteral("clientes"));
    // The word may stand anywhere in the caption, as in "Importar/Exportar Clientes...". "Clientes
    // por Rota..." comes before "Clientes..." because a space sorts before a full stop.
    EXPECT_EQ(resultados(), (QStringList{QStringLiteral("Clientes por Rota..."), QStringLiteral("Clientes que não Compraram..."),
                                         QStringLiteral("Clientes..."), QStringLiteral("Importar/Exportar Clientes..."),
                                         QStringLiteral("Rotatividade Mensal das Compras dos Clientes...")}));
}

// pedacos() cuts a caption into pieces flagged as highlighted or not. Put together, the pieces
// give back the caption with its own accents and capitals, whatever was typed.
TEST_F(Menu, DestaqueDasPalavras)
{
    using P = std::vector<std::pair<QString, bool>>;
    EXPECT_EQ(TDestaquePesquisa::pedacos(QStringLiteral("Cargos dos Funcionários..."), QStringLiteral("funcionarios")),
              (P{{QStringLiteral("Cargos dos "), false}, {QStringLiteral("Funcionários"), true}, {QStringLiteral("..."), false}}));
    // The double space between the words makes no empty word. "pagas" passes over "Pagar" and
    // marks "Pagas", and the text between the two matches stays one plain piece.
    EXPECT_EQ(TDestaquePesquisa::pedacos(QStringLiteral("Contas a Pagar / Pagas..."), QStringLiteral("contas  pagas")),
              (P{{QStringLiteral("Contas"), true}, {QStringLiteral(" a Pagar / "), false}, {QStringLiteral("Pagas"), true},
                 {QStringLiteral("..."), false}}));
    // The first word not found ends the highlighting.
    EXPECT_EQ(TDestaquePesquisa::pedacos(QStringLiteral("Fluxo de Caixa..."), QStringLiteral("xyz caixa")),
              (P{{QStringLiteral("Fluxo de Caixa..."), false}}));
}

// Goes through the search by keyboard: moving between box and grid, typing from the grid, running
// an item with Enter, a denial, and clearing with Esc.
TEST_F(Menu, TeclasDaPesquisaEEnterAbreOItem)
{
    mostra();
    tela(QStringLiteral("MiClientes"));
    permite(11);
    digita(caixa(), QStringLiteral("clientes"));
    ASSERT_TRUE(painel()->isVisible());
    // The steps below need a row beneath the first one and "Clientes..." further down the list.
    ASSERT_GE(resultados().size(), 3);
    // Down goes to the grid and to the next row; Up on the first row returns to the box.
    tecla(caixa(), Qt::Key_Down);
    EXPECT_TRUE(grade()->hasFocus());
    // Typing already made row 0 the current one, so the first Down out of the box lands on row 1.
    EXPECT_EQ(grade()->currentIndex().row(), 1);
    tecla(grade(), Qt::Key_Up);
    EXPECT_EQ(grade()->currentIndex().row(), 0);
    tecla(grade(), Qt::Key_Up);
    EXPECT_TRUE(caixa()->hasFocus());
    // Typing in the grid edits the search text.
    tecla(caixa(), Qt::Key_Down);
    tecla(grade(), Qt::Key_Period, Qt::NoModifier, QStringLiteral("."));
    tecla(grade(), Qt::Key_Backspace);
    // The full stop typed in the grid adds nothing. Backspace then takes the last letter,
    // "clientes" to "cliente"; had the stop been added, Backspace would have removed only that.
    EXPECT_EQ(caixa()->text(), QStringLiteral("cliente"));
    EXPECT_TRUE(caixa()->hasFocus());
    tecla(caixa(), Qt::Key_Down);
    tecla(grade(), Qt::Key_S, Qt::NoModifier, QStringLiteral("s"));
    EXPECT_EQ(caixa()->text(), QStringLiteral("clientes"));
    // The cursor stands after the eighth and last letter, so whatever is typed next is appended.
    EXPECT_EQ(caixa()->cursorPosition(), 8);

    // Enter on "Clientes..." runs that item, permission check included; the box empties.
    while (grade()->model()->index(grade()->currentIndex().row(), 0).data().toString() != QStringLiteral("Clientes..."))
        tecla(caixa(), Qt::Key_Down);
    tecla(grade(), Qt::Key_Return);
    EXPECT_EQ(criadas, 1);
    EXPECT_TRUE(caixa()->text().isEmpty());
    EXPECT_FALSE(painel()->isVisible());
    EXPECT_FALSE(item(QStringLiteral("MiClientes"))->isEnabled());

    // Without the right, Enter in the box shows the denial and opens nothing.
    fecha(QStringLiteral("MiClientes"));
    EstadoLogin().Permissoes = {};
    // The full stops narrow the search: captions where "Clientes" is followed by more words drop
    // out and "Clientes..." becomes the first result, the one that Enter in the box runs.
    digita(caixa(), QStringLiteral("clientes..."));
    ASSERT_EQ(resultados().value(0), QStringLiteral("Clientes..."));
    tecla(caixa(), Qt::Key_Return);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")});
    // Still the one screen created earlier with the right.
    EXPECT_EQ(criadas, 1);

    // Esc clears the box.
    digita(caixa(), QStringLiteral("caixa"));
    tecla(caixa(), Qt::Key_Escape);
    EXPECT_TRUE(caixa()->text().isEmpty());
    EXPECT_FALSE(painel()->isVisible());
}

// Pictures of the main window with a menu open and with the search results, for looking at.
TEST_F(Menu, Fotos)
{
    tela(QStringLiteral("MiClientes"));
    permite(11);
    mostra();
    item(QStringLiteral("MiClientes"))->trigger();
    QMenu* cadastros = acha<QMenu>(p, QStringLiteral("MiCadastrosMenu"));
    const QRect r = p->menuBar()->actionGeometry(cadastros->menuAction());
    // popup() returns at once, where exec() would wait for a choice. The menu is placed under its
    // own title, as a click would place it.
    cadastros->popup(p->menuBar()->mapToGlobal(r.bottomLeft()));
    processa(50);
    // An open menu is a window of its own and is not part of the main window's picture, so it is
    // grabbed separately and painted over at its place.
    QImage img = p->grab().toImage();
    {
        // The inner block ends the painter before the image is saved; an image should not be used
        // elsewhere while a painter is active on it.
        QPainter pintor(&img);
        pintor.drawImage(p->mapFromGlobal(cadastros->pos()), cadastros->grab().toImage());
    }
    cadastros->hide();
    const QString pasta = qEnvironmentVariable("ZV_FOTOS");
    // The file is written only when ZV_FOTOS names a folder. Otherwise the picture is still made
    // and checked in memory.
    if (!pasta.isEmpty()) {
        QDir().mkpath(pasta);
        img.save(QDir(pasta).filePath(QStringLiteral("principal_menu.png")));
    }
    EXPECT_FALSE(img.isNull());

    digita(caixa(), QStringLiteral("cliente"));
    ASSERT_TRUE(painel()->isVisible());
    EXPECT_FALSE(imagem(p, QStringLiteral("principal_pesquisa.png")).isNull());
}

TEST_F(Menu, MudarDeUsuarioAbreOLoginEFechaOsAlertas)
{
    zv::db::executa(db(), QStringLiteral("INSERT INTO Senha (cdPessoa, dsNome, dsSenha) VALUES (1, 'ANA', 'x')"));
    // Has no parent and is known to the program only by its object name. With WA_DeleteOnClose,
    // closing it destroys it, and the QPointer going null is what proves that it was closed.
    auto* alertas = new QWidget;
    alertas->setObjectName(QStringLiteral("FormMudancasSistema"));
    alertas->setAttribute(Qt::WA_DeleteOnClose);
    alertas->show();
    QPointer<QWidget> vigia = alertas;
    item(QStringLiteral("ToolButton6"))->trigger(); // the toolbar button runs "Mudar de Usuário..."
    processa();
    // The alert window is destroyed by a deferred deletion, which has to be flushed before the
    // pointer is checked.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // Changing the user must not count as the first login of the session.
    EXPECT_FALSE(EstadoLogin().PrimeiroLogin);
    EXPECT_TRUE(vigia.isNull());
    ASSERT_FALSE(FrmPedeSenha.isNull());
    EXPECT_TRUE(FrmPedeSenha->isVisible());
    // The login window is still open at this point and would otherwise stay on into the following
    // tests.
    delete FrmPedeSenha.data();
}

// Captures the addresses handed to the desktop.
class Navegador : public QObject {
    Q_OBJECT
public:
    // Holds the addresses in the order they came, repeats included, so a test can count how many
    // times the site was opened.
    QList<QUrl> abertos;
public Q_SLOTS:
    // QDesktopServices calls the handler by its name, "abre", through the meta-object system. It
    // must therefore stay a slot with a single QUrl parameter, in a class with Q_OBJECT.
    void abre(const QUrl& url) { abertos << url; }
};

// Checks three settings in turn: no address and a plain HTTP address open nothing, and an HTTPS
// address opens from both the menu item and the link.
TEST_F(Menu, SiteDoFabricanteSoComEnderecoConfigurado)
{
    Navegador navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    // HTTP is captured too, so that an address wrongly let through would be recorded here and not
    // start a real browser.
    QDesktopServices::setUrlHandler(QStringLiteral("http"), &navegador, "abre");
    auto* link = acha<QLabel>(p, QStringLiteral("lblLinkSite"));
    p->SiteQuillonInformtica1Click();
    EXPECT_TRUE(navegador.abertos.isEmpty());
    zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    ini.grava(QStringLiteral("SUPORTE"), QStringLiteral("Site"), QStringLiteral("http://exemplo.com.br"));
    p->SiteQuillonInformtica1Click();
    EXPECT_TRUE(navegador.abertos.isEmpty()); // only an HTTPS address
    ini.grava(QStringLiteral("SUPORTE"), QStringLiteral("Site"), QStringLiteral("https://exemplo.com.br/"));
    item(QStringLiteral("SiteQuillonInformtica1"))->trigger();
    // The link reacts to the release of the button, so no press is sent.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(link, &clique);
    // One entry from the menu item and one from the click on the link.
    EXPECT_EQ(navegador.abertos, (QList<QUrl>{QUrl(QStringLiteral("https://exemplo.com.br/")), QUrl(QStringLiteral("https://exemplo.com.br/"))}));
    // The handlers point to a local object and must be removed before it goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    QDesktopServices::unsetUrlHandler(QStringLiteral("http"));
}

// The bookings item is in the menu only where Quillon.ini asks for it; the menu search, built at
// start-up, offers it exactly then, never as an item the store does not use.
TEST_F(Menu, AgendamentoNaPesquisaSoQuandoOMenuOMostra)
{
    tela(QStringLiteral("miAgendamento"));
    // The store's schema always has the bookings' table.
    zv::db::executa(db(), QStringLiteral("CREATE TABLE Agendamento_PreVenda (id INTEGER)"));
    zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    for (const char* valor : {"", "N", "S"}) {
        SCOPED_TRACE(valor);
        ini.grava(QStringLiteral("MENU"), QStringLiteral("MostraAgendamento"), QString::fromLatin1(valor));
        // FormCreate rebuilds the search and AdaptaMenuAoLogin sets what the menu shows. Both are
        // run again for each value, as at a new start of the program.
        p->FormCreate();
        AdaptaMenuAoLogin(*p);
        const bool mostra = qstrcmp(valor, "S") == 0;
        EXPECT_EQ(item(QStringLiteral("miAgendamento"))->isVisible(), mostra);
        caixa()->setText(QStringLiteral("agendamento"));
        EXPECT_EQ(resultados(), mostra ? QStringList{QStringLiteral("Agendamento...")} : QStringList());
        EXPECT_EQ(painel()->isVisibleTo(p), mostra);
        // QLineEdit reports a change only when the text differs. Without clearing it, the next
        // round would set the same word and the search would not run again.
        caixa()->clear();
    }
}

// The picture beside the link shows the site's address as a QR code, only when the address is set,
// and a click on it opens the site.
TEST_F(Menu, QRCodeDoSiteSoComEnderecoConfigurado)
{
    Navegador navegador;
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &navegador, "abre");
    auto* figura = acha<QLabel>(p, QStringLiteral("imgQRCode"));
    // Run first without an address and again once it is set, because the picture is prepared at
    // start-up.
    p->FormCreate();
    // isHidden() tells whether the label itself was hidden, which has a meaning even before the
    // main window is shown.
    EXPECT_TRUE(figura->isHidden());
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini")))
        .grava(QStringLiteral("SUPORTE"), QStringLiteral("Site"), QStringLiteral("https://exemplo.com.br/"));
    p->FormCreate();
    mostra();
    EXPECT_FALSE(figura->isHidden());
    EXPECT_EQ(figura->toolTip(), QStringLiteral("Acesse o nosso site."));
    // A square code with its quiet zone: white corners, dark modules inside.
    const QImage imagem = figura->pixmap().toImage();
    ASSERT_FALSE(imagem.isNull());
    EXPECT_EQ(imagem.width(), imagem.height());
    EXPECT_GE(imagem.width(), 80);
    // The label has exactly the size of the picture, so the code is neither cut nor stretched.
    EXPECT_EQ(figura->size(), imagem.size());
    EXPECT_EQ(imagem.pixelColor(0, 0), QColor(Qt::white));
    EXPECT_EQ(imagem.pixelColor(imagem.width() - 1, imagem.height() - 1), QColor(Qt::white));
    int escuros = 0;
    // Each comparison adds 1 for a pixel of pure black; greys do not count. At the minimum width
    // of 80 the check below asks for more than 80 * 80 / 5 = 1280 black pixels, which a blank
    // picture cannot reach.
    for (int y = 0; y < imagem.height(); ++y)
        for (int x = 0; x < imagem.width(); ++x)
            escuros += imagem.pixelColor(x, y) == QColor(Qt::black);
    EXPECT_GT(escuros, imagem.width() * imagem.height() / 5);
    // The picture must lie wholly inside the visible part of the MDI area, or part of the code
    // could not be scanned.
    EXPECT_TRUE(p->mdi()->viewport()->rect().contains(figura->geometry()));
    foto(p, QStringLiteral("principal_qrcode.png"));
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(figura, &clique);
    EXPECT_EQ(navegador.abertos, QList<QUrl>{QUrl(QStringLiteral("https://exemplo.com.br/"))});
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
}

// A click on the link opens a modal ticket list with a special cursor set. Afterwards the cursor
// must be restored and the dialog gone.
TEST_F(Menu, FaleConoscoMostraAListaDeChamados)
{
    m_telas.insert(QStringLiteral("lblOpenTicket"));
    bool mostrou = false;
    registraTela(QStringLiteral("lblOpenTicket"), [&](QWidget* pai) {
        auto* d = new QDialog(pai);
        d->setObjectName(QStringLiteral("FormTicketList"));
        // Runs inside the dialog's own event loop, the only moment when its modality and the
        // cursor can be seen, and then closes it so that the click can return. Passing the dialog
        // as context cancels the call if the dialog is destroyed first.
        QTimer::singleShot(0, d, [d, &mostrou] {
            mostrou = d->isModal() && QApplication::overrideCursor() != nullptr;
            d->reject();
        });
        return d;
    });
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(acha<QLabel>(p, QStringLiteral("lblOpenTicket")), &clique);
    EXPECT_TRUE(mostrou);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    // findChild also finds hidden children, so a null result means that the dialog was destroyed
    // and not merely closed.
    EXPECT_EQ(p->findChild<QDialog*>(QStringLiteral("FormTicketList")), nullptr);
}

// Follows the remote help programs through their states: missing, present without a configured
// hash, matching, altered, and missing while offline. The executor is called in only one of them,
// when the file matches its hash.
TEST_F(Menu, AssistenciaRemota)
{
    QStringList executados;
    // Replaces the real start by a note of the file name, so no program runs; the folder is
    // dropped because only the name matters here.
    AssistenciaRemota::defineExecutor([&](const QString& c) { executados << QFileInfo(c).fileName(); });
    QMenu* ajuda = acha<QMenu>(p, QStringLiteral("MiAjudaMenu"));

    // Nothing here and no pinned hash: the items cannot be used and no download is tried.
    Q_EMIT ajuda->aboutToShow();
    EXPECT_FALSE(item(QStringLiteral("AnyDesk1"))->isEnabled());
    TFormPrincipal::Online = true;
    // Being online does not change the result: without a hash to compare, the request ends in an
    // error before anything is fetched.
    EXPECT_THROW(p->AcessoRemotoClick(QStringLiteral("AnyDesk.exe")), zv::Erro);

    // Already in the program folder: nothing is fetched, and it runs only when its hash checks.
    const auto grava = [](const QByteArray& conteudo) {
        QFile f(zv::pastas::arquivo(QStringLiteral("AnyDesk.exe")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(conteudo);
    };
    grava("programa");
    TFormPrincipal::Online = false;
    Q_EMIT ajuda->aboutToShow();
    // The file being there is enough to enable the item; whether it may run is decided only at the
    // click, as the refusal below shows.
    EXPECT_TRUE(item(QStringLiteral("AnyDesk1"))->isEnabled());
    item(QStringLiteral("AnyDesk1"))->trigger();
    EXPECT_TRUE(executados.isEmpty()) << "no pinned hash: nothing to check it against";
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O programa AnyDesk.exe não foi iniciado: o SHA-256 dele não está "
                                                               "configurado (Quillon.ini, seção [SUPORTE]).")});
    // The SHA-256 of the very bytes written above, as 64 hexadecimal digits. It is stored in
    // [SUPORTE] under the program's file name.
    const QString pinoAnyDesk = QString::fromLatin1(QCryptographicHash::hash("programa", QCryptographicHash::Sha256).toHex());
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini")))
        .grava(QStringLiteral("SUPORTE"), QStringLiteral("AnyDesk.exe"), pinoAnyDesk);
    mensagens().limpa();
    item(QStringLiteral("AnyDesk1"))->trigger();
    EXPECT_EQ(executados, QStringList{QStringLiteral("AnyDesk.exe")});
    EXPECT_TRUE(mensagens().registros().empty());

    // Altered after it was checked once: checked again before this start, and refused.
    grava("programa alterado");
    item(QStringLiteral("AnyDesk1"))->trigger();
    // Still the one start from before the change, so the altered file was not run.
    EXPECT_EQ(executados.size(), 1);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O programa AnyDesk.exe não foi iniciado: o arquivo não confere "
                                                               "com o SHA-256 configurado e pode ter sido alterado.")});
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    // The refusal also goes to the error log, under the name of the method that made it.
    EXPECT_TRUE(log.readAll().contains("TFormPrincipal.AcessoRemotoClick"));
    // Puts the original bytes back, because the direct hash check near the end expects them.
    grava("programa");
    mensagens().limpa();

    // Missing and offline: the message and nothing else.
    p->AcessoRemotoClick(QStringLiteral("AcessoQuillon.exe"));
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Internet não conectada")});
    EXPECT_EQ(executados.size(), 1);

    // A pinned hash makes the item usable; the check compares the file's SHA-256.
    const QString pino = QString::fromLatin1(QCryptographicHash::hash("programa", QCryptographicHash::Sha256).toHex());
    zv::ArquivoIni(zv::pastas::arquivo(QStringLiteral("Quillon.ini")))
        .grava(QStringLiteral("SUPORTE"), QStringLiteral("AcessoQuillon.exe"), pino.toUpper());
    Q_EMIT ajuda->aboutToShow();
    // This program's file is still missing, so here the configured hash alone makes the item
    // usable.
    EXPECT_TRUE(item(QStringLiteral("DarAcessoQuillon1"))->isEnabled());
    EXPECT_EQ(AssistenciaRemota::pinoConfigurado(QStringLiteral("AcessoQuillon.exe")), pino);
    EXPECT_TRUE(AssistenciaRemota::confereHash(zv::pastas::arquivo(QStringLiteral("AnyDesk.exe")), pino));
    EXPECT_FALSE(AssistenciaRemota::confereHash(zv::pastas::arquivo(QStringLiteral("AnyDesk.exe")), QString(64, QLatin1Char('0'))));
    // The executor refers to a list local to this test and must not outlive it. Online is static
    // and is put back for the same reason.
    AssistenciaRemota::defineExecutor({});
    TFormPrincipal::Online = false;
}

// Choosing a disabled item from the search must not end in silence unless its screen is already
// open, in which case that screen comes forward. The second half checks the list of open windows
// in the "Janela" menu.
TEST_F(Menu, PesquisaDizPorQueUmItemDesabilitadoNaoAbre)
{
    mostra();
    tela(QStringLiteral("MiClientes"));
    tela(QStringLiteral("MiProdutos"));
    tela(QStringLiteral("MiMedico"));
    permite(11);
    // The right to the banks item is granted although no screen is registered for it, so its
    // message can only come from the missing screen.
    permite(15);
    permite(19);
    EstadoLogin().ramoAtividade = QStringLiteral("O"); // not a hospital-supplies store: the doctors' item is hidden
    AdaptaMenuAoLogin(*p);
    item(QStringLiteral("MiClientes"))->trigger();
    item(QStringLiteral("MiProdutos"))->trigger(); // the active window now
    ASSERT_EQ(abertas(), 2);
    // The searches below must not create anything, so the count is compared with this value at the
    // end.
    const int criadasAntes = criadas;

    struct Caso {
        const char* busca;    // types this; the wanted item is the first result
        const char* primeiro;
        QString mensagem;
    };
    // The right is checked before the screen: "Cheques..." lacks both and gives the denial. The
    // doctors' item is hidden at this login, yet the search still finds it and says that it is not
    // available. The message quotes the caption without its "...".
    const Caso casos[] = {
        {"clientes...", "Clientes...", QString()}, // open: it comes forward without a word
        {"bancos...", "Bancos...", QStringLiteral("A opção \"Bancos\" não está disponível.")}, // no screen here
        {"cheques...", "Cheques...", QStringLiteral("Acesso Negado!")},                          // no right, no screen
        {"medicos e", "Médicos e Pacientes...", QStringLiteral("A opção \"Médicos e Pacientes\" não está disponível.")},
    };
    for (const auto& c : casos) {
        mensagens().limpa();
        digita(caixa(), QString::fromUtf8(c.busca));
        // Enter runs the first result, so a different one here would make the rest of the case
        // test another item.
        ASSERT_EQ(resultados().value(0), QString::fromUtf8(c.primeiro)) << c.busca;
        tecla(caixa(), Qt::Key_Return);
        EXPECT_EQ(mensagens().textos(), c.mensagem.isEmpty() ? QStringList() : QStringList{c.mensagem}) << c.busca;
        EXPECT_TRUE(caixa()->text().isEmpty()) << c.busca;
    }
    EXPECT_EQ(criadas, criadasAntes);
    // The screen already open came forward.
    EXPECT_EQ(p->mdi()->activeSubWindow()->widget(), TelaAberta(QStringLiteral("MiClientes")));

    // "Janela" lists the open windows, the active one checked; choosing one brings it forward.
    QMenu* janela = acha<QMenu>(p, QStringLiteral("MiJanelaMenu"));
    for (int vez = 0; vez < 2; ++vez) // listed afresh each time, never twice
        Q_EMIT janela->aboutToShow();
    QAction* primeira = acha<QAction>(p, QStringLiteral("MiJanelaAberta1"));
    QAction* segunda = acha<QAction>(p, QStringLiteral("MiJanelaAberta2"));
    EXPECT_EQ(p->findChildren<QAction*>(QStringLiteral("MiJanelaAberta1")).size(), 1);
    EXPECT_EQ(p->findChild<QAction*>(QStringLiteral("MiJanelaAberta3")), nullptr);
    // The entries count from 1 while the window list counts from 0. The "&" makes the number the
    // key that chooses the entry.
    EXPECT_EQ(primeira->text(), QStringLiteral("&1 ") + p->mdi()->subWindowList(QMdiArea::CreationOrder).at(0)->windowTitle());
    // MiProdutos was opened last, but the search brought MiClientes forward, so the first entry is
    // the active one.
    EXPECT_TRUE(primeira->isChecked());
    EXPECT_FALSE(segunda->isChecked());
    segunda->trigger();
    EXPECT_EQ(p->mdi()->activeSubWindow()->widget(), TelaAberta(QStringLiteral("MiProdutos")));
}

// The credit item is hidden for the installations listed in Quillon.ini, and this is decided each
// time the "Consultas" menu is about to open.
TEST_F(Menu, ConsultaDeCreditoDoVendedorOcultaParaAsInstalacoesListadas)
{
    QMenu* consultas = acha<QMenu>(p, QStringLiteral("MiConsultasMenu"));
    QAction* credito = item(QStringLiteral("MiConsCredito"));
    zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    struct Caso {
        const char* lista; // [MENU] OcultaConsCredito
        const char* flag;  // Campo_19 of the login
        bool visivel;
    };
    // The names are split at ";" and compared whole, ignoring case and outer spaces: "outra; LojaX
    // ," is the case to watch, as its second name carries an extra comma and still hides the item
    // for " LOJAX ". "LOJAXY" is not hidden by "LOJAX", and an empty login name does not match the
    // empty pieces of ";;".
    const Caso casos[] = {
        {"", "LOJAX", true},         {"LOJAX", "lojax", false},        {"outra; LojaX ,", " LOJAX ", false},
        {"LOJAX", "LOJAXY", true},   {"LOJAX", "", true},              {";;", "", true},
    };
    for (const auto& c : casos) {
        ini.grava(QStringLiteral("MENU"), QStringLiteral("OcultaConsCredito"), QString::fromLatin1(c.lista));
        EstadoLogin().flagEmpresa = QString::fromLatin1(c.flag);
        Q_EMIT consultas->aboutToShow();
        EXPECT_EQ(credito->isVisible(), c.visivel) << c.lista << " / " << c.flag;
    }
    // The rest of the menu is untouched.
    EXPECT_TRUE(item(QStringLiteral("MiLancto"))->isVisible());
}

// Five items stay hidden until their key in [MENU] is "S". Two of the keys also control companion
// items, which must follow the same value.
TEST_F(Menu, SetoresAgendamentoEBoletosAparecemSoComAChaveDoQuillonIni)
{
    struct Item {
        const char* nome;
        const char* chave; // [MENU] key of Quillon.ini
        int tag; // 0: opened without a right
    };
    const Item itens[] = {{"MiSetores", "MostraSetores", 102},
                          {"miAgendamento", "MostraAgendamento", 0},
                          {"miBloquete", "MostraBoletos", 849},
                          {"miPercentuaisComissao", "MostraPercentuaisComissao", 46},
                          {"MIComparativovendasporperiodo", "MostraComparativoVendas", 710}};
    struct Caso {
        const char* valor;
        bool visivel;
    };
    // The value is trimmed and compared without case, so " s " counts as "S". It must be that one
    // letter: "SIM" leaves the item hidden.
    const Caso casos[] = {{"S", true}, {"", false}, {" s ", true}, {"N", false}, {"SIM", false}};
    zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    for (const Item& i : itens) {
        SCOPED_TRACE(i.nome);
        const QString nome = QString::fromLatin1(i.nome);
        const QString chave = QString::fromLatin1(i.chave);
        tela(nome);
        if (i.tag)
            permite(i.tag);
        // The previous item of the loop left one created screen in the count.
        criadas = 0;
        QAction* acao = item(nome);
        // Before any key is written, the item is hidden.
        EXPECT_FALSE(acao->isVisible());
        for (const auto& c : casos) {
            ini.grava(QStringLiteral("MENU"), chave, QString::fromLatin1(c.valor));
            // Writing the key does not touch the menu; the value takes effect when
            // AdaptaMenuAoLogin runs.
            AdaptaMenuAoLogin(*p);
            EXPECT_EQ(acao->isVisible(), c.visivel) << c.valor;
            // Shown, the item opens its screen; hidden, it cannot.
            EXPECT_EQ(acao->isEnabled(), c.visivel) << c.valor;
            if (chave == QLatin1String("MostraBoletos")) { // the own and second slip screens go with the pre-printed one
                EXPECT_EQ(item(QStringLiteral("MiBoleto"))->isVisible(), c.visivel) << c.valor;
                EXPECT_EQ(item(QStringLiteral("MiBoletos2"))->isVisible(), c.visivel) << c.valor;
            }
            if (chave == QLatin1String("MostraComparativoVendas")) { // the margins go with the period comparison
                EXPECT_EQ(item(QStringLiteral("MiMargemTeoricaMargemReal"))->isVisible(), c.visivel) << c.valor;
            }
        }
        // The last case, "SIM", left the item hidden, so it is shown again before being triggered.
        ini.grava(QStringLiteral("MENU"), chave, QStringLiteral("S"));
        AdaptaMenuAoLogin(*p);
        acao->trigger();
        EXPECT_EQ(criadas, 1);
    }
}

// Chooses the notepad and calculator programs from a folder controlled by the test: first none,
// then the usual ones, then a configured one, and last one that fails to start.
TEST_F(Menu, AcessoriosAbremOProgramaConfiguradoOuOUsualDaMaquina)
{
    // A PATH of our own: the machine's real programs stay out of the test.
    const QString bin = QDir(pasta()).filePath(QStringLiteral("bin"));
    QDir().mkpath(bin);
    // Saves PATH when it is created, so it has to stand before the qputenv below. Its destructor
    // also runs when an ASSERT leaves the test early, so neither the changed PATH nor the executor
    // reaches other tests.
    struct Restaura {
        QByteArray path = qgetenv("PATH");
        ~Restaura()
        {
            qputenv("PATH", path);
            Acessorios::defineExecutor({});
        }
    } restaura;
    qputenv("PATH", bin.toLocal8Bit());
    // Writes a small script and creates its folder if needed. With executavel false the file
    // exists without the permission to run, which must count the same as not being there.
    auto programa = [](const QString& caminho, bool executavel = true) {
        QDir().mkpath(QFileInfo(caminho).absolutePath());
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\n");
        f.close();
        f.setPermissions(executavel ? QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner : QFile::ReadOwner | QFile::WriteOwner);
    };
    QStringList executados;
    bool inicia = true;
    // The return value tells the program whether the start worked. inicia is captured by
    // reference, so the test can later make starts fail without a new executor.
    Acessorios::defineExecutor([&](const QString& c) {
        executados << c;
        return inicia;
    });
    zv::ArquivoIni ini(zv::pastas::arquivo(QStringLiteral("Quillon.ini")));
    using Acessorios::Tipo;

    // Nothing on the machine: a clear message and nothing runs.
    item(QStringLiteral("BlocodeNotas1"))->trigger();
    item(QStringLiteral("Calculadora1"))->trigger();
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_EQ(mensagens().textos(),
              (QStringList{QStringLiteral("Nenhum bloco de notas foi encontrado neste computador. Instale um editor de texto ou "
                                          "indique o programa em Quillon.ini, seção [ACESSORIOS]."),
                           QStringLiteral("Nenhuma calculadora foi encontrada neste computador. Instale uma calculadora ou "
                                          "indique o programa em Quillon.ini, seção [ACESSORIOS].")}));

    // The first usual program that is there and executable.
    programa(QDir(bin).filePath(QStringLiteral("gedit")), false);
    programa(QDir(bin).filePath(QStringLiteral("xed")));
    programa(QDir(bin).filePath(QStringLiteral("pluma")));
    programa(QDir(bin).filePath(QStringLiteral("kcalc")));
    // escolhe() only returns the path it would use; nothing is run until the item is triggered.
    EXPECT_EQ(Acessorios::escolhe(Tipo::BlocoDeNotas), QDir(bin).filePath(QStringLiteral("pluma")));
    mensagens().limpa();
    item(QStringLiteral("BlocodeNotas1"))->trigger();
    item(QStringLiteral("Calculadora1"))->trigger();
    EXPECT_EQ(executados, (QStringList{QDir(bin).filePath(QStringLiteral("pluma")), QDir(bin).filePath(QStringLiteral("kcalc"))}));
    EXPECT_TRUE(mensagens().registros().empty());

    // The configured program wins: a name on the PATH or a path beside the program.
    struct Caso {
        const char* configurado;
        QString escolhido; // empty: not found, and the usual ones are not tried
    };
    programa(QDir(bin).filePath(QStringLiteral("meu-editor")));
    // Lies in a folder beside the program and not on the PATH, so the configured relative path can
    // only be found from the program's folder.
    programa(zv::pastas::arquivo(QStringLiteral("ferramentas/editor.sh")));
    programa(zv::pastas::arquivo(QStringLiteral("ferramentas/parado.sh")), false);
    // Outer spaces are dropped, as in " ferramentas/editor.sh ". A file without permission to run
    // and an unknown name both give an empty result, even though pluma is still on the PATH.
    const Caso casos[] = {
        {"meu-editor", QDir(bin).filePath(QStringLiteral("meu-editor"))},
        {" ferramentas/editor.sh ", zv::pastas::arquivo(QStringLiteral("ferramentas/editor.sh"))},
        {"ferramentas/parado.sh", QString()},
        {"nao-existe", QString()},
        {"meu-editor; touch invadido", QString()}, // one program name, never a command line
    };
    for (const auto& c : casos) {
        ini.grava(QStringLiteral("ACESSORIOS"), QStringLiteral("BlocoDeNotas"), QString::fromLatin1(c.configurado));
        EXPECT_EQ(Acessorios::escolhe(Tipo::BlocoDeNotas), c.escolhido)
            << c.configurado;
    }
    executados.clear();
    mensagens().limpa();
    // Quillon.ini still holds the last value of the table, the one with "; touch". It is treated
    // as a single name that does not exist, so nothing runs and the message quotes it whole.
    item(QStringLiteral("BlocodeNotas1"))->trigger();
    EXPECT_TRUE(executados.isEmpty());
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("O programa \"meu-editor; touch invadido\", indicado em Quillon.ini para o bloco de "
                                         "notas, não foi encontrado neste computador.")});

    // A program that does not start says so.
    inicia = false;
    mensagens().limpa();
    item(QStringLiteral("Calculadora1"))->trigger();
    EXPECT_EQ(mensagens().textos(),
              QStringList{QStringLiteral("Não foi possível abrir o programa \"%1\".").arg(QDir(bin).filePath(QStringLiteral("kcalc")))});

}

#include "tst_menu.moc"
