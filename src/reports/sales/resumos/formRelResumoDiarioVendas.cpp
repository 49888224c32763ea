/*
 * Lays out the daily sales summary: one detail line per day, with its weekday, date, amounts and
 * piece counts, and a closing band of totals. One table describes the columns and another the
 * totals, and both are turned into elements by a loop. The constructor leaves the period text
 * empty for the caller to fill; the rows must carry the columns named in the tables.
 */
#include "reports/sales/resumos/formRelResumoDiarioVendas.h"

#include "frame/session/CasasDecimais.h"
#include "reports/sales/resumos/ResumoDiario.h"

using namespace zv::rel;

namespace {

// Accepts a date, a date with time, or a text beginning with yyyy-MM-dd, of which the first ten
// characters count. Anything else gives an invalid date. The weekday and the date column both use
// it, so they agree on the day.
QDate diaDe(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate || v.typeId() == QMetaType::QDateTime)
        return v.toDate();
    return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

} // namespace

TfrmRelResumoDiarioVendas::TfrmRelResumoDiarioVendas(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelResumoDiarioVendas"));
    QuickRep1.definePapel(Papel::Carta);
    QRLabel8->texto = QStringLiteral("Resumo diário das vendas");
    QRLabel8->visivel = true;
    const double l = QuickRep1.larguraUtil();

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoColunas, 17);
    // Hidden along with the filter text it introduces; showing one calls for showing the other.
    cab.texto(0, 0, 18, 5, QStringLiteral("Filtros:")).chamado(QStringLiteral("QRLabel2")).visivel = false;
    QrlFiltros = &cab.texto(18, 0, l - 18, 5, QString()).chamado(QStringLiteral("QrlFiltros"));
    QrlFiltros->visivel = false; // the filter goes there but is not printed
    cab.texto(0, 5, 18, 5, QStringLiteral("Período:")).negrito();
    QrlPeriodo = &cab.texto(18, 5, l - 18, 5, QString()).chamado(QStringLiteral("QrlPeriodo"));
    // The table has two special values: a null coluna stands for the weekday, which is calculated,
    // and the mascara "qtd" is a marker, replaced below by the configured quantity mask.
    struct Col { const char* titulo; const char* coluna; double x, w; const char* mascara; };
    const Col cols[] = {
        {"Data", nullptr, 0, 20, nullptr},          {"Data", "DTVENDA", 20, 20, nullptr},
        {"Vendas R$", "VLVENDA", 40, 20, "#,##0.00"}, {"Custo Vendas", "CUSTOVENDA", 60, 20, "#,##0.00"},
        {"Líquido R$", "LIQUIDO", 80, 20, "#,##0.00"}, {"Devolução R$", "VLDEVOLUCAO", 100, 20, "#,##0.00"},
        {"Peças Vendas", "PCVENDA", 120, 18, "qtd"},  {"Peças Devol", "PECASDEVOLUCAO", 138, 18, "qtd"},
        {"Tot Peças", "TOTALPECAS", 156, 18, "qtd"},  {"Total R$", "TOTAL", 174, l - 174, "#,##0.00"},
    };
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand3");
    for (const Col& c : cols) {
        Elemento& t = cab.texto(c.x, 11, c.w, 5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(6.5);
        if (c.mascara)
            t.aDireita();
        // qrlDiaSemana is set only in this branch, so the table must keep its one entry without a
        // column. The heading is already placed by then, and continue skips the field that would
        // need a column name.
        if (!c.coluna) {
            qrlDiaSemana = &d.calculado(c.x, 0, c.w, 4.5, [](const Registro& r) {
                                 return zv::relvendas::diaSemanaResumo(diaDe(r.valor(QStringLiteral("DTVENDA"))));
                             }).chamado(QStringLiteral("qrlDiaSemana"));
            continue;
        }
        Elemento& e = d.campo(c.x, 0, c.w, 4.5, QString::fromLatin1(c.coluna)).chamado(QString::fromLatin1(c.coluna));
        // Amounts use their mask as written and quantities the configured one. The branch without
        // a mask reads DTVENDA whatever the column is, so another unmasked column would print the
        // date as well.
        if (c.mascara)
            e.comMascara(qstrcmp(c.mascara, "qtd") == 0 ? zv::casas::mascaraQtd(false) : QString::fromLatin1(c.mascara)).aDireita();
        else
            e.aoImprimir = [](QString& t, const Registro& r) {
                t = diaDe(r.valor(QStringLiteral("DTVENDA"))).toString(QStringLiteral("dd/MM/yyyy"));
            };
    }
    cab.linha(0, 16.5, l, 16.5);

    // Each total sums the column its lines print (the net and general totals are the "Líquido R$"
    // and "Total R$" columns): the sum of the figures printed above it.
    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 20);
    s.linha(0, 0.5, l, 0.5);
    // Positions form three groups at x = 0, 66 and 132. A label takes 38 and its figure 24, so the
    // first group ends at 62, leaving 4 before the second.
    struct Tot { const char* rotulo; double x, y; const char* coluna; bool dinheiro; };
    const Tot tots[] = {
        {"Total Vendas:", 0, 2, "VLVENDA", true},
        {"Total de Devoluções:", 0, 7, "VLDEVOLUCAO", true},
        {"Total Geral:", 0, 12, "TOTAL", true},
        {"Total Custo (Vendas):", 66, 2, "CUSTOVENDA", true},
        {"Liquido (Vendas - Custo):", 66, 7, "LIQUIDO", true},
        {"Peças Vendidas:", 132, 2, "PCVENDA", false},
        {"Peças Devolvidas:", 132, 7, "PECASDEVOLUCAO", false},
        {"Total de peças:", 132, 12, "TOTALPECAS", false},
    };
    for (const Tot& t : tots) {
        s.texto(t.x, t.y, 38, 5, QString::fromUtf8(t.rotulo)).negrito().tamanhoFonte(7);
        // dinheiro chooses between two decimals and the quantity mask, matching the detail column
        // being summed. The name is the column's with a prefix, as in TotalVLVENDA.
        s.total(t.x + 38, t.y, 24, 5, Agregado::Soma, QString::fromLatin1(t.coluna))
            .comMascara(t.dinheiro ? QStringLiteral("#,##0.00") : zv::casas::mascaraQtd(false))
            .aDireita()
            .chamado(QStringLiteral("Total") + QString::fromLatin1(t.coluna));
    }
}

#include "moc_formRelResumoDiarioVendas.cpp"
