#pragma once
#include "frame/forms/MdMovimento.h"
#include "domain/entrada/Entrada.h"
#include "domain/entrada/Financeiro.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/entrada/VerificacoesEntrada.h"

#include <QList>
#include <functional>
#include <memory>
#include <optional>

class QCheckBox;
class TProdutoAlterado;
namespace zv::recebimento {
struct ContextoPreco;
struct PainelPreco;
struct ConversaoCompra;
} // namespace zv::recebimento
class QMenu;
class QAction;

namespace zv::recebimento {
class TItemEntradaTela;
class TCabecalhoEntradaTela;
} // namespace zv::recebimento

// "Registro de lançamentos de entrada ( preferencialmente dar entrada pelo XML )": the goods
// receipt of a supplier's (or customer's, branch's …) document: header, entry kind, items with
// costs, taxes and new prices, and the save without a payment part. The rules run over widget-free
// units (VerificacoesEntrada, GravacaoEntrada, TLotesTemporarios); the item panel's handlers, the
// freight-bill form, the batch dialog, the return-commission dialog and the prints are the slots
// of GanchosEntrada.
class TFrmEntradas : public TFrmMdMovimento {
    Q_OBJECT
public:
    explicit TFrmEntradas(QWidget* parent = nullptr);
    ~TFrmEntradas() override;

    // The entry kinds of CbxTipo, by index (0 "Nota Fiscal de Compra" … 7 "Garantia Fornecedor").
    static QStringList NomesTipos();
    // The 65 titles of the item grid.
    static QStringList TitulosGrade();

    // Header.
    QComboBox* CbxTipo;
    QLineEdit* EdtCfop;
    QLineEdit* EdtModelo;
    QLineEdit* EdtSerie;
    QDateEdit* DtEmissao;
    QLineEdit* EdtBaseCalculoIcms;
    QLineEdit* EdtValorIcms;
    QLineEdit* EdtBaseCalcIcmsSub;
    QLineEdit* EdtIcmsSub;
    QLineEdit* EdtTotalProdutos;
    QLineEdit* EdtDespesasAcessorias;
    QLineEdit* EdtTotalIpi;
    QLineEdit* EdtSeguro;
    QComboBox* RgFrete;
    QLineEdit* EdtVlFrete;
    QLineEdit* EdtVlFreteCon;
    QCheckBox* CheckBox1;
    QCheckBox* ChkEstoque;
    QCheckBox* chkNotaDePedido;
    QLineEdit* EdtChave;
    QLabel* Lblitens;
    QLabel* LblPedCompra;
    QLabel* StaticText7; // "Desconto (%)" or "Desconto R$"
    QPushButton* BtnIteLote;
    QPushButton* SBF5;
    QPushButton* Button2; // "xml": the supplier NF-e import (GanchosEntrada::botaoXml)

    // Item panel (its handlers are wired by GanchosEntrada::painelItem; criarItemEntrada reads it).
    QLineEdit* EdtCodigo;
    QLineEdit* EdtQtdNota;
    QComboBox* CbxUnidadeCompra;
    QComboBox* CbxUnidade;
    QLineEdit* EdtQtdEmbalagem;
    QLineEdit* EdtPrecoEmbalagem;
    QLineEdit* EdtPCompra;
    QLineEdit* EdtDesc_Item;
    QLabel* LblDescItem; // "Descto %" or "Descto R$"
    QLineEdit* EdtAliquotaIcms;
    QLineEdit* EdtReducaoIcms;
    QLineEdit* EdtBCIcmsProduto;
    QLineEdit* edtIcmsDebito;
    QLineEdit* EdtCST;
    QLineEdit* EdtAliquotaIpi;
    QLineEdit* EdtIpi;
    QLineEdit* EdtBCIPI;
    QLineEdit* EdtCSTIPI;
    QLineEdit* EdtBCST;         // ICMS ST base of the item
    QLineEdit* EdtAliquotaST;   // ICMS ST rate
    QLineEdit* EdtValorICMSST;  // ICMS ST value (as the invoice states it)
    QLineEdit* EdtRedBCST;      // ICMS ST base reduction
    QLineEdit* EdtIcmsSub_Prod; // MVA of the ICMS ST ("MVA ST %"), proposed from the product's MVASTRET
    QLineEdit* edtMVAXML;       // MVA read from the supplier's XML
    QLineEdit* edtIcmsST;       // hidden: the row's ST value kept as loaded
    QLineEdit* EdtFrete;
    QLineEdit* EdtDespesasItem;
    QLineEdit* EdtSeguroItem;
    QLineEdit* EdtMargem;
    QLineEdit* EdtMargem_A;
    QLineEdit* EdtMarkup;
    QLineEdit* EdtMarkup_A;
    QLineEdit* EdtPVenda;
    QLineEdit* EdtPVenda_A;
    QLineEdit* EdtCFOProduto;
    QComboBox* cbxCST_PIS_COFINS;
    QComboBox* CbLote;
    QDateEdit* DtValidadeLote;
    QDateEdit* DtFabricacaoLote;
    QLineEdit* EdtFCI;
    QLineEdit* EdtANP;
    QLineEdit* edtCEAN;
    QLineEdit* edtCEANTrib;
    QLineEdit* edtIcmsDeson;
    QLineEdit* edtFCP;
    QLineEdit* edtFCPST;
    QLineEdit* edtFCPRet;
    QLabel* lblCustoFinal;
    QLabel* lblCustoFinal_A;
    QLabel* LblAquisicao;

