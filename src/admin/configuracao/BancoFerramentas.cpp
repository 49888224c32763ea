/*
 * Runs maintenance scripts on the current connection and answers small questions about the
 * workstation and the stored invoices. rodaScript splits the script, logs the run, saves the text
 * through guardaScript and only then executes, so both records are made before the first command.
 * Both carry the current login, and the saved text also carries the station name.
 */
#include "admin/configuracao/BancoFerramentas.h"

#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/ArquivoPrivado.h"
#include "platform/core/Erro.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Script.h"
#include "platform/http/EnderecosLocais.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>

namespace zv::admin {

namespace {

// The whole script, kept beside the program for the record of who changed the database.
void guardaScript(const QString& script)
{
    // Readable by its owner only from its first byte: scripts may hold data and passwords.
    QFile f(zv::pastas::arquivo(QStringLiteral("ScriptsSQL.log")));
    if (!zv::privado::abre(f, QIODevice::WriteOnly | QIODevice::Append))
        throw zv::Erro(QStringLiteral("Não foi possível registrar o script em ScriptsSQL.log."));
    const QString cabecalho = QStringLiteral("%1 %2 | usuário %3 (%4) | %5\r\n")
                                  .arg(LogEventos::DataExecucao().toString(QStringLiteral("dd/MM/yyyy")),
                                       LogEventos::HoraServidor(), EstadoLogin().cdUsuario, EstadoLogin().nmUsuario,
                                       NomeEstacao());
    // Line ends are reduced to LF and then widened to CRLF; widening alone would turn an existing
    // CRLF into CR CR LF.
    QString corpo = script;
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    f.write((cabecalho + corpo + QStringLiteral("\r\n") + QString(84, QLatin1Char('-')) + QStringLiteral("\r\n")).toUtf8());
    f.close();
}

} // namespace

void rodaScript(const QString& script)
{
    const QSqlDatabase db = ConexaoAtual();
    const QStringList comandos = zv::db::divideScript(script, zv::db::motor(db));
    LogEventos::registra(QStringLiteral("Script SQL executado na configuração: %1 comando(s)").arg(comandos.size()),
                         QString(), QString(), zv::Currency(), EstadoLogin().codigoUsuario(), QStringLiteral("14"),
                         QString(), db);
    // If the file cannot be opened this throws, and no command of the script runs.
    guardaScript(script);
    for (qsizetype i = 0; i < comandos.size(); ++i) {
        try {
            zv::db::executa(db, comandos.at(i));
        } catch (const zv::Erro& e) {
            // i counts from zero: a failure at i = 2 of 5 reads as command 3 of 5, with two
            // already run. The message goes in last, so a %1 inside it is not taken for a
            // placeholder.
            throw zv::Erro(QStringLiteral("O script parou no comando %1 de %2. %3").arg(i + 1).arg(comandos.size()).arg(e.mensagem()),
                           e.detalhe());
        }
    }
}

QString NomeEstacao() { return QSysInfo::machineHostName().left(15); }

QString EnderecoIP()
{
    QString ultimo;
    QString ultimoLocal;
    // Each address replaces the previous one of its kind: a loopback followed by A and B leaves B.
    for (const zv::rede::EnderecoLocal& a : zv::rede::enderecosIPv4())
        (a.loopback ? ultimoLocal : ultimo) = a.ip;
    return ultimo.isEmpty() ? ultimoLocal : ultimo;
}

bool ExisteNFCeOffline(const QSqlDatabase& db)
{
    // The server's clock sets the window, so a wrong date on the workstation does not move it.
    const QDateTime limite = zv::db::Relogio::agoraServidor(db).addDays(-120);
    return zv::db::escalar(db,
                           QStringLiteral("SELECT dsLancamento FROM xml_emitidos WHERE dsModelo = '65' AND nrProtocolo IS NULL "
                                          "AND arquivo IS NOT NULL AND dtemissao >= :limite AND NRCOD_SIT <> 5 LIMIT 1"),
                           {{"limite", limite}})
        .isValid();
}

} // namespace zv::admin
