/*
 * Holds a report's rows in memory and finds a cell by row and column, the column by position or by
 * name. Copies share their storage through shared pointers; a row added to a shared copy first
 * gives it rows of its own, while names and index stay shared, since nothing changes them after
 * construction. A Registro only points at a Dados, which must outlive it.
 */
#include "platform/report/Dados.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace zv::rel {

Dados::Dados(const QStringList& colunas, QList<QVariantList> linhas)
    : m_colunas(std::make_shared<QStringList>(colunas))
    , m_indice(std::make_shared<QHash<QString, int>>())
    , m_linhas(std::make_shared<QList<QVariantList>>(std::move(linhas)))
{
    // Backwards, because insert replaces: with columns "id" and "ID" the key "id" ends at 0, the
    // first of the two.
    for (int i = colunas.size() - 1; i >= 0; --i)
        m_indice->insert(colunas.at(i).toLower(), i);
}

Dados Dados::deConsulta(QSqlQuery& q)
{
    if (!q.isActive())
        throw zv::Erro(QStringLiteral("A consulta do relatório não está aberta."));
    const QSqlRecord r = q.record();
    QStringList colunas;
    colunas.reserve(r.count());
    for (int i = 0; i < r.count(); ++i)
        colunas << r.fieldName(i);
    Dados d(colunas);
    const int n = r.count();
    // A fresh query steps onto its first row. One already read rewinds, except a forward-only one,
    // which cannot and goes on from its current row.
    bool tem = q.at() == QSql::BeforeFirstRow ? q.next() : (q.isForwardOnly() ? q.isValid() : q.first());
    while (tem) {
        QVariantList linha;
        linha.reserve(n);
        for (int i = 0; i < n; ++i)
            linha << q.value(i);
        d.m_linhas->append(std::move(linha));
        tem = q.next();
    }
    return d;
}

Dados Dados::deConsulta(zv::db::Consulta& consulta) { return deConsulta(consulta.query()); }

void Dados::separa()
{
    // Copy on write: a row added to one copy does not show in another.
    if (!m_linhas)
        *this = Dados(QStringList());
    else if (m_linhas.use_count() > 1)
        m_linhas = std::make_shared<QList<QVariantList>>(*m_linhas);
}

void Dados::acrescenta(QVariantList linha)
{
    separa();
    m_linhas->append(std::move(linha));
}

const QStringList& Dados::colunas() const
{
    static const QStringList nenhuma;
    return m_colunas ? *m_colunas : nenhuma;
}

int Dados::coluna(const QString& nome) const
{
    return m_indice ? m_indice->value(nome.toLower(), -1) : -1;
}

// A row or position out of range, or a row shorter than the columns, gives a null value and no
// error.
QVariant Dados::valor(int linha, int coluna) const
{
    if (!m_linhas || linha < 0 || linha >= m_linhas->size())
        return {};
    const QVariantList& l = m_linhas->at(linha);
    return coluna >= 0 && coluna < l.size() ? l.at(coluna) : QVariant();
}

QVariant Dados::valor(int linha, const QString& nome) const { return valor(linha, coluna(nome)); }

QVariant Registro::valor(const QString& coluna) const
{
    if (!m_dados)
        return {};
    // The column is looked up first, so an unknown name throws even where the row is out of range.
    const int c = m_dados->coluna(coluna);
    if (c < 0)
        throw zv::Erro(QStringLiteral("O campo \"%1\" não existe nos dados do relatório.").arg(coluna));
    return m_dados->valor(m_linha, c);
}

} // namespace zv::rel
