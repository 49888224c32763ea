/*
 * Reads and writes the product subgroups along two paths. The look-ups and InserirSubGrupo take
 * their connection from conexao() and answer an empty optional when there is nothing to give; the
 * other writes run in a transaction the caller opened and has to commit. New codes are taken
 * inside the transaction that inserts them. A change of group is carried on to the products
 * through TDAOProduto in that same transaction, so both are kept or undone together.
 */
#include "domain/classificacao/DAOSubGrupo.h"

#include "domain/comum/Dominio.h"
#include "domain/produtos/DAOProduto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Reads the columns by name, so a query handed in must select all three, and proxima must have
// answered true first.
TSubgrupo subgrupoDaLinha(const Consulta& q)
{
    TSubgrupo s(q.valor(QStringLiteral("cdSubGrupo")).toInt(), q.valor(QStringLiteral("nmSubGrupo")).toString());
    s.setcdGrupo(q.valor(QStringLiteral("cdGrupo")).toInt());
    return s;
}

} // namespace

// Does not look at dsAtivoVORNComanda, so it also finds subgroups that getSubGrupos leaves out.
std::optional<TSubgrupo> TDAOSubGrupo::buscarSubGrupo(int cdSubGrupo)
{
    Consulta q(conexao(), QStringLiteral("SELECT cdSubGrupo, nmSubGrupo, cdGrupo FROM SubGrupo WHERE cdSubGrupo = :codigo"));
    q.param(QStringLiteral("codigo"), cdSubGrupo).executa();
    if (!q.proxima())
        return std::nullopt;
    return subgrupoDaLinha(q);
}

std::optional<QList<TSubgrupo>> TDAOSubGrupo::getSubGrupos(bool /*isApp*/, const QString& cdGrupo)
{
    QString sql = QStringLiteral("SELECT S.cdSubGrupo, S.nmSubGrupo, S.cdGrupo FROM SubGrupo S WHERE S.dsAtivoVORNComanda = 1");
    int grupo = 0;
    if (!cdGrupo.isEmpty()) {
        // The code comes as text; it is bound as the number it must be, so both engines compare alike.
        bool ok = false;
        // Outer spaces are tolerated: " 12 " gives 12. A text of spaces only is not empty, so it
        // comes here too, fails the conversion and raises the error like "12a" does.
        grupo = cdGrupo.trimmed().toInt(&ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("Código de grupo inválido: %1").arg(cdGrupo));
        sql += QStringLiteral(" AND S.cdGrupo = :cdGrupo");
    }
    // The code settles the order of subgroups with equal names.
    sql += QStringLiteral(" ORDER BY zv_ordem(S.nmSubGrupo), S.cdSubGrupo");
    Consulta q(conexao(), sql);
    // Same condition as above, since the placeholder is in the statement only then.
    if (!cdGrupo.isEmpty())
        q.param(QStringLiteral("cdGrupo"), grupo);
    q.executa();
    QList<TSubgrupo> subgrupos;
    while (q.proxima())
        subgrupos.append(subgrupoDaLinha(q));
    if (subgrupos.isEmpty())
        return std::nullopt;
    return subgrupos;
}

std::optional<TSubgrupo> TDAOSubGrupo::InserirSubGrupo(const TSubgrupo& subgrupo)
{
    // semFalha turns a failure inside the block into an empty answer; one raised before confirma
    // leaves the transaction unconfirmed, so the insert is not kept.
    return zv::dominio::semFalha([&]() -> std::optional<TSubgrupo> {
        const QSqlDatabase db = conexao();
        zv::db::Transacao t(db);
        const qint64 codigo = zv::db::proximaChave(db, QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo"));
        // The two app flags are not named, so they take the defaults of the table.
        zv::db::executa(db,
            QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao) VALUES (:cdSubGrupo, :nome, :cdGrupo, 0)"),
            {{"cdSubGrupo", codigo}, {"nome", subgrupo.nome()}, {"cdGrupo", subgrupo.cdGrupo()}});
        t.confirma();
        // Read back because the argument does not carry the new code.
        return buscarSubGrupo(static_cast<int>(codigo));
    });
}

