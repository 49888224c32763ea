/*
 * Builds the landscape Letter report of receivables and prepares it for printing. The constructor
 * lays out the headings, the detail line and the summary; the later calls add the group bands and
 * adjust texts, columns and visibility of what is already there. Rows enter through
 * abreConsulta(), and the bands read them by column name while they print, so the query must
 * supply the names used here. The grouping is fixed by the first agrupa() call, and
 * QRMdRelBeforePrint() falls back to grouping by debtor if there was none. imprimeCreditoCliente()
 * runs the whole path, from query to preview, for one customer.
 */
#include "receivables/relatorios/RelReceber.h"

#include "platform/db/Relogio.h"
#include "platform/report/Mascara.h"
#include "platform/ui/Mensagens.h"
#include "receivables/relatorios/ConsultaRelReceber.h"

#include <QLocale>

using namespace zv::rel;

namespace {

// Detail columns (mm from the left margin, landscape Letter).
constexpr double xNome = 0, wNome = 48, xLanc = 49, xDoc = 68, xParc = 89, wParc = 12.5, xValor = 102, xSaldo = 122, xData1 = 145,
                 xData2 = 164, xAtraso = 182, xAcres = 194, xDesc = 210, xAmort = 226, wValor = 16;
// The detail band is one text line high (4.5) or two (9 = 2 x 4.5). The observation starts at
// hLinha, so the two values must change together.
constexpr double hLinha = 4.5, hComObs = 9;

// Takes a value already multiplied by 100 and writes it with a decimal comma and no thousands
// separator: 12.5 gives "12,50%".
QString percentual(double v)
{
    return QString::number(v, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')) + QLatin1Char('%');
}

// The locale is named explicitly, so 1234.5 gives "1.234,50" whatever the regional settings of the
// machine.
QString moedaRelatorio(double v)
{
    // "#,##0.00" with the thousands point.
    QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(v, 'f', 2);
}

} // namespace

// Creates everything that does not depend on the grouping. Elements that later code changes are
// either kept in a member or named with chamado(), so that a band can find them again through
// elemento().
TFrmRelReceber::TFrmRelReceber(QWidget* parent)
    : TFrmMdRel(parent)
    , dataBase(zv::db::Relogio::dataExecucao())
{
    setObjectName(QStringLiteral("FrmRelReceber"));
    setWindowTitle(QStringLiteral("Relatório de Contas a Receber"));
    // l serves as the full line width: the subtitle is centred over it, the rules run to it, and
    // the observation column takes what the other columns leave.
    const double l = cartaPaisagem();
    QRMdRel.titulo = QStringLiteral("Relatório de Contas a Receber");
    QRLblTitulo->texto = QStringLiteral("Relatório de Contas a Receber");
    QRMdRel.imprimeVazio = false;

    // Subtitle, period, filter captions and the column headings.
    QRBandCabecalho = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 13);
    QRBandCabecalho->nome = QStringLiteral("QRBandCabecalho");
    QrLblSubT = &QRBandCabecalho->texto(0, 0, l, 5, {}).centralizado().negrito().chamado(QStringLiteral("QrLblSubT"));
    QRLblPeriodo = &QRBandCabecalho->texto(0, 0, 18, 5, QStringLiteral("Período ->")).chamado(QStringLiteral("QRLblPeriodo"));
    QrLblDtInicial = &QRBandCabecalho->texto(19, 0, 18, 5, {}).chamado(QStringLiteral("QrLblDtInicial"));
    QRLblA = &QRBandCabecalho->texto(37, 0, 4, 5, QStringLiteral("á")).centralizado().chamado(QStringLiteral("QRLblA"));
    QrLblDtFinal = &QRBandCabecalho->texto(41, 0, 18, 5, {}).chamado(QStringLiteral("QrLblDtFinal"));
    // Two boxes of 55 mm fill the last 110 mm of the line. They stay empty until a caller gives
    // them a text.
    QRLabel13 = &QRBandCabecalho->texto(l - 110, 0, 55, 5, {}).chamado(QStringLiteral("QRLabel13"));
    QRLabel14 = &QRBandCabecalho->texto(l - 55, 0, 55, 5, {}).aDireita().chamado(QStringLiteral("QRLabel14"));
    // Returns the element so that a heading can be kept in a member and renamed by agrupa();
    // headings that never change are created without a name.
    auto titulo = [&](double x, double w, const QString& t, const char* nome = nullptr, bool direita = false) -> Elemento& {
        Elemento& e = QRBandCabecalho->texto(x, 6.5, w, 5, t).negrito().tamanhoFonte(7.5);
        if (direita)
            e.aDireita();
        if (nome)
            e.chamado(QString::fromLatin1(nome));
        return e;
    };
    // The code and debtor headings share the 48 mm name column: 12 mm for the code, then 35 mm
    // from position 13.
    QRLabel1 = &titulo(xNome, 12, QStringLiteral("Cód"), "QRLabel1");
    QRLblDevedor = &titulo(xNome + 13, wNome - 13, QStringLiteral("Devedor"), "QRLblDevedor");
    titulo(xLanc, 19, QStringLiteral("Lançamento"));
    titulo(xDoc, 24, QStringLiteral("Documento"));
    titulo(xParc, wParc, QStringLiteral("Parc"), nullptr, true);
    // Value and balance are 3 mm wider than the other amounts: 102 + 19 = 121 ends just before the
    // balance at 122, and 122 + 19 = 141 before the first date at 145.
    titulo(xValor, wValor + 3, QStringLiteral("Valor R$"), nullptr, true);
    titulo(xSaldo, wValor + 3, QStringLiteral("Saldo R$"), nullptr, true);
    QRLabel9 = &titulo(xData1, 19, QStringLiteral("Vencimento"), "QRLabel9");
    QRLabel10 = &titulo(xData2, 19, QStringLiteral("Pagamento"), "QRLabel10");
    titulo(xAtraso, 11, QStringLiteral("Atraso"), nullptr, true);
    titulo(xAcres, wValor, QStringLiteral("Acres R$"), nullptr, true);
    titulo(xDesc, wValor, QStringLiteral("Desc R$"), nullptr, true);
    titulo(xAmort, wValor, QStringLiteral("Amort R$"), nullptr, true);
    // Takes the rest of the line after the last amount, which ends at 226 + 16 = 242, with a gap
    // of 0.5 mm.
    QRLblObservacao = &titulo(xAmort + wValor + 0.5, l - xAmort - wValor - 0.5, QStringLiteral("Observação"), "QRLblObservacao");
    QRLblObservacao->tamanhoFonte(7);
    QRBandCabecalho->linha(0, 12.5, l, 12.5);

