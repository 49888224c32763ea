// The rules class's slip texts for the narrow counter printer (41 and 48 columns) and the issuing
// company's header in the printer's tag language.
#include "domain/prevenda/NEGPrevenda.h"

#include "platform/db/Relogio.h"
#include "platform/text/CpfCnpj.h"
#include "domain/pessoas/NEGCliente.h"
#include "domain/prevenda/TextoComprovante.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesTexto.h"

using namespace zv::dominio::comprovante;

namespace {

// Codes without a case, such as 8 to 11, give an empty text; the caller still appends the
// instalment text to it and adds the line.
QString formaPagamentoDoComprovante(int codigo)
{
    switch (codigo) {
    case 0: return QStringLiteral("Forma Pgto: A vista");
    case 1: return QStringLiteral("Forma Pgto: A prazo");
    case 2: return QStringLiteral("Forma Pgto: Cartao a Vista");
    case 3: return QStringLiteral("Forma Pgto: Cartao Parcelado");
    case 4: return QStringLiteral("Forma Pgto: Cheque Pre");
    case 5: return QStringLiteral("Forma Pgto: Entrada + Prazo");
    case 6: return QStringLiteral("Forma Pgto: Entrada + Cartao");
    case 7: return QStringLiteral("Forma Pgto: Credito do cliente");
    case 12: return QStringLiteral("Forma Pgto: Cheque a Vista");
    case 13: return QStringLiteral("Forma Pgto: Cartao Debito");
    case 14: return QStringLiteral("Forma Pgto: Deposito/Transferencia/Pix");
    case 15: return QStringLiteral("Forma Pgto: Boleto Bancário");
    default: return {};
    }
}

// Where the 48-column slip departs from the 41-column one.
struct Largura {
    int colunas; // dashes of a rule
    bool largo;  // the 48-column layout
};

// The slip of the store in general; the installation-specific variants switched by the company
// flag or CNPJ are not built.
QStringList comprovante(const Largura& l, int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                        const QString& qtdParcelas)
{
    const QString empresa = TNEGLoja::getNomeEmpresaConfiguracao();
    const QString endereco = TNEGLoja::getEnderecoEmpresaConfiguracao();
    const QString validade = TNEGLoja::getDsPrazoOrcamentoConfiguracao();
    const bool detalhado = TNEGLoja::ImprimirComprovantePreVendaDetalhado();
    // Not const, because the items of this copy are sorted in place before they are printed.
    TPrevenda p = TNEGPrevenda::getPrevenda(numeroPrevenda, false, false);
    // Cliente is optional and the lines below read it without asking again, so a pre-sale without
    // a customer has to stop here.
    if (!p.Cliente())
        throw zv::Erro(QStringLiteral("O cliente da pré-venda %1 não foi encontrado.").arg(numeroPrevenda));
    const int codigoCliente = p.Cliente()->codigo();
    const bool orcamento = p.isOrcamento();
    const QString tipo = orcamento ? QStringLiteral("ORÇAMENTO") : QStringLiteral("PRE-VENDA");
    const QString regua = linha(l.colunas);
    const QString codigoEHifen = QString::number(codigoCliente) + QLatin1Char('-');

    QStringList s;
    if (!l.largo) {
        s << QStringLiteral("    **S E M  V A L O R  F I S C A L**    ") << regua << empresa;
        // The address takes up to two lines, characters 1 to 40 and 41 to 65, and the rest is
        // dropped. One of 50 characters prints as 40 and 10; a blank piece adds no line.
        if (!emBranco(endereco.mid(0, 40)))
            s << endereco.mid(0, 40);
        if (!emBranco(endereco.mid(40, 25)))
            s << endereco.mid(40, 25);
        s << regua << QString(16, QLatin1Char(' ')) + tipo << regua;
        s << QStringLiteral("Cliente: ") + (codigoEHifen + p.Cliente()->nome().left(39)).left(43);
    } else {
        s << QStringLiteral("          S E M  V A L O R  F I S C A L") << QString(20, QLatin1Char(' ')) + tipo << regua;
        // The limit of 39 covers code, hyphen and name together, so with the 9 characters of the
        // label the line ends at column 48. Code 1234 leaves 34 characters for the name.
        s << QStringLiteral("Cliente: ") + (codigoEHifen + p.Cliente()->nome()).left(39);
    }
    s << TNEGCliente::getEndereco(codigoCliente);
    s << QStringLiteral("OBS: ") + TNEGCliente::getApelido(codigoCliente);
    s << regua;
    if (reimpressao)
        s << (l.largo ? QStringLiteral("              **REIMPRESSÃO**") : QStringLiteral("             **REIMPRESSÃO**             "))
          << regua;
    // The date is the pre-sale's own, but the time is read from the clock while the slip is built,
    // so a reprint shows the old date with a new time.
    s << (orcamento ? QStringLiteral("Orcamento: ") : QStringLiteral("Pré-Venda: ")) + QString::number(p.numeroPrevenda())
             + QStringLiteral("  ") + p.dataEmissao().date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  ")
             + zv::db::Relogio::agoraEstacao().time().toString(QStringLiteral("hh:mm:ss"));
    s << QStringLiteral("Vendedor: ") + (p.vendedor() ? p.vendedor()->nome().left(32) : QString());
    s << regua;
    if (detalhado)
        s << QStringLiteral("Código Descriçao")
          << (l.largo ? QStringLiteral("  Vl.Bruto Vl.Liquido  x   Qtd = Vl.Total")
                      : QStringLiteral("   Vl.Bruto Vl.Liquido x   Qtd = Vl.Total"));
    else
        s << QStringLiteral("Codigo Descriçao             Qtd V.Total");
    s << regua;

    // Has to run before the loop, which prints the items in list order. Position 4 and unknown
    // positions leave the list as loaded.
    TPrevenda::ordenarItemsPrevenda(p.itens, TNEGLoja::getConfiguracaoOrdemImpressaoPreVenda());
    const bool ocultaReferencia = TNEGLoja::getdsOcultaReferenciaConfiguracao();
    const bool ramoA = !detalhado && TNEGLoja::getConfiguracaoRamoAtividade() == QLatin1String("A");
    // The description is cut at one width and padded to another. In the short layout both are
    // equal, which keeps the quantity and total columns aligned. In the detailed layout the
    // description ends its line, so it may run past the padding: 6 for the code, 1 blank and 33
    // give 40 of the 41 columns, or 47 of 48 with the cut at 40.
    const int corteDescricao = l.largo ? (detalhado ? 40 : 26) : (detalhado ? 33 : 21);
    const int larguraDescricao = l.largo ? 26 : 21;
    const int larguraPreco = l.largo ? 10 : 9;
    double bruto = 0, liquido = 0;
    for (const TItemPrevenda& i : p.itens) {
        const double q = i.quantidade();
        // The totals add the line totals as they print, to the cent: SubTotal less the discount is
        // the total to pay, and a reader adding the lines reaches it.
        bruto += zv::arredondaFormatado(q * i.precoBruto(), 2);
        liquido += zv::arredondaFormatado(q * i.precoVenda(), 2);
        const QString codigo = CompletaDireita(QString::number(i.cdProduto()), 6);
        const QString descricao = CompletaDireita(i.descricao().left(corteDescricao), larguraDescricao);
        // The function needs its full name here: the variable being declared has the same name and
        // already hides it inside its own initialiser.
        const QString quantidade = aEsquerda(zv::dominio::comprovante::quantidade(q), 6);
        const QString referencia = CompletaDireita(i.referenciaFabrica(), 15);
        const QString& prateleira = i.prateleira();
        if (detalhado) {
            // Only the narrow slip has a unit column, and an item without a unit fills it with
            // three blanks so the prices stay aligned. The widths then add up to the paper: 3 + 9
            // + 1 + 9 + 2 + 6 + 3 + 8 = 41. A longer number is not cut and pushes the line wider.
            const QString unidade = l.largo ? QString() : CompletaDireita((i.unidade() ? i.unidade()->unidade() : QString()).left(3), 3);
            s << codigo + QLatin1Char(' ') + descricao;
            s << unidade + aEsquerda(milhar(i.precoBruto()), larguraPreco) + QLatin1Char(' ')
                     + aEsquerda(milhar(i.precoVenda()), larguraPreco) + QStringLiteral(" x") + quantidade
                     + QStringLiteral(" = ") + aEsquerda(milhar(q * i.precoVenda()), 8);
            s << (ocultaReferencia ? QStringLiteral("Prat.: ") + prateleira
                                   : QStringLiteral("Ref.: ") + referencia + (l.largo ? QStringLiteral(" Prat.: ")
                                                                                      : QStringLiteral("Prat.: "))
                                         + prateleira);
        } else {
            // The short line shows the gross total, so its lines add up to SubTotal and the
            // discount appears only below; the detailed line shows the net total instead.
            s << codigo + QLatin1Char(' ') + descricao + QLatin1Char(' ') + quantidade + QLatin1Char(' ')
                     + CompletaDireita(milhar(q * i.precoBruto()), 7);
            if (ramoA)
                s << (ocultaReferencia ? QStringLiteral("Prat.: ") + prateleira
                                       : (l.largo ? QStringLiteral("       Ref.:") : QStringLiteral("Ref.:")) + referencia
                                             + QStringLiteral("Prat.:") + prateleira);
        }
    }

    s << regua;
    // Counts the lines, not the units: one item with a quantity of 5 counts as 1.
    s << QStringLiteral("Qtd itens: ") + QString::number(p.itens.size());
    s << QStringLiteral("SubTotal.: ") + milhar(bruto);
    // Gross 200,00 and net 180,00 print as 10,00 % and R$ 20,00. A net total equal to or above the
    // gross one prints a discount of zero, and with no negative net the test also keeps the
    // division away from a gross of zero.
    if (bruto - liquido > 0)
        s << QStringLiteral("Desconto.:  % ") + decimal((bruto - liquido) * 100 / bruto)
          << QStringLiteral("Desconto.: R$ ") + decimal(bruto - liquido);
    else
        s << QStringLiteral("Desconto.: R$ 0,00");
    s << QStringLiteral("TOTAL A PAGAR: ") + TNEGPrevenda::getTotalLiquido(p).formata(2);
    s << regua;

    // The payment code is converted only inside this branch, so an empty or non-numeric code stops
    // the slip when the payment form is shown and does no harm otherwise. The pre-sale's
    // observation also depends on both conditions.
    if (TNEGLoja::SelecionarFormaPagamentoPrevenda() && exibirFormaPagamento) {
        s << formaPagamentoDoComprovante(codigoPagamento(p.codigoFormaPagamento())) + qtdParcelas;
        if (!emBranco(p.observacao()))
            s << p.observacao();
    }
    if (orcamento && !emBranco(validade))
        s << QStringLiteral("Validade: ") + validade;
    if (p.codigoDoProfissional() > 0)
        s << QStringLiteral("Prof.: ") + TNEGPrevenda::getNomeProfissional(p.numeroPrevenda()).left(33);

    s << QStringLiteral(" ");
    if (l.largo)
        s << QStringLiteral("     ") + linha(39, '_') << QString(23, QLatin1Char(' ')) + QStringLiteral("Visto");
    else
        s << QStringLiteral(" ") + linha(39, '_') << QString(19, QLatin1Char(' ')) + QStringLiteral("Visto");
    // At most four pieces of 43 characters are printed, 172 in all, and the rest is dropped. A
    // message of 100 characters gives pieces of 43, 43 and 14; a blank one gives none.
    const QString mensagem = TNEGLoja::getMensagemPromocionalConfiguracao().trimmed();
    for (int inicio = 0; inicio < 172; inicio += 43)
        if (const QString pedaco = mensagem.mid(inicio, 43); !pedaco.isEmpty())
            s << pedaco;
    for (int i = 0; i < (l.largo ? 1 : 5); ++i)
        s << QStringLiteral(" ");
    // Cleaning comes last so that it covers the fixed texts as well as the stored data: ORÇAMENTO
    // prints as ORCAMENTO. It replaces character by character, so the columns laid out above keep
    // their widths.
    return limpa(s);
}

} // namespace

