// A long report through the report engine: 10 000 detail lines grouped by city with a sum per
// group; times the layout (with its progress calls), the PDF and the spreadsheet.
//
//   zv_bench_relatorio [lines=10000]
//
// Goals on a 2-core machine: layout under 10 s, PDF under 30 s, spreadsheet under 10 s.
#include "platform/core/Currency.h"
#include "platform/report/Exportacao.h"
#include "platform/report/Pintor.h"
#include "platform/report/Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <cstdio>

using namespace zv::rel;

namespace {

Dados vendas(int n)
{
    static const char* const cidades[] = {"Alfa", "Beta", "Gama"};
    Dados d({QStringLiteral("cidade"), QStringLiteral("valor"), QStringLiteral("qtd")});
    for (int i = 0; i < n; ++i)
        d.acrescenta({QString::fromLatin1(cidades[i * 3 / std::max(n, 1)]),
                      QVariant::fromValue(zv::Currency::deBruto(10000 + i * 125)), i + 1});
    return d;
}

std::unique_ptr<Relatorio> relatorio(int linhas)
{
    auto r = std::make_unique<Relatorio>();
    r->titulo = QStringLiteral("Vendas");
    r->defineDados(vendas(linhas));
    Banda& cab = r->banda(TipoBanda::CabecalhoPagina, 15);
    cab.texto(0, 0, 100, 6, QStringLiteral("Relatório de vendas"));
    cab.sistema(0, 7, 60, 5, Sistema::Data, QStringLiteral("Emitido em "));
    Banda& det = r->banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 20, 5, QStringLiteral("qtd"));
    det.campo(25, 0, 30, 5, QStringLiteral("cidade"));
    det.campo(60, 0, 40, 5, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    Banda& rod = r->banda(TipoBanda::RodapePagina, 10);
    rod.sistema(100, 2, 90, 6, Sistema::PaginaDeTotal).aDireita();
    Grupo& g = r->grupo(QStringLiteral("cidade"));
    g.rodape(6).total(60, 0, 40, 6, Agregado::Soma, QStringLiteral("valor")).comMascara(QStringLiteral("#,##0.00"));
    return r;
}

} // namespace

int main(int argc, char** argv)
{
    // Pages are painted without a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int linhas = argc > 1 ? std::max(1, QString::fromLocal8Bit(argv[1]).toInt()) : 10000;
    QTemporaryDir pasta;
    auto r = relatorio(linhas);
    int chamadas = 0;
    QElapsedTimer t;
    t.start();
    auto m = r->monta([&](int, int) {
        ++chamadas;
        return true;
    });
    const qint64 msLayout = t.restart();
    salvaPdf(*m, pasta.filePath(QStringLiteral("bench.pdf")));
    const qint64 msPdf = t.restart();
    salvaXlsx(*m, pasta.filePath(QStringLiteral("bench.xlsx")));
    const qint64 msXlsx = t.elapsed();
    std::printf("%d linhas, %d páginas, %d avisos de progresso\n", linhas, m->quantidadePaginas(), chamadas);
    std::printf("montagem: %lld ms (meta 10000)\npdf: %lld ms (meta 30000)\nplanilha: %lld ms (meta 10000)\n",
                static_cast<long long>(msLayout), static_cast<long long>(msPdf), static_cast<long long>(msXlsx));
    return msLayout < 10000 && msPdf < 30000 && msXlsx < 10000 ? 0 : 1;
}
