#pragma once
#include "platform/report/Dados.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::caixa {

// The choices of the cheque list as the printed list reads them.
struct FiltroRelCheques {
    bool emitidos = false;        // "Emitidos" ("D"), else "Recebidos" ("C")
    QString situacao;             // "A", "P", "D", "C", "T"; empty: every situation
    QString sitDevolvido;         // with "D": "N" not paid, "P" paid; empty: both
    bool cobranca = false;        // with "D": only the cheques in collection
    std::optional<int> bancoTroca;// with "T": the exchange bank; none: "(Todos)"
    int campo = 0;                // the filter field (0 "Todos" … 15 "Valor do Cheque")
    QString texto;                // the filter text; empty: no condition on the text
    QDate de, ate;                // the period, both days included
    bool variante = false;        // the company-identity variant of the orders
};

// The rows of the printed cheque list (columns Codigo, Correntista, dtDeposito, N_Banco, Banco,
// Cheque, dtBomPara, Conta, Valor, Data, nrCodigo, dsStatus, dsDeb_Cred, dsMemo, BancoTroca,
// dtCadastro, CpfCnpj, dsCorrentista, dsVendedor, dsNota, nmRazao), every value bound.
zv::rel::Dados leRelCheques(const QSqlDatabase& db, const FiltroRelCheques& f);

// The received cheques exchanged ("T") at bank `cdTroca` with the exchange date in the period,
// by date for deposit (columns dtBomPara, cdBanco, dsComp, dsCheque, nrConta, vlCheque,
// dtCompensacao, dtProrrogado, nmPessoa, cdPessoa).
zv::rel::Dados leChequesTrocados(const QSqlDatabase& db, int cdTroca, const QDate& de, const QDate& ate);

// Interest of an exchanged cheque at a monthly rate in percent: days from the date for deposit
// to the clearing date × amount × rate / 30 / 100. Without a clearing date (or date for deposit)
// there are no days and no interest.
struct JurosTroca {
    std::optional<qint64> dias;
    double juros = 0;
};
JurosTroca jurosTroca(const QDate& bomPara, const QDate& compensacao, double valor, double taxaMensal);

// The CPF (11 characters) or CNPJ (14, letters kept) with its points, bar and dash; any other length
// as stored (zv::documento::formataCpfCnpj).
QString formataCpfCnpjCheque(const QString& documento);

} // namespace zv::caixa
