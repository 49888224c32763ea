/*
 * Lists open instalments and settles the chosen ones. carregaParcelas and parcelasDoLancamento
 * read rows through one shared SELECT, the list helpers turn them into column text, and
 * reseleciona decides which rows a typed amount covers. efetuaBaixa takes those rows, spreads any
 * discount, checks the sums with verificaBaixa before opening its transaction, then writes stamps,
 * receipt, instalments, cash rows, credit use and bank movement under one commit. The count cont
 * ties the two halves together: 1 means a single instalment is paid in part, any other value means
 * the ticked ones are settled whole.
 */
#include "receivables/baixa/BaixaParcelas.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/SaldoParcela.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Transacao.h"

#include <algorithm>

namespace zv::receber {

namespace {

// An invalid date, as from a row without a due date, becomes empty text, so the column holds
// nothing but padding.
QString dataLinhaBaixa(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QString valorLinhaBaixa(zv::Currency v) { return v.formata(2); }

// Payables list every kind a creditor's document takes.
const QStringList StatusPagarBaixa{QStringLiteral("Y"), QStringLiteral("C"), QStringLiteral("2"),
                              QStringLiteral("P"), QStringLiteral("A"), QStringLiteral("D")};

// The conditions of the list after "WHERE" (the launch filter aside); values bound by `vincula`.
QString condicoesListaBaixa(const FiltroBaixa& f)
{
    // The balance expression is built for alias P, the name selecaoListaBaixa gives Parcela;
    // renaming the alias there means changing it here too.
    const QString saldo = zv::dominio::sqlSaldoParcela(QStringLiteral("P"));
    QString w;
    if (!f.receber) {
        // The "st" markers are generated from the size of StatusPagarBaixa, and leLinhasBaixa
        // binds the same list under the same prefix. Both sides must keep using that one list.
        w = QStringLiteral(" P.cdPessoa = :CODIGO AND P.dtPagamento IS NULL AND L.dsCancelado IS NULL AND L.dsStatus %1 AND %2 > 0")
                .arg(zv::db::marcasIn(QStringLiteral("st"), StatusPagarBaixa.size()), saldo);
    } else if (f.cartao) {
        // Here :CODIGO is compared with the card, not the person, so the rows can belong to
        // different people. That is why each LinhaBaixa carries its own cdPessoa.
        w = QStringLiteral(" L.cdConvenio = :CODIGO AND P.dtPagamento IS NULL AND L.dsCancelado IS NULL"
                           " AND L.dsStatus IN ('F', 'X', 'E', 'B')");
    } else {
        // Documents owed by a card are kept out of a person's list by the cdConvenio test; they
        // appear in the card branch above.
        w = QStringLiteral(" P.cdPessoa = :CODIGO AND P.dtPagamento IS NULL AND L.cdConvenio IS NULL AND L.dsCancelado IS NULL");
    }
    // Credits ("Y") are settled apart, payables as receivables.
    w += f.credito ? QStringLiteral(" AND L.dsStatus = 'Y'") : QStringLiteral(" AND L.dsStatus <> 'Y'");
    return w;
}

QString selecaoListaBaixa()
{
    // The text ends in WHERE and the conditions begin with a space, so the two functions are meant
    // to be concatenated. Column order is a contract with leLinhasBaixa, which reads by index: a
    // new column belongs at the end, or the indexes there must move.
    return QStringLiteral("SELECT P.dsLancamento, P.dsDocumento, P.dtVencimento, %1 AS Saldo, L.dtEmissao, L.cdComissao,"
                          " L.dsStatus, P.vlValor, P.vlAcrescimo, P.vlDesconto, P.cdPessoa FROM Parcela P"
                          " INNER JOIN Lancto L ON L.dsLancamento = P.dsLancamento AND L.cdPessoa = P.cdPessoa"
                          " AND L.dsStatus = P.dsStatus WHERE")
        .arg(zv::dominio::sqlSaldoParcela(QStringLiteral("P")));
}

QList<LinhaBaixa> leLinhasBaixa(zv::db::Consulta& q, const FiltroBaixa& f)
{
    // Binds what condicoesListaBaixa introduced; the callers bind the parameters of the clauses
    // they append themselves before calling here, since the query is executed in this function.
    q.param(QStringLiteral("CODIGO"), f.cdPessoa);
    if (!f.receber)
        q.paramLista(QStringLiteral("st"), StatusPagarBaixa);
    q.executa();
    QList<LinhaBaixa> r;
    auto dinheiro = [&](int i) { return zv::Currency::deVariant(q.valor(i)); };
    while (q.proxima()) {
        LinhaBaixa l;
        l.lancamento = q.valor(0).toString();
        l.documento = q.valor(1).toString();
        l.vencimento = zv::db::momentoDe(q.valor(2)).date();
        l.saldo = dinheiro(3);
        l.emissao = zv::db::momentoDe(q.valor(4)).date();
        l.vendedor = texto(q.valor(5)).trimmed();
        l.status = q.valor(6).toString();
        l.valor = dinheiro(7);
        l.acrescimo = dinheiro(8);
        l.desconto = dinheiro(9);
        l.cdPessoa = q.valor(10).toInt();
        r.append(l);
    }
    return r;
}

} // namespace

namespace {

const std::array<QString, 10> TitulosBaixa{QStringLiteral("Lançamento"), QStringLiteral("Documento"),
                                           QStringLiteral("Vencimento"), QStringLiteral("Saldo"),
                                           QStringLiteral("Emissão"),    QStringLiteral("Vend"),
                                           QStringLiteral("Stat"),       QStringLiteral("Valor"),
                                           QStringLiteral("Acréscimo"),  QStringLiteral("Desconto")};
// These are lower bounds that largurasLista widens by the captions first. "Vend" has 4 characters
// and stays at 5, while "Stat" raises its minimum of 1 to 4.
constexpr LargurasBaixa LargurasMinimasBaixa{10, 10, 10, 10, 10, 5, 1, 10, 10, 10};

// The order of these fields must match TitulosBaixa and LargurasMinimasBaixa, because the three
// are walked with the same index.
std::array<QString, 10> camposLinha(const LinhaBaixa& l)
{
    return {l.lancamento,           l.documento,       dataLinhaBaixa(l.vencimento), valorLinhaBaixa(l.saldo),
            dataLinhaBaixa(l.emissao), l.vendedor,      l.status,                     valorLinhaBaixa(l.valor),
            valorLinhaBaixa(l.acrescimo), valorLinhaBaixa(l.desconto)};
}

} // namespace

LargurasBaixa largurasLista(const QList<LinhaBaixa>& linhas)
{
    LargurasBaixa w = LargurasMinimasBaixa;
    for (std::size_t c = 0; c < w.size(); ++c)
        w[c] = std::max(w[c], int(TitulosBaixa[c].size()));
    // The longest value in any row wins, so widths hold for this list alone and must be computed
    // again when the rows change. A 13-character document number widens a column of 10 to 13.
    for (const LinhaBaixa& l : linhas) {
        const auto campos = camposLinha(l);
        for (std::size_t c = 0; c < w.size(); ++c)
            w[c] = std::max(w[c], int(campos[c].size()));
    }
    return w;
}

QString textoLinha(const LinhaBaixa& l, const LargurasBaixa& larguras)
{
    const auto campos = camposLinha(l);
    QStringList r;
    for (std::size_t c = 0; c < campos.size(); ++c)
        r << CompletaDireita(campos[c], larguras[c]);
    return r.join(QStringLiteral(" |"));
}

QString cabecalhoLista(const LargurasBaixa& larguras)
{
    // The separator " |" of the lines is two characters wide: each caption starts over its column.
    QStringList r;
    for (std::size_t c = 0; c < TitulosBaixa.size(); ++c)
        r << CompletaDireita(TitulosBaixa[c], larguras[c]);
    return r.join(QStringLiteral("  ")).trimmed();
}

QList<LinhaBaixa> carregaParcelas(const QSqlDatabase& db, const FiltroBaixa& f)
{
    // Clauses are appended under the same flags that guard the binding below, so a marker and its
    // value come and go together. With the due date filter on, rows without a due date drop out,
    // as BETWEEN is not true for NULL.
    QString sql = selecaoListaBaixa() + condicoesListaBaixa(f);
    if (f.somenteLancamento)
        sql += QStringLiteral(" AND L.dsLancamento = :LANCAMENTO");
    if (f.filtraVencimento)
        sql += QStringLiteral(" AND P.dtVencimento BETWEEN :DT1 AND :DT2");
    // Launch and document close both orderings, which keeps rows with equal dates in a stable
    // order. That matters because reseleciona covers instalments from the top of the list down.
    sql += f.ordemEmissao ? QStringLiteral(" ORDER BY P.dtVencimento NULLS FIRST, L.dtEmissao NULLS FIRST, P.dsLancamento, P.dsDocumento")
                          : QStringLiteral(" ORDER BY P.dtVencimento NULLS FIRST, P.dsLancamento, P.dsDocumento");
    zv::db::Consulta q(db, sql);
    if (f.somenteLancamento)
        q.param(QStringLiteral("LANCAMENTO"), f.dsLancamento);
    if (f.filtraVencimento)
        q.param(QStringLiteral("DT1"), f.vencimentoInicial).param(QStringLiteral("DT2"), f.vencimentoFinal);
    return leLinhasBaixa(q, f);
}

QList<LinhaBaixa> parcelasDoLancamento(const QSqlDatabase& db, const FiltroBaixa& f, const QString& lancamento,
                                       const QDate& dtBaixa)
{
    zv::db::Consulta q(db, selecaoListaBaixa() + condicoesListaBaixa(f) +
                               QStringLiteral(" AND L.dsLancamento = :LANCTO AND P.dtVencimento <= :DT_VENCIMENTO"
                                              " ORDER BY P.dtVencimento NULLS FIRST, P.dsDocumento"));
    // The horizon is 1000 days past the settlement date, so later instalments stay out, and so do
    // those without a due date, since NULL fails the comparison. The launch and due date filters
    // held in f are not applied here.
    q.param(QStringLiteral("LANCTO"), lancamento).param(QStringLiteral("DT_VENCIMENTO"), dtBaixa.addDays(1000));
    return leLinhasBaixa(q, f);
}

QString limpaNumeroLancamento(const QString& texto)
{
    // The cut to 20 characters comes before the separators are removed, so they count towards the
    // limit. For example "12.345-6/7" becomes "1234567".
    QString r = texto.left(20);
    for (const char* c : {".", ",", "-", "/", "\\"})
        r = RemoveTexto(r, QString::fromLatin1(c));
    return r;
}

zv::Currency creditoDisponivel(int cdPessoa)
{
    // A reading for display or early checks. The binding test is repeated in consomeCreditoBaixa,
    // inside the transaction and under the credit lock.
    return TCreditoFornecedor::saldo(cdPessoa);
}

QStringList linhasBancos(const QSqlDatabase& db)
{
    // Grouping folds several active accounts of one bank and branch into a single line. The field
    // order, bank code, name, branch, is what linhasContas relies on when it takes fields 1 and 3
    // back out of the line.
    zv::db::Consulta q(db, QStringLiteral("SELECT B.cdBanco, B.nmBanco, C.nrAgencia FROM Banco B"
                                          " INNER JOIN Conta C ON B.cdBanco = C.cdBanco WHERE C.ativo = 1"
                                          " GROUP BY B.cdBanco, B.nmBanco, C.nrAgencia ORDER BY zv_ordem(B.nmBanco), B.cdBanco, C.nrAgencia NULLS FIRST"));
    q.executa();
    QStringList r;
    while (q.proxima())
        r << QStringList{texto(q.valor(0)), texto(q.valor(1)), texto(q.valor(2))}.join(QStringLiteral(" | "));
    return r;
}

QStringList linhasContas(const QSqlDatabase& db, const QString& linhaBanco, const FormatoLinhaConta& formato)
{
    // The branch condition and its parameter depend on the same flag; without daAgencia the
    // accounts of all the bank's branches are listed.
    const QString agencia = formato.daAgencia ? QStringLiteral(" AND nrAgencia = :AGENCIA") : QString();
    zv::db::Consulta q(db, QStringLiteral("SELECT nrConta, cdConta, nmConta, dsContaCredito FROM Conta"
                                          " WHERE cdBanco = :BANCO%1 AND ativo = 1 ORDER BY nrConta, cdConta")
                               .arg(agencia));
    q.param(QStringLiteral("BANCO"), PegaCampo(linhaBanco, QStringLiteral("|"), 1).toInt());
    if (formato.daAgencia)
        q.param(QStringLiteral("AGENCIA"), PegaCampo(linhaBanco, QStringLiteral("|"), 3).toInt());
    q.executa();
    QStringList r;
    while (q.proxima()) {
        const QVariant nome = q.valor(2);
        // A NULL name gets the placeholder in either format, a blank one only when
        // semNomeSeEmBranco asks for it.
        const bool semNome = nome.isNull() || (formato.semNomeSeEmBranco && nome.toString().trimmed().isEmpty());
        QStringList campos{texto(q.valor(0))};
        // The optional fields shift the positions: with both flags on, the line is number, code,
        // name, credit account; without comCodigo the name moves up to second place. Whoever
        // splits the line must know the format it was built with.
        if (formato.comCodigo)
            campos << texto(q.valor(1));
        campos << (semNome ? QStringLiteral("Nenhuma descrição encontrada") : nome.toString());
        if (formato.comContaCredito)
            campos << texto(q.valor(3));
        r << campos.join(QStringLiteral(" | "));
    }
    return r;
}

QVariant pessoaFilial(const QSqlDatabase& db)
{
    // The ordering makes the answer repeatable when there are several branches: the lowest person
    // code comes first.
    return zv::db::escalar(db, QStringLiteral("SELECT cdPessoa FROM Filial ORDER BY cdPessoa"));
}

// Decides which rows the amount b covers. One ticked row with a larger balance stays ticked for a
// partial payment, with cont 1 and soma zero; otherwise the old ticks are dropped and rows are
// ticked from the top while they fit. With one tick on a balance of 100.00, b = 40.00 keeps it,
// while b = 100.00 goes to the second rule, since the amount no longer pays just a part.
Reselecao reseleciona(const QList<LinhaBaixa>& linhas, const QList<bool>& marcadas, zv::Currency b)
{
    Reselecao r;
    r.marcadas = QList<bool>(linhas.size(), false);
    // The double bound tolerates a tick list shorter or longer than the rows. parcSel ends on the
    // last ticked row, which is the only one when cont is 1.
    for (int i = 0; i < marcadas.size() && i < linhas.size(); ++i)
        if (marcadas[i]) {
            ++r.cont;
            r.parcSel = i;
        }
    if (r.cont == 1 && b >= zv::Currency()) {
        const zv::Currency saldo = linhas[r.parcSel].saldo;
        if (b < saldo) {
            // The amount pays part of the one ticked instalment.
            r.marcadas[r.parcSel] = true;
            return r;
        }
        r.cont = 0;
        r.parcSel = 0;
    }
    r.cont = 0;
    r.parcSel = 0;
    for (int i = 0; i < linhas.size(); ++i) {
        // Stops at the first row that does not fit instead of trying smaller ones further down, so
        // the list order is respected. Balances 100, 50, 80 and b = 160 tick the first two, with
        // soma 150; the remaining 10 is left for efetuaBaixa to place on the third.
        if (r.soma + linhas[i].saldo > b)
            break;
        r.soma += linhas[i].saldo;
        r.marcadas[i] = true;
    }
    return r;
}

zv::Currency MeiosBaixa::soma() const
{
    // verificaBaixa compares this sum with the amount plus the addition. A new means of payment
    // has to be added here, in the sign checks there and in the cash rows of efetuaBaixa, or money
    // would be accepted without a record or refused.
    return dinheiro + chequeVista + chequePrazo + deposito + credito + cartao + boleto + transferencia + pix;
}

// Splits the discount, total balances less valorSelecao, in proportion to each balance. The result
// has one entry per balance, so callers can index both lists together.
QList<zv::Currency> repartoDesconto(const QList<zv::Currency>& saldos, zv::Currency valorSelecao)
{
    zv::Currency total;
    for (const zv::Currency& s : saldos)
        total += s;
    QList<zv::Currency> r;
    // Avoids dividing by a zero total and still returns a list of matching length, filled with
    // zeros.
    if (saldos.isEmpty() || total.ehZero())
        return QList<zv::Currency>(saldos.size());
    const zv::Currency desconto = total - valorSelecao;
    zv::Currency dado;
    for (int i = 0; i < saldos.size(); ++i) {
        // Shares are rounded to cents and the last one takes what is left, so they add up exactly
        // to the discount. Three balances of 10.00 settled for 20.00 give 3.33, 3.33 and 3.34;
        // rounding the last one too would lose a cent.
        const zv::Currency d = i + 1 == saldos.size()
                                   ? desconto - dado
                                   : zv::Currency::arredondaCasas(saldos[i].paraDouble() * desconto.paraDouble() / total.paraDouble(), 2);
        dado += d;
        r.append(d);
    }
    return r;
}

namespace {

QString conflitoBaixa(const LinhaBaixa& l)
{
    return QStringLiteral("A parcela %1 do lançamento %2 foi alterada em outra estação depois de listada. "
                          "Nada foi gravado: feche a baixa e liste as parcelas novamente.")
        .arg(l.documento, l.lancamento);
}

void exigeParcelaIntacta(bool ok, const LinhaBaixa& l)
{
    // The flag is the answer of a write that was given the balance the list showed. A refusal
    // means the row no longer matches, and throwing here leaves the settlement before its commit.
    if (!ok)
        throw zv::Erro(conflitoBaixa(l));
}

TDAOBaixaParcela::ChaveParcela chaveParcelaBaixa(const LinhaBaixa& l)
{
    // Uses the row's own person, not the one the settlement was opened for, since the two can
    // differ in a card's list.
    return {l.lancamento, l.cdPessoa, l.documento, l.status};
}

// Spends `valor` of the person's credit, oldest credit first, under the lock every spending of it
// takes (after the settled instalments, in the stated lock order), through a receipt of its own
// whose lines name the credit instalments spent, as a sale's credit receipt does; the settlement's
// receipt `recibo` names it, so its cancellation gives back exactly those.
void consomeCreditoBaixa(const QSqlDatabase& db, int cdPessoa, zv::Currency valor, const QDate& dtBaixa, int operador,
                         int recibo)
{
    // The lock must precede the balance reading: otherwise two stations could both see the same
    // credit as available and both spend it.
    TDAOParcela::travaCredito(db, cdPessoa);
    if (TCreditoFornecedor::saldo(db, cdPessoa) < valor)
        throw zv::Erro(QStringLiteral("O valor do crédito digitado é maior que o disponível!"));
    TDAORecibo::ligaReciboCredito(db, recibo, TCreditoFornecedor::baixa(db, cdPessoa, valor, operador, dtBaixa));
}

} // namespace

// Checks the request before anything is written and returns the part of the amount beyond the
// selection. descontos must be as long as saldos. With balances 100 and 50, a selection of 150 and
// 180 typed, the result is 30; with an addition of 5, the means of payment must total 185.
zv::Currency verificaBaixa(const PedidoEfetivacao& p, const QList<zv::Currency>& saldos, const QList<zv::Currency>& descontos)
{
    using zv::Sinal;
    zv::exigeDinheiro(p.valorBaixa, QStringLiteral("Valor da baixa"), Sinal::Positivo);
    zv::exigeDinheiro(p.acrescimo, QStringLiteral("Acréscimo"), Sinal::NaoNegativo);
    zv::exigeDinheiro(p.valorSelecao, QStringLiteral("Valor seleção"), Sinal::NaoNegativo);
    const MeiosBaixa& m = p.meios;
    const std::pair<const char*, zv::Currency> meios[] = {
        {"Dinheiro", m.dinheiro},   {"Cheque à vista", m.chequeVista}, {"Cheque a prazo", m.chequePrazo},
        {"Depósito", m.deposito},   {"Crédito", m.credito},            {"Cartão", m.cartao},
        {"Boleto", m.boleto},       {"Transferência", m.transferencia}, {"PIX", m.pix},
    };
    for (const auto& [campo, valor] : meios)
        zv::exigeDinheiro(valor, QString::fromUtf8(campo), Sinal::NaoNegativo);
    // The amount typed pays the selection and, beyond it, part of one more instalment: it is never
    // below the selection.
    if (p.valorBaixa < p.valorSelecao)
        throw zv::Erro(QStringLiteral("O valor da baixa (R$ %1) é menor que o valor da seleção (R$ %2). Nada foi gravado.")
                           .arg(p.valorBaixa.formata(2), p.valorSelecao.formata(2)));
    const zv::Currency parcial = p.valorBaixa - p.valorSelecao;
    // What the instalments receive adds up to the amount typed, and the means of payment to it plus
    // the addition.
    zv::Currency recebido = parcial;
    // With cont 1 the ticked balance is not settled whole, so only the partial amount counts as
    // received. The sum check below then passes only if valorSelecao is practically zero, which
    // agrees with the zero soma reseleciona returns in that case.
    if (p.cont != 1)
        for (qsizetype k = 0; k < saldos.size(); ++k)
            recebido += saldos[k] - descontos[k];
    // Also catches a selection value below the ticked balances outside discount mode: balances of
    // 150 with 140 as both selection and amount give 150 received against 140, and the settlement
    // is refused.
    zv::exigeSoma(recebido, p.valorBaixa, QStringLiteral("Valor recebido pelas parcelas"), QStringLiteral("Valor da baixa"), zv::MeioCentavo);
    zv::exigeSoma(m.soma(), p.valorBaixa + p.acrescimo, QStringLiteral("Meios de pagamento"),
                  QStringLiteral("Valor da baixa mais o acréscimo"), zv::MeioCentavo);
    return parcial;
}

ResultadoEfetivacao efetuaBaixa(const QSqlDatabase& db, const PedidoEfetivacao& p)
{
    ResultadoEfetivacao r;
    const zv::Currency zero;
    const QString opcao = p.receber ? QStringLiteral("3") : QStringLiteral("4");
    const QString evento = (p.receber ? QStringLiteral("Baixa contas a Receber. Cod: ") : QStringLiteral("Baixa contas a Pagar. Cod: ")) +
                           QString::number(p.cdPessoa);
    int recibo = 0;
    int registro = 0; // an event row of the transaction: its presence tells a lost COMMIT's outcome
    // Starts as true when there is no addition, which turns aplicaAcrescimo into a no-op.
    bool acrescimoAplicado = !(p.acrescimo > zero);
    int ultima = -1;

    QList<int> marcadas;
    QList<zv::Currency> saldos;
    for (int i = 0; i < p.linhas.size(); ++i)
        if (i < p.marcadas.size() && p.marcadas[i]) {
            marcadas.append(i);
            saldos.append(p.linhas[i].saldo);
            r.totalSelecao += p.linhas[i].saldo;
        }
    // Outside discount mode this is a list of zeros of the same length, so descontos[k] can be
    // read in either mode.
    const QList<zv::Currency> descontos = p.modoDesconto ? repartoDesconto(saldos, p.valorSelecao) : QList<zv::Currency>(saldos.size());
    const zv::Currency parcial = verificaBaixa(p, saldos, descontos);
    // The instalment that takes the amount beyond the selection: the first one not settled whole.
    int alvo = -1;
    if (parcial > zero)
        for (int i = 0; i < p.linhas.size() && alvo < 0; ++i) {
            const bool marcada = i < p.marcadas.size() && p.marcadas[i];
            // With cont 1 the target is the first ticked row; otherwise it is the first unticked
            // one. If rows 1 and 2 are ticked and 30 is left over, row 3 takes it.
            if (marcada == (p.cont == 1))
                alvo = i;
        }

    zv::db::Transacao t(db);
    {
        QList<TDAOBaixaParcela::ChaveParcela> escritas;
        // The list mirrors exactly what is written further down: whole settlements when cont is
        // not 1, plus the target if there is one. Stamping them marks the documents as changed, so
        // a copy loaded earlier elsewhere is recognised as stale.
        if (p.cont != 1)
            for (int i : marcadas)
                escritas.append(chaveParcelaBaixa(p.linhas[i]));
        if (alvo >= 0)
            escritas.append(chaveParcelaBaixa(p.linhas[alvo]));
        TDAOBaixaParcela::carimbaDocumentos(db, escritas);
    }
    auto garanteRecibo = [&](int cdPessoa, const LinhaBaixa& l) {
        // The receipt is created on first use and reused afterwards. Its total includes the
        // addition, and its seller comes from the first instalment written, on receivables only; a
        // blank seller stays null.
        if (recibo)
            return;
        QVariant vendedor;
        if (p.receber && !l.vendedor.trimmed().isEmpty())
            vendedor = l.vendedor.trimmed().toInt();
        recibo = TDAOBaixaParcela::insereRecibo(db, cdPessoa, p.dtBaixa, vendedor, p.valorBaixa + p.acrescimo, p.observacao);
        r.nrRecibo = QString::number(recibo);
    };
    auto item = [&](const LinhaBaixa& l, zv::Currency pago, zv::Currency acrescimo, zv::Currency desconto) {
        TDAOBaixaParcela::ItemRecibo it;
        it.nrRecibo = recibo;
        it.dsLancamento = l.lancamento;
        it.dsDocumento = l.documento;
        it.vlPagamento = pago;
        it.dtEmissaoDoc = l.emissao;
        it.dtVencimentoDoc = l.vencimento;
        // Addition and discount on the receipt line are cumulative: an instalment that already
        // carried 2.00 and receives 5.00 now shows 7.00.
        it.vlAcrescimo = l.acrescimo + acrescimo;
        it.vlDesconto = l.desconto + desconto;
        it.vlValorParcela = l.valor;
        it.cdPessoa = l.cdPessoa;
        it.dsStatus = l.status;
        TDAOBaixaParcela::insereItemRecibo(db, it);
    };
    // The addition lands on the first instalment the settlement writes; answers the balance after it.
    auto aplicaAcrescimo = [&](const LinhaBaixa& l) -> zv::Currency {
        // What comes back is the addition itself on the first call and zero afterwards. Callers
        // add it to l.saldo to get the balance the next write must find.
        if (acrescimoAplicado)
            return zero;
        exigeParcelaIntacta(TDAOBaixaParcela::acrescenta(db, chaveParcelaBaixa(l), l.saldo, p.acrescimo), l);
        acrescimoAplicado = true;
        return p.acrescimo;
    };

    if (p.cont != 1) {
        for (int k = 0; k < marcadas.size(); ++k) {
            const LinhaBaixa& l = p.linhas[marcadas[k]];
            garanteRecibo(p.cdPessoa, l);
            const zv::Currency acrescimo = aplicaAcrescimo(l);
            const zv::Currency d = descontos[k];
            // A balance of 100 with an addition of 5 and a discount of 10 receives 95, while quita
            // is given 105 as the balance to expect, because aplicaAcrescimo has already raised
            // the row.
            const zv::Currency amortizado = l.saldo + acrescimo - d;
            item(l, amortizado, acrescimo, d);
            r.dsLancamento = l.lancamento;
            r.dsStatus = l.status;
            const bool ok = p.modoDesconto
                                ? TDAOBaixaParcela::quita(db, chaveParcelaBaixa(l), l.saldo + acrescimo, amortizado, p.dtBaixa,
                                                          (l.desconto + d).paraVariant(),
                                                          QStringLiteral(" Desconto na baixa R$ ") + d.formata(2))
                                : TDAOBaixaParcela::quita(db, chaveParcelaBaixa(l), l.saldo + acrescimo, amortizado, p.dtBaixa);
            exigeParcelaIntacta(ok, l);
            registro = LogEventos::registra(evento, l.lancamento, l.documento, l.saldo + acrescimo, p.operador, opcao, {}, db);
            ultima = marcadas[k];
        }
    }

    if (parcial > zero) {
        // The amount left over must fit in one more instalment: what does not is money no
        // instalment would record.
        if (alvo < 0 || parcial >= p.linhas[alvo].saldo)
            throw zv::Erro(QStringLiteral("O valor da baixa é maior que a soma das parcelas selecionadas!"));
        const LinhaBaixa& l = p.linhas[alvo];
        garanteRecibo(p.cdPessoa, l);
        const zv::Currency acrescimo = aplicaAcrescimo(l);
        item(l, parcial + acrescimo, acrescimo, zero);
        if (r.dsLancamento.isEmpty()) {
            r.dsLancamento = l.lancamento;
            r.dsStatus = l.status;
        }
        exigeParcelaIntacta(TDAOBaixaParcela::amortiza(db, chaveParcelaBaixa(l), l.saldo + acrescimo, parcial + acrescimo), l);
        // The addition raises both the balance and the payment, so it cancels out of what remains:
        // a balance of 80 with 50 paid leaves 30, with or without it.
        r.obsQuitacaoParcial = QStringLiteral("Quitado parcialmente. Documento: ") + l.lancamento + QStringLiteral("- Resta :") +
                               (l.saldo - parcial).formata(2, true);
        registro = LogEventos::registra(evento, l.lancamento, l.documento, parcial, p.operador, opcao, {}, db);
        ultima = alvo;
    }
    // Past this guard ultima is a valid index, because both paths that create the receipt either
    // set it or throw.
    if (!recibo)
        throw zv::Erro(QStringLiteral("Selecione pelo menos uma parcela."));
    r.dsStatus = p.linhas[ultima].status;

    // One cash row per means of payment.
    const QDateTime agora = zv::db::Relogio::agoraServidor(db);
    const bool contaEscolhida = !p.nrConta.isEmpty();
    TDAOBaixaParcela::LinhaCaixa base;
    base.dsLancamento = r.dsLancamento;
    // In a card's receivable list the instalments belong to several people, so the cash row takes
    // the person of the last instalment written.
    base.cdPessoa = p.receber && p.cartao ? p.linhas[ultima].cdPessoa : p.cdPessoa;
    base.dsStatus = r.dsStatus;
    base.cdOperador = p.operador;
    base.dtData = agora.date();
    base.nrRecibo = recibo;
    base.dsDebCred = p.receber ? QStringLiteral("C") : QStringLiteral("D");
    base.dsCaixa = p.receber ? QStringLiteral("Recebimento de Contas") : QStringLiteral("Pagamento de Contas");
    base.dtEfetiva = agora;
    base.cdTurno = p.turno;
    if (contaEscolhida)
        base.dsContaCredito = p.nrConta;
    auto caixa = [&](zv::Currency v, const QString& extenso) {
        // Means left at zero write no row; the copy of base keeps one means' values from leaking
        // into the next.
        if (v.ehZero())
            return;
        TDAOBaixaParcela::LinhaCaixa c = base;
        c.vlValor = v;
        c.dsExtenso = extenso;
        TDAOBaixaParcela::insereCaixa(db, c);
    };
    auto bancaria = [&](zv::Currency v, const char* tPag) {
        if (v.ehZero())
            return;
        TDAOBaixaParcela::LinhaCaixa c = base;
        c.vlValor = v;
        if (p.receber && p.cartao) {
            c.dsExtenso = QStringLiteral("Depóst Cartão");
        } else {
            c.dsExtenso = QStringLiteral("Depóst Bancário");
            // The payment code and the participant account go only on a person's receivable;
            // payables and card settlements leave both unset.
            if (p.receber) {
                c.dstPag = QString::fromLatin1(tPag);
                if (!p.cdConta.isEmpty())
                    c.cdParticipante = p.cdConta.toInt();
            }
        }
        TDAOBaixaParcela::insereCaixa(db, c);
    };
    caixa(p.meios.dinheiro, QStringLiteral("Dinheiro"));
    caixa(p.meios.chequeVista, QStringLiteral("Ch a Vista"));
    caixa(p.meios.chequePrazo, QStringLiteral("Ch a Prazo"));
    caixa(p.meios.credito, QStringLiteral("Credito"));
    bancaria(p.meios.deposito, "16");
    bancaria(p.meios.transferencia, "18");
    bancaria(p.meios.pix, "17");
    caixa(p.meios.boleto, QStringLiteral("Dupl Banco"));
    caixa(p.meios.cartao, QStringLiteral("Cartão"));

    // Runs after the instalments have been written, keeping the lock order consomeCreditoBaixa
    // depends on, and needs the receipt number to link the credit's own receipt to it.
    if (p.usaCredito && !p.meios.credito.ehZero())
        consomeCreditoBaixa(db, p.cdPessoa, p.meios.credito, p.dtBaixa, p.operador, recibo);

    if (contaEscolhida && p.meios.bancarios() + p.meios.cheques() > zero) {
        TDAOMovConta::Movimento m;
        m.nrConta = p.nrConta;
        m.dtdata = p.dtBaixa;
        m.dstipo = p.receber ? QStringLiteral("C") : QStringLiteral("D");
        m.vlValor = p.meios.bancarios();
        m.dsCheque = r.dsLancamento.left(10);
        m.dsHistorico = p.receber ? QStringLiteral("RECEB DE CONTAS RECIBO: ") + r.nrRecibo + QStringLiteral(" Credor: ") + p.nmPessoa
                                  : QStringLiteral("PAG DE CONTAS RECIBO: ") + r.nrRecibo + QStringLiteral(" Fornecedor: ") + p.nmPessoa;
        m.nrRecibo = r.nrRecibo;
        TDAOMovConta::insere(db, m);
    }
    // Ties the receipt's name to the last event row and has to happen before the commit, as that
    // row is what reveals whether a commit with a lost answer took effect.
    LogEventos::nomeiaDocumento(db, QStringLiteral("o recibo ") + r.nrRecibo, registro);
    t.confirma();
    return r;
}

} // namespace zv::receber
