/*
 * Calculations and one database lookup around an invoice import: freight shares, bonus totals, the
 * freight decision, missing CST 20 values and the search for an access key. The functions are
 * independent of each other and keep no state; ratiarConhecimentoFrete and Calculo_CST020 change
 * their argument in place.
 */
#include "receipt/xml/AuxiliaresXML.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "receipt/painel/CalculoPreco.h"

namespace zv::recebimento::xml {

void ratiarConhecimentoFrete(QList<TItensEntrada>& itens, const RateioFrete& d)
{
    if (d.tpFrete != 1) {
        for (TItensEntrada& it : itens)
            it.setvlFrete(zv::Currency());
        return;
    }
    const double total = d.totalProdutos.paraDouble();
    for (TItensEntrada& it : itens) {
        if (!(it.vlProduto() > zv::Currency()))
            continue;
        const QString linha = freteDaLinha(d.frete.paraDouble(), d.conhecimento.paraDouble(), total,
                                           it.vlUnitarioBruto().paraDouble(), it.qtd());
        it.setvlFrete(zv::Currency::deTexto(linha));
    }
}

zv::Currency getTotalItensBonificados(const QList<TItensEntrada>& itens)
{
    zv::Currency soma;
    // Skips the first digit of the CFOP and compares the next three, so "1910" and "2910" both
    // count.
    for (const TItensEntrada& it : itens)
        if (it.cfop().mid(1, 3) == QLatin1String("910"))
            soma += it.vlProduto();
    return soma;
}

bool ZerarFrete(const TotaisZerarFrete& t)
{
    // Total 110, products 100 and IPI 9,50 leave 0,50 and give true; a total of 115 leaves 5,50
    // and gives false.
    const double resto = t.total - t.produtos + t.desconto - t.ipi - t.icmsST - t.seguro;
    return zv::arredondaFormatado(resto, 2) <= 1.0;
}

void Calculo_CST020(ValoresCST020& v)
{
    const double d = v.vDesc > 0 ? v.vDesc : 0;
    // Net value of the line, where a negative discount counts as 0. The first step divides by it,
    // hence its test against 0.
    const double n = zv::arredondaFormatado(v.qCom * v.vUnCom - d, 2);
    if (v.pRedBC == 0 && v.vBC > 0 && v.vICMS > 0 && n != 0)
        v.pRedBC = zv::arredondaFormatado(100 - v.vBC / n * 100, 2);
    // With a net value of 100, a reduction of 20 and no base, the base becomes 80; at 18 % the
    // next step then gives an ICMS of 14,40.
    if (v.vBC == 0 && v.pRedBC > 0)
        v.vBC = zv::arredondaFormatado(n * (100 - v.pRedBC) / 100, 2);
    if (v.vICMS == 0 && v.vBC > 0 && v.pICMS > 0)
        v.vICMS = zv::arredondaFormatado(v.vBC * v.pICMS / 100, 2);
}

bool chaveAcessoJaLancada(const QString& chave)
{
    // The query yields a row only for a key already launched, so a null result means the key is
    // new.
    return !zv::db::escalar(ConexaoAtual(),
                            QStringLiteral("SELECT 1 FROM Lancto WHERE SUBSTR(dsCFOP, 1, 1) IN ('1', '2') AND nrChvAcesso = :chave LIMIT 1"),
                            {{"chave", chave}})
                .isNull();
}

} // namespace zv::recebimento::xml
