/*
 * Builds the statement that lists people by month of birth or of registration.
 */
#include "people/correspondencia/ConsultaCorrespondencia.h"

namespace zv::cadastros {

ConsultaPreparada consultaCorrespondencia(bool porCadastro, int mes, bool somenteAtivos)
{
    // Only the birthday form selects dtNascimento, so a report on the other must hide that column.
    ConsultaPreparada c(porCadastro ? QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.dtCadastro, P.dsEmail FROM Pessoa P "
                                                     "WHERE zv_mes(P.dtCadastro) = :mes ")
                                    : QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.dtCadastro, P.dsEmail, F.dtNascimento "
                                                     "FROM Pessoa P INNER JOIN P_Fisica F ON P.cdPessoa = F.cdPessoa "
                                                     "WHERE zv_mes(F.dtNascimento) = :mes "));
    c.param(QStringLiteral("mes"), mes);
    if (somenteAtivos)
        c << QStringLiteral("AND P.dsAtivo = 'S' ");
    // Birthdays sort by day alone, 03/05/1990 before 10/05/1960; registrations by the whole date,
    // 10/05/2001 before 03/05/2010.
    c << (porCadastro ? QStringLiteral("ORDER BY P.dtCadastro NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa") : QStringLiteral("ORDER BY zv_dia(F.dtNascimento) NULLS FIRST, zv_ordem(P.nmPessoa), P.cdPessoa"));
    return c;
}

} // namespace zv::cadastros
