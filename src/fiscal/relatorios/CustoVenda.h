#pragma once
#include "fiscal/relatorios/CustoVendas.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class TGrupoOpcoes;

// The cost-of-sales report of a grouping (FiltroCustoVendas::agrupamento): per group the column
// captions, one line per product, the group's sums and percentage; the grand total in the summary.
// Without grouping (4) only the total remains.
class TrelCustoVenda : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TrelCustoVenda(int agrupamento, QWidget* parent = nullptr);
    void defineDados(const zv::rel::Dados& dados) { QRMdRel.defineDados(dados); }
};

// "Custo das Vendas": the filter screen.
class TFrmCustoVenda : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCustoVenda(QWidget* parent = nullptr);

    void GeraRelatorio(int agrupamento);
    zv::fiscal::FiltroCustoVendas filtro() const;
    // Where the export writes the workbook (a new file in the temporary folder by default).
    QString arquivoPlanilha() const;

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    TGrupoOpcoes* RadioGroup1;
    TGrupoOpcoes* RgCusto;
    QCheckBox* chkNotasFiscais;
    QCheckBox* CkBxSomenteNFeSemFinac;
    QCheckBox* chkExcel;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
