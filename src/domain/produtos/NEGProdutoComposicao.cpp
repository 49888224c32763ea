// The product rules' own work on composition and tax codes: spreading a kit's price over its
// components and converting the tax situation code of a product received from another branch.
#include "domain/produtos/NEGProduto.h"

#include "platform/core/Erro.h"
#include "frame/store/NEGLoja.h"

#include <QStringList>

QList<TDOMProduto> TNEGProduto::RetornarProdutosComponentes(int cdproduto, double precoVenda)
{
    if (!(precoVenda > 0)) {
        // The kit's own retail price; a kit that does not load has none to spread.
        const std::optional<TDOMProduto> kit = buscarProduto(cdproduto, false);
        if (!kit)
            return {};
        precoVenda = kit->vlPreco();
    }
    QList<TDOMProduto> componentes = TDAOProduto::RetornarProdutosComponentes(cdproduto);
    if (componentes.isEmpty())
        return componentes;
    double total = 0;
    for (const TDOMProduto& c : componentes)
        total += TDAOProduto::getQuantidadeNaComposicao(cdproduto, c.cdProduto()) * c.vlPreco();
    if (total == 0)
        throw zv::Erro(QStringLiteral("Os componentes do produto %1 somam valor zero: não é possível distribuir o preço de venda.")
                           .arg(cdproduto));
    // Each price times precoVenda / total, unrounded.
    for (TDOMProduto& c : componentes)
        c.setvlPreco((1 - (total - precoVenda) / total) * c.vlPreco());
    return componentes;
}

QString TNEGProduto::alterarCST_importacao_filial(const QString& cst_origem)
{
    // The first digit is the goods' origin; four characters are a CSOSN of the simplified regime
    // ("S"), three or fewer a CST of the normal one.
    const bool simples = TNEGLoja::getConfiguracaoRegimeTributario() == QLatin1String("S");
    if (!simples && cst_origem.size() >= 4) {
        static const QStringList comST = {QStringLiteral("0500"), QStringLiteral("1500"), QStringLiteral("2500")};
        return comST.contains(cst_origem) ? cst_origem.left(1) + QStringLiteral("60") : QStringLiteral("000");
    }
    if (simples && cst_origem.size() <= 3) {
        // "060" … "860": the origin digit followed by "500".
        if (cst_origem.size() == 3 && cst_origem.at(0) >= QLatin1Char('0') && cst_origem.at(0) <= QLatin1Char('8')
            && cst_origem.mid(1) == QLatin1String("60"))
            return cst_origem.left(1) + QStringLiteral("500");
        return QStringLiteral("0102");
    }
    return cst_origem;
}
