#pragma once
#include "domain/boleto/Boleto.h"

#include <QList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TGrupoOpcoes;

// The "Consulta" page of the slip-pack screen: the stored slips of the chosen account (or all),
// period, customer, number, situation and link to instalments; reprint, remittance of the chosen
// slip or of the whole list, and deletion.
class TPaginaConsultaACBR : public QWidget {
    Q_OBJECT
public:
    explicit TPaginaConsultaACBR(QWidget* parent = nullptr);

    QComboBox* CbxBancoConsulta;
    QComboBox* CBxLayoutBoletoConsulta;
    QLineEdit* EdtNumBoleto;
    QComboBox* cbxClienteConsulta;
    QComboBox* CbxPeriodo;
    QDateEdit* dtInicialPesq;
    QDateEdit* dtFinalPesq;
    TGrupoOpcoes* rgFinanceiro;
    TGrupoOpcoes* rgSituacao;
    TGrupoOpcoes* RgOrdenar;
    QCheckBox* CkbSomenteSemRemessa;
    QTableWidget* SGListados;
    QLabel* LblQtdDocumentos;
    QPushButton* btnImprimirCons;
    QPushButton* btnRemessa;
    QPushButton* BtnMdExcluir;
    QComboBox* CbxOcorrenciaReimprimir;
    QLabel* LblDiasProtesto;
    QLineEdit* EdtDiasProtesto;

    // Set by the screen: the issue page's print layout and occurrence code.
    std::function<int()> layoutEmissao;
    std::function<int()> ocorrenciaEmissao;
    // Set by the screen: the issue page's "Salvar em PDF".
    std::function<bool()> salvarPdf;

    void defineBancos(const QStringList& itens);
    void defineOcorrencias(const QStringList& descricoes);
    void defineClientes(const QStringList& itens);

    // Fills the grid (only while the page is the one shown).
    void ListaBoletosEmitidos();
    void btnImprimirConsClick();
    void btnRemessaClick();
    void BtnMdExcluirClick();
    const QList<TBoleto>& boletos() const { return m_boletos; }
    int ocorrenciaRemessa() const { return m_ocorrencia; }

Q_SIGNALS:
    // The consult bank box changed: the issue box takes the same index.
    void bancoEscolhido(int indice);

private:
    void CbxOcorrenciaReimprimirChange(int indice);

    QList<TBoleto> m_boletos;
    int m_ocorrencia = 0;
};
