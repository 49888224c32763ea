// Goods-receipt persistence, the whole item list at once: the same rows and values as the per-item
// operations, many rows per statement.
#include "entrada/DAOEntrada.h"

#include "db/Consulta.h"
#include "db/Lote.h"
#include "db/Transacao.h"
#include "entrada/DAOEntradaComum.h"

#include <QSet>
#include <algorithm>
#include <map>
#include <vector>

using zv::db::LinhaAtualizacao;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace {

const QString AtivaProdutoLote = QStringLiteral("dsAtivo = 'S'");

bool ehFalhaDoMotorLote(const zv::db::ErroBanco& e) { return e.impasse() || e.conexaoPerdida(); }

// Rows of one table for insereEmLote: the columns of the first row and every row's values.
struct InsercaoLote {
    QStringList colunas;
    std::vector<QVariantList> linhas;
    void adiciona(const Linha& linha)
    {
        if (colunas.isEmpty())
            for (const auto& [coluna, valor] : linha)
                colunas << coluna;
        QVariantList valores;
        valores.reserve(qsizetype(linha.size()));
        for (const auto& [coluna, valor] : linha)
            valores << valor;
        linhas.push_back(std::move(valores));
    }
};

// Rows of batched UPDATEs of one round (each product once), grouped by their statement text.
struct GrupoLote {
    QString atribuicoes;
    QString filtro;
    std::vector<LinhaAtualizacao> linhas;
    std::vector<const TDOMProduto*> produtos;
};
using RodadaLote = std::map<QString, GrupoLote>;

void adicionaAoLote(std::vector<RodadaLote>& rodadas, size_t rodada, const Atualizacao& u, const TDOMProduto& p)
{
    if (u.colunas.isEmpty())
        return;
    if (rodadas.size() <= rodada)
        rodadas.resize(rodada + 1);
    const QString atribuicoes = u.colunas.join(QStringLiteral(", "));
    GrupoLote& g = rodadas[rodada][atribuicoes + QLatin1Char('\n') + u.filtro];
    g.atribuicoes = atribuicoes;
    g.filtro = u.filtro;
    g.linhas.push_back({p.cdProduto(), u.valores});
    g.produtos.push_back(&p);
}

void gravaGrupoLote(const QSqlDatabase& db, const GrupoLote& g)
{
    try {
        zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"), g.atribuicoes, g.filtro, g.linhas);
    } catch (const zv::db::ErroBanco& e) {
        if (ehFalhaDoMotorLote(e))
            throw;
        if (g.produtos.size() == 1)
            throw erroProduto(*g.produtos.front(), e);
        throw zv::Erro(QStringLiteral("Erro ao salvar os produtos da entrada."), zv::mensagemDe(e) + QLatin1Char('\n') + zv::detalheDe(e));
    }
}

// Marks the products active (only those not yet), optionally leaving out an item type.
void ativaProdutosLote(const QSqlDatabase& db, const QSet<int>& produtos, const QString& tipoExcluido)
{
    if (produtos.isEmpty())
        return;
    std::vector<LinhaAtualizacao> linhas;
    QList<int> ordem(produtos.begin(), produtos.end());
    std::sort(ordem.begin(), ordem.end());
    for (int cd : ordem)
        linhas.push_back({cd, {{QStringLiteral("tpItem"), tipoExcluido}}});
    // Only rows that change: a column written with its own value still rewrites every index that holds it.
    zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"), AtivaProdutoLote,
                           tipoExcluido.isEmpty() ? QStringLiteral("AND COALESCE(dsAtivo, '') <> 'S'")
                                                  : QStringLiteral("AND COALESCE(dsAtivo, '') <> 'S' AND COALESCE(dsTIPO_ITEM, '') <> :tpItem"),
                           linhas);
}

} // namespace

