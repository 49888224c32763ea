#pragma once
#include "aftersale/cancelamento/CancelamentoNotaFiscal.h"
#include "aftersale/cancelamento/TiposCancelamento.h"

#include <QSqlDatabase>
#include <functional>

// The cancellation screen's Confirm: the dispatch by the chosen kind.
namespace zv::posvenda {

inline constexpr const char* MsgAvisoNotaVenda =
    "Para cancelar uma nota eletrônica, execute o Tessaro e click no botão [MENU], em seguida no botão [Cancelar NF, NFC, NFS...].";

// The sales invoice is refused with its notice; no kind asks to choose one; the "Outros" kinds run
// their own operation; the documents with an operation of their own ask their question first;
// every other kind asks "Confirma a exclusão deste lançamento?" and cancels the launch.
// Required fields are the screen's (checked before this is called).
Desfecho confirmaCancelamento(const QSqlDatabase& db, const PedidoCancelamento& pedido, const OpcoesCancelamento& opcoes = {});

// Whether the kind is a document with an operation of its own (pre-sale, service order, rental
// contract, envelope, development credit, activation) rather than a launch.
bool documentoProprio(Grupo grupo, int item);

// Undoes the last price marking and answers how many products got their prices back. Defaults to
// the domain's marking store; a test may put its own in place.
std::function<int()>& cancelaUltimaRemarcacao();
// The screen's option: asks "Confirma o cancelamento da última remarcação?", undoes it on Yes and
// tells how many products were restored ("Sucesso!" only when some were). Answers whether it ran.
bool confirmaCancelamentoRemarcacao();

} // namespace zv::posvenda
