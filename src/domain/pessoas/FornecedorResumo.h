#pragma once
#include "platform/core/Propriedade.h"
#include "domain/pessoas/TipoFrete.h"

#include <QString>

// The short supplier record of the store-settings lists (no person behind it).
class TFornecedorResumo {
public:
    TFornecedorResumo() = default;
    // The freight code "0" stores "CIF", "1" "FOB", any other text an empty text.
    TFornecedorResumo(int codigo, const QString& nome, const QString& formaPagamento, const QString& TipoFreteFornecedor)
        : m_codigo(codigo), m_nome(nome), m_formaPagamento(formaPagamento),
          m_TipoFreteFornecedor(zv::dominio::nomeTipoFrete(zv::dominio::codigoTipoFrete(TipoFreteFornecedor)))
    {
    }

    ZV_PROPRIEDADE(int, codigo)
    ZV_PROPRIEDADE(QString, nome)
    ZV_PROPRIEDADE(QString, formaPagamento)
    ZV_PROPRIEDADE(QString, TipoFreteFornecedor)
};
