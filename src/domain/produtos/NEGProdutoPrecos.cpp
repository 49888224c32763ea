// Cost and price formation: the taxes of a purchase, the acquisition, fixed and final costs, the
// markup and margin, the suggested price, the sale's ICMS debit and the federal-tax deduction.
//
// Amounts are computed in zv::Currency. Two rounding words recur: "to four decimals"
// (Currency::paraQuatroCasas, halves to even) and "to two/three decimals"
// (Currency::arredondaCasas, format "0.00" and read back: halves away from zero).
#include "domain/produtos/NEGProduto.h"

#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/store/NEGLoja.h"

#include <QRegularExpression>
#include <cmath>

using zv::Currency;

namespace {

const QString Simples = QStringLiteral("S");

// A regime argument "-1" stands for the store's configured regime.
QString regimeDe(const QString& regimeTributario)
{
    return regimeTributario == QLatin1String("-1") ? TNEGLoja::getConfiguracaoRegimeTributario() : regimeTributario;
}

Currency quatro(double v) { return Currency::paraQuatroCasas(v); }
Currency casas(Currency v, int n) { return Currency::arredondaCasas(v, n); }
Currency casas(double v, int n) { return Currency::arredondaCasas(v, n); }

// a × taxa / 100 to four decimals.
Currency porCento(Currency a, double taxa) { return quatro(a.paraDouble() * taxa / 100.0); }

// Characters two to four of a CST ("0500" → "500": the CSOSN of goods whose ICMS was already
// collected by substitution).
bool cst500(const QString& cst) { return cst.mid(1, 3) == QLatin1String("500"); }

bool isentaOuNaoTributada(const QString& dsTributacao)
{
    return dsTributacao == QLatin1String("II") || dsTributacao == QLatin1String("NN");
}

// The installations (company flags) that price by division: Quillon.ini [PRECOS]
// SugeridoPorDivisao, a list separated by commas or semicolons; none by default.
bool precoSugeridoPorDivisao()
{
    return InstalacaoListada(QStringLiteral("PRECOS"), QStringLiteral("SugeridoPorDivisao"),
                             TNEGLoja::getFlagEmpresaConfiguracao());
}

} // namespace

Currency TNEGProduto::calcValorIPI(Currency vlProduto, double aliqIPI)
{
    return casas(porCento(vlProduto, aliqIPI), 2);
}

Currency TNEGProduto::calcValorICMSFrete(Currency vlFrete, Currency aliqICMS, const QString& /*nmEmpresa*/,
                                         const QString& regimeTributario)
{
    if (regimeDe(regimeTributario) == Simples)
        return {};
    return casas(porCento(vlFrete, aliqICMS.paraDouble()), 2);
}

Currency TNEGProduto::calcValorICMSSubstituto(bool /*isFabricante*/, const QString& /*UFEmitente*/,
                                              const QString& /*UFDestinatario*/, Currency aliqMVACompra,
                                              Currency aliqMVAAtual, Currency vlPrecoCompra, Currency vlIPI,
                                              Currency vlFrete, Currency vlICMS, const QString& /*nmEmpresa*/)
{
    const Currency m = aliqMVACompra / std::int64_t(100); // 40 % → 0.4000
    const Currency base = (vlPrecoCompra + vlIPI + vlFrete) * (Currency::deInteiro(1) + m);
    const Currency st = porCento(base, aliqMVAAtual.paraDouble());
    return casas(st - vlICMS, 2);
}

Currency TNEGProduto::calcValorAquisicao(Currency aliqMVA, bool /*isFabricante*/, int tpFrete,
                                         const QString& UFEmiente, const QString& UFDestinatario,
                                         const QString& CST, const QString& dsTributacao,
                                         Currency vlPrecoCompraLiq, Currency vlIPI, Currency vlFrete,
                                         Currency vlICMSST, Currency vlICMSFrete, Currency vlOutrosImpostos,
                                         Currency percRedICMS, Currency vlICMSCompra, Currency aliqICMSVenda,
                                         Currency /*vlPrecoCompraBruto*/, double& reducaoICMS,
                                         double vauxi_Credito_PIS_COFINS, double& Credito_PIS_COFINS,
                                         const QString& /*nmEmpresa*/, const QString& regimeTributario)
{
    const QString regime = regimeDe(regimeTributario);
    const Currency P = vlPrecoCompraLiq;
    const Currency completo = P - vlICMSCompra + vlIPI + vlFrete + vlICMSST - vlICMSFrete;
    Currency custo;
    if (regime == Simples) {
        if (cst500(CST) || dsTributacao == QLatin1String("FF"))
            custo = P + vlIPI + vlFrete + vlICMSST - vlICMSCompra;
        else if (UFEmiente == UFDestinatario)
            custo = P + vlIPI + vlFrete;
        else
            custo = completo + porCento(P, vlOutrosImpostos.paraDouble());
        if (isentaOuNaoTributada(dsTributacao))
            custo = P + vlIPI + vlFrete;
        if (percRedICMS > Currency()) {
            reducaoICMS = aliqICMSVenda.paraDouble() * (1.0 - percRedICMS.paraDouble() / 100.0);
            custo = completo + porCento(P, reducaoICMS);
        }
    } else if (tpFrete != 0) {
        custo = completo;
    } else if (aliqMVA.ehZero()) {
        custo = P - vlICMSCompra + vlIPI + vlICMSST - vlICMSFrete;
    } else {
        custo = P + vlIPI + vlICMSST - vlICMSFrete;
    }
    if (regime == QLatin1String("R") && vauxi_Credito_PIS_COFINS > 0) {
        Credito_PIS_COFINS = P.paraDouble() * vauxi_Credito_PIS_COFINS / 100.0;
        custo -= quatro(Credito_PIS_COFINS);
    }
    return casas(custo, 3);
}

