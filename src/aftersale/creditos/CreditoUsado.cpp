/*
 * Turns the spendings of a credit into the text that refusals append, sorting the launches by kind
 * and leaving out the kinds with no entries.
 */
#include "aftersale/creditos/CreditoUsado.h"

#include "domain/entrada/Entrada.h"

namespace zv::posvenda {

QStringList numerosDe(const QList<int>& lista)
{
    QStringList r;
    for (int n : lista)
        r << QString::number(n);
    return r;
}

QString listaNomeada(const QString& nome, const QStringList& itens)
{
    if (itens.isEmpty())
        return {};
    return QStringLiteral(", ") + nome + (itens.size() == 1 ? QStringLiteral(" ") : QStringLiteral("s ")) + itens.join(QStringLiteral(", "));
}

QString linhasCreditoUsado(const QList<TDAOParcela::CreditoUsado>& usados)
{
    QString texto;
    for (const TDAOParcela::CreditoUsado& c : usados) {
        texto += QStringLiteral("\rCrédito de %1 (documento %2), usado %3").arg(c.vlValor.formata(), c.dsDocumento, c.usado.formata());
        QStringList vendas, entradas;
        // The launch's status alone decides the group: what `statusDeEntrada` does not recognise
        // is named as a sale. Order within each group is kept.
        for (const TChaveDocumento& l : c.lancamentos)
            (TEntrada::statusDeEntrada(l.dsStatus) ? entradas : vendas) << l.dsLancamento;
        // An empty group adds nothing, not even its comma, so the three can be joined without
        // tests.
        texto += listaNomeada(QStringLiteral("recibo"), numerosDe(c.recibos)) + listaNomeada(QStringLiteral("venda"), vendas)
                 + listaNomeada(QStringLiteral("entrada"), entradas);
    }
    return texto;
}

} // namespace zv::posvenda
