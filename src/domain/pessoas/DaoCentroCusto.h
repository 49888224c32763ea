#pragma once
#include "domain/pessoas/CentroCusto.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// A cost centre as its registry edits it: group, description, kind ("C"/"D"), memo and "S"/"N".
struct TCentroCustoEditado {
    int grupo = 0;
    QString descricao;
    QString tipo;
    QString memo;
    QString ativo;
};

// Data access of the cost centres (table TpLancto). The reads by code and by description always
// answer a cost centre: code 0, empty texts and not active when no row matches.
class TDaoCentroCusto {
public:
    static TCentroCusto GetCentroCusto(int codigo);
    // The first by description of those with that description (ignoring case and accents).
    static TCentroCusto GetCentroCustoPorDescricao(const QString& dsCentroCusto);
    // The cost centres of kind `tipo` ("D", "C") by description (then code); `ativos` "1" keeps those whose
    // dsAtivo is "S", "0" those whose dsAtivo is "N", any other text all of them. Empty when none.
    static QList<TCentroCusto> GetCentrosCustos(const QString& tipo, const QString& ativos);

    // The writes of the cost centres and their groups (GpCusto), on the connection of the
    // caller's open transaction. A new row takes the largest code plus one under the column's lock.
    // A centre made here may always be changed and deleted (dsExcluir "S"); a protected one
    // changes only its group and memo.
    static qint64 insereCentroCusto(const QSqlDatabase& db, int grupo, const QString& descricao, const QString& tipo,
                                    const QString& memo, const QString& ativo);
    // The changes save the record a screen loaded (`carregado`, as shown) to what the user left:
    // only the columns changed are written; refused with zv::db::CopiaVencida naming `registro`,
    // nothing written, when the row went or another station changed those same columns since the
    // load.
    static void alteraCentroCusto(const QSqlDatabase& db, qint64 codigo, bool protegido, const TCentroCustoEditado& carregado,
                                  const TCentroCustoEditado& novo, const QString& registro);
    // The deletes answer false when the row was not there; a centre or group still named elsewhere
    // (launches naming the centre, centres of the group: the schema's reference list) is refused with
    // zv::db::RegistroEmUso, nothing deleted. Inside the caller's transaction.
    static bool apagaCentroCusto(const QSqlDatabase& db, const QVariant& codigo);
    static qint64 insereGrupoCusto(const QSqlDatabase& db, const QString& descricao);
    static void alteraGrupoCusto(const QSqlDatabase& db, qint64 codigo, const QString& carregada, const QString& descricao,
                                 const QString& registro);
    static bool apagaGrupoCusto(const QSqlDatabase& db, const QVariant& codigo);

    // The codes a new cost centre and a new group are offered (the largest plus one); the
    // inserts take theirs again.
    static qint64 proximoCentroCusto(const QSqlDatabase& db);
    static qint64 proximoGrupoCusto(const QSqlDatabase& db);
    // The groups as (description, code), by description.
    static QList<QPair<QString, int>> gruposCusto(const QSqlDatabase& db);

    // The built-in freight cost type (code 24, "FRETE", debit, protected) the freight-bill payables
    // use: inserted when missing; an existing row 24 is the store's own and stays as it is.
    static constexpr int CentroCustoFrete = 24;
    // The cost types the profitability report leaves out of its expenses: the purchases of goods
    // (4) and purchase orders (15) when profit is on sales alone, and type 36 always.
    static constexpr int CentroCustoCompraMercadoria = 4;
    static constexpr int CentroCustoPedidoCompra = 15;
    static constexpr int CentroCustoForaLucratividade = 36;
    static void garanteCentroCustoFrete(const QSqlDatabase& db);
};
