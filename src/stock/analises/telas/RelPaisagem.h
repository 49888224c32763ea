#pragma once
#include "frame/forms/MdRel.h"

// The older report base in Letter landscape, for the wide analysis reports: the header widens to
// the page and larguraUtil holds the usable width.
class TRelPaisagem : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TRelPaisagem(QWidget* parent, const QString& titulo) : TFrmMdRel(parent)
    {
        larguraUtil = cartaPaisagem();
        QRLblTitulo->texto = titulo;
        setWindowTitle(titulo);
    }
    double larguraUtil = 0;
};
