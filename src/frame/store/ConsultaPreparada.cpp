/*
 * Builds an SQL text with named values and turns it into a prepared query. Values gather in
 * m_parametros under names without the colon, while the text grows through operator<<. cria() and
 * abre() both go through preparaEm(), which calls the observers, prepares the text and then binds
 * the values. The observers form one program-wide list guarded by a mutex.
 */
#include "frame/store/ConsultaPreparada.h"

#include "frame/data/Conexoes.h"
#include "frame/store/ObservaConsultas.h"

#include <QRegularExpression>

#include <map>
#include <mutex>
#include <vector>

namespace {

std::mutex g_mutexObservadores;
std::map<int, ObservaConsultas::Observador> g_observadores;
int g_proximaChave = 0;

QString semDoisPontos(const QString& nome) { return nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome; }

} // namespace

ConsultaPreparada& ConsultaPreparada::param(const QString& nome, const QVariant& valor)
{
    const QString n = semDoisPontos(nome);
    for (auto& p : m_parametros) {
        if (p.first.compare(n, Qt::CaseInsensitive) == 0) {
            p.second = valor;
            return *this;
        }
    }
    m_parametros.append({n, valor});
    return *this;
}

QVariant ConsultaPreparada::valor(const QString& nome) const
{
    const QString n = semDoisPontos(nome);
    for (const auto& p : m_parametros)
        if (p.first.compare(n, Qt::CaseInsensitive) == 0)
            return p.second;
    return {};
}

bool ConsultaPreparada::usa(const QString& nome) const
{
    // The word boundary keeps :item1 from matching inside :item10, and the escaping makes regex
    // characters in the name literal.
    const QRegularExpression re(QStringLiteral(":%1\\b").arg(QRegularExpression::escape(semDoisPontos(nome))),
                                QRegularExpression::CaseInsensitiveOption);
    return re.match(m_sql).hasMatch();
}

int ObservaConsultas::observa(Observador observador)
{
    const std::lock_guard trava(g_mutexObservadores);
    // Keys start at 1 and the map is ordered by them, so observers run in the order they
    // registered.
    g_observadores.emplace(++g_proximaChave, std::move(observador));
    return g_proximaChave;
}

void ObservaConsultas::deixaDeObservar(int chave)
{
    const std::lock_guard trava(g_mutexObservadores);
    g_observadores.erase(chave);
}

void ConsultaPreparada::preparaEm(zv::db::Consulta& consulta) const
{
    // Copied under the lock and called after its release, so an observer may itself call observa()
    // or deixaDeObservar() without blocking on the non-recursive mutex.
    std::vector<ObservaConsultas::Observador> observadores;
    {
        const std::lock_guard trava(g_mutexObservadores);
        for (const auto& [chave, observador] : g_observadores)
            observadores.push_back(observador);
    }
    for (const ObservaConsultas::Observador& o : observadores)
        o(*this);
    consulta.prepara(m_sql);
    for (const auto& [nome, valor] : m_parametros)
        if (usa(nome))
            consulta.param(nome, valor);
}

std::unique_ptr<zv::db::Consulta> ConsultaPreparada::cria(const QSqlDatabase& db) const
{
    auto c = std::make_unique<zv::db::Consulta>(db);
    preparaEm(*c);
    return c;
}

std::unique_ptr<zv::db::Consulta> ConsultaPreparada::cria() const { return cria(ConexaoAtual()); }

std::unique_ptr<zv::db::Consulta> ConsultaPreparada::abre() const
{
    auto c = cria();
    c->executa();
    return c;
}

// The text is answered, not added to m_sql: the caller places it there, or preparaEm() leaves
// these values unbound. Prefix "id" with two values gives ":id1, :id2". An empty list gives an
// empty text, and reusing a prefix replaces its earlier values.
QString ConsultaPreparada::lista(const QString& prefixo, const QList<QVariant>& valores)
{
    QStringList nomes;
    for (int i = 0; i < valores.size(); ++i) {
        const QString nome = QStringLiteral("%1%2").arg(prefixo).arg(i + 1);
        param(nome, valores[i]);
        nomes << QLatin1Char(':') + nome;
    }
    return nomes.join(QStringLiteral(", "));
}

ConsultaPreparada& ConsultaPreparada::operator<<(const QString& linha)
{
    if (!m_sql.isEmpty())
        m_sql += QLatin1Char('\n');
    m_sql += linha;
    return *this;
}
