// Goods-receipt persistence: the launch, its items, the history row, the removal of a receipt saved
// again and the duplicate check.
#include "domain/entrada/DAOEntrada.h"

#include "domain/compras/DAOPedidoCompra.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/EstoqueAnterior.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Lote.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/DAOEntradaComum.h"
#include "domain/produtos/DAOLote.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/session/EstadoLogin.h"

#include <QSet>
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

using zv::db::Consulta;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace zv::dominio::entrada {

// Takes the letter from TEntrada::statusNatureza and turns its empty answer into an error, so a
// caller gets a usable status or an exception. The two table lookups below call it for that check
// alone and drop the letter.
QString letraStatus(int tpNaturezaOp)
{
    const QString letra = TEntrada::statusNatureza(tpNaturezaOp);
    if (letra.isEmpty())
        throw zv::Erro(QStringLiteral("Natureza da operação inválida: %1").arg(tpNaturezaOp));
    return letra;
}

// The launch type comes from a table indexed by the operation kind: kind 0 gives 4, kind 2 gives
// 14, kinds 6 and 7 both give 18. The table's order must stay that of categoriaCaixa, since both
// are read with the same kind.
int tipoLancamento(int tpNaturezaOp)
{
    static const std::array<int, 8> tipos = {4, 15, 14, 16, 19, 17, 18, 18};
    letraStatus(tpNaturezaOp); // refuses a kind outside 0..7
    return tipos[size_t(tpNaturezaOp)];
}

QString categoriaCaixa(int tpNaturezaOp)
{
    // The names hold accents and are kept as UTF-8 bytes, hence fromUtf8 when one is returned; a
    // Latin-1 reading would garble "Transferência".
    static const std::array<const char*, 8> categorias = {"Entrada", "Entrada", "Devl. Clientes", "Compra para Consumo",
                                                           "Transferência", "Simples Remessa", "Bonificação / Brinde",
                                                           "Garantia Fornecedor"};
    // Must run before the lookup: a negative kind cast to size_t becomes a huge index, and
    // std::array's operator[] does not check its range.
    letraStatus(tpNaturezaOp);
    return QString::fromUtf8(categorias[size_t(tpNaturezaOp)]);
}

// The supplier's code is part of the key of nearly each row read or written here, so a note
// without a supplier raises instead of going on with a code of 0.
int cdPessoa(const TEntrada& nota)
{
    if (!nota.Pessoa())
        throw zv::Erro(QStringLiteral("Entrada sem fornecedor."));
    return nota.Pessoa()->codigo();
}

// `i` counts from 0 while the message counts from 1, as the stored item numbers do: asking for
// index 3 of a three-item list reports item 4.
const TItensEntrada& item(const TEntrada& nota, int i)
{
    if (i < 0 || i >= nota.ListaItensNotaEntrada().size())
        throw zv::Erro(QStringLiteral("Item %1 fora da lista de itens da entrada.").arg(i + 1));
    return nota.ListaItensNotaEntrada().at(i);
}

const TDOMProduto& produto(const TItensEntrada& item)
{
    if (!item.produto())
        throw zv::Erro(QStringLiteral("Item da entrada sem produto."));
    return *item.produto();
}

// Gives a plain pointer into the note, or nullptr when it carries no financial part. The note
// keeps ownership, so the pointer must not outlive it.
const TFinanceiro* financeiro(const TEntrada& nota)
{
    return nota.Financeiro() ? &*nota.Financeiro() : nullptr;
}

// Three outcomes: blank text gives a null QVariant (no order), " 123 " is trimmed and gives 123,
// and "12A" raises. Callers test isNull(), so an order number of 0 still counts as one.
QVariant pedidoCompra(const TEntrada& nota)
{
    const QString texto = nota.nrPedidoCompra().trimmed();
    if (texto.isEmpty())
        return {};
    bool ok = false;
    const int n = texto.toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Número do pedido de compra inválido: %1").arg(texto));
    return n;
}

// Builds the text alone: columns a and b of table T give "INSERT INTO T (a, b) VALUES (:a, :b)".
// The values are left for the caller to bind under the column names, and the row needs at least
// one column for the statement to be valid SQL.
QString insercao(const QString& tabela, const Linha& linha)
{
    QStringList colunas, marcas;
    for (const auto& [coluna, valor] : linha) {
        colunas << coluna;
        marcas << QLatin1Char(':') + coluna;
    }
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(tabela, colunas.join(QStringLiteral(", ")), marcas.join(QStringLiteral(", ")));
}

// Returns the error for the caller to throw, keeping the original's message in the text and its
// detail in the detail.
zv::Erro erroConferencia(const std::exception& e)
{
    return zv::Erro(QStringLiteral("Ocorreu um erro ao salvar a conferência da nota.\nMotivo: ") + zv::mensagemDe(e),
                    zv::detalheDe(e));
}

zv::Erro erroProduto(const TDOMProduto& p, const std::exception& e)
{
    // The description is substituted last: chained arg() calls search the text already filled in,
    // so a "%1" inside a description would otherwise be taken for a place to fill.
    return zv::Erro(QStringLiteral("Erro ao salvar o produto --> %1 - %2").arg(p.cdProduto()).arg(p.descricao()),
                    zv::mensagemDe(e) + QLatin1Char('\n') + zv::detalheDe(e));
}

// Counts the leading items that have a product with a code, and stops at the first that has not.
// With product codes 10, 20, 0, 30 the answer is 2: the fourth item is left out although it has a
// code.
int itensGravados(const TEntrada& nota)
{
    const auto& lista = nota.ListaItensNotaEntrada();
    int n = 0;
    while (n < lista.size() && lista[n].produto() && lista[n].produto()->cdProduto() != 0)
        ++n;
    return n;
}

// A removed item stays in the list and is recognised by its product's description, so the indexes
// of the items after it do not shift. Raises, through item() and produto(), for an index out of
// the list or an item without product.
bool itemExcluido(const TEntrada& nota, int i)
{
    return produto(item(nota, i)).descricao() == QLatin1String("ITEM EXCLUIDO");
}

// Locks the note's live products together with `outros` in a single call, so that one call settles
// the order of all the locks. Call it inside the transaction that will change the products, before
// the first change.
void travaProdutosDaEntrada(const QSqlDatabase& db, const TEntrada& nota, const QList<int>& outros)
{
    QList<int> vivos;
    for (int i = 0, n = itensGravados(nota); i < n; ++i)
        if (!itemExcluido(nota, i))
            vivos.append(produto(item(nota, i)).cdProduto());
    const QSet<int> achados = zv::dominio::travaProdutos(db, vivos + outros, zv::dominio::TravaProduto::Alterar);
    // Only the note's own products must exist. A code that came in through `outros` may be gone
    // from the registry: the removal of an old receipt has to work even when a product of it was
    // deleted since.
    for (int cd : vivos)
        if (!achados.contains(cd))
            throw zv::Erro(QStringLiteral("O produto %1 não está cadastrado (pode ter sido excluído por outra estação). "
                                          "Nada foi gravado.").arg(cd));
}

namespace {
// The innermost live TGravacaoEntrada of this thread, or null. It is per thread because the
// statements it leads to belong to a connection, and a Qt connection may be used only from the
// thread that created it.
thread_local TGravacaoEntrada* gravacaoAtual = nullptr;
}

// Builds the SQL expression for a stock column less the bound quantity. `parametro` and `tipo` are
// marker names, not values. With `tipo`, a product of that item type keeps its column as it is,
// while one with no type at all is lowered like the rest.
QString estoqueDevolvido(const QString& coluna, const QString& parametro, const QString& tipo)
{
    // Rounding to three decimals removes the residue of binary subtraction: 0.3 - 0.1 gives
    // 0.19999999999999998 in doubles and is stored as 0.2. A null stock counts as 0.
    const QString valor = QStringLiteral("CAST(ROUND(CAST(COALESCE(%1, 0) - :%2 AS NUMERIC), 3) AS DOUBLE PRECISION)").arg(coluna, parametro);
    return tipo.isEmpty() ? valor : QStringLiteral("CASE WHEN COALESCE(dsTIPO_ITEM, '') <> :%1 THEN %2 ELSE %3 END").arg(tipo, valor, coluna);
}

// Reads the given products in batches, in code order between batches, and calls `porLinha` once
// per row found. A code that is not registered brings no call and no error, and an empty set runs
// no statement. The query handed over stands on the current row, so the callback must take its
// values before returning.
void leProdutos(const QSqlDatabase& db, const QSet<int>& produtos, const QString& colunas,
                const std::function<void(const zv::db::Consulta&)>& porLinha)
{
    QList<int> codigos(produtos.begin(), produtos.end());
    std::sort(codigos.begin(), codigos.end());
    // SQLite finds each named marker by walking the list of names: short lists there.
    const qsizetype porComando = zv::db::ehSQLite(db) ? 100 : 1000;
    // With 250 products on SQLite the batches are 100, 100 and 50; elsewhere one statement holds
    // them all.
    for (qsizetype inicio = 0; inicio < codigos.size(); inicio += porComando) {
        const qsizetype n = std::min(porComando, codigos.size() - inicio);
        zv::db::Consulta q(db, QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto %2").arg(colunas, zv::db::marcasIn(QStringLiteral("cd"), n)));
        // The markers are numbered from cd0 again in each batch, while the code bound comes from
        // the batch's own offset: in the second batch of 100, cd0 is the code at position 100.
        for (qsizetype i = 0; i < n; ++i)
            q.param(QStringLiteral("cd") + QString::number(i), codigos.at(inicio + i));
        q.executa();
        while (q.proxima())
            porLinha(q);
    }
}

// Runs a write with the statement already prepared for the current save, when a TGravacaoEntrada
// is live on this connection, and otherwise as a one-off. The caller need not know which, and
// confirma() is reached only if the statement did not raise.
void executa(const QSqlDatabase& db, const QString& sql, zv::db::Parametros valores)
{
    zv::db::Transacao t(db);
    if (zv::db::Consulta* q = TGravacaoEntrada::preparada(db, sql))
        q->executa(valores);
    else
        zv::db::executa(db, sql, valores);
    t.confirma();
}

// The same choice for values whose names are known only at run time, bound one by one. Pass a
// value for each marker of the text, since the statement may be one that an earlier row has
// already used.
void executa(const QSqlDatabase& db, const QString& sql, const std::vector<std::pair<QString, QVariant>>& valores)
{
    zv::db::Transacao t(db);
    // Owns the one-off statement for as long as `q` points to it; a shared one stays the property
    // of the TGravacaoEntrada.
    std::unique_ptr<Consulta> propria;
    Consulta* q = TGravacaoEntrada::preparada(db, sql);
    if (!q) {
        propria = std::make_unique<Consulta>(db, sql);
        q = propria.get();
    }
    for (const auto& [nome, valor] : valores)
        q->param(nome, valor);
    q->executa();
    t.confirma();
}

} // namespace zv::dominio::entrada

// Opens a scope in which statements are reused. The previous scope is remembered before this one
// takes its place, so scopes may nest, the innermost being the one used.
TGravacaoEntrada::TGravacaoEntrada(const QSqlDatabase& db) : m_db(db), m_anterior(gravacaoAtual)
{
    gravacaoAtual = this;
}

TGravacaoEntrada::~TGravacaoEntrada()
{
    // Restoring the previous scope is right only when scopes end in the reverse of the order they
    // began, on the thread that opened them; keep them as local variables.
    gravacaoAtual = m_anterior;
}

// Looks the statement up by its exact SQL text, preparing it at the first request. A null answer
// means the caller must run its own. The pointer belongs to the scope and dies with it.
zv::db::Consulta* TGravacaoEntrada::preparada(const QSqlDatabase& db, const QString& sql)
{
    TGravacaoEntrada* g = gravacaoAtual;
    // QSqlDatabase objects are handles, so two of them may be the same connection; the name
    // decides. A statement prepared on another connection would run outside the caller's
    // transaction.
    if (!g || g->m_db.connectionName() != db.connectionName())
        return nullptr;
    std::unique_ptr<Consulta>& q = g->m_consultas[sql];
    if (!q)
        q = std::make_unique<Consulta>(db, sql);
    return q.get();
}

namespace {

// The entry IPI CST from the supplier's exit CST.
QString cstIpiEntrada(const QString& saida)
{
    // Examples of the whole mapping: 50, 51 and 99 become 49, while 52 to 55 keep their last digit
    // behind a zero, so 53 becomes 03.
    if (saida == QLatin1String("50") || saida == QLatin1String("51") || saida == QLatin1String("99"))
        return QStringLiteral("49");
    if (saida == QLatin1String("52") || saida == QLatin1String("53") || saida == QLatin1String("54") || saida == QLatin1String("55"))
        return QLatin1Char('0') + saida.right(1);
    // Any other code, an entry code included, goes through as it came.
    return saida;
}

// The stock an item's flag says it moved: (book, physical).
std::pair<double, double> estoqueMovido(int flag, double qtd)
{
    // The reverse of the flag linhaIteLcto writes: 5 units under flag 3 give (5, 0), because only
    // the book stock was raised.
    switch (flag) {
    case 1: return {0, qtd};
    case 2: return {qtd, qtd};
    case 3: return {qtd, 0};
    default: return {0, 0}; // 0 and flags of other writers: nothing to take back
    }
}

// The average cost the stored items of a purchase, other entry or transfer moved, taken back: the
// save set, per item with a positive quantity, A' = (Q × A + L) / (Q + qtd), Q the book stock before
// the item (0 when 0 or less) and L the item's cost; walking the items backwards from the stock
// as it stands gives each earlier Q and A = (A' × (Q + qtd) − L) / Q. An item that came into an
// empty or negative stock set the cost to its own, so the cost before it is not in the row: the
// cost stays as it stands.
// With `adiada`, the costs are handed to the save that follows instead of written.
void devolveCustoMedio(const QSqlDatabase& db, const TEntrada& nota, const QString& lancto, int pessoa, const QString& status,
                       DevolucaoEntrada* adiada)
{
    // The registry option is that of the note in hand, not something read from the stored receipt.
    // Under other status letters the cost is left alone.
    if (!nota.alteraCadastro() || (status != QLatin1String("C") && status != QLatin1String("P") && status != QLatin1String("O")))
        return;
    struct Item {
        int numero, produto, flag;
        double qtd, ipi, bruto, frete, desconto;
    };
    // One product's state while its items are undone; `estoque` and `custo` move back one item at
    // a time. `semEstoque` marks the excluded item type, whose stock the receipt did not raise.
    struct Situacao {
        double estoque, custo;
        bool semEstoque;
    };
    // The stored items with their products as they stand, in one statement (a product no longer
    // registered comes without them).
    std::vector<Item> itens;
    // Keyed by product, so several items of one product share a running stock and cost, each going
    // on from where the later one left them.
    std::map<int, Situacao> produtos;
    Consulta q(db, QStringLiteral("SELECT I.cdIteLcto, I.cdProduto, I.nrQtd, I.fl_Estoque, I.nrValorIpi, I.vlUnitario_Bruto, I.vlFrete, "
                                  "I.nrvalorDesconto, P.cdProduto, COALESCE(P.nrQtdContab, 0), COALESCE(P.vlCustoMedio, 0), "
                                  "COALESCE(P.dsTIPO_ITEM, '') FROM IteLcto I LEFT JOIN Produto P ON P.cdProduto = I.cdProduto "
                                  "WHERE I.dsLancamento = :LANCTO AND I.cdPessoa = :CODIGO AND I.dsStatus = :STATUS"));
    q.executa({{"LANCTO", lancto}, {"CODIGO", pessoa}, {"STATUS", status}});
    while (q.proxima()) {
        // A null flag becomes -1, which estoqueMovido treats as having moved nothing. The discount
        // percentage is stored as text, hence the detour through toString(); text that is no
        // number reads as 0.
        itens.push_back({q.valor(0).toInt(), q.valor(1).toInt(), q.valor(3).isNull() ? -1 : q.valor(3).toInt(), q.valor(2).toDouble(),
                         q.valor(4).toDouble(), q.valor(5).toDouble(), q.valor(6).toDouble(), q.valor(7).toString().toDouble()});
        // A null product code from the join means the product is no longer registered. For a
        // product on several items emplace keeps the first entry and ignores the rest.
        if (!q.valor(8).isNull())
            produtos.emplace(itens.back().produto, Situacao{q.valor(9).toDouble(), q.valor(10).toDouble(),
                                                            !nota.tpItem().isEmpty() && q.valor(11).toString() == nota.tpItem()});
    }
    // Highest item number first, because the average after item 3 was built on the one after item
    // 2. The query gives no order of its own.
    std::sort(itens.begin(), itens.end(), [](const Item& a, const Item& b) { return a.numero > b.numero; });

    const auto duasCasas = [](double v) { return std::round(v * 100) / 100; };
    std::map<int, bool> mudou;
    // Example: stock 15 at cost 12, last item 5 units at 18. The stock before it was 10 and the
    // line cost 90, so the earlier cost is (12 × 15 - 90) / 10 = 9. Forward again: (10 × 9 + 90) /
    // 15 = 12.
    for (const Item& i : itens) {
        auto s = produtos.find(i.produto);
        if (s == produtos.end())
            continue;
        Situacao& p = s->second;
        // Comes before the checks that may skip the item: even when its cost is not undone, its
        // quantity has to leave the running stock, or the items before it would be worked out from
        // too high a stock.
        if (!p.semEstoque)
            p.estoque -= estoqueMovido(i.flag, i.qtd).first;
        // A quantity of 0 would also divide by zero below, and so would a stock of 0. An item with
        // a 100% discount leaves the cost as it is.
        if (i.qtd <= 0 || i.desconto == 100 || p.estoque <= 0)
            continue;
        const double base = p.estoque;
        // IPI and freight are amounts for the whole line, so they are divided by the quantity,
        // while the gross price is per unit. For 10 units at 20 with IPI 5 and freight 10: 0.5 +
        // 20 + 1 = 21.5 a unit, a line of 215.
        const double unitario = zv::Currency::paraQuatroCasas(i.ipi / i.qtd + i.bruto + i.frete / i.qtd).paraDouble();
        const double linha = duasCasas(zv::Currency::paraQuatroCasas(i.qtd * unitario).paraDouble());
        // If stock or cost was changed by other means since the save, the reversal can fall below
        // zero; the cost then stops at 0.
        p.custo = std::max(0.0, duasCasas((p.custo * (base + i.qtd) - linha) / base));
        mudou[i.produto] = true;
    }
    std::vector<zv::db::LinhaAtualizacao> custos;
    for (const auto& [cd, sim] : mudou) {
        // Only the cost is filled in here; removeEntradaGravada adds the stock movements to the
        // same entry later.
        if (adiada)
            adiada->produtos[cd].custo = produtos[cd].custo;
        else
            custos.push_back({cd, {{QStringLiteral("custo"), produtos[cd].custo}}});
    }
    if (!custos.empty())
        TDAOProduto::AlteraColunasEmLote(db, QStringLiteral("vlCustoMedio = :custo"), {},
                               custos);
}

} // namespace

// A plain removal: with no DevolucaoEntrada to collect them, costs and stock are written back at
// once.
bool TDAOEntrada::excluirEntrada(const TEntrada& nota, const QString& dsStatusGravado)
{
    return removeEntradaGravada(nota, dsStatusGravado, nullptr);
}

// Undoes a stored receipt in one transaction, finding it by number, supplier and status. Rows that
// later steps look things up by are deleted after those steps. With `adiada`, the cost and stock
// to give back are collected there and not written, so the caller must apply them; the deletions
// and the purchase-order arrivals are carried out either way.
bool zv::dominio::entrada::removeEntradaGravada(const TEntrada& nota, const QString& dsStatusGravado, DevolucaoEntrada* adiada)
{
    const QSqlDatabase db = conexao();
    // Pass the stored status when the note's kind may have changed since it was saved: the letter
    // worked out from the new kind would look for another receipt.
    const QString status = dsStatusGravado.isEmpty() ? letraStatus(nota.tpNaturezaOp()) : dsStatusGravado;
    const int pessoa = cdPessoa(nota);
    const QString lancto = nota.nrNota();
    zv::db::Transacao t(db);

    // The order is taken from the stored launch, not from the note, since the new copy may name
    // another order or none. It has to be read now, as the launch is deleted at the end.
    QVariant pedido;
    {
        Consulta gravada(db, QStringLiteral("SELECT nrPedidoCompra FROM Lancto WHERE dsLancamento = :LANCTO AND cdPessoa = :CODIGO "
                                            "AND dsStatus = :STATUS AND dsEmitente = 'T'"));
        gravada.executa({{"LANCTO", lancto}, {"CODIGO", pessoa}, {"STATUS", status}});
        if (!gravada.proxima()) {
            // Nothing stored is a success, so a first save can call the removal without checking
            // beforehand.
            t.confirma();
            return true;
        }
        pedido = gravada.valor(0);
    }
    // The supplier's credit the stored payment spent goes back before anything else of it goes, under
    // the credit lock (taken before the products'): the receipt that spent it would be left naming
    // nothing. A return's customer credit some of which was spent stays, for the save that follows to
    // rewrite it keeping what was spent (salvarCredito).
    TDAOEntrada::devolveCreditoGasto(db, {lancto, pessoa, status});
    // Found out under the credit lock and used further down to decide whether the credit is
    // deleted; the lock keeps another writer that takes it from spending the credit in between.
    bool creditoUsado = false;
    if (status == QLatin1String("G")) {
        TDAOParcela::travaCredito(db, pessoa);
        creditoUsado = !TDAOParcela::creditoUsado(db, {lancto, pessoa, QStringLiteral("Y")}).isEmpty();
    }
    // The stored items, in code order; their products and the new copy's are locked before the first
    // change, in one order for every writer.
    struct ItemGravado {
        int produto;
        double qtd;
        int flag;
    };
    std::vector<ItemGravado> gravados;
    {
        // Read into memory because the rows are needed for the locks, the stock and the arrivals,
        // and are deleted before the end. A null product reads as code 0.
        Consulta itens(db, QStringLiteral("SELECT cdProduto, nrQtd, fl_Estoque FROM IteLcto WHERE dsLancamento = :LANCTO "
                                          "AND cdPessoa = :CODIGO AND dsStatus = :STATUS ORDER BY cdProduto NULLS FIRST"));
        itens.executa({{"LANCTO", lancto}, {"CODIGO", pessoa}, {"STATUS", status}});
        while (itens.proxima())
            gravados.push_back({itens.valor(0).toInt(), itens.valor(1).toDouble(),
                                itens.valor(2).isNull() ? -1 : itens.valor(2).toInt()});
    }
    QList<int> produtosGravados;
    for (const ItemGravado& g : gravados)
        produtosGravados.append(g.produto);
    // Covers old and new products together: a product dropped from the new copy still has its
    // stock given back.
    travaProdutosDaEntrada(db, nota, produtosGravados);

    // Table name and extra condition go straight into the SQL text, so pass literals only; the key
    // values are bound.
    const auto chave = [&](const char* tabela, const QString& extra = {}) {
        zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE dsLancamento = :LANCTO AND cdPessoa = :CODIGO AND dsStatus = :STATUS %2")
                                .arg(QLatin1String(tabela), extra),
                        {{"LANCTO", lancto}, {"CODIGO", pessoa}, {"STATUS", status}});
    };

    // The average cost first: it reads the stock as the stored items left it.
    devolveCustoMedio(db, nota, lancto, pessoa, status, adiada);
    // With batch control the batches the receipt moved (its registry rows, shared by every receipt
    // of the batch, stay).
    if (EstadoLogin().habilitaLoteValidade)
        TDAOLote::excluiDoDocumento(db, lancto, pessoa, status);

    // The receipts the save wrote (the ones its cash rows name), their lines and bank movements.
    Consulta recibos(db, QStringLiteral("SELECT DISTINCT nrRecibo FROM Caixa WHERE dsLancamento = :LANCTO AND cdPessoa = :CODIGO "
                                        "AND dsStatus = :STATUS AND nrRecibo IS NOT NULL"));
    // Has to run before the cash rows are deleted, since they are what links the document to its
    // receipts. DISTINCT matters because several cash rows may name one receipt.
    recibos.executa({{"LANCTO", lancto}, {"CODIGO", pessoa}, {"STATUS", status}});
    QList<int> numeros;
    while (recibos.proxima())
        numeros.append(recibos.valor(0).toInt());
    for (int r : numeros) {
        // Bank movements and receipt lines go before the receipt they refer to. MovConta's receipt
        // number is bound as text, unlike the integer given to TDAORecibo.
        zv::db::executa(db, QStringLiteral("DELETE FROM MovConta WHERE nrRecibo = :RECIBO"), {{"RECIBO", QString::number(r)}});
        TDAORecibo::excluiItens(db, r);
        TDAORecibo::exclui(db, r);
    }
    TDAOCaixa::excluiDoDocumento(db, {lancto, pessoa, status});
    TDAOParcela::excluiDoDocumento(db, {lancto, pessoa, status});
    chave("ImpressaoConferencia");

    // A customer return's credit: its "Y" launch and installment, when none of it was spent. The
    // installment goes by the credit's key: the credits screen rewrites its document with the
    // salesperson's code.
    if (status == QLatin1String("G") && !creditoUsado) {
        // The installment goes first: its condition looks for the "Y" launch of type 2, and with
        // that launch already deleted it would match nothing and leave the installment behind.
        TDAOParcela::excluiDoDocumento(db, {lancto, pessoa, QStringLiteral("Y")},
                                       QStringLiteral(" AND EXISTS (SELECT 1 FROM Lancto L WHERE L.dsLancamento = Parcela.dsLancamento "
                                                      "AND L.cdPessoa = Parcela.cdPessoa AND L.dsStatus = Parcela.dsStatus AND L.cdTipo = 2)"));
        TDAOLancto::excluiDoDocumento(db, {lancto, pessoa, QStringLiteral("Y")}, QStringLiteral(" AND cdTipo = 2"));
    }

    // The stock and the purchase-order arrivals of the stored items, many rows per statement. Products
    // of the excluded item type were not raised, so they are not lowered either. A product on several
    // items is taken back once per item, in rounds of distinct products.
    const bool excluiTipo = !nota.tpItem().isEmpty();
    // The type's condition inside the SET: one on the table's own columns in the WHERE makes SQLite
    // scan the whole product table for a Bloom filter at each statement.
    const auto devolvido = [&](const char* coluna, const char* parametro) {
        // For nrQtdReal and QTD1 this gives "nrQtdReal = " followed by the rounded subtraction of
        // :QTD1. The TIPO marker appears only when a type is excluded, and the rows below bind it
        // under the same condition.
        const QString c = QLatin1String(coluna);
        return c + QStringLiteral(" = ") + estoqueDevolvido(c, QLatin1String(parametro), excluiTipo ? QStringLiteral("TIPO") : QString());
    };
    std::vector<std::vector<zv::db::LinhaAtualizacao>> estoque;
    QList<TDAOPedidoCompra::Chegada> chegada;
    std::map<int, size_t> vezes;
    for (const ItemGravado& g : gravados) {
        // The count of earlier items of the same product is the round. Items of products 7, 7, 9
        // get rounds 0, 1, 0, so round 0 updates 7 and 9 and round 1 updates 7 again. Twice in one
        // statement, a product could be lowered just once.
        const size_t rodada = vezes[g.produto]++;
        const auto [contab, real] = estoqueMovido(g.flag, g.qtd);
        const bool moveu = contab != 0 || real != 0;
        if (moveu && adiada) {
            // The amounts are those to take back, kept positive, book first and physical second.
            adiada->produtos[g.produto].estoque.emplace_back(contab, real);
        } else if (moveu) {
            if (estoque.size() <= rodada)
                estoque.resize(rodada + 1);
            zv::db::LinhaAtualizacao l{g.produto, {{QStringLiteral("QTD"), contab}, {QStringLiteral("QTD1"), real}}};
            if (excluiTipo)
                l.valores.emplace_back(QStringLiteral("TIPO"), nota.tpItem());
            estoque[rodada].push_back(std::move(l));
        }
        // Independent of the stock flag: an item that moved no stock still counted as an arrival
        // on its order.
        if (!pedido.isNull())
            chegada.append({g.produto, g.qtd});
    }
    for (const auto& rodada : estoque)
        TDAOProduto::AlteraColunasEmLote(db,
                               devolvido("nrQtdContab", "QTD") + QStringLiteral(", ") + devolvido("nrQtdReal", "QTD1"), {}, rodada);
    // An order the earlier save completed is open again while something is missing.
    if (!pedido.isNull())
        TDAOPedidoCompra::estornaChegadas(db, pedido.toInt(), chegada, TDAOPedidoCompra::Reabertura::SeFaltar);

    // Items and launch go last: the average cost, the credit's removal and the reads above still
    // needed them. The launch keeps the 'T' condition it was looked up with.
    TDAOIteLcto::excluiDoDocumento(db, {lancto, pessoa, status});
    TDAOLancto::excluiDoDocumento(db, {lancto, pessoa, status}, QStringLiteral(" AND dsEmitente = 'T'"));
    t.confirma();
    return true;
}

