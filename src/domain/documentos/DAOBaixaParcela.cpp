#include "domain/documentos/DAOBaixaParcela.h"

#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace {

QVariant nuloDaBaixa(QMetaType::Type t) { return QVariant(QMetaType(t)); }

QVariant dataOuNuloDaBaixa(const QDate& d) { return d.isValid() ? QVariant(d) : nuloDaBaixa(QMetaType::QDate); }

// The key of the instalment, still open with the balance the settlement read.
QString condicaoParcelaAberta()
{
    return QStringLiteral(" WHERE dsLancamento = :LANCAMENTO AND cdPessoa = :COD_PESSOA AND dsDocumento = :DOCUMENTO"
                          " AND dsStatus = :STATUS AND dtPagamento IS NULL AND %1 = CAST(:SALDO AS NUMERIC(19,4))")
        .arg(zv::dominio::sqlSaldoParcela());
}

// Binds the key and the balance read on a prepared update and answers whether it touched the one row.
bool atualizouAParcela(zv::db::Consulta& q, const TDAOBaixaParcela::ChaveParcela& c, zv::Currency saldo)
{
    q.param(QStringLiteral("LANCAMENTO"), c.dsLancamento)
        .param(QStringLiteral("COD_PESSOA"), c.cdPessoa)
        .param(QStringLiteral("DOCUMENTO"), c.dsDocumento)
        .param(QStringLiteral("STATUS"), c.dsStatus)
        .param(QStringLiteral("SALDO"), saldo.paraVariant())
        .executa();
    return q.linhasAfetadas() == 1;
}

} // namespace

int TDAOBaixaParcela::insereRecibo(const QSqlDatabase& db, int cdPessoa, const QDate& dtEmissao, const QVariant& cdFuncionario,
                                   zv::Currency vlValor, const QString& dsObs)
{
    return zv::db::escalar(db,
                           QStringLiteral("INSERT INTO Recibo (cdPessoa, dtEmissao, cdPessoa_1, vlValor, dsObs) "
                                          "VALUES (:COD_PESSOA, :DATA, :COD_FUNCIONARIO, :VALOR, :OBS) RETURNING nrRecibo"),
                           {{"COD_PESSOA", cdPessoa},
                            {"DATA", dtEmissao},
                            {"COD_FUNCIONARIO", cdFuncionario.isNull() ? nuloDaBaixa(QMetaType::Int) : cdFuncionario},
                            {"VALOR", vlValor.paraVariant()},
                            {"OBS", dsObs}})
        .toInt();
}

void TDAOBaixaParcela::insereItemRecibo(const QSqlDatabase& db, const ItemRecibo& i)
{
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento, dtEmissao_Doc, "
                                   "dtVencimento_Doc, vlAcrescimo, vlDesconto, vlValorParcela) VALUES (:N_RECIBO, :LANCAMENTO, "
                                   ":DOCUMENTO, :VALOR, :dtEmissao_Doc, :dtVencimento_Doc, :vlAcrescimo, :vlDesconto, :vlValorParcela)"),
                    {{"N_RECIBO", i.nrRecibo},
                     {"LANCAMENTO", i.dsLancamento},
                     {"DOCUMENTO", i.dsDocumento},
                     {"VALOR", i.vlPagamento.paraVariant()},
                     {"dtEmissao_Doc", dataOuNuloDaBaixa(i.dtEmissaoDoc)},
                     {"dtVencimento_Doc", dataOuNuloDaBaixa(i.dtVencimentoDoc)},
                     {"vlAcrescimo", i.vlAcrescimo.paraVariant()},
                     {"vlDesconto", i.vlDesconto.paraVariant()},
                     {"vlValorParcela", i.vlValorParcela.paraVariant()}});
}

bool TDAOBaixaParcela::acrescenta(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency acrescimo)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) + :VL, "
                                          "vlAcrescimoBaixa = :VLACRESCIMOBAIXA") + condicaoParcelaAberta());
    q.param(QStringLiteral("VL"), acrescimo.paraVariant()).param(QStringLiteral("VLACRESCIMOBAIXA"), acrescimo.paraVariant());
    return atualizouAParcela(q, c, saldoLido);
}

bool TDAOBaixaParcela::quita(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency amortizado,
                             const QDate& dtPagamento, const QVariant& desconto, const QString& observacao)
{
    QString sql = QStringLiteral("UPDATE Parcela SET dtPagamento = :PAGAMENTO, "
                                 "vlAmortizado = COALESCE(vlAmortizado, 0) + :valor_amortizado");
    if (!desconto.isNull())
        sql += QStringLiteral(", vlDesconto = :DESCONTO, dsObservacao = SUBSTR(COALESCE(dsObservacao, '') || :OBS, 1, 500)");
    zv::db::Consulta q(db, sql + condicaoParcelaAberta());
    q.param(QStringLiteral("PAGAMENTO"), dtPagamento).param(QStringLiteral("valor_amortizado"), amortizado.paraVariant());
    if (!desconto.isNull())
        q.param(QStringLiteral("DESCONTO"), desconto).param(QStringLiteral("OBS"), observacao);
    return atualizouAParcela(q, c, saldoLido);
}

bool TDAOBaixaParcela::amortiza(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency saldoLido, zv::Currency amortizado)
{
    zv::db::Consulta q(db, QStringLiteral("UPDATE Parcela SET vlAmortizado = COALESCE(vlAmortizado, 0) + :valor_amortizado") +
                               condicaoParcelaAberta());
    q.param(QStringLiteral("valor_amortizado"), amortizado.paraVariant());
    return atualizouAParcela(q, c, saldoLido);
}

void TDAOBaixaParcela::insereCaixa(const QSqlDatabase& db, const LinhaCaixa& l)
{
    zv::db::executa(db,
                    QStringLiteral("INSERT INTO Caixa (dsLancamento, cdPessoa, dsStatus, cdPessoa_1, dtData, nrRecibo, vlValor, "
                                   "dsDeb_Cred, dsExtenso, dsCaixa, dtEfetiva, cdTurno, dsContaCredito, dstPag, cdParticipante) "
                                   "VALUES (:LANCAMENTO, :COD_PESSOA, :STATUS, :OPERADOR, :DATA, :RECIBO, :VALOR, :DEBCRED, "
                                   ":EXTENSO, :CAIXA, :EFETIVA, :TURNO, :CONTA, :TPAG, :PARTICIPANTE)"),
                    {{"LANCAMENTO", l.dsLancamento},
                     {"COD_PESSOA", l.cdPessoa},
                     {"STATUS", l.dsStatus},
                     {"OPERADOR", l.cdOperador},
                     {"DATA", l.dtData},
                     {"RECIBO", l.nrRecibo},
                     {"VALOR", l.vlValor.paraVariant()},
                     {"DEBCRED", l.dsDebCred},
                     {"EXTENSO", l.dsExtenso},
                     {"CAIXA", l.dsCaixa},
                     {"EFETIVA", l.dtEfetiva},
                     {"TURNO", l.cdTurno.isNull() ? nuloDaBaixa(QMetaType::Int) : l.cdTurno},
                     {"CONTA", l.dsContaCredito.isNull() ? nuloDaBaixa(QMetaType::QString) : l.dsContaCredito},
                     {"TPAG", l.dstPag.isNull() ? nuloDaBaixa(QMetaType::QString) : l.dstPag},
                     {"PARTICIPANTE", l.cdParticipante.isNull() ? nuloDaBaixa(QMetaType::Int) : l.cdParticipante}});
}
