/*
 * Checks that Qt's own dialogs come out translated and that the program icon has its sizes and
 * drawing. Both tests change application-wide state, the installed translator and the window icon,
 * and undo it at their end. Each also hands a widget to foto under a PNG name.
 */
#include "frame/shell/Aparencia.h"
#include "Tela.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPushButton>
#include <QTranslator>
#include <gtest/gtest.h>

using namespace zv::teste;

TEST(Aparencia, DialogosDoQtEmPortugues)
{
    QTranslator* traducao = Aparencia::CarregaTraducoesQt();
    ASSERT_NE(traducao, nullptr) << "faltam as traduções do Qt (pacote qt6-translations-l10n)";
    // translate answers the source text when no translator knows it, so a different answer shows
    // the translations are installed.
    EXPECT_NE(QCoreApplication::translate("QFileDialog", "Look in:"), QStringLiteral("Look in:"));
    {
        // The "save as" dialog a report's export opens, as the user sees it.
        QFileDialog d(nullptr, QStringLiteral("Salvar relatório"));
        // A native dialog would offer no Qt labels or buttons for findChildren to collect.
        d.setOption(QFileDialog::DontUseNativeDialog);
        d.setAcceptMode(QFileDialog::AcceptSave);
        d.resize(700, 420);
        d.show();
        processa();
        QStringList textos;
        for (QLabel* l : d.findChildren<QLabel*>())
            textos << l->text();
        for (QPushButton* b : d.findChildren<QPushButton*>())
            textos << b->text();
        const QString todos = textos.join(u'|');
        // The list is matched by whole items, so a button reading "Cancelar" does not count as
        // "Cancel".
        for (const char* ingles : {"Look in:", "File name:", "Files of type:", "&Save", "Cancel"})
            EXPECT_FALSE(textos.contains(QString::fromLatin1(ingles))) << ingles << " em " << todos.toStdString();
        foto(&d, QStringLiteral("dialogo-salvar-como.png"));
    }
    QCoreApplication::removeTranslator(traducao);
    delete traducao;
}

TEST(Aparencia, IconeDoPrograma)
{
    const QIcon padrao = QApplication::windowIcon();
    const QIcon icone = Aparencia::IconePrograma();
    ASSERT_FALSE(icone.isNull());
    for (int lado : {16, 32, 48, 256})
        EXPECT_TRUE(icone.availableSizes().contains(QSize(lado, lado))) << lado;
    // Drawn: blue at the corner of the square, white in the letter's top bar.
    const QImage img = icone.pixmap(64, 64).toImage();
    const QColor fundo = img.pixelColor(12, 40);
    // A margin instead of an exact shade: with red at 30, blue must reach 71.
    EXPECT_GT(fundo.blue(), fundo.red() + 40);
    const QColor letra = img.pixelColor(32, 14);
    EXPECT_GT(letra.lightness(), 220);
    QLabel amostra;
    amostra.setPixmap(icone.pixmap(256, 256));
    foto(&amostra, QStringLiteral("icone-programa.png"));
    QApplication::setWindowIcon(icone);
    EXPECT_FALSE(QApplication::windowIcon().isNull());
    QApplication::setWindowIcon(padrao);
}
