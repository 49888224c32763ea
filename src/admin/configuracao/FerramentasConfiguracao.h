#pragma once
#include "admin/configuracao/BancoFerramentas.h"

#include <QSqlDatabase>
#include <QString>
#include <QWidget>

class QPlainTextEdit;
class TLimiteTentativas;
#include <functional>
#include <optional>

// The maintenance tools of the configuration form: the database view and the script run, the
// workstation INI key editor, the certificate choice and the technician's unlock.
namespace zv::admin {

// Panel "Atualizador de versão" (PnlAtualizacao), built whole: database view and script run.
// Running a script needs the right TagScriptSQL (mode "V") besides the form's own; each run is
// written to the event log (option "14") and the whole script to ScriptsSQL.log in the program
// folder.
QWidget* criaPainelAtualizacao(QWidget* pai);
// Panel PnlChavesQuillon: edits one key of the workstation's Quillon.ini (the form's own right
// opened it). The section [Seguranca] (the key of the stored passwords,
// the technician's hash) is shown masked and cannot be written from here.
QWidget* criaPainelChavesQuillon(QWidget* pai);

// The right that runs SQL scripts on the database (a sub-right of 52 the program adds).
inline constexpr int TagScriptSQL = 62;

// The certificate chosen to sign NF-e: its subject name and serial number.
struct CertificadoEscolhido {
    QString nome;
    QString numeroSerie;
};
// Lets the user choose the certificate file (PKCS#12 asks its password); none when cancelled.
// Throws zv::Erro when the file cannot be read or the password is wrong.
std::optional<CertificadoEscolhido> EscolherCertificado(QWidget* pai);

// A hidden memo of 561 × 429 on `formulario` holding the release notes, answered to the caller.
QPlainTextEdit* retornarHistoricoDeAlteracoes(QWidget* formulario);

// The technician's password that unlocks the NF-e and NFS-e fields: true when `digitada`
// (compared upper-cased) matches the configured one: an Argon2id hash in Quillon.ini
// [Seguranca] SenhaTecnico, created with the maker's default password when absent. Every try
// with a text is logged (option "13", never the password); an empty text is no try. Refusals count
// in limiteSenhaTecnico(): while the wait they impose runs, nothing is checked and the answer is false.
bool confereSenhaTecnico(const QString& digitada);
// The refusals of the technician's password in this program run, and their wait (the supervisor
// release's rule, counted apart from it).
TLimiteTentativas& limiteSenhaTecnico();

// What the database view shows of a ConfSQL.ini: database, server and role.
struct VisaoBanco {
    QString banco;
    QString servidor;
    bool lido = false; // false: the file, its key or the connection string could not be read
};
// Reads ConfSQL.ini ([BD] Path, encrypted or in the old scrambled form) at `caminho`; never
// answers the string itself.
VisaoBanco CarregaConfSQL(const QString& caminho);

// Dialogs the tools open, replaceable (tests). An empty function restores the real dialog.
// The file choice gets the title, the filter and the file chosen before; answers the file or
// empty when cancelled.
using EscolheArquivo = std::function<QString(QWidget* pai, const QString& titulo, const QString& filtro, const QString& anterior)>;
void defineEscolheArquivo(EscolheArquivo f);
// The certificate password; none when cancelled.
using PedeSenhaCertificado = std::function<std::optional<QString>(QWidget* pai)>;
void definePedeSenhaCertificado(PedeSenhaCertificado f);

} // namespace zv::admin
