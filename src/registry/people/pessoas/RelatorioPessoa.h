#pragma once
#include "platform/report/Relatorio.h"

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
// (1 below its top), the fields on `detalhe`, both 5 high; the column named "Codigo" is aligned right,
// every other field wraps whole in its column, the line growing.
void colunasLadoALado(zv::rel::Banda& cabecalho, zv::rel::Banda& detalhe, std::span<const ColunaImpressa> colunas,
                      double espaco);

// What the supplier and carrier reports print above and in each row: "Filtro ->" with the kind
// (QRLblPessoa) and situation (QRLblAtivo) filters and a rule `largura` long, then the columns code,
// name (titled `nome`), street, district, city and state, each QRLbl<campo> over QRDB<campo>; the
// texts wrap whole in their columns.
struct CabecalhoEnderecos {
    zv::rel::Elemento* pessoa; // QRLblPessoa
    zv::rel::Elemento* ativo;  // QRLblAtivo
    zv::rel::Elemento* nome;   // the name column's title
};
CabecalhoEnderecos colunasEnderecos(zv::rel::Banda& cabecalho, zv::rel::Banda& detalhe, const QString& nome,
                                    double largura);

// The count of the listed rows on the summary band: "Listados ->" (QRLblListados) and the count
// (QRExprListados), 2 below the band's top.
void totalListados(zv::rel::Banda& resumo);

} // namespace zv::cadastros
