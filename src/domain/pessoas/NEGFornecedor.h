#pragma once
#include "domain/pessoas/DAOFornecedor.h"

#include <QString>

// Rules of suppliers: forward to TDAOFornecedor; the two reads answer the freight by its name.
class TNEGFornecedor {
public:
    static TFornecedor getFornecedor(int codigoProduto) { return comNomeFrete(TDAOFornecedor::getFornecedor(codigoProduto)); }
    static TFornecedor getFornecedorPorCodigo(int codigoFornecedor)
    {
        return comNomeFrete(TDAOFornecedor::getFornecedorPorCodigo(codigoFornecedor));
    }
    static double GetLimiteDescontoFornecedor(int cdCliente, int cdProduto)
    {
        return TDAOFornecedor::GetLimiteDescontoFornecedor(cdCliente, cdProduto);
    }
    // The supplier read back as stored: its freight code is not converted.
    static TFornecedor inserirFornecedor(const TFornecedor& fornecedor) { return TDAOFornecedor::inserirFornecedor(fornecedor); }
    // "CIF" for 0, "FOB" for 1, empty for -1 or any other code.
    static QString getTipoFreteFornecedor(int TipoFreteFornecedor) { return zv::dominio::nomeTipoFrete(TipoFreteFornecedor); }

private:
    static TFornecedor comNomeFrete(TFornecedor f)
    {
        f.setTipoFreteFornecedor(getTipoFreteFornecedor(zv::dominio::codigoTipoFrete(f.TipoFreteFornecedor())));
        return f;
    }
};
