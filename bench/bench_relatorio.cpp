// A long list report through the report engine, at 10 000 and 100 000 rows: a page header with the
// title and "Página x de y", a column header, a six-field detail line (number, text, quantity,
// money and date masks), a sum per group of 500 rows and a grand total. Times the layout
// (Relatorio::monta, with its progress calls) and the PDF (salvaPdf) over several runs, and prints
// the peak memory after each size. Times are the processor time of the program's thread, and each
// figure is the fastest of its runs (the median beside it): on a machine others share, the other
// runs include waits and caches other programs emptied.
//
//   zv_bench_relatorio [linhas...]   (default: 10000 100000)
//
// Goals:
// - the layout lays out at least MetaItensPorMs page items per millisecond (its speed before texts
//   were measured to keep every digit, less 15 %);
// - the PDF costs at most 1.1 times a floor measured in the same run, the two alternated:
//   QPdfWriter painting the same laid-out texts, lines and fonts directly, without the engine (one
//   layout gives both).
// The ratios printed are the engine's cost over its goal: 1.00 or less meets it.
#include "platform/core/Currency.h"
#include "platform/report/Exportacao.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"

#include "PicoMemoria.h"

#include <QApplication>
#include <QDate>
#include <QFileInfo>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

using namespace zv::rel;

