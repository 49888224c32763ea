#pragma once
#include <QString>

// The key of a document: launch number, person and the one-letter kind (Lancto, Parcela, IteLcto
// and Caixa share it).
struct TChaveDocumento {
    QString dsLancamento;
    int cdPessoa = 0;
    QString dsStatus;
    bool operator==(const TChaveDocumento&) const = default;
};
