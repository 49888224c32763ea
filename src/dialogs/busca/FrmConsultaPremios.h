#pragma once
#include "domain/fidelidade/Premio.h"
#include "domain/pessoas/Cliente.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <optional>

class QGroupBox;
class QLabel;
class QPushButton;
class QTableWidget;

// The prize a customer takes for his loyalty points ("Consulta de prêmios para escolha do
// cliente"): the customer's document, name and points, and the prizes within his reach in
// `SgDados`. "F2 Confirmar" (F2, or Enter in the list) writes the prize of the current row into the
// caller's variable and closes; "F4 Cancelar" (F4, or Esc) closes leaving none. The dialog frees
// itself when it closes; the prize written belongs to the caller.
class TFormConsultaPremios : public QDialog {
    Q_OBJECT
public:
    // `premio` is the caller's variable, set to none here; it must outlive the dialog. The points
    // and the list are read here: a failure reaches the caller.
    TFormConsultaPremios(QWidget* pai, std::optional<TPremio>* premio, const TCliente& cliente);
    ~TFormConsultaPremios() override;

    // Components, by their names.
    QGroupBox* GbDadosCliente;
    QLabel* LblCPF;
    QLabel* LblNome;
    QGroupBox* GbPontuacao;
    QLabel* LblPontuacao;
    QTableWidget* SgDados;
    QPushButton* BtnConfirmar;
    QPushButton* BtnCancelar;

    // Columns of SgDados; the product code and the key are hidden.
    enum Coluna { ColPremio, ColTipo, ColValor, ColCodigoProduto, ColDescricaoProduto, ColIdPremio, NumColunas };

    void Confirmar();
    void Cancelar();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    std::optional<TPremio>* m_premio;
    QList<TPremio> m_premios; // in the rows' order
};

// The dialog open now (set by TBuscaObjeto::BuscaPremios before showing it).
extern QPointer<TFormConsultaPremios> FormConsultaPremios;
