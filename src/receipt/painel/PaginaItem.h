#pragma once
#include "domain/entrada/ItensEntrada.h"
#include "receipt/entrada/PaginaEntrada.h"

#include <functional>
#include <optional>

class QWidget;
class TDOMProduto;
class TProdutoAlterado;

namespace zv::recebimento {

struct ContextoPreco;
struct PainelPreco;
struct ConversaoCompra;

// The item page of the goods-receipt screen: the boxes "Item" (PnlItem) and "Custos e preços do
// item" (PnlCustos), the panel filled from a product or a grid row and cleared, the unit and batch
// lists, the purchase-unit conversion and the price calculation (the binder between the panel's
// controls and the widget-free CalculoPreco), and the item the panel forms. Its keys, exits and the
// item's confirmation are TItemEntradaTela's.
class PaginaItem : public PaginaEntrada {
public:
    explicit PaginaItem(TTelaEntrada& tela);

    void monta() override;
    bool saida(QObject* alvo) override;
    QWidget* painelItem() const { return m_item; }
    QWidget* painelCustos() const { return m_custos; }

    // The product's ICMS sale rate, the MVA of the ST, the federal deduction and the PIS/COFINS
    // credit rate of the product in the panel.
    double vAliquota = 0;
    double vAliquotaMVA = 0;
    double Desc_Federal = 0;
    double vauxi_Credito_PIS_COFINS = 0;
    // The calculation's work values the panel does not show: the margins in money, the wholesale
    // side's other taxes, fixed cost and markup.
    struct Trabalho {
        double margem = 0, margemAtacado = 0, outrosImpostosAtacado = 0, custoFixoAtacado = 0, markupAtacado = 0;
    } trabalho;
    // A work value as the calculation reads it: every decimal it holds (at least two), so it reads
    // back as the same number.
    static QString textoTrabalho(double v);
    // The federal deduction of the product (set by the item entry; unset: none).
    std::function<void()> CalculaDescontoFederal;
    // The wholesale price's exit that confirms the item (set by the item entry).
    std::function<void()> EdtPVenda_AExitGancho;

    // Builds one item from the panel (none when refused, with its message).
    std::optional<TItensEntrada> criarItemEntrada(int tipo);
    // The PIS/COFINS CST list and its default for the kind.
    void MontaCSTPisCofins();
    // The item CFOP, when valid, becomes the header CFOP.
    void EdtCFOProdutoExit();
    // A typed batch not registered for the product: registered by the save (Yes) or cleared (No).
    void CbLoteExit();

    // The panel's values for the calculation, and writing its results back.
    PainelPreco lePainelPreco() const;
    void escrevePainelPreco(const PainelPreco& p);
    ContextoPreco contextoPreco();
    ConversaoCompra leConversao() const;
    void escreveConversao(const ConversaoCompra& c);
    // The sale-price calculation in mode Tipo (0..5).
    void CalculaPrecoVenda(int Tipo);
    // Unit price per sale unit and item ICMS base.
    void Calcula_Preco();
    // The stock quantity and unit price from the purchase boxes as they stand (ConversaoCompra's
    // atualizaQuantidade), for a typed line with a product: every exit of those boxes and the line's
    // confirmation run it; otherwise Calcula_Preco alone.
    void atualizaQuantidade();
    // The item's freight (the line's), other expenses, insurance and money discount.
    void CalculaFrete();
    void RateiaDescontoEmValor();
    // PIS/COFINS totals of the items into EdtvlPIS/EdtvlCOFINS; the sum of the bases.
    zv::Currency calcularTotalPISCOFINS(QList<TItensEntrada>& itens);
    bool HaDescontoItem() const;

    // Panel helpers.
    void CarregaEditsProduto(int linha);
    void limpaEditsProdutos();
    // Every field of the panel back to its empty value.
    void limpaPainelItem();
    void DesativaEdits();
    void AtivaEdits();
    void MontaUnidades();
    void LocalizaLote();
    void BtnIteLoteClick();
    void preencherProdutoAlterado(int linha, TProdutoAlterado& alterado);
    // Handlers of the panel's fields (wired by the item entry).
    void EdtPCompraExit();
    void EdtPVendaExit();
    // `soNormaliza`: a stock quantity typed first waits for this one; the caller works out the factor.
    void EdtQtdNotaExit(bool soNormaliza = false);
    void EdtQtdEmbalagemExit();
    void EdtPrecoEmbalagemExit();
    void EdtBCIcmsProdutoExit();
    void CbxUnidadeExit();
    void EdtSeguroExit();
    // A product chosen by its name in the base form's list.
    void CbxDescricaoChange();
    // The panel's product fields from the registry (a product chosen by its name).
    void carregaProdutoPainel(const TDOMProduto& produto);
    // The current product's registered margins and markups into the panel.
    void BuscaMargensProduto();

private:
    void montaPainelItem();
    void montaPainelCalculo();

    QWidget* m_item = nullptr;
    QWidget* m_custos = nullptr;
};

} // namespace zv::recebimento
