/*
 * Builds a one-band slip in the constructor: fixed captions on the left and, beside them, value
 * elements created empty, whose pointers are kept in public members so that the caller can fill
 * them before printing.
 */
#include "cash/cofre/RelMotivo.h"

using namespace zv::rel;

TFrmRelMotivo::TFrmRelMotivo(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelMotivo"));
    setWindowTitle(QStringLiteral("Suprimentos e/ou Sangrias"));
    QRMdRel.titulo = QStringLiteral("Suprimentos e/ou Sangrias");
    QRLblTitulo->texto = QStringLiteral("Suprimentos e/ou Sangrias");

    // One band after the header; the report has no rows, so it is a summary band.
    Banda& b = QRMdRel.banda(TipoBanda::Resumo, 80);
    // Captions take 25 of the width and values start at 25 + 2 = 27; the reason is 110 + 50 = 160
    // wide, so it ends at 187.
    const double rot = 25, val = 110;
    b.texto(0, 4, rot, 6, QStringLiteral("Motivo:")).negrito().chamado(QStringLiteral("QRLabel1"));
    // The address is kept after the constructor ends, so the band must not move or drop its
    // elements while the report lives.
    QRLblMotivo = &b.texto(rot + 2, 4, val + 50, 6, QString()).comQuebra().chamado(QStringLiteral("QRLblMotivo"));
    b.texto(0, 14, rot, 6, QStringLiteral("Operador:")).negrito().chamado(QStringLiteral("QRLabel2"));
    QRLblOperador = &b.texto(rot + 2, 14, val, 6, QString()).chamado(QStringLiteral("QRLblOperador"));
    b.texto(0, 22, rot, 6, QStringLiteral("Tipo:")).negrito().chamado(QStringLiteral("QRLabel3"));
    QRLblTipo = &b.texto(rot + 2, 22, val, 6, QString()).chamado(QStringLiteral("QRLblTipo"));
    b.texto(0, 30, rot, 6, QStringLiteral("Data:")).negrito().chamado(QStringLiteral("QRLabel4"));
    QRLblData = &b.texto(rot + 2, 30, val, 6, QString()).chamado(QStringLiteral("QRLblData"));
    b.texto(0, 38, rot, 6, QStringLiteral("Valor:")).negrito().chamado(QStringLiteral("QRLabel5"));
    QRLblValor = &b.texto(rot + 2, 38, val, 6, QString()).chamado(QStringLiteral("QRLblValor"));
    // The box runs from 50 to 76, inside the band's 80; an added row has to shift it and raise
    // that height.
    b.retangulo(0, 50, 120, 26).chamado(QStringLiteral("QRShapeAssinatura"));
    b.texto(2, 51, 40, 5, QStringLiteral("Assinatura")).chamado(QStringLiteral("QRLabel6"));
}

#include "moc_RelMotivo.cpp"
