// Goods-receipt persistence: the batches (and expiry dates) a receipt brought in.
#include "domain/entrada/DAOEntrada.h"

#include "domain/produtos/DAOLote.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/comum/Dominio.h"

#include <algorithm>
#include <cmath>

using zv::db::Consulta;

// Writes each received batch twice through TDAOLote, first as a line of the receipt document and
// then in the batch registry, under one transaction confirmed after the last batch. The result is
// true even for an empty list; a failure can only surface as an exception, which skips the
// confirmation.
bool TDAOEntrada::salvarLotes(const QList<TLoteRecebido>& lotes, const QString& dsLancamento, int cdPessoa,
                              const QString& dsStatus, int casasQtd)
{
    const QSqlDatabase db = zv::dominio::conexao();
    zv::db::Transacao t(db);
    // The clamp keeps the scale between 1 and 1000000. With casasQtd 3 it is 1000, so a quantity
    // of 1.23456 becomes 1235 / 1000 = 1.235.
    const double escala = std::pow(10.0, std::clamp(casasQtd, 0, 6));
    for (const TLoteRecebido& l : lotes) {
        const QVariant fab = zv::db::escalar(db, QStringLiteral("SELECT cdPessoa_1 FROM Produto WHERE cdProduto = :cd"), {{"cd", l.cdProduto}});
        TLoteCadastro lote;
        lote.cdProduto = l.cdProduto;
        // Null needs its own test because toInt() would turn it into 0 instead of -1.
        lote.cdFabricante = fab.isNull() ? -1 : fab.toInt();
        lote.nrLote = l.nrLote;
        lote.validade = l.validade;
        lote.dtFabricacao = l.dtFabricacao;
        lote.quantidade = std::round(l.nrQtd * escala) / escala;
        TDAOLote::insereDoDocumento(db, lote, dsLancamento, cdPessoa, dsStatus, l.cdIteLcto);
        TDAOLote::garanteRegistro(db, lote);
    }
    t.confirma();
    return true;
}
