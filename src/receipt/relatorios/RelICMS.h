#pragma once
#include "frame/forms/TelaMdi.h"

class QCheckBox;
class QDateEdit;
class QPushButton;
class TGrupoOpcoes;

// "Relatorio de ICMS das Notas Fiscais": the fiscal documents of a period, one line per launch,
// for the credit side (entries) or the debit side (exits), with the detail by product and CFOP
// after the summary, or the summary rows exported to a workbook.
class TFrmRelICMS : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmRelICMS(QWidget* parent = nullptr);

    void RGDeb_CredClick();
    void BtnMdImprimirClick();
    // Where the export writes the workbook (a new file in the temporary folder by default).
    QString arquivoPlanilha() const;

    TGrupoOpcoes* RGDeb_Cred;
    TGrupoOpcoes* RGEntradas;
    TGrupoOpcoes* RGSaidas;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QCheckBox* CheckBox1;
    QCheckBox* CheckBox2;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

protected:
    void FormCreate() override;
};
