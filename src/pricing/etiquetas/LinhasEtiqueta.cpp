/*
 * Builds the text of labels without printing or storing it: data lines with fields ended by
 * semicolons for products, addresses and customers, and printer command scripts for the layouts.
 * Small helpers pad, cut, format and escape one value; the line and layout functions assemble the
 * results in output order. Commands and coordinates are fixed per layout, with the product's
 * values placed between them. The functions keep no state between calls.
 */
#include "pricing/etiquetas/LinhasEtiqueta.h"

#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"

namespace zv::precos::etiquetas {

namespace {

QString semBrancos(QString t) { return t.remove(QLatin1Char(' ')); }

// Data between an EPL2 command's double quotes: a quote or backslash of the product's text is
// printed as itself (\" and \\), never ending the data early and breaking the command.
QString dadoEpl(QString dado)
{
    // The backslash goes first; the other way round, the one just put before a quote would be
    // doubled. A"B becomes A\"B.
    return dado.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\""));
}
// EPL2 text field: A x,y,rotation,font,h,v,N,"data".
QString textoEpl(int x, int y, int rotacao, const QString& fonte, int h, int v, const QString& dado)
{
    // The data is the last argument inserted, so a %1 in a product's name stays text instead of
    // being filled by a later arg.
    return QStringLiteral("A%1,%2,%3,%4,%5,%6,N,\"%7\"").arg(x).arg(y).arg(rotacao).arg(fonte).arg(h).arg(v).arg(dadoEpl(dado));
}
// EPL2 bar code: B x,y,rotation,type,narrow,wide,height,B,"data" (B prints the readable line).
QString barrasEpl(int x, int y, int rotacao, const QString& tipo, int estreita, int larga, int altura, const QString& dado)
{
    return QStringLiteral("B%1,%2,%3,%4,%5,%6,%7,B,\"%8\"")
        .arg(x).arg(y).arg(rotacao).arg(tipo).arg(estreita).arg(larga).arg(altura).arg(dadoEpl(dado));
}

// Data of a ZPL field read with ^FH\: the command characters ^ and ~ and the escape itself go as
// their hexadecimal codes, so a product's text never starts a command of its own.
QString dadoZpl(QString dado)
{
    // The backslash is replaced first, or the codes written for ^ and ~ would have their own
    // backslash escaped: A^B becomes A\5EB.
    return dado.replace(QLatin1Char('\\'), QStringLiteral("\\5C"))
        .replace(QLatin1Char('^'), QStringLiteral("\\5E"))
        .replace(QLatin1Char('~'), QStringLiteral("\\7E"));
}

// Characters `de` to `ate` (counted from 1) of the description, trimmed.
QString trecho(const QString& texto, int de, int ate) { return texto.mid(de - 1, ate - de + 1).trimmed(); }

QString cepFormatado(const QString& cep)
{
    // Eight digits give 10 characters, 12345678 becoming 12.345-678; a shorter number keeps the
    // marks, 1234 becoming 12.34-. Without digits the result is empty, not bare punctuation.
    const QString d = SoDigitos(cep);
    if (d.isEmpty())
        return {};
    return d.left(2) + QLatin1Char('.') + d.mid(2, 3) + QLatin1Char('-') + d.mid(5, 3);
}

} // namespace

QString completa(const QString& texto, int n) { return CompletaDireita(texto, n); }

QString completaEsquerda(const QString& texto, int n)
{
    // A longer text comes back whole, so this sets a least width and never cuts.
    return texto.size() >= n ? texto : QString(n - texto.size(), QLatin1Char(' ')) + texto;
}

QString corta(const QString& texto, int n) { return texto.left(n); }

QString precoEtiqueta(double valor) { return formataNumero(valor, 2, false); }

QString codigoData(const QDate& data)
{
    if (!data.isValid())
        return {};
    // Month in two digits and the last digit of the year: March 2024 gives 034, and so does March
    // 2034.
    return data.toString(QStringLiteral("MM")) + QString::number(data.year() % 10);
}

