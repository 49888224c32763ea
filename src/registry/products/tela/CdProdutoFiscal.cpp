// Fiscal details of a product: CFOPs, the FCI number, the ANP code, validity days and the
// product's last stock movement.
#include "tela/CdProduto.h"

QDateTime TFrmCdProduto::DataUltimaMovimentacao()
{
    return {};
}

void TFrmCdProduto::SalvaFCI(const QString&, int, bool) {}

void TFrmCdProduto::CarregaFCI() {}

void TFrmCdProduto::verificaCodigoFCI() {}

void TFrmCdProduto::CriaCampoFatorCompra() {}