namespace {

// Items per millisecond the layout of this report reached before texts were measured (5c04c5d8 on
// the development machine, this program's measure, the fastest of three alternated runs: 347 items
// per ms at 10 000 rows and 343 at 100 000), divided by 1.15.
constexpr double MetaItensPorMs = 302.0;
constexpr double TetoPdfSobrePiso = 1.1;

Dados vendas(int n)
{
    static const char* const produtos[] = {"CAFÉ PILÃO 500G", "AÇÚCAR UNIÃO 1KG", "ARROZ CAMIL TIPO 1 5KG",
                                           "FEIJÃO CARIOCA KICALDO 1KG", "LEITE PIRACANJUBA INTEGRAL 1L",
                                           "ÓLEO DE SOJA LIZA 900ML", "SABÃO EM PÓ OMO 1KG"};
    Dados d({QStringLiteral("grupo"), QStringLiteral("codigo"), QStringLiteral("produto"), QStringLiteral("qtd"),
             QStringLiteral("preco"), QStringLiteral("total"), QStringLiteral("data")});
    const QDate inicio(2026, 1, 1);
    for (int i = 0; i < n; ++i) {
        const double qtd = 1 + (i % 37) * 0.25;
        const zv::Currency preco = zv::Currency::deBruto(10000 + (i % 9973) * 125);
        d.acrescenta({i / 500, 100000 + i, QString::fromUtf8(produtos[i % 7]), qtd, QVariant::fromValue(preco),
                      QVariant::fromValue(zv::Currency::deBruto(qint64((10000 + (i % 9973) * 125) * qtd))),
                      inicio.addDays(i % 365)});
    }
    return d;
}

std::unique_ptr<Relatorio> relatorio(int linhas)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Vendas");
    r->momento = QDateTime(QDate(2026, 12, 24), QTime(10, 30));
    r->defineDados(vendas(linhas));
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 12);
    cab.texto(0, 0, 120, 6, QStringLiteral("Relatório de vendas por produto")).tamanhoFonte(12).negrito();
    cab.sistema(130, 0, 60, 6, Sistema::PaginaDeTotal).aDireita();
    cab.sistema(0, 6, 60, 5, Sistema::Data, QStringLiteral("Emitido em "));
    Banda& col = r->banda(TipoBanda::CabecalhoColunas, 6);
    col.texto(0, 0, 18, 5, QStringLiteral("Código"));
    col.texto(20, 0, 70, 5, QStringLiteral("Produto"));
    col.texto(92, 0, 22, 5, QStringLiteral("Qtd")).aDireita();
    col.texto(116, 0, 24, 5, QStringLiteral("Preço")).aDireita();
    col.texto(142, 0, 28, 5, QStringLiteral("Total")).aDireita();
    col.texto(172, 0, 18, 5, QStringLiteral("Data")).aDireita();
    col.linha(0, 5.5, 190, 5.5);
    Banda& det = r->banda(TipoBanda::Detalhe, 4.5);
    det.campo(0, 0, 18, 4.5, QStringLiteral("codigo")).comMascara(QStringLiteral("000000"));
    det.campo(20, 0, 70, 4.5, QStringLiteral("produto"));
    det.campo(92, 0, 22, 4.5, QStringLiteral("qtd")).comMascara(QStringLiteral("#,##0.000")).aDireita();
    det.campo(116, 0, 24, 4.5, QStringLiteral("preco")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    det.campo(142, 0, 28, 4.5, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    det.campo(172, 0, 18, 4.5, QStringLiteral("data")).comMascara(QStringLiteral("dd/mm/yyyy")).aDireita();
    Grupo& g = r->grupo(QStringLiteral("grupo"));
    Banda& rg = g.rodape(6);
    rg.texto(92, 1, 48, 5, QStringLiteral("Total do grupo")).aDireita();
    rg.total(142, 1, 28, 5, Agregado::Soma, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito();
    Banda& res = r->banda(TipoBanda::Resumo, 8);
    res.linha(0, 0.5, 190, 0.5);
    res.texto(92, 2, 48, 5, QStringLiteral("Total geral")).aDireita().negrito();
    res.total(142, 2, 28, 5, Agregado::Soma, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito();
    Banda& rod = r->banda(TipoBanda::RodapePagina, 8);
    rod.linha(0, 1, 190, 1);
    rod.texto(0, 2, 100, 5, QStringLiteral("Zivavideze"));
    return r;
}

// The floor: the laid-out pages painted straight on a PDF writer (same page, resolution and fonts),
// texts in their boxes, lines and frames, without anything the engine adds per item.
void pdfPiso(const ModeloPaginas& m, const QString& caminho)
{
    QPdfWriter w(caminho);
    w.setPageLayout(leiaute(m));
    w.setResolution(600);
    w.setTitle(m.titulo);
    QPainter p(&w);
    const double k = w.logicalDpiX() / 25.4;
    const auto px = [k](const QRectF& r) { return QRectF(r.left() * k, r.top() * k, r.width() * k, r.height() * k); };
    for (int i = 0; i < m.quantidadePaginas(); ++i) {
        if (i > 0)
            w.newPage();
        QFont atual;
        bool temFonte = false;
        for (const ItemPagina& it : m.paginas[size_t(i)].itens) {
            switch (it.tipo) {
            case ItemPagina::Tipo::Texto:
                if (!temFonte || !(atual == it.fonte)) {
                    atual = it.fonte;
                    temFonte = true;
                    p.setFont(it.fonte);
                }
                p.setPen(it.cor);
                p.drawText(px(it.ret), int(it.alinhamento) | Qt::TextDontClip, it.texto);
                break;
            case ItemPagina::Tipo::Linha:
                p.setPen(QPen(it.cor, std::max(1.0, it.espessura * k)));
                p.drawLine(px(it.ret).topLeft(), px(it.ret).bottomRight());
                break;
            case ItemPagina::Tipo::Retangulo:
                p.setPen(QPen(it.cor, std::max(1.0, it.espessura * k)));
                p.setBrush(Qt::NoBrush);
                p.drawRect(px(it.ret));
                break;
            default:
                break;
            }
        }
    }
}

double mediana(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

double menor(const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); }

// The processor time this thread has taken, in ms: on a machine others share, the work itself
// rather than the waits for a core.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

struct Cronometro {
    double inicio = cpuMs();
    double ms() const { return cpuMs() - inicio; }
};

void mede(int linhas, const QString& pasta)
{
    auto r = relatorio(linhas);
    const int vezes = linhas > 20000 ? 3 : 5;
    std::vector<double> layouts, pdfs, pisos;
    std::shared_ptr<ModeloPaginas> m;
    int chamadas = 0;
    for (int i = 0; i < vezes; ++i) {
        m.reset();
        chamadas = 0;
        const Cronometro t;
        m = r->monta([&](int, int) {
            ++chamadas;
            return true;
        });
        layouts.push_back(t.ms());
    }
    size_t itens = 0;
    for (const Pagina& pg : m->paginas)
        itens += pg.itens.size();
    const QString arquivo = pasta + QStringLiteral("/bench.pdf");
    const QString arquivoPiso = pasta + QStringLiteral("/piso.pdf");
    // The engine's PDF and the floor alternate, each first as often as the other, so both meet the
    // same states of the machine.
    for (int i = 0; i < (linhas > 20000 ? 4 : 10); ++i) {
        const auto engine = [&] {
            const Cronometro t;
            salvaPdf(*m, arquivo);
            pdfs.push_back(t.ms());
        };
        const auto piso = [&] {
            const Cronometro t;
            pdfPiso(*m, arquivoPiso);
            pisos.push_back(t.ms());
        };
        if (i % 2 == 0) {
            engine();
            piso();
        } else {
            piso();
            engine();
        }
    }
    const Cronometro t;
    salvaXlsx(*m, pasta + QStringLiteral("/bench.xlsx"));
    const double msXlsx = t.ms();

    const double msLayout = menor(layouts);
    const double porMs = double(itens) / msLayout;
    const double msPdf = menor(pdfs), msPiso = menor(pisos);
    std::printf("%d linhas: %d páginas, %zu itens, %d avisos de progresso\n", linhas, m->quantidadePaginas(), itens,
                chamadas);
    std::printf("  montagem: %8.1f ms (mediana %.1f)  %6.1f itens/ms  meta %.1f itens/ms  razão %.2f %s\n", msLayout,
                mediana(layouts), porMs, MetaItensPorMs, MetaItensPorMs / porMs, MetaItensPorMs / porMs <= 1 ? "ok" : "ACIMA");
    std::printf("  pdf:      %8.1f ms (mediana %.1f)  piso %8.1f ms (mediana %.1f)  pdf/piso %.2f  meta %.2f  razão %.2f %s\n",
                msPdf, mediana(pdfs), msPiso, mediana(pisos), msPdf / msPiso, TetoPdfSobrePiso,
                msPdf / msPiso / TetoPdfSobrePiso, msPdf / msPiso <= TetoPdfSobrePiso ? "ok" : "ACIMA");
    std::printf("  arquivos: pdf %lld kB, piso %lld kB\n", static_cast<long long>(QFileInfo(arquivo).size() / 1024),
                static_cast<long long>(QFileInfo(arquivoPiso).size() / 1024));
    std::printf("  planilha: %8.1f ms\n", msXlsx);
    std::printf("  memória: pico %.1f MB\n", double(zv::bench::picoKb()) / 1024);
    std::fflush(stdout);
}

} // namespace

int main(int argc, char** argv)
{
    // Pages are painted without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    std::vector<int> tamanhos;
    for (int i = 1; i < argc; ++i)
        tamanhos.push_back(std::max(1, QString::fromLocal8Bit(argv[i]).toInt()));
    if (tamanhos.empty())
        tamanhos = {10000, 100000};
    QTemporaryDir pasta;
    // Smaller sizes first: the peak after each size is that size's.
    std::sort(tamanhos.begin(), tamanhos.end());
    for (int linhas : tamanhos)
        mede(linhas, pasta.path());
    return 0;
}
