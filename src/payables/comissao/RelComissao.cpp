/*
 * Lays out the commission report as a heading band, a band for each row and a closing band with
 * totals, and lets callers adapt it before the preview by hiding elements, redirecting the
 * percentage or grouping by salesperson. While rows print, their values build up a running sum,
 * from which the closing band works out the supervisor and assistant shares. That sum must be
 * cleared before each print and be complete when the closing band runs.
 */
#include "payables/comissao/RelComissao.h"

#include "platform/report/Mascara.h"

using namespace zv::rel;

namespace {

// A column of the row, null when the query has no such column.
QVariant colunaOpcional(const Registro& r, const QString& nome)
{
    // A negative index means the column is missing, and a record without a data set is treated
    // alike, so one report form can serve queries with different columns.
    return r.dados() && r.dados()->coluna(nome) >= 0 ? r.valor(nome) : QVariant();
}

double numero(const QVariant& v)
{
    // Null counts as zero, and so does text that cannot be converted, which keeps the percentage
    // calculation free of special cases.
    return v.isNull() ? 0.0 : v.toDouble();
}

} // namespace

TFrmRelComissao::TFrmRelComissao(QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmRelComissao"));
    setWindowTitle(QStringLiteral("Relatório de Comissões"));
    QRMdRel.titulo = QStringLiteral("Relatório de Comissões");
    QRLblTitulo->texto = QStringLiteral("Relatório de Comissões");
    const double l = QRMdRel.larguraUtil();

    // Headings and row fields take their position from the same table by index, so moving a column
    // here moves both. Inserting one shifts the fixed indexes used below, such as cols[6] for the
    // value and cols[9] for the observation.
    struct Coluna {
        const char* nome;
        const char* titulo;
        double x, largura;
        Qt::Alignment alinhamento;
    };
    const Qt::Alignment esq = Qt::AlignLeft | Qt::AlignVCenter, dir = Qt::AlignRight | Qt::AlignVCenter,
                        centro = Qt::AlignHCenter | Qt::AlignVCenter;
    // The code as wide as the largest code, the amounts as an amount in the hundreds of millions;
    // the observation on a line of its own under the row, across the page from the name.
    const Coluna cols[] = {{"QRLabel1", "Cód", 0, 17, esq},          {"QRLabel2", "Nome", 18, 37, esq},
                           {"QRLabel3", "Emissão", 56, 17, esq},     {"QRLabel4", "Documento", 74, 19, esq},
                           {"QRLabel7", "Vencimento", 94, 18, esq},  {"QRLabel8", "Receb.", 113, 17, esq},
                           {"QRLabel5", "Valor R$", 131, 23, dir},   {"QRLabel6", "%", 155, 11, centro},
                           {"QRLabel9", "Com. R$", 167, l - 167, dir}, {"QRExpr10", "OBS", 18, l - 18, esq}};

    Banda& titulos = QRMdRel.banda(TipoBanda::CabecalhoColunas, 17);
    titulos.nome = QStringLiteral("QRBandTitulos");
    QrlDados = &titulos.texto(0, 0.5, l, 5, QString()).negrito().chamado(QStringLiteral("QrlDados"));
    // The observation's caption goes on a second line at 11.5, the others at 7. It is recognised
    // by its address, so the loop must bind by reference; with a copy the comparison would never
    // match.
    for (const Coluna& c : cols)
        titulos.texto(c.x, &c == &cols[9] ? 11.5 : 7, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().alinhado(c.alinhamento)
            .chamado(QString::fromLatin1(c.nome));
    titulos.linha(0, 16.5, l, 16.5);
    QRLabel7 = titulos.elemento(QStringLiteral("QRLabel7"));
    QRLabel8 = titulos.elemento(QStringLiteral("QRLabel8"));
    QRExpr10 = titulos.elemento(QStringLiteral("QRExpr10"));

    Banda& det = QRMdRel.banda(TipoBanda::Detalhe, 4.5);
    det.nome = QStringLiteral("QRBand1");
    det.campo(cols[0].x, 0, cols[0].largura, 4.5, QString::fromUtf8("Código")).chamado(QStringLiteral("QRDBText1"));
    det.quebraEmpurrando(det.campo(cols[1].x, 0, cols[1].largura, 4.5, QStringLiteral("Nome")).chamado(QStringLiteral("QRDBText2")));
    det.campo(cols[2].x, 0, cols[2].largura, 4.5, QStringLiteral("dtdata")).comMascara(QStringLiteral("dd/mm/yyyy"))
        .chamado(QStringLiteral("QRDBText3"));
    det.campo(cols[3].x, 0, cols[3].largura, 4.5, QStringLiteral("dsDocumento")).chamado(QStringLiteral("QRDBText4"));
    QRExpr3 = &det.campo(cols[4].x, 0, cols[4].largura, 4.5, QStringLiteral("dtVencimento"))
                   .comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRExpr3"));
    QRExpr4 = &det.campo(cols[5].x, 0, cols[5].largura, 4.5, QStringLiteral("dtPagamento"))
                   .comMascara(QStringLiteral("dd/mm/yyyy")).chamado(QStringLiteral("QRExpr4"));
    det.campo(cols[6].x, 0, cols[6].largura, 4.5, QStringLiteral("vlValor")).comMascara(QStringLiteral("#,##0.00")).aDireita()
        .chamado(QStringLiteral("QRExpr2"));
    // A commission of 15 on a value of 300 prints 5.00. If either is zero the result is zero,
    // which also avoids dividing by zero. percentualDaColuna can replace this calculation later.
    QRExpr11 = &det.calculado(cols[7].x, 0, cols[7].largura, 4.5, [](const Registro& r) {
                        const double comissao = numero(r.valor(QStringLiteral("Comissao")));
                        const double valor = numero(r.valor(QStringLiteral("vlValor")));
                        return QVariant(comissao != 0 && valor != 0 ? comissao / valor * 100 : 0.0);
                    })
                    .comMascara(QStringLiteral("0.00")).centralizado().chamado(QStringLiteral("QRExpr11"));
    QRExpr5 = &det.campo(cols[8].x, 0, cols[8].largura, 4.5, QStringLiteral("Comissao")).comMascara(QStringLiteral("#,##0.00"))
                   .aDireita().chamado(QStringLiteral("QRExpr5"));
    // Placed at 4.5, just below a band that is 4.5 high, so it has room only when the callback
    // below raises the band to 9.
    QRExpr9 = &det.campo(cols[9].x, 4.5, cols[9].largura, 4.5, QStringLiteral("dsObservacao")).comQuebra().chamado(QStringLiteral("QRExpr9"));
    // Each listed row adds its value once to the supervisor's base; the observation's line only
    // where there is one to print.
    det.antesDeImprimir = [this](Banda& b, const Registro& r) {
        m_vlComissao += zv::Currency::deVariant(r.valor(QStringLiteral("vlValor")));
        // The visibility test comes first, so a report that hides the observation keeps its rows
        // at 4.5 even where the query returns a text. A query without the column gives an empty
        // text and the same height.
        const bool obs = QRExpr9->visivel && !colunaOpcional(r, QStringLiteral("dsObservacao")).toString().trimmed().isEmpty();
        b.altura = obs ? 9 : 4.5;
        return true;
    };

    QRBand2 = &QRMdRel.banda(TipoBanda::Resumo, 18);
    QRBand2->nome = QStringLiteral("QRBand2");
    QRBand2->linha(0, 0.5, l, 0.5);
    QrlFaturamento = &QRBand2->texto(cols[6].x - 42, 2, 40, 5, QStringLiteral("Faturamento:")).negrito().aDireita()
                          .chamado(QStringLiteral("QRLabel10"));
    // Starts 1 to the left of the value column and is 1 wider, so larger sums fit while the right
    // edges still meet: 130 + 24 and 131 + 23 both give 154.
    QRBand2->total(cols[6].x - 1, 2, cols[6].largura + 1, 5, Agregado::Soma, QStringLiteral("vlValor")).emMoeda().comMascara(QStringLiteral("#,##0.00"))
        .negrito().aDireita().chamado(QStringLiteral("QRExpr6"));
    QrlComissao = &QRBand2->texto(cols[6].x - 42, 8, 40, 5, QString::fromUtf8("Comissão:")).negrito().aDireita()
                       .chamado(QStringLiteral("QRLabel11"));
    QRBand2->total(cols[6].x - 1, 8, cols[6].largura + 1, 5, Agregado::Soma, QStringLiteral("Comissao")).emMoeda().comMascara(QStringLiteral("#,##0.00"))
        .negrito().aDireita().chamado(QStringLiteral("QRExpr7"));
    QRLblSupervisor = &QRBand2->texto(0, 2, 22, 5, QStringLiteral("Supervisor:")).negrito().chamado(QStringLiteral("QRLabel12"));
    QrlSupervisor = &QRBand2->texto(22, 2, 25, 5, QStringLiteral("0,00")).aDireita().chamado(QStringLiteral("QrlSupervisor"));
    QRLblAuxiliar = &QRBand2->texto(0, 8, 22, 5, QStringLiteral("Auxiliar:")).negrito().chamado(QStringLiteral("QRLabel13"));
    QrlAuxiliar = &QRBand2->texto(22, 8, 25, 5, QStringLiteral("0,00")).aDireita().chamado(QStringLiteral("QrlAuxiliar"));
    QRBand2->antesDeImprimir = [this](Banda&, const Registro&) {
        for (Elemento* e : {QRLblSupervisor, QrlSupervisor, QRLblAuxiliar, QrlAuxiliar})
            e->visivel = TodosVendedores;
        if (TodosVendedores) {
            const zv::Currency supervisor = parteSupervisor(m_vlComissao);
            QrlSupervisor->texto = formata(supervisor.paraDouble(), QStringLiteral("#,##0.00"));
            QrlAuxiliar->texto = formata(parteAuxiliar(supervisor).paraDouble(), QStringLiteral("#,##0.00"));
        }
        const bool devolucao = QRLblTitulo->texto == tituloDevolucao();
        QrlFaturamento->texto = devolucao ? QString::fromUtf8("Total das Devoluções:") : QStringLiteral("Faturamento:");
        QrlComissao->texto = devolucao ? QString::fromUtf8("Valor da Devolução..:") : QString::fromUtf8("Comissão:");
        return true;
    };
}

void TFrmRelComissao::QRMdRelBeforePrint()
{
    // Without this, printing the same form twice would count its rows twice, and a listed total of
    // 1,000.00 would give shares worked out on 2,000.00.
    m_vlComissao = {};
}

zv::Currency TFrmRelComissao::parteSupervisor(zv::Currency totalListado)
{
    // Three percent of the listed value, rounded to cents: 1,234.56 gives 37.0368 and so 37.04.
    return zv::Currency::arredondaCasas(totalListado.paraDouble() * 3 / 100, 2);
}

zv::Currency TFrmRelComissao::parteAuxiliar(zv::Currency parteSupervisor)
{
    // Half of the supervisor's share after rounding, not 1.5 % of the total, so the two printed
    // amounts agree: 37.04 gives 18.52.
    return zv::Currency::arredondaCasas(parteSupervisor.paraDouble() / 2, 2);
}

void TFrmRelComissao::ocultaElementos(std::initializer_list<const char*> nomes)
{
    // A name the report does not have is passed over silently, so a misspelled one hides nothing
    // and raises no error.
    for (const char* nome : nomes)
        if (Elemento* e = QRMdRel.elemento(QString::fromLatin1(nome)))
            e->visivel = false;
}

void TFrmRelComissao::percentualDaColuna(const QString& coluna)
{
    // Swaps the calculation and leaves the field's mask and alignment alone. The column name is
    // captured by value because the function runs during printing, after this call has returned. A
    // missing or null column prints as zero.
    QRExpr11->calculo = [coluna](const Registro& r) { return QVariant(numero(colunaOpcional(r, coluna))); };
}

void TFrmRelComissao::agrupaPorVendedor()
{
    // A second call changes nothing; otherwise it would add another group with its own header and
    // subtotals.
    if (QRGroup1)
        return;
    const double l = QRMdRel.larguraUtil();
    Grupo& g = QRMdRel.grupo(QStringLiteral("codVendedor"));
    QRGroup1 = &g.cabecalho(6);
    QRGroup1->nome = QStringLiteral("QRGroup1");
    QRGroup1->retangulo(0, 0.5, l, 5, 0.1).fundo = QColor(0xd3, 0xd3, 0xd3);
    // Groups by the code but shows the name in capitals; if the query has no such column, the bar
    // stays blank.
    QRGroup1->calculado(2, 0.5, l - 4, 5, [](const Registro& r) {
                  return QVariant(colunaOpcional(r, QStringLiteral("Vendedor")).toString().toUpper());
              })
        .negrito()
        .chamado(QStringLiteral("QRExpr12"));
    QRFooterBand = &g.rodape(13);
    QRFooterBand->nome = QStringLiteral("QRFooterBand");
    QRFooterBand->texto(84, 1, 40, 5, QStringLiteral("Faturamento:")).negrito().aDireita();
    // Sums the group's values beside the report's overall totals, which the closing band still
    // prints.
    QRFooterBand->total(125, 1, 21, 5, Agregado::Soma, QStringLiteral("vlValor")).emMoeda()
        .comMascara(QStringLiteral("#,##0.00")).negrito().aDireita().chamado(QStringLiteral("QRExpr13"));
    QRFooterBand->texto(84, 7, 40, 5, QString::fromUtf8("Comissão:")).negrito().aDireita();
    QRFooterBand->total(125, 7, 21, 5, Agregado::Soma, QStringLiteral("Comissao")).emMoeda()
        .comMascara(QStringLiteral("#,##0.00")).negrito().aDireita().chamado(QStringLiteral("QRExpr14"));
}

#include "moc_RelComissao.cpp"
