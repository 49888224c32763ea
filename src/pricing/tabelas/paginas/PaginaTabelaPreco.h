#pragma once
#include "people/tabelapreco/TabelaPreco.h"

#include <QStringList>
#include <QWidget>

class QTableWidget;

namespace zv::precos {

class TelaTabelaPreco;

// One page of the price-table screen. The screen (TfrmTabelaPreco) is a coordinator: it creates
// each page once under the page's objectName (tsLista, tsDados), keeps a typed pointer to it
// (pgLista, pgDados), builds the button column and hands each button and the tests' calls to the
// page that owns them. A page builds its controls in monta() (the structs of
// ControlesTabelaPreco.h, which the screen inherits), wires them in liga() once every control is
// built, and keeps its rules in the widget-free TTabelaPreco and the product look-ups.
class PaginaTabelaPreco : public QWidget {
public:
    PaginaTabelaPreco(TelaTabelaPreco& tela, QWidget* pai, const char* nome);
    virtual void monta() = 0;
    virtual void liga() = 0;

protected:
    TelaTabelaPreco& tela;

    // A read-only grid selecting one whole row, without row headers.
    static QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos);
    // A price with four decimals.
    static QString quatro(double v);
    // The products in a grid (code, name, retail, wholesale), those matching the filter's text only.
    static void escreveItens(QTableWidget* g, const QList<TDOMProduto>& itens, const QString& filtro = {});
};

} // namespace zv::precos
