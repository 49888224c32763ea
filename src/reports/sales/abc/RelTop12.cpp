/*
 * Prints the sales positioning grid as blocks of labels, one column per period, instead of as
 * detail rows. The constructor creates empty labels whose names end in or contain the period
 * number, and preenche finds them by those names and copies the grid texts in. Totals are read
 * back from the same texts, so they agree with what is shown. Periods 1 to 12 sit in the title
 * band and 13 to 31 in the summary band, which is hidden outside the days mode.
 */
#include "reports/sales/abc/RelTop12.h"

#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "reports/sales/abc/PosicionamentoVendas.h"

#include <QTableWidget>

using namespace zv::rel;

namespace {

// The two arrays run in parallel, and their order is also that of grid rows 1 to 5: preenche
// writes row l + 1 into the label Linhas[l] plus the period.
const char* const Linhas[] = {"QRV", "QRN", "QRNI", "QRM", "QRVM"};
const char* const Rotulos[] = {"Valor Venda R$", "Nº de Vendas", "Nº de Itens", "Média de Itens ", "Valor Médio"};

// One block of up to 12 periods from `primeiro`, with its captions.
void bloco(Banda& b, int primeiro, int ultimo, double y)
{
    const double x0 = 40, w = 13;
    b.texto(0, y, x0, 4, QStringLiteral("POSICIONAMENTO DAS VENDAS")).negrito().tamanhoFonte(6);
    for (int l = 0; l < 5; ++l)
        b.texto(0, y + 8 + 4 * l, x0, 4, QString::fromUtf8(Rotulos[l])).negrito().tamanhoFonte(6);
    for (int p = primeiro; p <= ultimo; ++p) {
        // The column restarts at the left in each block: period 13 of block 13 to 24 is at 40, and
        // period 24 is at 40 + 11 * 13 = 183, ending at 196.
        const double x = x0 + (p - primeiro) * w;
        b.texto(x, y, w, 4, QString()).aDireita().negrito().tamanhoFonte(6).chamado(QStringLiteral("QR%1").arg(p));
        // The weekday line lies between the header at `y` and the figures, which start at `y` + 8.
        b.texto(x, y + 4, w, 4, QString()).aDireita().tamanhoFonte(5).chamado(QStringLiteral("QR%1DIA").arg(p));
        for (int l = 0; l < 5; ++l)
            b.texto(x, y + 8 + 4 * l, w, 4, QString()).aDireita().tamanhoFonte(6)
                .chamado(QString::fromLatin1(Linhas[l]) + QString::number(p));
    }
}

} // namespace

TFrmrelTop12::TFrmrelTop12(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmrelTop12"));
    setWindowTitle(QStringLiteral("Relatório TOP 12"));
    QRMdRel.definePapel(Papel::Carta);
    // This class adds no detail band and hands over no rows, so printing must not depend on data
    // being there.
    QRMdRel.imprimeVazio = true;
    const double l = QRMdRel.larguraUtil();
    QRBandTitulo = &QRMdRel.banda(TipoBanda::Titulo, 45);
    QRBandTitulo->nome = QStringLiteral("QRBandTitulo");
    QRBandTitulo->texto(0, 1, 18, 5, QStringLiteral("Filtros: ")).negrito();
    QrlFiltros = &QRBandTitulo->texto(18, 1, l - 18, 5, QString()).chamado(QStringLiteral("QrlFiltros"));
    QRLabel19 = &QRBandTitulo->texto(0, 6, l, 5, QString()).chamado(QStringLiteral("QRLabel19"));
    bloco(*QRBandTitulo, 1, 12, 13);
    // Long names in the filters wrap whole, the reference date and the periods moving down.
    QRBandTitulo->quebraEmpurrando(*QrlFiltros);
    QrBandSumary = &QRMdRel.banda(TipoBanda::Resumo, 64);
    QrBandSumary->nome = QStringLiteral("QrBandSumary");
    bloco(*QrBandSumary, 13, 24, 2);
    // A block is 28 high, from the header to the end of its fifth figure. The block at 2 ends at
    // 30 and this one at 62, inside the band's 64.
    bloco(*QrBandSumary, 25, 31, 34);
    Banda& rodape = QRMdRel.banda(TipoBanda::RodapePagina, 12);
    rodape.nome = QStringLiteral("QRBandRodape");
    rodape.linha(0, 0.5, l, 0.5);
    rodape.texto(0, 1.5, 20, 5, QStringLiteral("TOTAIS")).negrito();
    const auto total = [&](double x, const QString& rotulo, const char* nome) {
        rodape.texto(x, 1.5, 30, 5, rotulo).negrito();
        rodape.texto(x, 6, 30, 5, QString()).aDireita().chamado(QString::fromLatin1(nome));
    };
    total(40, QStringLiteral("Valor Venda R$"), "qrlblValorVenda");
    total(90, QStringLiteral("Nº de Vendas"), "qrlblNrVendas");
    total(140, QStringLiteral("Nº de Itens"), "qrlblNrItens");
}

void TFrmrelTop12::preenche(const QTableWidget& grade, bool dias)
{
    // A grid cell that was never filled has no item and reads as empty text.
    const auto celula = [&](int linha, int coluna) {
        const QTableWidgetItem* i = grade.item(linha, coluna);
        return i ? i->text() : QString();
    };
    zv::Currency valor, vendas, itens;
    // Column 0 is skipped and at most 31 periods are copied, the number of label columns. With
    // fewer grid columns the remaining labels are left untouched.
    for (int p = 1; p < grade.columnCount() && p <= 31; ++p) {
        const QString cabecalho = celula(0, p);
        if (Elemento* e = QRMdRel.elemento(QStringLiteral("QR%1").arg(p)))
            e->texto = cabecalho;
        if (Elemento* e = QRMdRel.elemento(QStringLiteral("QR%1DIA").arg(p))) {
            // This matches the days header of cabecalhoTop12, such as "26/05/2023". Month and year
            // headers do not parse and leave the weekday empty.
            const QDate d = QDate::fromString(cabecalho, QStringLiteral("dd/MM/yyyy"));
            e->visivel = dias;
            e->texto = d.isValid() ? DiaSemana(d).toUpper() : QString();
            // The move takes the weekday label's fixed top, so repeating it on a later call
            // changes nothing.
            if (!dias) // the header moves down into the weekday's place
                if (Elemento* h = QRMdRel.elemento(QStringLiteral("QR%1").arg(p)))
                    h->ret.moveTop(e->ret.top());
        }
        for (int l = 0; l < 5; ++l)
            if (Elemento* e = QRMdRel.elemento(QString::fromLatin1(Linhas[l]) + QString::number(p)))
                e->texto = celula(l + 1, p);
        // Only the first three rows are added up; the two averages below them have no meaningful
        // sum.
        valor = valor + zv::Currency::deDouble(zv::relvendas::numeroDaGrade(celula(1, p)));
        vendas = vendas + zv::Currency::deDouble(zv::relvendas::numeroDaGrade(celula(2, p)));
        itens = itens + zv::Currency::deDouble(zv::relvendas::numeroDaGrade(celula(3, p)));
    }
    QrBandSumary->visivel = dias;
    // These names are set in the constructor and looked up without a check, so both places must
    // change together.
    QRMdRel.elemento(QStringLiteral("qrlblValorVenda"))->texto = valor.formata(2);
    QRMdRel.elemento(QStringLiteral("qrlblNrVendas"))->texto = vendas.formata(0);
    QRMdRel.elemento(QStringLiteral("qrlblNrItens"))->texto = itens.formata(0);
}

#include "moc_RelTop12.cpp"
