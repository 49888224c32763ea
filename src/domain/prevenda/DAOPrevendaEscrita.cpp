// Pre-sale data access: the insert with its items and stock, the delete and the small writes.
#include "domain/prevenda/DAOPrevenda.h"

#include "domain/comum/Dominio.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"
#include "domain/prevenda/NEGPrevenda.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;
using zv::dominio::conexao;

namespace {

// Turns "no code" into NULL: 0 and -1 become NULL, 7 stays 7.
QVariant nuloAbaixoDeUm(int v) { return v < 1 ? QVariant() : QVariant(v); }

// Dereferences the salesman and the customer, so inserirPrevenda must have refused null ones
// first. The totals are computed by TNEGPrevenda from the pre-sale in memory, not from stored
// lines. nrDesconto starts at 0, the percentage recalculaValorTotal reads later, and
// dsLancamento_1 starts NULL because no sale has consumed the pre-sale yet.
void insereCabecalho(const QSqlDatabase& db, const TPrevenda& p)
{
    Consulta q(db, QStringLiteral(
        "INSERT INTO Orcamento (nrOrcamento, cdPessoa, dsFlag, vlTaxaEntrega, dtEmissao, nrDesconto, dsImpresso, "
        "cdCliente, vlValor, cdProfissional, dsFormatacao, hrHora, simplesRemessa, dsLancamento_1, cdLista, "
        "tipoForracao, nrOrcamentoDia, cdTurno, Conferido, vlIPI, dsVendaWeb, dsReferencia, dsFPagamento) "
        "VALUES (:nrOrcamento, :cdPessoa, 'C', :vlTaxaEntrega, :data, 0, :tipo, :cdCliente, :vlvalor, :cdProfissional, "
        ":pag, zv_agora(), :simplesRemessa, NULL, :cdLista, :tipoForracao, :nrOrcamentoDia, :cdTurno, :Conferido, "
        ":vlIPI, :dsVendaWeb, :dsReferencia, :dsFPagamento)"));
    // The names here must match the placeholders above. The date comes from the pre-sale, while
    // the hour is taken by the database when the row is inserted.
    q.executa({{"nrOrcamento", p.numeroPrevenda()},
               {"cdPessoa", p.vendedor()->codigo()},
               {"vlTaxaEntrega", p.vlTaxaEntrega().paraVariant()},
               {"data", p.dataEmissao().date()},
               {"tipo", p.isOrcamento() ? QStringLiteral("O") : QStringLiteral("N")},
               {"cdCliente", p.Cliente()->codigo()},
               {"vlvalor", TNEGPrevenda::getTotalLiquido(p).paraVariant()},
               {"cdProfissional", nuloAbaixoDeUm(p.codigoDoProfissional())},
               {"pag", zv::dominio::nuloSeVazio(p.codigoFormaPagamento())},
               {"simplesRemessa", p.simplesRemessa()},
               {"cdLista", QString::number(p.codigoDaLista())},
               {"tipoForracao", p.tipoForracao()},
               {"nrOrcamentoDia", nuloAbaixoDeUm(p.nrOrcamentoDia())},
               {"cdTurno", zv::dominio::inteiroOuNulo(p.turno())}, // the shift code: a text that is no number is none
               {"Conferido", p.conferida() ? 1 : 0},
               {"vlIPI", TNEGPrevenda::getTotalIPILiquido(p).paraVariant()},
               {"dsVendaWeb", p.dsVendaWeb() ? 1 : 0},
               {"dsReferencia", p.dsReferencia()},
               {"dsFPagamento", p.parcelasCartao()}});
}

// The widths of the text columns the insert writes (Orcamento and IteOrcamento).
constexpr int LarguraFormaPagamento = 10;
// Limits dsFPagamento, which receives parcelasCartao; the payment form's code goes to dsFormatacao
// and has the limit above.
constexpr int LarguraParcelasCartao = 50;
// The same 50 at which gravaForracaoDoSequencial cuts the text, so change the two together.
constexpr int LarguraForracao = 50;
// Limits dsReferencia, the customer's order number.
constexpr int LarguraPedido = 60;
constexpr int LarguraCfop = 4;
constexpr int LarguraLote = 20;
// Applies to the code after the bar only; the description before it is not stored by this insert.
constexpr int LarguraCodigoEntrega = 10;

// The delivery place is kept as "description | code": the code goes to ID_Entrega.
QString codigoEntrega(const TItemPrevenda& item)
{
    // "Loja | 12" gives "12": the second field, without the blanks around the bar. The length
    // check, the insert and the reference check all call this, so they judge the same value that
    // is stored.
    return item.localEntrega().isEmpty() ? QString() : PegaCampo(item.localEntrega(), QStringLiteral("|"), 2).trimmed();
}

// Binds one line to the statement the caller prepared once for the whole list. `posicao` becomes
// cdIteLcto, which identifies the line within its pre-sale from then on.
void insereItem(Consulta& q, int numeroPrevenda, int posicao, const TItemPrevenda& item)
{
    const QString entrega = codigoEntrega(item);
    // vlDesconto receives the line's gross price, not a discount amount. A manufacturer code of 0
    // is stored as NULL, and a line without an IPI rate as 0. A cancelled line is still written,
    // marked "C", and recalculaValorTotal leaves it out of its sum.
    q.executa({{"cdIteLcto", posicao},
               {"nrOrcamento", numeroPrevenda},
               {"cdpessoa", item.cdFabricanteLote() == 0 ? QVariant() : QVariant(item.cdFabricanteLote())},
               {"descontoItem", item.Promocao_desconto_Item() ? 1 : 0},
               {"itemPromocao", item.itemPromocao() ? 1 : 0},
               {"cdProduto", item.cdProduto()},
               {"nrQtd", item.quantidade()},
               {"vlPreco", item.precoVenda()},
               {"dsSituacao", item.cancelado() ? QStringLiteral("C") : QString(QLatin1String(""))},
               {"vlDesconto", item.precoBruto()},
               {"dsCFOP", item.cfop()},
               {"nrLote", item.lote()},
               {"AliqIPI", item.aliquotaIPI() ? item.aliquotaIPI()->vlValor() : 0.0},
               {"ID_Entrega", zv::dominio::nuloSeVazio(entrega)}});
}

// The lines' numbers and every text before the transaction: a quantity of zero or less would put
// stock back instead of taking it, a price must be one the money sums can carry, and a text too
// long for its column is refused naming its field.
void confereValores(const TPrevenda& p)
{
    // Header fields are checked once, then every line; the first value refused ends the check, so
    // its message names a single field.
    zv::exigeDinheiro(p.vlTaxaEntrega(), QStringLiteral("Taxa de entrega"));
    zv::exigeTexto(p.codigoFormaPagamento(), QStringLiteral("Forma de pagamento"), LarguraFormaPagamento);
    zv::exigeTexto(p.parcelasCartao(), QStringLiteral("Parcelas do cartão"), LarguraParcelasCartao);
    zv::exigeTexto(p.tipoForracao(), QStringLiteral("Tipo de forração"), LarguraForracao);
    zv::exigeTexto(p.dsReferencia(), QStringLiteral("Nº do pedido do cliente"), LarguraPedido);
    for (const TItemPrevenda& i : p.itens) {
        // Appended to each field name so the message tells which line failed, as in "Quantidade do
        // produto 42".
        const QString produto = QStringLiteral(" do produto %1").arg(i.cdProduto());
        zv::exigePositivo(i.quantidade(), QStringLiteral("Quantidade") + produto);
        for (const auto& [valor, nome] : {std::pair{i.precoVenda(), QStringLiteral("Preço")},
                                          std::pair{i.precoBruto(), QStringLiteral("Preço bruto")}}) {
            const QString campo = nome + produto;
            // The raw double is tested before conversion to four decimal places, and the money
            // limit is then applied to the converted value, which is the form the sums use.
            zv::exigeNumero(valor, campo);
            zv::exigeDinheiro(zv::Currency::paraQuatroCasas(valor, campo), campo);
        }
        const QString total = QStringLiteral("Total") + produto;
        // Two factors that each pass can still multiply into a total that is too large, so the
        // product gets the same two checks as the prices.
        zv::exigeNumero(i.quantidade() * i.precoVenda(), total);
        zv::exigeDinheiro(zv::Currency::paraQuatroCasas(i.quantidade() * i.precoVenda(), total), total);
        zv::exigeTexto(i.lote(), QStringLiteral("Lote") + produto, LarguraLote);
        zv::exigeTexto(i.cfop(), QStringLiteral("CFOP") + produto, LarguraCfop);
        // Measures the extracted code, since a long description before the bar does no harm to the
        // column.
        zv::exigeTexto(codigoEntrega(i), QStringLiteral("Local de entrega") + produto, LarguraCodigoEntrega);
    }
}

} // namespace

