#include "admin/RegistroAdmin.h"
#include "aftersale/RegistroPosVenda.h"
#include "cash/RegistroCaixa.h"
#include "domain/RegistroDominio.h"
#include "fiscal/RegistroFiscal.h"
#include "payables/RegistroPagar.h"
#include "people/RegistroPessoas.h"
#include "products/RegistroProdutos.h"
#include "purchasing/RegistroCompras.h"
#include "makerlink/RegistroMakerlink.h"
#include "makerlink/atualizacao/VersaoPrograma.h"
#include "receipt/RegistroRecebimento.h"
#include "receivables/RegistroReceber.h"
#include "reports/finance/RegistroRelFinanceiro.h"
#include "reports/sales/RegistroRelVendas.h"
#include "pricing/RegistroPrecos.h"
#include "sales/RegistroVendas.h"
#include "slips/RegistroBoletos.h"
#include "stock/RegistroEstoque.h"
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
    // Each subsystem plugs its part in once the login window is on the screen, before the database
    // opens.
    const auto registraSubsistemas = [] {
        zv::dominio::registraGanchos();
        zv::admin::registraTelas();
        zv::cadprodutos::registraTelas();
        zv::cadastros::registraTelas();
        zv::vendas::registraTelas();
        zv::caixa::registraTelas();
        zv::receber::registraTelas();
        zv::boletos::registraTelas();
        zv::pagar::registraTelas();
        zv::recebimento::registraTelas();
        zv::fiscal::registraTelas();
        zv::posvenda::registraTelas();
        zv::relvendas::registraTelas();
        zv::precos::registraTelas();
        zv::compras::registraTelas();
        zv::estoque::registraTelas();
        zv::relfinanceiro::registraTelas();
        zv::makerlink::registraTelas();
    };
    if (!Inicio::inicia(registraSubsistemas)) {
        Inicio::encerra();
        return 1;
    }
    const int r = app.exec();
    Inicio::encerra();
    return r;
}
