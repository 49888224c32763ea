/*
 * Finds a customer's credit orders and changes one after the sale: its customer, its salesman or
 * the quantities sold. A caller locates the order, loads its lines and version, puts the
 * quantities to take back in excluir and passes everything to gravaItens. Each writing function
 * works in one transaction that begins by claiming the order with the loaded version, so a copy
 * overtaken by another change is refused before anything else is written. Order, stock,
 * instalments, cash row and log therefore change together or not at all.
 */
#include "receivables/reformulacao/ReformulaPedido.h"

#include "domain/documentos/DAOContas.h"
#include "domain/boleto/DAOBoleto.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOReformulaPedido.h"
#include "domain/documentos/OrdemItem.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "receivables/contas/ParcelasConta.h"
#include "sales/gravacao/DAOIteComposicao.h"
#include "sales/gravacao/EmprestimoReformulacao.h"

#include <cmath>

namespace zv::receber::reformulacao {

namespace {

// The queries in this file repeat this status as the literal 'F', so the constant cannot be
// changed alone.
const QString kStatus = QStringLiteral("F");

zv::Currency duasCasas(double v) { return zv::Currency::arredondaCasas(v, 2); }
// Quantities are compared only after this rounding, because binary fractions are inexact: 0.3 -
// 0.1 is slightly below 0.2 until it is rounded to 0.200.
double tresCasas(double v) { return std::round(v * 1000.0) / 1000.0; }

// Logs over the connection it is given, and the callers here do so before their transaction ends,
// so the entry belongs to the same change. The result of the inner call is what nomeiaDocumento
// ties to the order's description.
void registra(const QSqlDatabase& db, const QString& texto, const QString& dsLancamento, const QString& documento = {})
{
    LogEventos::nomeiaDocumento(
        db, QStringLiteral("a reformulação do pedido ") + dsLancamento,
        LogEventos::registra(texto, dsLancamento, documento, {}, EstadoLogin().codigoUsuario(), QStringLiteral("10"), {}, db));
}

// Spaces and letter case are ignored, so "cxr " counts too.
bool ehVasilhame(const ItemPedido& i) { return i.dsUnidade.trimmed().compare(QLatin1String("CXR"), Qt::CaseInsensitive) == 0; }

} // namespace

// Each line is rounded on its own before it is summed: 1.333 at 2.50 is 3.3325 and counts as 3.33.
zv::Currency ItemPedido::total() const { return duasCasas(nrQtd * vlUnitario); }

// Example: 10 units at 5.00 net and 6.00 gross with 4 taken back, plus 2 at 3.00 without a gross
// price. Before is 50 + 6 = 56, new is 56 - 20 = 36 and removed is 20. The remaining gross is 6 ×
// 6 + 2 × 3 = 42, which leaves a discount of 6. Quantities to remove must lie between zero and the
// quantity sold; gravaItens checks that before it calls this.
TotaisReformulacao calculaTotais(const QList<ItemPedido>& itens)
{
    TotaisReformulacao t;
    for (const ItemPedido& i : itens)
        t.antes = (t.antes + i.total()).arredondaFormatado(2);
    t.novo = t.antes;
    double bruto = 0;
    for (const ItemPedido& i : itens) {
        // The removed value is subtracted, not the remainder priced again. A line removed whole
        // thus takes off exactly the rounded total it had added.
        if (i.excluir > 0)
            t.novo = (t.novo - duasCasas(i.excluir * i.vlUnitario)).arredondaFormatado(2);
        // A line saved without a gross price counts at its net price, so the order's value and
        // discount never go negative.
        bruto += (i.nrQtd - i.excluir) * (i.vlUnitarioBruto > 0 ? i.vlUnitarioBruto : i.vlUnitario);
    }
    t.excluido = (t.antes - t.novo).arredondaFormatado(2);
    // The gross value is rounded once, after all lines, unlike the net totals.
    t.brutoRestante = duasCasas(bruto);
    return t;
}

// Returns only the text; the caller binds :CLIENTE together with :LANCAMENTO for one order, or
// with :DTINICIAL and :DTFINAL for a period that includes both days. The grouping folds the copies
// of an order that the joins to cash rows and instalments produce, and the outer DISTINCT those
// from several matching cash rows.
QString sqlPedidos(bool umPedido)
{
    // The customer's credit orders, not cancelled, not turned into another document, not paid by
    // card, with a credit-sale cash row; listed by period with at least one instalment that
    // received nothing, or by number.
    QString interna = QStringLiteral(
        "SELECT S.nmPessoa, L.cdComissao AS cdPessoa, L.dsLancamento AS Pedido, L.dtEmissao AS Emissao, "
        "L.dsStatus, L.cdPessoa AS Cliente "
        "FROM Lancto L "
        "JOIN Caixa P ON L.dsLancamento = P.dsLancamento AND L.dsStatus = P.dsStatus AND L.cdPessoa = P.cdPessoa "
        "LEFT JOIN Pessoa S ON S.cdPessoa = L.cdComissao ");
    // Instalments are joined only for the period list. A search by number therefore also finds an
    // order whose instalments have all received money; taking items back from it is left for
    // gravaItens to refuse.
    if (!umPedido)
        interna += QStringLiteral("JOIN Parcela PC ON L.cdPessoa = PC.cdPessoa AND L.dsStatus = PC.dsStatus "
                                  "AND L.dsLancamento = PC.dsLancamento ");
    interna += QStringLiteral("WHERE L.cdPessoa = :CLIENTE AND L.dsStatus = 'F' AND L.dsCancelado IS NULL "
                              "AND L.dsLancamento_1 IS NULL AND L.cdConvenio IS NULL ");
    if (umPedido)
        interna += QStringLiteral("AND L.dsLancamento = :LANCAMENTO ");
    else
        interna += QStringLiteral("AND L.dtEmissao BETWEEN :DTINICIAL AND :DTFINAL AND COALESCE(PC.vlAmortizado, 0) = 0 ");
    interna += QStringLiteral("GROUP BY S.nmPessoa, L.cdComissao, L.dsLancamento, L.dtEmissao, L.dsStatus, L.cdPessoa");
    return QStringLiteral("SELECT DISTINCT A.nmPessoa, A.cdPessoa, A.Pedido, A.Emissao FROM (") + interna +
        QStringLiteral(") A JOIN Caixa C ON C.dsStatus = A.dsStatus AND A.Pedido = C.dsLancamento "
                       "AND A.Cliente = C.cdPessoa AND C.dsExtenso = 'Vend Prazo' ORDER BY A.Emissao, A.Pedido");
}

// Lists the lines that are not cancelled, in the order's own sequence. Each keeps its cdIteLcto,
// since a product may stand on several lines and gravaItens must change the right one. A null
// gross price is read as 0, which calculaTotais replaces with the net price.
QList<ItemPedido> itensPedido(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.cdProduto, P.nmProduto, P.dsUnidade, I.nrQtd, I.vlUnitario, I.vlUnitario_Bruto, I.cdIteLcto "
        "FROM Lancto L "
        "JOIN IteLcto I ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
        "JOIN Produto P ON I.cdProduto = P.cdProduto "
        "WHERE I.dsLancamento = :LANCAMENTO AND I.dsStatus = 'F' AND I.cdPessoa = :CLIENTE AND I.dsCancelado IS NULL "
        "AND L.cdConvenio IS NULL ORDER BY ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    q.executa({{"LANCAMENTO", dsLancamento}, {"CLIENTE", cdCliente}});
    QList<ItemPedido> r;
    while (q.proxima()) {
        ItemPedido i;
        i.cdProduto = q.valor(0).toInt();
        i.nmProduto = q.valor(1).toString();
        i.dsUnidade = q.valor(2).toString();
        i.nrQtd = q.valor(3).toDouble();
        i.vlUnitario = q.valor(4).toDouble();
        i.vlUnitarioBruto = q.valor(5).toDouble();
        i.cdIteLcto = q.valor(6).toString();
        r << i;
    }
    return r;
}

// Take the version no later than the items. One read after them could already include a change
// that the listed items do not show, and the claim would then accept the outdated copy.
std::optional<qint64> versaoPedido(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente)
{
    return TDAOLancto::versao(db, {dsLancamento, cdCliente, kStatus});
}

// Keeps the digits of the first 20 characters and pads them to six places: "12-3" becomes
// "000123", while "1234567" stays as it is. The result is empty when there is no digit or when the
// number does not fit in 64 bits, which 20 digits can exceed.
QString numeroPedidoDigitado(const QString& texto)
{
    QString digitos;
    for (QChar c : texto.left(20))
        if (c.isDigit())
            digitos += c;
    if (digitos.isEmpty())
        return {};
    bool ok = false;
    const qlonglong n = digitos.toLongLong(&ok);
    return ok ? QStringLiteral("%1").arg(n, 6, 10, QLatin1Char('0')) : QString();
}

// Needs at least one instalment that received nothing and has no payment date. If customers share
// the order number, the one with the lowest code is returned.
std::optional<ClientePedido> clienteDoPedido(const QSqlDatabase& db, const QString& dsLancamento)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT DISTINCT S.cdPessoa, S.nmPessoa FROM Pessoa S "
        "JOIN Lancto L ON S.cdPessoa = L.cdPessoa "
        "JOIN Parcela P ON L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus AND L.dsLancamento = P.dsLancamento "
        "WHERE L.dsLancamento = :LANCAMENTO AND L.dsStatus = 'F' AND L.dsCancelado IS NULL "
        "AND L.dsLancamento_1 IS NULL AND COALESCE(P.vlAmortizado, 0) = 0 AND P.dtPagamento IS NULL "
        "AND L.cdConvenio IS NULL ORDER BY S.cdPessoa"));
    q.executa({{"LANCAMENTO", dsLancamento}});
    if (!q.proxima())
        return std::nullopt;
    return ClientePedido{q.valor(0).toInt(), q.valor(1).toString()};
}

