#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QVariantMap>

// The store of the states (Estado) and municipalities (Municipio) the addresses name. Writes run
// on the connection of the caller's open transaction (the registry's save and its event-log row
// commit together). Every value is bound.
class TDAOEstado {
public:
    // The state row, inserted or updated by its dsUf. Values by name: dsUf, nmEstado, nrIcms,
    // nrConfins, nrPis, nrImpRenda, nrContSocial, nrSimples, nrIss, nrIpi, Icms_Revenda, nrMVA,
    // aliqCombatePobreza, dsInscri (the substitute taxpayer's registration).
    static void insereEstado(const QSqlDatabase& db, const QVariantMap& valores);
    static void alteraEstado(const QSqlDatabase& db, const QVariantMap& valores);
    static void apagaEstado(const QSqlDatabase& db, const QString& uf);
    static bool estadoExiste(const QSqlDatabase& db, const QString& uf);
    // The state's IBGE code (0 when not filled); none when the state is not registered.
    static QVariant codigoIbge(const QSqlDatabase& db, const QString& uf);

    static void insereMunicipio(const QSqlDatabase& db, const QString& codigo, const QString& nome, const QString& uf);
    // Changes a municipality, its code included: the addresses that carried the old code follow
    // the new one.
    static void alteraMunicipio(const QSqlDatabase& db, const QString& antigo, const QString& codigo, const QString& nome,
                                const QString& uf);
    static void apagaMunicipio(const QSqlDatabase& db, const QString& codigo);
    static bool municipioExiste(const QSqlDatabase& db, const QString& codigo);
    // Whether some address names the municipality (it is not deleted then).
    static bool municipioEmEndereco(const QSqlDatabase& db, const QString& codigo);
};
