/*
 * Works out late-payment interest and fines on receivable instalments and saves them. One path
 * lists a customer's open instalments, fills the increase column of the text rows and writes them
 * with salvaJuros, across several documents; the other works on the instalments of one document,
 * takes the overdue grid's amounts into them and writes with salvaJurosDocumento. Both
 * calculations go through acrescimoAtraso. Both saves keep one order: permission, checks on the
 * typed values, transaction, claim on the document by its stamp, instalment writes, commit. A
 * stale copy raises an error before the commit.
 */
#include "receivables/juros/CalculoJuros.h"

#include "domain/documentos/DAOJurosParcela.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/SaldoParcela.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "receivables/receber/DocumentoReceber.h"

#include <cmath>
#include <map>
#include <utility>

namespace zv::receber {

using namespace zv::contas;

namespace {

QString textoDinheiroJuros(const QVariant& v)
{
    return zv::Currency::deVariant(v).arredondaFormatado(2).formata(2);
}

// Rows may be shorter than the grid; a column past the end reads as empty text, so readers need
// not pad the row first.
QString celulaJuros(const QStringList& l, int c)
{
    return c < l.size() ? l[c] : QString();
}

// Tag 26 "A" without a message (the screens ask first, with the message).
bool podeAlterarReceber()
{
    return VerificaPermissao(QStringLiteral("26"), QStringLiteral("A"), false) == QLatin1String("S");
}

QString eventoJuros(int cdPessoa)
{
    return QStringLiteral("Calculo de juros contas a receber Cod: ") + QString::number(cdPessoa);
}

} // namespace

// Same order as the cells carregaParcelasJuros builds; a column moved here has to move there and
// in the j indexes too.
QStringList titulosJuros()
{
    return {QStringLiteral("Parc."),     QStringLiteral("Documento"),  QStringLiteral("Valor"),
            QStringLiteral("Amortizado"), QStringLiteral("Saldo"),     QStringLiteral("Vencimento"),
            QStringLiteral("Acréscimo"), QStringLiteral("Desconto"),   QStringLiteral("Lancto"),
            QStringLiteral("Atraso"),    QStringLiteral("Observação"), QStringLiteral("Status")};
}

// Lists one customer's instalments whose balance is above zero, without store credit (status Y) or
// documents that carry a cdConvenio. The period includes its first day and excludes its last.
QList<ParcelaJuros> carregaParcelasJuros(const QSqlDatabase& db, const FiltroJuros& f)
{
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("A"));
    QString sql = QStringLiteral(
        "SELECT A.nrParcelas, A.dsDocumento, A.vlValor, A.vlAmortizado, %1 AS Saldo, A.dtVencimento, A.vlAcrescimo,"
        " A.vlDesconto, A.dsLancamento, A.dsObservacao, L.dsStatus, COALESCE(L.nrVersao, 0)"
        " FROM Parcela A JOIN Lancto L ON L.cdPessoa = A.cdPessoa AND L.dsLancamento = A.dsLancamento"
        " AND L.dsStatus = A.dsStatus"
        " WHERE L.dsStatus <> 'Y' AND L.cdConvenio IS NULL AND A.cdPessoa = :PESSOA AND %1 > 0"
        " AND A.dtVencimento >= :INICIAL AND A.dtVencimento < :FINAL")
                      .arg(saldo);
    const QString lancamento = f.lancamento.trimmed();
    if (!lancamento.isEmpty())
        sql += QStringLiteral(" AND A.dsLancamento = :LANCAMENTO");
    sql += QStringLiteral(" ORDER BY A.dtVencimento NULLS FIRST, A.dsLancamento, A.nrParcelas NULLS FIRST");
    // Because the end is exclusive, pulling it back to dataInicio keeps instalments due on that
    // day or later off the list: with a final of 31/03 and a dataInicio of 10/03, the last due
    // date listed is 09/03.
    QDate final = f.final;
    if (f.dataInicio.isValid() && final > f.dataInicio)
        final = f.dataInicio;
    zv::db::Consulta q(db, sql);
    q.param(QStringLiteral("PESSOA"), f.cdPessoa).param(QStringLiteral("INICIAL"), f.inicial).param(QStringLiteral("FINAL"), final);
    if (!lancamento.isEmpty())
        q.param(QStringLiteral("LANCAMENTO"), lancamento);
    q.executa();
    QList<ParcelaJuros> r;
    while (q.proxima()) {
        ParcelaJuros p;
        p.nrParcela = q.valor(0).toInt();
        p.dsLancamento = q.valor(8).toString();
        p.dsStatus = q.valor(10).toString();
        p.saldo = zv::Currency::deVariant(q.valor(4));
        p.versao = q.valor(11).toLongLong();
        // Days late run from the due date to f.base: due 01/03 with base 11/03 gives 10, and a
        // base before the due date gives a negative number. With either date invalid the cell
        // shows 0.
        const QDate venc = zv::db::momentoDe(q.valor(5)).date();
        p.celulas = QStringList{QString::number(p.nrParcela),
                                q.valor(1).toString(),
                                textoDinheiroJuros(q.valor(2)),
                                textoDinheiroJuros(q.valor(3)),
                                textoDinheiroJuros(q.valor(4)),
                                venc.toString(QStringLiteral("dd/MM/yyyy")),
                                textoDinheiroJuros(q.valor(6)),
                                textoDinheiroJuros(q.valor(7)),
                                p.dsLancamento,
                                QString::number(venc.isValid() && f.base.isValid() ? venc.daysTo(f.base) : 0),
                                q.valor(9).toString(),
                                p.dsStatus};
        r << p;
    }
    return r;
}

