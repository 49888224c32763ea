#include "platform/ui/NavegacaoLista.h"

#include "platform/db/ModeloInteiro.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTableView>

#include <algorithm>

namespace zv {

namespace {

zv::db::ModeloInteiro* modeloDe(const QAbstractItemView* v) { return v ? dynamic_cast<zv::db::ModeloInteiro*>(v->model()) : nullptr; }

// The column the current row is shown in: the current one, or the first the grid shows.
int colunaDe(const QAbstractItemView* v)
{
    const QModelIndex atual = v->currentIndex();
    if (atual.isValid())
        return atual.column();
    if (const auto* t = qobject_cast<const QTableView*>(v))
        for (int c = 0; c < v->model()->columnCount(); ++c)
            if (!t->isColumnHidden(c))
                return c;
    return 0;
}

// The current row, its column and the scroll of a view, put back after its list was read again
// (the same rows first, more after them).
class PosicaoMantida {
public:
    explicit PosicaoMantida(QAbstractItemView* v)
        : m_v(v)
        , m_linha(v->currentIndex().row())
        , m_coluna(colunaDe(v))
        , m_vertical(v->verticalScrollBar()->value())
        , m_horizontal(v->horizontalScrollBar()->value())
    {
    }
    void restaura()
    {
        if (!m_v || !m_v->model())
            return;
        QAbstractItemModel* m = m_v->model();
        if (m_linha >= 0 && m_linha < m->rowCount() && m_v->currentIndex() != m->index(m_linha, m_coluna))
            m_v->setCurrentIndex(m->index(m_linha, m_coluna));
        m_v->verticalScrollBar()->setValue(m_vertical);
        m_v->horizontalScrollBar()->setValue(m_horizontal);
    }

private:
    QPointer<QAbstractItemView> m_v;
    int m_linha;
    int m_coluna;
    int m_vertical;
    int m_horizontal;
};

// Lives on a grid: scrolling to the end of the loaded rows, or the current row reaching the last
// of them, reads the next page of a paged list (once control is back in the event loop, so the
// step that scrolled or moved ends first).
class AcompanhaLista : public QObject {
public:
    static constexpr const char* Nome = "zvAcompanhaLista";

    explicit AcompanhaLista(QAbstractItemView* v)
        : QObject(v)
        , m_v(v)
    {
        setObjectName(QLatin1String(Nome));
        connect(v->verticalScrollBar(), &QScrollBar::valueChanged, this, [this](int valor) {
            const QScrollBar* barra = m_v->verticalScrollBar();
            if (barra->maximum() > 0 && valor >= barra->maximum())
                pede();
        });
        ligaSelecao();
    }

    // The selection model goes with the list model: a view given another list watches its rows.
    void ligaSelecao()
    {
        QItemSelectionModel* selecao = m_v->selectionModel();
        if (selecao == m_selecao)
            return;
        if (m_selecao)
            disconnect(m_selecao, nullptr, this, nullptr);
        m_selecao = selecao;
        if (!selecao)
            return;
        connect(selecao, &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& atual) {
            if (atual.isValid() && m_v->model() && atual.row() == m_v->model()->rowCount() - 1)
                pede();
        });
    }

private:
    void pede()
    {
        if (m_pedido || !lista::incompleta(m_v))
            return;
        m_pedido = true;
        // A failure reaches the application's handler (zv::Aplicacao::notify), as a slot's does.
        QMetaObject::invokeMethod(this, [this] {
            m_pedido = false;
            lista::cresce(m_v);
        }, Qt::QueuedConnection);
    }

    QAbstractItemView* m_v;
    QPointer<QItemSelectionModel> m_selecao;
    bool m_pedido = false;
};

void acompanha(QAbstractItemView* v)
{
    auto* a = v->findChild<AcompanhaLista*>(QLatin1String(AcompanhaLista::Nome), Qt::FindDirectChildrenOnly);
    if (a)
        a->ligaSelecao();
    else
        new AcompanhaLista(v);
}

} // namespace

