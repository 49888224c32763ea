#pragma once
#include "domain/entrada/ItensEntrada.h"
#include "platform/core/Currency.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"

#include <QList>
#include <QString>

namespace zv::recebimento::xml {

// The helpers the goods-receipt screen and its NF-e import use around the file's reader.

// The carrier's freight bill and the invoice freight on the items. Freight mode 1 ("Destinatário
// FOB"): each item with a product value above 0 takes its LINE's share, (freight bill + invoice
// freight) / products total × gross unit price × quantity, 4 decimals (none when the products
// total is not above 0); other items keep theirs. Any other mode: every item's freight is 0.
void ratiarConhecimentoFrete(QList<TItensEntrada>& itens, const RateioFrete& dados);

// The products of the bonus items (CFOP x910: 1910, 2910), which the payment may leave out.
zv::Currency getTotalItensBonificados(const QList<TItensEntrada>& itens);

// What an import does with the item freight: note total − products + discount − IPI − ST −
// insurance at most 1,00 clears the freight column (true); otherwise the freight mode becomes
// "Destinatário FOB" (false).
struct TotaisZerarFrete {
    double total = 0, produtos = 0, desconto = 0, ipi = 0, icmsST = 0, seguro = 0;
};
bool ZerarFrete(const TotaisZerarFrete& t);

// An imported item with CST 20: the missing reduction, base or ICMS worked out from the others
// (2 decimals each, in this order, each step using the ones before).
struct ValoresCST020 {
    double qCom = 0, vUnCom = 0, vDesc = 0;
    double pRedBC = 0, vBC = 0, vICMS = 0, pICMS = 0;
};
void Calculo_CST020(ValoresCST020& v);

// Whether an entry launch (CFOP starting 1 or 2) already carries this access key.
bool chaveAcessoJaLancada(const QString& chave);

} // namespace zv::recebimento::xml