// Runs in three stages: checks on the object alone, then the locks and inserts in one transaction,
// then checks that the rows named still exist. The pre-sale must arrive already numbered, since
// the number it carries is used for every row. The body has no path that returns false: whatever
// stops it is thrown.
bool TDAOPrevenda::inserirPrevenda(TPrevenda& prevenda, bool /*atualizarNumeroPrevenda*/, bool baixarEstoque)
{
    return zv::dominio::comMotivo(QStringLiteral("Falha ao inserir pré-venda. Motivo: "), [&] {
        // The salesman and customer pointers are dereferenced by the header insert and the
        // reference check, so null ones must stop here.
        if (!prevenda.vendedor())
            throw zv::Erro(QStringLiteral("Vendedor não encontrado"));
        if (!prevenda.Cliente())
            throw zv::Erro(QStringLiteral("Cliente não encontrado"));
        if (prevenda.numeroPrevenda() == 0)
            throw zv::Erro(QStringLiteral("Ocorreu um erro ao salvar a pré-venda. Motivo: Pré-Venda com número 0"));
        if (prevenda.itens.isEmpty())
            throw zv::Erro(QStringLiteral("Pré-venda sem itens."));
        // Done before any lock is taken, so a bad value doesn't make other stations wait.
        confereValores(prevenda);

        // Header, note, items and stock are written together or not at all; a transaction the
        // engine broke to end a deadlock runs again.
        const QSqlDatabase db = conexao();
        // The body may run more than once. Everything it accumulates (the product list, the
        // position, the write-offs, the reference rows) is declared inside it and starts empty on
        // each run; moved outside, a second run would number lines from where the first stopped
        // and take stock twice.
        zv::db::comRetentativa(db, [&] {
            // The products first, in code order: a stock write-off waits for other writers of the same
            // products, and a product removed meanwhile (or being removed) refuses the pre-sale.
            QList<int> produtos;
            // A product sold on two lines appears twice in this list.
            for (const TItemPrevenda& i : prevenda.itens)
                produtos.append(i.cdProduto());
            // The stronger mode is asked for only when stock will be written; otherwise the
            // products just have to stay in place while the lines refer to them.
            zv::dominio::travaProdutosCadastrados(db, produtos, baixarEstoque ? zv::dominio::TravaProduto::Alterar
                                                                               : zv::dominio::TravaProduto::Referir);
            // Uses the number already in the pre-sale, the same one the note and the lines are
            // stored under. An empty note gets no row, which leCopia later reports as no memo.
            insereCabecalho(db, prevenda);
            if (!prevenda.observacao().isEmpty())
                zv::db::executa(db, QStringLiteral("INSERT INTO MemoOrcamento (nrOrcamento, dsMemo) VALUES (:nrOrcamento, :dsMemo)"),
                                {{"nrOrcamento", prevenda.numeroPrevenda()}, {"dsMemo", prevenda.observacao()}});
            // Prepared once and executed per line. The conversion factor is always 1 here, and
            // service, measure and room columns start NULL.
            Consulta item(db, QStringLiteral(
                "INSERT INTO IteOrcamento (cdIteLcto, nrOrcamento, cdpessoa, descontoItem, itemPromocao, cdProduto, nrQtd, "
                "vlPreco, dsSituacao, vlDesconto, dsServico, dsMetragem, dsCFOP, nrFatorConversao, nrLote, cdAmbiente, "
                "AliqIPI, ID_Entrega) "
                "VALUES (:cdIteLcto, :nrOrcamento, :cdpessoa, :descontoItem, :itemPromocao, :cdProduto, :nrQtd, :vlPreco, "
                ":dsSituacao, :vlDesconto, NULL, NULL, :dsCFOP, 1, :nrLote, NULL, :AliqIPI, :ID_Entrega)"));
            // Incremented before use, so three lines are numbered 1, 2 and 3 in the list's order.
            int posicao = 0;
            QList<QPair<int, double>> baixas;
            std::vector<QVariantList> linhas;
            for (const TItemPrevenda& i : prevenda.itens) {
                insereItem(item, prevenda.numeroPrevenda(), ++posicao, i);
                // The values must keep the order of the column names given to the IteOrcamento
                // check below: product, manufacturer, CFOP, lot, delivery code. Reordering one
                // list without the other would look up a value in the wrong table.
                linhas.push_back({i.cdProduto(), i.cdFabricanteLote(), i.cfop(), i.lote(),
                                  zv::dominio::nuloSeVazio(codigoEntrega(i))});
                // Without a write-off the list stays empty, and the stock call below receives
                // nothing to take.
                if (baixarEstoque)
                    baixas.append({i.cdProduto(), i.quantidade()});
            }
            // Salesman, customer, professional, list and what the lines name may have been deleted
            // by another station after the screen chose them: the pre-sale is refused whole.
            const QString registro = QStringLiteral("a pré-venda %1").arg(prevenda.numeroPrevenda());
            // Runs after the inserts but inside the transaction, so a missing record throws and
            // takes the rows just written with it.
            zv::db::exigeInseridosNomeadosExistem(
                db, QStringLiteral("Orcamento"),
                {{QStringLiteral("cdPessoa"), prevenda.vendedor()->codigo()},
                 {QStringLiteral("cdCliente"), prevenda.Cliente()->codigo()},
                 {QStringLiteral("cdProfissional"), nuloAbaixoDeUm(prevenda.codigoDoProfissional())},
                 {QStringLiteral("cdLista"), prevenda.codigoDaLista()}},
                registro);
            // One call covers all the lines, each element of `linhas` holding one line's values.
            zv::db::exigeInseridosNomeadosExistem(
                db, QStringLiteral("IteOrcamento"),
                {QStringLiteral("cdProduto"), QStringLiteral("cdpessoa"), QStringLiteral("dsCFOP"), QStringLiteral("nrLote"),
                 QStringLiteral("ID_Entrega")},
                linhas, registro);
            // Stock comes last, once every named record has been found, and relies on the product
            // locks taken at the start of this run.
            TDAOProduto::RetiraEstoqueFisico(db, baixas);
            const int numero = prevenda.numeroPrevenda();
            // Registers a way to tell whether this pre-sale was stored: the query yields a value
            // only if the header row exists. The lookup captures the number by value and receives
            // its connection as an argument, so it depends on neither `prevenda` nor `db`.
            zv::db::nomeiaDocumento(db, QStringLiteral("a pré-venda %1").arg(numero), [numero](const QSqlDatabase& nova) {
                return zv::db::escalar(nova, QStringLiteral("SELECT 1 FROM Orcamento WHERE nrOrcamento = :N"), {{"N", numero}})
                    .isValid();
            });
        });
        return true;
    });
}

