#pragma once
#include "frame/forms/TelaMdi.h"
#include "admin/manutencao/ImportacaoVendas.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Importação dos arquivos gerados pelos vendedores externos": picks a salesman's file and stages
// its pre-sales (ImportadorVendas), showing the counters in the status grid and, at the end, how
// many pre-sales were written, failed or conflicted. Importing asks tag 830's change right ("A").
class TFrmImportacao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImportacao(QWidget* parent = nullptr);

    QLineEdit* EdtArquivo;
    QPushButton* BitBtn3; // "..."
    QTableWidget* StringGrid1;
    QLabel* LblPasta;
    QPushButton* BitBtn1; // "&Importar"
    QPushButton* BitBtn2; // "Sai&r"

    void BitBtn3Click();
    void BitBtn1Click();

    // The folder of the salesmen's files: Quillon.ini [VendasExternas] PastaRetorno, or the folder
    // "Retorno" in the program folder.
    static QString pastaRetorno();

private:
    void mostraContadores(const zv::admin::manutencao::ResultadoImportacao& r);
};
