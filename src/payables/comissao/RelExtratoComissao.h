#pragma once
#include "frame/forms/MdRel.h"
#include "platform/core/Currency.h"

#include <QHash>
#include <QSqlDatabase>
#include <array>

namespace zv::pagar { struct FiltroComissaoGrupo; }

// What the statement shows: per section (1 sales at sight, 2 sales on credit, 3 receipts of sales
// on credit) the sum of each means of payment (keyed upper-cased) and the section's total; the
// fourth section adds section 1, section 3 and the cheques on credit of section 2.
struct ValoresExtratoComissao {
    std::array<QHash<QString, zv::Currency>, 3> meios;
    std::array<zv::Currency, 3> totais;
    zv::Currency chequePrazo() const { return meios[1].value(QStringLiteral("CH A PRAZO")); }
    zv::Currency total() const { return totais[0] + totais[2] + chequePrazo(); }

    static ValoresExtratoComissao calcula(const QSqlDatabase& db, const zv::pagar::FiltroComissaoGrupo& f);
};

// "Vendas e recebimentos das vendas do vendedor": the four sections with one value label per
// means of payment ("0,00" when it had no rows) and the section totals.
class TFrmExtratoComissao : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmExtratoComissao(QWidget* parent = nullptr);

    // Writes the values into the labels.
    void mostra(const ValoresExtratoComissao& v);

    zv::rel::Elemento* QrlDados;
};