// The fine is a percentage of the balance taken once, the interest a percentage per day without
// compounding; a rate of zero or less adds nothing. Balance 200.00, fine 2, daily rate 0.1 and 10
// days: 4.00 + 2.00 = 6.00. Only the sum is rounded, not the two parts.
zv::Currency acrescimoAtraso(zv::Currency saldo, double multa, double jurosDia, int dias)
{
    const double b = saldo.paraDouble();
    const double valorMulta = multa > 0 ? b * multa / 100 : 0;
    const double valorJuros = jurosDia > 0 ? b * (jurosDia * dias / 100) : 0;
    return zv::Currency::arredondaCasas(valorMulta + valorJuros, 2);
}

// Points are dropped as thousands separators and the comma becomes the decimal point: "1.234,5"
// gives 1234.5, while "2.5" gives 25. Text that is not a number, or not finite, counts as a rate
// of 0.
double taxaDigitada(const QString& texto)
{
    bool ok = false;
    const double v = QString(texto).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? v : 0;
}

// Replaces the increase cell instead of adding to it, so recalculating with other rates does not
// pile up. A row without a balance gets a zero increase. Rows are padded first because the cells
// are then reached by index. Answers the total of the increases.
zv::Currency calculaJurosMulta(QList<QStringList>& linhas, double multa, double jurosDia)
{
    zv::Currency soma;
    for (QStringList& l : linhas) {
        while (l.size() < kColunasJuros)
            l << QString();
        zv::Currency acrescimo;
        if (!l[jSaldo].trimmed().isEmpty())
            acrescimo = acrescimoAtraso(valorCelula(l[jSaldo]), multa, jurosDia, l[jAtraso].trimmed().toInt());
        l[jAcrescimo] = textoValor(acrescimo);
        soma += acrescimo;
    }
    return soma;
}

zv::Currency somaColuna(const QList<QStringList>& linhas, int coluna)
{
    zv::Currency soma;
    for (const QStringList& l : linhas)
        soma += valorCelula(celulaJuros(l, coluna)).arredondaFormatado(2);
    return soma;
}

