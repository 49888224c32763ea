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

// Stores the product's links in one transaction on the calling thread's connection, from the
// ingredients the page loaded (`carregados`): `codigos` are ingredients, or groups standing for
// all their ingredients (`porGrupo`). The links the user added are inserted and those he removed
// deleted; the others keep what is stored (another station's too). An ingredient that does not
// exist fails the whole storing ("Erro ao salvar ingrediente do produto. Motivo: …"), a product
// deleted meanwhile refuses it (zv::db::CopiaVencida naming `registro`): nothing is changed then.
// Answers the number of ingredients the product has by the user's list.
int GravaIngredientesProduto(int cdProduto, const QList<int>& carregados, const QList<int>& codigos, bool porGrupo,
                             const QString& registro);

} // namespace zv::cadprodutos
