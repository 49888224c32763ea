/*
 * Turns a product's formula into one recorded assembly. carregaFormula reads the items,
 * calculaCustos and novoPrecoCompra derive the figures from them without touching the database,
 * and gravaMontagem checks its input, then writes launch, rows, stock moves, cost history and
 * event log in a single transaction. consumo is the shared rule for how much of an item is used,
 * so checks, yield and stock moves agree. Inside the transaction the order matters: lock the
 * products, read the old price and stock, then move.
 */
#include "stock/producao/MontagemProduto.h"

#include "domain/documentos/DAOFabricacao.h"
#include "domain/documentos/EstoqueAnterior.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/ProdutoAlterado.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/Contadores.h"
#include "frame/data/LogEventos.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace zv::estoque {

QList<ItemFormula> carregaFormula(const QSqlDatabase& db, int cdProduto)
{
    // The inner SELECT DISTINCT merges identical rows; the outer one lets the sort use zv_ordem,
    // an expression the DISTINCT list does not hold. An item listed twice with different
    // quantities stays as two entries, and gravaMontagem then writes a row for each.
    zv::db::Consulta q(db, QStringLiteral("SELECT * FROM (SELECT DISTINCT F.cdProdFormula, P.nmProduto, P.nrCustoAquisicao, F.nrQtd, "
                                          "COALESCE(F.qtdFixa, 0) AS Fixa, P.dsUnidade FROM Produto P "
                                          "INNER JOIN Formula F ON F.cdProdFormula = P.cdProduto "
                                          "WHERE F.cdProduto = :CDPRODUTO) X ORDER BY zv_ordem(X.nmProduto), X.cdProdFormula"));
    q.executa({{"CDPRODUTO", cdProduto}});
    QList<ItemFormula> itens;
    while (q.proxima()) {
        ItemFormula i;
        i.cdProduto = q.valor(QStringLiteral("cdProdFormula")).toInt();
        i.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        i.nrCustoAquisicao = q.valor(QStringLiteral("nrCustoAquisicao")).toDouble();
        i.nrQtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        i.fixa = q.valor(QStringLiteral("Fixa")).toInt() != 0;
        i.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        itens << i;
    }
    return itens;
}

// With 10 made, a proportional item of 0.5 takes 5 and a fixed item of 0.5 takes 0.5.
double consumo(const ItemFormula& item, double qtdProducao) { return item.fixa ? item.nrQtd : item.nrQtd * qtdProducao; }

// Example with two proportional items, 0.6 at 2.00 and 0.5 at 4.00, for 10 made and no yield
// given: the batch is 12 + 20 = 32, the quantity obtained 10, the unit cost 3.20, the items
// consumed 6 + 5 = 11 and the yield (10 / 11 - 1) x 100 = -9.0909.
CustosMontagem calculaCustos(const QList<ItemFormula>& itens, double qtdProducao, double qtdRendimento)
{
    CustosMontagem c;
    c.qtdAposFabricacao = qtdRendimento > 0 ? qtdRendimento : qtdProducao;
    for (const ItemFormula& i : itens) {
        // Each item's cost becomes a Currency before it is added, so the batch is a sum of
        // converted parts, not one conversion of the total.
        c.custoDaReceita += zv::Currency::paraQuatroCasas(qtdProducao * i.nrQtd * i.nrCustoAquisicao, QStringLiteral("Custo"));
        c.somaQtdIngredientes += consumo(i, qtdProducao);
    }
    // The quantity can still be 0 or less here when neither argument is positive; the unit cost
    // then keeps its default instead of dividing.
    if (c.qtdAposFabricacao > 0)
        c.custoRealUnitario = zv::Currency::paraQuatroCasas(c.custoDaReceita.paraDouble() / c.qtdAposFabricacao);
    if (c.somaQtdIngredientes != 0)
        c.rendimento = zv::Currency::paraQuatroCasas((c.qtdAposFabricacao / c.somaQtdIngredientes - 1) * 100);
    return c;
}

