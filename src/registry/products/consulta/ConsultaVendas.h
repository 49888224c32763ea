#pragma once
#include "products/consulta/VendasProduto.h"

#include <QPointer>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

namespace zv::cadprodutos {

// The small borderless window of a product's sales (F11 of the product look-up). Esc enables the
// look-up again, puts the focus in its search box and closes the window.
class TFormConsultaVendas : public QWidget {
    Q_OBJECT
public:
    // `consulta` is the look-up window, `pesquisa` its search box (the focus on closing).
    TFormConsultaVendas(QWidget* consulta, QWidget* pesquisa, int cdProduto, const QString& descricao,
                        const JanelasVendas& janelas, const std::array<double, 12>& liquido);

    QLabel* LblProduto;
    std::array<QLabel*, 12> Lbl{}; // Lbl1 … Lbl12
    QLabel* LblForn;
    QLabel* LblDt;
    QLabel* LblValor;
    QLabel* LblQtdUltCompra;
    QLabel* LblIPI;
    QLabel* LblIPIR;
    QLabel* LblICMS;
    QLabel* LblICMSR;
    QLabel* LblFrete;
    QLabel* LblFreteR;
    QLabel* LblCusto;
    QLabel* lblCustoAtacado;
    QLabel* LblVendasPerdidas;
    QLabel* LblOficina;
    QLabel* LblMinimo;
    QLabel* LblMaximo;
    QLabel* lblCustoAquisicao;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void preenche(int cdProduto);
    QPointer<QWidget> m_consulta;
    QPointer<QWidget> m_pesquisa;
};

} // namespace zv::cadprodutos
