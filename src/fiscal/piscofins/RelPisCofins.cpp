/*
 * Lays out three printed reports over rows that the caller has already fetched. Each constructor
 * works in the same order: it sets the titles, hands its data set to the report object, then
 * declares the bands with positions and names written by hand. Detail cells read a row by column
 * name, so the columns must keep the names that the queries of ResumoPisCofins give them. Summary
 * figures are worked out in the constructor and placed as fixed texts, not accumulated while the
 * rows print.
 */
#include "fiscal/piscofins/RelPisCofins.h"

using namespace zv::rel;

namespace zv::fiscal {
namespace {

QString valor(zv::Currency v) { return v.formata(2); }
// Used by the CFOP table alone, for its lines and its sum, so the two number styles do not mix
// within one column.
QString valorMilhar(zv::Currency v) { return v.formata(2, true); }

// The calculation is taken by value and moved into the band. The cell is returned by reference so
// that a caller can go on chaining settings, as with the band's own methods.
Elemento& numero(Banda& b, double x, double y, double l, const QString& nome, Calculo c)
{
    return b.calculado(x, y, l, 5, std::move(c)).aDireita().chamado(nome);
}

// The name is copied into a QString that the lambda holds by value, because the calculation
// outlives this call. The cell receives ready two-decimal text, not a number.
Calculo moedaDe(const char* coluna)
{
    const QString c = QString::fromLatin1(coluna);
    return [c](const Registro& r) { return valor(zv::Currency::deVariant(r.valor(c))); };
}

} // namespace

// modoPisCofins decides what the last two columns hold: PIS and COFINS, or the exempt and taxed
// amounts of isentoTributado(). The same flag goes to totaisLista(), so headings, rows and foot
// change together. cancelados affects the totals alone; whichever rows lista holds are all given
// to the report.
TFrmRelPisCofins2::TFrmRelPisCofins2(const Dados& lista, const QString& titulo, bool modoPisCofins, bool cancelados,
                                     const std::optional<TotaisCfop>& cfop, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPisCofins2"));
    setWindowTitle(QStringLiteral("Relatório de Pis Cofins"));
    // The returned width sets the length of the two rules. The columns have fixed positions, and
    // the last one ends at 236 + 22 = 258.
    const double l = cartaPaisagem();
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;
    QRMdRel.defineDados(lista);

    struct Coluna {
        const char* titulo;
        double x, largura;
    };
    // Positions and widths repeat those of the detail cells below by hand: "Tot.Prod" at 103, 20
    // wide, stands over QreTotProdutos at 103, 20 wide. Moving one means moving the other, and the
    // summary cell under it.
    const Coluna colunas[] = {{"Lancto", 0, 20},     {"Data", 21, 18},      {"Emitente / Destinatário", 40, 62},
                              {"Tot.Prod", 103, 20}, {"Fret/Desp", 124, 18}, {"IPI", 143, 17},
                              {"Subst", 161, 17},    {"Tot.Nota", 179, 21}};
    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    cab.nome = QStringLiteral("QRBandCabecalho");
    for (const Coluna& c : colunas) {
        Elemento& e = cab.texto(c.x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        // From "Tot.Prod" at 103 onwards the columns hold amounts, whose headings align right like
        // the numbers under them.
        if (c.x > 100)
            e.aDireita();
    }
    // The space between 200 and 213 is left without a heading for the "Canc" or "Deneg" mark that
    // the detail prints at 201.
    cab.texto(213, 1, 22, 5, modoPisCofins ? QStringLiteral("    Pis") : QStringLiteral("Isento")).negrito().aDireita().chamado(QStringLiteral("QRLabel12"));
    cab.texto(236, 1, 22, 5, modoPisCofins ? QStringLiteral("   Cofins") : QStringLiteral("Tributado")).negrito().aDireita().chamado(QStringLiteral("QRLabel13"));
    cab.linha(0, 6.5, l, 6.5);

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(0, 0, 20, 5, QStringLiteral("LANCAMENTO")).chamado(QStringLiteral("QreDocumento"));
    det.campo(21, 0, 18, 5, QStringLiteral("Emissao")).comMascara(QStringLiteral("dd/MM/yyyy")).chamado(QStringLiteral("QreData"));
    // A corporate name runs up to 100 characters: it wraps and the line grows.
    det.campo(40, 0, 62, 5, QStringLiteral("nmImpresso")).chamado(QStringLiteral("QRLabel18")).comQuebra();
    numero(det, 103, 0, 20, QStringLiteral("QreTotProdutos"), moedaDe("vlvalorProd"));
    numero(det, 124, 0, 18, QStringLiteral("QRExpr8"), [](const Registro& r) {
        zv::Currency v = zv::Currency::deVariant(r.valor(QStringLiteral("vlDesPAcessorias")));
        if (r.valor(QStringLiteral("nrFrete")).toString() != QLatin1String("1"))
            v += zv::Currency::deVariant(r.valor(QStringLiteral("vlFrete")));
        return valor(v);
    });
    numero(det, 143, 0, 17, QStringLiteral("QreIPI"), moedaDe("vlIpi_Nota"));
    numero(det, 161, 0, 17, QStringLiteral("QreSubst"), moedaDe("nrIcmsSub"));
    numero(det, 179, 0, 21, QStringLiteral("QreTotalNota"), moedaDe("Total_Nota"));
    // Cancellation is tested first, so a document that is both cancelled and denied shows "Canc".
    // An empty situation converts to 0 and prints no mark.
    det.calculado(201, 0, 11, 5, [](const Registro& r) -> QVariant {
           if (r.valor(QStringLiteral("dsCancelado")).toString() == QLatin1String("S"))
               return QStringLiteral("Canc");
           if (r.valor(QStringLiteral("nrcod_Sit")).toInt() == 4)
               return QStringLiteral("Deneg");
           return QString();
       }).chamado(QStringLiteral("QRExpr2"));
    // In this mode a cancelled or denied row still prints its own PIS and COFINS, while
    // totaisLista() leaves them out of the foot. In the other mode isentoTributado() already gives
    // zero for such rows.
    if (modoPisCofins) {
        numero(det, 213, 0, 22, QStringLiteral("QrePis"), moedaDe("vlPis"));
        numero(det, 236, 0, 22, QStringLiteral("QreCofins"), moedaDe("vlCofins"));
    } else {
        numero(det, 213, 0, 22, QStringLiteral("QrlIsento"), [](const Registro& r) { return valor(isentoTributado(r).first); });
        numero(det, 236, 0, 22, QStringLiteral("QrlTributado"), [](const Registro& r) { return valor(isentoTributado(r).second); });
    }

    // One pass over the whole list before printing. With modoPisCofins set, t.isento carries the
    // PIS sum and t.tributado the COFINS sum, which is why the same two cells serve both modes and
    // only their captions change.
    const TotaisListaPisCofins t = totaisLista(lista, modoPisCofins, cancelados);
    Banda& res = QRMdRel.banda(TipoBanda::Resumo, 24);
    res.nome = QStringLiteral("QRBand2");
    res.linha(0, 1, l, 1);
    res.texto(0, 3, 24, 5, QStringLiteral("Listados --->")).negrito();
    res.texto(25, 3, 15, 5, QString::number(t.listados)).negrito().chamado(QStringLiteral("QRExprListados"));
    res.texto(103, 3, 20, 5, valor(t.produtos)).aDireita().chamado(QStringLiteral("QrlTotalProdutos"));
    res.texto(124, 3, 18, 5, valor(t.frete)).aDireita().chamado(QStringLiteral("QrlTotalFrete"));
    res.texto(143, 3, 17, 5, valor(t.ipi)).aDireita().chamado(QStringLiteral("QrlTotalIPI"));
    res.texto(161, 3, 17, 5, valor(t.substituicao)).aDireita().chamado(QStringLiteral("QrlTotalSub"));
    res.texto(179, 3, 21, 5, valor(t.nota)).aDireita().chamado(QStringLiteral("QrlTotalNota"));
    res.texto(190, 10, 40, 5, modoPisCofins ? QStringLiteral("Total Pis ---->") : QStringLiteral("Isento")).negrito().chamado(QStringLiteral("QRLabel15"));
    res.texto(236, 10, 22, 5, valor(t.isento)).aDireita().chamado(QStringLiteral("QrlTotIsento"));
    res.texto(190, 16, 40, 5, modoPisCofins ? QStringLiteral("Total Cofins ->") : QStringLiteral("Tributado")).negrito().chamado(QStringLiteral("QRLabel16"));
    res.texto(236, 16, 22, 5, valor(t.tributado)).aDireita().chamado(QStringLiteral("QrlTotTribut"));
    res.texto(0, 10, 40, 5, QStringLiteral("Frete Tributado --->")).negrito();
    res.texto(41, 10, 22, 5, valor(t.freteTributado)).aDireita().chamado(QStringLiteral("QrlFreteTributado"));
    if (!modoPisCofins) {
        res.texto(0, 16, 24, 5, QStringLiteral("Outros -->")).negrito().chamado(QStringLiteral("QRLabel17"));
        res.texto(41, 16, 22, 5, valor(t.outros())).aDireita().chamado(QStringLiteral("QrlOutros"));
    }

    // Without CFOP totals the band is not created at all, so the report ends at the summary above.
    if (cfop) {
        // The rows are the heading, one per CFOP and the sum, 5 high and starting at 2. With three
        // CFOPs the five rows end at 27 and the band is 8 + 5 × 4 = 28 high.
        const double altura = 8 + 5.0 * (cfop->linhas.size() + 1);
        Banda& b = QRMdRel.banda(TipoBanda::Resumo, altura);
        b.nome = QStringLiteral("QRChildBand1");
        // The two lists run in parallel and must grow together: the loop below takes its count
        // from cfops and uses the same index in valores.
        QStringList cfops{QStringLiteral("CFOP")}, valores{QStringLiteral("VALOR")};
        for (const LinhaCfop& c : cfop->linhas) {
            cfops << c.cfop;
            valores << valorMilhar(c.valor);
        }
        cfops << QStringLiteral("Soma");
        valores << valorMilhar(cfop->soma);
        for (int i = 0; i < cfops.size(); ++i) {
            // The name goes to the first line of each column; the following lines get an empty
            // one.
            b.texto(0, 2 + 5.0 * i, 20, 5, cfops[i]).chamado(i == 0 ? QStringLiteral("QRMemo2") : QString());
            b.texto(22, 2 + 5.0 * i, 30, 5, valores[i]).aDireita().chamado(i == 0 ? QStringLiteral("QRMemo1") : QString());
        }
    }
}

// The order here is the order of the printed lines. A CST outside these ten, such as 50, still
// prints in the detail but gets no line in the summary. The list is built on the first call and
// lives on, so the returned reference stays valid.
const QList<std::pair<QString, QString>>& TFrmRelPisCofins3::cstsResumo()
{
    static const QList<std::pair<QString, QString>> l = {
        {QStringLiteral("01"), QStringLiteral("01 - Tributada :")},
        {QStringLiteral("02"), QStringLiteral("02 - Tributada Diferenciada:")},
        {QStringLiteral("03"), QStringLiteral("03 - Tributada por Unidade :")},
        {QStringLiteral("04"), QStringLiteral("04 - Monofásico:")},
        {QStringLiteral("05"), QStringLiteral("05 - Tributada por Substituição :")},
        {QStringLiteral("06"), QStringLiteral("06 - Aliquota Zero:")},
        {QStringLiteral("07"), QStringLiteral("07 - Isento:")},
        {QStringLiteral("08"), QStringLiteral("08 - Sem Incidência:")},
        {QStringLiteral("09"), QStringLiteral("09 - Suspenção:")},
        {QStringLiteral("49"), QStringLiteral("49 - Outras Saídas:")},
    };
    return l;
}

// Expects the columns of agrupadoClassificacao(), one row per combination of type, classification,
// both CSTs and CFOP. One classification can therefore take several rows.
TFrmRelPisCofins3::TFrmRelPisCofins3(const Dados& grupos, const QString& titulo, const QString& filtro, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelPisCofins3"));
    setWindowTitle(QStringLiteral("Relatório de Pis Cofins"));
    const double l = QRMdRel.larguraUtil();
    QRLblTitulo->texto = titulo;
    QRMdRel.imprimeVazio = true;
    QRMdRel.defineDados(grupos);

    Banda& cab = QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    cab.texto(0, 1, l, 5, filtro).chamado(QStringLiteral("QrlFiltro"));
    const char* titulos[] = {"NCM", "Valor", "Situação", "CST_Pis", "CST_Cofins", "CFOP"};
    const double xs[] = {0, 25, 55, 85, 105, 130};
    // titulos and xs are read by the same index and must keep six entries each. Index 1 is
    // "Valor", the one numeric column, hence its greater width and right alignment.
    for (int i = 0; i < 6; ++i) {
        Elemento& e = cab.texto(xs[i], 7, i == 1 ? 25 : 22, 5, QString::fromUtf8(titulos[i])).negrito();
        if (i == 1)
            e.aDireita();
    }
    cab.linha(0, 12.5, l, 12.5);
    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(0, 0, 24, 5, QStringLiteral("dsMERCOSUL"));
    numero(det, 25, 0, 25, QStringLiteral("QreValor"), moedaDe("Valor"));
    det.campo(55, 0, 28, 5, QStringLiteral("TIPO"));
    det.campo(85, 0, 18, 5, QStringLiteral("CST_PIS"));
    det.campo(105, 0, 22, 5, QStringLiteral("CST_COFINS"));
    det.campo(130, 0, 20, 5, QStringLiteral("dsCFOP"));

    // Each CST's total adds its lines as they print, to the cent.
    QHash<QString, zv::Currency> porCst;
    // Rounding comes before adding: two rows of 1,004 print as 1,00 each and total 2,00, where the
    // raw sum 2,008 would print 2,01. The key is trimmed so that a padded CST still meets its
    // entry in cstsResumo().
    for (int i = 0; i < grupos.quantidade(); ++i)
        porCst[grupos.valor(i, QStringLiteral("CST_PIS")).toString().trimmed()] +=
            zv::Currency::deVariant(grupos.valor(i, QStringLiteral("Valor"))).arredondaFormatado(2);
    const auto& csts = cstsResumo();
    // The CST lines start at 16 and take 5 each, so the ten of them end at 66 in a band 70 high.
    // The height follows the list if it grows.
    Banda& res = QRMdRel.banda(TipoBanda::Resumo, 20 + 5.0 * csts.size());
    res.nome = QStringLiteral("QRBand2");
    res.linha(0, 1, l, 1);
    res.texto(0, 3, 24, 5, QStringLiteral("Listados -->")).negrito();
    // Counts the grouped rows, not documents or items.
    res.texto(25, 3, 15, 5, QString::number(grupos.quantidade())).negrito().chamado(QStringLiteral("QRExprListados"));
    res.texto(0, 10, 60, 5, QStringLiteral("Resumo por CST")).negrito();
    for (int i = 0; i < csts.size(); ++i) {
        const double y = 16 + 5.0 * i;
        res.texto(0, y, 60, 5, csts[i].second);
        // The prefix differs in letter case: Qrlbl01 and Qrlbl02, then QRLbl03 onwards. A
        // case-sensitive search by name has to follow that.
        const QString nome = (i < 2 ? QStringLiteral("Qrlbl") : QStringLiteral("QRLbl")) + csts[i].first;
        // A CST with no rows is missing from the hash, and value() then gives a default amount, so
        // its line is printed all the same.
        res.texto(60, y, 25, 5, valor(porCst.value(csts[i].first))).aDireita().chamado(nome);
    }
}

// Sets the sums per CST of csts, outputs on the left and entries on the right, above a box with
// the nine figures of totais. The two parts are independent: the box is not derived from the CST
// lines.
TfrmRelTotalPorCST::TfrmRelTotalPorCST(const Dados& csts, const TotaisPisCofins& totais, const QString& periodo, QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("frmRelTotalPorCST"));
    QRLabel8->texto = QStringLiteral("Resumo Consolidado por CST de PIS e COFINS ") + periodo;
    QRLabel8->visivel = true;
    QuickRep1.imprimeVazio = true;
    // A single dummy row feeds the report, since all the content sits in the summary band and no
    // cell reads column X.
    QuickRep1.defineDados(Dados(QStringList{QStringLiteral("X")}, {QVariantList{1}}));

    QStringList cstSaida{QStringLiteral("CST")}, valorSaida{QStringLiteral("TOTAL R$        ")};
    QStringList cstEntrada{QStringLiteral("CST")}, valorEntrada{QStringLiteral("TOTAL R$        ")};
    zv::Currency somaSaida, somaEntrada;
    for (int i = 0; i < csts.quantidade(); ++i) {
        // Status "C" goes to the outputs and any other value to the entries; resumoCst() returns
        // just "C" and "D".
        const bool saida = csts.valor(i, QStringLiteral("dsStatus")).toString() == QLatin1String("C");
        // The line as it prints, to the cent: "Soma" is the sum of the printed lines.
        const zv::Currency v = zv::Currency::deVariant(csts.valor(i, QStringLiteral("Valor"))).arredondaFormatado(2);
        QStringList& c = saida ? cstSaida : cstEntrada;
        QStringList& vs = saida ? valorSaida : valorEntrada;
        // Each CST adds two entries to both lists of its side, a rule and then the figures, which
        // keeps codes and amounts on the same line when they are printed by index.
        c << QStringLiteral("____________") << csts.valor(i, QStringLiteral("CST")).toString();
        vs << QStringLiteral("________________") << valor(v) + QLatin1Char(' ');
        (saida ? somaSaida : somaEntrada) += v;
    }
    cstSaida << QStringLiteral("____________") << QStringLiteral("Soma");
    valorSaida << QStringLiteral("________________") << valor(somaSaida) + QLatin1Char(' ');
    cstEntrada << QStringLiteral("____________") << QStringLiteral("Soma");
    valorEntrada << QStringLiteral("________________") << valor(somaEntrada) + QLatin1Char(' ');

    // The longer side sets the height. Three output CSTs make 1 + 2 × 3 + 2 = 9 lines and one
    // entry CST makes 5, so 9 is used: the band is 100,5 high and the box starts at 52,5, below
    // the last line, which ends at 48,5.
    const int linhas = int(std::max(cstSaida.size(), cstEntrada.size()));
    Banda& res = QuickRep1.banda(TipoBanda::Resumo, 60 + 4.5 * linhas);
    res.nome = QStringLiteral("QRBandResumo");
    res.texto(0, 2, 60, 5, QStringLiteral("Saídas")).negrito();
    res.texto(100, 2, 60, 5, QStringLiteral("Entradas")).negrito();
    for (int i = 0; i < cstSaida.size(); ++i) {
        res.texto(0, 8 + 4.5 * i, 25, 4.5, cstSaida[i]).chamado(i == 0 ? QStringLiteral("QRMCSTSaida") : QString());
        res.texto(27, 8 + 4.5 * i, 35, 4.5, valorSaida[i]).aDireita().chamado(i == 0 ? QStringLiteral("QRMValorCSTSaida") : QString());
    }
    for (int i = 0; i < cstEntrada.size(); ++i) {
        res.texto(100, 8 + 4.5 * i, 25, 4.5, cstEntrada[i]).chamado(i == 0 ? QStringLiteral("QRMCSTEntadas") : QString());
        res.texto(127, 8 + 4.5 * i, 35, 4.5, valorEntrada[i]).aDireita().chamado(i == 0 ? QStringLiteral("QRMValorCstEnt") : QString());
    }
    const double y0 = 12 + 4.5 * linhas;
    res.retangulo(0, y0, 160, 36);
    res.texto(2, y0 + 1, 80, 5, QStringLiteral("Totais de PIS e COFINS")).negrito();
    const char* colunas[] = {"Saídas", "Entradas", "Saldo"};
    for (int c = 0; c < 3; ++c)
        res.texto(45 + 38.0 * c, y0 + 7, 36, 5, QString::fromUtf8(colunas[c])).negrito().aDireita();
    // One row of the box: the caption, then cell names and amounts in the column order of colunas.
    // Both arrays are read with the same index, so a swap in one alone would put an amount under
    // another cell's name.
    struct Linha {
        const char* rotulo;
        const char* nomes[3];
        zv::Currency v[3];
    };
    const Linha ls[] = {
        {"Total Pis", {"QRLblPisSaidas", "QRLblPisEntradas", "QRLblPisSaldo"}, {totais.pisSaidas, totais.pisEntradas, totais.saldoPis()}},
        {"Total Cofins",
         {"QRLblCofinsSaidas", "QRLblCofinsEnt", "QRLblCofinsSaldo"},
         {totais.cofinsSaidas, totais.cofinsEntradas, totais.saldoCofins()}},
        {"Total ",
         {"QRLblTotalSaidas", "QRLblTotalEntradas", "QRLblTotalSaldo"},
         {totais.totalSaidas(), totais.totalEntradas(), totais.saldoTotal()}},
    };
    // Rows stand 7 apart from y0 + 13, so the third ends at y0 + 32, inside the box of 36.
    for (int i = 0; i < 3; ++i) {
        res.texto(2, y0 + 13 + 7.0 * i, 40, 5, QString::fromUtf8(ls[i].rotulo)).negrito();
        for (int c = 0; c < 3; ++c)
            res.texto(45 + 38.0 * c, y0 + 13 + 7.0 * i, 36, 5, valor(ls[i].v[c])).aDireita().chamado(QString::fromLatin1(ls[i].nomes[c]));
    }
}

} // namespace zv::fiscal

#include "moc_RelPisCofins.cpp"
