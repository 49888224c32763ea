#pragma once
#include <QSqlDatabase>
#include <QString>

namespace zv::vendas {

// The container loan (EmprestimoVasilhames) of an order whose items or customer change after the
// sale. Every value is bound; the writes join the caller's open transaction.
class TEmprestimoReformulacao {
public:
    // Lowers the loan of the launch by `qtd` containers; answers the rows changed (0: no loan).
    static int reduz(const QSqlDatabase& db, const QString& dsLancamento, int qtd);
    // The loan follows the order to its new customer; answers the rows changed.
    static int mudaCliente(const QSqlDatabase& db, const QString& dsLancamento, int novoCliente);
};

} // namespace zv::vendas
