/*
 * Turns package figures into a unit price and quantity, and works out sale price and margin from
 * each other over a receipt line reached through EntradaCalculo. The margin side copies the line's
 * texts when it is built, yet reads rates, freight and purchase price from the line during each
 * calculation. What it changes in the line's labels waits in a queue until confirma(), which first
 * works the margin out again from the price. The unit-price side has no queue and writes at once.
 */
#include "products/calculadoras/CalculosEntrada.h"
#include "products/tela/CdProduto.h"
#include "products/comum/NumeroTela.h"

#include "frame/util/FuncoesNumero.h"

#include <utility>

namespace zv::cadprodutos {

namespace {


// The car-parts ICMS debit: the purchase price with a 40 % added value at 17 %.
double debitoAutoPecas(double precoCompra) { return precoCompra * 1.4 * 0.17; }

} // namespace

ConfiguracaoCalculo ConfiguracaoCalculo::daSessao()
{
    const ConfiguracaoTelaProduto p = ConfiguracaoTelaProduto::daSessao();
    return {p.tpEmpresa, p.dsUf, p.ramoAtividade};
}

// --- Unit price ---

QString CalculoUnidade::normaliza(const QString& texto)
{
    // Text of blanks alone also reads as zero.
    return f4(numero(texto.trimmed().isEmpty() ? QStringLiteral("0") : texto));
}

void CalculoUnidade::CalculaPrecoUnidade()
{
    const double preco = numero(EdtPrecoEmb);
    const double unidades = numero(EdtEmbalagem);
    // Both amounts must be above zero, which also rules out a division by zero: 24 for a package
    // of 12 gives "2,0000".
    Edit1 = preco > 0 && unidades > 0 ? f4(preco / unidades) : QStringLiteral("0,00");
}

void CalculoUnidade::confirma(EntradaCalculo& entrada)
{
    // Worked again here, so the price written belongs to the inputs as they are now.
    CalculaPrecoUnidade();
    // Ten packages of 12 units become a quantity of 120; an empty package size makes it zero.
    entrada.defineTexto(CampoEntrada::EdtQtd, f4(numero(EdtQtd) * numero(EdtEmbalagem)));
    entrada.defineTexto(CampoEntrada::EdtPCompra, Edit1);
    entrada.selecionaQuantidade();
}

void CalculoUnidade::cancela(EntradaCalculo& entrada)
{
    entrada.defineTexto(CampoEntrada::EdtPCompra, QStringLiteral("0,00"));
    entrada.defineTexto(CampoEntrada::EdtQtd, QStringLiteral("0,00"));
    entrada.selecionaQuantidade();
}

// --- Margin ---

CalculoMargem::CalculoMargem(EntradaCalculo& entrada, ConfiguracaoCalculo config)
    : m_entrada(entrada), m_config(std::move(config))
{
    using C = CampoEntrada;
    const auto t = [&](C c) { return entrada.texto(c); };
    EdtMargem = t(C::EdtMargem);
    EdtPreco = t(C::EdtPVenda);
    LblAquisicao = t(C::LblAquisicao);
    LblPCompDesc = t(C::LblPCompDesc);
    LblIcms = t(C::LblIcms);
    LblIpi = t(C::LblIpi);
    LblIcmsFrete = t(C::LblIcmsFrete);
    LblIcmsSub = t(C::LblIcmsSub);
    LblReducao = t(C::LblReducao);
    LblIcmsC01 = t(C::LblIcmsC01);
    LblIcmsC02 = t(C::LblIcmsC02);
    LblOutrosImpostos01 = t(C::LblOutrosImpostos01);
    LblOutrosImpostos = t(C::LblOutrosImpostos);
    LblCustoFixo01 = t(C::LblCustoFixo01);
    LblCustoFixo = t(C::LblCustoFixo);
    LblCustoFinal = t(C::LblCustoFinal);
    LblMargem = t(C::LblMargem);
    LblMarkup = t(C::LblMarkup);
    LblPrecoSugerido = t(C::LblPrecoSugerido);
}

// The ICMS debit on a sale price: none when the store is not under presumed profit and buys in its
// own state; car parts take theirs from the purchase price whatever the state.
QString CalculoMargem::debitoIcms(double preco) const
{
    // A sale price of 200,00 with LblIcmsC01 at 17 gives a debit of 34,00.
    QString d = m_config.tpEmpresa != QLatin1String("N") && m_entrada.ufFornecedor() == m_config.dsUf
                    ? QStringLiteral("0,00")
                    : f2(preco * numero(LblIcmsC01) / 100);
    // Replaces the result above: a purchase price of 100,00 gives 100 x 1,4 x 0,17 = 23,80 for
    // whatever sale price was passed.
    if (m_config.ramoAtividade == QLatin1String("A"))
        d = f2(debitoAutoPecas(numero(m_entrada.texto(CampoEntrada::EdtPCompra))));
    return d;
}

// IPI, ICMS on the freight, substitution and the acquisition cost of the discounted price d.
void CalculoMargem::aquisicao(double d)
{
    using C = CampoEntrada;
    const double icms = numero(m_entrada.texto(C::EdtAliquotaIcms));
    const double frete = numero(m_entrada.texto(C::EdtFrete));
    LblIpi = f2(d * numero(m_entrada.texto(C::EdtAliquotaIpi)) / 100);
    LblIcmsFrete = f2(frete * icms / 100);
    LblIcmsSub = f2(d * numero(m_entrada.texto(C::EdtIcmsSub_Prod)) / 100);
    // LblIcms must be set before the call, since it is only read here. With d 100,00, ICMS 17,00,
    // IPI 5,00, freight 10,00, no substitution and 1,70 of ICMS on the freight, the cost is
    // 96,300.
    LblAquisicao = f3(d - numero(LblIcms) + numero(LblIpi) + frete + numero(LblIcmsSub) - numero(LblIcmsFrete));
}

// The net profit as a share of the price; "0,00" for a zero price.
QString CalculoMargem::markup(double preco) const
{
    if (preco == 0)
        return QStringLiteral("0,00");
    // A price of 200,00 less acquisition 96,300, debit 34,00, other taxes 10,00 and fixed cost
    // 20,00 leaves 39,70, a markup of 19,85.
    return f2((preco - numero(LblAquisicao) - numero(LblIcmsC02) - numero(LblOutrosImpostos) - numero(LblCustoFixo)) *
              100 / preco);
}

void CalculoMargem::CalculaMargemPeloPreco()
{
    if (EdtPreco.trimmed().isEmpty())
        EdtPreco = QStringLiteral("0,000");
    // Kept as the starting price for the passes of CalculaPrecoPelaMargem().
    LblPrecoSugerido = EdtPreco;
    EdtPreco = f3(numero(EdtPreco));
    const double preco = numero(EdtPreco);

    LblOutrosImpostos = f2(preco * numero(m_entrada.texto(CampoEntrada::LblOutrosImpostos01)) / 100);
    LblCustoFixo = f2(preco * numero(m_entrada.texto(CampoEntrada::LblCustoFixo01)) / 100);
    LblIcmsC02 = debitoIcms(preco);
    LblCustoFinal = f3(numero(LblAquisicao) + numero(LblIcmsC02) + numero(LblOutrosImpostos) + numero(LblCustoFixo));

    const double custo = numero(LblCustoFinal);
    // The margin is taken over the cost, not the price: 150,00 over a cost of 120,00 gives
    // "25,00", and LblMargem below becomes 30,000.
    EdtMargem = custo != 0 ? f2(preco / custo * 100 - 100) : QStringLiteral("0,00");
    LblMargem = f3(custo * numero(EdtMargem) / 100);
    LblMarkup = markup(preco);
}

void CalculoMargem::CalculaPrecoPelaMargem()
{
    using C = CampoEntrada;
    if (EdtMargem.trimmed().isEmpty())
        EdtMargem = QStringLiteral("0,000");
    EdtMargem = f2(numero(EdtMargem));
    // Without a price above zero only the margin's format changes, and nothing is queued for the
    // line.
    if (!(numero(EdtPreco) > 0))
        return;

    // The line's cost labels start again from its discounted purchase price.
    for (C c : {C::LblPCompDesc, C::EdtIpi, C::LblIcms, C::LblIcmsFrete, C::LblIpi, C::LblAquisicao, C::LblCustoFinal,
                C::LblIcmsC02, C::LblOutrosImpostos, C::LblCustoFixo, C::LblMarkup, C::LblIcmsSub, C::LblMargem})
        paraALinha(c, QStringLiteral("0"));
    const double compra = numero(m_entrada.texto(C::EdtPCompra));
    // Queued after the "0" for the same label, so it is the text that stays when confirma() writes
    // the queue in order. A price of 100,00 with a 10 % discount gives 90,000.
    paraALinha(C::LblPCompDesc, f3(compra - compra * numero(m_entrada.texto(C::EdtDesc_Item)) / 100));

    // The calculator's own discounted price, as the line had it when the calculator opened.
    const double d = numero(LblPCompDesc);
    const bool mesmaUf = m_entrada.ufFornecedor() == m_config.dsUf;
    LblIcms = m_config.tpEmpresa != QLatin1String("N") && mesmaUf
                  ? QStringLiteral("0,00")
                  : f2(d * numero(m_entrada.texto(C::EdtAliquotaIcms)) / 100);
    if (m_config.ramoAtividade == QLatin1String("A")) {
        // Car parts bought in the store's own state get no ICMS credit even under regime "N"; from
        // another state the credit worked out above stands.
        if (mesmaUf) {
            LblIcms = QStringLiteral("0,00");
            LblIcmsC02 = QStringLiteral("0,00");
        } else {
            LblIcmsC02 = f2(debitoAutoPecas(compra));
        }
    }
    aquisicao(d);
    // An empty debit rate on the line makes the working rate zero, so debitoIcms() takes no
    // percentage of the sale price.
    if (m_entrada.texto(C::EdtValorImposto).trimmed().isEmpty())
        LblIcmsC01 = QStringLiteral("0,00");

    const double margem = numero(EdtMargem);
    // The price depends on taxes that depend on the price, so each pass starts from the previous
    // result, with no test for having settled. With acquisition 100,00, other taxes 10 %, no other
    // cost and a 20 % margin, a start of 150,00 gives 138,000, then 136,560, and closes in on
    // about 136,36.
    for (int passo = 0; passo < 15; ++passo) {
        const double sugerido = numero(LblPrecoSugerido);
        LblOutrosImpostos = f2(sugerido * numero(m_entrada.texto(C::LblOutrosImpostos01)) / 100);
        LblCustoFixo = f2(sugerido * numero(m_entrada.texto(C::LblCustoFixo01)) / 100);
        LblIcmsC02 = debitoIcms(sugerido);
        aquisicao(d);
        LblCustoFinal = f3(numero(LblAquisicao) + numero(LblIcmsC02) + numero(LblOutrosImpostos) + numero(LblCustoFixo));
        const double custo = numero(LblCustoFinal);
        LblMargem = f3(custo * margem / 100);
        LblPrecoSugerido = f3(custo + numero(LblMargem));
        LblMarkup = markup(numero(LblPrecoSugerido));
    }
    EdtPreco = LblPrecoSugerido;

    const QString ipi = m_entrada.texto(C::EdtAliquotaIpi);
    // IPI for the whole quantity: d 50,00 x 10 units at 5 % queues 25,00. With no rate above zero
    // the "0" queued earlier stands.
    if (!ipi.trimmed().isEmpty() && numero(ipi) > 0)
        paraALinha(C::EdtIpi, f2(d * numero(m_entrada.texto(C::EdtQtd)) * numero(ipi) / 100));
}

void CalculoMargem::paraALinha(CampoEntrada campo, const QString& texto) { m_paraALinha.append({campo, texto}); }

void CalculoMargem::confirma()
{
    // A margin typed last has already put its price into EdtPreco, so working from the price
    // serves both inputs. Rounding may move the margin slightly from the one typed.
    CalculaMargemPeloPreco();
    // The queue is emptied as it is taken, so a second confirmation does not write the same texts
    // again.
    for (const auto& [campo, texto] : std::exchange(m_paraALinha, {}))
        m_entrada.defineTexto(campo, texto);
    m_entrada.defineTexto(CampoEntrada::EdtMargem, f2(numero(EdtMargem)));
    m_entrada.defineTexto(CampoEntrada::EdtPVenda, EdtPreco);
    m_entrada.selecionaMargem();
}

} // namespace zv::cadprodutos
