#pragma once
#include "fiscal/relatorios/Cmv.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"

class ListaMarcavel;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QPushButton;
class QTabWidget;
class TGrupoOpcoes;

// "Relatório CMV e tributos das vendas": revenue, CMV, taxes, gross result, margin and the two
// shares per group (or subgroup) or per period slice, with the totals and the notes.
class TFormRelFinanceiro : public TformMDRel3 {
    Q_OBJECT
public:
    TFormRelFinanceiro(const QList<zv::fiscal::LinhaCmv>& linhas, const QString& primeiraColuna, const QString& periodo,
                       bool porPeriodo, QWidget* parent = nullptr);
    static zv::rel::Dados dados(const QList<zv::fiscal::LinhaCmv>& linhas);
};

class TFormRelatorioFinanceiro : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFormRelatorioFinanceiro(QWidget* parent = nullptr);

    void RgFiltrarClick();
    void PreencheLista();
    void CbxMarcarTodosClick();
    void btnImprimirClick();
    QList<int> codigosMarcados() const;
    // Where the export writes the workbook (a new file in the temporary folder by default).
    QString arquivoPlanilha() const;

    QTabWidget* PgControl;
    TGrupoOpcoes* RgFiltrar;
    QComboBox* CbxGrupoFiltro;
    ListaMarcavel* CbxGrupo;
    QCheckBox* CbxMarcarTodos;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QCheckBox* CkBxNfsemfinanc;
    QComboBox* CbxPeriodo;
    QDateEdit* dtInicial1;
    QCheckBox* CkBxSomenteNFeSemFinac;
    QCheckBox* CbxExcel;
    QPushButton* btnImprimir;
    QPushButton* BtnSair;

protected:
    void FormCreate() override;
};
