/*
 * Sets up what quotation pages share: parent widget, screen reference and optional objectName.
 */
#include "purchasing/cotacao/paginas/PaginaCotacao.h"

namespace zv::compras {

PaginaCotacao::PaginaCotacao(TelaCotacao& tela, QWidget* pai, const char* nome)
    : QWidget(pai)
    , tela(tela)
{
    // PaginaResultado passes null and stays unnamed.
    if (nome)
        setObjectName(QString::fromLatin1(nome));
}

} // namespace zv::compras
