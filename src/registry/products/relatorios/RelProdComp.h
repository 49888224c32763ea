#pragma once
#include "platform/db/Consulta.h"
#include "frame/forms/MdRel.h"

// "Relatório de Produtos Compostos": the composed (type 2) or fabricated (type 1) products, each
// with its line and, when asked, one line per item of its composition.
class TFormRelProdComp : public TformMDRel3 {
    Q_OBJECT
public:
    // `legenda`: "Produtos Compostos" or "Produtos Fabricados". The query is executed here.
    TFormRelProdComp(const QString& legenda, bool somenteAtivos, bool imprimirItens, QWidget* parent = nullptr);

    // The composition type of a caption: 2 composed, 1 fabricated.
    static int tipoComposicao(const QString& legenda);
    bool vazio() const { return QuickRep1.dados().vazio(); }

    zv::db::Consulta ADOQryRelDados;
};

namespace zv::cadprodutos {
// The composed or fabricated products' preview; without a row "Não existem dados para o
// relatório!" and no preview.
void imprimeProdutosCompostos(const QString& legenda, bool somenteAtivos, bool imprimirItens);
} // namespace zv::cadprodutos
