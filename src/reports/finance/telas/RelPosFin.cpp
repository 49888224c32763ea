/*
 * Lays out two printed reports, each wholly in its constructor: rows are turned into a dataset,
 * then bands are added whose fields name the dataset's columns. A name in a field must therefore
 * match one given to Dados. The twelve-month report passes its figures as finished text and adds
 * up the totals itself, while the period report passes numbers and leaves the group and grand
 * totals to the bands.
 */
#include "reports/finance/telas/RelPosFin.h"

using namespace zv::rel;
using namespace zv::relfinanceiro;

namespace {

// Parts of element names, not printed text. They go by column position: the first month column is
// JAN even when the reference month is another. The same part names the heading, the detail field
// (QRLJAN) and the total (QRLTJAN).
const char* const NomesMeses[] = {"JAN", "FEV", "MAR", "ABR", "MAI", "JUN", "JUL", "AGO", "SET1", "OUT", "NOV", "DEZ"};

} // namespace

TFrmRelPosFin::TFrmRelPosFin(const QList<LinhaPosicao>& linhas, const FiltroPosicao& f, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPosFin"));
    const QString titulo = tituloContas(f.contas);
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    const double l = cartaPaisagem();

    // The column order must be the order in which each row is filled below: code, name, M1 to M12,
    // TOTAL.
    QStringList colunas{QStringLiteral("Codigo"), QStringLiteral("Nome")};
    for (int k = 0; k < 12; ++k)
        colunas.append(QStringLiteral("M%1").arg(k + 1));
    colunas.append(QStringLiteral("TOTAL"));
    QList<QVariantList> dados;
    // The cells below carry formatted text, so the month totals are added here from the Currency
    // values, before any formatting.
    std::array<zv::Currency, 12> somas{};
    zv::Currency geral;
    for (const LinhaPosicao& li : linhas) {
        QVariantList v{li.codigo, li.nome};
        for (int k = 0; k < 12; ++k) {
            v.append(li.meses[k].formata(2));
            somas[k] += li.meses[k];
        }
        v.append(li.total().formata(2));
        geral += li.total();
        dados.append(v);
    }
    QRMdRel.defineDados(Dados(colunas, dados));

    // Thirteen figure columns as wide as their largest figures (999.999.999,99 at 7 points shrunk
    // no further than 6); the name wraps in the room left.
    const double xMes = 46, w = (l - xMes) / 13, wCelula = w - 0.6;
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cab.texto(0, 1, 12, 5, QStringLiteral("Cód.")).negrito();
    // 0 and 1 have their own headings; any other value of agrupar counts as the group of cost
    // centres.
    const QString rotulo = f.agrupar == 0 ? QStringLiteral("Fornecedor")
                         : f.agrupar == 1 ? QStringLiteral("Centro de Custo")
                                          : QStringLiteral("Grupo de Centro de Custo");
    cab.texto(13, 1, xMes - 14, 5, rotulo).negrito().chamado(QStringLiteral("QRLblForTip"));
    // Column k is the reference month plus k, across the year's end: a reference in November 2024
    // gives headings from 11/2024 to 10/2025.
    const QDate inicio(f.referencia.year(), f.referencia.month(), 1);
    for (int k = 0; k < 12; ++k)
        cab.texto(xMes + k * w, 1, wCelula, 5, inicio.addMonths(k).toString(QStringLiteral("MM/yyyy")))
            .negrito()
            .aDireita()
            .chamado(QString::fromLatin1(NomesMeses[k]));
    cab.texto(xMes + 12 * w, 1, wCelula, 5, QStringLiteral("TOTAL")).negrito().aDireita();
    cab.linha(0, 6.5, l, 6.5);

    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBand1");
    d.campo(0, 0, 12, 5, QStringLiteral("Codigo")).chamado(QStringLiteral("QRExprCod"));
    // A person's name runs to 40 characters and a group's to 50: it wraps inside its column, the
    // row growing, instead of running under the first month.
    d.campo(13, 0, xMes - 14, 5, QStringLiteral("Nome")).comQuebra().chamado(QStringLiteral("QRExprNome"));
    // M1 to M12 are the dataset's names from above, at the same x as the headings, so both loops
    // must keep the same formula.
    for (int k = 0; k < 12; ++k)
        d.campo(xMes + k * w, 0, wCelula, 5, QStringLiteral("M%1").arg(k + 1)).aDireita().tamanhoFonte(7).chamado(
            QStringLiteral("QRL") + QString::fromLatin1(NomesMeses[k]));
    d.campo(xMes + 12 * w, 0, wCelula, 5, QStringLiteral("TOTAL")).aDireita().tamanhoFonte(7).chamado(QStringLiteral("QRLTOTAL"));

    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 2, xMes - 1, 5, QStringLiteral("Total em R$ por mês:")).negrito();
    // These are fixed texts computed before printing, not band aggregates, and line up with the
    // columns above.
    for (int k = 0; k < 12; ++k)
        s.texto(xMes + k * w, 2, wCelula, 5, somas[k].formata(2)).aDireita().tamanhoFonte(7).chamado(
            QStringLiteral("QRLT") + QString::fromLatin1(NomesMeses[k]));
    s.texto(xMes + 12 * w, 2, wCelula, 5, geral.formata(2)).aDireita().negrito().tamanhoFonte(7).chamado(QStringLiteral("QRLTTOTAL"));
}

