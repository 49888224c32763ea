#include "admin/manutencao/ConsultaLog.h"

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
    p.append({QStringLiteral("DATA1"), f.inicio});
    p.append({QStringLiteral("DATA2"), f.fim});
    if (!f.usuario.isEmpty()) {
        // The server compared names without case and accents.
        sql += QStringLiteral(" AND zv_fold(") + NomeUsuarioLog + QStringLiteral(") = zv_fold(:USUARIO)");
        p.append({QStringLiteral("USUARIO"), f.usuario});
    }
    if (!f.lancamento.isEmpty()) {
        sql += QStringLiteral(" AND L.dsLancamento = :LANCAMENTO");
        p.append({QStringLiteral("LANCAMENTO"), f.lancamento});
    }
    if (!f.opcao.isEmpty()) {
        sql += QStringLiteral(" AND L.cdOpcao = :OPCAO");
        p.append({QStringLiteral("OPCAO"), f.opcao});
    }
    return sql + QStringLiteral(" ORDER BY L.cdSequencial");
}

QString sqlUsuariosDoLog()
{
    return QStringLiteral("SELECT U.nome, U.codigo FROM (SELECT ") + NomeUsuarioLog
        + QStringLiteral(" AS nome, L.cdUsuario AS codigo FROM LogEventos L "
                         "LEFT JOIN Pessoa P ON P.cdPessoa = L.cdUsuario) U "
                         "WHERE U.nome IS NOT NULL GROUP BY U.nome, U.codigo ORDER BY zv_ordem(U.nome), U.codigo");
}

} // namespace zv::admin::manutencao
