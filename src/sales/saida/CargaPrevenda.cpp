/*
 * Loads a stored pre-sale into the lines of a sale. carregaPrevenda checks the number, reads the
 * rows, tests the use and conference states, marks the pre-sale when blocking is on, and builds
 * the new lines in a local copy that replaces the caller's only on success. Simple products become
 * one line through montaLinha, while composites with priced components are split by desmembra;
 * both add to the same Somas. Once the mark is set, refusals release it, and a successful load
 * returns with it still held.
 */
#include "sales/saida/CargaPrevenda.h"

#include "domain/comum/Dominio.h"
#include "domain/prevenda/DAOPrevenda.h"
#include "domain/produtos/NEGProduto.h"
#include "platform/db/Consulta.h"
#include "sales/saida/LojaSaida.h"

#include <cmath>

namespace zv::vendas {

namespace {

double duas(double v) { return arredondaFormatado(v, 2); }

// One item row as read from the database, before its product is looked up. vlPreco and vlDesconto
// are prices per unit, while valorDesconto covers the whole line.
struct ItemCarga {
    int cdProduto = 0;
    QString cfop;
    double nrQtd = 0;
    double vlPreco = 0;       // net unit price
    double valorDesconto = 0; // discount of the whole line (service orders)
    double vlDesconto = 0;    // gross unit price
    bool descontoItem = false;
};

const QString MensagemOS =
    QStringLiteral("Não é permitido adicionar ou excluir um item de uma Ordem de Serviço, fora dos sistema de O.S.");

// The running figures of the load (EdtSubTotal, EdtTotal, EdtDesconto and ValorDesconto).
struct Somas {
    // sub and valorDesconto grow line by line, while desconto is a percentage that is recalculated
    // from them. total is a running sum only while there is no discount; otherwise the end of the
    // load derives it from sub.
    double sub = 0;
    double total = 0;
    double desconto = 0;
    zv::Currency valorDesconto;
};

void montaLinha(const ItemCarga& it, const TDOMProduto& produto, bool os, double comissao, TItensSaida& itens,
                Somas& s, QList<LinhaSaida>& linhas)
{
    const QString flag = loja::flagAliquota(it.cdProduto);
    LinhaSaida l;
    l[ColCodigo] = QString::number(it.cdProduto);
    l[ColCompra] = textoSaida(produto.vlCompra(), itens.casasPreco);
    l[ColAquisicao] = textoSaida(produto.nrCustoAquisicao().paraDouble(), itens.casasPreco);
    l[ColCFOP] = it.cfop;
    l[ColDescricao] = produto.descricao();
    l[ColQtd] = textoSaida(it.nrQtd, itens.casasQtd);
    l[ColPVenda] = textoSaida(it.vlPreco, itens.casasPreco);
    l[ColTotal] = textoSaida(duas(it.vlDesconto * it.nrQtd), 2);
    l[ColComissao] = textoSaida(it.nrQtd * it.vlPreco * comissao / 100, 2);
    // When the discount is to be hidden, the gross column takes the net price. Both columns then
    // hold the same figure and the line adds nothing to the discount.
    l[ColPrecoBruto] = textoSaida(itens.ocultaDescontoDanfe != QLatin1String("0") && !os && it.descontoItem ? it.vlPreco : it.vlDesconto,
                                  itens.casasPreco);
    // Spreads the line's discount over its units: 50.00 with a discount of 10.00 on 4 units gives
    // 47.50. A zero quantity keeps the plain price and avoids the division.
    if (os && it.nrQtd != 0)
        l[ColPVenda] = textoSaida(it.vlPreco - it.valorDesconto / it.nrQtd, itens.casasPreco);
    // The figures are read back from the cell texts so that the sums use the rounded values the
    // lines hold.
    const double qtd = numeroSaida(l[ColQtd]);
    const double bruto = numeroSaida(l[ColPrecoBruto]);
    const double venda = numeroSaida(l[ColPVenda]);
    s.sub = duas(s.sub + qtd * bruto);
    // Two units at 50.00 gross and 45.00 net add 100.00 - 90.00 = 10.00; over a subtotal of 100.00
    // that makes desconto 10%.
    s.valorDesconto = zv::Currency::arredondaCasas(
        s.valorDesconto.paraDouble() + duas(qtd * bruto) - duas(qtd * venda), 2);
    s.desconto = s.sub == 0 ? 0 : numeroSaida(textoSaida(s.valorDesconto.paraDouble() / s.sub * 100, 5));
    if (flag == QLatin1String("C"))
        itens.vTotalProdutos += numeroSaida(l[ColTotal]);
    else
        itens.vTotalServicos += numeroSaida(l[ColTotal]);
    l[ColComposto] = loja::temFormula(it.cdProduto) ? QStringLiteral("Sim") : QStringLiteral("Não");
    l[ColTipo] = flag == QLatin1String("C") ? QStringLiteral("P") : QStringLiteral("S");
    linhas << l;
    if (s.desconto == 0)
        s.total = duas(s.total + qtd * venda);
}

// Replaces a composite by its components, sharing its sold price among them in proportion to their
// table values. soma must be the sum of those values in the same price table and must not be zero;
// the caller checks this.
void desmembra(const QList<ComponenteSaida>& componentes, double soma, const ItemCarga& it, double comissao,
               TItensSaida& itens, Somas& s, QList<LinhaSaida>& linhas)
{
    // The factor equals vlPreco / soma. Components worth 60.00 and 40.00 in a composite sold at
    // 90.00 give 0.9, hence shares of 54.00 and 36.00.
    const double f = 1 - (soma - it.vlPreco) / soma;
    for (const ComponenteSaida& c : componentes) {
        const double valor = itens.tabela == QLatin1String("V") ? c.vlItemVarejo : c.vlItemAtacado;
        const double parte = valor * f;
        // A share covers the component's whole quantity in one composite: 54.00 for 2 units is
        // 27.00 each, and 3 composites sold give 6 units and a line total of 162.00.
        const double porUnidade = c.nrQtd != 0 ? parte / c.nrQtd : parte;
        LinhaSaida l;
        l[ColCodigo] = c.cdProdFormula;
        l[ColDescricao] = c.dsProdutoNota.left(50);
        l[ColQtd] = textoSaida(c.nrQtd * it.nrQtd, itens.casasQtd);
        l[ColPVenda] = textoSaida(porUnidade, 2);
        l[ColTotal] = textoSaida(parte * it.nrQtd, 2);
        l[ColPrecoBruto] = textoSaida(porUnidade, itens.casasPreco);
        l[ColAPVenda] = l[ColPVenda];
        l[ColAPrecoBruto] = l[ColPrecoBruto];
        s.sub = numeroSaida(textoSaida(s.sub + numeroSaida(l[ColQtd]) * numeroSaida(l[ColPrecoBruto]), 2));
        s.total = numeroSaida(textoSaida(s.total + numeroSaida(l[ColTotal]), 2));
        if (s.sub < s.total && s.sub != 0)
            s.desconto = numeroSaida(textoSaida((s.sub - s.total) / s.sub * 100, 5));
        if (c.flagAliquota == QLatin1String("C"))
            itens.vTotalProdutos += numeroSaida(l[ColTotal]);
        else
            itens.vTotalServicos += numeroSaida(l[ColTotal]);
        l[ColComissao] = textoSaida(comissao * parte / 100, 2);
        l[ColComposto] = c.temFormula ? QStringLiteral("Sim") : QStringLiteral("Não");
        l[ColTipo] = c.flagAliquota == QLatin1String("C") ? QStringLiteral("P") : QStringLiteral("S");
        linhas << l;
    }
}

} // namespace

ResultadoCarga carregaPrevenda(const QString& numeroTexto, const ContextoCarga& ctx, TItensSaida& itens,
                               QList<TProdutoComposto>& compostos)
{
    ResultadoCarga r;
    const QString texto = numeroTexto.trimmed();
    // Only digits pass, so signs and inner spaces are refused. toInt then clears ok for a number
    // too large for int, and zero is refused below.
    bool ok = !texto.isEmpty();
    for (const QChar c : texto)
        ok = ok && c.isDigit();
    r.numero = ok ? texto.toInt(&ok) : 0;
    if (!ok || r.numero <= 0) {
        r.situacao = ResultadoCarga::Situacao::NumeroInvalido;
        r.mensagem = QStringLiteral("Número de pré-venda inválido: %1").arg(texto);
        r.titulo = QStringLiteral("Atenção");
        return r;
    }

    // The copy the sale compares is read first: a change landing between the two reads makes the
    // sale refuse, never sell lines other than those shown.
    r.copia = TDAOPrevenda::copiaParaVenda(zv::dominio::conexao(), r.numero);
    // Missing dsImpresso or dsSituacao values count as empty text, so those rows are kept. The
    // columns are read by position below, so a new one belongs at the end of the SELECT list.
    zv::db::Consulta q(zv::dominio::conexao(),
                       QStringLiteral("SELECT O.cdPessoa, O.cdCliente, I.cdProduto, I.dsCFOP, O.nrObjeto, O.Conferido, "
                                      "I.nrQtd, I.vlPreco, I.valorDesconto, I.vlDesconto, O.nrDesconto, O.dsEmUso, "
                                      "I.descontoItem FROM Orcamento O INNER JOIN IteOrcamento I "
                                      "ON I.nrOrcamento = O.nrOrcamento WHERE O.nrOrcamento = :N_ORCAMENTO "
                                      "AND COALESCE(O.dsImpresso, '') NOT IN ('S', 'O') "
                                      "AND COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') ORDER BY I.cdIteLcto"));
    q.executa({{"N_ORCAMENTO", r.numero}});
    QList<ItemCarga> itensCarga;
    bool primeiro = true;
    bool emUso = false, conferido = false;
    double nrDesconto = 0;
    while (q.proxima()) {
        // The join repeats the pre-sale's own columns on each row, so they are taken once, from
        // the first.
        if (primeiro) {
            r.cdVendedor = q.valor(0).toInt();
            r.cdCliente = q.valor(1).toInt();
            r.lancamentoDeOS = q.valor(4).toInt() > 0;
            conferido = zv::dominio::bit(q.valor(5));
            nrDesconto = q.valor(10).toDouble();
            emUso = q.valor(11).toString().trimmed() == QLatin1String("S");
            primeiro = false;
        }
        ItemCarga it;
        it.cdProduto = q.valor(2).toInt();
        it.cfop = q.valor(3).toString();
        it.nrQtd = q.valor(6).toDouble();
        it.vlPreco = q.valor(7).toDouble();
        it.valorDesconto = q.valor(8).toDouble();
        it.vlDesconto = q.valor(9).toDouble();
        it.descontoItem = zv::dominio::bit(q.valor(12));
        itensCarga << it;
    }
    // No rows means that the number does not exist, or that the filters or the join left nothing.
    // This result carries no message of its own.
    if (itensCarga.isEmpty()) {
        r.situacao = ResultadoCarga::Situacao::NaoEncontrada;
        return r;
    }
    // The use and conference tests come before the mark is set, so these returns have nothing to
    // release.
    if (ctx.bloqueiaPrevenda && emUso) {
        r.situacao = ResultadoCarga::Situacao::EmUso;
        r.mensagem = QStringLiteral("Esta OS/Pré venda está sendo alterada!");
        r.titulo = QStringLiteral("Atenção");
        return r;
    }
    if (ctx.conferenciaPrevenda && !conferido) {
        r.situacao = ResultadoCarga::Situacao::AguardandoConferencia;
        r.mensagem = QStringLiteral("Pré-Venda aguardando liberação da conferência!");
        r.titulo = QStringLiteral("Atenção");
        return r;
    }
    // Another workstation may have taken it since the read: the mark is the test.
    if (ctx.bloqueiaPrevenda) {
        if (!TDAOPrevenda::marcaEmUso(r.numero)) {
            r.situacao = ResultadoCarga::Situacao::EmUso;
            r.mensagem = QStringLiteral("Esta OS/Pré venda está sendo alterada!");
            r.titulo = QStringLiteral("Atenção");
            return r;
        }
        r.marcada = true;
    }
    // A seller who is not in the list leaves r.comissao at its initial value.
    for (const loja::Vendedor& v : loja::vendedores())
        if (v.cdPessoa == r.cdVendedor)
            r.comissao = v.vlComissao;

    // Refusals after the mark must leave through here; a plain return would keep the pre-sale
    // marked as in use.
    const auto recusa = [&](const QString& mensagem, const QString& titulo) {
        if (r.marcada)
            TDAOPrevenda::liberaUso(r.numero);
        r.marcada = false;
        r.situacao = ResultadoCarga::Situacao::Recusada;
        r.mensagem = mensagem;
        r.titulo = titulo;
        return r;
    };

    // Corrected on the caller's object before the copy is taken, so this change remains even if
    // the load is refused later.
    if (itens.casasQtd <= 0 || itens.casasQtd > 5)
        itens.casasQtd = 2;
    TItensSaida novo = itens;
    novo.limpa();
    // Every line of the screen is replaced: the composites are those of this pre-sale alone.
    QList<TProdutoComposto> novosCompostos;
    Somas s;
    // The stored percentage is a starting value: the first montaLinha call replaces it with the
    // one measured from the lines.
    s.desconto = numeroSaida(textoSaida(nrDesconto, 5));
    QList<LinhaSaida> linhas;
    for (const ItemCarga& it : itensCarga) {
        const auto produto = TNEGProduto::buscarProduto(it.cdProduto);
        if (!produto)
            return recusa(QStringLiteral("O produto código %1 não está mais cadastrado. A pré-venda não pode ser "
                                         "carregada; peça ao vendedor para refazê-la.")
                              .arg(it.cdProduto),
                          QStringLiteral("Atenção"));
        const bool composto = produto->tipoComposicao() == TTipoComposicaoProduto::composto;
        const QString codigo = QString::number(it.cdProduto);
        // For a composite, the quantities of its earlier lines are added: with lines of 3 and 2,
        // the second is tested as 5 against the number that can be assembled.
        const zv::Currency pedida = zv::Currency::paraQuatroCasas(
            (composto ? quantidadeComposta(novosCompostos, codigo) : 0) + it.nrQtd);
        if (!ctx.estoqueNegativo && !TNEGProduto::produtoIsServico(it.cdProduto)) {
            const bool falta = composto ? pedida > zv::Currency::deInteiro(
                                                       TNEGProduto::getEstoquePossivelProdutoComposto(it.cdProduto, 0))
                                        : it.nrQtd > produto->nrQtdReal();
            if (falta)
                return recusa(QStringLiteral("O produto código: %1 - %2, não tem a quantidade %3 disponível em estoque. "
                                             "Por favor contate o vendedor para refazer esta pré-venda!")
                                  .arg(codigo, produto->descricao(), textoSaida(it.nrQtd, 3)),
                              QStringLiteral("Validação de saldo em estoque."));
        }
        const QList<ComponenteSaida> componentes = composto ? loja::composicao(it.cdProduto) : QList<ComponenteSaida>();
        double soma = 0;
        // The price table must be chosen here as in desmembra, otherwise the shares would not add
        // up to the sold price.
        for (const ComponenteSaida& c : componentes)
            soma += novo.tabela == QLatin1String("V") ? c.vlItemVarejo : c.vlItemAtacado;
        const qsizetype antes = linhas.size();
        // Without components, or components worth nothing, the composite is sold as one line.
        if (componentes.isEmpty() || soma == 0) {
            montaLinha(it, *produto, r.lancamentoDeOS, r.comissao, novo, s, linhas);
        } else {
            // A service order is refused only when a composite would really be split; one sold as
            // a single line passes.
            if (r.lancamentoDeOS)
                return recusa(MensagemOS, QStringLiteral("Atenção"));
            desmembra(componentes, soma, it, r.comissao, novo, s, linhas);
        }
        if (composto) {
            // The new mark ties the lines to their composite, even if the same code occurs twice.
            // If 2 lines existed and 3 are added, indexes 2 to 4 get the mark and the record
            // stores 3.
            const int marca = novaMarcaComposto();
            for (qsizetype i = antes; i < linhas.size(); ++i)
                linhas[i][ColMarcaComposto] = QString::number(marca);
            novosCompostos << TProdutoComposto{codigo, it.nrQtd, it.nrQtd * produto->vlPreco(), marca,
                                               static_cast<int>(linhas.size() - antes)};
        }
    }
    // With a discount, the total comes from the subtotal: 200.00 at 10% gives 180.00. Without one,
    // the sum built line by line stands.
    if (s.desconto != 0)
        s.total = (100 - s.desconto) / 100 * s.sub;
    novo.linhas = linhas;
    novo.total = textoTotalSaida(duas(s.total));
    novo.subTotal = textoTotalSaida(duas(s.sub));
    novo.desconto = textoSaida(s.desconto, 5);
    // The caller's lines and composites are replaced together, after the last possible refusal, so
    // an earlier return leaves the previous ones in place.
    itens = novo;
    compostos = novosCompostos;
    r.valorDesconto = s.valorDesconto;
    r.situacao = ResultadoCarga::Situacao::Carregada;
    return r;
}

} // namespace zv::vendas
