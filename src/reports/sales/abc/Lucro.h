#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::relvendas {

// The profitability routines' parameters.
struct FiltroLucro {
    // 0 manufacturer, 1 group, 2 customer, 3 supplier, 4 subgroup, 5 salesman; OpcaoTotal the
    // overall total in one row.
    int opcao = 0;
    static constexpr int OpcaoTotal = 10;
    QDate inicio, fim;
    int precoCompra = 1;       // cost to restock: 0 acquisition cost, 1 last purchase price
    int valorBaseEntradas = 1; // purchases valued at 0 the acquisition cost, 1 the invoiced price
    // Final cost: 0 retail, 1 wholesale, 2 their average, 3 the cost kept on the sold item.
    int tipoValor = 3;
    bool semFinanceiro = true; // "Incluir Notas Fiscais sem financeiro"
};

// `Codigo`, `Nome`, `Venda`, `Entradas`, `Custo`, `Reposicao`, one row per grouping value (products
// without one under code 0), by descending `Venda`; with OpcaoTotal one row of overall totals. The
// costs come from the product's final costs.
ConsultaPreparada QLX_LUCRO(const FiltroLucro& f);
// The same with the costs kept on the sold items.
ConsultaPreparada QLX_LUCRO_BaseadoItensVenda(const FiltroLucro& f);
// The one the screen calls: the item-based routine for "Custo final no ato Venda".
ConsultaPreparada consultaLucro(const FiltroLucro& f);

// The period's sales total (`Total`), as the routines count it.
ConsultaPreparada consultaVendasLucro(const QDate& inicio, const QDate& fim, bool semFinanceiro);
// The expenses paid in the period in those cost centres (`Saldo`).
ConsultaPreparada consultaDespesasLucro(const QDate& inicio, const QDate& fim, const QList<int>& centros, bool semFinanceiro);
// All purchases entered in the period (`Valor`).
ConsultaPreparada consultaEntradasLucro(const QDate& inicio, const QDate& fim);
// The expense cost centres offered (`dsCusto`, `cdTipo`): without purchases when profit is on
// sales alone.
ConsultaPreparada consultaCentrosLucro(bool vendasECompras);

// The ABC curve of the profitability report: curve A while the running participation is at most
// 50 % and as long as curve A has no average yet, B up to 80 %, C beyond; each curve's average
// margin over its rows (rows without sales count but add no margin).
class CurvaLucro {
public:
    explicit CurvaLucro(zv::Currency total) : m_total(total) {}
    struct Linha {
        qint64 participacao = 0; // hundredths of a per cent
        int curva = 0;           // 0 A, 1 B, 2 C
        double margem = 0;       // (Venda − Custo) / Venda × 100, 0 without sales
    };
    Linha proxima(zv::Currency venda, zv::Currency custo);
    // The curve's average margin as printed ("0.00").
    QString media(int curva) const;
    qint64 acumulado() const { return m_acumulado; }

private:
    zv::Currency m_total;
    qint64 m_acumulado = 0;
    double m_soma[3] = {0, 0, 0};
    int m_conta[3] = {0, 0, 0};
};

// The closing statement of the report.
struct DemonstrativoLucro {
    zv::Currency vendas, custo, despesas;
    zv::Currency bruto() const { return vendas - custo; }
    zv::Currency liquido() const { return bruto() - despesas; }
    // "(=)  Lucro líquido no período ---------- R$ " or, below zero, "(=)  Prejuízo no período
    // --------------- R$ ".
    QString rotuloLiquido() const;
    // The net value as printed: its absolute value.
    QString textoLiquido() const;
};

} // namespace zv::relvendas
