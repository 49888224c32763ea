#pragma once
#include "frame/forms/TelaMdi.h"
#include "stock/producao/ConsultaProducao.h"

#include <QList>
#include <optional>
#include <utility>

class QComboBox;
class QCheckBox;
class QButtonGroup;
class QDateEdit;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

// The base of the two production report screens: the product choice (name | code, "<<TODOS>>"),
// the launch field, the period, the grid and the buttons, and the checks before printing.
class TFrmRelProducaoBase : public TTelaMdi {
    Q_OBJECT
public:
    TFrmRelProducaoBase(QWidget* parent, const char* nome, const QString& titulo, const QString& cabecalho, const QString& rotuloProduto);

    void cbxProdutoChange();
    void edtCdProdutoEnter();
    // The filter of the print, or none after the message of a wrong period or product.
    std::optional<zv::estoque::FiltroProducao> filtroImpressao();
    zv::estoque::FiltroProducao filtroGrade() const;
    QString tituloImpressao() const;
    virtual void BtnAtualizaClick() = 0;
    virtual void BtnImprimirClick() = 0;

    QComboBox* cbxProduto;
    QLineEdit* edtCdProduto;
    QLineEdit* edtLancamento;
    QGroupBox* periodo;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QTableWidget* grade;
    QPushButton* BtnAtualiza;
    QPushButton* BtnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
    // The products offered (name, code), before "<<TODOS>>".
    virtual QList<std::pair<QString, int>> produtos() const = 0;
    QVBoxLayout* opcoes; // where a report adds its own options
};

// "Relatório de fabricação de produtos com formulação definida no cadastro.": the assemblies.
class TfrmMontagem : public TFrmRelProducaoBase {
    Q_OBJECT
public:
    explicit TfrmMontagem(QWidget* parent = nullptr);
    void BtnAtualizaClick() override;
    void BtnImprimirClick() override;
    QCheckBox* ckbExibirComponentes;

protected:
    QList<std::pair<QString, int>> produtos() const override;
};

// "Relatório de produtos industrializados.": the production orders.
class TfrmRelIndustrializacao : public TFrmRelProducaoBase {
    Q_OBJECT
public:
    explicit TfrmRelIndustrializacao(QWidget* parent = nullptr);
    void BtnAtualizaClick() override;
    void BtnImprimirClick() override;
    QButtonGroup* rgTipo;
    QButtonGroup* rgOrdem;
    QButtonGroup* rgData;

protected:
    QList<std::pair<QString, int>> produtos() const override;
};
