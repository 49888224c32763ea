/*
 * Declares a form whose handlers share the public widgets and the formula rows and costs of the
 * last load, with a private list of products giving each one's name, unit and margin.
 */
#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/producao/MontagemProduto.h"

// Forward declarations are enough here because the class holds only pointers to these widgets;
// code that calls their methods must include the Qt headers itself.
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Fabricação de produtos.": makes a quantity of a manufactured product from its formula in one
// step (zv::estoque::gravaMontagem).
class TFrmFabRacao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmFabRacao(QWidget* parent = nullptr);

    void CbxProducaoChange();
    void EdtCdProdutoEnter();
    void EdtQtdProducaoExit();
    void edtQtdRendimentoExit();
    void CarregaFormula();
    void BtnConfirmarClick();
    void BtnCancelarClick();
    void ZeraCampos();
    void UltimoLancamento();

    QComboBox* CbxProducao;
    QLineEdit* EdtCdProduto;
    QLineEdit* EdtQtdProducao;
    QLineEdit* edtQtdRendimento;
    QLineEdit* edtUnidade;
    QLineEdit* EdtLancto;
    QDateEdit* DtLancto;
    QTableWidget* SgDados;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnSair;

    // The state of the last formula loaded.
    QList<zv::estoque::ItemFormula> itens;
    zv::estoque::CustosMontagem custos;

protected:
    void FormCreate() override;

private:
    struct ProdutoFabricado {
        int cdProduto;
        QString nmProduto;
        QString dsUnidade;
        double nrMargem;
    };
    // Held by value, so the entries live as long as the form.
    QList<ProdutoFabricado> m_produtos;
    void selecionaQuantidadeInvalida();
};
