#pragma once
#include <QObject>

namespace zv::recebimento {

class TTelaEntrada;

// One page of the goods-receipt screen (the header, the item panel, the payment buttons, the
// reopening). The screen (TFrmEntradas) is a coordinator: it creates each page once, keeps a typed
// pointer to it (TTelaEntrada::cabecalhoEntrada, pgItem, …) and calls the hooks below; a page
// - builds its controls in monta() (declared in its struct of ControlesEntrada.h, which the screen
//   inherits, so the others reach them by name and the tests by objectName);
// - wires its handlers in liga(), after every page is built;
// - answers the exit of one of its fields in saida() (the screen's focus filter asks the pages in
//   turn);
// - keeps its rules in the widget-free units of its folder, and its own values typed.
class PaginaEntrada : public QObject {
public:
    PaginaEntrada(TTelaEntrada& tela, const char* nome);

    virtual void monta() {}
    virtual void liga() {}
    // A field was left for another one: true when the field is the page's (its exit ran).
    virtual bool saida(QObject* alvo)
    {
        Q_UNUSED(alvo);
        return false;
    }

protected:
    TTelaEntrada& t;
};

} // namespace zv::recebimento
