#pragma once
#include "platform/core/Currency.h"
#include "frame/data/Conexoes.h"

#include <QDateTime>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

// A pending event-log record that a screen fills and later hands to the writer.
class TLogEvento {
public:
    QString cdOpcao;
    int cdUsuario = 0;
    QString dsDocumento;
    QString dsEvento;
    QString dsLancamento;
    QDateTime dtEvento;
    QString hrEvento;
    zv::Currency vlValor;

    void setcdOpcao(const QString& v) { cdOpcao = v; }
    void setcdUsuario(int v) { cdUsuario = v; }
    void setdsDocumento(const QString& v) { dsDocumento = v; }
    void setdsEvento(const QString& v) { dsEvento = v; }
    void setdsLancamento(const QString& v) { dsLancamento = v; }
    void setdtEvento(const QDateTime& v) { dtEvento = v; }
    void sethrEvento(const QString& v) { hrEvento = v; }
    void setvlValor(zv::Currency v) { vlValor = v; }
};

namespace LogEventos {

// Names of the 33 event option codes (1 to 33) as the event-log viewer lists them; empty otherwise.
QString nomeOpcao(int codigo);
constexpr int QuantidadeOpcoes = 33;

// Writes one LogEventos row on the given connection, joining whatever transaction is open there,
// and answers the new row's key. The event text is cut to `corteEvento` characters, the launch
// and document numbers to 12. Database errors reach the caller.
int grava(const QSqlDatabase& db, const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento,
          const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlValor, int cdUsuario,
          const QString& cdOpcao, const QString& dadosAlteracao, int corteEvento);

// The screens' writer: `grava` with the event text cut to 100 characters, on the calling thread's
// connection unless one is named.
int salva(const QString& dsEvento, const QDateTime& dtEvento, const QString& hrEvento, const QString& dsLancamento,
          const QString& dsDocumento, zv::Currency vlValor, int cdUsuario, const QString& cdOpcao,
          const QString& dadosAlteracao, const QSqlDatabase& db = ConexaoAtual());

// `salva` stamped with the run date (the server's date read once at start) and the server's time.
int registra(const QString& dsEvento, const QString& dsLancamento, const QString& dsDocumento, zv::Currency vlValor,
             int cdUsuario, const QString& cdOpcao, const QString& dadosAlteracao,
             const QSqlDatabase& db = ConexaoAtual());

// Names the document the open transaction writes ("o recibo 12") by the event row `cdSequencial` it
// wrote inside it: after a COMMIT whose answer was lost, that row's presence on a new session tells
// whether the whole was committed (zv::db::nomeiaDocumento).
void nomeiaDocumento(const QSqlDatabase& db, const QString& documento, int cdSequencial);

// The run date as a moment at midnight, and the server's time "hh:mm:ss".
QDateTime DataExecucao();
QString HoraServidor(const QSqlDatabase& db = ConexaoAtual());

// The moment of the last server backup logged (option 24); null when none was.
QVariant ultimoBackup(const QSqlDatabase& db);

} // namespace LogEventos