    // One line per instalment, the observation (or slip number) below.
    QRBand2 = &QRMdRel.banda(TipoBanda::Detalhe, hComObs);
    QRBand2->nome = QStringLiteral("QRBand2");
    // Computed rather than bound to a column, because visualiza_Razao is read as each row prints:
    // a caller may set it at any time before the preview.
    QRLblNome = &QRBand2->calculado(xNome, 0, wNome, hLinha, [this](const Registro& r) {
                        return r.valor(visualiza_Razao ? QStringLiteral("Razao") : QStringLiteral("Nome"));
                    }).chamado(QStringLiteral("QRLblNome"));
    // A long name wraps in its column (two customers differing at the end stay apart) and pushes
    // the observation line down.
    QRLblNome->comQuebra();
    QRLblNome->empurra = true;
    // Launch, document and instalment a size smaller: their longest numbers fit side by side.
    QRBand2->campo(xLanc, 0, 19, hLinha, QStringLiteral("Lançamento")).tamanhoFonte(7).chamado(QStringLiteral("QRDBLancamento"));
    // The width runs up to the instalment column less a small gap: 89 - 68 - 0.5 = 20.5 mm.
    QRBand2->campo(xDoc, 0, xParc - xDoc - 0.5, hLinha, QStringLiteral("Documento")).tamanhoFonte(7).chamado(QStringLiteral("QRDBDocumento"));
    QRBand2->campo(xParc, 0, wParc, hLinha, QStringLiteral("Parcela")).tamanhoFonte(7).aDireita().chamado(QStringLiteral("QRDBParcela"));
    QRBand2->campo(xValor, 0, wValor + 3, hLinha, QStringLiteral("Valor")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBValor"));
    QRBand2->campo(xSaldo, 0, wValor + 3, hLinha, QStringLiteral("Saldo")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBSaldo"));
    // Due and payment date are the starting columns of this pair; agrupa() may point either one at
    // another column. The date mask stays, so whatever column is assigned must hold a date.
    QRExpr7 = &QRBand2->campo(xData1, 0, 19, hLinha, QStringLiteral("dtVencimento")).comMascara(QStringLiteral("dd/mm/yyyy"))
                   .chamado(QStringLiteral("QRExpr7"));
    QRExpr8 = &QRBand2->campo(xData2, 0, 19, hLinha, QStringLiteral("dtPagamento")).comMascara(QStringLiteral("dd/mm/yyyy"))
                   .chamado(QStringLiteral("QRExpr8"));
    // Days late: to the payment date, or to the base date while unpaid; only above 0.
    QRLblDiferenca = &QRBand2->calculado(xAtraso, 0, 11, hLinha, [](const Registro& r) {
                             // Null, zero and negative differences all give an empty text: 5
                             // prints "5", while -3 leaves the cell blank.
                             const QVariant d = r.valor(QStringLiteral("Diferenca"));
                             return (!d.isNull() && d.toInt() > 0) ? QVariant(QString::number(d.toInt())) : QVariant(QString());
                         }).aDireita().chamado(QStringLiteral("QRLblDiferenca"));
    QRBand2->campo(xAcres, 0, wValor, hLinha, QStringLiteral("vlAcrescimo")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBAcrescimo"));
    QRBand2->campo(xDesc, 0, wValor, hLinha, QStringLiteral("vlDesconto")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBDesconto"));
    QRBand2->campo(xAmort, 0, wValor, hLinha, QStringLiteral("vlAmortizado")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRDBAmortizado"));
    // Starts under the launch column, clear of the name column, and runs to the right edge. This
    // calculation is the default, which imprimeObservacao() replaces.
    QRDBObs = &QRBand2->calculado(xLanc, hLinha, l - xLanc, hLinha, [](const Registro& r) {
                      return QStringLiteral("OBS: ") + r.valor(QStringLiteral("dsObservacao")).toString();
                  }).chamado(QStringLiteral("QRDBObs"));
    QRDBObs->tamanhoFonte(7);
    // The observation prints whole, wrapping below the line.
    QRDBObs->comQuebra();
    // A row without observation and slip number takes one line.
    QRBand2->antesDeImprimir = [this](Banda& b, const Registro& r) {
        const bool vazio = r.valor(QStringLiteral("dsObservacao")).toString().trimmed().isEmpty()
                           && r.valor(QStringLiteral("dsBoleto")).toString().trimmed().isEmpty();
        // The same band object prints every row, so visibility and height are set anew each time;
        // otherwise a row with a note that follows a one-line row would lose it. The caller's
        // choice is kept in m_obsLigada because QRDBObs->visivel is overwritten here and could not
        // remember it.
        const bool linha = m_obsLigada && !vazio;
        QRDBObs->visivel = linha;
        b.altura = linha ? hComObs : hLinha;
        return true;
    };

    // The report's totals.
    QRBandResumo = &QRMdRel.banda(TipoBanda::Resumo, 24);
    QRBandResumo->nome = QStringLiteral("QRBandResumo");
    QRBandResumo->linha(0, 0.5, l, 0.5);
    // One entry per figure of the summary: position, printed label, and the element name under
    // which the hook below finds the amount.
    struct Total {
        double x, y;
        const char* rotulo;
        const char* nome;
    };
    const Total totais[] = {{0, 2, "TOTAL VENCIDAS:", "QRLblVencidas"},   {0, 7, "TOTAL A VENCER:", "QRLblAVencer"},
                            {0, 12, "TOTAL A RECEBER:", "QRLblAReceber"}, {95, 2, "TOTAL VALOR:", "QRLblTotValor"},
                            {95, 7, "TOTAL DESCONTO:", "QRLblTotDesconto"}, {95, 12, "TOTAL ACRÉSCIMO:", "QRLblTotAcrescimo"},
                            {168, 2, "TOTAL PARCELAS:", "QRLblTotParcelas"}, {168, 7, "TOTAL AMORTIZADO:", "QRLblTotAmortizado"}};
    // Each label takes 38 mm and its amount the next 28. In the first column that ends at 66,
    // where the share to receive begins; in the third, at 168 + 66 = 234, just before the received
    // share at 236.
    for (const Total& t : totais) {
        // The labels are read as UTF-8 because some have accents ("TOTAL ACRÉSCIMO:"); the element
        // names are plain ASCII.
        Elemento& rotulo = QRBandResumo->texto(t.x, t.y, 38, 5, QString::fromUtf8(t.rotulo)).negrito();
        // The payables print names what is still to pay.
        if (qstrcmp(t.nome, "QRLblAReceber") == 0)
            rotulo.chamado(QStringLiteral("qrlblTotalPagarReceber"));
        QRBandResumo->texto(t.x + 38, t.y, 28, 5, QStringLiteral("0,00")).aDireita().chamado(QString::fromLatin1(t.nome));
    }
    QRBandResumo->texto(66, 12, 20, 5, {}).aDireita().chamado(QStringLiteral("QRLblPercReceber"));
    QRBandResumo->texto(236, 7, 20, 5, {}).aDireita().chamado(QStringLiteral("QRLblPercAmortizado"));
    // The totals are worked out when the summary is about to print, over all rows held by the
    // report, so they do not depend on the grouping.
    QRBandResumo->antesDeImprimir = [this](Banda& b, const Registro&) {
        const Dados& d = QRMdRel.dados();
        // Each total is the sum of the amounts as the lines print them (to the cent).
        const auto linha = [&d](int i, const char* coluna) {
            // A column that yields no amount counts as zero. Adding the printed amounts keeps the
            // total equal to what a reader adds up: three values of 0.334 print as 0,33 each and
            // total 0,99, where the raw sum would print 1,00.
            return zv::rel::valorImpresso(d.valor(i, QString::fromLatin1(coluna))).value_or(zv::Currency());
        };
        zv::Currency vencidasC, aVencerC, totalC, descontoC, acrescimoC, amortizadoC;
        for (int i = 0; i < d.quantidade(); ++i) {
            vencidasC += linha(i, "vlVencido");
            aVencerC += linha(i, "vlAVencer");
            totalC += linha(i, "Valor");
            descontoC += linha(i, "vlDesconto");
            acrescimoC += linha(i, "vlAcrescimo");
            amortizadoC += linha(i, "vlAmortizado");
        }
        // The sums stay in Currency through the loop and become double only here, for formatting
        // and for the division below.
        const double vencidas = vencidasC.paraDouble(), aVencer = aVencerC.paraDouble(), total = totalC.paraDouble(),
                     desconto = descontoC.paraDouble(), acrescimo = acrescimoC.paraDouble(), amortizado = amortizadoC.paraDouble();
        // What the instalments come to after additions and discounts: 1000 + 50 - 20 = 1030.
        const double parcelas = total + acrescimo - desconto;
        // The names are those of the totais table above; a name changed there must be changed here
        // too.
        b.elemento(QStringLiteral("QRLblVencidas"))->texto = moedaRelatorio(vencidas);
        b.elemento(QStringLiteral("QRLblAVencer"))->texto = moedaRelatorio(aVencer);
        // Built from the two figures printed above it, not from the balance column, so that the
        // left column of the summary adds up.
        b.elemento(QStringLiteral("QRLblAReceber"))->texto = moedaRelatorio(vencidas + aVencer);
        b.elemento(QStringLiteral("QRLblTotValor"))->texto = moedaRelatorio(total);
        b.elemento(QStringLiteral("QRLblTotDesconto"))->texto = moedaRelatorio(desconto);
        b.elemento(QStringLiteral("QRLblTotAcrescimo"))->texto = moedaRelatorio(acrescimo);
        b.elemento(QStringLiteral("QRLblTotParcelas"))->texto = moedaRelatorio(parcelas);
        b.elemento(QStringLiteral("QRLblTotAmortizado"))->texto = moedaRelatorio(amortizado);
        // Shares of what is still to receive and of what was received; none of nothing.
        const bool semParcelas = qFuzzyIsNull(parcelas);
        // Both shares divide by the same total and complement each other: 257.50 received out of
        // 1030 prints 25,00% received and 75,00% to receive. A total of zero prints 0,00% for both
        // instead of dividing by zero. If more was received than due, the share to receive is
        // negative.
        b.elemento(QStringLiteral("QRLblPercReceber"))->texto = percentual(semParcelas ? 0 : (1 - amortizado / parcelas) * 100);
        b.elemento(QStringLiteral("QRLblPercAmortizado"))->texto = percentual(semParcelas ? 0 : amortizado / parcelas * 100);
        return true;
    };
}

// The base date goes into the reading of the rows, so dataBase must be set before this call;
// changing it afterwards does not recompute rows already read.
int TFrmRelReceber::abreConsulta(const zv::receber::SqlRelatorio& consulta)
{
    QRMdRel.defineDados(zv::receber::leRelReceber(db(), consulta, dataBase));
    return QRMdRel.dados().quantidade();
}

// Adds the group bands and adapts headings and columns to them. Only the first call has an effect,
// whatever the arguments of a later one, because each grupo() call brings a further group into the
// report.
void TFrmRelReceber::agrupa(int agrupamento, int data)
{
    if (m_agrupamento >= 0)
        return; // the groups of a report are set once
    m_agrupamento = agrupamento;
    static const char* colunasData[] = {"dtVencimento", "dtEmissao", "dtPagamento"};
    // Any other value counts as the due date, which also keeps the index within both three-entry
    // tables.
    const int d = (data >= 0 && data < 3) ? data : 0;
    QString chave, codigo, nome;
    // chave separates the groups and codigo is what the group header prints first; they are the
    // same column in each case. nome is the description beside it and stays empty by salesman and
    // by date, where the header shows only the code or the date.
    switch (agrupamento) {
    case 1: chave = codigo = QStringLiteral("Código"); nome = QStringLiteral("Nome"); break;
    case 2: chave = codigo = QStringLiteral("cdTipo"); nome = QStringLiteral("dsCusto"); break;
    case 3: chave = codigo = QStringLiteral("cdComissao"); break;
    default: chave = codigo = QString::fromLatin1(colunasData[d]); break;
    }
    Grupo& g = QRMdRel.grupo(chave);
    QRGroup1Cabecalho = &g.cabecalho(5.5);
    QRGroup1Cabecalho->nome = QStringLiteral("QRGroup1");
    QrCodigo = &QRGroup1Cabecalho->campo(0, 0.5, 22, 5, codigo).negrito().chamado(QStringLiteral("QrCodigo"));
    if (agrupamento == 0)
        QrCodigo->comMascara(QStringLiteral("dd/mm/yyyy"));
    // nome is captured by value because the function runs during printing, when this local no
    // longer exists. Grouped by debtor, the header follows visualiza_Razao just as the detail line
    // does, so both show the same kind of name.
    QRExpr1 = &QRGroup1Cabecalho->calculado(23, 0.5, 120, 5, [this, nome](const Registro& r) {
                      if (nome.isEmpty())
                          return QVariant();
                      if (nome == QLatin1String("Nome") && visualiza_Razao)
                          return r.valor(QStringLiteral("Razao"));
                      return r.valor(nome);
                  }).negrito().chamado(QStringLiteral("QRExpr1"));
    // The sums on two lines, each beside empty columns, so each is as wide as its figures run.
    QRGroup1Rodape = &g.rodape(11);
    QRGroup1Rodape->nome = QStringLiteral("QRGroup1Rodape");
    QRGroup1Rodape->linha(xValor, 0.3, xAmort + wValor, 0.3);
    QRGroup1Rodape->texto(xLanc, 0.8, 45, 5, QStringLiteral("Total Parcial ->")).negrito();
    // Adds one sum to a footer band, on its first line unless y says otherwise; the due-date
    // footer further down uses it too.
    auto soma = [&](Banda& b, double x, double w, const char* coluna, double y = 0.8) {
        b.total(x, y, w, 5, Agregado::Soma, QString::fromLatin1(coluna)).emMoeda().comMascara(QStringLiteral("#,##0.00"))
            .aDireita().negrito();
    };
    soma(*QRGroup1Rodape, xValor, wValor + 3, "Valor");
    soma(*QRGroup1Rodape, xSaldo, wValor + 3, "Saldo", 5.8);
    soma(*QRGroup1Rodape, xAcres, wValor, "vlAcrescimo");
    soma(*QRGroup1Rodape, xDesc, wValor, "vlDesconto", 5.8);
    soma(*QRGroup1Rodape, xAmort, wValor, "vlAmortizado");

    // Captions and the two date columns.
    QRLblNome->visivel = agrupamento != 1;
    // This heading also stands over the group header, hence the salesman caption in that grouping.
    // Grouped by debtor, the detail name is hidden because the group header already gives it.
    QRLblDevedor->texto = agrupamento == 3 ? QStringLiteral("Vendedor") : QStringLiteral("Devedor");
    QRLabel1->texto = QStringLiteral("Cód.");
    QString c1 = QStringLiteral("dtVencimento"), c2 = QStringLiteral("dtPagamento");
    QString t1 = QStringLiteral("Vencimento"), t2 = QStringLiteral("Pagamento");
    // The date that forms the groups is in the group header, so the lines show the other two: by
    // due date, issue and payment; by payment, issue and due. By issue date the defaults, due and
    // payment, already fit.
    if (agrupamento == 0) {
        static const char* titulos[] = {"Vencimento", "Emissão", "Pagto"};
        // The captions follow the order of colunasData, so one index serves both.
        QRLabel1->texto = QString::fromUtf8(titulos[d]);
        if (d == 0) {
            c1 = QStringLiteral("dtEmissao"); t1 = QStringLiteral("Emissão");
        } else if (d == 2) {
            c1 = QStringLiteral("dtEmissao"); t1 = QStringLiteral("Emissão");
            c2 = QStringLiteral("dtVencimento"); t2 = QStringLiteral("Vencimento");
        }
    }
    // Column and heading change together; setting one alone would print a date under the wrong
    // title.
    QRExpr7->coluna = c1;
    QRExpr8->coluna = c2;
    QRLabel9->texto = t1;
    QRLabel10->texto = t2;

    // By issue date, the instalments of each issue date are also totalled by due date.
    if (agrupamento == 0 && d == 1) {
        // Created after the issue-date group, so it divides that group. It has a footer only: an
        // issue date with instalments due on two days gets two balance lines.
        Grupo& g2 = QRMdRel.grupo(QStringLiteral("dtVencimento"));
        QRGroup2Rodape = &g2.rodape(6);
        QRGroup2Rodape->nome = QStringLiteral("QRGroup2Rodape");
        QRGroup2Rodape->texto(xLanc, 0.8, 45, 5, QStringLiteral("Total por vencimento ->")).negrito();
        soma(*QRGroup2Rodape, xSaldo, wValor + 3, "Saldo");
    } else {
        // Null means that there are no due-date totals. The group members receive their values in
        // this method, so read them only after it has run.
        QRGroup2Rodape = nullptr;
    }
}

void TFrmRelReceber::imprimeObservacao(bool imprime, bool numeroBoleto)
{
    // Kept for the detail band's hook, which decides again for each row; the settings below alone
    // would be overwritten by the first row.
    m_obsLigada = imprime;
    QRLblObservacao->visivel = imprime;
    QRDBObs->visivel = imprime;
    QRBand2->altura = imprime ? hComObs : hLinha;
    QRLblObservacao->texto = numeroBoleto ? QStringLiteral("Núm.Boleto") : QStringLiteral("Observação");
    // The slip number prints bare, without the "OBS: " prefix. The other branch restores the
    // constructor's calculation, so the choice can be switched back before printing.
    if (numeroBoleto)
        QRDBObs->calculo = [](const Registro& r) { return r.valor(QStringLiteral("dsBoleto")); };
    else
        QRDBObs->calculo = [](const Registro& r) {
            return QStringLiteral("OBS: ") + r.valor(QStringLiteral("dsObservacao")).toString();
        };
}

// An invalid date leaves its caption empty, since toString() then returns an empty string.
void TFrmRelReceber::definePeriodo(const QDate& inicial, const QDate& final)
{
    QrLblDtInicial->texto = inicial.toString(QStringLiteral("dd/MM/yyyy"));
    QrLblDtFinal->texto = final.toString(QStringLiteral("dd/MM/yyyy"));
}

void TFrmRelReceber::QRMdRelBeforePrint()
{
    // Without a chosen grouping the report groups by debtor, so the group bands and their captions
    // exist before printing starts.
    if (m_agrupamento < 0)
        agrupa(1, 0);
    // The customer-credit print: the customer's cheques in place of the period.
    if (vTipo == QLatin1String("2")) {
        // The cheques are read at print time, so cdClienteConsulta and dataBase must hold their
        // final values before the preview.
        const zv::receber::ChequesCliente c = zv::receber::chequesCliente(db(), cdClienteConsulta, dataBase);
        QRLblPeriodo->texto = QStringLiteral("Cheques a compensar: R$ ") + moedaRelatorio(c.aCompensar)
                              + QStringLiteral(" Cheques devolvidos: R$ ") + moedaRelatorio(c.devolvidos);
        // The box grows from 18 to 140 mm, over the places of both dates and of the "á" between
        // them. The "á" is hidden here, the dates in preparaCreditoCliente().
        QRLblPeriodo->ret.setWidth(140);
        QRLblA->visivel = false;
    }
}

bool TFrmRelReceber::preparaCreditoCliente(int cdCliente, bool limiteCredito)
{
    // These two members drive QRMdRelBeforePrint(), which shows this customer's cheques in the
    // page header.
    vTipo = QStringLiteral("2");
    cdClienteConsulta = cdCliente;
    const QString titulo = limiteCredito ? QStringLiteral("Relatório de Contas a Receber") : QStringLiteral("Relatório de Créditos");
    QRLblTitulo->texto = titulo;
    QRMdRel.titulo = titulo;
    QrLblDtInicial->visivel = false;
    QrLblDtFinal->visivel = false;
    QRLabel13->texto.clear();
    QRLabel14->texto.clear();
    QrLblSubT->texto = QStringLiteral("<< Em Aberto >>");
    // Must come before the two headings below: agrupa() writes them itself and would put the long
    // captions back.
    agrupa(1, 0);
    QRLabel9->texto = QStringLiteral("Vencto");
    QRLabel10->texto = QStringLiteral("Pgto");
    // The count decides the answer, so a caller can skip the preview when nothing was found.
    return abreConsulta(zv::receber::montaConsultaCreditoCliente(cdCliente, limiteCredito)) > 0;
}

bool TFrmRelReceber::imprimeCreditoCliente(int cdCliente, bool limiteCredito)
{
    // A new report for each print, since the grouping of an existing one cannot be changed.
    TFrmRelReceber rel;
    if (!rel.preparaCreditoCliente(cdCliente, limiteCredito)) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return false;
    }
    rel.Preview();
    return true;
}

#include "moc_RelReceber.cpp"
