#pragma once
#include "platform/core/Propriedade.h"

#include <QDateTime>
#include <QString>

// The documents of a person: the natural-person half (P_Fisica) or the legal-person half
// (P_Juridica); the half that does not apply stays empty.
class TPessoaFisicaJuridica {
    ZV_PROPRIEDADE(QString, nmContato)
    ZV_PROPRIEDADE(QString, dsInscricaoEstadual)
    ZV_PROPRIEDADE(QString, dsTelefContato)
    ZV_PROPRIEDADE(QString, nmRazao)
    ZV_PROPRIEDADE(QString, dsNaturalidade)
    ZV_PROPRIEDADE(QDateTime, dtNascimento)
    ZV_PROPRIEDADE(QString, dsCPF)
    ZV_PROPRIEDADE(QString, dsRamalContato)
    ZV_PROPRIEDADE(QString, dsIdentidade)
    ZV_PROPRIEDADE(QString, CGC)
};
