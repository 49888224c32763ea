#pragma once
#include "frame/forms/MdMovimento.h"
#include "products/consulta/ConsultaProduto.h"
#include "sales/orcamento/ConsultasOrcamentoCliente.h"
#include "sales/orcamento/ModeloOrcamentoCliente.h"

class QCheckBox;
class QPlainTextEdit;
class QToolButton;

// "Orçamento de produtos para clientes": a price quote for a customer, written under the next
// sale number or loaded by number or customer key to be changed or deleted. The rules and the
// writes live in ModeloOrcamentoCliente; this screen shows them.
class TFrmOrcamentoC : public TFrmMdMovimento, public zv::cadprodutos::ChamadorConsultaProduto {
    Q_OBJECT
public:
    explicit TFrmOrcamentoC(QWidget* parent = nullptr);
    ~TFrmOrcamentoC() override;

    // Components, by their names (the base form's keep theirs).
    QLineEdit *EdtChave, *EdtCdCliente, *EdtEndereco, *EdtBairro, *Edtcidade, *EdtTelefone, *MskCep;
    QComboBox* CbxCliente;
    QLineEdit *EdtCodigo, *EdtPreco, *EdtSubTotal, *EdtF1;
    QLabel *LblUnidade, *LblFabricante, *StaticText9, *StaticText6;
    QPlainTextEdit* Memo1;
    QCheckBox *CheckBox1, *CBXLogo;
    QPushButton* BitBtn1;
    QToolButton* SBF5;

    zv::vendas::orcamento::ModeloOrcamentoCliente& modelo() { return m_modelo; }
    bool modoAlterar() const;

    // Handlers under their names.
    void RgTipoClick();
    void EdtLanctoExit();
    void EdtChaveExit();
    void CbxClienteChange();
    void CbxClienteExit();
    void EdtCodigoEnter();
    void CbxDescricaoChange() override;
    void EdtQtdExit() override;
    void EdtPrecoExit();
    void EdtDescontoExit() override;
    void EdtSubTotalExit();
    void SgDadosDblClick(int linha);
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void BtnAprazoClick() override;
    void CarregaListaProdutos();
    void AbreConsultaProdutos();

    // The product look-up writes the chosen product here.
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

protected:
    void FormCreate() override;
    void showEvent(QShowEvent* e) override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaTela();
    void ordemTabulacao();
    void MostraProximoNumero();
    void SelecionaResponsavel(int cdPessoa);
    void limpaTela();
    void limpaItem(const QString& qtd = QStringLiteral("0,000"));
    void mostraProduto(int indice);
    // Forgets the product the code box looked up (its code, description, price and labels).
    void esqueceProduto();
    void IncluiItem();
    void mostraLinhas();
    void mostraTotais();
    void mostraOrcamento();
    QString formataPreco(double v) const;
    bool autorizaDesconto();

    zv::vendas::orcamento::ModeloOrcamentoCliente m_modelo;
    QList<zv::vendas::orcamento::ProdutoOrcamento> m_produtos;
    QList<zv::vendas::orcamento::ClienteOrcamento> m_clientes;
    QList<QPair<int, QString>> m_responsaveis;
    QChar m_atacadoVarejo; // "V" retail prices, otherwise wholesale
    bool m_mostrada = false;
    bool m_memoSemEnter = false;
};
