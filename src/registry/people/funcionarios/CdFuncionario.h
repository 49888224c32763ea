#pragma once
#include "people/funcionarios/ConsultaFuncionarios.h"
#include "people/funcionarios/GravacaoFuncionario.h"
#include "people/pessoas/TelaPessoa.h"

class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TDataOpcional;

// The employee registry ("Cadastro de Funcionários"): persons of role "U" with their Funcionario
// row, a position and optionally a sector. The layout is in CdFuncionarioTela.cpp. The person
// block's load, read and save chain are TFrmCdPessoa's over the table funcionarios::ficha(); the
// list, New, Change, the role's hooks (the seller check among them) and the print are here. The
// writes are GravacaoFuncionario's.
class TFrmCdFuncionarios : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdFuncionarios(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    QFrame* PnlInativo; // the colour of the inactive rows

    // --- Data page (the person block's other fields are TFrmCdPessoa's) ---
    QComboBox* CbxCargo;
    TDataOpcional* DtNascimento;
    TDataOpcional* DtAdmissao;
    QLineEdit* MskDemissao;
    QLineEdit* EdtSalario;    // "Com Varejo": the retail commission
    QLineEdit* EdtComAtacado; // "Com Atacado"
    QLineEdit* EdtRemuneracao; // "Salário"
    QLineEdit* EdtDesconto;   // "Desconto máximo (%)", for the installations that show it
    QLabel* LblDesconto;
    QLineEdit* EdtTrabalho;
    QLineEdit* EdtInss;
    QLineEdit* EdtIss;
    QLineEdit* EdtCidade; // free text, no municipality code
    QLineEdit* MskCep;
    QLineEdit* EdtPai;
    QLineEdit* EdtMae;
    QLineEdit* EdtCivil;
    QComboBox* CbxSetor; // for the installations that show it
    QLabel* LblSetor;
    QPlainTextEdit* MemoObs;

    // The person code of the salesman chosen in the seller-change dialog; emptied whenever the
    // list is read again or a row is shown.
    QString cdAlteraVend;

    // The statement and values of the last listing (the print lists from it).
    const ConsultaPreparada& consultaFuncionarios() const { return m_consulta; }

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void RGAtvInatvClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void LimpaCampos() override;
    void NovoRegistro() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;

    // The chain's hooks (TFrmCdPessoa).
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    void carregaProprios() override;
    // Every employee is a natural person: his natural row is shown whatever the list says.
    QString especieCarregada() const override;
    zv::cadastros::TEnderecoPessoa enderecoDaPagina() const override;
    // A CPF with wrong check digits is refused (selected, to be retyped); empty rates read "0,00".
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    // A change: the seller check (see verificaVendedor).
    zv::cadastros::TRespostaPessoa verificaFinal(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    // Whatever the outcome, the list again from its first row.
    void aposExclusao(bool ok) override;

private:
    // Layout (CdFuncionarioTela.cpp).
    void montaDados();
    void montaLista();
    // The state, position and sector lists (the current choices kept).
    void preencheUfs();
    void preencheCargosSetores();
    void ajustaColunasLista() override;
    // Before a change is written: the login warning for an inactive employee and, for one that is
    // no longer an active salesman but still named by customers, the offer to move them. False
    // stops the save; true goes on, with the chosen salesman in dados.novoVendedor.
    bool verificaVendedor(zv::cadastros::TDadosFuncionario& dados);

    bool m_descontoSetor = false; // the installation shows the maximum discount and the sector
    ConsultaPreparada m_consulta;
};
