/*
 * Builds the branch list's SELECT in pieces, a fixed part, the condition of the chosen filter and
 * the ordering, and binds the typed text as a parameter rather than joining it into the SQL.
 */
#include "people/filiais/ConsultaFiliais.h"

#include "people/pessoas/ListaPessoas.h"

namespace zv::cadastros::filiais {

QStringList itensFiltroFiliais() { return {QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Nome")}; }

ConsultaPreparada consultaFiliais(int campoFiltro, const QString& texto)
{
    using F = CampoFiltroFilial;
    // The inner joins leave out a branch with no Filial or Endereco row; the left joins keep one
    // without a document row, whose CpfCnpj and IE then come out null.
    QString sql = QStringLiteral(
        "SELECT P.cdPessoa AS Código, P.nmPessoa AS Filial, P.dsEmail, P.dsEmailNFe, P.Ser, P.Existir, P.dsHomePage, "
        "P.dtCadastro, E.nrNumero, E.nmLogradouro AS Endereço, E.dsComplemento AS Complemento, E.dsBairro AS Bairro, "
        "E.dsCidade AS Cidade, E.dsCep AS CEP, E.dsUf AS Estado, "
        "CASE P.Existir WHEN 'F' THEN PF.dsCpf WHEN 'J' THEN PJ.CGC END AS CpfCnpj, "
        "CASE P.Existir WHEN 'F' THEN PF.dsInscricaoEstadual WHEN 'J' THEN PJ.dsInscricaoEstadual END AS IE, "
        "CASE P.Existir WHEN 'J' THEN PJ.nmRazao ELSE '' END AS Razao "
        "FROM Pessoa P "
        "INNER JOIN Filial F ON F.cdPessoa = P.cdPessoa "
        "INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Fisica PF ON PF.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Juridica PJ ON PJ.cdPessoa = P.cdPessoa "
        "WHERE P.Ser = 'I' ");
    bool usaTexto = true;
    // An index outside the enum takes the default, the unfiltered list.
    switch (F(campoFiltro)) {
    case F::Codigo:
        sql += QStringLiteral("AND CAST(P.cdPessoa AS VARCHAR(10)) LIKE :texto ");
        break;
    case F::Nome:
        sql += parecido(QStringLiteral("P.nmPessoa"));
        break;
    case F::Todos:
    default:
        usaTexto = false;
        break;
    }
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa");
    ConsultaPreparada c(sql);
    // Bound only when a condition was added: "12" under Código becomes "12%", which finds 12, 120
    // and 1234.
    if (usaTexto)
        c.param(QStringLiteral("texto"), F(campoFiltro) == F::Codigo ? texto + QLatin1Char('%') : padraoDigitado(texto + QLatin1Char('%')));
    return c;
}

} // namespace zv::cadastros::filiais
