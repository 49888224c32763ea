/*
 * Lays out a landscape print with two lines per customer, code and name over twelve month values
 * and a row total, and a summary band with the column totals and the number of customers listed.
 * The constructor places the elements; the caller then supplies the month captions through
 * defineMeses and the column sums through defineTotais. The summary totals are plain texts rather
 * than aggregates of the rows, so they read "0,00" until defineTotais runs.
 */
#include "reports/sales/rotatividade/RelRotatividadeCliente.h"

using namespace zv::rel;

namespace {

// Element names by column position: index k names column k, whichever month defineMeses captions
// there.
const char* const NomesTotal[] = {"QrlTotJan", "QrlTotFev", "QrlTotMar", "QrlTotAbr", "QrlTotMai", "QrlTotJun",
                                  "QrlTotJul", "QrlTotAgo", "QrlTotSet", "QrlTotOut", "QrlTotNov", "QrlTotDez"};

} // namespace

TFrmRelRotatividade::TFrmRelRotatividade(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRotatividade"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade"));
    const double l = cartaPaisagem();
    QRB1->altura = 36;
    // Two lines a customer: the code and the name (wrapping over the page's width), then the twelve
    // months (as wide as their largest figures) and the total.
    const double y1 = 25, y = 30;
    // Measured from the right edge: the total takes the last 20 units and the twelve months end
    // where it starts, so a wider month column moves xMes to the left. The summary band reuses
    // xMes, wMes and xTotal, which keeps its totals under their columns.
    const double wMes = zv::relvendas::ColunasMesesRel::LarguraMinima, xTotal = l - 20, xMes = xTotal - 12 * wMes;
    QRB1->texto(0, y1, 14, 5, QStringLiteral("Cod.")).negrito().tamanhoFonte(7);
    QRB1->texto(14, y1, 100, 5, QStringLiteral("Descricao")).negrito().tamanhoFonte(7);
    QRB1->texto(xTotal, y, l - xTotal, 5, QStringLiteral("TOTAL")).negrito().tamanhoFonte(7).aDireita();
    zv::relvendas::legendaDestaques(*QRB1, l, QStringLiteral("Maior compra"), QStringLiteral("Menor compra"));
    QRB1->linha(0, 35.5, l, 35.5);

    // The height of 9 is two lines of 4.5: code and name at 0, figures at 4.5.
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 9);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 4.5, QStringLiteral("cdPessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRExprCod"));
    // A name longer than the line wraps, the figures' line moving down.
    d.quebraEmpurrando(d.campo(14, 0, l - 14, 4.5, QStringLiteral("nmPessoa")).tamanhoFonte(7).chamado(QStringLiteral("QRExprNome")));
    m_meses.monta(*QRB1, d, xMes, y, wMes, 4.5, 4.5);
    QRLTOTAL = &d.campo(xTotal, 4.5, l - xTotal, 4.5, QStringLiteral("TOTAL")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLTOTAL"));
    m_meses.destacaNaBanda(d);

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 12);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    for (int k = 0; k < 12; ++k)
        totaisMeses << &s.texto(xMes + k * wMes, 1.5, wMes, 4.5, QStringLiteral("0,00")).tamanhoFonte(7).negrito().aDireita()
                            .chamado(QString::fromLatin1(NomesTotal[k]));
    QrlTotGeral = &s.texto(xTotal, 1.5, l - xTotal, 4.5, QStringLiteral("0,00")).tamanhoFonte(7).negrito().aDireita()
                       .chamado(QStringLiteral("QrlTotGeral"));
    s.texto(0, 6.5, 30, 5, QStringLiteral("Listados --> ")).negrito();
    s.total(30, 6.5, 20, 5, Agregado::Contagem, QStringLiteral("cdPessoa")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
}

void TFrmRelRotatividade::defineMeses(const QStringList& cabecalhos)
{
    m_meses.defineMeses(cabecalhos);
}

// Needs one value per month column, in the order of the captions. The grand total is added up from
// these same twelve values, so it agrees with them before formatting.
void TFrmRelRotatividade::defineTotais(const zv::relvendas::ValoresMeses& totais)
{
    double geral = 0;
    for (int k = 0; k < 12; ++k) {
        totaisMeses[k]->texto = zv::relvendas::textoCelula(totais[k]);
        geral += totais[k];
    }
    QrlTotGeral->texto = zv::relvendas::textoCelula(geral);
}

#include "moc_RelRotatividadeCliente.cpp"
