/*
 * Turns one receipt item into the named texts of the tax detail, without touching a widget.
 * camposTributarios reads the item's getters and sends money through moedaM2 or moedaM5 and plain
 * numbers through numeroN, while codes and descriptions go out as they are. Tax per stock unit is
 * divided first and formatted afterwards. The dialog's preencherCampos matches the entries to its
 * edits by name, so a name changed here must change there too.
 */
#include "receipt/tributos/CamposTributarios.h"

namespace zv::recebimento {

namespace {

// The value per stock unit; 0 for an item without quantity.
zv::Currency porUnidadeTributo(zv::Currency total, double qtd)
{
    // Dividing a double by zero would give infinity or NaN, so zero is answered before the
    // division. Otherwise the quotient is taken to four decimals: 10,00 over 3 units becomes
    // 3,3333 and shows as "R$ 3,33".
    if (qtd == 0)
        return {};
    return zv::Currency::paraQuatroCasas(total.paraDouble() / qtd);
}

QString moedaTributo(zv::Currency valor, int casas)
{
    // The sign is split off so that it stands before the currency symbol: -1,5 gives "-R$ 1,50",
    // not "R$ -1,50".
    const bool negativo = valor < zv::Currency();
    const zv::Currency absoluto = negativo ? -valor : valor;
    QString t = absoluto.formata(std::min(casas, 4));
    // The value is formatted with at most four decimals, so the fifth digit of moedaM5 is a padded
    // zero and not a computed one.
    if (casas > 4)
        t += QString(casas - 4, QLatin1Char('0'));
    return (negativo ? QStringLiteral("-R$ ") : QStringLiteral("R$ ")) + t;
}

} // namespace

QString moedaM2(zv::Currency valor) { return moedaTributo(valor, 2); }
QString moedaM5(zv::Currency valor) { return moedaTributo(valor, 5); }

QString numeroN(double valor)
{
    QString t = zv::Currency::paraQuatroCasas(valor).formata(4, false);
    // Zeros are cut only behind a comma, or a whole "100" would shrink to "1". "12,5000" ends as
    // "12,5", while "3,0000" loses its zeros and then the comma.
    if (t.contains(QLatin1Char(','))) {
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char(',')))
            t.chop(1);
    }
    // A small negative value whose digits were all cut would otherwise read "-0".
    return t == QLatin1String("-0") ? QStringLiteral("0") : t;
}

QList<CampoTributario> camposTributarios(const TItensEntrada& i)
{
    // The product may be absent: code, description, NCM and CST then become empty texts. The NCM
    // has a check of its own because a product can lack one.
    const auto& p = i.produto();
    const double qtd = i.qtd();
    const zv::Currency icmsST = zv::Currency::paraQuatroCasas(i.vlICMSST());
    return {
        {QStringLiteral("edtCodigo"), p ? QString::number(p->cdProduto()) : QString()},
        {QStringLiteral("edtDescricao"), p ? p->descricao() : QString()},
        {QStringLiteral("edtCustoAquisicao"), moedaM2(i.vlCustoAquisicao())},
        {QStringLiteral("edtNCM"), p && p->ncm() ? p->ncm()->ncm() : QString()},
        {QStringLiteral("edtCST"), p ? p->cst() : QString()},
        {QStringLiteral("edtCFOP"), i.cfop()},
        {QStringLiteral("edtCustoFVarejo"), moedaM2(i.vlCustoFinalV())},
        {QStringLiteral("edtCustoFAtacado"), moedaM2(i.vlCustoFinalA())},
        {QStringLiteral("edtQtdCompra"), numeroN(i.qtd_Compra())},
        {QStringLiteral("edtFator"), numeroN(i.fatorConversao())},
        {QStringLiteral("edtMargemV"), numeroN(i.margemVarejo())},
        {QStringLiteral("edtMargemA"), numeroN(i.margemAtacado())},
        {QStringLiteral("edtQtdCalc"), numeroN(qtd)},
        {QStringLiteral("edtPrecoCompra"), moedaM5(i.vlUnitarioCompra())},
        {QStringLiteral("edtValorPIS"), moedaM2(i.vlPIS())},
        {QStringLiteral("edtValorCOFINS"), moedaM2(i.vlCofins())},
        {QStringLiteral("edtMarkupV"), numeroN(i.markupV())},
        {QStringLiteral("edtPrecoV"), moedaM2(i.vlVarejo())},
        {QStringLiteral("edtMarkupA"), numeroN(i.markupA())},
        {QStringLiteral("edtPrecoA"), moedaM2(i.vlAtacado())},
        {QStringLiteral("edtBCICMS"), moedaM2(i.bcICMS())},
        {QStringLiteral("edtAliqICMS"), numeroN(i.aliqICMS().paraDouble())},
        {QStringLiteral("edtRedICMS"), numeroN(i.percRedICMS().paraDouble())},
        {QStringLiteral("edtValorICMS"), moedaM2(i.vlICMS())},
        {QStringLiteral("edtValorICMSUnit"), moedaM2(porUnidadeTributo(i.vlICMS(), qtd))},
        {QStringLiteral("edtBCICMSST"), moedaM2(i.bcICMSST())},
        {QStringLiteral("edtAliqICMSST"), numeroN(i.aliqICMSST())},
        {QStringLiteral("edtMVA"), numeroN(i.percMVAST().paraDouble())},
        {QStringLiteral("edtValorICMSST"), moedaM2(icmsST)},
        {QStringLiteral("edtValorICMSSTUnit"), moedaM2(porUnidadeTributo(icmsST, qtd))},
        {QStringLiteral("edtCSTIPI"), i.cstIPI()},
        {QStringLiteral("edtBCIPI"), moedaM2(i.bcIPI())},
        {QStringLiteral("edtAliqIPI"), numeroN(i.aliqIPI())},
        {QStringLiteral("edtValorIPI"), moedaM2(i.vlIPI())},
        {QStringLiteral("edtValorIPIUnit"), moedaM2(porUnidadeTributo(i.vlIPI(), qtd))},
        {QStringLiteral("edtCSTPIS"), i.cstPIS()},
        {QStringLiteral("edtBCPIS"), moedaM2(i.bcPis())},
        {QStringLiteral("edtCSTCOFINS"), i.cstCofins()},
        {QStringLiteral("edtBCCOFINS"), moedaM2(i.bcCofins())},
        {QStringLiteral("edtValorFrete"), moedaM2(i.vlFrete())},
        {QStringLiteral("edtValorDespAc"), moedaM2(i.vlDespesasAcc())},
        {QStringLiteral("edtValorDesconto"), moedaM2(i.vlDesconto())},
        {QStringLiteral("edtValorSeguro"), moedaM2(i.vlSeguro())},
    };
}

} // namespace zv::recebimento
