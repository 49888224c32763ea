#pragma once
#include "slips/proprio/ParcelasBoleto.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QTableWidget;

// The instalment selection of the slip screens: the grid SGConsulta ("Imprimir" mark "S"/"N" in
// column 0), "Listados --> n", and the marks made by double click or "Marcar / Desmarcar todos"
// (CbxMarcar), at most 20 per slip. The rules live in zv::boletos::SelecaoParcelas; the host
// screen reads the count and value and listens to marcacaoMudou().
class TGradeParcelasBoleto : public QWidget {
    Q_OBJECT
public:
    explicit TGradeParcelasBoleto(QWidget* parent = nullptr);

    QTableWidget* SGConsulta;
    QLabel* lblListados;
    QCheckBox* CbxMarcar;

    // Lists the customer's open instalments due in the period (empties the grid without a customer).
    void MontaGrid(int cdPessoa, const QDate& de, const QDate& ate);
    // Whether the listing takes the instalments of card-agreement sales too (off by default).
    void listaConvenios(bool sim) { m_comConvenios = sim; }
    void limpa();
    // A double click on a data row (0 = first instalment).
    void alterna(int indice);
    const zv::boletos::SelecaoParcelas& selecao() const { return m_selecao; }
    // The number of instalments of the last listing.
    int listados() const { return int(m_selecao.parcelas().size()); }

Q_SIGNALS:
    void marcacaoMudou();

private:
    void mostra();
    void CbxMarcarClick();

    zv::boletos::SelecaoParcelas m_selecao;
    bool m_carregando = false;
    bool m_comConvenios = false;
};
