#pragma once
#include "domain/documentos/DAOContas.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>

// The writes of an order's reformulation over the shared documents (Lancto, IteLcto, Parcela,
// Caixa). Every value is bound; the writes join the caller's open transaction and answer the rows
// they touched, so the caller can tell a row changed meanwhile on another workstation.
class TDAOReformulaPedido {
public:
    // Whether any instalment of the document has received something or is dated paid.
    static bool temParcelaPaga(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The documents of the document's instalments with their values, in instalment order.
    static QList<QPair<QString, zv::Currency>> parcelas(const QSqlDatabase& db, const TChaveDocumento& chave);

    // One item line (cdIteLcto): its new quantity, or the line removed.
    static int alteraQuantidadeItem(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& cdIteLcto,
                                    double quantidade);
    static int apagaItem(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& cdIteLcto);
    // The header's gross value and discount.
    static int alteraValores(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency vlValor,
                             zv::Currency vlDesconto);
    // The salesman (cdComissao).
    static int alteraVendedor(const QSqlDatabase& db, const TChaveDocumento& chave, int cdVendedor);
    // Lowers one instalment's value, only while nothing was received on it.
    static int reduzParcelaAberta(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                  zv::Currency diferenca);
    // Lowers the document's credit-sale cash row ("Vend Prazo").
    static int reduzCaixaVendaPrazo(const QSqlDatabase& db, const TChaveDocumento& chave, zv::Currency diferenca);
};