Currency TNEGProduto::calcValorCustoFixo(Currency /*vlAquisicao*/, Currency vlCustoFixoCadastrado,
                                         Currency vlPrecoSugerido, const QString& /*nmEmpresa*/)
{
    return casas(porCento(vlPrecoSugerido, vlCustoFixoCadastrado.paraDouble()), 2);
}

Currency TNEGProduto::calcValorCustoFinal(Currency vlIPIVenda, Currency vlAquisicao, Currency vlOutrosImpostosA,
                                          Currency vlCustoFixoA, Currency vlICMS, const QString& regimeTributario)
{
    Currency custo = vlAquisicao + vlOutrosImpostosA + vlCustoFixoA;
    if (regimeDe(regimeTributario) != Simples)
        custo += vlICMS;
    custo += vlIPIVenda;
    return casas(custo, 2);
}

double TNEGProduto::calcValorMarkup(Currency vlPrecoSugerido, Currency vlAquisicao, Currency vlOutrosImpostos,
                                    Currency vlCustoFixo, Currency vlICMS, const QString& regimeTributario)
{
    if (vlPrecoSugerido <= Currency())
        return 0.0;
    Currency sobra = vlPrecoSugerido - vlAquisicao - vlOutrosImpostos - vlCustoFixo;
    if (regimeDe(regimeTributario) != Simples)
        sobra -= vlICMS;
    const Currency markup = (sobra * std::int64_t(100)) / vlPrecoSugerido; // to four decimals
    return casas(markup, 2).paraDouble();
}

double TNEGProduto::calcValorMargem(int tipo, Currency vlPrecoVenda, Currency vlCustoFinal, Currency vlPrecoSugerido,
                                    Currency vlMarkup, QString& LblMargem)
{
    double valor = 0.0;
    const double margem = calcValorMargem(tipo, vlPrecoVenda, vlCustoFinal, vlPrecoSugerido, vlMarkup, valor);
    // The label shows the margin as an amount ("50,00").
    LblMargem = zv::formataNumero(valor, 2, false);
    return margem;
}

double TNEGProduto::calcValorMargem(int tipo, Currency vlPrecoVenda, Currency vlCustoFinal, Currency vlPrecoSugerido,
                                    Currency vlMarkup, double& vlMargem)
{
    vlMargem = 0.0;
    if (vlCustoFinal <= Currency())
        return 0.0;
    const double custo = vlCustoFinal.paraDouble();
    Currency margem;
    if (tipo == 1 || tipo == 2) {
        margem = quatro(vlPrecoVenda.paraDouble() / custo * 100.0 - 100.0);
    } else if (tipo == 3 || tipo == 4) {
        const Currency valor = casas(vlPrecoSugerido.paraDouble() * vlMarkup.paraDouble() / 100.0, 2);
        margem = quatro(((valor.paraDouble() + custo) / custo - 1.0) * 100.0);
    }
    vlMargem = zv::arredondaFormatado(custo * margem.paraDouble() / 100.0, 2);
    return casas(margem, 2).paraDouble();
}

Currency TNEGProduto::calcPrecoSugerido(Currency vlCustoFinal, Currency vlMargemA, Currency vlCustoAquisicao,
                                        Currency AliqICMSVenda, Currency vMargemT, Currency AliqOutroImpostos)
{
    if (!precoSugeridoPorDivisao())
        return vlCustoFinal + vlMargemA;
    // The acquisition cost over what the margin and the rates leave of the price.
    Currency soma = vMargemT + AliqOutroImpostos - Currency::deInteiro(100);
    if (TNEGLoja::getConfiguracaoRegimeTributario() != Simples)
        soma += AliqICMSVenda;
    if (soma.ehZero())
        throw zv::Erro(QStringLiteral("Não é possível calcular o preço sugerido: a soma das alíquotas e da margem "
                                      "é 100%."));
    const Currency divisor = soma < Currency() ? -soma : soma; // in percent
    return (vlCustoAquisicao * std::int64_t(100)) / divisor;
}

