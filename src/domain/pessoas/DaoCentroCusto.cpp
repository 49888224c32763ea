/*
 * Reads and writes the cost centres in TpLancto and the groups they belong to in GpCusto. The
 * centre reads share one SELECT and one row converter on the domain's connection, while the writes
 * use the caller's connection. The column names overlap: cdCusto is the key in GpCusto but the
 * link to the group in TpLancto, and dsCusto is the description in both. A centre's active mark
 * sits in both dsAtivo and dsFlag, and the writes here keep the two alike.
 */
#include "domain/pessoas/DaoCentroCusto.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Identificacao.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;

namespace {

// The trailing space lets each read append its own WHERE. A column that centroCustoDaLinha reads
// by name must stay in this list.
const QString SelectCentroCusto = QStringLiteral("SELECT cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, dsMemo FROM TpLancto ");

// The entity's activity comes from dsFlag; the list filter tests dsAtivo. The registry writes both
// alike, so the searches' status box follows what the user set.
TCentroCusto centroCustoDaLinha(const Consulta& q)
{
    TCentroCusto c;
    c.setcdCentroCusto(q.valor(QStringLiteral("cdTipo")).toInt());
    c.setdsCentroCusto(texto(q.valor(QStringLiteral("dsCusto"))));
    c.settipo(texto(q.valor(QStringLiteral("dsStatus"))));
    c.setativo(zv::dominio::flagS(q.valor(QStringLiteral("dsFlag"))));
    c.setaplicacao(texto(q.valor(QStringLiteral("dsMemo"))));
    return c;
}

// Expects a query that has already run and takes only its first row, so the caller's ordering
// decides which centre wins.
TCentroCusto primeiroCentro(Consulta& q)
{
    return q.proxima() ? centroCustoDaLinha(q) : TCentroCusto();
}

} // namespace

TCentroCusto TDaoCentroCusto::GetCentroCusto(int codigo)
{
    Consulta q(zv::dominio::conexao(), SelectCentroCusto + QStringLiteral("WHERE cdTipo = :codigo ORDER BY zv_ordem(dsCusto)"));
    q.executa({{"codigo", codigo}});
    return primeiroCentro(q);
}

TCentroCusto TDaoCentroCusto::GetCentroCustoPorDescricao(const QString& dsCentroCusto)
{
    // The description exactly as stored first: "Água" is not taken for "AGUA" of another kind.
    const zv::db::TextoIdentifica descricao(QStringLiteral("dsCusto"), QStringLiteral("dsCusto"));
    // Several rows can match the description; as LIMIT 1 keeps a single one, the ordering is what
    // picks it.
    Consulta q(zv::dominio::conexao(), SelectCentroCusto + QStringLiteral("WHERE ") + descricao.condicao() + QStringLiteral(" ORDER BY ")
                                           + descricao.ordem(QStringLiteral("cdTipo")) + QStringLiteral(" LIMIT 1"));
    descricao.liga(q, dsCentroCusto).executa();
    return primeiroCentro(q);
}

QList<TCentroCusto> TDaoCentroCusto::GetCentrosCustos(const QString& tipo, const QString& ativos)
{
    QString sql = SelectCentroCusto + QStringLiteral("WHERE dsStatus = :tipo ");
    // This one flag governs both the extra condition and its parameter, so :dsAtivo is bound
    // exactly when the text contains it. An empty text or "2" gives false and leaves the status
    // unfiltered.
    const bool filtra = ativos == QLatin1String("1") || ativos == QLatin1String("0");
    if (filtra)
        sql += QStringLiteral("AND dsAtivo = :dsAtivo ");
    sql += QStringLiteral("ORDER BY zv_ordem(dsCusto), cdTipo");
    Consulta q(zv::dominio::conexao(), sql);
    q.param(QStringLiteral("tipo"), tipo);
    if (filtra)
        q.param(QStringLiteral("dsAtivo"), ativos == QLatin1String("1") ? QStringLiteral("S") : QStringLiteral("N"));
    q.executa();
    QList<TCentroCusto> centros;
    while (q.proxima())
        centros.append(centroCustoDaLinha(q));
    return centros;
}

// The parameters land in columns of other names: grupo in cdCusto, tipo in dsStatus, and ativo in
// both dsAtivo and dsFlag. The group is checked after the insert, so a failure there relies on the
// caller's transaction to remove the new row.
qint64 TDaoCentroCusto::insereCentroCusto(const QSqlDatabase& db, int grupo, const QString& descricao,
                                          const QString& tipo, const QString& memo, const QString& ativo)
{
    const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("TpLancto"), QStringLiteral("cdTipo"));
    zv::db::executa(db,
                    // One active mark: dsFlag, which the searches and the entity read, follows dsAtivo.
                    QStringLiteral("INSERT INTO TpLancto (cdTipo, cdCusto, dsCusto, dsStatus, dsExcluir, dsMemo, dsAtivo, dsFlag) "
                                   "VALUES (:codigo, :grupo, :descricao, :tipo, 'S', :memo, :ativo, :flag)"),
                    {{"codigo", codigo}, {"grupo", grupo}, {"descricao", descricao}, {"tipo", tipo},
                     {"memo", memo}, {"ativo", ativo}, {"flag", ativo}});
    // The group chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("TpLancto"), {QStringLiteral("cdCusto")}, {QVariantList{grupo}},
                                          QStringLiteral("o centro de custo"));
    return codigo;
}

