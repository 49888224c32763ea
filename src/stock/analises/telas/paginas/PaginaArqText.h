#pragma once
#include <QString>
#include <QStringList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QLayout;
class TelaArqText;

// One page of the product-printing screen. The screen (TFrmArqText) is a coordinator: it creates
// each page once under the page's objectName (TabProdutos, TabContagem), keeps a typed pointer to
// it (pgProdutos, pgContagem), builds the buttons below the pages and hands "&Imprimir", "&Monta
// Lista" and the tests' calls to the page that owns them. A page builds its controls in monta()
// (the structs of ControlesArqText.h, which the screen inherits), wires them in liga() once every
// control is built, and keeps its queries and rules in the widget-free units of analises/
// (ListaProdutosImpostos, ContagemEstoque).
class PaginaArqText : public QWidget {
public:
    PaginaArqText(TelaArqText& tela, QWidget* pai, const char* nome);
    virtual void monta() = 0;
    virtual void liga() = 0;

protected:
    TelaArqText& tela;

    // The item types of both pages' "Tipo do item" boxes, "(Todos)" last.
    static const QStringList& tiposItem();
    // The two-digit item type chosen (empty for "(Todos)").
    static QString tipoItem(const QComboBox* c);
    static QCheckBox* marca(QWidget* pai, QLayout* l, const char* nome, const QString& texto, bool marcado);
};
