/*
 * Reads, creates, changes and deletes product groups. Lookups that answer a TGrupo share one
 * SELECT and one row reader, and give none instead of an empty result. There are two ways to
 * write: InserirGrupo and ativarNoVornComanda work on the shared connection by themselves, while
 * Insere, Altera and Exclui work on the full TDadosGrupo or the code inside the caller's
 * transaction, which the caller must confirm. Deleting a group also takes its subgroups, through
 * TDAOSubGrupo.
 */
#include "domain/classificacao/DAOGrupo.h"
#include "domain/classificacao/DAOSubGrupo.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/FiltroTexto.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Ends in a space because each query appends its JOIN, WHERE or ORDER BY directly, using the alias
// G. grupoDaLinha reads these columns by name, so one removed here must go there too.
const QString SelectGrupo = QStringLiteral("SELECT G.cdGrupo, G.nmGrupo, G.dsAtivoVORNComanda FROM Grupo G ");

TGrupo grupoDaLinha(const Consulta& q)
{
    return TGrupo(q.valor(QStringLiteral("cdGrupo")).toInt(), q.valor(QStringLiteral("nmGrupo")).toString(),
                  zv::dominio::bit(q.valor(QStringLiteral("dsAtivoVORNComanda"))));
}

// Executes the query itself: the caller binds the parameters first and must not run it. Rows after
// the first are ignored.
std::optional<TGrupo> primeiroGrupo(Consulta& q)
{
    q.executa();
    if (!q.proxima())
        return std::nullopt;
    return grupoDaLinha(q);
}

// No rows gives none, so a list that is present has at least one group.
std::optional<QList<TGrupo>> listaGrupos(Consulta& q)
{
    q.executa();
    QList<TGrupo> grupos;
    while (q.proxima())
        grupos.append(grupoDaLinha(q));
    if (grupos.isEmpty())
        return std::nullopt;
    return grupos;
}

} // namespace

// Takes a product's code, not a group's. The inner join gives none both for an unknown product and
// for one whose cdGrupo matches no group.
std::optional<TGrupo> TDAOGrupo::buscaGrupo(int cdProduto)
{
    Consulta q(conexao(), SelectGrupo + QStringLiteral("INNER JOIN Produto P ON P.cdGrupo = G.cdGrupo WHERE P.cdProduto = :cdProduto"));
    q.param(QStringLiteral("cdProduto"), cdProduto);
    return primeiroGrupo(q);
}

std::optional<TGrupo> TDAOGrupo::getGrupo(int cdGrupo)
{
    Consulta q(conexao(), SelectGrupo + QStringLiteral("WHERE G.cdGrupo = :cdGrupo"));
    q.param(QStringLiteral("cdGrupo"), cdGrupo);
    return primeiroGrupo(q);
}

std::optional<QList<TGrupo>> TDAOGrupo::getGrupos()
{
    Consulta q(conexao(), SelectGrupo + QStringLiteral("ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo"));
    return listaGrupos(q);
}

// Lists only groups switched on for VORN Comanda, unlike the overload without parameters, which
// lists them whatever that flag. An empty name leaves out the name filter.
std::optional<QList<TGrupo>> TDAOGrupo::getGrupos(bool /*isApp*/, const QString& nome)
{
    QString sql = SelectGrupo + QStringLiteral("WHERE G.dsAtivoVORNComanda = 1");
    // "Starts with", case- and accent-insensitive as every name search.
    const auto porNome = zv::db::filtroTexto(QStringLiteral("G.nmGrupo"), QStringLiteral("nmGrupo"), nome, zv::db::Busca::PadraoComecaCom);
    if (!nome.isEmpty())
        sql += QStringLiteral(" AND ") + porNome.sql;
    sql += QStringLiteral(" ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo");
    Consulta q(conexao(), sql);
    // The filter's values are bound only when its SQL was added above; both tests on `nome` must
    // agree.
    if (!nome.isEmpty())
        porNome.vincula(q);
    return listaGrupos(q);
}

// Takes only the name from `grupo`: the code is new, the commissions start at 0, and the VORN
// Comanda flag is not in the INSERT, so the database decides it.
std::optional<TGrupo> TDAOGrupo::InserirGrupo(const TGrupo& grupo)
{
    return zv::dominio::semFalha([&]() -> std::optional<TGrupo> {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        // The new code is taken under the column's lock and read back by itself, never by the
        // name (two groups may share one).
        const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("Grupo"), QStringLiteral("cdGrupo"));
        zv::db::executa(db,
            QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator) "
                           "VALUES (:cdGrupo, :nome, 0, 0, 0, NULL, NULL)"),
            {{"cdGrupo", codigo}, {"nome", grupo.nome()}});
        // Read before the commit, so an exception in this lookup also drops the insert.
        std::optional<TGrupo> novo = getGrupo(static_cast<int>(codigo));
        t.confirma();
        return novo;
    });
}

