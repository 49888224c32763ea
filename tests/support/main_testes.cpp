#include <QApplication>
#include <gtest/gtest.h>

#include "ui/Guarda.h"

// Test programs run Qt on the offscreen platform with the program's own application object.
int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    zv::Aplicacao app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Zivavideze"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
