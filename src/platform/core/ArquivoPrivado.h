#pragma once
#include <QFileDevice>
#include <QString>

class QFile;

// Files that hold secrets or whole records (the INI files with keys and the connection string, the
// logs, the SQLite database and its backups, the slips' PDF files and the remittance files with the
// payers' data) are readable and writable by their owner only, from the moment they
// exist: they are created with mode 0600, never created wider and narrowed afterwards. Sharing the
// program folder with a group is the installer's business (the folder), not the program's.
namespace zv::privado {

// Read and write for the owner: the mode every private file gets.
inline constexpr QFileDevice::Permissions Permissoes = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// Makes `caminho` a private file: a missing one is created empty with mode 0600 (SQLite and the
// INI writer then keep that mode); an existing one written wider by an older version loses its
// group and other bits, its owner's bits left as they are (a read-only file stays read-only).
// Answers false when a missing file could not be created (no folder, no right to write there).
bool garante(const QString& caminho);

// Opens `arquivo` (its file name already set) for writing or appending, creating it with mode 0600
// when missing and narrowing an existing one as garante() does. Answers whether it opened.
bool abre(QFile& arquivo, QIODevice::OpenMode modo);

// Makes the folder `caminho` with every missing folder above it, each one the program makes with
// mode 0700; folders already there are left as they are (the user may have chosen a shared one).
// Answers whether the folder exists afterwards.
bool criaPasta(const QString& caminho);

// Whether the file exists and nobody but its owner may read, write or run it.
bool ehPrivado(const QString& caminho);

} // namespace zv::privado
