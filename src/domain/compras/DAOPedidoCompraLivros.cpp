// The sharing of a book order among the pre-sales it serves (its rows written through the store).
#include "domain/compras/DAOPedidoCompra.h"

#include "domain/compras/QuitacaoPedido.h"
#include "domain/prevenda/DAOPrevendaEscolar.h"
#include "domain/prevenda/LivrosEscolares.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct LinhaLivro {
    int nrOrcamento{};
    double nrQtd{};
    double solicitado{};
    double recebido{};
};

// The pre-sale line of the product that the step works on: printed, a school-book pre-sale by
// number and issue date; `daOrdem` keeps to the pre-sales this order already serves; `condicao` and
// `ordem` are fixed texts of the steps below.
class Procura {
public:
    Procura(const QSqlDatabase& db, int nrLancto, const zv::prevenda::LivrosEscolares& cfg)
        : m_db(db), m_nrLancto(nrLancto), m_cfg(cfg)
    {
    }

    std::optional<LinhaLivro> uma(int cdProduto, bool daOrdem, const QString& condicao, const QString& ordem,
                                  const QString& condicaoDaOrdem = {}) const
    {
        QString sql = QStringLiteral("SELECT O.nrOrcamento, COALESCE(I.nrQtd, 0), COALESCE(I.SOLICITADO, 0), COALESCE(I.RECEBIDO, 0) "
                                     "FROM Orcamento O JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
                                     "WHERE I.cdProduto = :produto AND O.dsImpresso = 'S' AND O.nrOrcamento >= :primeira ");
        if (m_cfg.inicioPedidos.isValid())
            sql += QStringLiteral("AND O.dtEmissao > :inicio ");
        if (daOrdem)
            sql += QStringLiteral("AND EXISTS (SELECT 1 FROM LivroPedido L WHERE L.nrLancto = :pedido "
                                  "AND L.nrOrcamento = O.nrOrcamento AND L.cdProduto = I.cdProduto")
                   + (condicaoDaOrdem.isEmpty() ? QString() : QStringLiteral(" AND ") + condicaoDaOrdem) + QStringLiteral(") ");
        sql += QStringLiteral("AND ") + condicao + QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(" LIMIT 1");
        zv::db::Consulta q(m_db, sql);
        q.param(QStringLiteral("produto"), cdProduto).param(QStringLiteral("primeira"), m_cfg.primeiraPrevenda);
        if (m_cfg.inicioPedidos.isValid())
            q.param(QStringLiteral("inicio"), m_cfg.inicioPedidos);
        if (daOrdem)
            q.param(QStringLiteral("pedido"), m_nrLancto);
        q.executa();
        if (!q.proxima())
            return std::nullopt;
        return LinhaLivro{q.valor(0).toInt(), q.valor(1).toDouble(), q.valor(2).toDouble(), q.valor(3).toDouble()};
    }

    // What this order holds of the product for the pre-sale: its LivroPedido row's request and receipt.
    std::pair<double, double> daOrdem(int nrOrcamento, int cdProduto) const
    {
        zv::db::Consulta q(m_db, QStringLiteral("SELECT COALESCE(solicitado, 0), COALESCE(recebido, 0) FROM LivroPedido "
                                                "WHERE nrLancto = :pedido AND nrOrcamento = :orcamento AND cdProduto = :produto"));
        q.executa({{"pedido", m_nrLancto}, {"orcamento", nrOrcamento}, {"produto", cdProduto}});
        if (!q.proxima())
            return {0, 0};
        return {q.valor(0).toDouble(), q.valor(1).toDouble()};
    }
    // The requests this order placed for the product, over every pre-sale.
    double colocado(int cdProduto) const
    {
        return zv::db::escalar(m_db, QStringLiteral("SELECT COALESCE(SUM(COALESCE(solicitado, 0)), 0) FROM LivroPedido "
                                                    "WHERE nrLancto = :pedido AND cdProduto = :produto"),
                               {{"pedido", m_nrLancto}, {"produto", cdProduto}})
            .toDouble();
    }

private:
    QSqlDatabase m_db;
    int m_nrLancto;
    zv::prevenda::LivrosEscolares m_cfg;
};

} // namespace