namespace {

// Binds every field under fixed names, so the statement passed in has to use these placeholders.
void gravaSubGrupo(zv::db::Transacao& t, const QString& sql, const TDadosSubGrupo& s)
{
    zv::db::executa(t.db(), sql,
                    {{"CDSUBGRUPO", s.cdSubGrupo},
                     {"SUBGRUPO", s.nmSubGrupo},
                     {"GRUPO", s.cdGrupo},
                     {"COMISSAO", s.vlComissao},
                     {"dsAtivoVORNComanda", s.dsAtivoVORNComanda ? 1 : 0},
                     {"ATIVOAPP", s.AtivoApp ? 1 : 0}});
}

} // namespace

int TDAOSubGrupo::Insere(zv::db::Transacao& t, const TDadosSubGrupo& subgrupo)
{
    // Works on a copy, as the argument is const; a cdSubGrupo the caller had set is replaced by
    // the new code.
    TDadosSubGrupo s = subgrupo;
    s.cdSubGrupo = int(zv::db::proximaChave(t.db(), QStringLiteral("SubGrupo"), QStringLiteral("cdSubGrupo")));
    gravaSubGrupo(t,
                  QStringLiteral("INSERT INTO SubGrupo (cdSubGrupo, nmSubGrupo, cdGrupo, vlComissao, dsAtivoVORNComanda, AtivoApp) "
                                 "VALUES (:CDSUBGRUPO, :SUBGRUPO, :GRUPO, :COMISSAO, :dsAtivoVORNComanda, :ATIVOAPP)"),
                  s);
    return s.cdSubGrupo;
}

// The key cdSubGrupo is left out. AlteraCopia maps the new values with this same function, so the
// loaded copies must be built with it too for names and the 1/0 flags to agree.
zv::db::Colunas TDAOSubGrupo::Copia(const TDadosSubGrupo& s)
{
    return {{QStringLiteral("nmSubGrupo"), s.nmSubGrupo},
            {QStringLiteral("cdGrupo"), s.cdGrupo},
            {QStringLiteral("vlComissao"), s.vlComissao},
            {QStringLiteral("dsAtivoVORNComanda"), s.dsAtivoVORNComanda ? 1 : 0},
            {QStringLiteral("AtivoApp"), s.AtivoApp ? 1 : 0}};
}

void TDAOSubGrupo::AlteraCopia(zv::db::Transacao& t, const zv::db::CopiaCarregada& carregada, const TDadosSubGrupo& s,
                               const QString& registro)
{
    const zv::db::Colunas chave{{QStringLiteral("cdSubGrupo"), s.cdSubGrupo}};
    const QString grupo = QStringLiteral("cdGrupo");
    // The stored group, under the row's lock, before the change: its products follow a new one.
    const auto guardada = zv::db::leLinhaTravada(t.db(), QStringLiteral("SubGrupo"), chave, {grupo});
    const QStringList alteradas = zv::db::gravaAlteracoes(t.db(), QStringLiteral("SubGrupo"), chave, carregada, Copia(s), registro);
    // 0 stands for no stored group: the row was not found or its column is null.
    const int anterior = guardada ? guardada->value(grupo).toInt() : 0;
    // With stored group 3 and new group 5, the subgroup's products move from 3 to 5. The test on
    // alteradas is needed because s.cdGrupo may be outdated: if the user changed only the name
    // while another station moved the subgroup, the groups differ but the products must stay.
    if (alteradas.contains(grupo) && anterior != 0 && anterior != s.cdGrupo)
        TDAOProduto::MudaGrupoDoSubGrupo(t, s.cdSubGrupo, anterior, s.cdGrupo);
}

int TDAOSubGrupo::Exclui(zv::db::Transacao& t, int cdSubGrupo)
{
    // Products are named as the table to look at first, ahead of the rest of the reference list.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("SubGrupo"), {{QStringLiteral("cdSubGrupo"), cdSubGrupo}},
                                {QStringLiteral("Produto")});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM SubGrupo WHERE cdSubGrupo = :CODIGO"), {{"CODIGO", cdSubGrupo}});
}

// Unlike Exclui it makes no reference check, so that has to happen before the call. A group
// without subgroups deletes nothing.
void TDAOSubGrupo::ExcluiDoGrupo(zv::db::Transacao& t, int cdGrupo)
{
    zv::db::executa(t.db(), QStringLiteral("DELETE FROM SubGrupo WHERE cdGrupo = :c"), {{"c", cdGrupo}});
}
