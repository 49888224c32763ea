#pragma once
#include "frame/store/ConsultaPreparada.h"
#include "frame/store/RegistrosLoja.h"
#include "platform/core/Currency.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::relvendas {

// The salesmen's credits and debits of a period: the list, its print, the amounts and the
// deletion of one launch's rows. Without a salesman every salesman's rows count.
enum class TipoCredito { Todos, Credito, Debito };

// The screen's list: Lancamento, Codigo, Valor, Desconto, Valor_Venda, Status, Data, the period's
// ends included. The kind compares the status ignoring case ('C'/'c', 'D'/'d').
ConsultaPreparada consultaCreditosVendedor(const QDate& inicio, const QDate& fim, std::optional<int> vendedor,
                                           TipoCredito tipo);
// The print's rows, with the salesman's Nome. For one salesman the kind narrows the rows and
// identical rows print once; for every salesman each row of the period prints, whatever the kind.
ConsultaPreparada consultaRelCreditosVendedor(const QDate& inicio, const QDate& fim, std::optional<int> vendedor,
                                              TipoCredito tipo);

// A debit row (status "D" in either case): the grid shows it in red.
bool ehDebitoVendedor(const QString& status);
// A credit row (status "C" in either case): the print shows its value in red, other rows in blue.
bool ehCreditoVendedor(const QString& status);

struct SaldosCredito {
    zv::Currency credito, debito;
    zv::Currency saldo() const { return credito - debito; }
};
// Credits and debits of the period, whatever kind the list shows: of the salesman, or of every
// salesman when none is chosen.
SaldosCredito saldosCreditoVendedor(const QSqlDatabase& db, const QDate& inicio, const QDate& fim,
                                    std::optional<int> vendedor);

// Deletes the salesman's rows of one launch and date with one event-log row carrying the launch
// number, in one transaction. False, with nothing kept, when no row matched; database errors
// reach the caller after the rollback.
bool excluiCreditoVendedor(const QSqlDatabase& db, int cdPessoa, const QString& dsLancamento, const QDate& dtData,
                           int cdUsuario);

} // namespace zv::relvendas
