/*
 * Reads what a receivables screen needs: people and code lists to choose from, settings, card
 * lookups and a document's instalments as grid rows. The list functions differ only in their SQL
 * and share two helpers that turn result columns into items by position. The instalment reader
 * turns amounts and dates into cell text, the form in which parcelasDaGrade and recebidoDasLinhas
 * later take the rows back for a save. No state is kept between calls: each one works on the
 * connection it is given.
 */
#include "receivables/receber/ListasReceber.h"
#include "frame/session/Configuracao.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"

namespace zv::receber {

using namespace zv::contas;

namespace {

// Columns are read by position, so every SQL passed here must select code, name, Ser, dsAtivo and
// state in that order. Ser and dsAtivo are trimmed so that padding from the database doesn't reach
// comparisons.
QList<ItemPessoa> pessoas(const QSqlDatabase& db, const QString& sql, zv::db::Parametros p = {})
{
    zv::db::Consulta q(db, sql);
    q.executa(p);
    QList<ItemPessoa> r;
    while (q.proxima())
        r << ItemPessoa{q.valor(0).toInt(), q.valor(1).toString(), q.valor(2).toString().trimmed(),
                        q.valor(3).toString().trimmed(), q.valor(4).toString()};
    return r;
}

// Expects the code in the first column and its description in the second.
QList<ItemCodigo> codigos(const QSqlDatabase& db, const QString& sql)
{
    zv::db::Consulta q(db, sql);
    q.executa();
    QList<ItemCodigo> r;
    while (q.proxima())
        r << ItemCodigo{q.valor(0).toInt(), q.valor(1).toString()};
    return r;
}

} // namespace

// The inner join leaves out a person with no Endereco row, and lists one with several rows once
// for each.
QList<ItemPessoa> devedores(const QSqlDatabase& db, bool soAtivos)
{
    return pessoas(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Ser, P.dsAtivo, E.dsUf FROM Pessoa P"
                                      " INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.Ser IN ('C', 'I')") +
                           (soAtivos ? QStringLiteral(" AND P.dsAtivo = 'S'") : QString()) +
                           QStringLiteral(" ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"));
}

// Unlike devedores, the left join keeps people without an address; their state comes out empty.
QList<ItemPessoa> cartoes(const QSqlDatabase& db, const QString& ser)
{
    return pessoas(db, QStringLiteral("SELECT P.cdPessoa, P.nmPessoa, P.Ser, P.dsAtivo, E.dsUf FROM Pessoa P"
                                      " LEFT JOIN Endereco E ON E.cdPessoa = P.cdPessoa WHERE P.Ser = :SER"
                                      " ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"),
                   {{"SER", ser}});
}

// The literal '' fills the fifth column that pessoas reads, since no address is joined here.
QList<ItemPessoa> funcionarios(const QSqlDatabase& db, bool soAtivos)
{
    return pessoas(db, QStringLiteral("SELECT cdPessoa, nmPessoa, Ser, dsAtivo, '' FROM Pessoa WHERE Ser = 'U'") +
                           (soAtivos ? QStringLiteral(" AND dsAtivo = 'S'") : QString()) +
                           QStringLiteral(" ORDER BY zv_ordem(nmPessoa), cdPessoa"));
}

QList<ItemCodigo> centrosCustoReceber(const QSqlDatabase& db)
{
    return codigos(db, QStringLiteral("SELECT cdTipo, dsCusto FROM TpLancto WHERE dsStatus = 'C' ORDER BY zv_ordem(dsCusto), cdTipo"));
}

QList<ItemCodigo> tiposCobranca(const QSqlDatabase& db)
{
    return codigos(db, QStringLiteral("SELECT cdCobranca, dsDescricao FROM TP_COBRANCA ORDER BY zv_ordem(dsDescricao), cdCobranca"));
}

ConfiguracaoReceber leConfiguracao(const QSqlDatabase& db)
{
    const auto configuracao = ConfiguracaoLoja().atual(db);
    ConfiguracaoReceber c;
    c.cartao = configuracao->ocultaCartaoReceber().left(4);
    c.jurosDia = configuracao->jurosDia();
    c.diasCarencia = configuracao->diasAtraso();
    // Either setting alone is enough to turn the block on.
    c.bloqueiaNFe = configuracao->geraSpedFiscal() || configuracao->geraSintegra();
    return c;
}

