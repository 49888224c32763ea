#pragma once
#include "payables/percentuais/DAOPercentualComissao.h"

#include <QDate>
#include <QSqlDatabase>
#include <QStringList>
#include <optional>

namespace zv::rel {
class Dados;
}

namespace zv::pagar {

// A payment form of the report's check list and the cash entries' dsExtenso it selects.
struct FormaPagamentoComissao {
    QString nome;
    QString dsExtenso;
};
// The check list's entries, in list order.
const QList<FormaPagamentoComissao>& formasPagamentoComissao();

// The choices of one run of the commission-by-discount report.
struct FiltroPercentuaisComissao {
    enum Ordem { PorLancamento = 0, PorCliente, PorEmissao };
    QDate inicio;
    QDate fim;
    int cdVendedor = 0;              // 0: every seller
    QStringList formas;              // dsExtenso values of the checked payment forms
    Ordem ordem = PorLancamento;
    std::optional<double> comissaoFixa; // "Usar comissão fixa": this percentage on every line
};

// The report's lines: every cash entry of the period's sales (kinds "E", "X", "F"; not cancelled,
// or cancelled with the mark "G") paid by a chosen form, ordered by seller name and then by the
// chosen order. Columns: dslancamento, dtEmissao, vlvalor, vlDesconto, valorLiquidoCaixa,
// valorBrutoCaixa, cdcomissao, dsextenso, cliente, vendedor, percentualDesconto,
// percentualComissao, valorComissao.
// The discount percentage is vlDesconto / vlvalor × 100 (0 for a sale without value); the gross
// amount is the cash amount / (1 − vlDesconto / vlvalor) (the cash amount itself when that divisor
// is zero); the commission percentage comes from the rules (or the fixed one) and the commission
// is that percentage of the cash amount, both at four decimals.
zv::rel::Dados linhasPercentuaisComissao(const QSqlDatabase& db, const FiltroPercentuaisComissao& filtro);

// The sellers of the report's name list: active staff (Ser "U") whose post is one of the sales,
// cashier, manager, technician or mechanic posts, by name; each with its person code.
struct VendedorComissao {
    QString nome;
    int codigo = 0;
};
QList<VendedorComissao> vendedoresComissao(const QSqlDatabase& db);

// One line's computed values from the launch and cash amounts.
struct CalculoPercentual {
    double percentualDesconto = 0;
    zv::Currency valorBruto;
    zv::Currency percentualComissao;
    zv::Currency valorComissao;
};
CalculoPercentual calculaPercentual(zv::Currency vlValor, zv::Currency vlDesconto, zv::Currency valorCaixa,
                                    const QList<TRegraComissao>& regras, std::optional<double> comissaoFixa);

} // namespace zv::pagar
