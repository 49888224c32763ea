#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QString>

namespace zv::recebimento {

// The ICMS summary of entry and exit invoices, without its screens: one row per launch.
// lado 0 credit (entries, by receipt date), 1 debit (exits, by issue date); opcao the document
// choice of that side.
ConsultaPreparada consultaResumoIcms(int lado, int opcao, const QDate& inicio, const QDate& fim);
QString tituloResumoIcms(int lado, const QDate& inicio, const QDate& fim);
// "Fret/Desp" of a row: freight plus expenses, only the expenses when the freight mode is "1".
zv::Currency freteDespesas(const zv::rel::Registro& r);

// The summary's totals (every money column, freight, IPI and substitution included).
struct TotaisResumoIcms {
    int linhas = 0;
    zv::Currency produtos, freteDespesas, ipi, icmsSubst, nota, baseIcms, icms, fcp;
};
TotaisResumoIcms totaisResumoIcms(const zv::rel::Dados& linhas);

// The means of payment of a launch joined by " - " (cash rows that are not settlements and not
// "Não"); empty when it has none.
QString pagamentosDoLancamento(const QString& lancamento, int cdPessoa, const QString& status);

// The summary rows into a workbook: the header in row 1, the rows on every second row from row 2
// (launch, issue date, person, CFOP, value, freight, products, receipt date, FCP), bordered.
void exportaResumoIcms(const zv::rel::Dados& linhas, const QString& caminho);

} // namespace zv::recebimento
