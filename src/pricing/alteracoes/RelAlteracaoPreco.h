#pragma once
#include "frame/forms/MdRel.h"

#include "pricing/alteracoes/ConsultaAlteracaoPreco.h"

namespace zv::precos {

// "Preços alterados": one report of the price-change history, the lines of the kinds it shows.
class TrelAlteracaoPreco : public TFrmMdRel {
    Q_OBJECT
public:
    TrelAlteracaoPreco(const RelatorioAlteracaoPreco& r, const QString& titulo, const QString& filtro, QWidget* parent = nullptr);
    // Whether the query found rows.
    bool temLinhas() const { return m_linhas; }

private:
    bool m_linhas = false;
};

} // namespace zv::precos
