#include "frame/session/Configuracao.h"
#include "frame/data/Conexoes.h"
#include "frame/session/ColunasConfiguracao.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Dialeto.h"
#include "platform/db/Escritas.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"

#include <QSqlField>
#include <algorithm>

namespace {
const QString Tabela = QStringLiteral("Configuracao");
// The change stamp every write of the row moves (zv::configuracao::gravaColunas, gravaAlteracoes).
const QString Carimbo = QStringLiteral("nrAlteracao");
// The configuration is the row with the smallest key, with the columns the program declares.
const QString& sqlConfiguracao()
{
    static const QString sql =
        QStringLiteral("SELECT %1 FROM Configuracao ORDER BY cdConfiguracao LIMIT 1").arg(zv::db::colunasDe(Tabela));
    return sql;
}
// The stamp alone: what every reading asks, so that another station's change is seen at once.
QVariant carimboAtual(const QSqlDatabase& db)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT COALESCE(nrAlteracao, 0) FROM Configuracao ORDER BY cdConfiguracao LIMIT 1"));
    q.executa();
    return q.proxima() ? QVariant(q.valor(0).toLongLong()) : QVariant();
}
}

QVariant TConfiguracao::valor(const QString& coluna) const
{
    const int i = m_linha.indexOf(coluna);
    return i < 0 ? QVariant() : m_linha.value(i);
}

QSqlRecord TConfiguracao::colunas(const QString& lista) const
{
    if (m_linha.isEmpty())
        return {};
    if (lista.trimmed() == QLatin1String("*"))
        return m_linha;
    QSqlRecord r;
    for (const QString& nome : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const int i = m_linha.indexOf(nome.trimmed());
        if (i < 0)
            throw zv::Erro(QStringLiteral("Campo \"%1\" não encontrado na configuração.").arg(nome.trimmed()));
        r.append(m_linha.field(i));
    }
    return r;
}

QString TConfiguracao::texto(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    return v.isNull() ? QString() : v.toString();
}

int TConfiguracao::inteiro(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    return v.isNull() ? 0 : v.toInt();
}

namespace {
int inteiroOuPadrao(const QVariant& v, int padrao)
{
    bool ok = false;
    const int n = v.isNull() ? 0 : v.toInt(&ok);
    return ok ? n : padrao;
}
} // namespace

QStringList TConfiguracao::enderecosTesteInternet() const
{
    QStringList r;
    for (const char* nome : {zv::configuracao::nome::UrlTesteInternet1, zv::configuracao::nome::UrlTesteInternet2,
                             zv::configuracao::nome::UrlTesteInternet3}) {
        const QString e = texto(coluna(nome)).trimmed();
        if (!e.isEmpty())
            r << e;
    }
    return r;
}

int TConfiguracao::primeiraPrevendaEscolar() const
{
    return std::max(0, inteiroOuPadrao(valor(coluna(zv::configuracao::nome::PrimeiraPrevendaEscolar)), PrimeiraPrevendaEscolarPadrao));
}

int TConfiguracao::grupoLivros() const
{
    return inteiroOuPadrao(valor(coluna(zv::configuracao::nome::GrupoLivros)), GrupoLivrosPadrao);
}

double TConfiguracao::real(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    return v.isNull() ? 0.0 : v.toDouble();
}

zv::Currency TConfiguracao::moeda(const QString& coluna) const { return zv::Currency::deVariant(valor(coluna)); }

int TConfiguracao::casas(const QString& coluna, int padrao) const
{
    const QVariant v = valor(coluna);
    bool ok = false;
    const int n = v.isNull() ? 0 : v.toInt(&ok);
    return ok ? n : padrao;
}

bool TConfiguracao::ligado(const QString& coluna) const
{
    const QVariant v = valor(coluna);
    if (v.isNull())
        return false;
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        const int n = v.toString().trimmed().toInt(&ok);
        return ok ? n != 0 : v.toBool();
    }
    return v.toBool();
}

bool TConfiguracao::marca(const QString& coluna) const { return zv::configuracao::leMarca(coluna, valor(coluna)); }

TConfiguracaoLoja::TConfiguracaoLoja() { zv::db::vigiaTabela(Tabela); }

std::shared_ptr<const TConfiguracao> TConfiguracaoLoja::atual()
{
    QSqlDatabase db;
    try {
        db = ConexaoAtual();
    } catch (const zv::Erro&) {
        // A worker thread without a connection of its own answers the settings last read.
        QMutexLocker l(&m_trava);
        if (m_atual)
            return m_atual;
        throw;
    }
    return le(db, false);
}

std::shared_ptr<const TConfiguracao> TConfiguracaoLoja::atual(const QSqlDatabase& db) { return le(db, false); }

