#pragma once
#include "platform/nfe/Autorizadores.h"

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What the installation gives the NF-e and NFS-e component: the workstation's certificate folder,
// the secret store of the certificates' passwords, the addresses and the time-out.
namespace zv::nfe {

struct ConfiguracaoComponente {
    QString pastaCertificados;
    // The stored password of a certificate file (empty: none), and its keeping once it opened the file.
    std::function<QString(const QString& arquivo)> senhaCertificado;
    std::function<void(const QString& arquivo, const QString& senha)> guardaSenhaCertificado;
    // Asks the password of a file the chooser could not read; none when the user gives up.
    std::function<std::optional<QString>(QWidget* pai, const QString& arquivo)> pedeSenha;
    // The address of an NF-e service; an empty answer (or no function) takes the public table.
    std::function<QString(ServicoNfe, const QString& autorizador, int ambiente)> endereco;
    // The national NFS-e API's base address per environment; empty: the public one.
    std::function<QString(int ambiente)> enderecoNfseNacional;
    QString cadeiaCA;           // PEM file of the authorities to trust; empty: the system's
    int segundosPadrao = 30;    // when the configuration gives no time-out
    QString versaoAplicativo;   // verAplic of the NFS-e event
};

} // namespace zv::nfe
