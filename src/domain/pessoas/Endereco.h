/*
 * Carries one address between the data access, the rules and their callers as plain values, with
 * no checks of its own; TNEGEndereco::ValidaCamposEndereco tests the required fields.
 */
#pragma once
#include "platform/core/Propriedade.h"

#include <QString>

// An address: the main one of a person (table Endereco) or a delivery address (EnderecoEntrega,
// with the recipient's name, phone, document and app order number).
class TEndereco {
public:
    TEndereco() = default;
    // The municipality, city and district codes are all int, so swapping them compiles without a
    // warning: cdMunicipio comes before nrNumero, cdCidade and cdBairro after it. The delivery
    // fee, recipient data, reference point and app order number are not set here and need their
    // setters.
    TEndereco(int cdPessoa, const QString& nmLogradouro, const QString& dsComplemento, const QString& dsCep,
              const QString& dsBairro, const QString& dsCidade, int cdMunicipio, const QString& nrNumero,
              int cdCidade, int cdBairro, const QString& dsUF)
        : m_dsCidade(dsCidade), m_cdMunicipio(cdMunicipio), m_nmLogradouro(nmLogradouro), m_nrNumero(nrNumero),
          m_dsBairro(dsBairro), m_cdCidade(cdCidade), m_dsCep(dsCep), m_cdBairro(cdBairro), m_cdPessoa(cdPessoa),
          m_dsComplemento(dsComplemento), m_dsUF(dsUF)
    {
    }

    // Each line yields a reader and a setter, as in dsCidade() and setdsCidade(), over the m_
    // field the constructor fills.
    ZV_PROPRIEDADE(QString, dsCidade)
    ZV_PROPRIEDADE(int, cdMunicipio)
    ZV_PROPRIEDADE(QString, nmLogradouro)
    ZV_PROPRIEDADE(QString, nrNumero)
    ZV_PROPRIEDADE(QString, dsBairro)
    ZV_PROPRIEDADE(int, cdCidade)
    ZV_PROPRIEDADE(QString, dsCep)
    ZV_PROPRIEDADE(int, cdBairro)
    ZV_PROPRIEDADE(int, cdPessoa)
    ZV_PROPRIEDADE(QString, dsComplemento)
    ZV_PROPRIEDADE(QString, dsUF)
    ZV_PROPRIEDADE(double, taxaEntrega)
    ZV_PROPRIEDADE(QString, nomePessoa)
    ZV_PROPRIEDADE(QString, telefone)
    ZV_PROPRIEDADE(QString, pontoDeReferencia)
    ZV_PROPRIEDADE(int, nrPedidoApp)
    ZV_PROPRIEDADE(QString, CpfCnpj)
};
