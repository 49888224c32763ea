#pragma once
#include "slips/retorno/BaixaAutomatica.h"

#include <QPointer>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;
class TTrabalhoBaixa;

// The "Baixa Automática" page of the slip-pack screen: the stored return records of a period and
// bank in SGBaixaAuto, "&Baixar" (a pass over the paid records still to settle, on a worker with a
// connection of its own, one at a time) and "&Imprimir".
class TPaginaBaixaAutomatica : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaBaixaAutomatica(QWidget* parent = nullptr);
    ~TPaginaBaixaAutomatica() override;

    QDateEdit* DTIniBaixa;
    QDateEdit* DTFinBaixa;
    TGrupoOpcoes* RGBoletoBaixa;
    QComboBox* CbnmBanco;
    QComboBox* CBxTipoRetornoBaixar;
    QTableWidget* SGBaixaAuto;
    QPushButton* BtnBaixar;
    QPushButton* BtnImprimirBaixa;

    void CarregaBancosCredito();
    void CarregaTiposRetornoBaixa();
    // False (after "Selecione um banco!") when no bank is chosen.
    bool ListaBaixaAutomatica();
    void BtnBaixarClick();
    void BtnImprimirBaixaClick();
    // The page came to the front.
    void entra();

    // Whether no pass is running (one pass at a time in the whole program).
    static bool ociosa();
    // Blocks until the running pass (if any) has ended and its outcome was shown.
    void esperaFim();
    const QList<zv::boletos::RegistroRetorno>& registros() const { return m_registros; }
    // The summary of the last pass.
    const zv::boletos::ResumoBaixa& ultimoResumo() const { return m_resumo; }

Q_SIGNALS:
    void passoTerminado();

private:
    zv::boletos::FiltroBaixa filtro(bool comBanco) const;
    void mostraLinha(int linha);
    void aoBaixar(int indice, const zv::boletos::ResultadoBaixa& r);
    void aoTerminar(const zv::boletos::ResumoBaixa& resumo);

    QList<zv::boletos::RegistroRetorno> m_registros;
    QList<int> m_linhasDoPasso; // grid row of each record handed to the worker
    QPointer<TTrabalhoBaixa> m_trabalho;
    zv::boletos::ResumoBaixa m_resumo;
    QStringList m_falhas; // slip numbers the pass could not settle
};
