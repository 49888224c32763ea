#pragma once
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>
#include <memory>

namespace zv::db {
class Consulta;
}

namespace zv::cadprodutos {

// --- The stock list of the similar-products screen (the former procedure SP_CON_ESTOQUE_VORN) ---
// One text parameter carries the search text, the others are null. OPCAO "0": code equal to
// CDPRODUTO (empty: all, not a whole number: none); "1": NMPRODUTO the beginning of the name,
// C_BARRAS the beginning of the barcode, or NMPRODUTO2 anywhere in the name; "3": the beginning of
// the reference; "4": the beginning of the group's name. Texts compared without case and
// accents; a "%" the user types is kept. DSATIVO "S": active products only; null: all.
struct ParametrosConsultaEstoque {
    QString OPCAO = QStringLiteral("1");
    QVariant DSATIVO, CDPRODUTO, NMPRODUTO, C_BARRAS, DSREFERENCIA, NMGRUPO, NMPRODUTO2;
};
// Opened, with the columns "Código", "Código_Barras", "Referência", "Descrição", "Fabricante",
// "Preco" (retail price), "Valor" (the running promotion's price, 0 without one), "Estoque",
// "Unidade", "Embalagem", "Prateleira", "Grupo", "Peso", "Fornecedor" (the supplier's code).
// OPCAO: "0" code, "1" description (NMPRODUTO), bar code (C_BARRAS) or description containing
// (NMPRODUTO2), "3" reference, "4" group, "7" shelf (typed in DSREFERENCIA); each text bound.
std::unique_ptr<zv::db::Consulta> ConsultaEstoqueVORN(const QSqlDatabase& db, const ParametrosConsultaEstoque& p);

// --- The similar pairs (table ProdutoSimilar), without widgets ---
// The text of a list line: the name padded to 40, " - ", the code with at least `digitos` digits
// (every digit of a longer one), " - ", the reference. The line keeps the code itself beside the
// text (TItemNaOrdem::comCodigo); nothing reads it back from the text.
QString ItemSimilar(const QString& nome, int codigo, const QString& referencia, int digitos);
// The products Y of the stored pairs (X, Y) of product X, by code: what a save compares with.
QList<int> SimilaresGravados(const QSqlDatabase& db, int cdProduto);
// Stores the pairs (X, Y) of product X from the list loaded (`carregados`) and left (`similares`),
// in one transaction with the event log: the pairs the user added are inserted and those he
// removed deleted, the others kept as stored. Refused (zv::db::CopiaVencida naming `registro`,
// nothing written) when product X was deleted since the load.
void GravaSimilares(const QSqlDatabase& db, int cdProduto, const QList<int>& carregados, const QList<int>& similares,
                    const QString& registro);
// Removes the pair in both directions, in one transaction with the event log; false (nothing
// written) when neither direction was stored any more.
bool RemoveSimilar(const QSqlDatabase& db, int cdProduto, int cdSimilar);

// A product as the similar lists show it.
struct ProdutoDaLista {
    int cdProduto = 0;
    QString nmProduto;
    QString dsReferencia;
};
// The active products that may become similars of `cdProduto` (not yet paired from it, not the
// product itself), by name.
QList<ProdutoDaLista> CandidatosSimilares(const QSqlDatabase& db, int cdProduto);
// The products paired with `cdProduto` in either direction, by name.
QList<ProdutoDaLista> SimilaresDoProduto(const QSqlDatabase& db, int cdProduto);
// The products of that reference (porReferencia) or of that code (a text that is no whole number
// finds none).
QList<ProdutoDaLista> ProdutosPorCodigo(const QSqlDatabase& db, const QString& texto, bool porReferencia);

} // namespace zv::cadprodutos
