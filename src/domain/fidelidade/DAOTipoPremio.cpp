/*
 * Reads prize value types from TipoValorPremio by key, by description or as a whole list. The two
 * single lookups report a miss differently: the one by key gives a default object, the one by
 * description gives nullopt.
 */
#include "domain/fidelidade/DAOTipoPremio.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

TTipoPremio tipoPremioDaLinha(const Consulta& q)
{
    TTipoPremio t;
    t.setidTipo(q.valor(QStringLiteral("idTipo")).toInt());
    t.setdsTipo(texto(q.valor(QStringLiteral("dsTipo"))));
    return t;
}

} // namespace

TTipoPremio TDAOTipoPremio::GetTipoPremio(int idTipo)
{
    Consulta q(conexao(), QStringLiteral("SELECT idTipo, dsTipo FROM TipoValorPremio WHERE idTipo = :idTipo"));
    q.executa({{"idTipo", idTipo}});
    return q.proxima() ? tipoPremioDaLinha(q) : TTipoPremio();
}

std::optional<TTipoPremio> TDAOTipoPremio::GetTipoPremio(const QString& dsTipo)
{
    Consulta q(conexao(), QStringLiteral("SELECT idTipo, dsTipo FROM TipoValorPremio WHERE dsTipo = :dsTipo"));
    q.executa({{"dsTipo", dsTipo}});
    if (!q.proxima())
        return std::nullopt;
    return tipoPremioDaLinha(q);
}

QList<TTipoPremio> TDAOTipoPremio::GetTiposPremios()
{
    // Reads just the keys in display order; GetTipoPremio then loads each type with a query of its
    // own, so the list costs one query more than it has rows.
    Consulta q(conexao(), QStringLiteral("SELECT idTipo FROM TipoValorPremio ORDER BY zv_ordem(dsTipo), idTipo"));
    q.executa();
    QList<TTipoPremio> tipos;
    while (q.proxima())
        tipos.append(GetTipoPremio(q.valor(0).toInt()));
    return tipos;
}
