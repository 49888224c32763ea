/*
 * Passes group lookups, listing, insert and app activation straight to the data access, with no
 * check in between. buscarGrupo and getGrupo both take a bare int, a product code and a group
 * code, so a swapped argument still compiles.
 */
#pragma once
#include "domain/classificacao/DAOGrupo.h"

// Rules of the product groups: forwards to TDAOGrupo.
class TNEGGrupo {
public:
    static std::optional<TGrupo> buscarGrupo(int cdProduto) { return TDAOGrupo::buscaGrupo(cdProduto); }
    static std::optional<TGrupo> getGrupo(int cdGrupo) { return TDAOGrupo::getGrupo(cdGrupo); }
    static std::optional<QList<TGrupo>> getGrupos() { return TDAOGrupo::getGrupos(); }
    static std::optional<QList<TGrupo>> getGrupos(bool isApp, const QString& nome) { return TDAOGrupo::getGrupos(isApp, nome); }
    static std::optional<TGrupo> InserirGrupo(const TGrupo& grupo) { return TDAOGrupo::InserirGrupo(grupo); }
    static bool ativarNoVornComanda(int cdGrupo) { return TDAOGrupo::ativarNoVornComanda(cdGrupo); }
};
