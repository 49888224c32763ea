#pragma once
#include <QString>

namespace zv::estoque {

// A choice of a pick list: its code (-1 for "<<TODOS>>" or a text without one) and its name.
struct EscolhaLista {
    int codigo = -1;
    QString nome;
};

// The filter line of the stock comparison: supplier, maker, group, subgroup, then the caption of
// the chosen filter; a code of 0 or below counts as all.
QString filtroComparativoEstoque(const EscolhaLista& fornecedor, const EscolhaLista& fabricante, const EscolhaLista& grupo,
                                 const EscolhaLista& subgrupo, const QString& legendaFiltro);

// The filter line of the stock turnover: maker, then group; a code below 1 counts as all.
QString filtroGiroEstoque(const EscolhaLista& fabricante, const EscolhaLista& grupo);

// A day field of the turnover screen as a whole number; a text that is not one gives `padrao`.
int diasGiro(const QString& texto, int padrao);

} // namespace zv::estoque
