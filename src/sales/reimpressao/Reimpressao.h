#pragma once
#include "frame/forms/TelaMdi.h"

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class TGrupoOpcoes;

// "Reimpressão": prints again a quote or pre-sale, or an order or other outgoing launch, on an
// ordinary printer (80 columns, previewed reports) or on the narrow counter printer (40 columns).
class TFrmReimpressao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmReimpressao(QWidget* parent = nullptr);

    TGrupoOpcoes* RgOpcao;
    TGrupoOpcoes* RGImpressora;
    QLabel* Label1;
    QLineEdit* EdtLancto;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;
    QMenu* PopupMenu1;

    void RgOpcaoClick();
    // Refuses a number that cannot be reprinted, emptying the field.
    void EdtLanctoExit();
    void BtnImprimirClick();

protected:
    void FormCreate() override;

private:
    void imprimeOrcamento40(int numero);
    void imprimeOrcamento80(int numero);
    void imprimePedido40(const QString& numero);
    void imprimePedido80(const QString& numero);
};
