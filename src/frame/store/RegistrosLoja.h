#pragma once
#include "platform/core/Currency.h"

#include <QDateTime>
#include <QList>
#include <QString>

// Plain records that the store-settings classes fill. The frame sits below the domain layer, so
// the look-ups answer these values and the domain builds its entities from them.

// One entry of a look-up list: customers, manufacturers, employees, groups, subgroups, products
// and carriers.
struct TCodigoNome {
    int codigo = 0;
    QString nome;
};

// One supplier (or creditor) of the supplier look-ups.
struct TDadosFornecedor {
    int codigo = 0;
    QString nome;
    QString dsFormaPagamento;
    QString TipoFreteFornecedor;
};

// The company address of the configuration row.
struct TDadosEndereco {
    QString nmLogradouro;
    QString dsComplemento;
    QString dsCep;
    QString dsBairro;
    QString dsCidade;
    QString dsUF;
    int cdMunicipio = 0;
    int cdCidade = 0;
    QString nrNumero;
};

