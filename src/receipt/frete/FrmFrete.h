#pragma once
#include "domain/entrada/Financeiro.h"
#include "platform/core/Currency.h"
#include "receipt/frete/FreteConhecimento.h"

#include <QDialog>
#include <optional>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace zv::recebimento {

// "Frete de conhecimento da transportadora": the carrier's freight bill (mode 1) or the ICMS ST
// payable owed to a creditor (mode 2) of a goods receipt, with its installments. The form only
// collects: "Con&firmar" answers the payment part (resultado()), which the receipt's save writes
// inside its own transaction, so a failed save leaves no payable behind.
class TFrmFrete : public QDialog {
    Q_OBJECT
public:
    // `nrNota` is "receipt number|supplier code"; `valor` the freight-bill or ICMS ST value.
    TFrmFrete(QWidget* dono, int modo, const QString& nrNota, zv::Currency valor);

    // Shows the form modally; the payment part when confirmed, none when left with "Sai&r".
    static std::optional<TFinanceiro> abre(QWidget* dono, int modo, const QString& nrNota, zv::Currency valor);

    QGroupBox* GbPessoa;
    QComboBox* cbxPessoa;
    QComboBox* CbxCdPessoa;
    QLabel* LblConhecimento;
    QLineEdit* EdtConhecimento;
    QDateEdit* dtEmissao;
    QLineEdit* EdtParcelas;
    QLineEdit* EdtVencto;
    QLineEdit* EdtValor;
    QComboBox* RgFinanceiro;
    QLabel* LblFinanceiro;
    QComboBox* CbxCusto;
    QLineEdit* EdtCdCusto;
    QTableWidget* SgParcelas;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    const QString nrNota;

    // The handlers, public for the tests.
    void MontaParcelas();
    void EdtParcelasExit();
    void RgFinanceiroClick();
    void CbxCustoChange();
    void cbxPessoaChange();
    void BtnConfirmarClick();

    const std::optional<TFinanceiro>& resultado() const { return m_resultado; }
    int modo() const { return m_modo; }

private:
    void ExibeParcelas();
    void lePessoas();
    void leCustos();
    frete::DadosFrete dados() const;

    int m_modo;
    zv::Currency m_valor;
    QList<frete::PessoaFrete> m_pessoas;
    QList<frete::CustoFrete> m_custos;
    QList<TParcela> listaParcelas;
    QDate m_emissaoDasParcelas; // the emission date the installments were generated from
    std::optional<TFinanceiro> m_resultado;
};

} // namespace zv::recebimento
