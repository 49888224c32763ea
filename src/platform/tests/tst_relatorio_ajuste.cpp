// The report engine never drops a digit: a text wider than its box takes the free room beside it or
// a smaller font; its test mode names whatever a reader would still find cut, and every total it
// prints is the sum of the lines it totals as they are printed.
#include "TesteBanco.h"
#include "platform/report/Ajuste.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"
#include "platform/report/Verificacao.h"

#include <QImage>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cmath>

using namespace zv::rel;

namespace {

const QString Maior = QStringLiteral("999.999.999,99");

const ItemPagina* itemDe(const ModeloPaginas& m, const QString& nome)
{
    return m.item(0, nome);
}

// The texts the test mode finds cut (of one element, or of all).
QString cortes(const ModeloPaginas& m, const QString& nome = {})
{
    QStringList r;
    for (const Corte& c : textosCortados(m))
        if (nome.isEmpty() || c.nome == nome)
            r << c.descricao();
    return r.join(QLatin1Char('\n'));
}

} // namespace

class RelatorioAjuste : public zv::teste::TesteTela {};

// One line per case: the text, its box and what stands beside it; the text printed whole, at its
// own size when there is room beside it, smaller when there is not.
TEST_F(RelatorioAjuste, TextoMaiorQueACaixaCabeInteiro)
{
    const struct {
        const char* caso;
        QString vizinho;        // the text on its left (a box from 0 to 99 mm, left-aligned)
        double x, largura;      // the text's box
        Qt::Alignment alinhamento;
        bool mesmaFonte;        // fits at its own size in the room beside it
    } casos[] = {
        {"an amount with room on its left grows left", QStringLiteral("AGUA"), 100, 12, Qt::AlignRight, true},
        {"an amount with room on its right grows right", QStringLiteral("AGUA"), 100, 12, Qt::AlignLeft, true},
        {"an amount whose neighbour fills its box shrinks", QString(90, QLatin1Char('W')), 100, 16, Qt::AlignRight, false},
        {"a centred amount grows both ways", QStringLiteral("AGUA"), 150, 12, Qt::AlignHCenter, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r;
        r.defineDados(Dados({QStringLiteral("nome"), QStringLiteral("valor")}, {{c.vizinho, 999999999.99}}));
        Banda& d = r.banda(TipoBanda::Detalhe, 5);
        d.campo(0, 0, 99, 5, QStringLiteral("nome")).chamado(QStringLiteral("nome"));
        d.campo(c.x, 0, c.largura, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).alinhado(c.alinhamento | Qt::AlignVCenter).chamado(QStringLiteral("valor"));
        auto m = r.monta();
        const ItemPagina* v = itemDe(*m, QStringLiteral("valor"));
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->texto, Maior);
        EXPECT_EQ(cortes(*m, QStringLiteral("valor")).toStdString(), "");
        EXPECT_LE(larguraTexto(v->fonte, v->texto), v->ret.width());
        EXPECT_EQ(v->fonte.pointSizeF() == 8, c.mesmaFonte) << v->fonte.pointSizeF();
        EXPECT_GE(v->fonte.pointSizeF(), FonteMinima);
        // It keeps the edge its alignment holds, and stays clear of its neighbour's text.
        const double x = r.margens.left() + c.x; // on the page
        if (c.alinhamento & Qt::AlignRight)
            EXPECT_DOUBLE_EQ(v->ret.right(), x + c.largura);
        else if (c.alinhamento & Qt::AlignLeft)
            EXPECT_DOUBLE_EQ(v->ret.left(), x);
        else
            EXPECT_NEAR(v->ret.center().x(), x + c.largura / 2, 1e-9);
        const ItemPagina* n = itemDe(*m, QStringLiteral("nome"));
        EXPECT_GE(v->ret.left(), std::min(n->ret.right(), n->ret.left() + larguraTexto(n->fonte, n->texto)));
    }
}

