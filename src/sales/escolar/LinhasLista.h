#pragma once
#include "sales/escolar/ListasEscolares.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace zv::vendas::escolar {

// The lines of the list being edited, without widgets: adding (known products only, each once,
// whole positive quantities) and removing; the screen's grid shows them.
class LinhasLista {
public:
    enum class Resultado { Adicionada, Nada, Invalida, Duplicada, Desconhecido };
    // The product's name for a code, nothing when no product has it.
    using Buscador = std::function<std::optional<QString>(int cdProduto)>;

    // Adds the product of `codigo` with the quantity as typed. A blank quantity does nothing; an
    // empty code or a quantity that is not a whole number above 0 is Invalida; a code already in
    // the list is Duplicada; a code of no product is Desconhecido. The line takes the product's name.
    Resultado adiciona(const QString& codigo, const QString& quantidade, const Buscador& busca);
    // Removes one line; the lines below move up.
    void remove(int linha);
    void define(const QList<ItemLista>& itens) { m_itens = itens; }
    void limpa() { m_itens.clear(); }
    const QList<ItemLista>& itens() const { return m_itens; }
    int contagem() const { return m_itens.size(); }
    // "Listados -> " and the number of lines.
    QString textoContagem() const;

    // What the user reads for a refusal (empty for Adicionada and Nada).
    static QString mensagem(Resultado r);

private:
    QList<ItemLista> m_itens;
};

} // namespace zv::vendas::escolar
