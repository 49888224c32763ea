/*
 * Builds the waiting window, lets its status text be replaced and recentres it whenever it is
 * shown.
 */
#include "slips/preimpresso/AguardaEnvio.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QShowEvent>
#include <QStyle>
#include <QVBoxLayout>

// With CustomizeWindowHint Qt adds only the decorations asked for, here the title, so no close
// button is requested for the frame.
TFrmAguardaEnvio::TFrmAguardaEnvio(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmAguardaEnvio"));
    setWindowTitle(QStringLiteral("Enviando Email"));
    setModal(false);
    auto* l = new QVBoxLayout(this);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setAlignment(Qt::AlignCenter);
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(48, 48));
    LblStatus = new QLabel(QStringLiteral("Aguarde por favor..."), this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setAlignment(Qt::AlignCenter);
    QFont f = LblStatus->font();
    f.setBold(true);
    LblStatus->setFont(f);
    l->addWidget(Image1);
    l->addWidget(LblStatus);
    setMinimumWidth(280);
}

void TFrmAguardaEnvio::defineStatus(const QString& texto) { LblStatus->setText(texto); }

void TFrmAguardaEnvio::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // Centred on the main window (the parent), or on the screen without one.
    const QRect area = parentWidget() ? parentWidget()->window()->frameGeometry()
                                      : (screen() ? screen()->availableGeometry() : QRect());
    // With neither parent nor screen the area is a default QRect, which is invalid, and the window
    // is not moved. Subtracting the window's own centre turns the target centre into the top-left
    // corner that move() expects.
    if (area.isValid())
        move(area.center() - rect().center());
}

#include "moc_AguardaEnvio.cpp"
