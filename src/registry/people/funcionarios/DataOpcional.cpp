#include "people/funcionarios/DataOpcional.h"

#include "platform/db/Relogio.h"

#include <QCalendarWidget>
#include <QKeyEvent>
#include <QLineEdit>

// The first day the picker offers stands for "no date": no one's birth or admission falls on it.
QDate TDataOpcional::marcaVazia() { return QDate(1800, 1, 1); }

TDataOpcional::TDataOpcional(const QString& nome, QWidget* parent)
    : QDateEdit(parent)
{
    setObjectName(nome);
    setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    setCalendarPopup(true);
    setMinimumDate(marcaVazia());
    setSpecialValueText(QStringLiteral("  /  /    "));
    defineData({});
    // An empty picker's calendar opens on the current month, not on the blank mark's.
    calendarWidget()->window()->installEventFilter(this);
}

bool TDataOpcional::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == calendarWidget()->window() && e->type() == QEvent::Show && vazia()) {
        const QDate hoje = zv::db::Relogio::agoraEstacao().date();
        calendarWidget()->setCurrentPage(hoje.year(), hoje.month());
    }
    return QDateEdit::eventFilter(alvo, e);
}

QDate TDataOpcional::data() const { return vazia() ? QDate() : date(); }

bool TDataOpcional::vazia() const { return date() <= marcaVazia(); }

void TDataOpcional::defineData(const QDate& d) { setDate(d.isValid() && d > marcaVazia() ? d : marcaVazia()); }

void TDataOpcional::keyPressEvent(QKeyEvent* e)
{
    const bool apaga = e->key() == Qt::Key_Delete || e->key() == Qt::Key_Backspace;
    if (apaga && !isReadOnly() && lineEdit()->hasSelectedText() && lineEdit()->selectedText() == lineEdit()->text()) {
        defineData({});
        e->accept();
        return;
    }
    // Typing into an empty picker starts from today rather than from the blank mark.
    if (vazia() && !e->text().isEmpty() && e->text().at(0).isDigit()) {
        setDate(zv::db::Relogio::agoraEstacao().date());
        setSelectedSection(QDateTimeEdit::DaySection);
    }
    QDateEdit::keyPressEvent(e);
}

#include "moc_DataOpcional.cpp"
