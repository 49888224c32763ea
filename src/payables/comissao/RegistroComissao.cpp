/*
 * Puts the commission screen's factory in the screen registry, once, and keeps a pointer to the
 * latest screen built, through which its page 4 dates can be read.
 */
#include "payables/comissao/RegistroComissao.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/comissao/ImpComissao.h"

#include <QDateEdit>

QPointer<TFrmImpComissao> FrmImpComissao;

namespace zv::pagar {

void registraComissao()
{
    if (TemTela(QStringLiteral("MiComissoes")))
        return;
    registraTela(QStringLiteral("MiComissoes"), [](QWidget* pai) {
        auto* tela = new TFrmImpComissao(pai);
        FrmImpComissao = tela;
        return tela;
    });
}

bool periodoPaginaVendedor(QDate& inicio, QDate& fim)
{
    // The pointer clears itself when the screen is destroyed; on false both dates stay untouched.
    if (!FrmImpComissao || !FrmImpComissao->DtInicial3 || !FrmImpComissao->DtFinal3)
        return false;
    inicio = FrmImpComissao->DtInicial3->date();
    fim = FrmImpComissao->DtFinal3->date();
    return true;
}

} // namespace zv::pagar
