#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/analises/telas/paginas/ControlesArqText.h"

#include <QString>
#include <QStringList>

class QPushButton;
class QTabWidget;

// The product-printing screen as its pages reach it: the page control, the buttons below the
// pages, every page's controls (ControlesArqText.h) and what the last print selected.
// TFrmArqText derives from it; a page includes this header, never the screen's.
class TelaArqText : public TTelaMdi, public ControlesProdutosImpostos, public ControlesContagemEstoque {
public:
    using TTelaMdi::TTelaMdi;

    QTabWidget* PgPaginas = nullptr;
    QPushButton* BtnImprimir = nullptr;
    QPushButton* BtnMontaLista = nullptr;
    QPushButton* BtnSair = nullptr;

    // The codes of the products listed for a period, comma-joined (empty for every product), and
    // the values of the checked items of the second tab.
    QString Grupos_Selecionados;
    QStringList List_Cod_Grupo;
    QStringList List_Fabricante;
};
