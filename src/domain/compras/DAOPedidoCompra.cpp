// The writer of purchase orders, their items and book orders: every INSERT, UPDATE and DELETE of
// PedidoCompra, ItePedComp and LivroPedido.
#include "domain/compras/DAOPedidoCompra.h"

#include "domain/comum/Dominio.h"
#include "domain/compras/QuitacaoPedido.h"
#include "frame/data/LogEventos.h"
#include "platform/db/Referencias.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Lote.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

using zv::dominio::dataOuNula;

namespace {

// One event row stamped with the server's date and time, in the open transaction.
void registraEventoPedido(const QSqlDatabase& db, const QString& evento, int nrLancto, const QString& documento, int cdUsuario)
{
    // The time and the date reach the log as separate values: the date goes in with its clock part
    // set to midnight, and the hour travels beside it in `hora`.
    const QString hora = zv::db::Relogio::horaServidor(db);
    const QDate data = zv::db::Relogio::agoraServidor(db).date();
    LogEventos::grava(db, evento, QDateTime(data, QTime(0, 0)), hora, QString::number(nrLancto), documento, zv::Currency(),
                      cdUsuario, QStringLiteral("5"), QString(), 50);
}


// The stored arrivals of the order, by item number, read under the items' lock: a goods receipt
// writing them at the same moment either comes before (and is seen) or waits for this transaction.
QList<TChegadaPedido> chegadasGravadas(const QSqlDatabase& db, int nrLancto)
{
    // A null arrival is read as 0, the same way `carrega` reads it, so an item that has never
    // received anything compares equal on both sides in `mesmasChegadas`.
    zv::db::Consulta q(db, QStringLiteral("SELECT cdIteLcto, cdProduto, COALESCE(nrQtdChegada, 0) FROM ItePedComp "
                                          "WHERE nrLancto = :LANCTO ORDER BY cdIteLcto NULLS FIRST")
                               + zv::db::dialeto::travaParaAlterar(zv::db::motor(db)));
    q.executa({{"LANCTO", nrLancto}});
    QList<TChegadaPedido> lista;
    while (q.proxima())
        lista.append({q.valor(0).toInt(), q.valor(1).toInt(), q.valor(2).toDouble()});
    return lista;
}

// Takes both lists by value because it sorts them. The loaded list comes in product name order and
// the stored one in item number order, so comparing them position by position without sorting
// would report changes that never happened.
bool mesmasChegadas(QList<TChegadaPedido> a, QList<TChegadaPedido> b)
{
    const auto ordem = [](const auto& x, const auto& y) { return x.cdIteLcto < y.cdIteLcto; };
    std::sort(a.begin(), a.end(), ordem);
    std::sort(b.begin(), b.end(), ordem);
    // An item added or removed by another station counts as a difference. This test also keeps the
    // loop below from indexing past the end of the shorter list.
    if (a.size() != b.size())
        return false;
    // Item number and product must match exactly, while the quantity has a tolerance. Arrivals are
    // sums of doubles, and 0.1 + 0.2 is not bit for bit 0.3, so an exact comparison could refuse
    // an order nobody touched.
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].cdIteLcto != b[i].cdIteLcto || a[i].cdProduto != b[i].cdProduto
            || std::abs(a[i].nrQtdChegada - b[i].nrQtdChegada) > zv::compras::FolgaQuantidade)
            return false;
    return true;
}

} // namespace

