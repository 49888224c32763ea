#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::posvenda {

// One return of containers to a loan.
struct TDevolucaoVasilhame {
    int idDevolucao = 0;
    QString dsLancamento;
    QString funcionario; // the receiving user's name
    int qtdDevolvida = 0;
    QDate dtDevolucao;
};

// The one writer of DevolucaoVasilhames (returns of containers, tied to their loan by its number).
// Writes join the caller's open transaction; every value is bound.
class TDAODevolucaoVasilhames {
public:
    static void insere(const QSqlDatabase& db, const QString& dsLancamento, int cdFuncionario, int qtd, const QDate& data);
    static int exclui(const QSqlDatabase& db, int idDevolucao);
    // The returns follow their loan: renumbered with it, deleted with it.
    static int mudaLancamento(const QSqlDatabase& db, const QString& de, const QString& para);
    static int excluiDoLancamento(const QSqlDatabase& db, const QString& dsLancamento);
    // The returns of a loan whose user is an employee, by return date.
    static QList<TDevolucaoVasilhame> doLancamento(const QSqlDatabase& db, const QString& dsLancamento);
};

} // namespace zv::posvenda
