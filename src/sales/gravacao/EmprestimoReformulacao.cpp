/*
 * Updates the container loan of a launch directly in its table, finding it by launch number alone.
 */
#include "sales/gravacao/EmprestimoReformulacao.h"

#include "platform/db/Consulta.h"

namespace zv::vendas {

// The subtraction happens inside the UPDATE, on the quantity stored at that moment, so no earlier
// read is needed: 5 on loan and qtd 2 leave 3.
int TEmprestimoReformulacao::reduz(const QSqlDatabase& db, const QString& dsLancamento, int qtd)
{
    return zv::db::executa(db, QStringLiteral("UPDATE EmprestimoVasilhames SET qtdEmprestada = qtdEmprestada - :qtd "
                                              "WHERE dsLancamento = :lancamento"),
                           {{"qtd", qtd}, {"lancamento", dsLancamento}});
}

int TEmprestimoReformulacao::mudaCliente(const QSqlDatabase& db, const QString& dsLancamento, int novoCliente)
{
    return zv::db::executa(db, QStringLiteral("UPDATE EmprestimoVasilhames SET cdPessoa = :cliente WHERE dsLancamento = :lancamento"),
                           {{"cliente", novoCliente}, {"lancamento", dsLancamento}});
}

} // namespace zv::vendas
