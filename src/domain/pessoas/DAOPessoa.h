#pragma once
#include "domain/pessoas/Cliente.h"
#include "domain/pessoas/Pessoa.h"
#include "domain/pessoas/PessoaDelivery.h"
#include "domain/pessoas/TipoPessoa.h"

#include <QList>
#include <QString>

// Data access of persons of any role: Pessoa with its natural (P_Fisica) or legal (P_Juridica)
// part, the main address (Endereco), the phones (Telefone) and, for a customer, the Cliente row.
//
// Writing a customer needs the customer's own fields (region, salesperson, commercial flags), which
// only a TCliente holds: the save and the change come in two overloads sharing one implementation.
// A customer (kind tpCliente) must go through the TCliente overload; handed over as a plain
// TPessoa it has no customer region and fails like a customer without one, nothing written.
//
// The role letter written in Ser is the kind's (see letraTipoPessoa); the kinds without a letter
// of their own are stored as the registry screens store them: a maker "F" (a supplier flagged as
// maker), a creditor "D", a patient "X".
class TDAOPessoa {
public:
    // The person of the code with name, documents, role, main address (as stored), region and the
    // customer's restriction; a person of code -1 when the code does not exist.
    static TPessoa getPessoa(int codigo);
    // Code and name only; code 0 and an empty name when the code does not exist.
    static TPessoaDelivery getPessoa(int codigo, bool isApp);
    // The active person whose CPF (11 digits) or CNPJ (any other count) holds the digits of
    // Cpf_CNPJ, optionally limited to the roles of the set; code -1 when none.
    static TPessoa getPessoaPorCPFCNPJ(const QString& Cpf_CNPJ, const TTiposPessoas& pessoas);
    // The person of that name (any role, active or not); code -1 when none.
    static TPessoa getPessoaPorNome(const QString& nome);
    // The person owning that phone number: name, code, document, form, role and main address.
    // "Pessoa não encontrada" when no phone matches.
    static TPessoa getPessoaPorTelefone(const QString& telefone);
    // Every person of the roles, active or not. An empty set (or one without letters) raises
    // "Nenhum tipo de pessoa informado."; so do the two lists below.
    static QList<TPessoa> getPessoas(const TTiposPessoas& pessoas);
    // The delivery app's list: active persons of the roles with a name, names starting with `nome`
    // when given, by code.
    static QList<TPessoaDelivery> getPessoas(const TTiposPessoas& pessoas, bool isApp, const QString& nome);
    // Persons waiting to be sent to the web service, active ones for situacao "A", inactive ones
    // otherwise, by name; a row flagged "E" (deleted) comes back as an empty person carrying only
    // its flag and import code.
    static QList<TPessoa> getPessoasParaSincronizacao(const TTiposPessoas& pessoas, const QString& situacao);
    // The largest person code plus one (1 on an empty table); informative only: the save takes
    // its code under the column's lock.
    static int GetUltimoCodigoPessoa();

    // Saves a new person with its natural or legal part, phones and main address (and, for a
    // customer, its Cliente row with type 1, the store's default credit limit and due days 0) in
    // one transaction, and sets its codigo to the new code. The phones are those of the list the
    // caller set (none when it set none). Any failure raises "Erro ao salvar pessoa. " and the
    // reason; nothing is kept and codigo does not change.
    static void SalvarPessoa(TPessoa& pessoa);
    static void SalvarPessoa(TCliente& cliente);
    // Changes a person in one transaction: the attributes that are filled, the natural or legal
    // part, the phones (rewritten from the person's list, loaded before the old rows go), the main
    // address and, for a customer, its Cliente row. The customer's type, public/private kind,
    // protection flag, credit limit and due days stay as stored. Failures pass through.
    static void AlterarPessoa(TPessoa& pessoa);
    static void AlterarPessoa(TCliente& cliente);
    // Marks the person inactive and logs "Alteração de Cliente" with the server's date and time;
    // false on any failure.
    static bool inativarPessoaporCodigo(int cdPessoa, int cdOperador);
};
