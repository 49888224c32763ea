#pragma once
#include "frame/forms/TelaMdi.h"
#include "reports/sales/abc/PosicionamentoVendas.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableWidget;
class QSqlDatabase;
class TGrupoOpcoes;

// "Como estou vendendo": the sales of the last 31 days with sales, 12 months or 12 years before a
// reference date, five measures per period, in a grid and printed as "Relatório TOP 12".
class TfrmTop12 : public TTelaMdi {
    Q_OBJECT
public:
    explicit TfrmTop12(QWidget* parent = nullptr);

    void rgOpcoesClick();
    void LimpaGrade();
    void BitBtn1Click(); // "C&alcular"
    void BitBtn3Click(); // "&Imprimir"
    zv::relvendas::FiltroTop12 filtro() const;
    // The mode letter sent to the routine: "0" days, "2" months, "3" years.
    QString opcao() const;

    QDateEdit* dtInicial;
    TGrupoOpcoes* rgOpcoes;
    QLabel* LblMensagem;
    QCheckBox* chkFabricante;
    QComboBox* dblkFabricante;
    QCheckBox* chkGrupo;
    QComboBox* dblkGrupo;
    QCheckBox* chkSubgrupo;
    QComboBox* dblkSubGrupo;
    QCheckBox* chkVendedor;
    QComboBox* dblkVendedor;
    QCheckBox* CkBxSomenteNFeSemFinac;
    TGrupoOpcoes* RGSelecaoNFNFCe;
    QPushButton* BitBtn1;
    QPushButton* BitBtn3;
    QPushButton* BitBtn2;
    QTableWidget* sgTotVendas;

    QSize sizeHint() const override;

protected:
    void FormCreate() override;

private:
    void ligaFiltro(QCheckBox* chk, QComboBox* lista, QList<std::pair<QString, int>> (*itens)(const QSqlDatabase&));
    void carregaSubgrupos();
    void ajustaColunas();
    QString textoFiltros() const;
};
