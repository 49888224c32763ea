/*
 * Keeps the amounts of a sale's payment in step while its parts are filled, changed and cleared.
 * Each part carries its own total, and the composite derives the amount paid, the change and the
 * remainder from those totals, not from the lists of cheques, cards or transfers. Code that
 * changes a list therefore has to see to the part's total as well. Store credit is set up here and
 * then handed to the instalment generators. A single global pointer names the payment being
 * edited, which the static cheque sums read.
 */
#include "sales/pagamento/modelo/Pagamento.h"

#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"

#include <algorithm>

namespace zv::vendas {

namespace {
// Borrowed pointer, null when no payment is being edited. Whoever sets it must reset it before
// that payment is destroyed, since the static cheque sums dereference it.
TPagamentoComposto* g_pagamentoAtual = nullptr;

// A store-credit count is a signed 8-bit number.
void exigeContagem(int numParcelas)
{
    // Callers narrow the count to qint8 after this check; 128 would not fit. Zero passes and
    // yields a plan without instalments.
    if (numParcelas < 0 || numParcelas > TPagamentoEmCrediario::MaximoParcelas)
        throw zv::Erro(QStringLiteral("O número de parcelas deve estar entre 0 e %1!")
                           .arg(TPagamentoEmCrediario::MaximoParcelas));
}
} // namespace

TPagamentoComposto* pagamentoAtual() { return g_pagamentoAtual; }
void definePagamentoAtual(TPagamentoComposto* pagamento) { g_pagamentoAtual = pagamento; }

// The previous pointer is saved in the initialiser list, before the body overwrites the global.
// Nested scopes therefore unwind in reverse order, each restoring what it found.
PagamentoAtualEscopo::PagamentoAtualEscopo(TPagamentoComposto* pagamento) : m_anterior(g_pagamentoAtual)
{
    g_pagamentoAtual = pagamento;
}

PagamentoAtualEscopo::~PagamentoAtualEscopo() { g_pagamentoAtual = m_anterior; }

// --- Cheques ---

bool TCheque::isAVista() const { return data == zv::db::Relogio::dataExecucao(); }

zv::Currency TCheque::getValorChequeAVista()
{
    const auto* p = pagamentoAtual();
    return p ? p->cheque.valorAVista(zv::db::Relogio::dataExecucao()) : zv::Currency();
}

zv::Currency TCheque::getValorChequeAPrazo()
{
    const auto* p = pagamentoAtual();
    return p ? p->cheque.valorAPrazo(zv::db::Relogio::dataExecucao()) : zv::Currency();
}

bool TPagamentoEmCheque::removerCheque(const QString& numeroDoCheque)
{
    // An empty number matches the cheques whose number is empty, so all of those go together.
    return cheques.removeIf([&](const TCheque& c) { return c.numeroCheque == numeroDoCheque; }) > 0;
}

zv::Currency TPagamentoEmCheque::valorAVista(const QDate& dataTrabalho) const
{
    zv::Currency soma;
    for (const TCheque& c : cheques)
        if (c.data == dataTrabalho)
            soma += c.valor;
    return soma;
}

// With a working date of 10 May and cheques of 100 on the 9th, 200 on the 10th and 300 on the
// 12th, this gives 300 and valorAVista gives 200.
zv::Currency TPagamentoEmCheque::valorAPrazo(const QDate& dataTrabalho) const
{
    zv::Currency soma;
    for (const TCheque& c : cheques)
        if (c.data > dataTrabalho)
            soma += c.valor;
    return soma;
}

// --- Cards ---

TPagamentoEmCartao::TPagamentoEmCartao(const QSqlDatabase& conexao) : conexao(conexao) {}

void TPagamentoEmCartao::cancelarCartao(qint8 indice)
{
    // The index counts from 0 but the message counts from 1, so index 2 is reported as card 3.
    if (indice < 0 || indice >= cartoes.size())
        throw zv::Erro(QStringLiteral("Cartão %1 fora da lista de cartões do pagamento.").arg(int(indice) + 1));
    // The amount is read before the removal, because afterwards the same index means the next card
    // or none.
    valor -= cartoes.at(indice).valor;
    cartoes.removeAt(indice);
}

// --- Transfers ---

int TPagamentoEmTransferencia::proximoIndice() const
{
    // Starting at 0 makes the first transfer number 1. With 1, 2 and 3 listed, removing 2 makes
    // the next number 4, while removing 3 makes it 3 again.
    int maior = 0;
    for (const TTransferencia& t : listaTransferencias)
        maior = std::max(maior, t._index);
    return maior + 1;
}

bool TPagamentoEmTransferencia::removerTransferencia(int idTransf)
{
    bool removeu = false;
    // Walks backwards so that removeAt shifts only entries already visited; a forward walk would
    // skip the one after each removal.
    for (qsizetype i = listaTransferencias.size() - 1; i >= 0; --i) {
        if (listaTransferencias.at(i)._index != idTransf)
            continue;
        valor -= listaTransferencias.at(i).valor;
        listaTransferencias.removeAt(i);
        removeu = true;
    }
    return removeu;
}

// --- Store credit (the generators are in Parcelamento.cpp) ---

TPagamentoEmCrediario::TPagamentoEmCrediario(const QSqlDatabase& conexao) : conexao(conexao) {}

TPagamentoEmCrediario::TPagamentoEmCrediario(const QSqlDatabase& conexao, int cdTipoCobranca,
                                             const QString& descTipoCobranca, int numParcelas, zv::Currency valor)
    : conexao(conexao)
{
    // Checked before any field is set, so the narrowing to qint8 below keeps the value. No
    // instalments are generated here; gerarParcelas does that.
    exigeContagem(numParcelas);
    this->valor = valor;
    codigoTipoCobranca = cdTipoCobranca;
    descricaoTipoCobranca = descTipoCobranca;
    numeroParcelas = qint8(numParcelas);
}

void TPagamentoEmCrediario::esvazia()
{
    valor = {};
    numeroParcelas = 0;
    codigoTipoCobranca = 0;
    descricaoTipoCobranca.clear();
    parcelas.clear();
}

// --- The composite payment ---

TPagamentoComposto::TPagamentoComposto(const QSqlDatabase& conexao)
    : crediario(conexao), cartao(conexao), conexao(conexao)
{
}

zv::Currency TPagamentoComposto::montante() const
{
    // Reads the parts' totals, so a cheque added to the list counts only once addPagamentoEmCheque
    // has set the amount.
    return dinheiro.valor + crediario.valor + credito.valor + cheque.valor + cartao.valor + transferencia.valor;
}

zv::Currency TPagamentoComposto::valorPagoAvista() const
{
    return dinheiro.valor + credito.valor + cheque.valor + transferencia.valor;
}

// 100 applied from 150 handed over gives 50. The result is negative when less was handed over than
// applied.
zv::Currency TPagamentoComposto::getTrocoEmDinheiro() const { return dinheiro.recebido - dinheiro.valor; }

// A sale of 500 with a discount of 50 and parts adding up to 450 leaves 0; a negative result means
// the parts exceed what is due.
zv::Currency TPagamentoComposto::restante() const { return valor - valorDesconto - montante(); }

zv::Currency TPagamentoComposto::valorRecebido() const { return montante() + getTrocoEmDinheiro(); }

zv::Currency TPagamentoComposto::getDescontoPorcentagem(zv::Currency valoresAcessorios) const
{
    // Accessory amounts are taken out of the base: a discount of 100 on 1050 with 50 of
    // accessories is 100 / 1000, so 10 percent.
    const zv::Currency divisor = valor - valoresAcessorios;
    if (divisor.ehZero())
        return {};
    return zv::Currency::deDouble(valorDesconto.paraDouble() / divisor.paraDouble() * 100.0);
}

// Replaces both cash amounts, so a repeated call corrects the earlier entry, whereas each transfer
// call adds another one.
void TPagamentoComposto::addPagamentoEmDinheiro(zv::Currency v, zv::Currency trocoPara)
{
    dinheiro.valor = v;
    dinheiro.recebido = trocoPara;
}

void TPagamentoComposto::addPagamentoEmCheque(zv::Currency v) { cheque.valor = v; }

void TPagamentoComposto::addPagamentoEmCredito(zv::Currency v) { credito.valor = v; }

void TPagamentoComposto::addPagamentoEmTransferencia(zv::Currency v, const QString& contaCorrente,
                                                     const QString& tPag, const QString& participante)
{
    TTransferencia t;
    t.valor = v;
    // The number has to be taken before the append, since it comes from the entries already
    // listed.
    t._index = transferencia.proximoIndice();
    t._conta = contaCorrente;
    t.tPag = tPag;
    t.participante = participante;
    // The total grows by the same amount the entry holds, which lets removerTransferencia subtract
    // that entry's valor later.
    transferencia.valor += v;
    transferencia.conta = contaCorrente;
    transferencia.listaTransferencias.append(t);
}

void TPagamentoComposto::addPagamentoEmCrediario(int codCliente, zv::Currency v, int numParcelas,
                                                 int numDiasVencimento, int codTipoCobranca,
                                                 const QString& descTipoCobranca)
{
    // The part must be prepared first, because the generator takes its amount and count from it.
    // If the generator throws, those new values stay but the instalment list is empty.
    if (preparaCrediario(v, numParcelas, codTipoCobranca, descTipoCobranca))
        crediario.gerarParcelas(codCliente, numDiasVencimento);
}

void TPagamentoComposto::addPagamentoEmCrediario(int codCliente, zv::Currency v, int numParcelas,
                                                 const DiasVencimento& diasVenc, int codTipoCobranca,
                                                 const QString& descTipoCobranca)
{
    if (preparaCrediario(v, numParcelas, codTipoCobranca, descTipoCobranca))
        crediario.gerarParcelas(codCliente, diasVenc);
}

bool TPagamentoComposto::preparaCrediario(zv::Currency v, int numParcelas, int codTipoCobranca,
                                          const QString& descTipoCobranca)
{
    // The amount is tested before the count, so a zero or negative amount empties the part without
    // the count being looked at.
    if (v <= zv::Currency()) {
        crediario.esvazia();
        return false;
    }
    exigeContagem(numParcelas);
    crediario.valor = v;
    crediario.numeroParcelas = qint8(numParcelas);
    crediario.codigoTipoCobranca = codTipoCobranca;
    crediario.descricaoTipoCobranca = descTipoCobranca;
    return true;
}

void TPagamentoComposto::excluirFormasDePagamento(bool excluirCartao)
{
    // The sale total itself stays. For a sale of 300 with a card of 120 kept, restante() becomes
    // 180.
    valorDesconto = {};
    dinheiro.valor = {};
    dinheiro.recebido = {};
    crediario.esvazia();
    credito.valor = {};
    cheque.valor = {};
    transferencia.valor = {};
    transferencia.listaTransferencias.clear();
    // Total and list are cleared together or kept together, so the card total still matches the
    // cards listed.
    if (excluirCartao) {
        cartao.valor = {};
        cartao.cartoes.clear();
    }
}

} // namespace zv::vendas
