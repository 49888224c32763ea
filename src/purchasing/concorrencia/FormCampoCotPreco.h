#pragma once
#include "frame/forms/MdRel.h"

// The printed competitor price survey (A4): the collection sheet, with blank columns to write the
// competitors' prices in, or the comparison of the store's retail price with theirs.
class TFormCampoCotPreco : public TformMDRel3 {
    Q_OBJECT
public:
    explicit TFormCampoCotPreco(QWidget* parent = nullptr);

    // Mode 1: the collection sheet; 2: the comparison.
    void preenche(int id, int modo);

    zv::rel::Elemento* QRLblCotacao;
};
