#pragma once
#include "domain/classificacao/Grupo.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

namespace zv::db {
class Transacao;
}

// One group as its registry writes it.
struct TDadosGrupo {
    qint64 cdGrupo = 0;
    QString nmGrupo;
    double vlComissao = 0;  // cash sales
    double vlComissao1 = 0; // instalment sales
    double vlComissao2 = 0; // card sales
    QString dsLote;         // "S"/"N": its products go by batch
    double vlFator = 0;
    bool dsAtivoVORNComanda = false;
    bool AtivoApp = false;
};

// Data access of the product groups (table Grupo), its only writer.
class TDAOGrupo {
public:
    // ---- writes in the caller's open transaction ----
    // Stores the group under the next free code (taken inside the transaction) and answers it.
    static qint64 Insere(zv::db::Transacao& t, const TDadosGrupo& g);
    // The change of the group a screen loaded (`lido`: as the list read it; `mostrado`: as its boxes
    // showed it, rates rounded) to `novo`: only the columns changed are written; refused with
    // zv::db::CopiaVencida naming `registro`, nothing written, when the group went or another
    // station changed those same columns since the load.
    static void Altera(zv::db::Transacao& t, const TDadosGrupo& lido, const TDadosGrupo& mostrado, const TDadosGrupo& novo,
                       const QString& registro);
    // The group with its subgroups; false when the group was not there. A group or subgroup still
    // named elsewhere (products, goals: the schema's reference list) is refused with
    // zv::db::RegistroEmUso, nothing deleted.
    static bool Exclui(zv::db::Transacao& t, qint64 cdGrupo);

    // The code a new group is offered (the largest plus one); the save takes it again.
    static qint64 proximoCodigo(const QSqlDatabase& db);
    static bool existe(const QSqlDatabase& db, qint64 cdGrupo);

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
