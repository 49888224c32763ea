/*
 * Lays out the report of exchanged cheques, grouped by date for deposit, with interest and days
 * computed for each row. Interest is no column of the data: a calculated element derives it from
 * the row's two dates and amount and the monthly rate held by the form, and the partial and
 * general totals then sum that element. The constructor builds all the bands; the caller only sets
 * the title, passes the rows and opens the preview.
 */
#include "cash/relcheques/RelCheque2.h"

#include "cash/relcheques/ConsultaRelCheque.h"
#include "platform/core/Currency.h"
#include "platform/report/Mascara.h"

using namespace zv::rel;

// The two rates serve different ends: the number enters the calculation, while the text is printed
// as given and never parsed here.
TFrmRelCheque2::TFrmRelCheque2(double taxaMensal, const QString& taxaTexto, QWidget* parent)
    : TFrmMdRel(parent)
    , m_taxa(taxaMensal)
{
    setObjectName(QStringLiteral("FrmRelCheque2"));
    setWindowTitle(QStringLiteral("Relação de cheques trocados"));
    QRMdRel.titulo = QStringLiteral("Relação de cheques trocados");
    QRLblTitulo->texto = QStringLiteral("Relação de cheques trocados");
    const double l = QRMdRel.larguraUtil();

    // The interest of a row: computed from the row alone, so every layout (preview, print, export)
    // starts its sums afresh.
    auto juros = [this](const Registro& r) {
        // The calculated elements keep a copy of this lambda, which reads m_taxa through the form,
        // so the form must live as long as the report is being laid out.
        return zv::caixa::jurosTroca(r.valor(QStringLiteral("dtBomPara")).toDate(), r.valor(QStringLiteral("dtCompensacao")).toDate(),
                                     zv::Currency::deVariant(r.valor(QStringLiteral("vlCheque"))).paraDouble(), m_taxa);
    };

    struct Coluna {
        const char* titulo;
        double x, largura;
        bool direita;
    };
    // Headings, detail fields and totals all take their positions from this table, the last two by
    // index. Inserting a column shifts every index after it, so the cols[n] uses below must change
    // with it.
    const Coluna cols[] = {{"Banco", 0, 12, false},      {"Comp.", 13, 10, false},       {"Conta", 24, 22, false},
                           {"Cheque", 47, 18, false},    {"Valor (R$)", 66, 24, true},   {"Juros (R$)", 91, 20, true},
                           {"Dias", 112, 10, true},      {"Data Comp.", 124, 20, false}, {"Cód.", 145, 12, true},
                           {"Cliente", 159, l - 159, false}};
    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    titulos.nome = QStringLiteral("QRBandTitulos");
    titulos.texto(0, 0.5, 30, 5, QStringLiteral("Data da Troca")).negrito();
    QrlTaxaJuros = &titulos.texto(l - 70, 0.5, 70, 5, QStringLiteral("Taxa de Juros: ") + taxaTexto + QStringLiteral("%"))
                        .aDireita()
                        .chamado(QStringLiteral("QrlTaxaJuros"));
    for (const Coluna& c : cols) {
        Elemento& t = titulos.texto(c.x, 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        if (c.direita)
            t.aDireita();
    }
    titulos.linha(0, 12.5, l, 12.5);

    // Relies on the query sorting by dtBomPara first: cheques of one date must arrive together to
    // share one heading and one partial total.
    Grupo& g = QRMdRel.grupo(QStringLiteral("dtBomPara"));
    Banda& cab = g.cabecalho(6);
    cab.nome = QStringLiteral("QRGroup1");
    cab.campo(0, 0.5, 30, 5, QStringLiteral("dtBomPara")).comMascara(QStringLiteral("dd/mm/yyyy")).negrito().chamado(QStringLiteral("QRDBDataTroca"));

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBandDetalhe");
    det.campo(cols[0].x, 0, cols[0].largura, 5, QStringLiteral("cdBanco"));
    det.campo(cols[1].x, 0, cols[1].largura, 5, QStringLiteral("dsComp"));
    det.campo(cols[2].x, 0, cols[2].largura, 5, QStringLiteral("nrConta"));
    det.campo(cols[3].x, 0, cols[3].largura, 5, QStringLiteral("dsCheque")).chamado(QStringLiteral("QRDBCheque"));
    det.campo(cols[4].x, 0, cols[4].largura, 5, QStringLiteral("vlCheque")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBValor"));
    // Shows 0,00 when either date is absent, while the days beside it stay blank.
    QrlJuros = &det.calculado(cols[5].x, 0, cols[5].largura, 5, [juros](const Registro& r) { return QVariant(juros(r).juros); })
                    .comMascara(QStringLiteral("#,##0.00"))
                    .aDireita()
                    .chamado(QStringLiteral("QrlJuros"));
    QrlDias = &det.calculado(cols[6].x, 0, cols[6].largura, 5, [juros](const Registro& r) {
                      const auto j = juros(r);
                      // An absent count prints as an empty text, so a cheque without a clearing
                      // date is not mistaken for one cleared on the same day, which prints 0.
                      return j.dias ? QVariant(QString::number(*j.dias)) : QVariant(QString());
                  })
                   .aDireita()
                   .chamado(QStringLiteral("QrlDias"));
    det.campo(cols[7].x, 0, cols[7].largura, 5, QStringLiteral("dtCompensacao")).comMascara(QStringLiteral("dd/mm/yyyy"));
    det.campo(cols[8].x, 0, cols[8].largura, 5, QStringLiteral("cdPessoa")).aDireita();
    // The customer's name wraps whole; the line grows.
    det.campo(cols[9].x, 0, cols[9].largura, 5, QStringLiteral("nmPessoa")).comQuebra().chamado(QStringLiteral("QRDBnmPessoa"));

    Banda& rod = g.rodape(7);
    rod.nome = QStringLiteral("QRBandParcial");
    rod.texto(0, 1, 50, 5, QStringLiteral("Total parcial --->")).negrito();
    // Starts 16 to the left of the amount column and is 16 wider, which makes room for the "R$"
    // and larger sums. The right edge stays put: 50 + 40 = 90, the same as 66 + 24, so the total
    // lines up under the amounts.
    rod.total(cols[4].x - 16, 1, cols[4].largura + 16, 5, Agregado::Soma, QStringLiteral("vlCheque"))
        .emMoeda()
        .comMascara(QStringLiteral("R$ #,##0.00"))
        .aDireita()
        .chamado(QStringLiteral("QRExprParcial"));
    // The interest totals add the lines as they print (0,17 × 3 is 0,51).
    QrlJurosPArcial = &rod.total(cols[5].x, 1, cols[5].largura, 5, Agregado::Soma, *QrlJuros)
                           .comMascara(QStringLiteral("#,##0.00"))
                           .aDireita()
                           .chamado(QStringLiteral("QrlJurosPArcial"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 9);
    resumo.nome = QStringLiteral("QRBand3");
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 2, 50, 5, QStringLiteral("Total Geral ----->")).negrito();
    // Uses the same widened box as the partial total, so both totals end at the amounts' right
    // edge.
    resumo.total(cols[4].x - 16, 2, cols[4].largura + 16, 5, Agregado::Soma, QStringLiteral("vlCheque"))
        .emMoeda()
        .comMascara(QStringLiteral("R$ #,##0.00"))
        .aDireita()
        .chamado(QStringLiteral("QRExprTotal"));
    // Sums the detail element itself and not the partial totals, so it must be created after
    // QrlJuros has been assigned.
    QrlJurosTotal = &resumo.total(cols[5].x, 2, cols[5].largura, 5, Agregado::Soma, *QrlJuros)
                         .comMascara(QStringLiteral("#,##0.00"))
                         .aDireita()
                         .chamado(QStringLiteral("QrlJurosTotal"));
}

#include "moc_RelCheque2.cpp"
