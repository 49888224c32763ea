#include "payables/baixadata/ListaBaixaData.h"

#include "domain/documentos/SaldoParcela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "receivables/baixa/BaixaParcelas.h"

namespace zv::pagar {

namespace {

QString dataBaixaData(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString valorBaixaData(zv::Currency v) { return v.formata(2); }

// The mode's added condition; `:CARTAO` is bound when the text asks for it.
QString condicaoModoBaixaData(const QString& vTipo, bool comCartao)
{
    if (vTipo == QLatin1String("P"))
        return QStringLiteral(" AND T.dsStatus = 'D' AND L.cdConvenio IS NULL");
    if (vTipo == QLatin1String("Q"))
        return QStringLiteral(" AND T.dsStatus = 'D' AND L.cdConvenio IS NOT NULL");
    if (vTipo == QLatin1String("R"))
        return QStringLiteral(" AND T.dsStatus = 'C' AND L.cdConvenio IS NULL");
    return comCartao ? QStringLiteral(" AND T.dsStatus = 'C' AND L.cdConvenio = :CARTAO")
                     : QStringLiteral(" AND T.dsStatus = 'C' AND L.cdConvenio IS NOT NULL");
}

} // namespace

bool modoPagamento(const QString& vTipo)
{
    return vTipo == QLatin1String("P") || vTipo == QLatin1String("Q");
}

bool marcaAoListar(const QString& vTipo)
{
    return vTipo == QLatin1String("P");
}

QStringList celulasBaixaData(const LinhaBaixaData& l)
{
    return {l.lancamento,
            l.documento,
            dataBaixaData(l.vencimento),
            valorBaixaData(l.saldoMostrado()),
            dataBaixaData(l.emissao),
            QString::number(l.cdPessoa),
            l.nmPessoa.left(40),
            l.status,
            valorBaixaData(l.valor),
            valorBaixaData(l.acrescimo),
            valorBaixaData(l.desconto),
            QStringLiteral("%1").arg(l.nrParcela, 3, 10, QLatin1Char('0'))};
}

QStringList titulosBaixaData(const QString& vTipo)
{
    return {QStringLiteral("Lançamento"), QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Saldo"),
            QStringLiteral("Emissão"),    QStringLiteral("Código"),    modoPagamento(vTipo) ? QStringLiteral("Credor") : QStringLiteral("Devedor"),     QStringLiteral("Status"),
            QStringLiteral("Valor"),      QStringLiteral("Acréscimo"), QStringLiteral("Desconto"),   QStringLiteral("Parcela")};
}

QList<LinhaBaixaData> listaBaixaData(const QSqlDatabase& db, const FiltroBaixaData& f)
{
    bool comCartao = false;
    int cartao = 0;
    if (f.vTipo == QLatin1String("C") && !f.codigoCartao.trimmed().isEmpty()) {
        bool ok = false;
        cartao = f.codigoCartao.trimmed().toInt(&ok);
        if (!ok)
            return {};
        comCartao = true;
    }
    const QString sql =
        QStringLiteral("SELECT P.dsLancamento, P.dsDocumento, P.dtVencimento, P.dsStatus, P.cdPessoa, %1 AS Saldo, L.dtEmissao,"
                       " S.nmPessoa, P.vlAcrescimo, P.vlDesconto, P.vlValor, P.nrParcelas FROM Parcela P"
                       " INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa"
                       " AND L.dsStatus = P.dsStatus"
                       " INNER JOIN Pessoa S ON S.cdPessoa = L.cdPessoa"
                       " INNER JOIN TpLancto T ON T.cdTipo = L.cdTipo"
                       " WHERE P.dtPagamento IS NULL AND P.dtVencimento BETWEEN :VENCIMENTO AND :VENCIMENTO1"
                       " AND L.dsStatus <> 'Y' AND L.dsCancelado IS NULL")
            .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P"))) +
        condicaoModoBaixaData(f.vTipo, comCartao) +
        QStringLiteral(" ORDER BY P.dtVencimento NULLS FIRST, P.dsLancamento, P.nrParcelas NULLS FIRST, P.dsDocumento");
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("VENCIMENTO"), f.de).param(QStringLiteral("VENCIMENTO1"), f.ate);
    if (comCartao)
        q.param(QStringLiteral("CARTAO"), cartao);
    q.executa();
    QList<LinhaBaixaData> r;
    auto dinheiro = [&](int i) { return zv::Currency::deVariant(q.valor(i)); };
    while (q.proxima()) {
        LinhaBaixaData l;
        l.lancamento = texto(q.valor(0));
        l.documento = texto(q.valor(1));
        l.vencimento = zv::db::momentoDe(q.valor(2)).date();
        l.status = texto(q.valor(3));
        l.cdPessoa = q.valor(4).toInt();
        l.saldo = dinheiro(5);
        l.emissao = zv::db::momentoDe(q.valor(6)).date();
        l.nmPessoa = cortaCaracteres(texto(q.valor(7)), 40);
        l.acrescimo = dinheiro(8);
        l.desconto = dinheiro(9);
        l.valor = dinheiro(10);
        l.nrParcela = q.valor(11).toInt();
        r.append(l);
    }
    return r;
}

zv::Currency somaBaixaData(const QList<LinhaBaixaData>& linhas)
{
    zv::Currency s;
    for (const LinhaBaixaData& l : linhas)
        s += l.saldoMostrado();
    return s;
}

QStringList bancosBaixaData(const QSqlDatabase& db)
{
    return zv::receber::linhasBancos(db);
}

QStringList contasBaixaData(const QSqlDatabase& db, const QString& linhaBanco)
{
    return zv::receber::linhasContas(db, linhaBanco,
                                     {.comCodigo = false, .comContaCredito = true, .daAgencia = true, .semNomeSeEmBranco = true});
}

} // namespace zv::pagar
