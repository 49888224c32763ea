/*
 * Lays out the best sellers report: column headings, one detail line per product, and a summary
 * with quantity totals and the value of the stock. A single column table drives headings and
 * detail fields, so both stay aligned. The constructor sets up the whole layout but leaves the
 * filter and period texts empty; the caller supplies them, with the data, before previewing.
 */
#include "reports/sales/resumos/formRelProdutosMaisVendidos.h"

#include "frame/session/CasasDecimais.h"

using namespace zv::rel;

TfrmRelProdutosMaisVendidos::TfrmRelProdutosMaisVendidos(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelProdutosMaisVendidos"));
    QuickRep1.definePapel(Papel::Carta);
    QRLabel8->texto = QStringLiteral("Produtos mais vendidos");
    QRLabel8->visivel = true;
    const double l = QuickRep1.larguraUtil();

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoColunas, 26);
    cab.texto(0, 0, 18, 5, QStringLiteral("Filtros:")).negrito();
    // The address of the band's element is kept so that the caller can fill in its text later.
    QrlFiltros = &cab.texto(18, 0, l - 18, 5, QString()).chamado(QStringLiteral("QrlFiltros"));
    cab.texto(0, 5, 18, 5, QStringLiteral("Período:")).negrito();
    QrlPeriodo = &cab.texto(18, 5, 80, 5, QString()).chamado(QStringLiteral("QrlPeriodo"));
    // Fixed text: nothing in this layout sorts, so the rows must arrive already ordered by VENDA.
    cab.texto(l - 60, 5, 60, 5, QStringLiteral("Ordenado pela coluna Vendas")).aDireita();
    cab.texto(88, 11, 48, 5, QStringLiteral("Entradas")).centralizado().negrito();
    cab.texto(137, 11, l - 137, 5, QStringLiteral("Saídas")).centralizado().negrito();
    // A null mascara marks a column that is not a number. Each column ends about one unit before
    // the next begins (SALDO at 52 with width 16 ends at 68, the price starts at 69), and the last
    // takes what is left of the usable width.
    struct Col { const char* titulo; const char* coluna; double x, w; const char* mascara; };
    // Quantities as wide as 12.345.678,375 and the price as one in the millions; the name wraps.
    const Col cols[] = {
        {"Código", "CODIGO", 0, 13, nullptr},         {"Descrição", "DESCRICAO", 14, 37, nullptr},
        {"Saldo", "SALDO", 52, 16, "0.##"},           {"Preço Venda", "VLVENDA", 69, 18, "#,##0.00"},
        {"Ult. Compra", "ULT_COMPRA", 88, 14, nullptr}, {"Compras", "COMPRAS", 103, 16, "0.##"},
        {"Devolução", "QTDDEVOLUCAO", 120, 16, "0.##"}, {"Ult. Venda", "ULT_VENDA", 137, 14, nullptr},
        {"Transf.", "QTDTRANSFERENCIAS", 152, 16, "0.##"}, {"Vendas", "VENDA", 169, l - 169, "0.##"},
    };
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand3");
    for (const Col& c : cols) {
        Elemento& t = cab.texto(c.x, 17, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(6.5);
        // The field is named after its column and shares x and width with its heading, so moving a
        // column means editing just its table entry.
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).tamanhoFonte(7).chamado(QString::fromLatin1(c.coluna));
        // A long name wraps and its line grows, so it prints whole.
        if (qstrcmp(c.coluna, "DESCRICAO") == 0)
            e.comQuebra();
        // Numbers are aligned right, heading and field alike, so the digits line up under the
        // title.
        if (c.mascara) {
            t.aDireita();
            // Quantities ("0.##") as quantities print: every decimal they have, at least the configured ones.
            const QString mascara = QString::fromLatin1(c.mascara);
            e.comMascara(mascara == QLatin1String("0.##") ? zv::casas::mascaraQtd(false) : mascara).aDireita();
        } else if (c.coluna[0] == 'U') {
            // Among the unmasked columns, a first letter U picks out the two dates, ULT_COMPRA and
            // ULT_VENDA. A new text column beginning with U would be printed as a date too.
            e.aoImprimir = [col = QString::fromLatin1(c.coluna)](QString& texto, const Registro& r) {
                const QVariant v = r.valor(col);
                // The value may come as a date or as text; of a text the first ten characters are
                // read as yyyy-MM-dd, ignoring a time after them. A null or unreadable value gives
                // an invalid date, which prints as blank.
                const QDate dia = (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
                                      ? v.toDate() : QDate::fromString(v.toString().left(10), Qt::ISODate);
                texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
            };
        }
    }
    cab.linha(0, 25.5, l, 25.5);

    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 26);
    s.retangulo(0, 2, 90, 22);
    const char* const qtds[][2] = {{"Compras Qtd", "COMPRAS"}, {"Devoluções Qtd", "QTDDEVOLUCAO"}, {"Vendas Qtd", "VENDA"},
                                   {"Transferências Qtd", "QTDTRANSFERENCIAS"}};
    // Four lines of 5 from y = 3 start at 3, 8, 13 and 18 and end at 23, inside the box that ends
    // at 24. A fifth would need a taller box and band.
    double y = 3;
    for (const auto& q : qtds) {
        s.texto(2, y, 50, 5, QString::fromUtf8(q[0])).negrito();
        // At the quantity decimals the lines print (12,375 + 0,129 is 12,504, not 12,5).
        s.total(52, y, 36, 5, Agregado::Soma, QString::fromLatin1(q[1])).comMascara(zv::casas::mascaraQtd(false)).aDireita()
            .chamado(QStringLiteral("QRTotal") + QString::fromLatin1(q[1]));
        y += 5;
    }
    s.retangulo(100, 2, l - 100, 22);
    s.texto(102, 3, l - 104, 5, QStringLiteral("Valor Atual de Estoque")).centralizado().negrito();
    // Returns a function that multiplies a row's stock by the given column, so the total adds
    // products line by line: 3 in stock at 10.50 adds 31.50. A null on either side counts as zero,
    // and a negative stock subtracts.
    const auto produto = [](const char* a) {
        return [col = QString::fromLatin1(a)](const Registro& r) {
            return r.valor(QStringLiteral("SALDO")).toDouble() * r.valor(col).toDouble();
        };
    };
    s.texto(102, 8, 50, 5, QStringLiteral("Saldo em Estoque")).negrito();
    s.total(152, 8, l - 154, 5, Agregado::Soma, QStringLiteral("SALDO")).comMascara(zv::casas::mascaraQtd(true, 2)).aDireita();
    s.texto(102, 13, 50, 5, QStringLiteral("Valor de Compra R$")).negrito();
    // CUSTO_AQUISICAO is not printed as a column, yet the data must include it for this total.
    s.total(152, 13, l - 154, 5, Agregado::Soma, produto("CUSTO_AQUISICAO")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    s.texto(102, 18, 50, 5, QStringLiteral("Valor de Venda R$")).negrito();
    s.total(152, 18, l - 154, 5, Agregado::Soma, produto("VLVENDA")).comMascara(QStringLiteral("#,##0.00")).aDireita();
}

#include "moc_formRelProdutosMaisVendidos.cpp"
