#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

#include "platform/db/CopiaRegistro.h"

// The store of the states (Estado) and municipalities (Municipio) the addresses name. Writes run
// on the connection of the caller's open transaction (the registry's save and its event-log row
// commit together). Every value is bound.
class TDAOEstado {
public:
    // The state row. Values by column: dsUf, nmEstado, nrIcms, nrConfins, nrPis, nrImpRenda,
    // nrContSocial, nrSimples, nrIss, nrIpi, Icms_Revenda, nrMVA, aliqCombatePobreza,
    // dsInscriEstadContribSubstituto (the substitute taxpayer's registration).
    static void insereEstado(const QSqlDatabase& db, const QVariantMap& valores);
    // The change of the state `uf` a screen loaded (`carregado`: as the list read it and as its boxes
    // showed it, rates rounded) to `novo` (its columns but dsUf): only the columns changed are
    // written; refused with zv::db::CopiaVencida naming `registro`, nothing written, when the row
    // went or another station changed those same columns since the load.
    static void alteraEstado(const QSqlDatabase& db, const QString& uf, const zv::db::CopiaCarregada& carregado,
                             const QVariantMap& novo, const QString& registro);
    // The deletes answer false when the row was not there; a state or municipality still named
    // elsewhere (addresses, launches, the store's settings …: the schema's reference list) is refused
    // with zv::db::RegistroEmUso, nothing deleted. Inside the caller's transaction.
    static bool apagaEstado(const QSqlDatabase& db, const QString& uf);
    static bool estadoExiste(const QSqlDatabase& db, const QString& uf);
    // The state's IBGE code (0 when not filled); none when the state is not registered.
    static QVariant codigoIbge(const QSqlDatabase& db, const QString& uf);

    static void insereMunicipio(const QSqlDatabase& db, const QString& codigo, const QString& nome, const QString& uf);
    // A municipality as its registry edits it: code, name, state.
    struct TMunicipio {
        QString codigo;
        QString nome;
        QString uf;
    };
    // Changes the municipality a screen loaded as `carregado` (its code the row's key) to `novo`, its
    // code included: only what changed is written, and when the code changed the addresses that
    // carried the old code follow the new one. Refused with zv::db::CopiaVencida naming
    // `registro`, nothing written, when the row went or another station changed those same columns.
    static void alteraMunicipio(const QSqlDatabase& db, const TMunicipio& carregado, const TMunicipio& novo,
                                const QString& registro);
    static bool apagaMunicipio(const QSqlDatabase& db, const QString& codigo);
    static bool municipioExiste(const QSqlDatabase& db, const QString& codigo);
    // Whether some address names the municipality (it is not deleted then).
    static bool municipioEmEndereco(const QSqlDatabase& db, const QString& codigo);
};
