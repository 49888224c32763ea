#include "receipt/pagamento/PlanoPagamentoEntrada.h"

#include "platform/core/NumeroDigitado.h"

namespace zv::recebimento {

namespace {
const zv::Currency UmCentavoPlano = zv::Currency::deBruto(100);
const zv::Currency DoisCentavosPlano = zv::Currency::deBruto(200);
} // namespace

QString TextoValor(zv::Currency v) { return v.formata(2); }

QString NormalizaValorCampo(const QString& texto)
{
    const QString t = texto.trimmed();
    if (t.isEmpty())
        return QStringLiteral("0,00");
    return TextoValor(ValorCampo(t));
}

zv::Currency ValorCampo(const QString& texto)
{
    // The one reader of typed numbers; two decimals from the typed digits (no binary noise, no
    // limit of significant digits), half away from zero.
    return zv::Currency::arredondaCasas(zv::numeroDigitado(texto, {}, {-1, true}), 2);
}

QString LetraParcela(int k)
{
    static const QString sequencia = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWYXZ");
    return k >= 1 && k <= sequencia.size() ? QString(sequencia.at(k - 1)) : QString();
}

zv::Currency SomaMeios(const DadosPlano& d) { return d.dinheiro + d.credito + d.chequeVista + d.pix; }

PlanoParcelas MontaPlano(const DadosPlano& d)
{
    PlanoParcelas p;
    const zv::Currency m = SomaMeios(d);
    zv::Currency r = d.total - m;
    if (d.opcaoSubstituto != SubstitutoNasParcelas)
        r -= d.icmsST;
    if (d.excluiBonificacao)
        r -= d.bonificados;
    p.resto = r;
    if (r < zv::Currency()) {
        // More paid at sight than owed: no row, nothing to confirm (past the total the button
        // keeps its state: the amount exits refuse such a sum themselves).
        p.mantemConfirma = d.total - m < zv::Currency();
        return p;
    }
    const bool entrada = !m.ehZero();
    if (entrada)
        p.linhas.append({QStringLiteral("1"), d.nrNota + QStringLiteral("-A"), m, d.emissao, {}});

    const zv::Currency resta = d.total - m;
    QList<zv::Currency> valores;
    if (resta > zv::Currency()) {
        const int n = d.qtdParcelas;
        QDate vencimento = d.emissao;
        const int primeira = entrada ? 2 : 1;
        for (int k = primeira; k < primeira + n; ++k) {
            vencimento = vencimento.addDays(d.diasVencimento);
            p.linhas.append({QString::number(k), d.nrNota + QLatin1Char('-') + LetraParcela(k),
                             zv::Currency::arredondaCasas(r / std::int64_t(n), 2), vencimento, {}});
        }
        if (p.linhas.size() >= 2) {
            zv::Currency soma;
            for (const LinhaParcela& l : p.linhas)
                soma += l.valor;
            const zv::Currency esperado = (m + r).arredondaFormatado(2);
            if (soma > m + r)
                p.linhas.last().valor -= UmCentavoPlano;
            else if (esperado > soma)
                p.linhas[entrada ? 1 : 0].valor += UmCentavoPlano; // never the down payment
        }
    }
    for (const LinhaParcela& l : p.linhas)
        valores.append(l.valor);
    const Conferencia c = ConfereParcelas(d, r, valores, false);
    if (c.primeira && c.linha < p.linhas.size())
        p.linhas[c.linha].valor = *c.primeira;
    p.confirma = c.ok;
    return p;
}

Conferencia ConfereParcelas(const DadosPlano& d, zv::Currency resto, const QList<zv::Currency>& valores, bool importado)
{
    Conferencia c;
    if (resto < zv::Currency() || (resto > zv::Currency() && d.opcao == QLatin1Char('1')))
        return c;
    c.ok = true;
    if (importado)
        return c;
    zv::Currency soma;
    for (const zv::Currency& v : valores)
        soma += v;
    const zv::Currency base = d.opcaoSubstituto == SubstitutoNasParcelas ? d.total : d.total - d.icmsST;
    if (soma >= base - DoisCentavosPlano && soma <= base + DoisCentavosPlano)
        return c;
    const zv::Currency alvo = d.excluiBonificacao ? base - d.bonificados : base;
    // The down payment is money already paid at sight: the first installment takes the difference.
    c.linha = !SomaMeios(d).ehZero() && valores.size() > 1 ? 1 : 0;
    if (!valores.isEmpty())
        c.primeira = valores.at(c.linha) + (alvo - soma).arredondaFormatado(2);
    return c;
}

} // namespace zv::recebimento