namespace {

// The fields of a data line, each ended by ";": a ";" inside a text becomes "," so that it never
// shifts the fields after it.
QString juntaCampos(QStringList campos)
{
    for (QString& c : campos)
        c.replace(QLatin1Char(';'), QLatin1Char(','));
    return campos.join(QLatin1Char(';')) + QLatin1Char(';');
}

} // namespace

// Writes nine fields in the same order in both forms: bar code, name, price, product code,
// reference, date code, promotional price, shelf and cdCodigoDic. larguraFixa pads most of them
// with blanks, while the other form trims them.
QString linhaProduto(const ProdutoEtiqueta& p, const OpcoesLinhaProduto& o)
{
    // The code is padded to 15 and then cut to this width, so with barras12 a 13-digit code loses
    // its last digit.
    const int largBarras = o.barras12 ? 12 : 15;
    // Selects the price of the third field only; the seventh holds the promotional price in either
    // case.
    const double preco = o.precoPromocao ? p.precoPromocao : p.vlPreco;
    QStringList c;
    if (o.larguraFixa) {
        c << corta(completa(p.cdFabricante, 15), largBarras);
        c << (o.pequenas ? corta(completa(p.nmProduto, 40), 40) : p.nmProduto);
        c << (o.imprimePreco ? QStringLiteral("R$") + completaEsquerda(precoEtiqueta(preco), 6) : QString(6, QLatin1Char(' ')));
        c << completa(QString::number(p.cdProduto), 5);
        c << completa(p.dsReferencia, 15);
        c << codigoData(p.dtAlteracao).trimmed();
        c << QStringLiteral("R$") + completaEsquerda(precoEtiqueta(p.precoPromocao), 6);
    } else {
        c << corta(completa(p.cdFabricante, 15), largBarras).trimmed();
        c << (o.pequenas ? corta(p.nmProduto, 40) : p.nmProduto).trimmed();
        c << (o.imprimePreco ? QStringLiteral("R$ ") + precoEtiqueta(preco) : QStringLiteral("R$ "));
        c << QString::number(p.cdProduto);
        c << p.dsReferencia.trimmed();
        c << codigoData(p.dtAlteracao);
        c << QStringLiteral("R$ ") + precoEtiqueta(p.precoPromocao);
    }
    c << p.dsPrateleira << p.cdCodigoDic;
    return juntaCampos(c);
}

// Gives four fields, one per address line: name, street with number, district with complement, and
// postal code with city and state.
QString linhaEndereco(const PessoaEtiqueta& p, bool escolhidos)
{
    QStringList c;
    c << corta(completa(p.nmPessoa, 50), 50);
    c << corta(completa(p.nmLogradouro, 45), 45) + QLatin1Char(',') + p.nrNumero;
    // escolhidos changes only this field: two leading blanks and a dash, without padding, instead
    // of a bar and padding to 50.
    if (escolhidos)
        c << corta(QStringLiteral("  ") + p.dsBairro + QStringLiteral(" - ") + p.dsComplemento, 50);
    else
        c << corta(completa(p.dsBairro + QStringLiteral(" | ") + p.dsComplemento, 50), 50);
    // The postal code takes 10 columns even when empty, then comes a blank, so the city starts at
    // column 12 and has 20 of the 31 columns before the slash.
    c << corta(completa(corta(completa(cepFormatado(p.dsCep), 10), 10) + QLatin1Char(' ') + p.dsCidade, 31), 31) +
             QLatin1Char('/') + p.dsUF;
    return juntaCampos(c);
}

