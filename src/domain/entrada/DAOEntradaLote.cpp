// Goods-receipt persistence, the whole item list at once: the same rows and values as the per-item
// operations, many rows per statement.
#include "domain/entrada/DAOEntrada.h"

#include "domain/compras/DAOPedidoCompra.h"
#include "domain/documentos/EstoqueAnterior.h"
#include "platform/db/Consulta.h"
#include "platform/db/Lote.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/AlteracoesPrecoEntrada.h"
#include "domain/entrada/DAOEntradaComum.h"
#include "frame/session/EstadoLogin.h"
#include "domain/produtos/DAOProduto.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <deque>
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

// Groups the items' updates by their text; consecutive items mostly share one, whose key is kept.
class LoteProdutos
{
public:
    void adiciona(size_t rodada, const Atualizacao& u, const TDOMProduto& p)
    {
        if (u.colunas.isEmpty())
            return;
        if (rodadas.size() <= rodada)
            rodadas.resize(rodada + 1);
        if (u.colunas != m_colunas || u.filtro != m_filtro) {
            m_colunas = u.colunas;
            m_filtro = u.filtro;
            m_atribuicoes = u.colunas.join(QStringLiteral(", "));
            m_chave = m_atribuicoes + QLatin1Char('\n') + u.filtro;
        }
        GrupoLote& g = rodadas[rodada][m_chave];
        if (g.linhas.empty()) {
            g.atribuicoes = m_atribuicoes;
            g.filtro = u.filtro;
        }
        g.linhas.push_back({p.cdProduto(), u.valores});
        g.produtos.push_back(&p);
    }
    std::vector<RodadaLote> rodadas;

private:
    QStringList m_colunas;
    QString m_filtro, m_atribuicoes, m_chave;
};

// The item's stock columns joined to its registry update: one UPDATE reads every right-hand side
// from the row as it was, as the registry update (its average cost reads the book stock before the
// item) did before the stock's own, so the values are those of the two updates in turn, with one
// rewrite of the row. The stock's condition (not of the excluded item type) guards each stock column.
void juntaEstoque(Atualizacao& cadastro, const Atualizacao& estoque)
{
    QString condicao = estoque.filtro.trimmed();
    if (condicao.startsWith(QLatin1String("AND "), Qt::CaseInsensitive))
        condicao = condicao.mid(4);
    for (const QString& trecho : estoque.colunas) {
        const qsizetype igual = trecho.indexOf(QLatin1String(" = "));
        if (condicao.isEmpty() || igual <= 0) {
            cadastro.colunas << trecho;
            continue;
        }
        const QString coluna = trecho.left(igual);
        cadastro.colunas << QStringLiteral("%1 = CASE WHEN %2 THEN %3 ELSE %1 END").arg(coluna, condicao, trecho.mid(igual + 3));
    }
    cadastro.valores.insert(cadastro.valores.end(), estoque.valores.begin(), estoque.valores.end());
}

void gravaGrupoLote(const QSqlDatabase& db, const GrupoLote& g)
{
    try {
        TDAOProduto::AlteraColunasEmLote(db, g.atribuicoes, g.filtro, g.linhas);
    } catch (const zv::db::ErroBanco& e) {
        if (ehFalhaDoMotorLote(e))
            throw;
        if (g.produtos.size() == 1)
            throw erroProduto(*g.produtos.front(), e);
        throw zv::Erro(QStringLiteral("Erro ao salvar os produtos da entrada."), zv::mensagemDe(e) + QLatin1Char('\n') + zv::detalheDe(e));
    }
}

// What decides a product's activation and supplier: columns the save does not change otherwise.
struct SituacaoProduto {
    QString ativo, tipo;
    QVariant fornecedor;
};

// The activation, item type and supplier of the products, read once: they are locked by the save,
// so the activation and the supplier are written only where they change (an UPDATE of rows that
// stay as they are still costs a statement over every product of the receipt).
std::map<int, SituacaoProduto> situacaoProdutos(const QSqlDatabase& db, const QSet<int>& produtos)
{
    std::map<int, SituacaoProduto> r;
    leProdutos(db, produtos, QStringLiteral("cdProduto, dsAtivo, dsTIPO_ITEM, cdPessoa"), [&r](const zv::db::Consulta& q) {
        r[q.valor(0).toInt()] = {q.valor(1).toString(), q.valor(2).toString(), q.valor(3)};
    });
    return r;
}

