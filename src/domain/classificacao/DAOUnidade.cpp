/*
 * Looks up, inserts, changes and deletes units, whose key is the abbreviation text itself. The
 * look-ups go through registrada, which turns the text given into the spelling stored, and then
 * query by that spelling. Altera and Exclui skip this step and go by the text they receive, so
 * their callers pass the abbreviation as stored. inserirUnidade treats a unit already there as
 * nothing to do, while Insere leaves a duplicate to fail.
 */
#include "domain/classificacao/DAOUnidade.h"

#include "domain/comum/Dominio.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;
using zv::dominio::conexao;

// Answers the stored spelling, which serves as key afterwards and so keeps its own case and
// spaces. A match that differs only in outer spaces wins at once; failing that, the first one that
// differs in case. With "KG" and "Kg" stored, "Kg" gives "Kg", while "kg" gives whichever the
// query sorts first.
std::optional<QString> TDAOUnidade::registrada(const QSqlDatabase& db, const QString& unidade)
{
    const QString procurada = unidade.trimmed();
    if (procurada.isEmpty())
        return std::nullopt;
    // The folded comparison narrows the rows; the case-blind one decides (accents still count).
    Consulta q(db, QStringLiteral("SELECT dsUnidade FROM Unidade WHERE zv_fold(dsUnidade) = zv_fold(:u) ORDER BY dsUnidade"));
    q.param(QStringLiteral("u"), procurada).executa();
    std::optional<QString> semCaixa;
    while (q.proxima()) {
        const QString u = q.valor(0).toString();
        if (u.trimmed() == procurada)
            return u;
        // Only the first such row is kept, and the loop goes on because an exact match may still
        // follow.
        if (!semCaixa && u.trimmed().compare(procurada, Qt::CaseInsensitive) == 0)
            semCaixa = u;
    }
    return semCaixa;
}

std::optional<TUnidade> TDAOUnidade::getUnidade(const QString& und)
{
    const std::optional<QString> registro = registrada(conexao(), und);
    if (!registro)
        return std::nullopt;
    // Queried by the stored spelling, as this condition makes no allowance of its own for case or
    // spaces.
    Consulta q(conexao(), QStringLiteral("SELECT dsUnidade, dsDescricaoUnidade, fracionado, numero FROM Unidade WHERE dsUnidade = :und"));
    q.param(QStringLiteral("und"), *registro).executa();
    // The row found by the first query can be gone by the second.
    if (!q.proxima())
        return std::nullopt;
    TUnidade u;
    u.setunidade(q.valor(QStringLiteral("dsUnidade")).toString());
    u.setdsDescricaoUnidade(q.valor(QStringLiteral("dsDescricaoUnidade")).toString());
    u.setfracionado(zv::dominio::bit(q.valor(QStringLiteral("fracionado"))));
    u.setnumero(q.valor(QStringLiteral("numero")).toInt());
    return u;
}

std::optional<TUnidade> TDAOUnidade::inserirUnidade(const TUnidade& unidade)
{
    return zv::dominio::semFalha([&]() -> std::optional<TUnidade> {
        // A unit already registered, also in another case, is skipped, not a failed statement: a
        // transaction of the caller's stays usable.
        if (registrada(conexao(), unidade.unidade()))
            return std::nullopt;
        // The look-up above covers other spellings; ON CONFLICT covers the same abbreviation
        // stored by another connection between look-up and insert.
        Consulta q(conexao(), QStringLiteral(
            "INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) "
            "VALUES (:dsUnidade, :dsDescricaoUnidade, :fracionado, :numero) "
            "ON CONFLICT (dsUnidade) DO NOTHING RETURNING dsUnidade"));
        q.params({{"dsUnidade", unidade.unidade()},
                  {"dsDescricaoUnidade", unidade.dsDescricaoUnidade()},
                  {"fracionado", unidade.fracionado() ? 1 : 0},
                  {"numero", unidade.numero()}})
            .executa();
        // RETURNING yields a row only when one was inserted, so no row means the conflict was
        // skipped.
        if (!q.proxima())
            return std::nullopt;
        // Answers the unit as passed in, not read back from the table.
        return unidade;
    });
}

bool TDAOUnidade::isFracionada(const QString& unidade)
{
    Consulta q(conexao(), QStringLiteral("SELECT fracionado FROM Unidade WHERE dsUnidade = :unidade"));
    // An abbreviation that is not registered is bound as given, and finding no row then leads to
    // the error below.
    q.param(QStringLiteral("unidade"), registrada(conexao(), unidade).value_or(unidade)).executa();
    // A unit without its row has no flag to answer: the caller is told instead of given a guess.
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("Unidade não encontrada!"));
    return zv::dominio::bit(q.valor(QStringLiteral("fracionado")));
}

// Makes no look-up and has no conflict clause, so an abbreviation already stored makes the
// statement fail, unlike in inserirUnidade.
void TDAOUnidade::Insere(zv::db::Transacao& t, const QString& unidade, const QString& descricao, int fracionado, int numero)
{
    zv::db::executa(t.db(), QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) "
                                           "VALUES (:u, :d, :f, :n)"),
                    {{"u", unidade}, {"d", descricao}, {"f", fracionado}, {"n", numero}});
}

// The row is found by anterior because the key itself may change: with anterior "CX" and a new
// abbreviation "CXA", the row stored as "CX" is the one updated.
void TDAOUnidade::Altera(zv::db::Transacao& t, const QString& anterior, const TUnidadeEditada& lido,
                         const TUnidadeEditada& mostrado, const TUnidadeEditada& nova, const QString& registro)
{
    const auto colunas = [](const TUnidadeEditada& u) {
        return zv::db::Colunas{{QStringLiteral("dsUnidade"), u.unidade},
                               {QStringLiteral("dsDescricaoUnidade"), u.descricao},
                               {QStringLiteral("fracionado"), u.fracionado}};
    };
    // The SPED code follows the abbreviation: written with any change, never compared.
    zv::db::gravaAlteracoes(t.db(), QStringLiteral("Unidade"), {{QStringLiteral("dsUnidade"), anterior}},
                            zv::db::CopiaCarregada{colunas(lido), colunas(mostrado)}, colunas(nova), registro,
                            {{QStringLiteral("numero"), nova.numero}});
}

bool TDAOUnidade::Exclui(zv::db::Transacao& t, const QString& unidade)
{
    // Throws before the DELETE while the unit is still named elsewhere; a unit already gone gives
    // false.
    zv::db::exigeSemReferencias(t.db(), QStringLiteral("Unidade"), {{QStringLiteral("dsUnidade"), unidade}});
    return zv::db::executa(t.db(), QStringLiteral("DELETE FROM Unidade WHERE dsUnidade = :u"), {{"u", unidade}}) > 0;
}

// An abbreviation that differs only in case or outer spaces counts as existing; a blank one does
// not.
bool TDAOUnidade::existe(const QSqlDatabase& db, const QString& unidade) { return registrada(db, unidade).has_value(); }
