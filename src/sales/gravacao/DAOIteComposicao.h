#pragma once
#include "domain/documentos/ChaveDocumento.h"
#include "platform/core/Currency.h"

#include <QList>
#include <QSqlDatabase>

namespace zv::vendas {

// One composite product of a launch (IteComposicao): the product, the quantity sold and that
// quantity times its price.
struct TLinhaIteComposicao {
    int cdProduto = 0;
    double nrqtd = 0;
    zv::Currency vlTotal;
};

// The one writer of IteComposicao (owned by this library). Every value is bound; each write joins
// the caller's open transaction, so the rows commit or roll back with their launch.
class TDAOIteComposicao {
public:
    // Records the composites of a launch just written: one row per product, the quantities and
    // values of the same product summed. Rows left under that key by a launch deleted without them
    // are replaced, never added to.
    static void grava(const QSqlDatabase& db, const TChaveDocumento& chave, const QList<TLinhaIteComposicao>& linhas);
    // The rows of a launch, by product code.
    static QList<TLinhaIteComposicao> le(const QSqlDatabase& db, const TChaveDocumento& chave);
    // Deletes the rows of a launch (the launch and its items are deleted).
    static int exclui(const QSqlDatabase& db, const TChaveDocumento& chave);
    // The rows follow their launch to another person; answers the rows moved.
    static int mudaPessoa(const QSqlDatabase& db, const TChaveDocumento& chave, int novaPessoa);
};

} // namespace zv::vendas
