#pragma once
#include "domain/pessoas/Fornecedor.h"

// Data access of suppliers (Fornecedor with its person, documents and main address).
class TDAOFornecedor {
public:
    // The supplier of a product: code, name, payment terms, freight code as read and the discount
    // limits. Raises "Fornecedor não encontrado!" when the product has none.
    static TFornecedor getFornecedor(int codigoProduto);
    // A supplier by its code, with documents and main address; the freight code as read.
    // Raises "Fornecedor não encontrado!" when no supplier has that code.
    static TFornecedor getFornecedorPorCodigo(int codigoFornecedor);
    // The largest discount percentage on the product for the customer: the supplier's limit for
    // the customer's legal form; 100 (no limit) when it is missing, zero or negative.
    static double GetLimiteDescontoFornecedor(int cdCliente, int cdProduto);
    // Stores a new supplier (person, supplier row, natural or legal part, main address) in one
    // transaction and reads it back. A failed insert is rolled back without a message; the read
    // then raises "Fornecedor não encontrado!".
    static TFornecedor inserirFornecedor(const TFornecedor& fornecedor);
};
