#include "RegistroAdmin.h"
#include "RegistroDominio.h"
#include "RegistroPessoas.h"
#include "RegistroProdutos.h"
#include "shell/Inicio.h"
#include "shell/MenuPrincipal.h"
#include "shell/MudancasSistema.h"
#include "shell/PedeSenha.h"
#include "ui/Guarda.h"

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
