#include "aftersale/RegistroPosVenda.h"

#include "aftersale/cancelamento/FrmCancelamento.h"
#include "domain/produtos/DAOLote.h"
#include "frame/shell/RegistroTelas.h"

namespace zv::posvenda {

void registraTelas()
{
    zv::dominio::registraPassosLote();
    registraTela(QStringLiteral("MiCancelamento"), [](QWidget* pai) { return new TFrmCancelamento(pai); });
}

} // namespace zv::posvenda
