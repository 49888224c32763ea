#pragma once
#include "platform/core/Currency.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

class QWidget;

namespace zv::pagar {

// What the receipts of an expense or revenue entry read of its screen after the save: the entry's
// key, the receipt number the save wrote, the amount of each means of payment, the note and the
// name choice of the graphic receipt.
struct DadosReciboLancamento {
    bool receita = false;     // revenue screen (money received); otherwise an expense (money paid)
    QString dsLancamento;     // the launch number
    int cdPessoa = 0;         // the creditor or debtor
    int nrRecibo = 0;         // the receipt written by the save
    zv::Currency dinheiro, chAvista, chAprazo, deposito, boleto, cartao;
    zv::Currency pix, transferencia; // revenue only
    QString observacao;       // the instalment's note
    bool razaoSocial = false; // print the legal name instead of the name
};

// The graphic receipt of the entry (the half-page receipt form), previewed modally over `tela`.
void ImprimeRecibo(QWidget* tela, const DadosReciboLancamento& dados);

// The 40-column text receipt of an expense: its lines, and their printing on the counter printer.
QStringList textoRecibo40(const DadosReciboLancamento& dados);
void ImprimeRecibo40(QWidget* tela, const DadosReciboLancamento& dados);

// What the graphic receipt of an entry shows, by component of the receipt form; read from the
// receipt the save wrote (never looked up again by launch and person).
struct TextosReciboLancamento {
    bool encontrado = false;   // the receipt has document rows
    QString direcao;           // dsDeb_Cred of its first cash row: "C" received, "D" paid
    QString numero, nome, forma, valor, extenso, texto, obs, restante;
    QString assinante, cgcAssinante, endAssinante; // empty: the store signs
};
// `lojaNome`: the company name the form shows (the payer of an expense's receipt).
TextosReciboLancamento textosReciboLancamento(const QSqlDatabase& db, const DadosReciboLancamento& dados,
                                              const QString& lojaNome);
// The total of the entry's means of payment.
zv::Currency totalReciboLancamento(const DadosReciboLancamento& dados);

} // namespace zv::pagar
