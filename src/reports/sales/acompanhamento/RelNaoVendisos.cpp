#include "reports/sales/acompanhamento/RelNaoVendisos.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

namespace {

double numero(const Registro& r, const char* coluna) { return r.valor(QString::fromLatin1(coluna)).toDouble(); }

} // namespace

TRelNaoVendidos::TRelNaoVendidos(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("RelNaoVendidos"));
    setWindowTitle(QStringLiteral("Relatório de itens não vendidos"));
    // Landscape: every column holds its longest value at the lines' size.
    const double l = cartaPaisagem();
    QRB1->altura = 42;
    QRLabel13 = &QRB1->texto(2, 23, l - 4, 5, QString()).chamado(QStringLiteral("QRLabel13"));
    QRLabel14 = &QRB1->texto(2, 28.5, l - 4, 5, QString()).chamado(QStringLiteral("QRLabel14"));
    struct Coluna { const char* titulo; const char* campo; double x, w; QString mascara; };
    // Columns (mm) shared by the captions and the detail line.
    // A ten-digit code, a quantity of 12.345.678,375 and the prices in the hundreds of millions
    // ("999.999.999,99") on one line; a 20-letter word of the reference or the description on one
    // line, the rest of them wrapping.
    const Coluna colunas[] = {
        {"Código", "cdProduto", 0, 14, ""},        {"Codigo Barras", "cdFabricante", 14, 21, ""},
        {"Referência", "dsReferencia", 35, 48, ""}, {"Descrição", "nmProduto", 84, 56, ""},
        {"Und", "dsUnidade", 141, 10, ""},         {"Estoque", "nrqtdreal", 151, 18, zv::casas::mascaraQtd(false)},
        {"P_Aquisiç", "nrCustoAquisicao", 169, 20, "#,##0.00"}, {"P_Venda", "vlPreco", 189, 22, "#,##0.00"},
    };
    const double xUltCompra = 211, xUltVenda = 232;
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    for (const Coluna& c : colunas) {
        Elemento& t = QRB1->texto(c.x, 36, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(7);
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.campo)).tamanhoFonte(7).chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.campo));
        if (e.coluna == QLatin1String("nmProduto") || e.coluna == QLatin1String("dsReferencia"))
            e.comQuebra();
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            e.comMascara(c.mascara).aDireita();
        }
    }
    QRB1->texto(xUltCompra, 36, xUltVenda - xUltCompra, 5, QStringLiteral("Ult. Compra")).negrito().tamanhoFonte(7).aDireita();
    QRB1->texto(xUltVenda, 36, l - xUltVenda, 5, QStringLiteral("Ult. Venda")).negrito().tamanhoFonte(7).aDireita();
    QRB1->linha(0, 41.5, l, 41.5);
    qrlblUltCompra = &d.campo(xUltCompra, 0, xUltVenda - xUltCompra, 4.5, QStringLiteral("dtUltCompra")).comMascara(QStringLiteral("dd/mm/yyyy")).tamanhoFonte(7)
                          .aDireita().chamado(QStringLiteral("qrlblUltCompra"));
    QRLabel8 = &d.campo(xUltVenda, 0, l - xUltVenda, 4.5, QStringLiteral("dtUltVenda")).comMascara(QStringLiteral("dd/mm/yyyy")).tamanhoFonte(7)
                    .aDireita().chamado(QStringLiteral("QRLabel8"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 25, 5, QStringLiteral("Listados ->")).negrito();
    s.total(25, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
    // Under their columns, in the lines' size: two totals in the millions side by side, each ending
    // where its column ends.
    s.total(157, 1.5, 32, 5, Agregado::Soma, [](const Registro& r) { return numero(r, "nrqtdreal") * numero(r, "nrCustoAquisicao"); })
        .comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QRExprTotalCusto"));
    s.total(189, 1.5, 22, 5, Agregado::Soma, [](const Registro& r) { return numero(r, "nrqtdreal") * numero(r, "vlPreco"); })
        .comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QRExprTotalVenda"));
}

#include "moc_RelNaoVendisos.cpp"
