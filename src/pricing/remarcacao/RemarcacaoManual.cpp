/*
 * Finds products with a new price or cost not yet in force, works out the margin a typed price
 * would give, and applies the chosen prices. Each listed row keeps the values it was read with;
 * aplicaRemarcacao compares them with the product read again under lock and refuses the whole
 * batch when one differs. The mode picks the retail or the wholesale figures and has to be the
 * same for listing and applying, or the comparison would look at other prices.
 */
#include "pricing/remarcacao/RemarcacaoManual.h"

#include "domain/comum/Dominio.h"
#include "domain/produtos/NEGProduto.h"
#include "domain/produtos/NEGRemarcacao.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace zv::precos {

QList<LinhaListaRemarcacao> montaListaRemarcacao(const QSqlDatabase& db, const FiltroListaRemarcacao& f)
{
    // One pending test per mode, 0 to 3: retail price, wholesale price, retail final cost,
    // wholesale final cost. A mode outside the range is clamped to the nearest end, so 7 uses
    // entry 3.
    static const char* const pendente[] = {"(P.vlPreco <> P.vlPrecoNovo)", "(P.vlAtacado <> P.vlAtacadoNovo)",
                                           "(P.nrCustoFinal_V <> P.nrCustoFinal_V_Antes)",
                                           "(P.nrCustoFinal_A <> P.nrCustoFinal_A_Antes)"};
    // The outer parentheses keep the dsAtivo test binding on both alternatives. Whatever the mode,
    // a product with tipoComposicao 1 is also listed while its purchase price differs from
    // vlCompra_Antes.
    QString sql = QStringLiteral("SELECT P.cdProduto, G.nmGrupo FROM Produto P INNER JOIN Grupo G ON P.cdGrupo = G.cdGrupo "
                                 "WHERE P.dsAtivo = 'S' AND (%1 OR (P.vlCompra_Antes IS NOT NULL AND P.tipoComposicao = 1 "
                                 "AND P.vlCompra <> P.vlCompra_Antes))")
                      .arg(QLatin1String(pendente[std::clamp(f.modo, 0, 3)]));
    QList<std::pair<QString, QVariant>> valores;
    if (!f.tipoItem.isEmpty()) {
        sql += QStringLiteral(" AND P.dsTipo_Item = :TPITEM");
        valores.append({QStringLiteral("TPITEM"), f.tipoItem});
    }
    switch (f.filtro) {
    case 1: sql += QStringLiteral(" AND P.cdGrupo = :CD"); break;
    case 2: sql += QStringLiteral(" AND P.cdPessoa_1 = :CD"); break;
    case 3: sql += QStringLiteral(" AND P.cdPessoa = :CD"); break;
    case 4:
        // EXISTS lists a product once even when several IteLcto rows of the entry carry it; a join
        // would repeat it.
        sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM IteLcto I WHERE I.cdPessoa = :CD AND I.dsLancamento = :lancamento "
                              "AND I.cdProduto = P.cdProduto)");
        valores.append({QStringLiteral("lancamento"), f.lancamento});
        break;
    case 5:
        sql += QStringLiteral(" AND P.dsPrateleira = :prateleira");
        valores.append({QStringLiteral("prateleira"), f.prateleira});
        break;
    case 6: sql += QStringLiteral(" AND P.cdProduto = :CD"); break;
    default: break;
    }
    // Filters 1 to 4 and 6 share the :CD placeholder, so it is bound for them alone; the text of
    // filter 5 and of the default has no :CD.
    if ((f.filtro >= 1 && f.filtro <= 4) || f.filtro == 6)
        valores.append({QStringLiteral("CD"), f.codigo});
    // cdGrupo after the group name keeps two groups of the same name from mixing, and cdProduto
    // settles equal product names.
    sql += QStringLiteral(" ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo, zv_ordem(P.nmProduto), P.cdProduto");
    zv::db::Consulta q(db, sql);
    for (const auto& [nome, valor] : valores)
        q.param(nome, valor);
    q.executa();
    // The codes are collected first and the products loaded in a second pass; one that is no
    // longer found by then is left out of the list.
    QList<std::pair<int, QString>> codigos;
    while (q.proxima())
        codigos.append({q.valor(0).toInt(), q.valor(1).toString()});

    const bool atacado = remarcaAtacado(f.modo);
    QList<LinhaListaRemarcacao> r;
    for (const auto& [codigo, grupo] : codigos) {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(codigo);
        if (!p)
            continue;
        LinhaListaRemarcacao l;
        l.cdProduto = codigo;
        l.descricao = p->descricao();
        l.grupo = grupo;
        l.markup = atacado ? p->ValorMarkupA() : p->ValorMarkupV();
        l.compraAntes = p->vlCompra_Antes();
        l.custoAntes = atacado ? p->nrCustoFinal_A_Antes() : p->nrCustoFinal_V_Antes();
        l.vendaAntes = atacado ? p->vlAtacado() : p->vlPreco();
        l.margemAntes = atacado ? p->nrMargem_A_Antes() : p->nrMargem_V_Antes();
        l.compra = p->vlCompra();
        l.custo = atacado ? p->nrCustoFinal_a() : p->nrCustoFinal_v();
        l.sugerido = atacado ? p->vlAtacadoNovo() : p->vlPrecoNovo();
        // The altered price starts equal to the suggested one, so an untouched row carries the
        // pending price.
        l.alterado = l.sugerido;
        l.margem = (atacado ? p->nrMargemAtacado() : p->nrMargem()).paraDouble();
        r.append(l);
    }
    return r;
}

