#pragma once
#include <QDate>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <optional>

#include "platform/db/Consulta.h"

namespace zv::recebimento {

class TLotesTemporarios;

// One row of the batch dialog's list: a batch the receipt item brings in ("Entrada": a row of the
// receipt's batch store) or a batch already in the product's registry ("Cadastro": the registry's
// rows of one batch number summed, item 0).
struct LinhaLoteItem {
    QString origem;
    QString lote;
    double quantidade = 0;      // in stock units
    double aposConfirmacao = 0; // registry total plus the receipt's batches of that number
    double fator = 1;
    QDate validade, fabricacao;
    QString cdProduto;
    int cdIteLcto = 0;
    bool doCadastro() const { return origem.compare(QLatin1String("Cadastro"), Qt::CaseInsensitive) == 0; }
};

// The search fields of the dialog, in the order of its choice.
enum class BuscaLote { Numero = 0, Validade = 1, Fabricacao = 2 };

// The rows whose batch number equals the text, or whose expiry / manufacture date is the typed
// date (dd/MM/yyyy); an empty text or an invalid date leaves every row.
QList<LinhaLoteItem> filtraLotes(const QList<LinhaLoteItem>& linhas, BuscaLote campo, const QString& texto);

// The stored receipt being changed (a reopened one): its own IteLote rows are back in the batch
// store and its save rewrites them, so the registry's figures leave them out.
struct EntradaEmEdicao {
    QString nrLancto;
    int cdPessoa = 0;
    QString status;
};

// The batches of one receipt item as the batch dialog edits them: read from the receipt's batch
// store and the registry (IteLote), written only to the store (the receipt's save moves them on).
class TLotesDoItem {
public:
    TLotesDoItem(TLotesTemporarios& lotes, const QSqlDatabase& db, std::optional<EntradaEmEdicao> reaberta = std::nullopt);

    // SelectLotesTemporarios: the item's batches, then the product's registry batches.
    QList<LinhaLoteItem> carrega(const QString& cdProduto, int item, double fator) const;
    // The registry's total of a batch.
    double QuantidadeNoCadastro(const QString& cdProduto, const QString& lote) const;
    // The registry's total plus every batch of that number the receipt brings in.
    double QuantidadeAposConfirmacao(const QString& cdProduto, const QString& lote) const;
    // What "Quant. após confirmação" shows while a quantity is typed.
    double aposDigitar(const QString& cdProduto, const QString& lote, double digitado, bool doCadastro) const;
    // Stores the typed batch for the item: the typed figure in stock units (for a registry batch the
    // wanted total, so the receipt brings the difference). False, storing nothing, for an empty
    // batch number.
    bool salva(const QString& cdProduto, int item, double fator, const QString& lote, double digitado, bool doCadastro,
               const QDate& validade, const QDate& fabricacao);
    // Removes the batch from the item (item 0: from every item of the product).
    void exclui(const QString& cdProduto, int item, const QString& lote);

private:
    // The registry's rows of the product (of one batch when given), the reopened receipt's left out.
    QString condicaoCadastro() const;
    void parametrosCadastro(zv::db::Consulta& q, const QString& cdProduto) const;

    TLotesTemporarios& m_lotes;
    QSqlDatabase m_db;
    std::optional<EntradaEmEdicao> m_reaberta;
};

} // namespace zv::recebimento
