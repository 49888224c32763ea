/*
 * Stores, loads and deletes production orders, which consume input products and yield finished
 * ones, and works out their yield and cost. Saving checks the rows and computes the figures first,
 * then, in one transaction, locks the products, writes the order's header, replaces its rows and
 * logs the event. Stock moves only when the order is saved with an end date; from then on it can
 * no longer be changed, only deleted, and deleting it reverses those moves. Each row keeps the
 * sign of its stock effect, which the deletion relies on. Products are locked before the first
 * write in both paths, under a retry for deadlocks.
 */
#include "stock/producao/Industrializacao.h"

#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace zv::estoque {

namespace {

const QString FinalizadaJa = QStringLiteral("Esta ordem de produção já foi finalizada e não pode ser alterada.");
const QString NaoEncontrado = QStringLiteral("Lançamento não encontrado.");

// Sums are built from values converted one by one to Currency, so they add up in four decimals and
// do not gather the small errors of adding doubles.
zv::Currency quatro(double v) { return zv::Currency::paraQuatroCasas(v); }

// Pads with zeros to six digits: 42 becomes "000042". A longer number is not cut.
QString numeroOrdem(int id) { return QStringLiteral("%1").arg(id, 6, 10, QLatin1Char('0')); }

// flEstoque is the direction of the rows: -1 for inputs, 1 for finished products. It is stored
// even while the order is open, but stock is touched only when finaliza is true. Must run inside
// the caller's transaction, after the products are locked, because an exception here has to undo
// the rows and moves already made.
void insereLinhas(zv::db::Transacao& t, int id, const QList<ItemOrdem>& linhas, int flEstoque, bool finaliza)
{
    for (const ItemOrdem& i : linhas) {
        // An input of 5 moves the stock by -1 x 5 = -5, a finished product of 8 by 8.
        if (finaliza && !TDAOProduto::MovimentaEstoque(t, i.cdProduto, flEstoque * i.nrQtd, i.nrCustoUnit))
            throw zv::Erro(QStringLiteral("Produto %1 não encontrado!").arg(i.cdProduto));
        zv::db::executa(t.db(),
                        QStringLiteral("INSERT INTO ite_Industrializacao (industrializacaoID, cdProduto, nrQtd, tipo, nrCustoUnit, flEstoque) "
                                       "VALUES (:ID, :PRODUTO, :QTD, :TIPO, :CUSTO, :FL)"),
                        {{"ID", id}, {"PRODUTO", i.cdProduto}, {"QTD", i.nrQtd}, {"TIPO", i.tipo.left(2)},
                         {"CUSTO", i.nrCustoUnit}, {"FL", flEstoque}});
        // After the order's own refusal of a product gone (gravaOrdem): the rule every insert
        // naming records keeps.
        const QSqlDatabase& db = t.db();
        zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("ite_Industrializacao"), {QStringLiteral("cdProduto")},
                                              {QVariantList{i.cdProduto}}, QStringLiteral("a ordem de produção ") + numeroOrdem(id));
    }
}

// A product present on several rows comes out several times; the result only serves as the list of
// codes to lock.
QList<int> produtosDe(const QList<ItemOrdem>& a, const QList<ItemOrdem>& b)
{
    QList<int> r;
    for (const QList<ItemOrdem>* l : {&a, &b})
        for (const ItemOrdem& i : *l)
            r << i.cdProduto;
    return r;
}

// Reads one side of the order: the rows of kind 'PA', or those of another kind. vlPreco is the
// product's present price, since the order's rows store a cost but no sale price. The inner join
// leaves out rows whose product is no longer registered.
QList<ItemOrdem> linhasDaOrdem(const QSqlDatabase& db, int id, bool acabados)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT IT.cdProduto, IT.nrQtd, IT.tipo, IT.nrCustoUnit, P.nmProduto, P.dsUnidade, P.vlPreco "
                                          "FROM ite_Industrializacao IT INNER JOIN Produto P ON IT.cdProduto = P.cdProduto "
                                          "WHERE IT.industrializacaoID = :ID AND %1 ORDER BY zv_ordem(P.nmProduto), IT.cdProduto, IT.tipo NULLS FIRST")
                               .arg(acabados ? QStringLiteral("IT.tipo = 'PA'") : QStringLiteral("IT.tipo <> 'PA'")));
    q.executa({{"ID", id}});
    QList<ItemOrdem> r;
    while (q.proxima()) {
        ItemOrdem i;
        i.cdProduto = q.valor(QStringLiteral("cdProduto")).toInt();
        i.nrQtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        i.tipo = q.valor(QStringLiteral("tipo")).toString();
        i.nrCustoUnit = q.valor(QStringLiteral("nrCustoUnit")).toDouble();
        i.nmProduto = q.valor(QStringLiteral("nmProduto")).toString();
        i.dsUnidade = q.valor(QStringLiteral("dsUnidade")).toString();
        i.vlPreco = q.valor(QStringLiteral("vlPreco")).toDouble();
        r << i;
    }
    return r;
}

