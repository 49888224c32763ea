#include "pessoas/ListaPessoas.h"

namespace zv::cadastros {

QString nomeColuna(const ColunaSelecao& c)
{
    if (c.alias)
        return QString::fromUtf8(c.alias);
    const QString fonte = QString::fromUtf8(c.fonte);
    return fonte.mid(fonte.indexOf(QLatin1Char('.')) + 1);
}

QString selecaoColuna(const ColunaSelecao& c)
{
    const QString fonte = QString::fromUtf8(c.fonte);
    return c.alias ? fonte + QStringLiteral(" AS ") + QString::fromUtf8(c.alias) : fonte;
}

QString parecido(const QString& coluna, const QString& parametro)
{
    return QStringLiteral("AND zv_fold(%1) LIKE zv_fold(:%2) ").arg(coluna, parametro);
}

int posicaoColuna(const QStringList& nomes, const QString& nome)
{
    for (int i = 0; i < nomes.size(); ++i)
        if (nomes[i].compare(nome, Qt::CaseInsensitive) == 0)
            return i + 1;
    return 0;
}

QString condicaoPessoa(int pessoa)
{
    if (pessoa == 1)
        return QStringLiteral("AND P.Existir = 'F' ");
    if (pessoa == 2)
        return QStringLiteral("AND P.Existir = 'J' ");
    return {};
}

QString condicaoSituacao(int situacao)
{
    if (situacao == 1)
        return QStringLiteral("AND P.dsAtivo = 'S' ");
    if (situacao == 2)
        return QStringLiteral("AND P.dsAtivo = 'N' ");
    return {};
}

} // namespace zv::cadastros