// Stops at the first failure by throwing, and reads nothing from the database, so `salva` can call
// it before opening its transaction. The "(item n)" in a message is the position in the list
// counted from 1, not `cdIteLcto`, which is still unset on a new item.
void TDAOPedidoCompra::verificaValores(const TPedidoCompra& p, bool livros)
{
    using namespace zv::pedidocompra;
    if (p.cdPessoa_1 <= 0)
        throw zv::Erro(QStringLiteral("Selecione um fornecedor!"));
    if (p.itens.isEmpty())
        throw zv::Erro(QStringLiteral("Não existe nenhum item neste pedido!"));
    // The comparison is exact, in capitals and without spaces. `carrega` reduces whatever is
    // stored to one of these two words, so a loaded order passes.
    if (p.dsFrete != QLatin1String("FOB") && p.dsFrete != QLatin1String("CIF"))
        throw zv::Erro(QStringLiteral("O tipo de frete deve ser FOB ou CIF."));
    zv::exigeFaixa(p.nrDesconto, QStringLiteral("Desconto %"), 0, 100);
    zv::exigeTexto(p.dsFormaPgto, QStringLiteral("Forma de Pagamento"), LarguraFormaPgto);
    zv::exigeTexto(p.EnderecoEntrega, QStringLiteral("Endereço de Entrega"), LarguraEndereco);
    for (qsizetype i = 0; i < p.itens.size(); ++i) {
        const TItemPedidoCompra& it = p.itens[i];
        const QString n = QStringLiteral(" (item %1)").arg(i + 1);
        if (it.cdProduto <= 0)
            throw zv::Erro(QStringLiteral("Produto não encontrado") + n);
        // Zero is accepted while the quantities are still to be set, and for book orders. Any
        // other order needs more than zero on each item.
        if (p.quantidadesADefinir || livros)
            zv::exigeFaixa(it.nrQtd, QStringLiteral("Quantidade") + n, 0);
        else
            zv::exigePositivo(it.nrQtd, QStringLiteral("Quantidade") + n);
        zv::exigeFaixa(it.nrQtdChegada, QStringLiteral("Quantidade chegada") + n, 0);
        zv::exigeDinheiro(it.vlUnitario, QStringLiteral("Preço de compra") + n);
        zv::exigeFaixa(it.nrIpi, QStringLiteral("IPI") + n, 0, 100);
        zv::exigeFaixa(it.nrIcms, QStringLiteral("ICMS") + n, 0, 100);
        zv::exigeDinheiro(it.nrFrete, QStringLiteral("Frete") + n);
        zv::exigeTexto(it.dsReferForn, QStringLiteral("Ref. Fornecedor") + n, LarguraReferForn);
        // These two hold the quantities as they were read from the table, so they are only
        // required to be numbers and no range is imposed on them.
        zv::exigeNumero(it.nrQtdBanco, QStringLiteral("Quantidade gravada") + n);
        zv::exigeNumero(it.nrQtdChegadaBanco, QStringLiteral("Quantidade chegada gravada") + n);
    }
}

