#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/producao/Industrializacao.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Industrialização": production orders (zv::estoque::gravaOrdem, excluiOrdem). The two grids
// show the rows; the rows themselves, with their unit costs and sale prices, live in `insumos` and
// `acabados`.
class TFrmIndustrializacao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmIndustrializacao(QWidget* parent = nullptr);

    void rgOpcoesClick();
    void EdtLanctoExit();
    void AdicionaItem(bool acabado);
    void ExcluiLinha(bool acabado, int linha);
    void CalculaRendimento();
    void BtnConfirmarClick();
    void BtnMdExcluirClick();
    void LimpaTela();
    void ProximoLancamento();
    void ProcuraCodigo(bool acabado);

    QGroupBox* rgOpcoes;
    QButtonGroup* opcoes;
    QLineEdit* EdtLancto;
    QDateEdit* DtLancto;
    QCheckBox* ckbFinalizar;
    QDateEdit* dtFim;
    QLineEdit* EdtCdMateriaPrima;
    QComboBox* CbxMateriaPrima;
    QLineEdit* EdtQtdMP;
    QLineEdit* edtCdAcabado;
    QComboBox* cbxAcabado;
    QLineEdit* edtQtdPA;
    QLineEdit* edtRendQ;
    QLineEdit* edtRendP;
    QLineEdit* edtResiduo;
    QTableWidget* SgMP;
    QTableWidget* SgPA;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnSair;
    QPushButton* BtnMdExcluir;

    QList<zv::estoque::ItemOrdem> insumos;
    QList<zv::estoque::ItemOrdem> acabados;
    // The order loaded (its number and rows as read): a change is refused when another station saved
    // the order otherwise since.
    std::pair<int, QList<zv::estoque::ItemOrdem>> m_lidas;

protected:
    void FormCreate() override;

private:
    int modo() const;
    void mostraGrade(bool acabado);
};
