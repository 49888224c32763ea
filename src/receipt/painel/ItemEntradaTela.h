#pragma once
#include "products/consulta/Cfop.h"
#include "products/consulta/ConsultaProduto.h"
#include "receipt/itens/ItemEntrada.h"

#include <QObject>
#include <optional>

namespace zv::recebimento {

class TTelaEntrada;

// The item panel of the goods-receipt screen at work: a typed code fills the panel from the
// product list, the item fields' exits and keys recalculate the prices, the wholesale price's exit
// confirms the item, and "*" opens the product, CFOP, unit-price and margin look-ups. The rules
// are those of ItemEntrada and TributosItem; the price calculation is the item page's (PaginaItem).
class TItemEntradaTela : public QObject, public zv::cadprodutos::ChamadorConsultaProduto, public zv::cadprodutos::ChamadorCFOP {
    Q_OBJECT
public:
    explicit TItemEntradaTela(TTelaEntrada& tela);

    // Enter in EdtCodigo: resolves the typed code.
    void EdtCodigoKeyPress();
    // "*" in EdtCodigo: the product look-up in its goods-receipt mode.
    void AbreConsultaProdutos();
    // The wholesale price's exit: the item's confirmation. `doFormCodFornecedor`: driven by the
    // supplier-code form (no PIS/COFINS CST check).
    void EdtPVenda_AExit(bool doFormCodFornecedor = false);

    // Exits of the item fields.
    void EdtAliquotaIpiExit();
    void EdtAliquotaIcmsChange();
    void EdtAliquotaIcmsExit();
    void EdtFreteExit();
    void EdtDesc_ItemExit();
    void EdtReducaoIcmsExit();
    void EdtIcmsSub_ProdExit();
    void EdtMargemExit();
    void EdtMargem_AExit();
    void EdtMarkupExit();
    void EdtMarkup_AExit();

    // Stock quantity: the factor it gives, the lock and the recalculation; F6 unlocks it.
    void EdtQtdExit();
    void Liberarocampoquantidade1Click();
    // Entering the PIS/COFINS CST: its proposal; changing it: the SPED credit rules.
    void cbxCST_PIS_COFINSEnter();
    bool cbxCST_PIS_COFINSChange();
    // Ctrl+F2: discount in money or percent.
    void DescontoemRou1Click();
    // The product's margins and markups into the panel.
    void pegaMargensProduto(const ProdutoEntrada& p);
    // Sets Desc_Federal and the PIS/COFINS credit rate for the product in the panel.
    void CalculaDescontoFederal();

    // The product the panel was filled from (none before a code is resolved).
    const std::optional<ProdutoEntrada>& produto() const { return m_produto; }

    // ChamadorConsultaProduto
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;
    // ChamadorCFOP
    void recebeCfop(int tipo, const QString& cdCFOP, const QString& cdSubCFOP, const QString& natureza) override;
    void cancelaCfop(int tipo) override;
    void cfopFechado() override;

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void liga();
    void preencheDoProduto(const ProdutoEntrada& p, ChaveProduto chave);
    void campoSubstituicao();
    void focaRecusa(FocoItem foco);
    void recalcula(int modo);
    bool cfopPreenchido(int minimo) const;
    void travaQuantidade(bool trava);
    // The factor from the stock quantity and the invoice quantity; a factor refused is said and the
    // stock quantity takes the focus (false).
    bool fatorDaQuantidadeDeEstoque();
    // A stock quantity typed after F6 and not yet turned into a factor (still unlocked).
    bool quantidadeDigitada() const;
    void confirmaItem();

    TTelaEntrada& t;
    std::optional<ProdutoEntrada> m_produto;
};

} // namespace zv::recebimento
