#pragma once
#include "domain/cartao/DadosCartao.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QStringList>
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
    // The columns of an administrator's rows as the writers bind them (Pessoa, P_Juridica, Endereco):
    // the copies of a change are compared in this form.
    static zv::db::Colunas colunasPessoa(const zv::dominio::TDadosAdmCartao& adm);
    static zv::db::Colunas colunasJuridica(const zv::dominio::TDadosAdmCartao& adm);
    static zv::db::Colunas colunasEndereco(const zv::dominio::TDadosAdmCartao& adm);
    // The registry's change of an administrator it loaded earlier (`lido` as read, `mostrado` as the
    // screen showed it, `novo` as the user left it), inside the caller's transaction: each row is
    // locked and compared with the copy, and only the columns the user changed take his values (the
    // others are written back as stored, under the lock; a missing legal row, address or admCartao
    // row is inserted); the person gets the change's date and user. Refused (zv::db::CopiaVencida
    // naming `registro`, nothing written) when the administrator went or another station changed one
    // of those columns since. Phones are not touched. Answers the columns the user changed.
    static QStringList alteraCopia(const QSqlDatabase& db, const zv::dominio::TDadosAdmCartao& lido,
                                   const zv::dominio::TDadosAdmCartao& mostrado, const zv::dominio::TDadosAdmCartao& novo,
                                   const QString& registro);
    // Deletes the administrator's legal row, address, phones, admCartao and Pessoa rows; false when it
    // was not there. The caller checks first that no brand names it (TDAOCartao::administradoraEmUso).
    static bool exclui(const QSqlDatabase& db, int cdPessoa);
};
