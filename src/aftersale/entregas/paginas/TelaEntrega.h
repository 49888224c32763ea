#pragma once
#include "aftersale/entregas/ModeloEntrega.h"
#include "aftersale/entregas/paginas/ControlesEntrega.h"
#include "frame/forms/TelaMdi.h"

class QTabWidget;

namespace zv::posvenda {

// The delivery screen as its pages reach it: the page control, every page's controls
// (ControlesEntrega.h), the current launch and the services one page offers another through the
// coordinator. TFrmEntrega derives from it; a page includes this header, never the screen's.
class TelaEntrega : public TTelaMdi,
                    public ControlesListaEntrega,
                    public ControlesDadosEntrega,
                    public ControlesImpressaoEntrega {
public:
    using TTelaMdi::TTelaMdi;

    QTabWidget* PageControl1 = nullptr;

    // The launch shown on the data page (empty key: none).
    TLancamentoEntrega m_atual;
    // A quantity of the grids and boxes: every decimal it has, at least the configured ones.
    static QString quantidade(double q);
    // The list page's filters and chosen delivery place (0: every place).
    virtual TFiltroEntrega filtro() const = 0;
    virtual int localEscolhido() const = 0;
    // The data page: the current launch loaded again, or emptied when nothing is listed.
    virtual void carregaLancamento() = 0;
    virtual void limpaLancamento() = 0;
};

} // namespace zv::posvenda
