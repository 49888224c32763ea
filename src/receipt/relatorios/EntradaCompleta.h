#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>

namespace zv::recebimento {

// The analytic entry report with its financial part, without its screens.
struct FiltroEntradaCompleta {
    bool porFornecedor = false;
    int cdPessoa = 0;
    QDate inicio, fim;
    bool porRecebimento = false; // receipt date (else issue date)
    bool razaoSocial = false;    // the legal name when the person has one
    QString lancamento;          // optional launch number
    QString tipo1, tipo2;        // launch-type codes of the ICMS substitution and freight-bill launches
};

// The launch types of reports 1 and 3: 4 followed by the typed codes, each read as a whole
// number (zv::Erro naming the field when it is not one); empty when both fields are empty.
QList<QVariant> tiposLancamento(const QString& tipo1, const QString& tipo2);

// Report 1: entries with installments, one row per installment of positive value.
ConsultaPreparada consultaEntradasComFinanceiro(const FiltroEntradaCompleta& f);
// Report 2: purchase invoices held only as payables (type 4, kind "A"), by issue date.
ConsultaPreparada consultaNotasSomentePagar(const FiltroEntradaCompleta& f);
// Report 3: entries without finance (payment indicator 2) that have an "N" cash row: one row per
// launch carrying its total.
ConsultaPreparada consultaEntradasSemFinanceiro(const FiltroEntradaCompleta& f);

// The carrier's name (a person of kind "P"); empty for code 0 or an unknown one.
QString nomeTransportadora(int cdPessoa);

// What the summary adds: each launch counts once, whatever its number of rows.
struct TotaisEntradaCompleta {
    int lancamentos = 0;
    zv::Currency parcelas, icms, ipi, icmsSubst, frete;
};
TotaisEntradaCompleta totaisEntradaCompleta(const zv::rel::Dados& linhas);

} // namespace zv::recebimento
