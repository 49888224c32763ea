#pragma once
#include <QDate>
#include <QPointer>
#include <QSqlDatabase>
#include <QString>
#include <QWidget>
#include <array>

class QLabel;

namespace zv::cadprodutos {


// One of the twelve sales windows, both days included.
struct JanelaVendas {
    QDate inicio;
    QDate fim;
};
using JanelasVendas = std::array<JanelaVendas, 12>;

// The twelve windows counted back from the server date `hoje`, each day in exactly one window:
// window 1 = hoje−30 … hoje; window k (2–11) = hoje−30k … hoje−30(k−1)−1; window 12 = hoje−365 …
// hoje−331.
JanelasVendas JanelasVendasProduto(const QDate& hoje);

// The product's net quantity in each window: items of launches with status E, X or F (neither
// the item nor the launch cancelled, the launch not linked to another) minus the returned items
// (status G).
std::array<double, 12> VendasLiquidasProduto(const QSqlDatabase& db, int cdProduto, const JanelasVendas& janelas);

// What the sales window shows besides the twelve windows.
struct DadosCompraProduto {
    bool encontrado = false; // the product has a row with its supplier
    double vlCompra = 0;
    QDate dtCompra;
    QString fornecedor;
    double nrIpi = 0, nrIcms = 0, nrFrete = 0;
    double nrQtdMinima = 0, nrQtdMaxima = 0;
    double nrCustoFinalA = 0, nrCustoFinalV = 0, nrCustoAquisicao = 0;
    double qtdOficina = 0;      // in open workshop orders
    double qtdRecebida = 0;     // received since the last purchase date
    double vendasPerdidas = 0;  // lost sales since the last purchase date
};
DadosCompraProduto LeDadosCompraProduto(const QSqlDatabase& db, int cdProduto);

// "0.00": two decimals, decimal comma, no thousands separator.
QString FormataQtdVendas(double valor);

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
