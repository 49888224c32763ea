/*
 * Connects the after-sale screens to the frame: it registers the lot steps, then pairs each
 * screen's identifier with a function that builds its form. No form is created here; each is built
 * when its function is called with a parent widget.
 */
#include "aftersale/RegistroPosVenda.h"

#include "aftersale/cancelamento/FrmCancelamento.h"
#include "domain/produtos/DAOLote.h"
#include "aftersale/carga/CarregaCaminhao.h"
#include "aftersale/consignacao/FormRelConsignados.h"
#include "aftersale/creditos/cdDevolucao.h"
#include "aftersale/entregas/Entrega.h"
#include "aftersale/locais/cdLocalEntrega.h"
#include "aftersale/vasilhames/FormControleCaixas.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::posvenda {

void registraTelas()
{
    zv::dominio::registraPassosLote();
    // The text is the key a screen is registered under, so spellings such as "Consignaes1" and
    // "CrditodeFornecedor1" must not be tidied up on this side alone.
    registraTela(QStringLiteral("MiCancelamento"), [](QWidget* pai) { return new TFrmCancelamento(pai); });
    registraTela(QStringLiteral("Localdeentregadosprodutos1"), [](QWidget* pai) { return new TFrmcdLocalEntrega(pai); });
    registraTela(QStringLiteral("miCreditoCliente"), [](QWidget* pai) { return new TFrmCdDevolucao(pai); });
    registraTela(QStringLiteral("CrditodeFornecedor1"), [](QWidget* pai) { return new TfrmCdCreditoForn(pai); });
    registraTela(QStringLiteral("Midepsito"), [](QWidget* pai) { return new TFrmEntrega(pai); });
    registraTela(QStringLiteral("MiCaminhao"), [](QWidget* pai) { return new TFormCarregaCaminhao(pai); });
    registraTela(QStringLiteral("MiControleVasilhames"), [](QWidget* pai) { return new TFrmControleCaixas(pai); });
    registraTela(QStringLiteral("Consignaes1"), [](QWidget* pai) { return new TFormRelConsignados(pai); });
}

} // namespace zv::posvenda
