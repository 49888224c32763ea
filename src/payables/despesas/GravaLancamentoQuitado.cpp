/*
 * Saves an entry that is already settled, revenue or expense, as a full set of records in one
 * transaction: launch header, single instalment, receipt and its item, a cash row per means of
 * payment, an optional bank movement and a log event. The receipt number comes from the receipt
 * insert and links the item, the cash rows and the movement, which fixes the order. The save
 * repeats the amount and duplicate checks offered to callers, but not the one for a chosen
 * account, so the caller must have made recusaValoresLancamentoQuitado's check before.
 */
#include "payables/despesas/GravaLancamentoQuitado.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOBaixaParcela.h"
#include "domain/documentos/DAOContas.h"
#include "frame/data/LogEventos.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Transacao.h"

#include <QTime>

namespace zv::pagar {

namespace {

// A null that still carries its type, so the value bound to the column is a typed one.
QVariant nuloLancamentoQuitado(QMetaType::Type t) { return QVariant(QMetaType(t)); }

struct MeioLancamento {
    zv::Currency valor;
    const char* extenso;
    const char* tPag; // revenue only; null: none
};

} // namespace

zv::Currency ValoresLancamentoQuitado::total() const
{
    return dinheiro + chAvista + chAprazo + deposito + boleto + cartao + pix + transferencia;
}

// Cash, cheques and card stay out: only these four need an account and feed the bank movement.
zv::Currency ValoresLancamentoQuitado::bancario() const
{
    return deposito + boleto + pix + transferencia;
}

QString statusLancamentoQuitado(bool receita)
{
    return receita ? QStringLiteral("B") : QStringLiteral("A");
}

// Returns the reason for refusal, or an empty text when the amounts may be saved.
QString recusaValoresLancamentoQuitado(const PedidoLancamentoQuitado& p, bool contaEscolhida)
{
    if (p.valores.total() <= zv::Currency())
        return QStringLiteral("O valor do lançamento terá que ser maior que 0!");
    // Cash 50 and boleto 30 need an account under bank control; cash 80 alone does not.
    if (p.controleBancario && p.valores.bancario() > zv::Currency() && !contaEscolhida)
        return p.receita ? QStringLiteral("É obrigatório a seleção de uma conta corrente.")
                         : QStringLiteral("Obrigatório selecionar uma conta corrente!");
    return {};
}

bool lancamentoQuitadoExiste(const QSqlDatabase& db, const PedidoLancamentoQuitado& p)
{
    return TDAOContas::existeLancto(db, {p.dsLancamento, p.cdPessoa, statusLancamentoQuitado(p.receita)});
}

QString mensagemLancamentoDuplicado()
{
    return QStringLiteral("Este lançamento não pode ser salvo porque já foi cadastrado anteriormente!");
}

void verificaLancamentoQuitado(const PedidoLancamentoQuitado& p)
{
    const ValoresLancamentoQuitado& v = p.valores;
    // Cash 100 with card -30 would give a launch of 70, while the cash rows skip the negative
    // amount and carry 100.
    const std::pair<const char*, zv::Currency> meios[] = {
        {"Dinheiro", v.dinheiro}, {"Cheque à vista", v.chAvista}, {"Cheque a prazo", v.chAprazo},
        {"Depósito", v.deposito}, {"Boleto", v.boleto},           {"Cartão", v.cartao},
        {"PIX", v.pix},           {"Transferência", v.transferencia},
    };
    // A negative means would lower the launch's total below what the cash rows carry.
    for (const auto& [campo, valor] : meios)
        zv::exigeDinheiro(valor, QString::fromUtf8(campo), zv::Sinal::NaoNegativo);
    zv::exigeDinheiro(v.total(), QStringLiteral("Valor do lançamento"), zv::Sinal::Positivo);
    zv::exigeTexto(p.dsLancamento, QStringLiteral("Lançamento"), 12);
    zv::exigeTexto(p.dsDocumento, QStringLiteral("Documento"), 15);
    zv::exigeTexto(p.dsObservacao, QStringLiteral("Observação"), 200);
    // Checked before the transaction opens, since this date becomes the issue, due and payment
    // date.
    if (!p.dtPagamento.isValid())
        throw zv::Erro(QStringLiteral("Informe uma data de pagamento válida."));
}

// Returns the receipt number. An exception thrown on the way leaves before t.confirma(), so a
// partial entry is not confirmed.
int gravaLancamentoQuitado(const QSqlDatabase& db, const PedidoLancamentoQuitado& p)
{
    verificaLancamentoQuitado(p);
    const QString status = statusLancamentoQuitado(p.receita);
    const TChaveDocumento chave{p.dsLancamento, p.cdPessoa, status};
    const zv::Currency total = p.valores.total();
    const QString sep = QStringLiteral("|");

    zv::db::Transacao t(db);
    // Checked again under the write lock: a second workstation may have saved the same key.
    if (TDAOContas::existeLancto(db, chave))
        throw zv::Erro(mensagemLancamentoDuplicado());

    TCabecalhoConta c;
    c.chave = chave;
    c.dtEmissao = p.dtPagamento;
    c.nrParcelas = 1;
    c.vlValor = total;
    c.cdTipo = p.cdTipo;
    c.dsUf = p.dsUf;
    if (p.receita) {
        c.cdComissao = p.operador; // the entry's commission goes to the user who records it
        TDAOContas::insereLancto(db, c);
    } else {
        // Only the expense sets an exit date and goes through the payable insert, with the
        // accounting mark.
        c.dtSaida = p.dtPagamento;
        TComplementoPagar comp;
        comp.dsDocContabil = p.docContabil ? QStringLiteral("S") : QStringLiteral("N");
        TDAOContas::insereLanctoPagar(db, c, comp);
    }

    TParcelaConta parcela;
    parcela.nrParcela = 1;
    parcela.dsDocumento = p.dsDocumento;
    parcela.vlValor = total;
    parcela.vlAmortizado = total; // born settled
    parcela.dtVencimento = p.dtPagamento;
    parcela.dtPagamento = p.dtPagamento;
    parcela.dsObservacao = p.dsObservacao;
    TDAOContas::insereParcela(db, chave, parcela);

    const int recibo = TDAOBaixaParcela::insereRecibo(db, p.cdPessoa, p.dtPagamento, p.receita ? p.cdPessoa : 1, total, QString());

    TDAOBaixaParcela::ItemRecibo item;
    item.nrRecibo = recibo;
    item.dsLancamento = p.dsLancamento;
    item.dsDocumento = p.dsDocumento;
    item.vlPagamento = total;
    item.cdPessoa = chave.cdPessoa;
    item.dsStatus = chave.dsStatus;
    if (!p.receita)
        item.dtEmissaoDoc = p.dtPagamento;
    TDAOBaixaParcela::insereItemRecibo(db, item);

    const ValoresLancamentoQuitado& v = p.valores;
    // In a revenue, deposit, PIX and transfer share one description and are told apart only by the
    // code 16, 17 or 18. The expense list has no PIX or transfer line, so an expense order must
    // leave both at zero: total() would count them without a cash row.
    const QList<MeioLancamento> meios =
        p.receita ? QList<MeioLancamento>{{v.dinheiro, "Dinheiro", nullptr},     {v.chAvista, "Ch a Vista", nullptr},
                                          {v.chAprazo, "Ch a Prazo", nullptr},   {v.deposito, "Depóst Bancário", "16"},
                                          {v.pix, "Depóst Bancário", "17"},      {v.transferencia, "Depóst Bancário", "18"},
                                          {v.boleto, "Dupl Banco", nullptr},     {v.cartao, "Cartão", nullptr}}
                  : QList<MeioLancamento>{{v.dinheiro, "Dinheiro", nullptr},   {v.chAvista, "Ch a Vista", nullptr},
                                          {v.chAprazo, "Ch a Prazo", nullptr}, {v.deposito, "Depóst Bancário", nullptr},
                                          {v.boleto, "Dupl Banco", nullptr},   {v.cartao, "Cartão", nullptr}};
    // The chosen account arrives as one text split by "|": field 1 is its number, 2 its code and 3
    // its credit account.
    const QString nrConta = PegaCampo(p.linhaConta, sep, 1);
    QVariant participante = nuloLancamentoQuitado(QMetaType::Int);
    QVariant contaCredito = nuloLancamentoQuitado(QMetaType::QString);
    // Without bank control no account is named anywhere: the revenue's bank rows name the account's
    // code, the expense's rows its credit account.
    if (p.controleBancario && p.receita) {
        bool ok = false;
        // A code that is not a number leaves the participant null.
        const int cdConta = PegaCampo(p.linhaConta, sep, 2).toInt(&ok);
        if (ok)
            participante = cdConta;
    } else if (p.controleBancario) {
        // Limited to 20 characters; an empty credit account stays null instead of becoming an
        // empty text.
        const QString credito = cortaCaracteres(PegaCampo(p.linhaConta, sep, 3), 20);
        if (!credito.isEmpty())
            contaCredito = credito;
    }
    // One row per means above zero: cash 100 and PIX 50 make two rows that add up to the total of
    // 150.
    for (const MeioLancamento& m : meios) {
        if (m.valor <= zv::Currency())
            continue;
        TDAOBaixaParcela::LinhaCaixa l;
        l.dsLancamento = p.dsLancamento;
        l.cdPessoa = p.cdPessoa;
        l.dsStatus = status;
        l.cdOperador = p.operador;
        l.dtData = p.dtData;
        l.nrRecibo = recibo;
        l.vlValor = m.valor;
        l.dsDebCred = p.receita ? QStringLiteral("C") : QStringLiteral("D");
        l.dsExtenso = QString::fromUtf8(m.extenso);
        l.dsCaixa = p.receita ? QStringLiteral("Recebimento de Contas") : QStringLiteral("Pagamento de Contas");
        // The effective date is the payment date at midnight, while dtData above comes from the
        // order's own field.
        l.dtEfetiva = QDateTime(p.dtPagamento, QTime(0, 0));
        l.cdTurno = p.turno;
        l.dsContaCredito = contaCredito;
        l.dstPag = m.tPag ? QVariant(QString::fromLatin1(m.tPag)) : nuloLancamentoQuitado(QMetaType::QString);
        // The code doubles as the marker for an account: just deposit, PIX and transfer of a
        // revenue get the participant; boleto and the rest store null.
        l.cdParticipante = m.tPag ? participante : nuloLancamentoQuitado(QMetaType::Int);
        TDAOBaixaParcela::insereCaixa(db, l);
    }

    // A movement only for money that went through the account: an account left chosen after the
    // bank amounts went back to zero writes none.
    if (p.controleBancario && !nrConta.isEmpty() && v.bancario() > zv::Currency()) {
        // The bank means go into one movement: deposit 100 and boleto 50 give a single entry of
        // 150.
        TDAOMovConta::Movimento m;
        m.nrConta = nrConta;
        m.dtdata = p.dtPagamento;
        m.dstipo = p.receita ? QStringLiteral("C") : QStringLiteral("D");
        m.vlValor = v.bancario();
        // The document may have 15 characters but is cut to 10 for this field.
        m.dsCheque = cortaCaracteres(p.dsDocumento, 10);
        m.dsHistorico = (p.receita ? QStringLiteral("RECEB DE CONTAS RECIBO: ") : QStringLiteral("PAGAMENTO DE CONTAS RECIBO: ")) +
                        QString::number(recibo) + QStringLiteral(" Credor: ") + p.nmPessoa.trimmed();
        m.nrRecibo = QString::number(recibo);
        TDAOMovConta::insere(db, m);
    }

    // The event carries the entry's total, whatever the means.
    const int registro = LogEventos::registra((p.receita ? QStringLiteral("Inclusão de receitas contas a receber. Cod: ")
                                                         : QStringLiteral("Inclusão de despesas contas a pagar. Cod: ")) +
                                                  QString::number(p.cdPessoa),
                                              p.dsLancamento, p.dsDocumento, total, p.operador,
                                              p.receita ? QStringLiteral("3") : QStringLiteral("4"), {}, db);
    // Needs the number returned by the event, so the event is registered first; both happen before
    // the confirmation.
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento ") + p.dsLancamento, registro);
    t.confirma();
    return recibo;
}

} // namespace zv::pagar
