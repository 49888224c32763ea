#include "pessoas/NEGCliente.h"

#include "comum/Dominio.h"
#include "db/Conexao.h"
#include "db/Consulta.h"
#include "pessoas/NEGEndereco.h"
#include "util/FuncoesTexto.h"

using zv::dominio::conexao;

std::optional<TCliente> TNEGCliente::getCliente(int codigoCliente, bool somenteAtivo)
{
    std::optional<TCliente> c = TDAOCliente::getCliente(codigoCliente, somenteAtivo);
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
    restricao.clear();
    return false;
}

bool TNEGCliente::clienteAtacado(const QString& connectionString, int cdCliente)
{
    const QVariant atacado = zv::db::comConexaoAvulsa(
        QStringLiteral("TNEGCliente.clienteAtacado"), zv::db::ParametrosConexao::deTexto(connectionString),
        [cdCliente](const QSqlDatabase& db) {
            return zv::db::escalar(db, QStringLiteral("SELECT dsAtacado FROM Cliente WHERE cdPessoa = :cdpessoa"),
                                   {{"cdpessoa", cdCliente}});
        });
    return texto(atacado) == QLatin1String("S");
}

bool TNEGCliente::isClienteFidelizado(const TCliente& cliente)
{
    return cliente.dtFidelizacao().isValid() && cliente.fator().has_value();
}
