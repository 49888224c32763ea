#pragma once
#include "people/credores/ConsultaCredores.h"
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>

class QLabel;

// The creditor registry ("Cadastro de Credores Diversos"): persons of role "D" with their Diversos
// row, whom payables and receivables name as "CREDOR DIVERSOS". The list page filters by kind and
// situation (CdDiversosLista.cpp, statement in ConsultaCredores) and prints through the person
// list report; the data page's layout and field rules are CdDiversosTela.cpp; its field table
// (GravacaoCredor) drives the load, the read and the save chain of TFrmCdPessoa, and the hooks
// here add the creditor's own steps (writes in GravacaoCredor). Rights: tag 12.
class TFrmCdDiversos : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdDiversos(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- Data page (the person block is TFrmCdPessoa's) ---
    QLabel* LblCadastro;

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaClick();
    void CmbConsultaChange();

    // The list's filters as the list page shows them (the print repeats them).
    zv::cadastros::FiltroCredores filtro() const;

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void LimpaCampos() override;
    void NovoRegistro() override;

    // The save chain's hooks.
    void carregaProprios() override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    bool confereObrigatorios(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::pessoas::TGuardaSped guardaSped(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    void aposExclusao(bool ok) override;

private:
    // Layout and field rules (CdDiversosTela.cpp).
    void montaDados();
    void montaLista();
    void ligaRegrasCampos();
    void ajustaColunasLista() override;

    QString m_ordem = QStringLiteral("Credor"); // the sort column
    bool m_ordemClicada = false;               // a column title was clicked
    QString m_cnpjAntes;                       // the CNPJ when Alterar was pressed
};
