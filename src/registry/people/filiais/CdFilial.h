#pragma once
#include "pessoas/RegistroPessoa.h"
#include "parametros/CadastroParametro.h"

#include <QString>

class QComboBox;
class QLineEdit;
class QToolButton;
class TGrupoOpcoes;

namespace zv::cadastros {
class TCidadesEstado;
}

// The branch registry ("Cadastro de Filiais"): the store's other branches, persons of role "I"
// with their Filial row, so they can be the other party of launches. The list filters by code or
// name (ConsultaFiliais); the save and delete are GravacaoFilial. Layout in CdFilialTela.cpp.
class TFrmCdFilial : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdFilial(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    TGrupoOpcoes* RgPessoaD; // "Física", "Jurídica"; none chosen on a fresh screen
    QLineEdit* MskCpf;
    QLineEdit* MskCgc;
    QLineEdit* MskInscricao;
    QLineEdit* EdtRazao;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtBairro;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio; // hidden
    QLineEdit* EdtCep;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtEmail;
    QLineEdit* EdtEmail_Danfe;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QToolButton* SBtnTelefone;

    zv::cadastros::TCidadesEstado* cidades() const { return m_cidades; }

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdAlterarClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;
    void RgPessoaDClick();
    void SBtnTelefoneClick();
    void CbxTelefoneClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

private:
    void montaDados();
    void ligaRegras();
    void preencheEstados();
    zv::cadastros::TDadosCadastroPessoa dadosFilial() const;

    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
    QLineEdit* m_tipoTelefone = nullptr; // the phone's kind, not shown on this screen
    zv::cadastros::TDadosCadastroPessoa m_dados; // what the checks passed on to the save
};
