#pragma once
#include "platform/core/Currency.h"
#include "domain/entrada/Financeiro.h"
#include "receipt/entrada/VerificacoesEntrada.h"

#include <QList>

#include <QString>
#include <functional>
#include <optional>

class QWidget;
class TFrmEntradas;

namespace zv::recebimento {

class TLotesTemporarios;

// What the return-commission dialog answers: whether the customer gets a credit and the
// salesperson whose commission is reversed (0: none).
struct CreditoDevolucao {
    bool gravarCredito = false;
    int codigoExtornoComissao = 0;
};

// The receipt printed after a save: number, person and status letter of the stored receipt.
struct ReciboImpresso {
    QString nrNota;
    int cdPessoa = 0;
    QString dsStatus;
    bool anteseDepois = false; // the before/after prices are printed
    QList<ProdutoAntesDepois> cdsProdutos; // the items' prices before and after the receipt
    bool comFinanceiro = false; // saved with a payment part: the due dates go on the conference
};

// The dialogs and prints the goods-receipt screen calls but other parts of the program provide.
// Each is a slot set once at registration; unset, the screen tells the user the function is not
// available (and a freight bill it could not collect stops the save: nothing is half-written).
namespace GanchosEntrada {

// "Conhecimento de frete" form (TFrmFrete): mode 1 the carrier's freight bill, 2 the ICMS ST payable,
// with the reference "number|person". It only collects: the answer (a payment part holding the
// freight bill or the ICMS ST payable) is written by the receipt's save inside its transaction.
// std::nullopt: closed without confirming.
using FormFrete = std::function<std::optional<TFinanceiro>(QWidget* dono, int modo, const QString& referencia, zv::Currency valor)>;
// The batch dialog of a receipt item ("Exibir lotes"): the item's product, description,
// conversion factor and grid row, over the screen's batches.
using DialogoLotes = std::function<void(QWidget* dono, TLotesTemporarios& lotes, const QString& cdProduto, const QString& descricao,
                                        double fator, int item)>;
// "Dados para estorno da comissão, no caso de devolução de clientes" (TFrmCreditoEntrada).
using DialogoCredito = std::function<CreditoDevolucao(QWidget* dono)>;
// ImprimeConferencia / ImprimeDevolucao.
using Impressao = std::function<void(QWidget* dono, const ReciboImpresso& recibo)>;
// The header's "xml" button: the supplier NF-e import.
using BotaoXml = std::function<void(TFrmEntradas& tela)>;

void defineFormFrete(FormFrete f);
void defineDialogoLotes(DialogoLotes f);
void defineDialogoCredito(DialogoCredito f);
void defineImprimeConferencia(Impressao f);
void defineImprimeDevolucao(Impressao f);
void defineBotaoXml(BotaoXml f);

const FormFrete& formFrete();
const DialogoLotes& dialogoLotes();
const DialogoCredito& dialogoCredito();
const Impressao& imprimeConferencia();
const Impressao& imprimeDevolucao();
const BotaoXml& botaoXml();

// The message of a function not available in this installation.
void naoDisponivel(const QString& funcao);

} // namespace GanchosEntrada

} // namespace zv::recebimento
