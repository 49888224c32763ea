// Goods-receipt persistence, the money side: the informational cash row of a receipt saved without
// payment, the customer credit of a return, and the installments, receipt, cash rows and bank
// movement of a receipt saved with its payment part.
#include "domain/entrada/DAOEntrada.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOCaixa.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAORecibo.h"
#include "domain/documentos/DAOVenda.h"

#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/DAOEntradaComum.h"

using zv::db::Consulta;
using zv::dominio::conexao;
using namespace zv::dominio::entrada;

namespace {

// The turn is a number; a text that is not one is stored as none.
std::optional<int> turnoDoCaixa(const QString& v)
{
    // toInt() gives 0 for a text it cannot read, so ok is what tells a real turn 0 from an empty
    // or non-numeric one; " 2 " is read as 2.
    bool ok = false;
    const int n = v.trimmed().toInt(&ok);
    return ok ? std::optional<int>(n) : std::nullopt;
}

// The columns of a receipt's cash rows.
QStringList colunasCaixaEntrada(bool comRecibo)
{
    QStringList c = TDAOCaixa::ColunasComuns();
    // The row saved without payment data leaves nrRecibo out of the statement. salvarCaixa asks
    // for it on every row and passes a null when there is no receipt.
    if (comRecibo)
        c << QStringLiteral("nrRecibo");
    return c;
}

// The money paid at once: cash, cheques at sight, supplier credit and deposit/PIX.
zv::Currency imediato(const TFinanceiro& f) { return f.vlDinheiro() + f.vlChequeVista() + f.vlCredito() + f.vlPix(); }

// Turns a missing payment part into an error, so that salvarFinanceiro, salvarParcela and
// salvarRecibo can use the reference without testing it.
const TFinanceiro& financeiroExigido(const TEntrada& nota)
{
    const TFinanceiro* f = financeiro(nota);
    if (!f)
        throw zv::Erro(QStringLiteral("Entrada sem dados financeiros."));
    return *f;
}

} // namespace

// Writes a single row and opens no transaction of its own. Unlike salvarCaixa it does not skip a
// zero total, and the date comes from the server, not from the caller.
bool TDAOEntrada::salvarCaixaSemFinanceiro(const TEntrada& nota, int operador, const QString& turnoAtual)
{
    const QSqlDatabase db = conexao();
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    const int kind = nota.tpNaturezaOp();
    // A row outside the cash totals ("N"): the receipt's total, for the record.
    TLinhaCaixa c;
    c.dsLancamento = nota.nrNota();
    c.cdPessoa = cdPessoa(nota);
    // Midnight of the server's day, where salvarCaixa keeps the full moment.
    c.dtEfetiva = QDateTime(hoje, QTime(0, 0));
    c.dsStatus = letraStatus(kind);
    c.cdPessoa_1 = operador;
    c.dtData = hoje;
    c.vlValor = nota.vlTotal();
    c.dsDeb_Cred = QStringLiteral("N");
    c.dsExtenso = kind == 2 ? QStringLiteral("Dinheiro") : QStringLiteral("Não");
    c.dsCaixa = categoriaCaixa(kind);
    c.cdTurno = turnoDoCaixa(turnoAtual);
    TDAOCaixa::insere(db, c, {colunasCaixaEntrada(false)});
    return true;
}

