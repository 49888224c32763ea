#pragma once
#include "domain/classificacao/Ingrediente.h"

// A product's link to one ingredient; idIngrediente holds the link's own key (idIngredienteProduto).
class TIngredienteProduto {
public:
    int idIngrediente() const { return m_idIngrediente; }
    void setidIngrediente(int v) { m_idIngrediente = v; }
    int cdProduto() const { return m_cdProduto; }
    void setcdProduto(int v) { m_cdProduto = v; }
    const TIngrediente& Ingrediente() const { return m_Ingrediente; }
    void setIngrediente(const TIngrediente& v) { m_Ingrediente = v; }

private:
    int m_idIngrediente = 0;
    int m_cdProduto = 0;
    TIngrediente m_Ingrediente;
};