// Writes header, items, settlement flag, book rows and event as one unit that takes effect at
// `confirma`. A new order is inserted whole. A stored one is compared with its copy as loaded and
// refused with `CopiaVencida` if its arrivals moved meanwhile. The answer carries the number,
// which the caller of a new order does not know yet.
TDAOPedidoCompra::Gravado TDAOPedidoCompra::salva(const QSqlDatabase& db, const TPedidoCompra& p, bool livros)
{
    verificaValores(p, livros);
    Gravado g;
    zv::db::Transacao t(db);
    // No carrier (0 or less) is stored as a null typed as integer, not as 0, which would name a
    // person that does not exist. `copiaCabecalho` applies the same rule to stored orders.
    const QVariant transp = p.cdTransp > 0 ? QVariant(p.cdTransp) : QVariant(QMetaType(QMetaType::Int));
    if (p.novo()) {
        g.nrLancto = static_cast<int>(zv::db::proximaChave(db, QStringLiteral("PedidoCompra"), QStringLiteral("nrLancto")));
        // A new order starts open (`dsFlag` 'N') and is dated by the server's clock, so the issue
        // date in `p` is not used here. On a stored order the date comes from `p`, through
        // `copiaCabecalho`.
        zv::db::executa(db, QStringLiteral("INSERT INTO PedidoCompra (nrLancto, dtEmissao, dtChegada, dsFormaPgto, ds_Frete, dsFlag, "
                                           "cdPessoa, cdPessoa_1, nrDesconto, cdTransp, dsObs, EnderecoEntrega) VALUES (:LANCTO, "
                                           ":DTEMISSAO, :DTCHEGADA, :FORMAPGTO, :FRETE, 'N', :CDPESSOA, :CDPESSOA_1, :NRDESCONTO, "
                                           ":TRANSP, :OBS, :ENDERECO)"),
                        {{"LANCTO", g.nrLancto},
                         {"DTEMISSAO", zv::db::Relogio::agoraServidor(db).date()},
                         {"DTCHEGADA", dataOuNula(p.dtChegada)},
                         {"FORMAPGTO", p.dsFormaPgto},
                         {"FRETE", p.dsFrete},
                         {"CDPESSOA", p.cdPessoa},
                         {"CDPESSOA_1", p.cdPessoa_1},
                         {"NRDESCONTO", p.nrDesconto},
                         {"TRANSP", transp},
                         {"OBS", p.dsObs},
                         {"ENDERECO", p.EnderecoEntrega}});
        // The supplier and carrier chosen may have been deleted by another station since.
        zv::db::exigeNomeadosExistem(db, QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), g.nrLancto}},
                                     {QStringLiteral("cdPessoa_1"), QStringLiteral("cdTransp")}, QStringLiteral("o pedido de compra"));
    } else {
        // A stored order keeps its number. `chave` selects the header row and is also the fixed
        // part of the key for its items.
        g.nrLancto = p.nrLancto;
        const QString registro = QStringLiteral("o pedido de compra %1").arg(p.nrLancto);
        const zv::db::Colunas chave{{QStringLiteral("nrLancto"), p.nrLancto}};
        // The header first (a goods receipt locks it first too); who saved it is the change's stamp.
        zv::db::gravaAlteracoes(db, QStringLiteral("PedidoCompra"), chave, p.cabecalhoCarregado, copiaCabecalho(p), registro,
                                {{QStringLiteral("cdPessoa"), p.cdPessoa}});
        // Read only after the header step, to keep the order header first, items second. Taking
        // the locks the other way round could deadlock with a goods receipt that already holds the
        // header.
        const QList<TChegadaPedido> gravadas = chegadasGravadas(db, p.nrLancto);
        // An item's row includes its arrived quantity, so saving an old screen could undo a
        // receipt. If the screen loaded 5 and a receipt added 3, the table holds 8. 5 against 8
        // differs and the save is refused.
        if (!mesmasChegadas(gravadas, p.chegadasCarregadas))
            throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado,
                                       zv::db::CopiaVencida::Texto{
                                           QStringLiteral("Outra estação gravou uma entrada de mercadorias d%1 depois do "
                                                          "carregamento desta tela: as quantidades chegadas mudaram. Nada "
                                                          "foi gravado! Confira os dados atuais e refaça a alteração.")
                                               .arg(registro)});
        // An item added takes the next number after every one stored or loaded.
        int ultimo = 0;
        for (const TChegadaPedido& c : gravadas)
            ultimo = std::max(ultimo, c.cdIteLcto);
        // The loaded items are counted even when the user removed them on the screen, so a removed
        // number is not handed to another item in the same save. With 1, 2 and 5 loaded, removing
        // 5 and adding one product gives the new item 6.
        for (const TItemPedidoCompra& it : p.itensCarregados)
            ultimo = std::max(ultimo, it.cdIteLcto);
        QList<zv::db::Colunas> carregadas, novas;
        for (const TItemPedidoCompra& it : p.itensCarregados)
            carregadas << copiaItem(it);
        // The loop works on a copy of each item because `p` is const: the numbers given here reach
        // the table but not the caller's object.
        for (TItemPedidoCompra it : p.itens) {
            if (it.cdIteLcto <= 0)
                it.cdIteLcto = ++ultimo;
            novas << copiaItem(it);
        }
        // Rows of the two lists are paired by `cdIteLcto` within the order, which is why each new
        // item needed its number before this point. A number on one side only is an item removed
        // or added.
        zv::db::gravaListaAlterada(db, QStringLiteral("ItePedComp"), chave, {QStringLiteral("cdIteLcto")}, carregadas, novas,
                                   registro);
    }
    // The items of a new order are plain inserts, as there is no loaded copy to compare with. They
    // come after the header so that the number they refer to already exists.
    if (p.novo()) {
        // One statement is built and run once per item with new values.
        zv::db::Consulta item(db, QStringLiteral("INSERT INTO ItePedComp (cdIteLcto, nrLancto, cdProduto, nrQtd, nrQtdChegada, "
                                                 "vlUnitario, nrIpi, nrIcms, nrFrete, dsReferForn) VALUES (:ITEM, :LANCTO, "
                                                 ":PRODUTO, :QTD, :CHEGADA, :UNITARIO, :IPI, :ICMS, :FRETE, :REFER)"));
        std::vector<QVariantList> produtos;
        for (qsizetype i = 0; i < p.itens.size(); ++i) {
            TItemPedidoCompra it = p.itens[i];
            // Items are numbered 1, 2, 3 in list order, replacing whatever number the item
            // carried.
            it.cdIteLcto = static_cast<int>(i + 1);
            // Going through `copiaItem` makes a new item's columns follow the same conversions as
            // a changed one's: supplier reference in capitals, money as double.
            const QVariantMap c = copiaItem(it);
            item.executa({{"ITEM", c.value(QStringLiteral("cdIteLcto"))},
                          {"LANCTO", g.nrLancto},
                          {"PRODUTO", c.value(QStringLiteral("cdProduto"))},
                          {"QTD", c.value(QStringLiteral("nrQtd"))},
                          {"CHEGADA", c.value(QStringLiteral("nrQtdChegada"))},
                          {"UNITARIO", c.value(QStringLiteral("vlUnitario"))},
                          {"IPI", c.value(QStringLiteral("nrIpi"))},
                          {"ICMS", c.value(QStringLiteral("nrIcms"))},
                          {"FRETE", c.value(QStringLiteral("nrFrete"))},
                          {"REFER", c.value(QStringLiteral("dsReferForn"))}});
            produtos.push_back({c.value(QStringLiteral("cdProduto"))});
        }
        // One check after the loop covers all the products inserted, since another station may
        // have deleted one of them after it was chosen. It runs before `confirma`, so a failure
        // leaves no order behind.
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ItePedComp"), {QStringLiteral("cdProduto")}, produtos,
                                              QStringLiteral("os itens do pedido de compra"));
    }
    // Tested after the items are written, because the query has to see the quantities just saved
    // in this transaction. This step can only close the order; reopening belongs to
    // `estornaChegadas`. Orders with quantities still to be set are not tested.
    if (!p.quantidadesADefinir && zv::compras::quitadoPelaSoma(db, g.nrLancto))
        quita(db, g.nrLancto);
    // Needs the order's number and its stored items, so it comes after both. Without `livros` the
    // pre-sale and product fields of the answer keep their initial values.
    if (livros) {
        const Livros r = alocaLivros(db, g.nrLancto, p.itens, p.novo());
        g.prevendasSolicitadas = r.solicitadas;
        g.prevendasRecebidas = r.recebidas;
        g.produtosRecebidos = r.produtosRecebidos;
    }
    // Written inside the transaction, so the log has no entry for a save that failed, and a saved
    // order does not lack one.
    registraEventoPedido(db, QStringLiteral("Alteracão/Inclusão de pedido de compra."), g.nrLancto, QString::number(g.nrLancto), p.cdPessoa);
    t.confirma();
    return g;
}