    // The grid's pop-up.
    QMenu* popupGrid;
    QAction* ExibirLotes1;
    QAction* ExibirImpostos1;

    // Screen state.
    QList<TItensEntrada> listaItens;
    bool isImportacaoXML = false;
    bool vLocalizarNota = false;
    int vAlteracao = 0;
    QString vStatusGravado; // the status letter of a reopened receipt
    bool gravarCredito = false;
    int codigoExtornoComissao = 0;
    QString vNrPedidoCompra;
    QString vUf; // the person's state
    bool terminouImporta = true;
    // What the NF-e import keeps of the invoice: payment indicator, stand-alone invoice, relieved
    // ICMS total and whether its last item was a service.
    QString vFormaPag;
    bool notaFiscalAvulsa = false;
    zv::Currency vIcmsDesonerado;
    bool vServico = false;

    // The batches of the receipt being entered (this workstation's own).
    zv::recebimento::TLotesTemporarios& lotes() { return m_lotes; }
    bool loteHabilitado() const;

    // Person combos for the current kind, the product list, the PIS/COFINS CST default.
    void MontaCombo();
    void AtualizaCombProdutos();
    void MontaCSTPisCofins();
    // Clears the screen for a new receipt.
    void Cancelar();
    // Builds one item from the item panel (none when refused, with its message).
    std::optional<TItensEntrada> criarItemEntrada(int tipo);
    // Appends an item to the grid and to listaItens; answers its grid row.
    int AcrescentaItemEntrada(const TItensEntrada& item);
    // The receipt as the screen holds it.
    TEntrada getEntrada();
    // Header CFOP exit and the check of every CFOP.
    void EdtCfopExit();
    // The item CFOP, when valid, becomes the header CFOP.
    void EdtCFOProdutoExit();
    // A typed batch not registered for the product: registered by the save (Yes) or cleared (No).
    void CbLoteExit();
    // The items' prices before the receipt and after it ("Salvo" rows: none); sets vimprimeAnteseDepois.
    QList<zv::recebimento::ProdutoAntesDepois> CarregaCDSProduto();
    bool vimprimeAnteseDepois = false;
    bool ConfereCFOP(const QString& cfop);
    void CbxTipoChange();
    void ExibirLotes1Click();
    // Reopening a saved invoice or order by its number and person (reabertura/).
    QPushButton* BtnMdNovo = nullptr;
    void BtnMdNovoClick();
    // Empties every data row of the item grid.
    void LimpaGradeItens();

    // Item panel calculation (src/receipt/painel): costs, sale prices, purchase-unit conversion
    // and the panel helpers. The cost labels are QLabels (hidden work labels where the panel shows
    // no caption); the wholesale work values are texts of the screen.
    QLabel* LblPCompDesc;
    QLabel* LblUltCompra;
    QLabel* LblIpi;
    QLabel* LblIcms;
    QLabel* LblIcmsSub;
    QLabel* LblIcmsFrete;
    QLabel* LblIcmsC01;
    QLabel* LblIcmsC02;
    QLabel* lblICMSC02_A;
    QLabel* LblOutrosImpostos;
    QLabel* LblOutrosImpostos01;
    QLabel* LblCustoFixo;
    QLabel* LblCustoFixo01;
    QLabel* LblPrecoSugerido;
    QLabel* LblPrecoSugerido_A;
    QLabel* LblMarkup;
    QLabel* LblTributacao;
    QLabel* LblReducao;
    QLabel* LblCompraIpi;
    QLabel* LblFabricante;
    QLabel* LblMV;
    QLabel* LblMKV;
    QLabel* LblMA;
    QLabel* LblMKA;
    QLineEdit* EdtPrecoOld;
    QLineEdit* EdtPrecoOld_A;
    QLineEdit* EdtPrecoCompraOld;
    QLineEdit* EdtValorImposto;
    QLineEdit* Edit1; // unit price per sale unit (hidden)
    QLineEdit* EdtvlPIS;
    QLineEdit* EdtvlCOFINS;
    QString LblMargem = QStringLiteral("0"), LblMargem_A = QStringLiteral("0");
    QString LblOutrosImpostos_A = QStringLiteral("0"), LblCustoFixo_A = QStringLiteral("0"), LblMarkup_A = QStringLiteral("0");
    double vAliquota = 0;
    double vAliquotaMVA = 0;
    double Desc_Federal = 0;
    double vauxi_Credito_PIS_COFINS = 0;
    int Linha = 1;              // current grid row
    QStringList vetor, vetor2;  // products of an XML not found and their barcodes (index 1..999)
    // The federal deduction of the product (set by the item entry; unset: the registry's rule).
    std::function<void()> CalculaDescontoFederal;
    // The wholesale-price exit that confirms the item (set by the item entry).
    std::function<void()> EdtPVenda_AExitGancho;

