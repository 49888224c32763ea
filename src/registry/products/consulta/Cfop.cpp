/*
 * Look-up window for CFOP codes that filters a list by code, nature or description and hands the
 * chosen row to the screen that opened it. AbreConsultaCfop minimises the caller, registers it,
 * shows the window and runs the first query. From then on the filter box and the three search
 * modes drive AtualizaQryConsulta, while Enter and Esc in that box lead to Seleciona and Cancela.
 * The caller is answered through ChamadorCFOP, and vTipoForm, passed back with each answer, also
 * decides how the list is narrowed and what happens on closing.
 */
#include "products/consulta/Cfop.h"
#include "products/consulta/AtalhosConsulta.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/shell/Principal.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/FiltroTeclado.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QComboBox>

namespace zv::cadprodutos {

namespace {

// Finds the window to minimise or restore for a screen: the MDI frame around it, or the screen
// itself when it is a top-level window. A screen embedded in something else gives null, and the
// callers then leave the windows alone.
QWidget* janelaDe(QWidget* tela)
{
    if (!tela)
        return nullptr;
    if (auto* sub = qobject_cast<QMdiSubWindow*>(tela->parentWidget()))
        return sub;
    return tela->isWindow() ? tela : nullptr;
}

} // namespace

TFrmCFOP::TFrmCFOP(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCFOP"));
    setWindowTitle(QStringLiteral("Consulta de CFOP"));
    // The base form is a full register; its data and report tabs and its editing buttons are
    // hidden, which leaves a list to choose from.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados), false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdSalvar, BtnMdCancelar, BtnMdExcluir, BtnMdImprimir})
        b->hide();
    BtnMdUltimo->setText(QStringLiteral("Úti&mo"));
    CmbConsulta->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label2")))
        l->hide();
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(QStringLiteral("Texto para Pesquisa"));
    edtConsulta->setMaxLength(35);
    edtConsulta->setPlaceholderText(QString());
    edtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Pesquisar por"),
                                   {QStringLiteral("F2 CFOP"), QStringLiteral("F3 Natureza da Operação"),
                                    QStringLiteral("F4 Descrição do CFOP")},
                                   PnlMdConsulta, Qt::Horizontal);
    RadioGroup1->setItemIndex(0);
    LblListados = new QLabel(QStringLiteral("Listados--> "), PnlMdConsulta);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    auto* g = qobject_cast<QGridLayout*>(PnlMdConsulta->layout());
    g->addWidget(RadioGroup1, 2, 0);
    g->addWidget(LblListados, 3, 0);

    const auto entrada = [this](const char* nome, const QString& texto, const QKeySequence& atalho,
                                std::function<void()> acao) {
        EntradaConsulta(this, PopupMenu1, nome, texto, atalho, std::move(acao));
    };
    // The numbers 0, 1 and 2 are the positions in RadioGroup1 and also the modes that
    // AtualizaQryConsulta reads, so the three places must keep the same order.
    entrada("CFOP1", QStringLiteral("CFOP"), Qt::Key_F2, [this] { SelecionaItem(0); });
    entrada("Natureza1", QStringLiteral("Natureza da Operação"), Qt::Key_F3, [this] { SelecionaItem(1); });
    entrada("Descricao1", QStringLiteral("Descrição do CFOP"), Qt::Key_F4, [this] { SelecionaItem(2); });
    entrada("LimpaTexto1", QStringLiteral("Limpa texto para pesquisa"), QKeySequence(Qt::ALT | Qt::Key_Backspace),
            [this] { LimpaTextoPesquisa(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this](int i) { SelecionaItem(i); }));
    // A click on the grid sends the focus back to the filter box, because Enter and Esc are
    // handled here only when pressed there.
    connect(DBGrid1, &QAbstractItemView::clicked, this, [this] {
        edtConsulta->selectAll();
        edtConsulta->setFocus();
    });
    // The pop-up keys work on every control of the window.
    for (QWidget* w : findChildren<QWidget*>())
        w->installEventFilter(this);
    resize(800, 440);
}

