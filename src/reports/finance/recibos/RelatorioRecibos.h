#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <utility>

namespace zv::relfinanceiro {

// The filter of the receipts and payments report. Empty texts add no condition; the operator,
// launch and payment form pick the receipts having at least one cash row that matches them all.
struct FiltroRecibos {
    bool pagamentos = false;  // receipts of suppliers, carriers, creditors and employees
    QDate de, ate;            // issue dates, inclusive
    int cdOperador = 0;       // 0: every operator
    int cdPessoa = 0;         // 0: every person of the kind
    QString lancamento;       // compared as typed; blanks only add nothing
    QString forma;            // a means of payment (Caixa.dsExtenso); empty for all
};

struct DocumentoRecibo {
    QString dsLancamento, dsDocumento, observacao;
    QDate emissao, vencimento;
    zv::Currency pago;
};

struct CaixaRecibo {
    QDateTime efetiva;
    zv::Currency valor;
    QString forma;
};

struct ReciboListado {
    int nrRecibo = 0, cdPessoa = 0;
    QDate emissao;
    zv::Currency valor;
    QString nmPessoa, classificacao, conta, banco;
    QList<DocumentoRecibo> documentos; // by document number: the cash rows print after the last
    QList<CaixaRecibo> caixa;
};

struct RelatorioRecibos {
    QList<ReciboListado> recibos;
    zv::Currency total;                            // paid value of every listed document
    QList<std::pair<QString, zv::Currency>> formas; // the ten totalled means, in print order
};

// The means of payment the filter offers, in order.
const QStringList& formasPagamento();
// The ten means that have a total, with their printed captions, in print order.
const QList<std::pair<QString, QString>>& formasComTotal();
// The printed kind of a person ("CLIENTE" …; any other letter as it is).
QString classificacaoPessoa(const QString& ser);

// The receipts of the filter with their documents, cash rows and the totals. Customer receipts
// need the person's customer row.
RelatorioRecibos relatorioRecibos(const QSqlDatabase& db, const FiltroRecibos& f);

// The persons a receipt list offers (customers, or suppliers, employees, carriers and creditors)
// and the till operators (employees), as (name, code) ordered by name then code, so a name list and
// its code list keep one order.
QList<std::pair<QString, int>> pessoasRecibo(const QSqlDatabase& db, bool pagamentos);
QList<std::pair<QString, int>> operadoresCaixa(const QSqlDatabase& db);

} // namespace zv::relfinanceiro
