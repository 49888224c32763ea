/*
 * Splits a sale's payment into the rows that record it and hands them to the DAOs, which run in
 * the transaction the caller has opened. SalvaSaida spends the credit and writes the receipt
 * first, then defines the launch number, and only then calls the remaining writers, since their
 * rows carry that number. The receipt number is kept in the object between GravaRecibo and
 * GravaFinanceiro. The sale launch carries store credit or the first card; GravaLancamentosCartoes
 * writes the cards left over. Without a payment, a single cash row is the only thing written.
 */
#include "sales/gravacao/FinanceiroSaida.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/comum/Dominio.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/entrada/CreditoFornecedor.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/gravacao/TiposSaida.h"
#include "sales/gravacao/ImpressaoSaida.h"
#include "sales/pagamento/cheque/LojaCheque.h"
#include "sales/pagamento/modelo/Pagamento.h"

namespace zv::vendas {

namespace {

const zv::Currency Nada;

// Text that is not a whole number, empty included, gives an empty QVariant and not 0, so a missing
// shift is not mistaken for shift 0.
QVariant turnoDe(const QString& turno)
{
    bool ok = false;
    const int t = turno.trimmed().toInt(&ok);
    return ok ? QVariant(t) : QVariant();
}

QVariant inteiroOuNulo(const QString& texto)
{
    bool ok = false;
    const int v = texto.trimmed().toInt(&ok);
    return ok ? QVariant(v) : QVariant();
}

} // namespace

// The payment is dropped for kinds above 1 even when the caller passes one, so every method tests
// m_p first. Only a reference to `dados` is kept: it must outlive this object. `n` is the
// instalment count from QuantidadeParcelas and has to agree with the instalments GravaFinanceiro
// numbers, because it goes into each document number.
TFinanceiroSaida::TFinanceiroSaida(const QSqlDatabase& db, const TDadosSaida& dados, int cdCliente,
                                   const QString& dsStatus, int n)
    : m_db(db), m_d(dados), m_p(dados.tipo <= 1 ? dados.pagamento : nullptr), m_cliente(cdCliente), m_status(dsStatus), m_n(n)
{
}

int TFinanceiroSaida::BaixaCreditoCliente()
{
    if (!m_p || !(m_p->credito.valor > Nada))
        return 0;
    const auto& escolhidos = m_p->credito.listaDeCredito;
    if (!escolhidos.isEmpty()) {
        QList<TCreditoGasto> gastos;
        for (const TCredito& c : escolhidos)
            gastos.append({c.lancamento, c.documento, c.valor});
        return TDAOVenda::baixaCreditosEscolhidos(m_db, m_cliente, gastos, m_p->credito.valor, m_d.cdVendedor, m_d.dataTrabalho);
    }
    // The payment dialog names no document in its automatic mode (any setting but "D" and "N").
    if (m_d.usoCreditoVenda == QLatin1String("D") || m_d.usoCreditoVenda == QLatin1String("N"))
        return 0;
    // TCreditoFornecedor::baixa is given no connection, so the shared one must be the sale's own;
    // otherwise the credit could be spent outside the transaction that saves the sale.
    if (zv::dominio::conexao().connectionName() != m_db.connectionName())
        throw zv::Erro(QStringLiteral("O crédito do cliente deve ser baixado na conexão da venda."));
    return TCreditoFornecedor::baixa(m_cliente, m_p->credito.valor, m_d.cdVendedor, m_d.dataTrabalho);
}

// Only queues the row in m_caixas; insereCaixas sends it later. The key is built here, so the
// launch number must already be defined when this is called.
void TFinanceiroSaida::GravaCaixa(int nrRecibo, const QString& debCred, zv::Currency valor, const QString& extenso,
                                  const QString& caixa, const QString& tPag, const QString& participante)
{
    TCaixaVenda c;
    c.chave = {m_lancamento, m_cliente, m_status};
    c.cdOperador = m_d.cdUsuario;
    c.dtData = m_d.dataTrabalho;
    c.nrRecibo = nrRecibo;
    c.vlValor = valor;
    c.dsDeb_Cred = debCred;
    c.dsExtenso = extenso;
    c.dsCaixa = caixa;
    c.cdTurno = turnoDe(m_d.turno);
    c.dstPag = tPag;
    c.cdParticipante = inteiroOuNulo(participante);
    m_caixas.append(c);
}

int TFinanceiroSaida::GravaRecibo()
{
    const zv::Currency avista = m_p ? m_p->valorPagoAvista() : Nada;
    // Kept in m_recibo because GravaFinanceiro needs it for the receipt item, the cash rows and
    // the bank movements.
    m_recibo = avista > Nada ? TDAOVenda::insereRecibo(m_db, m_cliente, m_d.dataTrabalho, m_d.cdVendedor, avista) : 0;
    return m_recibo;
}

void TFinanceiroSaida::GravaFinanceiro()
{
    const QString caixa = TTiposSaida::dsCaixa(m_d.tipo);
    // No payment: the whole total goes into one "N" row without a receipt, and no instalment is
    // written.
    if (!m_p) {
        GravaCaixa(0, QStringLiteral("N"), m_d.total, QStringLiteral("Não"), caixa);
        TDAOVenda::insereCaixas(m_db, m_caixas);
        m_caixas.clear();
        return;
    }
    const TChaveDocumento chave{m_lancamento, m_cliente, m_status};
    const zv::Currency avista = m_p->valorPagoAvista();
    // k runs on from the at-sight part into the later instalments. With money down and three store
    // credit instalments, n is 4: the money down is 1 and the others are 2 to 4.
    int k = 0;
    const int recibo = m_recibo;
    if (avista > Nada) {
        k = 1;
        TParcelaConta parcela;
        parcela.nrParcela = k;
        parcela.dsDocumento = NumeroDocumentoParcela(m_lancamento, m_n, k);
        parcela.vlValor = avista;
        // The at-sight instalment is born settled: amortised in full, due and paid on the working
        // date.
        parcela.vlAmortizado = avista;
        parcela.dtVencimento = m_d.dataTrabalho;
        parcela.dtPagamento = m_d.dataTrabalho;
        m_parcelas.append(parcela);
        // Reached when GravaRecibo was not called before or gave no number; throwing here keeps an
        // at-sight payment from being saved without its receipt.
        if (recibo == 0)
            throw zv::Erro(QStringLiteral("O recibo do pagamento à vista não foi gravado."));
        TDAOVenda::insereItemRecibo(m_db, recibo, chave, parcela.dsDocumento, avista, m_d.dataTrabalho,
                                    m_d.dataTrabalho, avista);
        if (m_p->dinheiro.valor > Nada)
            GravaCaixa(recibo, QStringLiteral("C"), m_p->dinheiro.valor, QStringLiteral("Dinheiro"), caixa);
        if (m_p->credito.valor > Nada)
            GravaCaixa(recibo, QStringLiteral("C"), m_p->credito.valor, QStringLiteral("Credito"), caixa);
        if (m_p->transferencia.valor > Nada)
            for (const TTransferencia& t : m_p->transferencia.listaTransferencias)
                GravaCaixa(recibo, QStringLiteral("C"), t.valor, QStringLiteral("Depóst Bancário"), caixa, t.tPag, t.participante);
        if (m_p->cheque.valor > Nada) {
            // Cheques given only as an amount make one row for the whole; listed ones make a row
            // each, named by whether that cheque is at sight or post-dated.
            if (m_p->cheque.cheques.isEmpty())
                GravaCaixa(recibo, QStringLiteral("C"), m_p->cheque.valor, QStringLiteral("Ch a Vista"), caixa);
            for (const TCheque& c : m_p->cheque.cheques)
                GravaCaixa(recibo, QStringLiteral("C"), c.valor,
                           c.isAVista() ? QStringLiteral("Ch a Vista") : QStringLiteral("Ch a Prazo"), caixa);
        }
    }
    // Store credit wins over cards, as in QuantidadeParcelas: when both are present, this launch
    // takes the store credit instalments and all the cards go to launches of their own.
    if (m_p->crediario.valor > Nada) {
        GravaCaixa(0, QStringLiteral("C"), m_p->crediario.valor, QStringLiteral("Vend Prazo"), caixa);
        for (const TParcelaPgto& pp : m_p->crediario.parcelas) {
            ++k;
            TParcelaConta parcela;
            parcela.nrParcela = k;
            parcela.dsDocumento = NumeroDocumentoParcela(m_lancamento, m_n, k);
            parcela.vlValor = pp.valor;
            parcela.dtVencimento = pp.dataVencimento;
            parcela.dsObservacao = pp.observacao.left(200);
            m_parcelas.append(parcela);
        }
    } else if (m_p->cartao.valor > Nada && !m_p->cartao.cartoes.isEmpty()) {
        // Only the first card belongs here; those from the second on are written by
        // GravaLancamentosCartoes.
        const TCartao& primeiro = m_p->cartao.cartoes.first();
        GravaCaixa(0, QStringLiteral("C"), primeiro.valor, QStringLiteral("Cartão"), QStringLiteral("Venda de Produtos"));
        for (const TParcelaPgto& pp : primeiro.parcelas) {
            ++k;
            TParcelaConta parcela;
            parcela.nrParcela = k;
            parcela.dsDocumento = NumeroDocumentoParcela(m_lancamento, m_n, k);
            parcela.vlValor = pp.valor;
            parcela.dtVencimento = pp.dataVencimento;
            parcela.vlDesconto = pp.desconto;
            m_parcelas.append(parcela);
        }
    }
    TDAOVenda::insereParcelas(m_db, chave, m_parcelas);
    TDAOVenda::insereCaixas(m_db, m_caixas);
    // Emptied once written, so that another call cannot insert the same rows again.
    m_parcelas.clear();
    m_caixas.clear();
    if (m_p->transferencia.valor > Nada) {
        for (const TTransferencia& t : m_p->transferencia.listaTransferencias) {
            // A transfer without an account keeps its cash row but makes no bank movement.
            if (t._conta.trimmed().isEmpty())
                continue;
            TDAOMovConta::Movimento m;
            m.nrConta = t._conta.trimmed();
            m.dtdata = m_d.dataTrabalho;
            m.dstipo = QStringLiteral("C");
            m.vlValor = t.valor;
            m.dsCheque = m_lancamento.left(10);
            m.dsHistorico = QStringLiteral("Transferencia/PIX no ato da venda");
            m.nrRecibo = recibo > 0 ? QString::number(recibo) : QString();
            TDAOMovConta::insere(m_db, m);
        }
    }
}

void TFinanceiroSaida::GravaCheques()
{
    // A cheque amount without listed cheques has only the cash row from GravaFinanceiro.
    if (!m_p || !(m_p->cheque.valor > Nada) || m_p->cheque.cheques.isEmpty())
        return;
    TDAOCheque::Origem origem;
    origem.vTipoForm = 2;
    origem.pessoa = QString::number(m_cliente);
    origem.dsVendedor = QString::number(m_d.cdVendedor);
    origem.dsNota = m_lancamento;
    origem.cdUsuario = QString::number(m_d.cdUsuario);
    origem.nmUsuario = EstadoLogin().nmUsuario;
    TDAOCheque::gravaCheques(m_db, m_p->cheque.cheques, origem, TDAOCheque::Gravacao::Venda);
}

// SalvaSaida asks this before writing under a provisional number, which is later replaced only in
// the launch's own rows and events. Any new writer that stores the launch number elsewhere must be
// counted here, or its rows would keep the provisional one.
bool TFinanceiroSaida::numeroForaDoLancamento() const
{
    if (!m_p)
        return false;
    return (m_p->transferencia.valor > Nada && !m_p->transferencia.listaTransferencias.isEmpty())
           || (m_p->cheque.valor > Nada && !m_p->cheque.cheques.isEmpty()) || lancamentosCartoes();
}

bool TFinanceiroSaida::lancamentosCartoes() const
{
    if (!m_p || !(m_p->cartao.valor > Nada))
        return false;
    const QList<TCartao>& cartoes = m_p->cartao.cartoes;
    // A single card stays in the sale launch unless store credit or a transfer accompanies it.
    const bool outros = m_p->crediario.valor + m_p->transferencia.valor > Nada;
    return cartoes.size() > 1 || (cartoes.size() == 1 && outros);
}

void TFinanceiroSaida::GravaLancamentosCartoes(const QString& uf)
{
    if (!lancamentosCartoes())
        return;
    const QList<TCartao>& cartoes = m_p->cartao.cartoes;
    // Index of the first card the sale launch does not carry: 0 with store credit, otherwise 1.
    // One card beside a transfer therefore gives b = 1 and ultimo = 0, and the loop writes
    // nothing.
    const int b = m_p->crediario.valor > Nada ? 0 : 1;
    const int ultimo = std::min<int>(int(cartoes.size()) - 1, TTiposSaida::MaximoCartoes - 1);
    for (int i = b; i <= ultimo; ++i) {
        const TCartao& cartao = cartoes[i];
        // The first of these launches stays under the customer, the others under the card's code.
        // With store credit, three cards and launch 001234, the keys are 001234 for the customer,
        // 001234 for the second card's code and 0001234 for the third's.
        const int pessoa = i == b ? m_cliente : cartao.codigo;
        // From the third card on, one zero more per card ahead of the number. Counted from b, so that
        // with store credit (b = 0) two cards of one brand never share a launch key.
        const QString documento = i <= b + 1 ? m_lancamento : QString(i - b - 1, QLatin1Char('0')) + m_lancamento;
        // Status "B" tells the first card launch from the sale's, whose number and customer it
        // shares.
        const TChaveDocumento chave{documento, pessoa, QStringLiteral("B")};
        TLanctoCartaoVenda l;
        l.chave = chave;
        l.cdTipo = TTiposSaida::cdTipo(m_d.tipo);
        l.dtEmissao = m_d.dataTrabalho;
        l.nrParcelas = int(cartao.parcelas.size());
        l.dsUf = uf;
        l.cdComissao = m_d.cdVendedor;
        l.cdConvenio = cartao.codigo;
        l.cdTipoCartao = TConsultaCartao::getCodigoTipoCartao(cartao);
        TDAOVenda::insereLanctoCartao(m_db, l);
        TCaixaVenda c;
        c.chave = chave;
        c.cdOperador = m_d.cdUsuario;
        c.dtData = m_d.dataTrabalho;
        c.vlValor = cartao.valor;
        c.dsDeb_Cred = QStringLiteral("C");
        c.dsExtenso = QStringLiteral("Cartão");
        c.dsCaixa = QStringLiteral("Venda de Produtos");
        c.cdTurno = turnoDe(m_d.turno);
        // Inserted directly, since m_caixas holds only rows of the sale launch.
        TDAOVenda::insereCaixas(m_db, {c});
        int k = 0;
        QList<TParcelaConta> parcelas;
        for (const TParcelaPgto& pp : cartao.parcelas) {
            ++k;
            QString doc = NumeroDocumentoParcela(documento, l.nrParcelas, k);
            // Goes by the card's place in the payment, not by b: the first card loses the last
            // character and the second the first one. A seven-character 001234X would become
            // 001234 or 01234X; texts of up to six stay whole, as do those of later cards.
            if (i == 0 && doc.size() > 6)
                doc.chop(1);
            else if (i == 1 && doc.size() > 6)
                doc.remove(0, 1);
            TParcelaConta parcela;
            parcela.nrParcela = k;
            parcela.dsDocumento = doc;
            parcela.vlValor = pp.valor;
            parcela.dtVencimento = pp.dataVencimento;
            parcela.vlDesconto = pp.desconto;
            parcelas.append(parcela);
        }
        TDAOVenda::insereParcelas(m_db, chave, parcelas);
    }
}

} // namespace zv::vendas
