#pragma once
#include "frame/forms/TelaMdi.h"

#include <QStringList>

class QButtonGroup;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::db {
class Consulta;
}

// The transaction base form (quotes, goods receipts, sales): launch header, customer and product
// pickers, the item grid, totals and payment buttons. The base starts the launch date at the run
// date, keeps the code combos in step with the name combos, formats the quantity and clears the
// launch on Cancelar; item entry, totals, payment and saving belong to the screen.
class TFrmMdMovimento : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmMdMovimento(QWidget* parent = nullptr);

    // Components, by their names.
    QLineEdit* EdtLancto;
    QLineEdit* EdtOperador;
    QComboBox* CbxNome;
    QComboBox* CbxCdNome;
    QDateEdit* DtLancto;
    QComboBox* CbxCdDescricao;
    QComboBox* CbxDescricao;
    QLineEdit* EdtQtd;
    // The items (an item grid: titles in the header, data rows from 1); an empty launch has one
    // empty data row.
    QTableWidget* SgDados;
    QLineEdit* EdtTotal;
    QLabel* LblTroco;
    QLineEdit* EdtDesconto;
    QGroupBox* RgTipo;
    QPushButton* BtnAvista;
    QPushButton* BtnCartao;
    QPushButton* BtnCheque;
    QPushButton* BtnAprazo;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnSair;
    QLineEdit* EdtCdCodigo;

    // The kinds of launch of `RgTipo` (radio items) and the chosen one (-1 when none).
    void defineItensTipo(const QStringList& itens);
    int RgTipoIndice() const;
    void defineRgTipoIndice(int indice);

    // Handlers (subclasses override them and call the base first).
    virtual void CbxNomeChange();
    virtual void CbxCdNomeChange();
    virtual void CbxDescricaoChange();
    virtual void CbxCdDescricaoChange();
    // Re-formats the quantity with the configured number of decimals (CasasQtd 1 to 5).
    virtual void EdtQtdExit();
    virtual void EdtDescontoExit() {}
    virtual void EdtTotalExit();
    virtual void DtLanctoExit() {}
    // Clears the whole launch.
    virtual void BtnCancelarClick();
    void BtnSairClick();
    // The screen's payment and confirmation; nothing in the base.
    virtual void BtnAvistaClick() {}
    virtual void BtnCartaoClick() {}
    virtual void BtnChequeClick() {}
    virtual void BtnAprazoClick() {}
    virtual void BtnConfirmarClick() {}

    // Fills two parallel combos from a query (first column the code, second the name); nothing
    // selected afterwards.
    static void PreencheParalelos(QComboBox* codigos, QComboBox* nomes, zv::db::Consulta& consulta);

protected:
    void FormCreate() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    // While a launch is being typed, asks as the registry screens do whether to save it: Sim
    // confirms it (BtnConfirmarClick; the window stays when the launch is still there afterwards),
    // Não discards it, Cancelar keeps the window open. Quitting the program asks the same.
    bool FormCloseQuery() override;
    // Whether a launch is being typed: the grid holds an item. A screen whose launch is kept
    // elsewhere answers for itself.
    virtual bool lancamentoEmAndamento() const { return QuantidadeItens() > 0; }

    // Titles of the item grid.
    void defineColunas(const QStringList& titulos);
    // Puts an item in the first empty data row, or in a new last row; answers its data row.
    int AcrescentaItem(const QStringList& celulas);
    // Data rows that hold an item (column 0 filled).
    int QuantidadeItens() const;

private:
    void montaTela();
    void ligaSinais();
    void sincronizaNome();

    QButtonGroup* m_tipos;
};
