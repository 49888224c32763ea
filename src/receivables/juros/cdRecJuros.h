#pragma once
#include "frame/forms/TelaMdi.h"
#include "receivables/juros/CalculoJuros.h"

#include <QPointer>
#include <functional>

class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// What the interest form takes from the screen that opens it (the receivables screen): the debtor,
// the two rates as typed there, and what to run after a save. The opener is disabled while the
// form is open and enabled again when it closes.
struct OrigemJuros {
    int cdPessoa = 0;
    QString nomeDevedor;
    QString juros; // daily interest rate, as the opener shows it
    QString multa; // fine, as the opener shows it
    QPointer<QWidget> tela;
    std::function<void()> aposSalvar;
};

// "Cálculo de Juros / Multa em parcelas atrasadas": the debtor's overdue open instalments, a fine
// and daily interest on each, saved as surcharge with today as due date or printed as a
// simulation. Computation and save are zv::receber's (CalculoJuros.h); the simulation's rows live in
// memory for each print, so workstations never see each other's.
class TFrmCdRecJuros : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCdRecJuros(const OrigemJuros& origem, QWidget* parent = nullptr);

    // Lists the instalments of the period (and launch) and shows their total.
    void CarregaParcelas();
    // The grid's rows as texts, and their replacement.
    QList<QStringList> linhas() const;
    void defineLinhas(const QList<QStringList>& linhas);

    void BtnMdExcluirClick();  // "Calcular &taxas"
    void BtnMdSalvarClick();
    void BtnMdCancelarClick();
    void BitBtn1Click();       // "&Imprimir": the simulation

    QLineEdit* EdtCdCredDeb;
    QLineEdit* EdtCliente;
    QLineEdit* EdtJuros;
    QLineEdit* EdtMulta;
    QDateEdit* dtDataBase;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QLineEdit* edtLancto;
    QLineEdit* EdtTotal;
    QLabel* LblTotal;
    QLabel* LblValorTotal;
    QTableWidget* SgContas;
    QPushButton* BtnMdExcluir;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdCancelar;
    QPushButton* BitBtn1;
    QPushButton* BtnMdSair;

    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaTela();
    void recarrega();
    void saiTaxa(QLineEdit* e);

    OrigemJuros m_origem;
    QList<zv::receber::ParcelaJuros> m_listadas;
    bool m_carregando = false;
};
