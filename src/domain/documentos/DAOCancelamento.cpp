/*
 * Collects the deletes and updates used to cancel a document or remove it. Rows of Lancto,
 * IteLcto, Caixa and Parcela are handed to the classes that write those tables, with a fixed extra
 * condition where only some rows should go, while Orcamento updates, AbreCupom and Ativacao are
 * written by statements here. The methods are independent steps whose order the caller chooses,
 * except that removing complementary launches fixes its own order inside. The int results are row
 * counts, so 0 tells the caller that nothing matched.
 */
#include "domain/documentos/DAOCancelamento.h"
#include "domain/documentos/DAODocumento.h"

#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "platform/db/Consulta.h"

#include <QList>
#include <QPair>
#include <QVariant>

int TDAOCancelamento::excluiLancto(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return TDAOLancto::excluiDoDocumento(db, chave);
}

int TDAOCancelamento::excluiItens(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return TDAOIteLcto::excluiDoDocumento(db, chave);
}

int TDAOCancelamento::excluiCaixas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return TDAOCaixa::excluiDoDocumento(db, chave);
}

QList<TDAOCaixa::Removida> TDAOCancelamento::excluiCaixasDeCaixa(const QSqlDatabase& db, const TChaveDocumento& chave,
                                                                 const QString& categoria, const QString& especie)
{
    // Without a means of payment the condition on dsExtenso is dropped altogether; comparing with
    // an empty text would not select every means. The category is a prefix, so "Sangria" also
    // matches "Sangria 2".
    if (especie.isEmpty())
        return TDAOCaixa::excluiDoDocumentoLendo(db, chave, QStringLiteral(" AND dsCaixa LIKE :C"),
                                                 {{QStringLiteral("C"), categoria + QLatin1Char('%')}});
    return TDAOCaixa::excluiDoDocumentoLendo(db, chave, QStringLiteral(" AND dsCaixa LIKE :C AND dsExtenso = :E"),
                                             {{QStringLiteral("C"), categoria + QLatin1Char('%')}, {QStringLiteral("E"), especie}});
}

int TDAOCancelamento::excluiParcelas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    return TDAOParcela::excluiDoDocumento(db, chave);
}

int TDAOCancelamento::excluiParcelasAbertas(const QSqlDatabase& db, const TChaveDocumento& chave)
{
    // COALESCE counts a NULL amount as nothing paid. An instalment paid in part has no payment
    // date yet but is kept, because its vlAmortizado is not zero.
    return TDAOParcela::excluiDoDocumento(db, chave, QStringLiteral(" AND dtPagamento IS NULL AND COALESCE(vlAmortizado, 0) = 0"));
}

int TDAOCancelamento::marcaCancelado(const QSqlDatabase& db, const TChaveDocumento& chave, const QDateTime& momento,
                                     const QString& justificativa)
{
    return TDAOLancto::marcaCancelado(db, chave, momento, justificativa);
}

int TDAOCancelamento::desvinculaDevolucao(const QSqlDatabase& db, const QString& dsLancamento, int cdPessoa)
{
    return TDAOLancto::desvinculaDevolucao(db, dsLancamento, cdPessoa);
}

int TDAOCancelamento::excluiComplementares(const QSqlDatabase& db, const QString& dsLancamento, int cdFornecedor)
{
    // The cash rows go first because their delete finds them through the launches that the next
    // line removes. The count answered is of launches only.
    TDAOCaixa::excluiComplementares(db, dsLancamento, cdFornecedor);
    return TDAOLancto::excluiComplementares(db, dsLancamento, cdFornecedor);
}

int TDAOCancelamento::liberaOrcamento(const QSqlDatabase& db, const QString& dsLancamento, int cdCliente, Orcamento modo)
{
    // Both fragments are fixed SQL, so they can be placed in the text unbound. The CASE is decided
    // for each row: nrObjeto 7 gives 'A', while 0 or NULL gives 'N'.
    const QString impresso = modo == Orcamento::Reaproveita
                                 ? QStringLiteral("CASE WHEN COALESCE(nrObjeto, 0) > 0 THEN 'A' ELSE 'N' END")
                                 : QStringLiteral("'C'");
    // The update clears the very link it searches by, so a second call for the same launch finds
    // nothing and answers 0.
    return zv::db::executa(db, QStringLiteral("UPDATE Orcamento SET cdProfissional = NULL, dsImpresso = %1, dsLancamento_1 = NULL, "
                                              "dsEmUso = 'N' WHERE dsLancamento_1 = :L AND cdCliente = :P")
                                   .arg(impresso),
                           {{"L", dsLancamento}, {"P", cdCliente}});
}

int TDAOCancelamento::excluiOrcamento(const QSqlDatabase& db, int nrOrcamento)
{
    // The condition is passed as text with its marker bound separately.
    return TDAODocumento::apagaOrcamentos(db, QStringLiteral("nrOrcamento = :N"), {{"N", nrOrcamento}});
}

int TDAOCancelamento::excluiAbertura(const QSqlDatabase& db, int cdPessoa, int cdTurno, const QDate& dia)
{
    // All three values must match, so the same operator's other turns on that day stay open.
    return zv::db::executa(db, QStringLiteral("DELETE FROM AbreCupom WHERE cdPessoa = :P AND cdTurno = :T AND dtCaixa = :D"),
                           {{"P", cdPessoa}, {"T", cdTurno}, {"D", dia}});
}

int TDAOCancelamento::excluiAtivacoes(const QSqlDatabase& db, const QString& dsLancamento)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Ativacao WHERE dsLancamento = :L"), {{"L", dsLancamento}});
}
