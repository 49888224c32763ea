/*
 * Turns the titles of a component into a printable A4 report of slips. relatorioBoletos has dados
 * write each title as one row of ready-made texts, then draws a detail band that repeats for each
 * row. Fields are bound to the row by column name, so the names in dados and in the drawing code
 * must agree, while the logo, bank code and captions are the same on each slip. ficha draws one
 * form and returns the y under it, which the standard layout uses to stack receipt, cut line and
 * compensation form.
 */
#include "slips/motor/ImpressaoBoletoMotor.h"

#include "platform/core/Pastas.h"
#include "platform/report/Relatorio.h"
#include "platform/text/CpfCnpj.h"
#include "slips/chaves/ChavesBoleto.h"
#include "slips/motor/ContaBanco.h"

#include <QDir>
#include <QImage>

namespace zv::boletos {

namespace {

// Height of the caption strip at the top of a field; the value starts right below it.
constexpr double Rotulo = 2.6;

QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// The bank's logo from the program's "Imagens" folder ("341.png", "341.bmp" or "341.jpg").
QImage logoBanco(const QString& numeroBanco)
{
    const QDir pasta(zv::pastas::programa() + QStringLiteral("/Imagens"));
    // The first file that loads wins, and one that can't be read falls through to the next ending.
    // Both letter cases are tried because file names can be case-sensitive. With no match the
    // image is null, and ficha writes the bank's name in its place.
    for (const char* ext : {".png", ".bmp", ".jpg", ".PNG", ".BMP", ".JPG"}) {
        const QString caminho = pasta.filePath(numeroBanco + QString::fromLatin1(ext));
        QImage img(caminho);
        if (!img.isNull())
            return img;
    }
    return {};
}

// "Nosso Número" as printed: portfolio/number-digit for 237 and 341, the bank's form otherwise.
QString nossoNumeroDoTitulo(const TComponenteBoleto& c, const TTituloBoleto& t)
{
    const QString b = c.banco.numeroBanco().trimmed();
    // The hyphen comes with the digit, so a title without one ends at its number. For 237 and 341,
    // portfolio "09", number "123" and digit "4" print as "09/123-4".
    const QString dv = t.DigitoNossoNumero.isEmpty() ? QString() : QLatin1Char('-') + t.DigitoNossoNumero;
    if (b == QLatin1String("237") || b == QLatin1String("341"))
        return t.Carteira.trimmed() + QLatin1Char('/') + t.NossoNumero + dv;
    return NossoNumeroImpresso(b, t.NossoNumero, t.DigitoNossoNumero);
}

QString agenciaCodigo(const TComponenteBoleto& c)
{
    const TCedente& ced = c.cedente;
    // These four are recognised by the number BancoDasRegras answers, not by the account's own,
    // and are formatted from the account as stored instead of the split fields of the assignor.
    const QString regras = BancoDasRegras(c.banco.numeroBanco());
    if (regras == QLatin1String("004") || regras == QLatin1String("033") || regras == QLatin1String("748")
        || regras == QLatin1String("756")) {
        const ContaBruta bruta = contaBruta(c.banco);
        return FormataAgenciaCedente(regras, bruta.agencia, bruta.conta, ced.codigoCedente);
    }
    // Agency "1234" with digit "5" and account "67890" with digit "1" give "1234-5/67890-1"; bank
    // 341 prints "1234/67890". A blank digit takes its hyphen away too.
    QString r = ced.agencia.trimmed();
    if (!ced.agenciaDigito.trimmed().isEmpty() && c.banco.numeroBanco().trimmed() != QLatin1String("341"))
        r += QLatin1Char('-') + ced.agenciaDigito.trimmed();
    r += QLatin1Char('/') + ced.conta.trimmed();
    if (!ced.contaDigito.trimmed().isEmpty() && c.banco.numeroBanco().trimmed() != QLatin1String("341"))
        r += QLatin1Char('-') + ced.contaDigito.trimmed();
    return r;
}

QString instrucoes(const TComponenteBoleto& c, const TTituloBoleto& t)
{
    QStringList linhas;
    // The flag governs just the standard sentences; the title's own message further down is
    // printed either way. A zero value or an invalid protest date adds no line, so the result can
    // be empty.
    if (c.imprimirMensagemPadrao) {
        if (!t.ValorMoraJuros.ehZero())
            linhas << QStringLiteral("Cobrar juros de R$ %1 por dia de atraso.").arg(t.ValorMoraJuros.formata(2));
        if (!t.PercentualMulta.ehZero())
            linhas << QStringLiteral("Cobrar multa de %1% após o vencimento.").arg(t.PercentualMulta.formata(2));
        if (!t.ValorDesconto.ehZero())
            linhas << QStringLiteral("Conceder desconto de R$ %1 até %2.")
                          .arg(t.ValorDesconto.formata(2), dataTexto(t.DataDesconto));
        if (t.DataProtesto.isValid())
            linhas << QStringLiteral("Protestar em %1.").arg(dataTexto(t.DataProtesto));
    }
    if (!t.Mensagem.trimmed().isEmpty())
        linhas << t.Mensagem.trimmed();
    return linhas.join(QLatin1Char('\n'));
}

zv::rel::Dados dados(const TComponenteBoleto& c)
{
    // The values given to acrescenta below follow this order, so a new column needs its value at
    // the same position there.
    const QStringList colunas{
        QStringLiteral("Linha"),         QStringLiteral("Local"),         QStringLiteral("Vencimento"),
        QStringLiteral("Cedente"),       QStringLiteral("AgenciaCodigo"), QStringLiteral("DataDocumento"),
        QStringLiteral("NumeroDocumento"), QStringLiteral("EspecieDoc"),  QStringLiteral("Aceite"),
        QStringLiteral("DataProcessamento"), QStringLiteral("NossoNumero"), QStringLiteral("Carteira"),
        QStringLiteral("Valor"),         QStringLiteral("Desconto"),      QStringLiteral("Instrucoes"),
        QStringLiteral("Sacado"),        QStringLiteral("SacadoEndereco"), QStringLiteral("CodigoBarras")};
    zv::rel::Dados d(colunas);
    const TCedente& ced = c.cedente;
    for (const TTituloBoleto& t : c.ListadeBoletos) {
        // A payer without a document gets no suffix after the name; an inscription type other than
        // Juridica is captioned as CPF.
        const QString sacadoDoc = t.Sacado.cnpjCpf.isEmpty() ? QString()
                                  : (t.Sacado.tipoInscricao == TTipoInscricao::Juridica ? QStringLiteral(" - CNPJ: ")
                                                                                        : QStringLiteral(" - CPF: "))
                                        + zv::documento::formataCpfCnpj(t.Sacado.cnpjCpf);
        // The line break puts street, number and district on the first line and postcode, city and
        // state on the second, which is why the address fields need room for at least two lines.
        const QString endereco = t.Sacado.logradouro + QStringLiteral(", ") + t.Sacado.numero + QStringLiteral(" - ")
                                 + t.Sacado.bairro + QStringLiteral("\nCEP ") + t.Sacado.cep + QStringLiteral(" - ")
                                 + t.Sacado.cidade + QStringLiteral(" - ") + t.Sacado.uf;
        // The form has a single box for both reductions: a discount of 10 and an abatement of 5
        // print as 15. A zero sum leaves the box blank instead of showing a zero.
        zv::Currency abatimento = t.ValorDesconto + t.ValorAbatimento;
        d.acrescenta({t.LinhaDigitavel, t.LocalPagamento, dataTexto(t.Vencimento),
                      ced.nome + QStringLiteral(" - CNPJ/CPF: ") + zv::documento::formataCpfCnpj(ced.cnpjCpf), agenciaCodigo(c),
                      dataTexto(t.DataDocumento),
                      t.NumeroDocumento, t.EspecieDoc, t.Aceite == TAceite::atSim ? QStringLiteral("S") : QStringLiteral("N"),
                      dataTexto(t.DataProcessamento), nossoNumeroDoTitulo(c, t), t.Carteira, t.ValorDocumento.formata(2),
                      abatimento.ehZero() ? QString() : abatimento.formata(2), instrucoes(c, t), t.Sacado.nome + sacadoDoc,
                      endereco, t.CodigoBarras});
    }
    return d;
}

// Draws framed boxes on a band it holds by reference, so it must not outlive that band. The x
// given to caixa counts from x0, while y is the band's own, which lets the same form be drawn
// beside a stub.
class DesenhoBoleto {
public:
    DesenhoBoleto(zv::rel::Banda& banda, double x0) : b(banda), x0(x0) {}
    // A framed field with its small caption and the row's value.
    zv::rel::Elemento& caixa(double x, double y, double l, double a, const QString& rotulo, const QString& coluna,
                             bool direita = false)
    {
        b.retangulo(x0 + x, y, l, a, 0.2);
        b.texto(x0 + x + 0.8, y + 0.2, l - 1.6, Rotulo, rotulo).tamanhoFonte(5.5);
        // The value gets the height the caption leaves: in a box 8 high, 8 - 2.6 - 0.2 = 5.2. The
        // field is returned by reference so the caller can still name it or change its font.
        auto& e = b.campo(x0 + x + 0.8, y + Rotulo, l - 1.6, a - Rotulo - 0.2, coluna).tamanhoFonte(8);
        if (direita)
            e.aDireita();
        return e;
    }
    zv::rel::Banda& b;
    double x0;
};

// The compensation form (or the payer's receipt) from `y0`, `largura` wide from `x0`.
double ficha(zv::rel::Banda& banda, const TComponenteBoleto& c, const QImage& logo, double x0, double y0, double largura,
             bool compensacao, const QString& sufixo, bool compacto = false)
{
    DesenhoBoleto d(banda, x0);
    const QString codigo = CodigoBancoComDigito(c.banco.numeroBanco().trimmed());
    // The booklet's coupon is narrower and lower: smaller logo and code, shorter boxes.
    const double larguraLogo = compacto ? 28 : 40;
    const double larguraCodigo = compacto ? 16 : 20;
    // The typed line starts after logo and bank code: at 40 + 20 + 1 = 61 in full size, at 28 + 16
    // + 1 = 45 in the coupon. It takes the rest of the width.
    const double xLinha = larguraLogo + larguraCodigo + 1;
    if (!logo.isNull())
        banda.imagem(x0, y0, larguraLogo - 2, 8, logo, true);
    else
        banda.texto(x0, y0, larguraLogo, 8, c.banco.nomeBanco()).negrito().tamanhoFonte(compacto ? 7 : 9);
    // The suffix keeps element names apart when two forms share a band: the standard layout passes
    // "Recibo" for the upper one and nothing for the lower one.
    banda.texto(x0 + larguraLogo, y0, larguraCodigo, 8, codigo)
        .chamado(QStringLiteral("CodigoBanco") + sufixo).negrito().tamanhoFonte(compacto ? 10 : 13).centralizado();
    // The typed line and the bar code belong to the compensation form; the payer's receipt carries
    // a title here instead.
    if (compensacao)
        banda.campo(x0 + xLinha, y0, largura - xLinha, 8, QStringLiteral("Linha"))
            .chamado(QStringLiteral("LinhaDigitavel") + sufixo).negrito().tamanhoFonte(compacto ? 7.5 : 9.5).aDireita();
    else
        banda.texto(x0 + xLinha, y0, largura - xLinha, 8, QStringLiteral("RECIBO DO PAGADOR")).negrito().tamanhoFonte(10).aDireita();
    banda.linha(x0, y0 + 8, x0 + largura, y0 + 8, 0.5);
    // The form's height follows from these values: 9 for the header, four rows of h, the
    // instruction block and the payer's box. Full size gives 9 + 32 + 32 + 14 = 87, the coupon 9 +
    // 26 + 19.5 + 11 = 65.5, before the closing part with the bars. Changing one moves what
    // callers place underneath.
    const double h = compacto ? 6.5 : 8;
    const int linhasInstrucao = compacto ? 3 : 4;
    const double alturaPagador = compacto ? 11 : 14;
    // The right-hand column is 50 wide at either size, and the left part takes the remainder: a
    // width of 190 gives 140.
    const double xd = largura - 50;
    double y = y0 + 9;
    d.caixa(0, y, xd, h, QStringLiteral("Local de Pagamento"), QStringLiteral("Local"));
    d.caixa(xd, y, 50, h, QStringLiteral("Vencimento"), QStringLiteral("Vencimento"), true)
        .chamado(QStringLiteral("Vencimento") + sufixo).negrito();
    y += h;
    d.caixa(0, y, xd, h, QStringLiteral("Beneficiário"), QStringLiteral("Cedente")).tamanhoFonte(7);
    d.caixa(xd, y, 50, h, QStringLiteral("Agência/Código Beneficiário"), QStringLiteral("AgenciaCodigo"), true);
    y += h;
    // Five equal boxes fill the left part exactly, so their edges line up in this row and the
    // next; 140 gives 28 each.
    const double q = xd / 5;
    d.caixa(0, y, q, h, QStringLiteral("Data do Documento"), QStringLiteral("DataDocumento"));
    d.caixa(q, y, q, h, QStringLiteral("Nº do Documento"), QStringLiteral("NumeroDocumento"))
        .chamado(QStringLiteral("NumeroDocumento") + sufixo);
    d.caixa(2 * q, y, q, h, QStringLiteral("Espécie Doc."), QStringLiteral("EspecieDoc"));
    d.caixa(3 * q, y, q, h, QStringLiteral("Aceite"), QStringLiteral("Aceite"));
    d.caixa(4 * q, y, q, h, QStringLiteral("Data Processamento"), QStringLiteral("DataProcessamento"));
    d.caixa(xd, y, 50, h, QStringLiteral("Nosso Número"), QStringLiteral("NossoNumero"), true)
        .chamado(QStringLiteral("NossoNumero") + sufixo);
    y += h;
    // An empty column name leaves the box with its caption and no value from the row.
    d.caixa(0, y, q, h, QStringLiteral("Uso do Banco"), QString());
    d.caixa(q, y, q, h, QStringLiteral("Carteira"), QStringLiteral("Carteira"));
    // Drawn by hand because caixa ties its value to a column, while "R$" is fixed text.
    banda.retangulo(x0 + 2 * q, y, q, h, 0.2);
    banda.texto(x0 + 2 * q + 0.8, y + 0.2, q - 1.6, Rotulo, QStringLiteral("Espécie")).tamanhoFonte(5.5);
    banda.texto(x0 + 2 * q + 0.8, y + Rotulo, q - 1.6, h - Rotulo - 0.2, QStringLiteral("R$")).tamanhoFonte(8);
    d.caixa(3 * q, y, q, h, QStringLiteral("Quantidade"), QString());
    d.caixa(4 * q, y, q, h, QStringLiteral("Valor"), QString());
    d.caixa(xd, y, 50, h, QStringLiteral("(=) Valor do Documento"), QStringLiteral("Valor"), true)
        .chamado(QStringLiteral("ValorDocumento") + sufixo).negrito();
    y += h;
    // The instruction frame is as high as the boxes to its right: 4 x 8 = 32 in full size, 3 x 6.5
    // = 19.5 in the coupon.
    const double alturaInstrucoes = linhasInstrucao * h;
    banda.retangulo(x0, y, xd, alturaInstrucoes, 0.2);
    banda.texto(x0 + 0.8, y + 0.2, xd - 1.6, Rotulo, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"))
        .tamanhoFonte(5.5);
    auto& instr = banda.campo(x0 + 0.8, y + Rotulo + 0.3, xd - 1.6, alturaInstrucoes - Rotulo - 0.6, QStringLiteral("Instrucoes"))
                      .chamado(QStringLiteral("Instrucoes") + sufixo).tamanhoFonte(compacto ? 6 : 7).alinhado(Qt::AlignLeft | Qt::AlignTop);
    // The instructions are one text with a line break between sentences, and long ones must wrap
    // inside the frame.
    instr.quebraLinha = true;
    d.caixa(xd, y, 50, h, QStringLiteral("(-) Desconto / Abatimento"), QStringLiteral("Desconto"), true);
    d.caixa(xd, y + h, 50, h, QStringLiteral("(+) Mora / Multa"), QString(), true);
    // The coupon has three rows here, so this box is left out; otherwise it would share its place
    // with the charged value.
    if (!compacto)
        d.caixa(xd, y + 2 * h, 50, h, QStringLiteral("(+) Outros Acréscimos"), QString(), true);
    // Placed in the last row, the third or the fourth, so that its lower edge meets that of the
    // instruction frame.
    d.caixa(xd, y + (linhasInstrucao - 1) * h, 50, h, QStringLiteral("(=) Valor Cobrado"), QString(), true);
    y += alturaInstrucoes;
    banda.retangulo(x0, y, largura, alturaPagador, 0.2);
    banda.texto(x0 + 0.8, y + 0.2, 20, Rotulo, QStringLiteral("Pagador")).tamanhoFonte(5.5);
    banda.campo(x0 + 0.8, y + Rotulo, largura - 1.6, 3.6, QStringLiteral("Sacado")).chamado(QStringLiteral("Sacado") + sufixo).tamanhoFonte(compacto ? 7 : 8);
    // The address starts under the 3.6 of the name and stops 0.2 short of the frame: 14 - 2.6 -
    // 3.8 = 7.6 high in full size, 4.6 in the coupon.
    auto& end = banda.campo(x0 + 0.8, y + Rotulo + 3.6, largura - 1.6, alturaPagador - Rotulo - 3.8, QStringLiteral("SacadoEndereco"))
                    .tamanhoFonte(compacto ? 6 : 7);
    end.quebraLinha = true;
    end.alinhado(Qt::AlignLeft | Qt::AlignTop); // its lines from under the payer's name, never over it
    y += alturaPagador;
    if (compensacao) {
        banda.texto(x0 + largura - 60, y + 0.3, 60, 3, QStringLiteral("Autenticação Mecânica - Ficha de Compensação"))
            .tamanhoFonte(5.5).aDireita();
        const double alturaBarras = compacto ? 11 : 13;
        // Interleaved 2 of 5 codes digits in pairs, so the CodigoBarras text must hold an even
        // number of digits.
        auto& barras = banda.codigoBarras(x0, y + 1, 103, alturaBarras, zv::rel::TipoBarras::Interleaved2de5, QStringLiteral("CodigoBarras"))
                           .chamado(QStringLiteral("CodigoBarras") + sufixo);
        // No digits are printed with the bars; the number to be typed is the Linha field at the
        // top of the form.
        barras.mostraTexto = false;
        // Leaves 1 above and 1 below the bars. A full-size compensation form thus ends 102 under
        // its y0, a receipt 91 and a coupon 78.5.
        y += alturaBarras + 2;
    } else {
        banda.texto(x0 + largura - 40, y + 0.3, 40, 3, QStringLiteral("Autenticação Mecânica")).tamanhoFonte(5.5).aDireita();
        y += 4;
    }
    return y;
}

void linhaCorte(zv::rel::Banda& banda, double y, double largura)
{
    banda.texto(0, y - 3, largura, 3, QStringLiteral("Corte na linha pontilhada")).tamanhoFonte(5).aDireita();
    for (double x = 0; x < largura; x += 3)
        banda.linha(x, y, std::min(x + 1.5, largura), y, 0.2);
}

} // namespace

std::unique_ptr<zv::rel::Relatorio> relatorioBoletos(const TComponenteBoleto& componente)
{
    auto rel = std::make_unique<zv::rel::Relatorio>();
    rel->titulo = QStringLiteral("Boletos");
    // Paper and margins are set before larguraUtil() is asked, because the drawing below is sized
    // from that width.
    rel->definePapel(zv::rel::Papel::A4);
    rel->margens = QMarginsF(10, 8, 10, 8);
    rel->defineDados(dados(componente));
    const double largura = rel->larguraUtil();
    const QImage logo = logoBanco(componente.banco.numeroBanco().trimmed());

    switch (componente.layoutImpressao) {
    // A4 is 297 mm high and the margins take 16, which leaves 281; three bands of 93 need 279. A
    // band of 94 would push the third coupon to the next page.
    case TLayoutImpressao::lCarne: {
        // Three coupons a page: the payer's stub on the left, the compensation form on the right.
        zv::rel::Banda& b = rel->banda(zv::rel::TipoBanda::Detalhe, 93);
        b.nome = QStringLiteral("BandaCarne");
        // The stub's frame is 2 narrower than its share, which leaves a gap before the form that
        // starts at this x.
        const double canhoto = 45;
        b.retangulo(0, 0, canhoto - 2, 88, 0.2);
        b.texto(1, 1, canhoto - 4, 4, CodigoBancoComDigito(componente.banco.numeroBanco().trimmed())).negrito().tamanhoFonte(10);
        double y = 7;
        // Each pair takes 12: 2.6 of caption, 8 of value and a small gap. The sixth starts at 67
        // and ends at 77.6, inside the frame of 88, so one more pair would not fit.
        for (const auto& [rotulo, coluna] : std::initializer_list<std::pair<QString, QString>>{
                 {QStringLiteral("Vencimento"), QStringLiteral("Vencimento")},
                 {QStringLiteral("Agência/Código Beneficiário"), QStringLiteral("AgenciaCodigo")},
                 {QStringLiteral("Nosso Número"), QStringLiteral("NossoNumero")},
                 {QStringLiteral("Nº do Documento"), QStringLiteral("NumeroDocumento")},
                 {QStringLiteral("(=) Valor do Documento"), QStringLiteral("Valor")},
                 {QStringLiteral("Pagador"), QStringLiteral("Sacado")}}) {
            b.texto(1, y, canhoto - 4, Rotulo, rotulo).tamanhoFonte(5.5);
            auto& e = b.campo(1, y + Rotulo, canhoto - 4, 8, coluna).tamanhoFonte(7);
            e.quebraLinha = true;
            y += 12;
        }
        // The form ends at 78.5, clear of the cut line at 91 and its caption from 88.
        ficha(b, componente, logo, canhoto, 0, largura - canhoto, true, QString(), true);
        linhaCorte(b, 91, largura);
        break;
    }
    // Positions are fixed here: the description ends at 108.6, the cut is at 150 and the form runs
    // from 155 to 257, within the band's 275. The Instrucoes text appears twice, as the invoice's
    // description and again inside the form.
    case TLayoutImpressao::lFatura: {
        zv::rel::Banda& b = rel->banda(zv::rel::TipoBanda::Detalhe, 275);
        b.nome = QStringLiteral("BandaFatura");
        b.texto(0, 0, largura, 8, QStringLiteral("FATURA")).negrito().tamanhoFonte(14).centralizado();
        b.texto(0, 10, largura, 5, componente.cedente.nome + QStringLiteral(" - ") + componente.cedente.logradouro).tamanhoFonte(8);
        b.texto(0, 18, 20, Rotulo, QStringLiteral("Pagador")).tamanhoFonte(5.5);
        b.campo(0, 18 + Rotulo, largura, 4, QStringLiteral("Sacado")).tamanhoFonte(9);
        // Up to three lines of address (a long street wraps) in the room above the document's line.
        b.campo(0, 25, largura, 10.8, QStringLiteral("SacadoEndereco")).tamanhoFonte(8).alinhado(Qt::AlignLeft | Qt::AlignTop).quebraLinha = true;
        b.texto(0, 36, 40, Rotulo, QStringLiteral("Nº do Documento")).tamanhoFonte(5.5);
        b.campo(0, 36 + Rotulo, 40, 5, QStringLiteral("NumeroDocumento")).tamanhoFonte(9);
        b.texto(45, 36, 40, Rotulo, QStringLiteral("Vencimento")).tamanhoFonte(5.5);
        b.campo(45, 36 + Rotulo, 40, 5, QStringLiteral("Vencimento")).tamanhoFonte(9);
        b.texto(90, 36, 50, Rotulo, QStringLiteral("Valor")).tamanhoFonte(5.5);
        b.campo(90, 36 + Rotulo, 50, 5, QStringLiteral("Valor")).tamanhoFonte(9).negrito();
        b.texto(0, 46, largura, Rotulo, QStringLiteral("Discriminação")).tamanhoFonte(5.5);
        b.campo(0, 46 + Rotulo, largura, 60, QStringLiteral("Instrucoes")).tamanhoFonte(8).alinhado(Qt::AlignLeft | Qt::AlignTop).quebraLinha = true;
        linhaCorte(b, 150, largura);
        ficha(b, componente, logo, 0, 155, largura, true, QString());
        break;
    }
    // A layout value without a case of its own also gets the standard slip.
    case TLayoutImpressao::lPadrao:
    case TLayoutImpressao::lPadraoEntrega:
    default: {
        zv::rel::Banda& b = rel->banda(zv::rel::TipoBanda::Detalhe, 275);
        b.nome = QStringLiteral("BandaBoleto");
        // The receipt ends at 91, so the cut falls at 95 and the compensation form runs from 99 to
        // 201.
        double y = ficha(b, componente, logo, 0, 0, largura, false, QStringLiteral("Recibo"));
        linhaCorte(b, y + 4, largura);
        y = ficha(b, componente, logo, 0, y + 8, largura, true, QString());
        // The delivery receipt goes under the second form: the cut is at 204 and the texts run
        // from 207 to 223, still inside the band.
        if (componente.layoutImpressao == TLayoutImpressao::lPadraoEntrega) {
            linhaCorte(b, y + 3, largura);
            y += 6;
            b.texto(0, y, largura, 5, QStringLiteral("COMPROVANTE DE ENTREGA")).negrito().tamanhoFonte(9);
            b.campo(0, y + 6, largura, 4, QStringLiteral("Sacado")).tamanhoFonte(8);
            b.texto(0, y + 12, 60, 4, QStringLiteral("Recebi(emos) o boleto em ____/____/______")).tamanhoFonte(7);
            b.texto(90, y + 12, 100, 4, QStringLiteral("Assinatura: ______________________________")).tamanhoFonte(7);
        }
        break;
    }
    }
    // Each slip of the standard, invoice and delivery layouts takes a page of its own.
    if (componente.layoutImpressao != TLayoutImpressao::lCarne)
        rel->primeiraBanda(zv::rel::TipoBanda::Detalhe)->quebraPaginaAntes = true;
    return rel;
}

} // namespace zv::boletos