// Groups the period's rows by Grupo, with a subtotal in each group's footer and a grand total at
// the end. The rows keep the caller's order; nothing here sorts them.
TFrmRelPosCusto::TFrmRelPosCusto(const QList<LinhaPosicaoPeriodo>& linhas, const QDate& de, const QDate& ate, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPosCusto"));
    const QString titulo = QStringLiteral("Período de ") + de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                           + ate.toString(QStringLiteral("dd/MM/yyyy"));
    setWindowTitle(titulo);
    QRMdRel.titulo = titulo;
    QRLblTitulo->texto = titulo;
    QRLblPrograma->texto = QStringLiteral("Vorn ->");
    QRMdRel.definePapel(Papel::Carta);
    const double l = QRMdRel.larguraUtil();
    QList<QVariantList> dados;
    // The amount goes in as a number, unlike in the twelve-month report, because the masks and the
    // Soma totals work on it.
    for (const LinhaPosicaoPeriodo& li : linhas)
        dados.append({li.grupo, li.cdCentro, li.centro, li.saldo.paraDouble()});
    QRMdRel.defineDados(Dados({QStringLiteral("Grupo"), QStringLiteral("Codigo_Custo"), QStringLiteral("Centro_Custo"),
                               QStringLiteral("Saldo")},
                              dados));
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cab.texto(0, 1, 60, 5, QStringLiteral("Grupo do C. de Custo")).negrito();
    cab.texto(62, 1, 20, 5, QStringLiteral("Código")).negrito();
    cab.texto(84, 1, 80, 5, QStringLiteral("Descrição do Centro de Custo")).negrito();
    cab.texto(l - 34, 1, 34, 5, QStringLiteral("Valor")).negrito().aDireita();
    cab.linha(0, 6.5, l, 6.5);
    Grupo& g = QRMdRel.grupo(QStringLiteral("Grupo"));
    g.cabecalho(6).campo(0, 0.5, 100, 5, QStringLiteral("Grupo")).negrito().chamado(QStringLiteral("QRDBGrupo"));
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.campo(62, 0, 20, 5, QStringLiteral("Codigo_Custo"));
    d.campo(84, 0, 80, 5, QStringLiteral("Centro_Custo"));
    d.campo(l - 34, 0, 34, 5, QStringLiteral("Saldo")).comMascara(QStringLiteral("#,##0.00 ")).aDireita();
    Banda& gr = g.rodape(7);
    gr.texto(84, 1, 60, 5, QStringLiteral("Total parcial por Grupo -->")).negrito();
    // Ten units wider than the Saldo field to make room for the R$, but ending at the same right
    // edge: l - 44 + 44 and l - 34 + 34 are both l.
    gr.total(l - 44, 1, 44, 5, Agregado::Soma, QStringLiteral("Saldo")).comMascara(QStringLiteral("R$ #,##0.00 ")).aDireita().chamado(
        QStringLiteral("QRExprParcial"));
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 8);
    s.linha(0, 0.5, l, 0.5);
    s.texto(84, 2, 60, 5, QStringLiteral("Total geral -->")).negrito();
    s.total(l - 44, 2, 44, 5, Agregado::Soma, QStringLiteral("Saldo")).comMascara(QStringLiteral("R$ #,##0.00 ")).aDireita().chamado(
        QStringLiteral("QRExprGeral"));
}

#include "moc_RelPosFin.cpp"
