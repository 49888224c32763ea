/*
 * Composes the list statement of the service-call registers and answers the small look-ups of
 * their data pages. The statement grows in SQL order: columns, joins, the period as the WHERE
 * clause, further AND conditions, and last the ordering. Values are bound only after the finished
 * text is prepared, under the same conditions that put their placeholders in. The look-ups are
 * independent single queries returning name and code pairs or one value.
 */
#include "makerlink/chamadostecnicos/ListaChamados.h"

#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"
#include "platform/db/FiltroTexto.h"

namespace zv::chamadostecnicos {

// Leaves `q` prepared and bound but not executed; running it is up to the caller. The period
// condition is always present, so later pieces can simply start with AND.
void montaLista(zv::db::Consulta& q, const FiltroListaChamados& f, const OpcoesLista& opcoes)
{
    QString sql = QStringLiteral(
        "SELECT C.cdChamado AS \"Número\", C.dtData AS \"Data\", C.hrmarcada AS \"Hora_Marcada\", C.dsTipo AS \"Tipo\", "
        "C.dsStatus AS \"Status\", P.nmPessoa AS \"Cliente\", F.nmFuncionario AS \"Técnico\", C.solucao AS \"Solução\", "
        "C.cdPessoa AS \"Codigo_cli\", C.cdPessoa_1 AS \"Codigo_Tec\", C.dsContato AS \"Contato\", "
        "C.dtChegada AS \"Data_Chegada\", C.hrSaida AS \"Hora_Saida\", L.dsPublicoPrivado AS \"dsPublicoPrivado\", "
        "C.hrChegada AS \"Hora_Chegada\", C.dtSaida AS \"Data_Saida\", C.dsCausa AS \"Causa\"");
    // Appended last in the column list, so the positions of the other columns are the same with
    // and without it.
    if (opcoes.comEncerramento)
        sql += QStringLiteral(", COALESCE(C.hrEncerramento, '00:00:00') AS \"hrEncerramento\"");
    sql += QStringLiteral(" FROM Chamado C JOIN Pessoa P ON P.cdPessoa = C.cdPessoa JOIN Cliente L ON L.cdPessoa = C.cdPessoa "
                          "JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1 ");
    // Every piece appended below is fixed text of the program; the user's values are bound.
    if (opcoes.baixadosPelaSaida && f.situacao == SituacaoLista::Baixados)
        sql += QStringLiteral("WHERE C.dtSaida >= :dtData1 AND C.dtSaida <= :dtData2 ");
    else
        sql += QStringLiteral("WHERE C.dtData >= :dtData1 AND C.dtData <= :dtData2 ");
    // The customer and the technician begin with the typed text, case and accents ignored.
    const auto cliente = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("nmPessoa"), f.nmCliente,
                                             zv::db::Busca::ComecaCom);
    // Built whatever the filter field is, but its SQL and its value are used only for Tecnico; the
    // two places must stay in step.
    const auto tecnico = zv::db::filtroTexto(QStringLiteral("F.nmFuncionario"), QStringLiteral("nmFuncionario"), f.texto.trimmed(),
                                             zv::db::Busca::ComecaCom);
    if (!f.nmCliente.isEmpty())
        sql += QStringLiteral("AND ") + cliente.sql + QLatin1Char(' ');
    switch (f.situacao) {
    case SituacaoLista::Todos: break;
    case SituacaoLista::Abertos: sql += QStringLiteral("AND C.dsStatus = 'A' "); break;
    case SituacaoLista::Baixados: sql += QStringLiteral("AND C.dsStatus = 'F' "); break;
    case SituacaoLista::Cancelados: sql += QStringLiteral("AND C.dsStatus = 'C' "); break;
    }
    // The customer registry writes "I" (private) and "2", "3", "4": public is every kind but "I".
    switch (f.classe) {
    case ClasseCliente::Todos: break;
    case ClasseCliente::Privado: sql += QStringLiteral("AND L.dsPublicoPrivado = 'I' "); break;
    // Without COALESCE a NULL classification would compare as unknown and the call would drop out;
    // as '' it counts as public.
    case ClasseCliente::Publico: sql += QStringLiteral("AND COALESCE(L.dsPublicoPrivado, '') <> 'I' "); break;
    }
    switch (f.tipo) {
    case TipoChamadoFiltro::Todos: break;
    case TipoChamadoFiltro::Preventivo: sql += QStringLiteral("AND C.dsTipo = 'P' "); break;
    case TipoChamadoFiltro::Corretivo: sql += QStringLiteral("AND C.dsTipo = 'C' "); break;
    case TipoChamadoFiltro::Remoto: sql += QStringLiteral("AND C.dsTipo = 'R' "); break;
    case TipoChamadoFiltro::Garantia: sql += QStringLiteral("AND C.dsTipo = 'G' "); break;
    }
    // The scheduled time is "H:mm:ss" text: ordered by its length first, 8:00:00 comes before
    // 10:00:00; calls of one date and time follow their numbers.
    const QString porHora = QStringLiteral("C.dtData, COALESCE(LENGTH(C.hrmarcada), 0), COALESCE(C.hrmarcada, ''), C.cdChamado");
    // This switch must come after the other conditions because each case ends the statement with
    // its ORDER BY. In porHora, "8:00:00" has length 7 and "10:00:00" length 8, which puts the
    // earlier hour first; a call without a time has length 0 and leads its day.
    switch (f.campo) {
    case CampoFiltroLista::Todos: sql += QStringLiteral("ORDER BY ") + porHora; break;
    case CampoFiltroLista::NumeroChamado:
        // The number is compared as text so that its beginning can be searched: "12" finds 12, 120
        // and 1234. The ESCAPE clause names the backslash, doubled here only for the C++ literal,
        // as the pattern's escape character.
        sql += QStringLiteral("AND CAST(C.cdChamado AS VARCHAR(40)) LIKE :CdChamado ESCAPE '\\' ORDER BY C.cdChamado");
        break;
    case CampoFiltroLista::Tecnico:
        sql += QStringLiteral("AND ") + tecnico.sql + QStringLiteral(" ORDER BY ") + porHora;
        break;
    }
    // The text must be complete by now, since the parameters below are bound to this prepared
    // statement.
    q.prepara(sql);
    q.param(QStringLiteral("dtData1"), f.periodo.inicio);
    q.param(QStringLiteral("dtData2"), f.periodo.fim);
    if (!f.nmCliente.isEmpty())
        cliente.vincula(q);
    if (f.campo == CampoFiltroLista::NumeroChamado)
        q.param(QStringLiteral("CdChamado"), zv::db::padraoBusca(f.texto.trimmed(), zv::db::Busca::ComecaCom));
    else if (f.campo == CampoFiltroLista::Tecnico)
        tecnico.vincula(q);
}

