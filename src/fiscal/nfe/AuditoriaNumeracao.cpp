#include "fiscal/nfe/AuditoriaNumeracao.h"

#include "platform/db/Consulta.h"

namespace zv::fiscal {
namespace {

QString filtroEmitidas()
{
    return QStringLiteral(" L.dsStatus ") + zv::db::marcasIn(QStringLiteral("TIPO"), tiposNotaEmitida().size())
           + QStringLiteral(" AND L.dsEmitente = 'P' AND L.dsModelo = :MODELO");
}

// The largest number (as an integer) of the counted launches issued between the two days.
std::optional<qint64> maiorNumero(const QSqlDatabase& db, const QString& modelo, const QDate& de, const QDate& ate)
{
    zv::db::Consulta q(db, QStringLiteral("SELECT DISTINCT L.dsLancamento FROM Lancto L WHERE") + filtroEmitidas()
                               + QStringLiteral(" AND L.dtEmissao BETWEEN :DE AND :ATE"));
    q.paramLista(QStringLiteral("TIPO"), tiposNotaEmitida()).param(QStringLiteral("MODELO"), modelo);
    q.param(QStringLiteral("DE"), de).param(QStringLiteral("ATE"), ate).executa();
    std::optional<qint64> maior;
    while (q.proxima()) {
        bool ok = false;
        const qint64 n = q.valor(0).toString().trimmed().toLongLong(&ok);
        if (ok && (!maior || n > *maior))
            maior = n;
    }
    return maior;
}

QString valorDaNota(const QVariant& v) { return v.isNull() ? QString() : zv::Currency::deVariant(v).formata(2); }

} // namespace

QStringList tiposNotaEmitida()
{
    return {QStringLiteral("E"), QStringLiteral("C"), QStringLiteral("L"), QStringLiteral("M"), QStringLiteral("3"),
            QStringLiteral("I"), QStringLiteral("J"), QStringLiteral("j"), QStringLiteral("R"), QStringLiteral("Z"),
            QStringLiteral("K"), QStringLiteral("G"), QStringLiteral("H")};
}

ResumoAuditoria resumoAuditoria(const QSqlDatabase& db, const QString& modelo, const QDate& inicio)
{
    ResumoAuditoria r;
    r.inicio = inicio;
    r.fim = QDate(inicio.year(), inicio.month(), inicio.daysInMonth());
    r.diaAnterior = inicio.addDays(-1);
    r.nrInicial = maiorNumero(db, modelo, inicio.addDays(-5), r.diaAnterior).value_or(0);
    r.nrFinal = maiorNumero(db, modelo, inicio, r.fim);
    return r;
}

std::optional<LinhaAuditoria> linhaNumero(const QSqlDatabase& db, const QString& modelo, qint64 n, bool todas)
{
    // The number as stored with any count of leading zeros up to the column's width.
    QStringList formas;
    const QString texto = QString::number(n);
    for (qsizetype largura = texto.size(); largura <= 12; ++largura)
        formas << texto.rightJustified(largura, QLatin1Char('0'));
    zv::db::Consulta q(db, QStringLiteral(
                               "SELECT L.dsModelo, L.dsLancamento, L.dtEmissao, L.cdPessoa, P.nmPessoa, L.vlValor,"
                               " CASE WHEN COUNT(I.dsLancamento) = 0 THEN NULL"
                               " ELSE SUM(ROUND(CAST(COALESCE(I.nrQtd, 0) * COALESCE(I.vlUnitario, 0) AS NUMERIC), 2)) END AS vlItens"
                               " FROM Lancto L INNER JOIN Pessoa P ON P.cdPessoa = L.cdPessoa"
                               " LEFT JOIN IteLcto I ON I.dsLancamento = L.dsLancamento AND I.cdPessoa = L.cdPessoa"
                               " AND I.dsStatus = L.dsStatus WHERE")
                               + filtroEmitidas() + QStringLiteral(" AND L.dsLancamento ")
                               + zv::db::marcasIn(QStringLiteral("NUMERO"), formas.size())
                               + QStringLiteral(" GROUP BY L.dsModelo, L.dsLancamento, L.dtEmissao, L.cdPessoa, P.nmPessoa, L.vlValor"
                                                " ORDER BY L.dtEmissao NULLS FIRST, L.dsLancamento"));
    q.paramLista(QStringLiteral("TIPO"), tiposNotaEmitida()).param(QStringLiteral("MODELO"), modelo);
    q.paramLista(QStringLiteral("NUMERO"), formas).executa();
    LinhaAuditoria l;
    if (!q.proxima()) {
        l.celulas << texto;
        for (int i = 0; i < 7; ++i)
            l.celulas << QStringLiteral("VERIFIQUE");
        l.vermelha = true;
        return l;
    }
    const QVariant itens = q.valor(QStringLiteral("vlItens"));
    if (!todas && !itens.isNull())
        return std::nullopt;
    l.celulas << texto << q.valor(QStringLiteral("dsLancamento")).toString()
              << q.valor(QStringLiteral("dtEmissao")).toDate().toString(QStringLiteral("dd/MM/yyyy"))
              << q.valor(QStringLiteral("dsModelo")).toString() << q.valor(QStringLiteral("cdPessoa")).toString()
              << q.valor(QStringLiteral("nmPessoa")).toString() << valorDaNota(q.valor(QStringLiteral("vlValor"))) << valorDaNota(itens);
    l.vermelha = itens.isNull();
    return l;
}

void executaAuditoria(const QSqlDatabase& db, const QString& modelo, const QDate& inicio, bool todas, const AvisosAuditoria& a)
{
    a.etapa(40);
    const ResumoAuditoria r = resumoAuditoria(db, modelo, inicio);
    a.etapa(50);
    if (r.nrInicial <= 0 || !r.nrFinal) {
        a.informa(QStringLiteral("Não existem notas emitidas nesse mês"));
    } else {
        a.resumo(r);
        for (qint64 n = r.nrInicial + 1; n <= *r.nrFinal; ++n) {
            a.avanco();
            if (const auto l = linhaNumero(db, modelo, n, todas))
                a.linha(*l);
        }
        a.etapa(65);
    }
    a.etapa(100);
    a.informa(QStringLiteral("Consulta finalizada com sucesso!"));
}

} // namespace zv::fiscal