// Marks the products active (only those not yet), optionally leaving out an item type.
void ativaProdutosLote(const QSqlDatabase& db, const QSet<int>& produtos, const QString& tipoExcluido,
                       const std::map<int, SituacaoProduto>& situacao)
{
    std::vector<LinhaAtualizacao> linhas;
    QList<int> ordem(produtos.begin(), produtos.end());
    std::sort(ordem.begin(), ordem.end());
    for (int cd : ordem) {
        const auto s = situacao.find(cd);
        if (s != situacao.end() && (s->second.ativo == QLatin1String("S") || (!tipoExcluido.isEmpty() && s->second.tipo == tipoExcluido)))
            continue;
        linhas.push_back({cd, {}});
        if (!tipoExcluido.isEmpty())
            linhas.back().valores.emplace_back(QStringLiteral("tpItem"), tipoExcluido);
    }
    if (linhas.empty())
        return;
    // Only rows that change (a column written with its own value still rewrites every index that
    // holds it), chosen above; the item type's condition stays in the SET, as in every batched update
    // of the products: a condition on the table's own columns in the WHERE makes SQLite scan the whole
    // table for a Bloom filter at each statement.
    TDAOProduto::AlteraColunasEmLote(db,
                           tipoExcluido.isEmpty()
                               ? AtivaProdutoLote
                               : QStringLiteral("dsAtivo = CASE WHEN COALESCE(dsTIPO_ITEM, '') <> :tpItem THEN 'S' ELSE dsAtivo END"),
                           {}, linhas);
}

// The columns a removal takes back (stock, average cost) as expressions over the row as it stood
// before it: the removal's statements in turn, folded into one text.
struct BaseDevolvida {
    QString contab = QStringLiteral("nrQtdContab"), real = QStringLiteral("nrQtdReal"), custo = QStringLiteral("vlCustoMedio");
};

// Folds what the removal of a stored receipt took back from each product into the save's update of
// it. The texts depend only on the update's text and on the shape of what was taken back (how many
// stored items, a cost or none), so they are worked out once per shape.
class DobraDevolucao {
public:
    explicit DobraDevolucao(const QString& tipoExcluido) : m_tipo(tipoExcluido) {}

    // Every right-hand side of `u` reads the stock and cost as the removal left them; a column the
    // removal changed that the save does not write is written with the removal's value; and only a
    // row that changes is written.
    void aplica(Atualizacao& u, const DevolucaoProduto& d)
    {
        const QString chave = u.colunas.join(QLatin1Char('\n')) + QLatin1Char('\x1f') + u.filtro + QLatin1Char('\x1f')
                              + QString::number(d.estoque.size()) + (d.custo ? QLatin1Char('c') : QLatin1Char('-'));
        auto texto = m_textos.find(chave);
        if (texto == m_textos.end())
            texto = m_textos.emplace(chave, dobra(u, d)).first;
        u.colunas = texto->second.colunas;
        u.filtro = texto->second.filtro;
        if (!m_tipo.isEmpty() && !d.estoque.empty())
            u.valores.emplace_back(QStringLiteral("zvDevTipo"), m_tipo);
        for (size_t k = 0; k < d.estoque.size(); ++k) {
            u.valores.emplace_back(QStringLiteral("zvDevContab%1").arg(k), d.estoque[k].first);
            u.valores.emplace_back(QStringLiteral("zvDevReal%1").arg(k), d.estoque[k].second);
        }
        if (d.custo)
            u.valores.emplace_back(QStringLiteral("zvDevCusto"), *d.custo);
    }

private:
    struct Texto {
        QStringList colunas;
        QString filtro;
    };

