/*
 * Writes bookings to Agendamento_PreVenda. Insert, change and delete each open their own
 * transaction on the current connection and confirm it as the last database step, so an exception
 * on the way skips the confirmation. Neither the insert nor the change sets dt_baixa.
 */
#include "people/agendamento/GravacaoAgendamento.h"

#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Referencias.h"
#include "platform/db/Transacao.h"

namespace zv::cadastros {

// `dados.id` is ignored here; the key comes from the RETURNING clause, read as the single row the
// INSERT produces.
int incluiAgendamento(const TDadosAgendamento& dados)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    zv::db::Consulta q(db, QStringLiteral("INSERT INTO Agendamento_PreVenda (cod_cliente, cod_usuario, dt_agendamento, obs) "
                                          "VALUES (:cod_cliente, :cod_usuario, :dt_agendamento, :obs) RETURNING id"));
    q.executa({{"cod_cliente", dados.cdCliente}, {"cod_usuario", dados.cdVendedor}, {"dt_agendamento", dados.data}, {"obs", dados.obs}});
    // Moves onto the returned row; the key must be read from it before the statement is finished
    // below.
    q.proxima();
    const int id = q.valor(0).toInt();
    // The statement is finished before the commit (SQLite commits no transaction with one open).
    q.query().finish();
    // The customer and the salesman chosen may have been deleted by another station since.
    zv::db::exigeInseridosNomeadosExistem(db, QStringLiteral("Agendamento_PreVenda"),
                                          {{QStringLiteral("cod_cliente"), dados.cdCliente}, {QStringLiteral("cod_usuario"), dados.cdVendedor}},
                                          QStringLiteral("o agendamento"));
    // Reached only if the existence check did not throw, so a booking for a deleted customer or
    // seller is not confirmed.
    t.confirma();
    return id;
}

namespace {

// One mapping serves the loaded, shown and new copies, so they are compared under the same column
// names. A new editable field has to be added here and in the INSERT. The id stays out because it
// is passed separately as the key.
zv::db::Colunas colunasAgendamento(const TDadosAgendamento& d)
{
    return {{QStringLiteral("cod_cliente"), d.cdCliente},
            {QStringLiteral("cod_usuario"), d.cdVendedor},
            {QStringLiteral("dt_agendamento"), d.data},
            {QStringLiteral("obs"), d.obs}};
}

} // namespace

QString registroAgendamento(int id) { return QStringLiteral("o agendamento %1").arg(id); }

void alteraAgendamento(const TDadosAgendamento& lido, const TDadosAgendamento& mostrado, const TDadosAgendamento& novo)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The row is chosen by `novo.id` alone; the ids inside `lido` and `mostrado` are not looked
    // at.
    zv::db::gravaAlteracoes(db, QStringLiteral("Agendamento_PreVenda"), {{QStringLiteral("id"), novo.id}},
                            zv::db::CopiaCarregada{colunasAgendamento(lido), colunasAgendamento(mostrado)},
                            colunasAgendamento(novo), registroAgendamento(novo.id));
    t.confirma();
}

bool excluiAgendamento(int id)
{
    const QSqlDatabase db = ConexaoAtual();
    zv::db::Transacao t(db);
    // The count of deleted rows tells whether the booking existed; finding none is an ordinary
    // result and is still confirmed.
    const bool havia = zv::db::executa(db, QStringLiteral("DELETE FROM Agendamento_PreVenda WHERE id = :id"), {{"id", id}}) > 0;
    t.confirma();
    return havia;
}

} // namespace zv::cadastros
