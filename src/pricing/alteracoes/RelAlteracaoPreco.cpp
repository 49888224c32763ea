#include "pricing/alteracoes/RelAlteracaoPreco.h"

#include "platform/report/Ajuste.h"
#include "platform/report/Relatorio.h"

using namespace zv::rel;

namespace zv::precos {

namespace {

// The width in millimetres of a line of text in a font, measured as the page lays it out (in the
// report font).
double larguraMm(const QFont& fonte, const QString& texto) { return zv::rel::larguraTexto(fonte, texto); }

// A title longer than its box (a long period and employee's name) is set in a smaller font, down
// to 7 points, and past that wraps inside the box: it is read whole, never cut at the page's edges.
void ajustaTitulo(Elemento& titulo)
{
    // A millimetre to spare: the printer's and the screen's fonts differ a little in width.
    const double cabe = titulo.ret.width() - 1;
    QFont f = titulo.fonte;
    while (f.pointSizeF() > 7 && larguraMm(f, titulo.texto) > cabe)
        f.setPointSizeF(f.pointSizeF() - 0.5);
    titulo.fonte = f;
    if (larguraMm(f, titulo.texto) > cabe)
        titulo.comQuebra(false);
}

} // namespace

TrelAlteracaoPreco::TrelAlteracaoPreco(const RelatorioAlteracaoPreco& r, const QString& titulo, const QString& filtro,
                                       QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("relAlteracaoPreco"));
    setWindowTitle(QStringLiteral("Preços alterados"));
    QRMdRel.titulo = QStringLiteral("Preços alterados");
    QRLblTitulo->texto = titulo;
    r.consulta.preparaEm(ADOQryRelDados);
    ADOQryRelDados.executa();
    m_linhas = ADOQryRelDados.proxima();
    ADOQryRelDados.executa();

    // Landscape, the lines in 7 points: the employee's name and the prices in the millions stay on
    // the page, and a long description wraps inside its column.
    const double l = cartaPaisagem();
    ajustaTitulo(*QRLblTitulo);
    Banda& cabecalho = QRMdRel.banda(TipoBanda::CabecalhoColunas, 19);
    cabecalho.texto(0, 0, 14, 5, QStringLiteral("Filtro: ")).negrito();
    cabecalho.texto(15, 0, l - 15, 5, filtro).chamado(QStringLiteral("QrlFiltro"));
    cabecalho.texto(0, 6, l, 5, QStringLiteral("C Preço de compra   V Preço de varejo   A Preço de atacado"));
    const char* const titulos[] = {"Código", "Referência", "Descrição", "Und", "Antigo R$", "Atual R$", "Alteração", "Funcionário"};
    // Each column holds its widest value on one line (a 20-letter reference, a six-letter unit, a
    // 40-letter employee's name, prices in the tens of millions); the description takes what is
    // left and wraps.
    const double xs[] = {0, 13, 54, l - 154, l - 136, l - 115, l - 94, l - 75};
    const double larguras[] = {12, 40, l - 209, 12, 20, 20, 18, 75};
    for (int i = 0; i < 8; ++i) {
        Elemento& t = cabecalho.texto(xs[i], 12, larguras[i], 5, QString::fromUtf8(titulos[i])).negrito();
        if (i == 4 || i == 5)
            t.aDireita();
    }
    cabecalho.linha(0, 18, l, 18);

    struct Tipo {
        bool mostra;
        const char* letra;
    } tipos[] = {{r.compra, "C"}, {r.varejo, "V"}, {r.atacado, "A"}};
    int linhas = 0;
    for (const Tipo& t : tipos)
        linhas += t.mostra ? 1 : 0;
    Banda& detalhe = QRMdRel.banda(TipoBanda::Detalhe, 5.0 * std::max(1, linhas));
    detalhe.campo(xs[0], 0, larguras[0], 5, QStringLiteral("codigo")).comMascara(QStringLiteral("000000")).tamanhoFonte(7);
    detalhe.campo(xs[1], 0, larguras[1], 5, QStringLiteral("referencia")).tamanhoFonte(7).comQuebra();
    detalhe.campo(xs[2], 0, larguras[2], 5, QStringLiteral("descricao")).tamanhoFonte(7).comQuebra();
    detalhe.campo(xs[3], 0, larguras[3], 5, QStringLiteral("unidade")).tamanhoFonte(7).comQuebra();
    double y = 0;
    for (const Tipo& t : tipos) {
        if (!t.mostra)
            continue;
        const QString k = QString::fromLatin1(t.letra);
        detalhe.texto(xs[4] - 5, y, 4, 5, k).negrito().tamanhoFonte(7);
        detalhe.campo(xs[4], y, larguras[4], 5, QStringLiteral("vlAntigo") + k).comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7);
        detalhe.campo(xs[5], y, larguras[5], 5, QStringLiteral("vlNovo") + k).comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7);
        detalhe.campo(xs[6], y, larguras[6], 5, QStringLiteral("data") + k).comMascara(QStringLiteral("dd/mm/yyyy")).tamanhoFonte(7);
        detalhe.campo(xs[7], y, larguras[7], 5, QStringLiteral("funcionario") + k).tamanhoFonte(7);
        y += 5;
    }
    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados -->")).negrito();
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString());
}

} // namespace zv::precos

#include "moc_RelAlteracaoPreco.cpp"
