// The payables screen's settlement, batch settlement, deletion and change of creditor.
#include "payables/pagar/CdPagar.h"

void TFrmPagar::BtnMdBaixaClick() {}

void TFrmPagar::BitBtn1Click() {}

void TFrmPagar::BtnMdExcluirClick() {}

void TFrmPagar::alteraCredor() {}

void TFrmPagar::ExcluiParcelas() {}

bool TFrmPagar::PossuiParcelaPaga(const QString&, const QString&, int)
{
    return false;
}
