/*
 * Supplies the search dialog with the years for its combo box and with the matching lists.
 * Conditions are added to a fixed statement, and their values are bound under the same flags.
 */
#include "sales/escolar/ConsultasEscolares.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

namespace zv::vendas::escolar {

QStringList anosListas(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT zv_ano(Ano) AS ano FROM ListaEscolar WHERE Ano IS NOT NULL ORDER BY 1 NULLS FIRST"));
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
    // A blank year adds neither condition nor value; " 2024 " is trimmed and bound as the number
    // 2024.
    const bool comAno = !ano.trimmed().isEmpty();
    const bool comTexto = porEscola && !texto.isEmpty();
    const auto escola = zv::db::filtroTexto(QStringLiteral("E.dsEscola"), QStringLiteral("dsEscola"), texto, zv::db::Busca::Contem);
    if (comAno)
        sql += QStringLiteral(" AND zv_ano(L.Ano) = :ano");
    if (comTexto)
        sql += QStringLiteral(" AND ") + escola.sql;
    sql += QStringLiteral(" ORDER BY zv_ano(L.Ano) DESC NULLS LAST, zv_ordem(E.dsEscola), E.cdEscola, zv_ordem(S.dsSerie), S.cdSerie, L.cdLista");
    zv::db::Consulta q(db, sql);
    if (comAno)
        q.param(QStringLiteral("ano"), ano.trimmed().toInt());
    // The filter's SQL holds its own placeholder, so text and binding must depend on the same
    // flag.
    if (comTexto)
        escola.vincula(q);
    q.executa();
    // The executed query is moved out of the local wrapper, ready for the model.
    return std::move(q.query());
}

} // namespace zv::vendas::escolar
