#pragma once
#include "people/fornecedores/ConsultaFornecedores.h"
#include "people/fornecedores/GravacaoFornecedor.h"
#include "people/pessoas/TelaPessoa.h"

#include <QString>
#include <QVariant>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class TGrupoOpcoes;
struct TEnderecoCEP;

namespace zv::cadastros::fornecedores {
class TAvaliacaoFornecedor;
}

// The supplier registry ("Cadastro de Fornecedores e ou Fabricantes"): persons of role "F" with
// their Fornecedor row; a maker is a supplier with the maker flag. The list page filters by kind,
// type and situation (CdFornecedorLista.cpp, statement in ConsultaFornecedores), the data page's
// layout is CdFornecedorTela.cpp and its rules while typing CdFornecedorCampos.cpp; showing a row,
// New, Change, Cancel, the save and the delete are here.
class TFrmCdFornecedor : public TFrmCdPessoa {
    Q_OBJECT
public:
    explicit TFrmCdFornecedor(QWidget* parent = nullptr);

    QSize sizeHint() const override;

    // --- List page ---
    TGrupoOpcoes* RgFabricante; // "Todos", "Só os fornecedores", "Só os fabricantes"

    // --- Data page (the person block is TFrmCdPessoa's; here EdtMail is the contact e-mail and
    // EdtEmail the e-mail for the NF-e XML) ---
    QCheckBox* CkbFabricante;
    QLineEdit* edtComissao;
    QLineEdit* EdtIR;
    QLineEdit* EdtDias;
    QLineEdit* edtDescontoPFisica;
    QLineEdit* edtDescontoPJuridica;
    QToolButton* SpdBtnCEP;
    QCheckBox* ckbIndIEDest;
    QLineEdit* EdtFormaPagamento;
    TGrupoOpcoes* rgFrete;  // "CIF", "FOB"; none chosen: -1
    QLabel* LblCadastro;

    // The evaluation pages (their widgets and save), shown only for the line of business "H".
    zv::cadastros::fornecedores::TAvaliacaoFornecedor* avaliacao() const { return m_avaliacao; }
    QWidget* TbAvaliacao;
    QWidget* TbPrestadores;

    // What fetches the address of a CEP (the network service by default; tests replace it).
    static std::function<void(const QString& cep, TEnderecoCEP& endereco)>& buscaCep();

    // --- Handlers ---
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    void Help1Click() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    void DBGrid1TitleClick(int coluna) override;
    void RgPessoaClick();
    void CmbConsultaChange();
    void RgPessoaDClick();
    void SpdBtnCEPClick();
    void CbxEstadoChange();
    void CbxCidadeChange();
    void CbxCidadeExit();
    void ckbIndIEDestClick();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void mostraRegistro() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;

    // The save chain's hooks.
    std::unique_ptr<zv::cadastros::TDadosCadastroPessoa> novosDados() const override;
    void leProprios(zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa verificaPapel(zv::cadastros::TDadosCadastroPessoa& d) override;
    std::optional<QString> perguntaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa recusaDuplicidade(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::pessoas::TGuardaSped guardaSped(const zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa verificaFinal(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TCopiaPessoa copiaGravada(const zv::cadastros::TDadosCadastroPessoa& d) const override;
    zv::cadastros::TRespostaPessoa grava(zv::cadastros::TDadosCadastroPessoa& d) override;
    zv::cadastros::TRespostaPessoa excluiPapel(int codigo) override;
    void aposExclusao(bool ok) override;

private:
    // Layout (CdFornecedorTela.cpp).
    void montaDados();
    void montaLista();
    void ajustaColunasLista() override;
    // Field rules (CdFornecedorCampos.cpp).
    void ligaRegrasCampos();
    void preencheCidades(const QString& uf);
    void selecionaCidade(const QString& cidade);
    void aplicaCep(const TEnderecoCEP& endereco);
    // Places the state registration beside the CNPJ (legal) or the CPF (natural).
    void procuraPosicaoInscricaoEstadual(bool juridica);
    bool paginaAvaliacao() const;
    // The evaluation pages' button column: Alterar, Novo and Cancelar only.
    void BotoesAvaliacao();

    QString m_ordemClicada;     // the list column the user ordered by
    QString m_ufCarregada;      // the state as last shown (ufOld)
    QString m_cnpjAntes;        // the CNPJ when Alterar was pressed
    zv::cadastros::TValoresSped m_antes; // the watched values when Alterar was pressed
    QVariant m_proximo; // the row shown after a delete
    zv::cadastros::fornecedores::TAvaliacaoFornecedor* m_avaliacao;
};
