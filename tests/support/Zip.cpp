/*
 * Unpacks one named zip entry into memory through minizip, block by block.
 */
#include "Zip.h"

#include <QFile>
#include <minizip/unzip.h>

namespace zv::teste {

QByteArray leDoZip(const QString& arquivo, const char* entrada)
{
    unzFile z = unzOpen64(QFile::encodeName(arquivo).constData());
    if (!z)
        return {};
    QByteArray dados;
    if (unzLocateFile(z, entrada, 0) == UNZ_OK && unzOpenCurrentFile(z) == UNZ_OK) {
        char bloco[8192];
        int n = 0;
        // Zero ends the entry and a negative count is an error; both stop the loop, keeping the
        // bytes already read.
        while ((n = unzReadCurrentFile(z, bloco, sizeof bloco)) > 0)
            dados.append(bloco, n);
        unzCloseCurrentFile(z);
    }
    unzClose(z);
    return dados;
}

} // namespace zv::teste
