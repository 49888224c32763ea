#pragma once
#include "domain/entrada/DAOEntrada.h"

#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <map>

namespace zv::recebimento {

// One batch waiting for the save (a row of the scratch table).
struct LoteTemporario {
    QString cdProduto;
    int cdIteLcto = 0; // the receipt item: its grid row
    QString nrLote;    // "%": the placeholder of an item without a batch of its own
    double nrQtd = 0;  // in the stock unit
    double nrQtdEntrada = 0; // in the purchase unit, as entered
    QDate validade, dtFabricacao;
};

// The batches of the receipt being entered on one workstation: a temporary table of its own
// connection, so another workstation's receipt never drops, empties, checks or saves them. The
// save reads them inside its transaction (lotesParaGravar) and empties the table there too, so a
// failed save keeps them.
class TLotesTemporarios {
public:
    explicit TLotesTemporarios(const QSqlDatabase& db);

    // Creates the table when missing, otherwise empties it.
    void CriarTabelaLoteTemporaria();
    void DestruirTabelaLoteTemporaria();

    // Adds a batch of an item, or, when the item has that batch ("%": any batch of the item): from
    // the XML both quantities of that batch grow by nrqtd × nrqtdEntrada; typed, every batch of the
    // item gets its stock quantity again as nrqtd (the multiplier) × its entered quantity.
    void InserirLoteTemporario(const QString& cdproduto, const QString& nrLote, double nrqtd, const QDate& validade,
                               const QDate& dtFabricacao, int cditelcto, double nrqtdEntrada, bool vindoDoXML);
    void AlterarLoteTemporario(const QString& cdproduto, const QString& nrLote, double nrqtd, const QDate& validade,
                               const QDate& dtFabricacao, int cdIteLcto);
    // A batch typed in the batch dialog: stores (or replaces) the item's batch with `qtdEstoque` in
    // stock units and `qtdEstoque` ÷ `fator` in purchase units, so a later factor change keeps it.
    void GravarLoteDigitado(const QString& cdproduto, const QString& nrLote, double qtdEstoque, double fator, const QDate& validade,
                            const QDate& dtFabricacao, int cdIteLcto);
    // The product's batches: of that item only when cdIteLcto > 0, of that batch only unless nrLote is "todos".
    void ExcluirLoteTemporario(const QString& cdproduto, int cdIteLcto, const QString& nrLote);
    // A receipt row deleted from the grid (its own batches already gone): the items below move up one
    // row, and their batches with them.
    void RenumerarAposExclusao(int cdIteLcto);
    void AlterarCdProdutoLoteTemporario(const QString& cdproduto_anterior, int novo_cdproduto);
    // NRQTD = factor × NRQTDENTRADA for the item's batches with an entered quantity.
    void AtualizarFatorLoteTemporario(const QString& cdproduto, int cdIteLcto, double fatorConversao);
    // Whether the item already has this batch.
    bool existe(const QString& cdproduto, const QString& nrLote, int cdIteLcto) const;

    // Every batch, by product, batch and item.
    QList<LoteTemporario> lotes() const;
    // The stock quantity of every product that has batches.
    std::map<QString, double> somaPorProduto() const;
    // The batches the save writes: all but the placeholders.
    QList<TLoteRecebido> lotesParaGravar() const;

    QSqlDatabase db() const { return m_db; }

private:
    void garanteTabela() const;
    QSqlDatabase m_db;
};

} // namespace zv::recebimento
