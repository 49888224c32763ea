#pragma once
#include "people/medicos/ConsultaMedicos.h"
#include "people/medicos/GravacaoMedico.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGrupoOpcoes;

// The doctor and patient registry ("Cadastro de Médicos e Pacientes."): natural persons of role
// "M" (doctor) or "X" (patient), the CRM kept in the natural-person row. Rights under tag 866
// ("N", "A", "E", "I"). The data page's layout is CdMedicoTela.cpp, the list page and its print
// CdMedicoLista.cpp; showing a row, New, Change, Cancel, the save and the delete are here.
class TfrmCdMedico : public TFrmCdPessoa {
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
    TGrupoOpcoes* rgTipo; // "Salvar como": "Médico", "Paciente"
    QLineEdit* edtCRM;

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void CmbConsultaClick() override;
    void DBGrid1TitleClick(int coluna) override;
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
    QString falhaExclusao() const override;

private:
    // Layout and field rules (CdMedicoTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegras();
    // List page (CdMedicoLista.cpp).
    void ajustaColunasLista() override;
    void mostraFiltro();
    bool medico() const;
    zv::cadastros::TDadosMedico dadosMedico() const;

    QString m_ordemClicada;
};
