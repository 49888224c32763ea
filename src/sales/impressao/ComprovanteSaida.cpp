/*
 * Builds the slips as lists of text lines from values already read. The sale slip, its reprint and
 * the supplier return share the blocks for the company, the items and the totals, and differ in
 * heading, person block and payment part. Lines are only ever appended, so the order of the
 * statements is the order on paper. The feed and cut lines must stay last, and a change to a
 * shared block shows on all three slips.
 */
#include "sales/impressao/ComprovanteSaida.h"

#include "domain/prevenda/TextoComprovante.h"

namespace zv::vendas::impressao {

namespace {

const QString kTracos39 = QString(39, QLatin1Char('-'));
const QString kTracos40 = QString(40, QLatin1Char('-'));

// Without an AM/PM mark in the format, Qt writes the hour from 00 to 23.
QString dataHora(const QDateTime& m)
{
    return m.date().toString(QStringLiteral("dd/MM/yyyy")) + QLatin1Char(' ') + m.time().toString(QStringLiteral("hh:mm:ss"));
}

// The company block: name and the street line over two lines (1–35 and 36–100).
void cabecalhoEmpresa(QStringList& l, const DadosComprovanteSaida& d)
{
    // A street line of 35 characters or fewer leaves the third line empty but still present, so
    // the block always takes four lines.
    l << d.nmEmpresa.left(40) << d.dsLogradouro.left(35) << d.dsLogradouro.mid(35, 65) << kTracos39;
}

// The number line of an item: values left-aligned in fields of 6, 8, 8 and 8; the quantity with
// two decimals, or every one it has (12,375 kg is not 12,38).
QString linhaValoresItem(const ItemComprovante& i)
{
    // The line is 38 characters when each value fits its field. Quantity 2, gross price 10 and net
    // price 9 print 2,00, 10,00, 9,00 and 18,00: the total uses the net price. leftJustified pads
    // but does not cut, so a wider value pushes the rest to the right.
    return zv::dominio::comprovante::quantidade(i.nrQtd).leftJustified(6) + QLatin1Char(' ') + valorSlip(i.vlUnitarioBruto).leftJustified(8)
        + QLatin1Char(' ') + valorSlip(i.vlUnitario).leftJustified(8) + QStringLiteral("     ")
        + valorSlip(i.nrQtd * i.vlUnitario).leftJustified(8) + QLatin1Char(' ');
}

void cabecalhoItens(QStringList& l)
{
    // Two heading lines, because each item also takes two: code and name, then the numbers.
    l << QStringLiteral("Codigo Descricao    ") << QStringLiteral("Qtd     Preco    Preco Desc      Total") << kTracos39;
}

void totais(QStringList& l, const DadosComprovanteSaida& d)
{
    // The discount in money is worked out here, 100,00 less 90,00 giving 10,00, but the percentage
    // is printed as received and must agree with it.
    l << kTracos40 << QStringLiteral("SUB TOTAL ==>   ") + valorSlip(d.subTotal)
      << QStringLiteral("DESCONTO ( R$ ) ") + valorSlip(d.subTotal - d.total)
      << QStringLiteral("DESCONTO (  % ) ") + valorSlip(d.descontoPercentual)
      << QStringLiteral("TOTAL ======>   ") + valorSlip(d.total);
}

void linhasPagamento(QStringList& l, const PagamentoComprovante& p)
{
    const zv::Currency zero;
    // Only an amount above zero gets a line, so unused payment forms do not appear.
    const auto linha = [&l, zero](const char* rotulo, zv::Currency v) {
        if (v > zero)
            l << QString::fromUtf8(rotulo) + valorSlip(v);
    };
    linha("Troco: ", p.troco);
    linha("A vista: ", p.dinheiro);
    linha("Credito: ", p.credito);
    linha("Cheque: ", p.cheque);
    linha("Cartao: ", p.cartao);
    // The transfer total only decides whether the entries are listed; the values printed are those
    // of each entry, labelled by its payment code. A code other than these three adds no line.
    if (p.transferencia > zero) {
        for (const TransferenciaComprovante& t : p.transferencias) {
            if (t.tPag == QLatin1String("16"))
                l << QStringLiteral("Dep. Bancario: ") + valorSlip(t.valor);
            else if (t.tPag == QLatin1String("17"))
                l << QStringLiteral("PIX: ") + valorSlip(t.valor);
            else if (t.tPag == QLatin1String("18"))
                l << QStringLiteral("Transf. Bancaria: ") + valorSlip(t.valor);
        }
    }
    // Open instalments are listed only under a store-credit amount above zero; without one they
    // are ignored even when the list is filled.
    if (p.crediario > zero) {
        l << QStringLiteral("A prazo: ") + valorSlip(p.crediario);
        for (const ParcelaComprovante& parcela : p.parcelasAbertas)
            l << QStringLiteral("  Parcela %1: R$ %2 Venc: %3")
                     .arg(parcela.nrParcela)
                     .arg(valorSlip(parcela.valor), parcela.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
    }
}

} // namespace

QString valorSlip(zv::Currency v) { return v.formata(2, false); }
QString valorSlip(double v) { return zv::formataNumero(v, 2, false); }

// The blank lines feed the paper before the cut, so whatever is appended after this list comes out
// beyond the cut.
QStringList finalComprovante()
{
    QStringList l;
    for (int i = 0; i < 5; ++i)
        l << QStringLiteral(" ");
    l << QString(QChar(27)) + QLatin1Char('m');
    return l;
}

QStringList TextoComprovanteSaida(const DadosComprovanteSaida& d)
{
    QStringList l;
    // Only kind 2 has a heading of its own here; any other kind prints as an order. The
    // parentheses are needed because << binds tighter than the conditional.
    l << (d.tipo == 2 ? QStringLiteral("      O U T R A S   S A I D A S        ")
                      : QStringLiteral("             P E D I D O               "));
    cabecalhoEmpresa(l, d);
    const PessoaComprovante& c = d.cliente;
    // The + binds tighter than <<, so each joined text is one line of the slip.
    l << QStringLiteral("Cliente: ") + c.nome << QStringLiteral("End....: ") + c.logradouro + QStringLiteral(", ") + c.numero
      << QStringLiteral("Bairro : ") + c.bairro << QStringLiteral("Cid-Est: ") + c.cidade + QStringLiteral(" - ") + c.uf
      << QStringLiteral("OBS: ") + c.obsPrevenda << kTracos39 << QStringLiteral("Funcion.: ") + d.vendedor << kTracos39
      << QStringLiteral("Pedido N.: ") + d.lancamento + QStringLiteral("   ") + dataHora(d.momento) << kTracos39;
    cabecalhoItens(l);
    for (const ItemComprovante& i : d.itens) {
        // The padding makes up for long codes. Code "12" takes 6 characters with its blank and the
        // name is padded to 34; a code of 8 takes 9 and the name gets 31, 40 in both cases. The
        // lower bound of 0 covers codes longer than 39 characters.
        const QString codigo = i.cdProduto.leftJustified(5) + QLatin1Char(' ');
        // The code (with its blank) and the name together reach at least 40 characters.
        l << codigo + i.nmProduto.left(31).leftJustified(std::max<qsizetype>(0, 40 - codigo.size())) << linhaValoresItem(i);
    }
    totais(l, d);
    l << QStringLiteral(" ") << QStringLiteral("Assinatura:_____________________________")
      << QStringLiteral("Cliente : ") + c.nome << QStringLiteral("Forma de Pagamento: ");
    // Without a payment the "Forma de Pagamento" label stays, with nothing below it.
    if (d.pagamento)
        linhasPagamento(l, *d.pagamento);
    l << QStringLiteral("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA");
    if (!d.observacao.isEmpty())
        l << d.observacao;
    l << finalComprovante();
    return l;
}

// The heading follows the flag and not d.tipo, and d.pagamento and d.observacao are not read. The
// name is padded to 40 after a code field of 6, so the line has at least 46 characters.
QStringList TextoReimpressaoPedido(const DadosComprovanteSaida& d, bool outrasSaidas, const QStringList& pagamento)
{
    QStringList l;
    l << (outrasSaidas ? QStringLiteral("     REIMPRESSAO DE OUTRAS SAIDAS       ")
                       : QStringLiteral("        REIMPRESSAO DE PEDIDO           "));
    cabecalhoEmpresa(l, d);
    const PessoaComprovante& c = d.cliente;
    l << QStringLiteral("Cliente: ") + c.nome << QStringLiteral("End....: ") + c.logradouro + QStringLiteral(", ") + c.numero
      << QStringLiteral("Bairro : ") + c.bairro << QStringLiteral("Cid-Est: ") + c.cidade + QStringLiteral(" - ") + c.uf
      << QStringLiteral("OBS: ") + c.obsPrevenda << kTracos39 << QStringLiteral("Funcion.: ") + d.vendedor << kTracos39
      << QStringLiteral("Pedido N.: ") + d.lancamento + QStringLiteral("   ") + dataHora(d.momento) << kTracos39;
    cabecalhoItens(l);
    for (const ItemComprovante& i : d.itens)
        l << i.cdProduto.leftJustified(5) + QLatin1Char(' ') + i.nmProduto.left(31).leftJustified(40) << linhaValoresItem(i);
    totais(l, d);
    // The payment list is appended line by line; an empty one leaves just the label above the
    // closing note.
    l << QStringLiteral(" ") << QStringLiteral("Assinatura:_____________________________")
      << QStringLiteral("Cliente : ") + c.nome << QStringLiteral("Forma de Pagamento: ") << pagamento
      << QStringLiteral("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA") << finalComprovante();
    return l;
}

// The supplier travels in d.cliente. Its obsPrevenda, the payment and the observation are not
// printed, even when filled.
QStringList TextoComprovanteDevolucao(const DadosComprovanteSaida& d)
{
    QStringList l;
    l << QStringLiteral("         DEVOLUCAO FORNECEDOR          ");
    cabecalhoEmpresa(l, d);
    const PessoaComprovante& c = d.cliente;
    l << QStringLiteral("Fornecedor: ") + c.nome << QStringLiteral("End....: ") + c.logradouro + QStringLiteral(", ") + c.numero
      << QStringLiteral("Bairro : ") + c.bairro << QStringLiteral("Cid-Est: ") + c.cidade + QStringLiteral(" - ") + c.uf
      << kTracos39 << QStringLiteral("Funcion.: ") + d.vendedor << kTracos39
      << QStringLiteral("Lancamento: ") + d.lancamento + QLatin1Char(' ') + dataHora(d.momento) << kTracos39;
    cabecalhoItens(l);
    for (const ItemComprovante& i : d.itens)
        l << i.cdProduto.leftJustified(5) + QLatin1Char(' ') + i.nmProduto.left(31).leftJustified(40) << linhaValoresItem(i);
    totais(l, d);
    l << QStringLiteral(" ") << QStringLiteral("Assinatura:_____________________________")
      << QStringLiteral("OBS: SEM VALOR FISCAL/SIMPLES CONFERENCIA") << finalComprovante();
    return l;
}

} // namespace zv::vendas::impressao
