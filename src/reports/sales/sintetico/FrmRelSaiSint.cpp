/*
 * Lays out a landscape product list and computes the cells that its query does not supply. The
 * constructor places captions, detail cells and totals from one table of column positions, so the
 * three bands line up. Some elements share a position or start hidden, and the calling screen
 * chooses among them before printing. The rows come from ADOQryRelDados, which must have been
 * executed before temLinhas passes them to the report; the computed cells are then worked out row
 * by row while it prints.
 */
#include "reports/sales/sintetico/FrmRelSaiSint.h"

#include "domain/classificacao/NegNcm.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/TipoMovRelatorio.h"
#include "platform/core/Currency.h"
#include "platform/report/Mascara.h"

#include <cmath>

using namespace zv::rel;

TRelSaiSint::TRelSaiSint(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("RelSaiSint"));
    setWindowTitle(QStringLiteral("Relatório Sintético"));
    // Landscape: each column holds its longest value.
    QRMdRel.definePapel(Papel::Carta, true);
    QRMdRel.margens = QMarginsF(10, 2, 5, 15);
    QRMdRel.imprimeVazio = false;

    // The header's frame and texts follow the narrower margins.
    const double l = QRMdRel.larguraUtil();
    // The width l depends on the paper and margins set above, so those must come first. Letter's
    // 279.4 mm less margins of 10 and 5 leaves 264.4.
    QRB1->altura = 40;
    QRShape1->ret.setWidth(l);
    QRLblTitulo->ret.setWidth(l - 4);
    for (Elemento* e : {QRLblPagina, QRSysData1, QRSysData2})
        e->ret.moveLeft(e->ret.left() + (l - 195.9));
    QRLblTitulo1 = &QRB1->texto(2, 22, l - 4, 5, QString()).centralizado().chamado(QStringLiteral("QRLblTitulo1"));
    QrlCliente = &QRB1->texto(2, 27, l - 4, 5, QStringLiteral("Cliente:")).chamado(QStringLiteral("QrlCliente"));

    // Columns (mm): code, reference/NCM, shelf with the PIS and COFINS codes, description, NCM,
    // unit, quantity, average, turnover, purchase price, cost/IPI, value, lines. A ten-digit code,
    // quantities of 12.345.678,375 and amounts in the hundreds of millions on one line; the
    // reference (a size smaller), the shelf, the description and the unit wrap inside their columns.
    struct Coluna { double x, w; };
    // A column must not start before the previous one ends, or their texts overprint: the code
    // ends at 14 and the reference starts at 15. The last column takes what is left of the width,
    // so wider margins shrink it first.
    const Coluna cod{0, 14}, ref{15, 32}, prat{48, 22}, pis{71, 5}, cofins{76, 5}, desc{82, 44}, ncm{127, 14},
        und{141, 10}, qtd{151, 19}, medio{170, 19}, giro{189, 12}, compra{201, 19}, custo{220, 11}, valor{231, 19},
        saidas{250, l - 250};
    const double y = 34;
    // Captions hold accented letters and are read as UTF-8, while the element names are plain
    // ASCII. The address is returned so the members can later change a caption or hide it.
    auto titulo = [&](const Coluna& c, const char* texto, const char* nome, bool direita = false) {
        Elemento& e = QRB1->texto(c.x, y, c.w, 5, QString::fromUtf8(texto)).negrito().tamanhoFonte(7)
                          .chamado(QString::fromLatin1(nome));
        if (direita)
            e.aDireita();
        return &e;
    };
    QRLabel5 = titulo(cod, "Código", "QRLabel5");
    QRLblReferencia = titulo(ref, "Referência", "QRLblReferencia");
    QRLPrateleira = titulo(prat, "Prateleira", "QRLPrateleira");
    // One caption spans the PIS and COFINS columns, 5 + 5 = 10 mm starting at 71.
    QRB1->texto(pis.x, y, pis.w + cofins.w, 5, QStringLiteral("CST")).negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLblCst"));
    QRLabel3 = titulo(desc, "Descrição dos produtros", "QRLabel3");
    QRLabel6 = titulo(ncm, "NCM", "QRLabel6");
    QRLabel9 = titulo(und, "UND", "QRLabel9");
    QRLabel4 = titulo(qtd, "Quantd.", "QRLabel4", true);
    QRLblVl_Medio = titulo(medio, "Vl_Médio", "QRLblVl_Medio", true);
    // Caption and cell are separate elements, so whoever shows this optional column must switch
    // both.
    QRLblVl_Medio->visivel = false;
    QRLabel12 = titulo(giro, "Giro 30", "QRLabel12", true);
    QRLabel12->visivel = false;
    QrlCompra = titulo(compra, "Compra", "QrlCompra", true);
    QRLabel1 = titulo(custo, "Custo", "QRLabel1", true);
    // The cost caption and the next one stand on the same spot, as do their cells below. Showing
    // both pairs at once would print one over the other.
    QRLabel1->visivel = false;
    QRLabel7 = titulo(custo, "IPI (%)", "QRLabel7", true);
    QRLabel7->visivel = false;
    QRLabel8 = titulo(valor, "Valor", "QRLabel8", true);
    QRLabel11 = titulo(saidas, "Saídas", "QRLabel11", true);
    QRB1->linha(0, 39.5, l, 39.5);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    // Passing a mask marks the column as a number: it sets the format and also aligns it to the
    // right. Columns without a mask stay aligned to the left.
    auto campo = [&](const Coluna& c, const char* coluna, const char* nome, const QString& mascara = {}) {
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e.comMascara(mascara).aDireita();
        return &e;
    };
    QRExpr4 = campo(cod, "cdProduto", "QRExpr4");
    QRExpReferencia = campo(ref, "dsReferencia", "QRExpReferencia");
    QRExpReferencia->tamanhoFonte(6).comQuebra();
    // Occupies the same place as the reference, so the caller has to hide one of the two.
    QRExpNCM = campo(ref, "dsMercosul", "QRExpNCM");
    QrExpPrateleira = campo(prat, "dsPrateleira", "QrExpPrateleira");
    QrExpPrateleira->comQuebra();
    QRExpcstPis = campo(pis, "dsPis_CST", "QRExpcstPis");
    QRExpCofins = campo(cofins, "dsCofins_CST", "QRExpCofins");
    QreProduto = campo(desc, "nmProduto", "QreProduto");
    QreProduto->comQuebra();
    // The code is looked up through ncmDoProduto while the line prints, not taken from the query's
    // row.
    qrlNCM = &d.calculado(ncm.x, 0, ncm.w, 4.5, [this](const Registro& r) {
                    return QVariant(ncmDoProduto(r.valor(QStringLiteral("cdProduto")).toInt()));
                }).tamanhoFonte(7).chamado(QStringLiteral("qrlNCM"));
    QRExpr9 = campo(und, "dsUnidade", "QRExpr9");
    QRExpr9->comQuebra();
    QreQtd = campo(qtd, "Quantidade", "QreQtd", zv::casas::mascaraQtd(false));
    // Works from Valor and Quantidade directly, so pointing QRExpr2 at another column does not
    // change the average.
    QREVlMedio = &d.calculado(medio.x, 0, medio.w, 4.5, [](const Registro& r) {
                       return valorMedio(r.valor(QStringLiteral("Valor")), r.valor(QStringLiteral("Quantidade")));
                   }).comMascara(QStringLiteral("#,##0.00")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QREVlMedio"));
    QREVlMedio->visivel = false;
    QrM_Mensal = &d.texto(giro.x, 0, giro.w, 4.5, QStringLiteral("0,00")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QrM_Mensal"));
    QrM_Mensal->visivel = false;
    // The options are read while printing, so the caller may set them after construction. If the
    // condition fails, the cell keeps its fixed text "0,00".
    QrM_Mensal->aoImprimir = [this](QString& t, const Registro& r) {
        if (TipoMovRelatorio == QLatin1String("1") && opcoesSaida.giro)
            t = formata(giroMensal(r.valor(QStringLiteral("Quantidade")).toDouble(), opcoesSaida.inicio, opcoesSaida.fim),
                        QStringLiteral("0.00"));
    };
    QRExpr8 = campo(compra, "vlComp", "QRExpr8", "#,##0.00");
    QrExpr11 = &d.texto(custo.x, 0, custo.w, 4.5, QStringLiteral("Custo")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QrExpr11"));
    QrExpr11->visivel = false;
    // Without `servicos` this cell would print its fixed text "Custo" on each line, so that option
    // and the cell's visibility have to be set together.
    QrExpr11->aoImprimir = [this](QString& t, const Registro& r) {
        if (TipoMovRelatorio == QLatin1String("1") && opcoesSaida.servicos)
            t = formata(r.valor(QStringLiteral("nrCustoAquisicao")), QStringLiteral("0.00"));
    };
    QRExpr6 = campo(custo, "NrIpi", "QRExpr6", "0.00");
    QRExpr6->visivel = false;
    // The column here and the one in the total QRExpr3 must be changed together, or the summary
    // would add up something other than the printed lines.
    QRExpr2 = campo(valor, "Compra", "QRExpr2", "#,##0.00");
    QRExpr12 = campo(saidas, "nrSaidas", "QRExpr12", "0");

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 22, 5, QStringLiteral("Listados --> ")).negrito().chamado(QStringLiteral("QRLabel2"));
    QRExpr7 = &s.total(22, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).comMascara(QStringLiteral("0"))
                   .negrito().chamado(QStringLiteral("QRExpr7"));
    // The quantities' total as the lines print them: every decimal the sum has.
    QRExpr1 = &s.total(qtd.x - 6, 1.5, qtd.w + 6, 5, Agregado::Soma, QStringLiteral("Quantidade"))
                   .comMascara(zv::casas::mascaraQtd(true, 2)).aDireita().negrito().chamado(QStringLiteral("QRExpr1"));
    // Widened to the left because a sum can be longer than a line's value. The right edge stays
    // put: 197 + 23 = 220, the same as 201 + 19 for the column.
    QRExpr10 = &s.total(compra.x - 4, 1.5, compra.w + 4, 5, Agregado::Soma, QStringLiteral("vlComp"))
                    .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExpr10"));
    QRExpr3 = &s.total(valor.x - 4, 1.5, valor.w + 4, 5, Agregado::Soma, QStringLiteral("Compra"))
                   .comMascara(QStringLiteral("#,##0.00")).aDireita().negrito().chamado(QStringLiteral("QRExpr3"));
}

// Both end days count. From the 1st to the 15th of the next 30-day month span, 45 days in all, the
// months are 1.50 and a quantity of 30 gives 20. A single day is 0.03 of a month, so a quantity of
// 3 gives 100.
double TRelSaiSint::giroMensal(double quantidade, const QDate& inicio, const QDate& fim)
{
    const qint64 dias = inicio.daysTo(fim) + 1;
    const double meses = zv::Currency::arredondaCasas(double(dias) / 30.0, 2).paraDouble();
    // The months come to 0 when the end is the day before the start, and the result is then 0
    // instead of a division by zero.
    return meses == 0 ? 0 : quantidade / meses;
}

// A value of 25 over a quantity of 10 gives 2.5. A null, zero or non-finite quantity gives a null
// variant, while a null value counts as 0 and yields an average of 0.
QVariant TRelSaiSint::valorMedio(const QVariant& valor, const QVariant& quantidade)
{
    const double q = quantidade.toDouble();
    if (quantidade.isNull() || q == 0 || !std::isfinite(q))
        return {};
    return valor.toDouble() / q;
}

// More than a test: it also hands the rows to the report, so it has to run before the preview even
// where the answer is not needed.
bool TRelSaiSint::temLinhas()
{
    const Dados dados = Dados::deConsulta(ADOQryRelDados);
    QRMdRel.defineDados(dados);
    return !dados.vazio();
}

QString TRelSaiSint::ncmDoProduto(int cdProduto)
{
    // Each code is looked up once and kept for as long as the form lives. An empty answer is kept
    // too, so a product without an NCM is not asked for again.
    auto it = m_ncm.find(cdProduto);
    if (it == m_ncm.end())
        it = m_ncm.insert(cdProduto, TNegNcm::getNCMProduto(cdProduto));
    return *it;
}

#include "moc_FrmRelSaiSint.cpp"
