#pragma once
#include "pessoas/RegistroPessoa.h"
#include "parametros/CadastroParametro.h"
#include "store/ConsultaPreparada.h"

#include <QString>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TGrupoOpcoes;
struct TEnderecoCEP;

namespace zv::cadastros {
class TCidadesEstado;
}

// The professional registry ("Cadastro de Profissional"): persons of role "V" with their
// Profissional row, named on pre-sales and quotes and earning a commission (vlComissao) on the
// sales made for them. The list (ConsultaProfissionais) filters by kind, situation and eleven
// fields; the save and delete are GravacaoProfissional; the print is TFrmRelProfissional. Layout
// in CdProfissionalTela.cpp.
class TFrmCdProfissional : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdProfissional(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RgPessoa;   // "Todas", "Físicas", "Jurídicas"
    TGrupoOpcoes* RGAtvInatv; // "Todos", "Ativos", "Inativos"
    QLabel* LblListados;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QDateEdit* DtCadastro;
    QCheckBox* CkbAtivosD;
    TGrupoOpcoes* RgPessoaD; // "Física", "Jurídica"
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCep;
    QToolButton* SpeedButton1; // postal-code look-up
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio; // hidden
    QLineEdit* EdtCidade;      // the stored city, never shown (the city list shows it) nor stored
    QLineEdit* EdtBairro;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtEmail;
    QPlainTextEdit* MmCliente;
    QLineEdit* edtComissao;
    QLineEdit* MskCpf;
    QLineEdit* EdtIdentidade;
    QLineEdit* MskNascimento;
    QLineEdit* MskInscricao2; // rural producer's state registration (natural person)
    QLineEdit* MskCgc;
    QLineEdit* MskInscricao;
    QLineEdit* EdtRazao;
    QLineEdit* EdtContato;

    zv::cadastros::TCidadesEstado* cidades() const { return m_cidades; }

    // What fetches the address of a CEP (the network service by default; tests replace it).
    static std::function<void(const QString& cep, TEnderecoCEP& endereco)>& buscaCep();

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void DBGrid1TitleClick(int coluna);
    void RgPessoaDClick();
    void SBtnTelefoneClick();
    void CbxTelefoneClick();
    void SpeedButton1Click();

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
    void montaLista();
    void ligaRegras();
    void ajustaColunasLista();
    // The list's statement for the filters as they stand (the print lists the same rows).
    ConsultaPreparada consultaLista() const;
    zv::cadastros::TDadosCadastroPessoa dadosProfissional() const;

    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
    QString m_ordemClicada; // the list column the user ordered by
    zv::cadastros::TDadosCadastroPessoa m_dados; // what the checks passed on to the save
};