// Maps column names to values and serves both sides of the comparison in `salva`: `carrega` uses
// it for the copy as loaded, the save for the current values. A column added here must also be
// read in `carrega`, or it would look changed on every save. `dsFlag`, `dsObs2` and
// `dsPreVendasSol` stay out, as other methods write them.
QVariantMap TDAOPedidoCompra::copiaCabecalho(const TPedidoCompra& p)
{
    return {{QStringLiteral("dtChegada"), dataOuNula(p.dtChegada)},
            {QStringLiteral("dsFormaPgto"), p.dsFormaPgto},
            {QStringLiteral("dtEmissao"), dataOuNula(p.dtEmissao)},
            {QStringLiteral("ds_Frete"), p.dsFrete},
            {QStringLiteral("dsObs"), p.dsObs},
            {QStringLiteral("nrDesconto"), p.nrDesconto},
            {QStringLiteral("cdPessoa_1"), p.cdPessoa_1},
            {QStringLiteral("cdTransp"), p.cdTransp > 0 ? QVariant(p.cdTransp) : QVariant(QMetaType(QMetaType::Int))},
            {QStringLiteral("EnderecoEntrega"), p.EnderecoEntrega}};
}

// The item counterpart of `copiaCabecalho`, applied to both the loaded and the current items. A
// reference stored as "ab-1" becomes "AB-1" on both sides, so the capitals alone do not make an
// untouched item look changed.
QVariantMap TDAOPedidoCompra::copiaItem(const TItemPedidoCompra& it)
{
    return {{QStringLiteral("cdIteLcto"), it.cdIteLcto},
            {QStringLiteral("cdProduto"), it.cdProduto},
            {QStringLiteral("nrQtd"), it.nrQtd},
            {QStringLiteral("nrQtdChegada"), it.nrQtdChegada},
            {QStringLiteral("vlUnitario"), it.vlUnitario.paraDouble()},
            {QStringLiteral("nrIpi"), it.nrIpi},
            {QStringLiteral("nrIcms"), it.nrIcms},
            {QStringLiteral("nrFrete"), it.nrFrete.paraDouble()},
            {QStringLiteral("dsReferForn"), it.dsReferForn.toUpper()}};
}

