#pragma once
#include "people/medicos/ConsultaMedicos.h"
#include "people/medicos/GravacaoMedico.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QDateEdit;
class QLabel;
class QLineEdit;
class TGrupoOpcoes;

// The doctor and patient registry ("Cadastro de Médicos e Pacientes."): natural persons of role
// "M" (doctor) or "X" (patient), the CRM kept in the natural-person row. The screen opens for
// everyone; New, change, delete and print ask the customers' tag 11 ("N", "A", "E", "I"). The
// data page's layout is CdMedicoTela.cpp, the list page and its print CdMedicoLista.cpp. The
// person block's load, read and save chain are TFrmCdPessoa's over the table medicos::ficha();
// the role's hooks, New, Change and the delete are here.
class TfrmCdMedico : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TfrmCdMedico(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    QLabel* LblMdConsulta; // "Texto para Pesquisa" or "Período de Nascimento"
    QDateEdit* dtData1;    // the birth-date period
    QDateEdit* dtData2;

    // --- Data page ---
    TGrupoOpcoes* rgTipo; // "Salvar como": "Médico", "Paciente"
    QLineEdit* edtCRM;

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void CmbConsultaClick() override;
    void DBGrid1TitleClick(int coluna) override;

    // The filter of the list as shown now (the print repeats it).
    zv::cadastros::FiltroMedicos filtro() const;

protected:
    void FormCreate() override;
    // The search field or, for the birth-date period, its first date focused; nothing typed.
    void ativaLista() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool Exclui() override;
    QString falhaExclusao() const override;

    // The chain's hooks (TFrmCdPessoa).
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    void carregaProprios() override;
    // A change is written as it stands: only a new person must have its required fields and a CPF
    // not yet given to another person of the same role.
    bool confereObrigatorios(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;

private:
    // Layout and field rules (CdMedicoTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegras();
    // List page (CdMedicoLista.cpp).
    void ajustaColunasLista() override;
    void mostraFiltro();
    bool medico() const;

    QString m_ordemClicada;
};
