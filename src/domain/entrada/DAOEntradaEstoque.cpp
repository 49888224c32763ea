// Goods-receipt persistence, per item: the conference row, the product registry update, the stock,
// the FCI number and the purchase-order arrivals.
#include "domain/entrada/DAOEntrada.h"

#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/DAOEntradaComum.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/compras/DAOPedidoCompra.h"

#include <QStringList>
#include <vector>

using zv::db::Consulta;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace {

// The receipt's columns of a product as the product store takes them.
TAtribuicoesProduto colunasProduto(const Atualizacao& u)
{
    TAtribuicoesProduto a;
    a.atribuicoes = u.colunas;
    a.valores = QList<std::pair<QString, QVariant>>(u.valores.begin(), u.valores.end());
    a.filtro = u.filtro;
    return a;
}

// A stock or cost column rounded inside the statement (the same text on both engines).
QString arredondado(const QString& expressao, int casas)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(expressao).arg(casas);
}

} // namespace

namespace zv::dominio::entrada {

Linha linhaConferencia(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    const TDOMProduto& p = produto(it);
    return {{QStringLiteral("dsLancamento"), nota.nrNota()},
            {QStringLiteral("cdPessoa"), cdPessoa(nota)},
            {QStringLiteral("dsStatus"), letraStatus(nota.tpNaturezaOp())},
            {QStringLiteral("cdProduto"), p.cdProduto()},
            {QStringLiteral("dsReferencia"), p.referenciaFabrica()},
            {QStringLiteral("nmProduto"), p.descricao()},
            {QStringLiteral("ValorCompraAntes"), p.ValorCompra()},
            {QStringLiteral("ValorCompraDepois"), it.vlUnitario().paraDouble()},
            {QStringLiteral("PrecoVarejoAntes"), p.vlPreco()},
            {QStringLiteral("PrecoVarejoDepois"), it.vlVarejo().paraDouble()},
            {QStringLiteral("MarkupVarejoAntes"), p.ValorMarkupV()},
            {QStringLiteral("MarkupVarejoDepois"), it.markupV()},
            {QStringLiteral("PrecoAtacadoAntes"), p.vlAtacado()},
            {QStringLiteral("PrecoAtacadoDepois"), it.vlAtacado().paraDouble()},
            {QStringLiteral("MarkupAtacadoAntes"), p.ValorMarkupA()},
            {QStringLiteral("MarkupAtacadoDepois"), it.markupA()}};
}

} // namespace zv::dominio::entrada

bool TDAOEntrada::salvarImpressaoConferencia(const TEntrada& nota, int i)
{
    try {
        TEntrada::verificaItem(item(nota, i), i + 1);
        const Linha linha = linhaConferencia(nota, i);
        executa(conexao(), insercao(QStringLiteral("ImpressaoConferencia"), linha), linha);
        return true;
    } catch (const zv::db::ErroBanco& e) {
        if (e.impasse() || e.conexaoPerdida())
            throw;
        throw erroConferencia(e);
    } catch (const std::exception& e) {
        throw erroConferencia(e);
    }
}