namespace {

// A protected centre changes only its group and memo.
zv::db::Colunas colunasCentroCusto(bool protegido, const TCentroCustoEditado& c)
{
    // The loaded and the new values are both built with the same protegido, so the two maps always
    // hold the same columns and can be compared one by one. dsFlag is left out because
    // alteraCentroCusto copies it afterwards.
    zv::db::Colunas r{{QStringLiteral("cdCusto"), c.grupo}, {QStringLiteral("dsMemo"), c.memo}};
    if (!protegido)
        r.insert({{QStringLiteral("dsCusto"), c.descricao}, {QStringLiteral("dsStatus"), c.tipo}, {QStringLiteral("dsAtivo"), c.ativo}});
    return r;
}

} // namespace

// For a protected centre, a different description, kind or active mark in novo is ignored, since
// neither map carries those columns. The copy into dsFlag must follow the save: it takes dsAtivo
// from the row itself, which covers both a mark just saved and one the user left untouched.
void TDaoCentroCusto::alteraCentroCusto(const QSqlDatabase& db, qint64 codigo, bool protegido,
                                        const TCentroCustoEditado& carregado, const TCentroCustoEditado& novo,
                                        const QString& registro)
{
    zv::db::gravaAlteracoes(db, QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), codigo}},
                            colunasCentroCusto(protegido, carregado), colunasCentroCusto(protegido, novo), registro);
    // One active mark: dsFlag, which the searches and the entity read, follows dsAtivo.
    if (!protegido)
        zv::db::executa(db, QStringLiteral("UPDATE TpLancto SET dsFlag = dsAtivo WHERE cdTipo = :codigo"), {{"codigo", codigo}});
}

bool TDaoCentroCusto::apagaCentroCusto(const QSqlDatabase& db, const QVariant& codigo)
{
    // Launches of the centre keep it.
    zv::db::exigeSemReferencias(db, QStringLiteral("TpLancto"), {{QStringLiteral("cdTipo"), codigo}});
    // The count of deleted rows becomes the answer: 1 gives true, while 0, when another station
    // has already removed the centre, gives false.
    return zv::db::executa(db, QStringLiteral("DELETE FROM TpLancto WHERE cdTipo = :codigo"), {{"codigo", codigo}}) > 0;
}

qint64 TDaoCentroCusto::insereGrupoCusto(const QSqlDatabase& db, const QString& descricao)
{
    const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("GpCusto"), QStringLiteral("cdCusto"));
    zv::db::executa(db, QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (:codigo, :descricao)"),
                    {{"codigo", codigo}, {"descricao", descricao}});
    return codigo;
}

void TDaoCentroCusto::alteraGrupoCusto(const QSqlDatabase& db, qint64 codigo, const QString& carregada,
                                       const QString& descricao, const QString& registro)
{
    // The description is the only column compared, so each map holds a single entry.
    zv::db::gravaAlteracoes(db, QStringLiteral("GpCusto"), {{QStringLiteral("cdCusto"), codigo}},
                            {{QStringLiteral("dsCusto"), carregada}}, {{QStringLiteral("dsCusto"), descricao}}, registro);
}

bool TDaoCentroCusto::apagaGrupoCusto(const QSqlDatabase& db, const QVariant& codigo)
{
    // Centres of the group keep it.
    zv::db::exigeSemReferencias(db, QStringLiteral("GpCusto"), {{QStringLiteral("cdCusto"), codigo}});
    return zv::db::executa(db, QStringLiteral("DELETE FROM GpCusto WHERE cdCusto = :codigo"), {{"codigo", codigo}}) > 0;
}

// MAX over an empty table is null, which reads as 0, so the first code offered is 1; with 24 as
// the largest code, 25 is offered. Nothing is reserved, so two screens can be shown the same
// number.
qint64 TDaoCentroCusto::proximoCentroCusto(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(cdTipo) FROM TpLancto")).toLongLong() + 1;
}

// Gaps are not filled: with groups 1 and 5 the offer is 6.
qint64 TDaoCentroCusto::proximoGrupoCusto(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(cdCusto) FROM GpCusto")).toLongLong() + 1;
}

// Opens and confirms its own transaction, unlike the other writes here, which leave that to the
// caller. It can be called repeatedly: once row 24 exists, the conflict clause turns the insert
// into nothing.
void TDaoCentroCusto::garanteCentroCustoFrete(const QSqlDatabase& db)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, dsExcluir, dsFlag, cdCusto, dsAtivo) "
                                       "VALUES (:cdTipo, 'FRETE', 'D', 'N', 'S', 1, 'S') ON CONFLICT (cdTipo) DO NOTHING"),
                    {{"cdTipo", CentroCustoFrete}});
    t.confirma();
}

QList<QPair<QString, int>> TDaoCentroCusto::gruposCusto(const QSqlDatabase& db)
{
    // The loop below reads by position, description first and code second, so reordering these
    // columns would break the pairs.
    Consulta grupos(db, QStringLiteral("SELECT dsCusto, cdCusto FROM GpCusto ORDER BY zv_ordem(dsCusto), cdCusto"));
    grupos.executa();
    QList<QPair<QString, int>> r;
    while (grupos.proxima())
        r.append({grupos.valor(0).toString(), grupos.valor(1).toInt()});
    return r;
}
