#pragma once
#include "people/funcionarios/ConsultaFuncionarios.h"
#include "people/funcionarios/GravacaoFuncionario.h"
#include "people/parametros/CadastroParametro.h"

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QToolButton;
class TDataOpcional;
class TGrupoOpcoes;

// The employee registry ("Cadastro de Funcionários"): persons of role "U" with their Funcionario
// row, a position and optionally a sector. The layout is in CdFuncionarioTela.cpp; the list,
// showing a row, New, Change, the save with its seller check, the delete and the print are here.
// The writes are GravacaoFuncionario's.
class TFrmCdFuncionarios : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdFuncionarios(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RGAtvInatv; // "Situação": Todos, Ativos, Inativos
    QFrame* PnlInativo;       // the colour of the inactive rows

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QComboBox* CbxCargo;
    TDataOpcional* DtNascimento;
    TDataOpcional* DtAdmissao;
    QLineEdit* MskDemissao;
    QLineEdit* EdtSalario;    // "Com Varejo": the retail commission
    QLineEdit* EdtComAtacado; // "Com Atacado"
    QLineEdit* EdtRemuneracao; // "Salário"
    QLineEdit* EdtDesconto;   // "Desconto máximo (%)", for the installations that show it
    QLabel* LblDesconto;
    QLineEdit* MskCpf;
    QLineEdit* EdtIdentidade;
    QLineEdit* EdtTrabalho;
    QLineEdit* EdtNaturalidade;
    QLineEdit* EdtInss;
    QLineEdit* EdtIss;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtBairro;
    QLineEdit* EdtCidade;
    QLineEdit* MskCep;
    QComboBox* CbxEstado;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QToolButton* SBtnTelefone;
    QLineEdit* EdtPai;
    QLineEdit* EdtMae;
    QLineEdit* EdtCivil;
    QCheckBox* CkbAtivosD;
    QComboBox* CbxSetor; // for the installations that show it
    QLabel* LblSetor;
    QPlainTextEdit* MemoObs;

    // The person code of the salesman chosen in the seller-change dialog; emptied whenever the
    // list is read again or a row is shown.
    QString cdAlteraVend;

    // The statement and values of the last listing (the print lists from it).
    const ConsultaPreparada& consultaFuncionarios() const { return m_consulta; }

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void SBtnTelefoneClick();
    void CbxTelefoneClick();
    void RGAtvInatvClick();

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
    // Layout (CdFuncionarioTela.cpp).
    void montaDados();
    void montaLista();
    // The state, position and sector lists (the current choices kept).
    void preencheEstados();
    void preencheCargosSetores();
    void carregaTelefones(const QVariant& codigo);
    void ajustaColunasLista();
    // What the save reads from the fields.
    zv::cadastros::TDadosFuncionario dadosFuncionario() const;
    // Before a change is written: the login warning for an inactive employee and, for one that is
    // no longer an active salesman but still named by customers, the offer to move them. False
    // stops the save; true goes on, with the chosen salesman in dados.novoVendedor.
    bool verificaVendedor(zv::cadastros::TDadosFuncionario& dados);

    bool m_descontoSetor = false; // the installation shows the maximum discount and the sector
    ConsultaPreparada m_consulta;
    zv::cadastros::TDadosFuncionario m_dados; // what the checks passed on to the save
};
