#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::relvendas {

// Sales positioning: the filter of "Como estou vendendo".
struct FiltroTop12 {
    // "0" the last 31 days with sales, "2" the last 12 months, "3" the last 12 years.
    QString opcao = QStringLiteral("0");
    // The last day counted: the reference date (days), the last day of its month (months), 31
    // December of its year (years); dataLimiteTop12 gives it.
    QDate limite;
    int fabricante = -1, grupo = -1, subgrupo = -1, vendedor = -1; // -1 all
    int somenteFiscais = 0;    // 0 all sales, 1 only NF-e, 2 only NFC-e
    bool semFinanceiro = false; // invoices issued without installments count too
};

QDate dataLimiteTop12(const QString& opcao, const QDate& referencia);

// One period, most recent first: `chave` "yyyy-MM-dd" (days), "yyyyMM" (months) or "yyyy" (years).
struct PeriodoTop12 {
    QString chave;
    zv::Currency venda; // sold value
    int qtd = 0;        // number of sales (launches)
    int itens = 0;      // number of item lines
};

// The statement: `Venda`, `QTD`, `ITENS`, `ANO`, `MES`, `DIA` (month and day 0 where the mode
// does not use them), most recent period first, at most 31 or 12 rows.
ConsultaPreparada consultaTop12(const FiltroTop12& f);
// Runs it on the calling thread's connection.
QList<PeriodoTop12> QLX_TOP12(const FiltroTop12& f);

// The header of a period column, always the period of its own row: "26/05/2023" for days, "MAIO/23"
// for months, the year for years (a year without sales has no column, so the years need not follow
// one another).
QString cabecalhoTop12(const QString& opcao, const QList<PeriodoTop12>& periodos, int n);

// The two averages of a column: items per sale and value per sale, "0,00" when there is no sale.
QString mediaItensTop12(const QString& itens, const QString& vendas);
QString mediaValorTop12(const QString& valor, const QString& vendas);
// A grid text read as a number: the thousands separators removed, the comma as decimal
// separator; unreadable as 0.
double numeroDaGrade(const QString& texto);

} // namespace zv::relvendas