QStringList TNEGPrevenda::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                                 const QString& qtdParcelas)
{
    return comprovante({41, false}, numeroPrevenda, reimpressao, exibirFormaPagamento, qtdParcelas);
}

// The instalment text is the fourth argument of the other overload but the fifth here. Both
// arguments are QString, so a fourth argument alone selects the narrow slip, whatever it contains.
QStringList TNEGPrevenda::getComprovantePrevenda(int numeroPrevenda, bool reimpressao, bool exibirFormaPagamento,
                                                 const QString& /*modeloImpressora*/, const QString& qtdParcelas)
{
    return comprovante({48, true}, numeroPrevenda, reimpressao, exibirFormaPagamento, qtdParcelas);
}

// Returns one text with line feeds, not a list, and does not pass it through limpa, which would
// turn the angle brackets of the tags into blanks.
QString TNEGPrevenda::retornarCabecalhoEmitente()
{
    const QString nome = TNEGLoja::getNomeEmpresaConfiguracao();
    const QString endereco = TNEGLoja::getEnderecoEmpresaConfiguracao();
    // The stored CNPJ may carry its punctuation: only its characters are formatted, a CNPJ's letters
    // kept; a number of 11 is a CPF.
    const QString cnpj = zv::documento::formataCpfCnpj(TNEGLoja::getCongiguracaoCNPJ());
    const QString ie = TNEGLoja::getConfiguracaoIE();
    const QString complemento = TNEGLoja::getComplementoEnderecoEmpresaConfiguracao();
    // The address complement packs several fields into one text. A|B|C|D|E prints A and B after
    // the address, C-D on the next line and E after Fone; a missing field leaves its separators
    // standing.
    const auto campo = [&](int n) { return copy_campo(complemento, QStringLiteral("|"), n); };
    const QString lf(QLatin1Char('\n'));
    return QStringLiteral("</zera><barra_mostrar>0</barra_mostrar><barra_largura>0</barra_largura><barra_altura>0"
                          "</barra_altura><N><ce>")
           + nome + QStringLiteral("</ce></N>") + lf
           + QStringLiteral("<ce>CNPJ-") + cnpj + QStringLiteral("</ce>") + lf
           + QStringLiteral("<ce>I.E-") + ie + QStringLiteral("     Insc. Municipal: </ce>") + lf
           + QStringLiteral("<ce>") + endereco + QStringLiteral(", ") + campo(1) + QStringLiteral(", ") + campo(2)
           + QStringLiteral("</ce>") + lf
           + QStringLiteral("<ce>") + campo(3) + QLatin1Char('-') + campo(4) + QStringLiteral(" Fone: ") + campo(5)
           + QStringLiteral("</ce>") + lf
           + QStringLiteral("</linha_simples>") + lf;
}

QString TNEGPrevenda::copy_campo(const QString& texto, const QString& caracter_delimitador, int coluna)
{
    return TNEGLoja::copy_campo(texto, caracter_delimitador, coluna);
}