// Cargo supplies no column; its join only leaves out employees whose job code matches no job.
// People of the same name are ordered by code, which keeps their order steady.
QList<std::pair<QString, int>> tecnicos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P "
                                                   "JOIN Funcionario F ON F.cdPessoa = P.cdPessoa "
                                                   "JOIN Cargo C ON C.cdCargo = F.cdCargo "
                                                   "WHERE P.dsAtivo = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Unlike tecnicos, this does not test dsAtivo, so inactive customers are listed too.
QList<std::pair<QString, int>> clientes(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE ser = 'C' ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

QList<std::pair<QString, int>> produtos(const QSqlDatabase& db)
{
    return zv::db::nomesCodigos(db, QStringLiteral("SELECT nmProduto, cdProduto FROM Produto ORDER BY zv_ordem(nmProduto), cdProduto"));
}

// The customer row holds only the type's code, so the name is reached through the join;
// dadosClienteChamado calls this first for its contract type.
QString tipoContrato(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db,
                           QStringLiteral("SELECT T.nmTipo FROM TpCliente T JOIN Cliente C ON T.cdCodigo = C.cdCodigo "
                                          "WHERE C.cdPessoa = :cdPessoa"),
                           {{"cdPessoa", cdPessoa}})
        .toString();
}

// Reads the price stored at the moment of the call; nothing is cached, so a later price change
// shows on the next call.
zv::Currency precoProduto(const QSqlDatabase& db, int cdProduto)
{
    return zv::Currency::deVariant(
        zv::db::escalar(db, QStringLiteral("SELECT vlPreco FROM Produto WHERE cdProduto = :cdProduto"), {{"cdProduto", cdProduto}}));
}

} // namespace zv::chamadostecnicos
