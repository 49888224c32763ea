#pragma once
#include "frame/forms/TelaMdi.h"

#include <QPointer>

class QDateEdit;
class QPushButton;
class TGrupoOpcoes;
class TfrmRelSaidaProdutoComposto;

// "Produtos compostos vendidos em um período": the order of the report and the period, then the
// report of the composite products sold, in a preview that leaves the screen usable.
class TfrmSaidaProdutoComposto : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmSaidaProdutoComposto(QWidget* parent = nullptr);

    // "&Imprimir": a click while the previous one is still being handled does nothing.
    void btnImprimirClick();
    // The report of the last print (owned by the screen, freed with it); null before the first.
    TfrmRelSaidaProdutoComposto* relatorio() const;

    TGrupoOpcoes* RadioGroup1;
    QDateEdit* DtInicial;
    QDateEdit* dtFinal;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

private:
    QPointer<TfrmRelSaidaProdutoComposto> m_relatorio;
};