    BaseDevolvida base(const DevolucaoProduto& d) const
    {
        BaseDevolvida b;
        const QString tipo = m_tipo.isEmpty() ? QString() : QStringLiteral("zvDevTipo");
        for (size_t k = 0; k < d.estoque.size(); ++k) {
            b.contab = estoqueDevolvido(b.contab, QStringLiteral("zvDevContab%1").arg(k), tipo);
            b.real = estoqueDevolvido(b.real, QStringLiteral("zvDevReal%1").arg(k), tipo);
        }
        if (d.custo)
            b.custo = QStringLiteral(":zvDevCusto");
        return b;
    }

    Texto dobra(const Atualizacao& u, const DevolucaoProduto& d) const
    {
        const BaseDevolvida b = base(d);
        const bool estoque = !d.estoque.empty(), custo = d.custo.has_value();
        // A column name that is not a parameter (":nrQtdReal") nor part of a longer name.
        static const QRegularExpression nome(QStringLiteral("(?<![:A-Za-z0-9_.])(nrQtdContab|nrQtdReal|vlCustoMedio)(?![A-Za-z0-9_])"),
                                             QRegularExpression::CaseInsensitiveOption);
        Texto t{u.colunas, u.filtro};
        QSet<QString> escritas;
        for (QString& trecho : t.colunas) {
            QString r;
            qsizetype de = 0;
            for (auto it = nome.globalMatch(trecho); it.hasNext();) {
                const QRegularExpressionMatch m = it.next();
                const QString coluna = m.captured(1).toLower();
                const qsizetype inicio = m.capturedStart();
                // The column assigned (at the start of an assignment, "coluna = …"), not read.
                const QString antes = trecho.left(inicio).trimmed();
                if ((antes.isEmpty() || antes.endsWith(QLatin1Char(','))) && trecho.mid(m.capturedEnd()).startsWith(QLatin1String(" = "))) {
                    escritas.insert(coluna);
                    continue;
                }
                const QString por = coluna == QLatin1String("nrqtdcontab") ? (estoque ? b.contab : QString())
                                    : coluna == QLatin1String("nrqtdreal")   ? (estoque ? b.real : QString())
                                                                             : (custo ? b.custo : QString());
                if (por.isEmpty())
                    continue;
                r += trecho.mid(de, inicio - de) + QLatin1Char('(') + por + QLatin1Char(')');
                de = m.capturedEnd();
            }
            if (de > 0)
                trecho = r + trecho.mid(de);
        }
        if (estoque && !escritas.contains(QStringLiteral("nrqtdcontab")))
            t.colunas << QStringLiteral("nrQtdContab = ") + b.contab;
        if (estoque && !escritas.contains(QStringLiteral("nrqtdreal")))
            t.colunas << QStringLiteral("nrQtdReal = ") + b.real;
        if (custo && !escritas.contains(QStringLiteral("vlcustomedio")))
            t.colunas << QStringLiteral("vlCustoMedio = ") + b.custo;
        // Only a row that changes is written: a receipt saved again mostly gives its products back
        // the values they hold (the removal takes back what the stored copy moved, the save moves it
        // again), and a row written with its own values still costs a new row version and every
        // index entry.
        QStringList colunas, valores;
        for (const QString& trecho : t.colunas) {
            // The assignments of the piece, split at the commas outside parentheses and quotes.
            int nivel = 0;
            bool aspas = false;
            qsizetype inicio = 0;
            for (qsizetype i = 0; i <= trecho.size(); ++i) {
                const QChar c = i < trecho.size() ? trecho[i] : QLatin1Char(',');
                if (c == QLatin1Char('\''))
                    aspas = !aspas;
                else if (!aspas && c == QLatin1Char('('))
                    ++nivel;
                else if (!aspas && c == QLatin1Char(')'))
                    --nivel;
                else if (!aspas && nivel == 0 && c == QLatin1Char(',')) {
                    const QString atribuicao = trecho.mid(inicio, i - inicio).trimmed();
                    const qsizetype igual = atribuicao.indexOf(QLatin1String(" = "));
                    colunas << atribuicao.left(igual);
                    valores << atribuicao.mid(igual + 3);
                    inicio = i + 1;
                }
            }
        }
        t.filtro = (t.filtro + QStringLiteral(" AND (%1) IS DISTINCT FROM (%2)")
                                   .arg(colunas.join(QStringLiteral(", ")), valores.join(QStringLiteral(", "))))
                       .trimmed();
        return t;
    }