namespace zv::dominio::entrada {

Atualizacao atualizacaoCadastro(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    TEntrada::verificaItem(it, i + 1);
    const TDOMProduto& p = produto(it);
    const int kind = nota.tpNaturezaOp();
    const QDate compra = nota.dtRecebimento().date();
    Atualizacao u;
    // No registry update (or a gift at 100 % discount): only the purchase date moves.
    if (!nota.alteraCadastro() || it.percDesconto() == 100) {
        u.define(QStringLiteral("dtCompra = :dtCompra"), {{"dtCompra", compra}});
        return u;
    }

    u.define(QStringLiteral("dsAtivo = 'S'"));
    // Average cost of a purchase, other entry or transfer: (Q × old average + line cost) / (Q + qtd),
    // Q the book stock before the item (0 when it is 0 or less: into an empty or negative stock the
    // average is the purchase's own unit cost), to two decimals.
    if ((kind == 0 || kind == 3 || kind == 4) && it.qtd() > 0) {
        const double qtd = it.qtd();
        const zv::Currency unitario = zv::Currency::paraQuatroCasas(it.vlIPI().paraDouble() / qtd + it.vlUnitarioBruto().paraDouble()
                                                                    + it.vlFrete().paraDouble() / qtd);
        const zv::Currency linha = zv::Currency::paraQuatroCasas(qtd * unitario.paraDouble());
        const QString q = QStringLiteral("(CASE WHEN COALESCE(nrQtdContab, 0) <= 0 THEN 0 ELSE nrQtdContab END)");
        u.define(QStringLiteral("vlCustoMedio = ") + arredondado(QStringLiteral("((%1 * COALESCE(vlCustoMedio, 0)) + :SALDO) / (%1 + :ENTRADA)").arg(q), 2),
                 {{"SALDO", zv::Currency::arredondaCasas(linha, 2).paraDouble()}, {"ENTRADA", qtd}});
    }
    u.define(QStringLiteral("dsUnidade = :undVenda"), {{"undVenda", it.und()}});
    if (kind == 0 || kind == 1 || kind == 3) {
        const bool remarcar = nota.informarRemarcacaoProduto();
        // With re-marking the new prices only wait in the new-price columns.
        if (!remarcar)
            u.define(QStringLiteral("vlPreco = :vlPreco, vlAtacado = :vlAtacado"),
                     {{"vlPreco", it.vlVarejo().paraDouble()}, {"vlAtacado", it.vlAtacado().paraDouble()}});
        u.define(QStringLiteral("vlPrecoNovo = :vlPrecoNovo, vlAtacadoNovo = :vlAtacadoNovo"),
                 {{"vlPrecoNovo", it.vlVarejo().paraDouble()}, {"vlAtacadoNovo", it.vlAtacado().paraDouble()}});
        u.define(QStringLiteral("vlCompra = :vlCompra, dtCompra = :dtCompra, nrMargemAtacado = :M_Atacado, "
                                "nrMarkup_V = :MARKUP_V, nrMarkup_A = :MARKUP_A"),
                 {{"vlCompra", it.vlUnitario().paraDouble()}, {"dtCompra", compra}, {"M_Atacado", it.margemAtacado()},
                  {"MARKUP_V", it.markupV()}, {"MARKUP_A", it.markupA()}});
        // The before-columns: the row's old values to re-mark from (an UPDATE reads every right-hand
        // side from the row as it was), or the new values when nothing waits for re-marking.
        if (remarcar)
            u.define(QStringLiteral("nrMargem_V_Antes = nrMargem, nrMargem_A_Antes = nrMargemAtacado, vlCompra_Antes = vlCompra, "
                                    "nrMarkup_V_Antes = nrMarkup_V, nrMarkup_A_Antes = nrMarkup_A"));
        else
            u.define(QStringLiteral("nrMargem_V_Antes = :nrMargem_V_Antes, nrMargem_A_Antes = :nrMargem_A_Antes, "
                                    "vlCompra_Antes = :vlCompra_Antes, nrMarkup_V_Antes = :nrMarkup_V_Antes, "
                                    "nrMarkup_A_Antes = :nrMarkup_A_Antes"),
                     {{"nrMargem_V_Antes", it.margemVarejo()}, {"nrMargem_A_Antes", it.margemAtacado()},
                      {"vlCompra_Antes", it.vlUnitario().paraDouble()}, {"nrMarkup_V_Antes", it.markupV()},
                      {"nrMarkup_A_Antes", it.markupA()}});
        if (it.vlCustoFinalA() > zv::Currency()) {
            u.define(QStringLiteral("nrCustofinal_v = :nrCustofinal_v, nrCustofinal_a = :nrCustofinal_a, "
                                    "nrCustoAquisicao = :nrCustoAquisicao"),
                     {{"nrCustofinal_v", it.vlCustoFinalV().paraDouble()}, {"nrCustofinal_a", it.vlCustoFinalA().paraDouble()},
                      {"nrCustoAquisicao", it.vlCustoAquisicao().paraDouble()}});
            if (remarcar)
                u.define(QStringLiteral("nrCustoFinal_V_Antes = nrCustofinal_v, nrCustoFinal_A_Antes = nrCustofinal_a"));
            else
                u.define(QStringLiteral("nrCustoFinal_A_Antes = :nrCustoFinal_A_Antes, nrCustoFinal_V_Antes = :nrCustoFinal_V_Antes"),
                         {{"nrCustoFinal_A_Antes", it.vlCustoFinalA().paraDouble()},
                          {"nrCustoFinal_V_Antes", it.vlCustoFinalV().paraDouble()}});
        }
        // Barcodes only fill an empty one.
        if (p.codigoBarras().isEmpty() && it.cEANTrib() != QLatin1String("SEM GTIN"))
            u.define(QStringLiteral("cdFabricante = :cEANTrib"), {{"cEANTrib", it.cEANTrib()}});
        if (p.cEAN().isEmpty() && it.cEAN() != QLatin1String("SEM GTIN"))
            u.define(QStringLiteral("cEAN = :cEAN"), {{"cEAN", it.cEAN()}});
        if (!p.codANP().isEmpty())
            u.define(QStringLiteral("cdANP = :codANP"), {{"codANP", p.codANP()}});
        // The entry's person becomes the product's supplier when registered as one (Ser "F").
        if (kind == 0 || kind == 1)
            u.define(QStringLiteral("cdPessoa = CASE WHEN (SELECT F.Ser FROM Pessoa F WHERE F.cdPessoa = :fornecedor) = 'F' "
                                    "THEN :cdPessoa ELSE cdPessoa END"),
                     {{"fornecedor", cdPessoa(nota)}, {"cdPessoa", cdPessoa(nota)}});
    }
    if (!nota.CFOP().isEmpty())
        u.define(QStringLiteral("MVASTRET = :MVASTRET, nrRedIcmsCompra = :nrRedIcmsCompra, nrIpi = :nrIpi, nrIcms = :nrIcms, "
                                "nrMargem = :nrMargem"),
                 {{"MVASTRET", it.percMVAST().paraDouble()}, {"nrRedIcmsCompra", it.percRedICMS().paraDouble()},
                  {"nrIpi", it.aliqIPI()}, {"nrIcms", it.aliqICMS().paraDouble()}, {"nrMargem", it.margemVarejo()}});
    u.define(QStringLiteral("nrFrete = :nrFrete"), {{"nrFrete", nota.tpFrete() != 0 ? it.vlFrete().paraDouble() : 0.0}});
    if (it.veic())
        u.define(QStringLiteral("dsEspecificacao = :dsEspecificacao"),
                 {{"dsEspecificacao", TVeiculo::retornarObservacaoVeiculo(*it.veic())}});

    return u;
}

} // namespace zv::dominio::entrada

