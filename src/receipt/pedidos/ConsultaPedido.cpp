/*
 * Builds the look-up of a supplier's open order items and reads one of those lines again when it
 * is about to be taken. MontaConsultaPedido turns the filter into one SQL text, growing it clause
 * by clause, then prepares it and binds the values, so nothing the clerk typed is pasted into the
 * statement. PedidoDaConsulta settles which order number limits the list. LeLinhaPedido runs its
 * own query at once and reports a state, which MensagemLinhaPedido puts into words. Nothing is
 * kept between calls: the filter, the query and the connection come from the caller.
 */
#include "receipt/pedidos/ConsultaPedido.h"

#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"

#include <optional>

namespace zv::recebimento {

// A linked number made of blanks counts as none, because both numbers are trimmed before they are
// compared with empty.
QString PedidoDaConsulta(const FiltroConsultaPedido& f)
{
    const QString vinculado = f.pedidoVinculado.trimmed();
    return vinculado.isEmpty() ? f.nrPedido.trimmed() : vinculado;
}

bool MontaConsultaPedido(zv::db::Consulta& q, const FiltroConsultaPedido& f)
{
    // Refused before q is touched. The range check also leaves modes 1 and 5 as the sole ones to
    // reach the switch's default.
    if (f.modo == 2 || f.modo < 0 || f.modo > 5)
        return false;
    // Pieces that are not numbers, and 0, are dropped: "1, 2,x,0" gives 1 and 2, and "0" gives an
    // empty list, which leaves out the NOT clause below.
    QList<qlonglong> codigos;
    for (const QString& c : f.codigosSelecionados.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qlonglong v = c.trimmed().toLongLong(&ok);
        if (ok && v != 0)
            codigos << v;
    }
    const QString pedido = PedidoDaConsulta(f);
    QString sql = QStringLiteral(
        "SELECT L.nrLancto AS \"Lançamento\", T.cdProduto AS Codigo, T.nmProduto AS \"Descriçao\", I.nrQtd AS Qtd_Pedida, "
        "I.vlUnitario AS Preco, I.nrQtdChegada AS Qtd_Chegada, I.nrIpi AS IPI, I.nrIcms AS ICMS, P.nmPessoa AS Fornecedor, "
        "T.dsUnidade, T.dsReferencia AS Referencia, I.nrFrete AS Frete, I.cdIteLcto AS Item "
        "FROM PedidoCompra L "
        "INNER JOIN ItePedComp I ON I.nrLancto = L.nrLancto "
        "INNER JOIN Produto T ON T.cdProduto = I.cdProduto "
        "INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa_1 "
        "LEFT JOIN Grupo G ON G.cdGrupo = T.cdGrupo "
        "WHERE L.cdPessoa_1 = :cdPessoa_1 AND L.dsFlag = 'N' ");
    if (!pedido.isEmpty())
        sql += QStringLiteral("AND L.nrLancto = :nrLancto ");
    // The loop after prepara binds cod0, cod1 and so on from this same list, so the number of
    // markers and of values must stay equal.
    if (!codigos.isEmpty())
        sql += QStringLiteral("AND T.cdProduto NOT ") + zv::db::marcasIn(QStringLiteral("cod"), codigos.size()) + QLatin1Char(' ');
    // A code's digits begin the code; the texts begin with the typed text (its "%" kept as a
    // wildcard), "Descrição Contendo" holds it anywhere, case and accents ignored.
    const QString texto = f.texto.left(100);
    const auto filtro = [&](const QString& coluna) {
        return zv::db::filtroTexto(coluna, QStringLiteral("CONSULTA"), texto,
                                   f.modo == 5 ? zv::db::Busca::Contem : zv::db::Busca::PadraoComecaCom);
    };
    std::optional<zv::db::FiltroTexto> porTexto;
    switch (f.modo) {
    // The code is compared as text, so "12" finds 12, 120 and 1234. This mode leaves porTexto
    // empty, and the binding at the end relies on that.
    case 0: sql += QStringLiteral("AND CAST(T.cdProduto AS VARCHAR(10)) LIKE :CONSULTA ORDER BY T.cdProduto, L.nrLancto"); break;
    case 3:
        porTexto = filtro(QStringLiteral("T.dsReferencia"));
        sql += QStringLiteral("AND %1 ORDER BY T.dsReferencia NULLS FIRST, T.cdProduto, L.nrLancto").arg(porTexto->sql);
        break;
    case 4:
        porTexto = filtro(QStringLiteral("G.nmGrupo"));
        sql += QStringLiteral("AND %1 ORDER BY zv_ordem(G.nmGrupo), G.cdGrupo NULLS FIRST, zv_ordem(T.nmProduto), T.cdProduto, L.nrLancto")
                   .arg(porTexto->sql);
        break;
    default:
        porTexto = filtro(QStringLiteral("T.nmProduto"));
        sql += QStringLiteral("AND %1 ORDER BY zv_ordem(T.nmProduto), T.cdProduto, L.nrLancto").arg(porTexto->sql);
        break;
    }
    // Values are bound after the statement is prepared, and each optional one under the same
    // condition that put its marker into the text. A clause added above needs its binding here.
    q.prepara(sql);
    q.param(QStringLiteral("cdPessoa_1"), f.cdFornecedor);
    if (!pedido.isEmpty())
        q.param(QStringLiteral("nrLancto"), pedido.toLongLong());
    for (int i = 0; i < codigos.size(); ++i)
        q.param(QStringLiteral("cod") + QString::number(i), codigos[i]);
    if (porTexto)
        porTexto->vincula(q);
    else
        q.param(QStringLiteral("CONSULTA"), texto + QLatin1Char('%'));
    return true;
}

// The result starts as Excluida, so a query without a row needs no further test. The supplier is
// part of the condition, not just the order.
LinhaPedidoAtual LeLinhaPedido(const QSqlDatabase& db, int nrLancto, int item, int cdProduto, int cdFornecedor)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT L.dsFlag, I.nrQtd, I.nrQtdChegada, I.vlUnitario, I.nrIpi, I.nrIcms "
                                          "FROM PedidoCompra L INNER JOIN ItePedComp I ON I.nrLancto = L.nrLancto "
                                          "INNER JOIN Produto T ON T.cdProduto = I.cdProduto "
                                          "WHERE L.nrLancto = :nrLancto AND I.cdIteLcto = :item AND I.cdProduto = :cdProduto "
                                          "AND L.cdPessoa_1 = :cdPessoa_1"));
    q.executa({{"nrLancto", nrLancto}, {"item", item}, {"cdProduto", cdProduto}, {"cdPessoa_1", cdFornecedor}});
    LinhaPedidoAtual l;
    if (!q.proxima())
        return l;
    // A flag other than "N" counts as closed, whatever its value.
    l.estado = q.valor(0).toString() == QLatin1String("N") ? LinhaPedidoAtual::Aberta : LinhaPedidoAtual::PedidoEncerrado;
    l.qtdPedida = q.valor(1).toDouble();
    l.qtdChegada = q.valor(2).toDouble();
    l.preco = q.valor(3).toDouble();
    l.ipi = q.valor(4).toDouble();
    l.icms = q.valor(5).toDouble();
    return l;
}

QString MensagemLinhaPedido(LinhaPedidoAtual::Estado estado, int nrLancto)
{
    // Whatever is not PedidoEncerrado gets the deletion text, so ask for a message after Aberta
    // has been ruled out.
    return estado == LinhaPedidoAtual::PedidoEncerrado
        ? QStringLiteral("O pedido de compra %1 foi encerrado por outra estação. A lista foi atualizada.").arg(nrLancto)
        : QStringLiteral("O item do pedido de compra %1 foi excluído por outra estação. A lista foi atualizada.").arg(nrLancto);
}

// Negative values also fall back: -1, 0 and 6 give 2, while 1 to 5 pass unchanged.
int CasasPrecoConsulta(int configurado) { return configurado <= 0 || configurado > 5 ? 2 : configurado; }

// The difference is not held at zero: ordered 10 and arrived 12 gives a pending quantity of -2.
QString QtdPendente(double pedida, double chegada) { return zv::casas::formataQtd(pedida - chegada, false); }

} // namespace zv::recebimento