// This is a price for one unit made, so the quantity produced takes no part. With casasQtd 2 and
// casasPreco 2, an item of 0.125 at 3.456 counts as 0.125 x 3.46 = 0.4325.
double novoPrecoCompra(const QList<ItemFormula>& itens, int casasQtd, int casasPreco)
{
    double total = 0;
    for (const ItemFormula& i : itens) {
        // The values as the grid shows them: the quantity with at least one decimal more than the
        // configured ones and every decimal it has, the cost at the price decimals.
        const double qtd = zv::arredondaFormatado(i.nrQtd, std::max(casasQtd + 1, zv::casas::decimaisDe(i.nrQtd)));
        const double custo = FormataDecimais(casasPreco, i.nrCustoAquisicao).replace(QLatin1Char(','), QLatin1Char('.')).toDouble();
        total += qtd > 0 ? custo * qtd : custo;
    }
    return total;
}

// Reads the counter without reserving it, so two stations can be shown the same number; the one
// recorded is taken in gravaMontagem. A last number of 41 gives "000042".
QString proximaMontagem(const QSqlDatabase& db)
{
    const qint64 ultimo = zv::db::escalar(db, QStringLiteral("SELECT COALESCE(nrFabRacao, 0) FROM Sequencial")).toLongLong();
    return QStringLiteral("%1").arg(ultimo + 1, 6, 10, QLatin1Char('0'));
}

