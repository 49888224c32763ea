// Event-log writer and server clock texts of the store settings.
#include "frame/store/DAOLoja.h"

#include "frame/data/LogEventos.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"

void TDAOLoja::SalvaLogEventos(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento,
                               zv::Currency vlvalor, int cdUsuario, const QString& cdOpcao)
{
    const QSqlDatabase db = conexao();
    // Two server reads, the time first.
    const QString hora = zv::db::Relogio::horaServidor(db);
    const QDate data = zv::db::Relogio::agoraServidor(db).date();
    // The date goes in with midnight as its time of day, and the hour travels apart as the text
    // read above.
    LogEventos::grava(db, dsEvento, QDateTime(data, QTime(0, 0)), hora, dsLancamento, dsDocumento, vlvalor, cdUsuario,
                      cdOpcao, QString(), 50);
}

QString TDAOLoja::vdata_banco()
{
    // Capital MM is the month; mm would give minutes.
    return zv::db::Relogio::agoraServidor(conexao()).date().toString(QStringLiteral("dd/MM/yyyy"));
}

// No format is applied here: the text is the one horaServidor() answers.
QString TDAOLoja::vHora_banco() { return zv::db::Relogio::horaServidor(conexao()); }

QString TDAOLoja::vData_Hora_banco()
{
    // HH is the 24-hour clock, so five past three in the afternoon starts with 15:05.
    return zv::db::Relogio::agoraServidor(conexao()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
