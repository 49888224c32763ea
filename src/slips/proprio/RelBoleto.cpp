/*
 * Lays out a payment slip as one A4 page and builds the texts that go on it. TfrmBoleto::cria
 * draws the addressee block, chooses the logos and calls parte twice, once for the receipt and
 * once for the clearing copy, on the same detail band. parte places its fields by absolute
 * millimetres through Desenho, which shrinks over-long texts once the fonts are settled. The texts
 * for instructions, cedente and printed number come from separate functions, and images are looked
 * up in the program folder by arquivoSemCaixa.
 */
#include "slips/proprio/RelBoleto.h"
#include "frame/session/Configuracao.h"

#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "platform/report/Ajuste.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Relatorio.h"
#include "platform/text/CpfCnpj.h"
#include "slips/chaves/ChavesBoleto.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <vector>

namespace zv::boletos {

namespace {

// Also the right edge that the column widths in parte are measured against, so a change here moves
// the right column's boxes.
constexpr double Largura = 190; // A4 between 10 mm margins
constexpr double AlturaRotulo = 2.6;

QString dinheiro(zv::Currency v)
{
    return v.formata(2, true);
}

// The bank's logo file (the single slip's rule; the booklet's differs in what selects it).
QString arquivoLogoBanco(int cdBanco)
{
    switch (cdBanco) {
    case 47: return QStringLiteral("BANESE.JPG");
    case 104: return QStringLiteral("CAIXA.JPG");
    case 237: return QStringLiteral("BRADESCO.JPG");
    case 1: return QStringLiteral("BRASIL.JPG");
    case 341: return QStringLiteral("ITAU.JPG");
    // An empty name becomes a null image in carregaImagem, which makes the page print the bank's
    // name instead of a logo.
    default: return {};
    }
}

QImage carregaImagem(const QString& nome)
{
    // An empty name, a file that is not found and a file that cannot be read as an image each end
    // as a null image, so callers need just isNull.
    const QString caminho = nome.isEmpty() ? QString() : arquivoSemCaixa(nome);
    return caminho.isEmpty() ? QImage() : QImage(caminho);
}

// The booklet's logo: the bank's own file when one of the bank logos exists, else the store's.
QImage logoCarne(int cdBanco, bool compensacao)
{
    // These names test whether the folder holds a bank logo at all, whichever bank the slip
    // belongs to.
    QStringList seletores{QStringLiteral("BANESE.JPG"), QStringLiteral("CAIXA.JPG"), QStringLiteral("BRADESCO.JPG")};
    // The fourth file counts for the clearing copy alone. If it is the one bank logo in the
    // folder, the receipt falls back to the store's logo while the clearing copy goes on to the
    // bank's own file.
    if (compensacao)
        seletores << QStringLiteral("ITAU.JPG");
    bool algum = false;
    for (const QString& s : seletores)
        algum = algum || !arquivoSemCaixa(s).isEmpty();
    if (!algum)
        return carregaImagem(QStringLiteral("Logo_Cupom.JPG"));
    // Bank 1 gets no logo here even when its file exists. Another bank whose own file is absent
    // also gets a null image, not the store's logo.
    return cdBanco == 1 ? QImage() : carregaImagem(arquivoLogoBanco(cdBanco));
}

// Draws captioned boxes on a band and remembers their text elements, so that inteiros can measure
// them at the end. The stored pointers need the elements to keep their addresses while more are
// added to the band.
class Desenho {
public:
    explicit Desenho(zv::rel::Banda& banda) : b(banda) {}

