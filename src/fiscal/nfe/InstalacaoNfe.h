#pragma once
#include "platform/nfe/ComponenteNfe.h"

#include <QString>
#include <memory>

// How this workstation runs the program's NF-e and NFS-e component: the certificate folder, the
// passwords of its certificates kept encrypted with the installation key, the authorities' chain
// and the addresses a workstation may override (Quillon.ini).
namespace zv::fiscal {

// Quillon.ini [NFe] PastaCertificados, else the folder "Certificados" beside the executable.
QString pastaCertificados();
// The key of a certificate file's password in Quillon.ini [Seguranca].
QString chaveSenhaCertificado(const QString& arquivo);
// The component's settings as read now.
std::shared_ptr<const zv::nfe::ConfiguracaoComponente> configuracaoComponente();
// Installs the component as the program's NF-e and NFS-e implementation.
void instalaComponenteNfe();

} // namespace zv::fiscal
