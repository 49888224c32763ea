/*
 * Loads one bound list statement into a grid model and colours its rows by balance and due date.
 * Each load goes through executa, which binds, runs and fetches, then rebuilds what depends on the
 * result: the field positions, the day of comparison and an empty colour cache. The colour
 * look-ups read that state, so they are meaningful only after a load.
 */
#include "receivables/contas/ModeloContas.h"

#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "receivables/contas/ParcelasConta.h"

#include <QColor>
#include <QSqlRecord>
#include <limits>

namespace zv::contas {

void ModeloContas::executa(const QSqlDatabase& db, const SqlContas& s, int limite, std::function<void(int)> relista)
{
    // A statement that limits its rows itself (a page chosen before its joins) names :zv_limite
    // where the limit goes; it is unbounded when the whole list is read.
    const QString marca = QStringLiteral(":zv_limite");
    const bool limitaSe = s.sql.contains(marca);
    zv::db::Consulta q(db, limite > 0 && !limitaSe ? s.sql + QStringLiteral(" LIMIT ") + marca : s.sql);
    for (auto it = s.valores.begin(); it != s.valores.end(); ++it)
        q.param(it.key(), it.value());
    // The marker needs a value whenever the text names it, so an unlimited read of such a
    // statement binds the largest int. With limite 200 and no marker, LIMIT is appended and 200 is
    // bound.
    if (limite > 0 || limitaSe)
        q.param(QStringLiteral("zv_limite"), limite > 0 ? limite : std::numeric_limits<int>::max());
    q.executa();
    ++m_listagens;
    if (relista)
        paginada(limite, std::move(relista));
    setQuery(std::move(q.query()));
    // A page is at most `limite` rows: all of them are read, so rowCount() is the page's.
    while (canFetchMore())
        fetchMore();
    const QSqlRecord campos = record();
    m_campos.clear();
    for (int c = 0; c < campos.count(); ++c)
        m_campos.append(campos.fieldName(c));
    m_colSaldo = colunaCampo(QStringLiteral("Saldo"));
    m_colVencimento = colunaCampo(QStringLiteral("Vencimento"));
    m_hojeCarga = hoje();
    // Sized only after the last fetchMore, so that the cache covers the full rowCount().
    m_cores.assign(std::size_t(rowCount()), QVariant());
    m_corPronta.assign(std::size_t(rowCount()), false);
    colunasCarregadas();
    if (m_aposCarga)
        m_aposCarga();
}

void ModeloContas::carregaSql(const QSqlDatabase& db, const SqlContas& s) { executa(db, s, 0); }

void ModeloContas::carregaPagina(const QSqlDatabase& db, const SqlContas& s, int linhas)
{
    // The lambda is kept for later growth, so it holds its own copies of db and s. Growing runs
    // the statement again from the first row with the new limit; it does not append rows.
    executa(db, s, linhas, [this, db, s](int n) { carregaPagina(db, s, n); });
}

int ModeloContas::colunaCampo(const QString& campo) const
{
    for (int c = 0; c < m_campos.size(); ++c)
        if (m_campos.at(c).compare(campo, Qt::CaseInsensitive) == 0)
            return c;
    return -1;
}

QVariant ModeloContas::valorCampo(int linha, const QString& campo) const
{
    return valorColuna(linha, colunaCampo(campo));
}

QVariant ModeloContas::valorColuna(int linha, int coluna) const
{
    if (coluna < 0 || linha < 0 || linha >= rowCount())
        return {};
    // Naming the base class bypasses a subclass's data(): the value is raw, and a data() that asks
    // for corLinha cannot recurse.
    return QSqlQueryModel::data(index(linha, coluna), Qt::DisplayRole);
}

void ModeloContas::defineHoje(const QDate& d)
{
    m_hoje = d;
    m_hojeCarga = hoje();
    m_corPronta.assign(m_corPronta.size(), false);
}

QDate ModeloContas::hoje() const
{
    return m_hoje.isValid() ? m_hoje : zv::db::Relogio::agoraEstacao().date();
}

QVariant ModeloContas::corLinha(int linha) const
{
    if (linha < 0 || std::size_t(linha) >= m_corPronta.size())
        return calculaCor(linha);
    // The separate flag is needed because a null colour is also a valid cached answer, for a row
    // without a balance.
    if (!m_corPronta[std::size_t(linha)]) {
        m_cores[std::size_t(linha)] = calculaCor(linha);
        m_corPronta[std::size_t(linha)] = true;
    }
    return m_cores[std::size_t(linha)];
}

QVariant ModeloContas::calculaCor(int linha) const
{
    const QVariant saldo = valorColuna(linha, m_colSaldo);
    if (saldo.isNull() || saldo.toString().trimmed().isEmpty())
        return {};
    const QDate venc = zv::db::momentoDe(valorColuna(linha, m_colVencimento)).date();
    switch (estadoLinha(zv::Currency::deVariant(saldo), venc, m_hojeCarga)) {
    case EstadoLinha::Quitada: return QColor(Qt::darkGreen);
    case EstadoLinha::Vencida: return QColor(Qt::red);
    case EstadoLinha::VenceHoje: return QColor(Qt::blue);
    case EstadoLinha::AVencer: break;
    }
    return QColor(Qt::black);
}

} // namespace zv::contas