// Writes quantidade only when it returns Ok, so the caller's earlier value survives a refusal.
// Text that is not a number counts as zero and is reported as invalid.
Remocao leRemocao(const QString& texto, double vendida, double& quantidade)
{
    QString t = texto.left(50).trimmed();
    // The net effect is that a comma becomes a decimal point: "1,5" is read as 1.5. Thousands
    // separators are not understood; "1.234,5" becomes "1.234.5", which is no number.
    t.replace(QLatin1Char('.'), QLatin1Char(','));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    double v = t.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        v = 0;
    // Rounded before both checks, so with 2 sold "2,0004" is accepted as 2, while "0,0004" becomes
    // zero and is invalid.
    v = tresCasas(v);
    if (v > tresCasas(vendida))
        return Remocao::MaiorQuePermitida;
    if (v <= 0)
        return Remocao::Invalida;
    quantidade = v;
    return Remocao::Ok;
}

std::optional<ItemPedido> removalFracionada(const QList<ItemPedido>& itens, const std::function<bool(int)>& inteira)
{
    for (const ItemPedido& i : itens) {
        if (i.cdProduto == 0 || i.excluir <= 0)
            continue;
        const double x = tresCasas(i.excluir);
        if (x != std::floor(x) && inteira(i.cdProduto))
            return i;
    }
    return std::nullopt;
}

