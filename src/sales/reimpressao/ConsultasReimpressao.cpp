/*
 * Reads from the database what a reprint shows: whether a number exists, the item lines, the
 * customer, the notes, the payments and the open instalments. The functions share no state and
 * each runs at most one SELECT on the connection it is given, so they can be called in any order.
 * Quotes are found by an integer number and orders by the text of the launch, narrowed by customer
 * code for payments, instalments and charge type. The order reads other than the cash one accept
 * the same fixed list of statuses.
 */
#include "sales/reimpressao/ConsultasReimpressao.h"

#include "domain/prevenda/OrdemItensPrevenda.h"
#include "platform/db/Consulta.h"

using zv::db::Consulta;

namespace zv::vendas::reimpressao {

namespace {

// Spliced into the SQL with arg() and not bound, because a placeholder stands for one value and
// not for a list; it must stay a constant of plain literals. tituloPedido in
// PreparaReimpressao.cpp has a title for these same seven letters, so a status added here needs
// one there too, or its report prints without a title.
const char* const StatusPedido = "('F', 'I', 'H', 'J', 'R', 'L', 'M')";

} // namespace

bool existeOrcamento(const QSqlDatabase& db, const QString& numero)
{
    // The number arrives as typed text. "12A" does not parse, ok stays false, and the && below
    // answers false without running the query.
    bool ok = false;
    const qlonglong nr = numero.trimmed().toLongLong(&ok);
    return ok && zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Orcamento WHERE nrOrcamento = :nr AND nrObjeto = 0"),
                                 {{"nr", nr}}).toInt() > 0;
}

bool existePedido(const QSqlDatabase& db, const QString& numero)
{
    // A null dsCancelado is read as 'N', because a plain comparison with NULL is not true and
    // would hide launches never marked either way.
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :lanc AND dsStatus IN %1 "
                                              "AND COALESCE(dsCancelado, 'N') <> 'S'").arg(QLatin1String(StatusPedido)),
                           {{"lanc", numero.trimmed()}}).toInt() > 0;
}

zv::rel::Dados itensOrcamento(const QSqlDatabase& db, int nrOrcamento, int opcaoOrdem)
{
    Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, T.dsCaminho, T.nmProduto, T.dsReferencia, T.cdCodigoDIC, O.cdPessoa, O.nrOrcamento, I.vlDesconto, "
        "I.cdProduto, O.dtEmissao, I.nrQtd AS NrQtd, I.vlPreco, O.nrDesconto, O.dsImpresso, O.dsFormatacao, O.cdCliente, "
        "O.hrHora, T.dsUnidade, I.nrLote, I.dsMetragem, I.dsServico, T.dsPrateleira, O.dsFPagamento "
        "FROM Orcamento O JOIN Pessoa P ON P.cdPessoa = O.cdPessoa JOIN IteOrcamento I ON I.nrOrcamento = O.nrOrcamento "
        "JOIN Produto T ON T.cdProduto = I.cdProduto "
        "WHERE COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') AND O.nrOrcamento = :NRORCAMENTO")
                   + zv::prevenda::ordemItens(opcaoOrdem, QStringLiteral("T"), QStringLiteral("I")));
    q.executa({{"NRORCAMENTO", nrOrcamento}});
    return zv::rel::Dados::deConsulta(q);
}

zv::rel::Dados itensPedido(const QSqlDatabase& db, const QString& lancamento, int opcaoOrdem)
{
    // Items join their header on launch, status and customer together, so a launch text used under
    // two statuses does not mix its lines. Products whose own cdPessoa is the order's customer are
    // left out. A null gross price falls back on the net one, which makes that line show no
    // discount. The header columns repeat on each row, and callers rely on that to read them from
    // row 0.
    Consulta q(db, QStringLiteral(
        "SELECT P.nmProduto, P.dsUnidade, P.cdFabricante, I.cdProduto, I.nrQtd, P.dsReferencia, I.nrLote, I.vlUnitario, "
        "COALESCE(I.vlUnitario_Bruto, I.vlUnitario) AS vlUnitario_Bruto, L.vlValor, L.vlDesconto, L.vlAcrescimo, S.cdPessoa, "
        "L.dtEmissao, L.dtDataHora, L.cdComissao, I.dsServico, L.dsObs, L.dsStatus "
        "FROM Lancto L JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.dsStatus = L.dsStatus AND I.cdPessoa = L.cdPessoa "
        "JOIN Pessoa S ON S.cdPessoa = L.cdPessoa JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE I.dsLancamento = :dsLancamento AND I.dsStatus IN %1 AND COALESCE(P.cdPessoa, -1) <> S.cdPessoa "
        "AND L.dsCancelado IS NULL AND I.dsCancelado IS NULL").arg(QLatin1String(StatusPedido))
                   + zv::prevenda::ordemItens(opcaoOrdem, QStringLiteral("P"), QStringLiteral("I"), true));
    q.executa({{"dsLancamento", lancamento}});
    return zv::rel::Dados::deConsulta(q);
}

