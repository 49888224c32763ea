/*
 * Checks reading and changing an ini file on disk. Each test writes the raw bytes into a temporary
 * folder of its own and reads them through ArquivoIni; what grava did is then checked through a
 * second ArquivoIni and in the bytes of the file.
 */
#include "platform/core/ArquivoIni.h"
#include "platform/text/Win1252.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(ArquivoIni, LeGravaPreservandoOResto)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("x.ini"));
    {
        // The inner block closes the file, so its bytes are on disk before ArquivoIni opens it.
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; comentario\r\n[bd]\r\npath=ABC\r\n\r\n[Outra]\r\nChave=1\r\n");
    }
    zv::ArquivoIni ini(caminho);
    EXPECT_EQ(ini.le(QStringLiteral("BD"), QStringLiteral("Path")), QStringLiteral("ABC"));
    EXPECT_EQ(ini.le(QStringLiteral("BD"), QStringLiteral("Falta"), QStringLiteral("p")), QStringLiteral("p"));
    ini.grava(QStringLiteral("BD"), QStringLiteral("PATH"), QStringLiteral("XYZ"));
    ini.grava(QStringLiteral("BD"), QStringLiteral("Nova"), QStringLiteral("ção"));
    ini.grava(QStringLiteral("Terceira"), QStringLiteral("k"), QString());
    // A new object, so the values come from the file and not from what the first one may hold in
    // memory.
    zv::ArquivoIni relido(caminho);
    EXPECT_EQ(relido.le(QStringLiteral("bd"), QStringLiteral("path")), QStringLiteral("XYZ"));
    EXPECT_EQ(relido.le(QStringLiteral("bd"), QStringLiteral("nova")), QStringLiteral("ção"));
    EXPECT_EQ(relido.le(QStringLiteral("Outra"), QStringLiteral("Chave")), QStringLiteral("1"));
    // A key stored with an empty value counts as present: the default "d" is not returned.
    EXPECT_EQ(relido.le(QStringLiteral("Terceira"), QStringLiteral("k"), QStringLiteral("d")), QString());
    QFile f(caminho);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray tudo = f.readAll();
    // The replaced line takes the key as spelled in the call (PATH), the section keeps its own
    // spelling, and the new key goes right after the section's last one, before the blank line.
    EXPECT_TRUE(tudo.startsWith("; comentario\r\n[bd]\r\nPATH=XYZ\r\nNova="));
}

TEST(ArquivoIni, LeArquivoAntigoEmWindows1252)
{
    QTemporaryDir dir;
    const QString caminho = dir.filePath(QStringLiteral("v.ini"));
    {
        QFile f(caminho);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // These accented bytes are not valid UTF-8, and the reader gets no hint of the encoding.
        f.write("[vorn]\r\nnome=" + zv::win1252::codifica(QStringLiteral("São José")) + "\r\n");
    }
    EXPECT_EQ(zv::ArquivoIni(caminho).le(QStringLiteral("vorn"), QStringLiteral("nome")), QStringLiteral("São José"));
}