void TFrmCFOP::defineChamador(QWidget* tela, ChamadorCFOP* chamador)
{
    // Seleciona, Cancela and FormClose answer the caller only while both pointers are set.
    m_tela = tela;
    m_chamador = chamador;
}

void TFrmCFOP::AtualizaQryConsulta()
{
    QString sql = QStringLiteral("SELECT cdCFOP, cdSubCFOP, dsCFOP, dsCFOP_Sai_na_Nota, dsStatus, "
                                 "CFP_flGeraDebitoCredito_ICMS FROM CFOP WHERE ");
    // Types 2 to 5 list only codes below 3000: 1102 and 2949 are kept, 3000 and 5102 are not.
    if (vTipoForm >= 2 && vTipoForm <= 5)
        sql += QStringLiteral("cdCFOP > '0' AND cdCFOP < '3000' AND ");
    sql += QStringLiteral("dsCFOP_Sai_na_Nota IS NOT NULL AND ");
    // The text begins the nature, the description or the code; a "%" typed first looks inside.
    const int modo = RadioGroup1->ItemIndex();
    // The filter brings its condition as SQL text and the typed value apart, so vincula has to
    // bind it after the query is built and before it runs.
    const auto filtro = zv::db::filtroTexto(modo == 1   ? QStringLiteral("dsCFOP_Sai_na_Nota")
                                            : modo == 2 ? QStringLiteral("dsCFOP")
                                                        : QStringLiteral("cdCFOP"),
                                            QStringLiteral("CONSULTA"), edtConsulta->text(), zv::db::Busca::PadraoComecaCom);
    switch (modo) {
    case 1: sql += filtro.sql + QStringLiteral(" ORDER BY zv_ordem(dsCFOP_Sai_na_Nota), cdCFOP"); break;
    case 2: sql += filtro.sql + QStringLiteral(" ORDER BY zv_ordem(dsCFOP), cdCFOP"); break;
    default: sql += filtro.sql + QStringLiteral(" ORDER BY cdCFOP"); break;
    }
    zv::db::Consulta q(db(), sql);
    filtro.vincula(q);
    q.executa();
    // The result moves into the model, so q must not be used after this line. The titles come
    // later because the model accepts them only for columns it already has.
    ADOQryConsulta->setQuery(std::move(q.query()));
    const QStringList titulos = {QStringLiteral("CFOP"), QStringLiteral("Sub"), QStringLiteral("Descrição do CFOP"),
                                 QStringLiteral("Natureza da Operação")};
    for (int i = 0; i < titulos.size(); ++i)
        ADOQryConsulta->setHeaderData(i, Qt::Horizontal, titulos[i]);
    // Widths go by the query's column number, not by the place on screen, so 360 stays with the
    // description and 200 with the nature after the move below. That move asks for the current
    // place of column 3, so on later runs it finds it already at 2 and changes nothing.
    DBGrid1->setColumnWidth(0, 50);
    DBGrid1->setColumnWidth(1, 40);
    DBGrid1->setColumnWidth(2, 360);
    DBGrid1->setColumnWidth(3, 200);
    // The grid shows code, extension, nature and description, in that order.
    DBGrid1->horizontalHeader()->moveSection(DBGrid1->horizontalHeader()->visualIndex(3), 2);
    DBGrid1->setColumnHidden(4, true);
    DBGrid1->setColumnHidden(5, true);
    LblListados->setText(QStringLiteral("Listados--> ") + QString::number(ADOQryConsulta->rowCount()));
    BtnMdPrimeiroClick();
}

void TFrmCFOP::SelecionaItem(int item)
{
    // The mode is set before the text is cleared, since the query that follows reads it to choose
    // the column and the order.
    RadioGroup1->setItemIndex(item);
    LimpaTextoPesquisa();
}

void TFrmCFOP::LimpaTextoPesquisa()
{
    // Clearing an empty box changes no text and so sends no signal, and the list would keep the
    // order of the previous mode; the query is therefore run directly. With text in the box,
    // clear() itself is the change.
    if (edtConsulta->text().isEmpty())
        AtualizaQryConsulta();
    else
        edtConsulta->clear();
    edtConsulta->selectAll();
    edtConsulta->setFocus();
}

