#pragma once
#include "frame/forms/TelaMdi.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>

class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTableWidget;
class TFrmRelListaReformulacao;

namespace zv::receber {
struct CartaParaImprimir;
}

// "Consulta reformulação de parcelas.": the renegotiation letters of a customer or supplier in a
// period, the old instalments gathered under each, the reprint of a letter with its new
// instalments and duplicates, the search by letter number and the list of a period's
// renegotiations. The reads are in ConsultaReformulacao.h.
class TFrmConParcReformuladas : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmConParcReformuladas(QWidget* parent = nullptr);

    // The input box of the search; tests answer it.
    using PedeTexto = std::function<std::optional<QString>(QWidget* pai, const QString& titulo, const QString& rotulo)>;
    static PedeTexto& pedeTexto();
    // The letter's preview (modal, printing from it); tests read the letter instead.
    using ImpressaoCarta = std::function<void(const zv::receber::CartaParaImprimir& carta, QWidget* pai)>;
    static ImpressaoCarta& impressaoCarta();
    // The list report's preview; tests read its pages instead.
    using VisualizacaoLista = std::function<void(TFrmRelListaReformulacao& rel)>;
    static VisualizacaoLista& visualizacaoLista();

    QComboBox* CmbConsulta;
    QLineEdit* EdtConsulta;
    QDateEdit* DtInicial;
    QDateEdit* Dt_Final;
    QTableWidget* DBGrid2; // letters
    QTableWidget* DBGrid1; // the current letter's old instalments
    QPushButton* BtnPrimeiro;
    QPushButton* BtnProximo;
    QPushButton* BtnAnterior;
    QPushButton* BtnUltimo;
    QPushButton* BtnImprimir;
    QPushButton* BtnLocalizar;
    QPushButton* BtnListaCartas;
    QPushButton* BtnSair;

    void CmbConsultaChange();
    void EdtConsultaExit();
    void PesquisaCartas();
    void MostraCarta();
    void BtnImprimirClick();
    void LocalizaCarta();
    void BtnListaCartasClick();

protected:
    void FormCreate() override;

private:
    void preencheCartas(const QList<std::pair<int, QDate>>& cartas);
    void vaiPara(int linha);
    int cartaAtual() const;
    QDate dataCartaAtual() const;
};
