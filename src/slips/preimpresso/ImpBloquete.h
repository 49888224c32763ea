#pragma once
#include "frame/forms/TelaMdi.h"
#include "slips/preimpresso/ModeloBloquete.h"

#include <functional>

class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;
namespace zv::rel {
class Relatorio;
}

// "Impressão de Boletos" (menu "&Boletos Pré-Impressos..."): a customer's open receivable
// instalments, up to ten of them marked, printed as one filled pre-printed slip of the chosen bank.
// Nothing is computed or stored as a slip: the marked instalments take the document number as
// their observation and the print is logged, both committed before the form prints.
class TFrmImpBloquete : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmImpBloquete(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // How the filled form reaches the printer: the engine's print dialog. Tests replace it.
    using Impressao = std::function<bool(zv::rel::Relatorio&, QWidget*)>;
    static Impressao trocaImpressao(Impressao nova);

    QComboBox* CBnmCliente = nullptr;
    QLineEdit* CBCdCliente = nullptr;
    QLabel* LblRazao = nullptr;
    QLineEdit* MskCgc = nullptr;
    TGrupoOpcoes* RadioGroup1 = nullptr;
    QLabel* LblPeriodo = nullptr;
    QDateEdit* DTInicial = nullptr;
    QDateEdit* DTFinal = nullptr;
    QTableWidget* SGConsulta = nullptr;
    QLabel* Lblqtdnrdoc = nullptr;
    QLineEdit* EdtValor = nullptr;
    QDateEdit* DTData = nullptr;
    QDateEdit* DTVenc = nullptr;
    QLineEdit* EdtDoc = nullptr;
    QLineEdit* EdtMens0 = nullptr;
    QLineEdit* EdtMens = nullptr;
    QLineEdit* EdtLocPgto = nullptr;
    TGrupoOpcoes* RGBanco = nullptr;
    QPushButton* BtnMdImprimir = nullptr;
    QPushButton* BtnMdSair = nullptr;

    void CBnmClienteChange();
    void CBnmClienteExit();
    void SGConsultaDblClick(int linha);
    void EdtValorExit();
    void RadioGroup1Click();
    void RGBancoClick();
    void BtnMdImprimirClick();
    void BtnMdSairClick();

protected:
    void FormCreate() override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void monta();
    void preencheGrade();
    void mostraTotais();
    const zv::boletos::TClienteBloquete* clienteAtual() const;

    zv::boletos::TModeloBloquete m_modelo;
    QList<zv::boletos::TClienteBloquete> m_clientes;
};
