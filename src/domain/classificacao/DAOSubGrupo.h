#pragma once
#include "domain/classificacao/Subgrupo.h"

#include <QList>
#include <QString>
#include <optional>

namespace zv::db {
class Transacao;
}

// One subgroup as its registry writes it.
struct TDadosSubGrupo {
    int cdSubGrupo = 0;
    QString nmSubGrupo;
    int cdGrupo = 0;
    double vlComissao = 0;           // percent
    bool dsAtivoVORNComanda = false; // listed in the order-taking app
    bool AtivoApp = false;           // its products are sold through the app
};

// Data access of the product subgroups (table SubGrupo), its only writer.
class TDAOSubGrupo {
public:
    // ---- writes in the caller's open transaction ----
    // Stores the subgroup under the next free code (taken inside the transaction) and answers it.
    static int Insere(zv::db::Transacao& t, const TDadosSubGrupo& s);
    // Changes the subgroup; when its group changed (grupoAnterior not 0), its products of the
    // previous group follow it.
    static void Altera(zv::db::Transacao& t, const TDadosSubGrupo& s, int grupoAnterior);
    static void Exclui(zv::db::Transacao& t, int cdSubGrupo);
    // Every subgroup of a group.
    static void ExcluiDoGrupo(zv::db::Transacao& t, int cdGrupo);

    static std::optional<TSubgrupo> buscarSubGrupo(int cdSubGrupo);
    // The subgroups active in the order-taking app, of the group `cdGrupo` when it is not empty (a
    // code as text; anything else than a whole number raises an error), by name; none when no
    // subgroup matches. `isApp` changes nothing.
    static std::optional<QList<TSubgrupo>> getSubGrupos(bool isApp, const QString& cdGrupo);
    // Stores a new subgroup under the next free code (commission 0) and answers it read back by
    // that code; none when anything fails (nothing is kept).
    static std::optional<TSubgrupo> InserirSubGrupo(const TSubgrupo& subgrupo);
};
