/*
 * The common window of the search dialogs: a filter text, a choice of mode, an optional status box
 * and a list that is filled again by each search. `Pesquisa` is the centre: it has `MontaConsulta`
 * fill in the statement from the current controls, runs it and refreshes the list. Changes in the
 * controls lead there, and the first search is made by `executa`, or by `showEvent` when the
 * window is shown in another way. `eventFilter` turns keys in the filter box and double clicks on
 * the list into moving, picking or leaving. The dialog deletes itself once closed, so it must be
 * created with new and not used after `executa`.
 */
#include "dialogs/busca/FormBusca.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/ModeloInteiro.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/NavegacaoLista.h"
#include "frame/util/FiltrosTecla.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTableView>
#include <QVBoxLayout>

TFormBusca::TFormBusca(QWidget* pai, const Opcoes& opcoes)
    : QDialog(pai, opcoes.redimensiona ? Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                             Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint
                                       : Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                             Qt::MSWindowsFixedSizeDialogHint)
    , m_opcoes(opcoes)
{
    // `exec()` honours this as well: it deletes the dialog before returning to its caller.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(opcoes.titulo);
    setModal(true);

    LblFiltrar = new QLabel(QStringLiteral("Filtrar Por:"), this);
    LblFiltrar->setObjectName(QStringLiteral("LblFiltrar"));
    QWidget* modos;
    // Exactly one of `RGConsulta` and `CmbConsulta` is created. The other methods test
    // `RGConsulta` to know which, and both kinds take the object name "CmbConsulta", so a look-up
    // by name works either way.
    if (opcoes.modosEmGrupo) {
        // The group carries its own caption.
        RGConsulta = new TGrupoOpcoes(QStringLiteral("CmbConsulta"), QStringLiteral("Filtrar por:"), opcoes.modos, this,
                                      Qt::Horizontal, 2);
        RGConsulta->setItemIndex(opcoes.modoInicial);
        LblFiltrar->hide();
        modos = RGConsulta;
    } else {
        CmbConsulta = new QComboBox(this);
        CmbConsulta->addItems(opcoes.modos);
        CmbConsulta->setCurrentIndex(opcoes.modoInicial);
        LblFiltrar->setBuddy(CmbConsulta);
        modos = CmbConsulta;
    }
    modos->setObjectName(QStringLiteral("CmbConsulta"));
    modos->setToolTip(QStringLiteral("Gostaria de filtrar por"));

    LblTexto = new QLabel(QStringLiteral("Texto Para Filtro"), this);
    LblTexto->setObjectName(QStringLiteral("LblTexto"));
    EdtConsulta = new QLineEdit(this);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setToolTip(QStringLiteral("Digite aqui o texto para filtro"));
    // Zero or less keeps the limit QLineEdit has by itself.
    if (opcoes.tamanhoTexto > 0)
        EdtConsulta->setMaxLength(opcoes.tamanhoTexto);
    EdtConsulta->installEventFilter(this);
    LblTexto->setBuddy(EdtConsulta);

    auto* filtro = new QGridLayout;
    filtro->addWidget(LblFiltrar, 0, 0);
    if (RGConsulta)
        filtro->addWidget(RGConsulta, 0, 0, 2, 1);
    else
        filtro->addWidget(CmbConsulta, 1, 0);
    filtro->addWidget(LblTexto, 0, 1);
    filtro->addWidget(EdtConsulta, 1, 1);
    filtro->setColumnStretch(1, 1);
    // Without the box the pointer is left unset and `Pesquisa` asks for status 0, all records. The
    // order of the captions matters: their indices 0, 1 and 2 are the status values the statement
    // is built with.
    if (opcoes.situacao) {
        RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                      {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, this);
        RGAtvInatv->setItemIndex(0);
        filtro->addWidget(RGAtvInatv, 0, 2, 2, 1);
    }

    // An empty panel between the filter and the list, without margins of its own, so that it takes
    // no visible room until something is put in it.
    m_extra = new QWidget(this);
    m_extra->setObjectName(QStringLiteral("PnlExtra"));
    auto* extra = new QVBoxLayout(m_extra);
    extra->setContentsMargins(0, 0, 0, 0);

    AdoQryConsulta = new zv::db::ModeloInteiro(this);
    AdoQryConsulta->setObjectName(QStringLiteral("AdoQryConsulta"));
    DBGrid1 = new QTableView(this);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setModel(AdoQryConsulta);
    DBGrid1->setToolTip(QStringLiteral("Resultado da pesquisa"));
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setSelectionMode(QAbstractItemView::SingleSelection);
    DBGrid1->verticalHeader()->setDefaultSectionSize(DBGrid1->fontMetrics().height() + 6);
    DBGrid1->verticalHeader()->hide();
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    QPalette p = DBGrid1->palette();
    p.setColor(QPalette::Base, QColor(0xFF, 0xFF, 0xE1)); // info-tip background
    DBGrid1->setPalette(p);
    // The filter goes on the viewport because an item view receives its mouse events there, not on
    // the view itself.
    DBGrid1->viewport()->installEventFilter(this); // a double click anywhere on the list

    LblListados = new QLabel(QStringLiteral("Listados"), this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    LblSair = new QLabel(QStringLiteral("Pressione Esc para sair"), this);
    LblSair->setObjectName(QStringLiteral("LblSair"));
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(LblListados);
    rodape->addStretch(1);
    rodape->addWidget(LblSair);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(filtro);
    raiz->addWidget(m_extra);
    raiz->addWidget(DBGrid1, 1);
    raiz->addLayout(rodape);
    resize(640, 420);

    // The signals are connected last, so that setting the initial mode and status above starts no
    // search while the window is still being built.
    connect(EdtConsulta, &QLineEdit::textChanged, this, zv::guardado(this, [this] { TextoAlterado(); }));
    if (RGConsulta)
        connect(RGConsulta, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { ModoAlterado(); }));
    else
        connect(CmbConsulta, &QComboBox::activated, this, zv::guardado(this, [this] { ModoAlterado(); }));
    if (RGAtvInatv)
        connect(RGAtvInatv, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { Pesquisa(); }));
    // The arrows, Enter and Esc are handled in the filter box, so returning the focus there keeps
    // them working after a click on a row.
    if (opcoes.cliqueVoltaAoFiltro)
        connect(DBGrid1, &QTableView::clicked, this, [this] { EdtConsulta->setFocus(); });
}

