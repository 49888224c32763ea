/*
 * Changes which products a branch carries and at what prices, one product per call. The write
 * functions share one shape: the branch code, and for the adjustment also the percentage, is
 * checked first, then grava runs a single TDAOProduto call in its transaction. A result computed
 * inside the lambda comes back through a captured local, so the caller sees it only after the
 * commit.
 */
#include "products/filiais/ProdutosFilial.h"
#include "platform/core/LimiteNumero.h"

#include "domain/produtos/DAOProduto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"

#include <functional>

namespace zv::cadprodutos::produtosfilial {

namespace {

// One store write in a transaction of its own; a failure is rolled back and thrown.
void grava(const QSqlDatabase& conexao, const std::function<void(zv::db::Transacao&)>& escrita)
{
    // If escrita throws, confirma is skipped and t leaves scope uncommitted while the exception
    // travels on to the caller.
    zv::db::Transacao t(conexao);
    escrita(t);
    t.confirma();
}

void exigeFilial(int cdFilial)
{
    if (cdFilial <= 0)
        throw zv::Erro(QStringLiteral("Escolha a filial de destino."));
}

} // namespace

bool InserirProduto(const QSqlDatabase& db, int cdProduto, int cdFilial, double vlAtacado, double vlPreco)
{
    exigeFilial(cdFilial);
    bool inserido = false;
    grava(db, [&](zv::db::Transacao& t) {
        // InsereNaFilial takes retail before wholesale, the reverse of this function's own
        // parameters; both arrive as plain doubles, so a swap would compile unnoticed.
        inserido = TDAOProduto::InsereNaFilial(t, cdFilial, cdProduto, zv::Currency::deDouble(vlPreco),
                                               zv::Currency::deDouble(vlAtacado), true);
    });
    return inserido;
}

bool RemoverProduto(const QSqlDatabase& db, int cdProduto, int cdFilial)
{
    exigeFilial(cdFilial);
    bool removido = false;
    grava(db, [&](zv::db::Transacao& t) { removido = TDAOProduto::RemoveDaFilial(t, cdFilial, cdProduto); });
    return removido;
}

void AlterarPrecoProdutoIndividual(const QSqlDatabase& db, int cdProduto, int cdFilial, const PrecosCarregados& c,
                                   double vlPreco, double vlAtacado, const QString& registro)
{
    exigeFilial(cdFilial);
    const auto copia = [](double varejo, double atacado) {
        return TDAOProduto::CopiaPrecoNaFilial(zv::Currency::deDouble(varejo), zv::Currency::deDouble(atacado));
    };
    // The first copy holds the prices as listed, the second as the panel shows them; one lambda
    // builds both, so their layout is the same.
    const zv::db::CopiaCarregada carregada{copia(c.vlPreco, c.vlAtacado), copia(c.vlPrecoMostrado, c.vlAtacadoMostrado)};
    grava(db, [&](zv::db::Transacao& t) {
        TDAOProduto::AlteraPrecoNaFilialCopia(t, cdFilial, cdProduto, carregada, zv::Currency::deDouble(vlPreco),
                                              zv::Currency::deDouble(vlAtacado), registro);
    });
}

void exigePercentualDeReajuste(double percentual)
{
    zv::exigeNumero(percentual, CampoPercentual);
    // The check uses the percentage rounded to two decimals: -99.996 becomes -100.00 and is
    // refused, while -99.99 passes and gives a factor of 0.0001.
    if (zv::arredondaFormatado(percentual, 2) <= -100)
        throw zv::Erro(QStringLiteral("O valor de \"%1\" deve ser maior que -100 (%2): os preços ficariam zerados ou "
                                      "negativos.")
                           .arg(CampoPercentual, zv::textoNumero(percentual)));
}

void AlterarPrecoTodosProdutos(const QSqlDatabase& db, int cdProduto, int cdFilial, double percentual)
{
    exigeFilial(cdFilial);
    exigePercentualDeReajuste(percentual);
    // The stored prices are multiplied in the database, kept to the column's four decimals.
    const double fator = percentual / 100 + 1;
    // A percentage of 10 gives a factor of 1.1, -25 gives 0.75 and 0 gives 1.
    grava(db, [&](zv::db::Transacao& t) { TDAOProduto::ReajustaPrecoNaFilial(t, cdFilial, cdProduto, fator); });
}

} // namespace zv::cadprodutos::produtosfilial
