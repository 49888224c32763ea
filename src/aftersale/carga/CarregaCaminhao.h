#pragma once
#include "aftersale/carga/CargaCaminhao.h"
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QListWidget;
class QPlainTextEdit;
class QRadioButton;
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
    // The list's columns: the tick's image, "Situação", "Lançamento", … "Imp.", "Total" and the kind.
    enum Coluna { ColunaStatus = 0, ColunaLancamento = 2, ColunaImp = 7, ColunaTipo = 9 };
    QLabel* LblTotalNotas;
    QLabel* LblSelecionadas;
    QLabel* LblPeso;
    QLabel* LblValor;
    // The address filter: "Nenhum", "Estado/Cidade", "Bairro" or "Rota" (with the carrier).
    QComboBox* CbxFiltro;
    QComboBox* CbxUF;
    QComboBox* CbxCidade;
    QComboBox* CbxBairro;
    QComboBox* CbxRota;
    QComboBox* CbxTransportadora;
    QListWidget* LstPrateleiras;    // "SEM Prateleira" and the shelves, each ticked or not
    QCheckBox* ChkTodasPrateleiras; // "Selecionar todas prateleiras"
    QRadioButton* RbAgruparCidade;  // "Agrupar relatório por"
    QRadioButton* RbAgruparProduto;
    QPlainTextEdit* MmObs;          // the products' sheet's observation

    void AtualizarQuery();
    // Ticks or unticks a row.
    void alterna(int linha);
    void ConfirmaImpressao();

protected:
    // On showing, the filter choice takes the focus.
    void FormCreate() override;

private:
    zv::posvenda::TFiltroCarga filtro() const;
    void atualizaTotais();
    void mostraFiltro();

    QList<zv::posvenda::TDocumentoCarga> m_documentos;
    QList<bool> m_marcados;
};
