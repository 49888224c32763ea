/*
 * Turns typed product code and quantity text into list entries, refusing bad input with a
 * Resultado that mensagem translates into user text.
 */
#include "sales/escolar/LinhasLista.h"

namespace zv::vendas::escolar {

LinhasLista::Resultado LinhasLista::adiciona(const QString& codigo, const QString& quantidade, const Buscador& busca)
{
    const QString q = quantidade.trimmed();
    // A blank quantity counts as no entry rather than an error, even when the code is bad.
    if (q.isEmpty())
        return Resultado::Nada;
    bool okQtd = false;
    const int qtd = q.toInt(&okQtd);
    bool okCod = false;
    const int cd = codigo.trimmed().toInt(&okCod);
    if (!okQtd || qtd <= 0 || !okCod || cd <= 0)
        return Resultado::Invalida;
    // Checked before the lookup, so a code already listed never triggers busca; its stored
    // quantity stays unchanged.
    for (const ItemLista& i : m_itens)
        if (i.cdObjeto == cd)
            return Resultado::Duplicada;
    // With no callback set, every new code ends as Desconhecido.
    const std::optional<QString> nome = busca ? busca(cd) : std::nullopt;
    if (!nome)
        return Resultado::Desconhecido;
    m_itens << ItemLista{cd, nome->left(50), qtd};
    return Resultado::Adicionada;
}

void LinhasLista::remove(int linha)
{
    if (linha >= 0 && linha < m_itens.size())
        m_itens.removeAt(linha);
}

QString LinhasLista::textoContagem() const
{
    return QStringLiteral("Listados -> %1").arg(m_itens.size());
}

QString LinhasLista::mensagem(Resultado r)
{
    switch (r) {
    case Resultado::Invalida: return QStringLiteral("Escolha o produto e insira a quantidade");
    case Resultado::Duplicada: return QStringLiteral("Esse produto já está incluso nessa lista!");
    case Resultado::Desconhecido: return QStringLiteral("Produto não cadastrado!");
    case Resultado::Adicionada:
    case Resultado::Nada: break;
    }
    // Adicionada and Nada yield an empty string, meaning nothing to report.
    return {};
}

} // namespace zv::vendas::escolar