std::shared_ptr<const TConfiguracao> TConfiguracaoLoja::carrega(const QSqlDatabase& db) { return le(db, true); }

std::shared_ptr<const TConfiguracao> TConfiguracaoLoja::le(const QSqlDatabase& db, bool sempre)
{
    bool avisa = false;
    std::shared_ptr<const TConfiguracao> r;
    {
        QMutexLocker l(&m_trava);
        const quint64 versao = zv::db::versaoTabela(Tabela);
        // Another station's change moves the stamp; this station's writes (and a rollback) are
        // counted here as well, so a rolled-back stamp that another station reused is read again.
        QVariant carimbo;
        if (!sempre && m_atual && versao == m_versao) {
            try {
                carimbo = carimboAtual(db);
            } catch (const zv::Erro&) {
                // No answer (a connection lost or a transaction already failed): the settings last read.
                return m_atual;
            }
        }
        const bool outraEstacao = m_atual && (carimbo.isNull() || carimbo.toLongLong() != m_atual->valor(Carimbo).toLongLong());
        if (sempre || !m_atual || versao != m_versao || outraEstacao) {
            // The count is taken before the reading: a write meanwhile has the next reader read again.
            zv::db::Consulta q(db, sqlConfiguracao());
            q.executa();
            auto nova = std::make_shared<const TConfiguracao>(q.proxima() ? q.registro() : QSqlRecord());
            m_atual = nova;
            m_versao = versao;
            if (!m_avisada)
                m_avisada = m_atual;
            m_pendente = true;
        }
        // Listeners hear of a change once it is committed, never of what a transaction may still
        // undo: compared with what they heard last, at the first reading outside a transaction.
        if (m_pendente && !zv::db::Transacao::aberta(db)) {
            avisa = !(m_avisada->linha() == m_atual->linha());
            m_avisada = m_atual;
            m_pendente = false;
        }
        r = m_atual;
    }
    if (avisa)
        Q_EMIT alterada();
    return r;
}

TConfiguracaoLoja& ConfiguracaoLoja()
{
    static TConfiguracaoLoja holder;
    return holder;
}

QSqlRecord LeConfiguracao(const QSqlDatabase& db, const QString& colunas)
{
    return ConfiguracaoLoja().atual(db)->colunas(colunas);
}

QVariant LeValorConfiguracao(const QSqlDatabase& db, const QString& coluna)
{
    return ConfiguracaoLoja().atual(db)->valor(coluna);
}

namespace zv::configuracao {

void gravaColunas(const QSqlDatabase& db, const QList<QPair<QString, QVariant>>& valores)
{
    if (valores.isEmpty())
        return;
    // Joins the caller's transaction (the configuration save's, the login's).
    zv::db::Transacao t(db);
    QStringList sets;
    for (int i = 0; i < valores.size(); ++i)
        sets << zv::db::identificador(valores[i].first) + QStringLiteral(" = :v%1").arg(i);
    // The stamp moves with every write, so every station reads the row again at its next reading.
    sets << Carimbo + QStringLiteral(" = COALESCE(") + Carimbo + QStringLiteral(", 0) + 1");
    zv::db::Consulta q(db, QStringLiteral("UPDATE Configuracao SET %1 WHERE cdConfiguracao = (SELECT MIN(cdConfiguracao) FROM Configuracao)")
                               .arg(sets.join(QStringLiteral(", "))));
    for (int i = 0; i < valores.size(); ++i)
        q.param(QStringLiteral(":v%1").arg(i), valores[i].second);
    q.executa();
    t.confirma();
}

QVariant chaveConfiguracao(const QSqlDatabase& db)
{
    return zv::db::escalar(db, QStringLiteral("SELECT MIN(cdConfiguracao) FROM Configuracao"));
}

std::optional<zv::db::Colunas> leTravada(const QSqlDatabase& db, const QVariant& chave, const QStringList& colunas)
{
    if (chave.isNull())
        return std::nullopt;
    return zv::db::leLinhaTravada(db, Tabela, {{QStringLiteral("cdConfiguracao"), chave}}, colunas);
}

QStringList gravaAlteracoes(const QSqlDatabase& db, const QVariant& chave, const zv::db::CopiaCarregada& carregada,
                            const zv::db::Colunas& novo, const QString& registro)
{
    if (chave.isNull())
        throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Excluido, registro);
    const QStringList gravadas = zv::db::gravaAlteracoes(db, QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), chave}},
                                                         carregada, novo, registro);
    if (!gravadas.isEmpty())
        zv::db::executa(db, QStringLiteral("UPDATE Configuracao SET nrAlteracao = COALESCE(nrAlteracao, 0) + 1 WHERE cdConfiguracao = :chave"),
                        {{"chave", chave}});
    return gravadas;
}

} // namespace zv::configuracao

#include "moc_Configuracao.cpp"
