#pragma once
#include <QString>

class QLineEdit;
class TLogEvento;

namespace zv::vendas {

// What the supervisor dialog does to the sale screen on a discount release (kind "0"). The sale
// screen implements it; the dialog never includes the screen.
class TVendaEmLiberacao {
public:
    virtual ~TVendaEmLiberacao() = default;
    // "0" whole-sale discount, "1" item discount typed as a percentage, "2" item price.
    virtual QString vFlagLiberacao() const = 0;
    // The percentage being authorised as typed (whole-sale or item discount).
    virtual QString descontoEmLiberacao() const = 0;
    // The amount to invoice (EdtTotal), for the event's value.
    virtual QString totalEmLiberacao() const = 0;
    // The pending event record written with the sale.
    virtual TLogEvento& eventoPendente() = 0;
    // Granted: the whole-sale discount recomputes the totals; an item discount adds the item (or
    // moves to the commission field).
    virtual void concedeDescontoTotal() = 0;
    virtual void concedeDescontoItem() = 0;
    // Esc: the whole-sale discount is cancelled; an item's discount and price go back to the list.
    virtual void recusaDescontoTotal() = 0;
    virtual void recusaDescontoItem() = 0;
};

// The settlement screen under a release of a discount on instalments (kinds "1" and "5"):
// implemented by the receivables settlement.
class TBaixaEmLiberacao {
public:
    virtual ~TBaixaEmLiberacao() = default;
    // Enables or disables the whole settlement screen.
    virtual void habilitaBaixa(bool habilita) = 0;
    // Sum of the selected instalments, the surcharge and the amount to settle.
    virtual QLineEdit* EdtSomaCheque() = 0;
    virtual QLineEdit* EdtAcrescimo() = 0;
    virtual QLineEdit* EdtBaixa() = 0;
};

} // namespace zv::vendas
