#pragma once
#include "credores/ConsultaCredores.h"
#include "parametros/CadastroParametro.h"
#include "pessoas/RegistroPessoa.h"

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

// The creditor registry ("Cadastro de Credores Diversos"): persons of role "D" with their Diversos
// row, whom payables and receivables name as "CREDOR DIVERSOS". The list page filters by kind and
// situation (CdDiversosLista.cpp, statement in ConsultaCredores) and prints through the supplier
// list report; the data page's layout and field rules are CdDiversosTela.cpp; showing a row, New,
// Change, the save and the delete are here (writes in GravacaoCredor). Rights: tag 12.
class TFrmCdDiversos : public TFrmCdParametro {
    Q_OBJECT
public:
    explicit TFrmCdDiversos(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RgPessoa;   // "Todos", "Físicos", "Jurídicos"
    TGrupoOpcoes* RGAtvInatv; // "Todos", "Ativos", "Inativos"
    QLabel* LblListados;

    // --- Data page ---
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QDateEdit* DtCadastro;
    TGrupoOpcoes* RgPessoaD; // "Física", "Jurídica"
    QCheckBox* CkbAtivosD;
    QLineEdit* EdtEndereco;
    QLineEdit* EdtNumero;
    QLineEdit* EdtComplemento;
    QLineEdit* EdtBairro;
    QComboBox* CbxEstado;
    QComboBox* CbxCidade;
    QLineEdit* EdtCdMunicipio; // hidden
    QLineEdit* EdtCep;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtEmail; // Pessoa.dsEmail
    QLineEdit* EdtMail;  // Pessoa.dsEmailNFe, the DANFE's address
    QPlainTextEdit* MmCliente;
    QComboBox* CbxTelefone;
    QLineEdit* EdtRamal;
    QLineEdit* EdtTipoTel;
    QToolButton* SBtnTelefone;
    QLabel* LblCadastro;
    QLineEdit* MskCpf;
    QLineEdit* EdtIdentidade;
    QLineEdit* MskNascimento;
    QLineEdit* EdtNaturalidade;
    QLineEdit* MskCgc;
    QLineEdit* MskInscricao;
    QLineEdit* EdtRazao;
    QLineEdit* EdtContato;
    QLineEdit* EdtTelContato;
    QLineEdit* EdtRamalContato;

    // --- Handlers ---
    void FormActivate() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void DBGrid1TitleClick(int coluna);
    void RgPessoaClick();
    void CmbConsultaChange();
    void SBtnTelefoneClick();
    void CbxTelefoneChange();

    // The list's filters as the list page shows them (the print repeats them).
    zv::cadastros::FiltroCredores filtro() const;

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
    // Layout and field rules (CdDiversosTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegrasCampos();
    void ajustaColunasLista();
    void preencheEstados();
    // What the save reads from the fields.
    zv::cadastros::TDadosCadastroPessoa dadosCredor() const;

    QString m_ordem = QStringLiteral("Credor"); // the sort column
    bool m_ordemClicada = false;               // a column title was clicked
    QString m_cnpjAntes;                       // the CNPJ when Alterar was pressed
    zv::cadastros::TDadosCadastroPessoa m_dados; // what the checks passed on to the save
    zv::cadastros::TCidadesEstado* m_cidades = nullptr; // state, city and municipality code
};