QString linhaDadosCliente(const PessoaEtiqueta& p)
{
    QStringList c;
    c << corta(completa(QString::number(p.cdPessoa), 5), 5) << corta(completa(p.nmPessoa, 40), 40)
      << corta(completa(p.cpf, 14), 14) << corta(completa(p.razao, 14), 14)
      << (p.dtCadastro.isValid() ? p.dtCadastro.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    return juntaCampos(c);
}

QStringList blocosTela(LayoutTela layout, const ProdutoEtiqueta& p, int quantidade, const QString& loja)
{
    // The blanks are taken out after the cut, so a blank within the first 12 characters counts
    // towards the 12.
    const QString barras = semBrancos(corta(completa(p.cdFabricante, 12), 12));
    const QString codigo = QString::number(p.cdProduto);
    const QString preco = QStringLiteral("R$ ") + precoEtiqueta(p.vlPreco);
    // Opening lines shared by the three layouts, which differ in form length (Q) and reference
    // point (R). N clears the printer's image buffer, so it has to come before the first field or
    // it would wipe what was drawn.
    const auto inicio = [](const char* comprimento, const char* referencia) {
        return QStringList{QString(), QString(), QString::fromLatin1(comprimento), QStringLiteral("q831"), QStringLiteral("rN"),
                           QStringLiteral("S1"), QStringLiteral("D7"), QStringLiteral("ZT"), QStringLiteral("JB"),
                           QStringLiteral("OD"), QString::fromLatin1(referencia), QStringLiteral("N")};
    };
    QStringList bloco;
    int blocos = 1;
    switch (layout) {
    case LayoutTela::A:
        bloco = inicio("Q80,019", "R167,0");
        // Rotation 2 turns the fields by 180 degrees, so text reads towards smaller x: Cod.: at x
        // 111 stands before the code at x 49.
        bloco << barrasEpl(283, 58, 2, QStringLiteral("E80"), 2, 4, 41, barras)
              << textoEpl(49, 41, 2, QStringLiteral("1"), 1, 1, codigo)
              << textoEpl(49, 24, 2, QStringLiteral("1"), 1, 1, semBrancos(corta(completa(p.cdPessoa, 4), 4)))
              << textoEpl(111, 41, 2, QStringLiteral("1"), 1, 1, QStringLiteral("Cod.:"))
              << textoEpl(75, 69, 2, QStringLiteral("1"), 2, 2, semBrancos(p.dsReferencia))
              << textoEpl(111, 24, 2, QStringLiteral("1"), 1, 1, QStringLiteral("Forn.:"))
              << textoEpl(264, 72, 2, QStringLiteral("1"), 1, 1, loja);
        // Only layout A repeats its block for each label, and a quantity of 0 yields an empty
        // list. B and C keep the single block.
        blocos = quantidade;
        break;
    case LayoutTela::B:
        bloco = inicio("Q240,019", "R56,0");
        // The name takes two lines, characters 1 to 29 at y 196 and the next 40 at y 162; what
        // follows is dropped.
        bloco << barrasEpl(665, 122, 2, QStringLiteral("E30"), 3, 6, 61, barras)
              << textoEpl(233, 95, 2, QStringLiteral("2"), 1, 1, codigo)
              << textoEpl(304, 95, 2, QStringLiteral("2"), 1, 1, QStringLiteral("Cod.:"))
              << textoEpl(305, 147, 2, QStringLiteral("4"), 2, 2, preco)
              << textoEpl(708, 162, 2, QStringLiteral("2"), 2, 2, p.nmProduto.mid(29, 40))
              << textoEpl(709, 196, 2, QStringLiteral("2"), 2, 2, p.nmProduto.left(29));
        break;
    case LayoutTela::C:
        bloco = inicio("Q240,019", "R56,0");
        bloco << barrasEpl(665, 160, 2, QStringLiteral("E30"), 3, 6, 116, barras)
              << textoEpl(271, 88, 2, QStringLiteral("2"), 1, 1, codigo)
              << textoEpl(343, 88, 2, QStringLiteral("2"), 1, 1, QStringLiteral("Cod.:"))
              << textoEpl(343, 160, 2, QStringLiteral("4"), 2, 2, preco)
              << textoEpl(679, 208, 2, QStringLiteral("4"), 1, 1, p.nmProduto);
        break;
    }
    // P1 prints the buffer once, which is why layout A needs a block per label.
    bloco << QStringLiteral("P1");
    QStringList r;
    for (int i = 0; i < blocos; ++i)
        r << bloco;
    return r;
}

// Has to agree with the number of columns that comandosRegistro draws for the layout, as
// copiasDeEtiquetas divides by it.
int etiquetasPorLinha(LayoutRegistro layout)
{
    return layout == LayoutRegistro::D || layout == LayoutRegistro::G ? 3 : 2;
}

int copiasDeEtiquetas(LayoutRegistro layout, int etiquetas)
{
    const int k = etiquetasPorLinha(layout);
    // Rounds up to whole rows: 7 labels at 3 a row give (7 + 2) / 3 = 3 rows, so 9 are printed.
    // Zero or less gives 0.
    return etiquetas <= 0 ? 0 : (etiquetas + k - 1) / k;
}

// copias counts rows, not labels, and each row shows the same product in all its columns. The
// count goes into the script's closing commands, so the printer does the repeating and the script
// keeps its size.
QStringList comandosRegistro(LayoutRegistro layout, const ProdutoRegistro& p, int copias, const TextosLoja& textos)
{
    // trecho counts from 1: a 30-character name gives characters 1 to 19 here and 20 to 30 in d20.
    // A name of up to 19 characters leaves d20 empty, and its field is still written, without
    // data.
    const QString d1 = trecho(p.nmProduto, 1, 19);
    const QString d20 = trecho(p.nmProduto, 20, 59);
    const QString d19 = trecho(p.nmProduto, 19, 58);
    const QString preco = precoEtiqueta(p.preco);
    const QString codigo = p.cdProduto;
    const QString n = QString::number(copias);
    QStringList r;
    const auto t = [&r](int x, int y, int rot, const char* fonte, int h, int v, const QString& dado) {
        r << textoEpl(x, y, rot, QString::fromLatin1(fonte), h, v, dado);
    };
    const auto b = [&r](int x, int y, int rot, const char* tipo, int e, int l, int a, const QString& dado) {
        r << barrasEpl(x, y, rot, QString::fromLatin1(tipo), e, l, a, dado);
    };
    switch (layout) {
    case LayoutRegistro::D: {
        // The first line sets the control characters to ^, ~ and the comma, which the rest of the
        // script relies on. The second is a complete format holding settings; the label itself
        // opens with the ^XA after it.
        r << QChar(0x10) + QStringLiteral("CT~~CD,~CC^~CT~")
          << QStringLiteral("^XA~TA000~JSN^LT0^MNW^MTT^PON^PMN^LH0,0^JMA^PR5,5~SD15^JUS^LRN^CI0^XZ")
          << QStringLiteral("^XA") << QStringLiteral("^MMT") << QStringLiteral("^PW830") << QStringLiteral("^LL0160")
          << QStringLiteral("^LS0");
        const auto campo = [&r](int x, int y, const QString& dado) {
            r << QStringLiteral("^FT%1,%2^ABN,11,7^FH\\^FD%3^FS").arg(x).arg(y).arg(dadoZpl(dado));
        };
        campo(582, 36, d20);
        campo(297, 36, d20);
        campo(582, 20, d1);
        campo(9, 37, d20);
        campo(297, 20, d1);
        campo(9, 21, d1);
        // In Code 128 data >; starts in subset C, which packs two digits into a symbol, and >6
        // changes to subset B. The first 12 characters of the reference therefore have to be
        // digits, while the following ones, up to 13, may be letters.
        const QString barras = QStringLiteral("^FD>;") + dadoZpl(p.referencia.mid(0, 12)) + QStringLiteral(">6") + dadoZpl(p.referencia.mid(12, 13)) +
                               QStringLiteral("^FS");
        for (const char* inicio : {"^BY2,3,49^FT579,136^BCN,,Y,N", "^BY2,3,49^FT292,136^BCN,,Y,N", "^BY2,3,49^FT3,137^BCN,,Y,N"})
            r << QString::fromLatin1(inicio) << barras;
        for (const auto& [x, y] : {std::pair{583, 74}, std::pair{295, 75}, std::pair{8, 75}})
            r << QStringLiteral("^FT%1,%2^A0N,28,28^FH\\^FDR$%3^FS").arg(x).arg(y).arg(preco);
        // ^PQ must stand inside the format, before ^XZ closes it.
        r << QStringLiteral("^PQ%1,0,1,Y^XZ").arg(copias);
        break;
    }
    case LayoutRegistro::E: {
        const QString rs = QStringLiteral("R$") + preco;
        r << QStringLiteral("N") << QStringLiteral("q600") << QStringLiteral("Q480,24") << QStringLiteral("JB")
          << QStringLiteral("D7") << QStringLiteral("S2") << QStringLiteral("O");
        // Two columns, starting near x 24 and x 360, each with the product code as a bar code
        // twice.
        b(356, 344, 0, "1", 2, 6, 43, codigo);
        b(360, 128, 0, "1", 2, 6, 61, codigo);
        t(362, 312, 0, "2", 1, 1, d1);
        t(364, 254, 0, "4", 1, 1, rs);
        t(366, 90, 0, "2", 1, 1, d1);
        t(364, 220, 0, "1", 1, 1, codigo);
        b(24, 348, 0, "1", 2, 6, 43, codigo);
        b(22, 126, 0, "1", 2, 6, 61, codigo);
        t(28, 312, 0, "2", 1, 1, d1);
        t(26, 256, 0, "4", 1, 1, rs);
        t(26, 88, 0, "2", 1, 1, d1);
        t(26, 222, 0, "1", 1, 1, codigo);
        t(120, 60, 0, "3", 1, 1, textos.loja);
        t(438, 62, 0, "3", 1, 1, textos.loja);
        t(26, 106, 0, "2", 1, 1, d19);
        t(366, 108, 0, "2", 1, 1, d19);
        t(30, 330, 0, "2", 1, 1, d19);
        t(354, 330, 0, "2", 1, 1, d19);
        t(26, 422, 0, "1", 1, 1, rs);
        t(364, 422, 0, "1", 1, 1, rs);
        r << QStringLiteral("P") + n;
        break;
    }
    case LayoutRegistro::F: {
        // The setup commands carry the STX byte in front; after the L line, which starts the
        // label, the records go without it.
        const QChar stx(0x02);
        for (const char* c : {"c0000", "KI503", "O0220", "f220", "KW0394"})
            r << stx + QString::fromLatin1(c);
        r << stx + QStringLiteral("KI7") + QChar(0x01) << stx + QStringLiteral("V0") << stx + QStringLiteral("L");
        r << QStringLiteral("H12") << QStringLiteral("PC") << QStringLiteral("A2") << QStringLiteral("D11");
        const QString rs = QStringLiteral("R$ ") + preco;
        const QString barras = QStringLiteral("A") + codigo;
        const QString compra = QStringLiteral("Data da compra");
        const QString troca = QStringLiteral("Prazo de troca de 30 dias.");
        const QString promo1 = QStringLiteral("Pecas em promocao, troca apenas");
        const QString promo2 = QStringLiteral("durante o periodo promocional.");
        // Each record is a fixed header of 15 characters followed directly by its text, with no
        // separator, so the header's length must not change. Most texts appear twice, under one
        // header for each column.
        const std::pair<const char*, QString> registros[] = {
            {"191100202230026", QStringLiteral("Desc..:")}, {"191100202220230", QStringLiteral("Desc..:")},
            {"191100202100029", d1},     {"191100201970029", d19},    {"191100202090234", d1},
            {"191100201960234", d19},    {"191100500040025", rs},     {"191100001330026", compra},
            {"191100001210026", troca},  {"1E3303600310024", barras}, {"1E3303600320231", barras},
            {"191100500040232", rs},     {"191100001090026", promo1}, {"191100000970026", promo2},
            {"191100001330230", compra}, {"191100001210230", troca},  {"191100001090230", promo1},
            {"191100000970230", promo2}, {"1Y1100002190316", QStringLiteral("PB19")},
            {"1Y1100001300094", QStringLiteral("PB20")}, {"1E3303601460025", barras},
            {"1Y1100001300300", QStringLiteral("PB22")}, {"1E3303601460230", barras},
            {"1Y1100002210112", QStringLiteral("PB24")}};
        for (const auto& [cabecalho, dado] : registros)
            r << QString::fromLatin1(cabecalho) + dado;
        // The count is padded with zeros to 4 digits, 12 rows giving Q0012.
        r << QStringLiteral("^01") << QStringLiteral("Q%1").arg(copias, 4, 10, QLatin1Char('0')) << QStringLiteral("E");
        break;
    }
    case LayoutRegistro::G: {
        const QString rs = QStringLiteral("R$") + preco;
        r << QStringLiteral("I8,A,001") << QString() << QString() << QStringLiteral("Q160,024") << QStringLiteral("q831")
          << QStringLiteral("rN") << QStringLiteral("S4") << QStringLiteral("D7") << QStringLiteral("ZT") << QStringLiteral("JF")
          << QStringLiteral("OD") << QStringLiteral("R0,0") << QStringLiteral("f100") << QStringLiteral("N");
        // Three columns turned by 180 degrees, whose x values near 245, 528 and 823 are the edges
        // where their text begins.
        t(244, 91, 2, "4", 1, 1, rs);
        t(528, 91, 2, "4", 1, 1, rs);
        t(823, 91, 2, "4", 1, 1, rs);
        b(246, 66, 2, "1", 2, 6, 46, p.cdFabricante);
        b(530, 66, 2, "1", 2, 6, 46, p.cdFabricante);
        b(825, 67, 2, "1", 2, 6, 46, p.cdFabricante);
        t(244, 126, 2, "1", 1, 2, d20);
        t(526, 126, 2, "1", 1, 2, d20);
        t(244, 153, 2, "1", 1, 2, d1);
        t(820, 127, 2, "1", 1, 2, d20);
        t(526, 153, 2, "1", 1, 2, d1);
        t(821, 154, 2, "1", 1, 2, d1);
        t(245, 18, 2, "2", 1, 1, p.cdFabricante);
        t(528, 18, 2, "2", 1, 1, p.cdFabricante);
        t(822, 18, 2, "2", 1, 1, p.cdFabricante);
        r << QStringLiteral("P") + n;
        break;
    }
    case LayoutRegistro::H: {
        r << QStringLiteral("I8,A,001") << QString() << QString() << QStringLiteral("Q240,024") << QStringLiteral("q863")
          << QStringLiteral("rN") << QStringLiteral("S3") << QStringLiteral("D7") << QStringLiteral("ZT") << QStringLiteral("JF")
          << QStringLiteral("O") << QStringLiteral("R32,0") << QStringLiteral("f100") << QStringLiteral("N");
        // An invalid purchase date leaves the caption Data: without a value, and the shelf still
        // follows it.
        const QString data = QStringLiteral("Data: ") + (p.dtCompra.isValid() ? p.dtCompra.toString(QStringLiteral("dd/MM/yyyy")) : QString()) +
                             QStringLiteral("  Prat: ") + p.prateleira;
        const QString cod = QStringLiteral("Cod: ") + codigo + QStringLiteral("  Fab: ") + p.fabricante + QStringLiteral("  Forn: ") +
                            p.fornecedor;
        // The right label carries the first shop text and the left one the second; the other
        // fields repeat in both.
        t(441, 11, 0, "4", 1, 1, textos.loja);
        t(14, 11, 0, "4", 1, 1, textos.loja2);
        t(420, 169, 0, "2", 1, 1, data);
        t(1, 169, 0, "2", 1, 1, data);
        t(420, 131, 0, "2", 1, 1, cod);
        t(419, 84, 0, "3", 1, 1, d20);
        t(1, 131, 0, "2", 1, 1, cod);
        t(0, 83, 0, "3", 1, 1, d20);
        t(419, 56, 0, "3", 1, 1, d1);
        t(0, 54, 0, "3", 1, 1, d1);
        r << QStringLiteral("P") + n;
        break;
    }
    }
    return r;
}

} // namespace zv::precos::etiquetas
