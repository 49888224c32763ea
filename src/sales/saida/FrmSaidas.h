#pragma once
#include "domain/produtos/Produto.h"
#include "frame/data/LogEventos.h"
#include "frame/forms/MdMovimento.h"
#include "sales/liberacao/AlvosLiberacao.h"
#include "sales/saida/InterfacesSaida.h"
#include "sales/saida/ItensSaida.h"
#include "sales/saida/LojaSaida.h"

#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class QDialog;
class QMenu;
class QToolButton;

namespace zv::vendas {

class TFrmLiberaVendas;

// "Saída de Produtos": every kind of goods leaving the store (RgTipo 0 to 7): sales of a pre-sale
// or service order, direct orders, and the outgoings without payment. The customer and salesman,
// item entry (code, barcode, scale label, reference, search, description), discounts with the
// supervisor release, the loaded pre-sale's in-use mark, and the confirm up to the payment dialog
// and the save (both registered by later libraries). Lines and totals live in `itens`, a
// widget-free model the screen shows in SgDados and the total edits.
class TFrmSaidas : public TFrmMdMovimento, public TVendaEmLiberacao {
    Q_OBJECT
public:
    explicit TFrmSaidas(QWidget* parent = nullptr);
    ~TFrmSaidas() override;

    // Components beyond the base form.
    QLabel* Label8;
    QLineEdit* EdtCdCliente;
    QLineEdit* EdtCliente;
    QLineEdit* EdtCodigo;
    QComboBox* DBLookupComboBox1;
    QLineEdit* EdtPreco;
    QLineEdit* EdtDescUnit;
    QLineEdit* EdtComissao;
    QComboBox* CbLote;
    QLabel* Label12;
    QLabel* LblUnd;
    QLabel* LblFabricante;
    QLabel* LblFlagQtd;
    QLineEdit* EdtSubTotal;
    QLabel* LblRecebimento;
    QComboBox* cbxCentroCusto;
    QLabel* StaticText10;
    QCheckBox* ckbDevolucao;
    QPushButton* BtnLocalizar;
    QToolButton* SBF5;
    QMenu* PopupMenu1;
    QLineEdit* EdtChave;

    // State of the outgoing.
    TItensSaida itens;
    QList<TProdutoComposto> listaDeProdutosCompostos;
    QString vLancamento;
    QString Opcao;
    QString motivo;
    QString vFlag = QStringLiteral("0");
    QString vAtacadoVarejo_Old;
    QString cdCliente_Old;
    zv::Currency ValorDesconto;
    double custoFixoVariavel = 0;
    bool lancamentoDeOS = false;
    std::optional<TLogEvento> logEvento;
    std::unique_ptr<TPagamentoSaida> pagamentoAtual;
    // The pre-sale whose in-use mark this screen holds (0: none).
    int prevendaMarcada = 0;
    // The pre-sale whose lines the screen shows (kind 0; 0: none): the one the save launches, whatever
    // number was typed over EdtLancto since.
    int prevendaCarregada = 0;
    QStringList copiaPrevenda; // the loaded pre-sale as the sale compares it at its save

    // Handlers.
    void RgTipoClick();
    void EdtCdClienteEnter(); // Enter with a code
    void EdtCdClienteAsterisco();
    void EdtCdClienteExit();
    void BtnLocalizarClick();
    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void SBF5Click();
    void EdtLanctoExit();
    void EdtCodigoEnter();
    void EdtCodigoAsterisco();
    void EdtCodigoExit();
    void CbxDescricaoChange() override;
    void EdtQtdExit() override;
    void EdtPrecoExit();
    void EdtDescUnitExit();
    void EdtComissaoExit();
    void EdtDescontoEnter();
    // The focus to "Desconto %" with its text selected: the percentage typed next replaces it.
    void focaDesconto();
    void EdtDescontoExit() override;
    void EdtTotalExit() override;
    // Double click on a line (0-based).
    void SgDadosDblClick(int indice);

    // Operations other parts use.
    void CarregaProdutos();
    // The salesman lists (codes and names), none chosen.
    void CarregaVendedores();
    void ProcuraLote();
    void EnviaProdutos();
    void DistribuiDesconto();
    void anularDesconto();
    void FocarCampoComissao();
    bool ConfereEstoque();
    void MostraProximoLancamento();
    bool VerificaRestricaoCliente();
    void BloqueiaAlteracaoPreVenda(int nrOrcamento);
    void DesbloqueiaAlteracaoPreVenda(int nrOrcamento);
    // The customer credit rules before a cheque or store-credit payment: true when the sale may go on.
    bool usuarioSemRestrincoesFinanceiras(double valorAFaturar, int codigoDestinatario);
    int tipo() const { return RgTipoIndice(); }
    bool descontoEditavel() const;

    // The supervisor release (TVendaEmLiberacao).
    QString vFlagLiberacao() const override { return vFlag; }
    QString descontoEmLiberacao() const override;
    QString totalEmLiberacao() const override;
    TLogEvento& eventoPendente() override;
    void concedeDescontoTotal() override;
    void concedeDescontoItem() override;
    void recusaDescontoTotal() override;
    void recusaDescontoItem() override;

    // Outside dialogs, replaced by tests: the person look-up, the product search, an input box,
    // and the modal run of the supervisor and release dialogs.
    using ConsultaPessoa = std::function<std::optional<QPair<QString, QString>>(const QString& tipo, QWidget* dono)>;
    static ConsultaPessoa& consultaPessoa();
    using BuscaProduto = std::function<std::optional<TDOMProduto>(const QString& cdOperador)>;
    static BuscaProduto& buscaProduto();
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();
    using ExecutaDialogo = std::function<int(QDialog* dialogo)>;
    static ExecutaDialogo& executaDialogo();

    // Shows the model in the grid and the total edits; reads the edits the user types into it.
    void mostraItens();
    void leTotais();

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaComponentes();
    void ligaComponentes();
    void reiniciaTipo();
    void limpaItem();
    void resetaItem();
    void preencheItem(int indice);
    int localizaProduto(const std::function<bool(const loja::ProdutoListado&)>& criterio) const;
    const loja::ProdutoListado* produtoAtual() const;
    ProdutoSaida produtoSaida(const loja::ProdutoListado& p) const;
    void adicionaLinhaProduto(const QString& lote, const QString& validade);
    bool PermiteAlterarItens();
    void PedeAutorizacaoDesconto();
    void pedeLiberacao(const QString& banner);
    bool camposObrigatorios();
    void preencheVendedor(const QString& codigo);
    // Label8 names the price table in use ("Cliente -> Atacado" / "Cliente -> Varejo").
    void mostraTabela();
    void aviso(const QString& texto, const QString& titulo = {});
    bool operadorTem(const QString& tag) const;

    QList<loja::ProdutoListado> m_produtos;
    std::optional<int> m_tipoPessoas; // the kind whose persons the customer code is looked up among
    QList<loja::Vendedor> m_vendedores;
    int m_produto = -1; // the product query's position (the lookup key); -1 none
    // The price the item was filled with (before any price or discount the clerk typed): a unit
    // discount typed is taken off it, never off a price already lowered.
    double m_precoItem = 0;
};

} // namespace zv::vendas
