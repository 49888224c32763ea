/*
 * Lists the lost sales of a period with their products and deletes one by its sequential number.
 */
#include "reports/sales/rotatividade/ConsultaVendasPerdidas.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/db/Transacao.h"

namespace zv::relvendas {

ConsultaPreparada consultaVendasPerdidas(const QDate& inicio, const QDate& fim, std::optional<int> vendedor)
{
    ConsultaPreparada c(QStringLiteral("SELECT V.Sequencial AS Sequencial, P.cdProduto AS Codigo, P.dsReferencia, "
                                       "P.nmProduto AS Descricao, V.nrQtd AS Quantidade "
                                       "FROM VendasPerdidas V INNER JOIN Produto P ON P.cdProduto = V.cdProduto "
                                       "WHERE V.data >= :DATA1 AND V.data <= :DATA2"));
    // The condition and its parameter are added together, and before ORDER BY, where SQL would no
    // longer accept it.
    if (vendedor) {
        c << QStringLiteral("AND V.cdPessoa = :CODIGO");
        c.param(QStringLiteral("CODIGO"), *vendedor);
    }
    c << QStringLiteral("ORDER BY V.Sequencial");
    c.param(QStringLiteral("DATA1"), inicio).param(QStringLiteral("DATA2"), fim);
    return c;
}

bool excluiVendaPerdida(const QSqlDatabase& db, int sequencial)
{
    db::Transacao t(db);
    // A count of 0 or of 2 and more returns before confirma(), so the deletion is undone.
    if (TDAOProduto::ExcluiVendaPerdida(t, sequencial) != 1)
        return false; // the guard rolls back
    t.confirma();
    return true;
}

} // namespace zv::relvendas
