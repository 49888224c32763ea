#pragma once
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// One line of an update list (infoArquivos.txt): "name|dd/MM/yyyy HH:mm:ss|command", each field
// trimmed of blanks.
struct TArquivoFTP {
    QString descricao; // file name, relative to the program folder
    QDateTime data;    // when the maker published it
    QString comando;   // kept, not used
};

// The entries of a list file, in order; the reading stops at the first line that does not give a
// name and a date (the entries before it are kept).
QList<TArquivoFTP> leListaArquivos(const QByteArray& texto);
// The entries whose file is missing from `pastaPrograma`, or older there than listed (a file is
// current when its last-write time, to the second, is equal to or later than the listed one). A
// name that would leave the folder counts as missing.
QList<TArquivoFTP> arquivosParaBaixar(const QList<TArquivoFTP>& lista, const QString& pastaPrograma);
