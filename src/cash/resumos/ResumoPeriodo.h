#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The period cash summary ("Resumo &2") without widgets: the amounts by means of payment of six
// sections of the period's cash rows, the open receivables and payables, the stock at purchase
// price and the totals the report prints.

namespace zv::caixa {

// One row of a section: a means of payment (`dsExtenso`) and its sum.
struct LinhaSecaoResumo {
    QString dsExtenso;
    zv::Currency valor;
};

// The sections by flag, each the period's cash rows (`dtData` from `inicio` to `fim`, cancelled
// launches "Y" left out) of one category and direction, summed by means:
//   1 sales at sight   — "Venda de Produtos", credits, "Dinheiro", "Ch a Vista", "Depóst Bancário", "Depóst Cartão";
//   2 sales on credit  — "Venda de Produtos", credits, "Ch a Prazo", "Cartão", "Vend Prazo", "Credito", "Ticket";
//   3 receipts         — "Recebimento de Contas", credits, every means;
//   4 payments         — "Pagamento de Contas", debits, every means;
//   5 purchases at sight — "Entrada", debits, the means of 1;
//   6 purchases on credit — "Entrada", debits, "Ch a Prazo", "Cartão", "Compra Prazo", "Credito", "Ticket".
QList<LinhaSecaoResumo> secaoResumoCaixa(const QSqlDatabase& db, const QDate& inicio, const QDate& fim, int flag);

// Every value label of the report by its component name ("QRLDinheiro1", "QrlVistaTotal", …),
// totals included, computed once: a print from the preview shows the same figures.
struct ResumoPeriodo {
    QHash<QString, zv::Currency> valores;
    zv::Currency valor(const QString& rotulo) const { return valores.value(rotulo); }
};
ResumoPeriodo calculaResumoPeriodo(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);

} // namespace zv::caixa
