#pragma once
#include "frame/forms/TelaMdi.h"

class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

namespace zv::fiscal {

// "Validação de códigos de barras.": checks the GTIN structure of the active products' barcodes
// and of one typed barcode.
class TFrmInutilizaNF : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmInutilizaNF(QWidget* parent = nullptr);

    void BitBtn2Click(); // "Validar Cadastro"
    void btnValidarClick();

    QLineEdit* edDocto;
    QTableWidget* sgProdutos;
    QProgressBar* ProgressBar1;
    QPushButton* BitBtn2;
    QPushButton* btnValidar;
    QPushButton* BitBtn1;

protected:
    void FormCreate() override;
};

} // namespace zv::fiscal
