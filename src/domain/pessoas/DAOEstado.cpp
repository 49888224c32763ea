/*
 * Inserts, edits, deletes and looks up rows of Estado and Municipio, through static functions that
 * keep no state and work on the connection they are given. None of them opens or commits a
 * transaction, so an edit or delete made of several statements holds together only inside the
 * caller's. Edits hand the loaded and the new values to gravaAlteracoes, and deletes reach their
 * DELETE only when exigeSemReferencias has not thrown.
 */
#include "domain/pessoas/DAOEstado.h"

#include "platform/db/Consulta.h"
#include "platform/db/MoveReferencias.h"
#include "platform/db/Referencias.h"

namespace {

// Each map key is bound to the placeholder of the same name, so the keys must match the SQL
// without its colon: the key dsUf fills :dsUf.
void executaEstado(const QSqlDatabase& db, const QString& sql, const QVariantMap& valores)
{
    zv::db::Consulta q(db, sql);
    for (auto it = valores.cbegin(); it != valores.cend(); ++it)
        q.param(it.key(), it.value());
    q.executa();
}

} // namespace

void TDAOEstado::insereEstado(const QSqlDatabase& db, const QVariantMap& valores)
{
    // The column list and the placeholder list run in the same order; a new column goes into both
    // and into the caller's map.
    executaEstado(db, QStringLiteral(
        "INSERT INTO Estado (dsUf, nmEstado, nrIcms, nrConfins, nrPis, nrImpRenda, nrContSocial, nrSimples, nrIss, nrIpi, "
        "Icms_Revenda, nrMVA, aliqCombatePobreza, dsInscriEstadContribSubstituto) VALUES (:dsUf, :nmEstado, :nrIcms, "
        ":nrConfins, :nrPis, :nrImpRenda, :nrContSocial, :nrSimples, :nrIss, :nrIpi, :Icms_Revenda, :nrMVA, "
        ":aliqCombatePobreza, :dsInscriEstadContribSubstituto)"), valores);
}

void TDAOEstado::alteraEstado(const QSqlDatabase& db, const QString& uf, const zv::db::CopiaCarregada& carregado,
                              const QVariantMap& novo, const QString& registro)
{
    // The row is found by uf, which is not among the new values, so no reference has to move as it
    // does for a municipality's code.
    zv::db::gravaAlteracoes(db, QStringLiteral("Estado"), {{QStringLiteral("dsUf"), uf}}, carregado, novo, registro);
}

bool TDAOEstado::apagaEstado(const QSqlDatabase& db, const QString& uf)
{
    // Addresses, municipalities, launches … of the state keep it.
    zv::db::exigeSemReferencias(db, QStringLiteral("Estado"), {{QStringLiteral("dsUf"), uf}});
    // The count of deleted rows becomes the answer: 1 gives true, 0 gives false.
    return zv::db::executa(db, QStringLiteral("DELETE FROM Estado WHERE dsUf = :uf"), {{"uf", uf}}) > 0;
}

void TDAOEstado::insereMunicipio(const QSqlDatabase& db, const QString& codigo, const QString& nome, const QString& uf)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO Municipio (cdMunicipio, dsMunicipio, dsUF) VALUES (:c, :m, :uf)"),
                    {{"c", codigo}, {"m", nome}, {"uf", uf}});
}

void TDAOEstado::alteraMunicipio(const QSqlDatabase& db, const TMunicipio& carregado, const TMunicipio& novo,
                                 const QString& registro)
{
    // Both copies pass through this one mapping, so old and new values are compared under
    // identical column names.
    const auto colunas = [](const TMunicipio& m) {
        return zv::db::Colunas{{QStringLiteral("cdMunicipio"), m.codigo},
                               {QStringLiteral("dsMunicipio"), m.nome},
                               {QStringLiteral("dsUF"), m.uf}};
    };
    // The row is sought by the loaded code because the new one is not stored yet. Changing code 10
    // to 20 updates row 10, then moves the references from 10 to 20; changing only the name moves
    // none.
    const QStringList alteradas = zv::db::gravaAlteracoes(db, QStringLiteral("Municipio"),
                                                          {{QStringLiteral("cdMunicipio"), carregado.codigo}},
                                                          colunas(carregado), colunas(novo), registro);
    // Exactly the rows that carried the old code, in every table that names a municipality (the
    // addresses, delivery addresses, accounts, the store's configuration, the accountant and the
    // documents): none is left naming a code that is gone.
    if (alteradas.contains(QStringLiteral("cdMunicipio")))
        zv::db::moveReferencias(db, QStringLiteral("Municipio"), QStringLiteral("cdMunicipio"), carregado.codigo, novo.codigo);
}

bool TDAOEstado::apagaMunicipio(const QSqlDatabase& db, const QString& codigo)
{
    // The addresses first: their refusal has words of its own.
    zv::db::exigeSemReferencias(db, QStringLiteral("Municipio"), {{QStringLiteral("cdMunicipio"), codigo}},
                                {QStringLiteral("Endereco")});
    return zv::db::executa(db, QStringLiteral("DELETE FROM Municipio WHERE cdMunicipio = :c"), {{"c", codigo}}) > 0;
}

bool TDAOEstado::estadoExiste(const QSqlDatabase& db, const QString& uf)
{
    // Existence is read from whether a value came back at all, not from its content.
    return zv::db::escalar(db, QStringLiteral("SELECT dsUf FROM Estado WHERE dsUf = :uf"), {{"uf", uf}}).isValid();
}

QVariant TDAOEstado::codigoIbge(const QSqlDatabase& db, const QString& uf)
{
    // COALESCE turns an empty code into 0, so that a null result is left to mean that the state
    // has no row.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(cdIBGE, 0) FROM Estado WHERE dsUf = :uf"), {{"uf", uf}});
}

bool TDAOEstado::municipioExiste(const QSqlDatabase& db, const QString& codigo)
{
    return zv::db::escalar(db, QStringLiteral("SELECT cdMunicipio FROM Municipio WHERE cdMunicipio = :c"), {{"c", codigo}}).isValid();
}

bool TDAOEstado::municipioEmEndereco(const QSqlDatabase& db, const QString& codigo)
{
    // Many addresses may share a municipality; one is enough to answer.
    return zv::db::escalar(db, QStringLiteral("SELECT cdMunicipio FROM Endereco WHERE cdMunicipio = :c LIMIT 1"), {{"c", codigo}})
        .isValid();
}