TFormBusca::~TFormBusca() = default;

// Null when no window of the application is active.
QWidget* TFormBusca::janelaDona() { return QApplication::activeWindow(); }

int TFormBusca::linhas() const { return AdoQryConsulta->rowCount(); }

// -1 when no mode is chosen.
int TFormBusca::modo() const { return RGConsulta ? RGConsulta->ItemIndex() : CmbConsulta->currentIndex(); }

void TFormBusca::escolheModo(int indice)
{
    if (RGConsulta)
        RGConsulta->setItemIndex(indice);
    else
        CmbConsulta->setCurrentIndex(indice);
    // QComboBox emits `activated` only for the user's own choice, so a mode set from code has to
    // call this itself.
    ModoAlterado();
}

bool TFormBusca::recusaExcluido(int codigo, const QString& aviso)
{
    // The name is read from the second column of the current row before `Pesquisa` replaces the
    // rows. In `aviso`, %1 takes the code and %2 the name; the result is false so that a check can
    // return this call directly as its refusal.
    const QString nome = AdoQryConsulta->index(DBGrid1->currentIndex().row(), 1).data().toString();
    zv::mensagens().avisa(aviso.arg(codigo).arg(nome));
    Pesquisa();
    return false;
}

void TFormBusca::Pesquisa()
{
    zv::db::Consulta consulta(zv::dominio::conexao());
    // A status box with nothing chosen answers -1, which counts as 0, all.
    const int situacao = RGAtvInatv ? qMax(0, RGAtvInatv->ItemIndex()) : 0;
    MontaConsulta(consulta, modo(), EdtConsulta->text(), situacao);
    consulta.executa();
    // Read whole before it is announced: what a dialog counts on the reset is every row listed.
    AdoQryConsulta->setQuery(std::move(consulta.query()));
    // Titles can be set only once the query has given the model its columns. The loop stops at the
    // shorter of the two: a column without a title keeps its own name, and a title too many is
    // ignored.
    const QStringList t = titulos();
    for (int i = 0; i < t.size() && i < AdoQryConsulta->columnCount(); ++i)
        AdoQryConsulta->setHeaderData(i, Qt::Horizontal, t[i]);
    LegendasPadrao(DBGrid1);
    // With the first row current, Enter in the filter box picks it without any arrow key.
    if (AdoQryConsulta->rowCount() > 0)
        DBGrid1->setCurrentIndex(AdoQryConsulta->index(0, 0));
    if (m_opcoes.conta)
        LblListados->setText(QStringLiteral("Listados -> ") + QString::number(AdoQryConsulta->rowCount()));
}