// Reads header and items in one query, with the header columns repeated on each row. The inner
// join means an order without items answers none, just like a number that does not exist. The left
// join keeps items whose product has been deleted.
std::optional<TPedidoCompra> TDAOPedidoCompra::carrega(const QSqlDatabase& db, int nrLancto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT P.cdPessoa, P.dtEmissao, P.dtChegada, P.dsFormaPgto, P.cdPessoa_1, P.ds_Frete, "
                                          "P.cdTransp, P.nrDesconto, P.dsObs, P.EnderecoEntrega, P.dsObs2, P.dsPreVendasSol, P.dsFlag, "
                                          "I.cdIteLcto, I.cdProduto, I.nrQtd, I.vlUnitario, I.nrIcms, I.nrFrete, I.nrIpi, I.dsReferForn, "
                                          "COALESCE(I.nrQtdChegada, 0) AS nrQtdChegada "
                                          "FROM PedidoCompra P JOIN ItePedComp I ON I.nrLancto = P.nrLancto "
                                          "LEFT JOIN Produto T ON T.cdProduto = I.cdProduto "
                                          "WHERE P.nrLancto = :LANCTO ORDER BY zv_ordem(T.nmProduto), I.cdIteLcto NULLS FIRST"));
    q.executa({{"LANCTO", nrLancto}});
    std::optional<TPedidoCompra> r;
    QVariant freteGravado;
    while (q.proxima()) {
        // The header is taken from the first row only; later rows just add their item.
        if (!r) {
            r.emplace();
            r->nrLancto = nrLancto;
            r->cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
            r->dtEmissao = q.valor(QStringLiteral("dtEmissao")).toDate();
            r->dtChegada = q.valor(QStringLiteral("dtChegada")).toDate();
            r->dsFormaPgto = q.valor(QStringLiteral("dsFormaPgto")).toString();
            r->cdPessoa_1 = q.valor(QStringLiteral("cdPessoa_1")).toInt();
            freteGravado = q.valor(QStringLiteral("ds_Frete"));
            // Anything other than FOB becomes CIF, whatever the spacing or case: " fob " gives
            // FOB, while null or empty gives CIF.
            r->dsFrete = q.valor(QStringLiteral("ds_Frete")).toString().trimmed().toUpper() == QLatin1String("FOB")
                             ? QStringLiteral("FOB")
                             : QStringLiteral("CIF");
            // A null carrier reads as 0 here, and `copiaCabecalho` turns it back into null, so an
            // order without a carrier is not seen as changed.
            r->cdTransp = q.valor(QStringLiteral("cdTransp")).toInt();
            r->nrDesconto = q.valor(QStringLiteral("nrDesconto")).toDouble();
            r->dsObs = q.valor(QStringLiteral("dsObs")).toString();
            r->EnderecoEntrega = q.valor(QStringLiteral("EnderecoEntrega")).toString();
            r->dsObs2 = q.valor(QStringLiteral("dsObs2")).toString();
            r->dsPreVendasSol = q.valor(QStringLiteral("dsPreVendasSol")).toString();
            r->dsFlag = q.valor(QStringLiteral("dsFlag")).toString();
        }
        TItemPedidoCompra it;
        it.cdIteLcto = q.valor(QStringLiteral("cdIteLcto")).toInt();
        it.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        it.nrQtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        it.nrQtdChegada = q.valor(QStringLiteral("nrQtdChegada")).toDouble();
        // The column is read as a double and brought to the four decimals of `Currency` at once,
        // so the loaded and the edited price are compared on the same footing.
        it.vlUnitario = zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("vlUnitario")).toDouble());
        it.nrIpi = q.valor(QStringLiteral("nrIpi")).toDouble();
        it.nrIcms = q.valor(QStringLiteral("nrIcms")).toDouble();
        it.nrFrete = zv::Currency::paraQuatroCasas(q.valor(QStringLiteral("nrFrete")).toDouble());
        it.dsReferForn = q.valor(QStringLiteral("dsReferForn")).toString();
        // These keep the stored quantities beside `nrQtd` and `nrQtdChegada`, which can change
        // after the load.
        it.nrQtdBanco = it.nrQtd;
        it.nrQtdChegadaBanco = it.nrQtdChegada;
        r->itens.append(it);
        // Kept apart from the items so that `salva` can tell whether the arrivals in the table are
        // still the ones seen by this load.
        r->chegadasCarregadas.append({it.cdIteLcto, it.cdProduto, it.nrQtdChegada});
    }
    if (r) {
        r->cabecalhoCarregado = copiaCabecalho(*r);
        // The freight kind as stored: an order stored without one (as the quotation creates them)
        // loads as CIF and is saved back with it.
        r->cabecalhoCarregado.insert(QStringLiteral("ds_Frete"), freteGravado);
        // Taken once the list is complete. Later edits to `itens` do not reach this copy, and that
        // is what lets the save find what changed.
        r->itensCarregados = r->itens;
    }
    return r;
}

// Answers by the same sum rule that `salva` and `baixaTotal` use. `quitaPelaEntrada` and
// `estornaChegadas` decide product by product instead, so the two answers need not agree for the
// same order.
bool TDAOPedidoCompra::totalmenteRecebido(const QSqlDatabase& db, int nrLancto)
{
    return zv::compras::quitadoPelaSoma(db, nrLancto);
}

// Sets the flag without any test and without opening a transaction. The decision, the lock and the
// confirmation belong to the caller.
void TDAOPedidoCompra::quita(const QSqlDatabase& db, int nrLancto)
{
    zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'S' WHERE nrLancto = :nrLancto"), {{"nrLancto", nrLancto}});
}

