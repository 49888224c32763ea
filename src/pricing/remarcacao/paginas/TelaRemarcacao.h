#pragma once
#include "frame/forms/TelaMdi.h"
#include "pricing/remarcacao/paginas/ControlesRemarcacao.h"

#include <QString>

class QPushButton;
class QTabWidget;

namespace zv::precos {

// The re-marking screen as its pages reach it: the page control, the pages themselves, the
// buttons below them, every page's controls (ControlesRemarcacao.h) and the product list of the
// re-markings shown. TfrmInformarRemarcacao derives from it; a page includes this header, never
// the screen's.
class TelaRemarcacao : public TTelaMdi, public ControlesRemarcacoesFeitas, public ControlesRemarcacaoManual {
public:
    using TTelaMdi::TTelaMdi;

    QTabWidget* PageControl1 = nullptr;
    QWidget* tsRemarcacoes = nullptr; // "Remarcações realizadas"
    QWidget* tsManual = nullptr;      // "Remarcação manual"
    QPushButton* btnImprimir = nullptr;
    QPushButton* btnSair = nullptr;

    // The products of the re-markings listed, by code and comma, ending in -1 (for the report).
    QString ListaItens;
};

} // namespace zv::precos