TDAOPedidoCompra::Livros TDAOPedidoCompra::alocaLivros(const QSqlDatabase& db, int nrLancto, const QList<TItemPedidoCompra>& itens,
                                                         bool novo)
{
    zv::db::Transacao t(db);
    const Procura procura(db, nrLancto, zv::prevenda::LivrosEscolares::le(db));
    Livros r;
    bool chegouMais = false;
    for (const TItemPedidoCompra& it : itens) {
        const int produto = it.cdProduto;
        // A row added since the load was not held by the order: all of it is new.
        const bool guardado = !novo && it.cdIteLcto != 0;
        const double qd = guardado ? it.nrQtdBanco : 0;
        const double ad = guardado ? it.nrQtdChegadaBanco : 0;

        // 1. Fewer ordered: what the order holds beyond its placed requests goes first; then the
        // newest pre-sales served give back what this order requested for them (never what other
        // orders requested for the same pre-sale).
        double falta = qd - it.nrQtd;
        if (falta > zv::compras::FolgaQuantidade)
            falta -= std::clamp(qd - procura.colocado(produto), 0.0, falta);
        while (falta > zv::compras::FolgaQuantidade) {
            const auto l = procura.uma(produto, true, QStringLiteral("COALESCE(I.SOLICITADO, 0) > 0"),
                                       QStringLiteral("O.dtEmissao DESC NULLS LAST, O.nrOrcamento DESC"),
                                       QStringLiteral("COALESCE(L.solicitado, 0) > 0"));
            if (!l)
                break;
            const auto [seu, recebido] = procura.daOrdem(l->nrOrcamento, produto);
            const double s = std::min(seu, l->solicitado);
            if (s > falta) {
                somaLivro(db, {nrLancto, l->nrOrcamento, produto}, -falta, 0);
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, -falta, 0);
                falta = 0;
            } else {
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, -s, 0);
                // A row that brought a copy keeps it: only its request goes.
                if (recebido > zv::compras::FolgaQuantidade)
                    somaLivro(db, {nrLancto, l->nrOrcamento, produto}, -seu, 0);
                else
                    removeLivro(db, {nrLancto, l->nrOrcamento, produto});
                falta -= s;
            }
        }
        // 2. More ordered: the oldest open pre-sales are requested.
        for (double q = it.nrQtd - qd; q > zv::compras::FolgaQuantidade;) {
            const auto l = procura.uma(produto, false,
                                       QStringLiteral("COALESCE(I.SOLICITADO, 0) < COALESCE(I.nrQtd, 0) AND I.naoSolicitar IS NULL"),
                                       QStringLiteral("O.nrOrcamento"));
            if (!l)
                break;
            const double p = l->nrQtd - l->recebido;
            if (p > q + l->solicitado) {
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, q, 0);
                solicitaLivro(db, {nrLancto, l->nrOrcamento, produto}, q, q);
                q = 0;
            } else {
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, l->nrQtd - l->solicitado, 0);
                // The row holds what this order adds, as the count of what is left to place does.
                solicitaLivro(db, {nrLancto, l->nrOrcamento, produto}, p - l->solicitado, p - l->solicitado);
                q -= p - l->solicitado;
            }
            r.solicitadas.append(QString::number(l->nrOrcamento));
        }
        // 3. Fewer arrived: the newest pre-sales served give their receipts back.
        for (double tira = ad - it.nrQtdChegada; tira > zv::compras::FolgaQuantidade;) {
            const auto l = procura.uma(produto, true, QStringLiteral("COALESCE(I.RECEBIDO, 0) > 0"),
                                       QStringLiteral("O.dtEmissao DESC NULLS LAST, O.nrOrcamento DESC"));
            if (!l)
                break;
            if (l->recebido > tira) {
                somaLivro(db, {nrLancto, l->nrOrcamento, produto}, 0, -tira);
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, 0, -tira);
                tira = 0;
            } else {
                zeraRecebidoLivro(db, {nrLancto, l->nrOrcamento, produto});
                TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, 0, -l->recebido);
                tira -= l->recebido;
            }
        }
        // 4. More arrived: shared out among the pre-sales this order requested, oldest first.
        const double chegou = it.nrQtdChegada - ad;
        if (!novo && chegou > zv::compras::FolgaQuantidade)
            chegouMais = true;
        for (double u = chegou; u > zv::compras::FolgaQuantidade;) {
            const auto l = procura.uma(produto, true,
                                       QStringLiteral("COALESCE(I.RECEBIDO, 0) < COALESCE(I.nrQtd, 0) AND COALESCE(I.SOLICITADO, 0) > 0"),
                                       QStringLiteral("O.nrOrcamento"));
            if (!l)
                break;
            const double p = l->nrQtd - l->recebido;
            const double parte = p > u ? u : p;
            somaLivro(db, {nrLancto, l->nrOrcamento, produto}, 0, parte);
            TDAOPrevendaEscolar::somaSolicitadoRecebido(db, l->nrOrcamento, produto, 0, parte);
            u -= parte;
            r.recebidas.append(QString::number(l->nrOrcamento));
            r.produtosRecebidos.append(produto);
        }
    }
    if (chegouMais)
        marcaChegadaPrevista(db, nrLancto, zv::db::Relogio::agoraEstacao().date());
    t.confirma();
    return r;
}
