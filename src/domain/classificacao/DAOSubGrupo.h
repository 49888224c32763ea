#pragma once
#include "domain/classificacao/Subgrupo.h"

#include <QList>
#include <QString>
#include <optional>

// Data access of the product subgroups (table SubGrupo).
class TDAOSubGrupo {
public:
    static std::optional<TSubgrupo> buscarSubGrupo(int cdSubGrupo);
    // The subgroups active in the order-taking app, of the group `cdGrupo` when it is not empty (a
    // code as text; anything else than a whole number raises an error), by name; none when no
    // subgroup matches. `isApp` changes nothing.
    static std::optional<QList<TSubgrupo>> getSubGrupos(bool isApp, const QString& cdGrupo);
    // Stores a new subgroup under the next free code (commission 0) and answers it read back by
    // that code; none when anything fails (nothing is kept).
    static std::optional<TSubgrupo> InserirSubGrupo(const TSubgrupo& subgrupo);
};
