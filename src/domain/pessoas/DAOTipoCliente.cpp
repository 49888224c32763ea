/*
 * Reads the customer types, as a sorted list or one by code, with one helper turning a row of
 * either query into an object.
 */
#include "domain/pessoas/DAOTipoCliente.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

using zv::db::Consulta;

namespace {

// The query must already stand on a row and have selected both columns, since they are fetched by
// name.
TDOMTipoCliente tipoClienteDaLinha(const Consulta& q)
{
    TDOMTipoCliente t;
    t.setcodigo(q.valor(QStringLiteral("cdCodigo")).toInt());
    t.settipo(texto(q.valor(QStringLiteral("nmTipo"))));
    return t;
}

} // namespace

QList<TDOMTipoCliente> TDAOTipoCliente::getListaTiposCliente()
{
    // The code settles ties, keeping types of equal name in a stable order.
    Consulta q(zv::dominio::conexao(), QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
    q.executa();
    QList<TDOMTipoCliente> tipos;
    while (q.proxima())
        tipos.append(tipoClienteDaLinha(q));
    return tipos;
}

TDOMTipoCliente TDAOTipoCliente::getTipoCliente(int cdCodigo)
{
    Consulta q(zv::dominio::conexao(), QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente WHERE cdCodigo = :cdCodigo"));
    q.executa({{"cdCodigo", cdCodigo}});
    return q.proxima() ? tipoClienteDaLinha(q) : TDOMTipoCliente();
}
