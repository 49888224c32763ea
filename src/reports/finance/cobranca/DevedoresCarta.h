#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QSqlDatabase;

namespace zv::relfinanceiro {

// A customer the collection letter may be written to: a natural person or company with its
// document row, an address row and at least one installment without payment date.
struct DevedorCarta {
    int cdPessoa = 0;
    QString nome, existir;
    QString logradouro, numero, complemento, cep, bairro, cidade, uf;
    QString razao; // the identity-card number of a natural person, the company name of a company
    QString cpf;   // CPF or CNPJ
    QString rg;    // the state registration
};

// One unpaid sale installment of the letter's list, its open amount kept as a number.
struct ParcelaCarta {
    QString lancamento, documento, existir, devedor, status;
    int cdPessoa = 0;
    zv::Currency saldo;
    QDate vencimento, emissao;
};

// The debtors, by name and then code (two customers of one name stay two entries).
QList<DevedorCarta> devedoresCarta(const QSqlDatabase& db);

// The unpaid sale installments ('F', 'E', 'X', not owed by a card administrator) of customers due
// in the window, both days included; of one debtor when `cdPessoa` is above zero.
QList<ParcelaCarta> parcelasCarta(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate);

// The sum of the listed open amounts as the grid shows them (each to the cent).
zv::Currency totalCarta(const QList<ParcelaCarta>& parcelas);

// "R$ 1234,50 (HUM MIL ...)": the figures without thousands separator and, for figures of 3 to 12
// characters, the amount in words (empty words beyond that, or for a negative total).
QString valorCarta(zv::Currency total);

// Each "@valor", in any mix of cases, replaced by valorCarta(total).
QString substituiValor(const QString& linha, zv::Currency total);

// The letter text the store keeps (the default text when it keeps none, or blanks only).
QString textoCarta(const QSqlDatabase& db);
const QString& textoCartaPadrao();
// The letter text as the editing page loads it: as stored now (read afresh, another station's text
// included) and as shown (the default text when none is stored).
struct CopiaCarta {
    QVariant guardado;
    QString mostrado;
};
CopiaCarta leTextoCarta(const QSqlDatabase& db);
// Stores the text typed over the one loaded (bound, the one configuration row): nothing when the
// user left it as shown; refused (zv::db::CopiaVencida) when another station stored another text
// since the load.
void gravaTextoCarta(const QSqlDatabase& db, const CopiaCarta& carregada, const QString& texto);

} // namespace zv::relfinanceiro