// The rows as compared against a loaded copy: product, kind, quantity and cost, whatever their order.
QStringList linhasComparadas(const QList<ItemOrdem>& linhas)
{
    // Each row becomes text such as "12|MP|2.500000|1.000000". Six fixed decimals keep tiny
    // floating-point differences from counting as a change, and sorting removes the effect of row
    // order. Repeated rows stay repeated, so two equal rows do not match a single one.
    QStringList r;
    for (const ItemOrdem& i : linhas)
        r << QStringLiteral("%1|%2|%3|%4").arg(i.cdProduto).arg(i.tipo.trimmed()).arg(i.nrQtd, 0, 'f', 6).arg(i.nrCustoUnit, 0, 'f', 6);
    r.sort();
    return r;
}

} // namespace

QString tipoDoItem(const QString& dsTipoItem)
{
    // Leading zeros and surrounding spaces do not matter: "01" gives "MP". Empty or non-numeric
    // text is treated as 0 and gives "MR". A number without a case comes back as it was passed,
    // and insereLinhas stores just its first two characters.
    bool ok = false;
    const int n = dsTipoItem.trimmed().toInt(&ok);
    switch (ok ? n : 0) {
    case 0: return QStringLiteral("MR");
    case 1: return QStringLiteral("MP");
    case 2: return QStringLiteral("EM");
    case 4: return QStringLiteral("PA");
    case 10: return QStringLiteral("OI");
    default: return dsTipoItem;
    }
}

// An empty kind adds up all the rows. Otherwise the kind must match exactly, with no trimming.
double somaQuantidade(const QList<ItemOrdem>& linhas, const QString& tipo)
{
    zv::Currency soma;
    for (const ItemOrdem& i : linhas)
        if (tipo.isEmpty() || i.tipo == tipo)
            soma += quatro(i.nrQtd);
    return soma.paraDouble();
}

double custoUnitario(const QList<ItemOrdem>& insumos, const QList<ItemOrdem>& acabados)
{
    // The inputs of every kind enter the cost, not only 'MP'. Inputs of 10 at 2.00 and 5 at 4.00
    // cost 40; for 8 units made, the unit cost is 5.00. With no quantity made the result is 0,
    // which avoids dividing by zero.
    zv::Currency custo;
    for (const ItemOrdem& i : insumos)
        custo += quatro(i.nrQtd * i.nrCustoUnit);
    const double q = somaQuantidade(acabados);
    // Shown and stored with the configured price decimals, as every cost of the screen.
    return q != 0 ? zv::casas::arredondaPreco(custo.paraDouble() / q) : 0;
}

ResultadoOrdem calculaRendimento(const QList<ItemOrdem>& insumos, const QList<ItemOrdem>& acabados)
{
    ResultadoOrdem r;
    // Only 'MP' inputs count for the yield, although the cost below takes all the inputs. Without
    // 'MP' or without 'PA' the result goes back with its initial values, costs included.
    const double qMP = somaQuantidade(insumos, QStringLiteral("MP"));
    const double qPA = somaQuantidade(acabados, QStringLiteral("PA"));
    if (qMP == 0 || qPA == 0)
        return r;
    // With 100 of raw material and 80 finished, the yield is 80%, the residue 20% and the quantity
    // left 20. Taking the residue from 100 keeps the two percentages adding up to 100. Finishing
    // 120 out of 100 gives a yield of 120% and a negative residue, which is not refused here.
    r.pRendimento = quatro(qPA / qMP * 100);
    r.pResiduo = zv::Currency::deInteiro(100) - r.pRendimento;
    r.rendimento = quatro(qPA);
    r.residuo = quatro(qMP - qPA);
    for (const ItemOrdem& i : insumos)
        r.custoFabricacao += quatro(i.nrQtd * i.nrCustoUnit);
    for (const ItemOrdem& i : acabados)
        r.precoVendaPA += quatro(i.nrQtd * i.vlPreco);
    return r;
}