void TFrmCFOP::Seleciona()
{
    // Without a current row, as when the filter matches nothing, Enter does nothing and the window
    // stays open.
    if (!temRegistroAtual())
        return;
    TFormPrincipal::NaoProcessaMsg();
    // The row's values are read and delivered before fecha, while the list is still there. Of the
    // extension only the first two characters are passed on: "123" would arrive as "12".
    if (m_tela && m_chamador)
        m_chamador->recebeCfop(vTipoForm, valorAtual(QStringLiteral("cdCFOP")).toString(),
                               valorAtual(QStringLiteral("cdSubCFOP")).toString().left(2),
                               valorAtual(QStringLiteral("dsCFOP_Sai_na_Nota")).toString());
    TFormPrincipal::ProcessaMsg();
    fecha();
}

void TFrmCFOP::Cancela()
{
    if (m_tela && m_chamador)
        m_chamador->cancelaCfop(vTipoForm);
    fecha();
}

bool TFrmCFOP::eventFilter(QObject* alvo, QEvent* e)
{
    // The pop-up keys are tried first, for every control but the window itself, so that they win
    // over what the control would do with them.
    if (alvo != this && qobject_cast<QWidget*>(alvo) && TrataAtalhoConsulta(PopupMenu1, e))
        return true;
    if (alvo == edtConsulta && e->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(e)->key();
        // Returning true keeps Enter and Esc from the box and from the base form, which would
        // otherwise handle the key too, after the window was told to close.
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            zv::protege(this, [this] { Seleciona(); });
            return true;
        }
        if (tecla == Qt::Key_Escape) {
            zv::protege(this, [this] { Cancela(); });
            return true;
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// Becoming the active window puts the focus in the filter box.
void TFrmCFOP::changeEvent(QEvent* e)
{
    TFrmMdCadastro::changeEvent(e);
    if (e->type() == QEvent::ActivationChange && isActiveWindow())
        edtConsulta->setFocus();
}

void TFrmCFOP::FormClose()
{
    // For types 2 to 5 the caller's window comes back from the minimised state AbreConsultaCfop
    // put it in. If the user has restored or maximised it meanwhile, it is left as it is.
    if (vTipoForm >= 2 && vTipoForm <= 5) {
        TFormPrincipal::ProcessaMsg();
        if (QWidget* janela = janelaDe(m_tela); janela && janela->isMinimized())
            janela->showNormal();
    }
    // The caller hears of the closing before the base class does its own part, whether or not a
    // code was chosen.
    if (m_tela && m_chamador)
        m_chamador->cfopFechado();
    TFrmMdCadastro::FormClose();
}

TFrmCFOP* AbreConsultaCfop(QWidget* telaChamadora, ChamadorCFOP* chamador, int vTipoForm)
{
    TFormPrincipal::NaoProcessaMsg();
    if (QWidget* janela = janelaDe(telaChamadora))
        janela->showMinimized();
    auto* f = new TFrmCFOP;
    // The caller is registered before the window is shown, so that a key pressed or a closing
    // right after the showing already finds it.
    f->defineChamador(telaChamadora, chamador);
    f->mostra();
    // No title-bar buttons: "Sai&r" and Esc close the look-up.
    if (QMdiSubWindow* janela = f->janelaMdi()) {
        // Changing the flags hides a window in Qt, so show() must follow. The size is at least 800
        // x 440 plus 12 x 36, that is 812 x 476.
        janela->setWindowFlags(Qt::SubWindow | Qt::WindowTitleHint | Qt::CustomizeWindowHint);
        janela->resize(f->sizeHint().expandedTo(QSize(800, 440)) + QSize(12, 36));
        janela->show();
    }
    // The type has to be set before the query, which reads it to decide whether the codes are
    // limited.
    f->vTipoForm = vTipoForm;
    f->AtualizaQryConsulta();
    f->edtConsulta->setFocus();
    return f;
}

} // namespace zv::cadprodutos

#include "moc_Cfop.cpp"
