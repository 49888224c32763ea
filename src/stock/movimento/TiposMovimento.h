#pragma once
#include <QString>

namespace zv::estoque {

// The launch kinds that move a product's stock, as the product statement prints them: the side
// of the page, the label, which date picks the launch and which date is printed, the quantity as
// printed and the total it joins.
enum class LadoMovimento { Saida, Entrada, PeloSinal };
enum class TotalMovimento { Saidas, Entradas, Nenhum };

struct TipoMovimento {
    const char* letra;       // Lancto.dsStatus
    LadoMovimento lado;
    const char* rotulo;      // UTF-8
    bool escolhidoPelaEfetiva; // the query picks the launch by Dt_Efefiva_E_S, else by dtEmissao
    bool imprimeEfetiva;     // the date printed is Dt_Efefiva_E_S, else dtEmissao
    bool quantidadeAbsoluta; // printed without sign; else as stored
    TotalMovimento total;
    bool previoNaBaseSub;    // the stock before is IteLcto.nrBaseIcmsSub (stock adjustments)
};

// The catalogue. An assembly launch ("V") has two rows: its consumed items (item number above 0)
// and the assembled product itself (item number 0), which the assembly raises, so it is an entry.
const TipoMovimento* tiposMovimento(int* quantos);
// The kind of a launch item; nullptr for a letter the statement does not list.
const TipoMovimento* tipoMovimento(const QString& dsStatus, bool itemDoProdutoMontado);

// The side a row of the kind prints on: for the adjustments, by the quantity's sign (none for 0).
enum class LadoImpresso { Saida, Entrada, Nenhum };
LadoImpresso ladoImpresso(const TipoMovimento& tipo, double quantidade);

} // namespace zv::estoque