    // A framed field: its small caption on top and its text below.
    zv::rel::Elemento& caixa(double x, double y, double l, double a, const QString& rotulo, const QString& texto,
                             const QString& nome, bool direita = false)
    {
        b.retangulo(x, y, l, a, 0.2);
        // The caption takes the top 2.6 mm and the text gets what is left: in a box 8 mm high that
        // is 5.2 mm, and 0.8 mm stays free at each side.
        b.texto(x + 0.8, y + 0.2, l - 1.6, AlturaRotulo, rotulo).tamanhoFonte(5.5);
        auto& e = b.texto(x + 0.8, y + AlturaRotulo, l - 1.6, a - AlturaRotulo - 0.2, texto).chamado(nome).tamanhoFonte(8);
        if (direita)
            e.aDireita();
        // Measuring waits until inteiros because the caller may still change the returned element,
        // for example to bold or to 7 pt.
        m_campos.push_back(&e);
        return e;
    }

    // A field's text too long for its box's single line even at the smallest size the engine may
    // shrink it to (a sixth less, or 6 pt) prints on two lines at 6 pt instead, inside its box; a
    // text that fits is left as it is.
    void inteiros()
    {
        for (zv::rel::Elemento* e : m_campos) {
            QFont f = zv::rel::fonteImpressa(e->fonte);
            // pointSizeF is not positive when a font was sized in pixels; 8 is the size caixa
            // gives its texts.
            const double tamanho = f.pointSizeF() > 0 ? f.pointSizeF() : 8;
            // From 8 pt the test size is 6.67 pt; from 7 pt it would be 5.83, so the 6 pt floor
            // applies.
            f.setPointSizeF(std::max(MenorFonte, tamanho * 5 / 6));
            // The 2 per cent is a margin on the measured width: in a box 30 mm wide the text has
            // 28.4 mm, and one measuring 28 counts as 28.56 and does not fit.
            if (zv::rel::larguraTexto(f, e->texto) * 1.02 <= e->ret.width())
                continue;
            // The horizontal side is kept, so right-aligned amounts stay right-aligned; the top
            // alignment lets the first line start directly under the caption.
            e->tamanhoFonte(MenorFonte).alinhado((e->alinhamento & Qt::AlignHorizontal_Mask) | Qt::AlignTop);
            e->comQuebra(false);
        }
    }
    zv::rel::Banda& b;

private:
    static constexpr double MenorFonte = 6;
    std::vector<zv::rel::Elemento*> m_campos;
};

// One part of the slip from `y0`: header row, the fields' grid, instructions and payer.
void parte(zv::rel::Banda& banda, const FolhaBoleto& f, double y0, bool compensacao, const QImage& logo, bool mostraNome)
{
    Desenho d(banda);
    // The suffix keeps the element names of the two parts apart on the shared band: "Cedente"
    // above, "Cedente2" below.
    const QString s = compensacao ? QStringLiteral("2") : QString();
    const ContaBoleto& conta = f.boleto.conta;

    // Sits above y0: with the clearing copy at 145 it starts at 141.6, just under the cut line at
    // 141.
    if (compensacao)
        banda.texto(100, y0 - 3.4, Largura - 100, 3, QStringLiteral("FICHA DE COMPENSAÇÃO - RVA"))
            .negrito()
            .tamanhoFonte(6)
            .aDireita();
    // Header row: logo or bank name, bank code, and the part's title or the typeable line.
    if (!logo.isNull())
        banda.imagem(0, y0, 38, 8, logo, true).chamado(QStringLiteral("imgBanco") + s);
    // The name shares its place with the logo, so it is created in either case but shown just when
    // the caller found no logo.
    banda.texto(0, y0, 40, 8, conta.nmBanco).chamado(QStringLiteral("NomeBanco") + s).negrito().tamanhoFonte(9).visivel = mostraNome;
    banda.linha(40, y0, 40, y0 + 8, 0.4);
    banda.texto(40, y0, 22, 8, f.codigoBanco).chamado(QStringLiteral("CodigoBanco") + s).negrito().tamanhoFonte(14).centralizado();
    banda.linha(62, y0, 62, y0 + 8, 0.4);
    if (compensacao)
        banda.texto(63, y0, Largura - 63, 8, f.boleto.chaves.linhaDigitavel)
            .chamado(QStringLiteral("LinhaDigitavel")).negrito().tamanhoFonte(9.5).aDireita();
    else
        banda.texto(63, y0, Largura - 63, 8, QStringLiteral("RECIBO DO SACADO")).negrito().tamanhoFonte(10).aDireita();
    banda.linha(0, y0 + 8, Largura, y0 + 8, 0.5);

    // The running position from here: four rows of 8 mm, five more beside the instructions and 19
    // mm for the payer end the grid at y0 + 100, which is 128 for the receipt and 245 for the
    // clearing copy. A new row pushes down whatever follows it.
    double y = y0 + 9;
    constexpr double h = 8;
    constexpr double xd = 140; // the right column
    d.caixa(0, y, xd, h, QStringLiteral("Local de Pagamento"), conta.LocalPgt, QStringLiteral("LocalPagamento") + s);
    d.caixa(xd, y, Largura - xd, h, QStringLiteral("Vencimento"), f.boleto.vencimento.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("DataVencimento") + s, true).negrito();
    y += h;
    d.caixa(0, y, xd, h, QStringLiteral("Cedente"), f.cedente, QStringLiteral("Cedente") + s).tamanhoFonte(7);
    d.caixa(xd, y, Largura - xd, h, QStringLiteral("Agência/Código Cedente"),
            compensacao ? f.agenciaCedente2 : f.agenciaCedente, QStringLiteral("AgenciaCodigoCedente") + s, true);
    y += h;
    d.caixa(0, y, 30, h, QStringLiteral("Data do Documento"), f.dtDocumento.toString(QStringLiteral("dd/MM/yyyy")),
            QStringLiteral("DataDocumento") + s);
    d.caixa(30, y, 40, h, QStringLiteral("Número do Documento"), f.numDocumento, QStringLiteral("NumeroDocumento") + s);
    d.caixa(70, y, 20, h, QStringLiteral("Espécie Doc."), conta.Especie, QStringLiteral("EspecieDocumento") + s);
    d.caixa(90, y, 15, h, QStringLiteral("Aceite"), conta.Aceite, QStringLiteral("Aceite") + s);
    d.caixa(105, y, xd - 105, h, QStringLiteral("Data do Processamento"),
            f.dtProcessamento.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("DataProcessamento") + s);
    d.caixa(xd, y, Largura - xd, h, QStringLiteral("Nosso Número"),
            nossoNumeroImpresso(conta, f.boleto.nossoNumero, f.boleto.digito), QStringLiteral("NossoNumero") + s, true);
    y += h;
    // A blank text still draws the frame and the caption, so the empty field appears on the form.
    d.caixa(0, y, 30, h, QStringLiteral("Uso do Banco"), QStringLiteral(" "), QStringLiteral("UsoBanco") + s);
    d.caixa(30, y, 25, h, QStringLiteral("Carteira"), conta.Carteira, QStringLiteral("Carteira") + s);
    d.caixa(55, y, 15, h, QStringLiteral("Espécie"), QStringLiteral("R$"), QStringLiteral("Especie") + s);
    d.caixa(70, y, 35, h, QStringLiteral("Quantidade"), QStringLiteral(" "), QStringLiteral("Quantidade") + s);
    d.caixa(105, y, xd - 105, h, QStringLiteral("Valor"), QStringLiteral(" "), QStringLiteral("ValorMoeda") + s);
    d.caixa(xd, y, Largura - xd, h, QStringLiteral("(=) Valor do Documento"), dinheiro(f.boleto.valor),
            QStringLiteral("ValorDocumento") + s, true).negrito();
    y += h;
    // Instructions on the left, the five amount boxes on the right.
    banda.retangulo(0, y, xd, 5 * h, 0.2);
    banda.texto(0.8, y + 0.2, xd - 1.6, AlturaRotulo, QStringLiteral("Instruções (Texto de Responsabilidade do Cedente)"))
        .tamanhoFonte(5.5);
    // The text area stops 35.3 mm into the 40 mm block, which leaves the bottom free for the key
    // line that bank 47 prints from 35.8 mm.
    banda.texto(0.8, y + AlturaRotulo + 0.3, xd - 1.6, 5 * h - AlturaRotulo - 5, f.instrucoes)
        .chamado(QStringLiteral("Instrucoes") + s)
        .tamanhoFonte(7)
        .alinhado(Qt::AlignLeft | Qt::AlignTop)
        .quebraLinha = true;
    if (conta.cdBanco == 47)
        banda.texto(0.8, y + 5 * h - 4.2, xd - 1.6, 4,
                    QStringLiteral("CHAVE ASBACE :   ") + f.boleto.chaves.chave + QStringLiteral("    ") + conta.nmBanco)
            .chamado(QStringLiteral("ChaveAsbace") + s)
            .tamanhoFonte(7);
    const QStringList direita{QStringLiteral("(-) Desconto/Abatimento"), QStringLiteral("(-) Outras Deduções"),
                              QStringLiteral("(+) Mora/Multa"), QStringLiteral("(+) Outros Acréscimos"),
                              QStringLiteral("(=) Valor Cobrado")};
    // Paired with the captions by index, so both lists need the same length and order.
    const QStringList nomes{QStringLiteral("Desconto"), QStringLiteral("OutrasDeducoes"), QStringLiteral("MoraMulta"),
                            QStringLiteral("OutrosAcrescimos"), QStringLiteral("ValorCobrado")};
    for (int i = 0; i < direita.size(); ++i)
        d.caixa(xd, y + i * h, Largura - xd, h, direita[i], QStringLiteral(" "), nomes[i] + s, true);
    y += 5 * h;
    // The payer.
    banda.retangulo(0, y, Largura, 19, 0.2);
    banda.texto(0.8, y + 0.2, 20, AlturaRotulo, QStringLiteral("Sacado")).tamanhoFonte(5.5);
    banda.texto(12, y + 0.6, 110, 4, f.sacado.nome).chamado(QStringLiteral("NomeSacado") + s).negrito();
    banda.texto(125, y + 0.2, 40, AlturaRotulo, QStringLiteral("CPF/CNPJ do Sacado")).tamanhoFonte(5.5);
    // The CPF/CNPJ on the name's line, after its caption: the address below has the box's width.
    banda.texto(150, y + 0.6, 39, 4, zv::documento::formataCpfCnpj(f.sacado.cpfCnpj)).aDireita().chamado(QStringLiteral("CPFCGC") + s);
    banda.texto(12, y + 4.8, 177, 4, f.sacado.endereco).chamado(QStringLiteral("EnderecoSacado") + s);
    banda.texto(12, y + 9, 170, 4,
                f.sacado.cidade + QStringLiteral("     ") + f.sacado.uf + QStringLiteral("     ") + f.sacado.cep)
        .chamado(QStringLiteral("ComplementoSacado") + s);
    banda.texto(12, y + 13.2, 170, 4, f.sacado.bairro).chamado(QStringLiteral("Bairro") + s);
    y += 19;
    // Has to follow the last caixa and the font changes made on the returned elements. The payer's
    // lines were drawn straight on the band and are not measured.
    d.inteiros();

    double yAviso = y + 1;
    if (compensacao) {
        // Interleaved 2 of 5 encodes digits in pairs, so the code needs an even number of them.
        banda.codigoBarras(0, y + 2, 103, 13, zv::rel::TipoBarras::Interleaved2de5)
            .chamado(QStringLiteral("CodBarra2"))
            .texto = f.boleto.chaves.codigoBarras;
        // back() means the bar code just added; an element inserted in between would lose its text
        // instead. The digits are already printed as the typeable line in the header row.
        banda.elementos.back().mostraTexto = false;
        banda.texto(110, y + 0.5, Largura - 110, 4, QStringLiteral("Autenticação mecânica - Ficha de Compensação"))
            .tamanhoFonte(7)
            .aDireita();
        // The bars end at y + 15, so the notice lines start below them; on the receipt, which has
        // no bars, they start at y + 1.
        yAviso = y + 16;
    } else {
        banda.texto(110, y + 0.5, Largura - 110, 4, QStringLiteral("Autenticação mecânica")).tamanhoFonte(7).aDireita();
    }
    // The three lines take 9 mm. On the receipt they end at 138, above the cut line, and on the
    // clearing copy at 270, within the band's 277.
    if (conta.cdBanco == 104 && !logo.isNull() && !f.carne) {
        const QStringList sac{
            QStringLiteral("SAC CAIXA: 0800 726 0101 (informações, reclamações, sugestões e elogios) "),
            QStringLiteral("Para pessoas com deficiência auditiva ou de fala: 0800 726 2492 "),
            QStringLiteral("Ouvidoria: 0800 725 7474 - caixa.gov.br")};
        for (int i = 0; i < sac.size(); ++i)
            banda.texto(0, yAviso + i * 3, 108, 3, sac[i]).chamado(QStringLiteral("SacCaixa%1%2").arg(s).arg(i + 1)).tamanhoFonte(6);
    }
}

} // namespace

QString instrucoesComJurosMulta(const ContaBoleto& conta, zv::Currency valor, const QDate& vencimento)
{
    // Both rates are percentages of the slip's value, the fine charged once and the interest per
    // day. For 200.00 with vlMulta 2 and vlJuros 0.05 the text says 4.00 and 0.10 a day.
    const zv::Currency multa = zv::Currency::paraQuatroCasas(valor.paraDouble() * conta.vlMulta / 100.0);
    const zv::Currency juros = zv::Currency::paraQuatroCasas(valor.paraDouble() * conta.vlJuros / 100.0);
    // The line break separates the sentence from the account's own instructions. It is added even
    // when both rates are zero, and a slip due on 10/03 names 11/03 as the first day of charges.
    return conta.Instrucoes + QStringLiteral("\r\n") + QStringLiteral("A partir de ")
         + vencimento.addDays(1).toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" cobrar Multa de R$")
         + multa.formata(2) + QStringLiteral(" e juros por dia de R$") + juros.formata(2);
}

