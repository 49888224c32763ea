#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

namespace zv::db {
class Consulta;
}

namespace zv::recebimento {

// The purchase-order item look-up of the goods receipt, without widgets: the list of the open
// orders' items (dsFlag "N") of the receipt's supplier, less the products already on the receipt.
struct FiltroConsultaPedido {
    // 0 code, 1 description, 2 barcode (no search), 3 reference, 4 group name, 5 description containing.
    int modo = 1;
    QString texto;
    QString nrPedido;            // one order typed by the clerk (digits), empty for all
    QString pedidoVinculado;     // the order the receipt is already linked to: only it is listed
    int cdFornecedor = 0;
    QString codigosSelecionados; // product codes already on the receipt, "1,2" ("0" when none)
};

// The list statement with every value bound; false (nothing prepared) in the barcode mode, where
// the list keeps its rows. Columns: "Lançamento", Codigo, "Descriçao", Qtd_Pedida, Preco,
// Qtd_Chegada, IPI, ICMS, Fornecedor, dsUnidade, Referencia, Frete, Item (the line's number).
bool MontaConsultaPedido(zv::db::Consulta& q, const FiltroConsultaPedido& f);

// An order line as stored now, read again when the clerk takes it from the list: another station
// may have received, closed or deleted its order since the list was read.
struct LinhaPedidoAtual {
    enum Estado { Aberta, PedidoEncerrado, Excluida } estado = Excluida;
    double qtdPedida = 0;
    double qtdChegada = 0;
    double preco = 0;
    double ipi = 0;
    double icms = 0;
};
// The line `item` of order `nrLancto` of the supplier: Excluida when the order, its line or its
// product is gone or the order is now another supplier's; PedidoEncerrado when it is no longer open.
LinhaPedidoAtual LeLinhaPedido(const QSqlDatabase& db, int nrLancto, int item, int cdProduto, int cdFornecedor);
// The refusal of a line no longer open to take.
QString MensagemLinhaPedido(LinhaPedidoAtual::Estado estado, int nrLancto);

// The order the list is limited to: the linked one when there is one, else the typed one.
QString PedidoDaConsulta(const FiltroConsultaPedido& f);

// The number of price decimals the list shows: the configured value, 2 when it is 0 or above 5
// (a local value: the program's own setting is left as it is).
int CasasPrecoConsulta(int configurado);

// The stock quantity still outstanding of an order item ("0.000": ordered 10, arrived 4 → "6,000").
QString QtdPendente(double pedida, double chegada);

} // namespace zv::recebimento
