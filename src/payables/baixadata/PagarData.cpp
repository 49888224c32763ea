#include "payables/baixadata/PagarData.h"

#include "frame/session/Permissoes.h"
#include "payables/baixadata/Baixa_Data.h"

namespace zv::pagar {

bool exibeBaixaPorData(QWidget* tela, const QString& vTipo, const QString& titulo)
{
    TFrmPagar_Data dlg(tela);
    dlg.vTipo = vTipo;
    dlg.setWindowTitle(titulo);
    dlg.AtualizaCampos();
    dlg.exec();
    return true;
}

bool abreBaixaPorData(QWidget* tela, const QString& vTipo)
{
    if (VerificaPermissao(QStringLiteral("25"), QStringLiteral("B")) != QLatin1String("S"))
        return false;
    return exibeBaixaPorData(tela, vTipo, QStringLiteral("Baixa nas contas a pagar de uma determinada data"));
}

} // namespace zv::pagar
