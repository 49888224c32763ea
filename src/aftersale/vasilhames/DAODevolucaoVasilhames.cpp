/*
 * Reads and writes the rows of container returns with bound SQL on the connection the caller
 * passes in, holding no state of its own. A return is inserted and then checked against its loan
 * number. The loan number is the only tie between the two, so renumbering or deleting a loan must
 * call the matching method here, or its returns stay behind under the old number.
 */
#include "aftersale/vasilhames/DAODevolucaoVasilhames.h"

#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"

namespace zv::posvenda {

void TDAODevolucaoVasilhames::insere(const QSqlDatabase& db, const QString& dsLancamento, int cdFuncionario, int qtd,
                                     const QDate& data)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO DevolucaoVasilhames (dsLancamento, cdFuncionario, qtdDevolvida, dtDevolucao) "
                                       "VALUES (:LANCAMENTO, :FUNCIONARIO, :QTD, :DATA)"),
                    {{"LANCAMENTO", dsLancamento}, {"FUNCIONARIO", cdFuncionario}, {"QTD", qtd}, {"DATA", data}});
    // The loan the containers come back to may have been removed by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("DevolucaoVasilhames"), {QStringLiteral("dsLancamento")},
                                          {QVariantList{dsLancamento}}, QStringLiteral("a devolução de vasilhames"));
}

int TDAODevolucaoVasilhames::exclui(const QSqlDatabase& db, int idDevolucao)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM DevolucaoVasilhames WHERE idDevolucao = :ID"), {{"ID", idDevolucao}});
}

int TDAODevolucaoVasilhames::mudaLancamento(const QSqlDatabase& db, const QString& de, const QString& para)
{
    return zv::db::executa(db, QStringLiteral("UPDATE DevolucaoVasilhames SET dsLancamento = :PARA WHERE dsLancamento = :DE"),
                           {{"PARA", para}, {"DE", de}});
}

int TDAODevolucaoVasilhames::excluiDoLancamento(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM DevolucaoVasilhames WHERE dsLancamento = :LANCAMENTO"),
                           {{"LANCAMENTO", dsLancamento}});
}

// The inner join supplies the name and also filters: a return whose cdFuncionario matches no
// Funcionario row is left out of the list.
QList<TDevolucaoVasilhame> TDAODevolucaoVasilhames::doLancamento(const QSqlDatabase& db, const QString& dsLancamento)
{
    // Undated returns come first, and idDevolucao settles the order of returns on the same date,
    // so the list keeps a stable order.
    zv::db::Consulta q(db, QStringLiteral("SELECT D.idDevolucao, D.dsLancamento, F.nmFuncionario, D.qtdDevolvida, D.dtDevolucao "
                                          "FROM DevolucaoVasilhames D JOIN Funcionario F ON F.cdPessoa = D.cdFuncionario "
                                          "WHERE D.dsLancamento = :LANCAMENTO ORDER BY D.dtDevolucao NULLS FIRST, D.idDevolucao"));
    q.executa({{"LANCAMENTO", dsLancamento}});
    QList<TDevolucaoVasilhame> r;
    // Values are read by position, so the SELECT order and the field order of TDevolucaoVasilhame
    // must change together.
    while (q.proxima())
        r.append({q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString(), q.valor(3).toInt(),
                  zv::db::momentoDe(q.valor(4)).date()});
    return r;
}

} // namespace zv::posvenda
