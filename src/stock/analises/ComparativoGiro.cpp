/*
 * Builds the filter lines printed on two stock reports and reads the day fields of the turnover
 * screen; the functions keep no state and do not depend on each other.
 */
#include "stock/analises/ComparativoGiro.h"

namespace zv::estoque {

QString filtroComparativoEstoque(const EscolhaLista& fornecedor, const EscolhaLista& fabricante, const EscolhaLista& grupo,
                                 const EscolhaLista& subgrupo, const QString& legendaFiltro)
{
    QString s = fornecedor.codigo > 0 ? QStringLiteral("Fornecedor: ") + fornecedor.nome + QStringLiteral("; ")
                                      : QStringLiteral("Todos Fornecedores. ");
    s += fabricante.codigo > 0 ? QStringLiteral("Fabricante: ") + fabricante.nome + QStringLiteral(", ") : QStringLiteral("Todos Fabricantes, ");
    s += grupo.codigo > 0 ? QStringLiteral("Grupo: ") + grupo.nome + QStringLiteral(", ") : QStringLiteral("Todos Grupos, ");
    s += subgrupo.codigo > 0 ? QStringLiteral("SubGrupo: ") + subgrupo.nome + QStringLiteral(", ") : QStringLiteral("Todos SubGrupos, ");
    return s + legendaFiltro;
}

QString filtroGiroEstoque(const EscolhaLista& fabricante, const EscolhaLista& grupo)
{
    QString s = fabricante.codigo > 0 ? QStringLiteral("Fabricante: ") + fabricante.nome + QStringLiteral(", ")
                                      : QStringLiteral("Todos Fabricantes, ");
    return s + (grupo.codigo > 0 ? QStringLiteral("Grupo: ") + grupo.nome + QStringLiteral(" ") : QStringLiteral("Todos Grupos "));
}

int diasGiro(const QString& texto, int padrao)
{
    bool ok = false;
    // " 30 " gives 30, while "", "abc" and "2,5" fail the conversion and give `padrao`. The sign
    // is not checked: "-5" gives -5.
    const int n = texto.trimmed().toInt(&ok);
    return ok ? n : padrao;
}

} // namespace zv::estoque
