/*
 * Lays out the return report: a column header, one detail line for each record and a summary with
 * the count and three totals. The constructor builds the bands before there are any rows; the
 * caller then gives QuickRep1 data under the column names of colunasRelRetorno. The helpers above
 * the constructor work on one record at a time, and the report sums their results.
 */
#include "slips/retorno/RelRetorno.h"

#include "platform/core/Currency.h"
#include "slips/retorno/RetornoBancario.h"

using namespace zv::rel;

namespace {

// Reads an amount by column name, taking a null as zero so that it does not disturb a sum.
zv::Currency valorRetornoDe(const Registro& r, const char* coluna)
{
    const QVariant v = r.valor(QString::fromLatin1(coluna));
    return v.isNull() ? zv::Currency() : zv::Currency::deVariant(v);
}

// What the customer paid: a slip of 100,00 with 2,50 interest gives 102,50. The detail line shows
// this for each record, paid or not.
zv::Currency recebidoRetorno(const Registro& r)
{
    return valorRetornoDe(r, "valorDocumento") + valorRetornoDe(r, "valorJuros");
}

// The same amount for the totals, where a record whose occurrence code is not "06" counts as zero.
zv::Currency recebidoPagoRetorno(const Registro& r)
{
    return zv::boletos::ocorrenciaPaga(r.valor(QStringLiteral("ocorrencia")).toString()) ? recebidoRetorno(r) : zv::Currency();
}

} // namespace

TfrmRelRetorno::TfrmRelRetorno(QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelRetorno"));
    setWindowTitle(QStringLiteral("Retorno Bancário"));
    QuickRep1.titulo = QStringLiteral("Retorno Bancário");
    // Only the column names for now; the rows come later from the caller and must follow the same
    // order.
    QuickRep1.defineDados(Dados(zv::boletos::colunasRelRetorno()));
    QRLabel8->texto = QStringLiteral("Retorno Bancário");
    QRLabel8->visivel = true;

    const double l = QuickRep1.larguraUtil();
    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoColunas, 12);
    QRLblPeriodo = &cab.texto(0, 0, l, 5, QStringLiteral("Período de ")).chamado(QStringLiteral("QRLblPeriodo")).negrito();
    Banda& det = QuickRep1.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("DetailBand1");
    struct Coluna {
        const char* titulo;
        // Null marks the one column that is calculated instead of read from the data.
        const char* coluna;
        double largura;
        int tipo; // 0 text, 1 date, 2 money, 3 text wrapped inside its column (a name, the bank's wording)
    };
    // The amounts as wide as an amount in the millions ("1.234.567,89").
    // The document as wide as a number of fifteen digits.
    const Coluna colunas[] = {{"Cliente", "nomeCliente", 26, 3},        {"Ocorrência", "ocorrencia", 24, 3},
                              {"Nosso Número", "nossoNumero", 21, 0},   {"Documento", "documento", 22, 0},
                              {"Vencimento", "dtVencimento", 15, 1},    {"Ocorrência", "dtOcorrencia", 15, 1},
                              {"Valor Docto", "valorDocumento", 18, 2}, {"Tarifas", "valorDespesaCobranca", 18, 2},
                              {"Mora/Juros", "valorJuros", 18, 2},      {"Recebido", nullptr, 18, 2}};
    // Running left edge: the second column starts at 26, the third at 50, and after the last one x
    // is 195, the full width. The rules and the summary below are placed from that final value, so
    // a changed width moves them too.
    double x = 0;
    for (const Coluna& c : colunas) {
        auto& t = cab.texto(x, 6, c.largura - 1, 4.5, QString::fromUtf8(c.titulo)).negrito().tamanhoFonte(6.5);
        Elemento& e = c.coluna ? det.campo(x, 0, c.largura - 1, 4.5, QString::fromLatin1(c.coluna))
                               : det.calculado(x, 0, c.largura - 1, 4.5, [](const Registro& r) { return recebidoRetorno(r).paraVariant(); });
        e.tamanhoFonte(7);
        if (c.tipo == 3)
            e.comQuebra();
        if (c.tipo == 2) {
            t.aDireita();
            e.comMascara(QStringLiteral("#,##0.00")).aDireita();
        } else if (c.tipo == 1) {
            e.comMascara(QStringLiteral("dd/mm/yyyy"));
        }
        x += c.largura;
    }
    cab.linha(0, 11, x, 11);

    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 24);
    resumo.nome = QStringLiteral("SummaryBand1");
    resumo.linha(0, 0.5, x, 0.5);
    resumo.texto(0, 2, 25, 5, QStringLiteral("Listados ->")).negrito();
    resumo.total(25, 2, 20, 5, Agregado::Contagem, QStringLiteral("nossoNumero")).chamado(QStringLiteral("QRLblListados"));
    // Puts one label and its sum against the right edge: with x at 195 the label starts at 120 and
    // the amount fills 165 to 195.
    auto linhaTotal = [&](double y, const char* rotulo, const char* nome, Calculo c) {
        resumo.texto(x - 75, y, 45, 5, QString::fromUtf8(rotulo)).negrito().aDireita();
        resumo.total(x - 30, y, 30, 5, Agregado::Soma, std::move(c))
            .emMoeda()
            .comMascara(QStringLiteral("#,##0.00"))
            .chamado(QString::fromLatin1(nome))
            .negrito()
            .aDireita();
    };
    linhaTotal(2, "Total Recebido R$", "QRLblTotalRecebido", [](const Registro& r) { return recebidoPagoRetorno(r).paraVariant(); });
    linhaTotal(8, "Total Tarifas R$", "QRLblTotalTarifas",
               [](const Registro& r) { return valorRetornoDe(r, "valorDespesaCobranca").paraVariant(); });
    // Tariffs are taken off for unpaid records too. A paid record of 102,50 and an unpaid one,
    // each with a tariff of 3,00, give 99,50 and -3,00, so the net is 96,50: the received total
    // less the tariff total.
    linhaTotal(14, "Total Líquido R$", "QRLblTotalLiquido",
               [](const Registro& r) { return (recebidoPagoRetorno(r) - valorRetornoDe(r, "valorDespesaCobranca")).paraVariant(); });
}

#include "moc_RelRetorno.cpp"
