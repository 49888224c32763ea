#pragma once
#include "domain/entrada/ItensEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"

#include <QList>
#include <memory>

class QWidget;
class TFrmEntradas;

namespace zv::vendas {
class TFrmRelPedido;
}

namespace zv::recebimento {

class TFrmRelEntradaConferencia;
class TFrmRelEntradaAntesDepois;

// The prints of a saved receipt and the item change file, as the goods-receipt screen calls them.

// The conference footer from the receipt screen's header (totals, freight, the discount always as
// a percentage, the freight type).
void Rodape_Nota(const TFrmEntradas& tela, TFrmRelEntradaConferencia& rel);

// The conference report of a saved receipt, filled (its items selected by number, person and the
// receipt's status letter; the due dates when it was saved with a payment part) and not shown.
std::unique_ptr<TFrmRelEntradaConferencia> PreparaConferencia(const TFrmEntradas* tela, const ReciboImpresso& recibo);
// The before/after prices: after the save with a payment part the retail markup reads "Markup
// Varejo"; after the save without one the markup columns are off and the caption reads "Margem Real".
std::unique_ptr<TFrmRelEntradaAntesDepois> PreparaAntesDepois(const ReciboImpresso& recibo);
// ImprimeConferencia (save without a payment part) and ImprimeRelConferencia (with one): the
// conference preview, then the before/after preview when the receipt asks for it (never for a
// reopened receipt saved again).
void ImprimeConferencia(QWidget* dono, const ReciboImpresso& recibo);

// The return receipt of a customer return on the order report ("**Devolução**").
std::unique_ptr<zv::vendas::TFrmRelPedido> PreparaDevolucao(const TFrmEntradas& tela, const ReciboImpresso& recibo);
// "Deseja imprimir?": Yes opens the printer set-up and prints.
void ImprimeDevolucao(QWidget* dono, const ReciboImpresso& recibo);

// "Salvar alterações da nota de entrada para lançamento futuro": AlteracaoNotaEntrada.txt rewritten
// with one record per item.
void GravaAlteracaoNotaEntrada(QWidget* dono, const QList<TItensEntrada>& itens);

} // namespace zv::recebimento