    QString m_tipo;
    std::map<QString, Texto> m_textos;
};

} // namespace

bool TDAOEntrada::salvarItensEntrada(const TEntrada& nota)
{
    return salvaItensEntrada(nota, nullptr);
}

bool TDAOEntrada::substituirEntrada(const TEntrada& nota, const QString& dsStatusGravado)
{
    zv::db::Transacao t(conexao());
    DevolucaoEntrada devolucao;
    removeEntradaGravada(nota, dsStatusGravado, &devolucao);
    salvaItensEntrada(nota, &devolucao);
    t.confirma();
    return true;
}

namespace {

// The stock each item finds before the receipt raises it (the stock card and the product statement
// print it above the movement): the products' stock now, locked by the launch, less what a stored
// copy being replaced had added (its removal takes that back in the same update), then each earlier
// item's physical entry (flags 1 and 2).
void anotaEstoqueAnterior(const QSqlDatabase& db, QList<TLinhaIteLcto>& itens, const DevolucaoEntrada* devolucao)
{
    QList<QPair<int, double>> movimentos;
    QSet<int> comItem;
    movimentos.reserve(itens.size());
    for (const TLinhaIteLcto& l : itens) {
        const int cd = l.cdProduto.value_or(0);
        comItem.insert(cd);
        movimentos.append({cd, l.fl_Estoque == 1 || l.fl_Estoque == 2 ? l.nrQtd.value_or(0) : 0.0});
    }
    // The copy's entry is taken out first: a leading movement per product, not an item's.
    QList<QPair<int, double>> comDevolucao;
    if (devolucao)
        for (const auto& [cd, d] : devolucao->produtos) {
            if (!comItem.contains(cd))
                continue;
            double fisico = 0;
            for (const auto& [contab, real] : d.estoque)
                fisico += real;
            comDevolucao.append({cd, -fisico});
        }
    const QList<std::optional<double>> antes = zv::dominio::estoquesAnteriores(db, comDevolucao + movimentos);
    for (qsizetype k = 0; k < itens.size(); ++k)
        itens[k].nrQtdReal_Anterior = antes[comDevolucao.size() + k];
}

} // namespace

