#pragma once
#include "frame/forms/TelaMdi.h"

#include <QDate>
#include <QString>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class TformMDRel3;

namespace zv::relvendas {

// The product filters of the period comparison and the margins: each choice is the name and the
// code (0 or less for all).
struct FiltrosProduto {
    bool apenasAtivos = true;
    int grupo = -1;
    QString nomeGrupo;
    int subgrupo = -1;
    QString nomeSubgrupo;
    bool comProduto = false; // the margins' item filter
    int produto = -1;
    QString nomeProduto;
    int fornecedor = -1;
    QString nomeFornecedor;
};

// The "Filtros:" line of the two reports. With "Apenas produtos ativos" clear both queries list
// active and inactive products alike, so the line says nothing about the active state then.
QString linhaFiltros(const FiltrosProduto& f);

// The code of a filter combo's text "name | code" (-1 when it is not a number).
int codigoDoCombo(const QString& texto);

} // namespace zv::relvendas

// The two product report screens' shared part: supplier, group, subgroup (and item) combos with
// "<<Todos>>" last, "Apenas produtos ativos", "&Imprimir" and "Sai&r".
class TFrmFiltroProdutos : public TTelaMdi {
    Q_OBJECT
public:
    TFrmFiltroProdutos(QWidget* parent, bool comItem);

    zv::relvendas::FiltrosProduto filtros() const;
    void carregaFornecedores();
    void carregaSubgrupos();
    void carregaItens();

    QComboBox* cbxFornecedor;
    QComboBox* cbxGrupo;
    QComboBox* cbxSubGrupo;
    QComboBox* cbxItem = nullptr;
    QCheckBox* ckbProdutosAtivos;
    QPushButton* btnImprimir;
    QPushButton* btnSair;

protected:
    // Another choice settled in a combo (through its picker).
    void mudouEm(QComboBox* c);
    // Runs the report (the button's click).
    virtual void imprime() = 0;
    class QGridLayout* m_grade;

private:
};

// "Relatório Comparativo - Venda por período".
class TformComparativoVendaPeriodo : public TFrmFiltroProdutos {
    Q_OBJECT
public:
    explicit TformComparativoVendaPeriodo(QWidget* parent = nullptr);
    QDateEdit* dtpInicioPeriodo1;
    QDateEdit* dtpFimPeriodo1;
    QDateEdit* dtpInicioPeriodo2;
    QDateEdit* dtpFimPeriodo2;
    void imprime() override;
};

// "Margem Real x Margem Teórica".
class TfrmMargemTeoricaMargemReal : public TFrmFiltroProdutos {
    Q_OBJECT
public:
    explicit TfrmMargemTeoricaMargemReal(QWidget* parent = nullptr);
    QComboBox* cbxDiferenca;
    void imprime() override;
};
