#pragma once
#include "domain/classificacao/Subgrupo.h"
#include "platform/db/CopiaRegistro.h"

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
    // A screen's copy of a subgroup, as the change below binds it.
    static zv::db::Colunas Copia(const TDadosSubGrupo& s);
    // The change of a subgroup loaded earlier (`carregada`, of Copia): locks the row, refuses
    // (zv::db::CopiaVencida naming `registro`) when it went or another station changed one of the
    // columns the user changed, and writes only those; when the group changed, its products of the
    // stored group follow it.
    static void AlteraCopia(zv::db::Transacao& t, const zv::db::CopiaCarregada& carregada, const TDadosSubGrupo& s,
                            const QString& registro);
    // Answers the rows deleted (0: the subgroup was already gone). A subgroup still named elsewhere
    // (the schema's reference list) is refused with zv::db::RegistroEmUso, nothing deleted.
    static int Exclui(zv::db::Transacao& t, int cdSubGrupo);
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
