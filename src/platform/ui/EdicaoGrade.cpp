#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/TelaDoWidget.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QVariant>

namespace zv {

namespace {

// The view's own steps, which it keeps for itself and its delegate: its state, and the commit and
// closing of an editor. Reached through member pointers taken in a class that makes them public.
struct PassosVista : QAbstractItemView {
    using QAbstractItemView::closeEditor;
    using QAbstractItemView::commitData;
    using QAbstractItemView::state;
    static constexpr State Editando = EditingState;
};

// The cell a widget of the grid's viewport edits, when it is the editor the grid has open (not a
// widget placed in a cell).
QModelIndex celulaDoEditor(const QAbstractItemView* grade, QWidget* editor)
{
    constexpr auto estado = &PassosVista::state;
    if ((grade->*estado)() != PassosVista::Editando)
        return {};
    for (const QModelIndex& i : {grade->currentIndex(), grade->indexAt(editor->geometry().center())})
        if (i.isValid() && grade->indexWidget(i) == editor)
            return i;
    return {};
}

// The open cell editor that holds the focus, with its grid.
QWidget* editorComFoco(QAbstractItemView** grade)
{
    for (QWidget* w = QApplication::focusWidget(); w; w = w->parentWidget()) {
        QWidget* viewport = w->parentWidget();
        auto* g = viewport ? qobject_cast<QAbstractItemView*>(viewport->parentWidget()) : nullptr;
        if (g && g->viewport() == viewport && celulaDoEditor(g, w).isValid()) {
            *grade = g;
            return w;
        }
    }
    return nullptr;
}

class SaidaGrade : public QObject {
public:
    SaidaGrade(QAbstractItemView* grade, std::function<void()> saida)
        : QObject(grade)
        , m_grade(grade)
        , m_classe(grade->metaObject())
        , m_dentro(dentroDe(QApplication::focusWidget(), grade))
        , m_saida(std::move(saida))
    {
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* agora) { mudou(agora); });
    }

private:
    void mudou(QWidget* agora)
    {
        // The grid loses the focus too while it is destroyed (it answers a base class by then, so it
        // is looked at as a plain widget only).
        if (m_grade->metaObject() != m_classe)
            return;
        if (dentroDe(agora, m_grade)) {
            m_dentro = true;
            return;
        }
        if (!m_dentro || !agora || telaDe(agora) != telaDe(m_grade))
            return;
        m_dentro = false;
        m_saida();
    }

    QWidget* m_grade;
    const QMetaObject* m_classe;
    bool m_dentro;
    std::function<void()> m_saida;
};

} // namespace

QAbstractItemView* gradeEmEdicao()
{
    QAbstractItemView* grade = nullptr;
    return editorComFoco(&grade) ? grade : nullptr;
}

bool confirmaEdicao(QAbstractItemView* grade)
{
    if (!grade)
        return false;
    QAbstractItemView* comFoco = nullptr;
    QWidget* editor = editorComFoco(&comFoco);
    if (comFoco != grade) {
        editor = grade->indexWidget(grade->currentIndex());
        if (!editor || !celulaDoEditor(grade, editor).isValid())
            return false;
    }
    // The view's own steps, as when the editor loses the focus: the text goes to the model, then
    // the editor closes (giving the focus back to the grid when it held it).
    constexpr auto confirma = &PassosVista::commitData;
    constexpr auto fecha = &PassosVista::closeEditor;
    (grade->*confirma)(editor);
    (grade->*fecha)(editor, QAbstractItemDelegate::NoHint);
    return true;
}

namespace {
constexpr const char* kRecusada = "zvCelulaRecusada";
}

void recusaCelula(QWidget* editor)
{
    if (editor)
        editor->setProperty(kRecusada, true);
}

bool entregaEdicao(QAbstractItemView* grade)
{
    QAbstractItemView* comFoco = nullptr;
    QPointer<QWidget> editor = grade ? editorComFoco(&comFoco) : nullptr;
    if (comFoco != grade)
        editor = grade ? grade->indexWidget(grade->currentIndex()) : nullptr;
    if (editor)
        editor->setProperty(kRecusada, QVariant());
    confirmaEdicao(grade);
    // The editor closed goes away later: it is still there to say whether its text was refused.
    return !(editor && editor->property(kRecusada).toBool());
}

void aoSairDaGrade(QAbstractItemView* grade, std::function<void()> saida) { new SaidaGrade(grade, std::move(saida)); }

void EdicaoGrades::instala()
{
    static QPointer<EdicaoGrades> instalado;
    if (!instalado && qApp) {
        instalado = new EdicaoGrades;
        instalado->setParent(qApp);
        qApp->installEventFilter(instalado);
    }
}

bool EdicaoGrades::eventFilter(QObject* alvo, QEvent* evento)
{
    const QEvent::Type tipo = evento->type();
    if (tipo != QEvent::MouseButtonPress && tipo != QEvent::MouseButtonDblClick && tipo != QEvent::Shortcut
        && tipo != QEvent::Close)
        return false;
    QAbstractItemView* grade = gradeEmEdicao();
    if (!grade)
        return false;
    auto* w = qobject_cast<QWidget*>(alvo);
    switch (tipo) {
    case QEvent::Shortcut:
        // A shortcut key runs its action with the editor still open (the editor keeps the keys
        // it edits with for itself, Esc included); a text the cell refused stops it.
        return !entregaEdicao(grade);
    case QEvent::Close:
        if (w && dentroDe(grade, w))
            confirmaEdicao(grade);
        break;
    default:
        // A click elsewhere on the grid's screen, also on a control that takes no focus (the focus
        // moving away closes the editor by itself).
        if (w && !dentroDe(w, grade) && telaDe(w) == telaDe(grade))
            return !entregaEdicao(grade); // a text the cell refused: the click does not act
        break;
    }
    return false;
}

} // namespace zv
