/*
 * Prepares the interest, discount, note and date changes of an instalment and leaves the SQL to
 * TDAOParcela and TDAOLancto. The two instalment writes carry an amount the caller last saw, a
 * balance or an amount received, so that a settlement made in between is not overwritten.
 */
#include "domain/documentos/DAOJurosParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "domain/loja/SqlLoja.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

namespace {

// An invalid date becomes a NULL that keeps the date type.
QVariant dataJurosOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

// The note as the grid shows it, up to the column's 500 characters: a longer note another writer
// stored (a settlement's) is not cut to what the grid lets one type.
bool TDAOJurosParcela::acrescentaJuros(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela,
                                       zv::Currency saldoListado, zv::Currency acrescimo, zv::Currency desconto,
                                       const QString& observacao, const QDate& vencimento)
{
    return TDAOParcela::acrescentaJuros(db, chave, nrParcela, saldoListado, acrescimo, desconto, cortaCaracteres(observacao, 500),
                                        dataJurosOuNulo(vencimento));
}

int TDAOJurosParcela::gravaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p)
{
    TLinhaParcela l = linhaParcelaConta(chave, p);
    // linhaParcelaConta cuts the note to 200 characters, so it is taken again from p under the
    // limit of 500.
    l.dsObservacao = cortaCaracteres(p.dsObservacao, 500);
    // The amount received is compared, not written. NULL counts as 0 and the stored value is
    // rounded to 2 places: with 50.00 on screen a stored 50.0000 matches, while 80.00 left by a
    // later settlement gives 0 rows.
    return TDAOParcela::altera(db, l,
                               {QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"),
                                QStringLiteral("dsObservacao"), QStringLiteral("dtVencimento"), QStringLiteral("dtPagamento")},
                               QStringLiteral(" AND %1 = CAST(:AMORTIZADO AS NUMERIC(19,4))")
                                   .arg(SqlLoja::arredonda(QStringLiteral("COALESCE(vlAmortizado, 0)"), 2)),
                               {{QStringLiteral("AMORTIZADO"), p.vlAmortizado.paraVariant()}});
}

int TDAOJurosParcela::alteraCentroComissao(const QSqlDatabase& db, const TChaveDocumento& chave, const QVariant& cdTipo,
                                           const QVariant& cdComissao)
{
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.cdTipo = zv::dominio::documentos::inteiroOpcional(cdTipo);
    l.cdComissao = zv::dominio::documentos::inteiroOpcional(cdComissao);
    return TDAOLancto::altera(db, l, {QStringLiteral("cdTipo"), QStringLiteral("cdComissao")});
}
