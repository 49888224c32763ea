/*
 * Holds the lines of an outgoing and keeps its subtotal, discount percentage and total in step.
 * Line values and these totals are formatted text: a calculation parses them with numeroSaida and
 * writes a rounded result back, so that rounding carries into the next step. Adding a line feeds
 * the totals through somaLinha, while removing one rebuilds them and spreads the discount again.
 * The gross price column is the base for discounted prices, which lets a discount be changed or
 * undone. Products and services are summed apart, since concedeDescontoTotal discounts products
 * alone when descontoOs is "N".
 */
#include "sales/saida/ItensSaida.h"

#include <algorithm>
#include <atomic>

#include <cmath>

namespace zv::vendas {

double numeroSaida(const QString& texto)
{
    QString t = texto.trimmed();
    // A comma decides how dots are read: "1.234,56" gives 1234.56, but "1.234" without a comma
    // stays 1.234. Blank, malformed or non-finite text gives 0, which callers cannot tell from a
    // typed zero.
    if (t.contains(QLatin1Char(','))) {
        t.remove(QLatin1Char('.'));
        t.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    bool ok = false;
    const double v = t.toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0.0;
}

QString textoSaida(double valor, int casas) { return zv::formataNumero(valor, casas, false); }

QString textoTotalSaida(double valor) { return zv::formataNumero(valor, 2); }

double quantidadeComposta(const QList<TProdutoComposto>& lista, const QString& codigo)
{
    // The same code may occur in several entries, so matches are added up; no match gives 0.
    double q = 0;
    for (const TProdutoComposto& p : lista)
        if (p._codigo == codigo)
            q += p._quantidade;
    return q;
}

int novaMarcaComposto()
{
    // The first mark is 1, leaving 0 to mean "no mark". The atomic increment gives concurrent
    // callers different numbers, and counting restarts with the program.
    static std::atomic<int> ultima{0};
    return ++ultima;
}

void retiraCompostosSemLinhas(QList<TProdutoComposto>& lista, const QList<LinhaSaida>& linhas)
{
    const auto linhasDe = [&linhas](int marca) {
        const QString m = QString::number(marca);
        return std::count_if(linhas.cbegin(), linhas.cend(), [&m](const LinhaSaida& l) { return l[ColMarcaComposto] == m; });
    };
    // An entry goes as soon as one of its lines is missing: with _linhas 3 and two marked lines
    // left, 2 < 3 removes it. Entries with mark 0 cannot be traced to lines and stay.
    lista.removeIf([&](const TProdutoComposto& c) { return c._marca != 0 && linhasDe(c._marca) < c._linhas; });
}

namespace {

zv::Currency quatro(double v) { return zv::Currency::paraQuatroCasas(v); }
zv::Currency quatro(const QString& t) { return quatro(numeroSaida(t)); }

} // namespace

void TItensSaida::limpa()
{
    linhas.clear();
    subTotal = QStringLiteral("0,00");
    total = QStringLiteral("0,00");
    desconto = QStringLiteral("0,00000");
    vTotalProdutos = 0;
    vTotalServicos = 0;
    vSomaBruta = {};
}

// Both totals are rounded to two decimals on each call. From zero, 2 units at gross 10 with a line
// total of 24 give 20,00 and 24,00, hence -20,00000. An ordinary discount is not worked out here
// but by the callers.
void TItensSaida::somaLinha(double qtd, double bruto, double totalLinha)
{
    const double sub = numeroSaida(subTotal) + qtd * bruto;
    const double tot = numeroSaida(total) + totalLinha;
    subTotal = textoTotalSaida(sub);
    total = textoTotalSaida(tot);
    // A line dearer than its gross price: a negative discount.
    if (numeroSaida(subTotal) < numeroSaida(total) && numeroSaida(subTotal) != 0)
        desconto = textoSaida((numeroSaida(subTotal) - numeroSaida(total)) / numeroSaida(subTotal) * 100, 5);
}

void TItensSaida::adicionaLinhaProduto(const ProdutoSaida& p, const QString& qtdTexto, const QString& precoTexto,
                                       double comissao, const QString& lote, const QString& validade)
{
    LinhaSaida l;
    const double qtd = numeroSaida(qtdTexto);
    const double preco = numeroSaida(precoTexto);
    l[ColCodigo] = p.codigo;
    l[ColDescricao] = p.descricao;
    l[ColQtd] = qtdTexto;
    l[ColPVenda] = precoTexto;
    l[ColTotal] = textoSaida(qtd * preco, 2);
    l[ColLote] = lote;
    l[ColValidade] = validade;
    const double lista = base == QLatin1String("0") ? p.vlCompra : (tabela == QLatin1String("V") ? p.vlPreco : p.Valor);
    double bruto = lista;
    // With "0" the list price stays as gross unless the sale price exceeds the reference, so the
    // discount shows: list 10 sold at 8 gives 20%, sold at 12 gives gross 12 and none. Otherwise
    // the typed price is itself the gross price.
    if (ocultaDescontoDanfe == QLatin1String("0")) {
        const double referencia = tabela == QLatin1String("V") ? p.vlPreco : p.Valor;
        if (preco > referencia)
            bruto = preco;
    } else {
        bruto = preco;
    }
    l[ColPrecoBruto] = textoSaida(bruto, casasPreco);
    // These copies keep the prices as first added; distribuiDesconto compares them to choose the
    // base of a new discount.
    l[ColAPVenda] = l[ColPVenda];
    l[ColAPrecoBruto] = l[ColPrecoBruto];
    l[ColCompra] = textoSaida(p.vlCompra, 2);
    l[ColAquisicao] = textoSaida(p.nrCustoAquisicao, 2);
    // A blank quantity counts as one unit for the cost, although it parses as 0 in the line total.
    l[ColCustoVenda] = textoSaida(p.nrCustofinal_v * (qtdTexto.trimmed().isEmpty() ? 1 : qtd), 2);
    somaLinha(qtd, numeroSaida(l[ColPrecoBruto]), numeroSaida(l[ColTotal]));
    if (p.flagAliquota == QLatin1String("C")) {
        // The rounded text is summed rather than qtd * preco, so the sum by type agrees with the
        // line totals shown.
        vTotalProdutos += numeroSaida(l[ColTotal]);
        l[ColTipo] = QStringLiteral("P");
    } else {
        vTotalServicos += numeroSaida(l[ColTotal]);
        l[ColTipo] = QStringLiteral("S");
    }
    l[ColComissao] = textoSaida(preco * qtd * comissao / 100, 2);
    l[ColComposto] = p.temFormula ? QStringLiteral("Sim") : QStringLiteral("Não");
    linhas << l;
    if (ocultaDescontoDanfe == QLatin1String("0")) {
        total = textoTotalSaida(numeroSaida(total));
        const double s = numeroSaida(subTotal);
        desconto = s == 0 ? QStringLiteral("0,00000") : textoSaida((1 - numeroSaida(total) / s) * 100, 5);
    }
}

bool TItensSaida::adicionaLinhasComposto(const QList<ComponenteSaida>& componentes, double q, double p,
                                         double comissao, int marca)
{
    const auto valor = [this](const ComponenteSaida& c) {
        return tabela == QLatin1String("V") ? c.vlItemVarejo : c.vlItemAtacado;
    };
    double d = 0;
    for (const ComponenteSaida& c : componentes)
        d += valor(c);
    // A composition worth nothing cannot share the price among its components.
    if (componentes.isEmpty() || d == 0)
        return false;
    // r is the share of list value actually charged, and p is the price of one composition.
    // Components worth 30 and 10 sold for 32 give r = 0.8, so they take 24 and 8.
    const double r = 1 - (d - p) / d;
    for (const ComponenteSaida& c : componentes) {
        const double g = valor(c) * r;
        // A component's value covers its whole nrQtd, hence the division: 24 for 3 units is 8
        // each. A zero quantity keeps the whole share and avoids dividing by zero.
        const double porUnidade = c.nrQtd != 0 ? g / c.nrQtd : g;
        LinhaSaida l;
        l[ColCodigo] = c.cdProdFormula;
        l[ColDescricao] = c.dsProdutoNota.left(50);
        l[ColQtd] = textoSaida(c.nrQtd * q, casasQtd);
        l[ColPVenda] = textoSaida(porUnidade, 2);
        // Taken from the share, not from the rounded unit price: a share of 10 over 3 units stays
        // 10,00 instead of 3 x 3,33 = 9,99.
        l[ColTotal] = textoSaida(q * g, 2);
        l[ColPrecoBruto] = textoSaida(porUnidade, casasPreco);
        l[ColAPVenda] = l[ColPVenda];
        l[ColAPrecoBruto] = l[ColPrecoBruto];
        somaLinha(numeroSaida(l[ColQtd]), numeroSaida(l[ColPrecoBruto]), numeroSaida(l[ColTotal]));
        if (c.flagAliquota == QLatin1String("C")) {
            vTotalProdutos += numeroSaida(l[ColTotal]);
            l[ColComissao] = textoSaida(comissao * g / 100, 2);
        } else {
            vTotalServicos += numeroSaida(l[ColTotal]);
        }
        l[ColComposto] = c.temFormula ? QStringLiteral("Sim") : QStringLiteral("Não");
        // The mark ties the line to its composition, and retiraCompostosSemLinhas counts lines by
        // it.
        if (marca != 0)
            l[ColMarcaComposto] = QString::number(marca);
        linhas << l;
        if (ocultaDescontoDanfe == QLatin1String("0")) {
            desconto = QStringLiteral("0,00000");
            totalParaPercentual();
        }
    }
    return true;
}

void TItensSaida::somasPorTipo()
{
    // Starting from zero makes the method repeatable. Lines without a code are skipped.
    vTotalProdutos = 0;
    vTotalServicos = 0;
    for (const LinhaSaida& l : linhas) {
        if (l[ColCodigo].trimmed().isEmpty())
            continue;
        if (l[ColTipo] == QLatin1String("P"))
            vTotalProdutos += numeroSaida(l[ColTotal]);
        else
            vTotalServicos += numeroSaida(l[ColTotal]);
    }
}

// Returns true only when tipoZero is set and the remaining gross sum is zero. False covers both an
// index out of range and a normal removal, so it does not signal failure.
bool TItensSaida::excluiLinha(int indice, bool tipoZero, bool descontoEditavel)
{
    if (indice < 0 || indice >= linhas.size())
        return false;
    linhas.removeAt(indice);
    double c = 0, b = 0;
    for (const LinhaSaida& l : linhas) {
        if (l[ColPrecoBruto].isEmpty())
            continue;
        c += numeroSaida(l[ColQtd]) * numeroSaida(l[ColPrecoBruto]);
        b += numeroSaida(l[ColQtd]) * numeroSaida(l[ColPVenda]);
    }
    somasPorTipo();
    // The percentage set here survives when descontoEditavel is false, since distribuiDesconto
    // then returns before recomputing it. Gross 100 sold at 90 gives 10,00000; with "N" the
    // previous percentage is kept.
    if (descontoOs != QLatin1String("N")) {
        subTotal = textoTotalSaida(c);
        total = textoTotalSaida(b);
        desconto = c == 0 ? QStringLiteral("0,00000") : textoSaida((1 - b / c) * 100, 5);
    } else {
        const double d = numeroSaida(desconto);
        desconto = textoSaida(d, 5);
        total = textoTotalSaida(vTotalProdutos - vTotalProdutos * d / 100 + vTotalServicos);
        subTotal = textoTotalSaida(c);
    }
    if (numeroSaida(troco) <= 0)
        troco = QStringLiteral("0,00");
    if (c == 0) {
        desconto = QStringLiteral("0,00");
        subTotal = QStringLiteral("0,00");
        total = QStringLiteral("0,00");
    } else {
        desconto = textoSaida(numeroSaida(desconto), 5);
    }
    if (c != 0 || !tipoZero) {
        subTotal = textoTotalSaida(c);
        somasPorTipo();
        // The remaining line totals already carry their discounts, so their sum replaces the total
        // worked out above and distribuiDesconto derives the percentage from it.
        total = textoTotalSaida(quatro(vTotalProdutos + vTotalServicos).paraDouble());
        distribuiDesconto(descontoEditavel);
        return false;
    }
    return true;
}

// Subtotal 200,00 with 10 gives 180,00. Only the total changes; line prices wait for
// distribuiDesconto.
void TItensSaida::percentualParaTotal()
{
    desconto = textoSaida(numeroSaida(desconto), 5);
    const zv::Currency s = quatro(subTotal);
    const zv::Currency p = quatro(desconto);
    const zv::Currency cem = zv::Currency::deInteiro(100);
    // A negative percentage is a surcharge: the total rises above the subtotal, as the total's own
    // exit reads it back (S - T over S).
    if (!p.ehZero())
        total = (s - p * s / cem).formata(2);
    else
        total = subTotal;
}

void TItensSaida::totalParaPercentual()
{
    // A blank total is read as 0, which is a 100% discount whenever there is a subtotal.
    if (total.trimmed().isEmpty())
        total = QStringLiteral("0");
    total = textoTotalSaida(numeroSaida(total));
    const zv::Currency s = quatro(subTotal);
    const zv::Currency t = quatro(total);
    // Without a subtotal there is nothing to discount from.
    if (s.ehZero()) {
        desconto = QStringLiteral("0,00000");
        return;
    }
    desconto = textoSaida((s - t).paraDouble() / s.paraDouble() * 100, 5);
}

void TItensSaida::distribuiDesconto(bool descontoEditavel)
{
    total = textoTotalSaida(numeroSaida(total));
    // With the discount locked, only the total's format is renewed and the lines keep their
    // prices.
    if (!descontoEditavel)
        return;
    vSomaBruta = {};
    const double t = numeroSaida(total);
    const double s = numeroSaida(subTotal);
    // Worked out before subTotal may be replaced by the gross sum below, so r reflects the totals
    // as they stood on entry.
    const QString r = s == 0 ? QStringLiteral("0") : textoSaida((1 - t / s) * 100, 5);
    for (const LinhaSaida& l : linhas) {
        if (l[ColPrecoBruto].isEmpty())
            continue;
        vSomaBruta = zv::Currency::arredondaCasas(
            vSomaBruta.paraDouble() + numeroSaida(l[ColQtd]) * numeroSaida(l[ColPrecoBruto]), 2);
    }
    if (descontoOs != QLatin1String("N"))
        subTotal = vSomaBruta.formata(2);
    desconto = textoSaida(numeroSaida(desconto), 5);
    if (numeroSaida(troco) <= 0)
        troco = QStringLiteral("0,00");
    if (quatro(r) > zv::Currency()) {
        desconto = textoSaida(numeroSaida(r), 5);
        const double sub = numeroSaida(subTotal);
        // Subtotal 100 and total 90 give a factor of 0.9, so a gross price of 50 becomes 45. A
        // zero subtotal leaves prices at their base.
        const double fator = sub == 0 ? 1 : numeroSaida(total) / sub;
        for (LinhaSaida& l : linhas) {
            if (l[ColCodigo].trimmed().isEmpty())
                continue;
            // Starting from a gross price, not the current sale price, keeps repeated calls from
            // compounding the discount.
            const double base = numeroSaida(l[ColAPrecoBruto]) > numeroSaida(l[ColAPVenda]) ? numeroSaida(l[ColAPrecoBruto])
                                                                                          : numeroSaida(l[ColPrecoBruto]);
            // Six decimals keep large quantities accurate: 9,99 x 0.9 is 8,991, and 100 units make
            // 899,10, where 8,99 would make 899,00.
            l[ColPVenda] = textoSaida(base * fator, 6);
            l[ColTotal] = textoSaida(numeroSaida(l[ColQtd]) * numeroSaida(l[ColPVenda]), 2);
        }
    } else {
        // A surcharge keeps its negative percentage and leaves line prices alone; a zero goes on
        // to anularDesconto.
        desconto = numeroSaida(r) != 0 ? textoSaida(numeroSaida(r), 5) : QStringLiteral("0,00");
    }
    if (quatro(desconto).ehZero())
        anularDesconto();
}

void TItensSaida::anularDesconto()
{
    for (LinhaSaida& l : linhas) {
        if (l[ColPrecoBruto].isEmpty())
            continue;
        // The text itself is copied, so existePrecoAlterado finds the two prices equal afterwards.
        // Setting the total below relies on subTotal already being the gross sum.
        l[ColPVenda] = l[ColPrecoBruto];
        l[ColTotal] = textoSaida(arredondaFormatado(numeroSaida(l[ColQtd]) * numeroSaida(l[ColPVenda]), 2), 2);
    }
    desconto = QStringLiteral("0,00");
    total = subTotal;
}

void TItensSaida::concedeDescontoTotal()
{
    vSomaBruta = {};
    desconto = textoSaida(numeroSaida(desconto), 5);
    const double d = numeroSaida(desconto);
    // At 10%, a gross sum of 150 becomes 135. With "N", products of 100 and services of 50 become
    // 140, which needs both sums by type to be current.
    if (descontoOs != QLatin1String("N")) {
        for (const LinhaSaida& l : linhas)
            if (!l[ColPrecoBruto].isEmpty())
                vSomaBruta += quatro(numeroSaida(l[ColQtd]) * numeroSaida(l[ColPrecoBruto]));
        const double s = vSomaBruta.paraDouble();
        subTotal = textoTotalSaida(s);
        total = textoTotalSaida(s - d * s / 100);
    } else {
        total = textoTotalSaida(vTotalProdutos - d * vTotalProdutos / 100 + vTotalServicos);
    }
    if (numeroSaida(troco) <= 0)
        troco = QStringLiteral("0,00");
}

bool TItensSaida::existePrecoAlterado() const
{
    // Prices are compared as text, so "10,00" against "10,000" counts as altered. Lines without a
    // code are ignored.
    for (const LinhaSaida& l : linhas)
        if (!l[ColCodigo].trimmed().isEmpty() && l[ColPVenda] != l[ColPrecoBruto])
            return true;
    return false;
}

double TItensSaida::quantidadeProduto(const QString& codigo) const
{
    double q = 0;
    for (const LinhaSaida& l : linhas)
        if (l[ColCodigo] == codigo)
            q += numeroSaida(l[ColQtd]);
    return q;
}

double TItensSaida::quantidadeLote(const QString& codigo, const QString& lote) const
{
    // A batch is the maker's number of one product: another product's batch of the same number ("L1")
    // is another batch.
    double q = 0;
    // An empty batch matches nothing and gives 0, so lines without a batch are not pooled as if
    // they shared one.
    for (const LinhaSaida& l : linhas)
        if (!lote.isEmpty() && l[ColLote] == lote && l[ColCodigo] == codigo)
            q += numeroSaida(l[ColQtd]);
    return q;
}

} // namespace zv::vendas
