#pragma once
#include "frame/forms/TelaMdi.h"
#include "products/consulta/ConsultaProduto.h"
#include "purchasing/orders/ItensPedido.h"
#include "purchasing/orders/pedido/ApoioPedido.h"
#include "purchasing/orders/pedido/ControlesPedido.h"

#include <optional>

class QCheckBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTabWidget;
class TGrupoOpcoes;

namespace zv::compras {

struct ProdutoPedido;

// The purchase-order screen as its pages reach it: the header, the buttons, every page's controls
// (the structs of ControlesPedido.h) and the record state they share. TFrmPedCompra derives from
// it; a page includes this header, never the screen's, so no two units include each other.
class TelaPedido : public TTelaMdi,
                   public zv::cadprodutos::ChamadorConsultaProduto,
                   public ControlesFornecedor,
                   public ControlesItensPedido,
                   public ControlesPesquisa,
                   protected ApoioPedido {
public:
    using TTelaMdi::TTelaMdi;

    // Header.
    TGrupoOpcoes* RgTipo;
    QLineEdit* EdtLancto;
    QLineEdit* EdtOperador;
    QDateEdit* DtLancto;
    QDateEdit* DtChegada;
    QTabWidget* PageControl;
    // Print options.
    QCheckBox* CkbDtSaida;
    QCheckBox* CkbPrevisao;
    TGrupoOpcoes* rgReferencia;
    // Buttons.
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;
    QPushButton* BtnAprazo;  // "&Excluir"
    QPushButton* BtnCheque;  // "Baixa Total"
    QPushButton* BtnCartao;  // "Baixa &Parcial"
    QPushButton* BtnMdImprimir; // "&Romaneio"
    QPushButton* SBF5;
    QPushButton* BtnSair;

    bool modoLivros() const { return m_livros; }
    const ItensPedido& itens() const { return m_itens; }

    // The buttons of the record's mode ("&Alterar / Consultar" opens the settling and deleting ones).
    virtual void aplicaBotoes() = 0;

    // The product's figures above the item entry and its quantity on open service orders ("OS");
    // without a product, every figure reset (prices and quantities zero, supplier "____").
    void mostraRotulosProduto(const ProdutoPedido* produto, double aChegar, double os);

    // The record state the pages share.
    ItensPedido m_itens;
    std::optional<TPedidoCompra> m_carregado; // the order as loaded (mode "&Alterar / Consultar")
    QDate m_chegadaMostrada; // the date shown for a loaded order stored without an expected arrival
    bool m_livros = false;
    int m_casasPreco = 2;
    int m_linhasVazias = 0; // blank rows a deletion leaves at the grid's end (its row count stays)
};

} // namespace zv::compras
