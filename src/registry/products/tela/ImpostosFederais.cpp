/*
 * Works out the federal tax detail of a product as ready-made box texts. The rates are read from
 * the fiscal classification table first and then handed to the calculation, which touches no
 * database. Each amount is formatted as soon as it is known, and later sums read those texts back,
 * so the totals agree with the figures on the screen.
 */
#include "products/tela/ImpostosFederais.h"
#include "products/comum/NumeroTela.h"

#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesNumero.h"

namespace zv::cadprodutos {

namespace {


// The value of a rate on a price, in four-decimal fixed point (ties to even).
zv::Currency sobre(double preco, double taxa) { return zv::Currency::paraQuatroCasas(preco * taxa / 100); }

// A shown value read back into fixed point.
zv::Currency mostrado(const QString& texto) { return zv::Currency::paraQuatroCasas(numero(texto)); }

} // namespace

AliquotasPisCofins LeAliquotasPisCofins(const QSqlDatabase& db, const QString& cdNCM)
{
    AliquotasPisCofins a;
    bool ok = false;
    // Blanks around the key are dropped and the rest must be a whole number: " 12 " looks up 12,
    // while "12.3" returns the default rates without a query.
    const int codigo = cdNCM.trimmed().toInt(&ok);
    if (!ok)
        return a;
    zv::db::Consulta q(db, QStringLiteral("SELECT nrPIS, nrCOFINS FROM ClFiscal WHERE cdCodigo = :CODIGO"));
    q.param(QStringLiteral("CODIGO"), codigo);
    q.executa();
    if (!q.proxima())
        return a;
    // The rates become two-decimal texts here, and the calculation starts from these texts, so
    // further decimals in the table have no effect.
    a.pis = f2(q.valor(0).toDouble());
    a.cofins = f2(q.valor(1).toDouble());
    return a;
}

ImpostosFederais CalculaImpostosFederais(const QString& regime, double impFederais, double precoVendaA,
                                         double precoVendaV, double precoCompra, const AliquotasPisCofins& aliquotas)
{
    ImpostosFederais r;
    const double p = numero(aliquotas.pis);
    const double c = numero(aliquotas.cofins);
    const bool real = regime == QLatin1String("R");
    if (real || regime == QLatin1String("N") || regime == QLatin1String("E")) {
        r.rotuloTerceiraLinha = QStringLiteral("IR + CSLL");
        if (real) {
            r.aliqPisC = aliquotas.pis;
            r.aliqCofinsC = aliquotas.cofins;
            r.pisCredito = f2(sobre(precoCompra, p));
            r.cofinsCredito = f2(sobre(precoCompra, c));
        }
        r.aliqPisD = aliquotas.pis;
        r.aliqCofinsD = aliquotas.cofins;
        r.pisDebitoV = f2(sobre(precoVendaV, p));
        r.pisDebitoA = f2(sobre(precoVendaA, p));
        r.cofinsDebitoV = f2(sobre(precoVendaV, c));
        r.cofinsDebitoA = f2(sobre(precoVendaA, c));
    }

    // At a purchase price of 10,20 with rates 1,65 and 7,60, the credits 0,1683 and 0,7752 show as
    // 0,17 and 0,78. Their total is 0,95, where the unrounded sum would show 0,94.
    r.totalAliqCredito = f2(mostrado(r.aliqPisC) + mostrado(r.aliqCofinsC));
    r.totalCredito = f2(mostrado(r.pisCredito) + mostrado(r.cofinsCredito));

    // Needs the debit fields filled above. With 12 percent on a price of 20,00 and the same rates,
    // this row gets 12 - 1,65 - 7,60 = 2,75 percent and 2,40 - 0,33 - 1,52 = 0,55.
    r.aliqIRCSLL = f2(impFederais - numero(r.aliqPisD) - numero(r.aliqCofinsD));
    r.irCsllV = f2(sobre(precoVendaV, impFederais) - mostrado(r.pisDebitoV) - mostrado(r.cofinsDebitoV));
    r.irCsllA = f2(sobre(precoVendaA, impFederais) - mostrado(r.pisDebitoA) - mostrado(r.cofinsDebitoA));

    r.totalAliqFederal = f2(mostrado(r.aliqIRCSLL) + mostrado(r.aliqPisD) + mostrado(r.aliqCofinsD));
    r.totalFederalV = f2(mostrado(r.pisDebitoV) + mostrado(r.cofinsDebitoV) + mostrado(r.irCsllV));
    r.totalFederalA = f2(mostrado(r.pisDebitoA) + mostrado(r.cofinsDebitoA) + mostrado(r.irCsllA));
    return r;
}

} // namespace zv::cadprodutos
