/*
 * Builds the filtered call list of the telemarketing screen and answers the small lookups around
 * it: a customer's open orders, last purchase and phones, and the texts for choosing customers,
 * types and employees. consultaTelemarketing only assembles a statement with its bound values and
 * leaves running it to the caller, while the other queries run at once on the current connection.
 * No state is kept between calls.
 */
#include "people/telemarketing/ConsultaTelemarketing.h"

#include "people/pessoas/ListaPessoas.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/db/FiltroTexto.h"
#include "platform/spreadsheet/Celulas.h"

namespace zv::cadastros {

// The field mantido is left out: two filters that differ only in the row to keep count as the same
// here.
bool TFiltroTelemarketing::mesmosFiltros(const TFiltroTelemarketing& outro) const
{
    return ativos == outro.ativos && cdFuncionario == outro.cdFuncionario && tipoCliente == outro.tipoCliente
        && situacao == outro.situacao && inicio == outro.inicio && fim == outro.fim && porCodigo == outro.porCodigo
        && texto == outro.texto;
}

ConsultaPreparada consultaTelemarketing(const TFiltroTelemarketing& filtro)
{
    // The parenthesis opened here is closed after the last filter, and 1 = 1 lets each condition
    // start with AND. The inner joins leave out customers without a type or an employee, whatever
    // the filter says.
    ConsultaPreparada c(QStringLiteral(
        "SELECT F.nmFuncionario AS Vendedor, P.cdPessoa AS Código, P.nmPessoa AS Cliente, T.dtData AS Ligar_Dia, "
        "P.dsAtivo AS Ativo, P.dtCadastro, T.dsMemo, T.dtEmissao AS Data_Alteracao, T.cdCodigo, T.cdPessoa_1, T.dsFlag, "
        "T.DT_Ligacao FROM Pessoa P INNER JOIN Cliente E ON P.cdPessoa = E.cdPessoa "
        "INNER JOIN Telemarketing T ON P.cdPessoa = T.cdPessoa INNER JOIN TpCliente W ON E.cdCodigo = W.cdCodigo "
        "INNER JOIN Funcionario F ON F.cdPessoa = E.cdPessoa_1 WHERE (1 = 1"));
    const QString ativos = condicaoSituacao(filtro.ativos);
    if (!ativos.isEmpty())
        c << ativos;
    // A null employee means no condition. The test is on the employee of the call, T.cdPessoa_1,
    // while the Vendedor column shows the customer's, E.cdPessoa_1, so the two can differ.
    if (!filtro.cdFuncionario.isNull()) {
        c << QStringLiteral("AND T.cdPessoa_1 = :CDFUNCIONARIO");
        c.param(QStringLiteral("CDFUNCIONARIO"), filtro.cdFuncionario);
    }
    if (!filtro.tipoCliente.isEmpty()) {
        c << QStringLiteral("AND W.nmTipo = :NMTIPO");
        c.param(QStringLiteral("NMTIPO"), filtro.tipoCliente);
    }
    // Calls made are searched by the day they were made, the others by the day they are due. A
    // call due on the 3rd and made on the 5th appears under the 5th in Realizadas and under the
    // 3rd in Todas. Both limits are inclusive.
    switch (filtro.situacao) {
    case SituacaoLigacao::Realizadas:
        c << QStringLiteral("AND T.DT_Ligacao >= :DT_INICIAL AND T.DT_Ligacao <= :DT_FINAL AND T.dsFlag = 'N'");
        break;
    case SituacaoLigacao::ARealizar:
        c << QStringLiteral("AND T.dtData >= :DT_INICIAL AND T.dtData <= :DT_FINAL AND T.dsFlag = 'S'");
        break;
    case SituacaoLigacao::Todas:
        c << QStringLiteral("AND T.dtData >= :DT_INICIAL AND T.dtData <= :DT_FINAL");
        break;
    }
    // Bound once for all cases, since each branch uses both names; a new branch has to use them
    // too.
    c.param(QStringLiteral("DT_INICIAL"), filtro.inicio);
    c.param(QStringLiteral("DT_FINAL"), filtro.fim);
    if (filtro.porCodigo) {
        bool numero = false;
        const qint64 codigo = filtro.texto.trimmed().toLongLong(&numero);
        c << QStringLiteral("AND P.cdPessoa = :CDPESSOA");
        // Text that is not a whole number, such as "12a" or an empty one, binds -1. The condition
        // stays in place, so a bad code does not open the list to every customer.
        c.param(QStringLiteral("CDPESSOA"), numero ? codigo : qint64(-1));
    } else {
        const auto nome = zv::db::filtroTexto(QStringLiteral("P.nmPessoa"), QStringLiteral("NMPESSOA"), filtro.texto,
                                              zv::db::Busca::PadraoComecaCom);
        c << QStringLiteral("AND ") + nome.sql;
        c.param(nome.parametro, nome.valor);
    }
    c << QStringLiteral(")");
    // Stands outside the parenthesis, so the kept call is listed even when it fails the filters,
    // though it still has to pass the joins. Inside it, the OR would mix with the AND conditions.
    if (!filtro.mantido.isNull()) {
        c << QStringLiteral("OR T.cdCodigo = :MANTIDO");
        c.param(QStringLiteral("MANTIDO"), filtro.mantido);
    }
    // The call code comes last so that calls of the same day and customer name keep a fixed order
    // each time the list is read.
    c << QStringLiteral("ORDER BY T.dtData NULLS FIRST, zv_ordem(P.nmPessoa), T.cdCodigo");
    return c;
}

QList<TPedidoAberto> pedidosEmAberto(int cdCliente)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT DISTINCT O.nrOrcamento, O.dtEmissao FROM Orcamento O "
                                                      "WHERE O.cdCliente = :CDCLIENTE AND O.dsImpresso = 'N' AND O.dsFlag = 'C' "
                                                      "ORDER BY O.nrOrcamento"));
    q.executa({{"CDCLIENTE", cdCliente}});
    QList<TPedidoAberto> r;
    while (q.proxima())
        r.append({q.valor(0).toInt(), zv::db::momentoDe(q.valor(1)).date()});
    return r;
}

