#pragma once
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QPair>
#include <QString>

// The product subgroup record (table SubGrupo) as its registry screen writes it, without the
// screen. Each write is one transaction on the calling thread's connection with its event-log row
// (option "7", the subgroup's code as the launch); a failure leaves nothing written.
namespace zv::cadprodutos {

struct DadosSubGrupo {
    int cdSubGrupo = 0;
    QString nmSubGrupo;
    int cdGrupo = 0;
    double vlComissao = 0;            // percent
    bool dsAtivoVORNComanda = false;  // listed in the order-taking app
    bool AtivoApp = false;            // its products are sold through the app
};

namespace RegistroSubGrupo {

// The largest code plus one (1 on an empty table).
int proximoCodigo();

// The groups a subgroup may belong to, by name, each with its code (two groups may share a name).
QList<QPair<QString, int>> grupos();

// Stores a new subgroup under a code taken inside the transaction (the code proposed on the
// screen may have been taken meanwhile) and answers that code. With `ativarGrupo` the subgroup's
// group is offered in the order-taking app in the same transaction.
int insere(const DadosSubGrupo& subgrupo, bool ativarGrupo);

// The copy of a subgroup a change compares (the store's Copia).
zv::db::Colunas copia(const DadosSubGrupo& subgrupo);

// How a refusal names a subgroup: "o subgrupo 11 - BOLOS".
QString nomeSubGrupo(int cdSubGrupo, const QString& nome);

// Stores the changes of a subgroup from the copy the screen loaded: only the fields the user
// changed; refused (zv::db::CopiaVencida, nothing written) when the subgroup was deleted or another
// station changed one of those fields since the load. When it moved to another group, the products
// of this subgroup filed under the stored group follow it. `ativarGrupo` as in insere.
void altera(const zv::db::CopiaCarregada& carregada, const DadosSubGrupo& subgrupo, bool ativarGrupo);

// Whether a product names the subgroup.
bool temProduto(int cdSubGrupo);

// Deletes the subgroup; false (nothing deleted) when a product names it, checked inside the
// transaction; zv::db::CopiaVencida when it was already gone.
bool exclui(int cdSubGrupo, const QString& nome);

} // namespace RegistroSubGrupo
} // namespace zv::cadprodutos
