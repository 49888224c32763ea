#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <optional>
#include <utility>

namespace zv::db {
class Consulta;
}

// The school book lists' store: the only writer of ListaEscolar and ItensLista. A list names a
// school, a grade and an exercise year and holds products with whole quantities, each product once.
namespace zv::vendas::escolar {

struct ItemLista {
    int cdObjeto = 0;
    QString dsObjeto; // the product name as shown when the line was added (cut to 50)
    int qtd = 0;
    bool operator==(const ItemLista&) const = default;
};

struct ListaEscolarDados {
    int cdLista = 0; // 0: a new list, its code is taken when saving
    int cdEscola = 0;
    int cdSerie = 0;
    int ano = 0;
    QList<ItemLista> itens;
};

// How the consultation filters its text.
enum class FiltroLista { Todos, Codigo, Escola, Serie };

class ListasEscolares {
public:
    // The date kept in ListaEscolar.Ano for an exercise year: 1 January of the year (any day of
    // the year would do, it is read back through its year only; this one exists in every year).
    static QDate dataExercicio(int ano);
    // The year of the server's current date: what a new list and the consultation start from.
    static int anoServidor(const QSqlDatabase& db);
    // The exercise years that have lists, ascending.
    static QList<int> anos(const QSqlDatabase& db);
    // The code a new list would take now (largest plus one; only shown, the save takes its own).
    static int proximoCodigoProposto(const QSqlDatabase& db);

    // The lists of one year: cdLista, Serie, Escola, Ano, cdEscola, cdSerie; a list whose grade
    // row is gone is left out, one whose school row is gone shows an empty school; by school,
    // then grade. "Código" keeps the codes starting with the text, "Escola"/"Série" the names.
    static QString sqlConsulta(FiltroLista filtro, const QString& texto);
    static QSqlQuery consulta(const QSqlDatabase& db, int ano, FiltroLista filtro, const QString& texto);
    // The same statement prepared with its values bound, for a list model to run.
    static void preparaConsulta(zv::db::Consulta& q, int ano, FiltroLista filtro, const QString& texto);
    // The items of a list with their product: CdObjeto, dsObjeto, qtd, nmProduto, Total, cdProduto,
    // dsPrateleira, cdFabricante, dsReferencia, vlPreco, nrQtdReal, dsUnidade; lines whose product
    // row is gone are left out. Lines come in the order they were typed (as carrega and salva keep
    // them).
    static QSqlQuery itens(const QSqlDatabase& db, int cdLista);

    // A list with its lines in the order they were typed; none when no list has the code.
    static std::optional<ListaEscolarDados> carrega(const QSqlDatabase& db, int cdLista);

    // Saves a new list (cdLista 0: code taken inside the transaction and written back) or a
    // changed one (header and lines replaced), in one transaction. Throws zv::Erro with the
    // reason when the school, grade or year is missing, a product code is unknown, appears twice
    // or has no positive quantity, or the list to change no longer exists.
    static void salva(const QSqlDatabase& db, ListaEscolarDados& lista);
    // Saves the change of a list loaded as `carregada` to what the user left (`lista`), in one
    // transaction: the header's school, grade and year the user changed, and the lines he added,
    // removed or changed (the lines another station added or changed and he left alone keep what is
    // stored); his lines are then numbered in his order. Refused with zv::db::CopiaVencida naming
    // the list, nothing written, when the list went or another station changed one of those same
    // fields or lines since the load; zv::Erro as salva for what the list may not hold.
    static void altera(const QSqlDatabase& db, const ListaEscolarDados& carregada, const ListaEscolarDados& lista);
    // The list as a sentence names it: "a lista escolar 5".
    static QString nome(int cdLista);
    // Deletes the list and its lines in one transaction. A list that pre-sales were made from (they
    // keep its code) is refused with zv::db::RegistroEmUso, nothing deleted; a list already gone
    // throws zv::db::CopiaVencida naming it.
    static void exclui(const QSqlDatabase& db, int cdLista);

    // Code and name of the products a list may take (active, not consumption material, fixed
    // assets or other item types 07, 08, 10), by name.
    static QList<std::pair<int, QString>> produtosAtivos(const QSqlDatabase& db);
    // Name and price of a product; nothing when no product has the code.
    struct Produto {
        QString nome;
        double preco = 0;
    };
    static std::optional<Produto> produto(const QSqlDatabase& db, int cdProduto);
    // The product's name when the code names a product; nothing otherwise.
    static std::optional<QString> nomeProduto(const QSqlDatabase& db, int cdProduto);
};

} // namespace zv::vendas::escolar
