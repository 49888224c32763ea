#pragma once
#include "platform/report/Dados.h"
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The settled instalments paid or received through a bank (duplicate slips, bank or card deposits
// and cheques), one line per instalment with its bank, branch and account: the query of the
// account forms' "by bank account" print, without widgets.
namespace zv::receber {

struct FiltroContasBancarias {
    bool contasPagar = false; // payables ("D") or receivables ("C")
    int ordem = 2;            // RGOrdem: the period on 0 due, 1 issue, 2 payment date
    int documentos = -1;      // RGDocumentos when shown (payables): 0 accounting, 1 others, 2 both; -1 hidden
    int filtro = 0;           // RgFiltro position
    QString valor;            // CbxNome's text: "name | code", "code - bank", the observation, "(Todos)"
    bool razaoSocial = false; // RadioGroup2 at "Razão Social"
    QList<int> centrosCusto;
    QDate inicial, final;
};

// The query. The filter positions differ by form: payables 1 creditor, 2 cost-centre group, 5 bank;
// receivables 1 debtor, 2 card (its documents; "(Todos)" every card's), 5 observation of the
// instalment (the user's "%" kept), 8 bank. Every value is bound.
SqlRelatorio montaConsultaContasBancarias(const FiltroContasBancarias& f);

// Runs it: the report's columns (`dslancamento`, `dsDocumento`, `cdpessoa`, `dtpagamento`, `Valor`,
// `dsExtenso`, `Banco`, `Agencia`, `Conta`, `dsObservacao`, `nmPessoa`) and `BancoNome`, the bank
// caption ("code - name", each bank's name read once).
zv::rel::Dados leContasBancarias(const QSqlDatabase& db, const SqlRelatorio& consulta);

// Whether a line of this means prints its branch and account (not for cash, card and cheques).
bool imprimeAgenciaConta(const QString& dsExtenso);

} // namespace zv::receber
