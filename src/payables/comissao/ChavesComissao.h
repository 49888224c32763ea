#pragma once

namespace zv::pagar {

// The installation switches of the commission screen and its reports. Each lists installations
// (by CNPJ or by the company flag Campo_19) in Quillon.ini, section [COMISSAO], one key per switch:
//   FiltroFormaPagamento  (CNPJ)  page 1 shows the payment-form filter
//   LayoutPorGrupo        (flag)  page 4 offers the per-group layout (CbxKeldor)
//   CarteiraClientes      (flag)  page 3 lists the customer portfolio
//   VendasOficina         (flag)  workshop-order sales are kept in the sales lists
//   VendasOficinaVendedor (CNPJ)  the same, on the salesperson page only
//   ComissaoItemOficina   (flag)  the workshop list takes the item's stored commission
//   PedidosImpressos      (flag)  the workshop list takes printed orders ("S") only
//   Extrato               (CNPJ)  the group page's detailed run ends with the statement
struct ChavesComissao {
    bool filtroFormaPagamento = false;
    bool layoutPorGrupo = false;
    bool carteiraClientes = false;
    bool vendasOficinaMantidas = false;
    bool vendasOficinaMantidasVendedor = false; // page 4: either switch keeps them
    bool comissaoItemOficina = false;
    bool soPedidosImpressos = false;
    bool extrato = false;

    // The switches of the running installation (login state and configuration).
    static ChavesComissao daInstalacao();
};

} // namespace zv::pagar
