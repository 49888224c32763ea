// The cash register screen's constructor. It lives apart from FrmCaixa.cpp because it calls the
// builder of the other pages, whose unit includes the screen.
#include "cash/caixa/FrmCaixa.h"
#include "cash/caixa/LancamentosCaixa.h"
#include "cash/caixa/PaginasCaixa.h"

TFrmCaixa::TFrmCaixa(QWidget* parent)
    : TFrmMdCadastro(parent)
    , m_modelo(new zv::caixa::TModeloLancamentosCaixa(this))
    , m_filtro(new zv::caixa::TFiltroLancamentosCaixa(this))
{
    montaTelaCaixa();
    zv::caixa::montaPaginasCaixa(*this);
    // Created at once: the operator lists and the first query reach the pages' hooks.
    cria();
}
