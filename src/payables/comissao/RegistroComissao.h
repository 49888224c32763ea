#pragma once
#include <QDate>
#include <QPointer>

class TFrmImpComissao;

// The commission screen while it is open (the menu's program-wide reference; null otherwise).
extern QPointer<TFrmImpComissao> FrmImpComissao;

namespace zv::pagar {

// The commission screen under its menu item (registered once).
void registraComissao();

// The period of the open commission screen's salesperson page (DtInicial3, DtFinal3), which the
// salesperson summaries read; false when the screen is not open.
bool periodoPaginaVendedor(QDate& inicio, QDate& fim);

} // namespace zv::pagar
