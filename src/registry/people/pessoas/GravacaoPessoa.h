#pragma once
#include "people/pessoas/RegistroPessoa.h"
#include "people/pessoas/RespostaPessoa.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <utility>

// The answer-level steps the person registries' checks, saves and deletes share: the data-page
// checks, the event-log row, the save run in one transaction and the delete of a person with its
// role row.
namespace zv::cadastros::pessoas {

// A CPF (`tamanho` 11) or CNPJ (14) whose check digits match; a blank number passes, a partly
// typed one does not.
bool documentoValido(const QString& numero, int tamanho);

// The natural row with its birth date kept as typed when all ten characters are, else 01/01/1900.
TDadosFisica comNascimento(TDadosFisica f);

// A value field's text ("1.234,56"); empty reads 0.
zv::Currency valorDoCampo(const QString& texto);

// The warning that a change of `campo` would clash with this month's EFD (SPED), advising a new
// registration for this `documento` ("CNPJ", "CPF").
QString avisoSped(const QString& campo, const QString& documento);

// The event-log row of a registry's write: the person's code as the document, the logged-in user.
void registraEvento(const QSqlDatabase& db, const QString& evento, int cdPessoa);

// The CNPJ of a legal person or the CPF of a natural one with wrong check digits: the warning
// (`cnpjInvalido` or `cpfInvalido`), focusing and emptying MskCgc or MskCpf. None otherwise.
TRespostaPessoa verificaDocumento(const TDadosCadastroPessoa& d, const QString& cnpjInvalido,
                                  const QString& cpfInvalido);

// The city: without a chosen item of the city combo the municipality code is dropped; without a
// code the error "Selecione a cidade novamente" focusing CbxCidade.
TRespostaPessoa verificaCidade(TDadosCadastroPessoa& d);

// The first blank value of the required fields (value, objectName): "Você não preencheu os campos
// obrigatórios!" focusing it. None when every value is filled.
TRespostaPessoa verificaObrigatorios(const QList<std::pair<QString, const char*>>& obrigatorios);

// The copy of a person whose kind the user chooses, as a role's change writes it: the Pessoa
// columns named in `colunas` (all a registry edits when empty) of `pessoa`, the natural row
// `fisica` (as the role writes it) or the legal row by the kind, and the address.
TCopiaPessoa copiaPessoa(const TDadosCadastroPessoa& dados, const TDadosPessoa& pessoa, const QStringList& colunas,
                         const TDadosFisica& fisica);

// How a refusal names the person: "o cliente 12 - ANA" (`papel` "o cliente"), the name as loaded.
QString registroPessoa(const QString& papel, const TDadosCadastroPessoa& dados);

// The change of the person the screen loaded (dados.carregada) to `novo`, the role's copy of what the
// user left, inside the caller's transaction (TDAOPessoa::alteraCopia): only the columns changed
// are written, a person deleted or changed in those columns by another station since the load is
// refused with zv::db::CopiaVencida. Without a loaded copy it is refused too (CopiaVencida::naoCarregada).
bool gravaCopia(const QSqlDatabase& db, const TDadosCadastroPessoa& dados, const TCopiaPessoa& novo,
                const QString& papel, const zv::db::Colunas& comAlteracao = {});

// Runs `grava` in one transaction on the current connection. A failure rolls back and answers the
// error `falha` (written to the error log under `classeMetodo` when given); success answers Ok
// with `sucesso`. A copy made stale (zv::db::CopiaVencida) passes through, nothing written, for the
// screen to tell.
TRespostaPessoa gravaEmTransacao(const std::function<void(const QSqlDatabase&)>& grava, const QString& falha,
                                 const QString& sucesso, const char* classeMetodo = nullptr);

// The SPED guard of a change (a legal person whose CNPJ, or state, differs from before while it
// has an electronic invoice this month). Empty `aviso`: nothing to say.
struct TGuardaSped {
    bool recusada = false; // show `aviso` and stop, still changing
    QString aviso;         // warning ("Atenção", exclamation)
    QString pergunta;      // after the warning ("Confirmação"): Yes keeps the CNPJ of before
};

// How a registry deletes one of its persons.
struct TExclusaoPessoa {
    const char* tabela = nullptr; // the role's table (a fixed name), its row deleted before the Pessoa row
    QString comLancamentos{};     // the refusal when the person has launches; empty: launches are not read
    QString campo{};              // the field the refusals focus
    // A further refusal read after the launches; an empty text lets the delete go on.
    std::function<QString(const QSqlDatabase&)> outraRecusa{};
    QString evento{};  // the event-log text
    QString falha{};   // the error when the delete fails
    QString sucesso{}; // the information when done
    QString papel{};   // how the refusal of a person already gone names it ("o credor")
};

// The refusal of a delete whose person another station deleted meanwhile: "o cliente 12".
zv::db::CopiaVencida pessoaExcluida(const QString& papel, int cdPessoa);

// Deletes the person, its natural/legal row, address, phones, change history and role row in one
// transaction with the event-log row. The refusals are read inside the transaction, so nothing
// can slip in between; a person still named elsewhere (the schema's reference list) is refused with
// `comLancamentos` when a launch names it, else with `falha`, nothing written. A person another
// station deleted meanwhile raises zv::db::CopiaVencida naming it (`papel` and the code), nothing
// written.
TRespostaPessoa excluiPessoa(int cdPessoa, const TExclusaoPessoa& e);

} // namespace zv::cadastros::pessoas
