/*
 * Maps the outgoing kind to the codes and texts stored with it, by fixed tables without state;
 * kinds 0 and 1 share every answer.
 */
#include "sales/gravacao/TiposSaida.h"

namespace zv::vendas {

QString TTiposSaida::StatusLancamento(int tipo)
{
    static const char* letras[] = {"F", "F", "H", "I", "J", "R", "L", "M"};
    // The range test comes before the array is indexed; a kind outside 0 to 7 answers "F", like a
    // sale.
    return tipo >= 0 && tipo <= 7 ? QString::fromLatin1(letras[tipo]) : QStringLiteral("F");
}

int TTiposSaida::cdTipo(int tipo)
{
    // Kinds 0 and 1 share 6 and the rest follow on: 2 gives 7, and 7 gives 12.
    return tipo <= 1 ? 6 : tipo + 5;
}

// The flag matters only for kind 7; 0, 1 and unknown kinds take the default text.
QString TTiposSaida::textoEvento(int tipo, bool devolucaoComNota)
{
    switch (tipo) {
    case 2: return QStringLiteral("Outras Saídas. Zivavideze");
    case 3: return QStringLiteral("Saída Coserto. Zivavideze");
    case 4: return QStringLiteral("Saída Demonstração. Zivavideze");
    case 5: return QStringLiteral("Saída doação. Zivavideze");
    case 6: return QStringLiteral("Saída Transferência. Zivavideze");
    case 7:
        return devolucaoComNota ? QStringLiteral("Devolução Fornecedor c Nota Fiscal. Zivavideze")
                                : QStringLiteral("Devolução p Fornecedor. Zivavideze");
    default: return QStringLiteral("Pedido c financeiro. Zivavideze");
    }
}

QString TTiposSaida::dsCaixa(int tipo)
{
    switch (tipo) {
    case 2: return QStringLiteral("Outras Saidas");
    case 3: return QStringLiteral("Saída para Conserto");
    case 4: return QStringLiteral("Saída para Demonstração");
    case 5: return QStringLiteral("Saída para Doação");
    case 6: return QStringLiteral("Saída Transferência");
    case 7: return QStringLiteral("Devolução Fornecedor");
    default: return QStringLiteral("Venda de Produtos");
    }
}

} // namespace zv::vendas
