#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "platform/core/Currency.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>

// The customer credit consultation without widgets: the customers, what stands against a
// customer's credit by option, the side figures of a period and the queries of its prints. Every
// value is bound (customer, dates, launch and document lists); balances by sqlSaldoParcela.
// Documents of a card administrator (cdConvenio) and cancelled ones are never counted.
namespace zv::receber {

struct ClienteCredito {
    int codigo = 0;
    QString devedor;
    QString existir; // "F" individual, "J" company
    QString logradouro, complemento, cep, bairro, cidade, uf;
    zv::Currency credito; // the credit limit
    QString razao, cpf, rg;
    QDate dtCadastro;
};

// Customers and users (ser "C" or "U"), by name.
QList<ClienteCredito> clientesCredito(const QSqlDatabase& db);
std::optional<ClienteCredito> clienteCredito(const QSqlDatabase& db, int codigo);
// The customer (ser "C") of a CPF (11 digits) or CNPJ (14 characters), its points, bars, dashes and
// blanks left out (zv::documento::caracteres);
// 0 when none has it. `tamanho` answers the length looked up (other lengths look nothing up).
int clientePorDocumento(const QSqlDatabase& db, const QString& numero, int* tamanho = nullptr);

// The options of "Opções:".
enum OpcaoCredito { ChequesDevolvidos = 0, EmAtraso, LimiteCredito, CreditoLoja };

// The list of an option for a customer: returned unsettled cheques; overdue instalments (due on or
// before `limiteAtraso`); every open instalment; open store credit ("Y"). Column `Saldo` is the
// amount (the cheque value or the instalment's balance).
ConsultaPreparada consultaCredito(OpcaoCredito opcao, int cliente, const QDate& limiteAtraso);
// The sum of column Saldo over a list.
zv::Currency somaSaldoCredito(const zv::rel::Dados& lista);
// The list's titles, in the order of its columns.
QStringList titulosCredito(OpcaoCredito opcao);

struct ChequesCredito {
    zv::Currency aCompensar; // status "A"
    zv::Currency devolvidos; // status "D", not settled ("N")
};
ChequesCredito chequesCredito(const QSqlDatabase& db, int cliente);

// The side figures of a period [inicio, fim] ("C&alcular").
struct FigurasCredito {
    int qtdCompras = 0;
    zv::Currency valorCompras, ticketMedio, maiorCompra, ultimaCompra;
    QDate dataUltimaCompra;
    double mediaDiasAtraso = 0;
    zv::Currency chCompensar, chCompensados, receber, atraso, recebimentos;
};
FigurasCredito figurasCredito(const QSqlDatabase& db, int cliente, const QDate& inicio, const QDate& fim,
                              const QDate& limiteAtraso);

// The items of the listed launches for the movement report (its columns), the launches bound.
ConsultaPreparada consultaItensVendidos(int cliente, const QStringList& lancamentos);

// The receipt of chosen instalments: the customer's open instalments other than store credit;
// `documentos` empty takes every one, otherwise only those documents (bound).
ConsultaPreparada consultaReciboCliente(int cliente, const QStringList& documentos);

} // namespace zv::receber
