#pragma once
#include "domain/boleto/Boleto.h"
#include "domain/documentos/Parcela.h"
#include "frame/forms/TelaMdi.h"

#include <QList>
#include <optional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TGrupoOpcoes;
class TPaginaBaixaAutomatica;
class TPaginaConsultaACBR;
class TPaginaRetorno;

// "Boletos Impressos com Remessa" (menu MiBoletos3): registered slips through the slip engine.
// Page "Sacado" issues one slip for a customer's selected open instalments or a loose amount (one
// transaction: number, slip row, instalment marks; print, PDF, e-mail and remittance after it);
// "Consulta" lists the stored slips for reprint, remittance and deletion; "Retorno" and
// "Baixa Automática" read the banks' return files and settle the paid slips; "Configurações" shows
// the issue account's settings.
class TFormBoletoACBR : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormBoletoACBR(QWidget* parent = nullptr);
    ~TFormBoletoACBR() override;

    QTabWidget* pcDados;
    // Page "Sacado".
    QComboBox* CBXBanco;
    QComboBox* CbxLayout;
    QComboBox* CbxCliente;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCidade;
    QLineEdit* EdtEstado;
    QLineEdit* EdtCep;
    QLineEdit* EdtRazaoSocial;
    QLineEdit* EdtCnpjCpf;
    TGrupoOpcoes* RGBoleto;
    QDateEdit* DTInicial;
    QDateEdit* DTFinal;
    QDateEdit* EdtDataDocumento;
    QDateEdit* EdtDataVencimento;
    QDateEdit* EdtDataProcessamento;
    QLineEdit* EdtNumDocumento;
    QLineEdit* EdtValor;
    QLineEdit* EdtDesconto;
    QLineEdit* EdtAbatimento;
    QLineEdit* EdtLancamento; // hidden: launch of the last instalment selected
    QCheckBox* CkbGerarRemessa;
    QComboBox* CbxOcorrencia;
    QCheckBox* CkbIncrementarSequencial;
    QCheckBox* CkbSalvarPdf;
    QCheckBox* CbxMarcar;
    QComboBox* CbxFiltro;
    QLineEdit* EdtFiltro;
    QTableWidget* SGConsulta;
    QLabel* LblListados;
    QLabel* LblSelecionados;
    QCheckBox* CkbEnviarEmail;
    QLineEdit* EdtEmail;
    QPushButton* btnImprimir;
    // Page "Configurações".
    QLineEdit* EdtCfgNumeroBanco;
    QLineEdit* EdtCfgNomeBanco;
    QLineEdit* EdtCfgAgencia;
    QLineEdit* EdtCfgConta;
    QLineEdit* EdtCfgAgenciaCedente;
    QLineEdit* EdtCfgRemessa;
    QLineEdit* EdtCfgMoeda;
    QLineEdit* EdtCfgCarteira;
    QLineEdit* EdtCfgEspecie;
    QLineEdit* EdtCfgAceite;
    QLineEdit* EdtCfgCodigoBanco;
    QLineEdit* EdtCfgCliente;
    QLineEdit* EdtCfgLocalPgto;
    QLineEdit* EdtCfgInstrucoes;
    QLineEdit* EdtCfgNossoNumero;
    QLineEdit* EdtCfgTipoCedente;
    QComboBox* CBxLayoutBoletConf;
    QPushButton* BtnSair;

    TPaginaConsultaACBR* pgConsulta;
    TPaginaRetorno* pgRetorno;
    TPaginaBaixaAutomatica* pgBaixa;

    void CBXBancoChange();
    void SelecionaBancoEmissao();
    void CbxClienteChange();
    void ListaParcelasAbertas();
    // A double click on an instalment row (0 = first).
    void SGConsultaDblClick(int linha);
    void CbxMarcarClick();
    void RGBoletoClick();
    void btnImprimirClick();
    void pcDadosChange();
    void GravaConfiguracaoIni();

    const std::optional<TBanco>& bancoEmissao() const { return m_banco; }
    const QList<TParcela>& parcelas() const { return m_parcelas; }
    int ocorrenciaEmissao() const { return m_ocorrencia; }

protected:
    void FormCreate() override;
    bool FormCloseQuery() override;
    void FormClose() override;
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QWidget* montaSacado();
    QWidget* montaConfiguracoes();
    void CarregaBancos();
    void CarregaOcorrenciasRemessa();
    void CarregaClientes();
    void LeConfiguracaoIni();
    void MostraEnderecoSacado();
    void LimpaSacado();
    void LimpaDadosBoleto();
    void selecionaParcela(int linha, bool perguntar);
    void desmarcaParcela(int linha);
    void atualizaContadores(bool porMarcarTodos);

    std::optional<TBanco> m_banco;
    std::optional<TCliente> m_cliente;
    QList<TParcela> m_parcelas;
    QList<int> m_ordemMarcas; // the marked rows in the order they were marked
    bool m_listaCarregada = false;
    int m_ocorrencia = 0;
    bool m_carregando = false;
};