// Answers false, with nothing written, when the order is already fully received, and true when
// this call settled it. An order that no longer exists throws instead.
bool TDAOPedidoCompra::baixaTotal(const QSqlDatabase& db, int nrLancto, int cdUsuario)
{
    zv::db::Transacao t(db);
    // The order claimed first: one another station deleted, or settled in full, since the screen
    // asked is refused, nothing written.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), nrLancto}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o pedido de compra %1").arg(nrLancto));
    // Asked after the header is locked: before the lock, another station could still settle the
    // order between the question and the update.
    if (zv::compras::quitadoPelaSoma(db, nrLancto))
        return false;
    quita(db, nrLancto);
    // Each item is taken as fully arrived: one with 10 ordered and 4 arrived goes to 10. Closing
    // the header alone would leave 6 apparently outstanding on the item.
    zv::db::executa(db, QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = nrQtd WHERE nrLancto = :nrLancto"), {{"nrLancto", nrLancto}});
    registraEventoPedido(db, QStringLiteral("Baixa no pedido de compra."), nrLancto, QString(), cdUsuario);
    t.confirma();
    return true;
}

// Locks the header before touching the items, the same order that the save and the receipt follow,
// and logs the removal in the same transaction.
void TDAOPedidoCompra::exclui(const QSqlDatabase& db, int nrLancto, int cdUsuario)
{
    zv::db::Transacao t(db);
    // Gone already (another station deleted it): said so, nothing written.
    if (!zv::db::leLinhaTravada(db, QStringLiteral("PedidoCompra"), {{QStringLiteral("nrLancto"), nrLancto}}, {}))
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, QStringLiteral("o pedido de compra %1").arg(nrLancto));
    // Items go before the header, so no item is left at any moment pointing to an order that is
    // gone.
    zv::db::executa(db, QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = :NRLANCTO"), {{"NRLANCTO", nrLancto}});
    zv::db::executa(db, QStringLiteral("DELETE FROM PedidoCompra WHERE nrLancto = :NRLANCTO"), {{"NRLANCTO", nrLancto}});
    registraEventoPedido(db, QStringLiteral("Exclusão de pedido de compra."), nrLancto, QString(), cdUsuario);
    t.confirma();
}

// Adds what is missing per item, over open orders only. Items with 10 ordered and 4 arrived, 5 and
// 5, and 3 and 4 give 6: the last condition drops the item received in excess, which would
// otherwise take 1 off the total. With no row at all the outer COALESCE answers 0.
double TDAOPedidoCompra::quantidadeAChegar(const QSqlDatabase& db, int cdProduto)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(SUM(I.nrQtd - COALESCE(I.nrQtdChegada, 0)), 0) FROM ItePedComp I "
                                              "JOIN PedidoCompra P ON P.nrLancto = I.nrLancto WHERE I.cdProduto = :PRODUTO "
                                              "AND P.dsFlag = 'N' AND I.nrQtd > COALESCE(I.nrQtdChegada, 0)"),
                           {{"PRODUTO", cdProduto}})
        .toDouble();
}

// A blank list means "leave as stored", not "clear", so this method cannot empty either column.
// Both updates are confirmed together.
void TDAOPedidoCompra::gravaListasPrevendas(const QSqlDatabase& db, int nrLancto, const QString& solicitadas, const QString& recebidas)
{
    zv::db::Transacao t(db);
    if (!solicitadas.trimmed().isEmpty())
        zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dsPreVendasSol = :lista WHERE nrLancto = :nrPedCompra"),
                        {{"lista", solicitadas}, {"nrPedCompra", nrLancto}});
    if (!recebidas.trimmed().isEmpty())
        zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dsObs2 = :lista WHERE nrLancto = :nrPedCompra"),
                        {{"lista", recebidas}, {"nrPedCompra", nrLancto}});
    t.confirma();
}

// Holds the header row until the surrounding transaction ends, so it is only useful inside one. It
// does not complain about a missing order: no row matches and nothing is locked.
void TDAOPedidoCompra::travaCabecalho(const QSqlDatabase& db, int nrLancto)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT nrLancto FROM PedidoCompra WHERE nrLancto = :LANCTO%1")
                               .arg(zv::db::dialeto::travaParaAlterar(zv::db::motor(db))));
    q.executa({{"LANCTO", nrLancto}});
    while (q.proxima()) {
    }
}