    // The panel's values for the calculation, and writing its results back.
    zv::recebimento::PainelPreco lePainelPreco() const;
    void escrevePainelPreco(const zv::recebimento::PainelPreco& p);
    zv::recebimento::ContextoPreco contextoPreco();
    zv::recebimento::ConversaoCompra leConversao() const;
    void escreveConversao(const zv::recebimento::ConversaoCompra& c);
    // The sale-price calculation in mode Tipo (0..5).
    void CalculaPrecoVenda(int Tipo);
    // Unit price per sale unit and item ICMS base.
    void Calcula_Preco();
    // The item's freight (the line's), other expenses, insurance and money discount.
    void CalculaFrete();
    void RateiaDescontoEmValor();
    // PIS/COFINS totals of the items into EdtvlPIS/EdtvlCOFINS; the sum of the bases.
    zv::Currency calcularTotalPISCOFINS(QList<TItensEntrada>& itens);
    bool HaDescontoItem() const;
    // Panel helpers.
    void CarregaEditsProduto(int linha);
    void limpaEditsProdutos();
    void DesativaEdits();
    void AtivaEdits();
    void MontaUnidades();
    void LocalizaLote();
    void BtnIteLoteClick();
    void SgDadosClick();
    void SgDadosDblClick();
    void preencherProdutoAlterado(int linha, TProdutoAlterado& alterado);
    void NfeProdutosNaoEncontrados();
    void ImportarPelaChave();
    // Handlers of the panel's fields (wired by the item entry).
    void EdtPCompraExit();
    void EdtPVendaExit();
    void EdtQtdNotaExit();
    void EdtQtdEmbalagemExit();
    void EdtPrecoEmbalagemExit();
    void EdtBCIcmsProdutoExit();
    void CbxUnidadeExit();
    void EdtSeguroExit();
    void CbxDescricaoChange() override;
    // The panel's product fields from the registry (a product chosen by its name).
    void carregaProdutoPainel(const TDOMProduto& produto);
    // The current product's registered margins and markups into the panel.
    void BuscaMargensProduto();

    void BtnConfirmarClick() override;
    void BtnCancelarClick() override;
    void CbxNomeChange() override;
    void CbxCdNomeChange() override;

    // Item entry and header: the panel's and the header's handlers (itens/, cabecalho/).
    zv::recebimento::TItemEntradaTela* itemEntrada = nullptr;
    zv::recebimento::TCabecalhoEntradaTela* cabecalhoEntrada = nullptr;
    bool fornecedorHeFabricante = false;
    QLineEdit* EdtPedido = nullptr; // hidden purchase-order reference, emptied when the person changes
    QString Codigos_Selecionados;   // the grid's product codes handed to the purchase-order look-up
    // Rewrites the grid from listaItens (totals, count, the panel cleared); one item into one row.
    void CarregarItensGrid();
    void PreencherItemGrid(const TItensEntrada& item, int linha);
    QStringList CelulasItem(const TItensEntrada& item) const;
    // vAlteracao from the rows' flags; the items' IPI as "0,00".
    void VerificaAlteracao();
    QString SomaIpiItens() const;
    void EdtQtdExit() override;
    void EdtDescontoExit() override;
    void EdtTotalExit() override;
    // Creates the panel's and the header's handlers (at construction).
    void ligaItemECabecalho();

    // Payment with a financial part (pagamento/): the five payment buttons check the receipt and
    // open the payment form TFrmMovCaixaE with their option ("1" BtnAvista, "2" BtnCartao, "3"
    // BtnCheque, "4" BtnAprazo "&Pagamento", "5" BtnPIX); a customer return is saved without one.
    QPushButton* BtnPIX = nullptr;
    void BtnAvistaClick() override;
    void BtnCartaoClick() override;
    void BtnChequeClick() override;
    void BtnAprazoClick() override;
    void BtnPIXClick();
    // The freight bill and ICMS ST payables the freight-bill form collected for this receipt.
    TFinanceiro financeiro;
    // The supplier's NF-e XML the receipt was imported from.
    QString ArquivoXML;

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaCabecalho();
    void montaReabertura();
    void montaPainelItem();
    void ligaEntrada();
    void atualizaUfPessoa();
    // The header's tax fields and the items' sums, for the warnings of both saves.
    zv::recebimento::FiscaisEntrada fiscaisDaTela() const;
    // The typed totals against the items, for the check of both saves.
    zv::recebimento::TotaisEntrada totaisDaTela() const;
    // The product code → grid quantity of the kept items.
    std::map<QString, double> quantidadesGrade() const;
    bool haLucroNegativo();
    bool verificaModeloTela();
    // The payment buttons: the shared check chain (false: stop) and the opening of the form.
    bool confereParaPagamento();
    void abrePagamento(QChar opcao);
    void ligaPagamento();
    void limpaPainelItem();
    void montaPainelCalculo();
    void ligaPainelCalculo();

    zv::recebimento::TLotesTemporarios m_lotes;
    QString m_respostaFrete = QStringLiteral("N");
    QString m_respostaSubstituto = QStringLiteral("N");
};
