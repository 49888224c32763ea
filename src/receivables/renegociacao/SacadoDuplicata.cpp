/*
 * Loads one customer's debtor data and formats the document number that goes with it. A single SQL
 * template is filled in twice, once per person table, and joined by UNION ALL; the first row fills
 * the struct. The number is returned as stored, so printing it formatted takes a separate call to
 * formataCpfCnpjDuplicata.
 */
#include "receivables/renegociacao/SacadoDuplicata.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/text/CpfCnpj.h"

namespace zv::receber {

SacadoDuplicata leSacadoDuplicata(const QSqlDatabase& db, int cdPessoa)
{
    // The natural person's identity and CPF, or the legal person's registration and CNPJ.
    const QString comum = QStringLiteral(
        "SELECT P.nmPessoa AS Devedor, COALESCE(E.nmLogradouro, '') || ' ,' || COALESCE(E.nrNumero, '') AS Logradouro,"
        " E.dsComplemento AS Complemento, E.dsCep AS CEP, E.dsBairro AS Bairro, E.dsCidade AS Cidade, E.dsUf AS UF,"
        " %1 AS RG, %2 AS CPF, %3 AS Ordem FROM Pessoa P"
        " INNER JOIN Cliente C ON C.cdPessoa = P.cdPessoa INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa"
        " INNER JOIN %4 ON D.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :%5 AND P.Ser IN ('C', 'U')");
    // Ordem is 1 for the P_Fisica half and 2 for P_Juridica, so a person with rows in both tables
    // is read with the CPF. Each half binds the same code under its own placeholder, CD1 or CD.
    zv::db::Consulta q(db, comum.arg(QStringLiteral("D.dsIdentidade"), QStringLiteral("D.dsCpf"), QStringLiteral("1"),
                                     QStringLiteral("P_Fisica D"), QStringLiteral("CD1")) +
                               QStringLiteral(" UNION ALL ") +
                               comum.arg(QStringLiteral("D.dsInscricaoEstadual"), QStringLiteral("D.CGC"), QStringLiteral("2"),
                                         QStringLiteral("P_Juridica D"), QStringLiteral("CD")) +
                               QStringLiteral(" ORDER BY Ordem"));
    q.executa({{"CD1", cdPessoa}, {"CD", cdPessoa}});
    SacadoDuplicata s;
    if (!q.proxima())
        return s;
    auto v = [&q](const char* c) { return texto(q.valor(QString::fromLatin1(c))); };
    s.Devedor = v("Devedor");
    // The query has already joined street and number: "RUA A" and "15" give "RUA A ,15".
    s.Logradouro = v("Logradouro");
    s.Complemento = v("Complemento");
    s.CEP = v("CEP");
    s.Bairro = v("Bairro");
    s.Cidade = v("Cidade");
    s.UF = v("UF");
    s.RG = v("RG");
    s.CPF = v("CPF");
    return s;
}

QString formataCpfCnpjDuplicata(const QString& d) { return zv::documento::formataCpfCnpj(d); }

} // namespace zv::receber
