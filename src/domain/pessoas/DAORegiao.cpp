/*
 * Reads one region by its code over the domain's connection, answering an empty optional, rather
 * than a blank region, when no row has that code.
 */
#include "domain/pessoas/DAORegiao.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

std::optional<TRegiao> TDaoRegiao::GetRegiao(int cdRegiao)
{
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT cdRegiao, dsRegiao FROM Regiao WHERE cdRegiao = :cdRegiao"));
    q.executa({{"cdRegiao", cdRegiao}});
    if (!q.proxima())
        return std::nullopt;
    TRegiao r;
    r.setcdRegiao(q.valor(QStringLiteral("cdRegiao")).toInt());
    r.setdsRegiao(texto(q.valor(QStringLiteral("dsRegiao"))));
    return r;
}
