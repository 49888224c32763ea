/*
 * Works out a product's stock card for one month and the running balance its lines print.
 * cartaoEstoque reads the product's whole history with one query and goes over it twice: items
 * dated before the month fold into an opening quantity and value, those of the month group into
 * movements. SaldoCartao starts from that opening balance and hands quantity, value and unit price
 * from one movement to the next, while linhasCartao runs it over the list. Each result depends on
 * the line before it, so movements must go through proxima once and in list order.
 */
#include "stock/movimento/CartaoEstoque.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

#include <QHash>
#include <QSet>

namespace zv::estoque {

namespace {

const QString Entradas = QStringLiteral("CGPTO");
const QString Saidas = QStringLiteral("XEHM3");

// The length test matters: a string always contains the empty one, so without it a blank status
// would pass as an entry.
bool ehEntrada(const QString& s) { return s.size() == 1 && Entradas.contains(s); }
// A null dsFlag is read as an empty string and therefore counts.
bool saidaConta(const QString& flag) { return flag.trimmed().isEmpty() || flag == QLatin1String("2") || flag == QLatin1String("3"); }

// One item of the product with its launch.
struct ItemCartao {
    QString chave; // launch, person, status
    QString dsLancamento, dsStatus, dsCFOP, dsFlag;
    QDate emissao, efetiva;
    QDateTime dataHora;
    bool cancelado = false;
    bool movimenta = false;
    double qtd = 0, unitario = 0;
    // Both passes place an item by this date: an entry issued on 30/03 and effective on 02/04
    // belongs to April.
    QDate data() const { return ehEntrada(dsStatus) ? efetiva : emissao; }
};

double r2(double v) { return zv::arredondaFormatado(v, 2); }

} // namespace

CartaoEstoque cartaoEstoque(const QSqlDatabase& db, int cdProduto, const QDate& mes)
{
    CartaoEstoque c;
    // An unknown product returns here without movements, unlike a known one without launches,
    // which gets one blank movement at the end.
    c.produtoExiste = !zv::db::escalar(db, QStringLiteral("SELECT cdProduto FROM Produto WHERE cdProduto = :CD"), {{"CD", cdProduto}}).isNull();
    if (!c.produtoExiste)
        return c;
    // `mes` may be any day of the month: 15/02/2024 gives 01/02 to 29/02.
    const QDate d1(mes.year(), mes.month(), 1);
    const QDate d2 = d1.addMonths(1).addDays(-1);
    // There is no date condition because the opening balance needs all the earlier launches. The
    // order decides the sequence of the month's lines; the launch's key columns settle equal or
    // missing recording times.
    zv::db::Consulta q(db, QStringLiteral("SELECT L.dsLancamento, L.cdPessoa, L.dsStatus, L.dtEmissao, L.Dt_Efefiva_E_S, L.dtDataHora, "
                                          "L.dsCancelado, L.dsFlag, I.nrQtd, I.vlUnitario, I.dsCFOP, I.fl_Estoque "
                                          "FROM Lancto L INNER JOIN IteLcto I ON L.dsLancamento = I.dsLancamento "
                                          "AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
                                          "WHERE I.cdProduto = :CD AND L.dsStatus IN ('X','E','H','M','3','C','G','P','T','O') "
                                          "ORDER BY L.dtDataHora NULLS FIRST, L.dsLancamento, L.cdPessoa, L.dsStatus"));
    q.executa({{"CD", cdProduto}});
    QList<ItemCartao> itens;
    while (q.proxima()) {
        ItemCartao i;
        i.dsLancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        i.dsStatus = q.valor(QStringLiteral("dsStatus")).toString();
        i.chave = i.dsLancamento + QLatin1Char('|') + q.valor(QStringLiteral("cdPessoa")).toString() + QLatin1Char('|') + i.dsStatus;
        i.emissao = zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date();
        i.efetiva = zv::db::momentoDe(q.valor(QStringLiteral("Dt_Efefiva_E_S"))).date();
        i.dataHora = zv::db::momentoDe(q.valor(QStringLiteral("dtDataHora")));
        // The test is for null alone, so whatever value dsCancelado holds marks the launch as
        // cancelled.
        i.cancelado = !q.valor(QStringLiteral("dsCancelado")).isNull();
        i.dsFlag = q.valor(QStringLiteral("dsFlag")).toString();
        const QVariant fl = q.valor(QStringLiteral("fl_Estoque"));
        i.movimenta = !fl.isNull() && fl.toInt() != 0;
        i.qtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        i.unitario = q.valor(QStringLiteral("vlUnitario")).toDouble();
        i.dsCFOP = q.valor(QStringLiteral("dsCFOP")).toString();
        itens.append(i);
    }

    // Opening balance: each standing launch with a stock-moving item of the product, once.
    const QDate d0 = d1.addDays(-1);
    QDate ultimaEntrada;
    for (const ItemCartao& i : itens) {
        // An item without a valid date enters neither the opening balance nor the month.
        const QDate d = i.data();
        if (!d.isValid() || d > d0)
            continue;
        // The price follows the latest entry date, not the latest recording; with >= the later
        // recorded of two entries on one day wins.
        if (ehEntrada(i.dsStatus) && (!ultimaEntrada.isValid() || d >= ultimaEntrada)) {
            ultimaEntrada = d;
            c.ultimoPrecoEntrada = i.unitario;
        }
        if (i.cancelado || !i.movimenta)
            continue;
        if (ehEntrada(i.dsStatus))
            c.saldoQtdInicial += i.qtd;
        else if (saidaConta(i.dsFlag))
            c.saldoQtdInicial -= i.qtd;
    }
    // The whole balance is valued at that one price: 12 units with a last entry at 4,50 open at
    // 54,00. Without an earlier entry the price, and so the value, is 0.
    c.saldoVlInicial = c.saldoQtdInicial * c.ultimoPrecoEntrada;

    // The month: one line per launch, CFOP and unit price, in recording order.
    QHash<QString, int> linha; // launch, CFOP and price -> position
    for (const ItemCartao& i : itens) {
        const QDate d = i.data();
        if (i.cancelado || !i.movimenta || !d.isValid() || d < d1 || d > d2)
            continue;
        const bool entrada = ehEntrada(i.dsStatus);
        if (entrada && i.dsStatus != QLatin1String("C"))
            continue;
        const bool conta = entrada || saidaConta(i.dsFlag);
        // Exits that do not count leave the price out of the key, so they share one line per
        // launch and CFOP whatever they cost.
        const QString chave = i.chave + QLatin1Char('|') + i.dsCFOP + QLatin1Char('|') + (conta ? QString::number(i.unitario, 'g', 15) : QString());
        // Items of 2 and 3 at 10,00 with one CFOP make a single line of 5; another at 12,00 opens
        // a second line. The hash holds positions, not pointers, because appending may move the
        // list's elements.
        auto it = linha.constFind(chave);
        if (it == linha.cend()) {
            MovimentoCartao m;
            m.dtDataHora = i.dataHora;
            m.dsLancamento = i.dsLancamento;
            m.tipo = entrada ? QStringLiteral("Entrada") : QStringLiteral("Saida");
            m.data = d;
            m.dsCFOP = i.dsCFOP;
            if (entrada)
                m.vlUnitCompras = i.unitario;
            else if (conta)
                m.vlUnitSaidas = i.unitario;
            it = linha.insert(chave, int(c.movimentos.size()));
            c.movimentos.append(m);
        }
        MovimentoCartao& m = c.movimentos[*it];
        // An exit that does not count adds to neither side: its line stays, with zero quantities.
        if (entrada)
            m.qtdCompras += i.qtd;
        else if (conta)
            m.qtdSaidas += i.qtd;
    }
    // The blank movement gives the card a line on which to show the opening balance.
    if (c.movimentos.isEmpty())
        c.movimentos.append(MovimentoCartao{});
    return c;
}

// The opening figures are kept apart from the running ones because proxima may still need the
// opening unit cost on later lines.
SaldoCartao::SaldoCartao(const CartaoEstoque& c)
    : m_qtdInicial(c.saldoQtdInicial), m_vlInicial(c.saldoVlInicial), m_qtdSaldo(c.saldoQtdInicial), m_vlSaldo(c.saldoVlInicial)
{
    m_resumo.inicial = c.saldoQtdInicial;
    m_resumo.saldo = m_qtdSaldo;
}

LinhaCartao SaldoCartao::proxima(const MovimentoCartao& m)
{
    LinhaCartao l;
    l.mov = m;
    l.qtdSaldoInicial = m_qtdSaldo;
    l.vlSaldoInicial = m_vlSaldo;
    // Exits leave at the unit price of the previous line. While there is none, they leave at the
    // opening unit cost, or take no value off when the opening quantity is not positive. Opening
    // with 10 worth 50,00, a first exit of 4 leaves 6 worth 50 - 4 x 5 = 30,00; an entry of 6 at
    // 7,00 then makes 12 worth 72,00, at 6,00 each.
    const double q = m.qtdCompras + m_qtdSaldo - m.qtdSaidas;
    double v;
    if (m_valorUnitarioVenda > 0)
        v = m.vlCompras() + m_vlSaldo - m.qtdSaidas * m_valorUnitarioVenda;
    else if (m_qtdInicial <= 0)
        v = m.vlCompras() + m_vlSaldo;
    else
        v = m.vlCompras() + m_vlSaldo - m.qtdSaidas * (m_vlInicial / m_qtdInicial);
    // The quantity as printed keeps its decimals (a balance of 9,625 is no 9,63).
    l.qtdSaldo = zv::casas::arredondaQtd(q);
    l.vlSaldo = r2(v);
    l.vlUnitSaldo = l.qtdSaldo == 0 ? 0 : r2(l.vlSaldo / l.qtdSaldo);
    if (m.qtdSaidas > 0) {
        // The first line has no previous price and uses the one it has just produced: 4 x 5,00 =
        // 20,00 in the example above.
        const double unit = m_valorUnitarioVenda != 0 ? m_valorUnitarioVenda : l.vlUnitSaldo;
        const double valor = r2(m.qtdSaidas * unit);
        l.vlUnitSaida = unit;
        l.vlSaida = valor;
        m_resumo.vlSaidas += valor;
    }
    const QString cfop = m.dsCFOP.trimmed();
    l.cfopCompra = !cfop.isEmpty() && QStringLiteral("123").contains(cfop.front());
    l.cfopSaida = !cfop.isEmpty() && QStringLiteral("567").contains(cfop.front());
    m_resumo.qtdCompras += m.qtdCompras;
    // The summary adds the entries' values as their lines print them.
    m_resumo.vlCompras += r2(m.vlCompras());
    m_resumo.qtdSaidas += m.qtdSaidas;
    // The state changes only here, since the value and the exit above need the previous line's
    // figures. A balance of zero sets the unit price back to 0, which sends the next line to the
    // opening cost again.
    m_qtdSaldo = l.qtdSaldo;
    m_vlSaldo = l.vlSaldo;
    m_valorUnitarioVenda = l.vlUnitSaldo;
    m_resumo.saldo = m_qtdSaldo;
    return l;
}

QList<LinhaCartao> linhasCartao(const CartaoEstoque& c, ResumoCartao* resumo)
{
    SaldoCartao s(c);
    QList<LinhaCartao> r;
    for (const MovimentoCartao& m : c.movimentos)
        r.append(s.proxima(m));
    // The summary is complete only after the last line, so it is copied after the loop; a null
    // `resumo` skips it.
    if (resumo)
        *resumo = s.resumo();
    return r;
}

} // namespace zv::estoque
