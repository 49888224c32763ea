#pragma once
#include "people/credores/ConsultaCredores.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGrupoOpcoes;

// The creditor registry ("Cadastro de Credores Diversos"): persons of role "D" with their Diversos
// row, whom payables and receivables name as "CREDOR DIVERSOS". The list page filters by kind and
// situation (CdDiversosLista.cpp, statement in ConsultaCredores) and prints through the supplier
// list report; the data page's layout and field rules are CdDiversosTela.cpp; showing a row, New,
// Change, the save and the delete are here (writes in GravacaoCredor). Rights: tag 12.
class TFrmCdDiversos : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdDiversos(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RgPessoa;   // "Todos", "Físicos", "Jurídicos"
    TGrupoOpcoes* RGAtvInatv; // "Todos", "Ativos", "Inativos"
    QLabel* LblListados;

    // --- Data page ---
    QDateEdit* DtCadastro;
    TGrupoOpcoes* RgPessoaD; // "Física", "Jurídica"
    QCheckBox* CkbAtivosD;
    QLineEdit* EdtNumero;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtMail; // Pessoa.dsEmailNFe, the DANFE's address (EdtEmail is Pessoa.dsEmail)
    QPlainTextEdit* MmCliente;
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
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaClick();
    void CmbConsultaChange();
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
    QString falhaExclusao() const override;

private:
    // Layout and field rules (CdDiversosTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegrasCampos();
    void ajustaColunasLista() override;
    // What the save reads from the fields.
    zv::cadastros::TDadosCadastroPessoa dadosCredor() const;

    QString m_ordem = QStringLiteral("Credor"); // the sort column
    bool m_ordemClicada = false;               // a column title was clicked
    QString m_cnpjAntes;                       // the CNPJ when Alterar was pressed
    zv::cadastros::TDadosCadastroPessoa m_dados; // what the checks passed on to the save
};
