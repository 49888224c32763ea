/*
 * Lays out the printed payments grid and sends it to the printer. The constructor does all the
 * layout from the texts in Conteudo: page heading, column headings, one detail line per row and
 * the totals. Nothing is calculated here, so the texts must arrive formatted. imprime then hands
 * the finished report to the function held by impressaoDireta.
 */
#include "reports/finance/comparativos/RelGrafGrid.h"

#include <QPrinter>

using namespace zv::rel;

// Returns a reference to a function-local static, so assigning to it redirects the printing of
// every instance until it is set back.
std::function<void(Relatorio&)>& TFrmGrafGrid::impressaoDireta()
{
    static std::function<void(Relatorio&)> impressao = [](Relatorio& rel) {
        QPrinter impressora(QPrinter::HighResolution);
        rel.imprime(impressora);
    };
    return impressao;
}

TFrmGrafGrid::TFrmGrafGrid(const Conteudo& c)
{
    QuickRep1.titulo = QStringLiteral("Análise de Pagamentos por Grupo de Centro de Custo");
    QuickRep1.definePapel(Papel::A4);
    QuickRep1.margens = QMarginsF(10, 10, 10, 10);
    QuickRep1.imprimeVazio = true;
    // Read after the paper and margins are set, because the positions below are worked out from
    // this width.
    const double l = QuickRep1.larguraUtil();
    // Code, name, payments, and the three shares.
    const double x[6] = {0, 18, 88, 116, 140, 164};
    // Each column starts where the one before it ends (18 + 70 = 88, 88 + 28 = 116), so x and w
    // must change together. The last column takes what is left after 164.
    const double w[6] = {18, 70, 28, 24, 24, l - 164};

    Banda& cab = QuickRep1.banda(TipoBanda::CabecalhoPagina, 16);
    cab.texto(0, 0, l - 50, 5, c.empresa).negrito().tamanhoFonte(10).chamado(QStringLiteral("QRLblEmpresa"));
    cab.texto(l - 50, 0, 20, 5, QStringLiteral("Página:"));
    cab.sistema(l - 30, 0, 30, 5, Sistema::Pagina).aDireita().chamado(QStringLiteral("QRSysData1"));
    cab.texto(0, 5, 30, 5, QStringLiteral("Vorn - v 1.0 ->")).chamado(QStringLiteral("QRLblPrograma"));
    cab.texto(30, 5, l - 80, 5, QuickRep1.titulo).negrito().tamanhoFonte(10).chamado(QStringLiteral("QRLblTitulo"));
    cab.sistema(l - 50, 5, 50, 5, Sistema::DataHora).aDireita().chamado(QStringLiteral("QRSysData2"));
    cab.linha(0, 15, l, 15);

    const QStringList titulos = {QStringLiteral("Código"),
                                 c.porGrupo ? QStringLiteral("Grupo Centro de Custo") : QStringLiteral("Centro de Custo"),
                                 QStringLiteral("R$ Despesas"), QStringLiteral("% S Despesas"), QStringLiteral("% S Vendas"),
                                 QStringLiteral("% S Recebimento")};
    Banda& colunas = QuickRep1.banda(TipoBanda::CabecalhoColunas, 6);
    for (int j = 0; j < 6; ++j) {
        Elemento& e = colunas.texto(x[j], 0, w[j], 5, titulos[j]).negrito().chamado(QStringLiteral("QRLblColuna%1").arg(j));
        if (j >= 2)
            e.aDireita();
    }

    QStringList nomes;
    for (int j = 0; j < 6; ++j)
        nomes << QStringLiteral("c%1").arg(j);
    Dados dados(nomes);
    for (const QStringList& linha : c.linhas) {
        QVariantList v;
        // value(j) gives an empty text when a line has fewer than six, so a short line prints
        // blank cells instead of reading out of range.
        for (int j = 0; j < 6; ++j)
            v << linha.value(j);
        dados.acrescenta(v);
    }
    QuickRep1.defineDados(dados);
    Banda& detalhe = QuickRep1.banda(TipoBanda::Detalhe, 4.5);
    for (int j = 0; j < 6; ++j) {
        // The names c0 to c5 tie each printed field to its column in the data, so both must use
        // the same list.
        Elemento& e = detalhe.campo(x[j], 0, w[j], 4.5, nomes[j]).chamado(QStringLiteral("QRMemo%1").arg(j));
        if (j >= 2)
            e.aDireita();
        // A group's name runs to 50 characters: it wraps inside its column, the line growing.
        if (j == 1)
            e.comQuebra();
    }

    Banda& resumo = QuickRep1.banda(TipoBanda::Resumo, 8);
    resumo.linha(0, 1, l, 1);
    resumo.texto(0, 2, 88, 5, QStringLiteral(" Totais -->")).negrito().chamado(QStringLiteral("QRLabel7"));
    // The four totals start at the third column: the payments total sits under the amounts, the
    // percentage under its shares, and the sales and receipts amounts under the shares taken of
    // them. The label's width of 88 ends exactly where they begin.
    for (int j = 0; j < 4; ++j)
        resumo.texto(x[j + 2], 2, w[j + 2], 5, c.totais.value(j)).aDireita().negrito().chamado(QStringLiteral("QRLblTotal%1").arg(j));
}

void TFrmGrafGrid::imprime() { impressaoDireta()(QuickRep1); }
