// Run by the build: sums the schema files a program compiles in, so that the program does not hash
// their bytes at each start to recognise a database already at its definition.
//
//   zv_impressao_esquema <output> <schema file>...
//
// Writes the files' names in the order the program reads them, one a line, then the state of the
// sum in hex (zv::db::estadoImpressaoArquivos).
#include "platform/db/Esquema.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("uso: zv_impressao_esquema <saída> <arquivo de esquema>...\n", stderr);
        return 2;
    }
    QStringList arquivos;
    for (int i = 2; i < argc; ++i)
        arquivos << QFile::decodeName(argv[i]);
    // The program's order: plain character order of the file names.
    std::sort(arquivos.begin(), arquivos.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    QByteArray saida;
    for (const QString& a : arquivos)
        saida += QFileInfo(a).fileName().toUtf8() + '\n';
    try {
        saida += zv::db::estadoImpressaoArquivos(arquivos) + '\n';
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    QFile f(QFile::decodeName(argv[1]));
    if (!f.open(QIODevice::WriteOnly) || f.write(saida) != saida.size()) {
        std::fprintf(stderr, "não foi possível gravar %s\n", argv[1]);
        return 1;
    }
    return 0;
}
