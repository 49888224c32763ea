#include "domain/documentos/DAORenegociacao.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace {

// The instalment of a document by its number, while its open balance is still the one listed.
QString parcelaListada()
{
    return QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS"
                          " AND dsDocumento = :DOCUMENTO AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
        .arg(zv::dominio::sqlSaldoParcela());
}

int executaNoListado(const QSqlDatabase& db, const QString& sql, const TChaveDocumento& c, const QString& dsDocumento,
                     zv::Currency saldo, zv::db::Parametros outros = {})
{
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus)
        .param(QStringLiteral("DOCUMENTO"), dsDocumento)
        .param(QStringLiteral("SALDO"), saldo.paraVariant())
        .params(outros)
        .executa();
    return q.linhasAfetadas();
}

} // namespace

int TDAORenegociacao::fechaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                   zv::Currency saldoListado, const QDate& dtPagamento, const QString& dsObservacao)
{
    return executaNoListado(
        db,
        QStringLiteral("UPDATE Parcela SET vlValor = COALESCE(vlAmortizado, 0) + COALESCE(vlDesconto, 0) - COALESCE(vlAcrescimo, 0),"
                       " dtPagamento = :PAGAMENTO, dsObservacao = :OBS") +
            parcelaListada(),
        chave, dsDocumento, saldoListado, {{"PAGAMENTO", dtPagamento}, {"OBS", dsObservacao}});
}

int TDAORenegociacao::apagaParcelaSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave,
                                               const QString& dsDocumento, zv::Currency saldoListado)
{
    return executaNoListado(db, QStringLiteral("DELETE FROM Parcela") + parcelaListada() +
                                    QStringLiteral(" AND COALESCE(vlAmortizado, 0) = 0"),
                            chave, dsDocumento, saldoListado);
}

int TDAORenegociacao::recontaParcelas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    const zv::db::Parametros p = {{"LANCAMENTO", chave.dsLancamento}, {"PESSOA", chave.cdPessoa}, {"STATUS", chave.dsStatus}};
    const int n = zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :LANCAMENTO"
                                                     " AND cdPessoa = :PESSOA AND dsStatus = :STATUS"),
                                  p)
                      .toInt();
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.nrParcelas = n;
    TDAOLancto::altera(db, l, {QStringLiteral("nrParcelas")});
    return n;
}

void TDAORenegociacao::gravaObservacao(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsObs)
{
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.dsObs = dsObs;
    TDAOLancto::altera(db, l, {QStringLiteral("dsObs")});
}
