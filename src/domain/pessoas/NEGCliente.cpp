/*
 * Adds to the customer data access what needs more than a plain forward: the main address, the
 * credit limit, the wholesale flag from another database and the enrolment test.
 */
#include "domain/pessoas/NEGCliente.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "domain/pessoas/NEGEndereco.h"
#include "frame/util/FuncoesTexto.h"

using zv::dominio::conexao;

std::optional<TCliente> TNEGCliente::getCliente(int codigoCliente, bool somenteAtivo)
{
    std::optional<TCliente> c = TDAOCliente::getCliente(codigoCliente, somenteAtivo);
    // The address is read only for a customer that was found; an empty result goes back as it is.
    if (c)
        c->setendereco(TNEGEndereco::GetEnderecoPrincipal(codigoCliente));
    return c;
}

zv::Currency TNEGCliente::getLimiteCredito(int cdCliente)
{
    return zv::Currency::deVariant(zv::db::escalar(
        conexao(), QStringLiteral("SELECT dsLimCredito AS limiteCredito FROM Cliente WHERE cdPessoa = :CLIENTE"),
        {{"CLIENTE", cdCliente}}));
}

bool TNEGCliente::possuiRestricaoFinanceira(int /*cliente*/, QString& restricao)
{
    // Cleared so that a text left from an earlier call is not taken for a restriction.
    restricao.clear();
    return false;
}

bool TNEGCliente::clienteAtacado(const QString& connectionString, int cdCliente)
{
    const QVariant atacado = zv::db::comConexaoAvulsa(
        QStringLiteral("TNEGCliente.clienteAtacado"), zv::db::ParametrosConexao::deTexto(connectionString),
        [cdCliente](const QSqlDatabase& db) {
            // Uses the connection handed in, not conexao(), which would ask the current database
            // instead. The value is copied out before that connection closes.
            return zv::db::escalar(db, QStringLiteral("SELECT dsAtacado FROM Cliente WHERE cdPessoa = :cdpessoa"),
                                   {{"cdpessoa", cdCliente}});
        });
    return texto(atacado) == QLatin1String("S");
}

bool TNEGCliente::isClienteFidelizado(const TCliente& cliente)
{
    // Both are required: a date without a factor does not count, as points are computed from the
    // factor.
    return cliente.dtFidelizacao().isValid() && cliente.fator().has_value();
}