// Writes the receipt's header row in Lancto. The amounts are worked out before the transaction
// opens, so an invalid discount raises without a lock having been taken.
bool TDAOEntrada::salvarLancamentoEntrada(const TEntrada& nota)
{
    nota.verificaValores();
    const TFinanceiro* fin = financeiro(nota);
    const bool temConhecimento = fin && fin->Conhecimento();
    const int kind = nota.tpNaturezaOp();
    const bool semCFOP = nota.CFOP().isEmpty();

    // The gross total and the discount amount: a percentage p makes the gross total vlTotal × 100 / (100 − p).
    zv::Currency valor, desconto;
    if (!nota.isDescontoPercentual()) {
        // With a discount in money the gross total is a plain sum: 90 net and 10 off give 100.
        valor = zv::Currency::arredondaCasas(nota.vlTotal() + nota.vlDesconto(), 2);
        desconto = nota.vlDesconto();
    } else {
        const double p = nota.vlDesconto().paraDouble();
        // At 100 the formula divides by zero, and above it the gross total would turn negative.
        if (p >= 100)
            throw zv::Erro(QStringLiteral("Desconto percentual inválido: %1%").arg(nota.vlDesconto().formata()));
        const double bruto = nota.vlTotal().paraDouble() * 100 / (100 - p);
        valor = zv::Currency::arredondaCasas(bruto, 2, QStringLiteral("Valor da entrada"));
        // Taken from the unrounded gross total and kept to four decimals. A net total of 100 with
        // 3% gives 103.0927..., stored as a value of 103.09 and a discount of 3.0928.
        desconto = zv::Currency::paraQuatroCasas(bruto - nota.vlTotal().paraDouble());
    }
    const bool comissao = nota.codigoExtornoComissao() >= 1;
    // Freight kinds 0 to 2 are stored as their digit, anything else as "9".
    const QString frete = (nota.tpFrete() >= 0 && nota.tpFrete() <= 2) ? QString::number(nota.tpFrete()) : QStringLiteral("9");

    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // The launch opens the items' writes: their products are locked first, in code order.
    travaProdutosDaEntrada(db, nota);
    // The list goes to the insert along with the row, so a field newly filled in below needs its
    // column added here as well. The key fields come from comChave and are not listed.
    static const QStringList colunas = {
        QStringLiteral("NotaDePedido"),   QStringLiteral("cdConvenio"),       QStringLiteral("dsLancamento_1"),
        QStringLiteral("nrChvAcesso"),    QStringLiteral("vlFreteConhecimento"), QStringLiteral("cdPaciente"),
        QStringLiteral("cdTipo"),         QStringLiteral("dtEmissao"),        QStringLiteral("Dt_Efefiva_E_S"),
        QStringLiteral("nrParcelas"),     QStringLiteral("vlValor"),          QStringLiteral("dsUf"),
        QStringLiteral("vlDesconto"),     QStringLiteral("vlAcrescimo"),      QStringLiteral("dsCFOP"),
        QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("nrValorIcms"),   QStringLiteral("vlIcmsDesonerado"),
        QStringLiteral("nrBaseIcmsSub"),  QStringLiteral("nrIcmsSub"),        QStringLiteral("nrAliquotaIcms"),
        QStringLiteral("vlFrete"),        QStringLiteral("nrFrete"),          QStringLiteral("vlvalorProd"),
        QStringLiteral("CFOP_Estendido"), QStringLiteral("AIDF"),             QStringLiteral("dsSerie"),
        QStringLiteral("dsModelo"),       QStringLiteral("vlIpi_Nota"),       QStringLiteral("vlDesPAcessorias"),
        QStringLiteral("Codigo_Municipio"), QStringLiteral("cdComissao"),     QStringLiteral("vlComissao"),
        QStringLiteral("dsFlag"),         QStringLiteral("dsDocContabil"),    QStringLiteral("IND_PGTO"),
        QStringLiteral("vlSeguro"),       QStringLiteral("dsEmitente"),       QStringLiteral("NrCod_Sit"),
        QStringLiteral("vlPIS"),          QStringLiteral("vlCOFINS"),         QStringLiteral("nrPedidoCompra"),
        QStringLiteral("cdCobranca")};
    // The conditional yields a temporary optional, which the const reference keeps alive to the
    // end of the method. It is empty without a supplier or without an address, and the state is
    // then left unset.
    const auto& endereco = nota.Pessoa() ? nota.Pessoa()->endereco() : std::nullopt;
    const QVariant municipio = zv::dominio::inteiroOuNulo(nota.municipioDeclarante());
    const QVariant pedido = pedidoCompra(nota);
    TLinhaLancto l = TDAOLancto::comChave({nota.nrNota(), cdPessoa(nota), letraStatus(kind)});
    l.NotaDePedido = nota.notaDePedido() ? 1 : 0;
    if (fin && nota.opcaoFinanceiro() == 2)
        l.cdConvenio = fin->cdFornecedor();
    if (temConhecimento) {
        l.dsLancamento_1 = fin->Conhecimento()->nrConhecimento();
        l.cdPaciente = fin->Conhecimento()->cdTransportadora();
    }
    // An electronic invoice's access key has exactly 44 digits; text of another length is left out
    // instead of being stored as a key.
    if (nota.chaveAcesso().size() == 44)
        l.nrChvAcesso = nota.chaveAcesso();
    l.vlFreteConhecimento = nota.vlConhecimento() > zv::Currency() ? nota.vlConhecimento() : zv::Currency();
    // The cost centre chosen in the financial part wins; without that part the type follows from
    // the kind, for instance 4 for kind 0.
    l.cdTipo = fin ? fin->cdCentroCusto() : tipoLancamento(kind);
    l.dtEmissao = nota.dtEmissao().date();
    l.Dt_Efefiva_E_S = nota.dtRecebimento().date();
    // Without a financial part the launch counts as a single installment.
    l.nrParcelas = fin ? int(fin->Parcelas().size()) : 1;
    l.vlValor = valor;
    if (endereco)
        l.dsUf = endereco->dsUF();
    l.vlDesconto = desconto;
    l.vlAcrescimo = zv::Currency();
    l.dsCFOP = nota.CFOP();
    l.nrBaseCalculoIcms = nota.bcICMS();
    l.nrValorIcms = nota.vlICMS();
    l.vlIcmsDesonerado = nota.vlIcmsDesonerado();
    l.nrBaseIcmsSub = nota.bcICMSST();
    l.nrIcmsSub = nota.vlICMSST();
    l.vlFrete = nota.vlFrete();
    l.nrFrete = frete;
    l.vlvalorProd = nota.vlSubTotal();
    l.CFOP_Estendido = nota.CFOPExtendido();
    if (kind == 2)
        l.AIDF = QStringLiteral("0.00");
    l.dsSerie = nota.nrSerie();
    l.dsModelo = nota.nrModelo();
    l.vlIpi_Nota = nota.vlIPI();
    l.vlDesPAcessorias = nota.vlDespesasAcc();
    if (!municipio.isNull())
        l.Codigo_Municipio = municipio.toInt();
    if (comissao) {
        l.cdComissao = nota.codigoExtornoComissao();
        l.vlComissao = nota.vlTotal();
    }
    // The missing CFOP is tested first, so such a note gets "1" whether or not it changes the
    // stock; "2" and "0" tell the two cases apart for notes that have one.
    l.dsFlag = semCFOP ? QStringLiteral("1") : nota.alteraQtdEstoque() ? QStringLiteral("2") : QStringLiteral("0");
    l.dsDocContabil = semCFOP ? QStringLiteral("N") : QStringLiteral("S");
    l.IND_PGTO = nota.opcaoFinanceiro() == 1 ? QStringLiteral("0") : nota.opcaoFinanceiro() == 4 ? QStringLiteral("1") : QStringLiteral("2");
    l.vlSeguro = nota.vlSeguro();
    l.dsEmitente = QStringLiteral("T");
    l.NrCod_Sit = nota.notaAvulsa() ? 8 : 0;
    l.vlPIS = nota.vlPIS();
    l.vlCOFINS = nota.vlCofins();
    if (!pedido.isNull())
        l.nrPedidoCompra = pedido.toInt();
    // A negative code means no choice was made, while 0 is a valid one and is stored.
    if (fin && fin->cdCobranca() >= 0)
        l.cdCobranca = fin->cdCobranca();
    TDAOLancto::insere(db, l, colunas);
    t.confirma();
    return true;
}

