#pragma once
#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

// What the product screen reads when it is created and when a new product begins, without its
// widgets: the state's ICMS rate, the code lists of its boxes, whether the registries a product
// needs have a row, and the code proposed for a new product.
namespace zv::cadprodutos {

// The ICMS rate of the state (0 when the state is not registered).
double aliquotaIcmsEstado(const QSqlDatabase& db, const QString& uf);
// The ICMS situations (code, description) in code order: the 4-character CSOSN codes under the
// simplified regime, the 3-character CST codes otherwise.
QList<QPair<QString, QString>> situacoesTributarias(const QSqlDatabase& db, bool simples);
// The ECF rate codes in use (not marked "I"), in order.
QStringList codigosTributacao(const QSqlDatabase& db);
// The IPI rate codes, in order.
QStringList codigosTributacaoIpi(const QSqlDatabase& db);
// The IPI situations of the sale: the numeric codes above 49, in order.
QStringList situacoesIpiVenda(const QSqlDatabase& db);
// The units, in order.
QStringList unidadesProduto(const QSqlDatabase& db);

// The registries a product needs: a supplier, a maker (a supplier marked so), a group, a subgroup.
enum class CadastroPrevio { Fornecedor, Fabricante, Grupo, SubGrupo };
bool existeCadastroPrevio(const QSqlDatabase& db, CadastroPrevio cadastro);

// The largest product code plus one: a proposal only (the save takes the next free code in its
// own transaction).
int codigoProdutoProposto(const QSqlDatabase& db);

} // namespace zv::cadprodutos
