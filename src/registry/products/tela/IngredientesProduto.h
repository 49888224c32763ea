#pragma once
#include <QList>
#include <QString>

// The ingredient list of a product without its screen: the two views of the list (ingredients or
// ingredient groups) and the replacement of the product's links. Every statement binds its values,
// lists included.
namespace zv::cadprodutos {

// One row of the ingredients page: an ingredient (code, description) or a group (code, name).
struct ItemIngrediente {
    int codigo = 0;
    QString nome;
    bool operator==(const ItemIngrediente&) const = default;
};

// The groups of the listed ingredients, each once (an empty list gives none).
QList<ItemIngrediente> GruposDosIngredientes(const QList<int>& ingredientes);
// Every ingredient of the listed groups.
QList<ItemIngrediente> IngredientesDosGrupos(const QList<int>& grupos);

// Replaces every link of the product in one transaction on the calling thread's connection:
// `codigos` are ingredients, or groups standing for all their ingredients (`porGrupo`). An
// ingredient that does not exist fails the whole storing ("Erro ao salvar ingrediente do
// produto. Motivo: …"): nothing is changed. Answers the number of links stored.
int GravaIngredientesProduto(int cdProduto, const QList<int>& codigos, bool porGrupo);

} // namespace zv::cadprodutos