ClienteReimpressao cliente(const QSqlDatabase& db, int cdPessoa)
{
    ClienteReimpressao c;
    // Set before the query, so an unknown code comes back with its number and blank texts instead
    // of an error.
    c.cdPessoa = cdPessoa;
    // Left joins, since a person has a company row or an individual one and may have no address;
    // an inner join would lose the whole customer. The telephone is the one with the lowest
    // cdTelefone, and just the first result row is used.
    Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, P.Existir, E.nmLogradouro, E.nrNumero, E.dsComplemento, E.dsBairro, E.dsCidade, E.dsUf, E.dsCep, "
        "J.CGC, J.dsInscricaoEstadual, F.dsCpf, F.dsIdentidade, F.dsNaturalidade, "
        "(SELECT T.nmTelefone FROM Telefone T WHERE T.cdPessoa = P.cdPessoa ORDER BY T.cdTelefone LIMIT 1) AS telefone "
        "FROM Pessoa P LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa LEFT JOIN P_Juridica J ON J.cdPessoa = P.cdPessoa "
        "LEFT JOIN P_Fisica F ON F.cdPessoa = P.cdPessoa WHERE P.cdPessoa = :cd"));
    q.executa({{"cd", cdPessoa}});
    if (!q.proxima())
        return c;
    const auto t = [&q](const char* coluna) { return q.valor(QString::fromLatin1(coluna)).toString().trimmed(); };
    c.nome = t("nmPessoa");
    c.logradouro = t("nmLogradouro");
    c.numero = t("nrNumero");
    c.complemento = t("dsComplemento");
    c.bairro = t("dsBairro");
    c.cidade = t("dsCidade");
    c.uf = t("dsUf");
    c.cep = t("dsCep");
    c.telefone = t("telefone");
    // Anything but "F" counts as a company, a blank included, and this choice then decides which
    // pair of document columns is read.
    c.juridica = t("Existir") != QLatin1String("F");
    c.documento = c.juridica ? t("CGC") : t("dsCpf");
    c.registro = c.juridica ? t("dsInscricaoEstadual") : t("dsIdentidade");
    if (!c.juridica)
        c.apelido = t("dsNaturalidade");
    return c;
}

QString observacaoOrcamento(const QSqlDatabase& db, int nrOrcamento)
{
    // Trimming turns a note of blanks into an empty one, so preparaOrcamento does not ask whether
    // to print it.
    return zv::db::escalar(db, QStringLiteral("SELECT dsMemo FROM MemoOrcamento WHERE nrOrcamento = :nr"), {{"nr", nrOrcamento}})
        .toString()
        .trimmed();
}

QString profissionalOrcamento(const QSqlDatabase& db, int nrOrcamento)
{
    return zv::db::escalar(db, QStringLiteral("SELECT P.nmPessoa FROM Orcamento O JOIN Profissional F ON F.cdPessoa = O.cdProfissional "
                                              "JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE O.nrOrcamento = :nr"),
                           {{"nr", nrOrcamento}})
        .toString()
        .trimmed();
}

QList<PagamentoCaixa> pagamentosPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa)
{
    // One row per payment means: two "Cartão" rows of 50.00 and 30.00 come back as one of 80.00.
    // The date condition keeps cash rows dated on the launch's issue date, and MIN(cdCaixa) lists
    // the means by their first cash row.
    Consulta q(db, QStringLiteral(
        "SELECT C.dsExtenso, SUM(C.vlValor) AS Valor FROM Caixa C "
        "JOIN Lancto L ON L.cdPessoa = C.cdPessoa AND L.dsLancamento = C.dsLancamento AND L.dsStatus = C.dsStatus "
        "AND L.dtEmissao = C.dtData "
        "WHERE C.dsLancamento = :lanc AND C.cdPessoa = :cd AND COALESCE(C.dsCaixa, '') <> 'Recebimento de Contas' "
        "GROUP BY C.cdPessoa, C.dsExtenso ORDER BY MIN(C.cdCaixa)"));
    q.executa({{"lanc", lancamento}, {"cd", cdPessoa}});
    QList<PagamentoCaixa> r;
    while (q.proxima())
        r << PagamentoCaixa{q.valor(0).toString().trimmed(), zv::Currency::deVariant(q.valor(1))};
    return r;
}

QList<ParcelaPedido> parcelasPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa)
{
    // The amount is value plus surcharge less discount, nulls as 0: 100.00 + 5.00 - 2.00 gives
    // 103.00. DISTINCT merges rows equal in document, amount and due date. Instalments without a
    // due date come first.
    Consulta q(db, QStringLiteral(
        "SELECT DISTINCT P.dsDocumento, COALESCE(P.vlValor, 0) + COALESCE(P.vlAcrescimo, 0) - COALESCE(P.vlDesconto, 0) AS valor, "
        "P.dtVencimento FROM Parcela P "
        "JOIN Lancto L ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus "
        "WHERE P.dsLancamento = :lanc AND P.cdPessoa = :cd AND P.dtPagamento IS NULL AND P.dsStatus IN %1 "
        "AND L.cdConvenio IS NULL ORDER BY P.dtVencimento NULLS FIRST, P.dsDocumento").arg(QLatin1String(StatusPedido)));
    q.executa({{"lanc", lancamento}, {"cd", cdPessoa}});
    QList<ParcelaPedido> r;
    while (q.proxima())
        r << ParcelaPedido{q.valor(0).toString(), zv::Currency::deVariant(q.valor(1)), zv::db::momentoDe(q.valor(2)).date()};
    return r;
}

QString cobrancaPedido(const QSqlDatabase& db, const QString& lancamento, int cdPessoa)
{
    // The join is inner, so a launch without a matching charge type finds no row and has no
    // description to give.
    return zv::db::escalar(db, QStringLiteral("SELECT T.dsDescricao FROM Lancto L JOIN TP_COBRANCA T ON T.cdCobranca = L.cdCobranca "
                                              "WHERE L.dsLancamento = :lanc AND L.cdPessoa = :cd AND L.dsStatus IN %1")
                                   .arg(QLatin1String(StatusPedido)),
                           {{"lanc", lancamento}, {"cd", cdPessoa}})
        .toString();
}

} // namespace zv::vendas::reimpressao
