#pragma once
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <memory>

class QSqlQueryModel;

namespace zv::db {
class Consulta;
}

// The product list of the product search, with the parameters of the store's former server
// procedure QLX_ListaProdutosVORN. What each value selects is stated in ListaProdutos.cpp.
struct ParametrosListaProdutos {
    int OPCAO = 1;               // search mode 0…8
    QString DSATIVO = QStringLiteral("S"); // "S" active products only, "%" all
    QVariant DSFLAG_S;           // "C": goods only (no services); null: all
    QString TIPO_PRODUTO = QStringLiteral("%"); // item type "00"…"99", "%" all
    double DESCONTO = 1;         // factor applied to both prices
    QString PESQUISA;            // the text searched (at most 50 characters count)
    bool IS_INVENTARIO = false;
    int ANO_INVENTARIO = 1;
    bool SOMENTE_EM_PREVENDA = false;
};

// The rows, opened, with the 18 columns "Código", "Código_Barras", "Referência", "Descrição",
// "Fabricante", "Preco", "Valor", "cdcodigodic", "Prateleira", "Estoque", "Pedido", "Unidade",
// "Embalagem", "Peso", "Grupo", "Fornecedor", "dsFLAG", "dsPromocao". `limite` > 0 keeps only the
// first rows of the order (what a screen shows), 0 keeps all.
std::unique_ptr<zv::db::Consulta> ListaProdutosVORN(const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                                                    int limite = 0);
// The same statement prepared and bound in `consulta`, not yet run.
void PreparaListaProdutos(zv::db::Consulta& consulta, const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                          int limite = 0);
// How many rows ListaProdutosVORN lists without a limit.
int ContaProdutosVORN(const QSqlDatabase& db, const ParametrosListaProdutos& parametros);
// How many additional codes begin with the typed text as the code searches compare it
// (zv::db::filtroCodigo, along the codes' prefix index), counted up to `teto` at most.
int ContaCodigosAdicionais(const QSqlDatabase& db, const QString& texto, int teto);

// The item-type filter's captions, "00 - Mercadoria para Revenda" to "99 - Outras" and last
// "<<Todos>>".
QStringList TiposItemProduto();

// Rows a screen loads at first (several screens of the list; each key waits for them, so no more).
constexpr int LinhasPrimeiraTelaProdutos = 100;

// The text a search in mode `opcao` sends for the filter text: in the barcode mode (2) a text that
// begins with "2" (a barcode printed in the store) sends only its first 7 characters.
QString TextoPesquisaProdutos(int opcao, const QString& filtro);

// What one keystroke costs a screen: the first `limite` rows of the list (0: all) put into
// `modelo`, without counting the rest. Answers the number of rows of the whole list when the rows
// loaded are all of it (no limit, or fewer rows than the limit), -1 when more may follow (the
// exact number is ContaProdutosVORN's, which the search runs on a thread of its own).
int CarregaListaProdutos(QSqlQueryModel* modelo, const QSqlDatabase& db, const ParametrosListaProdutos& parametros,
                         int limite);

namespace zv::dominio {
// Registers the schema steps of the list: Produto's folded search columns and the prefix indexes
// (id "2026-12-12.20 …"), and on PostgreSQL the trigram index of the folded description for the
// "contains" search (id "2026-12-12.21 …"), and the indexes of the product registry's list by
// group (id "2026-12-13.30 …"). Call before the schema is applied; repeated calls are harmless.
void registraPassosBuscaProduto();
} // namespace zv::dominio
