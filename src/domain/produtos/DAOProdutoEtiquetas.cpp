// The label count of the label screens and the writes of the product file import that are not
// the product row itself (unit, promotion row). Each runs in the caller's open transaction.
#include "domain/produtos/DAOProduto.h"

#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

using zv::db::Transacao;

namespace {

// An invalid date becomes a null variant that still carries the date type, so a promotion with no
// start or end date is bound as NULL.
QVariant dataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

} // namespace

// The sum is done inside the UPDATE, on the value the row holds at that moment, so no earlier read
// can go stale: 10 labels plus a quantidade of 5 leaves 15. The result is false when no product
// has this code.
bool TDAOProduto::SomaEtiquetasImpressas(Transacao& t, int cdProduto, int quantidade)
{
    return zv::db::executa(t.db(),
                           QStringLiteral("UPDATE Produto SET ETIQUETA_IMP = ETIQUETA_IMP + :QTD WHERE cdProduto = :CODIGO"),
                           {{"QTD", quantidade}, {"CODIGO", cdProduto}}) > 0;
}

std::optional<std::pair<int, double>> TDAOProduto::EtiquetasEEstoque(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT ETIQUETA_IMP, nrQtdReal FROM Produto WHERE cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cdProduto}});
    // An empty result means the product doesn't exist, which is distinct from a product whose
    // count and stock are both zero.
    if (!q.proxima())
        return std::nullopt;
    return std::pair{q.valor(0).toInt(), q.valor(1).toDouble()};
}

void TDAOProduto::GaranteUnidade(Transacao& t, const QString& dsUnidade)
{
    // A unit that already exists keeps its row as it is, description included. A new one gets its
    // own name plus a full stop as description, so "CX" is stored with "CX.".
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) "
                                   "VALUES (:dsUnidade, :dsDescricaoUnidade, 0, NULL) ON CONFLICT DO NOTHING"),
                    {{"dsUnidade", dsUnidade}, {"dsDescricaoUnidade", dsUnidade + QLatin1Char('.')}});
}

void TDAOProduto::GravaPromocaoArquivo(Transacao& t, int cdProduto, const TPromocaoArquivo& p)
{
    zv::exigeNumero(p.vlPreco, QStringLiteral("Preço promocional"));
    zv::exigeNumero(p.vlAtacado, QStringLiteral("Preço promocional de atacado"));
    // ON CONFLICT needs a unique key on cdProduto, which keeps one promotion row per product. A
    // second import replaces all the other columns listed here, so a file without an end date
    // clears the one stored before.
    zv::db::executa(t.db(),
                    QStringLiteral("INSERT INTO ItePromocao (cdProduto, vlPreco, dtInicio, dtFim, dsPromocao, vlAtacado, "
                                   "dsPromocaoAtacado) VALUES (:codigo, :preco, :inicio, :fim, :promocao, :atacado, :promocaoAtacado) "
                                   "ON CONFLICT (cdProduto) DO UPDATE SET vlPreco = excluded.vlPreco, dtInicio = excluded.dtInicio, "
                                   "dtFim = excluded.dtFim, dsPromocao = excluded.dsPromocao, vlAtacado = excluded.vlAtacado, "
                                   "dsPromocaoAtacado = excluded.dsPromocaoAtacado"),
                    {{"codigo", cdProduto}, {"preco", p.vlPreco}, {"inicio", dataOuNula(p.dtInicio)}, {"fim", dataOuNula(p.dtFim)},
                     {"promocao", p.dsPromocao}, {"atacado", p.vlAtacado}, {"promocaoAtacado", p.dsPromocaoAtacado}});
}

void TDAOProduto::GravaColunasArquivo(Transacao& t, int cdProduto, const std::optional<QString>& dsPisCofins, int nrqtdpromocao)
{
    // No value leaves the stored dsPisCofins untouched, while an empty string that is present
    // overwrites it. The quantity is written in both cases, zero included.
    if (dsPisCofins)
        zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET dsPisCofins = :pis, nrqtdpromocao = :qtd WHERE cdProduto = :codigo"),
                        {{"pis", *dsPisCofins}, {"qtd", nrqtdpromocao}, {"codigo", cdProduto}});
    else
        zv::db::executa(t.db(), QStringLiteral("UPDATE Produto SET nrqtdpromocao = :qtd WHERE cdProduto = :codigo"),
                        {{"qtd", nrqtdpromocao}, {"codigo", cdProduto}});
}
