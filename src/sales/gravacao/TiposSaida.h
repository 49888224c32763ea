#pragma once
#include <QString>

namespace zv::vendas {

// The kinds of outgoing (RgTipo 0 to 7) and what each writes: status letter, cost centre (cdTipo),
// event text and cash-register text. 0 and 1 are the sale kinds.
class TTiposSaida {
public:
    static QString StatusLancamento(int tipo);
    static bool SaidaSemPagamento(int tipo) { return tipo > 1; }
    static int cdTipo(int tipo);
    static QString textoEvento(int tipo, bool devolucaoComNota);
    static QString dsCaixa(int tipo);

    // The largest number of cards a sale's documents can key.
    static constexpr int MaximoCartoes = 7;
};

} // namespace zv::vendas
