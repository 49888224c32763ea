#pragma once
#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace zv::precos {

class TelaRemarcacao;

// One page of the re-marking screen. The screen (TfrmInformarRemarcacao) is a coordinator: it
// creates each page once under the page's objectName (tsRemarcacoes, tsManual), keeps a typed
// pointer to it (pgRealizadas, pgManual), builds the buttons below the pages and hands the tests'
// calls to the page that owns them. A page builds its controls in monta() (the structs of
// ControlesRemarcacao.h, which the screen inherits), wires them in liga() once every control is
// built, and keeps its rules in the widget-free RemarcacaoManual and the store's look-ups.
class PaginaRemarcacao : public QWidget {
public:
    PaginaRemarcacao(TelaRemarcacao& tela, QWidget* pai, const char* nome);
    virtual void monta() = 0;
    virtual void liga() = 0;

protected:
    TelaRemarcacao& tela;

    // A read-only grid selecting whole rows, without row headers.
    static QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos);
};

} // namespace zv::precos