Currency TNEGProduto::calcularDescontoImpostosFederais(const TDOMProduto& produto, const QString& regimeTributario)
{
    if (!produto.ncm())
        return {};
    const QString regime = regimeDe(regimeTributario);
    double taxa = 0.0;
    if (regime == Simples && cst500(produto.cst()))
        taxa = TNEGLoja::getConfiguracaoAliqIcmsSimples();
    if (produto.ncm()->vlTaxa() == 0.0) {
        // PIS plus COFINS of the cumulative ("N") and the non-cumulative ("R") regime.
        if (regime == QLatin1String("N"))
            taxa = 3.65;
        else if (regime == QLatin1String("R"))
            taxa = 9.25;
    }
    return quatro(taxa);
}

Currency TNEGProduto::getValorICMS_Debito(const TDOMProduto& Produto, double vlPrecoSugerido)
{
    if (TNEGLoja::getConfiguracaoRegimeTributario() != Simples)
        return quatro(vlPrecoSugerido * Produto.nrIcmsVenda() / 100.0);
    if (isentaOuNaoTributada(Produto.dsSituacaoTributaria()))
        return {};
    // Without a supplier or its main address the supplier's state is unknown: it is not the
    // store's state, so the purchase from another state rules apply.
    const auto& fornecedor = Produto.Fornecedor();
    const bool mesmoEstado = fornecedor && fornecedor->endereco() &&
                             fornecedor->endereco()->dsUF() == TNEGLoja::getUF();
    if (mesmoEstado)
        return {};
    if (Produto.dsSituacaoTributaria() == QLatin1String("FF") && cst500(Produto.cst()))
        return {};
    if (Produto.nrIcmsVenda() < Produto.nrIcms())
        return {};
    return quatro(Produto.vlCompra() * Produto.nrIcmsVenda() / 100.0);
}

void TNEGProduto::CalculaValoresProduto(TDOMProduto& produto)
{
    const QString daLoja = QStringLiteral("-1");
    const Currency r = casas(calcularDescontoImpostosFederais(produto, daLoja), 2);
    produto.setvlPreco(zv::arredondaFormatado(produto.vlPreco(), 4));
    produto.setnrOutrosImpostos(zv::arredondaFormatado(produto.nrOutrosImpostos(), 2));
    // The product's sale IPI is a rate; each list's final cost takes the amount it gives on that
    // list's price (adding the rate itself as money would put 5.00 on any price at 5 %).
    const double aliquotaIPIVenda = getValorIPIVenda(produto.cdProduto());
    const Currency aquisicao = produto.nrCustoAquisicao();

    struct Lista {
        Currency custoFinal;
        double markup = 0;
        double margem = 0;
    };
    // One price list; the wholesale list hands the final cost its parts unrounded and the markup
    // the other taxes to two decimals.
    auto calcula = [&](double preco, bool atacado) {
        const Currency icms = casas(produto.nrIcmsVenda() / 100.0 * preco, 2);
        const double outros = (produto.nrOutrosImpostos() - r.paraDouble()) * preco / 100.0;
        const Currency fixo = calcValorCustoFixo(aquisicao, quatro(produto.nrCustoFixo()), quatro(preco), daLoja);
        const Currency ipiVenda = calcValorIPI(quatro(preco), aliquotaIPIVenda);
        Lista l;
        l.custoFinal = atacado ? calcValorCustoFinal(ipiVenda, aquisicao, quatro(outros), fixo, icms, daLoja)
                               : calcValorCustoFinal(ipiVenda, aquisicao, casas(outros, 2), casas(fixo, 2), icms, daLoja);
        // A final cost of 0 leaves the margin at 0 instead of dividing by it.
        l.margem = l.custoFinal.ehZero() ? 0.0 : preco / l.custoFinal.paraDouble() * 100.0 - 100.0;
        l.markup = calcValorMarkup(quatro(preco), casas(aquisicao, 2), casas(outros, atacado ? 2 : 3), casas(fixo, 2),
                                   icms, daLoja);
        return l;
    };
    const Lista varejo = calcula(produto.vlPreco(), false);
    const Lista atacado = calcula(produto.vlAtacado(), true);

    produto.setnrCustoFinal_v(varejo.custoFinal.paraDouble());
    produto.setValorMarkupV(zv::arredondaFormatado(varejo.markup, 2));
    produto.setnrMargem(casas(varejo.margem, 2));
    produto.setnrCustoFinal_a(atacado.custoFinal.paraDouble());
    produto.setValorMarkupA(zv::arredondaFormatado(atacado.markup, 2));
    produto.setnrMargemAtacado(casas(atacado.margem, 2));
}
