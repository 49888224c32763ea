/*
 * Lists a customer's open instalments and keeps the marks a user sets on them. parcelasAbertas
 * reads the rows in one query, and SelecaoParcelas takes such a list through define, which must
 * come before any marking. From then on the mark on a row, the order list, the count and the
 * summed balance change together, so they have to be kept in step. The query methods of the class
 * read the marks from the rows, and parcelaDominio turns a row into the key the domain works with.
 */
#include "slips/proprio/ParcelasBoleto.h"

#include "domain/documentos/Parcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace zv::boletos {

QList<ParcelaBoleto> parcelasAbertas(const QSqlDatabase& db, int cdPessoa, const QDate& de, const QDate& ate, bool comConvenios)
{
    // The same SQL expression fills the Saldo column and the "> 0" condition, so the balance shown
    // is the one the row was chosen by.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    zv::db::Consulta q(db,
                       QStringLiteral("SELECT A.dsLancamento, A.dsDocumento, A.cdPessoa, L.dtEmissao, L.dsStatus, "
                                      "L.vlAcrescimo AS acrescimoLancto, L.vlDesconto AS descontoLancto, A.nrParcelas, "
                                      "COALESCE(A.vlValor, 0) + COALESCE(A.vlAcrescimo, 0) AS Valor, "
                                      "COALESCE(A.vlAmortizado, 0) + COALESCE(A.vlDesconto, 0) AS Amortizado, "
                                      "%1 AS Saldo, A.dtVencimento, A.dsBoleto, %2 "
                                      "FROM Parcela A "
                                      "INNER JOIN Lancto L ON L.dsLancamento = A.dsLancamento AND L.cdPessoa = A.cdPessoa "
                                      "AND L.dsStatus = A.dsStatus "
                                      "INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo "
                                      "WHERE T.dsStatus = 'C' AND L.dsStatus IN ('E', 'X', 'F', 'B') "
                                      "AND L.dsCancelado IS NULL %3"
                                      "AND A.dtVencimento >= :de AND A.dtVencimento <= :ate AND A.cdPessoa = :pessoa "
                                      "AND %1 > 0 "
                                      "ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST")
                           .arg(saldo, zv::dominio::sqlColunasListada(QStringLiteral("A")),
                                comConvenios ? QString() : QStringLiteral("AND L.cdConvenio IS NULL ")));
    q.executa({{"de", de}, {"ate", ate}, {"pessoa", cdPessoa}});
    QList<ParcelaBoleto> lista;
    while (q.proxima()) {
        ParcelaBoleto p;
        p.lancamento = q.valor(QStringLiteral("dsLancamento")).toString();
        p.documento = q.valor(QStringLiteral("dsDocumento")).toString();
        p.dsStatus = q.valor(QStringLiteral("dsStatus")).toString();
        p.cdPessoa = q.valor(QStringLiteral("cdPessoa")).toInt();
        p.nrParcela = q.valor(QStringLiteral("nrParcelas")).toInt();
        p.emissao = zv::db::momentoDe(q.valor(QStringLiteral("dtEmissao"))).date();
        p.vencimento = zv::db::momentoDe(q.valor(QStringLiteral("dtVencimento"))).date();
        // These two belong to the launch; the instalment's own surcharge and discount are already
        // inside Valor and Amortizado. An instalment of 100 with surcharge 5, 30 paid and discount
        // 10 gives Valor 105 and Amortizado 40.
        p.acrescimo = zv::Currency::deVariant(q.valor(QStringLiteral("acrescimoLancto")));
        p.desconto = zv::Currency::deVariant(q.valor(QStringLiteral("descontoLancto")));
        p.valor = zv::Currency::deVariant(q.valor(QStringLiteral("Valor")));
        p.amortizado = zv::Currency::deVariant(q.valor(QStringLiteral("Amortizado")));
        p.saldo = zv::Currency::deVariant(q.valor(QStringLiteral("Saldo")));
        p.boleto = q.valor(QStringLiteral("dsBoleto")).toString();
        // Reads the columns that sqlColunasListada added to the select, so it has to run while the
        // query still stands on this row.
        p.listada = zv::dominio::parcelaListada(q);
        lista.append(p);
    }
    return lista;
}

