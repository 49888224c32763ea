#pragma once
#include "medicos/ConsultaMedicos.h"
#include "medicos/GravacaoMedico.h"
#include "parametros/CadastroParametro.h"

#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TGrupoOpcoes;

namespace zv::cadastros {
class TCidadesEstado;
}

// The doctor and patient registry ("Cadastro de Médicos e Pacientes."): natural persons of role
// "M" (doctor) or "X" (patient), the CRM kept in the natural-person row. Rights under tag 866
// ("N", "A", "E", "I"). The data page's layout is CdMedicoTela.cpp, the list page and its print
// CdMedicoLista.cpp; showing a row, New, Change, Cancel, the save and the delete are here.
class TfrmCdMedico : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TfrmCdMedico(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    QLabel* LblMdConsulta; // "Texto para Pesquisa" or "Período de Nascimento"
    QDateEdit* dtData1;    // the birth-date period
    QDateEdit* dtData2;
    QLabel* LblListados;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    TGrupoOpcoes* rgTipo; // "Salvar como": "Médico", "Paciente"
    QLineEdit* edtCRM;
    QLineEdit* MskCpf;
    QLineEdit* EdtIdentidade;
    QLineEdit* MskNascimento;
    QLineEdit* EdtNaturalidade;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QCheckBox* CkbAtivosD;
    QLineEdit* EdtEmail;
    QDateEdit* DtCadastro;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtBairro;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtCep;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade; // the state's municipalities; a city typed freely is kept without a code
    QLineEdit* EdtCdMunicipio; // hidden
    QPlainTextEdit* MmCliente;

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void CmbConsultaClick() override;
    void DBGrid1TitleClick(int coluna);
    void SBtnTelefoneClick();
    void CbxTelefoneChange();

    // The filter of the list as shown now (the print repeats it).
    zv::cadastros::FiltroMedicos filtro() const;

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
    // Layout and field rules (CdMedicoTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegras();
    // List page (CdMedicoLista.cpp).
    void ajustaColunasLista();
    void mostraFiltro();
    void carregaTelefones(const QVariant& codigo);
    bool medico() const;
    zv::cadastros::TDadosMedico dadosMedico() const;

    zv::cadastros::TCidadesEstado* m_cidades = nullptr;
    QString m_ordemClicada;
};
