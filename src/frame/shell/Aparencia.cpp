/*
 * Gives the program its look at start-up: Qt's Portuguese texts and an icon painted in code, so no
 * picture file is needed. IconePrograma calls desenha once for each size, and AplicaIcone sets the
 * result on the application. Both the translator and the pixmaps need a running QApplication.
 */
#include "frame/shell/Aparencia.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QBrush>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTranslator>
#include <utility>

namespace Aparencia {

QTranslator* CarregaTraducoesQt()
{
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    for (const char* nome : {"qtbase_pt_BR", "qt_pt_BR"}) {
        // The application owns the translator, so an installed one lives as long as the program. A
        // candidate that fails to load or install is deleted before the next name is tried.
        auto* traducao = new QTranslator(qApp);
        if (traducao->load(QString::fromLatin1(nome), pasta) && QCoreApplication::installTranslator(traducao))
            return traducao;
        delete traducao;
    }
    return nullptr;
}

namespace {

// A blue rounded square with a white "Z" over an orange price-tag band.
QPixmap desenha(int lado)
{
    QPixmap p(lado, lado);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // All measures derive from the side, so the drawing scales. At 32 the margin is 2 and the box
    // runs from 2 to 30; the Z spans about 6.5 to 19.9 and the band 23.8 to 27.2, so the two never
    // touch.
    const qreal m = lado / 16.0;
    const QRectF caixa(m, m, lado - 2 * m, lado - 2 * m);
    QLinearGradient fundo(caixa.topLeft(), caixa.bottomLeft());
    fundo.setColorAt(0, QColor(41, 98, 178));
    fundo.setColorAt(1, QColor(18, 52, 110));
    g.setPen(Qt::NoPen);
    g.setBrush(fundo);
    g.drawRoundedRect(caixa, lado / 6.0, lado / 6.0);
    // The band at the foot.
    g.setBrush(QColor(244, 146, 30));
    g.drawRect(QRectF(caixa.left(), caixa.bottom() - caixa.height() * 0.22, caixa.width(), caixa.height() * 0.12));
    // The "Z", as a path so that it needs no font.
    const qreal x0 = caixa.left() + caixa.width() * 0.24, x1 = caixa.right() - caixa.width() * 0.24;
    const qreal y0 = caixa.top() + caixa.height() * 0.16, y1 = caixa.top() + caixa.height() * 0.64;
    const qreal t = caixa.height() * 0.11;
    QPainterPath z;
    z.moveTo(x0, y0);
    z.lineTo(x1, y0);
    z.lineTo(x1, y0 + t);
    z.lineTo(x0 + t * 1.4, y1 - t);
    z.lineTo(x1, y1 - t);
    z.lineTo(x1, y1);
    z.lineTo(x0, y1);
    z.lineTo(x0, y1 - t);
    z.lineTo(x1 - t * 1.4, y0 + t);
    z.lineTo(x0, y0 + t);
    z.closeSubpath();
    g.setBrush(Qt::white);
    g.drawPath(z);
    return p;
}

} // namespace

QIcon IconePrograma()
{
    QIcon icone;
    for (int lado : {16, 24, 32, 48, 64, 128, 256})
        icone.addPixmap(desenha(lado));
    return icone;
}

void AplicaIcone()
{
    static bool aplicado = false;
    // The flag is raised by the first call; later calls skip the drawing of the seven sizes.
    if (!std::exchange(aplicado, true))
        QApplication::setWindowIcon(IconePrograma());
}

} // namespace Aparencia
