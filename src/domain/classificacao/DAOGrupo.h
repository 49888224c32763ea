#pragma once
#include "domain/classificacao/Grupo.h"

#include <QList>
#include <QString>
#include <optional>

// Data access of the product groups (table Grupo).
class TDAOGrupo {
public:
    // The group of a product; none when the product or its group does not exist.
    static std::optional<TGrupo> buscaGrupo(int cdProduto);
    static std::optional<TGrupo> getGrupo(int cdGrupo);
    // Every group by name; none when there is no group.
    static std::optional<QList<TGrupo>> getGrupos();
    // The groups active in the order-taking app whose name starts with `nome` (every active group
    // when empty), by name; none when no group matches. `isApp` changes nothing.
    static std::optional<QList<TGrupo>> getGrupos(bool isApp, const QString& nome);
    // Stores a new group under the next free code (commissions 0) and answers it read back by that
    // code; none when anything fails (nothing is kept).
    static std::optional<TGrupo> InserirGrupo(const TGrupo& grupo);
    // Offers the group in the order-taking app; joins the caller's transaction.
    static bool ativarNoVornComanda(int cdGrupo);
};
