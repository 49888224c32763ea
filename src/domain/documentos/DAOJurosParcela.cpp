#include "domain/documentos/DAOJurosParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"

namespace {

QVariant dataJurosOuNulo(const QDate& d)
{
    return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

zv::db::Consulta& chaveJuros(zv::db::Consulta& q, const TChaveDocumento& c)
{
    return q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("PESSOA"), c.cdPessoa)
        .param(QStringLiteral("STATUS"), c.dsStatus);
}

const QString kOndeJuros = QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :PESSOA AND dsStatus = :STATUS");

} // namespace

bool TDAOJurosParcela::acrescentaJuros(const QSqlDatabase& db, const TChaveDocumento& chave, int nrParcela,
                                       zv::Currency saldoListado, zv::Currency acrescimo, zv::Currency desconto,
                                       const QString& observacao, const QDate& vencimento)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) + :ACRESCIMO,"
                                          " vlDesconto = :DESCONTO, dsObservacao = :OBS, dtVencimento = :VENCIMENTO") +
                               kOndeJuros +
                               QStringLiteral(" AND nrParcelas = :NUMERO AND dtPagamento IS NULL AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
                                   .arg(zv::dominio::sqlSaldoParcela()));
    chaveJuros(q, chave)
        .param(QStringLiteral("NUMERO"), nrParcela)
        .param(QStringLiteral("SALDO"), saldoListado.paraVariant())
        .param(QStringLiteral("ACRESCIMO"), acrescimo.paraVariant())
        .param(QStringLiteral("DESCONTO"), desconto.paraVariant())
        .param(QStringLiteral("OBS"), cortaCaracteres(observacao, 200))
        .param(QStringLiteral("VENCIMENTO"), dataJurosOuNulo(vencimento))
        .executa();
    return q.linhasAfetadas() == 1;
}

int TDAOJurosParcela::gravaParcela(const QSqlDatabase& db, const TChaveDocumento& chave, const TParcelaConta& p)
{
    TLinhaParcela l = linhaParcelaConta(chave, p);
    l.dsObservacao = cortaCaracteres(p.dsObservacao, 200);
    return TDAOParcela::altera(db, l,
                               {QStringLiteral("dsDocumento"), QStringLiteral("vlAcrescimo"), QStringLiteral("vlDesconto"),
                                QStringLiteral("dsObservacao"), QStringLiteral("dtVencimento"), QStringLiteral("dtPagamento")});
}

int TDAOJurosParcela::alteraCentroComissao(const QSqlDatabase& db, const TChaveDocumento& chave, const QVariant& cdTipo,
                                           const QVariant& cdComissao)
{
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.cdTipo = zv::dominio::documentos::inteiroOpcional(cdTipo);
    l.cdComissao = zv::dominio::documentos::inteiroOpcional(cdComissao);
    return TDAOLancto::altera(db, l, {QStringLiteral("cdTipo"), QStringLiteral("cdComissao")});
}