// Creates the order when o.id is not positive, otherwise rewrites an open one, and returns its
// number. An end date finalises it: the same call then moves the stock. Anything refused is thrown
// as an error before t.confirma() is reached.
int gravaOrdem(const QSqlDatabase& db, const OrdemProducao& o)
{
    // An open order is compared with its own start date, so it passes; starting and ending on the
    // same day is accepted too.
    const QDate fimComparado = o.dtFim.value_or(o.dtInicio);
    if (o.dtInicio > fimComparado)
        throw zv::Erro(QStringLiteral("Data de encerramento menor que data de início da Ordem de Produção."));
    for (const QList<ItemOrdem>* l : {&o.insumos, &o.acabados})
        for (const ItemOrdem& i : *l) {
            // A row of zero or less would turn a consumption into an entry; a negative cost would
            // be stored as the product's purchase cost.
            zv::exigePositivo(i.nrQtd, QStringLiteral("Quantidade do produto %1").arg(i.cdProduto));
            const QString custo = QStringLiteral("Custo do produto %1").arg(i.cdProduto);
            zv::exigeNumero(i.nrCustoUnit, custo);
            zv::exigeDinheiro(zv::Currency::paraQuatroCasas(i.nrCustoUnit, custo), custo);
            zv::exigeNumero(i.vlPreco, QStringLiteral("Preço do produto %1").arg(i.cdProduto));
        }
    // The sum takes only rows of kind 'MP', so an order whose inputs are all of other kinds is
    // refused. Together with the 'PA' check below, this ensures calculaRendimento does not return
    // early.
    if (!(somaQuantidade(o.insumos, QStringLiteral("MP")) > 0))
        throw zv::Erro(QStringLiteral("Necessário acrescentar pelo menos uma matéria prima."));
    if (!(somaQuantidade(o.acabados, QStringLiteral("PA")) > 0))
        throw zv::Erro(QStringLiteral("Necessário acrescentar pelo menos um produto acabado."));
    const ResultadoOrdem r = calculaRendimento(o.insumos, o.acabados);
    const bool finaliza = o.dtFim.has_value();
    // The null still carries the date type, so an open order binds dtFim as an empty date and not
    // as a value without a type.
    const QVariant dtFim = finaliza ? QVariant(*o.dtFim) : QVariant(QMetaType(QMetaType::QDate));

    int id = 0;
    // In the sale's order: every product in code order before the first write, under the deadlock retry.
    zv::db::comRetentativa(db, [&] {
        zv::db::Transacao t(db);
        // Finalising changes the products' stock and needs the stronger lock; an order left open
        // only refers to them.
        const QSet<int> cadastrados = zv::dominio::travaProdutos(db, produtosDe(o.insumos, o.acabados),
                                                                 finaliza ? zv::dominio::TravaProduto::Alterar
                                                                          : zv::dominio::TravaProduto::Referir);
        // A product another station deleted after it was put on the order is not stored as a row
        // naming nothing.
        for (const QList<ItemOrdem>* l : {&o.insumos, &o.acabados})
            for (const ItemOrdem& i : *l)
                if (!cadastrados.contains(i.cdProduto))
                    throw zv::Erro(QStringLiteral("Produto %1 - %2 não encontrado! Nada foi gravado.").arg(i.cdProduto).arg(i.nmProduto));
        // Set again on each attempt: a retry after an insert that was undone must start from the
        // caller's id, not from the number that insert returned.
        id = o.id;
        // The comparison needs the rows the caller loaded; without o.lidas the stored rows are
        // replaced without it.
        if (id > 0 && o.lidas) {
            // The order's lock, then its rows as stored against those the screen loaded.
            const auto cabecalho = zv::db::leLinhaTravada(db, QStringLiteral("Industrializacao"),
                                                          {{QStringLiteral("industrializacaoID"), id}}, {QStringLiteral("dtFim")});
            if (!cabecalho)
                throw zv::Erro(NaoEncontrado);
            // A closed order skips the comparison, so the caller gets the message that it is
            // finalised, from the update below, and not the one about a changed copy.
            if (cabecalho->value(QStringLiteral("dtFim")).isNull()
                && linhasComparadas(linhasDaOrdem(db, id, false) + linhasDaOrdem(db, id, true)) != linhasComparadas(*o.lidas))
                throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, QStringLiteral("a ordem de produção ") + numeroOrdem(id));
        }
        if (id > 0) {
            // Only an open order changes: of two workstations finalising it, the second finds it closed.
            const int alteradas = zv::db::executa(
                db,
                QStringLiteral("UPDATE Industrializacao SET dtFim = :DTFIM, vlPrecoVenda = :VENDA, vlCustoFabricacao = :CUSTO, "
                               "pRendimento = :PREND, nrRendimento = :NREND, pResiduo = :PRES, nrResiduo = :NRES "
                               "WHERE industrializacaoID = :ID AND dtFim IS NULL"),
                {{"DTFIM", dtFim}, {"VENDA", r.precoVendaPA.paraVariant()}, {"CUSTO", r.custoFabricacao.paraVariant()},
                 {"PREND", r.pRendimento.paraVariant()}, {"NREND", r.rendimento.paraVariant()},
                 {"PRES", r.pResiduo.paraVariant()}, {"NRES", r.residuo.paraVariant()}, {"ID", id}});
            // No row updated means the order is either closed or gone; the second query tells
            // which, to choose the message.
            if (alteradas == 0) {
                const bool existe = zv::db::escalar(db, QStringLiteral("SELECT 1 FROM Industrializacao WHERE industrializacaoID = :ID"),
                                                    {{"ID", id}})
                                        .isValid();
                throw zv::Erro(existe ? FinalizadaJa : NaoEncontrado);
            }
            // The rows are replaced as a whole, with no stock to give back: only an open order
            // gets this far, and its rows have not moved any.
            zv::db::executa(db, QStringLiteral("DELETE FROM ite_Industrializacao WHERE industrializacaoID = :ID"), {{"ID", id}});
        } else {
            zv::db::Consulta q(db, QStringLiteral("INSERT INTO Industrializacao (cdPessoa, dtInicio, dtFim, vlPrecoVenda, vlCustoFabricacao, "
                                                  "pRendimento, nrRendimento, pResiduo, nrResiduo) VALUES (:PESSOA, :DTINICIO, :DTFIM, "
                                                  ":VENDA, :CUSTO, :PREND, :NREND, :PRES, :NRES) RETURNING industrializacaoID"));
            q.executa({{"PESSOA", o.cdPessoa}, {"DTINICIO", o.dtInicio}, {"DTFIM", dtFim},
                       {"VENDA", r.precoVendaPA.paraVariant()}, {"CUSTO", r.custoFabricacao.paraVariant()},
                       {"PREND", r.pRendimento.paraVariant()}, {"NREND", r.rendimento.paraVariant()},
                       {"PRES", r.pResiduo.paraVariant()}, {"NRES", r.residuo.paraVariant()}});
            // The number comes from the insert itself, not from proximaOrdem, so two stations
            // saving at once get different ones.
            q.proxima();
            id = q.valor(0).toInt();
        }
        insereLinhas(t, id, o.insumos, -1, finaliza);
        insereLinhas(t, id, o.acabados, 1, finaliza);
        // Tests o.id and not id, which by now is positive for a new order as well. The event is
        // registered before the commit, on the same connection as the order.
        LogEventos::nomeiaDocumento(
            db, QStringLiteral("a ordem de produção ") + numeroOrdem(id),
            LogEventos::registra(o.id > 0 ? QStringLiteral("Alteração de uma ordem de produção") : QStringLiteral("Inclusão de uma ordem de produção"),
                                 numeroOrdem(id), QString(), zv::Currency(), o.cdUsuario, QStringLiteral("1"), QString(), db));
        t.confirma();
    });
    return id;
}