// Many rows per statement, in rounds of distinct products (a product on several entries is added
// once per entry, one round after the other).
void TDAOPedidoCompra::somaChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas, double sinal)
{
    std::vector<std::vector<zv::db::LinhaAtualizacao>> rodadas;
    std::map<int, size_t> vezes;
    for (const Chegada& c : chegadas) {
        // Counts the earlier entries of the same product, and that count is the round. Entries for
        // products 7, 7 and 9 give round 0 with 7 and 9, and round 1 with the second 7. Within one
        // statement each product must appear once, or its row would have two increments to choose
        // from.
        const size_t rodada = vezes[c.cdProduto]++;
        if (rodadas.size() <= rodada)
            rodadas.resize(rodada + 1);
        rodadas[rodada].push_back({c.cdProduto, {{QStringLiteral("QTD"), sinal * c.nrQtd}, {QStringLiteral("LANCTO"), nrLancto}}});
    }
    // The match is by product within the order, not by item number, so a product present on two
    // items has the full quantity added to both.
    for (const auto& rodada : rodadas)
        zv::db::atualizaEmLote(db, QStringLiteral("ItePedComp"), QStringLiteral("cdProduto"),
                               QStringLiteral("nrQtdChegada = COALESCE(nrQtdChegada, 0) + :QTD"), QStringLiteral("AND nrLancto = :LANCTO"),
                               rodada);
}

// Adds the arrivals but leaves `dsFlag` alone; closing the order is the separate step
// `quitaPelaEntrada`. The flag is read with a lock, so it cannot change between the test and the
// sum.
void TDAOPedidoCompra::registraChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas, Situacao situacao)
{
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = :LANCTO%1")
                               .arg(zv::db::dialeto::travaParaAlterar(zv::db::motor(db))));
    q.executa({{"LANCTO", nrLancto}});
    if (!q.proxima())
        throw PedidoIndisponivel(
            QStringLiteral("O pedido de compra %1 foi excluído por outra estação. Nada foi gravado.").arg(nrLancto));
    // Only a caller asking for `Aberto` needs the order open; otherwise existing is enough. A null
    // flag reads as empty text, which is not "N", and is refused too.
    if (situacao == Situacao::Aberto && q.valor(0).toString() != QLatin1String("N"))
        throw PedidoIndisponivel(
            QStringLiteral("O pedido de compra %1 foi encerrado por outra estação. Nada foi gravado.").arg(nrLancto));
    somaChegadas(db, nrLancto, chegadas, 1);
    t.confirma();
}

// Must run after the arrivals are added, since it judges the stored quantities. If the order is
// not complete, nothing is written.
void TDAOPedidoCompra::quitaPelaEntrada(const QSqlDatabase& db, int nrLancto)
{
    if (zv::compras::quitadoPorProduto(db, nrLancto))
        quita(db, nrLancto);
}

// Every item of the products holds at least what is given back of its product (the arrivals are
// taken off every item of the product, as they were added).
void TDAOPedidoCompra::exigeChegadaSuficiente(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas)
{
    // Entries are totalled per product before the test. With 6 arrived and entries of 4 and 3,
    // each would pass alone, but the 7 together would leave -1.
    std::map<int, double> estorno;
    for (const Chegada& c : chegadas)
        estorno[c.cdProduto] += c.nrQtd;
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(nrQtdChegada, 0) FROM ItePedComp WHERE nrLancto = :LANCTO "
                                          "AND cdProduto = :PRODUTO ORDER BY cdIteLcto NULLS FIRST"));
    // Trims a four-decimal number for the message: "2,5000" becomes "2,5" and "10,0000" becomes
    // "10". The zeros stop being cut at the comma, so the zero of 10 survives.
    const auto texto = [](double v) {
        QString t = zv::formataNumero(v, 4, false);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
        return t;
    };
    for (const auto& [cdProduto, qtd] : estorno) {
        q.executa({{"LANCTO", nrLancto}, {"PRODUTO", cdProduto}});
        while (q.proxima()) {
            const double chegou = q.valor(0).toDouble();
            // Quantities are kept to at most four decimals.
            if (std::llround((chegou - qtd) * 10000.0) < 0)
                throw ChegadaNegativa(
                    QStringLiteral("O estorno deixaria negativa a quantidade chegada do produto %1 no pedido de compra %2: "
                                   "chegaram %3 e o estorno é de %4. Nada foi alterado.")
                        .arg(cdProduto)
                        .arg(nrLancto)
                        .arg(texto(chegou), texto(qtd)));
        }
    }
}

// Takes arrivals back in a fixed order: lock the header, check, subtract, then decide the flag.
// The check needs the lock so that the quantities it read still hold when they are reduced.
void TDAOPedidoCompra::estornaChegadas(const QSqlDatabase& db, int nrLancto, const QList<Chegada>& chegadas, Reabertura reabre,
                                       Saldo saldo)
{
    zv::db::Transacao t(db);
    travaCabecalho(db, nrLancto);
    if (saldo == Saldo::NuncaNegativo)
        exigeChegadaSuficiente(db, nrLancto, chegadas);
    somaChegadas(db, nrLancto, chegadas, -1);
    // Evaluated after the subtraction, so it sees the reduced quantities. Without `Sempre`, an
    // order that is still complete for every product keeps its flag; this method never closes one.
    if (reabre == Reabertura::Sempre || !zv::compras::quitadoPorProduto(db, nrLancto))
        zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'N' WHERE nrLancto = :nrLancto"), {{"nrLancto", nrLancto}});
    t.confirma();
}

