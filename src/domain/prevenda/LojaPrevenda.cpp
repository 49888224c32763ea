/*
 * Loads a stored pre-sale with its live items and turns it into the text lines of the store's
 * slip. The load takes the header from the first row of one joined query and an item from each
 * row. The slip then picks a detailed or a compact layout from the store settings and adds header,
 * items, totals and payment in print order. Gross and net sums grow from the same line amounts the
 * items are printed from, and the pre-sale's discount percentage enters only at the amount to pay.
 */
#include "domain/prevenda/LojaPrevenda.h"

#include "domain/classificacao/NEGUnidade.h"
#include "domain/comum/Dominio.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/pessoas/NEGFuncionario.h"
#include "domain/prevenda/TextoComprovante.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"

using zv::Currency;
using zv::db::Consulta;
using namespace zv::dominio::comprovante;

namespace {

// Prices are read as money (four decimals) and kept as doubles.
double preco(const QVariant& v) { return Currency::deVariant(v).paraDouble(); }

// Gives the payment line of the slip for a stored code. A code without a case, 8 to 11 included,
// gives an empty text, so the slip line then holds just a space and the card installments.
QString formaPagamentoDaLoja(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("Forma Pgto: A vista");
    case 1: return QStringLiteral("Forma Pgto: A prazo");
    case 2: return QStringLiteral("Forma Pgto: Cartao a Vista");
    case 3: return QStringLiteral("Forma Pgto: Cartao Parcelado");
    case 4: return QStringLiteral("Forma Pgto: Cheque Pre");
    case 5: return QStringLiteral("Forma Pgto: Entrada + Prazo");
    case 6: return QStringLiteral("Forma Pgto: Entrada + Cartao");
    case 7: return QStringLiteral("Forma Pgto: Credito do Cliente");
    case 12: return QStringLiteral("Forma Pgto: Cheque a Vista");
    case 13: return QStringLiteral("Forma Pgto: Cartao Debito");
    case 14: return QStringLiteral("Forma Pgto: Deposito em Banco");
    default: return {};
    }
}

} // namespace

// Seller, customer and product are inner joins: a pre-sale whose seller or customer code has no
// Pessoa row returns none, just like one without live items, and an item without its product is
// left out.
std::optional<TPrevenda> TDAOLojaPrevenda::getPrevenda(int numeroPrevenda)
{
    // Without the items of situation "C" or "T"; shelves and names ordered as the store's
    // case-insensitive collation did, an empty shelf first.
    Consulta q(zv::dominio::conexao(),
               QStringLiteral(
                   "SELECT P.nmPessoa, T.nmProduto, T.dsReferencia, T.cdCodigoDic AS referenciaInterna, T.cdFabricante, "
                   "O.cdPessoa, O.nrOrcamento, I.cdProduto, O.dtEmissao, I.NrQtd, I.vlPreco, I.vlDesconto, O.vlValor, "
                   "O.nrDesconto, O.dsImpresso, O.cdCliente, CLI.nmPessoa AS nomeCliente, T.dsUnidade, T.dsPrateleira, "
                   "T.dsProdutoNota, M.dsMemo AS observacao, O.cdLista, O.dsFPagamento, "
                   "O.dsFormatacao AS codigoFormaPagamento "
                   "FROM Orcamento O LEFT JOIN MemoOrcamento M ON O.nrOrcamento = M.nrOrcamento, "
                   "Pessoa P, Pessoa CLI, Produto T, IteOrcamento I "
                   "WHERE P.cdPessoa = O.cdPessoa AND T.cdProduto = I.cdProduto AND O.cdCliente = CLI.cdPessoa "
                   "AND COALESCE(I.dsSituacao, '') NOT IN ('C', 'T') AND O.nrOrcamento = I.nrOrcamento AND O.nrOrcamento = :NRORCAMENTO "
                   "ORDER BY zv_ordem(T.dsPrateleira), zv_ordem(T.nmProduto), I.cdIteLcto"));
    q.executa({{"NRORCAMENTO", numeroPrevenda}});
    if (!q.proxima())
        return std::nullopt;

    // Reads from whichever row the query stands on, so the same helper serves the header here and
    // each item in the loop below.
    const auto v = [&q](const char* coluna) { return q.valor(QString::fromLatin1(coluna)); };
    TPrevenda p;
    // The customer comes from a lookup of its own and can be absent even though the join found the
    // person; the slip checks for that.
    p.setCliente(TNEGCliente::getCliente(v("cdCliente").toInt(), false));
    p.setvendedor(TNEGFuncionario::getFuncionario(v("cdPessoa").toInt()));
    p.setnumeroPrevenda(v("nrOrcamento").toInt());
    p.setdataEmissao(zv::db::momentoDe(v("dtEmissao")));
    p.setdescontoPercentual(v("nrDesconto").toDouble());
    const QString impresso = texto(v("dsImpresso"));
    // "S" is the one value that closes the pre-sale. "O" means a quote that is still open, and
    // anything else, null included, an open pre-sale.
    p.setprevendaAberta(impresso != QLatin1String("S"));
    p.setisOrcamento(impresso == QLatin1String("O"));
    p.setcodigoFormaPagamento(texto(v("codigoFormaPagamento")));
    bool listaOk = false;
    const int lista = texto(v("cdLista")).trimmed().toInt(&listaOk);
    // -1 stands for no list: " 12 " gives 12, while a blank or non-numeric text gives -1.
    p.setcodigoDaLista(listaOk ? lista : -1);
    p.setobservacao(texto(v("observacao")));
    p.setparcelasCartao(texto(v("dsFPagamento")));

    // The test for an empty result already moved to the first row, so the body runs before
    // advancing; a plain while would lose the first item.
    do {
        TItemPrevenda item;
        item.setcdProduto(v("cdProduto").toInt());
        item.setdescricao(texto(v("nmProduto")));
        item.setreferenciaFabrica(texto(v("dsReferencia")));
        item.setreferenciaInterna(texto(v("referenciaInterna")));
        item.setcodigoBarras(texto(v("cdFabricante")));
        item.setquantidade(v("NrQtd").toDouble());
        // The item's vlPreco column is the net price charged and goes to precoVenda; the product's
        // list price, also called vlPreco, is not loaded here.
        item.setprecoVenda(preco(v("vlPreco")));
        item.setunidade(TNEGUnidade::getUnidade(texto(v("dsUnidade"))));
        item.setprateleira(texto(v("dsPrateleira")));
        // vlDesconto holds the unit price before discount.
        item.setprecoBruto(preco(v("vlDesconto")));
        item.setdescricaoNota(texto(v("dsProdutoNota")));
        p.itens.append(item);
    } while (q.proxima());
    return p;
}

