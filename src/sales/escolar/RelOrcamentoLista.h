#pragma once
#include "frame/forms/MdRel.h"

// "Orçamento de Lista": a school list's books at their current names and prices, with the total.
class TfrmRelOrcamentoLista : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TfrmRelOrcamentoLista(QWidget* parent = nullptr);

    // Reads the list's items (school and grade in the title).
    void prepara(int cdLista);

    zv::rel::Elemento *QrlEscola, *QrlSerie, *QrlListados, *QrlTotal;
    zv::rel::Banda *QRBandColunas, *QRBandDetalhe, *QRBandResumo;
};

namespace zv::vendas::escolar {
// Sets the list screen's "Orçamento" to preview this quote of its list.
void registraOrcamentoLista();
}
