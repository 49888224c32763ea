/*
 * Builds the SQL text of the event-log queries and runs none of it. sqlLog grows one SELECT and
 * its parameter list side by side, so each condition it adds brings the value for its placeholder.
 * It and sqlUsuariosDoLog share the same expression for the user's name, so a name offered by the
 * user list is the one the name filter compares with.
 */
#include "admin/manutencao/ConsultaLog.h"
#include "platform/db/FiltroTexto.h"

namespace zv::admin::manutencao {

namespace {

// The user's name: the person's, else the login's (the administrator ADM is no person).
const QString NomeUsuarioLog = QStringLiteral(
    "COALESCE(P.nmPessoa, (SELECT MIN(S.dsNome) FROM Senha S WHERE S.cdPessoa = L.cdUsuario))");

} // namespace

QString sqlLog(const FiltroLog& f, bool comDados, ParametrosLog& p)
{
    QString sql = QStringLiteral("SELECT ") + NomeUsuarioLog + QStringLiteral(
        " AS Usuario, L.cdSequencial, L.dtEvento AS Data, L.hrEvento AS Hora, L.dsEvento AS Descricao, "
        "L.dsLancamento AS Lancamento, L.dsDocumento AS Documento, L.vlValor AS Valor, L.cdUsuario AS Codigo, "
        "L.cdOpcao AS Opcao");
    if (comDados)
        sql += QStringLiteral(", L.DadosAlteracao");
    sql += QStringLiteral(" FROM LogEventos L LEFT JOIN Pessoa P ON L.cdUsuario = P.cdPessoa "
                          "WHERE L.dtEvento BETWEEN :DATA1 AND :DATA2");
    // BETWEEN includes both ends: the same day in inicio and fim lists that day, and an inicio
    // after fim lists nothing.
    p.append({QStringLiteral("DATA1"), f.inicio});
    p.append({QStringLiteral("DATA2"), f.fim});
    // The user's name and the launch number as typed, compared as every search: the server
    // compared them without case and accents.
    const auto igual = [&](const QString& coluna, const QString& parametro, const QString& texto) {
        // SQL, parameter name and value are all taken from the filter together; the typed text
        // itself is not bound here.
        const auto filtro = zv::db::filtroTexto(coluna, parametro, texto, zv::db::Busca::Igual);
        sql += QStringLiteral(" AND ") + filtro.sql;
        p.append({filtro.parametro, filtro.valor});
    };
    // A valid code wins and the name is then ignored, which keeps two users with the same name
    // apart.
    if (f.cdUsuario.isValid()) {
        sql += QStringLiteral(" AND L.cdUsuario = :CDUSUARIO");
        p.append({QStringLiteral("CDUSUARIO"), f.cdUsuario});
    } else if (!f.usuario.isEmpty()) {
        igual(NomeUsuarioLog, QStringLiteral("USUARIO"), f.usuario);
    }
    if (!f.lancamento.isEmpty())
        igual(QStringLiteral("L.dsLancamento"), QStringLiteral("LANCAMENTO"), f.lancamento);
    if (!f.opcao.isEmpty()) {
        sql += QStringLiteral(" AND L.cdOpcao = :OPCAO");
        p.append({QStringLiteral("OPCAO"), f.opcao});
    }
    return sql + QStringLiteral(" ORDER BY L.cdSequencial");
}

QString sqlUsuariosDoLog()
{
    // Grouping by name and code gives one row per user however many events he has; two users with
    // the same name stay two rows.
    return QStringLiteral("SELECT U.nome, U.codigo FROM (SELECT ") + NomeUsuarioLog
        + QStringLiteral(" AS nome, L.cdUsuario AS codigo FROM LogEventos L "
                         "LEFT JOIN Pessoa P ON P.cdPessoa = L.cdUsuario) U "
                         "WHERE U.nome IS NOT NULL GROUP BY U.nome, U.codigo ORDER BY zv_ordem(U.nome), U.codigo");
}

} // namespace zv::admin::manutencao