QString gravaMontagem(const QSqlDatabase& db, const Montagem& m, const std::function<void(int)>& antesDoItem)
{
    // Every check before the transaction.
    zv::exigeNumero(m.qtdProducao, QStringLiteral("Quantidade"));
    zv::exigeNumero(m.qtdRendimento, QStringLiteral("Rendimento"));
    // Written as a negation so that a NaN, for which every comparison is false, is refused too.
    if (!(m.qtdProducao > 0))
        throw zv::Erro(QStringLiteral("Quantidade digitada inválida!"));
    if (m.itens.isEmpty())
        throw zv::Erro(QStringLiteral("Este produto não possui itens!"));
    for (const ItemFormula& i : m.itens) {
        // A negative item would be put back into stock and lower the product's cost; an item of
        // zero consumes nothing and adds its cost once.
        zv::exigeFaixa(i.nrQtd, QStringLiteral("Quantidade do item %1").arg(i.cdProduto), 0);
        const QString custo = QStringLiteral("Custo do item %1").arg(i.cdProduto);
        zv::exigeNumero(i.nrCustoAquisicao, custo);
        zv::exigeDinheiro(zv::Currency::paraQuatroCasas(i.nrCustoAquisicao, custo), custo);
        // Two finite factors can still overflow when multiplied, so the product is checked apart
        // from them.
        zv::exigeNumero(consumo(i, m.qtdProducao), QStringLiteral("Quantidade do item %1").arg(i.cdProduto));
    }
    const CustosMontagem c = m.custosDaCarga ? *m.custosDaCarga : calculaCustos(m.itens, m.qtdProducao, m.qtdRendimento);
    const double precoNovo = novoPrecoCompra(m.itens, m.casasQtd, m.casasPreco);
    zv::exigeNumero(precoNovo, QStringLiteral("Preço de compra"));
    // The conversions stand before the transaction, so a value they refuse stops the assembly
    // while nothing is locked or written.
    const zv::Currency precoNovoMoeda = zv::Currency::paraQuatroCasas(precoNovo, QStringLiteral("Preço de compra"));
    const zv::Currency rendimentoMoeda = zv::Currency::paraQuatroCasas(c.qtdAposFabricacao, QStringLiteral("Rendimento"));

    QList<int> produtos{m.cdProduto};
    for (const ItemFormula& i : m.itens)
        produtos << i.cdProduto;

    QString dsLanc;
    // In the sale's order: every product in code order, then the counter, then the writes; a
    // transaction the engine broke to end a deadlock runs again whole.
    zv::db::comRetentativa(db, [&] {
        zv::db::Transacao t(db);
        // Locking comes before the price and stock are read, so another station that locks the
        // same products cannot change them between the reading and the commit.
        const QSet<int> cadastrados = zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);
        const std::optional<double> precoAntigo = TDAOProduto::PrecoCompra(db, m.cdProduto);
        if (!precoAntigo || !cadastrados.contains(m.cdProduto))
            throw zv::Erro(QStringLiteral("Produto não encontrado!"));
        // An item another station deleted after the formula was loaded is not consumed as a row
        // naming nothing: the assembly is refused naming it.
        for (const ItemFormula& i : m.itens)
            if (!cadastrados.contains(i.cdProduto))
                throw zv::Erro(QStringLiteral("Produto %1 - %2 não encontrado! Nada foi gravado; carregue a fórmula de novo.")
                                   .arg(i.cdProduto)
                                   .arg(i.nmProduto));
        // The number is taken after the products are checked, so a refused assembly does not reach
        // the counter. A repeated run assigns dsLanc again, and the caller gets the number of the
        // run that committed.
        const qint64 numero = zv::contadores::proximoSequencial(db, QStringLiteral("nrFabRacao"));
        dsLanc = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0'));
        const TChaveDocumento chave{dsLanc, m.cdPessoa, QStringLiteral("V")};

        // The launch's value is the batch cost, which already holds the quantity made.
        TDAOFabricacao::insereLancto(db, {chave, m.data, c.custoDaReceita, rendimentoMoeda});
        // Each row keeps the stock its product had just before the row moved it.
        const std::optional<double> antesDoProduto = zv::dominio::estoquesAnteriores(db, {{m.cdProduto, 0.0}}).value(0);
        // The stock before the move was read just above and must stay ahead of this call. The
        // product enters by the quantity made; the quantity obtained goes to the launch.
        TDAOProduto::MovimentaEstoque(t, m.cdProduto, m.qtdProducao, precoNovo);
        TItemFabricacao produto;
        produto.nrQtdReal_Anterior = antesDoProduto;
        // Row 0 is the manufactured product; the items are numbered from 1.
        produto.cdIteLcto = 0;
        produto.cdProduto = m.cdProduto;
        produto.nrQtd = m.qtdProducao;
        produto.vlUnitario = c.custoRealUnitario.paraDouble();
        // In the product's row this field holds the cost of the whole batch, while vlUnitario
        // holds the cost per unit obtained.
        produto.nrCustoAquisicao = c.custoDaReceita.paraDouble();
        produto.rendimento = c.rendimento.paraDouble();
        TDAOFabricacao::insereItens(db, chave, {produto});

        // The cost history is written on every assembly, also when the cost did not change.
        TProdutoAlterado alterado(db);
        alterado.setcdProduto(m.cdProduto);
        alterado.setprecoCompraAntigo(zv::Currency::paraQuatroCasas(*precoAntigo, QStringLiteral("Preço de compra")));
        alterado.setprecoCompraNovo(precoNovoMoeda);
        alterado.setdataAlteracaoCompra(zv::db::Relogio::agoraServidor(db));
        alterado.setcdPessoa(m.cdPessoa);
        if (alterado.existe())
            alterado.alterarPrecoCompra();
        else
            alterado.inserirPrecoCompra();

        int n = 0;
        for (const ItemFormula& i : m.itens) {
            ++n;
            if (antesDoItem)
                antesDoItem(n);
            const double qtd = consumo(i, m.qtdProducao);
            TItemFabricacao item;
            item.cdIteLcto = n;
            item.cdProduto = i.cdProduto;
            item.nrQtd = qtd;
            item.vlUnitario = i.nrCustoAquisicao;
            // Read inside the loop, not once for the whole formula: an item listed twice, with 10
            // in stock and rows of 2 and 3, records 10 and then 8.
            item.nrQtdReal_Anterior = zv::dominio::estoquesAnteriores(db, {{i.cdProduto, 0.0}}).value(0);
            TDAOFabricacao::insereItens(db, chave, {item});
            TDAOProduto::MovimentaEstoque(t, i.cdProduto, -qtd);
        }
        // The event is written on the same connection before the commit, so it stands or falls
        // with the assembly.
        LogEventos::nomeiaDocumento(db, QStringLiteral("a montagem ") + dsLanc,
                                    LogEventos::registra(QStringLiteral("Montagem de produtos"), QString(), QString(),
                                                         zv::Currency(), m.cdUsuario, QStringLiteral("1"), QString(), db));
        t.confirma();
    });
    return dsLanc;
}

} // namespace zv::estoque