namespace zv::dominio::entrada {

// Shared by the writers of item rows, so they agree on the columns. The key is not in it, nor is
// the earlier stock, which salvarIteLcto adds for itself.
const QStringList& colunasIteLcto()
{
    static const QStringList colunas = {
        QStringLiteral("cdProduto"),        QStringLiteral("CFOP_Estendido"),   QStringLiteral("vlUnitario_Desc"),
        QStringLiteral("vlUnitario"),       QStringLiteral("nrQtd"),            QStringLiteral("dsCFOP"),
        QStringLiteral("nrNumeroItem"),     QStringLiteral("nrvalorDesconto"),  QStringLiteral("nrBaseCalculoIcms"),
        QStringLiteral("VLICMS"),           QStringLiteral("nrBaseIcmsSub"),    QStringLiteral("nrValorIpi"),
        QStringLiteral("nrAliquotaIcms"),   QStringLiteral("nrAliquotaIpi"),    QStringLiteral("vlUnitario_Bruto"),
        QStringLiteral("vlFrete"),          QStringLiteral("vlMargem_Varejo"),  QStringLiteral("vlAtacado"),
        QStringLiteral("vlMargem_Atacado"), QStringLiteral("vlVarejo"),         QStringLiteral("nrAliquota_ICMS_SUB"),
        QStringLiteral("VlICMS_ST"),        QStringLiteral("MVAST"),            QStringLiteral("nrLote"),
        QStringLiteral("CONV_QTD"),         QStringLiteral("CONV_CADA_EMBALAGEM"), QStringLiteral("CONV_UND"),
        QStringLiteral("CONV_PRECO_EMB"),   QStringLiteral("nrAliq_Pis"),       QStringLiteral("nrAliq_Cofins"),
        QStringLiteral("dsPis_CST"),        QStringLiteral("dsCofins_CST"),     QStringLiteral("vlPis"),
        QStringLiteral("vlCofins"),         QStringLiteral("dsCST"),            QStringLiteral("RED_BC"),
        QStringLiteral("dsIPI_CST"),        QStringLiteral("nrBase_IPI"),       QStringLiteral("RED_BCST"),
        QStringLiteral("vlDespAcessorias"), QStringLiteral("vlUnitarioSintegra"), QStringLiteral("vlSeguro"),
        QStringLiteral("BCpis"),            QStringLiteral("BCCOFINS"),         QStringLiteral("fl_Estoque"),
        QStringLiteral("vlIcmsDesonerado"), QStringLiteral("vlFCP_OP"),         QStringLiteral("vlFCP_ST"),
        QStringLiteral("vlFCP_RET")};
    return colunas;
}

// Fills the row for item `i` without writing anything. Index 0 becomes item number 1, and
// devolveCustoMedio later relies on these numbers to undo the items in reverse.
TLinhaIteLcto linhaIteLcto(const TEntrada& nota, int i)
{
    const TItensEntrada& it = item(nota, i);
    TEntrada::verificaItem(it, i + 1);
    const QString numero = QString::number(i + 1);
    const double qtd = it.qtd();
    // The stock the item moves (the removal of a receipt saved again takes exactly that back):
    // 1 physical only (no fiscal document), 2 physical and book, 3 book only (an order's invoice,
    // whose goods are already in the physical stock), 0 none.
    int flag = 0;
    // The order of the tests matters: a note without CFOP gets 1 even when it belongs to an order,
    // and 3 needs both a CFOP and an order.
    if (nota.alteraQtdEstoque())
        flag = nota.CFOP().isEmpty() ? 1 : nota.notaDePedido() ? 3 : 2;

    TLinhaIteLcto l;
    l.dsLancamento = nota.nrNota();
    l.cdPessoa = cdPessoa(nota);
    l.dsStatus = letraStatus(nota.tpNaturezaOp());
    l.cdIteLcto = numero;
    l.cdProduto = produto(it).cdProduto();
    l.CFOP_Estendido = nota.CFOPExtendido();
    // This column and the next take the same unit price; the gross price has its own,
    // vlUnitario_Bruto, and that is the one the cost reversal reads.
    l.vlUnitario_Desc = it.vlUnitario().paraDouble();
    l.vlUnitario = it.vlUnitario().paraDouble();
    l.nrQtd = qtd;
    l.dsCFOP = it.cfop();
    l.nrNumeroItem = numero;
    l.nrvalorDesconto = QString::number(it.percDesconto());
    l.nrBaseCalculoIcms = it.bcICMS();
    l.VLICMS = it.vlICMS();
    l.nrBaseIcmsSub = it.bcICMSST();
    l.nrValorIpi = it.vlIPI();
    l.nrAliquotaIcms = it.aliqICMS().paraDouble();
    l.nrAliquotaIpi = it.aliqIPI();
    l.vlUnitario_Bruto = it.vlUnitarioBruto().paraDouble();
    // When the note has a freight document with a value, the item's own freight is stored as zero.
    // The cost reversal reads this column, so it then sees no freight for the line.
    l.vlFrete = nota.vlConhecimento().ehZero() ? it.vlFrete() : zv::Currency();
    l.vlMargem_Varejo = it.margemVarejo();
    l.vlAtacado = it.vlAtacado().paraDouble();
    l.vlMargem_Atacado = it.margemAtacado();
    l.vlVarejo = it.vlVarejo().paraDouble();
    l.nrAliquota_ICMS_SUB = it.aliqICMSST();
    l.VlICMS_ST = zv::Currency::paraQuatroCasas(it.vlICMSST());
    l.MVAST = it.percMVAST().paraDouble();
    l.nrLote = it.nrLote();
    l.CONV_QTD = it.qtd_Compra();
    l.CONV_CADA_EMBALAGEM = it.fatorConversao();
    l.CONV_UND = it.und_Compra();
    l.CONV_PRECO_EMB = it.vlUnitarioCompra().paraDouble();
    l.nrAliq_Pis = it.aliqPIS();
    l.nrAliq_Cofins = it.aliqCofins();
    l.dsPis_CST = it.cstPIS();
    l.dsCofins_CST = it.cstCofins();
    l.vlPis = it.vlPIS();
    l.vlCofins = it.vlCofins();
    l.dsCST = it.cst_Csosn();
    l.RED_BC = it.percRedICMS().paraDouble();
    l.dsIPI_CST = cstIpiEntrada(it.cstIPI());
    l.nrBase_IPI = it.bcIPI();
    l.RED_BCST = it.percRedICMSST();
    // The expense is held per unit and stored per line: 2.50 on 4 units is stored as 10.
    l.vlDespAcessorias = it.vlDespesasAcc() * qtd;
    // Falls back on unit price times quantity when the item brings no product value above zero.
    l.vlUnitarioSintegra = it.vlProduto() > zv::Currency() ? it.vlProduto() : it.vlUnitario() * qtd;
    l.vlSeguro = it.vlSeguro();
    // Under CST 70 the base is stored as zero whatever the item carries; the same goes for COFINS
    // below, by its own CST.
    l.BCpis = it.cstPIS() == QLatin1String("70") ? zv::Currency() : it.bcPis();
    l.BCCOFINS = it.cstCofins() == QLatin1String("70") ? zv::Currency() : it.bcCofins();
    l.fl_Estoque = flag;
    l.vlIcmsDesonerado = zv::Currency::paraQuatroCasas(it.vlICMSDeson());
    l.vlFCP_OP = zv::Currency::paraQuatroCasas(it.vlFCP());
    l.vlFCP_ST = zv::Currency::paraQuatroCasas(it.vlFCPST());
    l.vlFCP_RET = zv::Currency::paraQuatroCasas(it.vlFCPSTRet());
    return l;
}

} // namespace zv::dominio::entrada

