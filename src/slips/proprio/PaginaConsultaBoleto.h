#pragma once
#include "slips/proprio/ConsultaBoleto.h"

#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// The "Consulta" page of the slip screens: the stored slips filtered by issue or due period, slip
// number or customer, situation and link to instalments; the list SGListados with the total still
// to receive, the normal and grouped reports and the deletion of one slip row. A part any slip
// screen hosts as one of its pages.
class TPaginaConsultaBoleto : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaConsultaBoleto(QWidget* parent = nullptr);

    QComboBox* cbOpcoes;
    QLabel* lbValor;
    QLineEdit* edtNumBoleto;
    QComboBox* cbFiltro;
    QPushButton* btnConsultar;
    QGroupBox* gbPeriodo;
    QDateEdit* dtInicialPesq;
    QDateEdit* dtFinalPesq;
    TGrupoOpcoes* rgSituacao;
    TGrupoOpcoes* rgFinanceiro;
    QTableWidget* SGListados;
    QLabel* lbTotDev;
    QLabel* lbTotBoleto;
    QPushButton* btnImprimirCons;
    QPushButton* BtnMdExcluir;

    // The filters as the controls state them.
    zv::boletos::FiltroConsultaBoleto filtro() const;
    const QList<zv::boletos::LinhaConsultaBoleto>& linhas() const { return m_linhas; }

    void btnConsultarClick();
    void cbOpcoesChange();
    void btnImprimirConsClick();
    void BtnMdExcluirClick();
    // Focus to the option box (the page came to the front).
    void entra();

private:
    void RetornarDocumentos();
    void limpaLista();

    QList<zv::boletos::LinhaConsultaBoleto> m_linhas;
};
