// Run by the build: reads the schema files a program compiles in, so that the program does not hash
// their bytes at each start to recognise a database already at its definition, nor parse them to
// name the columns of the rows it reads whole.
//
//   zv_impressao_esquema <output folder> <schema file>...
//
// Writes two files into the folder, each starting with the files' names in the order the program
// reads them, one a line: arquivos.txt, then the state of the sum in hex
// (zv::db::estadoImpressaoArquivos); colunas.txt, then the select list of each table
// (zv::db::listasDeColunas).
#include "platform/db/Esquema.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fputs("uso: zv_impressao_esquema <pasta de saída> <arquivo de esquema>...\n", stderr);
        return 2;
    }
    QStringList arquivos;
    for (int i = 2; i < argc; ++i)
        arquivos << QFile::decodeName(argv[i]);
    // The program's order: plain character order of the file names.
    std::sort(arquivos.begin(), arquivos.end(),
              [](const QString& a, const QString& b) { return QFileInfo(a).fileName() < QFileInfo(b).fileName(); });
    QByteArray nomes;
    for (const QString& a : arquivos)
        nomes += QFileInfo(a).fileName().toUtf8() + '\n';
    QByteArray soma, colunas;
    try {
        soma = nomes + zv::db::estadoImpressaoArquivos(arquivos) + '\n';
        colunas = nomes + zv::db::listasDeColunas(arquivos);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    const QString pasta = QFile::decodeName(argv[1]);
    for (const auto& [nome, conteudo] : {std::pair{"arquivos.txt", soma}, std::pair{"colunas.txt", colunas}}) {
        QFile f(pasta + QLatin1Char('/') + QLatin1String(nome));
        if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) != conteudo.size()) {
            std::fprintf(stderr, "não foi possível gravar %s\n", qPrintable(f.fileName()));
            return 1;
        }
    }
    return 0;
}
