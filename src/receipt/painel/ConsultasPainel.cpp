/*
 * Reads registry data for the item panel and hands it over as plain lists or through an object the
 * caller owns. The two list queries feed choices, one call copies a loaded product into the price
 * context, and the last compares an item's prices with the registry's. Nothing is written to the
 * database here, so the filled price-change record still has to be stored by its caller.
 */
#include "receipt/painel/ConsultasPainel.h"

#include "domain/entrada/AlteracoesPrecoEntrada.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/produtos/NEGProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "receipt/painel/NumerosPainel.h"

namespace zv::recebimento {

QStringList unidadesCadastradas(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dsUnidade FROM Unidade ORDER BY zv_ordem(dsUnidade), dsUnidade"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << q.valor(0).toString();
    return r;
}

QStringList lotesDoProduto(const QSqlDatabase& db, int cdProduto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrLote FROM IteLote WHERE cdProduto = :codigo ORDER BY nrLote NULLS FIRST"));
    q.executa({{"codigo", cdProduto}});
    QStringList r;
    while (q.proxima()) {
        const QString lote = q.valor(0).toString();
        // A null batch number reads as an empty text, so null and empty ones end as a single
        // entry; keeping the first occurrence preserves the query's order.
        if (!r.contains(lote))
            r << lote;
    }
    return r;
}

void carregaProdutoContexto(ContextoPreco& c, const TDOMProduto& produto)
{
    c.cdProduto = produto.cdProduto();
    // Rounded here because the context expects two decimals: 17,996 goes in as 18,00.
    c.vAliquota = painel::arred(produto.nrIcmsVenda(), 2);
    c.nrOutrosImpostos = produto.nrOutrosImpostos();
    c.cstProduto = produto.cst();
    c.zeraIcmsCredito = TNEGLojaConsultas::isProdutoQueZeraIcmsCredito(QString::number(produto.cdProduto()));
    c.aliquotaIPIVenda = TNEGProduto::getValorIPIVenda(produto.cdProduto());
}

bool preencheProdutoAlterado(const QSqlDatabase& db, TProdutoAlterado& alterado, int cdProduto, double compra, double varejo,
                             double atacado, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT vlCompra, vlPreco, vlAtacado FROM Produto WHERE cdProduto = :produto"));
    q.executa({{"produto", cdProduto}});
    if (!q.proxima())
        return false;
    // Reads the row the query stands on, so it works only after proxima() has answered true.
    const auto antigo = [&](int i) { return zv::Currency::paraQuatroCasas(q.valor(i).toDouble()); };
    // Both prices are brought to four decimals before precoAlterado decides, so the comparison is
    // between like values.
    const auto novo = [](zv::Currency velho, double valor) {
        return zv::dominio::entrada::precoAlterado(velho, zv::Currency::paraQuatroCasas(valor));
    };
    alterado.setcdProduto(cdProduto);
    alterado.setcdPessoa(cdPessoa);
    alterado.setprecoCompraAntigo(antigo(0));
    alterado.setprecoVarejoAntigo(antigo(1));
    alterado.setprecoAtacadoAntigo(antigo(2));
    alterado.setprecoCompraNovo(novo(antigo(0), compra));
    alterado.setprecoVarejoNovo(novo(antigo(1), varejo));
    alterado.setprecoAtacadoNovo(novo(antigo(2), atacado));
    // One reading of the server clock serves the three dates, which therefore agree to the
    // instant, even for a price that did not change.
    const QDateTime agora = zv::db::Relogio::agoraServidor(db);
    alterado.setdataAlteracaoCompra(agora);
    alterado.setdataAlteracaoVarejo(agora);
    alterado.setdataAlteracaoAtacado(agora);
    return true;
}

} // namespace zv::recebimento
