#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/comum/AberturaProduto.h"

class QLabel;
class QPushButton;
class QTableWidget;

// "Entradas do produto": the purchase entries of one product, latest first (date, entry,
// quantity and unit value). Opened by the product list's pop-up item for the product under the
// cursor; a child window of the main window, freed when closed.
class TfrmListarEntradas : public TTelaMdi, public zv::cadprodutos::AberturaProduto {
    Q_OBJECT
public:
    explicit TfrmListarEntradas(QWidget* parent = nullptr);

    // Shows the product's description and lists its entries.
    void abreProduto(const zv::cadprodutos::ProdutoAberto& produto) override;

    QLabel* Label1;      // "PRODUTO:"
    QLabel* lblProduto;  // the product's description
    QTableWidget* DBGrid1;
    QPushButton* BtnSair;

private:
    void carrega(int cdProduto);
};
