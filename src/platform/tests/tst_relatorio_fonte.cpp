// Every report prints in the font the program carries, whatever fonts the workstation has: a text
// asked in Arial (or in the system's default family) is laid out and drawn in Liberation Sans, one
// in Courier New in Liberation Mono; its widths are that font's own, and the PDF carries the font.
#include "TesteBanco.h"
#include "platform/report/Ajuste.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"

#include <QFile>
#include <QFontInfo>
#include <QRawFont>
#include <QTemporaryDir>

using namespace zv::rel;

namespace {

// The width in mm of a text at `pontos` as the font file itself gives it (its glyphs' advances at
// 720 dpi, the engine's measuring device), read apart from the system's font lookup.
double larguraDoArquivo(const char* arquivo, double pontos, const QString& texto)
{
    QFile f(QStringLiteral(":/fontes/") + QLatin1String(arquivo));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    const QRawFont bruta(f.readAll(), pontos * 10); // 720 dpi: a point is ten pixels
    const QList<quint32> glifos = bruta.glyphIndexesForString(texto);
    double largura = 0;
    for (const QPointF& avanco : bruta.advancesForGlyphIndexes(glifos, QRawFont::SeparateAdvances))
        largura += avanco.x();
    return largura * 25.4 / 720;
}

} // namespace

class RelatorioFonte : public zv::teste::TesteTela {};

TEST_F(RelatorioFonte, TextosNaFonteDoProgramaComAsMedidasDela)
{
    EXPECT_EQ(familiaRelatorio(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(familiaRelatorioFixa(), QStringLiteral("Liberation Mono"));

    const QString texto = QStringLiteral("999.999.999,99 MARIA DA SILVA");
    const struct {
        const char* caso;
        QFont pedida;
        const char* arquivo;
        bool fixa;
    } casos[] = {
        {"the report's own default", Relatorio().fontePadrao, "LiberationSans-Regular.ttf", false},
        {"Arial", QFont(QStringLiteral("Arial"), 8), "LiberationSans-Regular.ttf", false},
        {"the system's default family", QFont(QString(), 8), "LiberationSans-Regular.ttf", false},
        {"Arial bold", QFont(QStringLiteral("Arial"), 10, QFont::Bold), "LiberationSans-Bold.ttf", false},
        {"Courier New", QFont(QStringLiteral("Courier New"), 9), "LiberationMono-Regular.ttf", true},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        Relatorio r;
        r.imprimeVazio = true;
        Banda& b = r.banda(TipoBanda::Titulo, 10);
        b.texto(0, 0, 190, 8, texto).chamado(QStringLiteral("texto")).fonte = c.pedida;
        const auto m = r.monta();
        const ItemPagina* it = m->item(0, QStringLiteral("texto"));
        ASSERT_NE(it, nullptr);
        // The font the system gives for the item's family is the program's, not a substitute.
        const QString familia = c.fixa ? familiaRelatorioFixa() : familiaRelatorio();
        EXPECT_EQ(it->fonte.family(), familia);
        EXPECT_EQ(QFontInfo(it->fonte).family(), familia);
        const double esperada = larguraDoArquivo(c.arquivo, it->fonte.pointSizeF(), texto);
        ASSERT_GT(esperada, 0);
        EXPECT_NEAR(larguraTexto(it->fonte, texto), esperada, esperada * 0.02);
        // Measuring the font as it was asked gives the same: every measure goes through the font.
        EXPECT_DOUBLE_EQ(larguraTexto(c.pedida.pointSizeF() > 0 ? c.pedida : it->fonte, texto), larguraTexto(it->fonte, texto));
    }
}

// The PDF carries the font it was drawn in (embedded), so it reads the same on any machine.
TEST_F(RelatorioFonte, PdfLevaAFonteEmbutida)
{
    Relatorio r;
    r.imprimeVazio = true;
    Banda& b = r.banda(TipoBanda::Titulo, 10);
    b.texto(0, 0, 190, 8, QStringLiteral("Relatório de teste 1.234,56")).fonte = QFont(QStringLiteral("Arial"), 10);
    b.texto(0, 10, 190, 8, QStringLiteral("Cópia em Courier")).fonte = QFont(QStringLiteral("Courier New"), 9);
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("fonte.pdf"));
    r.salvaPdf(arquivo);
    QFile f(arquivo);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray pdf = f.readAll();
    EXPECT_TRUE(pdf.contains("LiberationSans")) << "the proportional font is named";
    EXPECT_TRUE(pdf.contains("LiberationMono")) << "the fixed-pitch font is named";
    EXPECT_FALSE(pdf.contains("DejaVu"));
    EXPECT_FALSE(pdf.contains("Nimbus"));
    EXPECT_GE(pdf.count("/FontFile2"), 2) << "both fonts embedded";
}
