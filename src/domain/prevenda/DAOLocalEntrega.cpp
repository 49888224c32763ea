/*
 * Reads and writes the rows of LocalEntrega on the connection the caller passes in; no transaction
 * is opened or committed here and no state is kept between calls. Both writers of a description
 * check it against the same 40-character limit before touching the table. A change builds its
 * before and after values through one shared column list, so the two sides carry the same columns.
 */
#include "domain/prevenda/DAOLocalEntrega.h"

#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

QList<TLocalEntrega> TDAOLocalEntrega::lista(const QSqlDatabase& db)
{
    // The id breaks ties, so places with equal descriptions keep a fixed order.
    zv::db::Consulta q(db, QStringLiteral("SELECT id, descricao, dsAtivo FROM LocalEntrega ORDER BY zv_ordem(descricao), id"));
    q.executa();
    QList<TLocalEntrega> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString() == QLatin1String("S")});
    return r;
}

int TDAOLocalEntrega::proximoCodigo(const QSqlDatabase& db)
{
    // Reserves nothing: insere takes its own key later. With ids 1, 2 and 5 the answer is 6; gaps
    // are not refilled.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(id), 0) + 1 FROM LocalEntrega")).toInt();
}

int TDAOLocalEntrega::insere(const QSqlDatabase& db, const QString& descricao)
{
    zv::exigeTexto(descricao, QStringLiteral("Descrição"), 40);
    const int id = static_cast<int>(zv::db::proximaChave(db, QStringLiteral("LocalEntrega"), QStringLiteral("id")));
    zv::db::executa(db, QStringLiteral("INSERT INTO LocalEntrega (id, descricao, dsAtivo) VALUES (:CODIGO, :DESCRICAO, 'S')"),
                    {{"CODIGO", id}, {"DESCRICAO", descricao}});
    return id;
}

zv::db::Colunas TDAOLocalEntrega::colunas(const TLocalEntrega& local)
{
    // The id is left out because alteraCopia passes it separately as the key.
    return {{QStringLiteral("descricao"), local.descricao},
            {QStringLiteral("dsAtivo"), local.ativo ? QStringLiteral("S") : QStringLiteral("N")}};
}

QStringList TDAOLocalEntrega::alteraCopia(const QSqlDatabase& db, const TLocalEntrega& lido, const TLocalEntrega& novo,
                                          const QString& registro)
{
    zv::exigeTexto(novo.descricao, QStringLiteral("Descrição"), 40);
    return zv::db::gravaAlteracoes(db, QStringLiteral("LocalEntrega"), {{QStringLiteral("id"), lido.id}}, colunas(lido), colunas(novo),
                                   registro);
}

int TDAOLocalEntrega::exclui(const QSqlDatabase& db, int id)
{
    // Sale and pre-sale lines delivered at the place keep it.
    zv::db::exigeSemReferencias(db, QStringLiteral("LocalEntrega"), {{QStringLiteral("id"), id}});
    // Answers the number of rows deleted, 0 when no place has the id.
    return zv::db::executa(db, QStringLiteral("DELETE FROM LocalEntrega WHERE id = :CODIGO"), {{"CODIGO", id}});
}

QString TDAOLocalEntrega::descricao(const QSqlDatabase& db, const QString& idTexto)
{
    // The sale items keep the code as text: compare texts, never cast the item's (possibly empty) text.
    return zv::db::escalar(db, QStringLiteral("SELECT descricao FROM LocalEntrega WHERE CAST(id AS VARCHAR(10)) = :ID"),
                           {{"ID", idTexto.trimmed()}})
        .toString();
}