QString textoCedente(const QSqlDatabase& db)
{
    const auto c = ConfiguracaoLoja().atual(db);
    // Without configuration the result is empty, rather than a row of commas and captions with
    // nothing between them.
    if (c->vazia())
        return {};
    const QString cgc = c->texto(QStringLiteral("dsCGC"));
    const QString cnpj = zv::documento::formataCnpj(cgc);
    return c->texto(QStringLiteral("dsRazaoSocial")).trimmed() + QStringLiteral(",CNPJ:") + cnpj + QLatin1Char(',')
         + c->texto(QStringLiteral("dsEndereco")).trimmed() + QStringLiteral(", ") + c->texto(QStringLiteral("dsCidade")).trimmed()
         + QLatin1Char('-') + c->texto(QStringLiteral("dsUf")).trimmed();
}

QString nossoNumeroImpresso(const ContaBoleto& conta, const QString& nossoNumero, const QString& digito)
{
    // Carteira "09", number "12345" and digit "6" print as "09/12345-6".
    if (conta.cdBanco == 237 || conta.cdBanco == 341)
        return conta.Carteira.trimmed() + QLatin1Char('/') + nossoNumero + QLatin1Char('-') + digito;
    if (conta.cdBanco == 1)
        return nossoNumero;
    // The capital N makes this a different function from the enclosing one, not a recursive call;
    // it formats the number for the remaining banks.
    return NossoNumeroImpresso(conta.numeroBanco(), nossoNumero, digito);
}

