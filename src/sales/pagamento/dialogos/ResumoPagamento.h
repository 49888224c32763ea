#pragma once
#include "platform/core/Currency.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zv::vendas {

class TPagamentoComposto;

// The payment dialog's figures without widgets: the texts of its amount labels, when it may be
// confirmed, and the checks of the instalment grid before the confirm.

struct TextosPagamento {
    QString dinheiro, cartao, crediario, cheque, transferencia, credito;
    QString descontoPorcentagem, desconto, subtotal, total, recebido, troco;
};
TextosPagamento textosPagamento(const TPagamentoComposto& p);

// Confirm is possible exactly when nothing is left to pay (a cent more or less is not) and every
// card authorised through the terminal was confirmed by it.
bool podeConfirmarPagamento(const TPagamentoComposto& p);

// One row of the instalment grid as typed: number, value, due date, note.
struct LinhaParcelaGrade {
    QString numero, valor, vencimento, observacao;
};

// The due-date check of one row (validarVencimentos): a date that cannot be read stops the
// confirm; one that is not a working day (weekend or national holiday) needs the clerk's yes.
struct ConferenciaVencimento {
    enum Resultado { Ok, DataInvalida, NaoUtil } resultado = Ok;
    QString mensagem;
};
ConferenciaVencimento confereVencimento(const LinhaParcelaGrade& linha);
// A due date typed in the grid ("dd/MM/yyyy", also with a two-digit year).
std::optional<QDate> dataDigitada(const QString& texto);

// The value check of the rows (validarValoresParcelas): the first row whose value is not an amount
// above zero (its index and message), or, all being valid, the sum that differs from the part.
struct ConferenciaValores {
    int linhaInvalida = -1; // index into the rows, -1 when every value is valid
    QString mensagem;       // empty when all is well
};
ConferenciaValores confereValoresParcelas(const QList<LinhaParcelaGrade>& linhas, zv::Currency valorCrediario);

} // namespace zv::vendas
