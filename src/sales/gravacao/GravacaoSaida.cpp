// The save of an outgoing: kinds, instalment count, prices, commission, and the transaction.
#include "sales/gravacao/GravacaoSaida.h"

#include "domain/documentos/EstoqueAnterior.h"

#include "domain/documentos/NumeracaoVenda.h"
#include "domain/prevenda/DAOPrevenda.h"
#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TipoComposicaoProduto.h"
#include "domain/produtos/TravaProdutos.h"
#include "frame/data/Contadores.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/gravacao/DAOIteComposicao.h"
#include "sales/gravacao/FinanceiroSaida.h"
#include "sales/gravacao/LojaGravacao.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QHash>
#include <QPair>
#include <QRandomGenerator>
#include <QSet>
#include <atomic>
#include <cmath>

namespace zv::vendas {

namespace {

const zv::Currency Zero;
std::atomic<int> execucoesTransacao{0};

// The launch number as text: six digits with leading zeros, at most eight characters (as SQL over
// the counter's column, %1).
const QString FormatoNumero = QStringLiteral(
    "CASE WHEN %1 < 1000000 THEN substr(CAST(1000000 + %1 AS TEXT), 2) ELSE substr(CAST(%1 AS TEXT), 1, 8) END");

// A launch number no sale ever gets (numbers are digits), unique among the saves in progress: the
// launch's rows carry it until the save takes its number.
QString numeroProvisorio()
{
    static const char digitos[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString n = QStringLiteral("#");
    for (int i = 0; i < 5; ++i)
        n += QLatin1Char(digitos[QRandomGenerator::global()->bounded(36)]);
    return n;
}

double arredondaDecimais(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f; // halves away from zero
}

// total += v, refused naming `campo` when the sum leaves the money type's range.
void acumula(zv::Currency& total, zv::Currency v, const QString& campo)
{
    try {
        total += v;
    } catch (const zv::Erro&) {
        zv::recusaLimite(campo, zv::textoNumero(total.paraDouble() + v.paraDouble()));
    }
}

// The list of a means of payment against the part's amount: each entry not negative (`entrada`
// names it, %1 its place from 1), their sum (`lista`) the part's.
template <typename Lista, typename Valor>
void confereLista(const Lista& lista, Valor valor, zv::Currency parte, const QString& entrada, const QString& nomeLista,
                  const QString& nomeParte)
{
    zv::Currency soma;
    for (int i = 0; i < lista.size(); ++i) {
        zv::exigeNaoNegativo(valor(lista[i]), entrada.arg(i + 1));
        acumula(soma, valor(lista[i]), nomeLista);
    }
    zv::exigeSoma(soma, parte, nomeLista, nomeParte);
}

void verificaPagamento(const TPagamentoComposto& p, zv::Currency total)
{
    const std::pair<const char*, zv::Currency> partes[] = {
        {"Dinheiro", p.dinheiro.valor}, {"Crediário", p.crediario.valor}, {"Crédito", p.credito.valor},
        {"Cheque", p.cheque.valor},     {"Cartão", p.cartao.valor},       {"Transferência", p.transferencia.valor},
    };
    zv::Currency montante;
    for (const auto& [nome, valor] : partes) {
        zv::exigeNaoNegativo(valor, QString::fromUtf8(nome));
        acumula(montante, valor, QStringLiteral("Formas de pagamento"));
    }
    zv::exigeNaoNegativo(p.dinheiro.recebido, QStringLiteral("Dinheiro recebido"));

    const auto valorParcela = [](const TParcelaPgto& x) { return x.valor; };
    // Store credit without an amount writes no instalment; a listed cheque or credit is optional.
    if (p.crediario.valor > Zero)
        confereLista(p.crediario.parcelas, valorParcela, p.crediario.valor, QStringLiteral("Parcela %1 do crediário"),
                     QStringLiteral("Parcelas do crediário"), QStringLiteral("Crediário"));
    if (!p.credito.listaDeCredito.isEmpty())
        confereLista(p.credito.listaDeCredito, [](const TCredito& c) { return c.valor; }, p.credito.valor,
                     QStringLiteral("Crédito escolhido %1"), QStringLiteral("Créditos escolhidos"), QStringLiteral("Crédito"));
    if (!p.cheque.cheques.isEmpty())
        confereLista(p.cheque.cheques, [](const TCheque& c) { return c.valor; }, p.cheque.valor,
                     QStringLiteral("Cheque %1"), QStringLiteral("Cheques"), QStringLiteral("Cheque"));
    confereLista(p.cartao.cartoes, [](const TCartao& c) { return c.valor; }, p.cartao.valor, QStringLiteral("Cartão %1"),
                 QStringLiteral("Cartões"), QStringLiteral("Cartão"));
    for (int i = 0; i < p.cartao.cartoes.size(); ++i) {
        const TCartao& c = p.cartao.cartoes[i];
        const QString cartao = QStringLiteral("cartão %1").arg(i + 1);
        for (int k = 0; k < c.parcelas.size(); ++k)
            zv::exigeNaoNegativo(c.parcelas[k].desconto, QStringLiteral("Taxa da parcela %1 do %2").arg(k + 1).arg(cartao));
        if (!c.parcelas.isEmpty())
            confereLista(c.parcelas, valorParcela, c.valor, QStringLiteral("Parcela %1 do ") + cartao,
                         QStringLiteral("Parcelas do ") + cartao, QStringLiteral("Cartão %1").arg(i + 1));
    }
    confereLista(p.transferencia.listaTransferencias, [](const TTransferencia& t) { return t.valor; },
                 p.transferencia.valor, QStringLiteral("Transferência %1"), QStringLiteral("Transferências"),
                 QStringLiteral("Transferência"));
    for (int i = 0; i < p.transferencia.listaTransferencias.size(); ++i) {
        const TTransferencia& t = p.transferencia.listaTransferencias[i];
        zv::exigeTexto(t.tPag, QStringLiteral("Tipo de pagamento da transferência %1").arg(i + 1), 2);
        zv::exigeTexto(t._conta.trimmed(), QStringLiteral("Conta da transferência %1").arg(i + 1), 20);
    }
    zv::exigeSoma(montante, total, QStringLiteral("Formas de pagamento"), QStringLiteral("Total"));
}

// The line commission total (before the transaction; kinds 2 to 7 write 0): each line's rate
// applied to its amount less the sale's discount, taken to four decimals.
zv::Currency comissaoTotal(const QSqlDatabase& db, const TDadosSaida& d, const QString& opcao,
                           const QHash<int, TLojaGravacao::ProdutoEstoque>& produtos)
{
    const bool porGrupo = d.padraoComissao == QLatin1String("0") || d.padraoComissao.isEmpty();
    // Before the payment the screen spreads the whole-sale discount into the lines' prices and
    // amounts: the amounts are then already less the discount, which is not taken off again.
    double bruto = 0, liquido = 0;
    for (const TLinhaDaSaida& l : d.linhas) {
        if (!l.precoBruto || *l.precoBruto <= 0)
            continue;
        bruto += zv::Currency::arredondaCasas(l.qtd * *l.precoBruto, 2).paraDouble();
        liquido += l.total.paraDouble();
    }
    const bool descontoNasLinhas = d.descontoPercentual > 0 && liquido < bruto - 0.005;
    const double desconto = descontoNasLinhas ? 0 : d.descontoPercentual;
    zv::Currency total;
    for (int i = 0; i < d.linhas.size(); ++i) {
        const TLinhaDaSaida& l = d.linhas[i];
        const QString campo = campoDoItem("Comissão", i + 1);
        if (d.ramoAtividade == QLatin1String("D")) {
            acumula(total, l.comissao, QStringLiteral("Comissão"));
            continue;
        }
        const double linha = l.total.paraDouble();
        const double base = linha - linha * desconto / 100;
        double comissao = 0;
        if (porGrupo) {
            const TLojaGravacao::ProdutoEstoque t = produtos.value(l.cdProduto);
            const double taxa = opcao == QLatin1String("1") ? t.vlComissao
                                : opcao == QLatin1String("2") ? t.vlComissao2
                                                               : t.vlComissao1;
            comissao = taxa / 100 * base;
        } else {
            const int fabricante = TLojaGravacao::fabricante(db, l.cdProduto);
            comissao = TLojaGravacao::SP_AUXILIAR_CUPOM_F(db, fabricante, d.cdVendedor) * base / 100;
        }
        acumula(total, zv::Currency::paraQuatroCasas(comissao, campo), QStringLiteral("Comissão"));
    }
    return total;
}

// Stock and batches of the lines: physical stock (not of services), book stock with the supplier's
// return invoice, batch balances; a kit lowers its components' physical stock only.
struct BaixaEstoque {
    QList<QPair<int, double>> fisico, contabil;
    QList<TDAOVenda::BaixaLote> lotes;
};

BaixaEstoque planejaBaixa(const QSqlDatabase& db, const QList<TLinhaDaSaida>& linhas,
                          const QHash<int, TLojaGravacao::ProdutoEstoque>& produtos, bool comNota)
{
    BaixaEstoque b;
    for (const TLinhaDaSaida& l : linhas) {
        const int cdProduto = l.cdProduto;
        const double qtd = l.qtd;
        const TLojaGravacao::ProdutoEstoque& p = produtos[cdProduto];
        if (p.tipoComposicao == int(TTipoComposicaoProduto::composto)) {
            for (const auto& [componente, porUnidade] : TLojaGravacao::formula(db, cdProduto))
                b.fisico.append({componente, porUnidade * qtd});
            continue;
        }
        if (p.flagAliquota != QLatin1String("S"))
            b.fisico.append({cdProduto, qtd});
        if (comNota)
            b.contabil.append({cdProduto, qtd});
        b.lotes.append({cdProduto, l.lote, qtd});
    }
    return b;
}

// Every product the sale changes is locked in code order before the first change: the stock
// statement locks its rows in the order of its plan, and two sales listing shared products in
// different orders would otherwise wait on each other in a circle. The batches belong to
// products locked here.
void travaProdutosDaBaixa(const QSqlDatabase& db, const BaixaEstoque& b)
{
    QList<int> codigos;
    for (const auto& lista : {b.fisico, b.contabil})
        for (const auto& [cdProduto, qtd] : lista)
            codigos << cdProduto;
    zv::dominio::travaProdutos(db, codigos, zv::dominio::TravaProduto::Alterar);
}

// The stock each item finds, read under the products' lock before the sale lowers it (the stock
// card and the product statement print it above the movement).
void anotaEstoqueAnterior(const QSqlDatabase& db, QList<TItemVenda>& itens, const BaixaEstoque& b)
{
    QSet<int> baixados;
    for (const auto& [cdProduto, qtd] : b.fisico)
        baixados.insert(cdProduto);
    QList<QPair<int, double>> movimentos;
    movimentos.reserve(itens.size());
    for (const TItemVenda& i : itens)
        movimentos.append({i.cdProduto, baixados.contains(i.cdProduto) ? -i.nrQtd : 0.0});
    const QList<std::optional<double>> antes = zv::dominio::estoquesAnteriores(db, movimentos);
    for (qsizetype k = 0; k < itens.size(); ++k)
        itens[k].nrQtdReal_Anterior = antes[k];
}

// The lowering itself, on products already locked.
void aplicaBaixa(const QSqlDatabase& db, const BaixaEstoque& b)
{
    TDAOProduto::BaixarEstoques(db, b.fisico, b.contabil);
    TDAOVenda::baixaLotes(db, b.lotes);
}

} // namespace

int TGravacaoSaida::QuantidadeParcelas(const TPagamentoComposto* p, int tipo)
{
    int n = 0;
    if (p) {
        if (p->valorPagoAvista() > Zero)
            n = 1;
        if (p->crediario.valor > Zero)
            n += int(p->crediario.parcelas.size());
        else if (p->cartao.valor > Zero && !p->cartao.cartoes.isEmpty())
            n += int(p->cartao.cartoes.first().parcelas.size());
    }
    if (n == 0 && tipo <= 1)
        n = 1;
    return n;
}

QString TGravacaoSaida::opcaoComissao(const TPagamentoComposto& p)
{
    if (p.crediario.valor > Zero)
        return QStringLiteral("4");
    if (p.cartao.valor > Zero)
        return QStringLiteral("2");
    if (p.cheque.valor > Zero)
        return QStringLiteral("3");
    return QStringLiteral("1");
}

TGravacaoSaida::ValoresLancto TGravacaoSaida::valoresLancto(zv::Currency S, zv::Currency T, double d, const QString& campo38)
{
    ValoresLancto v;
    v.vlValor = S;
    if (S > T) {
        v.vlDesconto = S - T;
        v.vlAcrescimo = Zero;
        v.diferenca = S - T;
    }
    if (S < T || d < 0) {
        v.vlDesconto = Zero;
        v.vlAcrescimo = T - S;
        v.diferenca = T - S;
    }
    if (S == T) {
        v.vlDesconto = Zero;
        v.vlAcrescimo = Zero;
    }
    if (campo38 != QLatin1String("0")) {
        v.vlDesconto = Zero;
        v.vlValor = T;
    }
    return v;
}

void TGravacaoSaida::verificaValores(const TDadosSaida& d)
{
    zv::exigeNaoNegativo(d.subTotal, QStringLiteral("Subtotal"));
    zv::exigeNaoNegativo(d.total, QStringLiteral("Total"));
    zv::exigeNumero(d.descontoPercentual, QStringLiteral("Desconto (%)"));
    zv::exigeNumero(d.custoFixoVariavel, QStringLiteral("Custo fixo e variável (%)"));
    zv::Currency bruto;
    int comBruto = 0;
    for (int i = 0; i < d.linhas.size(); ++i) {
        const TLinhaDaSaida& l = d.linhas[i];
        const int n = i + 1;
        zv::exigePositivo(l.qtd, campoDoItem("Quantidade", n));
        zv::exigeFaixa(l.precoVenda, campoDoItem("Preço de venda", n), 0);
        zv::exigeNumero(l.qtd * l.precoVenda, campoDoItem("Total", n));
        zv::exigeNaoNegativo(l.total, campoDoItem("Total", n));
        zv::exigeNaoNegativo(l.comissao, campoDoItem("Comissão", n));
        zv::exigeNumero(l.vlCompra, campoDoItem("Compra", n));
        zv::exigeNumero(l.nrCustoAquisicao, campoDoItem("Aquisição", n));
        // The cost of sale the item row stores: (acquisition + the price's share of fixed costs) × quantity.
        zv::exigeNumero((l.nrCustoAquisicao + l.precoVenda * d.custoFixoVariavel / 100) * l.qtd,
                        campoDoItem("Custo de venda", n));
        zv::exigeTexto(l.lote, campoDoItem("Lote", n), 20);
        zv::exigeTexto(l.validade, campoDoItem("Validade", n), 10);
        zv::exigeTexto(l.cfop, campoDoItem("CFOP", n), 4);
        if (l.precoBruto) {
            zv::exigeFaixa(*l.precoBruto, campoDoItem("Preço bruto", n), 0);
            const double valor = l.qtd * *l.precoBruto;
            zv::exigeNumero(valor, campoDoItem("Total bruto", n));
            acumula(bruto, zv::Currency::paraQuatroCasas(valor), QStringLiteral("Itens"));
            ++comBruto;
        }
    }
    for (int i = 0; i < d.compostos.size(); ++i) {
        zv::exigePositivo(d.compostos[i].nrqtd, QStringLiteral("Quantidade (produto composto %1)").arg(i + 1));
        zv::exigeNaoNegativo(d.compostos[i].vlTotal, QStringLiteral("Valor (produto composto %1)").arg(i + 1));
    }
    // The subtotal is the running sum of the lines' gross amounts rounded to the cent after each line.
    zv::exigeSoma(bruto, d.subTotal, QStringLiteral("Itens"), QStringLiteral("Subtotal"),
                  zv::Currency::deBruto(100) * std::int64_t(comBruto));
    if (d.tipo <= 1 && d.pagamento)
        verificaPagamento(*d.pagamento, d.total);
}

QList<TItemVenda> TGravacaoSaida::itens(const TDadosSaida& d)
{
    const zv::Currency S = d.subTotal, T = d.total;
    const double s = S.paraDouble(), t = T.paraDouble(), desc = d.descontoPercentual;
    const bool acrescimo = T > S || desc < 0;
    const bool espalha = d.ocultaDescontoDanfe != QLatin1String("0") && (T < S || desc > 0);
    // The spread ratio, and the rounding difference the first line absorbs.
    double q = 0, diferenca = 0;
    if (espalha) {
        q = s != 0 ? arredondaDecimais(t / s * 100, 14) : 100;
        zv::Currency soma;
        for (const TLinhaDaSaida& l : d.linhas) {
            if (!l.precoBruto)
                continue;
            const double u = *l.precoBruto * q / 100;
            soma += zv::Currency::arredondaCasas(l.qtd * u, 2);
        }
        diferenca = (zv::Currency::arredondaCasas(soma, 2) - zv::Currency::arredondaCasas(T, 2)).paraDouble();
    }
    const double r = acrescimo ? (s != 0 ? arredondaDecimais(t / s * 100, 5) : 100) : 0;
    QList<TItemVenda> lista;
    for (int i = 0; i < d.linhas.size(); ++i) {
        const TLinhaDaSaida& l = d.linhas[i];
        TItemVenda it;
        it.cdIteLcto = QString::number(i + 1);
        it.cdProduto = l.cdProduto;
        it.nrQtd = l.qtd;
        const double venda = l.precoVenda;
        const double bruto = l.precoBruto.value_or(0);
        it.vlUnitario = it.vlUnitario_Desc = acrescimo ? arredondaDecimais(bruto * r / 100, 5) : venda;
        it.vlUnitario_Bruto = venda >= bruto ? venda : bruto;
        if (espalha) {
            double u = bruto * q / 100;
            if (i == 0 && it.nrQtd != 0)
                u -= diferenca / it.nrQtd;
            it.vlUnitario = it.vlUnitario_Desc = it.vlUnitario_Bruto = u;
            it.nrvalorDesconto = QString::number(q, 'f', 14);
        }
        it.nrLote = l.lote;
        it.dsValidade = l.validade;
        if (!l.cfop.isEmpty())
            it.dsCFOP = l.cfop;
        // Costs as money (four decimals), stored as the product's numbers.
        const zv::Currency compra = zv::Currency::paraQuatroCasas(l.vlCompra);
        const zv::Currency a = zv::Currency::paraQuatroCasas(l.nrCustoAquisicao);
        it.vlCompra = compra.paraDouble();
        it.nrCustoAquisicao = a.paraDouble();
        const zv::Currency c = d.custoFixoVariavel > 0
                                   ? a + zv::Currency::paraQuatroCasas(venda * d.custoFixoVariavel / 100)
                                   : a;
        it.nrCustoVenda = zv::Currency::arredondaCasas(c * zv::Currency::paraQuatroCasas(l.qtd), 2).paraDouble();
        it.fl_Estoque = d.devolucaoComNota ? 2 : 1;
        lista.append(it);
    }
    return lista;
}

int TGravacaoSaida::execucoes()
{
    return execucoesTransacao.load();
}

TSaidaSalva TGravacaoSaida::SalvaSaida(const QSqlDatabase& db, const TDadosSaida& d)
{
    if (d.linhas.isEmpty())
        throw zv::Erro(QStringLiteral("A saída não tem produtos."));
    const TPagamentoComposto* p = d.tipo <= 1 ? d.pagamento : nullptr;
    if (p && p->cartao.cartoes.size() > MaximoCartoes)
        throw zv::Erro(QStringLiteral("Uma venda aceita no máximo %1 cartões.").arg(MaximoCartoes));
    verificaValores(d);
    bool clienteOk = false;
    const int cliente = d.cdCliente.trimmed().toInt(&clienteOk);
    if (!clienteOk)
        throw zv::Erro(QStringLiteral("Código do cliente inválido."));

    TSaidaSalva r;
    r.dsStatus = StatusLancamento(d.tipo);
    r.dtEmissao = d.dataTela.value_or(d.dataTrabalho);
    r.nrParcelas = QuantidadeParcelas(p, d.tipo);
    const QString uf = TLojaGravacao::ufCliente(db, cliente);
    QList<int> codigos;
    for (const TLinhaDaSaida& l : d.linhas)
        codigos << l.cdProduto;
    const QHash<int, TLojaGravacao::ProdutoEstoque> produtos = TLojaGravacao::produtos(db, codigos);
    if (p) {
        r.opcao = opcaoComissao(*p);
        r.vlComissao = comissaoTotal(db, d, r.opcao, produtos);
    }
    const ValoresLancto valores = valoresLancto(d.subTotal, d.total, d.descontoPercentual, d.ocultaDescontoDanfe);
    QList<TItemVenda> itensVenda = itens(d);

    TLanctoVenda lancto;
    lancto.chave = {QString(), cliente, r.dsStatus};
    lancto.cdComissao = d.cdVendedor;
    lancto.dtEmissao = r.dtEmissao;
    lancto.nrParcelas = r.nrParcelas;
    lancto.vlValor = valores.vlValor;
    lancto.vlDesconto = valores.vlDesconto;
    lancto.vlAcrescimo = valores.vlAcrescimo;
    lancto.dsUf = uf;
    lancto.cdTipo = cdTipo(d.tipo);
    lancto.vlComissao = p ? r.vlComissao : Zero;
    lancto.dsFlag = d.devolucaoComNota ? QStringLiteral("2") : QStringLiteral("1");
    lancto.dsObs = d.temDialogoPagamento ? d.observacaoPagamento : d.motivo;
    lancto.IND_PGTO = QStringLiteral("2");
    if (d.devolucaoComNota)
        lancto.dsCFOP = QStringLiteral("0000");
    if (p) {
        if (p->cartao.valor > Zero && p->crediario.valor == Zero && !p->cartao.cartoes.isEmpty()
            && p->cartao.cartoes.first().codigo > 0) {
            lancto.cdConvenio = p->cartao.cartoes.first().codigo;
            lancto.cdTipoCartao = TConsultaCartao::getCodigoTipoCartao(p->cartao.cartoes.first());
        }
        if (p->crediario.valor > Zero) {
            lancto.cdCobranca = p->crediario.codigoTipoCobranca;
            lancto.IND_PGTO = QStringLiteral("1");
        } else if (p->dinheiro.valor > Zero) {
            lancto.IND_PGTO = QStringLiteral("0");
        }
    }

    zv::db::comRetentativa(db, [&] {
        ++execucoesTransacao;
        // Customer credit is spent first, so every save takes the credit lock before the products'.
        TFinanceiroSaida fin(db, d, cliente, r.dsStatus, r.nrParcelas);
        lancto.nrReciboCredito = fin.BaixaCreditoCliente();
        if (d.aposCredito)
            d.aposCredito();
        // The server's moment, read once before any shared row is held: the delivery and loan
        // dates and the event rows' hour.
        const QDateTime agora = zv::db::Relogio::agoraServidor(db);
        const QString hora = agora.time().toString(QStringLiteral("HH:mm:ss"));
        const auto registraEvento = [&](const QString& texto, zv::Currency valor, const QString& opcao) {
            return LogEventos::salva(texto, LogEventos::DataExecucao(), hora, r.dsLancamento, {}, valor, d.cdUsuario,
                                     opcao, {}, db);
        };

        if (d.tipo == 0) {
            bool ok = false;
            const int prevenda = d.lanctoTela.trimmed().toInt(&ok);
            if (!ok)
                throw zv::Erro(QStringLiteral("Número da pré-venda inválido."));
            r.dsLancamento = QStringLiteral("%1").arg(prevenda, 6, 10, QLatin1Char('0')).left(8);
            if (!TDAOVenda::fechaPrevenda(db, prevenda, r.dsLancamento, agora.date()))
                throw zv::Erro(QStringLiteral("A pré-venda %1 já foi finalizada em outra venda.").arg(prevenda));
            // Claimed: what the pre-sale holds now is what the screen loaded, or nothing is sold.
            if (d.copiaPrevenda && TDAOPrevenda::copiaParaVenda(db, prevenda) != *d.copiaPrevenda)
                throw zv::db::CopiaVencida(zv::db::CopiaVencida::Motivo::Alterado, QStringLiteral("a pré-venda %1").arg(prevenda));
        }
        // What needs neither the products nor the document number goes first. The products' rows
        // stay locked from the stock statement to the COMMIT, and the counter's row from the number
        // to the COMMIT, and every other workstation's sale of those products, or of any product,
        // waits for them: while they are held as little as possible is written, and nothing is read.
        r.nrRecibo = fin.GravaRecibo();
        bool emprestimos = false;
        for (const TLinhaDaSaida& l : d.linhas)
            emprestimos = emprestimos || (cliente != 1 && produtos[l.cdProduto].dsUnidade == QLatin1String("CXR"));
        int registro = 0;
        QList<int> eventos;
        // The rows that carry the launch number.
        const auto escreveLancamento = [&] {
            lancto.chave.dsLancamento = r.dsLancamento;
            TDAOVenda::insereLancto(db, lancto);
            fin.defineLancamento(r.dsLancamento);
            for (const TLinhaDaSaida& l : d.linhas) {
                // Returnable containers lent with the sale (not to the walk-in customer 1).
                if (cliente != 1 && produtos[l.cdProduto].dsUnidade == QLatin1String("CXR")) {
                    TLojaGravacao::registraEmprestimo(db, r.dsLancamento, cliente, d.cdUsuario, int(std::trunc(l.qtd)),
                                                      agora.date());
                    registraEvento(QStringLiteral("INCLUSÃO DE VASILHAME NO MOMENTO DA VENDA"), zv::Currency(),
                                   QStringLiteral("27"));
                }
            }
            TDAOVenda::insereItens(db, lancto.chave, itensVenda);
            // The items hold only a composite's components: the composites themselves are kept beside them.
            if (!d.compostos.isEmpty())
                TDAOIteComposicao::grava(db, lancto.chave, d.compostos);
            fin.GravaFinanceiro();
            fin.GravaCheques();
            fin.GravaLancamentosCartoes(uf);
            registro = registraEvento(textoEvento(d.tipo, d.devolucaoComNota), d.tipo <= 1 ? d.subTotal : zv::Currency(),
                                      QStringLiteral("15"));
            eventos << registro;
            if (d.logEvento)
                eventos << LogEventos::salva(d.logEvento->dsEvento, d.logEvento->dtEvento, d.logEvento->hrEvento,
                                             r.dsLancamento, {}, valores.diferenca, d.logEvento->cdUsuario,
                                             d.logEvento->cdOpcao, {}, db);
        };
        // A new number is taken by the last write before the COMMIT: the launch's rows are written
        // under a provisional number first, the stock is lowered, and one statement takes the number
        // and carries it into them, so the counter's row is held for that statement alone and the
        // products' rows for the stock and that statement. A failure anywhere leaves the counter
        // as it was. Rows of the payment written elsewhere (bank movements, cheques, card launches),
        // container loans and composites take the number before they are written.
        if (d.tipo != 0 && !emprestimos && d.compostos.isEmpty() && !fin.numeroForaDoLancamento()) {
            r.dsLancamento = numeroProvisorio();
            // The products first: the items' references to them take a share of their rows, and a
            // share taken in the items' order before the code-order locks would let a production
            // order or another stock writer wait on this sale in a circle.
            const BaixaEstoque baixa = planejaBaixa(db, d.linhas, produtos, d.devolucaoComNota);
            travaProdutosDaBaixa(db, baixa);
            anotaEstoqueAnterior(db, itensVenda, baixa);
            escreveLancamento();
            aplicaBaixa(db, baixa);
            QList<zv::db::Elo> numeracao = zv::dominio::documentos::numeraVenda({r.dsLancamento, cliente, r.dsStatus},
                                                                                r.nrParcelas, r.nrRecibo);
            numeracao << zv::contadores::numeraEventos(eventos);
            r.dsLancamento = zv::contadores::proximoSequencialEncadeado(db, QStringLiteral("nrPedidos"), FormatoNumero,
                                                                        numeracao);
        } else {
            const BaixaEstoque baixa = planejaBaixa(db, d.linhas, produtos, d.devolucaoComNota);
            travaProdutosDaBaixa(db, baixa);
            anotaEstoqueAnterior(db, itensVenda, baixa);
            aplicaBaixa(db, baixa);
            if (d.tipo != 0) {
                const qint64 numero = zv::contadores::proximoSequencial(db, QStringLiteral("nrPedidos"));
                r.dsLancamento = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')).left(8);
            }
            escreveLancamento();
        }
        LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento ") + r.dsLancamento, registro);
    });
    // Shown once committed: a repaint while the counter row is held would keep every other
    // workstation's sale waiting on it.
    if (d.mostraNumero)
        d.mostraNumero(r.dsLancamento);
    return r;
}

} // namespace zv::vendas
