/*
 * Declares the analysis screen as a set of public controls around one private routine. The print
 * and export handlers both run executa() and differ only in the flag they pass. The control types
 * are only forward-declared, so code that uses a control must include its header.
 */
#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/analises/AnaliseCompra.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// "Análise para Compra de Produtos": the purchase analysis of the chosen products, printed or
// exported to a spreadsheet.
class TFrmRelPontoCritico : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelPontoCritico(QWidget* parent = nullptr);
    void rgFiltroClick();
    void BtnImprimirClick() { executa(false); }
    void BtnExportarClick() { executa(true); }
    zv::estoque::FiltroAnaliseCompra filtro() const;

    // These pointers have no initial value here, so none may be read before it is assigned.
    TGrupoOpcoes* rgFiltro;
    QComboBox* cbxGrupo;
    QComboBox* cbxCodGrupo;
    QLabel* lblFabricante;
    QComboBox* cbxFabricante;
    QLineEdit* edtCodFabricante;
    QCheckBox* ckbMaximo;
    QCheckBox* ckbMinimo;
    TGrupoOpcoes* rgOrdem;
    TGrupoOpcoes* rgAgrupamento;
    QPushButton* BtnImprimir;
    QPushButton* BtnExportar;
    QPushButton* BtnSair;

private:
    void executa(bool exportar);
    void habilita(QComboBox* lista, bool sim);
};
