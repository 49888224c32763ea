#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace zv::estoque {

// The filter of the stock dynamics. `opcao`: 0 none, 1 group, 2 manufacturer, 3 group and
// manufacturer, 4 supplier, 5 subgroup; `codigo` the group, manufacturer, supplier or subgroup
// (the manufacturer for option 3) and `grupo` the group of option 3. `ordem`: 0 the 90 days'
// sales (largest first), 1 name, 2 reference, 3 code.
struct FiltroDinamica {
    int opcao = 0;
    int codigo = 0;
    int grupo = 0;
    bool apenasAtivos = true;
    int ordem = 0;
    QDate hoje;      // the workstation's date: the products sold from 90 days before it
    QDate servidor;  // the server's date: the three 30-day windows count back from it
};

struct ProdutoDinamica {
    int cdProduto = 0;
    QString nmProduto, dsUnidade, dsReferencia;
    double nrQtdReal = 0;
    QVariant qtd30, qtd60, qtd90;   // sold in each window; null when none
    QDate ultimaCompra;             // invalid when never bought
    QVariant qtdUltimaCompra;
};
QList<ProdutoDinamica> dinamicaEstoque(const QSqlDatabase& db, const FiltroDinamica& f);

// The figures of one printed line, each on the previous ones as printed (two decimals).
struct LinhaDinamica {
    double giro30 = 0, giro60 = 0, giro90 = 0;
    double projecao90 = 0, projecao45 = 0, projecao30 = 0;
    double sugestao = 0; // never below 0
};
// `dias`: 8, 15, 30, 45 or 90.
LinhaDinamica linhaDinamica(const ProdutoDinamica& p, int dias);

} // namespace zv::estoque
