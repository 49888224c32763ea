#pragma once
#include "people/transportadoras/ConsultaTransportadoras.h"
#include "people/transportadoras/GravacaoTransportadora.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QCheckBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class TGrupoOpcoes;

// The carrier registry ("Cadastro de Transportadoras"): persons of role "P" with their
// Transportadora row. The list page filters by kind and "Só os ativos" and prints the list
// (CdTransportadoraLista.cpp, statements in ConsultaTransportadoras), the data page's layout is
// CdTransportadoraTela.cpp and its rules while typing CdTransportadoraCampos.cpp; showing a row,
// New, Change, Cancel, the save and the delete are here (the writes in GravacaoTransportadora).
// New, change and delete ask for tag 110's "N", "A" and "E"; the print for its "I".
class TFrmCdTransportadora : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdTransportadora(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RgPessoa; // "Todos", "Físicos", "Jurídicos"
    QCheckBox* CkbAtivos;   // "Só os ativos"

    // --- Data page ---
    QDateEdit* DtCadastro;
    TGrupoOpcoes* RgPessoaD; // "Físico", "Jurídico"; none chosen for a new carrier
    QCheckBox* CkbAtivosD;
    QLineEdit* EdtNumero;
    QLineEdit* EdtHomePage;
    QLineEdit* EdtMail; // e-mail for the NF-e XML (EdtEmail: the contact e-mail)
    QLineEdit* EdtRNTC;
    QPlainTextEdit* MmCliente;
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
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaClick();
    void CmbConsultaChange();
    void CbxTelefoneClick();
    void RgPessoaDClick();
    void CbxCidadeExit();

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
    // Layout (CdTransportadoraTela.cpp).
    void montaDados();
    void montaLista();
    void ajustaColunasLista() override;
    // Field rules (CdTransportadoraCampos.cpp).
    void ligaRegrasCampos();
    // What the save reads from the fields.
    zv::cadastros::TDadosTransportadora dadosTransportadora() const;

    QString m_ordemClicada;       // the list column the user ordered by
    bool m_juridicaAntes = false; // the kind shown when Alterar was pressed was "Jurídico"
    zv::cadastros::TDadosTransportadora m_dados; // what the checks passed on to the save
};