void TDAOPrevenda::excluirPrevenda(int numeroPrevenda)
{
    // The items go with the header and the note.
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // Table names can't be bound as values, so they are spliced in from this fixed list while the
    // number stays bound. Stock is not given back here; a caller that needs it returned must do
    // that itself.
    for (const char* tabela : {"Orcamento", "MemoOrcamento", "IteOrcamento"})
        zv::db::executa(db, QStringLiteral("DELETE FROM %1 WHERE nrOrcamento = :NRORCAMENTO").arg(QLatin1String(tabela)),
                        {{"NRORCAMENTO", numeroPrevenda}});
    t.confirma();
}

// Example: lines of 2 x 10.00 and 1 x 5.50 give 25.50; with nrDesconto 10 the value stored is
// 25.50 - 2.55 = 22.95. Both reads and the write share one transaction.
void TDAOPrevenda::recalculaValorTotal(int numeroPrevenda)
{
    // The live lines (cancelled ones no longer count) less the pre-sale's discount percentage.
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    const zv::Currency total = zv::Currency::paraQuatroCasas(
        zv::db::escalar(db, QStringLiteral("SELECT SUM(nrQtd * vlPreco) AS vlValor FROM IteOrcamento "
                                           "WHERE nrOrcamento = :nrOrcamento AND COALESCE(dsSituacao, '') NOT IN ('C', 'T')"),
                        {{"nrOrcamento", numeroPrevenda}}).toDouble());
    // A percentage, not an amount; NULL reads as 0 and leaves the total unchanged.
    const double desconto = zv::db::escalar(db, QStringLiteral("SELECT nrDesconto FROM Orcamento WHERE nrOrcamento = :nrOrcamento"),
                                            {{"nrOrcamento", numeroPrevenda}}).toDouble();
    // Rounded to four places a second time, because applying the percentage can add decimals.
    const zv::Currency valor = zv::Currency::paraQuatroCasas(total.paraDouble() - desconto / 100 * total.paraDouble());
    zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET vlValor = :vlValor WHERE nrOrcamento = :nrOrcamento"),
                    {{"vlValor", valor.paraVariant()}, {"nrOrcamento", numeroPrevenda}});
    t.confirma();
}