// MAX returns one row even when the person has no matching entry; its value is then null.
QDate ultimaCompra(int cdPessoa)
{
    return zv::db::momentoDe(zv::db::escalar(ConexaoAtual(),
                                             QStringLiteral("SELECT MAX(L.dtEmissao) FROM Lancto L "
                                                            "WHERE L.cdPessoa = :CDPESSOA AND L.dsStatus IN ('E', 'F')"),
                                             {{"CDPESSOA", cdPessoa}}))
        .date();
}

// Identical rows are merged by DISTINCT, which also requires the sort columns to be in the select
// list.
QList<TTelefoneContato> telefonesContato(int cdPessoa)
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT DISTINCT T.nmTelefone, T.dsRamal, T.dsTelefone FROM Telefone T "
                                                      "WHERE T.cdPessoa = :CDPESSOA ORDER BY T.dsTelefone NULLS FIRST, T.nmTelefone NULLS FIRST, T.dsRamal NULLS FIRST"));
    q.executa({{"CDPESSOA", cdPessoa}});
    QList<TTelefoneContato> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toString(), q.valor(2).toString()});
    return r;
}

// Repeats the joins of consultaTelemarketing on type and employee: a customer that fails them
// would have calls that never show in the list. Keep the two in step.
bool clienteDaAgenda(int cdPessoa)
{
    return !zv::db::escalar(ConexaoAtual(),
                            QStringLiteral("SELECT 1 FROM Cliente E INNER JOIN TpCliente W ON E.cdCodigo = W.cdCodigo "
                                           "INNER JOIN Funcionario F ON F.cdPessoa = E.cdPessoa_1 WHERE E.cdPessoa = :c"),
                            {{"c", cdPessoa}})
                .isNull();
}

// Requires an employee but not a customer type, so it can return a customer that clienteDaAgenda
// refuses.
QList<TClienteContato> clientesContato()
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.nmPessoa, P.cdPessoa, P.dsAtivo, P.dtCadastro, C.cdPessoa_1, F.nmFuncionario "
                                                      "FROM Pessoa P INNER JOIN Cliente C ON P.cdPessoa = C.cdPessoa "
                                                      "INNER JOIN Funcionario F ON F.cdPessoa = C.cdPessoa_1 "
                                                      "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QList<TClienteContato> r;
    while (q.proxima())
        r.append({q.valor(0).toString(), q.valor(1).toInt(), q.valor(2).toString(), zv::db::momentoDe(q.valor(3)).date(),
                  q.valor(4).toInt()});
    return r;
}

// These are names, not codes, and the list filter compares nmTipo for equality, so the text must
// go back unchanged. Types sharing a name each give an entry.
QStringList tiposClienteContato()
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << zv::planilha::textoValor(q.valor(0));
    return r;
}

// Each entry joins name and code, as in "Ana | 12", so employees with the same name can be told
// apart.
QStringList funcionariosContato()
{
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P WHERE Ser = 'U' "
                                                      "ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << zv::planilha::textoValor(q.valor(0)) + QStringLiteral(" | ") + zv::planilha::textoValor(q.valor(1));
    return r;
}

} // namespace zv::cadastros
