#pragma once
#include "frame/forms/MdRel.h"

// "RESUMO DAS VENDAS" of the group page: per salesperson (query columns CDCOMISSAO, NMPESSOA,
// VLVENDAS, VLDEVOLUCOES, DIFERENCA, VLCOMISSAO) and the totals. The screen appends the basis to
// the title and fills the data line.
class TFrmRelComissaoGrupoSintetico : public TFrmMdRel {
    Q_OBJECT
public:
    explicit TFrmRelComissaoGrupoSintetico(QWidget* parent = nullptr);

    zv::rel::Elemento* QrlDados;
};