namespace {

// The federal taxes taken off the product's other taxes in the new margin: the Simples ICMS rate
// for a product taxed by substitution (CST x500) in a Simples store; PIS and COFINS of the
// cumulative ("N", 3.65 %) or non-cumulative ("R", 9.25 %) regime when the fiscal classification
// of the product's NCM is registered with no rate of its own. A product whose NCM no
// classification row holds takes no PIS and COFINS off.
double deducaoFederal(const TDOMProduto& p, const QString& regime)
{
    double taxa = 0;
    // Three characters of the CST are compared, past its first one: 0500 and 1500 both match,
    // while a bare 500 yields 00 and does not.
    if (regime == QLatin1String("S") && p.cst().mid(1, 3) == QLatin1String("500"))
        taxa = TNEGLoja::getConfiguracaoAliqIcmsSimples();
    const QString ncm = p.ncm() ? p.ncm()->ncm().trimmed() : QString();
    if (ncm.isEmpty())
        return taxa;
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT vlTaxa FROM ClFiscal WHERE cdClassificacao = :cd ORDER BY cdCodigo"));
    q.executa({{"cd", ncm}});
    // Just the row with the lowest cdCodigo counts. A null rate reads as 0 and is treated like a
    // registered zero; with any other rate, or under regime S, taxa stays as set above.
    if (q.proxima() && q.valor(0).toDouble() == 0.0) {
        if (regime == QLatin1String("N"))
            taxa = 3.65;
        else if (regime == QLatin1String("R"))
            taxa = 9.25;
    }
    return taxa;
}

} // namespace

double novaMargemRemarcacao(int cdProduto, double preco, double sugerido, double markup)
{
    // The negated test turns away NaN along with zero and negative prices.
    if (!(preco > 0))
        return 0;
    try {
        const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(cdProduto);
        if (!p)
            return 0;
        const QString regime = TNEGLoja::getConfiguracaoRegimeTributario();
        const double federal = deducaoFederal(*p, regime);
        // The rates are percentages of the typed price: price 100, other taxes 12 and federal 3.65
        // give 100 * (12 - 3.65) / 100 = 8.35.
        const zv::Currency outros = zv::Currency::paraQuatroCasas(preco * (p->nrOutrosImpostos() - federal) / 100);
        const zv::Currency fixo = zv::Currency::paraQuatroCasas(preco * p->nrCustoFixo() / 100);
        const zv::Currency icms = TNEGProduto::getValorICMS_Debito(*p, preco);
        // The sale IPI is a rate: the final cost takes the amount it gives on this price.
        const zv::Currency ipi =
            TNEGProduto::calcValorIPI(zv::Currency::paraQuatroCasas(preco), TNEGProduto::getValorIPIVenda(cdProduto));
        const zv::Currency custo = TNEGProduto::calcValorCustoFinal(ipi, p->nrCustoAquisicao(), outros, fixo, icms, regime);
        double valor = 0;
        return TNEGProduto::calcValorMargem(2, zv::Currency::paraQuatroCasas(preco), custo, zv::Currency::paraQuatroCasas(sugerido),
                                            zv::Currency::paraQuatroCasas(markup), valor);
    } catch (const std::exception&) {
        // A standard exception from any lookup or calculation ends as margin 0 instead of reaching
        // the caller, so 0 can also mean that no margin could be computed.
        return 0;
    }
}

