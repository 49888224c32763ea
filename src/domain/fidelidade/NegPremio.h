#pragma once
#include "domain/comum/Dominio.h"
#include "domain/fidelidade/DaoPremio.h"

// Rules of the loyalty prizes: forward to TDaoPremio (most raising a failure again with its own
// message); a prize is validated before it is written.
class TNegPremio {
public:
    static TPremio getPremio(int idPremio)
    {
        return zv::dominio::comMotivo(QString(), [&] { return TDaoPremio::getPremio(idPremio); });
    }
    static QList<TPremio> getPremios(const TCliente& Cliente)
    {
        return zv::dominio::comMotivo(QString(), [&] { return TDaoPremio::getPremios(Cliente); });
    }
    static QList<TPremio> getPremios()
    {
        return zv::dominio::comMotivo(QString(), [] { return TDaoPremio::getPremios(); });
    }
    static QList<TPremio> getPremiosAtivos() { return TDaoPremio::getPremiosAtivos(); }
    static TPremio GetPremioZerarPontuacao()
    {
        return zv::dominio::comMotivo(QString(), [] { return TDaoPremio::GetPremioZerarPontuacao(); });
    }
    static ConsultaPreparada getQueryPremio(int idPremio, const QString& dsPremio)
    {
        return TDaoPremio::getQueryPremio(idPremio, dsPremio);
    }
    // Validates, then inserts.
    static void SalvaPremio(const TPremio& premio);
    // Validates, then stores the prize under the key given.
    static void AtualizaPremio(int idPremio, const TPremio& premio);
    static void ExcuirPremio(int idPremio)
    {
        zv::dominio::comMotivo(QString(), [&] { TDaoPremio::ExcuirPremio(idPremio); });
    }
    static bool VerificaSeClienteFoiContempladoFidelidade(const TCliente& Cliente)
    {
        return TDaoPremio::VerificaSeClienteFoiContempladoFidelidade(Cliente);
    }
    // Raises the first rule the prize breaks: a description and a type (a type without a key is
    // none), points other than 0, and a value: without a product above 0; with a product of a "%"
    // type above 0; with a product of any other type not 0 (its value comes from the product).
    static void ValidaCamposPremio(const TPremio& premio);
};
