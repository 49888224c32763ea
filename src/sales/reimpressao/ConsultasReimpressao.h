#pragma once
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

// The reads of the reprint of quotes, pre-sales and orders, values bound.
namespace zv::vendas::reimpressao {

// Whether the number may be reprinted: a quote or pre-sale not linked to an object, or an
// outgoing launch of the order kinds that is not cancelled.
bool existeOrcamento(const QSqlDatabase& db, const QString& numero);
bool existePedido(const QSqlDatabase& db, const QString& numero);

// The lines of a quote or pre-sale for the 80-column report (cancelled and transferred lines left
// out), in the configured pre-sale print order (0 code, 1 name, 2 reference, 3 shelf and name,
// 4 line; any other value the engine's order).
zv::rel::Dados itensOrcamento(const QSqlDatabase& db, int nrOrcamento, int ordem);
// The items of an order for the 80-column report, in the same configured order.
zv::rel::Dados itensPedido(const QSqlDatabase& db, const QString& lancamento, int ordem);

// A customer's block on the reprints.
struct ClienteReimpressao {
    int cdPessoa = 0;
    QString nome, logradouro, numero, complemento, bairro, cidade, uf, cep, telefone;
    bool juridica = false;
    QString documento; // CNPJ or CPF
    QString registro;  // state registration or identity number
    QString apelido;   // natural persons' nickname
};
ClienteReimpressao cliente(const QSqlDatabase& db, int cdPessoa);

// The quote's note (MemoOrcamento) and its professional's name; empty when none.
QString observacaoOrcamento(const QSqlDatabase& db, int nrOrcamento);
QString profissionalOrcamento(const QSqlDatabase& db, int nrOrcamento);

// The launch's cash rows by payment means (receipts of accounts left out).
struct PagamentoCaixa {
    QString dsExtenso;
    zv::Currency valor;
};
QList<PagamentoCaixa> pagamentosPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa);

// The open instalments of the order (card launches left out), by due date.
struct ParcelaPedido {
    QString documento;
    zv::Currency valor;
    QDate vencimento;
};
QList<ParcelaPedido> parcelasPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa);

// The order's charge type (TP_COBRANCA.dsDescricao) and stored date and time.
QString cobrancaPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa);

} // namespace zv::vendas::reimpressao
