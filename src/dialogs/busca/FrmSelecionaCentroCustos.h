#pragma once
#include "dialogs/busca/FormSeleciona.h"
#include "domain/pessoas/CentroCusto.h"

#include <QList>
#include <QPointer>
#include <optional>

class QCheckBox;

// Several cost centres of one kind ("Selecione os Centros de Custos"), by description; with
// `chkAtivos` ("Listar Somente os Ativos", checked at opening) only the active ones. Switching it
// fills the list again from `checkedDefault`. "Confirmar" writes a new list of the checked cost
// centres loaded by code (none when nothing is checked); "Sair" writes none.
class TFormSelecionaCentroCustos : public TFormSeleciona {
    Q_OBJECT
public:
    TFormSelecionaCentroCustos(QWidget* pai, const QString& tipoStatus, std::optional<QList<TCentroCusto>>& resultado,
                               const std::optional<QList<TCentroCusto>>& checkedDefault);

    QCheckBox* chkAtivos;

    // Fills the list for the kind and the state of chkAtivos, checking `checkedDefault`.
    void Lista();

protected:
    void Confirma(const QList<int>& codigos) override;
    void Sai() override;

private:
    QString m_tipoStatus;
    std::optional<QList<TCentroCusto>>& m_resultado;
    std::optional<QList<TCentroCusto>> m_checkedDefault;
};

// The open cost-centre selection, set by the search facade before it shows the dialog.
extern QPointer<TFormSelecionaCentroCustos> FormSelecionaCentroCustos;
