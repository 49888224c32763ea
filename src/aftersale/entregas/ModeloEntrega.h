#pragma once
#include "aftersale/entregas/DAOEntrega.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zv::posvenda {

// The delivery grid of one launch without widgets: the stored rows, the rows added since, and the
// checks of adding, delivering all and the dates. Each refusal answers its message; empty: done.
class TModeloEntrega {
public:
    void carrega(const QList<TLinhaEntrega>& linhas, const QList<TItemEntrega>& itens);
    const QList<TLinhaEntrega>& linhas() const { return m_linhas; }
    // The stored rows as loaded: what the save expects to replace.
    const QList<TLinhaEntrega>& carregadas() const { return m_carregadas; }
    QList<TLinhaEntrega>& linhas() { return m_linhas; }
    const QList<TItemEntrega>& itens() const { return m_itens; }

    // What is still to deliver of a product: sold minus every grid line of it (stored, removed, new).
    double falta(int cdProduto) const;
    // A new line of `qtd` (typed as text) of a sold product, dated `data`, by `operador`. The typed
    // text has at most the configured quantity decimals, or as many as what is still to deliver
    // has (a 12.345,678 sale delivers its 12.345,678 at two configured decimals).
    QString adiciona(int cdProduto, const QString& qtdTexto, bool fracionado, const QDateTime& data, int operador);
    // One line per item with its whole quantity; only while the grid is empty.
    QString entregaTudo(const QDateTime& data, int operador);
    // The row button "Removido": only on a line recorded since the last save or already removed
    // (a stored delivered line is undone by reversal); false when refused.
    bool marcaRemovido(int linha);
    // Whether line `linha` may be marked removed (the row button's enabled state).
    bool podeRemover(int linha) const;
    // The reversal of a stored line: its quantity turns negative, so the next save leaves it out.
    bool estorna(int linha);
    // Takes a line recorded since the last save out of the grid.
    bool exclui(int linha);
    // A new delivery date for a line (an invalid date fails the date check of the save).
    void alteraData(int linha, const QDate& data);
    // A line stored and still counted: shown "Entregue" or "Removido".
    static bool armazenada(const TLinhaEntrega& l) { return !l.nova && l.nrQtd > 0; }

    // Every line dated from the sale's date to the run date; false with nothing to save.
    QString validaDatas(const QDate& venda, const QDate& dataExecucao) const;

private:
    QList<TLinhaEntrega> m_carregadas;
    QList<TLinhaEntrega> m_linhas;
    QList<TItemEntrega> m_itens;
};

} // namespace zv::posvenda
