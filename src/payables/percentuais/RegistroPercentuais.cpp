/*
 * Ties the menu item miPercentuaisComissao to a function that builds its screen, unless the item
 * already has one.
 */
#include "payables/percentuais/RegistroPercentuais.h"

#include "frame/shell/RegistroTelas.h"
#include "payables/percentuais/CdPercentuaisComissao.h"

namespace zv::pagar {

void registraPercentuais()
{
    const QString item = QStringLiteral("miPercentuaisComissao");
    if (!TemTela(item))
        registraTela(item, [](QWidget* pai) { return new TfrmCdPercentuaisComissao(pai); });
}

} // namespace zv::pagar
