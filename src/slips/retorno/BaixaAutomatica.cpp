/*
 * Settles one paid bank-return record at a time, turning it into receipt, cash and bank movement
 * entries. baixaBoleto claims the record's row, reads the customer's open instalments for the slip
 * number, compares their balances with the amount received, and then either writes the whole
 * settlement or marks the slip for settling by hand. Everything after the claim shares one
 * transaction, so the order matters: claim, read, write, mark, confirm. desmarcaRetorno reverses
 * the mark so that the slip can be claimed again, and ResumoBaixa words the totals of a pass.
 */
#include "slips/retorno/BaixaAutomatica.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"

using zv::db::Consulta;

namespace zv::boletos {

namespace {

// The width of the bank movement's document column (MovConta.dsCheque).
constexpr int TamanhoChequeMovimento = 10;

// One open instalment as read after the claim. lancamento, cdPessoa, documento and status together
// form the key that the TDAOBaixaParcela calls take.
struct ParcelaDoBoleto {
    QString lancamento;
    QString status;
    int cdPessoa = 0;
    // Null when the entry has no salesperson.
    QVariant vendedor;
    QString documento;
    QDate emissao;
    zv::Currency saldo;
    QDate vencimento;
};

// The customer's open receivable instalments carrying the slip number (compared without leading
// zeros, so slip 123 never takes slip 1234's instalments), oldest due date first.
QList<ParcelaDoBoleto> parcelasDoBoleto(const QSqlDatabase& db, int cdPessoa, const QString& nossoNumero)
{
    // Both sides go through numeroComparavel, so the comparison is made here on each row and not
    // in the SQL.
    const QString numero = numeroComparavel(nossoNumero);
    QList<ParcelaDoBoleto> lista;
    // The columns are read by position below (0 to 8), so a change to the SELECT list must be
    // followed in the q.valor calls. The order also decides which instalment comes first, and that
    // one supplies the receipt's person and salesperson and the cash row's key.
    Consulta q(db, QStringLiteral("SELECT L.dsLancamento, L.dsStatus, L.cdPessoa, L.cdComissao, P.dsDocumento, L.dtEmissao, ")
                       + zv::dominio::sqlSaldoParcela(QStringLiteral("P"))
                       + QStringLiteral(" AS Saldo, P.dtVencimento, P.dsBoleto FROM Lancto L INNER JOIN Parcela P "
                                        "ON L.dsLancamento = P.dsLancamento AND L.dsStatus = P.dsStatus AND L.cdPessoa = P.cdPessoa "
                                        "WHERE P.cdPessoa = :PESSOA AND P.dsBoleto IS NOT NULL AND P.dtPagamento IS NULL "
                                        "AND L.dsStatus <> 'A' ORDER BY P.dtVencimento NULLS FIRST, P.dsLancamento, P.dsDocumento"));
    q.executa({{"PESSOA", cdPessoa}});
    while (q.proxima()) {
        if (numeroComparavel(q.valor(8).toString()) != numero)
            continue;
        ParcelaDoBoleto p;
        p.lancamento = q.valor(0).toString();
        p.status = q.valor(1).toString();
        p.cdPessoa = q.valor(2).toInt();
        const QVariant vend = q.valor(3);
        // A blank text would become code 0 through toInt, so blank and NULL are both turned into a
        // null variant.
        p.vendedor = (vend.isNull() || vend.toString().trimmed().isEmpty()) ? QVariant() : QVariant(vend.toInt());
        p.documento = q.valor(4).toString();
        p.emissao = zv::db::momentoDe(q.valor(5)).date();
        p.saldo = zv::Currency::deVariant(q.valor(6));
        p.vencimento = zv::db::momentoDe(q.valor(7)).date();
        // Instalments with a zero or negative balance are left out. A slip that has only such
        // instalments gives an empty list, which baixaBoleto treats as nothing open.
        if (p.saldo > zv::Currency())
            lista << p;
    }
    return lista;
}

// Writes the outcome on the return rows: dsPago 1 with the amount when settled, 2 with a null
// amount when refused. COALESCE is there because an account bound as NULL would equal no row in
// SQL.
void marcaRetorno(const QSqlDatabase& db, const RegistroRetorno& reg, int dsPago, const QVariant& valorPago, const QDate& data)
{
    // partial key: every record of the slip of that account (its entry, its payment …).
    zv::db::executa(db,
                    QStringLiteral("UPDATE Retorno SET dsPago = :PAGO, vlValorPago = :VALOR, dtConfBaixaAuto = :DATA "
                                   "WHERE nossoNumero = :NUMERO AND dsContaCorrente = COALESCE(:CONTA, '')"),
                    {{"PAGO", dsPago}, {"VALOR", valorPago}, {"DATA", data}, {"NUMERO", reg.nossoNumero}, {"CONTA", reg.contaCorrente}});
}

// The interest shared in equal parts of two decimals, the remainder on the last part.
QList<zv::Currency> reparteJuros(zv::Currency juros, int partes)
{
    // Truncating every part but the last keeps the sum exactly equal to juros. For 10.00 in 3
    // parts: 3.33, 3.33, then 10.00 - 6.66 = 3.34. For 0.02 in 3 parts: 0.00, 0.00, 0.02. Zero
    // parts give an empty list, with no division.
    QList<zv::Currency> r;
    zv::Currency soma;
    for (int i = 0; i < partes; ++i) {
        const zv::Currency parte = i + 1 < partes ? (juros / std::int64_t(partes)).trunca(2) : juros - soma;
        soma += parte;
        r << parte;
    }
    return r;
}

} // namespace

// Judges the record as it was loaded. The claim in baixaBoleto tests dsPago again on the stored
// row.
bool aBaixar(const RegistroRetorno& r) { return r.dsPago == 0 && ocorrenciaPaga(r.ocorrencia); }

// Reports through the result and not by exception: a std::exception raised inside the transaction
// comes back as Falha with its text in motivo.
ResultadoBaixa baixaBoleto(const QSqlDatabase& db, const RegistroRetorno& reg, const ContextoBaixa& ctx)
{
    // The outcome starts as Falha, so the early return below only has to give the reason.
    ResultadoBaixa res;
    if (reg.cdPessoa <= 0 || numeroComparavel(reg.nossoNumero).isEmpty()) {
        res.motivo = QStringLiteral("Boleto sem cliente ou sem número.");
        return res;
    }
    try {
        zv::db::Transacao t(db);
        // The claim: the record's own row, only while it is neither settled nor refused. Another
        // workstation settling the same return meanwhile leaves nothing to do here.
        if (zv::db::executa(db,
                            QStringLiteral("UPDATE Retorno SET dsPago = 0 WHERE nossoNumero = :NUMERO AND ocorrencia = :OCORRENCIA "
                                           "AND dsContaCorrente = COALESCE(:CONTA, '') AND COALESCE(dsPago, 0) = 0"),
                            {{"NUMERO", reg.nossoNumero}, {"OCORRENCIA", reg.ocorrencia}, {"CONTA", reg.contaCorrente}})
            == 0) {
            // No row matched the claim. COALESCE in its condition lets a NULL dsPago count as
            // open, which is the state desmarcaRetorno leaves behind.
            res.desfecho = DesfechoBaixa::JaBaixado;
            res.motivo = QStringLiteral("O boleto %1 já foi baixado ou recusado em outra estação.").arg(reg.nossoNumero);
            return res;
        }
        const QList<ParcelaDoBoleto> parcelas = parcelasDoBoleto(db, reg.cdPessoa, reg.nossoNumero);
        zv::Currency somaSaldos;
        for (const ParcelaDoBoleto& p : parcelas)
            somaSaldos += p.saldo;
        // Nothing open for the slip, or the bank received less than is owed: kept for settling by hand.
        if (parcelas.isEmpty() || reg.valorDocumento < somaSaldos) {
            // The refusal has to be confirmed too, or the mark would be lost. Interest does not
            // count towards the comparison: with balances of 60.00 and 50.00, a valorDocumento of
            // 100.00 is refused even if 10.00 of interest came with it, while 110.00 goes on.
            marcaRetorno(db, reg, 2, QVariant(QMetaType(QMetaType::QString)), ctx.dtExecucao);
            t.confirma();
            res.desfecho = DesfechoBaixa::ErroNaBaixa;
            return res;
        }
        const zv::Currency pago = reg.valorDocumento + reg.valorJuros;
        // A record without a valid occurrence date is settled on the run date.
        const QDate dtPagamento = reg.dtOcorrencia.isValid() ? reg.dtOcorrencia : ctx.dtExecucao;
        const QList<zv::Currency> juros = reparteJuros(reg.valorJuros, int(parcelas.size()));
        // The list cannot be empty at this point, so first() is valid and the interest is shared
        // among at least one part.
        const ParcelaDoBoleto& primeira = parcelas.first();
        {
            // The keys of all the slip's instalments go in one call, before the loop below changes
            // any of them.
            QList<TDAOBaixaParcela::ChaveParcela> escritas;
            for (const ParcelaDoBoleto& p : parcelas)
                escritas.append({p.lancamento, p.cdPessoa, p.documento, p.status});
            TDAOBaixaParcela::carimbaDocumentos(db, escritas);
        }

        // One receipt covers the whole slip. It comes before the loop because its number goes into
        // each receipt item, the cash row and the bank movement.
        const int nrRecibo = TDAOBaixaParcela::insereRecibo(db, primeira.cdPessoa, dtPagamento, primeira.vendedor, pago,
                                                            QStringLiteral("Baixa Automatica"));
        const QString recibo = QString::number(nrRecibo);
        QString cortado;
        for (int i = 0; i < parcelas.size(); ++i) {
            const ParcelaDoBoleto& p = parcelas[i];
            const zv::Currency j = juros[i];
            const TDAOBaixaParcela::ChaveParcela chave{p.lancamento, p.cdPessoa, p.documento, p.status};
            // quita runs only if acrescenta succeeded, and takes the balance with the interest
            // already added: 60.00 with a share of 0.50 is settled as 60.50.
            const bool ok = TDAOBaixaParcela::acrescenta(db, chave, p.saldo, j)
                            && TDAOBaixaParcela::quita(db, chave, p.saldo + j, p.saldo + j, dtPagamento);
            // Throwing skips confirma, so the receipt and the instalments already handled in this
            // loop are not kept either.
            if (!ok)
                throw zv::Erro(QStringLiteral("A parcela %1 foi alterada por outra estação.").arg(p.documento));
            TDAOBaixaParcela::ItemRecibo item;
            item.nrRecibo = nrRecibo;
            item.dsLancamento = p.lancamento;
            item.dsDocumento = p.documento;
            item.vlPagamento = p.saldo + j;
            item.dtEmissaoDoc = p.emissao;
            // The due date sent by the bank takes precedence over the instalment's own.
            item.dtVencimentoDoc = reg.dtVencimento.isValid() ? reg.dtVencimento : p.vencimento;
            item.vlAcrescimo = j;
            item.vlValorParcela = p.saldo;
            item.cdPessoa = p.cdPessoa;
            item.dsStatus = p.status;
            TDAOBaixaParcela::insereItemRecibo(db, item);
            // The cash row, the bank movement and the mark carry the slip's total, so they are
            // written once, with the first instalment. Repeating them for each one would count the
            // amount several times.
            if (i == 0) {
                TDAOBaixaParcela::LinhaCaixa c;
                c.dsLancamento = p.lancamento;
                c.cdPessoa = p.cdPessoa;
                c.dsStatus = p.status;
                c.cdOperador = ctx.operador;
                c.dtData = ctx.dtExecucao;
                c.nrRecibo = nrRecibo;
                c.vlValor = pago;
                c.dsDebCred = QStringLiteral("C");
                c.dsExtenso = QStringLiteral("Dupl Banco");
                c.dsCaixa = QStringLiteral("Recebimento de Contas");
                c.dtEfetiva = zv::db::Relogio::agoraServidor(db);
                c.cdTurno = ctx.turno;
                TDAOBaixaParcela::insereCaixa(db, c);

                TDAOMovConta::Movimento m;
                m.nrConta = ctx.nrConta;
                m.dtdata = dtPagamento;
                m.dstipo = QStringLiteral("C");
                m.vlValor = pago;
                // The movement's document column holds 10 characters; a longer document is said in
                // the pass's summary (the receipt item above keeps it whole).
                m.dsCheque = p.documento.left(TamanhoChequeMovimento);
                if (p.documento.size() > TamanhoChequeMovimento)
                    cortado = p.documento;
                m.dsHistorico = QStringLiteral("Baixa Boleto Número: ") + reg.nossoNumero;
                m.nrRecibo = recibo;
                TDAOMovConta::insere(db, m);

                marcaRetorno(db, reg, 1, pago.paraVariant(), ctx.dtExecucao);
            }
            // Each instalment gets its own event, with its balance plus its interest share and not
            // the slip's total.
            LogEventos::nomeiaDocumento(
                db, QStringLiteral("a baixa do boleto ") + reg.nossoNumero,
                LogEventos::registra(QStringLiteral("Baixa Automática Boleto Cod: ") + QString::number(reg.cdPessoa),
                                     p.lancamento, p.documento, p.saldo + j, ctx.operador, QStringLiteral("4"), {}, db));
        }
        // The result is filled in only after the confirmation, so a failure there cannot be
        // reported as settled.
        t.confirma();
        res.desfecho = DesfechoBaixa::Baixado;
        res.documentoCortado = cortado;
        res.valorPago = pago;
        res.parcelas = int(parcelas.size());
        res.nrRecibo = recibo;
    } catch (const std::exception& e) {
        // Starts from a fresh result so that no half-filled field goes out with the failure.
        res = ResultadoBaixa{};
        res.motivo = zv::detalheDe(e);
    }
    return res;
}

// The second count adds refused and failed slips, and the optional lines then split it: 5 settled,
// 2 refused and 1 failed show as 5 and 3. Slips handled at another workstation stay out of both
// counts and have a line of their own.
QString ResumoBaixa::texto() const
{
    QString t = QStringLiteral("Baixa finalizada.\nBoletos baixados: %1\nBoletos não baixados: %2").arg(baixados).arg(erroNaBaixa + falhas);
    if (erroNaBaixa > 0)
        t += QStringLiteral("\nMarcados \"Erro na Baixa\" para baixa manual: %1").arg(erroNaBaixa);
    if (falhas > 0)
        t += QStringLiteral("\nCom problema na baixa (continuam a baixar): %1").arg(falhas);
    if (jaBaixados > 0)
        t += QStringLiteral("\nJá baixados ou recusados em outra estação: %1").arg(jaBaixados);
    if (!documentosCortados.isEmpty())
        t += QStringLiteral("\nDocumentos gravados no movimento bancário só com os %1 primeiros caracteres (o recibo guarda o "
                            "documento inteiro): %2")
                 .arg(TamanhoChequeMovimento)
                 .arg(documentosCortados.join(QStringLiteral(", ")));
    return t;
}

// Only the ends of the number are trimmed; leading zeros count here, unlike in the search for
// instalments. dsPago goes back to NULL, which the claim in baixaBoleto accepts as open.
int desmarcaRetorno(const QSqlDatabase& db, const QString& nossoNumero, int cdPessoa)
{
    // partial key: every record of the person's slip of that number, and those that found no customer
    // (another account's slip of the same number is another customer's).
    return zv::db::executa(db, QStringLiteral("UPDATE Retorno SET dsPago = NULL, vlValorPago = 0, dtConfBaixaAuto = NULL "
                                              "WHERE nossoNumero = :NUMERO AND (cdPessoa = :PESSOA OR cdPessoa IS NULL)"),
                           {{"NUMERO", nossoNumero.trimmed()}, {"PESSOA", cdPessoa}});
}

} // namespace zv::boletos
