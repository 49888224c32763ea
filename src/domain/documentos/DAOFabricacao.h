#pragma once
#include <optional>
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The launch of a product assembly (Lancto with status "V", state "SE", type 22, no instalments):
// the batch cost as its value and the quantity obtained in vlValorProd.
struct TLanctoFabricacao {
    TChaveDocumento chave;
    QDate dtEmissao;
    zv::Currency vlValor;
    zv::Currency vlValorProd;
};

// One item of an assembly launch: cdIteLcto 0 is the product made (quantity made, unit cost, batch
// cost as acquisition cost, yield percentage in CONV_QTD), 1, 2, … the items consumed (quantity
// consumed, item cost, serial "1").
struct TItemFabricacao {
    int cdIteLcto = 0;
    int cdProduto = 0;
    double nrQtd = 0;
    double vlUnitario = 0;
    double nrCustoAquisicao = 0;
    double rendimento = 0;
    std::optional<double> nrQtdReal_Anterior; // the product's stock before the assembly moved it
};

// The writes of an assembly over the shared documents, on the connection of the caller's open
// transaction, values bound.
class TDAOFabricacao {
public:
    static void insereLancto(const QSqlDatabase& db, const TLanctoFabricacao& l);
    // The items of the launch, in list order.
    static void insereItens(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TItemFabricacao>& itens);
};