// Builds the launch and its installment in memory first, then either inserts both or, when part of
// the credit was already spent, rewrites the stored pair in place. The launch and the installment
// share number, person and status "Y", the key that the rewrite looks them up by.
bool TDAOEntrada::salvarCredito(const TEntrada& nota)
{
    const QSqlDatabase db = conexao();
    const int pessoa = cdPessoa(nota);
    const QDate recebimento = nota.dtRecebimento().date();
    const auto& endereco = nota.Pessoa()->endereco();
    // The insert and the rewrite share this list, so a launch field that must reach the table on
    // both paths has to be named here as well as set below.
    static const QStringList colunas = {
        QStringLiteral("cdTipo"),          QStringLiteral("dtEmissao"),   QStringLiteral("Dt_Efefiva_E_S"),
        QStringLiteral("nrParcelas"),      QStringLiteral("vlValor"),     QStringLiteral("dsUf"),
        QStringLiteral("vlDesconto"),      QStringLiteral("vlAcrescimo"), QStringLiteral("dsCFOP"),
        QStringLiteral("nrBaseCalculoIcms"), QStringLiteral("nrValorIcms"), QStringLiteral("nrBaseIcmsSub"),
        QStringLiteral("nrIcmsSub"),       QStringLiteral("nrAliquotaIcms"), QStringLiteral("vlFrete"),
        QStringLiteral("nrFrete"),         QStringLiteral("vlvalorProd"), QStringLiteral("CFOP_Estendido"),
        QStringLiteral("AIDF"),            QStringLiteral("dsSerie"),     QStringLiteral("vlIpi_Nota"),
        QStringLiteral("vlDesPAcessorias"), QStringLiteral("Codigo_Municipio"), QStringLiteral("cdComissao"),
        QStringLiteral("vlComissao"),      QStringLiteral("dsFlag")};
    // The credit is a "Y" launch with one open installment: its open balance is the person's credit.
    const TChaveDocumento chave{nota.nrNota(), pessoa, QStringLiteral("Y")};
    TLinhaLancto l = TDAOLancto::comChave(chave);
    l.cdTipo = 2;
    l.dtEmissao = l.Dt_Efefiva_E_S = recebimento;
    l.nrParcelas = 1;
    l.vlValor = l.vlvalorProd = nota.vlTotal();
    if (endereco)
        l.dsUf = endereco->dsUF();
    l.vlDesconto = l.vlAcrescimo = l.nrBaseCalculoIcms = l.nrValorIcms = l.nrBaseIcmsSub = l.nrIcmsSub = l.vlFrete =
        l.vlIpi_Nota = l.vlDesPAcessorias = l.vlComissao = zv::Currency();
    l.nrAliquotaIcms = 0.0;
    l.nrFrete = QStringLiteral("0");
    l.CFOP_Estendido = l.dsSerie = QString(QLatin1String(""));
    if (nota.tpNaturezaOp() == 2)
        l.AIDF = QStringLiteral("0.00");
    l.cdComissao = nota.codigoExtornoComissao();
    l.dsFlag = QStringLiteral("0");
    // Opened before the spent amount is read, so that the check and both rows belong to one
    // transaction; the errors thrown below leave before confirma().
    zv::db::Transacao t(db);
    TLinhaParcela p;
    p.dsLancamento = nota.nrNota();
    p.cdPessoa = pessoa;
    p.dsStatus = QStringLiteral("Y");
    p.nrParcelas = 1;
    // Only the document is trimmed: the launch number " 123" gives the document "123-C", while
    // dsLancamento keeps the number as it came, because it is part of the key.
    p.dsDocumento = nota.nrNota().trimmed() + QStringLiteral("-C");
    p.vlValor = nota.vlTotal();
    p.dtVencimento = recebimento;
    p.dsObservacao = QStringLiteral("Crédito");
    // The credit of a return saved again, kept by the removal because some of it was spent (read
    // under the person's credit lock the removal took): rewritten with what was spent kept.
    zv::Currency gasto;
    // A credit can be spent in several goes, so the uses are summed before they are compared with
    // the new total: uses of 10 and 20 make 30 spent.
    for (const TDAOParcela::CreditoUsado& u : TDAOParcela::creditoUsado(db, chave))
        gasto += u.usado;
    if (gasto > zv::Currency()) {
        // A new total equal to the amount spent is accepted and leaves a used-up credit. With 30
        // spent, a total of 20 is refused, 30 closes the credit and 80 leaves 50 open.
        if (nota.vlTotal() < gasto)
            throw zv::Erro(QStringLiteral("O crédito desta devolução já foi usado em R$ %1: o novo valor, R$ %2, é menor. "
                                          "Cancele primeiro a venda ou o recebimento que usou o crédito. Nada foi gravado.")
                               .arg(gasto.formata(), nota.vlTotal().formata()));
        // The key must match exactly one launch. Any other count stops the save before the
        // installment is touched.
        if (TDAOLancto::altera(db, l, colunas) != 1)
            throw zv::Erro(QStringLiteral("O crédito da devolução %1 não foi encontrado.").arg(nota.nrNota()));
        // vlAmortizado is deliberately absent: p does not carry the spent amount, and naming the
        // column here would overwrite what the stored installment records as used. dsDocumento is
        // left out too, so the stored document stays.
        QStringList reescritas{QStringLiteral("vlValor"), QStringLiteral("dtVencimento"), QStringLiteral("dsObservacao")};
        // Used up: paid, on the day it was used up (today when only the new total uses it up).
        if (nota.vlTotal() > gasto) {
            // p.dtPagamento is unset on this path, so naming the column clears the stored date. A
            // credit of 30 fully spent and saved again as 50 is open once more, with 20 left.
            reescritas << QStringLiteral("dtPagamento");
        } else {
            const QVariant pago = zv::db::escalar(db, QStringLiteral("SELECT dtPagamento FROM Parcela WHERE dsLancamento = :L "
                                                                     "AND cdPessoa = :P AND dsStatus = 'Y' AND nrParcelas = 1"),
                                                  {{"L", p.dsLancamento}, {"P", pessoa}});
            // A date already stored is left alone, since it is the day the credit ran out. Only a
            // credit that was still open, such as 50 with 30 spent and now saved as 30, gets the
            // server's date.
            if (pago.isNull()) {
                p.dtPagamento = zv::db::Relogio::agoraServidor(db).date();
                reescritas << QStringLiteral("dtPagamento");
            }
        }
        // By the credit's key: its document may be the salesperson's code the credits screen wrote.
        if (TDAOParcela::altera(db, p, reescritas) != 1)
            throw zv::Erro(QStringLiteral("O crédito da devolução %1 não foi encontrado.").arg(nota.nrNota()));
    } else {
        // Nothing was spent, so both rows are new. This counts on no "Y" launch with the same
        // number and person being left in the tables.
        TDAOLancto::insere(db, l, colunas);
        TDAOParcela::insere(db, p, TDAOParcela::Colunas());
    }
    t.confirma();
    return true;
}

