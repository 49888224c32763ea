// The report engine's text mode: texts on a 10-characters-per-inch, 6-lines-per-inch grid of
// 80 columns, pages separated by form feeds, handed to a text printer instead of the print dialog.
#include "Tela.h"
#include "platform/report/Relatorio.h"
#include "platform/report/SaidaTexto.h"
#include "platform/report/Visualizador.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QToolButton>

using namespace zv::rel;

namespace {

// One column and one line of the grid, in mm.
constexpr double C = 25.4 / CaracteresPorPolegada;
constexpr double L = 25.4 / LinhasPorPolegada;

// Header (title and page count) and one detail line per row: name, right-aligned price, date.
// The page holds the header and two rows; the third row goes to page 2.
std::unique_ptr<Relatorio> relatorioPequeno()
{
    auto r = std::make_unique<Relatorio>();
    r->momento = QDateTime(QDate(2026, 3, 16), QTime(10, 0));
    r->definePapel(QSizeF(210, 5.5 * L));
    r->margens = QMarginsF(2 * C, 1 * L, 0, 0);
    Dados d({QStringLiteral("nome"), QStringLiteral("preco"), QStringLiteral("data")});
    d.acrescenta({QStringLiteral("AGUA"), 2.5, QDate(2024, 2, 10)});
    d.acrescenta({QStringLiteral("CAFE"), 10.0, QDate(2024, 2, 11)});
    d.acrescenta({QStringLiteral("LEITE"), 1234.56, QDate(2024, 2, 12)});
    r->defineDados(d);
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 2 * L);
    cab.texto(0, 0, 40 * C, L, QStringLiteral("Lista de teste"));
    cab.sistema(0, 0, 58 * C, L, Sistema::PaginaDeTotal).aDireita();
    cab.texto(0, L, 78 * C, L, QStringLiteral("Produtos")).centralizado();
    Banda& det = r->banda(TipoBanda::Detalhe, L);
    det.campo(0, 0, 25 * C, L, QStringLiteral("nome"));
    det.campo(30 * C, 0, 10 * C, L, QStringLiteral("preco")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    det.campo(45 * C, 0, 10 * C, L, QStringLiteral("data")).comMascara(QStringLiteral("dd/mm/yyyy"));
    return r;
}

// The lines of each page (the form feed that opens a page taken off).
std::vector<QStringList> porPagina(const QStringList& linhas)
{
    std::vector<QStringList> paginas(1);
    for (QString l : linhas) {
        if (l.startsWith(QLatin1Char('\f'))) {
            paginas.emplace_back();
            l.remove(0, 1);
        }
        paginas.back() << l;
    }
    return paginas;
}

// A text item at a column, a top in mm and a width in columns.
ItemPagina item(const QString& texto, int coluna, double topoMm, int largura, Qt::Alignment h = Qt::AlignLeft,
                bool quebra = false)
{
    ItemPagina it;
    it.texto = texto;
    it.ret = QRectF(coluna * C, topoMm, largura * C, 4);
    it.alinhamento = h | Qt::AlignVCenter;
    it.quebraLinha = quebra;
    return it;
}

} // namespace

class RelatorioTexto : public zv::teste::TesteTela {};

// Each text lands on the column and line of its laid-out position.
TEST_F(RelatorioTexto, TextosNaColunaENaLinhaDaSuaPosicao)
{
    const QStringList linhas = relatorioPequeno()->emTexto();
    const auto paginas = porPagina(linhas);
    ASSERT_EQ(paginas.size(), 2u) << linhas.join(QLatin1Char('|')).toStdString();
    const struct {
        int pagina;
        const char* texto;
        int coluna, linha;
    } casos[] = {
        {0, "Lista de teste", 2, 1},
        {0, "Página 1 de 2", 60 - 13, 1},   // right-aligned: ends at column 60
        {0, "Produtos", 2 + 39 - 4, 2},     // centred on column 41
        {0, "AGUA", 2, 3},
        {0, "2,50", 42 - 4, 3},
        {0, "10/02/2024", 47, 3},
        {0, "CAFE", 2, 4},
        {0, "10,00", 42 - 5, 4},
        {0, "11/02/2024", 47, 4},
        {1, "Página 2 de 2", 60 - 13, 1},
        {1, "LEITE", 2, 3},
        {1, "1.234,56", 42 - 8, 3},
        {1, "12/02/2024", 47, 3},
    };
    for (const auto& c : casos) {
        const QString t = QString::fromUtf8(c.texto);
        const QStringList& pg = paginas[c.pagina];
        ASSERT_LT(c.linha, pg.size()) << c.texto;
        EXPECT_EQ(pg[c.linha].mid(c.coluna, t.size()), t) << c.texto << " | " << pg[c.linha].toStdString();
        EXPECT_TRUE(c.coluna == 0 || pg[c.linha].at(c.coluna - 1) == QLatin1Char(' ')) << c.texto;
    }
    // Nothing after the last text of a page; one form feed between the two pages, at the start
    // of the second page's first line.
    EXPECT_EQ(paginas[0].size(), 5);
    EXPECT_EQ(linhas.join(QLatin1Char('\n')).count(QLatin1Char('\f')), 1);
    EXPECT_TRUE(linhas.at(5).startsWith(QLatin1Char('\f')));
}

