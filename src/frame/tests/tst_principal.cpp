/*
 * Drives the main window's script line and status bar by calling the timer slot and sending events
 * directly, without waiting for real time or a real mouse. The script line follows the log file:
 * no file keeps the timer running, an error text stops it and shows the warning, and an empty
 * error hides the line.
 */
#include "TestePrincipal.h"
#include "platform/core/ArquivoIni.h"
#include "platform/core/Pastas.h"

#include <QFile>
#include <QLabel>
#include <QMouseEvent>
#include <QStatusTipEvent>
#include <QTimer>

using namespace zv::teste;

using Principal = TestePrincipal;

TEST_F(Principal, LinhaDaFerramentaDeScripts)
{
    // isVisible() is true for a child only when its window is shown, so the checks on the line
    // need this.
    p->show();
    QLabel* linha = p->lblMensagem();
    auto* timer = acha<QTimer>(p, QStringLiteral("TimerDurnix"));
    linha->show();
    timer->start();
    // No log yet: keeps polling.
    p->TimerDurnixTimer();
    EXPECT_TRUE(timer->isActive());
    EXPECT_TRUE(linha->isVisible());

    zv::ArquivoIni log(zv::pastas::arquivo(QStringLiteral("LogDurnix.ini")));
    log.grava(QStringLiteral("LOG"), QStringLiteral("erro"), QStringLiteral("tabela X não criada"));
    p->TimerDurnixTimer();
    EXPECT_FALSE(timer->isActive());
    EXPECT_TRUE(linha->isVisible());
    EXPECT_TRUE(linha->text().startsWith(QStringLiteral("A base de dados não foi completamente atualizada")));
    EXPECT_EQ(linha->toolTip(), QStringLiteral("tabela X não criada"));
    foto(p, QStringLiteral("principal_script.png"));

    // A click without the tool: the warning, and the line goes away.
    QMouseEvent clique(QEvent::MouseButtonRelease, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    // sendEvent returns after the event is handled, so the results can be checked at once.
    QApplication::sendEvent(linha, &clique);
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("O arquivo \"Durnix.exe\" não foi encontrado!")});
    EXPECT_FALSE(linha->isVisible());

    // A finished run without error hides the line on the first poll.
    linha->show();
    log.grava(QStringLiteral("LOG"), QStringLiteral("erro"), QString());
    p->TimerDurnixTimer();
    EXPECT_FALSE(linha->isVisible());
}

TEST_F(Principal, DicaNaBarraDeStatus)
{
    QStatusTipEvent dica(QStringLiteral("Cadastro de clientes"));
    QApplication::sendEvent(p, &dica);
    EXPECT_EQ(p->painelStatus(1)->text(), QStringLiteral("Cadastro de clientes"));
    EXPECT_EQ(p->painelStatus(0)->text(), QStringLiteral("Vorn"));
    // The button's own tip must match the text sent by hand above.
    EXPECT_EQ(item(QStringLiteral("TButonCliente"))->statusTip(), QStringLiteral("Cadastro de clientes"));
}
