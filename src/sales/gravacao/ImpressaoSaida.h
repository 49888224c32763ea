#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

class QWidget;

namespace zv::vendas {

class TPagamentoComposto;

// One saved line of the outgoing, as the save wrote it to IteLcto.
struct TLinhaSaidaGravada {
    int cdIteLcto = 0;            // line number from 1
    int cdProduto = 0;
    QString descricao;            // the grid's description
    double quantidade = 0;
    double vlUnitarioBruto = 0;   // VlUnitario_Bruto
    double vlUnitario = 0;        // the net unit price written
    QString nrLote;
};

// What the save committed, handed to the prints that follow it. The save fills it from the screen;
// the prints read only this (and the database), never the screen.
struct TSaidaGravada {
    QSqlDatabase db;                 // the connection the save wrote through (committed)
    QWidget* dono = nullptr;         // the sale screen, owner of report forms; may be null
    int tipo = 0;                    // RgTipo index 0 to 7
    bool devolucaoComNota = false;   // kind 7 with ckbDevolucao ticked
    QString dsLancamento;            // the launch number ("000123")
    QString dsStatus;                // StatusLancamento of the kind
    QDate dtEmissao;                 // the launch's issue date
    int cdCliente = 0;               // EdtCdCliente
    QString nmCliente;               // EdtCliente
    int cdVendedor = 0;              // CbxCdNome
    QString nmVendedor;              // CbxNome
    zv::Currency subTotal;           // EdtSubTotal
    zv::Currency total;              // EdtTotal
    double descontoPercentual = 0;   // EdtDesconto
    QString motivo;                  // the observation asked for kinds 2 to 6
    bool temDialogoPagamento = false;// the payment dialog still existed at the save
    QString observacaoPagamento;     // its EdtObservacao (empty without the dialog)
    // The composite payment of the sale (kinds 0 and 1), or null. Valid only during the call.
    const TPagamentoComposto* pagamento = nullptr;
    QList<TLinhaSaidaGravada> linhas;
    // n of the instalment documents, as written to Lancto.nrParcelas (QuantidadeParcelas).
    int nrParcelas = 0;
};

// The prints after a committed save (40-column slip, supplier-return slip, 80-column order).
// Called once by the save after its commit, before the screen is cleared (the payment is still
// there). A failure to print is thrown (zv::Erro with the reason): the save clears the screen all
// the same and then shows it. Printing never changes stored data.
void ImprimeComprovanteSaida(const TSaidaGravada& saida);

// The instalment document: t + "-" + n + "/" + m, keeping its last 10 characters when longer
// ("000123", 3, 2 → "000123-2/3"; "000123", 12, 10 → "0123-10/12").
QString NumeroDocumentoParcela(const QString& t, int m, int n);

} // namespace zv::vendas
