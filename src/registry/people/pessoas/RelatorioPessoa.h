#pragma once
#include "report/Relatorio.h"

#include <span>

// Layout pieces the person registries' reports share.
namespace zv::cadastros {

// One printed column: its title, the query column it prints, the name its elements go by
// (QRLbl<nome>, QRDB<nome>) and its width.
struct ColunaImpressa {
    const char* titulo;
    const char* campo;
    const char* nome;
    double largura;
};

// Lays `colunas` side by side from the left margin, `espaco` apart: the bold titles on `cabecalho`
// (1 below its top), the fields on `detalhe`, both 5 high; the column named "Codigo" is aligned right.
void colunasLadoALado(zv::rel::Banda& cabecalho, zv::rel::Banda& detalhe, std::span<const ColunaImpressa> colunas,
                      double espaco);

// The count of the listed rows on the summary band: "Listados ->" (QRLblListados) and the count
// (QRExprListados), 2 below the band's top.
void totalListados(zv::rel::Banda& resumo);

} // namespace zv::cadastros
