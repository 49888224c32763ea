#pragma once
#include "domain/comum/Dominio.h"
#include "domain/pessoas/DaoFator.h"

#include <optional>

// Rules of the loyalty factors: forward to TDaoFator, raising a failure again with its own message.
class TNegFator {
public:
    static void SalvaFator(const TFator& Fator)
    {
        zv::dominio::comMotivo(QString(), [&] { TDaoFator::SalvaFator(Fator); });
    }
    static void AtualizaFator(int idFator, const TFator& Fator)
    {
        zv::dominio::comMotivo(QString(), [&] { TDaoFator::AtualizaFator(idFator, Fator); });
    }
    static void ExcuirFator(int idFator)
    {
        zv::dominio::comMotivo(QString(), [&] { TDaoFator::ExcuirFator(idFator); });
    }
    // None for a key of 0 or below, without reading; otherwise the data-access read (a key
    // without a row gives a factor with 0 and empty fields).
    static std::optional<TFator> getFator(int idFator)
    {
        if (idFator <= 0)
            return std::nullopt;
        return zv::dominio::comMotivo(QString(), [&] { return TDaoFator::getFator(idFator); });
    }
    static QList<TFator> getFatores()
    {
        return zv::dominio::comMotivo(QString(), [] { return TDaoFator::getFatores(); });
    }
    static ConsultaPreparada getQueryFator(int idFator, const QString& dsFator)
    {
        return TDaoFator::getQueryFator(idFator, dsFator);
    }
};
