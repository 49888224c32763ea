#include "payables/comissao/ImpComissao.h"

void TFrmImpComissao::montaPaginasAliquotas()
{
}

bool TFrmImpComissao::imprimePaginaAliquotas(int pagina)
{
    Q_UNUSED(pagina);
    return false;
}

void TFrmImpComissao::CbxNome3Change()
{
    acompanhaCodigo(CbxNome3, CbxCod3);
}

void TFrmImpComissao::chkbxCarteiraClienteClick()
{
}

void TFrmImpComissao::CbxKeldorClick()
{
}

void TFrmImpComissao::CBXImprimeRelSinteticoClick()
{
}

void TFrmImpComissao::edtPercComissaoExit()
{
}

void TFrmImpComissao::RGComissaoSubGrupoClick()
{
}
