#pragma once
#include <QDate>
#include <QString>

// The local copy of the official NCM list (table NcmOficial), imported from the federal
// government's published file, against which typed NCM codes are validated.
class TDaoNcmOficial {
public:
    TDaoNcmOficial() = delete;

    // Replaces the whole list with the 8-digit codes of the Siscomex "Tabela NCM vigente" JSON file
    // at `caminho`, in one transaction; answers how many codes were stored. A file that cannot be
    // read or is not that JSON raises zv::Erro and leaves the stored list as it was.
    static int importa(const QString& caminho);
    // The 8 digits of an NCM code written with or without punctuation ("0101.21.00" → "01012100"),
    // or empty when it is not an 8-digit code.
    static QString codigo(const QString& texto);
    // Number of codes in the stored list.
    static int quantidade();
    // Whether the 8-digit code is in the list and in force on `data`.
    static bool vigente(const QString& codigo, const QDate& data);
};
