/*
 * Applies a renegotiation to the old instalments, then brings the launch's header into line with
 * what is left. Closing and deleting are handed to the instalment class together with the balance
 * the screen showed. The recount reads the table as it stands, so it belongs after those changes.
 */
#include "domain/documentos/DAORenegociacao.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

int TDAORenegociacao::fechaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsDocumento,
                                   zv::Currency saldoListado, const QDate& dtPagamento, const QString& dsObservacao)
{
    return TDAOParcela::fechaListada(db, chave, dsDocumento, saldoListado, dtPagamento, dsObservacao);
}

int TDAORenegociacao::apagaParcelaSemPagamento(const QSqlDatabase& db, const TChaveDocumento& chave,
                                               const QString& dsDocumento, zv::Currency saldoListado)
{
    return TDAOParcela::excluiListadaSemPagamento(db, chave, dsDocumento, saldoListado);
}

int TDAORenegociacao::recontaParcelas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    const zv::db::Parametros p = {{"LANCAMENTO", chave.dsLancamento}, {"PESSOA", chave.cdPessoa}, {"STATUS", chave.dsStatus}};
    // Counts the rows present now, whatever their state: a launch with five instalments of which
    // two were deleted gets 3, and closed ones still count.
    const int n = zv::db::escalar(db, QStringLiteral("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = :LANCAMENTO"
                                                     " AND cdPessoa = :PESSOA AND dsStatus = :STATUS"),
                                  p)
                      .toInt();
    // The row starts from the key, and the column list limits the update to nrParcelas, so the
    // header's other values stay as they are.
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.nrParcelas = n;
    TDAOLancto::altera(db, l, {QStringLiteral("nrParcelas")});
    return n;
}

void TDAORenegociacao::gravaObservacao(const QSqlDatabase& db, const TChaveDocumento& chave, const QString& dsObs)
{
    // An empty text is passed on as given and replaces the previous note.
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.dsObs = dsObs;
    TDAOLancto::altera(db, l, {QStringLiteral("dsObs")});
}
