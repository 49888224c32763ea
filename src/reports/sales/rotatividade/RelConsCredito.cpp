/*
 * Lays out the printed list of a salesman's credits and debits. The constructor refits the
 * inherited header to the page, then builds headings, row fields and money totals from one table
 * of columns, so the three stay aligned. A hook on the detail band colours the value before each
 * row prints. QRLblvendedor starts empty, for its text to be set before printing.
 */
#include "reports/sales/rotatividade/RelConsCredito.h"

#include "reports/sales/rotatividade/CreditoVendedor.h"

using namespace zv::rel;

TFrmRelConsCred::TFrmRelConsCred(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelConsCred"));
    setWindowTitle(QStringLiteral("Relatório de credito por vendedor "));
    // A4 portrait: the header's frame and texts follow the narrower page.
    const double antes = QRMdRel.larguraUtil();
    QRMdRel.definePapel(Papel::A4);
    const double l = QRMdRel.larguraUtil();
    // l - antes is negative on a narrower page: these elements keep their left edge and lose that
    // width, while the page number and the date fields below keep their width and move left by as
    // much.
    for (Elemento* e : {QRShape1, QRLblEmpresa, QRLblPrograma, QRLblTitulo})
        e->ret.setWidth(e->ret.width() + l - antes);
    for (Elemento* e : {QRLblPagina, QRSysData1, QRSysData2})
        e->ret.moveLeft(e->ret.left() + l - antes);
    QRLblEmpresa->texto = QStringLiteral("nao impresso");
    QRB1->altura = 36;
    QRLblvendedor = &QRB1->texto(2, 23, l - 4, 5, QString()).centralizado().negrito().chamado(QStringLiteral("QRLblvendedor"));

    struct Coluna { const char* titulo; const char* campo; double x, w; bool valor; };
    // The campo names are used for the row fields, the totals and the element names, so they must
    // match the columns of the rows supplied. Status takes what is left of the width after 158.
    const Coluna colunas[] = {
        {"Data", "Data", 0, 24, false},           {"Lançamento", "Lancamento", 24, 30, false},
        {"Valor da Venda", "Valor_venda", 54, 34, true}, {"Desconto", "Desconto", 88, 32, true},
        {"Valor", "Valor", 120, 34, true},        {"Status", "Status", 158, l - 158, false},
    };
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand1");
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 2, 50, 5, QStringLiteral("Total  -->")).negrito();
    for (const Coluna& c : colunas) {
        Elemento& t = QRB1->texto(c.x, 30, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& e = d.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.campo));
        e.nome = QStringLiteral("QRDB") + QString::fromLatin1(c.campo);
        if (!c.valor) {
            if (QLatin1String(c.campo) == QLatin1String("Data"))
                e.aoImprimir = [](QString& texto, const Registro& r) {
                    texto = r.valor(QStringLiteral("Data")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
                };
            // Text columns stay left-aligned and get no total.
            continue;
        }
        t.aDireita();
        e.comMascara(QStringLiteral("#,##0.00")).aDireita().emMoeda();
        s.total(c.x, 2, c.w, 5, Agregado::Soma, QString::fromLatin1(c.campo))
            .comMascara(QStringLiteral("R$ #,##0.00 "))
            .aDireita()
            .emMoeda()
            .chamado(QStringLiteral("QRTotal") + QString::fromLatin1(c.campo));
        // The whole name is compared, so Valor_venda does not match. The pointer must be set in
        // this loop, as it is used right after it and in the colour hook.
        if (QLatin1String(c.campo) == QLatin1String("Valor"))
            QRDBText5 = &e;
    }
    QRDBText5->nome = QStringLiteral("QRDBText5");
    QRB1->linha(0, 35.5, l, 35.5);
    // Each row's value takes the colour of its own kind.
    d.antesDeImprimir = [this](Banda&, const Registro& r) {
        // Both colours are set explicitly because one element serves all rows: a red left from a
        // credit would carry over to the next debit.
        QRDBText5->cor = zv::relvendas::ehCreditoVendedor(r.valor(QStringLiteral("Status")).toString()) ? QColor(Qt::red)
                                                                                                       : QColor(Qt::blue);
        return true;
    };
}

#include "moc_RelConsCredito.cpp"