QString arquivoSemCaixa(const QString& nome)
{
    // Lists the folder and compares names itself, because a file system may tell Logo_Cupom.JPG
    // from logo_cupom.jpg. The folder is read again on each call, and the first match wins.
    const QDir pasta(zv::pastas::programa());
    for (const QString& f : pasta.entryList(QDir::Files))
        if (f.compare(nome, Qt::CaseInsensitive) == 0)
            return pasta.filePath(f);
    return {};
}

std::unique_ptr<zv::rel::Relatorio> TfrmBoleto::cria(const FolhaBoleto& f)
{
    auto rel = std::make_unique<zv::rel::Relatorio>();
    rel->titulo = QStringLiteral("Boleto");
    rel->definePapel(zv::rel::Papel::A4);
    rel->margens = QMarginsF(10, 10, 10, 10);
    // One row of data goes with the one detail band that holds the whole page; the printed texts
    // are set directly on the band's elements.
    rel->defineDados(zv::rel::Dados({QStringLiteral("NumBoleto")}, {{f.boleto.nossoNumero}}));

    // 277 mm is the A4 height of 297 less the two 10 mm margins, so positions on the band are
    // positions inside the margins.
    auto& banda = rel->banda(zv::rel::TipoBanda::Detalhe, 277);
    banda.nome = QStringLiteral("DetailBand1");

    // The addressee block over the two parts.
    const QImage logoLoja = carregaImagem(QStringLiteral("Logo_Cupom.JPG"));
    // The store's logo is optional: without the file its corner stays blank and nothing else
    // moves.
    if (!logoLoja.isNull())
        banda.imagem(0, 0, 45, 22, logoLoja, true).chamado(QStringLiteral("imgLogo"));
    banda.texto(100, 0, 90, 4, QStringLiteral("Destinatário:")).negrito();
    banda.texto(100, 4.5, 90, 4, f.sacado.nome).chamado(QStringLiteral("NomeSacadoTopo"));
    banda.texto(100, 9, 90, 4, f.sacado.endereco).chamado(QStringLiteral("EnderecoSacadoTopo"));
    banda.texto(100, 13.5, 90, 4, f.sacado.cidade + QStringLiteral("     ") + f.sacado.uf + QStringLiteral("     ") + f.sacado.cep)
        .chamado(QStringLiteral("ComplementoSacadoTopo"));
    banda.texto(100, 18, 90, 4, f.sacado.bairro).chamado(QStringLiteral("BairroTopo"));
    banda.texto(150, 18, 40, 4, QString()).chamado(QStringLiteral("CEPTopo"));

    const int cdBanco = f.boleto.conta.cdBanco;
    QImage logo1, logo2;
    bool mostraNome = true;
    if (f.carne) {
        // Looked up once per part because the two accept different files as proof that bank logos
        // exist, so a booklet coupon may carry two different logos.
        logo1 = logoCarne(cdBanco, false);
        logo2 = logoCarne(cdBanco, true);
        // The receipt's logo decides for both parts whether the bank's name is shown.
        mostraNome = logo1.isNull();
    } else {
        // A single slip uses the bank's own file or none, the same for both parts, and never falls
        // back to the store's logo.
        logo1 = carregaImagem(arquivoLogoBanco(cdBanco));
        logo2 = logo1;
        mostraNome = logo1.isNull();
    }
    // Starting at 28 clears the addressee block, whose logo and last text line end at 22.
    parte(banda, f, 28, false, logo1, mostraNome);
    // The cut line between the two parts.
    for (double x = 0; x < Largura; x += 3)
        banda.linha(x, 141, x + 1.5, 141, 0.2);
    banda.texto(150, 138, 40, 2.6, QStringLiteral("Corte na linha pontilhada")).tamanhoFonte(5).aDireita();
    // From 145 the grid ends at 245 and the bars run from 247 to 260, so moving this part down is
    // limited by the band's height.
    parte(banda, f, 145, true, logo2, mostraNome);
    return rel;
}

} // namespace zv::boletos