// A wrapped column breaks a word too long for it inside the word (a name without blanks, an e-mail,
// an address of a site), where its lines stop at the box: every letter printed, the band as tall as
// the lines, the painter drawing each of them. A column narrower than one letter still cuts it,
// and the test mode names that.
TEST_F(RelatorioAjuste, PalavraMaiorQueAColunaQuebradaDentroDela)
{
    const struct {
        const char* caso;
        QString texto;
        double largura;          // the wrapped column (mm)
        Qt::Alignment alinhamento;
        bool cortado;            // a letter wider than the column
    } casos[] = {
        {"a 40-character name without blanks", QStringLiteral("MARIAAPARECIDADOSSANTOSOLIVEIRAFERREIRAS"), 20, Qt::AlignLeft, false},
        {"an e-mail after words", QStringLiteral("Contato: atendimento.comercial.vendas@distribuidoraexemplo.com.br"), 30,
         Qt::AlignLeft, false},
        {"an address of a site, right-aligned", QStringLiteral("https://www.distribuidoraexemplo.com.br/pedidos/2026/000123"), 25,
         Qt::AlignRight, false},
        {"a column narrower than a letter", QStringLiteral("WWW"), 1, Qt::AlignLeft, true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r;
        r.defineDados(Dados({QStringLiteral("nome")}, {{c.texto}}));
        Banda& d = r.banda(TipoBanda::Detalhe, 5);
        d.campo(0, 0, c.largura, 5, QStringLiteral("nome")).alinhado(c.alinhamento | Qt::AlignTop).comQuebra().chamado(QStringLiteral("nome"));
        auto m = r.monta();
        const ItemPagina* it = itemDe(*m, QStringLiteral("nome"));
        ASSERT_NE(it, nullptr);
        if (c.cortado) {
            const auto nomeados = textosCortados(*m);
            ASSERT_EQ(nomeados.size(), 1u);
            EXPECT_GT(nomeados[0].medida, nomeados[0].caixa);
            EXPECT_DOUBLE_EQ(nomeados[0].caixa, c.largura);
            continue;
        }
        EXPECT_EQ(cortes(*m).toStdString(), "");
        // Its longest word alone needs this many lines of the column.
        double palavra = 0;
        for (const QString& p : c.texto.split(QLatin1Char(' ')))
            palavra = std::max(palavra, larguraTexto(it->fonte, p));
        const int linhas = int(std::ceil(palavra / c.largura));
        ASSERT_GE(linhas, 2);
        const double alturaLinha = it->fonte.pointSizeF() * 25.4 / 72;
        EXPECT_GE(it->ret.height(), linhas * alturaLinha);
        // Every letter is on a line that fits the column.
        const QStringList quebradas = linhasQuebradas(it->fonte, c.largura, c.texto);
        EXPECT_EQ(quebradas.join(QString()).remove(QLatin1Char(' ')), QString(c.texto).remove(QLatin1Char(' ')));
        for (const QString& l : quebradas)
            EXPECT_LE(larguraTexto(it->fonte, l), c.largura) << l.toStdString();
        // The painter draws the last of them inside the box.
        constexpr double Dpi = 300;
        const QImage pagina = imagemPagina(*m, 0, Dpi);
        const auto px = [&](double mm) { return int(mm * Dpi / 25.4); };
        const double topo = it->ret.top() + (linhas - 1) * alturaLinha;
        int tinta = 0;
        for (int y = px(topo); y < px(it->ret.bottom()); ++y)
            for (int x = px(it->ret.left()); x < px(it->ret.right()); ++x)
                tinta += qGray(pagina.pixel(x, y)) < 128;
        EXPECT_GT(tinta, 20) << "nothing drawn on its last line";
    }
}

// Two texts side by side on a line keep room between them: two figures in columns that touch never
// read as one ("12.345.678,9112.345,00"). One line per case: the left and the right text with
// their alignments, each in a box just as wide as the text, the boxes touching; both printed whole
// and apart. A page laid out by hand with two figures touching is named by the test mode.
TEST_F(RelatorioAjuste, NumerosVizinhosNaoEncostam)
{
    const struct {
        const char* caso;
        QString esquerdo, direito;
        Qt::Alignment alEsquerdo, alDireito;
    } casos[] = {
        {"two figures right-aligned", QStringLiteral("12.345.678,91"), QStringLiteral("12.345,00"), Qt::AlignRight, Qt::AlignRight},
        {"a figure right-aligned before a left-aligned one", QStringLiteral("12.345.678,91"), QStringLiteral("12.345,00"),
         Qt::AlignRight, Qt::AlignLeft},
        {"a left-aligned name before a figure right-aligned", QStringLiteral("AGUA MINERAL SEM GAS 500ML"), QStringLiteral("12.345,00"),
         Qt::AlignLeft, Qt::AlignRight},
        {"two centred figures", QStringLiteral("1.234.567,891"), QStringLiteral("12.375,000"), Qt::AlignHCenter, Qt::AlignHCenter},
    };
    const QFont fonte = Relatorio().fontePadrao;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r;
        r.defineDados(Dados({QStringLiteral("a"), QStringLiteral("b")}, {{c.esquerdo, c.direito}}));
        Banda& d = r.banda(TipoBanda::Detalhe, 5);
        const double la = larguraTexto(fonte, c.esquerdo) + 0.02, lb = larguraTexto(fonte, c.direito) + 0.02;
        d.campo(60, 0, la, 5, QStringLiteral("a")).alinhado(c.alEsquerdo | Qt::AlignVCenter).chamado(QStringLiteral("esquerdo"));
        d.campo(60 + la, 0, lb, 5, QStringLiteral("b")).alinhado(c.alDireito | Qt::AlignVCenter).chamado(QStringLiteral("direito"));
        auto m = r.monta();
        const ItemPagina* a = itemDe(*m, QStringLiteral("esquerdo"));
        const ItemPagina* b = itemDe(*m, QStringLiteral("direito"));
        ASSERT_TRUE(a && b);
        EXPECT_EQ(a->texto, c.esquerdo);
        EXPECT_EQ(b->texto, c.direito);
        EXPECT_GE(extensaoDesenhada(*b).first - extensaoDesenhada(*a).second, Separacao - 1e-6);
        EXPECT_EQ(problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
        EXPECT_EQ(cortes(*m).toStdString(), "");
    }

    ModeloPaginas feito;
    feito.tamanho = QSizeF(210, 297);
    Pagina& p = feito.paginas.emplace_back();
    ItemPagina figura;
    figura.fonte = fonte;
    figura.ret = QRectF(70, 20, 30, 5);
    figura.alinhamento = Qt::AlignRight | Qt::AlignVCenter;
    figura.texto = QStringLiteral("12.345.678,91");
    figura.nome = QStringLiteral("total");
    p.itens.push_back(figura);
    figura.ret = QRectF(100, 20, 30, 5);
    figura.alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    figura.texto = QStringLiteral("12.345,00");
    figura.nome = QStringLiteral("desconto");
    p.itens.push_back(figura);
    const QStringList achados = problemas(feito);
    ASSERT_EQ(achados.size(), 1) << achados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(achados[0].startsWith(QStringLiteral("encostados: \"12.345.678,91\" (total) e \"12.345,00\" (desconto)")))
        << achados[0].toStdString();
}

// What still does not fit is named by the test mode: a figure in a box too narrow even for the
// smallest font loses digits; a name cut at its column loses none.
TEST_F(RelatorioAjuste, ModoDeTesteNomeiaOQueContinuaCortado)
{
    Relatorio r;
    r.titulo = QStringLiteral("Estreito");
    r.defineDados(Dados({QStringLiteral("nome"), QStringLiteral("valor")},
                        {{QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA"), 999999999.99}}));
    Banda& d = r.banda(TipoBanda::Detalhe, 5);
    d.campo(0, 0, 20, 5, QStringLiteral("nome")).chamado(QStringLiteral("nome"));
    d.campo(20.5, 0, 5, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("valor"));
    d.texto(26, 0, 100, 5, QStringLiteral("TEXTO AO LADO")).chamado(QStringLiteral("lado"));

    ModoVerificacao modo;
    auto m = r.monta();
    const auto c = textosCortados(*m);
    ASSERT_EQ(c.size(), 2u) << cortes(*m).toStdString();
    EXPECT_EQ(c[0].nome, QStringLiteral("nome"));
    EXPECT_FALSE(c[0].perdeDigito);
    EXPECT_EQ(c[1].nome, QStringLiteral("valor"));
    EXPECT_EQ(c[1].texto, Maior);
    EXPECT_TRUE(c[1].perdeDigito);
    EXPECT_EQ(itemDe(*m, QStringLiteral("valor"))->fonte.pointSizeF(), FonteMinima);
    // A name shrinks by a sixth at most.
    EXPECT_NEAR(itemDe(*m, QStringLiteral("nome"))->fonte.pointSizeF(), 8.0 * 5 / 6, 1e-9);
    // The mode kept the layout and names the report and the figure.
    ASSERT_EQ(modo.modelos().size(), 1u);
    const QStringList achados = modo.achados();
    ASSERT_EQ(achados.size(), 1) << achados.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(achados[0].startsWith(QStringLiteral("Estreito: cortado: \"999.999.999,99\""))) << achados[0].toStdString();
}

// A total is the sum of its lines as printed: each line's figure rounded as its mask prints it, in
// the group and in the summary, over a column and over a computed value. Four lines of 0,125 print
// 0,13 each: their total is 0,52, where the values themselves sum to 0,50.
TEST_F(RelatorioAjuste, TotalESomaDasLinhasImpressas)
{
    Relatorio r;
    Dados dados({QStringLiteral("grupo"), QStringLiteral("qtd"), QStringLiteral("preco"), QStringLiteral("valor")});
    for (int i = 0; i < 4; ++i)
        dados.acrescenta({i < 2 ? QStringLiteral("A") : QStringLiteral("B"), 1.125, 0.1111111, 0.125});
    r.defineDados(dados);
    Grupo& g = r.grupo(QStringLiteral("grupo"));
    Banda& d = r.banda(TipoBanda::Detalhe, 5);
    d.campo(0, 0, 30, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("linha"));
    Elemento& produto = d.calculado(40, 0, 30, 5, [](const Registro& x) {
                             return QVariant(x[QStringLiteral("qtd")].toDouble() * x[QStringLiteral("preco")].toDouble());
                         }).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("produto"));
    Banda& rg = g.rodape(5);
    rg.total(0, 0, 30, 5, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("grupoValor"));
    rg.total(40, 0, 30, 5, Agregado::Soma, produto).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("grupoProduto"));
    Banda& s = r.banda(TipoBanda::Resumo, 5);
    s.total(0, 0, 30, 5, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("totalValor"));
    s.total(40, 0, 30, 5, Agregado::Soma, produto).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("totalProduto"));

    auto m = r.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("linha")), QStringList(4, QStringLiteral("0,13")));
    EXPECT_EQ(m->textosDe(QStringLiteral("produto")), QStringList(4, QStringLiteral("0,12"))); // 0,1249999875
    EXPECT_EQ(m->textosDe(QStringLiteral("grupoValor")), (QStringList{QStringLiteral("0,26"), QStringLiteral("0,26")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("totalValor")), QStringList{QStringLiteral("0,52")});
    EXPECT_EQ(m->textosDe(QStringLiteral("grupoProduto")), (QStringList{QStringLiteral("0,24"), QStringLiteral("0,24")}));
    EXPECT_EQ(m->textosDe(QStringLiteral("totalProduto")), QStringList{QStringLiteral("0,48")});
    EXPECT_EQ(problemas(*m).join(QLatin1Char('\n')).toStdString(), "");
}

// A line whose printed text is changed after its value was taken no longer adds up to its total:
// the test mode names the total.
TEST_F(RelatorioAjuste, TotalQueNaoFechaComAsLinhas)
{
    Relatorio r;
    r.defineDados(Dados({QStringLiteral("valor")}, {{10.0}, {20.0}, {30.0}}));
    Banda& d = r.banda(TipoBanda::Detalhe, 5);
    d.campo(0, 0, 30, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita().aoImprimir =
        [](QString& t, const Registro& x) {
            if (x.linha() == 1)
                t = QStringLiteral("2,00");
        };
    r.banda(TipoBanda::Resumo, 5).total(0, 0, 30, 5, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).chamado(QStringLiteral("total"));
    auto m = r.monta();
    EXPECT_EQ(m->textosDe(QStringLiteral("total")), QStringList{QStringLiteral("60,00")});
    const QStringList p = problemas(*m);
    ASSERT_EQ(p.size(), 1);
    EXPECT_TRUE(p[0].contains(QStringLiteral("total: 60,00 impresso, soma das linhas 42,00"))) << p[0].toStdString();
}

// The layout and the PDF skip laying out a line of figures whose characters' advances already fit
// its box: that sum must never be below the width the line is drawn at, in any report font and
// size, on the layout's device and on a PDF's.
TEST_F(RelatorioAjuste, LinhaDeAlgarismosNuncaMaisLargaQueSeuLimite)
{
    QImage tela(1, 1, QImage::Format_RGB32);
    tela.setDotsPerMeterX(qRound(720 / 0.0254));
    tela.setDotsPerMeterY(qRound(720 / 0.0254));
    QTemporaryDir pasta;
    QPdfWriter pdf(pasta.filePath(QStringLiteral("medida.pdf")));
    pdf.setResolution(600);
    const QString figuras = QStringLiteral("0123456789.,-/: ");
    std::vector<QString> linhas = {QStringLiteral("11.111.111,11"), QStringLiteral("1/1/1111"), QStringLiteral(" - "),
                                   QStringLiteral("7"), QStringLiteral("10:00:00"), QStringLiteral("-1.234,5")};
    quint32 semente = 7;
    for (int i = 0; i < 300; ++i) {
        QString s;
        const int n = 1 + int(semente % 30);
        for (int k = 0; k < n; ++k) {
            semente = semente * 1103515245u + 12345u;
            s += figuras.at(int((semente >> 16) % 16));
        }
        linhas.push_back(s);
    }
    for (const QPaintDevice* dispositivo : {static_cast<const QPaintDevice*>(&tela), static_cast<const QPaintDevice*>(&pdf)})
        for (const QFont& base : {fonteRelatorio(8), fonteRelatorio(8, true), QFont(familiaRelatorioFixa())})
            for (double pontos : {4.0, 6.5, 8.0, 11.3, 20.0}) {
                QFont fonte = base;
                fonte.setPointSizeF(pontos);
                fonte.setItalic(pontos > 10);
                MedidorTexto& m = medidorTexto(fonte, dispositivo);
                for (const QString& linha : linhas) {
                    bool exata = true;
                    const double limite = m.limite(linha, &exata);
                    EXPECT_GE(limite, m.largura(linha)) << linha.toStdString() << " " << pontos << " pt";
                    EXPECT_EQ(exata, m.limiteFiguras(linha) < 0);
                }
                // Letters are measured, never bounded.
                bool exata = false;
                EXPECT_EQ(m.limite(QStringLiteral("R$ 1,00"), &exata), m.largura(QStringLiteral("R$ 1,00")));
                EXPECT_TRUE(exata);
                EXPECT_LT(m.limiteFiguras(QStringLiteral("12\n34")), 0);
            }
}

// The bound the painter takes from the layout's width is never below a text's width on a device of
// 300 dpi or more: texts of letters (accents, kerned pairs, ligatures), figures and blanks, one to
// forty characters, in the report fonts at 4 to 20 points, on images of 300 and 1 200 dpi and a
// 600 dpi PDF writer.
TEST_F(RelatorioAjuste, LarguraDaMontagemLimitaADoDispositivo)
{
    const auto imagem = [](int dpi) {
        QImage i(1, 1, QImage::Format_RGB32);
        i.setDotsPerMeterX(qRound(dpi / 0.0254));
        i.setDotsPerMeterY(qRound(dpi / 0.0254));
        return i;
    };
    const QImage d300 = imagem(300), d1200 = imagem(1200);
    QTemporaryDir pasta;
    QPdfWriter pdf(pasta.filePath(QStringLiteral("limite.pdf")));
    pdf.setResolution(600);
    const QString caracteres = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyzÇÃÉÊÍÓÔÕÚçãéêíóôõú0123456789.,-/: "
                                              "WAVATToYofiflff()%$R&@");
    std::vector<QString> textos = {QStringLiteral("AVAVAVAV"), QStringLiteral("WWWWWWWW"), QStringLiteral("iiiiiiiiiiii"),
                                   QStringLiteral("11.111.111,11"), QStringLiteral("Tô Yá Wó"), QStringLiteral("ffiffl")};
    quint32 semente = 11;
    for (int i = 0; i < 400; ++i) {
        QString s;
        semente = semente * 1103515245u + 12345u;
        const int n = 1 + int((semente >> 16) % 40);
        for (int k = 0; k < n; ++k) {
            semente = semente * 1103515245u + 12345u;
            s += caracteres.at(int((semente >> 16) % caracteres.size()));
        }
        textos.push_back(s);
    }
    for (const QPaintDevice* d : {static_cast<const QPaintDevice*>(&d300), static_cast<const QPaintDevice*>(&d1200),
                                  static_cast<const QPaintDevice*>(&pdf)}) {
        const double k = d->logicalDpiX() / 25.4;
        ASSERT_GE(k, MinimoPxPorMmDoLimite);
        for (const QFont& base : {fonteRelatorio(8), fonteRelatorio(8, true), QFont(familiaRelatorioFixa())})
            for (double pontos : {4.0, 5.5, 7.0, 8.0, 11.3, 20.0}) {
                QFont fonte = base;
                fonte.setPointSizeF(pontos);
                fonte.setItalic(pontos > 10);
                for (const QString& t : textos) {
                    const double limite = limiteNoDispositivo(larguraTexto(fonte, t), t.size(), k);
                    // Taken after the layout's measure: a measurer may be dropped when another is made.
                    EXPECT_GE(limite, medidorTexto(fonteImpressa(fonte), d).largura(t))
                        << t.toStdString() << " " << pontos << " pt, " << d->logicalDpiX() << " dpi";
                }
            }
    }
}
