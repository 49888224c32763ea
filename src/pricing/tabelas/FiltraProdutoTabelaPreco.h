#pragma once
#include <QDialog>

class QComboBox;

namespace zv::precos {

// The product-import filter of the price tables: supplier, group, subgroup and manufacturer, each
// "<<TODOS>>" for none. Confirmar keeps the codes (-1 for none); Cancelar aborts the import.
class TfrmFiltraProdutoTabelaPreco : public QDialog {
    Q_OBJECT
public:
    explicit TfrmFiltraProdutoTabelaPreco(QWidget* parent = nullptr);

    QComboBox* cbxFornecedor;
    QComboBox* cbxGrupo;
    QComboBox* cbxSubGrupo;
    QComboBox* cbxFabricante;
    int codigoFornecedor = -1;
    int codigoGrupo = -1;
    int codigoSubGrupo = -1;
    int codigoFabricante = -1;

    void CarregaSubGrupos();
    void Confirmar();
};

} // namespace zv::precos
