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

// Lays the newer report base on a landscape sheet: the header's right-hand column moves to the new
// right edge and its texts widen with the page.
inline void deitaRelatorio(TformMDRel3& rel, zv::rel::Papel papel)
{
    const double retrato = rel.QuickRep1.larguraUtil();
    rel.QuickRep1.definePapel(papel, true);
    const double acrescimo = rel.QuickRep1.larguraUtil() - retrato;
    for (const char* nome : {"QRLabel1", "QRLabel2", "QRSysData1", "QRSysData2", "QRSysData3"})
        if (zv::rel::Elemento* e = rel.QRBand1->elemento(QString::fromLatin1(nome)))
            e->ret.translate(acrescimo, 0);
    for (zv::rel::Elemento* e : {rel.qrNmEmpresa, rel.qrEndereco, rel.qrCNPJ, rel.QRDBText2, rel.QRDBText3, rel.QRLabel8})
        e->ret.setWidth(e->ret.width() + acrescimo);
}
