/*
 * Answers questions about a laid-out page model: how a page reads, what a named element printed,
 * which item carries a name. linhasDeTexto does the ordering and both textos overloads go through
 * it, while textosDe keeps the order in which the items were stored. The pointers handed out point
 * into the pages, so they last only while those item lists stay unchanged.
 */
#include "platform/report/Modelo.h"

#include <algorithm>

namespace zv::rel {

std::vector<std::vector<const ItemPagina*>> linhasDeTexto(const Pagina& pagina)
{
    std::vector<const ItemPagina*> itens;
    for (const ItemPagina& it : pagina.itens)
        if (it.tipo == ItemPagina::Tipo::Texto && !it.texto.isEmpty())
            itens.push_back(&it);
    std::stable_sort(itens.begin(), itens.end(), [](const ItemPagina* a, const ItemPagina* b) { return a->ret.top() < b->ret.top(); });
    std::vector<std::vector<const ItemPagina*>> linhas;
    // A line is measured from its first item, not from the previous one: tops 10.0, 10.6 and 11.2
    // give two lines, since 11.2 is 1.2 mm below 10.0.
    for (size_t i = 0; i < itens.size();) {
        size_t f = i + 1;
        while (f < itens.size() && itens[f]->ret.top() - itens[i]->ret.top() < 1.0)
            ++f;
        std::vector<const ItemPagina*> linha(itens.begin() + i, itens.begin() + f);
        std::stable_sort(linha.begin(), linha.end(), [](const ItemPagina* a, const ItemPagina* b) { return a->ret.left() < b->ret.left(); });
        linhas.push_back(std::move(linha));
        i = f;
    }
    return linhas;
}

QStringList ModeloPaginas::textos(int pagina) const
{
    QStringList r;
    if (pagina < 0 || pagina >= quantidadePaginas())
        return r;
    for (const auto& linha : linhasDeTexto(paginas[pagina]))
        for (const ItemPagina* it : linha)
            r << it->texto;
    return r;
}

QStringList ModeloPaginas::textos() const
{
    QStringList r;
    for (int i = 0; i < quantidadePaginas(); ++i)
        r << textos(i);
    return r;
}

QStringList ModeloPaginas::textosDe(const QString& nome) const
{
    QStringList r;
    for (const Pagina& p : paginas)
        for (const ItemPagina& it : p.itens)
            if (it.tipo == ItemPagina::Tipo::Texto && it.nome.compare(nome, Qt::CaseInsensitive) == 0)
                r << it.texto;
    return r;
}

const ItemPagina* ModeloPaginas::item(int pagina, const QString& nome) const
{
    if (pagina < 0 || pagina >= quantidadePaginas())
        return nullptr;
    // The first item with the name wins, whatever its type.
    for (const ItemPagina& it : paginas[pagina].itens)
        if (it.nome.compare(nome, Qt::CaseInsensitive) == 0)
            return &it;
    return nullptr;
}

} // namespace zv::rel
