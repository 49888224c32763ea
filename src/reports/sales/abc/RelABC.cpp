/*
 * Lays out the printed product curve and supplies the building blocks that the other curve reports
 * reuse. The constructor places header, detail and summary once; defineCurva then hands over the
 * rows and writes the totals, so it can be called again with new figures. Elements are tied
 * together by name: resumoAbc names its value cells and defineResumoAbc finds them by those names.
 * Row colours are chosen while printing, by the handler that pintaPelaClasse installs on the
 * detail band.
 */
#include "reports/sales/abc/RelABC.h"

#include "frame/session/CasasDecimais.h"
#include "reports/sales/abc/VendasAbc.h"

using namespace zv::rel;

TFrmRelABC::TFrmRelABC(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelABC"));
    setWindowTitle(QStringLiteral("Curva ABC"));
    QRMdRel.definePapel(Papel::Carta);
    const double l = QRMdRel.larguraUtil();
    QRB1->altura = 43;
    QrlFiltro = &QRB1->texto(0, 23, 120, 5, QStringLiteral("Filtro --> Nenhum")).chamado(QStringLiteral("QrlFiltro"));
    QRB1->texto(120, 23, 45, 5, QStringLiteral("Total vendido no período -->")).aDireita().chamado(QStringLiteral("QRLabel16"));
    QrlTotal = &QRB1->texto(165, 23, l - 165, 5, QString()).aDireita().negrito().chamado(QStringLiteral("QrlTotal"));
    QRB1->texto(0, 28, 60, 4, QStringLiteral("# -> Produto com similar")).tamanhoFonte(7).chamado(QStringLiteral("QRLabel17"));

    // The code as wide as the largest code and both quantities as the largest quantity; the
    // reference and the description wrap whole in their columns.
    titulosColunas(*QRB1, 33, {
        {0, 10, "Posição", "", "QRLabel3", false},       {10, 15.5, "Cód.", "", "QRLabel4", false},
        {26, 18, "Referência", "", "QRLabel5", false},   {47, 32, "Descrição", "", "QRLabel6", false},
        {80, 11, "Markup", "em ( % )", "QRLabel7", true}, {92, 18, "Valor", "Vendido R$", "QRLabel8", true},
        {110, 15, "Perc. Sobre", "Total Vend.", "QRLabel9", true}, {125, 19, "Vl. Vendido", "Acumulado", "QRLabel10", true},
        {144, 15, "Percentual", "Acumulado", "QRLabel11", true},   {159, 18.5, "Qantd.", "Vendida", "QRLabel12", true},
        {178, l - 178, "Estoque", "", "QRLabel13", true},
    });
    // Closes the titles: their two lines start at 33 and 37, each 4 high, so they end at 41, above
    // this rule and inside the band height of 43.
    QRB1->linha(0, 42, l, 42);
    // Long names in the filter wrap whole, the header's lines below moving down.
    QRB1->quebraEmpurrando(*QrlFiltro);

    QRBand1 = &QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    QRBand1->nome = QStringLiteral("QRBand1");
    // A mask implies right alignment; `direita` is for right-aligned columns that carry no mask
    // here, such as the shares and running values.
    auto campo = [&](double x, double w, const char* coluna, const char* nome, const QString& mascara = {}, bool direita = false) {
        Elemento& e = QRBand1->campo(x, 0, w, 4.5, QString::fromLatin1(coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e.comMascara(mascara);
        if (direita || !mascara.isEmpty())
            e.aDireita();
    };
    // The positions and widths repeat those of the titles above, so a column has to be moved in
    // both places.
    campo(0, 9, "Posicao", "QrlPosicao", {}, true);
    campo(10, 15.5, "codigo", "QRDBText1");
    campo(26, 18, "dsReferencia", "QRDBText2");
    // This narrow cell fills the gap between reference (ending at 44) and description (starting at
    // 47). It has no title; the "#" note in the header explains it.
    campo(44, 3, "similar", "QrlSimilar");
    campo(47, 32, "nmproduto", "QRDBText3");
    campo(80, 11, "nrMarkup_v", "QRDBText4", "0.00");
    campo(92, 18, "valor", "QRDBText5", "#,##0.00");
    campo(110, 15, "Perc", "QrlPerc", {}, true);
    campo(125, 19, "VlAcumulado", "QrlValorAcumulado", {}, true);
    campo(144, 15, "PercAcumulado", "QrlPercAcumulado", {}, true);
    campo(159, 18.5, "qtd", "QRDBText6", zv::casas::mascaraQtd(false));
    campo(178, l - 178, "nrQtdReal", "QRDBText7", zv::casas::mascaraQtd(false));
    // The longest reference and description wrap inside their columns, the line growing.
    QRBand1->elemento(QStringLiteral("QRDBText2"))->comQuebra();
    QRBand1->elemento(QStringLiteral("QRDBText3"))->comQuebra();
    // The similar mark keeps its own colour whatever the class of the row.
    pintaPelaClasse(*QRBand1, {QStringLiteral("QrlSimilar")});
    QRBand2 = &resumoAbc(QRMdRel, l);
}

void titulosColunas(Banda& b, double y, std::initializer_list<TituloColuna> colunas, double fonte)
{
    for (const TituloColuna& c : colunas) {
        // Only the upper line gets a name, so later code can find and change that one, as
        // TFrmRelABC2 does with QRLabel3. The texts are read as UTF-8 for their accents, the names
        // as Latin-1.
        Elemento& e = b.texto(c.x, y, c.w, 4, QString::fromUtf8(c.cima)).negrito().tamanhoFonte(fonte).chamado(QString::fromLatin1(c.nome));
        Elemento& d = b.texto(c.x, y + 4, c.w, 4, QString::fromUtf8(c.baixo)).negrito().tamanhoFonte(fonte);
        if (c.direita) {
            e.aDireita();
            d.aDireita();
        }
    }
}

void pintaPelaClasse(Banda& detalhe, const QStringList& excecoes)
{
    // The exceptions are captured by value because the handler runs at print time, long after this
    // call has returned. Assigning it replaces a handler set on the band earlier.
    detalhe.antesDeImprimir = [excecoes](Banda& b, const Registro& r) {
        const QColor cor = zv::relvendas::corClasseAbc(zv::relvendas::ClasseAbc(r.valor(QStringLiteral("Classe")).toInt()));
        // The cells are shared by all rows, so the colour is set anew for each row instead of
        // once.
        for (Elemento& e : b.elementos)
            if (!excecoes.contains(e.nome))
                e.cor = cor;
        return true;
    };
}

Banda& resumoAbc(Relatorio& r, double l)
{
    Banda& s = r.banda(TipoBanda::Resumo, 24);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    // A pair takes 85 units: caption 55, value 30. With x = 100 the value starts at 155, which is
    // why the quantity difference below is placed at 155 without a caption.
    auto par = [&](double y, const char* rotulo, const char* nome, double x = 0) {
        s.texto(x, y, 55, 5, QString::fromUtf8(rotulo)).negrito();
        s.texto(x + 55, y, 30, 5, QString()).negrito().aDireita().chamado(QString::fromLatin1(nome));
    };
    par(2, "Total vendido no período (R$):", "QrlTotalVendido");
    par(2, "Quantd vendida:", "QrlQtdVendida", 100);
    par(8, "Total devolvido no período (R$):", "QrlTotalDevolvido");
    par(8, "Quantd devolvida:", "QrlQtdDevolvida", 100);
    par(14, "Diferença", "QrlDiferenca");
    s.texto(155, 14, 30, 5, QString()).negrito().aDireita().chamado(QStringLiteral("QrlDiferencaQtd"));
    return s;
}

void defineResumoAbc(Relatorio& r, zv::Currency vendido, double qtd, zv::Currency devolvido, double qtdDevolvida)
{
    // A name the report does not have is skipped. TFrmRelABC2 depends on this, since it renames
    // the sold total's cell.
    const auto poe = [&r](const char* nome, const QString& texto) {
        if (Elemento* e = r.elemento(QString::fromLatin1(nome)))
            e->texto = texto;
    };
    // The difference of the two figures as printed, to the cent.
    vendido = vendido.arredondaFormatado(2);
    devolvido = devolvido.arredondaFormatado(2);
    poe("QrlTotalVendido", vendido.formata(2));
    poe("QrlQtdVendida", zv::casas::formataQtd(qtd));
    poe("QrlTotalDevolvido", devolvido.formata(2));
    poe("QrlQtdDevolvida", zv::casas::formataQtd(qtdDevolvida));
    // With 10.006 sold and 5.004 returned the page shows 10.01 and 5.00, and the difference 5.01;
    // the unrounded figures would have given 5.00.
    poe("QrlDiferenca", (vendido - devolvido).formata(2));
    poe("QrlDiferencaQtd", zv::casas::formataQtd(qtd - qtdDevolvida));
}

// The same `total` feeds the header and the summary, so both show one figure. It is taken as given
// and not checked against the sum of the rows.
void TFrmRelABC::defineCurva(const Dados& linhas, zv::Currency total, double qtd, zv::Currency devolvido, double qtdDevolvida)
{
    QRMdRel.defineDados(linhas);
    QrlTotal->texto = total.formata(2);
    defineResumoAbc(QRMdRel, total, qtd, devolvido, qtdDevolvida);
}

#include "moc_RelABC.cpp"