// The customer is part of the order's key, so every table that repeats it has to follow in the
// same transaction. Returns false, with everything undone, when the claim is refused or no row was
// changed. Without a versao pointer no expected version is passed to the claim.
bool mudaCliente(const QSqlDatabase& db, const QString& dsLancamento, int clienteAtual, int novoCliente,
                 std::optional<qint64>* versao)
{
    zv::db::Transacao t(db);
    // Keeps the old customer throughout: the later steps still look for their own rows under it
    // after the order itself has moved.
    const TChaveDocumento chave{dsLancamento, clienteAtual, kStatus};
    const std::optional<qint64> nova = TDAOLancto::reclamaCopia(db, chave, versao ? *versao : std::nullopt);
    if (!nova || TDAOContas::mudaPessoa(db, chave, novoCliente) == 0) {
        t.desfaz();
        return false;
    }
    // The composite products sold follow the order, as its items do; so do its issued slips.
    zv::vendas::TDAOIteComposicao::mudaPessoa(db, chave, novoCliente);
    TDAOBoleto::mudaPessoa(db, dsLancamento, clienteAtual, novoCliente);
    // Null when the sale did not come from a quotation, in which case there is none to change.
    const QVariant orcamento = TDAOContas::orcamentoDaVenda(db, dsLancamento);
    if (!orcamento.isNull())
        TDAOContas::mudaClienteOrcamento(db, orcamento.toInt(), {}, novoCliente);
    zv::vendas::TEmprestimoReformulacao::mudaCliente(db, dsLancamento, novoCliente);
    registra(db, QString::fromUtf8("Reformulação dos pedidos Alteração de Cliente."), dsLancamento);
    t.confirma();
    // Handed over only after the commit, so the caller's version never runs ahead of what was
    // stored. With it a second change can follow without loading the order again.
    if (versao)
        *versao = nova;
    return true;
}

