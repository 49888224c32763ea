#pragma once
#include <QString>
#include <QStringList>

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
// Qtd_Chegada, IPI, ICMS, Fornecedor, dsUnidade, Referencia, Frete.
bool MontaConsultaPedido(zv::db::Consulta& q, const FiltroConsultaPedido& f);

// The order the list is limited to: the linked one when there is one, else the typed one.
QString PedidoDaConsulta(const FiltroConsultaPedido& f);

// The number of price decimals the list shows: the configured value, 2 when it is 0 or above 5
// (a local value: the program's own setting is left as it is).
int CasasPrecoConsulta(int configurado);

// The stock quantity still outstanding of an order item ("0.000": ordered 10, arrived 4 → "6,000").
QString QtdPendente(double pedida, double chegada);

} // namespace zv::recebimento
