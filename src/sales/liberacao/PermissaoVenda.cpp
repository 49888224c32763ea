/*
 * Answers from the Senha and Permissao tables, joined by user name, whether a person holds a
 * permission tag.
 */
#include "sales/liberacao/PermissaoVenda.h"

#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"

namespace zv::vendas {

QString possui_Permissao(const QString& tag, const QString& cdPessoa)
{
    bool okTag = false, okPessoa = false;
    const int nrTag = tag.trimmed().toInt(&okTag);
    const int pessoa = cdPessoa.trimmed().toInt(&okPessoa);
    // A code or tag that is not a whole number counts as not permitted, without a query.
    if (!okTag || !okPessoa)
        return QStringLiteral("N");
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT P.dsVisualizar FROM Senha S INNER JOIN Permissao P ON S.dsNome = P.dsNome "
                                      "WHERE S.cdPessoa = :usuario AND P.nrTag = :TAG"));
    q.executa({{"usuario", pessoa}, {"TAG", nrTag}});
    // Several rows may match; the first non-blank one decides.
    while (q.proxima())
        if (!q.valor(0).toString().trimmed().isEmpty())
            return QStringLiteral("S");
    return QStringLiteral("N");
}

} // namespace zv::vendas
