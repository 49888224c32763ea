#include "frame/forms/CodigoConsultado.h"

#include "platform/db/Funcoes.h"
#include "platform/db/Identificacao.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>

void esqueceAoDigitar(QLineEdit* codigo, std::function<void()> esquece)
{
    // textEdited comes from the user only: a look-up writing the box does not forget itself.
    QObject::connect(codigo, &QLineEdit::textEdited, codigo, [esquece = std::move(esquece)] {
        if (esquece)
            esquece();
    });
}

void esqueceEscolha(QComboBox* lista)
{
    const QSignalBlocker bloqueio(lista);
    lista->setCurrentIndex(-1);
    if (lista->isEditable())
        lista->clearEditText();
}

int entradaDeNome(const QComboBox* lista, const QString& texto)
{
    QStringList textos;
    QList<qint64> codigos;
    bool comCodigos = true;
    for (int i = 0; i < lista->count(); ++i) {
        textos << lista->itemText(i);
        const QVariant dado = lista->itemData(i);
        bool ok = false;
        codigos << dado.toLongLong(&ok);
        comCodigos = comCodigos && dado.isValid() && ok;
    }
    return zv::db::indiceIdentificado(textos, texto, comCodigos ? codigos : QList<qint64>{});
}

int entradaDoTexto(const QComboBox* lista)
{
    const QString texto = lista->currentText();
    const int atual = lista->currentIndex();
    // The entry the user chose keeps its own code while its text is the text.
    if (atual >= 0 && lista->itemText(atual) == texto)
        return atual;
    const int achada = entradaDeNome(lista, texto);
    // Named alike only (no entry is exactly the text): the chosen one, when it is one of them.
    if (achada >= 0 && lista->itemText(achada) != texto && atual >= 0
        && zv::db::dobra(lista->itemText(atual)) == zv::db::dobra(texto))
        return atual;
    return achada;
}

namespace {

// Undoes a list's choice keeping its typed text, signals held (the step desfazEscolhaAoDigitar
// takes at each key); true when there was a choice to undo.
bool desfazEscolha(QComboBox* lista)
{
    if (lista->currentIndex() < 0)
        return false;
    const QSignalBlocker bloqueio(lista);
    QLineEdit* e = lista->lineEdit();
    if (!e) {
        lista->setCurrentIndex(-1);
        return true;
    }
    // No current item empties an editable list's text: what the user typed, the cursor and an
    // inline completion's selection come back as they were.
    const QString texto = e->text();
    const int cursor = e->cursorPosition();
    const int inicio = e->selectionStart();
    const int tamanho = e->selectedText().size();
    lista->setCurrentIndex(-1);
    const QSignalBlocker bloqueioTexto(e);
    e->setText(texto);
    if (inicio < 0)
        e->setCursorPosition(cursor);
    else if (cursor == inicio)
        e->setSelection(inicio + tamanho, -tamanho);
    else
        e->setSelection(inicio, tamanho);
    return true;
}

} // namespace

void desfazEscolhaAoDigitar(QComboBox* lista, std::function<void()> esquece)
{
    QLineEdit* e = lista->lineEdit();
    if (!e)
        return;
    QObject::connect(e, &QLineEdit::textEdited, lista, [lista, esquece = std::move(esquece)] {
        if (desfazEscolha(lista) && esquece)
            esquece();
    });
}

void ligaCodigoALista(QLineEdit* codigo, QComboBox* lista)
{
    esqueceAoDigitar(codigo, [lista] { esqueceEscolha(lista); });
    // The code goes at every key, also when the list had no choice left: a code typed and not yet
    // looked up never stands beside a name being typed.
    if (QLineEdit* e = lista->lineEdit())
        QObject::connect(e, &QLineEdit::textEdited, lista, [lista, codigo] {
            desfazEscolha(lista);
            codigo->clear();
        });
}
