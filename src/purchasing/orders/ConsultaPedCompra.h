#pragma once
#include <QDialog>
#include <optional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// "Consulta pedidos de compra": finds an order by number or supplier within an issue period and
// hands its number back to the order screen.
class TFrmConsultaPedCompra : public QDialog {
    Q_OBJECT
public:
    explicit TFrmConsultaPedCompra(QWidget* parent = nullptr);

    // Shows the dialog; the chosen order's number, none on Esc or "Sai&r".
    static std::optional<int> escolhe(QWidget* pai);

    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    TGrupoOpcoes* RgPesquisa;
    TGrupoOpcoes* RgListar;
    QLineEdit* EdtPesquisa;
    QTableWidget* DbGrid;
    QLabel* LblListados;
    QPushButton* BtnPrimeiro;
    QPushButton* BtnAnterior;
    QPushButton* BtnProximo;
    QPushButton* BtnUltimo;
    QPushButton* BtnSair;

    void PesquisaPedidos();
    // The chosen order (Enter or a double click); none before a choice.
    std::optional<int> escolhido() const { return m_escolhido; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void escolheAtual();
    void mudaPesquisa(int indice);
    std::optional<int> m_escolhido;
};
