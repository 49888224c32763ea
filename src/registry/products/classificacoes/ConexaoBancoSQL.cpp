/*
 * Runs one SQL command at a time on a connection, under a time limit. SetComandoSql and Parametro
 * only store the text and the values; ExecSql and OpenSql then go through the same private run,
 * which closes the previous rows, prepares the text again and binds the values. The text survives
 * the run and the values do not, so a repeated command needs its values bound again.
 */
#include "products/classificacoes/ConexaoBancoSQL.h"

#include "frame/data/Conexoes.h"
#include "platform/db/TempoLimite.h"

#include <QSqlError>
#include <utility>

namespace zv::cadprodutos {

TConexaoBancoSQL::TConexaoBancoSQL(const QSqlDatabase& conexao, std::chrono::milliseconds tempoLimite)
    : m_conexao(conexao)
    , m_consulta(conexao)
    , m_tempoLimite(tempoLimite)
{
}

ConexaoBanco TConexaoBancoSQL::Cria(const QSqlDatabase& conexao) { return std::make_shared<TConexaoBancoSQL>(conexao); }

ConexaoBanco TConexaoBancoSQL::Cria() { return Cria(ConexaoAtual()); }

IConexaoBanco& TConexaoBancoSQL::Parametro(const QString& nome, const QVariant& valor)
{
    // ":codigo" and "codigo" fill the same entry, and a name bound twice keeps the last value.
    m_parametros.insert(nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome, valor);
    return *this;
}

void TConexaoBancoSQL::executa(bool primeiraLinha)
{
    // The values belong to this run only, also when it fails.
    const QMap<QString, QVariant> valores = std::exchange(m_parametros, {});
    // The one query object serves every run, so a reference kept from an earlier OpenSql loses its
    // rows here.
    FechaSql();
    m_consulta.prepara(m_comandoSql);
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        m_consulta.param(i.key(), i.value());
    try {
        zv::db::TempoLimite limite(m_conexao, m_tempoLimite);
        m_consulta.executa();
        // Reading the first row may still run the statement (SQLite): within the limit too.
        QSqlQuery& q = m_consulta.query();
        // A false next() without a valid error is just an empty result, which OpenSql answers as a
        // query that is not on a row.
        if (primeiraLinha && !q.next() && q.lastError().isValid())
            throw zv::db::ErroBanco(zv::db::mensagemParaUsuario(q.lastError(), QStringLiteral("Erro ao ler o resultado do comando.")),
                                    q.lastError(), m_comandoSql);
    } catch (const zv::db::ErroBanco& e) {
        if (!zv::db::tempoEsgotado(e.erroSql()))
            throw;
        throw zv::db::ErroBanco(QStringLiteral("O comando demorou mais de %1 e foi cancelado. "
                                               "Nada foi alterado por ele.")
                                    .arg(zv::db::textoTempo(m_tempoLimite)),
                                e.erroSql(), e.sql());
    }
}

bool TConexaoBancoSQL::ExecSql()
{
    executa(false);
    FechaSql();
    return true;
}

QSqlQuery& TConexaoBancoSQL::OpenSql()
{
    executa(true);
    return m_consulta.query();
}

} // namespace zv::cadprodutos
