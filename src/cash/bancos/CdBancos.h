#pragma once
#include "cash/bancos/CadastroBancos.h"
#include "frame/forms/MdCadastro.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TGrupoOpcoes;

// Registry of the banks the company works with (table Banco): the bank's number and name, the
// company's account at it and the settings of its slips and remittance files.
class TFrmCdBancos : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdBancos(QWidget* parent = nullptr);

    QLineEdit* EdtBanco;
    QLineEdit* EdtNome;
    QLineEdit* EdtLocalPgt;
    QLineEdit* EdtAceite;
    QLineEdit* EdtCarteira;
    QLineEdit* EdtCliente;
    QPlainTextEdit* MemoInstrucoes;
    QLineEdit* EdtContaCorrente;
    QLineEdit* EdtAgenciaCedente;
    QLineEdit* EdtEspecie;
    QLineEdit* EdtAgencia;
    QLineEdit* EdtMoeda;
    QLineEdit* EdtNossoNumero;
    QLineEdit* EdtCadastroBanco;
    QLineEdit* edtremessa;
    TGrupoOpcoes* RgTipoBoleto;      // SICOB / SIGCB, bank 104 only
    QComboBox* CbxLayoutRemessa;
    QLineEdit* EdtJuros;
    QLineEdit* EdtMulta;
    QLineEdit* EdtModalidade;
    QLineEdit* EdtCaminhoRemessa;
    QPushButton* BitBtn1;
    QCheckBox* ChkAtivo;
    TGrupoOpcoes* RgRegistro;        // semRegistro: 0 "Sem Registro", 1 "Com Registro"
    QCheckBox* ChkProtesto;
    TGrupoOpcoes* RgNomeCliente;     // tipoNomeClienteBoleto
    QCheckBox* ChkGeraRemessa;
    QLineEdit* EdtDiasBaixa;
    QLineEdit* EdtEDI7;
    QComboBox* CbxTipoCedente;
    QComboBox* CbxLayoutBoleto;
    QLineEdit* EdtCPFCNPJCedente;
    // Contract choices some banks leave to the store (empty: the bank's default).
    QLineEdit* EdtTipoCobranca;      // Santander: "tipo de cobrança" of the remittance
    QComboBox* CbxContaRemessa;      // Sicredi: 0 the current account, 1 the beneficiary code
    QLineEdit* EdtDigitoAgencia;     // the agency's (Sicoob: cooperative prefix's) digit given by the bank

    // The account of the row shown when it was loaded: a change finds the row by it.
    QString ContaCorrenteOriginal;
    // The row shown, as read and as the page showed it: a change writes only what differs from it.
    zv::caixa::CopiaBanco copiaCarregada;

    // What asks for the remittance folder (a folder dialog rooted at "C:\"); tests replace it.
    static std::function<QString(QWidget*)>& escolhePasta();

    void Help1Click() override;
    void BtnMdCancelarClick() override;
    void BitBtn1Click();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;

private:
    void EdtBancoExit();
    void formataPercentual(QLineEdit* campo);
    QString chaveAtual() const;
    // The row as the data page holds it.
    zv::caixa::DadosBanco dadosDaTela() const;
};
