#pragma once
#include "dialogs/busca/FormSeleciona.h"
#include "domain/pessoas/Pessoa.h"

#include <QList>
#include <QPointer>
#include <optional>

// Several of the store's branches ("Selecione as Filiais"): every person of kind tpFilial, active
// or not. "Confirmar" writes a new list of the checked branches loaded by code (none when nothing
// is checked); "Cancelar" writes the caller's `checkedDefault`. The result is not touched before.
class TFormSelecionaFiliais : public TFormSeleciona {
    Q_OBJECT
public:
    TFormSelecionaFiliais(QWidget* pai, const QString& tipoStatus, std::optional<QList<TPessoa>>& resultado,
                          const std::optional<QList<TPessoa>>& checkedDefault);

protected:
    void Confirma(const QList<int>& codigos) override;
    void Sai() override;

private:
    std::optional<QList<TPessoa>>& m_resultado;
    std::optional<QList<TPessoa>> m_checkedDefault;
};

// The open branch selection, set by the search facade before it shows the dialog.
extern QPointer<TFormSelecionaFiliais> FormSelecionaFiliais;
