#pragma once
#include "frame/util/Ganchos.h"

#include <QDate>
#include <QString>

class QWidget;

namespace zv::cadprodutos {

// The product on the registry form as its price labels print it ("Imprimir Etiquetas...").
struct EtiquetaProduto {
    QString cdProduto;    // empty when the form shows no product
    QString nmProduto;
    QString cdFabricante; // bar code of the unit sold
    QString fabricante;   // manufacturer code
    QString fornecedor;   // supplier code
    QString referencia;   // internal code
    QString prateleira;
    QDate dtCompra;       // last purchase
    double preco = 0;     // wholesale price: the pending one when prices are re-marked
};

// The label writers of "Imprimir Etiquetas...": the pricing library appends its writer, which
// picks the installation's layout (none: it does nothing). Each runs with the form as parent.
Ganchos<void(QWidget* tela, const EtiquetaProduto& produto)>& ganchosEtiquetas();

} // namespace zv::cadprodutos
