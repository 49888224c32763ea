// The save of an outgoing: kinds, instalment count, prices, commission, and the transaction.
#include "sales/gravacao/GravacaoSaida.h"

#include "domain/produtos/DAOProduto.h"
#include "domain/produtos/TipoComposicaoProduto.h"
#include "frame/data/Contadores.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "sales/cartao/ConsultasCartao.h"
#include "sales/gravacao/FinanceiroSaida.h"
#include "sales/gravacao/LojaGravacao.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QHash>
#include <QPair>
#include <atomic>
#include <cmath>

namespace zv::vendas {

namespace {

const zv::Currency Zero;
std::atomic<int> execucoesTransacao{0};

double arredondaDecimais(double v, int casas)
{
    const double f = std::pow(10.0, casas);
    return std::round(v * f) / f; // halves away from zero
}

zv::Currency moedaDe(const QString& texto)
{
    return zv::Currency::paraQuatroCasas(numeroSaida(texto));
}

// A cost cell as money: 0 when it is not a number.
zv::Currency custoDe(const QString& texto)
{
    bool ok = false;
    const double v = QString(texto).replace(QLatin1Char(','), QLatin1Char('.')).trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? zv::Currency::paraQuatroCasas(v) : zv::Currency();
}

// The line commission total (before the transaction; kinds 2 to 7 write 0).
double comissaoTotal(const QSqlDatabase& db, const TDadosSaida& d, const QString& opcao,
                     const QHash<int, TLojaGravacao::ProdutoEstoque>& produtos)
{
    const double desconto = numeroSaida(d.desconto);
    const bool porGrupo = d.padraoComissao == QLatin1String("0") || d.padraoComissao.isEmpty();
    double total = 0;
    for (const LinhaSaida& l : d.linhas) {
        if (d.ramoAtividade == QLatin1String("D")) {
            total += numeroSaida(l[ColComissao]);
            continue;
        }
        const double linha = numeroSaida(l[ColTotal]);
        const double base = linha - linha * desconto / 100;
        const int cdProduto = l[ColCodigo].toInt();
        if (porGrupo) {
            const TLojaGravacao::ProdutoEstoque t = produtos.value(cdProduto);
            const double taxa = opcao == QLatin1String("1") ? t.vlComissao
                                : opcao == QLatin1String("2") ? t.vlComissao2
                                                               : t.vlComissao1;
            total += taxa / 100 * base;
        } else {
            const int fabricante = TLojaGravacao::fabricante(db, cdProduto);
            total += TLojaGravacao::SP_AUXILIAR_CUPOM_F(db, fabricante, d.cdVendedor) * base / 100;
        }
    }
    return total;
}

// Stock and batches of the lines: physical stock (not of services), book stock with the supplier's
// return invoice, batch balances; a kit lowers its components' physical stock only.
void baixaEstoque(const QSqlDatabase& db, const QList<LinhaSaida>& linhas,
                  const QHash<int, TLojaGravacao::ProdutoEstoque>& produtos, bool comNota)
{
    QList<QPair<int, double>> fisico, contabil;
    QList<TDAOVenda::BaixaLote> lotes;
    for (const LinhaSaida& l : linhas) {
        const int cdProduto = l[ColCodigo].toInt();
        const double qtd = numeroSaida(l[ColQtd]);
        const TLojaGravacao::ProdutoEstoque& p = produtos[cdProduto];
        if (p.tipoComposicao == int(TTipoComposicaoProduto::composto)) {
            for (const auto& [componente, porUnidade] : TLojaGravacao::formula(db, cdProduto))
                fisico.append({componente, porUnidade * qtd});
            continue;
        }
        if (p.flagAliquota != QLatin1String("S"))
            fisico.append({cdProduto, qtd});
        if (comNota)
            contabil.append({cdProduto, qtd});
        lotes.append({cdProduto, l[ColLote], qtd});
    }
    TDAOProduto::BaixarEstoques(db, fisico, contabil);
    TDAOVenda::baixaLotes(db, lotes);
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

TGravacaoSaida::ValoresLancto TGravacaoSaida::valoresLancto(double s, double t, double d, const QString& campo38)
{
    ValoresLancto v;
    const zv::Currency S = zv::Currency::paraQuatroCasas(s), T = zv::Currency::paraQuatroCasas(t);
    v.vlValor = S;
    if (s > t) {
        v.vlDesconto = S - T;
        v.vlAcrescimo = Zero;
        v.diferenca = S - T;
    }
    if (s < t || d < 0) {
        v.vlDesconto = Zero;
        v.vlAcrescimo = T - S;
        v.diferenca = T - S;
    }
    if (s == t) {
        v.vlDesconto = Zero;
        v.vlAcrescimo = Zero;
    }
    if (campo38 != QLatin1String("0")) {
        v.vlDesconto = Zero;
        v.vlValor = T;
    }
    return v;
}

QList<TItemVenda> TGravacaoSaida::itens(const TDadosSaida& d)
{
    const double s = numeroSaida(d.subTotal), t = numeroSaida(d.total), desc = numeroSaida(d.desconto);
    const zv::Currency S = moedaDe(d.subTotal), T = moedaDe(d.total);
    const bool acrescimo = T > S || desc < 0;
    const bool espalha = d.ocultaDescontoDanfe != QLatin1String("0") && (T < S || desc > 0);
    // The spread ratio, and the rounding difference the first line absorbs.
    double q = 0, diferenca = 0;
    if (espalha) {
        q = s != 0 ? arredondaDecimais(t / s * 100, 14) : 100;
        zv::Currency soma;
        for (const LinhaSaida& l : d.linhas) {
            if (l[ColPrecoBruto].isEmpty())
                continue;
            const double u = numeroSaida(l[ColPrecoBruto]) * q / 100;
            soma += zv::Currency::arredondaCasas(numeroSaida(l[ColQtd]) * u, 2);
        }
        diferenca = (zv::Currency::arredondaCasas(soma, 2) - zv::Currency::arredondaCasas(T, 2)).paraDouble();
    }
    const double r = acrescimo ? (s != 0 ? arredondaDecimais(t / s * 100, 5) : 100) : 0;
    QList<TItemVenda> lista;
    for (int i = 0; i < d.linhas.size(); ++i) {
        const LinhaSaida& l = d.linhas[i];
        TItemVenda it;
        it.cdIteLcto = QString::number(i + 1);
        it.cdProduto = l[ColCodigo].toInt();
        it.nrQtd = numeroSaida(l[ColQtd]);
        const double venda = numeroSaida(l[ColPVenda]);
        const double bruto = numeroSaida(l[ColPrecoBruto]);
        it.vlUnitario = it.vlUnitario_Desc = acrescimo ? arredondaDecimais(bruto * r / 100, 5) : venda;
        it.vlUnitario_Bruto = venda >= bruto ? venda : bruto;
        if (espalha) {
            double u = bruto * q / 100;
            if (i == 0 && it.nrQtd != 0)
                u -= diferenca / it.nrQtd;
            it.vlUnitario = it.vlUnitario_Desc = it.vlUnitario_Bruto = u;
            it.nrvalorDesconto = QString::number(q, 'f', 14);
        }
        it.nrLote = l[ColLote];
        it.dsValidade = l[ColValidade];
        if (!l[ColCFOP].trimmed().isEmpty())
            it.dsCFOP = l[ColCFOP].trimmed();
        it.vlCompra = custoDe(l[ColCompra]).paraDouble();
        it.nrCustoAquisicao = custoDe(l[ColAquisicao]).paraDouble();
        const zv::Currency a = custoDe(l[ColAquisicao]);
        const zv::Currency c = d.custoFixoVariavel > 0
                                   ? a + zv::Currency::paraQuatroCasas(venda * d.custoFixoVariavel / 100)
                                   : a;
        it.nrCustoVenda = zv::Currency::arredondaCasas(c * custoDe(l[ColQtd]), 2).paraDouble();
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
    for (const LinhaSaida& l : d.linhas)
        codigos << l[ColCodigo].toInt();
    const QHash<int, TLojaGravacao::ProdutoEstoque> produtos = TLojaGravacao::produtos(db, codigos);
    if (p) {
        r.opcao = opcaoComissao(*p);
        r.vlComissao = comissaoTotal(db, d, r.opcao, produtos);
    }
    const double s = numeroSaida(d.subTotal), t = numeroSaida(d.total);
    const ValoresLancto valores = valoresLancto(s, t, numeroSaida(d.desconto), d.ocultaDescontoDanfe);
    const QList<TItemVenda> itensVenda = itens(d);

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
    lancto.vlComissao = p ? r.vlComissao : 0;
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
        // Customer credit is spent before the number is taken, so every save takes the credit lock
        // before the counter's.
        TFinanceiroSaida fin(db, d, cliente, r.dsStatus, r.nrParcelas);
        fin.BaixaCreditoCliente();

        if (d.tipo == 0) {
            bool ok = false;
            const int prevenda = d.lanctoTela.trimmed().toInt(&ok);
            if (!ok)
                throw zv::Erro(QStringLiteral("Número da pré-venda inválido."));
            r.dsLancamento = QStringLiteral("%1").arg(prevenda, 6, 10, QLatin1Char('0')).left(8);
            if (!TDAOVenda::fechaPrevenda(db, prevenda, r.dsLancamento, zv::db::Relogio::agoraServidor(db).date()))
                throw zv::Erro(QStringLiteral("A pré-venda %1 já foi finalizada em outra venda.").arg(prevenda));
        } else {
            const qint64 numero = zv::contadores::proximoSequencial(db, QStringLiteral("nrPedidos"));
            r.dsLancamento = QStringLiteral("%1").arg(numero, 6, 10, QLatin1Char('0')).left(8);
            if (d.mostraNumero)
                d.mostraNumero(r.dsLancamento);
        }
        lancto.chave.dsLancamento = r.dsLancamento;
        TDAOVenda::insereLancto(db, lancto);
        fin.defineLancamento(r.dsLancamento);

        for (const LinhaSaida& l : d.linhas) {
            // Returnable containers lent with the sale (not to the walk-in customer 1).
            if (cliente != 1 && produtos[l[ColCodigo].toInt()].dsUnidade == QLatin1String("CXR")) {
                TLojaGravacao::registraEmprestimo(db, r.dsLancamento, cliente, d.cdUsuario,
                                                  int(std::trunc(numeroSaida(l[ColQtd]))),
                                                  zv::db::Relogio::agoraServidor(db).date());
                LogEventos::registra(QStringLiteral("INCLUSÃO DE VASILHAME NO MOMENTO DA VENDA"), r.dsLancamento, {},
                                     zv::Currency(), d.cdUsuario, QStringLiteral("27"), {}, db);
            }
        }
        TDAOVenda::insereItens(db, lancto.chave, itensVenda);
        baixaEstoque(db, d.linhas, produtos, d.devolucaoComNota);

        r.nrRecibo = fin.GravaFinanceiro();
        fin.GravaCheques();
        fin.GravaLancamentosCartoes(uf);

        LogEventos::registra(textoEvento(d.tipo, d.devolucaoComNota), r.dsLancamento, {},
                             d.tipo <= 1 ? moedaDe(d.subTotal) : zv::Currency(), d.cdUsuario, QStringLiteral("15"), {}, db);
        if (d.logEvento)
            LogEventos::salva(d.logEvento->dsEvento, d.logEvento->dtEvento, d.logEvento->hrEvento, r.dsLancamento, {},
                              valores.diferenca, d.logEvento->cdUsuario, d.logEvento->cdOpcao, {}, db);
    });
    return r;
}

} // namespace zv::vendas
