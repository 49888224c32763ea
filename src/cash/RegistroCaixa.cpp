/*
 * Ties the screens of the cash library to the text keys the frame's registry knows them by, each
 * as a function that builds the form only when it is called with a parent widget.
 */
#include "cash/RegistroCaixa.h"

#include "cash/caixa/FrmCaixa.h"
#include "cash/bancos/CdBancos.h"
#include "cash/bancos/CdCCorrente.h"
#include "cash/cartoes/CdCartao.h"
#include "cash/cartoes/cdAdmCartao.h"
#include "cash/cheques/CdCheque.h"
#include "cash/cheques/ImpressaoCheques.h"
#include "cash/impcheque/ImpChe.h"
#include "cash/movimento/MiBancoConta.h"
#include "cash/resumos/FrmResumoCaixa.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::caixa {

void registraTelas()
{
    registraTela(QStringLiteral("MiCaixa"), [](QWidget* pai) { return new TFrmCaixa(pai); });
    registraTela(QStringLiteral("MiBancos"), [](QWidget* pai) { return new TFrmCdBancos(pai); });
    registraTela(QStringLiteral("MiContas"), [](QWidget* pai) { return new TFrmCdCCorrente(pai); });
    registraTela(QStringLiteral("MiCartao"), [](QWidget* pai) { return new TFrmCdCartao(pai); });
    registraTela(QStringLiteral("MiAdmCartao"), [](QWidget* pai) { return new TFrmAdmCartao(pai); });
    registraTela(QStringLiteral("MiControle"), [](QWidget* pai) { return new TFrmMiBancoConta(pai); });
    registraTela(QStringLiteral("ResumoCaixa1"), [](QWidget* pai) { return new TFrmResumoCaixa(pai); });
    registraTela(QStringLiteral("MiCheque"), [](QWidget* pai) { return new TFrmCdCheque(pai); });
    // The hook is reached through the class and not through a form, so this one assignment serves
    // all cheque screens: whichever form invokes it is passed to imprimeCheques. Assigning it
    // again elsewhere would replace this function.
    TFrmCdCheque::impressao() = [](TFrmCdCheque& tela) { imprimeCheques(tela); };
    registraTela(QStringLiteral("MiImpChe"), [](QWidget* pai) { return new TFrmImpChe(pai); });
}

} // namespace zv::caixa
