#pragma once
#include <QByteArray>
#include <QSqlDatabase>
#include <QString>
#include <optional>

// One stored program of table ProgramasQuillon: its version text, its executable and the detached
// signature of those bytes.
struct TLinhaProgramaQuillon {
    int cdSistema = 0;
    QString nrVersao;
    QByteArray dsBinary;
    QByteArray dsAssinatura;
};

// The one writer of ProgramasQuillon. Each statement stands alone (no transaction of its own).
class TDAOProgramasQuillon {
public:
    // The stored version text of the program; nullopt without a row. A null version reads "0".
    static std::optional<QString> versao(const QSqlDatabase& db, int cdSistema);
    // The automatic exchange switch: on when Flag is greater than 0 (null counts as 0).
    static bool trocaLigada(const QSqlDatabase& db, int cdSistema);
    // The stored executable and its signature; nullopt without a row.
    static std::optional<TLinhaProgramaQuillon> programa(const QSqlDatabase& db, int cdSistema);
    // First publication of a program: the row with Flag 1.
    static void insere(const QSqlDatabase& db, const TLinhaProgramaQuillon& linha);
    // Replaces the stored version, executable and signature (Flag is left as the store set it).
    static void altera(const QSqlDatabase& db, const TLinhaProgramaQuillon& linha);
};
