#pragma once
#include "domain/pessoas/DadosPessoa.h"
#include "domain/pessoas/Telefone.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariant>

// Data access of a person's phones (table Telefone).
class TDaoTelefone {
public:
    // The person's phones in the order the server returns them; empty when none.
    static QList<TTelefone> GetTelefones(int cdPessoa);
    // The next free phone key (largest plus one; 1 on an empty table).
    static int GetUltimoCodigoTelefone();
    // Inserts the phone for the person under a new key (number cut to 15, area code to 2
    // characters); joins the caller's transaction. An insert failure raises
    // "Erro ao salvar telefone. " and the reason.
    static void SalvarTelefone(const TTelefone& telefone, int cdPessoa);
    // The one insert of a phone row: under a new key taken under the column's lock, the values
    // as given (a null text NULL), on the connection of the caller's open transaction. The person
    // store (TDAOPessoa::insereTelefone) prepares the registries' values.
    static void insere(const QSqlDatabase& db, int cdPessoa, const zv::dominio::TTelefonePessoa& telefone);
    // Changes the phone row of that key a screen loaded as `carregado` to `telefone` (texts as
    // given): only the number, extension, kind or area code changed are written; refused with
    // zv::db::CopiaVencida naming `registro`, nothing written, when the row went or another station
    // changed those same columns since the load. On the connection of the caller's open transaction.
    static void AlterarTelefone(const QSqlDatabase& db, const QVariant& cdTelefone, const TTelefone& carregado,
                                const TTelefone& telefone, const QString& registro);
    // Deletes the phone row of that key only: the same number may be the person's in another area
    // code. False when it was not there.
    static bool ExcluirTelefone(const QSqlDatabase& db, const QVariant& cdTelefone);
};
