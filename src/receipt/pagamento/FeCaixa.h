#pragma once
#include "frame/forms/TelaMdi.h"

#include <QHash>
#include <QStyledItemDelegate>
#include <functional>

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// "Caixa": the base of the payment-definition screens. A person (name and code combos kept in
// step by index), the amounts in money and cheques, the installment count and day step, and the
// installment plan in a grid ("Parc", "Documento", "Valor", "Vencimento", "Obs"). It normalises
// the amount fields when they are left and offers the date mask in the "Vencimento" column; every
// control starts disabled and the descendant enables what it uses. No save logic here.
class TFrmMoCaixa : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmMoCaixa(QWidget* parent = nullptr);

    // "Parc", the grid's fixed column: the installment number the plan writes; no cell editor opens
    // there, so an installment cannot lose its number.
    static constexpr int ColunaParcela = 0;

    // Components, in their declaration order.
    QLineEdit* EdtDinheiro;
    QFrame* Bevel1;
    QTableWidget* SgParcelas;
    QLabel* StPessoa;
    QComboBox* CbxPessoa;
    QComboBox* CbxCdPessoa;
    QLabel* StaticText3;
    QLineEdit* EdtChequeV;
    QLabel* StaticText4;
    QLineEdit* EdtChequeP;
    QLabel* StaticText5;
    QLabel* StaticText8;
    QLineEdit* EdtParcelas;
    QLabel* StaticText9;
    QLineEdit* EdtVencto;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QLabel* LblLancto;
    QLabel* Image1;
    QLabel* StaticText1;

    // Handlers; a descendant runs the base handler first, then its own work.
    virtual void EdtDinheiroExit();
    virtual void EdtChequeVExit();
    virtual void EdtChequePExit();
    virtual void CbxPessoaChange();
    virtual void CbxCdPessoaChange();
    // The edit mask a cell of `coluna` gets: the date mask in the "Vencimento" column, none elsewhere.
    QString SgParcelasGetEditMask(int coluna) const;
    // Sets up the editor of a cell of `coluna` (its mask is the base's); false: the cell is not
    // editable now.
    virtual bool SgParcelasPreparaEditor(int coluna, QLineEdit* editor) const;

    // The grid cell by the grid numbering (row 0 the titles, installments from 1).
    QString celula(int coluna, int linha) const;
    // Whether the grid row holds an installment ("Parc", "Documento" or "Valor" filled): the rows the
    // confirmation checks and saves, every one of them, wherever an empty row stands.
    bool linhaComParcela(int linha) const;
    void defineCelula(int coluna, int linha, const QString& texto);

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    // An amount box ("0,00", right-aligned, disabled until the descendant enables it), bound to the
    // cash book's amount column.
    static QLineEdit* campoValor(QWidget* pai, const char* nome);
    // Runs `acao` (guarded) each time `campo` loses the focus.
    void aoSair(QWidget* campo, std::function<void()> acao);
    // Lays the controls out (run by FormCreate); a descendant lays out its own and the base's.
    virtual void dispoeControles();

private:
    QHash<QObject*, std::function<void()>> m_saidas;
};
