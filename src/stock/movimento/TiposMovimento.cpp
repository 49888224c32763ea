/*
 * Keeps the fixed table of launch kinds and answers which kind a status letter belongs to and on
 * which side a row prints. The table rows are filled by position, so their values must follow the
 * field order of TipoMovimento. Lookups return pointers into this static table, which stay valid
 * for the whole run and must not be freed.
 */
#include "stock/movimento/TiposMovimento.h"

#include <iterator>

namespace zv::estoque {

namespace {

using L = LadoMovimento;
using T = TotalMovimento;

// Letter, side, label, picked by effective date, effective date printed, absolute quantity, total,
// stock before from the tax base column.
const TipoMovimento Tipos[] = {
    {"E", L::Saida, "Nota fiscal", false, false, true, T::Saidas, false},
    {"X", L::Saida, "Cupom Fiscal", false, false, true, T::Saidas, false},
    {"F", L::Saida, "Pedido", false, false, true, T::Saidas, false},
    {"M", L::Saida, "Devolução Forn", false, false, true, T::Saidas, false},
    {"3", L::Saida, "Simples Remessa", false, false, true, T::Saidas, false},
    {"H", L::Saida, "Outras Saídas", false, false, true, T::Saidas, false},
    {"I", L::Saida, "Conserto", false, false, true, T::Saidas, false},
    {"J", L::Saida, "Demonstração", false, false, true, T::Saidas, false},
    {"K", L::Saida, "Garantia Saída", false, false, true, T::Saidas, false},
    {"L", L::Saida, "Transferência", false, false, true, T::Saidas, false},
    {"-", L::Saida, "Ajuste Nota/Pedido", false, false, true, T::Saidas, false},
    {"R", L::Saida, "Doação", false, false, true, T::Saidas, false},
    {"V", L::Saida, "Item Produto Montado", false, false, true, T::Saidas, false},
    {"V", L::Entrada, "Produto Montado", false, false, true, T::Entradas, false},
    {"P", L::Entrada, "Outras Entradas", false, true, false, T::Entradas, false},
    {"O", L::Entrada, "Transferência", false, true, false, T::Entradas, false},
    {"1", L::Entrada, "Remessa", false, true, false, T::Entradas, false},
    {"2", L::Entrada, "Bonificação", false, true, false, T::Entradas, false},
    {"+", L::Entrada, "Entrada Ajuste Nota/Pedido", false, true, false, T::Entradas, false},
    {"C", L::Entrada, "Compra", true, true, false, T::Entradas, false},
    {"D", L::Entrada, "Pedido", true, true, false, T::Entradas, false},
    {"G", L::Entrada, "Devolução de Clientes", true, true, false, T::Entradas, false},
    {"Q", L::Entrada, "Garantia Entrada", true, true, false, T::Entradas, false},
    {"=", L::PeloSinal, "Ajuste", false, false, true, T::Nenhum, true},
    {"T", L::PeloSinal, "Ajuste", false, false, true, T::Nenhum, true},
    {"S", L::PeloSinal, "Ajuste", false, false, true, T::Nenhum, true},
};

} // namespace

const TipoMovimento* tiposMovimento(int* quantos)
{
    // The pointer alone does not tell where the table ends, so a caller that walks it needs the
    // count; one that does not may pass null.
    if (quantos)
        *quantos = int(std::size(Tipos));
    return Tipos;
}

const TipoMovimento* tipoMovimento(const QString& dsStatus, bool itemDoProdutoMontado)
{
    // The status is trimmed first, so padding blanks from the database do not prevent a match.
    const QString letra = dsStatus.trimmed();
    for (const TipoMovimento& t : Tipos) {
        if (letra != QLatin1String(t.letra))
            continue;
        // "V" is the only letter with two rows. With `itemDoProdutoMontado` true the exit row is
        // skipped and "Produto Montado" is returned; with false the exit row matches first.
        if (letra == QLatin1String("V") && (t.lado == LadoMovimento::Entrada) != itemDoProdutoMontado)
            continue;
        // The loop variable must stay a reference: with a copy, this address would be gone on
        // return.
        return &t;
    }
    return nullptr;
}

LadoImpresso ladoImpresso(const TipoMovimento& tipo, double quantidade)
{
    switch (tipo.lado) {
    case LadoMovimento::Saida: return LadoImpresso::Saida;
    case LadoMovimento::Entrada: return LadoImpresso::Entrada;
    case LadoMovimento::PeloSinal: break;
    }
    // Reached only by the kinds that go by sign: -2 is an exit, 3 an entry, and 0 prints on
    // neither side.
    return quantidade < 0 ? LadoImpresso::Saida : quantidade > 0 ? LadoImpresso::Entrada : LadoImpresso::Nenhum;
}

} // namespace zv::estoque