std::optional<OrdemCarregada> carregaOrdem(const QSqlDatabase& db, int id)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT dtInicio, dtFim FROM Industrializacao WHERE industrializacaoID = :ID"));
    q.executa({{"ID", id}});
    // None is returned for an unknown number and, further down, for a header whose two lists come
    // back empty.
    if (!q.proxima())
        return std::nullopt;
    OrdemCarregada o;
    o.id = id;
    o.dtInicio = zv::db::momentoDe(q.valor(0)).date();
    // An invalid moment means no end date was stored; dtFim then stays unset, which marks the
    // order as open.
    const QDateTime fim = zv::db::momentoDe(q.valor(1));
    if (fim.isValid())
        o.dtFim = fim.date();
    o.insumos = linhasDaOrdem(db, id, false);
    o.acabados = linhasDaOrdem(db, id, true);
    if (o.insumos.isEmpty() && o.acabados.isEmpty())
        return std::nullopt;
    return o;
}

// Deletes an order, open or finalised, and gives back the stock a finalised one moved. An unknown
// number throws and changes nothing.
void excluiOrdem(const QSqlDatabase& db, int id, int cdUsuario)
{
    zv::db::comRetentativa(db, [&] {
        zv::db::Transacao t(db);
        // The rows' products are locked in code order before the first write, as a sale locks them.
        QList<int> travados;
        {
            zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto FROM ite_Industrializacao WHERE industrializacaoID = :ID"));
            q.executa({{"ID", id}});
            while (q.proxima())
                travados << q.valor(0).toInt();
        }
        zv::dominio::travaProdutos(db, travados, zv::dominio::TravaProduto::Alterar);
        // The order goes first: a second workstation deleting it meanwhile finds nothing and moves nothing.
        bool achou = false, finalizada = false;
        {
            // RETURNING answers two questions in the same statement as the delete: whether the
            // order existed and whether it had an end date. A separate read beforehand could be
            // out of date by the time of the delete.
            zv::db::Consulta d(db, QStringLiteral("DELETE FROM Industrializacao WHERE industrializacaoID = :ID RETURNING dtFim"));
            d.executa({{"ID", id}});
            while (d.proxima()) {
                achou = true;
                finalizada = zv::db::momentoDe(d.valor(0)).isValid();
            }
        }
        if (!achou)
            throw zv::Erro(NaoEncontrado);
        // The stock moves only on finalising, so an open order has nothing to reverse. The rows
        // are read again here because they may differ from those seen before the locks.
        if (finalizada) {
            zv::db::Consulta q(db, QStringLiteral("SELECT cdProduto, nrQtd, flEstoque FROM ite_Industrializacao WHERE industrializacaoID = :ID"));
            q.executa({{"ID", id}});
            QList<std::pair<int, double>> moves;
            QList<int> novos;
            while (q.proxima()) {
                // Rebuilds the original effect from quantity and sign: an input of 5 gives -5 and
                // is returned as +5 below; a finished product of 8 gives 8 and is taken out as -8.
                moves.append({q.valor(0).toInt(), q.valor(1).toDouble() * q.valor(2).toInt()});
                if (!travados.contains(moves.last().first))
                    novos << moves.last().first;
            }
            // Rows rewritten by another workstation between the first read and the claim.
            zv::dominio::travaProdutos(db, novos, zv::dominio::TravaProduto::Alterar);
            for (const auto& [produto, efeito] : moves)
                TDAOProduto::MovimentaEstoque(t, produto, -efeito);
        }
        // The rows go last, since the reversal above has to read their quantities and signs first.
        zv::db::executa(db, QStringLiteral("DELETE FROM ite_Industrializacao WHERE industrializacaoID = :ID"), {{"ID", id}});
        LogEventos::nomeiaDocumento(db, QStringLiteral("a exclusão da ordem de produção ") + numeroOrdem(id),
                                    LogEventos::registra(QStringLiteral("Exclusão de ordem de produção"), numeroOrdem(id), QString(),
                                                         zv::Currency(), cdUsuario, QStringLiteral("1"), QString(), db));
        t.confirma();
    });
}

int proximaOrdem(const QSqlDatabase& db)
{
    // With no orders yet the result is 1; with 41 as the highest number it is 42. Nothing is
    // reserved, so two stations can see the same value: it is a forecast, and the number that
    // counts is the one gravaOrdem returns.
    return zv::db::escalar(db, QStringLiteral("SELECT COALESCE(MAX(industrializacaoID), 0) + 1 FROM Industrializacao")).toInt();
}

} // namespace zv::estoque
