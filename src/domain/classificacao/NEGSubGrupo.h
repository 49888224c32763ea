/*
 * Passes the subgroup lookup, the filtered listing and the insert straight to the data access;
 * arguments and optional results cross unchanged, with no check added here.
 */
#pragma once
#include "domain/classificacao/DAOSubGrupo.h"

// Rules of the product subgroups: forwards to TDAOSubGrupo.
class TNEGSubGrupo {
public:
    static std::optional<TSubgrupo> buscarSubGrupo(int cdSubGrupo) { return TDAOSubGrupo::buscarSubGrupo(cdSubGrupo); }
    static std::optional<QList<TSubgrupo>> getSubGrupos(bool isApp, const QString& cdGrupo) { return TDAOSubGrupo::getSubGrupos(isApp, cdGrupo); }
    static std::optional<TSubgrupo> InserirSubGrupo(const TSubgrupo& subgrupo) { return TDAOSubGrupo::InserirSubGrupo(subgrupo); }
};
