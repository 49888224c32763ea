#pragma once
#include <QSqlDatabase>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <array>
#include <optional>
#include <utility>

// Look-ups of the product screen's tax and price pages, without widgets: the pages show what
// these answer.
namespace zv::cadprodutos {

// An ICMS rate code's row of `Aliquotas`.
struct AliquotaIcms {
    double vlValor = 0;
    double vlAliqFCP = 0;
    double nrReducao = 0;
    double vlAliquotaReduzida = 0;
    QString dsFlag; // "C" goods, otherwise a service
};
std::optional<AliquotaIcms> aliquotaIcms(const QSqlDatabase& db, const QString& codigo);

// The rate of an IPI code (`AliquotasIPI`); none when the code is missing.
std::optional<double> aliquotaIpi(const QSqlDatabase& db, const QString& codigo);

// The description of an IPI situation (`CodigoStIPI`); empty when the situation is missing.
QString descricaoSituacaoIpi(const QSqlDatabase& db, const QString& situacao);

// The last price changes of a product (`AlteracaoPreco`): the moment and the person's name of the
// retail, wholesale and purchase price, in this order (moment, name) x 3; none without a row.
std::optional<std::array<QVariant, 6>> historicoPrecos(const QSqlDatabase& db, int produto);

// The supplier with that name and its state: named exactly so first, else alike but for case and
// accents (zv::db::TextoIdentifica); among those alike the one with code `atual`, then the smaller code.
std::optional<std::pair<int, QString>> fornecedorPorNome(const QSqlDatabase& db, const QString& nome, int atual);
// The maker (a supplier marked as maker) with that name, by the same rule.
std::optional<int> fabricantePorNome(const QSqlDatabase& db, const QString& nome, int atual);

// The stored picture path of a product, trimmed (empty without one).
QString caminhoFotoProduto(const QSqlDatabase& db, int produto);

// The purchase factor of a product (as stored) and the factor of its group; none without the row.
std::optional<std::pair<QVariant, double>> fatoresProduto(const QSqlDatabase& db, int produto);

// The stored purchase, retail and wholesale prices of a product; none for a product not stored.
std::optional<std::array<double, 3>> precosGravados(const QSqlDatabase& db, int produto);

// The row of a code typed in the general page, when exactly one row has it: the supplier
// (code, name, state, flag), the maker (name), the group (name, code) and the subgroup of a
// group (name, code).
std::optional<QSqlRecord> fornecedorPorCodigo(const QSqlDatabase& db, qlonglong codigo);
std::optional<QSqlRecord> fabricantePorCodigo(const QSqlDatabase& db, qlonglong codigo);
std::optional<QSqlRecord> grupoPorCodigo(const QSqlDatabase& db, qlonglong codigo);
std::optional<QSqlRecord> subGrupoPorCodigo(const QSqlDatabase& db, qlonglong subGrupo, qlonglong grupo);

// Name of the person with that code (empty when there is none).
QString nomePessoa(const QSqlDatabase& db, int pessoa);

} // namespace zv::cadprodutos
