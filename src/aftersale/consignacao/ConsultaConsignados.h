#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>

class QSqlDatabase;

namespace zv::posvenda {

// Consignments are ordinary launches whose items carry a consignment CFOP: "5917"/"6917" send goods
// out, "1918"/"2918" bring them back. An outgoing item keeps in nrSaldoConsignado what is still at
// the customer; a return item names in dsNotaConsignado the consignment invoice it settles. These
// reads only add up what the items carry; a launch with any cancellation mark ("S", or "G"
// for an order that became an invoice) never counts.

// Filters of "Produtos em clientes": 0 or empty means no condition.
struct TFiltroConsignadosClientes {
    int produto = 0;
    int cliente = 0;
    QString lote;
};

// One product and batch held by a customer, with the balance still at the customer.
struct TConsignadoCliente {
    int cdPessoa = 0;
    QString nmPessoa;
    int cdProduto = 0;
    QString nmProduto;
    QString lote;
    double saldo = 0;
};

// Filters of "Saídas e Retornos": the period always applies; 0 or empty means no condition.
struct TFiltroMovimentosConsignados {
    QDate de;
    QDate ate;
    int produto = 0;
    int cliente = 0;
    QString lote;
    QString nota;             // the consignment invoice and every return naming it
    bool somenteComSaldo = false;
};

// One consignment item: an outgoing one ("Saida") or a return ("Entrada").
struct TMovimentoConsignado {
    QString tipo;             // "Saida" (receivable type), "Entrada" (payable type), empty otherwise
    QString dsLancamento;
    QDate data;
    QString lote;
    QString cfop;
    zv::Currency vlUnitario;
    double quantidade = 0;
    QString cliente;          // code, "-" and name
    QString origem;           // the consignment invoice a return refers to
    double saldo = 0;
};

class TConsultaConsignados {
public:
    // By customer name, then product name; balances above zero only, whatever the date.
    static QList<TConsignadoCliente> produtosEmClientes(const QSqlDatabase& db, const TFiltroConsignadosClientes& f);
    // By date, then invoice number.
    static QList<TMovimentoConsignado> movimentos(const QSqlDatabase& db, const TFiltroMovimentosConsignados& f);
};

} // namespace zv::posvenda
