#pragma once
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"
#include "people/correspondencia/ConsultaCorrespondencia.h"

class QCheckBox;
class QPushButton;
class TGrupoOpcoes;

// "Relatório de correspondências": code, name, birthday, registration date, the first two phones
// and the e-mail of each person, in portrait.
class TFrmRelCorresp : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelCorresp(QWidget* parent = nullptr);

    // The birthday column and its title (left out of the list by registration date).
    void mostraAniversario(bool mostra);
};

// "Impresão de lista para correspondência": chooses the month and the date the people are listed
// by, and prints the list.
class TFrmCorresp : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmCorresp(QWidget* parent = nullptr);

    TGrupoOpcoes* RgTipo;
    TGrupoOpcoes* RgMes;
    QCheckBox* ckbAtivos;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;

    void BtnMdImprimirClick();
};
