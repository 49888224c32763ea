#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QString>

namespace zv::relvendas {

// The two lists of the device report, both with the columns dtEmissao, cdProduto, dsNumSerie,
// dsReferencia, nmProduto, vlCompra, vlUnitario:
// - devices sold: the live sale items ("E", "X", "F") of products of the group 'CELULAR' issued in
//   the period, by date and product name;
// - activations: the rows of Ativacao dated in the period, by date and kind; the launch stands in
//   cdProduto, the kind in dsNumSerie, dsReferencia and nmProduto, the value in vlCompra and vlUnitario.
ConsultaPreparada consultaAparelhos(bool ativacoes, const QDate& inicio, const QDate& fim);

// The printed kind of an activation: 1 "Ativação Pré", 2 "Troca", any other "Ativação Pós".
QString nomeTipoAtivacao(int tipo);

} // namespace zv::relvendas
