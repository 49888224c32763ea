#pragma once
#include "platform/db/Consulta.h"

#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>
#include <chrono>
#include <memory>

namespace zv::cadprodutos {

// A command object: one SQL text at a time on a connection, its values bound by name. Entities that
// build their own statements (product families, price tables) receive it and never touch a query
// themselves. Values never go into the text: the caller writes ":name" and binds it with Parametro.
class IConexaoBanco {
public:
    virtual ~IConexaoBanco() = default;

    // The current command text. An entity may read it back, append a clause and store it again.
    virtual void SetComandoSql(const QString& comando) = 0;
    virtual QString GetComandoSQL() const = 0;
    // Binds a value for the next ExecSql/OpenSql; the run uses the values and forgets them.
    virtual IConexaoBanco& Parametro(const QString& nome, const QVariant& valor) = 0;
    // Runs the command as a statement without rows; true when it ran (failures throw zv::db::ErroBanco).
    virtual bool ExecSql() = 0;
    // Runs the command and answers its rows positioned on the first one (isValid() false when there
    // is none); `INSERT … RETURNING` answers the new key this way. The answer is the command
    // object's own query: the next ExecSql/OpenSql closes and reuses it.
    virtual QSqlQuery& OpenSql() = 0;
    // Closes the rows of the last OpenSql (an unfinished statement would keep a transaction from
    // committing on SQLite); the next run closes them anyway.
    virtual void FechaSql() = 0;
    // The connection it works on (for a transaction around several commands).
    virtual QSqlDatabase Conexao() const = 0;
};

// Shared by every entity that holds it: it lives as long as the last holder.
using ConexaoBanco = std::shared_ptr<IConexaoBanco>;

// The command object over one zv::db::Consulta on a connection it does not own. Each run is
// cancelled past its time limit (90 s unless given): the run throws zv::db::ErroBanco saying so,
// and the connection stays usable.
class TConexaoBancoSQL : public IConexaoBanco {
public:
    static constexpr std::chrono::milliseconds TempoLimitePadrao{90'000};

    explicit TConexaoBancoSQL(const QSqlDatabase& conexao, std::chrono::milliseconds tempoLimite = TempoLimitePadrao);
    // A new command object on a connection (the main connection by default).
    static ConexaoBanco Cria(const QSqlDatabase& conexao);
    static ConexaoBanco Cria();

    void SetComandoSql(const QString& comando) override { m_comandoSql = comando; }
    QString GetComandoSQL() const override { return m_comandoSql; }
    IConexaoBanco& Parametro(const QString& nome, const QVariant& valor) override;
    bool ExecSql() override;
    QSqlQuery& OpenSql() override;
    void FechaSql() override { m_consulta.query().finish(); }
    QSqlDatabase Conexao() const override { return m_conexao; }

private:
    // Runs the command within the time limit; `primeiraLinha` also reads the first row.
    void executa(bool primeiraLinha);

    QString m_comandoSql;
    QSqlDatabase m_conexao;
    zv::db::Consulta m_consulta;
    QMap<QString, QVariant> m_parametros;
    std::chrono::milliseconds m_tempoLimite;
};

} // namespace zv::cadprodutos