// Can only switch the flag on; switching it off goes through Altera, with dsAtivoVORNComanda false
// in `novo`.
bool TDAOGrupo::ativarNoVornComanda(int cdGrupo)
{
    zv::dominio::grava(QStringLiteral("UPDATE Grupo SET dsAtivoVORNComanda = 1 WHERE cdGrupo = :cdGrupo"), {{"cdGrupo", cdGrupo}});
    return true;
}

namespace {

// Pairs the placeholders of the INSERT in Insere with their values. Some names differ from the
// columns: `prazo` fills vlComissao1 and `cartao` vlComissao2. The two flags are bound as 1 or 0.
QList<std::pair<QString, QVariant>> valoresGrupo(const TDadosGrupo& g)
{
    return {{QStringLiteral("codigo"), g.cdGrupo},
            {QStringLiteral("grupo"), g.nmGrupo},
            {QStringLiteral("comissao"), g.vlComissao},
            {QStringLiteral("prazo"), g.vlComissao1},
            {QStringLiteral("cartao"), g.vlComissao2},
            {QStringLiteral("dsLote"), g.dsLote},
            {QStringLiteral("vlFator"), g.vlFator},
            {QStringLiteral("vorn"), g.dsAtivoVORNComanda ? 1 : 0},
            {QStringLiteral("app"), g.AtivoApp ? 1 : 0}};
}

// Binds all nine values whatever the statement, so `sql` must contain every placeholder named in
// valoresGrupo.
void gravaGrupo(zv::db::Transacao& t, const QString& sql, const TDadosGrupo& g)
{
    zv::db::Consulta q(t.db(), sql);
    for (const auto& [nome, valor] : valoresGrupo(g))
        q.param(nome, valor);
    q.executa();
}

} // namespace

qint64 TDAOGrupo::Insere(zv::db::Transacao& t, const TDadosGrupo& grupo)
{
    // The copy receives the new code, so a cdGrupo set by the caller has no effect.
    TDadosGrupo g = grupo;
    g.cdGrupo = zv::db::proximaChave(t.db(), QStringLiteral("Grupo"), QStringLiteral("cdGrupo"));
    gravaGrupo(t,
               QStringLiteral("INSERT INTO Grupo (cdGrupo, nmGrupo, vlComissao, vlComissao1, vlComissao2, dsLote, vlFator, "
                              "dsAtivoVORNComanda, AtivoApp) VALUES (:codigo, :grupo, :comissao, :prazo, :cartao, "
                              ":dsLote, :vlFator, :vorn, :app)"),
               g);
    return g.cdGrupo;
}

// One lambda builds the columns of all three copies, so they are compared in the same form. If the
// commission was read and shown as 5 and left as 7, with the rest untouched, only vlComissao is
// written. The code serves as the key and is not among the columns, so a group cannot be
// renumbered here.
void TDAOGrupo::Altera(zv::db::Transacao& t, const TDadosGrupo& lido, const TDadosGrupo& mostrado, const TDadosGrupo& novo,
                       const QString& registro)
{
    const auto colunas = [](const TDadosGrupo& g) {
        return zv::db::Colunas{{QStringLiteral("nmGrupo"), g.nmGrupo},
                               {QStringLiteral("vlComissao"), g.vlComissao},
                               {QStringLiteral("vlComissao1"), g.vlComissao1},
                               {QStringLiteral("vlComissao2"), g.vlComissao2},
                               {QStringLiteral("AtivoApp"), g.AtivoApp ? 1 : 0},
                               {QStringLiteral("dsLote"), g.dsLote},
                               {QStringLiteral("vlFator"), g.vlFator},
                               {QStringLiteral("dsAtivoVORNComanda"), g.dsAtivoVORNComanda ? 1 : 0}};
    };
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), novo.cdGrupo}},
                            zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)}, colunas(novo), registro);
}

bool TDAOGrupo::Exclui(zv::db::Transacao& t, qint64 cdGrupo)
{
    // Neither the group nor one of its subgroups goes while a row still names it.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("Grupo"), {{QStringLiteral("cdGrupo"), cdGrupo}}, {QStringLiteral("Produto")});
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("SubGrupo"), {{QStringLiteral("cdGrupo"), cdGrupo}}, {QStringLiteral("Produto")});
    // Runs after both checks, so a refusal over a product leaves the subgroups in place too. The
    // answer below is false when no group had that code.
    TDAOSubGrupo::ExcluiDoGrupo(t, int(cdGrupo));
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM Grupo WHERE cdGrupo = :c"), {{"c", cdGrupo}}) > 0;
}

// An empty table gives 1, and a largest code of 12 gives 13. No lock is taken and nothing is
// reserved, so Insere, which takes its own code, may store a different one.
qint64 TDAOGrupo::proximoCodigo(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(cdGrupo), 0) FROM Grupo")).toLongLong() + 1;
}

// Relies on escalar giving an invalid QVariant when no row is found.
bool TDAOGrupo::existe(const QSqlDatabase& db, qint64 cdGrupo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdGrupo FROM Grupo WHERE cdGrupo = :g"), {{"g", cdGrupo}}).isValid();
}
