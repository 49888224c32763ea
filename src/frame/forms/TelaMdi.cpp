/*
 * Carries a screen from creation to closing, either inside a subwindow of the registered MDI area
 * or as a window of its own. mostra() creates, hosts, fits and activates it, while fecha() closes
 * the hosting window if there is one. Two flags keep FormCreate and FormClose to a single run,
 * however many show and close events arrive.
 */
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/data/LogEventos.h"
#include "platform/ui/Guarda.h"

#include <QCloseEvent>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>

#include <algorithm>

namespace {
QPointer<QMdiArea>& area()
{
    static QPointer<QMdiArea> a;
    return a;
}
} // namespace

void TTelaMdi::defineAreaPrincipal(QMdiArea* a) { area() = a; }
QMdiArea* TTelaMdi::areaPrincipal() { return area().data(); }

TTelaMdi::TTelaMdi(QWidget* parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_DeleteOnClose);
}

void TTelaMdi::cria()
{
    if (m_criada)
        return;
    // Raised before the call, so a FormCreate that causes the screen to be shown does not run
    // itself again.
    m_criada = true;
    FormCreate();
}

void TTelaMdi::mostra()
{
    // Comes before hosting, so that adjustSize() below measures the contents FormCreate has added.
    cria();
    // A screen built as a window of its own (a top-level window over its parent) is shown outside
    // the area; one built without a parent goes into it.
    if (!janelaMdi() && areaPrincipal() && !(parentWidget() && isWindow())) {
        // System menu and minimise icons; the screen is sized to its contents.
        const Qt::WindowFlags bordas = Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
            | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
        // Makes the new subwindow the screen's parent, so janelaMdi() finds it from here on and a
        // later mostra() does not host it twice.
        QMdiSubWindow* janela = areaPrincipal()->addSubWindow(this, bordas);
        janela->setObjectName(objectName() + QStringLiteral("Janela"));
        janela->setAttribute(Qt::WA_DeleteOnClose);
        janela->adjustSize();
        ajustaNaArea(janela);
    }
    if (QMdiSubWindow* janela = janelaMdi()) {
        janela->show();
        janela->mdiArea()->setActiveSubWindow(janela);
    } else {
        show();
        activateWindow();
    }
}

void TTelaMdi::ajustaNaArea(QMdiSubWindow* janela)
{
    QMdiArea* area = janela ? janela->mdiArea() : nullptr;
    if (!area || janela->isMaximized() || janela->isMinimized())
        return;
    const QRect visivel = area->viewport()->rect();
    if (visivel.width() <= 0 || visivel.height() <= 0)
        return;
    // The minimum size wins over the area: a 1000x500 window in an 800x600 area becomes 800x500,
    // unless its minimum is wider.
    const QSize tamanho = janela->size().boundedTo(visivel.size()).expandedTo(janela->minimumSize());
    if (tamanho != janela->size())
        janela->resize(tamanho);
    QPoint p = janela->pos();
    // The inner max keeps the upper bound from falling below 0 when the window is larger than the
    // area, which std::clamp does not allow.
    p.setX(std::clamp(p.x(), 0, std::max(0, visivel.width() - janela->width())));
    p.setY(std::clamp(p.y(), 0, std::max(0, visivel.height() - janela->height())));
    if (p != janela->pos())
        janela->move(p);
}

QMdiSubWindow* TTelaMdi::janelaMdi() const { return qobject_cast<QMdiSubWindow*>(parentWidget()); }

void TTelaMdi::fecha()
{
    if (QMdiSubWindow* janela = janelaMdi())
        janela->close();
    else
        close();
}

QSqlDatabase TTelaMdi::db() { return ConexaoAtual(); }

int TTelaMdi::GravaEvento(const QString& dsEvento, const QString& dsLancamento, const QString& cdOpcao,
                          zv::Currency vlValor, const QString& dsDocumento, const QString& dadosAlteracao)
{
    return LogEventos::registra(dsEvento, dsLancamento, dsDocumento, vlValor, EstadoLogin().codigoUsuario(), cdOpcao,
                                dadosAlteracao, db());
}

void TTelaMdi::showEvent(QShowEvent* e)
{
    // Covers a screen shown by show() instead of mostra().
    zv::protege(this, [this] { cria(); });
    QWidget::showEvent(e);
}

void TTelaMdi::closeEvent(QCloseEvent* e)
{
    // A refused close leaves the flag down, so the next attempt asks again; once accepted, further
    // close events skip the hooks and the signal.
    if (!m_fechada) {
        bool pode = true;
        zv::protege(this, [&] { pode = FormCloseQuery(); });
        if (!pode) {
            e->ignore();
            return;
        }
        m_fechada = true;
        zv::protege(this, [this] { FormClose(); });
        Q_EMIT fechado();
    }
    e->accept();
}

#include "moc_TelaMdi.cpp"
