// The shared test helpers keep their outputs in the build folder.
#include "Tela.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

TEST(Suporte, FotoNuncaGravaNaPastaCorrente)
{
    // One temporary folder becomes the current one, so a picture saved by relative path would show
    // up there.
    QTemporaryDir corrente;
    ASSERT_TRUE(corrente.isValid());
    // The other is the folder that ZV_FOTOS names during the test.
    QTemporaryDir fotos;
    ASSERT_TRUE(fotos.isValid());
    // Kept apart from the value because qgetenv() returns an empty array for an unset variable and
    // for an empty one alike.
    const bool pedidas = qEnvironmentVariableIsSet("ZV_FOTOS");
    const QByteArray pedidasEm = qgetenv("ZV_FOTOS");
    qputenv("ZV_FOTOS", fotos.path().toLocal8Bit());
    const QString antes = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(corrente.path()));
    QWidget w;
    w.resize(40, 20);
    zv::teste::foto(&w, QStringLiteral("suporte-foto.png"));
    zv::teste::foto(&w, QStringLiteral("sub/../suporte-caminho.png"));
    // Goes back before corrente is destroyed, which deletes its folder.
    QDir::setCurrent(antes);
    EXPECT_TRUE(QDir(corrente.path()).entryList(QDir::Files | QDir::NoDotAndDotDot).isEmpty());
    EXPECT_TRUE(QFile::exists(QDir(zv::teste::pastaFotos()).filePath(QStringLiteral("suporte-foto.png"))));
    EXPECT_TRUE(QFile::exists(QDir(zv::teste::pastaFotos()).filePath(QStringLiteral("suporte-caminho.png"))));
    if (pedidas)
        qputenv("ZV_FOTOS", pedidasEm);
    else
        qunsetenv("ZV_FOTOS");
}
