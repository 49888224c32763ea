// Saving a product: the chain of checks and corrections before the writes.
#include "tela/CdProduto.h"

void TFrmCdProduto::BtnMdSalvarClick()
{
    TFrmMdCadastro::BtnMdSalvarClick();
}

bool TFrmCdProduto::PodeAlterarCodigoBarras(const QString&)
{
    return true;
}

bool TFrmCdProduto::ExisteNaReducaoZDoMes(const QString&)
{
    return false;
}
