#pragma once
#include "frame/forms/TelaMdi.h"
#include "slips/proprio/ContaBoleto.h"
#include "slips/proprio/EmissaoProprio.h"
#include "slips/proprio/RelBoleto.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class TGradeParcelasBoleto;
class TPaginaConsultaBoleto;
namespace zv::rel { class Relatorio; }

// "Configuração do Boleto": the program's own bank slips. The page "Sacado" chooses the bank
// account, the customer and up to 20 open instalments (or a loose slip, or a booklet); "&Imprimir..."
// stores the slip in one transaction and then shows the two-part A4 slip (TfrmBoleto); the page
// "Configurações" shows the account's settings and the computed keys; the page "Consulta" lists,
// prints and deletes stored slips.
class TfrmConfigBoleto : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmConfigBoleto(QWidget* parent = nullptr);
    ~TfrmConfigBoleto() override;

    QTabWidget* pcDados;
    QWidget* tsSacado;
    QWidget* tsConfiguracoes;
    TPaginaConsultaBoleto* tsConsulta;

    // --- Sacado ---
    QComboBox* CBXBanco;
    QLineEdit* edtCdCliente;
    QComboBox* CbnmCliente;
    QLabel* lblRazao;
    QLineEdit* edtRazao;
    QLineEdit* mskCgc;
    QLineEdit* edtEndereco;
    QLineEdit* edtBairro;
    QLineEdit* edtCep;
    QLineEdit* edtUF;
    QLineEdit* edtCidade;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    TGradeParcelasBoleto* grade;
    QLabel* lblQtdDoc;
    QLineEdit* edtValor;
    QLineEdit* DtVencimento;
    QLineEdit* DtDocumento;
    QLineEdit* DtProcessamento;
    QLineEdit* edtNumDoc;
    QCheckBox* ckAvulso;
    QCheckBox* ckCarne;

    // --- Configurações ---
    QLineEdit* edtCdBanco;
    QLineEdit* edtNmBanco;
    QLineEdit* edtNossoNum;
    QLineEdit* edtDgtNossoNum;
    QLineEdit* edtLocalPg;
    QLineEdit* edtAceite;
    QLineEdit* edtCarteira;
    QLineEdit* edtCliente;
    QPlainTextEdit* MMInstrucoes;
    QLineEdit* edtContaCorrente;
    QLineEdit* edtAgenciaCedente;
    QLineEdit* edtEspecie;
    QLineEdit* edtAgencia;
    QLineEdit* edtMoeda;
    QLineEdit* edtCodigoBanco;
    QLineEdit* edtRemessa;
    QLineEdit* edtTipoBoleto;
    QLineEdit* edtJuros;
    QLineEdit* edtMulta;
    QLineEdit* edtFatorVenc;
    QGroupBox* gbChaves;
    QLineEdit* edtChave;
    QLineEdit* edtLinhaDigitavel;
    QLineEdit* edtCodBarras;
    QLineEdit* edtDigitoGeral;

    QPushButton* btnImprimir;
    QPushButton* BtnMdSair;

    // The loaded account (none when no account is chosen or it may not issue here).
    const std::optional<zv::boletos::ContaBoleto>& conta() const { return m_conta; }
    // The chosen customer's code (0: none).
    int cdCliente() const { return m_cdCliente; }

    void CarregaValoresBanco();
    void CarregarDados(int cdPessoa);
    void MontaGrid();
    void ckAvulsoClick();
    void btnImprimirClick();
    void GeraCarne();

    // Where each booklet coupon goes once stored: the report's printer. Tests replace it.
    static std::function<void(zv::rel::Relatorio&)>& impressaoCarne();
    // The slip-key arithmetic the screens use (the program's; tests may hand their own).
    static const zv::boletos::CalculoChaves& calculoPadrao();

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* objeto, QEvent* evento) override;

private:
    void montaSacado();
    void montaConfiguracoes();
    void liga();
    void atualizaMarcacao();
    void edtCdClienteExit();
    void BuscaCliente();
    void limpaCliente();
    void mostraChaves(const zv::boletos::BoletoEmitido& b);
    std::optional<QDate> leData(QLineEdit* campo) const;
    // The box's date: `vazio` for a blank box; a text that is no date ("31/02/2024") is refused
    // naming the box (zv::Erro), never replaced by another date.
    QDate dataDoCampo(QLineEdit* campo, const QDate& vazio) const;
    zv::boletos::FolhaBoleto folha(const zv::boletos::BoletoEmitido& b, bool carne) const;

    std::optional<zv::boletos::ContaBoleto> m_conta;
    int m_cdCliente = 0;
    bool m_carregando = false;
};
