#include "receivables/contas/ModeloContas.h"

#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "receivables/contas/ParcelasConta.h"

#include <QColor>

namespace zv::contas {

void ModeloContas::carregaSql(const QSqlDatabase& db, const SqlContas& s)
{
    zv::db::Consulta q(db, s.sql);
    for (auto it = s.valores.begin(); it != s.valores.end(); ++it)
        q.param(it.key(), it.value());
    q.executa();
    setQuery(std::move(q.query()));
    while (canFetchMore())
        fetchMore();
}

int ModeloContas::colunaCampo(const QString& campo) const
{
    return record().indexOf(campo);
}

QVariant ModeloContas::valorCampo(int linha, const QString& campo) const
{
    const int c = colunaCampo(campo);
    if (c < 0 || linha < 0 || linha >= rowCount())
        return {};
    return QSqlQueryModel::data(index(linha, c), Qt::DisplayRole);
}

QDate ModeloContas::hoje() const
{
    return m_hoje.isValid() ? m_hoje : zv::db::Relogio::agoraEstacao().date();
}

QVariant ModeloContas::corLinha(int linha) const
{
    const QVariant saldo = valorCampo(linha, QStringLiteral("Saldo"));
    if (saldo.isNull() || saldo.toString().trimmed().isEmpty())
        return {};
    const QDate venc = zv::db::momentoDe(valorCampo(linha, QStringLiteral("Vencimento"))).date();
    switch (estadoLinha(zv::Currency::deVariant(saldo), venc, hoje())) {
    case EstadoLinha::Quitada: return QColor(Qt::darkGreen);
    case EstadoLinha::Vencida: return QColor(Qt::red);
    case EstadoLinha::VenceHoje: return QColor(Qt::blue);
    case EstadoLinha::AVencer: break;
    }
    return QColor(Qt::black);
}

} // namespace zv::contas
