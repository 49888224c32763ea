#include "reports/sales/rotatividade/RelRotat.h"

using namespace zv::rel;

namespace {

const char* const NomesMes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET1", "OUT", "NOV", "DEZ"};
const char* const NomesCelula[] = {"QRLJAN", "QRLFEV", "QRLMAR", "QRLABR", "QRLMAI", "QRLJUN",
                                   "QRLJUL", "QRLAGO", "QRLSET", "QRLOUT", "QRLNOV", "QRLDEZ"};

} // namespace

TFrmRelRotat::TFrmRelRotat(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelRotat"));
    setWindowTitle(QStringLiteral("Relatório de rotatividade"));
    const double l = cartaPaisagem();
    QRB1->altura = 36;
    const double y = 28;
    // Columns (mm): code, description, stock, twelve months, total.
    const double xMes = 92, wMes = 12.5, xTotal = xMes + 12 * wMes;
    QRB1->texto(0, y, 14, 5, QStringLiteral("Cod.")).negrito().tamanhoFonte(7);
    QRB1->texto(14, y, 54, 5, QStringLiteral("Descricao")).negrito().tamanhoFonte(7);
    QRLabel17 = &QRB1->texto(68, y, 22, 5, QStringLiteral("Estoque")).negrito().tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLabel17"));
    for (int k = 0; k < 12; ++k)
        meses << &QRB1->texto(xMes + k * wMes, y, wMes, 5, QString::fromLatin1(NomesMes[k]).left(3))
                      .negrito().tamanhoFonte(7).aDireita().chamado(QString::fromLatin1(NomesMes[k]));
    QRB1->texto(xTotal, y, l - xTotal, 5, QStringLiteral("TOTAL")).negrito().tamanhoFonte(7).aDireita();
    // The legend.
    Elemento& azul = QRB1->retangulo(l - 75, 23, 3, 3, 0.2);
    azul.fundo = Qt::blue;
    QRB1->texto(l - 71, 22, 30, 4.5, QStringLiteral("Mais vendeu")).tamanhoFonte(7).cor = Qt::blue;
    Elemento& vermelho = QRB1->retangulo(l - 38, 23, 3, 3, 0.2);
    vermelho.fundo = Qt::red;
    QRB1->texto(l - 34, 22, 30, 4.5, QStringLiteral("Menos vendeu")).tamanhoFonte(7).cor = Qt::red;
    QRB1->linha(0, 35.5, l, 35.5);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 14, 4.5, QStringLiteral("cdProduto")).tamanhoFonte(7).chamado(QStringLiteral("QRExprCod"));
    d.campo(14, 0, 54, 4.5, QStringLiteral("nmProduto")).tamanhoFonte(7).chamado(QStringLiteral("QRExprNome"));
    QrEstoque = &d.campo(68, 0, 22, 4.5, QStringLiteral("nrqtdreal")).tamanhoFonte(7).aDireita().comMascara(QStringLiteral("#,##0.00"))
                     .chamado(QStringLiteral("QrEstoque"));
    for (int k = 0; k < 12; ++k)
        celulas << &d.campo(xMes + k * wMes, 0, wMes, 4.5, QStringLiteral("M%1").arg(k + 1)).tamanhoFonte(7).aDireita()
                        .chamado(QString::fromLatin1(NomesCelula[k]));
    QRLTOTAL = &d.campo(xTotal, 0, l - xTotal, 4.5, QStringLiteral("TOTAL")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRLTOTAL"));
    // The row's best month blue, then its worst red (a month both prints red).
    d.antesDeImprimir = [this](Banda&, const Registro& r) {
        const int maior = r.valor(QStringLiteral("MAIOR")).toInt(), menor = r.valor(QStringLiteral("MENOR")).toInt();
        for (int k = 0; k < 12; ++k)
            celulas[k]->cor = k + 1 == menor ? QColor(Qt::red) : k + 1 == maior ? QColor(Qt::blue) : QColor(Qt::black);
        return true;
    };

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBand2");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 30, 5, QStringLiteral("Listados --> ")).negrito();
    s.total(30, 1.5, 20, 5, Agregado::Contagem, QStringLiteral("cdProduto")).comMascara(QStringLiteral("0")).chamado(QStringLiteral("QRExprListados"));
}

void TFrmRelRotat::defineMeses(const QStringList& cabecalhos)
{
    for (int k = 0; k < 12 && k < cabecalhos.size(); ++k)
        meses[k]->texto = cabecalhos[k];
}

void TFrmRelRotat::mostraReferencia(bool referencia)
{
    QRLabel17->texto = referencia ? QStringLiteral("Referência") : QStringLiteral("Estoque");
    QrEstoque->coluna = referencia ? QStringLiteral("dsReferencia") : QStringLiteral("nrqtdreal");
    QrEstoque->mascara = referencia ? QString() : QStringLiteral("#,##0.00");
    QrEstoque->alinhamento = referencia ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter;
}
