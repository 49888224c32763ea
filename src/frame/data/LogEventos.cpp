/*
 * Writes the event log and answers questions from it. registra adds the date and time and calls
 * salva, which fixes the cut of the event text and calls grava, the one that holds the INSERT. No
 * transaction is opened on this path, so an event written on a connection with open work is
 * committed or undone with that work. The key that grava returns can then go to nomeiaDocumento.
 */
#include "frame/data/LogEventos.h"
#include "platform/db/Transacao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "frame/util/FuncoesTexto.h"

#include <array>

namespace LogEventos {

QString nomeOpcao(int codigo)
{
    // A name's position is its code less one: 24 reads index 23, BACKUP DO SISTEMA. Stored rows
    // hold the code and not the name, so changing the order would rename past events.
    static const std::array<const char*, QuantidadeOpcoes> nomes = {
        "CADASTRO", "ENTRADA", "CONTAS A RECEBER", "CONTAS A PAGAR", "PEDIDO DE COMPRA",
        "COTAÇÃO DE PREÇOS", "PARÂMETRO", "EMISSÃO DE NOTAS FISCAIS", "CANCELAMENTOS",
        "REFORMULAÇÃO DE PEDIDOS", "REFORMULAÇÃO DO FINANCEIROS ", "CAIXAS", "SENHA", "UTILITARIOS",
        "SAIDAS", "PRE-VENDAS", "MÓDULO DEVOLUÇÃO E GARANTIA", "LIBERAÇÃO DE VENDAS", "AJUSTE DE ESTOQUE",
        "CONFERENCIA DE PRODUTOS", "OUTROS", "ALTERAÇÕES PELO VORN_FISCAL", "ORDEM DE SERVIÇO",
        "BACKUP DO SISTEMA", "IMPRESSÃO / REIMPRESSÃO DE RECIBO",
        "ALTERAÇÃO DE PREÇO DE PRODUTO (IMPORTAÇÃO DE TABELA DO FABRICANTE)",
        "INCLUSÃO DE VASILHAME NO MOMENTO DA VENDA", "INCLUSÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME",
        "ALTERAÇÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME",
        "EXCLUSÃO DE VASILHAME NA TELA DE CADASTRO DE VASILHAME",
        "EXCLUSÃO DE VASILHAME NA TELA DE CANCELAMENTO DE VENDA",
        "ALTERAÇÃO DE QUANTIDADE DE VASILHAMES NA REFORMULAÇÃO DE PEDIDO", "ENTREGA DE MERCADORIAS",
    };
    if (codigo < 1 || codigo > QuantidadeOpcoes)
        return {};
    return QString::fromUtf8(nomes[codigo - 1]);
}

int grava(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
          const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlValor, int cdUsuario,
          const QString& cdOpcao, const QString& dadosAlteracao, int corteEvento)
{
    zv::db::Consulta q(db,
        QStringLiteral("INSERT INTO LogEventos (dtEvento, hrEvento, dsEvento, dsLancamento, dsDocumento, vlValor, "
                       "cdUsuario, cdOpcao, DadosAlteracao) VALUES (:dtEvento, :hrEvento, :dsEvento, :dsLancamento, "
                       ":dsDocumento, :vlValor, :cdUsuario, :cdOpcao, :DadosAlteracao) RETURNING cdSequencial"));
    // Only the day of dtEvento is bound, the time being in hrEvento; an invalid moment goes as a
    // null of date type.
    q.executa({
        {"dtEvento", dtEvento.isValid() ? QVariant(dtEvento.date()) : QVariant(QMetaType(QMetaType::QDate))},
        {"hrEvento", hrEvento},
        {"dsEvento", cortaCaracteres(dsEvento, corteEvento)},
        {"dsLancamento", cortaCaracteres(dsLancamento, 12)},
        {"dsDocumento", cortaCaracteres(dsDocumento, 12)},
        {"vlValor", vlValor.paraVariant()},
        {"cdUsuario", cdUsuario},
        {"cdOpcao", cdOpcao},
        {"DadosAlteracao", dadosAlteracao},
    });
    // RETURNING makes the INSERT answer a row with the generated key; without that row there is no
    // key to give back, so it throws.
    if (!q.proxima())
        throw zv::Erro(QStringLiteral("O registro do log de eventos não devolveu sua chave."));
    return q.valor(0).toInt();
}

int salva(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento, const QString& dsLancamento,
          const QString& dsDocumento, zv::Currency vlValor, int cdUsuario, const QString& cdOpcao,
          const QString& dadosAlteracao, const QSqlDatabase& db)
{
    return grava(db, dsEvento, dtEvento, hrEvento, dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                 dadosAlteracao, 100);
}

int registra(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlValor,
             int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao, const QSqlDatabase& db)
{
    // The date is the run date, and the time is asked of the server through `db`, the connection
    // the row is written on.
    return salva(dsEvento, DataExecucao(), HoraServidor(db), dsLancamento, dsDocumento, vlValor, cdUsuario, cdOpcao,
                 dadosAlteracao, db);
}

void nomeiaDocumento(const QSqlDatabase& db, const QString& documento, int cdSequencial)
{
    // The key is captured by value because the test may run after this function has returned, and
    // it queries the session it receives, not `db`.
    zv::db::nomeiaDocumento(db, documento, [cdSequencial](const QSqlDatabase& nova) {
        return zv::db::escalar(nova, QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdSequencial = :cd"),
                               {{"cd", cdSequencial}})
                   .toInt() > 0;
    });
}

QDateTime DataExecucao() { return QDateTime(zv::db::Relogio::dataExecucao(), QTime(0, 0)); }

QString HoraServidor(const QSqlDatabase& db) { return zv::db::Relogio::horaServidor(db); }

QVariant ultimoBackup(const QSqlDatabase& db)
{
    // cdOpcao is text, hence the quoted '24'. MAX over no matching row gives null.
    return zv::db::escalar(db, QStringLiteral("SELECT MAX(dtEvento) FROM LogEventos WHERE cdOpcao = '24'"));
}

} // namespace LogEventos
