#pragma once
#include "report/Relatorio.h"

// The page header of the report forms that carry their own (not derived from a report base):
// Letter in portrait, the company name (QRLblEmpresa), the title (QRLblTitulo), the page number
// and the date, with every open preview maximised before printing.
struct CabecalhoProprio {
    zv::rel::Elemento* QRLblEmpresa = nullptr;
    zv::rel::Elemento* QRLblTitulo = nullptr;
};
CabecalhoProprio montaCabecalhoProprio(zv::rel::Relatorio& r, const QString& empresa, const QString& titulo);