// One transaction spans the whole payment part. The order matters from the receipt on: its number
// is needed by the cash rows and the bank movement, so salvarRecibo has to run before them.
bool TDAOEntrada::salvarFinanceiro(const TEntrada& nota, int operador, const QString& turnoAtual, const QDate& dtCaixa,
                                   const QString& conta)
{
    const TFinanceiro& f = financeiroExigido(nota);
    const int kind = nota.tpNaturezaOp();
    const int opcao = nota.opcaoFinanceiro();
    zv::db::Transacao t(conexao());
    // Installments only for a purchase, an order and other entries.
    if (kind == 0 || kind == 1 || kind == 3)
        for (const TParcela& p : f.Parcelas())
            salvarParcela(nota, p);
    // Stays empty when nothing was paid at once and the option is not 3; the cash rows then carry
    // a null receipt number.
    QString recibo;
    if (!imediato(f).ehZero() || opcao == 3)
        recibo = salvarRecibo(nota);
    // The calls need no test of their own because salvarCaixa writes nothing for a zero amount:
    // 100 in cash and 50 by PIX give two rows, not four.
    salvarCaixa(nota, operador, f.vlDinheiro(), QStringLiteral("Dinheiro"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlCredito(), QStringLiteral("Credito"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlChequeVista(), QStringLiteral("Ch a Vista"), recibo, turnoAtual, dtCaixa);
    salvarCaixa(nota, operador, f.vlPix(), QStringLiteral("Depóst Bancário"), recibo, turnoAtual, dtCaixa);
    // The bank movement carries the PIX amount alone; the same amount also has its cash row above.
    if (!conta.isEmpty())
        salvarMovimentacaoBancaria(nota, recibo, conta, dtCaixa, f.vlPix());
    // The option only picks the label of the term amount. For 4 and 5 the receipt is passed empty,
    // because salvarRecibo leaves that remainder out of its total and the row must not claim to be
    // covered by it. Other options write no row for the term amount.
    if (opcao == 2)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Cartão"), recibo, turnoAtual, dtCaixa);
    else if (opcao == 3)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Ch a Prazo"), recibo, turnoAtual, dtCaixa);
    else if (opcao == 4 || opcao == 5)
        salvarCaixa(nota, operador, f.vlChequePrazo(), QStringLiteral("Compra Prazo"), QString(), turnoAtual, dtCaixa);
    t.confirma();
    return true;
}

bool TDAOEntrada::salvarParcela(const TEntrada& nota, const TParcela& parcela)
{
    const TFinanceiro& f = financeiroExigido(nota);
    bool ok = false;
    // The installment number arrives as text and must be a plain integer: " 2 " is accepted, "1/3"
    // raises the error below.
    const int numero = parcela.parcela().trimmed().toInt(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("Número de parcela inválido: %1").arg(parcela.parcela()));
    // Paid at once: the first installment when something was paid at sight, and every installment
    // of post-dated cheques; the others stay open.
    const bool paga = (!imediato(f).ehZero() && numero == 1) || nota.opcaoFinanceiro() == 3;
    TLinhaParcela p;
    p.dsLancamento = parcela.lancamento();
    // The installment's own person wins; the entry's person is used only when the installment
    // names none.
    p.cdPessoa = parcela.pessoa() ? parcela.pessoa()->codigo() : cdPessoa(nota);
    p.dsStatus = letraStatus(nota.tpNaturezaOp());
    p.nrParcelas = numero;
    p.dsDocumento = parcela.documento();
    p.vlValor = parcela.valor();
    p.dtVencimento = parcela.vencimento();
    // A paid installment is settled in full, by its own value and on its own due date, not by the
    // sum paid at sight or on today's date. An open one gets a zero amount and no payment date.
    p.vlAmortizado = paga ? parcela.valor() : zv::Currency();
    p.dtPagamento = paga ? parcela.vencimento() : QDate();
    p.dsObservacao = parcela.observacao();
    TDAOParcela::insere(conexao(), p, TDAOParcela::Colunas());
    return true;
}

// Writes the receipt and its single item and returns the number as text, the form that the cash
// rows and the bank movement take.
QString TDAOEntrada::salvarRecibo(const TEntrada& nota)
{
    const TFinanceiro& f = financeiroExigido(nota);
    // The item below takes the first installment's document, so an empty list has to be refused
    // before anything is written.
    if (f.Parcelas().isEmpty())
        throw zv::Erro(QStringLiteral("A entrada não tem parcelas para o recibo."));
    // What was paid: the means at sight, and the post-dated cheques of option 3, which pay every
    // installment; never a remainder left on credit.
    zv::Currency total = imediato(f);
    // With 100 in cash and 200 in post-dated cheques the receipt is for 300 under option 3, but
    // for 100 under option 4.
    if (nota.opcaoFinanceiro() == 3)
        total += f.vlChequePrazo();
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    TLinhaRecibo recibo;
    recibo.cdPessoa = cdPessoa(nota);
    recibo.dtEmissao = nota.dtRecebimento().date();
    recibo.vlValor = total;
    // The insert returns the receipt's number, which the item needs, so the receipt goes first.
    const int numero = TDAORecibo::insere(db, recibo,
                                          {QStringLiteral("cdPessoa"), QStringLiteral("dtEmissao"), QStringLiteral("cdPessoa_1"),
                                           QStringLiteral("vlValor")});
    TLinhaIteRecibo item;
    item.nrRecibo = numero;
    item.dsLancamento = nota.nrNota();
    // One item stands for the whole amount, under the first installment's document, even when the
    // receipt pays several installments.
    item.dsDocumento = f.Parcelas().first().documento();
    item.vlPagamento = total;
    item.cdPessoaParcela = recibo.cdPessoa;
    item.dsStatusParcela = letraStatus(nota.tpNaturezaOp());
    TDAORecibo::insereItem(db, item,
                           {QStringLiteral("nrRecibo"), QStringLiteral("dsLancamento"), QStringLiteral("dsDocumento"),
                            QStringLiteral("vlPagamento")});
    t.confirma();
    return QString::number(numero);
}

bool TDAOEntrada::salvarCaixa(const TEntrada& nota, int operador, zv::Currency valor, const QString& formaPagamento,
                              const QString& recibo, const QString& turnoAtual, const QDate& dtCaixa)
{
    // A means that was not used is a success with no row, which lets salvarFinanceiro call this
    // for each means in turn.
    if (valor.ehZero())
        return true;
    // Money leaving the store ("D"), one row per means of payment, at the server's moment.
    const QDateTime agora = zv::db::Relogio::agoraServidor(conexao());
    TLinhaCaixa c;
    c.dsLancamento = nota.nrNota();
    c.cdPessoa = cdPessoa(nota);
    c.dtEfetiva = agora;
    c.dsStatus = letraStatus(nota.tpNaturezaOp());
    c.cdPessoa_1 = operador;
    // The cash day is the caller's and may differ from the server's moment kept in dtEfetiva.
    c.dtData = dtCaixa;
    // An empty text becomes null; converting it directly would store receipt 0.
    c.nrRecibo = recibo.isEmpty() ? std::nullopt : std::optional<int>(recibo.toInt());
    c.vlValor = valor;
    c.dsDeb_Cred = QStringLiteral("D");
    c.dsExtenso = formaPagamento;
    c.dsCaixa = categoriaCaixa(nota.tpNaturezaOp());
    c.cdTurno = turnoDoCaixa(turnoAtual);
    TDAOCaixa::insere(conexao(), c, {colunasCaixaEntrada(true)});
    return true;
}

bool TDAOEntrada::salvarMovimentacaoBancaria(const TEntrada& nota, const QString& recibo, const QString& conta,
                                             const QDate& dtCaixa, zv::Currency valor)
{
    const QSqlDatabase db = conexao();
    zv::db::Transacao t(db);
    TDAOMovConta::Movimento m;
    m.nrConta = conta;
    m.dtdata = dtCaixa;
    m.dstipo = QStringLiteral("D");
    m.vlValor = valor;
    // The cheque field holds the entry's number, which ties the movement to the entry.
    m.dsCheque = nota.nrNota();
    m.dsHistorico = QStringLiteral("Transferencia/PIX no ato da compra");
    m.nrRecibo = recibo;
    TDAOMovConta::insere(db, m);
    t.confirma();
    return true;
}

// Gives back the credit that a stored entry had spent. The link is cleared in the same
// transaction, so a second call finds no receipt and returns without giving the credit back twice.
void TDAOEntrada::devolveCreditoGasto(const QSqlDatabase& db, const TChaveDocumento& gravada)
{
    const std::optional<TLinhaLancto> lido = TDAOLancto::le(db, gravada);
    // A missing launch, a null link and a zero link all mean that no credit was spent.
    if (!lido || lido->nrReciboCredito.value_or(0) <= 0)
        return;
    zv::db::Transacao t(db);
    TDAOVendaEstorno::devolveCredito(db, gravada.cdPessoa, *lido->nrReciboCredito);
    // A row holding just the key is enough, since the update names nrReciboCredito as its only
    // column.
    TLinhaLancto l = TDAOLancto::comChave(gravada);
    l.nrReciboCredito = std::nullopt;
    TDAOLancto::altera(db, l, {QStringLiteral("nrReciboCredito")});
    t.confirma();
}

// Stores the link that devolveCreditoGasto later follows. The launch must already be saved under
// the same number, person and status letter, otherwise the update matches no row and the error is
// raised.
void TDAOEntrada::ligaReciboCredito(const TEntrada& nota, int nrRecibo)
{
    TLinhaLancto l = TDAOLancto::comChave({nota.nrNota(), cdPessoa(nota), letraStatus(nota.tpNaturezaOp())});
    l.nrReciboCredito = nrRecibo;
    if (TDAOLancto::altera(conexao(), l, {QStringLiteral("nrReciboCredito")}) != 1)
        throw zv::Erro(QStringLiteral("A entrada %1 não foi encontrada para ligar o recibo do crédito.").arg(nota.nrNota()));
}
