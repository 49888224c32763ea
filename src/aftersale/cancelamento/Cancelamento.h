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

// Hook of the price-marking library: cancels the last price marking (set by the library that
// owns markings; unset, the option tells it is not available).
std::function<void()>& cancelaUltimaRemarcacao();
// The screen's option: asks "Confirma o cancelamento da última remarcação?", runs the hook on Yes
// and tells "Sucesso!". Answers whether it ran.
bool confirmaCancelamentoRemarcacao();

} // namespace zv::posvenda
