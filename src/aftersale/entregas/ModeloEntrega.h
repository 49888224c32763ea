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
    QList<TLinhaEntrega>& linhas() { return m_linhas; }
    const QList<TItemEntrega>& itens() const { return m_itens; }

    // What is still to deliver of a product: sold minus every grid line of it (stored, removed, new).
    double falta(int cdProduto) const;
    // A new line of `qtd` (typed as text) of a sold product, dated `data`, by `operador`.
    QString adiciona(int cdProduto, const QString& qtdTexto, int casasQtd, bool fracionado, const QDateTime& data, int operador);
    // One line per item with its whole quantity; only while the grid is empty.
    QString entregaTudo(const QDateTime& data, int operador);
    // Every line dated from the sale's date to the run date; false with nothing to save.
    QString validaDatas(const QDate& venda, const QDate& dataExecucao) const;

private:
    QList<TLinhaEntrega> m_linhas;
    QList<TItemEntrega> m_itens;
};

} // namespace zv::posvenda
