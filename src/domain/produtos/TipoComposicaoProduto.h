#pragma once

// How a product is made up; the column tipoComposicao keeps the ordinal.
enum class TTipoComposicaoProduto {
    simples = 0,   // a plain product
    fabricado = 1, // made in the store from the components of its formula
    composto = 2,  // a kit sold as the sum of its components
};