// Texts that a proportional font fits but the grid does not: rows never merge, texts stay whole
// and one blank apart, and only a line that cannot hold its texts cuts the left-aligned ones.
TEST_F(RelatorioTexto, LinhasETextosQueNaoCabemNaGrade)
{
    const QString longo78 = QString(78, QLatin1Char('x'));
    const struct {
        const char* caso;
        std::vector<ItemPagina> itens;
        QStringList esperado;
    } casos[] = {
        {"rows closer than a line keep a line each",
         {item(QStringLiteral("A"), 0, 0, 5), item(QStringLiteral("B"), 0, 3, 5), item(QStringLiteral("C"), 0, 6, 5)},
         {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}},
        {"a row after a gap keeps its own line",
         {item(QStringLiteral("A"), 0, 0, 5), item(QStringLiteral("B"), 0, 3 * L, 5)},
         {QStringLiteral("A"), QString(), QString(), QStringLiteral("B")}},
        {"a long text pushes the next one right",
         {item(QStringLiteral("DESCRICAO LONGA"), 0, 0, 10), item(QStringLiteral("12,50"), 10, 0, 6),
          item(QStringLiteral("X"), 30, 0, 2)},
         {QStringLiteral("DESCRICAO LONGA 12,50") + QString(9, QLatin1Char(' ')) + QStringLiteral("X")}},
        {"texts keep their page order when a right-aligned one spills left",
         {item(QStringLiteral("Qtd"), 50, 0, 10, Qt::AlignRight), item(QStringLiteral("Vl Unitário"), 60, 0, 7, Qt::AlignRight)},
         {QString(57, QLatin1Char(' ')) + QStringLiteral("Qtd Vl Unitário")}},
        {"a line pushed past the last column moves back left",
         {item(QString(20, QLatin1Char('d')), 60, 0, 10), item(QStringLiteral("99,99"), 70, 0, 10, Qt::AlignRight)},
         {QString(54, QLatin1Char(' ')) + QString(20, QLatin1Char('d')) + QStringLiteral(" 99,99")}},
        {"a line too long cuts the longest left-aligned text",
         {item(QStringLiteral("ABC"), 0, 0, 4), item(longo78, 4, 0, 50), item(QStringLiteral("1.234,56"), 70, 0, 10, Qt::AlignRight)},
         {QStringLiteral("ABC ") + QString(67, QLatin1Char('x')) + QStringLiteral(" 1.234,56")}},
        {"a figure is never cut: the text without digits is",
         {item(QStringLiteral("Rua 7 de Setembro, 1500 - Centro - 13010-000"), 0, 0, 44), item(QString(26, QLatin1Char('x')), 45, 0, 20),
          item(QStringLiteral("1.234.567,89"), 68, 0, 12, Qt::AlignRight)},
         {QStringLiteral("Rua 7 de Setembro, 1500 - Centro - 13010-000 ") + QString(22, QLatin1Char('x')) + QStringLiteral(" 1.234.567,89")}},
        {"figures that do not fit go on whole in the next line, and the rows after them move down",
         {item(QStringLiteral("Pedido 123456 de 16/03/2026"), 0, 0, 30),
          item(QStringLiteral("Rua 7 de Setembro, 1500 - Centro - 13010-000"), 30, 0, 34),
          item(QStringLiteral("999.999.999,99"), 66, 0, 14, Qt::AlignRight), item(QStringLiteral("FIM"), 0, L, 5)},
         {QStringLiteral("Pedido 123456 de 16/03/2026   Rua 7 de Setembro, 1500 - Centro - 13010-000"),
          QString(66, QLatin1Char(' ')) + QStringLiteral("999.999.999,99"), QStringLiteral("FIM")}},
        {"a wrapping text takes a line per line and the next row goes below it",
         {item(QStringLiteral("UM DOIS TRES QUATRO"), 0, 0, 10, Qt::AlignLeft, true), item(QStringLiteral("Z"), 20, 0, 5),
          item(QStringLiteral("FIM"), 0, L, 5)},
         {QStringLiteral("UM DOIS") + QString(13, QLatin1Char(' ')) + QStringLiteral("Z"), QStringLiteral("TRES"),
          QStringLiteral("QUATRO"), QStringLiteral("FIM")}},
    };
    for (const auto& c : casos) {
        ModeloPaginas m;
        m.tamanho = QSizeF(210, 297);
        m.paginas.emplace_back();
        m.paginas.back().itens = c.itens;
        const QStringList linhas = paginasEmTexto(m);
        EXPECT_EQ(linhas, c.esperado) << c.caso << "\n" << linhas.join(QLatin1Char('\n')).toStdString();
        for (const QString& l : linhas)
            EXPECT_LE(l.size(), ColunasDaGrade) << c.caso;
    }
}

// In text mode the report's print and the preview's print button hand the text to the text
// printer; no print dialog opens.
TEST_F(RelatorioTexto, ImpressoraTextoNoLugarDoDialogo)
{
    // A print dialog that opens by mistake is closed, so the test fails instead of waiting.
    int dialogos = 0;
    QTimer vigia;
    vigia.setInterval(20);
    QObject::connect(&vigia, &QTimer::timeout, [&] {
        if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            ++dialogos;
            d->reject();
        }
    });
    vigia.start();

    auto r = relatorioPequeno();
    const QStringList esperado = r->emTexto();
    std::vector<QStringList> recebidos;
    r->impressoraTexto = [&](const QStringList& l) { recebidos.push_back(l); };
    EXPECT_TRUE(r->imprime(nullptr));

    Visualizador v(r->monta());
    v.defineImpressoraTexto(r->impressoraTexto);
    auto* botao = v.findChild<QToolButton*>(QStringLiteral("btnImprimir"));
    ASSERT_NE(botao, nullptr);
    zv::teste::clica(botao);
    vigia.stop();

    EXPECT_EQ(dialogos, 0);
    ASSERT_EQ(recebidos.size(), 2u);
    EXPECT_EQ(recebidos[0], esperado);
    EXPECT_EQ(recebidos[1], esperado);
}