// Leaves the header's vlValor as it was; recalculaValorTotal is a separate call to make after it.
void TDAOPrevenda::removerItemPrevenda(int numeroPrevenda, int cdProduto, double qtd)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // The quantity of the product's first line decides the branch. If it is 5, removing 2 leaves
    // 3, removing exactly 5 deletes, and 7 does nothing. A product not in the pre-sale reads as 0,
    // so a positive quantity changes nothing.
    const double atual = zv::db::escalar(db, QStringLiteral("SELECT nrQtd FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento "
                                                            "AND cdProduto = :cdProduto ORDER BY cdIteLcto LIMIT 1"),
                                         {{"nrOrcamento", numeroPrevenda}, {"cdProduto", cdProduto}}).toDouble();
    // Every line of the product in the pre-sale is touched; more than it holds changes nothing.
    if (qtd < atual)
        zv::db::executa(db, QStringLiteral("UPDATE IteOrcamento SET nrQtd = nrQtd - :qtd WHERE nrOrcamento = :nrOrcamento "
                                           "AND cdProduto = :cdProduto"),
                        {{"qtd", qtd}, {"nrOrcamento", numeroPrevenda}, {"cdProduto", cdProduto}});
    else if (qtd == atual)
        zv::db::executa(db, QStringLiteral("DELETE FROM IteOrcamento WHERE nrOrcamento = :nrOrcamento AND cdProduto = :cdProduto"),
                        {{"nrOrcamento", numeroPrevenda}, {"cdProduto", cdProduto}});
    t.confirma();
}

