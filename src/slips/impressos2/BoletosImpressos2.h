#pragma once
#include "frame/forms/TelaMdi.h"
#include "slips/impressos2/EmissaoImpressos2.h"

#include <QStringList>
#include <functional>
#include <optional>

class QAction;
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

// "Boletos Impressos 2": slips made by the slip component over the program's engine. "Sacado"
// chooses the account (bank and account), the customer and up to 20 open instalments (or a loose
// slip); "&Imprimir..." stores each slip in its own transaction (EmissaoImpressos2) and only then
// prints it and writes its remittance file; "Configurações" shows the account's settings;
// "Consulta" lists the stored slips. The pop-up menu merges remittance files and writes the
// notice of a slip paid outside the bank.
class TFrmBoletosImpressos2 : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmBoletosImpressos2(QWidget* parent = nullptr);
    ~TFrmBoletosImpressos2() override;

    QTabWidget* pcDados;
    QWidget* tsSacado;
    QWidget* tsConfiguracoes;
    TPaginaConsultaBoleto* tsConsulta;

    // --- Sacado ---
    QComboBox* CbxBanco;
    QLineEdit* edtCdBanco;
    QComboBox* CbnmCliente;
    QLineEdit* edtCdCliente;
    QLineEdit* edtCGCCPF;
    QLabel* LblRazao;
    QLineEdit* edtEndereco;
    QLineEdit* edtBairro;
    QLineEdit* edtCidade;
    QLineEdit* edtEstado;
    QLineEdit* edtCEP;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    TGradeParcelasBoleto* grade;
    QDateEdit* DtDocumento;
    QDateEdit* DtVencimento;
    QDateEdit* DtProcessamento;
    QLineEdit* edtNumDoc;
    QLineEdit* edtValor;
    QLineEdit* edtDesconto;
    QLabel* Lblqtdnrdoc;
    QCheckBox* ckAvulso;
    QCheckBox* CbxBoletoIndividual;
    QCheckBox* CbxAlterarVencimento;
    QCheckBox* CbxImprimirDiretamente;
    QCheckBox* CbxRetirarJurosMulta;
    QCheckBox* CbxGeraArquivoRemessa;
    QCheckBox* CbxProtesto;
    QLineEdit* EdtDiasProtesto;
    QComboBox* CbxLayout;

    // --- Configurações ---
    QLineEdit* edtNmBanco;
    QLineEdit* edtLocalPg;
    QLineEdit* edtAceite;
    QLineEdit* edtCarteira;
    QLineEdit* edtCliente;
    QPlainTextEdit* MMInstrucoes;
    QLineEdit* edtContaCorrente;
    QLineEdit* edtAgenciaCedente;
    QLineEdit* edtCodigoBanco;
    QLineEdit* edtRemessa;
    QLineEdit* edtEspecie;
    QLineEdit* edtAgencia;
    QLineEdit* edtMoeda;
    QLineEdit* EdtTpBoleto;
    QLineEdit* EdtLayRemessa;
    QLineEdit* EdtJuros;
    QLineEdit* EdtMulta;
    QLineEdit* edtNossoNum;
    QLineEdit* edtDgtNossoNum;

    QPushButton* btnImprimir;
    QPushButton* BtnMdSair;
    QAction* Unirarquivosderemessa1;
    QAction* InformarPagamentoaobanco1;

    // The dialogs of the pop-up actions; tests replace them.
    struct Dialogos {
        std::function<QStringList(QWidget* pai, const QString& pasta)> abreArquivos;
        std::function<QString(QWidget* pai, const QString& sugestao)> salvaArquivo;
        std::function<std::optional<QString>(QWidget* pai)> pedeNossoNumero; // none: cancelled
    };
    static Dialogos& dialogos();
    static void restauraDialogos();

    // The loaded account (none without a chosen account).
    const std::optional<TBanco>& conta() const { return m_conta; }
    int cdCliente() const { return m_cdCliente; }

    void CbxBancoChange();
    void CarregarDados(int cdPessoa);
    void MontaGrid();
    void ckAvulsoClick();
    void CbxAlterarVencimentoClick();
    void CbxBoletoIndividualClick();
    void btnImprimirClick();
    void Unirarquivosderemessa1Click();
    void InformarPagamentoaobanco1Click();

protected:
    void FormCreate() override;
    void FormClose() override;

private:
    void montaSacado();
    void montaConfiguracoes();
    void liga();
    void atualizaMarcacao();
    void limpaCliente();
    zv::boletos::PedidoImpressos2 pedido() const;
    void perguntaPasta(const QString& pergunta, const QString& titulo);

    std::optional<TBanco> m_conta;
    int m_cdCliente = 0;
    bool m_carregando = false;
};
