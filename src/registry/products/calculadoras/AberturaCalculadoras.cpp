/*
 * Lets a "*" typed in a receipt field open a calculator over the current entry line, and passes
 * other keys to the numeric filter.
 */
#include "products/calculadoras/AberturaCalculadoras.h"
#include "products/calculadoras/CalculaMargem.h"
#include "products/calculadoras/Calcula_Und.h"

#include "frame/util/FiltrosTecla.h"

namespace zv::cadprodutos {

void EdtPCompraKeyPress(EntradaCalculo& entrada, QChar& tecla)
{
    if (tecla == QLatin1Char('*')) {
        TFrmCalcula_Und dialogo(entrada);
        dialogo.exec();
        // A zeroed key stops the "*" from reaching the field after the dialog closes.
        tecla = QChar(0);
        return;
    }
    SoNumeroKeyPress(tecla);
}

void EdtMargemKeyPress(EntradaCalculo& entrada, QChar& tecla)
{
    // For other entry types the "*" falls through to the numeric filter.
    if (tecla == QLatin1Char('*') && AbreCalculoMargem(entrada.tipoEntrada())) {
        TFrmCalculaMargem dialogo(entrada, ConfiguracaoCalculo::daSessao());
        dialogo.exec();
        tecla = QChar(0);
        return;
    }
    SoNumeroKeyPress(tecla);
}

} // namespace zv::cadprodutos
