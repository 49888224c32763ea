#pragma once
#include "platform/core/Propriedade.h"

#include <QList>
#include <QString>

// Vehicle data of one received item (the NF-e item group veicProd), all texts as read from the
// XML. Stored in table IteVeiculo, one row per vehicle, identified by product and chassis.
class TVeiculo {
public:
    TVeiculo() = default;

    ZV_PROPRIEDADE(QString, cdProduto)    // the store's own product code of the item
    ZV_PROPRIEDADE(QString, tpOp)         // operation type
    ZV_PROPRIEDADE(QString, chassi)
    ZV_PROPRIEDADE(QString, cCor)         // manufacturer's colour code
    ZV_PROPRIEDADE(QString, xCor)         // colour description
    ZV_PROPRIEDADE(QString, pot)          // engine power (CV)
    ZV_PROPRIEDADE(QString, cilin)        // cylinder capacity
    ZV_PROPRIEDADE(QString, pesoL)
    ZV_PROPRIEDADE(QString, pesoB)
    ZV_PROPRIEDADE(QString, nSerie)
    ZV_PROPRIEDADE(QString, tpComb)       // fuel type code, 1 to 18
    ZV_PROPRIEDADE(QString, nMotor)
    ZV_PROPRIEDADE(QString, CMT)          // maximum traction capacity
    ZV_PROPRIEDADE(QString, dist)         // wheelbase
    ZV_PROPRIEDADE(QString, anoMod)
    ZV_PROPRIEDADE(QString, anoFab)
    ZV_PROPRIEDADE(QString, tpPint)       // paint type
    ZV_PROPRIEDADE(QString, tpVeic)
    ZV_PROPRIEDADE(QString, espVeic)      // vehicle kind code, 1 to 6
    ZV_PROPRIEDADE(QString, VIN)
    ZV_PROPRIEDADE(QString, condVeic)
    ZV_PROPRIEDADE(QString, cMod)         // RENAVAM model code
    ZV_PROPRIEDADE(QString, cCorDENATRAN) // traffic-authority colour code, 1 to 16
    ZV_PROPRIEDADE(QString, lota)         // passenger capacity
    ZV_PROPRIEDADE(QString, tpRest)       // restriction

public:
    // Stores each vehicle of the list, in list order, replacing the row of the same product and
    // chassis (nfDeVenda empty). Joins the caller's transaction; a database error reaches the caller.
    static bool salvarVeiculo(const QList<TVeiculo>& listaVeic);
    // The descriptive text of the vehicle that goes into the product's details text (dsEspecificacao): chassis,
    // engine, kind, capacity, power, colour, years, RENAVAM code and fuel, lines ended by CR LF.
    // Raises zv::Erro when the kind, colour or fuel code is not a whole number.
    static QString retornarObservacaoVeiculo(const TVeiculo& veic);
};