bool TDAOEntrada::salvarIteLcto(const TEntrada& nota, int i)
{
    // Written before the item's stock (inserirEstoque): the stock it finds is the product's now.
    TLinhaIteLcto l = linhaIteLcto(nota, i);
    l.nrQtdReal_Anterior = zv::dominio::estoquesAnteriores(conexao(), {{l.cdProduto.value_or(0), 0.0}}).value(0);
    // The earlier stock is set on the row and its column appended to the shared list; one without
    // the other would not store it.
    TDAOIteLcto::insere(conexao(), {l}, colunasIteLcto() + QStringList{QStringLiteral("nrQtdReal_Anterior")});
    return true;
}

bool TDAOEntrada::salvarLogEntrada(const TEntrada& nota)
{
    // A changed receipt rewrites the text of its history row, a new one adds the row. Both bind
    // NatOP alike because it is part of the key by which the update finds what the insert wrote.
    if (nota.alteracaoEntrada())
        zv::dominio::grava(QStringLiteral("UPDATE LogEntrada SET dsTexto = :dsTexto WHERE dsLancamento = :dsLancamento "
                                          "AND cdPessoa = :cdPessoa AND NatOP = :NatOP"),
                           {{"dsTexto", nota.LogHistorico()}, {"dsLancamento", nota.nrNota()}, {"cdPessoa", cdPessoa(nota)},
                            {"NatOP", QString(QLatin1String(""))}});
    else
        zv::dominio::grava(QStringLiteral("INSERT INTO LogEntrada (dsLancamento, cdPessoa, NatOP, dsTexto) "
                                          "VALUES (:dsLancamento, :cdPessoa, :NatOP, :dsTexto)"),
                           {{"dsLancamento", nota.nrNota()}, {"cdPessoa", cdPessoa(nota)}, {"NatOP", QString(QLatin1String(""))},
                            {"dsTexto", nota.LogHistorico()}});
    // The supplier may have been deleted by another station since the note was typed.
    const QSqlDatabase db = conexao();
    // Runs after either write and names the note in its message, so the user can tell which
    // receipt was affected.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("LogEntrada"), {{QStringLiteral("cdPessoa"), cdPessoa(nota)}},
                                          QStringLiteral("a nota de entrada ") + nota.nrNota());
    return true;
}

// Any launch with this number, supplier and status counts, with no condition on dsEmitente, unlike
// the lookup in removeEntradaGravada. The query selects the constant 1, so a null result can only
// mean that there is no row.
bool TDAOEntrada::getEntradaJaExiste(const QString& nrNota, const QString& dsStatus, int cdPessoa)
{
    // The row's existence decides, whatever its series holds.
    return !zv::db::escalar(conexao(), QStringLiteral("SELECT 1 FROM Lancto WHERE dsLancamento = :lanc AND cdPessoa = :codigo "
                                                      "AND dsStatus = :status LIMIT 1"),
                            {{"lanc", nrNota}, {"codigo", cdPessoa}, {"status", dsStatus}})
                .isNull();
}
