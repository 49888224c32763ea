/*
 * Reads from the database the values the slips show: a launch's items, the name and address
 * blocks, a person's name and the open instalments. Each function runs one query on the caller's
 * connection and copies the rows into the plain types that the text builders take. A search that
 * finds nothing answers empty values and does not throw, so a caller that must tell the difference
 * has to check. Nothing is written.
 */
#include "sales/impressao/LojaComprovante.h"

#include "domain/documentos/OrdemItem.h"
#include "platform/db/Consulta.h"

namespace zv::vendas::impressao::loja {

namespace {

// Columns are fetched by name, so a query may reorder its list but not rename a column; null
// becomes an empty text.
QString textoDe(const zv::db::Consulta& q, const char* campo)
{
    return q.valor(QString::fromLatin1(campo)).toString();
}

// comObs may be true only when the query selects dsPreVenda, as cliente() does and fornecedor()
// does not.
PessoaComprovante pessoaDe(const zv::db::Consulta& q, bool comObs)
{
    PessoaComprovante p;
    p.nome = textoDe(q, "nmPessoa");
    p.logradouro = textoDe(q, "nmLogradouro");
    p.numero = textoDe(q, "nrNumero");
    p.bairro = textoDe(q, "dsBairro");
    p.cidade = textoDe(q, "dsCidade");
    p.uf = textoDe(q, "dsUF");
    if (comObs)
        p.obsPrevenda = textoDe(q, "dsPreVenda");
    return p;
}

} // namespace

// Cancelled items are left out, and the inner joins also drop an item whose product or launch row
// is not found. Lines come by product name, then code, then the item's own order, so equal
// products keep a steady sequence.
ItensLancamento itens(const QSqlDatabase& db, const QString& lancamento, const QString& status)
{
    // Items of the launch's own row (the customer's), so card launches of the same number, kept
    // under the card administrators, never double the lines.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmProduto, I.cdProduto, I.nrQtd, I.vlUnitario_Bruto, I.vlUnitario, L.cdPessoa, L.cdComissao "
        "FROM IteLcto I "
        "JOIN Lancto L ON L.dsLancamento = I.dsLancamento AND L.cdPessoa = I.cdPessoa AND L.dsStatus = I.dsStatus "
        "JOIN Produto P ON P.cdProduto = I.cdProduto "
        "WHERE I.dsLancamento = :LANCTO AND I.dsStatus = :STATUS AND I.dsCancelado IS NULL "
        "ORDER BY zv_ordem(P.nmProduto), P.cdProduto, ") + zv::dominio::sqlOrdemItem(QStringLiteral("I")));
    q.executa({{"LANCTO", lancamento}, {"STATUS", status}});
    ItensLancamento r;
    while (q.proxima()) {
        // The person and cdComissao belong to the launch and repeat on each row, so the first row
        // is enough. With no items they are never set.
        if (r.itens.isEmpty()) {
            r.cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
            r.cdComissao = q.valor(QStringLiteral("cdComissao")).toInt();
        }
        ItemComprovante i;
        i.nmProduto = textoDe(q, "nmProduto");
        i.cdProduto = textoDe(q, "cdProduto");
        i.nrQtd = q.valor(QStringLiteral("nrQtd")).toDouble();
        i.vlUnitarioBruto = q.valor(QStringLiteral("vlUnitario_Bruto")).toDouble();
        i.vlUnitario = q.valor(QStringLiteral("vlUnitario")).toDouble();
        r.itens.append(i);
    }
    return r;
}

// All three tables must have a row for the person: a customer without an address gives an entirely
// empty block, name included. Only the first row is used.
PessoaComprovante cliente(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, E.nmLogradouro, E.nrNumero, E.dsBairro, E.dsCidade, E.dsUF, C.dsPreVenda "
        "FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa JOIN Cliente C ON C.cdPessoa = P.cdPessoa "
        "WHERE P.cdPessoa = :CDPESSOA"));
    q.executa({{"CDPESSOA", cdPessoa}});
    return q.proxima() ? pessoaDe(q, true) : PessoaComprovante{};
}

// The join with Fornecedor limits this to suppliers; a person who is only a customer gives an
// empty block.
PessoaComprovante fornecedor(const QSqlDatabase& db, int cdPessoa)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nmPessoa, E.nmLogradouro, E.nrNumero, E.dsBairro, E.dsCidade, E.dsUF "
        "FROM Pessoa P JOIN Endereco E ON E.cdPessoa = P.cdPessoa JOIN Fornecedor C ON C.cdPessoa = P.cdPessoa "
        "WHERE P.cdPessoa = :CDPESSOA"));
    q.executa({{"CDPESSOA", cdPessoa}});
    return q.proxima() ? pessoaDe(q, false) : PessoaComprovante{};
}

QString nomePessoa(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :cd"), {{"cd", cdPessoa}})
        .toString();
}

// An instalment is open while dtPagamento is null. The value is the stored one when the launch has
// a cdConvenio above 0; otherwise 100 with a surcharge of 5 and a discount of 10 gives 95, nulls
// counting as 0. The status letters are those TTiposSaida::StatusLancamento can answer, so a new
// letter there must be added here too. Instalments without a due date come first.
QList<ParcelaComprovante> parcelasAbertas(const QSqlDatabase& db, int cdPessoa, const QString& lancamento)
{
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nrParcelas, P.dtVencimento, P.dsDocumento, "
        "CASE WHEN COALESCE(L.cdConvenio, 0) > 0 THEN P.vlValor "
        "ELSE COALESCE(P.vlValor, 0) + COALESCE(P.vlAcrescimo, 0) - COALESCE(P.vlDesconto, 0) END AS vlValor "
        "FROM Parcela P "
        "JOIN Lancto L ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa AND L.dsStatus = P.dsStatus "
        "WHERE P.cdPessoa = :cdPessoa AND P.dsLancamento = :dsLancamento "
        "AND P.dsStatus IN ('F', 'H', 'I', 'J', 'R', 'L', 'M') AND P.dtPagamento IS NULL "
        "ORDER BY P.dtVencimento NULLS FIRST, P.nrParcelas NULLS FIRST, P.dsDocumento"));
    q.executa({{"cdPessoa", cdPessoa}, {"dsLancamento", lancamento}});
    QList<ParcelaComprovante> r;
    while (q.proxima()) {
        ParcelaComprovante p;
        p.nrParcela = q.valor(QStringLiteral("nrParcelas")).toInt();
        p.valor = zv::Currency::deVariant(q.valor(QStringLiteral("vlValor")));
        // Only the day is kept, since the slip prints the due date without a time.
        p.vencimento = zv::db::momentoDe(q.valor(QStringLiteral("dtVencimento"))).date();
        r.append(p);
    }
    return r;
}

} // namespace zv::vendas::impressao::loja
