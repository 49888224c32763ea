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

// A tall wrapped column (a long observation in a narrow column) shows every one of its lines whole
// at every resolution a page is drawn at: the preview's (the screen's, times its zoom), printers'
// from 96 to 600 dpi, and the PDF's 600. A device rounds glyph heights and line places to its
// pixels, so its own lines run taller or shorter than the layout measured; the painter keeps them
// in the box the layout gave them. One line per case: the font size and the box's alignment; each
// drawn at every resolution, where each line of the text is a run of rows with ink in its column,
// all of them inside the box, none shorter than the others (a line cut at the box's edge is).
TEST_F(RelatorioAjuste, TextoQuebradoAltoInteiroEmTodaResolucao)
{
    // Capitals without accents or descenders: every line's ink is as tall as the others'.
    QString texto;
    for (int i = 0; texto.size() < 320; ++i)
        texto += QString(2 + i % 5, i % 2 ? QLatin1Char('W') : QLatin1Char('M')) + QStringLiteral("WM ");
    const struct {
        double pontos;
        Qt::Alignment vertical;
    } casos[] = {{6, Qt::AlignVCenter}, {6, Qt::AlignTop}, {8, Qt::AlignVCenter}, {8, Qt::AlignBottom}};
    for (const auto& c : casos) {
        Relatorio r;
        r.definePapel(QSizeF(50, 150));
        r.margens = QMarginsF(10, 10, 10, 10);
        r.defineDados(Dados({QStringLiteral("obs")}, {{texto.trimmed()}}));
        Banda& d = r.banda(TipoBanda::Detalhe, 4);
        d.campo(0, 0, 26, 4, QStringLiteral("obs")).tamanhoFonte(c.pontos).alinhado(Qt::AlignLeft | c.vertical).comQuebra().chamado(QStringLiteral("obs"));
        auto m = r.monta();
        ASSERT_EQ(m->quantidadePaginas(), 1);
        const ItemPagina* it = itemDe(*m, QStringLiteral("obs"));
        ASSERT_NE(it, nullptr);
        EXPECT_EQ(cortes(*m).toStdString(), "");
        const qsizetype linhas = linhasQuebradas(it->fonte, it->ret.width(), it->texto).size();
        ASSERT_GE(linhas, 25);
        for (double dpi : {96.0, 110.0, 120.0, 150.0, 300.0, 600.0}) {
            SCOPED_TRACE(QStringLiteral("%1 pt, alignment %2, %3 dpi").arg(c.pontos).arg(int(c.vertical)).arg(dpi).toStdString());
            const QImage pagina = imagemPagina(*m, 0, dpi);
            const double k = dpi / 25.4;
            // The column, and a little on each side (a line may run a few percent past its box).
            const double folga = it->ret.width() * 0.06;
            const int de = int((it->ret.left() - folga) * k), ate = int((it->ret.right() + folga) * k) + 1;
            std::vector<std::pair<int, int>> faixas; // rows of ink: first, last
            for (int y = 0; y < pagina.height(); ++y) {
                const QRgb* linha = reinterpret_cast<const QRgb*>(pagina.constScanLine(y));
                const bool tinta = std::any_of(linha + de, linha + ate, [](QRgb px) { return qGray(px) < 128; });
                if (!tinta)
                    continue;
                if (!faixas.empty() && faixas.back().second == y - 1)
                    faixas.back().second = y;
                else
                    faixas.emplace_back(y, y);
            }
            EXPECT_EQ(qsizetype(faixas.size()), linhas) << "lines lost";
            if (faixas.empty())
                continue;
            EXPECT_GE(faixas.front().first, it->ret.top() * k - 0.5);
            EXPECT_LE(faixas.back().second + 1, it->ret.bottom() * k + 0.5);
            int alta = 0;
            for (const auto& [primeira, ultima] : faixas)
                alta = std::max(alta, ultima - primeira + 1);
            EXPECT_GE(faixas.front().second - faixas.front().first + 1, alta - 1) << "the first line is cut";
            EXPECT_GE(faixas.back().second - faixas.back().first + 1, alta - 1) << "the last line is cut";
        }
    }
}

