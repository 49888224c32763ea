#pragma once
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"
#include "stock/minmax/CalculoMinimoMaximo.h"

#include <QHash>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;

// "Cálculo do estoque mínimo e máximo dos produtos": suggests minimum and maximum stock from the
// sales of a recent period (zv::estoque::montaListaMinMax), saves the suggestions of the visible
// list into the products and shows and prints the stock position of the products sold.
class TFrmMinimoMaximo : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmMinimoMaximo(QWidget* parent = nullptr);

    void rgCalcularClick();
    void CbxNomeChange();
    void LimpaGrades();
    void BtnMontaListaClick();
    void BtnSalvarClick();
    void BtnImprimirClick();
    void ConsultaPosicao();
    zv::estoque::ParametrosMinMax parametros() const;

    QGroupBox* rgCalcular;
    QButtonGroup* calcular;
    QComboBox* CbxNome;
    QComboBox* CbxCodigo;
    QGroupBox* rgParametros;
    QButtonGroup* parametrosPeriodo;
    QGroupBox* rgArredondar;
    QButtonGroup* arredondar;
    QCheckBox* ckbVendasPerdidas;
    QCheckBox* ckbTransferencias;
    QDateEdit* DtReferencia;
    QLineEdit* EdtMinimo;
    QLineEdit* EdtMaximo;
    QTabWidget* PgPaginas;
    QTableWidget* SgDados;
    QTableWidget* SgDados2;
    QTableWidget* DbgConsulta;
    QList<QCheckBox*> estados; // the six boxes of the position page
    QPushButton* BtnMontaLista;
    QPushButton* BtnSalvar;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

    QList<zv::estoque::LinhaPosicao> posicao;
    // The products of the list as read when it was built (their stored minimum and maximum): the
    // save writes over what it read, never over another station's later change.
    QHash<int, zv::estoque::VendaPeriodo> lidos;

protected:
    void FormCreate() override;

private:
    void pintaPosicao();
};

// "Posição de estoque no pedido de compra": the position rows chosen for printing.
class TFrmRel_PosicaoEstoque : public TFrmMdRel {
    Q_OBJECT
public:
    TFrmRel_PosicaoEstoque(QWidget* parent, const QList<zv::estoque::LinhaPosicao>& linhas, const QString& filtro);
};
