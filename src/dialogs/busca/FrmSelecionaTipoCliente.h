#pragma once
#include "dialogs/busca/FormSeleciona.h"
#include "domain/pessoas/TipoCliente.h"

#include <QList>
#include <QPointer>
#include <optional>

// Several customer types ("Selecione os Tipos de Cliente"), by name. "Confirmar" writes a new
// list of the checked types loaded by code (none when nothing is checked); "Cancelar" writes the
// caller's `checkedDefault`. The result is not touched before.
class TFormSelecionaTipoCliente : public TFormSeleciona {
    Q_OBJECT
public:
    TFormSelecionaTipoCliente(QWidget* pai, std::optional<QList<TDOMTipoCliente>>& listaTipoCliente,
                              const std::optional<QList<TDOMTipoCliente>>& checkedDefault);

protected:
    void Confirma(const QList<int>& codigos) override;
    void Sai() override;

private:
    std::optional<QList<TDOMTipoCliente>>& m_resultado;
    std::optional<QList<TDOMTipoCliente>> m_checkedDefault;
};

// The open customer-type selection, set by the search facade before it shows the dialog.
extern QPointer<TFormSelecionaTipoCliente> FormSelecionaTipoCliente;
