#include "receipt/conferencia/ItensConferencia.h"

#include "domain/documentos/OrdemItem.h"
#include "platform/db/Consulta.h"

#include <QStringList>

namespace zv::recebimento {

std::vector<ItemConferencia> itensConferencia(const QSqlDatabase& db, const QString& lancamento)
{
    const QStringList tipos = {QStringLiteral("C"), QStringLiteral("D"), QStringLiteral("G"), QStringLiteral("P"),
                               QStringLiteral("O"), QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("Q")};
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT F.nmPessoa, I.cdProduto, P.nmProduto, I.nrQtd FROM IteLcto I "
        "JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
        "LEFT JOIN Pessoa F ON F.cdPessoa = L.cdPessoa LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE L.dsLancamento = :lancamento AND L.dsStatus ") + zv::db::marcasIn(QStringLiteral("tipo"), tipos.size())
        + QStringLiteral(" AND I.dsCancelado IS NULL ORDER BY zv_ordem(F.nmPessoa), L.cdPessoa, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I"))
                               + QStringLiteral(", I.cdProduto NULLS FIRST"));
    q.param(QStringLiteral("lancamento"), lancamento.trimmed()).paramLista(QStringLiteral("tipo"), tipos).executa();
    std::vector<ItemConferencia> itens;
    while (q.proxima())
        itens.push_back({q.valor(0).toString().trimmed(), q.valor(1).toInt(), q.valor(2).toString().trimmed(), q.valor(3).toDouble()});
    return itens;
}

} // namespace zv::recebimento
