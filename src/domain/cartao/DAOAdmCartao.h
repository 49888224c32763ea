#pragma once
#include "domain/cartao/DadosCartao.h"

#include <QList>
#include <QSqlDatabase>
#include <optional>

// The store of the card administrators: the admCartao row and the administrator's person rows
// (Pessoa, P_Juridica, Endereco, Telefone, through TDAOPessoa). Writes take the connection of the
// caller's open transaction (one of their own when none is open); every value is bound.
class TDAOAdmCartao {
public:
    // ---- reads ----
    // Every administrator (Pessoa with Ser "A", active or not), by name.
    static QList<zv::dominio::TItemCartao> administradoras(const QSqlDatabase& db);
    // The active administrators as the payment dialogs offer them: by priority, then by name
    // descending.
    static QList<zv::dominio::TItemCartao> administradorasAtivas(const QSqlDatabase& db);
    // The administrator's priority; none when it has no admCartao row.
    static std::optional<int> prioridade(const QSqlDatabase& db, int cdPessoa);
    // Its CNPJ and address (left joined: a missing part reads empty); none without an address row.
    static std::optional<zv::dominio::TEnderecoAdmCartao> endereco(const QSqlDatabase& db, int cdPessoa);
    // The administrator in full (person, legal row, priority, address); none when the code is not
    // an administrator.
    static std::optional<zv::dominio::TDadosAdmCartao> carrega(const QSqlDatabase& db, int cdPessoa);

    // ---- writes ----
    // A new administrator: new person code, Pessoa (Ser "A", Existir "J"), P_Juridica (CNPJ and
    // company name), admCartao, Endereco and, when a number is typed, one phone. Answers the code.
    static int insere(const QSqlDatabase& db, const zv::dominio::TDadosAdmCartao& adm);
    // A change: the Pessoa columns of the screen, the CNPJ and company name of the legal row and
    // the address columns of the screen, each updated in place (the rows' other columns are kept;
    // a missing legal row, address or admCartao row is inserted), and the priority. Phones are
    // not touched.
    static void altera(const QSqlDatabase& db, const zv::dominio::TDadosAdmCartao& adm);
    // Deletes the administrator's legal row, address, phones, admCartao and Pessoa rows. The
    // caller checks first that no brand names it (TDAOCartao::administradoraEmUso).
    static void exclui(const QSqlDatabase& db, int cdPessoa);
};
