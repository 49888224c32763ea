#pragma once
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

// A plug-in point that every library appends to: nothing replaces another library's hook. Hooks
// run in the order they were added. `registra` answers a key that `remove` takes to drop exactly
// that hook again (a test, or a part that goes away).
template <class Assinatura>
class Ganchos {
public:
    using Funcao = std::function<Assinatura>;

    // Appends a hook; an empty one is ignored (answers 0).
    int registra(Funcao f)
    {
        if (!f)
            return 0;
        m_itens.emplace_back(++m_ultima, std::move(f));
        return m_ultima;
    }
    void remove(int chave)
    {
        m_itens.erase(std::remove_if(m_itens.begin(), m_itens.end(), [chave](const auto& i) { return i.first == chave; }),
                      m_itens.end());
    }
    bool vazio() const { return m_itens.empty(); }
    std::size_t tamanho() const { return m_itens.size(); }

    // The hooks in order, copied: a running hook may add or remove hooks.
    std::vector<Funcao> funcoes() const
    {
        std::vector<Funcao> r;
        r.reserve(m_itens.size());
        for (const auto& i : m_itens)
            r.push_back(i.second);
        return r;
    }
    // Runs every hook in order with the same arguments.
    template <class... A>
    void executa(A&&... args) const
    {
        for (const Funcao& f : funcoes())
            f(args...);
    }

private:
    std::vector<std::pair<int, Funcao>> m_itens;
    int m_ultima = 0;
};
