// The help pop-up of a screen: F1 anywhere in the screen and the pop-up's first item open the
// help at the screen's context; the screen's own items follow it.
#include "frame/forms/MdCadastro.h"
#include "frame/forms/MenuAjuda.h"
#include "Tela.h"

#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QVBoxLayout>
#include <QWidget>
#include <gtest/gtest.h>

TEST(MenuAjuda, F1EPopupAbremOContextoDaTela)
{
    QWidget tela;
    auto* campo = new QLineEdit(&tela);
    (new QVBoxLayout(&tela))->addWidget(campo);
    QMenu* menu = criaMenuAjuda(&tela, 74);
    QAction* propria = menu->addAction(QStringLiteral("Cancelar última remarcação..."));
    tela.show();
    tela.activateWindow();
    campo->setFocus();
    zv::teste::processa();

    QList<int> abertos;
    const int chave = TFrmMdCadastro::ajudas().registra([&](int contexto) { abertos << contexto; });
    zv::teste::tecla(campo, Qt::Key_F1);
    Q_EMIT tela.customContextMenuRequested(QPoint(5, 5));
    zv::teste::processa();
    EXPECT_TRUE(menu->isVisible());
    menu->actions().first()->trigger();
    menu->close();
    TFrmMdCadastro::ajudas().remove(chave);

    EXPECT_EQ(abertos, (QList<int>{74, 74})); // F1 in a field, then the pop-up item
    EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenu1"));
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_EQ(menu->actions().first()->text(), QStringLiteral("Ajuda..."));
    EXPECT_EQ(menu->actions().first()->objectName(), QStringLiteral("Ajuda1"));
    EXPECT_EQ(menu->actions().last(), propria);
}
