#pragma once
// The goods-receipt screen as the line the product calculators read and write ("*" in the purchase
// price or the margin opens them over it).
#include "products/calculadoras/EntradaCalculo.h"

namespace zv::recebimento {

class TTelaEntrada;

class EntradaCalculoTela : public zv::cadprodutos::EntradaCalculo {
public:
    explicit EntradaCalculoTela(TTelaEntrada& tela) : m_tela(tela) {}

    QString texto(zv::cadprodutos::CampoEntrada campo) const override;
    void defineTexto(zv::cadprodutos::CampoEntrada campo, const QString& texto) override;
    QString ufFornecedor() const override;
    int tipoEntrada() const override;
    void selecionaQuantidade() override;
    void selecionaMargem() override;

private:
    TTelaEntrada& m_tela;
};

} // namespace zv::recebimento
