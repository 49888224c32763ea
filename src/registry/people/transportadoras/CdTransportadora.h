#pragma once
#include "people/transportadoras/ConsultaTransportadoras.h"
#include "people/transportadoras/GravacaoTransportadora.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QCheckBox;
class QLineEdit;

// The carrier registry ("Cadastro de Transportadoras"): persons of role "P" with their
// Transportadora row. The list page filters by kind and "Só os ativos" and prints the list
// (CdTransportadoraLista.cpp, statements in ConsultaTransportadoras), the data page's layout is
// CdTransportadoraTela.cpp and its rules while typing CdTransportadoraCampos.cpp; its field table
// (GravacaoTransportadora) drives the load, the read and the save chain of TFrmCdPessoa, and the
// hooks here add the carrier's own steps (the writes in GravacaoTransportadora).
// New, change and delete ask for tag 110's "N", "A" and "E"; the print for its "I".
class TFrmCdTransportadora : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdTransportadora(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    QCheckBox* CkbAtivos;   // "Só os ativos"

    // --- Data page (the person block is TFrmCdPessoa's) ---
    QLineEdit* EdtRNTC;

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaClick();
    void CmbConsultaChange();
    void RgPessoaDClick();
    void CbxCidadeExit();

protected:
    void FormCreate() override;
    // The list page emptied (which lists every row) instead of "%".
    void ativaLista() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void LimpaCampos() override;
    void NovoRegistro() override;

    // The save chain's hooks.
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const override;
    void carregaProprios() override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    bool falhaEncerraEdicao() const override { return true; }
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    void aposExclusao(bool ok) override;

private:
    // Layout (CdTransportadoraTela.cpp).
    void montaDados();
    void montaLista();
    void ajustaColunasLista() override;
    // Field rules (CdTransportadoraCampos.cpp).
    void ligaRegrasCampos();

    QString m_ordemClicada;       // the list column the user ordered by
};