Currency TNEGLojaPrevenda::getTotalLiquido(const TPrevenda& prevenda)
{
    Currency total;
    for (const TItemPrevenda& item : prevenda.itens)
        total = Currency::paraQuatroCasas(total.paraDouble() + item.precoVenda() * item.quantidade());
    // Unlike TNEGPrevenda::getTotalLiquido, this keeps four decimals and takes off the percentage:
    // two lines of 0,333 make 0,6660, and 10 % off leaves 0,5994, where the other gives 0,66.
    return Currency::paraQuatroCasas(total.paraDouble() * (100.0 - prevenda.descontoPercentual()) / 100.0);
}

QStringList TNEGLojaPrevenda::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento)
{
    const QString empresa = TNEGLoja::getNomeEmpresaConfiguracao();
    const QString endereco = TNEGLoja::getEnderecoEmpresaConfiguracao();
    const bool detalhado = TNEGLoja::ImprimirComprovantePreVendaDetalhado();
    const std::optional<TPrevenda> carregada = getPrevenda(numeroPrevenda);
    if (!carregada)
        throw zv::Erro(QStringLiteral("Pré-venda ou orçamento não encontrado."));
    const TPrevenda& p = *carregada;
    if (!p.Cliente())
        throw zv::Erro(QStringLiteral("O cliente da pré-venda %1 não foi encontrado.").arg(numeroPrevenda));
    const int codigoCliente = p.Cliente()->codigo();
    const QString regua = linha(41);
    const bool orcamento = p.isOrcamento();

    QStringList s;
    s << QStringLiteral("    **S E M  V A L O R  F I S C A L**    ") << regua << empresa;
    // The address fills at most two lines, of 40 and 25 characters: one of 50 characters prints as
    // 40 and 10, and what goes past 65 is dropped.
    if (!emBranco(endereco.mid(0, 40)))
        s << endereco.mid(0, 40);
    if (!emBranco(endereco.mid(40, 25)))
        s << endereco.mid(40, 25);
    s << regua << QString(16, QLatin1Char(' ')) + (orcamento ? QStringLiteral("ORCAMENTO") : QStringLiteral("PRE-VENDA"))
      << regua;
    // The name is cut to 39 characters and then the whole to 43, so a code of up to three digits
    // keeps all 39 and the code 12345 leaves room for 37.
    s << QStringLiteral("Cliente: ") + (QString::number(codigoCliente) + QLatin1Char('-') + p.Cliente()->nome().left(39)).left(43);
    s << TNEGCliente::getEndereco(codigoCliente);
    s << QStringLiteral("OBS: ") + TNEGCliente::getApelido(codigoCliente);
    s << regua;
    if (reimpressao)
        s << QStringLiteral("             **REIMPRESSÃO**             ") << regua;
    // The date is the pre-sale's issue date, but the time is the clock at printing, so a reprint
    // shows a different time.
    s << (orcamento ? QStringLiteral("Orcamento ") : QStringLiteral("Pré-Venda ")) + QString::number(p.numeroPrevenda())
             + QStringLiteral("  ") + p.dataEmissao().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
             + zv::db::Relogio::agoraEstacao().time().toString(QStringLiteral("hh:mm:ss"));
    s << QStringLiteral("Vendedor: ") + (p.vendedor() ? p.vendedor()->nome().left(32) : QString());
    s << regua;
    if (detalhado)
        s << QStringLiteral("Código Descriçao") << QStringLiteral("  Vl.Bruto Vl.Liquido  x  Qtd = Vl.Total");
    else
        s << QStringLiteral("Codigo Descriçao             Qtd V.Total");
    s << regua;

    // Each flag matters in one layout only: hiding the reference in the detailed one, the extra
    // reference and shelf line in the compact one.
    const bool ocultaReferencia = detalhado && TNEGLoja::getdsOcultaReferenciaConfiguracao();
    const bool ramoA = !detalhado && TNEGLoja::getConfiguracaoRamoAtividade() == QLatin1String("A");
    Currency bruto, liquido;
    for (const TItemPrevenda& i : p.itens) {
        const double q = i.quantidade();
        const Currency linhaBruta = totalDaLinha(q, i.precoBruto());
        const Currency linhaLiquida = totalDaLinha(q, i.precoVenda());
        bruto += linhaBruta;
        liquido += linhaLiquida;
        const QString C = CompletaDireita(QString::number(i.cdProduto()), 6);
        // In the detailed layout the description shares its line with the code alone: 6 + 1 + 33
        // makes the 40 columns. The compact line also carries quantity and total, hence 21.
        const QString T = CompletaDireita(i.descricao().left(detalhado ? 33 : 21), 21);
        const QString Q = aEsquerda(quantidade(q), 6);
        // A quote prints the reference label with blanks after it.
        const QString R = CompletaDireita(orcamento ? QStringLiteral(" ") : i.referenciaInterna(), 15);
        const QString& S = i.prateleira();
        if (detalhado) {
            const QString U = CompletaDireita(i.unidade() ? i.unidade()->unidade() : QString(), 6);
            const QString VB = aEsquerda(milhar(i.precoBruto()), 5);
            const QString VL = aEsquerda(milhar(i.precoVenda()), 10);
            const QString TL = aEsquerda(milhar(linhaLiquida.paraDouble()), 8);
            s << C + QLatin1Char(' ') + T;
            s << U + VB + QLatin1Char(' ') + VL + QStringLiteral(" x") + Q + QStringLiteral(" = ") + TL;
            s << (ocultaReferencia ? QStringLiteral("Prat.: ") + S : QStringLiteral("Ref.:") + R + QStringLiteral("Prat.:") + S)
                     + QStringLiteral("\r\n");
        } else {
            // The compact line shows the gross total, whereas the detailed one shows the net.
            const QString TB = CompletaDireita(milhar(linhaBruta.paraDouble()), 7);
            s << C + QLatin1Char(' ') + T + QLatin1Char(' ') + Q + QLatin1Char(' ') + TB;
            if (ramoA)
                s << QStringLiteral("Ref.: ") + R + QStringLiteral("  Prat.: ") + S + QStringLiteral("\r\n");
        }
    }

    s << regua;
    // Counts lines, not units: one line of 5 units prints 1.
    s << QStringLiteral("Qtd itens: ") + QString::number(p.itens.size());
    s << QStringLiteral("SubTotal.: ") + milhar(bruto.paraDouble());
    // Only the gap between gross and net unit prices shows here: 2 units at 10,00 gross and 9,00
    // net print 2,00. A net sum above the gross prints 0,00 instead of a negative discount.
    s << (bruto - liquido > Currency() ? QStringLiteral("Desconto.: R$ ") + decimal((bruto - liquido).paraDouble())
                                       : QStringLiteral("Desconto.: R$ 0,00"));
    s << QStringLiteral("TOTAL A PAGAR: ") + totalAPagar(liquido, p.descontoPercentual()).formata(2);
    s << linha(42);

    // Worked out before the setting is tested, so a payment code that is not an integer raises
    // even when the payment would not be printed.
    const QString pagamento = formaPagamentoDaLoja(codigoPagamento(p.codigoFormaPagamento())) + QLatin1Char(' ') + p.parcelasCartao();
    // The pre-sale's note depends on the same two conditions: hiding the payment form hides it
    // too.
    if (TNEGLoja::SelecionarFormaPagamentoPrevenda() && exibirFormaPagamento) {
        s << pagamento;
        if (!emBranco(p.observacao()))
            s << p.observacao();
    }
    s << QStringLiteral(" ") << QStringLiteral(" ") + linha(39, '_') << QString(19, QLatin1Char(' ')) + QStringLiteral("Visto");
    const QString mensagem = TNEGLoja::getMensagemPromocionalConfiguracao();
    if (!emBranco(mensagem))
        s << mensagem;
    // Blank lines that leave space after the last printed text.
    for (int i = 0; i < 7; ++i)
        s << QStringLiteral(" ");
    return limpa(s);
}