// The salesman is not part of the key, so the order's number and customer stay valid and no
// dependent table is moved here. Refusal and the returned version work as in mudaCliente.
bool mudaVendedor(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente, int novoVendedor,
                  std::optional<qint64>* versao)
{
    zv::db::Transacao t(db);
    const TChaveDocumento chave{dsLancamento, cdCliente, kStatus};
    const std::optional<qint64> nova = TDAOLancto::reclamaCopia(db, chave, versao ? *versao : std::nullopt);
    if (!nova || TDAOReformulaPedido::alteraVendedor(db, chave, novoVendedor) == 0) {
        t.desfaz();
        return false;
    }
    registra(db, QString::fromUtf8("Reformulação dos pedidos Alteração de Vendedor."), dsLancamento);
    t.confirma();
    if (versao)
        *versao = nova;
    return true;
}

// Returns a reason for refusals that belong to normal use; a quantity out of range or a database
// error leaves as an exception instead. The new version is not returned, so the caller must load
// the order again before another change.
ResultadoItens gravaItens(const QSqlDatabase& db, const Reformulacao& r)
{
    // What each line gives back, before anything: a number, not negative, and never more than was sold.
    for (const ItemPedido& i : r.itens) {
        // Only an exact zero is skipped. A negative or not-a-number value goes on to the range
        // check, which a test for "not above zero" would have hidden.
        if (i.cdProduto == 0 || i.excluir == 0)
            continue;
        zv::exigeFaixa(tresCasas(i.excluir), QStringLiteral("Quantidade a excluir do produto %1").arg(i.cdProduto), 0,
                       tresCasas(i.nrQtd));
    }
    // Computed once outside the transaction, as it depends only on the list passed in and is the
    // same for each attempt.
    const TotaisReformulacao totais = calculaTotais(r.itens);
    // Tests the value, not the quantities: taking back 0.001 at 2.00 is worth 0.002, rounds to
    // zero and also ends here.
    if (totais.excluido.ehZero())
        return ResultadoItens::SemRemocao;
    const TChaveDocumento chave{r.dsLancamento, r.cdCliente, kStatus};
    // A refusal found inside the transaction: nothing of it is kept.
    struct Recusa {
        ResultadoItens motivo;
    };
    QList<int> produtos;
    for (const ItemPedido& i : r.itens)
        if (i.cdProduto != 0 && i.excluir > 0)
            produtos << i.cdProduto;
    try {
        // The claim of the order loaded, the first write: a cancellation or another change since
        // refuses it, one under way is waited for. Then the stock goes back in the sale's order:
        // the products in code order before their first write; a transaction the engine broke to
        // end a deadlock runs again whole.
        zv::db::comRetentativa(db, [&] {
            if (!TDAOLancto::reclamaCopia(db, chave, r.versao))
                throw Recusa{ResultadoItens::PedidoAlterado};
            // Called while the order is claimed but before products are locked, and again on every
            // retry, so the callback must tolerate being repeated.
            if (r.aposReclamar)
                r.aposReclamar();
            zv::dominio::travaProdutos(db, produtos, zv::dominio::TravaProduto::Alterar);
            // Read under the write lock, so an instalment settled since the order was listed is seen.
            if (TDAOReformulaPedido::temParcelaPaga(db, chave))
                throw Recusa{ResultadoItens::ParcelaPaga};
            // Checked after the instalments, so an order with a settled instalment gets that
            // reason even when all its items were marked.
            if (totais.novo <= zv::Currency())
                throw Recusa{ResultadoItens::TodosOsItens};
            for (const ItemPedido& i : r.itens) {
                if (i.cdProduto == 0 || i.excluir <= 0)
                    continue;
                // The line as it was listed: one changed since by another workstation is not taken back from twice.
                const QVariant vendida = zv::db::escalar(
                    db, QStringLiteral("SELECT nrQtd FROM IteLcto WHERE dsLancamento = :L AND cdPessoa = :P AND dsStatus = :S "
                                       "AND cdIteLcto = :I"),
                    {{"L", chave.dsLancamento}, {"P", chave.cdPessoa}, {"S", chave.dsStatus}, {"I", i.cdIteLcto}});
                // Compared at three decimals, as both sides are doubles. A line that is gone
                // yields no valid value and refuses the change as well.
                if (!vendida.isValid() || tresCasas(vendida.toDouble()) != tresCasas(i.nrQtd))
                    throw Recusa{ResultadoItens::PedidoAlterado};
                // Example: 10 sold and 4 taken back updates the line to 6, while all 10 taken back
                // leaves 0 and deletes it. Without the rounding a tiny leftover could keep a line
                // that should disappear.
                const double resto = tresCasas(i.nrQtd - i.excluir);
                const int linhas = resto <= 0 ? TDAOReformulaPedido::apagaItem(db, chave, i.cdIteLcto)
                                              : TDAOReformulaPedido::alteraQuantidadeItem(db, chave, i.cdIteLcto, resto);
                if (linhas == 0)
                    throw Recusa{ResultadoItens::PedidoAlterado};
                // The quantity is negated because the call lowers stock: 4 taken back is passed as
                // -4 and raises it.
                TDAOProduto::BaixarEstoques(db, {{i.cdProduto, -i.excluir}}, {});
                // Container lines also reduce the loan recorded for the order, counted in whole
                // units, and leave a log entry of their own.
                if (ehVasilhame(i)) {
                    zv::vendas::TEmprestimoReformulacao::reduz(db, r.dsLancamento, int(std::lround(i.excluir)));
                    LogEventos::registra(QString::fromUtf8("ALTERAÇÃO DE QUANTIDADE DE VASILHAMES NA REFORMULAÇÃO DE PEDIDO"),
                                         r.dsLancamento, {}, {}, EstadoLogin().codigoUsuario(), QStringLiteral("32"), {}, db);
                }
            }
            // Stores the remaining gross value and, as the discount, its distance from the new net
            // total, so gross minus discount equals what the remaining items cost.
            TDAOReformulaPedido::alteraValores(db, chave, totais.brutoRestante, totais.brutoRestante - totais.novo);
            // The removed value over the instalments, each lowered in proportion to its value (equal
            // instalments take equal shares; the remainder on the last), so the instalments keep adding
            // up to the order and an instalment typed smaller never goes below zero.
            const QList<QPair<QString, zv::Currency>> parcelas = TDAOReformulaPedido::parcelas(db, chave);
            // No instalment left to take the removed value (renegotiated or removed since the
            // listing): nothing of the order is lowered.
            if (parcelas.isEmpty())
                throw Recusa{ResultadoItens::PedidoAlterado};
            QList<zv::Currency> valores;
            for (const auto& p : parcelas)
                valores << p.second;
            // The parts correspond to the instalments by position. Removing 20 from instalments of
            // 60, 30 and 10 takes 12, 6 and 2.
            const QList<zv::Currency> partes = contas::dividePorPesos(totais.excluido, valores);
            for (int k = 0; k < parcelas.size(); ++k)
                if (TDAOReformulaPedido::reduzParcelaAberta(db, chave, parcelas[k].first, partes[k]) == 0)
                    throw Recusa{ResultadoItens::ParcelaPaga};
            // The credit-sale cash row falls by the same amount as the instalments together, which
            // keeps the two in agreement.
            TDAOReformulaPedido::reduzCaixaVendaPrazo(db, chave, totais.excluido);
            registra(db, QString::fromUtf8("Reformulação de Pedido "), r.dsLancamento, QString::number(r.cdCliente));
        });
    } catch (const Recusa& recusa) {
        return recusa.motivo;
    }
    return ResultadoItens::Ok;
}

// The switch has no default, so a compiler can warn when a new result lacks its message. The empty
// text after it is reached only by a value outside the enumeration.
QString mensagemResultado(ResultadoItens r)
{
    switch (r) {
    case ResultadoItens::Ok:
        return QString::fromUtf8("Alteração dos itens Ok!");
    case ResultadoItens::SemRemocao:
        return QString::fromUtf8("Este pedido está com as quantidades iguais ao original, com isso, não será alterado as mesmas!");
    case ResultadoItens::ParcelaPaga:
        return QString::fromUtf8("Este pedido possui baixa em uma ou mais parcelas, com isso não será possivel sua reformulação.");
    case ResultadoItens::TodosOsItens:
        return QString::fromUtf8("Você não poderá cancelar todos os itens do pedido.\n"
                                 "Para cancelar um pedido selecione o menu MOVIMENTAÇÃO->CANCELAMENTO");
    case ResultadoItens::PedidoAlterado:
        return QString::fromUtf8("O pedido foi alterado em outra estação. Nada foi gravado!");
    }
    return {};
}

} // namespace zv::receber::reformulacao
