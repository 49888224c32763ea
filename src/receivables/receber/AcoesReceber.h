#pragma once
#include "frame/util/Ganchos.h"

#include <QString>

class QLineEdit;
class QWidget;

// What the receivables screen hands to the parts that later libraries plug in: the settlement
// dialog ("&Baixas..."), the interest tool ("&Juros / Multa") and the print page ("&Imprimir").
// Each is a list of hooks; the first that answers true has done the work. With none registered
// the screen says the function is not available.
namespace zv::receber {

struct PedidoBaixa {
    QWidget* tela = nullptr;
    int cdDevedor = 0;         // the debtor code shown (the card under the card filter)
    QString nomeDevedor;       // first "|" field of the debtor combo
    QString codigoDigitado;    // the debtor code as typed
    QString dsLancamento;      // the launch shown
    bool cartao = false;       // "&Listar somente cartão de crédito" ticked
    bool credito = false;      // "Listar somente crédito dos clientes" ticked
};

// "&Baixas2...": the settlement of the instalments of one due date, a dialog of the payables
// library. `vTipo` "C" under the card filter, "R" otherwise.
struct PedidoBaixaData {
    QWidget* tela = nullptr;
    QString vTipo;
    QString titulo; // the dialog's caption
};

Ganchos<bool(const PedidoBaixa&)>& baixasReceber();
// With none registered the button stays disabled.
Ganchos<bool(const PedidoBaixaData&)>& baixasPorData();
Ganchos<bool(QWidget* tela)>& jurosReceber();
// Leaving a rate box of the interest tool ("Tx de Juros (%)", "Multa em (%)"): the box tidied and the
// overdue grid computed again, from the first exit on.
Ganchos<bool(QWidget* tela, QLineEdit* taxa)>& saidaTaxaJuros();
Ganchos<bool(QWidget* tela)>& impressaoReceber();

// Runs a list; false when no hook took the request (the caller shows mensagemIndisponivel()).
template <class Lista, class... A>
bool executaAcao(const Lista& lista, A&&... args)
{
    for (const auto& f : lista.funcoes())
        if (f(args...))
            return true;
    return false;
}

QString mensagemIndisponivel();

} // namespace zv::receber
