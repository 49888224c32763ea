#pragma once
#include "platform/core/Currency.h"
#include "receipt/xml/LeitorNFe.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::recebimento::xml {

// The letter of the n-th installment document (1-based): "ABCDEFGHIJKLMNOPQRSTUVWYXZ", Y before X;
// none beyond the 26th.
QString letraParcela(int n);

// One row of the payment form's installment grid as the supplier's payments and bills fill it.
struct LinhaFatura {
    int parcela = 0;        // column 0
    QString documento;      // column 1: invoice number, "-" and the row's letter
    zv::Currency valor;     // column 2
    QDate vencimento;       // column 3
    QString tipo;           // column 4: "Duplicata", "Cartao" or empty (the at-sight row)
};

// What the payments (pag/detPag) and bills (cobr/dup) of a supplier NF-e give the payment form.
// The payment option is never changed by them: the at-sight means only fill their amounts, so a
// cheque or cash payment never marks the bills paid nor drops the instalment purchase.
struct FaturasXML {
    QList<LinhaFatura> linhas;
    zv::Currency dinheiro;       // tPag 01, summed
    zv::Currency cheque;         // tPag 02, summed
    zv::Currency deposito;       // tPag 16, 17, 18, summed
    zv::Currency valorParcelado; // bills and cards (with the surcharge), the instalment amount
};

// Reads the payments and bills of the NF-e. `nrNota` names the documents (the invoice number of
// the file when empty); `hoje` is the due date of the at-sight row and of the cards; a surcharge
// above 0 (percent) raises the instalment amount. Throws zv::Erro "Fatura(s) não encontrada(s) no
// xml." when the file has neither a handled payment nor a bill, and an error naming the date when
// a dVenc is no valid date; nothing is returned then, so a failure leaves no row behind.
FaturasXML retornaFaturas(const NoXml& documento, const QString& nrNota, const QDate& hoje, double acrescimo = 0);
FaturasXML retornaFaturas(const QString& arquivo, const QString& nrNota, const QDate& hoje, double acrescimo = 0);

// "yyyy-mm-dd" (an XML date) as "dd/mm/yyyy".
QString CorrigiData(const QString& data);

} // namespace zv::recebimento::xml
