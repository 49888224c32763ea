#include "sales/escolar/ConsultasEscolares.h"

#include "platform/db/Consulta.h"

namespace zv::vendas::escolar {

QStringList anosListas(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT zv_ano(Ano) AS ano FROM ListaEscolar WHERE Ano IS NOT NULL ORDER BY 1"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

QSqlQuery consultaListas(const QSqlDatabase& db, const QString& ano, bool porEscola, const QString& texto)
{
    QString sql = QStringLiteral(
        "SELECT L.cdLista AS CdLista, zv_ano(L.Ano) AS Ano, E.dsEscola AS DsEscola, S.dsSerie, E.cdEscola, S.cdSerie "
        "FROM ListaEscolar L JOIN Escola E ON E.cdEscola = L.cdEscola JOIN SerieEscolar S ON S.cdSerie = L.cdSerie WHERE 1 = 1");
    const bool comAno = !ano.trimmed().isEmpty();
    const bool comTexto = porEscola && !texto.isEmpty();
    if (comAno)
        sql += QStringLiteral(" AND zv_ano(L.Ano) = :ano");
    if (comTexto)
        sql += QStringLiteral(" AND zv_fold(E.dsEscola) LIKE zv_fold(:dsEscola)");
    sql += QStringLiteral(" ORDER BY zv_ano(L.Ano) DESC, zv_ordem(E.dsEscola), zv_ordem(S.dsSerie), L.cdLista");
    zv::db::Consulta q(db, sql);
    if (comAno)
        q.param(QStringLiteral("ano"), ano.trimmed().toInt());
    if (comTexto)
        q.param(QStringLiteral("dsEscola"), QLatin1Char('%') + texto + QLatin1Char('%'));
    q.executa();
    return std::move(q.query());
}

} // namespace zv::vendas::escolar
