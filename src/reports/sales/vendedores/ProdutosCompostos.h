#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

namespace zv::relvendas {

// The order of the composed-products report: the position of "Ordernar o relatório por".
enum class OrdemProdutosCompostos { Alfabetica = 0, MaiorValor = 1, Quantidade = 2 };

// The composite products sold in a period (IteComposicao of the sales issued from `inicio` to
// `fim`, whole days): one row per product with `nmProduto`, `cdProduto`, `dsReferencia`,
// `dsUnidade`, `Quantidade` and `Valor` (their sums). Sales of status "E", "X" or "F" that are not
// cancelled, or cancelled "G", or cancelled "D" with a single instalment.
ConsultaPreparada consultaProdutosCompostos(const QDate& inicio, const QDate& fim, OrdemProdutosCompostos ordem);

// "Venda de Produtos Compostos:  dd/mm/aaaa a dd/mm/aaaa".
QString tituloProdutosCompostos(const QDate& inicio, const QDate& fim);

} // namespace zv::relvendas
