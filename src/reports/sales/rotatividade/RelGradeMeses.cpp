/*
 * Builds and fills the twelve month columns shared by the rotation prints. monta must run first,
 * since defineMeses and the colouring hook reach the header labels and cells through the lists it
 * fills.
 */
#include "reports/sales/rotatividade/RelGradeMeses.h"

using namespace zv::rel;

namespace zv::relvendas {

namespace {

// "SET1" is cut to "SET" when printed but stays whole as the element's name.
const char* const NomesMes[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET1", "OUT", "NOV", "DEZ"};
const char* const NomesCelula[] = {"QRLJAN", "QRLFEV", "QRLMAR", "QRLABR", "QRLMAI", "QRLJUN",
                                   "QRLJUL", "QRLAGO", "QRLSET", "QRLOUT", "QRLNOV", "QRLDEZ"};

} // namespace

// Appends to both lists, so it is meant for one call: after a second, the indexes 0 to 11 would
// still reach the first set.
void ColunasMesesRel::monta(Banda& cabecalho, Banda& detalhe, double x, double y, double largura, double altura, double yDetalhe)
{
    for (int k = 0; k < 12; ++k) {
        meses << &cabecalho.texto(x + k * largura, y, largura, 5, QString::fromLatin1(NomesMes[k]).left(3))
                     .negrito().tamanhoFonte(7).aDireita().chamado(QString::fromLatin1(NomesMes[k]));
        celulas << &detalhe.campo(x + k * largura, yDetalhe, largura, altura, QStringLiteral("M%1").arg(k + 1)).tamanhoFonte(7).aDireita()
                        .chamado(QString::fromLatin1(NomesCelula[k]));
    }
}

void ColunasMesesRel::defineMeses(const QStringList& cabecalhos)
{
    // With fewer than twelve captions, the remaining labels keep their month names.
    for (int k = 0; k < 12 && k < cabecalhos.size(); ++k)
        meses[k]->texto = cabecalhos[k];
}

void ColunasMesesRel::destacaNaBanda(Banda& detalhe)
{
    // The hook holds `this`, so the object must stay in place for as long as the band prints.
    detalhe.antesDeImprimir = [this](Banda&, const Registro& r) {
        const int maior = r.valor(QStringLiteral("MAIOR")).toInt(), menor = r.valor(QStringLiteral("MENOR")).toInt();
        // The smallest is tested first, so a cell that is both prints red. A MAIOR of 0 matches no
        // column, as k + 1 starts at 1.
        for (int k = 0; k < 12; ++k)
            celulas[k]->cor = k + 1 == menor ? QColor(Qt::red) : k + 1 == maior ? QColor(Qt::blue) : QColor(Qt::black);
        return true;
    };
}

void legendaDestaques(Banda& cabecalho, double largura, const QString& maior, const QString& menor)
{
    // Offsets count back from the right edge: the blue text ends at largura - 41, just short of
    // the red box at largura - 38.
    Elemento& azul = cabecalho.retangulo(largura - 75, 23, 3, 3, 0.2);
    azul.fundo = Qt::blue;
    cabecalho.texto(largura - 71, 22, 30, 4.5, maior).tamanhoFonte(7).cor = Qt::blue;
    Elemento& vermelho = cabecalho.retangulo(largura - 38, 23, 3, 3, 0.2);
    vermelho.fundo = Qt::red;
    cabecalho.texto(largura - 34, 22, 30, 4.5, menor).tamanhoFonte(7).cor = Qt::red;
}

} // namespace zv::relvendas