// Rows and listed instalments are paired by position, so linhas must keep the order of listadas; a
// surplus on either side is ignored. The listed copy supplies the key and the old balance, the row
// only the increase, discount and note.
bool salvaJuros(const QSqlDatabase& db, const GravacaoJuros& g)
{
    if (!podeAlterarReceber())
        return false;
    // Before the transaction: no negative increase or discount, and no discount above what the
    // instalment comes to (its balance as listed, the discount it already had and the new increase).
    for (int i = 0; i < g.linhas.size() && i < g.listadas.size(); ++i) {
        const ParcelaJuros& p = g.listadas[i];
        const QString parcela = QStringLiteral(" da parcela %1 do lançamento %2").arg(p.nrParcela).arg(p.dsLancamento);
        const zv::Currency acrescimo = valorCelula(celulaJuros(g.linhas[i], jAcrescimo)).arredondaFormatado(2);
        const zv::Currency desconto = valorCelula(celulaJuros(g.linhas[i], jDesconto)).arredondaFormatado(2);
        zv::exigeDinheiro(acrescimo, QStringLiteral("Acréscimo") + parcela);
        zv::exigeDinheiro(desconto, QStringLiteral("Desconto") + parcela);
        // The listed balance already has the old discount taken off, so it is put back: balance
        // 100.00, old discount 5.00 and new increase 10.00 give 115.00, and a discount of exactly
        // 115.00 still passes.
        const zv::Currency devido = p.saldo + valorCelula(celulaJuros(p.celulas, jDesconto)) + acrescimo;
        if (desconto > devido)
            throw zv::Erro(QStringLiteral("O valor de \"Desconto%1\" (%2) não pode ser maior que o da parcela (%3).")
                               .arg(parcela, desconto.formata(2), devido.formata(2)));
    }
    zv::db::Transacao t(db);
    // The claims first, in key order (the documents' locks before the instalments' rows): each
    // document listed, still standing, not cancelled and of the stamp read with its instalments.
    std::map<std::pair<QString, QString>, qint64> documentos;
    // Several instalments of one document collapse into a single entry, and emplace keeps the
    // stamp of the first, so each document is claimed once.
    for (int i = 0; i < g.linhas.size() && i < g.listadas.size(); ++i)
        documentos.emplace(std::pair{g.listadas[i].dsLancamento, g.listadas[i].dsStatus}, g.listadas[i].versao);
    for (const auto& [chave, versao] : documentos)
        if (!TDAOLancto::reclamaCopia(db, {chave.first, g.cdPessoa, chave.second}, versao))
            throw ParcelaAlterada(QStringLiteral("O lançamento %1 foi alterado em outra estação depois de listado. Nada foi "
                                                 "gravado: confira as parcelas listadas novamente.")
                                      .arg(chave.first));
    for (int i = 0; i < g.linhas.size() && i < g.listadas.size(); ++i) {
        const QStringList& l = g.linhas[i];
        const ParcelaJuros& p = g.listadas[i];
        const zv::Currency acrescimo = valorCelula(celulaJuros(l, jAcrescimo)).arredondaFormatado(2);
        const zv::Currency desconto = valorCelula(celulaJuros(l, jDesconto)).arredondaFormatado(2);
        // The key is the listed one: the grid's launch, status and number cells are only shown.
        const TChaveDocumento chave{p.dsLancamento, g.cdPessoa, p.dsStatus};
        // A false answer for any instalment throws out of the loop before the commit, so one
        // changed instalment stops the whole save.
        if (!TDAOJurosParcela::acrescentaJuros(db, chave, p.nrParcela, p.saldo, acrescimo, desconto,
                                               celulaJuros(l, jObservacao), g.hoje))
            throw ParcelaAlterada(QStringLiteral("A parcela %1 do lançamento %2 foi alterada em outra estação depois de "
                                                 "listada. Nada foi gravado: confira as parcelas listadas novamente.")
                                      .arg(p.nrParcela)
                                      .arg(p.dsLancamento));
    }
    // After a lost COMMIT the instalments' balances tell whether it went through: each one moved
    // from the listed balance by the new increase and the change of discount.
    QList<std::pair<ParcelaJuros, zv::Currency>> saldos;
    for (int i = 0; i < g.linhas.size() && i < g.listadas.size(); ++i) {
        const ParcelaJuros& p = g.listadas[i];
        // Listed 100.00 with an old discount of 5.00, a new increase of 10.00 and a new discount
        // of 8.00 is expected to end at 107.00.
        saldos.append({p, p.saldo + valorCelula(celulaJuros(p.celulas, jDesconto))
                              + valorCelula(celulaJuros(g.linhas[i], jAcrescimo)).arredondaFormatado(2)
                              - valorCelula(celulaJuros(g.linhas[i], jDesconto)).arredondaFormatado(2)});
    }
    const int pessoa = g.cdPessoa;
    // Registered before confirma, the step whose outcome it may have to settle. The check holds
    // its own copies of the balances and the person, and queries the connection it is handed; a
    // missing instalment or a balance that differs at all answers false.
    zv::db::nomeiaDocumento(db, QStringLiteral("os juros das parcelas listadas"), [saldos, pessoa](const QSqlDatabase& nova) {
        for (const auto& [p, saldo] : saldos) {
            const QVariant v = zv::db::escalar(nova,
                                               QStringLiteral("SELECT %1 FROM Parcela WHERE dsLancamento = :L AND cdPessoa = :P "
                                                              "AND dsStatus = :S AND nrParcelas = :N")
                                                   .arg(zv::dominio::sqlSaldoParcela()),
                                               {{"L", p.dsLancamento}, {"P", pessoa}, {"S", p.dsStatus}, {"N", p.nrParcela}});
            if (!v.isValid() || zv::Currency::deVariant(v) != saldo)
                return false;
        }
        return true;
    });
    t.confirma();
    return true;
}

