#pragma once
#include "admin/RegistroAdmin.h"
#include "aftersale/RegistroPosVenda.h"
#include "cash/RegistroCaixa.h"
#include "domain/RegistroDominio.h"
#include "fiscal/RegistroFiscal.h"
#include "makerlink/RegistroMakerlink.h"
#include "payables/RegistroPagar.h"
#include "people/RegistroPessoas.h"
#include "pricing/RegistroPrecos.h"
#include "products/RegistroProdutos.h"
#include "purchasing/RegistroCompras.h"
#include "receipt/RegistroRecebimento.h"
#include "receivables/RegistroReceber.h"
#include "reports/finance/RegistroRelFinanceiro.h"
#include "reports/sales/RegistroRelVendas.h"
#include "sales/RegistroVendas.h"
#include "slips/RegistroBoletos.h"
#include "stock/RegistroEstoque.h"

// Each subsystem plugs its screens and hooks in: the program once the login window is on the screen,
// before the database opens; the program's tests once per test program.
inline void registraSubsistemas()
{
    zv::dominio::registraGanchos();
    zv::admin::registraTelas();
    zv::cadprodutos::registraTelas();
    zv::cadastros::registraTelas();
    zv::vendas::registraTelas();
    zv::caixa::registraTelas();
    zv::receber::registraTelas();
    zv::boletos::registraTelas();
    zv::pagar::registraTelas();
    zv::recebimento::registraTelas();
    zv::fiscal::registraTelas();
    zv::posvenda::registraTelas();
    zv::relvendas::registraTelas();
    zv::precos::registraTelas();
    zv::compras::registraTelas();
    zv::estoque::registraTelas();
    zv::relfinanceiro::registraTelas();
    zv::makerlink::registraTelas();
}
