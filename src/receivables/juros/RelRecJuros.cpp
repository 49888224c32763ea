#include "receivables/juros/RelRecJuros.h"

using namespace zv::rel;

namespace {

QVariant totalLinhaJuros(const Registro& r)
{
    return r.valor(QStringLiteral("ACRESCIMO")).toDouble() + r.valor(QStringLiteral("VALOR")).toDouble();
}

} // namespace

TFrmRelRecJuros::TFrmRelRecJuros(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRecJuros"));
    setWindowTitle(QStringLiteral("Simulação de cálculo de juros"));
    QRMdRel.titulo = QStringLiteral("Simulação de cálculo de juros");
    QRLblTitulo->texto = QStringLiteral("Simulação de pagamento saldo devedor");

    const double l = QRMdRel.larguraUtil();
    const QString mascara = QStringLiteral("#,##0.00");
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 24);
    QRLblCliente = &cab.texto(0, 1, l, 5, QStringLiteral("Cliente: ")).chamado(QStringLiteral("QRLblCliente"));
    QRLblDataBase = &cab.texto(0, 6, l / 2, 5, QStringLiteral("Data base para vencimento: ")).chamado(QStringLiteral("QRLblDataBase"));
    QRLblJuros = &cab.texto(0, 11, l / 2, 5, QStringLiteral("Taxa de Juros diária (%): ")).chamado(QStringLiteral("QRLblJuros"));
    QRLblMulta = &cab.texto(l / 2, 11, l / 2, 5, QStringLiteral("Multa (%): ")).chamado(QStringLiteral("QRLblMulta"));
    // Columns: document, balance, surcharge, due date, days, total.
    const double x[] = {0, 45, 80, 115, 145, 165};
    const double w[] = {44, 33, 33, 28, 18, l - 165};
    const char* titulos[] = {"Documento", "Valor", "Acréscimo", "Vencimento", "Dias Atraso", "Total"};
    for (int i = 0; i < 6; ++i) {
        Elemento& e = cab.texto(x[i], 18, w[i], 5, QString::fromUtf8(titulos[i])).negrito();
        e.chamado(QStringLiteral("QRLabelCol%1").arg(i));
        if (i != 0 && i != 3)
            e.aDireita();
    }
    cab.linha(0, 23.5, l, 23.5);

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.campo(x[0], 0, w[0], 5, QStringLiteral("DOCUMENTO")).chamado(QStringLiteral("QRDBText1"));
    det.campo(x[1], 0, w[1], 5, QStringLiteral("VALOR")).comMascara(mascara).aDireita().chamado(QStringLiteral("QRDBText2"));
    det.campo(x[2], 0, w[2], 5, QStringLiteral("ACRESCIMO")).comMascara(mascara).aDireita().chamado(QStringLiteral("QRDBText3"));
    det.campo(x[3], 0, w[3], 5, QStringLiteral("VENCIMENTO")).comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRDBText4"));
    det.campo(x[4], 0, w[4], 5, QStringLiteral("ATRASO")).aDireita().chamado(QStringLiteral("QRDBText5"));
    det.calculado(x[5], 0, w[5], 5, totalLinhaJuros).comMascara(mascara).aDireita().chamado(QStringLiteral("QRExpr1"));

    Banda& resumo = QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 0.5, l, 0.5);
    resumo.texto(0, 1.5, w[0], 5, QStringLiteral("Totais --->")).negrito().chamado(QStringLiteral("QRLabelTotais"));
    resumo.total(x[1], 1.5, w[1], 5, Agregado::Soma, QStringLiteral("VALOR")).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QRExprValor"));
    resumo.total(x[2], 1.5, w[2], 5, Agregado::Soma, QStringLiteral("ACRESCIMO")).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QRExprAcrescimo"));
    resumo.total(x[5], 1.5, w[5], 5, Agregado::Soma, totalLinhaJuros).emMoeda().comMascara(mascara).aDireita().negrito()
        .chamado(QStringLiteral("QRExprTotal"));
}

#include "moc_RelRecJuros.cpp"