// Removes the product from the order's items and from its book rows together, so neither table
// keeps it without the other.
void TDAOPedidoCompra::tiraProdutoDoPedidoDeLivros(const QSqlDatabase& db, int nrLancto, int cdProduto)
{
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM ItePedComp WHERE nrLancto = :nrLancto AND cdProduto = :cdProduto"),
                    {{"nrLancto", nrLancto}, {"cdProduto", cdProduto}});
    // partial key: the product's book rows of the order, for every pre-sale they were ordered for.
    zv::db::executa(db, QStringLiteral("DELETE FROM LivroPedido WHERE nrLancto = :nrLancto AND cdProduto = :cdProduto"),
                    {{"nrLancto", nrLancto}, {"cdProduto", cdProduto}});
    t.confirma();
}

// Adds the row or raises it, in one statement, so two stations asking for the same book do not
// collide on the key. With `inicial` 2 and `acrescimo` 3, a missing row is created with 2, and one
// holding 4 goes to 7. An existing row keeps its `recebido`.
void TDAOPedidoCompra::solicitaLivro(const QSqlDatabase& db, const LinhaLivro& l, double inicial, double acrescimo)
{
    zv::db::executa(db, QStringLiteral("INSERT INTO LivroPedido (nrLancto, nrOrcamento, cdProduto, solicitado, recebido) "
                                       "VALUES (:pedido, :orcamento, :produto, :inicial, 0) "
                                       "ON CONFLICT (nrLancto, nrOrcamento, cdProduto) DO UPDATE SET "
                                       "solicitado = COALESCE(LivroPedido.solicitado, 0) + :acrescimo"),
                    {{"pedido", l.nrLancto},
                     {"orcamento", l.nrOrcamento},
                     {"produto", l.cdProduto},
                     {"inicial", inicial},
                     {"acrescimo", acrescimo}});
    // The pre-sale and the product may have been deleted by another station since they were
    // chosen, so both are confirmed to exist after the write.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("LivroPedido"), {QStringLiteral("nrOrcamento"), QStringLiteral("cdProduto")},
                                          {QVariantList{l.nrOrcamento, l.cdProduto}}, QStringLiteral("os livros do pedido de compra"));
}

// The amounts are increments, so a negative one lowers the stored value and 0 leaves that column
// as it was. A row that does not exist is not created.
void TDAOPedidoCompra::somaLivro(const QSqlDatabase& db, const LinhaLivro& l, double solicitado, double recebido)
{
    zv::db::executa(db, QStringLiteral("UPDATE LivroPedido SET solicitado = COALESCE(solicitado, 0) + :s, "
                                       "recebido = COALESCE(recebido, 0) + :r "
                                       "WHERE nrLancto = :pedido AND nrOrcamento = :orcamento AND cdProduto = :produto"),
                    {{"s", solicitado}, {"r", recebido}, {"pedido", l.nrLancto}, {"orcamento", l.nrOrcamento}, {"produto", l.cdProduto}});
}

// Clears only what was received; the requested quantity stays.
void TDAOPedidoCompra::zeraRecebidoLivro(const QSqlDatabase& db, const LinhaLivro& l)
{
    zv::db::executa(db, QStringLiteral("UPDATE LivroPedido SET recebido = 0 "
                                       "WHERE nrLancto = :pedido AND nrOrcamento = :orcamento AND cdProduto = :produto"),
                    {{"pedido", l.nrLancto}, {"orcamento", l.nrOrcamento}, {"produto", l.cdProduto}});
}

// Uses the full key, so the same book ordered for other pre-sales stays, unlike in
// `tiraProdutoDoPedidoDeLivros`.
void TDAOPedidoCompra::removeLivro(const QSqlDatabase& db, const LinhaLivro& l)
{
    zv::db::executa(db, QStringLiteral("DELETE FROM LivroPedido WHERE nrLancto = :pedido AND nrOrcamento = :orcamento "
                                       "AND cdProduto = :produto"),
                    {{"pedido", l.nrLancto}, {"orcamento", l.nrOrcamento}, {"produto", l.cdProduto}});
}

// Changes the header without the loaded-copy comparison of `salva`. The date is also part of
// `copiaCabecalho`, so a screen loaded earlier still holds the previous one in its copy.
void TDAOPedidoCompra::marcaChegadaPrevista(const QSqlDatabase& db, int nrLancto, const QDate& data)
{
    zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dtChegada = :DTCHEGADA WHERE nrLancto = :LANCTO"),
                    {{"DTCHEGADA", data}, {"LANCTO", nrLancto}});
}