// VALOR takes the open balance, not the instalment's original value. Rows without an instalment
// number are left out.
zv::rel::Dados dadosSimulacao(const QList<QStringList>& linhas)
{
    zv::rel::Dados d(QStringList{QStringLiteral("DOCUMENTO"), QStringLiteral("LANCTO"), QStringLiteral("VENCIMENTO"),
                                 QStringLiteral("VALOR"), QStringLiteral("ACRESCIMO"), QStringLiteral("ATRASO")});
    for (const QStringList& l : linhas) {
        if (celulaJuros(l, jParcela).trimmed().isEmpty())
            continue;
        d.acrescenta({celulaJuros(l, jDocumento), celulaJuros(l, jLancto), dataCelula(celulaJuros(l, jVencimento)),
                      valorCelula(celulaJuros(l, jSaldo)).paraDouble(), valorCelula(celulaJuros(l, jAcrescimo)).paraDouble(),
                      celulaJuros(l, jAtraso).trimmed().toInt()});
    }
    return d;
}

// The rates come in the opposite order to acrescimoAtraso's, daily interest before the fine, and
// both are doubles, so a swap would still compile. A row without a balance keeps its cells as they
// are.
void calculaGradeAtraso(QList<QStringList>& linhas, double jurosDia, double multa)
{
    for (QStringList& l : linhas) {
        while (l.size() <= aCorrigido)
            l << QString();
        if (l[aSaldo].trimmed().isEmpty())
            continue;
        const zv::Currency saldo = valorCelula(l[aSaldo]);
        const zv::Currency jm = acrescimoAtraso(saldo, multa, jurosDia, l[aAtraso].trimmed().toInt());
        l[aJurosMulta] = textoValor(jm);
        // The corrected amount is written only when the other-fees cell has text: 6.00 of interest
        // and fine, 200.00 of balance and 1.50 of fees give 207.50.
        if (!l[aOutrasTaxas].trimmed().isEmpty())
            l[aCorrigido] = textoValor((jm + saldo + valorCelula(l[aOutrasTaxas])).arredondaFormatado(2));
    }
}

// Carries the overdue grid's amounts to the document's rows with the same instalment number,
// compared as trimmed text, and moves their due date to hoje. The amounts are added to the
// increase already there, so applying the same grid twice adds them twice.
void aplicaAtrasoNasParcelas(const QList<QStringList>& atraso, QList<LinhaParcela>& parcelas, const QDate& hoje)
{
    for (const QStringList& a : atraso) {
        const QString numero = celulaJuros(a, aParcela).trimmed();
        if (numero.isEmpty())
            continue;
        for (LinhaParcela& p : parcelas) {
            if (celulaJuros(p, cParcela).trimmed() != numero)
                continue;
            while (p.size() < kColunasParcela)
                p << QString();
            const zv::Currency novo = valorCelula(celulaJuros(a, aJurosMulta)) + valorCelula(celulaJuros(a, aOutrasTaxas)) +
                                      valorCelula(p[cAcrescimo]);
            p[cAcrescimo] = textoValor(novo.arredondaFormatado(2));
            p[cVencimento] = hoje.toString(QStringLiteral("dd/MM/yyyy"));
        }
    }
}

// Answers the index of the first row where received plus discount exceeds value plus increase, or
// -1 when there is none. Equality is valid, since that is a fully settled instalment.
int linhaValoresInvalidos(const QList<LinhaParcela>& linhas)
{
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaParcela& l = linhas[i];
        auto v = [&](int c) { return valorCelula(celulaJuros(l, c)).arredondaFormatado(2); };
        if (v(cValor) + v(cAcrescimo) < v(cAmortizado) + v(cDesconto))
            return i;
    }
    return -1;
}