void SelecaoParcelas::define(QList<ParcelaBoleto> parcelas)
{
    m_parcelas = std::move(parcelas);
    // The rows may arrive marked from elsewhere; clearing them keeps the marks equal to the count
    // and value reset below.
    for (ParcelaBoleto& p : m_parcelas)
        p.marcada = false;
    m_ordem.clear();
    m_quantidade = 0;
    m_valor = {};
}

bool SelecaoParcelas::alterna(int indice)
{
    // An index outside the list changes nothing and returns true, so false keeps the single
    // meaning of "limit reached".
    if (indice < 0 || indice >= m_parcelas.size())
        return true;
    ParcelaBoleto& p = m_parcelas[indice];
    if (!p.marcada) {
        // Tested before anything changes: with a limit of 20 and 20 rows marked, the next one is
        // refused and the selection stays as it was.
        if (m_quantidade >= m_limite)
            return false;
        p.marcada = true;
        m_ordem.append(indice);
        m_valor += p.saldo;
        ++m_quantidade;
    } else {
        p.marcada = false;
        // Marks set in the order 3, 0, 5 become 3, 0 when 5 is unmarked, and ultimaMarcada then
        // gives 0.
        m_ordem.removeAll(indice);
        if (m_valor != zv::Currency()) {
            m_valor -= p.saldo;
            --m_quantidade;
        }
    }
    return true;
}

bool SelecaoParcelas::marcaTodos()
{
    // Starting from zero makes the result independent of earlier marks: with a limit of 20, 25
    // rows end with the first 20 marked and false, while exactly 20 rows give true.
    desmarcaTodos();
    for (qsizetype i = 0; i < m_parcelas.size(); ++i) {
        ParcelaBoleto& p = m_parcelas[i];
        if (m_quantidade >= m_limite)
            return false;
        p.marcada = true;
        m_ordem.append(int(i));
        m_valor += p.saldo;
        ++m_quantidade;
    }
    return true;
}

void SelecaoParcelas::desmarcaTodos()
{
    for (ParcelaBoleto& p : m_parcelas)
        p.marcada = false;
    m_ordem.clear();
    m_quantidade = 0;
    m_valor = {};
}

QList<ParcelaBoleto> SelecaoParcelas::marcadas() const
{
    // Copies in list order, not in the order of marking.
    QList<ParcelaBoleto> lista;
    for (const ParcelaBoleto& p : m_parcelas)
        if (p.marcada)
            lista.append(p);
    return lista;
}

QDate SelecaoParcelas::maiorVencimento(const QDate& inicio) const
{
    // An invalid `inicio` gives way to the first valid due date among the marked rows; with no row
    // marked, `inicio` comes back unchanged.
    QDate maior = inicio;
    for (const ParcelaBoleto& p : m_parcelas)
        if (p.marcada && p.vencimento.isValid() && (!maior.isValid() || p.vencimento > maior))
            maior = p.vencimento;
    return maior;
}

QString SelecaoParcelas::documentos() const
{
    // One entry per marked row, repeats included: two instalments of document 123 give "123, 123".
    QStringList docs;
    for (const ParcelaBoleto& p : m_parcelas)
        if (p.marcada)
            docs.append(p.documento);
    return docs.join(QStringLiteral(", "));
}

TParcela parcelaDominio(const ParcelaBoleto& p)
{
    // Just the key fields are filled in; amounts and dates are not carried over.
    TParcela parcela;
    parcela.setlancamento(p.lancamento);
    parcela.setdsStatus(p.dsStatus);
    parcela.setparcela(QString::number(p.nrParcela));
    TPessoa pessoa;
    pessoa.setcodigo(p.cdPessoa);
    parcela.setpessoa(pessoa);
    return parcela;
}

} // namespace zv::boletos
