#include "classificacoes/ConexaoBancoSQL.h"

#include "data/Conexoes.h"

#include <utility>

namespace zv::cadprodutos {

TConexaoBancoSQL::TConexaoBancoSQL(const QSqlDatabase& conexao)
    : m_conexao(conexao)
    , m_consulta(conexao)
{
}

ConexaoBanco TConexaoBancoSQL::Cria(const QSqlDatabase& conexao) { return std::make_shared<TConexaoBancoSQL>(conexao); }

ConexaoBanco TConexaoBancoSQL::Cria() { return Cria(ConexaoAtual()); }

IConexaoBanco& TConexaoBancoSQL::Parametro(const QString& nome, const QVariant& valor)
{
    m_parametros.insert(nome.startsWith(QLatin1Char(':')) ? nome.mid(1) : nome, valor);
    return *this;
}

void TConexaoBancoSQL::executa()
{
    // The values belong to this run only, also when it fails.
    const QMap<QString, QVariant> valores = std::exchange(m_parametros, {});
    FechaSql();
    m_consulta.prepara(m_comandoSql);
    for (auto i = valores.cbegin(); i != valores.cend(); ++i)
        m_consulta.param(i.key(), i.value());
    m_consulta.executa();
}

bool TConexaoBancoSQL::ExecSql()
{
    executa();
    FechaSql();
    return true;
}

QSqlQuery& TConexaoBancoSQL::OpenSql()
{
    executa();
    QSqlQuery& q = m_consulta.query();
    q.next();
    return q;
}

} // namespace zv::cadprodutos
