#pragma once
#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <array>

namespace zv::rel {
class Dados;
}

namespace zv::compras {

// The printed survey sheet: the survey's competitors A to D (ascending code) and, per product that
// has a price of competitor A, its group, the store's figures and the four prices.
struct TFolhaPesquisa {
    std::array<QString, 4> concorrentes; // names, empty where the letter has none
    QStringList colunas;                 // of the rows below
    QList<QVariantList> linhas;
};
TFolhaPesquisa folhaPesquisa(const QSqlDatabase& db, int id);

// How the comparison prints the store's retail price against the competitors' prices.
enum class CorVarejo { Vermelho, Verde, Preto };
// Red when it is lower than any of the prices, else green when it is higher than a price above 0,
// else black.
CorVarejo corVarejo(double varejo, const std::array<double, 4>& precos);

} // namespace zv::compras
