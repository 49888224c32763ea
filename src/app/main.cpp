#include "admin/RegistroAdmin.h"
#include "domain/RegistroDominio.h"
#include "people/RegistroPessoas.h"
#include "products/RegistroProdutos.h"
#include "frame/shell/Inicio.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/MudancasSistema.h"
#include "frame/shell/PedeSenha.h"
#include "platform/ui/Guarda.h"

#include <QApplication>

int main(int argc, char** argv)
{
    zv::Aplicacao app(argc, argv);
    QApplication::setApplicationVersion(QStringLiteral(ZV_VERSAO));
    // Each subsystem plugs its part of the start-up in here.
    registraMenu(Inicio::etapas());
    registraLogin(Inicio::etapas());
    registraMudancasSistema();
    zv::dominio::registraGanchos();
    zv::admin::registraTelas();
    zv::cadprodutos::registraTelas();
    zv::cadastros::registraTelas();
    if (!Inicio::inicia()) {
        Inicio::encerra();
        return 1;
    }
    const int r = app.exec();
    Inicio::encerra();
    return r;
}
