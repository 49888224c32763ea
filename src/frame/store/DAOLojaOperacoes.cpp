// Event-log writer, server clock texts and the small database operations of the store settings.
#include "frame/store/DAOLoja.h"

#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

namespace {

// The kinds of launch a goods receipt may have.
const QString EspeciesEntrada = QStringLiteral("('C', 'D', 'G', 'P', 'Y', 'O', '1', '2', 'Q')");

} // namespace

void TDAOLoja::SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                               zv::Currency vlvalor, int cdUsuario, const QString& cdOpcao)
{
    const QSqlDatabase db = conexao();
    // Two server reads, the time first.
    const QString hora = zv::db::Relogio::horaServidor(db);
    const QDate data = zv::db::Relogio::agoraServidor(db).date();
    LogEventos::grava(db, dsEvento, QDateTime(data, QTime(0, 0)), hora, dsLancamento, dsDocumento, vlvalor, cdUsuario,
                      cdOpcao, QString(), 50);
}

QString TDAOLoja::vdata_banco()
{
    return zv::db::Relogio::agoraServidor(conexao()).date().toString(QStringLiteral("dd/MM/yyyy"));
}

QString TDAOLoja::vHora_banco() { return zv::db::Relogio::horaServidor(conexao()); }

QString TDAOLoja::vData_Hora_banco()
{
    return zv::db::Relogio::agoraServidor(conexao()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void TDAOLoja::EstornaQtdChegouPedidoCompra(const QString& dsLancamento)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    const QVariant pedido = zv::db::escalar(
        db,
        QStringLiteral("SELECT nrPedidoCompra FROM Lancto WHERE dsLancamento = :dsLancamento AND dsStatus IN %1")
            .arg(EspeciesEntrada),
        {{"dsLancamento", dsLancamento}});
    const int nrPedido = pedido.isNull() ? 0 : pedido.toInt();
    if (nrPedido <= 0)
        return; // not a goods receipt, or one without a purchase order
    zv::db::Consulta itens(db, QStringLiteral("SELECT cdProduto, nrQtd FROM IteLcto WHERE dsLancamento = :dsLancamento "
                                              "AND dsStatus IN %1")
                                   .arg(EspeciesEntrada));
    itens.executa({{"dsLancamento", dsLancamento}});
    QList<QPair<int, double>> lista;
    while (itens.proxima())
        lista.append({itens.valor(0).toInt(), itens.valor(1).toDouble()});
    zv::db::Consulta baixa(db, QStringLiteral("UPDATE ItePedComp SET nrQtdChegada = nrQtdChegada - :qtd "
                                              "WHERE nrLancto = :nrPedidoCompra AND cdProduto = :cdProduto"));
    for (const auto& [produto, quantidade] : lista)
        baixa.executa({{"qtd", quantidade}, {"nrPedidoCompra", nrPedido}, {"cdProduto", produto}});
    zv::db::executa(db, QStringLiteral("UPDATE PedidoCompra SET dsFlag = 'N' WHERE nrLancto = :nrPedidoCompra"),
                    {{"nrPedidoCompra", nrPedido}});
    t.confirma();
}

bool TDAOLoja::isNumeroPedidoUtilizado(const QString& lancto)
{
    return zv::db::escalar(conexao(),
                           QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :LANCTO AND dsStatus = 'F'"),
                           {{"LANCTO", lancto}})
               .toInt()
        > 0;
}
