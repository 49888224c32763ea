/*
 * Stores, searches and deletes the factors of table Fator. The writes take the domain's connection
 * themselves and run inside comMotivo; the delete also opens a transaction, because its check and
 * its removal belong together. The list is built by reading codes and loading each factor through
 * getFator, whereas the search only prepares a statement and returns it to the caller.
 */
#include "domain/pessoas/DaoFator.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

// The code held by the object is not among the inserted columns, so a value set there has no
// effect on the new row.
void TDaoFator::SalvaFator(const TFator& Fator)
{
    zv::dominio::comMotivo(QString(), [&] {
        zv::dominio::grava(QStringLiteral("INSERT INTO Fator (dsFator, vlFator, diasExpiracao) "
                                          "VALUES (:dsFator, :vlFator, :diasExpiracao)"),
                           {{"dsFator", Fator.dsFator()},
                            {"vlFator", Fator.vlFator().paraVariant()},
                            {"diasExpiracao", Fator.diasExpiracao()}});
    });
}

// The row is chosen by the idFator argument; the code inside the object is not looked at.
void TDaoFator::AtualizaFator(int idFator, const TFator& Fator)
{
    zv::dominio::comMotivo(QString(), [&] {
        zv::dominio::grava(QStringLiteral("UPDATE Fator SET dsFator = :dsFator, vlFator = :vlFator, "
                                          "diasExpiracao = :diasExpiracao WHERE idFator = :idFator"),
                           {{"dsFator", Fator.dsFator()},
                            {"vlFator", Fator.vlFator().paraVariant()},
                            {"diasExpiracao", Fator.diasExpiracao()},
                            {"idFator", idFator}});
    });
}

void TDaoFator::ExcuirFator(int idFator)
{
    zv::dominio::comMotivo(QString(), [&] {
        const QSqlDatabase db = conexao();
        // The transaction must begin before the reference check and be confirmed only after the
        // delete. If the check throws, neither the delete nor the confirmation is reached.
        zv::db::Transacao t(db);
        // Customers who joined the factor keep it.
        zv::db::exigeSemReferencias(db, QStringLiteral("Fator"), {{QStringLiteral("idFator"), idFator}});
        zv::db::executa(db, QStringLiteral("DELETE FROM Fator WHERE idFator = :idFator"), {{"idFator", idFator}});
        t.confirma();
    });
}

TFator TDaoFator::getFator(int idFator)
{
    Consulta q(conexao(), QStringLiteral("SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator WHERE idFator = :idFator"));
    q.executa({{"idFator", idFator}});
    // Without a row every field stays 0 or empty.
    TFator f;
    if (q.proxima()) {
        f.setidFator(q.valor(QStringLiteral("idFator")).toInt());
        f.setdsFator(texto(q.valor(QStringLiteral("dsFator"))));
        f.setvlFator(zv::Currency::deVariant(q.valor(QStringLiteral("vlFator"))));
        f.setdiasExpiracao(q.valor(QStringLiteral("diasExpiracao")).toInt());
    }
    return f;
}

QList<TFator> TDaoFator::getFatores()
{
    // Only codes are fetched here and each factor is then read by its own query, so 10 factors
    // take 11 queries. In return, a field added to getFator reaches the list too.
    Consulta q(conexao(), QStringLiteral("SELECT idFator FROM Fator ORDER BY zv_ordem(dsFator), idFator"));
    q.executa();
    QList<TFator> fatores;
    while (q.proxima())
        fatores.append(getFator(q.valor(0).toInt()));
    return fatores;
}

ConsultaPreparada TDaoFator::getQueryFator(int idFator, const QString& dsFator)
{
    // The condition that is always true lets each filter start with AND, whether or not another
    // came before it. With code 5 and no description only the code filter is added; with code 0
    // and no description every factor is listed.
    ConsultaPreparada c(QStringLiteral("SELECT idFator, dsFator, vlFator, diasExpiracao FROM Fator WHERE 1 = 1"));
    if (idFator > 0) {
        c << QStringLiteral("AND idFator = :idFator");
        c.param(QStringLiteral("idFator"), idFator);
    }
    // The description as typed (no wildcard added), compared case- and accent-insensitively as
    // every search.
    if (!dsFator.isEmpty()) {
        // The condition and its parameter name come from the same object, so the value must be
        // bound under filtro.parametro and not under a name written here.
        const auto filtro = zv::db::filtroTexto(QStringLiteral("dsFator"), QStringLiteral("dsFator"), dsFator, zv::db::Busca::Padrao);
        c << QStringLiteral("AND ") + filtro.sql;
        c.param(filtro.parametro, filtro.valor);
    }
    c << QStringLiteral("ORDER BY idFator");
    return c;
}
