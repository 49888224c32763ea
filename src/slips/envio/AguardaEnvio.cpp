/*
 * Builds a small fixed-size dialog with an icon and a bold status text; the sender changes the
 * text through defineStatus while it works and closes the window at the end.
 */
#include "slips/envio/AguardaEnvio.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>

TFrmAguardaEnvio::TFrmAguardaEnvio(QWidget* principal)
    : QWidget(principal, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmAguardaEnvio"));
    setWindowTitle(QStringLiteral("Enviando Email"));
    // Closing also deletes the object, so it must be created with new, and a pointer kept by the
    // caller is invalid once the window has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setPixmap(style()->standardIcon(QStyle::SP_MessageBoxInformation).pixmap(32, 32));
    LblStatus = new QLabel(QStringLiteral("Aguarde por favor..."), this);
    LblStatus->setObjectName(QStringLiteral("LblStatus"));
    LblStatus->setAlignment(Qt::AlignCenter);
    QFont f = LblStatus->font();
    f.setBold(true);
    LblStatus->setFont(f);
    auto* l = new QHBoxLayout(this);
    l->addWidget(Image1);
    l->addWidget(LblStatus, 1);
    setFixedSize(320, 90);
    // Centred on the main window.
    if (principal)
        move(principal->geometry().center() - rect().center());
}

void TFrmAguardaEnvio::defineStatus(const QString& texto)
{
    LblStatus->setText(texto);
}
