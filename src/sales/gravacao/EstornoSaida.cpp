#include "sales/gravacao/EstornoSaida.h"

#include "domain/caixa/DAOMovConta.h"
#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOVenda.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TipoComposicaoProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/LogEventos.h"
#include "platform/core/Erro.h"
#include "platform/db/Transacao.h"
#include "sales/gravacao/DAOIteComposicao.h"
#include "sales/gravacao/LojaGravacao.h"
#include "sales/pagamento/cheque/LojaCheque.h"

#include <QHash>
#include <QPair>

namespace zv::vendas {

namespace {

// The stock the sale lowered, given back: the same split as the save's stock step.
void devolveEstoque(const QSqlDatabase& db, const QList<TDAOVendaEstorno::Item>& itens)
{
    QList<int> codigos;
    for (const auto& i : itens)
        codigos << i.cdProduto;
    const QHash<int, TLojaGravacao::ProdutoEstoque> produtos = TLojaGravacao::produtos(db, codigos);
    QList<QPair<int, double>> fisico, contabil;
    QList<TDAOVenda::BaixaLote> lotes;
    for (const auto& i : itens) {
        const TLojaGravacao::ProdutoEstoque& p = produtos[i.cdProduto];
        if (p.tipoComposicao == int(TTipoComposicaoProduto::composto)) {
            for (const auto& [componente, porUnidade] : TLojaGravacao::formula(db, i.cdProduto))
                fisico.append({componente, -porUnidade * i.nrQtd});
            continue;
        }
        if (p.flagAliquota != QLatin1String("S"))
            fisico.append({i.cdProduto, -i.nrQtd});
        if (i.fl_Estoque == 2)
            contabil.append({i.cdProduto, -i.nrQtd});
        lotes.append({i.cdProduto, i.nrLote, -i.nrQtd});
    }
    // Every product in code order before the first change, as every stock writer locks them.
    QList<int> travados;
    for (const auto& lista : {fisico, contabil})
        for (const auto& linha : lista)
            travados << linha.first;
    zv::dominio::travaProdutos(db, travados, zv::dominio::TravaProduto::Alterar);
    TDAOProduto::BaixarEstoques(db, fisico, contabil);
    TDAOVenda::baixaLotes(db, lotes);
}

} // namespace

void EstornoSaida::estorna(const QSqlDatabase& db, const Pedido& p)
{
    const TChaveDocumento& venda = p.lancamento;
    zv::db::Transacao t(db);
    // The claim, the first write: the sale as it stands, not cancelled and, with the stamp read when
    // it was shown, not changed since. A cancellation, another reversal or a change of it meanwhile
    // is seen here (or waits for this one), and nothing is given back twice.
    if (!TDAOLancto::reclamaCopia(db, venda, p.versao))
        throw zv::Erro(p.versao ? QStringLiteral("Lançamento %1 não encontrado, cancelado ou alterado em outra estação depois de "
                                                 "consultado. Nada foi alterado: consulte-o de novo.")
                                      .arg(venda.dsLancamento)
                                : QStringLiteral("Lançamento %1 não encontrado ou já cancelado. Nada foi alterado.").arg(venda.dsLancamento));
    if (p.prevendaMostrada)
        TDAOPrevenda::exigeComoMostrada(db, *p.prevendaMostrada);
    const QDate data = TDAOVendaEstorno::emissao(db, venda);
    // The sale's own receipts: a settlement of its instalments since is a payment the reversal
    // refuses, never one it deletes.
    const QList<int> recibos = TDAOVendaEstorno::recibosDaVenda(db, venda);
    const QList<TChaveDocumento> cartoes = TDAOVendaEstorno::lanctosCartao(db, venda, data);
    QList<TChaveDocumento> todos{venda};
    todos += cartoes;
    if (TDAOVendaEstorno::temParcelaRecebida(db, todos, recibos))
        throw zv::Erro(QStringLiteral("A venda %1 tem parcelas já recebidas; estorne os recebimentos antes.").arg(venda.dsLancamento));
    if (TDAOCheque::chequesDaVendaMovimentados(db, venda.dsLancamento, venda.cdPessoa) > 0)
        throw zv::Erro(QStringLiteral("A venda %1 tem cheques já depositados ou baixados.").arg(venda.dsLancamento));

    if (p.nrPrevenda > 0 && TDAOVendaEstorno::reabrePrevenda(db, p.nrPrevenda, venda.dsLancamento) < 0)
        throw zv::Erro(QStringLiteral("A pré-venda %1 está em uso em outra estação.").arg(p.nrPrevenda));

    // The customer's credit before the products, in the sale's lock order. The credit receipt is
    // the one the sale launch names.
    const zv::Currency credito = TDAOVendaEstorno::creditoGasto(db, venda);
    if (credito > zv::Currency() && !recibos.isEmpty()) {
        const int recibo = TDAOVendaEstorno::reciboDoCredito(db, venda, data, credito, recibos.first());
        if (recibo > 0)
            TDAOVendaEstorno::devolveCredito(db, venda.cdPessoa, recibo);
    }
    devolveEstoque(db, TDAOVendaEstorno::itens(db, venda));
    for (qint64 movimento : TDAOVendaEstorno::movimentosBanco(db, venda.dsLancamento, recibos))
        TDAOMovConta::exclui(db, movimento);
    TDAOCheque::excluiChequesDaVenda(db, venda.dsLancamento, venda.cdPessoa);
    TLojaGravacao::excluiEmprestimo(db, venda.dsLancamento);
    for (const TChaveDocumento& c : cartoes)
        TDAOVendaEstorno::excluiLancamento(db, c);
    TDAOIteComposicao::exclui(db, venda);
    TDAOVendaEstorno::excluiLancamento(db, venda);
    TDAOVendaEstorno::excluiRecibos(db, recibos);
    LogEventos::nomeiaDocumento(db, QStringLiteral("o estorno do lançamento ") + venda.dsLancamento,
                                LogEventos::registra(p.textoEvento,
                                                     p.nrPrevenda > 0 ? QString::number(p.nrPrevenda) : venda.dsLancamento, {},
                                                     zv::Currency(), p.cdUsuario, QStringLiteral("16"), {}, db));
    t.confirma();
}

} // namespace zv::vendas
