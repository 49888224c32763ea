// The list page of the payables screen: its controls, query, total and grid layout.
#include "payables/pagar/CdPagar.h"

void TFrmPagar::montaListaPagar() {}

void TFrmPagar::listaPagar() {}

void TFrmPagar::CalculaTotal() {}

void TFrmPagar::SalvaColunasGrade() {}

void TFrmPagar::CarregaColunasGrade() {}

bool TFrmPagar::listaAberta() const
{
    return false;
}

int TFrmPagar::linhasLista() const
{
    return 0;
}

int TFrmPagar::linhaAtualLista() const
{
    return -1;
}

void TFrmPagar::posicionaLista(int) {}

QVariant TFrmPagar::campoLista(const QString&) const
{
    return {};
}

bool TFrmPagar::localizaLista(const QString&, int, const QString&)
{
    return false;
}

void TFrmPagar::CbxOrdemChange()
{
    TFrmMdContas::CbxOrdemChange();
}

void TFrmPagar::CbxCustoChange()
{
    TFrmMdContas::CbxCustoChange();
}
