/*
 * Lays out two reports on one form: the detail, with a header per product and a line per document,
 * and the totals, with a line per product and a closing sum. The constructor only places the
 * elements and binds them to column names, so the queries must deliver columns with exactly those
 * names. FormCreate later copies the company name from the inherited heading to the heading of the
 * totals.
 */
#include "fiscal/relatorios/RelEstornoCreditoICMS.h"

#include "frame/session/CasasDecimais.h"
#include "platform/report/Visualizador.h"

using namespace zv::rel;

TFormRelEstornoCreditoICMS::TFormRelEstornoCreditoICMS(QWidget* parent)
    : TFrmMdRel(parent)
    , qryResumo(db())
{
    setObjectName(QStringLiteral("FormRelEstornoCreditoICMS"));
    setWindowTitle(QStringLiteral("Estorno de crédito de ICMS"));
    QRLblTitulo->texto = QStringLiteral("Estorno de crédito de ICMS");
    QRMdRel.imprimeVazio = false;
    // Measured on QRMdRel but used for both layouts. The last columns take what is left of it, so
    // they follow a change in width.
    const double l = QRMdRel.larguraUtil();

    // Detail: a header per product, one line per document.
    Banda& g = QRMdRel.grupo(QStringLiteral("Codigo_Produto")).cabecalho(18);
    g.nome = QStringLiteral("QRGroup1");
    g.texto(0, 1, 16, 5, QStringLiteral("Produto:")).negrito();
    // Prints code and name as one text, such as "15 - Arroz". It starts at 16 and is l - 70 wide,
    // so it ends at l - 54, two units before the NCM label.
    g.calculado(16, 1, l - 70, 5, [](const Registro& r) {
         return QVariant(r.valor(QStringLiteral("Codigo_Produto")).toString() + QStringLiteral(" - ")
                         + r.valor(QStringLiteral("Descricao")).toString());
     }).negrito().comQuebra().chamado(QStringLiteral("QRExprProduto")); // a long name wraps whole
    g.texto(l - 52, 1, 12, 5, QStringLiteral("NCM:")).negrito();
    g.campo(l - 40, 1, 40, 5, QStringLiteral("NCM")).chamado(QStringLiteral("QRDBNcm"));
    g.linha(0, 7, l, 7);
    struct Col { double x, w; const char* titulo; const char* coluna; const char* mascara; };
    // The column table keeps a bare pointer into these bytes, so this variable must outlive the
    // loop below.
    const QByteArray qtd = zv::casas::mascaraQtd(false).toLatin1();
    // Each x is the previous x plus its width (28 + 22 = 50, 50 + 16 = 66), so widening a column
    // means moving those after it. A column with a mask is also right-aligned, heading included.
    const Col cols[] = {{0, 28, "Documento", "Nota", nullptr},              {28, 22, "Emissão", "dtEmissao", nullptr},
                        {50, 16, "CFOP", "CFOP", nullptr},                  {66, 14, "CST", "CST_ICMS", nullptr},
                        {80, 28, "Quantidade", "Quantidade", qtd.constData()},       {108, 28, "Custo", "Preco_custo", "#,##0.00"},
                        {136, 26, "Alíquota", "Aliquota", "0.00"},          {162, l - 162, "Estorno", "ESTORNO", "#,##0.00"}};
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBandDetalhe");
    for (const Col& c : cols) {
        // The headings belong to the product header, under its rule at 7, so they come again with
        // each product. They share x and width with the fields to stay in line.
        Elemento& t = g.texto(c.x, 9, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& e = d.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.coluna)).chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
        if (c.mascara) {
            t.aDireita();
            e.comMascara(QString::fromLatin1(c.mascara)).aDireita();
        }
    }
    // The date gets its mask here because one in the table would also right-align it. The lookup
    // depends on the name given in the loop, "QRDB" plus the column.
    d.elemento(QStringLiteral("QRDBdtEmissao"))->comMascara(QStringLiteral("dd/mm/yyyy"));

    // Totals by product.
    qrResumo.definePapel(Papel::Carta);
    qrResumo.titulo = QStringLiteral("Estorno de crédito de ICMS Totalizado por Produto");
    qrResumo.antesDeImprimir = [] { Visualizador::maximizaTodos(); };
    Banda& h = qrResumo.banda(TipoBanda::CabecalhoPagina, 30);
    h.retangulo(0, 0, l, 22, 0.3);
    // Created blank and kept by pointer, because the company name is filled in only by FormCreate.
    qrlEmpresaResumo = &h.texto(2, 1.5, l - 70, 6.5, QString()).negrito().tamanhoFonte(12).chamado(QStringLiteral("QRLblEmpresa"));
    h.texto(2, 8, 60, 5, QStringLiteral("Vorn - v 2.7 ->")).chamado(QStringLiteral("QRLblPrograma"));
    h.texto(2, 14, l - 4, 7, QStringLiteral("Estorno de crédito de ICMS Totalizado por Produto")).negrito().tamanhoFonte(11)
        .centralizado().chamado(QStringLiteral("QRLblTitulo"));
    h.sistema(l - 62, 1.5, 60, 5, Sistema::Pagina, QStringLiteral("Página: ")).aDireita();
    h.sistema(l - 62, 8, 60, 5, Sistema::DataHora).aDireita();
    // These headings and the detail fields below repeat the same positions (0, 25, 125, 160) and
    // have to be changed together.
    h.texto(0, 24, 25, 5, QStringLiteral("Código")).negrito();
    h.texto(25, 24, 100, 5, QStringLiteral("Descrição")).negrito();
    h.texto(125, 24, 35, 5, QStringLiteral("Quantidade")).negrito().aDireita();
    h.texto(160, 24, l - 160, 5, QStringLiteral("Estorno")).negrito().aDireita();
    Banda& rd = qrResumo.banda(TipoBanda::Detalhe, 5);
    rd.campo(0, 0, 25, 5, QStringLiteral("Codigo_Produto")).chamado(QStringLiteral("QRDBCodigo"));
    rd.campo(25, 0, 100, 5, QStringLiteral("Descricao")).chamado(QStringLiteral("QRDBDescricao"));
    rd.campo(125, 0, 35, 5, QStringLiteral("Quantidade")).comMascara(zv::casas::mascaraQtd(false)).aDireita().chamado(QStringLiteral("QRDBQuantidade"));
    rd.campo(160, 0, l - 160, 5, QStringLiteral("ESTORNO")).comMascara(QStringLiteral("#,##0.00")).aDireita().chamado(QStringLiteral("QRDBEstorno"));
    Banda& rs = qrResumo.banda(TipoBanda::Resumo, 8);
    rs.linha(0, 0.5, l, 0.5);
    rs.texto(0, 1.5, 20, 5, QStringLiteral("Listados:")).negrito();
    // The totals query returns one row per product, so counting rows counts products.
    rs.total(20, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("Codigo_Produto")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
    rs.total(125, 1.5, 35, 5, Agregado::Soma, QStringLiteral("Quantidade")).comMascara(zv::casas::mascaraQtd()).aDireita().negrito()
        .chamado(QStringLiteral("QRExprQuantidade"));
    // Adds the reversals already rounded to cents, so the sum matches the printed lines.
    rs.total(160, 1.5, l - 160, 5, Agregado::Soma, QStringLiteral("ESTORNO")).comMascara(QStringLiteral("#,##0.00")).aDireita().negrito()
        .chamado(QStringLiteral("QRExprEstorno"));
}

void TFormRelEstornoCreditoICMS::FormCreate()
{
    // The base goes first, so that whatever it writes into QRLblEmpresa is there to be copied; an
    // earlier copy would miss it.
    TFrmMdRel::FormCreate();
    qrlEmpresaResumo->texto = QRLblEmpresa->texto;
}

#include "moc_RelEstornoCreditoICMS.cpp"
