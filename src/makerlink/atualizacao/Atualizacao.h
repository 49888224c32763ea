#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>

// Keeps the executables of a store's workstations level through table ProgramasQuillon: the first
// workstation running a version with no stored copy publishes its file, one running a newer
// version replaces the stored copy, one running an older version installs the stored copy beside
// itself (effective at the next start). Only files signed by the maker travel: the running file is
// published only when its detached signature (the file `<executable>.assinatura`) verifies, and a
// stored copy is installed only when its stored signature does, both with the workstation's key,
// and when the version marked inside the signed file (versaoNoArquivo) is the stored version text
// and newer than this workstation's: the text beside the bytes alone cannot make a workstation take
// an older file. A copy installed during a run counts as this workstation's version for the rest
// of the run, so it is installed once.
namespace zv::makerlink {

// What one pass works with.
struct AmbienteAtualizacao {
    QString caminhoExecutavel; // the running program file
    QString versao;            // its version, four whole numbers joined by "."
    QByteArray chavePublica;   // the verifying key (DER); empty: self-update off
    int cdSistema = 1;         // this program's code in ProgramasQuillon
    QString nomePrograma = QStringLiteral("Vorn");
};

enum class ResultadoAtualizacao {
    Desligada,      // no key set on this workstation
    Publicada,      // the running file was stored (first copy, or newer than the stored one)
    TrocaDesligada, // the store switched the exchange off (Flag)
    Igual,          // same version stored and running
    Instalada,      // the stored copy replaced the program file
    Recusada,       // a signature or the file's own version did not check: nothing written (logged)
    FalhaGravacao,  // the new file could not be put in place: the running file kept (logged)
};

class TAtualizacao {
public:
    // One pass over `db`. A statement failing, the program file unreadable or a version text
    // that is not four whole numbers throws (zv::Erro); nothing is written then.
    static ResultadoAtualizacao executa(const QSqlDatabase& db, const AmbienteAtualizacao& ambiente);

    // Puts `bytes` in place of the program file: written whole to a temporary file beside it, then
    // the running file moved to the old-copy name (OLD_<programa>, an earlier one deleted) and the
    // temporary file renamed to the program's name. Any failure leaves the running file where and
    // as it was. False on failure, with the reason in `erro`.
    static bool substituiExecutavel(const QString& caminho, const QByteArray& bytes, const QString& nomePrograma,
                                    QString* erro);

    // Where the detached signature of a program file lies.
    static QString caminhoAssinatura(const QString& caminhoExecutavel);
    // The old-copy name of a program file: OLD_<programa> beside it, with the file's extension.
    static QString caminhoCopiaAntiga(const QString& caminhoExecutavel, const QString& nomePrograma);
};

// The tick of the data module's timer: starts one pass on a worker thread over the data module's
// second connection, unless a pass is still running (that tick is skipped) or no key is set.
// The pass's outcome is shown on the main thread (installed, or the failure message); an error is
// logged, and the next tick runs a new pass whatever happened. True when a pass was started.
bool disparaAtualizacao(const AmbienteAtualizacao& ambiente);
// Whether a pass is running.
bool atualizacaoEmAndamento();
// The running program's environment: its file, its compiled-in version, the workstation's key.
AmbienteAtualizacao ambienteAtual();

} // namespace zv::makerlink
