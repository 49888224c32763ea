/*
 * Shows the wait window, then changes its status by a queued call, which takes effect only once
 * the event loop runs.
 */
#include "TesteBanco.h"
#include "Tela.h"
#include "slips/envio/AguardaEnvio.h"

#include <QLabel>
#include <QMetaObject>

class AguardaEnvio : public zv::teste::TesteTela {};

TEST_F(AguardaEnvio, MostraAEsperaETrocaOTextoPelaFilaDaTela)
{
    QWidget principal;
    principal.resize(800, 600);
    auto* f = new TFrmAguardaEnvio(&principal);
    f->show();
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Enviando Email"));
    EXPECT_EQ(f->LblStatus->text(), QStringLiteral("Aguarde por favor..."));
    EXPECT_TRUE(f->LblStatus->font().bold());
    zv::teste::foto(f, QStringLiteral("aguarda_envio.png"));
    // A sending thread reaches the window through the user-interface thread's queue.
    QMetaObject::invokeMethod(f, "defineStatus", Qt::QueuedConnection, Q_ARG(QString, QStringLiteral("E-mail enviado!")));
    zv::teste::processa();
    EXPECT_EQ(f->LblStatus->text(), QStringLiteral("E-mail enviado!"));
    f->close();
}
