#pragma once
#include "frame/store/ConsultaPreparada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::estoque {

// The filter of the stock by period. `opcao`: 0 none, 1 group, 2 subgroup, 3 manufacturer,
// 4 supplier; `codigo` the chosen one (0 or less: every one, grouped all the same).
struct FiltroEstoquePeriodo {
    QDate de, ate;              // both days whole
    int opcao = 0;
    int codigo = 0;
    QString tipoItem;           // two digits, empty for every type
    bool apenasAtivos = true;
};

struct LinhaEstoquePeriodo {
    int cdProduto = 0;
    QString dsReferencia, nmProduto;
    double nrQtdReal = 0, nrQtdContab = 0;
    double saldoAnterior = 0, entradas = 0, saidas = 0, saldo = 0;
    QString nmGrupo, nmSubGrupo;
    // The balance differs from the current stock as both are printed: printed in red.
    bool divergente() const;
};

// Every product of the filter with its stock at the first movement of the period, the entries
// and exits recorded in it and the resulting balance; a product without movement keeps its
// current stock. Ordered by name, or by subgroup or group name first when a filter option is chosen.
// The products of the filter (statement and bound values; the filter's codes are never in the text).
ConsultaPreparada consultaEstoquePeriodo(const FiltroEstoquePeriodo& f);
QList<LinhaEstoquePeriodo> estoquePeriodo(const QSqlDatabase& db, const FiltroEstoquePeriodo& f);

} // namespace zv::estoque
