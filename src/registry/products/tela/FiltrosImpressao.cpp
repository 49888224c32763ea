/*
 * Picks the SQL that lists a print filter's values and binds its parameters. The query is only
 * prepared here: the caller runs it and reads the name from column 0 and the code from column 1.
 */
#include "products/tela/FiltrosImpressao.h"

#include "platform/db/Consulta.h"
#include "products/comum/OpcoesImpressao.h"

namespace zv::cadprodutos {

bool preparaValoresFiltroImpressao(zv::db::Consulta& q, int filtro)
{
    // By filter: the values' query (name, code).
    static const char* const listas[] = {
        nullptr,
        "SELECT G.nmGrupo AS Nomgrupo, G.cdGrupo AS CodGrupo FROM Grupo G ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo NULLS FIRST",
        "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
        "WHERE P.Ser = :ser AND F.dsFlag = :fabricante ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
        "SELECT P.nmPessoa, P.cdPessoa AS cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
        "WHERE P.Ser = :ser ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
        "SELECT G.nmSubGrupo AS Nomgrupo, G.cdSubGrupo AS CodGrupo FROM SubGrupo G ORDER BY zv_ordem(G.nmSubGrupo), G.cdSubGrupo",
        "SELECT nmTipo AS Nomgrupo, cdCodigo AS CodGrupo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo",
    };
    // Must come before the array is indexed: entry 0 is a null pointer and nothing exists past the
    // last entry. The order of listas has to follow the values of the filter enumerators.
    if (filtro <= OpcoesImpressao::Nenhum || filtro > OpcoesImpressao::PorTipoCliente)
        return false;
    q.prepara(QString::fromUtf8(listas[filtro]));
    // Only these two statements contain :ser, and only the maker's contains :fabricante.
    if (filtro == OpcoesImpressao::PorFabricante || filtro == OpcoesImpressao::PorFornecedor)
        q.param(QStringLiteral("ser"), QStringLiteral("F"));
    if (filtro == OpcoesImpressao::PorFabricante)
        q.param(QStringLiteral("fabricante"), QStringLiteral("S"));
    return true;
}

} // namespace zv::cadprodutos