int aplicaRemarcacao(const QSqlDatabase& db, const QList<LinhaRemarcada>& linhas, int modo, int cdOperador,
                     const std::function<void(int cdProduto)>& aposLer)
{
    if (linhas.isEmpty())
        return 0;
    // Prices are checked before the transaction opens, so a refusal here stops the batch with no
    // product locked.
    for (const LinhaRemarcada& l : linhas)
        zv::exigeNumero(l.precoAlterado, QStringLiteral("P. Alterado do produto %1").arg(l.cdProduto));

    const bool atacado = remarcaAtacado(modo);
    zv::db::Transacao t(db);
    // The whole row is written back (stock and costs with the prices): every product is locked in
    // code order before it is read, so a sale or a receipt on another workstation either came
    // before the read or waits for the commit.
    QList<int> codigos;
    for (const LinhaRemarcada& l : linhas)
        codigos << l.cdProduto;
    zv::dominio::travaProdutos(db, codigos, zv::dominio::TravaProduto::Alterar);
    TRemarcacao remarcacao;
    remarcacao.setcdOperador(cdOperador);
    QList<TItemRemarcacao> itens;
    for (const LinhaRemarcada& l : linhas) {
        const QString registro = QStringLiteral("o produto %1 - %2").arg(l.cdProduto).arg(l.listada.descricao.trimmed());
        std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(l.cdProduto);
        // A product deleted since it was listed stops the whole batch, unlike in
        // montaListaRemarcacao, which skips it.
        if (!p)
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
        // The callback runs after the locked read and before the comparison; an empty one is
        // skipped.
        if (aposLer)
            aposLer(l.cdProduto);
        // The row as listed, against the product read under its lock.
        const auto igual = [](double a, double b) { return zv::db::valoresIguais(a, b); };
        // The current price, the pending price, the purchase price and the final cost all have to
        // match the list. A product listed at 10.00 that now sells at 11.00 is refused even if its
        // pending price is unchanged.
        if (l.listada.cdProduto != l.cdProduto || !igual(atacado ? p->vlAtacado() : p->vlPreco(), l.listada.vendaAntes)
            || !igual(atacado ? p->vlAtacadoNovo() : p->vlPrecoNovo(), l.listada.sugerido)
            || !igual(p->vlCompra(), l.listada.compra)
            || !igual(atacado ? p->nrCustoFinal_a() : p->nrCustoFinal_v(), l.listada.custo))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, registro);
        // The old prices have to be copied before setvlPreco and setvlAtacado overwrite them
        // below.
        TItemRemarcacao item;
        item.setcodigoProduto(p->cdProduto());
        item.setdescricaoProduto(p->descricao());
        item.setprecoVarejoAntigo(zv::Currency::paraQuatroCasas(p->vlPreco()));
        item.setprecoAtacadoAntigo(zv::Currency::paraQuatroCasas(p->vlAtacado()));
        item.setprecoCompraAntigo(zv::Currency::paraQuatroCasas(p->vlCompra()));
        // A manufactured product whose purchase price changed drops out of the next list.
        if (p->tipoComposicao() == TTipoComposicaoProduto::fabricado && p->vlCompra_Antes() != p->vlCompra())
            p->setvlCompra_Antes(p->vlCompra());
        // A typed price above 0 wins, otherwise the product's pending price is used: typed 0 with
        // 19.90 pending gives 19.90. The price of the other kind is recorded with its current
        // value as the new one, so it does not change.
        if (atacado) {
            item.setprecoAtacadoNovo(zv::Currency::paraQuatroCasas(l.precoAlterado > 0 ? l.precoAlterado : p->vlAtacadoNovo()));
            item.setprecoVarejoNovo(zv::Currency::paraQuatroCasas(p->vlPreco()));
        } else {
            item.setprecoVarejoNovo(zv::Currency::paraQuatroCasas(l.precoAlterado > 0 ? l.precoAlterado : p->vlPrecoNovo()));
            item.setprecoAtacadoNovo(zv::Currency::paraQuatroCasas(p->vlAtacado()));
        }
        // Both prices come back from the item, so the product and its re-marking record hold the
        // same rounded amounts.
        p->setvlPreco(item.precoVarejoNovo().paraDouble());
        p->setvlAtacado(item.precoAtacadoNovo().paraDouble());
        // The derived values are recalculated once both prices are set. The final cost stored in
        // the item just below is read after this call, so the two steps cannot be swapped.
        TNEGProduto::CalculaValoresProduto(*p);
        if (atacado)
            item.setnrCustoFinal_A_Antes(p->nrCustoFinal_a());
        else
            item.setnrCustoFinal_V_Antes(p->nrCustoFinal_v());
        itens.append(item);
        TDAOProduto::AlteraProduto(t, *p, false);
    }
    remarcacao.setitens(itens);
    TNEGRemarcacao::SalvarRemarcacao(remarcacao, atacado ? 1 : 0);
    // The event row carries the re-marking's code, so it is written after SalvarRemarcacao; the
    // return value reads the same code.
    LogEventos::salva(QStringLiteral("Remarção de preços."), zv::db::Relogio::agoraServidor(db),
                      LogEventos::HoraServidor(db), QString::number(remarcacao.codigo()), QString(), zv::Currency(),
                      cdOperador, QStringLiteral("2"), QString(), db);
    // Reached once every product, the re-marking and the event row have gone through; an exception
    // on the way leaves without confirming.
    t.confirma();
    return remarcacao.codigo();
}

} // namespace zv::precos