bool TDAOEntrada::salvarItensEntrada(const TEntrada& nota)
{
    const int n = itensGravados(nota);
    if (n == 0)
        return true;
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // The launch first; it locks the products.
    salvarLancamentoEntrada(nota);

    std::vector<int> vivos;
    for (int i = 0; i < n; ++i)
        if (!itemExcluido(nota, i))
            vivos.push_back(i);

    // Conference rows and items.
    InsercaoLote conferencia, itens;
    try {
        for (int i : vivos)
            conferencia.adiciona(linhaConferencia(nota, i));
        zv::db::insereEmLote(db, QStringLiteral("ImpressaoConferencia"), conferencia.colunas, conferencia.linhas);
    } catch (const zv::db::ErroBanco& e) {
        if (ehFalhaDoMotorLote(e))
            throw;
        throw erroConferencia(e);
    } catch (const std::exception& e) {
        throw erroConferencia(e);
    }
    for (int i : vivos)
        itens.adiciona(linhaIteLcto(nota, i));
    zv::db::insereEmLote(db, QStringLiteral("IteLcto"), itens.colunas, itens.linhas);

    // The product registry and the stock. The k-th item of a product goes in round k, so a product on
    // several items changes once per item and in item order (its average cost reads the stock its
    // earlier items raised); in a round the registry update of each item comes before its stock.
    // The activation and the supplier, which no other value reads, are written once afterwards and
    // only where they change.
    std::vector<RodadaLote> cadastro, estoque;
    QSet<int> ativosCadastro, ativosEstoque, doFornecedor;
    std::map<int, size_t> vezes;
    const QString fornecedorTrecho = QStringLiteral("cdPessoa = ");
    for (int i : vivos) {
        const TDOMProduto& p = produto(item(nota, i));
        const size_t rodada = vezes[p.cdProduto()]++;
        Atualizacao c;
        try {
            c = atualizacaoCadastro(nota, i);
        } catch (const std::exception& e) {
            throw erroProduto(p, e);
        }
        if (c.colunas.removeAll(AtivaProdutoLote) > 0)
            ativosCadastro.insert(p.cdProduto());
        for (qsizetype k = c.colunas.size() - 1; k >= 0; --k)
            if (c.colunas[k].startsWith(fornecedorTrecho)) {
                c.colunas.removeAt(k);
                doFornecedor.insert(p.cdProduto());
            }
        adicionaAoLote(cadastro, rodada, c, p);

        Atualizacao e = atualizacaoEstoque(nota, i);
        if (e.colunas.removeAll(AtivaProdutoLote) > 0)
            ativosEstoque.insert(p.cdProduto());
        adicionaAoLote(estoque, rodada, e, p);
    }
    for (size_t r = 0; r < std::max(cadastro.size(), estoque.size()); ++r) {
        if (r < cadastro.size())
            for (const auto& [texto, g] : cadastro[r])
                gravaGrupoLote(db, g);
        if (r < estoque.size())
            for (const auto& [texto, g] : estoque[r])
                gravaGrupoLote(db, g);
    }
    ativaProdutosLote(db, ativosCadastro, {});
    ativaProdutosLote(db, ativosEstoque - ativosCadastro, nota.tpItem());
    // The entry's person becomes the products' supplier when registered as one (Ser "F").
    if (!doFornecedor.isEmpty()) {
        const int fornecedor = cdPessoa(nota);
        if (zv::db::escalar(db, QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", fornecedor}})
                .toString() == QLatin1String("F")) {
            std::vector<LinhaAtualizacao> linhas;
            for (int cd : doFornecedor)
                linhas.push_back({cd, {{QStringLiteral("fornecedor"), fornecedor}, {QStringLiteral("atual"), fornecedor}}});
            zv::db::atualizaEmLote(db, QStringLiteral("Produto"), QStringLiteral("cdProduto"), QStringLiteral("cdPessoa = :fornecedor"),
                                   QStringLiteral("AND (cdPessoa IS NULL OR cdPessoa <> :atual)"), linhas);
        }
    }

    // FCI numbers: a product's second number moves the first one to cdControleFCIOLD.
    std::vector<InsercaoLote> fci;
    std::map<int, size_t> vezesFci;
    for (int i : vivos) {
        const TItensEntrada& it = item(nota, i);
        if (it.codigoFCI().isEmpty())
            continue;
        const size_t rodada = vezesFci[produto(it).cdProduto()]++;
        if (fci.size() <= rodada)
            fci.resize(rodada + 1);
        fci[rodada].adiciona({{QStringLiteral("cdproduto"), produto(it).cdProduto()}, {QStringLiteral("cdControleFCI"), it.codigoFCI()}});
    }
    for (const InsercaoLote& rodada : fci)
        zv::db::insereEmLote(db, QStringLiteral("FCI"), rodada.colunas, rodada.linhas,
                             QStringLiteral("ON CONFLICT (cdproduto) DO UPDATE SET cdControleFCIOLD = FCI.cdControleFCI, "
                                            "cdControleFCI = excluded.cdControleFCI"));

    // The purchase order's arrivals, removed items included.
    if (!nota.nrPedidoCompra().isEmpty()) {
        const QVariant pedido = pedidoCompra(nota);
        std::vector<std::vector<LinhaAtualizacao>> chegada;
        std::map<int, size_t> vezesPedido;
        for (int i = 0; i < n; ++i) {
            const TItensEntrada& it = item(nota, i);
            const int cd = produto(it).cdProduto();
            const size_t rodada = vezesPedido[cd]++;
            if (chegada.size() <= rodada)
                chegada.resize(rodada + 1);
            chegada[rodada].push_back({cd, {{QStringLiteral("QTD"), it.qtd()}, {QStringLiteral("LANCTO"), pedido}}});
        }
        for (const auto& rodada : chegada)
            zv::db::atualizaEmLote(db, QStringLiteral("ItePedComp"), QStringLiteral("cdProduto"),
                                   QStringLiteral("nrQtdChegada = COALESCE(nrQtdChegada, 0) + :QTD"),
                                   QStringLiteral("AND nrLancto = :LANCTO"), rodada);
    }
    t.confirma();
    return true;
}