int TFormBusca::executa()
{
    // Searching before the window opens lets a failing query reach the caller with no dialog
    // shown. As `exec()` is then not reached, nothing else would delete the dialog, hence the
    // delete before throwing again.
    try {
        Pesquisa();
    } catch (...) {
        delete this;
        throw;
    }
    // Tells `showEvent` that the list is already filled; otherwise the same search would run
    // twice.
    m_listou = true;
    return exec();
}

void TFormBusca::EscolheAtual()
{
    const QModelIndex atual = DBGrid1->currentIndex();
    if (!atual.isValid() || atual.row() >= AdoQryConsulta->rowCount())
        return;
    // The code is taken out before `podeEscolher`, since a refusal through `recusaExcluido`
    // searches again and makes `atual` stale. A refused pick leaves the dialog open.
    const int codigo = AdoQryConsulta->index(atual.row(), colunaCodigo()).data().toInt();
    if (!podeEscolher(codigo))
        return;
    // The result is written before closing; if this throws, `close()` is skipped and the user can
    // choose again.
    Escolhe(codigo);
    close();
}

void TFormBusca::ModoAlterado()
{
    // Clearing an empty box emits no `textChanged`, so that case has to search directly; calling
    // both would search twice when there was text.
    if (EdtConsulta->text().isEmpty())
        Pesquisa();
    else
        EdtConsulta->clear(); // searches
    EdtConsulta->setFocus();
    EdtConsulta->selectAll();
}

void TFormBusca::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Only the first showing sets the focus and searches; hiding and showing the window again
    // keeps the list as it was.
    if (m_mostrado)
        return;
    m_mostrado = true;
    EdtConsulta->setFocus();
    if (!m_listou)
        Pesquisa();
}

bool TFormBusca::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == DBGrid1->viewport() && e->type() == QEvent::MouseButtonDblClick) {
        // The current row is picked; on an empty list the dialog just closes.
        zv::protege(this, [this] {
            // On an empty list neither `Escolhe` nor `Desiste` is called, so closing this way
            // leaves the caller's result as it stands.
            if (linhas() > 0)
                EscolheAtual();
            else
                close();
        });
        return true;
    }
    if (alvo == EdtConsulta && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        // The event is consumed, picked or not, so that QDialog does not also act on Enter.
        if (zv::ehEnter(k)) {
            zv::protege(this, [this] { EscolheAtual(); });
            return true;
        }
        switch (k->key()) {
        case Qt::Key_Down:
            // Past the rows loaded, a list read a page at a time reads its next page.
            zv::protege(this, [this] { zv::lista::proxima(DBGrid1); });
            return true;
        case Qt::Key_Up:
            zv::lista::anterior(DBGrid1);
            return true;
        case Qt::Key_Escape:
            // `Desiste` has to come before closing. Consuming the key keeps QDialog from handling
            // Esc a second time with its own reject.
            Desiste();
            close();
            return true;
        default:
            break;
        }
        // Applies only in the modes that take digits. `SoDigitoKeyPress` sets the character to
        // null to refuse it, and the key is then swallowed. Control characters other than
        // backspace (8) skip the check: Ctrl+V, for instance, reaches the box, so the text may
        // still hold something that is no number.
        if (m_opcoes.modosCodigo.contains(modo()) && !k->text().isEmpty()) {
            QChar c = k->text().at(0);
            if (c.isPrint() || c == QChar(8)) {
                SoDigitoKeyPress(c);
                if (c.isNull())
                    return true;
            }
        }
    }
    return QDialog::eventFilter(alvo, e);
}

#include "moc_FormBusca.cpp"
