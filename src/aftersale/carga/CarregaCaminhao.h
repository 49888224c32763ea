#pragma once
#include "aftersale/carga/CargaCaminhao.h"
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;

// "Carregamento de Caminhões": the documents of an invoicing period to tick for a delivery vehicle;
// confirming flags exactly the ticked launches.
class TFormCarregaCaminhao : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormCarregaCaminhao(QWidget* parent = nullptr);

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QCheckBox* ChkSomentePedidos;
    QCheckBox* ChkOutrasSaidas;
    QComboBox* CbxSelecionar;
    QPushButton* BtnMontar;
    QPushButton* BtnConfirmar;
    QCheckBox* ChkSelecionarTodas;
    QTableWidget* SGLancamentos;
    QLabel* LblTotalNotas;
    QLabel* LblSelecionadas;
    QLabel* LblPeso;
    QLabel* LblValor;

    void AtualizarQuery();
    // Ticks or unticks a row.
    void alterna(int linha);
    void ConfirmaImpressao();

private:
    zv::posvenda::TFiltroCarga filtro() const;
    void atualizaTotais();

    QList<zv::posvenda::TDocumentoCarga> m_documentos;
    QList<bool> m_marcados;
};
