#pragma once
#include "cash/cartoes/GravacaoCartao.h"
#include "domain/cartao/DadosCartao.h"
#include "frame/forms/MdCadastro.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
struct TEnderecoCEP;

namespace zv::cadastros {
class TCidadesEstado;
}

// The card administrators: legal persons (Pessoa with Ser "A") with their CNPJ and company name,
// address, phones and the priority that orders them in the payment dialogs. A brand (TFrmCdCartao)
// names one of them; an administrator a brand names cannot be deleted. No print page.
class TFrmAdmCartao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmAdmCartao(QWidget* parent = nullptr);

    // The postal-code look-up the CEP button asks (BuscaCEP by default; tests replace it).
    static std::function<void(const QString& cep, TEnderecoCEP& endereco)>& buscaCep();

    // --- List page ---
    QLabel* LblListados;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QDateEdit* DtCadastro;
    QCheckBox* CkbAtivosD;
    QLineEdit* MskCgc;
    QLineEdit* EdtRazao;
    QLineEdit* edtPrioridade;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCep;
    QToolButton* SpdBtnCEP;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio; // hidden
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtEmail;
    QLineEdit* EdtHomePage;
    QPlainTextEdit* MmCliente;

    // --- Handlers ---
    void FormActivate() override;
    void DBGrid1DblClick() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdExcluirClick() override;
    void SpdBtnCEPClick();
    void SBtnTelefoneClick();
    void CbxTelefoneClick();

protected:
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    void montaDados();
    void carregaTelefones(int cdPessoa);
    void aplicaCep(const TEnderecoCEP& endereco);
    zv::dominio::TDadosAdmCartao dadosDaTela() const;
    int codigoMostrado() const;

    QList<zv::dominio::TTelefonePessoa> m_telefones; // the phone list's rows
    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
    bool m_tentouGravar = false; // the save reached the write
    // The administrator shown, as read and as the page showed it: a change writes only what differs.
    zv::caixa::cartoes::CopiaAdministradora m_carregada;
};
