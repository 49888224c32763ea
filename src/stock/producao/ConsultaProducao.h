#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zv::estoque {

// The filter of both production reports: the period (both days whole), a launch or order number as
// typed (empty: all) and a product (-1: all).
struct FiltroProducao {
    QDate de;
    QDate ate;
    QString lancamento;
    int cdProduto = -1;
};

// One assembly: the launch's product row.
struct Fabricacao {
    QString dsLancamento;
    QDate data;
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double quantidade = 0;
    double custoReceita = 0;  // the batch cost
    QVariant custoUnitario;   // the batch cost over the quantity made; null for a quantity 0
    double custoProducao = 0; // the unit cost recorded
    double rendimento = 1;    // the yield percentage (1 when none was recorded)
    double precoVenda = 0;
    QString grupo;
};
// An item an assembly consumed.
struct ComponenteFabricacao {
    QString dsLancamento;
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double quantidade = 0;
    double custo = 0;
};
QList<Fabricacao> fabricacoes(const QSqlDatabase& db, const FiltroProducao& f);
QList<ComponenteFabricacao> componentesFabricacao(const QSqlDatabase& db, const FiltroProducao& f);

// The list of production orders: "Opções" 0 all, 1 open, 2 finalised; "Filtrar por" 0 start date,
// 1 end date; "Ordenação" 0 number, 1 start date, 2 end date.
struct OrdemListada {
    int id = 0;
    QDate dtInicio;
    QDate dtFim;
    double custo = 0, precoVenda = 0, pRendimento = 0, nrRendimento = 0, pResiduo = 0, nrResiduo = 0;
    QVariant rentabilidade; // (sale value / input cost - 1) x 100; null when the input cost is 0
};
QList<OrdemListada> ordensProducao(const QSqlDatabase& db, const FiltroProducao& f, int opcao, int filtrarPor, int ordenacao);

// The rows of the printed report of orders: every order of the period (open and finalised), its
// inputs (category "MP": kinds "MP", "EM", "OI") before its finished products ("PA").
struct LinhaOrdemImpressa {
    OrdemListada ordem;
    int cdProduto = 0;
    QString nmProduto;
    QString dsUnidade;
    double nrQtd = 0;
    double nrCustoUnit = 0;
    QString tipo;
    QString categoria;
};
QList<LinhaOrdemImpressa> relatorioOrdens(const QSqlDatabase& db, const FiltroProducao& f, int filtrarPor, int ordenacao);

} // namespace zv::estoque
