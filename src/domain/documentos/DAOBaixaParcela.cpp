#include "domain/documentos/DAOBaixaParcela.h"

#include "domain/documentos/ColunasDocumento.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/SaldoParcela.h"
#include "platform/db/Consulta.h"

namespace {

using zv::dominio::documentos::inteiroOpcional;
using zv::dominio::documentos::textoOpcional;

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
    TLinhaRecibo r;
    r.cdPessoa = cdPessoa;
    r.dtEmissao = dtEmissao;
    r.cdPessoa_1 = inteiroOpcional(cdFuncionario);
    r.vlValor = vlValor;
    r.dsObs = dsObs;
    return TDAORecibo::insere(db, r, TDAORecibo::ColunasRecibo());
}

void TDAOBaixaParcela::insereItemRecibo(const QSqlDatabase& db, const ItemRecibo& i)
{
    TLinhaIteRecibo l;
    l.nrRecibo = i.nrRecibo;
    l.dsLancamento = i.dsLancamento;
    l.dsDocumento = i.dsDocumento;
    l.vlPagamento = i.vlPagamento;
    l.dtEmissao_Doc = i.dtEmissaoDoc;
    l.dtVencimento_Doc = i.dtVencimentoDoc;
    l.vlAcrescimo = i.vlAcrescimo;
    l.vlDesconto = i.vlDesconto;
    l.vlValorParcela = i.vlValorParcela;
    TDAORecibo::insereItem(db, l, TDAORecibo::ColunasItem());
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
    TLinhaCaixa c;
    c.dsLancamento = l.dsLancamento;
    c.cdPessoa = l.cdPessoa;
    c.dsStatus = l.dsStatus;
    c.cdPessoa_1 = l.cdOperador;
    c.dtData = l.dtData;
    c.nrRecibo = l.nrRecibo;
    c.vlValor = l.vlValor;
    c.dsDeb_Cred = l.dsDebCred;
    c.dsExtenso = l.dsExtenso;
    c.dsCaixa = l.dsCaixa;
    c.dtEfetiva = l.dtEfetiva;
    c.cdTurno = inteiroOpcional(l.cdTurno);
    c.dsContaCredito = textoOpcional(l.dsContaCredito);
    c.dstPag = textoOpcional(l.dstPag);
    c.cdParticipante = inteiroOpcional(l.cdParticipante);
    TDAOCaixa::insere(db, c,
                      {TDAOCaixa::ColunasComuns() << QStringLiteral("nrRecibo") << QStringLiteral("dsContaCredito")
                                                  << QStringLiteral("dstPag") << QStringLiteral("cdParticipante")});
}

void TDAOBaixaParcela::estornaParcela(const QSqlDatabase& db, const ChaveParcela& c, zv::Currency desfazer)
{
    // What the receipt paid, never more than the instalment holds as paid now: taken in the
    // statement itself, so a value read before the transaction can never take it below zero.
    zv::db::executa(
        db,
        QStringLiteral("UPDATE Parcela SET vlAcrescimo = COALESCE(vlAcrescimo, 0) - COALESCE(vlAcrescimoBaixa, 0), "
                       "vlAmortizado = COALESCE(vlAmortizado, 0) - CASE WHEN COALESCE(vlAmortizado, 0) < CAST(:U AS NUMERIC) "
                       "THEN COALESCE(vlAmortizado, 0) ELSE CAST(:U2 AS NUMERIC) END, vlAcrescimoBaixa = 0, dtPagamento = NULL "
                       "WHERE dsLancamento = :L AND cdPessoa = :P AND dsDocumento = :D"),
        {{"U", desfazer.paraVariant()},
         {"U2", desfazer.paraVariant()},
         {"L", c.dsLancamento},
         {"P", c.cdPessoa},
         {"D", c.dsDocumento}});
}

bool TDAOBaixaParcela::reclamaRecibo(const QSqlDatabase& db, int nrRecibo)
{
    return zv::db::executa(db, QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = :R"), {{"R", nrRecibo}}) > 0;
}

zv::Currency TDAOBaixaParcela::devolveCreditoUsado(const QSqlDatabase& db, int cdPessoa, zv::Currency valor)
{
    struct Credito {
        QString dsLancamento, dsDocumento;
        zv::Currency gasto;
    };
    QList<Credito> creditos;
    {
        zv::db::Consulta q(db, QStringLiteral("SELECT dsLancamento, dsDocumento, vlAmortizado FROM Parcela WHERE cdPessoa = :P "
                                              "AND dsStatus = 'Y' AND COALESCE(vlAmortizado, 0) > 0 "
                                              "ORDER BY vlAmortizado DESC, dsLancamento, dsDocumento"));
        q.executa({{"P", cdPessoa}});
        while (q.proxima())
            creditos.append({q.valor(0).toString(), q.valor(1).toString(), zv::Currency::deVariant(q.valor(2))});
    }
    zv::db::Consulta u(db, QStringLiteral("UPDATE Parcela SET vlAmortizado = COALESCE(vlAmortizado, 0) - :V, dtPagamento = NULL "
                                          "WHERE cdPessoa = :P AND dsStatus = 'Y' AND dsLancamento = :L AND dsDocumento = :D"));
    for (const Credito& c : creditos) {
        if (!(valor > zv::Currency()))
            break;
        const zv::Currency devolvido = valor < c.gasto ? valor : c.gasto;
        u.executa({{"V", devolvido.paraVariant()}, {"P", cdPessoa}, {"L", c.dsLancamento}, {"D", c.dsDocumento}});
        valor -= devolvido;
    }
    return valor;
}

void TDAOBaixaParcela::excluiReciboECaixas(const QSqlDatabase& db, int nrRecibo)
{
    zv::db::executa(db, QStringLiteral("UPDATE Caixa SET dsExtenso = 'Vend Prazo', nrRecibo = NULL WHERE nrRecibo = :R "
                                       "AND dsDeb_Cred = 'C' AND COALESCE(dsCaixa, '') <> 'Recebimento de Contas'"),
                    {{"R", nrRecibo}});
    zv::db::executa(db, QStringLiteral("UPDATE Caixa SET dsExtenso = 'Compra Prazo', nrRecibo = NULL WHERE nrRecibo = :R "
                                       "AND dsDeb_Cred = 'D' AND COALESCE(dsCaixa, '') <> 'Pagamento de Contas'"),
                    {{"R", nrRecibo}});
    zv::db::executa(db, QStringLiteral("DELETE FROM Caixa WHERE nrRecibo = :R"), {{"R", nrRecibo}});
}
