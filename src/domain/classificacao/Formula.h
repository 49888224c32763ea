#pragma once
#include <QList>
#include <QString>

// One ingredient entry of a product's formula.
struct TIngredientes {
    int cdproduto = 0;
    QString nmProduto;
    QString dsReferencia;
    double quantidade = 0;
};

// A composed product's formula, kept in memory: a list of 99 entries, empty ones with code 0.
class TFormula {
public:
    static constexpr int TamanhoLista = 99;

    TFormula() : m_listaIngredientes(TamanhoLista) {}

    const QList<TIngredientes>& listaIngredientes() const { return m_listaIngredientes; }
    // Replaces the whole list.
    void setlistaIngredientes(const QList<TIngredientes>& v) { m_listaIngredientes = v; }

private:
    QList<TIngredientes> m_listaIngredientes;
};