// COUNT gives 0 when nothing matches, so a person without a Cartao row yields false.
bool EhCartao(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT COUNT(cdPessoa) FROM Cartao WHERE cdPessoa = :PESSOA"),
                           {{"PESSOA", cdPessoa}})
               .toInt() > 0;
}

QString nomePessoa(const QSqlDatabase& db, int cdPessoa)
{
    return zv::db::escalar(db, QStringLiteral("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :PESSOA"), {{"PESSOA", cdPessoa}})
        .toString();
}

// The card is matched against cdConvenio, while the answer is the launch's own cdPessoa, provided
// that person still exists in Pessoa.
QVariant DevedorDoCartao(const QSqlDatabase& db, const QString& dsLancamento, const QString& dsStatus, int cartao)
{
    return zv::db::escalar(db, QStringLiteral("SELECT L.cdPessoa FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                                              " WHERE L.dsLancamento = :LANCAMENTO AND L.dsStatus = :STATUS"
                                              " AND L.cdConvenio = :CARTAO"),
                           {{"LANCAMENTO", dsLancamento}, {"STATUS", dsStatus}, {"CARTAO", cartao}});
}

// With `convenio`, `pessoa` is matched against the launch's cdConvenio; otherwise it is the person
// of the instalments themselves.
QList<LinhaParcela> parcelasDocumento(const QSqlDatabase& db, const QString& dsLancamento, const QString& dsStatus, int pessoa,
                                      bool convenio, int* pessoaBaixa)
{
    // Only the balance expression and the column name chosen above are spliced into the text; the
    // values are bound. Instalments without a due date come first, and equal dates follow the
    // instalment number.
    zv::db::Consulta q(db, QStringLiteral(
        "SELECT P.nrParcelas, P.dsDocumento, P.vlValor, P.vlAmortizado, %1 AS Saldo, P.dtVencimento, P.dtPagamento,"
        " P.vlAcrescimo, P.vlDesconto, P.dsObservacao, P.cdPessoa FROM Parcela P"
        " INNER JOIN Lancto L ON P.dsLancamento = L.dsLancamento AND P.dsStatus = L.dsStatus AND P.cdPessoa = L.cdPessoa"
        " WHERE P.dsLancamento = :LANCAMENTO AND P.dsStatus = :STATUS AND %2 = :CODIGO"
        " ORDER BY P.dtVencimento NULLS FIRST, P.nrParcelas NULLS FIRST")
                               .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")),
                                    convenio ? QStringLiteral("L.cdConvenio") : QStringLiteral("P.cdPessoa")));
    q.executa({{"LANCAMENTO", dsLancamento}, {"STATUS", dsStatus}, {"CODIGO", pessoa}});
    QList<LinhaParcela> r;
    auto dinheiro = [&](int i) { return textoValor(zv::Currency::deVariant(q.valor(i)).arredondaFormatado(2)); };
    // A null or invalid date becomes an empty cell, so an open instalment shows no payment date; 5
    // March 2024 becomes "05/03/2024".
    auto data = [&](int i) {
        const QDate d = zv::db::momentoDe(q.valor(i)).date();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    };
    while (q.proxima()) {
        // Taken from the first row in due-date order only. The pointer may be null, and its target
        // is left untouched when no instalment is found, so the caller should initialise it.
        if (r.isEmpty() && pessoaBaixa)
            *pessoaBaixa = q.valor(10).toInt();
        // Created at full width so that each column index assigned below exists.
        LinhaParcela l(kColunasParcela);
        l[cParcela] = q.valor(0).toString();
        l[cDocumento] = q.valor(1).toString();
        l[cValor] = dinheiro(2);
        l[cAmortizado] = dinheiro(3);
        l[cSaldo] = dinheiro(4);
        l[cVencimento] = data(5);
        l[cPagamento] = data(6);
        l[cAcrescimo] = dinheiro(7);
        l[cDesconto] = dinheiro(8);
        l[cObservacao] = q.valor(9).toString();
        r << l;
    }
    return r;
}

} // namespace zv::receber
