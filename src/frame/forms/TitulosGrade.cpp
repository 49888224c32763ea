/*
 * Raises each visible column of a table to the width its header asks for.
 */
#include "frame/forms/TitulosGrade.h"

#include <QHeaderView>
#include <QTableWidget>

void CabemTitulosGrid(QTableWidget* grid)
{
    QHeaderView* cabecalho = grid->horizontalHeader();
    for (int coluna = 0; coluna < grid->columnCount(); ++coluna) {
        // A hidden column reports width 0 and would always look too narrow.
        if (grid->isColumnHidden(coluna))
            continue;
        const int titulo = cabecalho->sectionSizeHint(coluna);
        if (grid->columnWidth(coluna) < titulo)
            grid->setColumnWidth(coluna, titulo);
    }
}
