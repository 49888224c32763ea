#include "receipt/painel/CalculoPreco.h"

#include "domain/produtos/NEGProduto.h"
#include "receipt/painel/NumerosPainel.h"

using namespace zv::recebimento::painel;

namespace zv::recebimento {

double freteUnitario(const PainelPreco& p)
{
    const double qtd = num(p.EdtQtd);
    return qtd > 0 ? num(p.EdtFrete) / qtd : 0.0;
}

void ZerarCamposEntrada(PainelPreco& p, bool isImportacaoXML)
{
    p.LblIcmsSub = QStringLiteral("0");
    if (isImportacaoXML)
        return;
    for (QString* t : {&p.LblPCompDesc, &p.EdtIpi, &p.LblIcms, &p.LblIcmsFrete, &p.LblIpi, &p.LblAquisicao, &p.LblIcmsC02,
                       &p.lblICMSC02_A, &p.LblCustoFixo, &p.LblMarkup, &p.LblMargem, &p.LblMarkup_A, &p.LblOutrosImpostos_A,
                       &p.LblCustoFixo_A, &p.LblMargem_A})
        *t = QStringLiteral("0");
}

bool CalculaPrecoVenda(PainelPreco&, const ContextoPreco&, int) { return false; }

void CalculaFrete(PainelPreco&, const ContextoPreco&) {}

QString freteDaLinha(double vlFrete, double vlFreteCon, double totalProdutos, double pCompra, double qtd)
{
    if (!(totalProdutos > 0) || !(qtd > 0))
        return QStringLiteral("0,0000");
    return fmt(pCompra * ((vlFrete + vlFreteCon) / totalProdutos) * qtd, 4);
}

QString RateiaDescontoEmValor(double qtd, double pCompra, double desconto, double totalProdutos)
{
    if (!(totalProdutos > 0))
        return QStringLiteral("0,00");
    return fmt(qtd * pCompra * desconto / totalProdutos, 2);
}

zv::Currency calcularTotalPISCOFINS(QList<TItensEntrada>&, const QString&, QString& EdtvlPIS, QString& EdtvlCOFINS)
{
    EdtvlPIS = QStringLiteral("0,00");
    EdtvlCOFINS = QStringLiteral("0,00");
    return {};
}

} // namespace zv::recebimento
