#pragma once
#include "platform/report/Relatorio.h"

#include <span>

// The page header of the report forms that carry their own (not derived from a report base):
// Letter in portrait, the company name (QRLblEmpresa), the title (QRLblTitulo), the page number
// and the date, with every open preview maximised before printing.
struct CabecalhoProprio {
    zv::rel::Elemento* QRLblEmpresa = nullptr;
    zv::rel::Elemento* QRLblTitulo = nullptr;
};
CabecalhoProprio montaCabecalhoProprio(zv::rel::Relatorio& r, const QString& empresa, const QString& titulo);

// One column of such a report: its bold title "QRLbl" + nome over the field "QRDB" + nome.
struct ColunaPropria {
    double x, largura;
    const char* nome;
    const char* titulo;
    const char* campo;
    const char* mascara;
    bool direita; // title and field right-aligned
};
// The column titles band, a line under the titles, and the detail band with the fields; answers
// the detail band.
zv::rel::Banda& montaColunasProprias(zv::rel::Relatorio& r, std::span<const ColunaPropria> colunas);