bool TDAOEntrada::alterarCadastro(const TEntrada& nota, int i)
{
    const TDOMProduto& p = produto(item(nota, i));
    try {
        const Atualizacao u = atualizacaoCadastro(nota, i);
        TDAOProduto::AlteraColunas(conexao(), p.cdProduto(), colunasProduto(u));
        return true;
    } catch (const zv::db::ErroBanco& e) {
        if (e.impasse() || e.conexaoPerdida())
            throw;
        throw erroProduto(p, e);
    } catch (const std::exception& e) {
        throw erroProduto(p, e);
    }
}

int TDAOEntrada::excluirImpressaoConferencia(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa,
                                             const QString& dsStatus)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM ImpressaoConferencia WHERE dsLancamento = :LANCTO "
                                              "AND cdPessoa = :CODIGO AND dsStatus = :STATUS"),
                           {{"LANCTO", dsLancamento}, {"CODIGO", cdPessoa}, {"STATUS", dsStatus}});
}

namespace zv::dominio::entrada {

Atualizacao atualizacaoEstoque(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    TEntrada::verificaItem(it, i + 1);
    produto(it);
    const double qtd = nota.alteraQtdEstoque() ? it.qtd() : 0.0;
    Atualizacao u;
    // The book stock moves only with a fiscal document; the physical stock unless the goods came in
    // before as an order (its invoice now only books them).
    u.define(QStringLiteral("dsAtivo = 'S'"));
    if (nota.CFOP().isEmpty() || !nota.notaDePedido())
        u.define(QStringLiteral("nrQtdReal = ") + arredondado(QStringLiteral("COALESCE(nrQtdReal, 0) + :nrQtdReal"), 3),
                 {{"nrQtdReal", qtd}});
    if (!nota.CFOP().isEmpty())
        u.define(QStringLiteral("nrQtdContab = ") + arredondado(QStringLiteral("COALESCE(nrQtdContab, 0) + :nrQtdContab"), 3),
                 {{"nrQtdContab", qtd}});
    // Products of the excluded item type (use and consumption) get no stock; a product without an
    // item type is not of that type.
    if (!nota.tpItem().isEmpty()) {
        u.filtro = QStringLiteral("AND COALESCE(dsTIPO_ITEM, '') <> :tpItem");
        u.valores.emplace_back(QStringLiteral("tpItem"), nota.tpItem());
    }
    return u;
}

} // namespace zv::dominio::entrada

bool TDAOEntrada::inserirEstoque(const TEntrada& nota, int i)
{
    const Atualizacao u = atualizacaoEstoque(nota, i);
    TDAOProduto::AlteraColunas(conexao(), produto(item(nota, i)).cdProduto(), colunasProduto(u));
    return true;
}

bool TDAOEntrada::salvarFCI(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    if (it.codigoFCI().isEmpty())
        return true;
    // A product's second number moves the first one to cdControleFCIOLD.
    executa(conexao(), QStringLiteral("INSERT INTO FCI (cdproduto, cdControleFCI) VALUES (:cdProduto, :cdControleFCI) "
                                      "ON CONFLICT (cdproduto) DO UPDATE SET cdControleFCIOLD = FCI.cdControleFCI, "
                                      "cdControleFCI = excluded.cdControleFCI"),
                       {{"cdProduto", produto(it).cdProduto()}, {"cdControleFCI", it.codigoFCI()}});
    return true;
}

bool TDAOEntrada::salvarPedidoDeCompra(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    // A removed item adds nothing to the order (see salvarItensEntrada).
    if (itemExcluido(nota, i))
        return true;
    TEntrada::verificaItem(it, i + 1);
    const QVariant pedido = pedidoCompra(nota);
    if (!pedido.isNull())
        TDAOPedidoCompra::registraChegadas(conexao(), pedido.toInt(), {{produto(it).cdProduto(), it.qtd()}});
    return true;
}

bool TDAOEntrada::salvarPedidoDeCompra(const TEntrada& nota)
{
    const QVariant pedido = pedidoCompra(nota);
    if (!pedido.isNull())
        TDAOPedidoCompra::quitaPelaEntrada(conexao(), pedido.toInt());
    return true;
}
