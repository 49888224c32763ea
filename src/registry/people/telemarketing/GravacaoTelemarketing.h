#pragma once
#include <QDate>
#include <QString>

// Saving and deleting one telemarketing contact, without widgets; each write is one transaction on
// the main connection and throws zv::db::ErroBanco when it fails (nothing kept).
namespace zv::cadastros {

struct TDadosContato {
    int cdCodigo = 0;      // the contact's key; 0 for a new one
    int cdPessoa = 0;      // the customer (fixed once the contact exists)
    QDate ligarDia;        // the day to call
    QString dialogo;
    QDate emissao;         // the day of this save
    int cdFuncionario = 0; // the employee who calls
    QDate ligacao;         // the day the call was made; null while it is pending
};

// "N" once the call date is given, "S" while the call is pending.
QString flagContato(const TDadosContato& dados);

// Inserts the contact and answers the key the database gave it.
int incluiContato(const TDadosContato& dados);
// The change of contact `novo.cdCodigo` the screen loaded (`lido`: as the list read it; `mostrado`:
// as the screen showed it) to `novo`: only the day to call, dialogue, call state or employee
// changed are written, with the save day; refused with zv::db::CopiaVencida, nothing written, when
// the contact went or another station changed those same fields since the load.
void alteraContato(const TDadosContato& lido, const TDadosContato& mostrado, const TDadosContato& novo);
// Deletes that one contact; the customer's other contacts stay. False when it was not there.
bool excluiContato(int cdCodigo);
// "o contato 12": how a refusal names a contact.
QString registroContato(int cdCodigo);

} // namespace zv::cadastros
