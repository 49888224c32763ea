#pragma once
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>

// The look-ups the pre-sale reports make while their bands print, values bound.
namespace zv::vendas::relatorios::loja {

// Pessoa.nmPessoa; empty for a code without a row (or not a number).
QString nomePessoa(const QSqlDatabase& db, const QVariant& cdPessoa);
// The pre-sale's stored total; 0 when the pre-sale is gone.
zv::Currency valorOrcamento(const QSqlDatabase& db, const QVariant& nrOrcamento);
// The pre-sale's note (MemoOrcamento.dsMemo) and reference (Orcamento.dsReferencia).
struct ObservacaoOrcamento {
    QString dsMemo;
    QString dsReferencia;
};
ObservacaoOrcamento observacaoOrcamento(const QSqlDatabase& db, const QVariant& nrOrcamento);

} // namespace zv::vendas::relatorios::loja
