#pragma once
#include "pricing/etiquetas/LinhasEtiqueta.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>

// The selection of the label screen's text page without widgets: the entries of its list, the
// quantity asked per product, the product, group and person reads (every value bound) and the
// generation of label data lines and printer command blocks from the checked entries.
namespace zv::db {
class Consulta;
}

namespace zv::precos::etiquetas {

// The options of "Opções", in the group's order; Nenhuma for the changed products and the shelf.
enum class Opcao { Nenhuma = -1, TodosProdutos = 0, EscolherProduto, EscolherGrupo, TodasPessoas, EscolherPessoa,
                   EscolherFabricante, TodosClientes };
// "Filtrar": every product, the active ones or the inactive ones.
enum class Filtro { Todos, Ativos, Inativos };

// The first entry of every list, sorting before every other one.
inline const QString MarcaTodos = QStringLiteral("   << Marca/Desm. Todos >>");
// What a generation without any checked product answers.
inline const QString SemProdutosSelecionados = QStringLiteral("Não existem produtos selecionados!");

bool ehOpcaoProduto(Opcao o);
bool ehOpcaoPessoa(Opcao o);

// A product entry of the list: the description cut and padded to 40, " | ", the code with six
// digits, " | ", the reference padded to 20, " | ", the shelf padded to 10.
QString entradaProduto(const ProdutoEtiqueta& p);
// The entry shown with its label quantity ("00002|" and the entry); a negative quantity: none.
QString entradaComQuantidade(const QString& entrada, int quantidade);

// The answer to "Entre com a quantidade de etiquetas": empty, or digits only, not "0", at most 6
// characters. Invalid: none; empty: 0 with `vazia` set.
struct RespostaQuantidade {
    bool valida = false;
    bool vazia = false;
    int quantidade = 0;
};
RespostaQuantidade leQuantidade(const QString& resposta);

// A checked entry: the code it holds and its label quantity (negative: none given, one label).
struct ItemMarcado {
    int codigo = 0;
    int quantidade = -1;
};

// --- Reads ---
// The product lists (joined with the promotion row), by description.
QList<ProdutoEtiqueta> produtos(const QSqlDatabase& db, Filtro filtro, bool somentePromocao);
QList<ProdutoEtiqueta> produtosDoFabricante(const QSqlDatabase& db, int cdFabricante, Filtro filtro, bool somentePromocao);
QList<ProdutoEtiqueta> produtosDaPrateleira(const QSqlDatabase& db, const QString& prateleira, Filtro filtro,
                                            bool somentePromocao);
// The products whose price changed between the two days, both included.
QList<ProdutoEtiqueta> produtosAlterados(const QSqlDatabase& db, const QDate& inicio, const QDate& fim);
// The products of these codes, by description and date of change.
QList<ProdutoEtiqueta> produtosDosCodigos(const QSqlDatabase& db, const QList<int>& codigos);
// A typed code: up to 6 characters the product code, longer the bar code.
std::optional<ProdutoEtiqueta> produtoDigitado(const QSqlDatabase& db, const QString& texto);
// Groups (code, name) by name.
QList<std::pair<int, QString>> grupos(const QSqlDatabase& db);
// The manufacturers (code, name): suppliers marked as makers, active, by name.
QList<std::pair<int, QString>> fabricantes(const QSqlDatabase& db);
// The person and address columns of a row (cdPessoa, nmPessoa, nmLogradouro, nrNumero,
// dsComplemento, dsBairro, dsCep, dsCidade, dsUf).
PessoaEtiqueta leEnderecoPessoa(const zv::db::Consulta& q);
// The persons of a person option, by name (the legal and the natural persons with their address).
QList<PessoaEtiqueta> pessoas(const QSqlDatabase& db, Opcao opcao, Filtro filtro, bool fisica, bool juridica);

// --- Generation ---
// "&Gera Texto" for the product options and the changed or shelf products: every checked entry,
// in list order, gives its quantity of trimmed lines (one when it has none). With `contar` every
// label adds 1 to its product's count, in one transaction with nothing else. An empty list
// throws zv::Erro(SemProdutosSelecionados) when `exigeSelecao`.
QStringList linhasProdutos(const QSqlDatabase& db, const QList<ItemMarcado>& itens, const OpcoesLinhaProduto& opcoes,
                           bool contar, bool exigeSelecao);
// "&Gera Texto" for groups: one fixed-width line per distinct product of the checked groups, by
// description. No group checked throws zv::Erro(SemProdutosSelecionados) and reads nothing.
QStringList linhasGrupos(const QSqlDatabase& db, const QList<int>& grupos, Filtro filtro, OpcoesLinhaProduto opcoes);
// "&TLP 2844": the blocks of the layout for the checked products, in list order.
QStringList blocosProdutos(const QSqlDatabase& db, const QList<ItemMarcado>& itens, LayoutTela layout, const QString& loja);

} // namespace zv::precos::etiquetas
