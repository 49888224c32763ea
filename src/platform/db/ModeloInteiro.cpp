#include "platform/db/ModeloInteiro.h"

#include <QScopeGuard>

#include <algorithm>
#include <limits>
#include <utility>

namespace zv::db {

ModeloInteiro::ModeloInteiro(QObject* pai)
    : QSqlQueryModel(pai)
{
    // The statement being set takes the page limit said for it; any other is whole.
    // Rows read again belong to the statement they were read under: QSqlQueryModel tells the
    // views of a new statement (modelReset) before queryChange, and what they read then is the new
    // result, never a row of the old one.
    connect(this, &QAbstractItemModel::modelAboutToBeReset, this, [this] {
        m_limite = std::exchange(m_limiteProximo, 0);
        m_relista = std::exchange(m_relistaProximo, nullptr);
        m_relidas.clear();
    });
}

// setQuery calls fetchMore before it ends the reset it began, so the whole result is in when the
// views and the screens hear of it. A model that never had a statement still says it can fetch
// more and reads nothing: a read that brings no row ends the loop.
void ModeloInteiro::fetchMore(const QModelIndex& pai)
{
    while (QSqlQueryModel::canFetchMore(pai)) {
        const int antes = rowCount(pai);
        QSqlQueryModel::fetchMore(pai);
        if (rowCount(pai) == antes)
            return;
    }
}

void ModeloInteiro::substituiLinha(int linha, const QSqlRecord& valores)
{
    if (linha < 0 || linha >= rowCount())
        return;
    QVariantList v;
    const int colunas = std::min(columnCount(), valores.count());
    for (int c = 0; c < colunas; ++c)
        v << valores.value(c);
    m_relidas.insert(linha, v);
    Q_EMIT dataChanged(index(linha, 0), index(linha, std::max(0, columnCount() - 1)));
}

QSqlRecord ModeloInteiro::registro(int linha) const
{
    QSqlRecord r = QSqlQueryModel::record(linha);
    const auto it = m_relidas.constFind(linha);
    if (it != m_relidas.cend())
        for (int c = 0; c < it->size() && c < r.count(); ++c)
            r.setValue(c, it->at(c));
    return r;
}

QVariant ModeloInteiro::data(const QModelIndex& indice, int papel) const
{
    if (indice.isValid() && (papel == Qt::DisplayRole || papel == Qt::EditRole)) {
        const auto it = m_relidas.constFind(indice.row());
        if (it != m_relidas.cend() && indice.column() < it->size())
            return it->at(indice.column());
    }
    return QSqlQueryModel::data(indice, papel);
}

void ModeloInteiro::clear()
{
    m_relidas.clear();
    QSqlQueryModel::clear();
}

void ModeloInteiro::paginada(int limite, std::function<void(int)> relista)
{
    m_limiteProximo = relista ? std::max(0, limite) : 0;
    m_relistaProximo = m_limiteProximo > 0 ? std::move(relista) : nullptr;
}

bool ModeloInteiro::completa() const { return m_limite <= 0 || !m_relista || rowCount() < m_limite; }

void ModeloInteiro::cresce()
{
    if (!completa())
        relista(m_limite > std::numeric_limits<int>::max() / 2 ? 0 : 2 * m_limite);
}

void ModeloInteiro::leTudo()
{
    if (!completa())
        relista(0);
}

void ModeloInteiro::relista(int linhas)
{
    // A listing asked while one is under way (a view reacting to the reset) waits for the user.
    if (m_relistando)
        return;
    m_relistando = true;
    const auto fim = qScopeGuard([this] { m_relistando = false; });
    // A copy: the listing replaces the function it runs.
    const std::function<void(int)> f = m_relista;
    f(linhas);
}

void ModeloInteiro::queryChange()
{
    ++m_geracao;
    m_relidas.clear();
    QSqlQueryModel::queryChange();
}

} // namespace zv::db
