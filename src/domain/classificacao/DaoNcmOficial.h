#pragma once
#include <QDate>
#include <QString>

// The local copy of the official NCM list (table NcmOficial), imported from the federal
// government's published file, against which typed NCM codes are validated.
class TDaoNcmOficial {
public:
    TDaoNcmOficial() = delete;

    // Brings the list up to the 8-digit codes of the Siscomex "Tabela NCM vigente" JSON file at
    // `caminho`, in one transaction: every code of the file is stored with its description and days
    // in force (added, or rewritten), and a code in force that the file no longer lists is closed
    // the day before the run date (kept, so the list the program ships, applied at every start,
    // never brings it back); answers how many codes the file holds. A file that cannot be read or is
    // not that JSON raises zv::Erro and leaves the stored list as it was.
    static int importa(const QString& caminho);
    // The 8 digits of an NCM code written with or without punctuation ("0101.21.00" → "01012100"),
    // or empty when it is not an 8-digit code.
    static QString codigo(const QString& texto);
    // Number of codes in the stored list.
    static int quantidade();
    // Whether the 8-digit code is in the list and in force on `data`.
    static bool vigente(const QString& codigo, const QDate& data);
    // The description the list gives the 8-digit code; empty when it is not listed.
    static QString descricao(const QString& codigo);
};
