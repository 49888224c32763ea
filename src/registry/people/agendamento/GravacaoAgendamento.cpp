#include "people/agendamento/GravacaoAgendamento.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros {

int incluiAgendamento(const TDadosAgendamento& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Agendamento_PreVenda (cod_cliente, cod_usuario, dt_agendamento, obs) "
                                          "VALUES (:cod_cliente, :cod_usuario, :dt_agendamento, :obs) RETURNING id"));
    q.executa({{"cod_cliente", dados.cdCliente}, {"cod_usuario", dados.cdVendedor}, {"dt_agendamento", dados.data}, {"obs", dados.obs}});
    q.proxima();
    const int id = q.valor(0).toInt();
    // The statement is finished before the commit (SQLite commits no transaction with one open).
    q.query().finish();
    t.confirma();
    return id;
}

void alteraAgendamento(const TDadosAgendamento& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::executa(db,
                    QStringLiteral("UPDATE Agendamento_PreVenda SET cod_cliente = :cod_cliente, cod_usuario = :cod_usuario, "
                                   "dt_agendamento = :dt_agendamento, obs = :obs WHERE id = :id"),
                    {{"cod_cliente", dados.cdCliente}, {"cod_usuario", dados.cdVendedor}, {"dt_agendamento", dados.data},
                     {"obs", dados.obs}, {"id", dados.id}});
    t.confirma();
}

void excluiAgendamento(int id)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::executa(db, QStringLiteral("DELETE FROM Agendamento_PreVenda WHERE id = :id"), {{"id", id}});
    t.confirma();
}

} // namespace zv::cadastros
