#pragma once
#include "purchasing/orders/pedido/TelaPedido.h"

#include <QList>

namespace zv::compras {
class PaginaPedido;
class PaginaFornecedor;
class PaginaProdutos;
} // namespace zv::compras

// "Pedido de Compra": buyers write an order to a supplier, change it, record arrivals (all at once
// or item by item), delete it and print it. The page "&Produtos" also lists candidate products with
// their recent sales and a suggested quantity. The saves go through TDAOPedidoCompra; a failed save
// keeps what was typed so the buyer can retry.
//
// The screen is a coordinator of its pages (orders/pedido/): it builds the header and the buttons,
// creates each page once (pgFornecedor, pgProdutos), keeps the record state (mode, the order as
// loaded, the items), loads, saves, settles and deletes the order, and hands every other field's
// exit and key to the page that owns it.
class TFrmPedCompra : public zv::compras::TelaPedido {
    Q_OBJECT
public:
    explicit TFrmPedCompra(QWidget* parent = nullptr);
    QSize sizeHint() const override;

    // The pages.
    zv::compras::PaginaFornecedor* pgFornecedor = nullptr;
    zv::compras::PaginaProdutos* pgProdutos = nullptr;
    QList<zv::compras::PaginaPedido*> paginas() const;

    // The record's actions (the buttons call them; tests too).
    void BtnConfirmarClick();
    void BtnChequeClick();
    void BtnCartaoClick();
    void BtnAprazoClick();
    void BtnMdImprimirClick();
    void BtnCancelarClick();
    void EdtLanctoExit();
    void LimpaCampos();
    void RgTipoClick();

    // The pages' handlers, by their names (tests drive them).
    void EdtCodigoExit();
    void EdtReferExit();
    void EdtQtdChegadaExit();
    void SgDadosDblClick(int linha);
    void BtnAvistaClick();
    void ProcuraVendas1Click();
    void SGPesquisaDblClick();

    // The printing of the order (priced or packing list) after a save or from "&Romaneio".
    void ImprimeOrcamento(int nrLancto, bool romaneio);

    // zv::cadprodutos::ChamadorConsultaProduto
    void recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) override;
    void cancelaConsulta() override;
    void saiConsulta() override;
    void consultaFechada() override;

    void aplicaBotoes() override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void UltimoLancamento();
    bool grava(); // true when saved
    int operador() const;
};
