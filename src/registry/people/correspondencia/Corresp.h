#pragma once
#include "frame/forms/MdRel.h"
#include "frame/forms/TelaMdi.h"
#include "frame/store/ConsultaPreparada.h"

class QCheckBox;
class QPushButton;
class TGrupoOpcoes;

namespace zv::cadastros {

// The people to greet in a month, whatever their role: born in month `mes` (1 to 12; persons
// with natural-person data, by day of the month and name) or, with `porCadastro`, registered in
// that month of any year (oldest first); only active people with `somenteAtivos`.
ConsultaPreparada consultaCorrespondencia(bool porCadastro, int mes, bool somenteAtivos);

} // namespace zv::cadastros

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
