#pragma once
#include "platform/report/Relatorio.h"

#include <QStringList>
#include <functional>

// The print of the payments grid: A4 portrait, one line per grid line under the six column
// headings and the totals at the foot, sent at once to the default printer.
class TFrmGrafGrid {
public:
    struct Conteudo {
        bool porGrupo = true;          // heads column 1 "Grupo Centro de Custo", else "Centro de Custo"
        QList<QStringList> linhas;     // the grid's lines, six texts each
        QStringList totais;            // the four boxes: payments, percentage, sales, receipts
        QString empresa;
    };
    explicit TFrmGrafGrid(const Conteudo& c);

    // Prints on the default printer without a dialog.
    void imprime();
    // Where imprime sends the report (the default printer); tests replace it.
    static std::function<void(zv::rel::Relatorio&)>& impressaoDireta();

    zv::rel::Relatorio QuickRep1;
};
