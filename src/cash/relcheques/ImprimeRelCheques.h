#pragma once
#include "cash/relcheques/ConsultaRelCheque.h"

#include <QString>

class QWidget;

namespace zv::caixa {

// The printed cheque list of the registry's list page: the choices and the texts the page shows.
struct PedidoListaCheques {
    FiltroRelCheques filtro;
    QString textoTipo;          // "Recebidos" or "Emitidos"
    QString textoSituacao;      // the chosen item of "Situação"
    QString textoSitDevolvido;  // the chosen item of "Sit. do cheque devolvido"
    QString textoBancoTroca;    // the exchange-bank filter's text
    QString total;              // the page's total box ("0,00" unless the total is shown)
    bool totalMostrado = false; // "Mostrar Total" is on: the print sums what it prints
};
// The situation line of the list: the item, with the returned sub-state or the exchange bank.
QString situacaoImpressa(const PedidoListaCheques& p);
// Asks whether to print the observations and which name to print, then previews the list.
void imprimeListaCheques(const PedidoListaCheques& p, QWidget* pai);

// The exchanged-cheques report of the exchange page.
struct PedidoChequesTrocados {
    QString cdBanco;            // "Nº Banco" of "Trocar em:"
    QDate de, ate;
    QString taxa;               // "Taxa de Juros (%)" as typed
};
// Without a bank: "Selecione o banco da troca dos cheques!"; otherwise previews the report.
void imprimeChequesTrocados(const PedidoChequesTrocados& p, QWidget* pai);

} // namespace zv::caixa
