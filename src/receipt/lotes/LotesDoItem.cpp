/*
 * Merges two sources into one batch list for a receipt item: the receipt's batch store, held by
 * reference, and the IteLote table. The list is loaded from both, narrowed by the search filter
 * without touching either, and changed through the store alone. Both IteLote queries are built on
 * the same WHERE condition, so its placeholders have to be bound before either runs. Quantities
 * are signed: a registry batch is changed by storing a difference, not a new total.
 */
#include "receipt/lotes/LotesDoItem.h"

#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "receipt/entrada/LotesTemporarios.h"

namespace zv::recebimento {

QList<LinhaLoteItem> filtraLotes(const QList<LinhaLoteItem>& linhas, BuscaLote campo, const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return linhas;
    QList<LinhaLoteItem> r;
    if (campo == BuscaLote::Numero) {
        // The whole batch number, in any case and with or without accents.
        for (const LinhaLoteItem& l : linhas)
            if (zv::db::casaBusca(l.lote, t, zv::db::Busca::Igual))
                r.append(l);
        return r;
    }
    // An impossible date such as 31/02/2024 gives an invalid QDate and leaves the list whole,
    // whereas a batch number that matches nothing gives an empty list.
    const QDate data = QDate::fromString(t, QStringLiteral("dd/MM/yyyy"));
    if (!data.isValid())
        return linhas;
    // The searched date is valid here, so a row without that date never matches.
    for (const LinhaLoteItem& l : linhas)
        if ((campo == BuscaLote::Validade ? l.validade : l.fabricacao) == data)
            r.append(l);
    return r;
}

// The store is kept by reference and must outlive this object.
TLotesDoItem::TLotesDoItem(TLotesTemporarios& lotes, const QSqlDatabase& db, std::optional<EntradaEmEdicao> reaberta)
    : m_lotes(lotes), m_db(db), m_reaberta(std::move(reaberta))
{
}

QString TLotesDoItem::condicaoCadastro() const
{
    // A row is left out only when all three fields match the reopened receipt. COALESCE is needed
    // because a null column would make the comparison null, NOT would keep it null, and the row
    // would drop out of the totals.
    return QStringLiteral("cdProduto = :CODIGO AND NOT (COALESCE(dslancamento, '') = :LANCTO AND COALESCE(cdpessoa, 0) = :PESSOA "
                          "AND COALESCE(dsstatus, '') = :STATUS)");
}

void TLotesDoItem::parametrosCadastro(zv::db::Consulta& q, const QString& cdProduto) const
{
    // Without a reopened receipt no row has the status "#".
    q.param(QStringLiteral("CODIGO"), cdProduto.toInt())
        .param(QStringLiteral("LANCTO"), m_reaberta ? m_reaberta->nrLancto : QString())
        .param(QStringLiteral("PESSOA"), m_reaberta ? m_reaberta->cdPessoa : 0)
        .param(QStringLiteral("STATUS"), m_reaberta ? m_reaberta->status : QStringLiteral("#"));
}

double TLotesDoItem::QuantidadeNoCadastro(const QString& cdProduto, const QString& lote) const
{
    // The outer COALESCE covers a batch with no rows, where SUM gives null; the inner one counts a
    // null quantity as 0.
    zv::db::Consulta q(m_db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(nrqtd, 0)), 0) FROM IteLote WHERE ") + condicaoCadastro()
                                 + QStringLiteral(" AND nrLote = :nrLote"));
    parametrosCadastro(q, cdProduto);
    q.param(QStringLiteral("nrLote"), lote).executa();
    return q.proxima() ? q.valor(0).toDouble() : 0;
}

double TLotesDoItem::QuantidadeAposConfirmacao(const QString& cdProduto, const QString& lote) const
{
    // The item is not compared: with 10 in the registry and 5 and 3 of the batch in two items of
    // the receipt, the result is 18.
    double r = QuantidadeNoCadastro(cdProduto, lote);
    for (const LoteTemporario& t : m_lotes.lotes())
        if (t.cdProduto == cdProduto && t.nrLote == lote)
            r += t.nrQtd;
    return r;
}

double TLotesDoItem::aposDigitar(const QString& cdProduto, const QString& lote, double digitado, bool doCadastro) const
{
    // A registry batch is typed as its wanted total, so the figure stands as it is. For a batch of
    // the receipt, 10 in the registry and 5 typed show 15.
    return doCadastro ? digitado : QuantidadeNoCadastro(cdProduto, lote) + digitado;
}

QList<LinhaLoteItem> TLotesDoItem::carrega(const QString& cdProduto, int item, double fator) const
{
    QList<LinhaLoteItem> r;
    const QList<LoteTemporario> temporarios = m_lotes.lotes();
    for (const LoteTemporario& t : temporarios) {
        // "%" is the item's placeholder, not a batch.
        if (t.cdProduto != cdProduto || t.cdIteLcto != item || t.nrLote == QLatin1String("%"))
            continue;
        LinhaLoteItem l;
        l.origem = QStringLiteral("Entrada");
        l.lote = t.nrLote;
        l.quantidade = t.nrQtd;
        l.aposConfirmacao = QuantidadeAposConfirmacao(cdProduto, t.nrLote);
        l.fator = fator;
        l.validade = t.validade;
        l.fabricacao = t.dtFabricacao;
        l.cdProduto = cdProduto;
        l.cdIteLcto = t.cdIteLcto;
        r.append(l);
    }
    // Rows of one number become a single line with the latest of their dates; batches without a
    // number come first.
    zv::db::Consulta q(m_db, QStringLiteral("SELECT nrLote, SUM(COALESCE(nrqtd, 0)), MAX(Validade), MAX(dtFabricacao) FROM IteLote "
                                            "WHERE ") + condicaoCadastro() + QStringLiteral(" GROUP BY nrLote ORDER BY nrLote NULLS FIRST"));
    parametrosCadastro(q, cdProduto);
    q.executa();
    while (q.proxima()) {
        LinhaLoteItem l;
        l.origem = QStringLiteral("Cadastro");
        l.lote = q.valor(0).toString();
        l.quantidade = q.valor(1).toDouble();
        l.fator = fator;
        l.validade = q.valor(2).toDate();
        l.fabricacao = q.valor(3).toDate();
        l.cdProduto = cdProduto;
        r.append(l);
    }
    // The registry sum is already in the row, so only the store's quantities are added, from every
    // item of the product, without another query.
    for (LinhaLoteItem& l : r)
        if (l.doCadastro()) {
            l.aposConfirmacao = l.quantidade;
            for (const LoteTemporario& t : temporarios)
                if (t.cdProduto == cdProduto && t.nrLote == l.lote)
                    l.aposConfirmacao += t.nrQtd;
        }
    return r;
}

bool TLotesDoItem::salva(const QString& cdProduto, int item, double fator, const QString& lote, double digitado, bool doCadastro,
                         const QDate& validade, const QDate& fabricacao)
{
    const QString numero = lote.trimmed();
    if (numero.isEmpty())
        return false;
    // With 10 in the registry, typing 12 stores 2 and typing 7 stores -3.
    const double quantidade = doCadastro ? digitado - QuantidadeNoCadastro(cdProduto, numero) : digitado;
    // A zero or negative factor is replaced by 1; the quantity itself is passed on unconverted.
    m_lotes.GravarLoteDigitado(cdProduto, numero, quantidade, fator > 0 ? fator : 1, validade, fabricacao, item);
    return true;
}

void TLotesDoItem::exclui(const QString& cdProduto, int item, const QString& lote)
{
    m_lotes.ExcluirLoteTemporario(cdProduto, item, lote);
}

} // namespace zv::recebimento
