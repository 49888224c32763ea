#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QString>

class QWidget;

// What a committed settlement hands to the steps that follow it: the card document of the card
// amount (after "Baixa OK!") and the receipt print. The settlement calls them after its commit;
// nothing here may write the settlement's own rows.
namespace zv::receber {

// The card amount of a settlement, to become a document of the card (receivable direction).
struct PedidoCartaoBaixa {
    QWidget* dono = nullptr;
    QString dsLancamento;   // launch of the settlement (dsLancamentoBaixa)
    int cdCliente = 0;      // person of the settled document
    zv::Currency valor;     // the card amount
    bool contasPagar = false;
};

struct ResultadoCartaoBaixa {
    bool gravado = false;   // the card document was written
    bool cancelado = false; // the user left the dialog without writing it
    QString erro;           // the dialog could not be created or shown (nothing written)
};

// Opens the card-document dialog (TFrmRecebimentoCartao) modally over the card amount; an error
// while it is created or shown comes back in `erro` (nothing of the card document is written).
ResultadoCartaoBaixa geraReceberCartao(const PedidoCartaoBaixa& pedido);

// What the receipt print of a committed settlement reads.
struct PedidoReciboBaixa {
    QWidget* dono = nullptr;
    bool receber = true;            // "Devedor" (receivable) or "Credor" (payable)
    int cdPessoa = 0;               // the dialog's person (Label6)
    QString nmPessoa;               // the dialog's person name (Label5)
    QString nomeTela;               // first field of the opening screen's person box
    QString codigoTela;             // the opening screen's person code as typed
    QString dsLancamentoTela;       // the opening screen's launch edit
    bool somenteLancamento = false; // only the launch of the opening screen was settled
    QString nrRecibo;               // nrReciboBaixa
    QString obsQuitacaoParcial;     // note of the partial payment (empty when none)
    QDate dtBaixa;                  // settlement date
    QString observacao;             // "Observação para o recibo"
    zv::Currency valorBaixa;        // amount to settle (without the addition)
    zv::Currency acrescimo;         // the addition of the settlement (auxiliarAcrescimo)
    zv::Currency totalListado;      // sum of all listed balances (EdtTotal)
    zv::Currency totalSelecao;      // sum of the ticked balances (vTotalSelecao)
    zv::Currency valorSelecao;      // the selection value (EdtSomaCheque)
    bool modoDesconto = false;
    bool imprimeRestante = true;    // "Imprime Restant&e"
    zv::Currency dinheiro, chequeVista, chequePrazo, deposito, credito, cartao, boleto, transferencia, pix;
};

struct ResultadoReciboBaixa {
    bool impresso = false;
    QString erro; // reported by the settlement; the settlement stays committed
};

// Asks "Deseja imprimir o recibo?", then prints the receipt of a committed settlement: the text
// receipt of the counter printer for the installations listed in Quillon.ini [RECEBER]
// ReciboTexto, otherwise the graphic receipt (TFrmRel_Recibo), previewed. A failure comes back in
// `erro`.
ResultadoReciboBaixa imprimeReciboBaixa(const PedidoReciboBaixa& pedido);

} // namespace zv::receber