// A text of many lines, broken by the user, accented and with descenders, drawn at the screen's
// resolution and at the printer's, stays inside its box line by line: next to nothing of it falls
// outside the box (the screen's glyphs round to taller lines than the layout's, and before
// they ran over both edges, losing half the first line and half the last).
TEST_F(RelatorioAjuste, TextoDeMuitasLinhasInteiroEmQualquerResolucao)
{
    QStringList linhas;
    for (int i = 0; i < 24; ++i)
        linhas << QStringLiteral("ÂÉÍÓÚ ÇÃO gjpqy %1").arg(i + 1);
    Relatorio r;
    r.defineDados(Dados({QStringLiteral("obs")}, {{linhas.join(QLatin1Char('\n'))}}));
    r.banda(TipoBanda::Detalhe, 5).campo(0, 0, 80, 5, QStringLiteral("obs")).comQuebra().chamado(QStringLiteral("obs"));
    auto m = r.monta();
    const ItemPagina* it = itemDe(*m, QStringLiteral("obs"));
    ASSERT_NE(it, nullptr);
    const QRectF caixa = it->ret;
    for (const double dpi : {96.0, 110.0, 300.0}) {
        SCOPED_TRACE(dpi);
        const QImage pagina = imagemPagina(*m, 0, dpi);
        const auto px = [&](double mm) { return int(std::lround(mm * dpi / 25.4)); };
        int dentro = 0, fora = 0;
        for (int y = px(caixa.top() - 4); y < px(caixa.bottom() + 4); ++y)
            for (int x = px(caixa.left()); x < px(caixa.right()); ++x)
                if (qGray(pagina.pixel(x, y)) < 160)
                    ++(y < px(caixa.top()) || y >= px(caixa.bottom()) ? fora : dentro);
        ASSERT_GT(dentro, 0);
        EXPECT_LT(fora, dentro / 500) << fora << " of " << dentro;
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

// A text of several lines of its own (an observation typed with line feeds) in a box that does not
// wrap shows only its middle lines: the test mode names it; wrapped, its band grows and it is whole.
TEST_F(RelatorioAjuste, ModoDeTesteNomeiaLinhasQueNaoCabemNaCaixa)
{
    const QString obs = QStringLiteral("PRIMEIRA LINHA\nSEGUNDA LINHA\nTERCEIRA LINHA\nQUARTA LINHA 4");
    for (const bool quebra : {false, true}) {
        SCOPED_TRACE(quebra ? "wrapped" : "one-line box");
        Relatorio r;
        r.defineDados(Dados({QStringLiteral("obs")}, {{obs}}));
        Elemento& e = r.banda(TipoBanda::Detalhe, 5).campo(0, 0, 100, 5, QStringLiteral("obs")).chamado(QStringLiteral("obs"));
        if (quebra)
            e.comQuebra();
        auto m = r.monta();
        const auto c = textosCortados(*m);
        if (quebra) {
            EXPECT_TRUE(c.empty()) << cortes(*m).toStdString();
            continue;
        }
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].nome, QStringLiteral("obs"));
        EXPECT_GT(c[0].medida, c[0].caixa);
        EXPECT_TRUE(c[0].perdeDigito);
    }
}

