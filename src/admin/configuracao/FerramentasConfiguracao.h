#pragma once
#include <QString>
#include <QWidget>
#include <optional>

// The maintenance tools of the configuration form: the database view and the script run, the
// workstation INI key editor, the certificate choice and the technician's unlock.
namespace zv::admin {

// Panel "Atualizador de versão" (PnlAtualizacao), built whole: database view and script run.
QWidget* criaPainelAtualizacao(QWidget* pai);
// Panel PnlChavesQuillon: edits one key of the workstation's Quillon.ini.
QWidget* criaPainelChavesQuillon(QWidget* pai);

// The certificate chosen to sign NF-e: its subject name and serial number.
struct CertificadoEscolhido {
    QString nome;
    QString numeroSerie;
};
// Lets the user choose the certificate; none when cancelled.
std::optional<CertificadoEscolhido> EscolherCertificado(QWidget* pai);

// The technician's password that unlocks the NF-e and NFS-e fields: true when `digitada` matches
// the configured one. Every try is logged (never the password).
bool confereSenhaTecnico(const QString& digitada);

} // namespace zv::admin
