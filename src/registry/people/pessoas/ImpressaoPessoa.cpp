/*
 * Reads a person's phones and documents for printing, with one query per call on the current
 * connection.
 */
#include "people/pessoas/ImpressaoPessoa.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"

namespace zv::cadastros {

QStringList telefonesImpressos(const QVariant& cdPessoa, int maximo)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT nmTelefone FROM Telefone WHERE cdPessoa = :codigo ORDER BY cdTelefone"));
    q.param(QStringLiteral("codigo"), cdPessoa);
    q.executa();
    QStringList numeros;
    // The limit is tested before the next row is fetched: with `maximo` 2 and three phones,
    // reading stops after the second.
    while ((maximo <= 0 || numeros.size() < maximo) && q.proxima())
        numeros << q.valor(0).toString();
    return numeros;
}

TDocumentosPessoa documentosImpressos(const QVariant& cdPessoa, bool fisica)
{
    // Both queries give the document first and the registration second, because the values are
    // taken by position below.
    zv::db::Consulta q(ConexaoAtual(), fisica ? QStringLiteral("SELECT dsCpf, dsIdentidade FROM P_Fisica WHERE cdPessoa = :codigo")
                                              : QStringLiteral("SELECT CGC, dsInscricaoEstadual FROM P_Juridica WHERE cdPessoa = :codigo"));
    q.param(QStringLiteral("codigo"), cdPessoa);
    q.executa();
    if (!q.proxima())
        return {};
    return {q.valor(0).toString(), q.valor(1).toString()};
}

} // namespace zv::cadastros
