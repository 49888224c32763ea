/*
 * Fills an editable combo box with "name | code" texts and reads the choice back from the text,
 * not from the index. Typing is put in upper case, and losing the focus settles the text before
 * saiu() goes out.
 */
#include "stock/analises/telas/ListaEscolha.h"

#include "frame/util/FuncoesTexto.h"

#include <QCompleter>
#include <QFocusEvent>
#include <QLineEdit>

const QString TListaEscolha::Todos = QStringLiteral("<<TODOS>>");

TListaEscolha::TListaEscolha(QWidget* pai, const char* nome, const QString& dica)
    : QComboBox(pai)
{
    setObjectName(QString::fromLatin1(nome));
    setToolTip(dica);
    // Must come first: lineEdit() and completer() are null while the box is not editable.
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setMinimumWidth(260);
    completer()->setCompletionMode(QCompleter::PopupCompletion);
    completer()->setFilterMode(Qt::MatchContains);
    connect(lineEdit(), &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = lineEdit()->cursorPosition();
            lineEdit()->setText(t.toUpper());
            lineEdit()->setCursorPosition(pos);
        }
    });
}

void TListaEscolha::preenche(const QList<TCodigoNome>& itens)
{
    clear();
    for (const TCodigoNome& i : itens)
        addItem(i.nome + QStringLiteral(" | ") + QString::number(i.codigo));
    addItem(Todos);
    setCurrentIndex(count() - 1);
}

int TListaEscolha::codigo() const
{
    bool ok = false;
    const int c = PegaCampo(currentText(), QStringLiteral("|"), 2).trimmed().toInt(&ok);
    return ok ? c : -1;
}

QString TListaEscolha::nome() const
{
    return codigo() == -1 ? QString() : PegaCampo(currentText(), QStringLiteral("|"), 1).trimmed();
}

void TListaEscolha::normaliza()
{
    if (codigo() == -1)
        setCurrentText(Todos);
}

void TListaEscolha::focusOutEvent(QFocusEvent* e)
{
    QComboBox::focusOutEvent(e);
    // The box's own popup took the focus; normalizing now would wipe a half-typed search.
    if (e->reason() == Qt::PopupFocusReason)
        return;
    normaliza();
    Q_EMIT saiu();
}