void TDAOPrevenda::removerItemDoPedidoDeCompra(int numeroPrevenda, int cdProduto)
{
    // The purchase-order item and its book-order link go together.
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    // The purchase order is looked up after the transaction opens, on the calling thread's
    // connection, so the lookup and the removal belong to the same unit.
    TDAOPedidoCompra::tiraProdutoDoPedidoDeLivros(db, buscaPedidoDeCompraVinculadoAProduto(numeroPrevenda, cdProduto), cdProduto);
    t.confirma();
}

void TDAOPrevenda::ConfirmaImpressao(int numeroPrevenda)
{
    // A single statement setting a fixed value: repeating it is harmless, and no transaction is
    // opened here.
    zv::dominio::grava(QStringLiteral("UPDATE Orcamento SET confirmarImpressao = 1 WHERE nrOrcamento = :nrOrcamento"),
                       {{"nrOrcamento", numeroPrevenda}});
}

bool TDAOPrevenda::reabrePrevenda(int numeroPrevenda)
{
    // The in-use test sits in the UPDATE itself, so no sale screen can take the mark between a
    // check and the write. A NULL dsEmUso counts as free. Zero rows means held or absent, and the
    // caller can't tell which from the false. The current dsImpresso is not tested, so the caller
    // must already know that this pre-sale is one to reopen.
    return zv::db::executa(conexao(),
                           QStringLiteral("UPDATE Orcamento SET dsImpresso = 'N', dsLancamento_1 = NULL "
                                          "WHERE nrOrcamento = :nrOrcamento AND COALESCE(dsEmUso, 'N') <> 'S'"),
                           {{"nrOrcamento", numeroPrevenda}}) == 1;
}
