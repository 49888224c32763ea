#pragma once
#include "dialogs/busca/DescricaoSelecao.h"
#include "dialogs/busca/FormSeleciona.h"

#include <QPointer>

class QCheckBox;

// A multi-selection dialog shown from its description: the branch, cost-centre and customer-type
// selections (DescricoesSelecao) are each a DescricaoSelecao handed to this one class.
class TFormSelecionaRegistros : public TFormSeleciona {
    Q_OBJECT
public:
    TFormSelecionaRegistros(QWidget* pai, DescricaoSelecao descricao);

    QCheckBox* chkAtivos = nullptr; // where the description asks for it

    // Fills the list again (for the state of chkAtivos), checking the description's codes.
    void Lista();

protected:
    void Confirma(const QList<int>& codigos) override;
    void Sai() override;

private:
    DescricaoSelecao m_descricao;
};

// The open selections, each set by the search facade before it shows the dialog.
extern QPointer<TFormSelecionaRegistros> FormSelecionaFiliais;
extern QPointer<TFormSelecionaRegistros> FormSelecionaCentroCustos;
extern QPointer<TFormSelecionaRegistros> FormSelecionaTipoCliente;
