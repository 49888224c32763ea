// Goods-receipt persistence, per item: the conference row, the product registry update, the stock,
// the FCI number and the purchase-order arrivals.
#include "entrada/DAOEntrada.h"

#include "db/Consulta.h"
#include "db/Transacao.h"
#include "entrada/DAOEntradaComum.h"

#include <QStringList>
#include <vector>

using zv::db::Consulta;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace {

// A stock or cost column rounded inside the statement (the same text on both engines).
QString arredondado(const QString& expressao, int casas)
{
    return QStringLiteral("CAST(ROUND(CAST(%1 AS NUMERIC), %2) AS DOUBLE PRECISION)").arg(expressao).arg(casas);
}

// An UPDATE built from pieces, each with its bound values.
struct Atualizacao {
    QStringList colunas;
    std::vector<std::pair<QString, QVariant>> valores;
    void define(const QString& trecho, std::initializer_list<std::pair<const char*, QVariant>> v = {})
    {
        colunas << trecho;
        for (const auto& [nome, valor] : v)
            valores.emplace_back(QString::fromLatin1(nome), valor);
    }
};

} // namespace

bool TDAOEntrada::salvarImpressaoConferencia(const TEntrada& nota, int i)
{
    try {
        const TItensEntrada& it = item(nota, i);
        TEntrada::verificaItem(it, i + 1);
        const TDOMProduto& p = produto(it);
        executa(conexao(), QStringLiteral(
            "INSERT INTO ImpressaoConferencia (dsLancamento, cdPessoa, dsStatus, cdProduto, dsReferencia, nmProduto, "
            "ValorCompraAntes, ValorCompraDepois, PrecoVarejoAntes, PrecoVarejoDepois, MarkupVarejoAntes, MarkupVarejoDepois, "
            "PrecoAtacadoAntes, PrecoAtacadoDepois, MarkupAtacadoAntes, MarkupAtacadoDepois) "
            "VALUES (:dsLancamento, :cdPessoa, :dsStatus, :cdProduto, :dsReferencia, :nmProduto, :ValorCompraAntes, "
            ":ValorCompraDepois, :PrecoVarejoAntes, :PrecoVarejoDepois, :MarkupVarejoAntes, :MarkupVarejoDepois, "
            ":PrecoAtacadoAntes, :PrecoAtacadoDepois, :MarkupAtacadoAntes, :MarkupAtacadoDepois)"),
            {{"dsLancamento", nota.nrNota()},
             {"cdPessoa", cdPessoa(nota)},
             {"dsStatus", letraStatus(nota.tpNaturezaOp())},
             {"cdProduto", p.cdProduto()},
             {"dsReferencia", p.referenciaFabrica()},
             {"nmProduto", p.descricao()},
             {"ValorCompraAntes", p.ValorCompra()},
             {"ValorCompraDepois", it.vlUnitario().paraDouble()},
             {"PrecoVarejoAntes", p.vlPreco()},
             {"PrecoVarejoDepois", it.vlVarejo().paraDouble()},
             {"MarkupVarejoAntes", p.ValorMarkupV()},
             {"MarkupVarejoDepois", it.markupV()},
             {"PrecoAtacadoAntes", p.vlAtacado()},
             {"PrecoAtacadoDepois", it.vlAtacado().paraDouble()},
             {"MarkupAtacadoAntes", p.ValorMarkupA()},
             {"MarkupAtacadoDepois", it.markupA()}});
        return true;
    } catch (const std::exception& e) {
        throw zv::Erro(QStringLiteral("Ocorreu um erro ao salvar a conferência da nota.\nMotivo: ") + zv::mensagemDe(e),
                       zv::detalheDe(e));
    }
}

