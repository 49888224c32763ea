#include "entrada/Entrada.h"

#include <array>

namespace {

struct Natureza {
    const char* status;
    const char* nome;
};

const std::array<Natureza, 8> naturezas{{
    {"C", "Nota Fiscal de Compra"},
    {"D", "Pedido"},
    {"G", "Devl. Clientes"},
    {"P", "Outras Entradas"},
    {"O", "Transferência"},
    {"1", "Simples Remessa"},
    {"2", "Bonificação / Brinde"},
    {"Q", "Garantia Fornecedor"},
}};

} // namespace

zv::Currency TEntrada::getValorTotal(const QList<TItensEntrada>& listaItens)
{
    zv::Currency total;
    for (const TItensEntrada& item : listaItens) {
        if (item.produto() && item.produto()->descricao() == QLatin1String("ITEM EXCLUIDO"))
            continue;
        // Each product is taken to four decimals (ties to even) before it is added.
        total += zv::Currency::paraQuatroCasas(item.qtd() * item.vlUnitario().paraDouble());
    }
    return total;
}

QString TEntrada::statusNatureza(int tpNaturezaOp)
{
    if (tpNaturezaOp < 0 || tpNaturezaOp >= int(naturezas.size()))
        return {};
    return QString::fromLatin1(naturezas[tpNaturezaOp].status);
}

QString TEntrada::nomeNatureza(int tpNaturezaOp)
{
    if (tpNaturezaOp < 0 || tpNaturezaOp >= int(naturezas.size()))
        return {};
    return QString::fromUtf8(naturezas[tpNaturezaOp].nome);
}