// A single-line text wider than its box grows into the free room beside it only up to the first
// drawn line or frame side that runs through its letters (the next box of a form): there it stops
// and shrinks, or is named cut. A line that does not cross its height leaves its room as it was.
TEST_F(RelatorioAjuste, TextoQueCresceParaNaLinhaDaCaixa)
{
    const QString nome = QStringLiteral("LOCAL DE PAGAMENTO EM QUALQUER AGENCIA BANCARIA");
    const struct {
        const char* caso;
        bool quadro;            // the boxes are frames (else a line between them)
        double deLinha, ateLinha; // the line's height in the band (mm)
        Qt::Alignment alinhamento;
        bool parado;            // the text stops before the line
    } casos[] = {
        {"a left-aligned text stops at a line", false, 0, 6, Qt::AlignLeft, true},
        {"a left-aligned text stops at its frame's side", true, 0, 6, Qt::AlignLeft, true},
        {"a right-aligned text stops at a line on its left", false, 0, 6, Qt::AlignRight, true},
        {"a line above the text's letters leaves its room", false, 0, 1.2, Qt::AlignLeft, false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r;
        r.defineDados(Dados({QStringLiteral("n")}, {{1}}));
        Banda& d = r.banda(TipoBanda::Detalhe, 6);
        // The text's box from 60 to 90 mm, its own box's side at 55 and 95 (or a line there).
        const bool esquerda = !(c.alinhamento & Qt::AlignRight);
        const double xLinha = esquerda ? 95 : 55;
        if (c.quadro)
            d.retangulo(55, 0, 40, 6);
        else
            d.linha(xLinha, c.deLinha, xLinha, c.ateLinha);
        d.texto(60, 0.5, 30, 5, nome).alinhado(c.alinhamento | Qt::AlignVCenter).chamado(QStringLiteral("local"));
        auto m = r.monta();
        const ItemPagina* t = itemDe(*m, QStringLiteral("local"));
        ASSERT_NE(t, nullptr);
        const auto [de, ate] = extensaoDesenhada(*t);
        const double linha = r.margens.left() + xLinha;
        if (c.parado) {
            if (esquerda)
                EXPECT_LE(ate, linha - Separacao + 1e-6);
            else
                EXPECT_GE(de, linha + Separacao - 1e-6);
            EXPECT_LT(t->fonte.pointSizeF(), 8);
        } else {
            EXPECT_GT(ate, linha + 5);
            EXPECT_EQ(t->fonte.pointSizeF(), 8);
        }
        EXPECT_EQ(textosSobreLinhas(*m).join(QLatin1Char('\n')).toStdString(), "");
    }
}

// A form's field placed over the last millimetres of the box before it, a little lower (a payer's
// CPF beside the address): the address too long for its box stops before the CPF, shrunk or named
// cut, never drawn under it.
TEST_F(RelatorioAjuste, TextoNaoCresceSobreVizinhoDentroDaCaixa)
{
    Relatorio r;
    r.defineDados(Dados({QStringLiteral("n")}, {{1}}));
    Banda& d = r.banda(TipoBanda::Detalhe, 6);
    d.texto(0, 0, 120, 3.5, QStringLiteral("RUA WALDEMAR MAGALHAES WERNECK MEMORIAS DO CAMARA MMWWM WANIA MARCIA WILMA, 999999 - APTO 1234"))
        .chamado(QStringLiteral("endereco"));
    d.texto(90, 0.3, 50, 3.5, QStringLiteral("99.999.999/9999-99")).chamado(QStringLiteral("cpf"));
    auto m = r.monta();
    const ItemPagina* e = itemDe(*m, QStringLiteral("endereco"));
    const ItemPagina* c = itemDe(*m, QStringLiteral("cpf"));
    ASSERT_TRUE(e && c);
    EXPECT_LE(extensaoDesenhada(*e).second, extensaoDesenhada(*c).first - Separacao + 1e-6);
    QStringList encostados;
    for (const Encosto& x : textosEncostados(*m))
        encostados << x.descricao();
    EXPECT_EQ(encostados.join(QLatin1Char('\n')).toStdString(), "");
    EXPECT_EQ(c->fonte.pointSizeF(), 8);
}

// The test mode names a text drawn across a line or a frame's side that runs through its letters,
// and not one whose ends only meet a line, nor a rule under its letters.
TEST_F(RelatorioAjuste, ModoDeTesteNomeiaTextoSobreLinha)
{
    const QString texto = QStringLiteral("CEDENTE DO BOLETO");
    ItemPagina t;
    t.texto = texto;
    t.nome = QStringLiteral("cedente");
    t.fonte = fonteImpressa(QFont());
    t.fonte.setPointSizeF(8);
    t.ret = QRectF(10, 10, 60, 5);
    const double fim = 10 + larguraTexto(t.fonte, texto);
    const auto [topo, base] = alturaDesenhada(t);
    const auto linha = [](double x1, double y1, double x2, double y2) {
        ItemPagina l;
        l.tipo = ItemPagina::Tipo::Linha;
        l.ret = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        return l;
    };
    ItemPagina quadro;
    quadro.tipo = ItemPagina::Tipo::Retangulo;
    const struct {
        const char* caso;
        ItemPagina linha;
        bool cruza;
    } casos[] = {
        {"a line through its letters", linha(20, 8, 20, 17), true},
        {"a rule struck through it", linha(0, (topo + base) / 2, 100, (topo + base) / 2), true},
        {"a frame whose side crosses it", [&] { quadro.ret = QRectF(0, 5, 20, 15); return quadro; }(), true},
        {"a line at its end", linha(fim + 0.1, 8, fim + 0.1, 17), false},
        {"a rule under its letters", linha(0, base + 0.3, 100, base + 0.3), false},
        {"a frame around it", [&] { quadro.ret = QRectF(5, 9, 90, 7); return quadro; }(), false},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ModeloPaginas m;
        m.tamanho = QSizeF(210, 297);
        m.paginas.push_back({{t, c.linha}});
        const QStringList achados = textosSobreLinhas(m);
        EXPECT_EQ(achados.size(), c.cruza ? 1 : 0) << achados.join(QLatin1Char('\n')).toStdString();
        if (c.cruza && !achados.isEmpty())
            EXPECT_TRUE(achados[0].startsWith(QStringLiteral("\"CEDENTE DO BOLETO\" (cedente, página 1): cruza a linha"))) << achados[0].toStdString();
    }
}

// A frame drawn around a wrapped text that grows (an observation in its box) grows with it, keeping
// its room under the text, and what stands below moves down: no line of the text runs across the
// frame's bottom side.
TEST_F(RelatorioAjuste, QuadroCresceComOTextoQueGuarda)
{
    Relatorio r;
    r.defineDados(Dados({QStringLiteral("obs")}, {{QString(400, QLatin1Char('W')).replace(QRegularExpression(QStringLiteral("(W{9})")), QStringLiteral("\\1 "))}}));
    Banda& d = r.banda(TipoBanda::Detalhe, 20);
    d.retangulo(0, 2, 100, 10).chamado(QStringLiteral("quadro"));
    d.quebraEmpurrando(d.campo(1, 2.5, 98, 9, QStringLiteral("obs")).alinhado(Qt::AlignLeft | Qt::AlignTop).chamado(QStringLiteral("obs")));
    d.texto(0, 14, 50, 5, QStringLiteral("ASSINATURA")).chamado(QStringLiteral("abaixo"));
    auto m = r.monta();
    const ItemPagina* obs = itemDe(*m, QStringLiteral("obs"));
    ASSERT_NE(obs, nullptr);
    ASSERT_GT(obs->ret.height(), 15); // the text grew
    const ItemPagina* quadro = nullptr;
    for (const ItemPagina& it : m->paginas[0].itens)
        if (it.tipo == ItemPagina::Tipo::Retangulo)
            quadro = &it;
    ASSERT_NE(quadro, nullptr);
    EXPECT_NEAR(quadro->ret.bottom(), obs->ret.bottom() + 0.5, 1e-6);
    EXPECT_NEAR(quadro->ret.top(), obs->ret.top() - 0.5, 1e-6);
    EXPECT_GT(itemDe(*m, QStringLiteral("abaixo"))->ret.top(), quadro->ret.bottom());
    EXPECT_EQ(textosSobreLinhas(*m).join(QLatin1Char('\n')).toStdString(), "");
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
