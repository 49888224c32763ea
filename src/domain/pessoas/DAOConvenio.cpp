/*
 * Looks up one agreement by code and copies its code and name into a TConvenio.
 */
#include "domain/pessoas/DAOConvenio.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "frame/util/FuncoesTexto.h"

TConvenio TDAOConvenio::GetConvenio(int cdConvenio)
{
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser = :ser AND cdPessoa = :cdPessoa"));
    // The role is part of the condition, so a person with this code but another role is not found.
    q.executa({{"ser", QStringLiteral("V")}, {"cdPessoa", cdConvenio}});
    TConvenio c;
    if (q.proxima()) {
        c.setCodigo(q.valor(QStringLiteral("cdPessoa")).toInt());
        c.setNome(texto(q.valor(QStringLiteral("nmPessoa"))));
    }
    return c;
}
