#pragma once
#include "platform/core/Currency.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/TipoFrete.h"

#include <QString>

// A supplier (role "F", table Fornecedor). A manufacturer is a supplier whose dsFlag is "S".
class TFornecedor : public TPessoa {
public:
    // Through the person: with an empty natural/legal part (the supplier reads build it so).
    TFornecedor() = default;
    // Code, name and payment terms; the freight code "0" stores "CIF", "1" "FOB", any other text
    // (also one that is not a number) an empty text. No natural/legal part.
    TFornecedor(int codigo, const QString& nome, const QString& formaPagamento, const QString& TipoFreteFornecedor)
        : TPessoa(SemParte{})
    {
        setcodigo(codigo);
        setnome(nome);
        m_formaPagamento = formaPagamento;
        m_TipoFreteFornecedor = zv::dominio::nomeTipoFrete(zv::dominio::codigoTipoFrete(TipoFreteFornecedor));
    }

    ZV_PROPRIEDADE(QString, formaPagamento)
    // The freight code as read ("0", "1"), or its name "CIF"/"FOB" once the rules class converted it.
    ZV_PROPRIEDADE(QString, TipoFreteFornecedor)
    // Largest discounts on this supplier's products for a legal- and a natural-person customer.
    ZV_PROPRIEDADE(zv::Currency, descontoMaximoPessoaJuridica)
    ZV_PROPRIEDADE(zv::Currency, descontoMaximoPessoaFisica)
    ZV_PROPRIEDADE(QString, dsFlag)
};
