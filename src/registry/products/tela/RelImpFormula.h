#pragma once
#include "frame/forms/MdRel.h"
#include "products/tela/FormulaProduto.h"

// The formula print of a composed or manufactured product: per kind of component (components,
// packaging) each component with its purchase price, quantity and acquisition cost, its share of
// the cost; the product's cost, price, profit and markup; and the figures of a simulated
// production run (raw material, yield, production cost).
class TFrmRelImpFormula : public TFrmMdRel {
    Q_OBJECT
public:
    // Reads the stored formula of the product; quantities print as quantities do.
    explicit TFrmRelImpFormula(int cdProduto, QWidget* parent = nullptr);

    bool vazio() const { return m_dados.vazio(); }
    // The formula rows as read (fixed quantities as stored).
    QList<zv::cadprodutos::ItemFormula> itens() const;

    // Fills the run's figures from the texts of the simulation edits: the quantity fabricated (1
    // when it is not a number) and the yield. A yield that is not above 0 is replaced by the
    // quantity's text, which is answered (the screen shows it too); otherwise the yield's text.
    QString preencheSimulacao(const QString& qtdFabricada, const QString& rendimento, const QString& unidade);

private:
    zv::rel::Dados m_dados;
};
