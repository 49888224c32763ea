/*
 * Lets the user check customer types and returns them through the caller's optional. The
 * constructor fills the list once from the registered types, and Confirma or Sai then sets the
 * result, held by reference, so it must outlive the dialog.
 */
#include "dialogs/busca/FrmSelecionaTipoCliente.h"

#include "domain/pessoas/NEGTipoCliente.h"

TFormSelecionaTipoCliente::TFormSelecionaTipoCliente(QWidget* pai, std::optional<QList<TDOMTipoCliente>>& listaTipoCliente,
                                                     const std::optional<QList<TDOMTipoCliente>>& checkedDefault)
    : TFormSeleciona(pai, QStringLiteral("Selecione os Tipos de Cliente"),
                     QStringLiteral(" Marca/Desm. Todas Os Tipos Cliente"), QStringLiteral("Cancelar"))
    , m_resultado(listaTipoCliente)
    , m_checkedDefault(checkedDefault)
{
    setObjectName(QStringLiteral("FormSelecionaTipoCliente"));
    QList<Registro> tipos;
    for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente())
        tipos.append({t.tipo(), t.codigo()});
    QList<int> marcados;
    // An absent default checks nothing.
    if (m_checkedDefault)
        for (const TDOMTipoCliente& t : *m_checkedDefault)
            marcados << t.codigo();
    Preenche(tipos, marcados);
}

void TFormSelecionaTipoCliente::Confirma(const QList<int>& codigos)
{
    // Confirming with nothing checked gives an empty optional, not an optional holding an empty
    // list.
    if (codigos.isEmpty()) {
        m_resultado.reset();
        return;
    }
    QList<TDOMTipoCliente> tipos;
    for (int codigo : codigos)
        tipos.append(TNEGTipoCliente::getTipoCliente(codigo));
    m_resultado = tipos;
}

void TFormSelecionaTipoCliente::Sai() { m_resultado = m_checkedDefault; }
