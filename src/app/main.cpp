#include "RegistroSubsistemas.h"

#include "makerlink/atualizacao/VersaoPrograma.h"
#include "frame/shell/Inicio.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/PedeSenha.h"
#include "platform/ui/AquecimentoFontes.h"
#include "platform/ui/Guarda.h"

#include <QApplication>

// The version, also marked in the program file's bytes, where the self-update of the other
// workstations reads it under the maker's signature.
[[gnu::used]] static const char VersaoMarcada[] = ZV_MARCA_VERSAO ZV_VERSAO;

int main(int argc, char** argv)
{
    // The system's font configuration is read while the application connects to the window system.
    zv::fontes::preparaConfiguracao();
    zv::Aplicacao app(argc, argv);
    QApplication::setApplicationVersion(QString::fromLatin1(VersaoMarcada + sizeof(ZV_MARCA_VERSAO) - 1));
    // The main menu and the login window plug into the start-up first.
    registraMenu(Inicio::etapas());
    registraLogin(Inicio::etapas());
    if (!Inicio::inicia(registraSubsistemas)) {
        Inicio::encerra();
        return 1;
    }
    const int r = app.exec();
    Inicio::encerra();
    return r;
}
