/*
 * Fills the half-page receipt with the store's configuration data as soon as it is constructed,
 * then looks for the logo in the working directory. When no usable logo is found, the header texts
 * are widened to the left over its space.
 */
#include "receivables/recibos/RelRecibo2.h"

#include "frame/util/FuncoesTexto.h"

#include <QDir>
#include <QFile>
#include <QImage>

namespace {

// The header's text columns without the logo: about 10 pixels from the left edge.
constexpr double XSemLogo = 2.6;

} // namespace

// The base constructor has already run, so qrImage is set and RLImage1 is a second pointer to the
// same element.
TFrmRel_Recibo2::TFrmRel_Recibo2(QWidget* parent)
    : TReciboMeiaFolha(parent, false, 7, QStringLiteral("QRLBLObs"))
    , RLImage1(qrImage)
{
    setObjectName(QStringLiteral("FrmRel_Recibo2"));
    FormCreate();
}

void TFrmRel_Recibo2::FormCreate()
{
    const Loja loja = leLoja();
    const QString cgc = DocumentosEmpresa(QStringLiteral("CGC: "), loja.dsCgc, loja.dsInscricao);
    defineEmpresa(loja.nmEmpresa, cgc, loja.dsEndereco);
    QRLabel13->texto = loja.dsCidade + QStringLiteral(" - ") + loja.dsUf;
    defineAssinante(loja.nmEmpresa, cgc, loja.dsEndereco);

    const QString arquivo = QDir::current().filePath(QStringLiteral("Logo_Cupom.JPG"));
    // A file that exists but cannot be decoded also yields a null image and is handled like a
    // missing one.
    const QImage logo = QFile::exists(arquivo) ? QImage(arquivo) : QImage();
    if (!logo.isNull()) {
        RLImage1->imagem = logo;
        return;
    }
    // The logo's space goes to the text.
    for (zv::rel::Elemento* e : {QRLblEmpresa, QRLblCGC, QRLblEndereco}) {
        // Taken before the move, so the right edge stays put: a box at 33 gains 33 - 2.6 = 30.4
        // mm. Running this again adds nothing, as the left edge is then already 2.6.
        const double largura = e->ret.width() + e->ret.left() - XSemLogo;
        e->ret.moveLeft(XSemLogo);
        e->ret.setWidth(largura);
    }
    QRLabel13->ret.moveLeft(XSemLogo);
}

#include "moc_RelRecibo2.cpp"
