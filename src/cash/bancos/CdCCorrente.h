#pragma once
#include "cash/bancos/CadastroBancos.h"
#include "frame/forms/MdCadastro.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

namespace zv::cadastros {
class TCidadesEstado;
}

// Registry of the company's own bank accounts (table Conta), each under a registered bank or the
// safe (200 "COFRE"); every account is also a person.
class TFrmCdCCorrente : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdCCorrente(QWidget* parent = nullptr);

    // List page: the bank filter, shown while "Banco" is the filter.
    QComboBox* cbxBancoConsulta;

    // Data page.
    QComboBox* cbxBanco;
    QLineEdit* EdtConta;
    QLineEdit* EdtAgencia;
    QLineEdit* EdtTipo;
    QCheckBox* ChkAtiva;
    QLineEdit* EdtNome;
    QLineEdit* EdtContaCredito;
    QFrame* PnlEndereco;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCEP;
    QPushButton* SpdBtnCEP;
    QLineEdit* EdtBairro;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio;
    QLineEdit* EdtEmail;
    QLineEdit* EdtTelefone;
    QLineEdit* EdtCNPJ;

    void Help1Click() override;
    void CmbConsultaClick() override;
    void BtnMdCancelarClick() override;
    void SpdBtnCEPClick();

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
    void preencheBancos();
    void FiltraBancosConsulta();
    // The account as the data page holds it.
    zv::caixa::DadosConta dadosDaTela() const;

    // The account shown, as read and as the page showed it: a change writes only what differs from it.
    zv::caixa::CopiaConta m_carregada;

    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
};