bool zv::dominio::entrada::salvaItensEntrada(const TEntrada& nota, const DevolucaoEntrada* devolucao)
{
    const int n = itensGravados(nota);
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // The products the removal took from and the save does not write (no item of them now).
    std::map<int, DevolucaoProduto> restantes;
    if (devolucao)
        restantes = devolucao->produtos;
    std::deque<TDOMProduto> soDevolvidos;
    LoteProdutos produtos;
    DobraDevolucao dobra(nota.tpItem());
    const auto gravaProdutos = [&] {
        for (const auto& [cd, d] : restantes) {
            Atualizacao u;
            dobra.aplica(u, d);
            soDevolvidos.emplace_back(cd, QString());
            produtos.adiciona(0, u, soDevolvidos.back());
        }
        for (const RodadaLote& rodada : produtos.rodadas)
            for (const auto& [texto, g] : rodada)
                gravaGrupoLote(db, g);
    };
    if (n == 0) {
        gravaProdutos();
        t.confirma();
        return true;
    }
    // The launch first; it locks the products.
    TDAOEntrada::salvarLancamentoEntrada(nota);

    std::vector<int> vivos;
    for (int i = 0; i < n; ++i)
        if (!itemExcluido(nota, i))
            vivos.push_back(i);

    // The prices the registry holds before the items change them, for the price-change records.
    AlteracoesPrecoEntrada alteracoesPreco(db, nota, vivos, EstadoLogin().codigoUsuario());

    // Conference rows and items.
    InsercaoLote conferencia;
    try {
        for (int i : vivos)
            conferencia.adiciona(linhaConferencia(nota, i));
        zv::db::insereEmLote(db, QStringLiteral("ImpressaoConferencia"), conferencia.colunas, conferencia.linhas);
        // The supplier and the products the check rows name, as every row of the receipt.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ImpressaoConferencia"), conferencia.colunas,
                                              conferencia.linhas, QStringLiteral("a nota de entrada ") + nota.nrNota());
    } catch (const zv::db::ErroBanco& e) {
        if (ehFalhaDoMotorLote(e))
            throw;
        throw erroConferencia(e);
    } catch (const std::exception& e) {
        throw erroConferencia(e);
    }
    QList<TLinhaIteLcto> itens;
    itens.reserve(qsizetype(vivos.size()));
    for (int i : vivos)
        itens << linhaIteLcto(nota, i);
    anotaEstoqueAnterior(db, itens, devolucao);
    TDAOIteLcto::insere(db, itens, colunasIteLcto() + QStringList{QStringLiteral("nrQtdReal_Anterior")});

    // The product registry and the stock, in one update per item. The k-th item of a product goes in
    // round k, so a product on several items changes once per item and in item order (its average
    // cost reads the stock its earlier items raised). The activation and the supplier, which no other
    // value reads, are written once afterwards and only where they change.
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
        Atualizacao e = atualizacaoEstoque(nota, i);
        if (e.colunas.removeAll(AtivaProdutoLote) > 0)
            ativosEstoque.insert(p.cdProduto());
        juntaEstoque(c, e);
        // A product's first update also writes what the removal of the stored copy took back.
        if (const auto d = restantes.find(p.cdProduto()); rodada == 0 && d != restantes.end()) {
            dobra.aplica(c, d->second);
            restantes.erase(d);
        }
        produtos.adiciona(rodada, c, p);
    }
    gravaProdutos();
    alteracoesPreco.grava();
    const std::map<int, SituacaoProduto> situacao =
        ativosCadastro.isEmpty() && ativosEstoque.isEmpty() && doFornecedor.isEmpty()
            ? std::map<int, SituacaoProduto>()
            : situacaoProdutos(db, ativosCadastro + ativosEstoque + doFornecedor);
    ativaProdutosLote(db, ativosCadastro, {}, situacao);
    ativaProdutosLote(db, ativosEstoque - ativosCadastro, nota.tpItem(), situacao);
    // The entry's person becomes the products' supplier when registered as one (Ser "F").
    if (!doFornecedor.isEmpty()) {
        const int fornecedor = cdPessoa(nota);
        std::vector<LinhaAtualizacao> linhas;
        QList<int> ordem(doFornecedor.begin(), doFornecedor.end());
        std::sort(ordem.begin(), ordem.end());
        for (int cd : ordem) {
            const auto s = situacao.find(cd);
            if (s == situacao.end() || s->second.fornecedor.isNull() || s->second.fornecedor.toInt() != fornecedor)
                linhas.push_back({cd, {{QStringLiteral("fornecedor"), fornecedor}}});
        }
        if (!linhas.empty()
            && zv::db::escalar(db, QStringLiteral("SELECT Ser FROM Pessoa WHERE cdPessoa = :cdPessoa"), {{"cdPessoa", fornecedor}})
                       .toString() == QLatin1String("F")) {
            TDAOProduto::AlteraColunasEmLote(db, QStringLiteral("cdPessoa = :fornecedor"),
                                   {}, linhas);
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

    // The purchase order's arrivals of the saved items: a removed item never arrived, and the
    // removal of a saved receipt takes back only what its items (IteLcto) added.
    if (!nota.nrPedidoCompra().isEmpty()) {
        QList<TDAOPedidoCompra::Chegada> chegada;
        for (int i : vivos) {
            const TItensEntrada& it = item(nota, i);
            chegada.append({produto(it).cdProduto(), it.qtd()});
        }
        TDAOPedidoCompra::registraChegadas(db, pedidoCompra(nota).toInt(), chegada,
                                           devolucao ? TDAOPedidoCompra::Situacao::Existente : TDAOPedidoCompra::Situacao::Aberto);
    }
    t.confirma();
    return true;
}
