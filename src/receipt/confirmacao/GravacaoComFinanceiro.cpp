#include "receipt/confirmacao/GravacaoComFinanceiro.h"

#include "domain/entrada/CreditoFornecedor.h"
#include "domain/entrada/NEGEntrada.h"
#include "domain/entrada/NEGFinanceiro.h"
#include "domain/pessoas/DAOPessoa.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/data/Conexoes.h"
#include "frame/data/LogEventos.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "receipt/entrada/GravacaoEntrada.h"
#include "receipt/entrada/LotesTemporarios.h"

namespace zv::recebimento {

namespace {

// The payment part's amounts before the transaction: no means of payment, credit spent or
// instalment negative, each within one entry's limit.
void verificaFinanceiro(const GravacaoComFinanceiro& g)
{
    const TFinanceiro& f = *g.nota.Financeiro();
    zv::exigeDinheiro(g.credito, QStringLiteral("Crédito"));
    const std::pair<const char*, zv::Currency> meios[] = {
        {"Dinheiro", f.vlDinheiro()},  {"Crédito", f.vlCredito()},          {"Cheque à vista", f.vlChequeVista()},
        {"PIX", f.vlPix()},            {"A prazo", f.vlChequePrazo()},
    };
    for (const auto& [campo, valor] : meios)
        zv::exigeDinheiro(valor, QString::fromUtf8(campo));
    for (const TParcela& p : f.Parcelas())
        zv::exigeDinheiro(p.valor(), QStringLiteral("Valor da parcela %1").arg(p.parcela().trimmed()));
}

} // namespace

void GravaEntradaComFinanceiro(const GravacaoComFinanceiro& g)
{
    const TEntrada& n = g.nota;
    if (!n.Financeiro())
        throw zv::Erro(QStringLiteral("A entrada não tem a parte financeira."));
    TNEGEntrada::verificaValores(n);
    verificaFinanceiro(g);
    const int tipo = n.tpNaturezaOp();
    const QString status = TEntrada::statusNatureza(tipo);
    const int pessoa = n.Pessoa() ? n.Pessoa()->codigo() : 0;
    const QSqlDatabase db = ConexaoAtual();
    zv::db::comRetentativa(db, [&] {
        TGravacaoEntrada reuso(db);
        // A receipt saved again: claimed first; the credit its stored copy spent goes back, as its
        // payment rows go; the payment saved now spends its own. No credit of a customer return is
        // written here.
        if (g.regravar)
            reclamaEntradaGravada(db, {n.nrNota(), pessoa, g.statusGravado.isEmpty() ? status : g.statusGravado}, g.versaoGravada,
                                  false);
        // The credit is read again here, under its lock: a balance spent meanwhile by another
        // receipt is never used twice, and a short one stops the save whole.
        int reciboCredito = 0;
        if (g.usaCredito && g.credito > zv::Currency())
            reciboCredito = TCreditoFornecedor::baixa(pessoa, g.credito, g.operador, g.dtCaixa);
        if (g.regravar) {
            // The stored copy removed and the items saved with one write of each product row.
            TNEGEntrada::substituirEntrada(n, g.statusGravado);
        } else {
            TNEGEntrada::salvarItensEntrada(n);
        }
        // The launch names the receipt that spent the credit: cancelling the entry gives it back.
        if (reciboCredito > 0)
            TNEGEntrada::ligaReciboCredito(n, reciboCredito);
        if (g.nuvem) {
            for (const TItensEntrada& it : n.ListaItensNotaEntrada()) {
                if (!it.produto() || it.produto()->cdProduto() == 0 || it.produto()->descricao() == QLatin1String("ITEM EXCLUIDO"))
                    continue;
                const std::optional<TDOMProduto> p = TNEGProduto::buscarProduto(it.produto()->cdProduto(), false);
                if (!p)
                    throw zv::Erro(QStringLiteral("O produto %1 não foi encontrado para a replicação.").arg(it.produto()->cdProduto()));
                TNEGProduto::AlteraProdutoNuvem(*p, g.remarcacao);
            }
        }
        TNEGEntrada::salvarLogEntrada(n);
        if (tipo == 0 || tipo == 1)
            TDAOPessoa::ativa(db, pessoa);
        TNEGEntrada::salvarFinanceiro(n, g.operador, g.turno, g.dtCaixa, g.conta);
        if (!n.nrPedidoCompra().isEmpty())
            TNEGEntrada::salvarPedidoDeCompra(n);
        // The payables the freight-bill form collected: inside the receipt's transaction, so a
        // failed save leaves none behind and the next attempt launches them again.
        if (n.Financeiro()->Conhecimento())
            TNEGFinanceiro::salvarConhecimentoFrete(*n.Financeiro());
        if (n.Financeiro()->ICMSSubstituto())
            TNEGFinanceiro::salvarICMSSubstituto(*n.Financeiro());
        const int registro = LogEventos::registra(QStringLiteral("Entrada com financeiro. (") + g.dataPrograma + QStringLiteral(") "),
                                                  n.nrNota(), QString(), g.vlTotal, g.operador, QStringLiteral("2"), QString(), db);
        LogEventos::nomeiaDocumento(db, QStringLiteral("a nota de entrada ") + n.nrNota(), registro);

        gravaVeiculosELotes(n, g.lotes, pessoa, status, g.casasQtd);
    });
}

} // namespace zv::recebimento