bool TDAOEntrada::alterarCadastro(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    TEntrada::verificaItem(it, i + 1);
    const TDOMProduto& p = produto(it);
    try {
        const QSqlDatabase db = conexao();
        const int kind = nota.tpNaturezaOp();
        const QDate compra = nota.dtRecebimento().date();
        // No registry update (or a gift at 100 % discount): only the purchase date moves.
        if (!nota.alteraCadastro() || it.percDesconto() == 100) {
            executa(db, QStringLiteral("UPDATE Produto SET dtCompra = :dtCompra WHERE cdProduto = :cdProduto"),
                            {{"dtCompra", compra}, {"cdProduto", p.cdProduto()}});
            return true;
        }

        Atualizacao u;
        u.define(QStringLiteral("dsAtivo = 'S'"));
        // Average cost of a purchase, other entry or transfer: (Q × old average + line cost) / (Q + qtd),
        // Q the book stock before the item (1 when it is 0 or less), to two decimals.
        if ((kind == 0 || kind == 3 || kind == 4) && it.qtd() > 0) {
            const double qtd = it.qtd();
            const zv::Currency unitario = zv::Currency::paraQuatroCasas(it.vlIPI().paraDouble() / qtd + it.vlUnitarioBruto().paraDouble()
                                                                        + it.vlFrete().paraDouble() / qtd);
            const zv::Currency linha = zv::Currency::paraQuatroCasas(qtd * unitario.paraDouble());
            const QString q = QStringLiteral("(CASE WHEN COALESCE(nrQtdContab, 0) <= 0 THEN 1 ELSE nrQtdContab END)");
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

        u.valores.emplace_back(QStringLiteral("cdProdutoAlterado"), p.cdProduto());
        executa(db, QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :cdProdutoAlterado").arg(u.colunas.join(QStringLiteral(", "))),
                u.valores);
        return true;
    } catch (const std::exception& e) {
        // The product names the failure; the engine's words go to the error log.
        throw zv::Erro(QStringLiteral("Erro ao salvar o produto --> %1 - %2").arg(p.cdProduto()).arg(p.descricao()),
                       zv::mensagemDe(e) + QLatin1Char('\n') + zv::detalheDe(e));
    }
}

bool TDAOEntrada::inserirEstoque(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    TEntrada::verificaItem(it, i + 1);
    const double qtd = nota.alteraQtdEstoque() ? it.qtd() : 0.0;
    // The book stock moves only with a fiscal document; the physical stock unless the goods came in
    // before as an order (its invoice now only books them).
    QStringList colunas{QStringLiteral("dsAtivo = 'S'")};
    if (nota.CFOP().isEmpty() || !nota.notaDePedido())
        colunas << QStringLiteral("nrQtdReal = ") + arredondado(QStringLiteral("COALESCE(nrQtdReal, 0) + :nrQtdReal"), 3);
    if (!nota.CFOP().isEmpty())
        colunas << QStringLiteral("nrQtdContab = ") + arredondado(QStringLiteral("COALESCE(nrQtdContab, 0) + :nrQtdContab"), 3);
    // Products of the excluded item type (use and consumption) get no stock; a product without an
    // item type is not of that type.
    const bool excluiTipo = !nota.tpItem().isEmpty();
    std::vector<std::pair<QString, QVariant>> valores;
    if (nota.CFOP().isEmpty() || !nota.notaDePedido())
        valores.emplace_back(QStringLiteral("nrQtdReal"), qtd);
    if (!nota.CFOP().isEmpty())
        valores.emplace_back(QStringLiteral("nrQtdContab"), qtd);
    if (excluiTipo)
        valores.emplace_back(QStringLiteral("tpItem"), nota.tpItem());
    valores.emplace_back(QStringLiteral("cdProduto"), produto(it).cdProduto());
    executa(conexao(), QStringLiteral("UPDATE Produto SET %1 WHERE cdProduto = :cdProduto%2")
                           .arg(colunas.join(QStringLiteral(", ")),
                                excluiTipo ? QStringLiteral(" AND COALESCE(dsTIPO_ITEM, '') <> :tpItem") : QString()),
            valores);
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
    TEntrada::verificaItem(it, i + 1);
    executa(conexao(), QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = COALESCE(nrQtdChegada, 0) + :QTD "
                                      "WHERE cdProduto = :CDPRODUTO AND nrLancto = :LANCTO"),
                       {{"QTD", it.qtd()}, {"CDPRODUTO", produto(it).cdProduto()}, {"LANCTO", pedidoCompra(nota)}});
    return true;
}

bool TDAOEntrada::salvarPedidoDeCompra(const TEntrada& nota)
{
    const QSqlDatabase db = conexao();
    const QVariant pedido = pedidoCompra(nota);
    // Quantities carry three decimals: less than half a thousandth left is nothing left.
    const bool falta = !zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM ItePedComp WHERE nrLancto = :NRLANCTO GROUP BY cdProduto "
                                                           "HAVING SUM(COALESCE(nrQtd, 0) - COALESCE(nrQtdChegada, 0)) > 0.0005 LIMIT 1"),
                                        {{"NRLANCTO", pedido}})
                            .isNull();
    if (!falta)
        zv::dominio::grava(QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'S' WHERE nrLancto = :nrLancto"), {{"nrLancto", pedido}});
    return true;
}
