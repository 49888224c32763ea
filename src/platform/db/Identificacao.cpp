#include "platform/db/Identificacao.h"

#include "platform/db/Funcoes.h"

namespace zv::db {

TextoIdentifica::TextoIdentifica(QString coluna, QString marca)
    : m_coluna(std::move(coluna))
    , m_marca(std::move(marca))
{
}

QString TextoIdentifica::condicao() const { return QStringLiteral("zv_fold(%1) = zv_fold(:%2)").arg(m_coluna, m_marca); }

QString TextoIdentifica::ordem(const QString& chave) const
{
    return QStringLiteral("CASE WHEN %1 = :%2_exato THEN 0 ELSE 1 END, %3").arg(m_coluna, m_marca, chave);
}

Consulta& TextoIdentifica::liga(Consulta& q, const QString& texto) const
{
    q.param(m_marca, texto);
    q.param(m_marca + QStringLiteral("_exato"), texto);
    return q;
}

QVariant identifica(const QSqlDatabase& db, const QString& select, const QString& coluna, const QString& chave,
                    const QString& texto, const QString& outras, Parametros lista)
{
    const TextoIdentifica id(coluna);
    const QString onde = outras.isEmpty() ? id.condicao() : QStringLiteral("(%1) AND %2").arg(outras, id.condicao());
    Consulta q(db, select + QStringLiteral(" WHERE ") + onde + QStringLiteral(" ORDER BY ") + id.ordem(chave) + QStringLiteral(" LIMIT 1"));
    q.params(lista);
    id.liga(q, texto).executa();
    return q.proxima() ? q.valor(0) : QVariant();
}

QVariant identificaPorBusca(const QSqlDatabase& db, const QString& select, const QString& coluna, const QString& ordem,
                            const QString& texto, Busca busca, const QString& outras, Parametros lista)
{
    const FiltroTexto filtro = filtroTexto(coluna, QStringLiteral("identifica"), texto, busca);
    const QString onde = outras.isEmpty() ? filtro.sql : QStringLiteral("(%1) AND %2").arg(outras, filtro.sql);
    Consulta q(db, select + QStringLiteral(" WHERE ") + onde + QStringLiteral(" ORDER BY CASE WHEN ") + coluna
                       + QStringLiteral(" = :identifica_exato THEN 0 ELSE 1 END, ") + ordem + QStringLiteral(" LIMIT 1"));
    q.params(lista);
    filtro.vincula(q);
    q.param(QStringLiteral("identifica_exato"), texto);
    q.executa();
    return q.proxima() ? q.valor(0) : QVariant();
}

int indiceIdentificado(const QStringList& textos, const QString& texto, const QList<qint64>& chaves)
{
    const auto menor = [&](const auto& casa) {
        int achado = -1;
        for (int i = 0; i < textos.size(); ++i) {
            if (!casa(textos.at(i)))
                continue;
            // Of two alike, the smaller key; without keys, the first in the list.
            if (achado < 0 || (i < chaves.size() && achado < chaves.size() && chaves.at(i) < chaves.at(achado)))
                achado = i;
        }
        return achado;
    };
    if (const int exato = menor([&](const QString& t) { return t == texto; }); exato >= 0)
        return exato;
    const QString dobrado = dobra(texto);
    return menor([&](const QString& t) { return dobra(t) == dobrado; });
}

} // namespace zv::db
