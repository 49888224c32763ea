#pragma once
#include "domain/prevenda/LivrosEscolares.h"
#include "platform/report/Dados.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>
#include <utility>

// The reads of the school-book reports and of the student panel: school-book pre-sales are those
// numbered from the store's first school pre-sale on, their books the products of the books'
// group (zv::prevenda::LivrosEscolares). Values bound; widget-free.
namespace zv::vendas::escolar {

// The books report's filter ("Todos", "Completos", "Falta Chegar", "Não pagas"; Nenhum: the box
// was never touched, read as "Todos").
enum class FiltroLivros { Nenhum, Todos, Completos, FaltaChegar, NaoPagas };
// The paid filter of the students' report and of the panel ("Todas", "Pagas", "Não Pagas").
enum class FiltroPagas { Nenhum, Todas, Pagas, NaoPagas };
// "Sequencial", "Cliente", "Nº Pré Venda", "Produto", "Série".
enum class OrdemLivros { Sequencial, Cliente, Prevenda, Produto, Serie };

struct FiltrosEscolares {
    QDate inicio, fim;
    int cdCliente = 0;
    int cdProduto = 0;
    int cdFornecedor = 0;
    int cdEscola = 0;
    int cdSerie = 0;
    QString prevenda; // trimmed number; empty: any
    QString apelido;  // contains
    QString pedido;   // purchase order number; empty: any
    FiltroLivros livros = FiltroLivros::Nenhum;
    FiltroPagas pagas = FiltroPagas::Nenhum;
    OrdemLivros ordem = OrdemLivros::Sequencial;
    bool porChegada = false; // the period is of the books' arrival, not of the pre-sales
};

// The person's phone numbers as one text: "(DD) number" (the number alone without an area code),
// in the order they were registered, separated by " / ".
QString telefones(const QSqlDatabase& db, int cdPessoa);

// The text of a shift code: "M", "T", "N" for 1, 2, 3; empty otherwise.
QString letraTurno(int cdTurno);

// "Livros solicitados nos Pedidos de Compras pagas": one row per book line and purchase order of
// it (one row with empty order columns when it has none): nrOrcamento, dtEmissao, tipoForracao,
// cdProduto, nmProduto, cdPessoa, nmPessoa, tels, Apelido, nrOrcamentoDia, qtdPrevenda, Turno,
// totSolicitado, totChegado (the pre-sale's books), solicitado, chegado, nrLancto, dtchegada
// (dd/MM/yyyy once the line's books have all arrived). Rows of one pre-sale are together.
zv::rel::Dados livrosSolicitados(const QSqlDatabase& db, const FiltrosEscolares& f);

// "Relação de alunos com Pré-vendas": one row per pre-sale sold: nrOrcamento, tipoForracao,
// dtEmissao, cdCliente, nmPessoa, DsEscola, dsSerie, nrOrcamentoDia, statusPagamento ("PENDENTE"
// or "PAGA"), Turno.
zv::rel::Dados alunosComPrevendas(const QSqlDatabase& db, const FiltrosEscolares& f);

// "Relação de livros por aluno": one row per book of the customer's (or the pre-sale's) sold
// pre-sales; see the report for the columns.
zv::rel::Dados livrosPorAluno(const QSqlDatabase& db, const FiltrosEscolares& f);
// How many distinct non-empty sequential numbers the paid pre-sales of the same choice carry.
int sequenciaisDistintos(const QSqlDatabase& db, const FiltrosEscolares& f);

// The panel's books: nrOrcamento, dtEmissao, cdCliente, cdEscola, DsEscola, nmEditora, cdLista,
// nmPessoa, observacao, cdSerie, dsSerie, cdPessoa_1, tipoForracao, nrOrcamentoDia, cdIteLcto,
// TITULO, dsMemo, cdTurno, nrQtd, Recebido; by school code, then book name. Uses inicio, fim,
// cdCliente, prevenda and pagas.
zv::rel::Dados livrosPainel(const QSqlDatabase& db, const FiltrosEscolares& f);

// "Orçamento de Lista": CdObjeto, dsObjeto, qtd, nmProduto, Total, cdProduto, dsPrateleira,
// cdFabricante, dsReferencia, vlPreco, nrQtdReal, dsUnidade, DsEscola, dsSerie.
zv::rel::Dados orcamentoLista(const QSqlDatabase& db, int cdLista);

// The customer of a pre-sale that is not a quote.
struct ClientePrevenda {
    int nrOrcamento = 0;
    int cdCliente = 0;
    QString nmPessoa;
};
std::optional<ClientePrevenda> clienteDaPrevenda(const QSqlDatabase& db, int nrOrcamento);
// The first pre-sale with the sequential number, under the panel's paid filter.
std::optional<ClientePrevenda> prevendaDoSequencial(const QSqlDatabase& db, int sequencial, FiltroPagas pagas);

// A book line as stored: quantity ordered and arrived, and whether it stays out of the next order.
struct ItemLivro {
    double nrQtd = 0;
    double recebido = 0;
    bool naoSolicitar = false;
};
std::optional<ItemLivro> itemLivro(const QSqlDatabase& db, int nrOrcamento, int cdIteLcto);

// Active customers (with a customer row and an address), and active suppliers (with a supplier
// row and an address in a registered state): code and name, by name.
QList<std::pair<int, QString>> clientesAtivos(const QSqlDatabase& db);
QList<std::pair<int, QString>> fornecedoresAtivos(const QSqlDatabase& db);

} // namespace zv::vendas::escolar