bool salvaJurosDocumento(const QSqlDatabase& db, const JurosDocumento& d)
{
    if (!podeAlterarReceber())
        return false;
    const TChaveDocumento chave{d.dsLancamento, d.cdPessoa, d.dsStatus};
    // Before the transaction: no negative amount, and no row whose received amount and discount
    // pass its value and increase.
    for (const LinhaParcela& l : d.linhas) {
        auto v = [&](int c) { return valorCelula(celulaJuros(l, c)).arredondaFormatado(2); };
        const QString parcela = QStringLiteral(" da parcela %1").arg(celulaJuros(l, cParcela).trimmed());
        zv::exigeDinheiro(v(cAcrescimo), QStringLiteral("Acréscimo") + parcela);
        zv::exigeDinheiro(v(cDesconto), QStringLiteral("Desconto") + parcela);
    }
    if (const int i = linhaValoresInvalidos(d.linhas); i >= 0) {
        auto v = [&](int c) { return valorCelula(celulaJuros(d.linhas[i], c)).arredondaFormatado(2); };
        // The limit shown is what remains for a discount: value 100.00, increase 10.00 and
        // received 60.00 leave 50.00.
        throw zv::Erro(QStringLiteral("O valor de \"Desconto da parcela %1\" (%2) não pode ser maior que o da parcela (%3).")
                           .arg(celulaJuros(d.linhas[i], cParcela).trimmed(), v(cDesconto).formata(2),
                                (v(cValor) + v(cAcrescimo) - v(cAmortizado)).formata(2)));
    }
    // The received amount cannot be changed here: one that differs from the amount loaded is
    // refused. An instalment absent from recebidoCarregado skips this comparison.
    for (const LinhaParcela& l : d.linhas) {
        const int numero = celulaJuros(l, cParcela).trimmed().toInt();
        const zv::Currency recebido = valorCelula(celulaJuros(l, cAmortizado)).arredondaFormatado(2);
        const auto carregado = d.recebidoCarregado.constFind(numero);
        if (carregado != d.recebidoCarregado.cend() && *carregado != recebido)
            throw zv::Erro(mensagemRecebidoDigitado(numero, recebido, *carregado));
    }
    zv::db::Transacao t(db);
    // The claim, the first write: the document as loaded, still standing under its debtor, not
    // cancelled and of the stamp read with it (TDAOLancto::reclamaCopia); each instalment is then
    // written only while its amount received is the one loaded. A copy loaded before another
    // workstation changed, settled, cancelled or moved it is refused whole.
    if (!TDAOLancto::reclamaCopia(db, chave, d.versao))
        throw zv::Erro(mensagemDocumentoDesatualizado(d.dsLancamento));
    TDAOJurosParcela::alteraCentroComissao(db, chave, d.cdTipo, d.cdComissao);
    for (const LinhaParcela& l : d.linhas) {
        auto v = [&](int c) { return valorCelula(celulaJuros(l, c)).arredondaFormatado(2); };
        TParcelaConta p;
        p.nrParcela = celulaJuros(l, cParcela).trimmed().toInt();
        p.dsDocumento = celulaJuros(l, cDocumento);
        p.vlAcrescimo = v(cAcrescimo);
        p.vlDesconto = v(cDesconto);
        p.vlAmortizado = v(cAmortizado);
        p.dsObservacao = celulaJuros(l, cObservacao);
        p.dtVencimento = dataCelula(celulaJuros(l, cVencimento));
        // Value 100.00 and increase 10.00 against received 105.00 and discount 5.00 settle the
        // instalment, which then gets the typed payment date or, without a valid one, d.hoje. On
        // other rows the payment cell is not read.
        if (v(cValor) + v(cAcrescimo) == v(cAmortizado) + v(cDesconto)) {
            const QDate pago = dataCelula(celulaJuros(l, cPagamento));
            p.dtPagamento = pago.isValid() ? pago : d.hoje;
        }
        if (TDAOJurosParcela::gravaParcela(db, chave, p) != 1)
            throw zv::Erro(mensagemParcelaDesatualizada(p.nrParcela));
    }
    // The event is registered on the same connection and before the commit, and the result of
    // registra goes on to name this save.
    LogEventos::nomeiaDocumento(db, QStringLiteral("os juros do lançamento ") + d.dsLancamento,
                                LogEventos::registra(eventoJuros(d.cdPessoa), d.dsLancamento, {}, d.valorDocumento,
                                                     EstadoLogin().codigoUsuario(), QStringLiteral("3"), {}, db));
    t.confirma();
    return true;
}

} // namespace zv::receber
