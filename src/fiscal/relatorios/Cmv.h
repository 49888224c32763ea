#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::fiscal {

// The cost-of-goods-sold (CMV) and sales taxes report without its screens.
//
// Per product with sales in a window [inicio, fim]: revenue = Σ quantity × unit price of the
// sales (kinds E, F, X, not cancelled, installment count above the financing flag);
// CMV = opening cost + entries (C, P) + customer returns (G) − returns to suppliers (M) − closing
// cost, the opening and closing quantities valued at the latest purchase price up to the start
// (the product's purchase price without one); taxes = Simples Nacional + COFINS + PIS + ICMS-ST
// + ICMS (rate × base) + IPI of the sales.
struct LinhaCmv {
    int codigo = 0;          // group, subgroup; for period rows 0
    QString nome;            // its name; for period rows the slice's label
    int periodo = 0;         // period rows: the slice from 1; group rows 0
    QDate inicioPeriodo;     // period rows: the slice's first day
    zv::Currency receita, cmv, tributos;
    zv::Currency resultado() const { return receita - cmv - tributos; }
    double margem = 0;       // (revenue − CMV) / revenue × 100; of the totals (totalCmv) the gross
                             // result / revenue × 100; 0 without revenue
    double participacaoReceita = 0;
    double participacaoResultado = 0;
};

// (revenue − CMV) / revenue × 100, 0 when the revenue is 0.
double margemOperacional(zv::Currency receita, zv::Currency cmv);
// Fills margin and both shares from the rows' sums (a share of a zero total is 0).
// The figures of each line are first brought to the cent, as they print.
void calculaParticipacoes(QList<LinhaCmv>& linhas);
// The sums of a set of rows, its margin the summed gross result over the summed revenue.
LinhaCmv totalCmv(const QList<LinhaCmv>& linhas);

// The inventory snapshot key of the month before `inicio`: month without leading zero followed
// by the four-digit year (a start in January 2024 reads 122023).
int chaveInventario(const QDate& inicio);

// By group (`subgrupos` false) or subgroup over the period; `codigos` empty takes every one.
// Rows ordered by revenue share, largest first.
QList<LinhaCmv> cmvPorGrupo(bool subgrupos, const QList<int>& codigos, const QDate& inicio, const QDate& fim,
                            bool semFinanceiro);

// The window of a base date: 0 "ANUAL" first day of its month to the last day of the eleventh
// month after; 1 "SEMESTRAL" and 2 "TRIMESTRAL" first day of its month to the same day six or
// three months later; 3 "MENSAL" its month.
std::pair<QDate, QDate> janelaPeriodo(int tipo, const QDate& base);
// The slices of the window: months, or for "MENSAL" the weeks (Sunday to Saturday, cut by the month).
QList<std::pair<QDate, QDate>> fatiasPeriodo(int tipo, const QDate& base);
// One row per slice with sales, labelled from its own month ("MARÇO/2024") or week ("SEMANA 2").
QList<LinhaCmv> cmvPorPeriodo(int tipo, const QDate& base, bool semFinanceiro);

// The rows into a workbook with the totals row's formulas: nine columns for the group report
// (code, name, the seven figures), eight for the period report (label and the seven figures); the
// totals' margin is the gross result's cell over the revenue's.
void exportaCmv(const QList<LinhaCmv>& linhas, bool porPeriodo, bool subgrupos, const QString& caminho);

} // namespace zv::fiscal
