#include "fiscal/nfe/NotasEmitidas.h"

#include "platform/db/Consulta.h"

namespace zv::fiscal {

QString situacaoNota(const NotaEmitida& nota)
{
    if (nota.cancelada)
        return QStringLiteral("Cancelada");
    return nota.protocolo.isEmpty() ? QStringLiteral("Pendente") : QStringLiteral("Autorizada");
}

std::vector<NotaEmitida> notasEmitidas(const QSqlDatabase& db, const QDate& de, const QDate& ate, bool soPendentes)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT L.dsLancamento, L.dtEmissao, L.dsModelo, L.dsSerie, P.nmPessoa, L.vlValor, L.nrChvAcesso, L.nrProtocolo, "
        "L.dsCancelado FROM Lancto L LEFT JOIN Pessoa P ON P.cdPessoa = L.cdPessoa "
        "WHERE COALESCE(L.nrChvAcesso, '') <> '' AND L.dtEmissao >= :de AND L.dtEmissao < :depois "
        "AND (:pendentes = 0 OR (COALESCE(L.nrProtocolo, '') = '' AND L.dsCancelado IS NULL)) "
        "ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento"));
    q.param(QStringLiteral("de"), de).param(QStringLiteral("depois"), ate.addDays(1)).param(QStringLiteral("pendentes"), soPendentes ? 1 : 0);
    q.executa();
    std::vector<NotaEmitida> notas;
    while (q.proxima()) {
        NotaEmitida n;
        n.lancamento = q.valor(0).toString().trimmed();
        n.emissao = zv::db::momentoDe(q.valor(1)).date();
        n.modelo = q.valor(2).toString().trimmed();
        n.serie = q.valor(3).toString().trimmed();
        n.pessoa = q.valor(4).toString().trimmed();
        n.valor = zv::Currency::deVariant(q.valor(5));
        n.chave = q.valor(6).toString().trimmed();
        n.protocolo = q.valor(7).toString().trimmed();
        n.cancelada = !q.valor(8).isNull();
        notas.push_back(std::move(n));
    }
    return notas;
}

} // namespace zv::fiscal
