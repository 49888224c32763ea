/*
 * Prints the curve for sales grouped by something other than product, with one layout whose name
 * column gets its heading from the caller. It borrows the titles, row colours and summary of
 * RelABC, and differs in where the sold total comes from: defineCurva adds it up from the rows as
 * printed. To write that total itself, the form renames the summary cell that the shared code
 * would otherwise fill.
 */
#include "reports/sales/abc/RelABC2.h"

#include "frame/session/CasasDecimais.h"
#include "platform/report/Mascara.h"
#include "reports/sales/abc/RelABC.h"

using namespace zv::rel;

TFrmRelABC2::TFrmRelABC2(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelABC2"));
    setWindowTitle(QStringLiteral("Curva ABC"));
    QRMdRel.definePapel(Papel::Carta);
    const double l = QRMdRel.larguraUtil();
    QRB1->altura = 38;
    QrlFiltro = &QRB1->texto(0, 23, l, 5, QString()).chamado(QStringLiteral("QrlFiltro"));
    titulosColunas(*QRB1, 28, {
        {0, 12, "Posição", "", "QRLabel1", false},        {12, 14, "Cód.", "", "QRLabel2", false},
        {26, 64, "Nome", "", "QRLabel3", false},          {90, 22, "Valor", "Vendido R$", "QRLabel4", true},
        {112, 18, "Perc. Sobre", "Total Vend.", "QRLabel5", true}, {130, 24, "Vl. Vendido", "Acumulado", "QRLabel6", true},
        {154, 18, "Percentual", "Acumulado", "QRLabel7", true},    {172, l - 172, "Quantd.", "Vendida", "QRLabel8", true},
    });
    // titulosColunas returns nothing, so the title is fetched by name, and only after that call
    // has created it. defineCurva replaces its text "Nome" with the grouping's heading.
    QRLabel3 = QRMdRel.elemento(QStringLiteral("QRLabel3"));
    QRB1->linha(0, 37, l, 37);
    // Long names in the filter wrap whole, the header's lines below moving down.
    QRB1->quebraEmpurrando(*QrlFiltro);

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    QRBand1->nome = QStringLiteral("QRBand1");
    auto campo = [&](double x, double w, const char* coluna, const char* nome, bool direita, const QString& mascara = {}) {
        Elemento& e = QRBand1->campo(x, 0, w, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e.comMascara(mascara);
        if (direita)
            e.aDireita();
    };
    campo(0, 10, "Posicao", "QrlPosicao", true);
    campo(12, 14, "CODIGO", "QRDBText1", false);
    campo(26, 64, "NOME", "QRDBText2", false);
    QRBand1->elemento(QStringLiteral("QRDBText2"))->comQuebra(); // the longest name wraps, the line growing
    campo(90, 22, "Total", "QRDBText3", true, "#,##0.00");
    campo(112, 18, "Perc", "QrlPerc", true);
    campo(130, 24, "VlAcumulado", "QrlValorAcumulado", true);
    campo(154, 18, "PercAcumulado", "QrlPercAcumulado", true);
    campo(172, l - 172, "Qtd", "QRDBText4", true, zv::casas::mascaraQtd());
    pintaPelaClasse(*QRBand1);
    QRBand2 = &resumoAbc(QRMdRel, l);
    // From here on defineResumoAbc no longer finds "QrlTotalVendido" and leaves this cell alone;
    // defineCurva looks it up under the new name.
    if (Elemento* e = QRMdRel.elemento(QStringLiteral("QrlTotalVendido")))
        e->nome = QStringLiteral("QRLabel11");
}

void TFrmRelABC2::defineCurva(const Dados& linhas, const QString& cabecalho, double qtd, zv::Currency devolvido,
                              double qtdDevolvida)
{
    QRMdRel.defineDados(linhas);
    QRLabel3->texto = cabecalho;
    zv::Currency vendido;
    // Adding the printed values keeps the total equal to what a reader gets by adding up the
    // column. A value that cannot be read counts as zero, and no rows give a total of zero.
    for (int i = 0; i < linhas.quantidade(); ++i)
        vendido = vendido + zv::rel::valorImpresso(linhas.valor(i, QStringLiteral("Total"))).value_or(zv::Currency());
    // The sum is still passed on, because the difference between sales and returns is worked out
    // from it.
    defineResumoAbc(QRMdRel, vendido, qtd, devolvido, qtdDevolvida);
    if (Elemento* e = QRMdRel.elemento(QStringLiteral("QRLabel11")))
        e->texto = vendido.formata(2);
}

#include "moc_RelABC2.cpp"
