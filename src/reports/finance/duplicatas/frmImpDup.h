#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/finance/duplicatas/Duplicatas.h"

#include <QPixmap>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// "Impressão de resumo de duplicatas e recibos": a debtor's open receivable installments, of which
// the marked ones print as trade bills or as one receipt. Writes nothing.
class TFrmDuplicata : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmDuplicata(QWidget* parent = nullptr);

    QComboBox *CbxDevedor, *CBCodigoCli;
    QLabel *LblRazao, *LblEndereco, *LblBairro, *LblCPF, *LblRG, *LblListados;
    QLineEdit* EdtLancamento;
    QPushButton *spdbtnPesquisar, *BtnMdImprimir, *BtnMdSair;
    QCheckBox* CbxMarcar;
    QTableWidget* SgDados;
    TGrupoOpcoes* RgLayout;

    // The two pictures of the mark column: 0 for a marked row, 1 for an unmarked one.
    const QList<QPixmap> ImageList1;

    void CbxDevedorChange();
    void CbxDevedorExit();
    void CBCodigoCliExit();
    void spdbtnPesquisarClick();
    // Marks a listed row or takes its mark back (a mouse release on the row).
    void SgDadosMouseUp(int linha);
    void CbxMarcarClick();
    void BtnMdImprimirClick();

private:
    void lista(const QString& lancamento);
    void limpaPainel();
    // The grid back to its one blank row, without marks.
    void limpaGrade();
    void mostraMarca(int linha);
    int codigoDevedor() const;
    QList<zv::relfinanceiro::MarcaDuplicata> marcadas() const;
    void imprimeRecibo(const QList<zv::relfinanceiro::MarcaDuplicata>& marcas);

    QList<zv::relfinanceiro::DevedorDuplicata> m_devedores;
    QList<zv::relfinanceiro::ParcelaDuplicata> m_parcelas;
    QList<bool> m_marcas;
    bool m_listado = false;
};
