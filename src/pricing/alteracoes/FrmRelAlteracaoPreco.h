#pragma once
#include "frame/forms/TelaMdi.h"

#include <QList>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

namespace zv::precos {

// "Preços alterados no período": the filter of the rise and fall reports of the price history.
class TfrmRelAlteracaoPreco : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmRelAlteracaoPreco(QWidget* parent = nullptr);

    QDateEdit* dtpDTinicial;
    QDateEdit* dtpDTfinal;
    QComboBox* CBCliente;
    QLineEdit* cbxCod;
    QComboBox* CbxGrupo;
    QComboBox* CbxOrdenar;
    TGrupoOpcoes* rgAumento;
    TGrupoOpcoes* rgBaixa;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

    void Imprimir();
    void CodigoDigitado();
    // Builds one report; false (after its message) when it found nothing.
    bool imprimeUm(int escolha, bool aumento);
};

} // namespace zv::precos
