/*
 * Builds the SQL that reads pre-sale bookings, plus the two lists of people to choose from. The
 * list and the report both start from the same SELECT and add their own WHERE and ORDER BY; both
 * hand back a prepared statement with its values bound and leave running it to the caller. The
 * people lists instead run at once on the current connection and come back as plain values.
 */
#include "people/agendamento/ConsultaAgendamentos.h"

#include "frame/data/Conexoes.h"
#include "people/parametros/CadastroParametro.h"
#include "platform/db/Consulta.h"

namespace zv::cadastros {

// Pessoa is joined twice, as P for the customer and F for the seller; being inner joins, they
// leave out a booking whose customer or seller has no Pessoa row. The trailing space matters,
// since callers append "WHERE" directly.
QString sqlAgendamentos()
{
    return QStringLiteral("SELECT id, cod_cliente, P.nmPessoa AS Cliente, cod_usuario, F.nmPessoa AS Funcionario, dt_agendamento, "
                          "dt_baixa, obs FROM Agendamento_PreVenda A INNER JOIN Pessoa P ON P.cdPessoa = A.cod_cliente "
                          "INNER JOIN Pessoa F ON F.cdPessoa = A.cod_usuario ");
}

void montaListaAgendamentos(zv::db::Consulta& consulta, FiltroAgendamento filtro, const QString& texto, bool soBaixadas)
{
    QString sql = sqlAgendamentos();
    sql += QStringLiteral("WHERE ")
           + filtroLista(filtro == FiltroAgendamento::Vendedor ? QStringLiteral("F.nmPessoa") : QStringLiteral("P.nmPessoa"))
           + QLatin1Char(' ');
    // False means no restriction: open and settled bookings are then listed together.
    if (soBaixadas)
        sql += QStringLiteral("AND dt_baixa IS NOT NULL ");
    // The id settles ties, so several bookings of one customer keep a fixed order.
    sql += QStringLiteral("ORDER BY zv_ordem(P.nmPessoa), id");
    consulta.prepara(sql);
    consulta.param(QStringLiteral("texto"), textoFiltro(texto));
}

ConsultaPreparada consultaRelAgendamentos(const TFiltroRelAgendamento& filtro)
{
    // The always-true condition lets each optional filter begin with AND, whichever of them are
    // present.
    ConsultaPreparada c(sqlAgendamentos() + QStringLiteral("WHERE 1 = 1"));
    // Only a null code lifts the filter; a code of 0 is not null and would search for customer 0.
    if (!filtro.cdCliente.isNull()) {
        c << QStringLiteral("AND cod_cliente = :cod_Cliente");
        c.param(QStringLiteral("cod_Cliente"), filtro.cdCliente);
    }
    if (!filtro.cdVendedor.isNull()) {
        c << QStringLiteral("AND cod_usuario = :cod_usuario");
        c.param(QStringLiteral("cod_usuario"), filtro.cdVendedor);
    }
    // The settlement is a moment written elsewhere: its day is compared.
    c << (filtro.porBaixa ? QStringLiteral("AND zv_data(dt_baixa) BETWEEN :dt1 AND :dt2")
                          : QStringLiteral("AND dt_agendamento BETWEEN :dt1 AND :dt2"));
    // The code follows the seller's name so that namesakes stay apart: with sellers 4 and 9 both
    // called Ana, all rows of 4 come before those of 9, as the report's grouping by cod_usuario
    // needs.
    c << QStringLiteral("ORDER BY zv_ordem(F.nmPessoa), cod_usuario, dt_agendamento, zv_ordem(P.nmPessoa), id");
    c.param(QStringLiteral("dt1"), filtro.inicio);
    c.param(QStringLiteral("dt2"), filtro.fim);
    return c;
}

namespace {

// Columns are read by position: name, code, then the customer's seller. Pass `comVendedor` only
// when the SELECT has that third column.
QList<TPessoaAgenda> le(const QString& sql, bool comVendedor)
{
    zv::db::Consulta q(ConexaoAtual(), sql);
    q.executa();
    QList<TPessoaAgenda> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), comVendedor ? q.valor(2) : QVariant()});
    return r;
}

} // namespace

QList<TPessoaAgenda> clientesAtivosAgenda()
{
    return le(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, C.cdPessoa_1 FROM Pessoa P INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
                             "WHERE P.ser = 'C' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"),
              true);
}

QList<TPessoaAgenda> vendedoresAtivosAgenda()
{
    return le(QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Funcionario F ON P.cdPessoa = F.cdPessoa "
                             "WHERE P.ser = 'U' AND P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"),
              false);
}

} // namespace zv::cadastros