namespace lista {

void vaiPara(QAbstractItemView* v, int linha)
{
    QAbstractItemModel* m = v ? v->model() : nullptr;
    if (!m || m->rowCount() == 0)
        return;
    linha = std::clamp(linha, 0, m->rowCount() - 1);
    const QModelIndex indice = m->index(linha, colunaDe(v));
    v->setCurrentIndex(indice);
    v->scrollTo(indice);
    v->viewport()->update();
}

void primeira(QAbstractItemView* v) { vaiPara(v, 0); }

void anterior(QAbstractItemView* v)
{
    if (v && v->model())
        vaiPara(v, std::max(0, v->currentIndex().row() - 1));
}

void proxima(QAbstractItemView* v)
{
    if (!v || !v->model())
        return;
    const int linha = v->currentIndex().isValid() ? v->currentIndex().row() : -1;
    if (linha + 1 >= v->model()->rowCount())
        cresce(v);
    vaiPara(v, linha + 1);
}

void ultima(QAbstractItemView* v)
{
    if (!v || !v->model())
        return;
    leTudo(v);
    vaiPara(v, v->model()->rowCount() - 1);
}

bool incompleta(const QAbstractItemView* v)
{
    const zv::db::ModeloInteiro* m = modeloDe(v);
    return m && !m->completa();
}

void cresce(QAbstractItemView* v)
{
    zv::db::ModeloInteiro* m = modeloDe(v);
    if (!m || m->completa())
        return;
    PosicaoMantida posicao(v);
    m->cresce();
    posicao.restaura();
}

void leTudo(QAbstractItemView* v)
{
    zv::db::ModeloInteiro* m = modeloDe(v);
    if (!m || m->completa())
        return;
    PosicaoMantida posicao(v);
    m->leTudo();
    posicao.restaura();
}

} // namespace lista

void NavegacaoListas::instala()
{
    static QPointer<NavegacaoListas> instalado;
    if (!instalado && qApp) {
        instalado = new NavegacaoListas;
        instalado->setParent(qApp);
        qApp->installEventFilter(instalado);
    }
}

bool NavegacaoListas::eventFilter(QObject* alvo, QEvent* evento)
{
    if (evento->type() == QEvent::Show) {
        if (auto* v = qobject_cast<QAbstractItemView*>(alvo))
            acompanha(v);
        return false;
    }
    if (evento->type() != QEvent::KeyPress)
        return false;
    auto* v = qobject_cast<QAbstractItemView*>(alvo);
    if (!v || !modeloDe(v))
        return false;
    const auto* k = static_cast<QKeyEvent*>(evento);
    const Qt::KeyboardModifiers mod = k->modifiers() & ~Qt::KeypadModifier;
    // In a list of whole rows Home and End go to the first and last rows, as Ctrl does.
    const bool linhas = v->selectionBehavior() == QAbstractItemView::SelectRows;
    const bool extremo = mod == Qt::ControlModifier || (mod == Qt::NoModifier && linhas);
    // A failure reaches the application's handler (zv::Aplicacao::notify), as a slot's does.
    bool tratada = false;
    switch (k->key()) {
    case Qt::Key_End:
        if (extremo) {
            lista::ultima(v);
            tratada = true;
        }
        break;
    case Qt::Key_Home:
        if (extremo) {
            lista::primeira(v);
            tratada = true;
        }
        break;
    case Qt::Key_Down:
        if (mod == Qt::NoModifier && v->currentIndex().row() + 1 >= v->model()->rowCount() && lista::incompleta(v)) {
            lista::proxima(v);
            tratada = true;
        }
        break;
    case Qt::Key_PageDown:
        // A page past the loaded rows moves over the next page's rows.
        if (mod == Qt::NoModifier && lista::incompleta(v)) {
            const QModelIndex topo = v->indexAt(QPoint(1, 1));
            const QModelIndex fundo = v->indexAt(QPoint(1, v->viewport()->height() - 2));
            const int pagina = topo.isValid() && fundo.isValid() ? fundo.row() - topo.row() + 1 : v->model()->rowCount();
            if (v->currentIndex().row() + pagina >= v->model()->rowCount() - 1)
                lista::cresce(v);
        }
        break;
    default:
        break;
    }
    return tratada;
}

} // namespace zv
