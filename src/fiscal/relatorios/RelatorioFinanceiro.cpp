/*
 * Produces the report of sales, cost of goods sold and taxes, either by group or sub group or by
 * period, as a print preview or as a spreadsheet. TFormRelatorioFinanceiro collects the choices on
 * two tabs, and its print button asks the calculation functions for a list of LinhaCmv. That one
 * list goes either to exportaCmv or to TFormRelFinanceiro, which turns it into report data and
 * lays out the page. The group list depends on the kind of filter and, for sub groups, on the
 * group chosen in the combo, so it is rebuilt whenever either changes.
 */
#include "fiscal/relatorios/RelatorioFinanceiro.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryFile>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::fiscal;

namespace {

// The code of a list item "name | code": its last field, so that a name holding "|" keeps its code.
QString codigoDoItem(const QString& item)
{
    return item.contains(QLatin1Char('|')) ? item.section(QLatin1Char('|'), -1).trimmed() : QString();
}

} // namespace

// Values are matched to fields by position, so both lists must keep the same order. The gross
// result is worked out by resultado() on each line, and the amounts become doubles for the report.
Dados TFormRelFinanceiro::dados(const QList<LinhaCmv>& linhas)
{
    Dados d({QStringLiteral("COD_GRUPO"), QStringLiteral("GRUPO"), QStringLiteral("RECEITA_OPERACIONAL"), QStringLiteral("CMV"),
             QStringLiteral("TRIBUTOS"), QStringLiteral("RESULTADO_BRUTO"), QStringLiteral("MARGEM_OPERACIONAL"),
             QStringLiteral("PARTICIPACAO_RECEITA"), QStringLiteral("PARTICIPACAO_RESULTADO"), QStringLiteral("Periodo")});
    for (const LinhaCmv& l : linhas)
        d.acrescenta({l.codigo, l.nome, l.receita.paraDouble(), l.cmv.paraDouble(), l.tributos.paraDouble(),
                      l.resultado().paraDouble(), l.margem, l.participacaoReceita, l.participacaoResultado, l.periodo});
    return d;
}

// Builds the finished page from lines already calculated. The paper is set first because every
// position after it depends on the usable width, and porPeriodo decides only how the first column
// is printed.
TFormRelFinanceiro::TFormRelFinanceiro(const QList<LinhaCmv>& linhas, const QString& primeiraColuna, const QString& periodo,
                                       bool porPeriodo, QWidget* parent)
    : TformMDRel3(parent)
{
    setObjectName(QStringLiteral("FormRelFinanceiro"));
    QRLabel8->texto = QStringLiteral("Relatório CMV e tributos das vendas");
    QRLabel8->visivel = true;
    QuickRep1.titulo = QRLabel8->texto;
    // Must come before larguraUtil(), which would otherwise measure the previous paper.
    QuickRep1.definePapel(Papel::Carta, true);
    const double l = QuickRep1.larguraUtil();
    QRLabel8->ret.setWidth(l);
    // Moves these inherited elements by the difference between this width and 195.9, so each keeps
    // the distance from the right edge it would have at that width. A name that is not found is
    // passed over.
    for (const char* nome : {"QRLabel1", "QRSysData1", "QRLabel2", "QRSysData2", "QRSysData3"})
        if (Elemento* e = QuickRep1.elemento(QString::fromLatin1(nome)))
            e->ret.translate(l - 195.9, 0);
    QuickRep1.defineDados(dados(linhas));

    Banda& c = QuickRep1.banda(TipoBanda::CabecalhoColunas, 17);
    c.texto(0, 0, 30, 5, QStringLiteral("Período")).negrito();
    c.texto(30, 0, l - 30, 5, periodo).chamado(QStringLiteral("QRLblPeriodo"));
    struct Col { double x, w; const char* titulo; const char* coluna; };
    // The first 66 units are left for the group or period, and each column starts where the one
    // before it ends (66 + 30 = 96, 96 + 26 = 122). The last takes the rest of the width. The
    // totals line uses the same table.
    const Col cols[] = {{66, 30, "Receita Operacional", "RECEITA_OPERACIONAL"}, {96, 26, "CMV", "CMV"},
                        {122, 26, "Tributos", "TRIBUTOS"},                      {148, 28, "Resultado Bruto", "RESULTADO_BRUTO"},
                        {176, 26, "Margem Operacional %", "MARGEM_OPERACIONAL"}, {202, 28, "Participação Receita %", "PARTICIPACAO_RECEITA"},
                        {230, l - 230, "Participação Resultado %", "PARTICIPACAO_RESULTADO"}};
    // Sits lower than the other headings, which may take two lines, but ends level with them: 11 +
    // 5 and 7 + 9 both give 16, just above the rule at 16.5.
    c.texto(0, 11, 66, 5, primeiraColuna).negrito().chamado(QStringLiteral("QRLblPrimeiraColuna"));
    Banda& d = QuickRep1.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBandDetalhe");
    // A period has no code to show, so its label takes all 66 units. Otherwise the code takes 18,
    // a gap takes 1 and the name 47, which makes the same 66.
    if (porPeriodo) {
        d.campo(0, 0, 66, 5, QStringLiteral("GRUPO")).chamado(QStringLiteral("QRLblRotuloPeriodo"));
    } else {
        // The code as wide as the largest code; the name wraps whole in what is left.
        d.campo(0, 0, 18, 5, QStringLiteral("COD_GRUPO")).chamado(QStringLiteral("QRDBCodigo"));
        d.campo(19, 0, 47, 5, QStringLiteral("GRUPO")).comQuebra().chamado(QStringLiteral("QRDBGrupo"));
    }
    for (const Col& k : cols) {
        // The heading ends over its figures and keeps a millimetre from the heading on its left.
        c.texto(k.x + 1, 7, k.w - 1, 9, QString::fromUtf8(k.titulo)).negrito().aDireita().comQuebra(false);
        d.campo(k.x, 0, k.w, 5, QString::fromLatin1(k.coluna)).comMascara(QStringLiteral("#,##0.00")).aDireita()
            .chamado(QStringLiteral("QRDB") + QString::fromLatin1(k.coluna));
    }
    c.linha(0, 16.5, l, 16.5);

    // The totals arrive ready from totalCmv instead of being added up by the band, since
    // percentages such as the margin cannot be had by summing the rows.
    const LinhaCmv total = totalCmv(linhas);
    Banda& s = QuickRep1.banda(TipoBanda::Resumo, 60);
    s.nome = QStringLiteral("QRBandResumo");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 26, 5, QStringLiteral("Listados ->")).negrito();
    s.texto(26, 1.5, 12, 5, QString::number(linhas.size())).chamado(QStringLiteral("QRExprListados"));
    s.texto(40, 1.5, 24, 5, QStringLiteral("Totais ->")).negrito().aDireita();
    // Same order as cols, because the loop below uses one index for both. A new column needs an
    // entry in each and a higher limit in the loop.
    const double figuras[] = {total.receita.paraDouble(), total.cmv.paraDouble(), total.tributos.paraDouble(),
                              total.resultado().paraDouble(), total.margem, total.participacaoReceita,
                              total.participacaoResultado};
    for (int i = 0; i < 7; ++i) {
        Elemento& e = s.texto(cols[i].x, 1.5, cols[i].w, 5, QString()).aDireita().negrito()
                          .chamado(QStringLiteral("QRExprTotal") + QString::fromLatin1(cols[i].coluna));
        e.valor = figuras[i];
        e.mascara = QStringLiteral("#,##0.00");
    }
    const char* const notas[] = {
        "Considerações:",
        "1 - Receita operacional: total vendido no período.",
        "2 - CMV: custo das mercadorias vendidas (Estoque inicial + Compras - Estoque atual).",
        "3 - Tributos: impostos incidentes na venda.",
        "3.1 - Simples Nacional: (Alíquota do Simples + Ipi + IcmsSt).",
        "3.2 - Lucro Real ou Presumido: (Alíquota do Icms + Ipi + IcmsSt + Impostos federais).",
        "4 - Resultado bruto: (Receita operacional - CMV - Tributos).",
        "5 - Margem operacional %: (((Receita operacional - CMV)) / Receita operacional) *100)."};
    // Eight notes, 5.5 apart from 10, put the last at 48.5 and its end at 53.5, inside the band's
    // height of 60. One more would still fit, ending at 59; a second would not.
    double y = 10;
    for (const char* n : notas) {
        s.texto(0, y, l, 5, QString::fromUtf8(n));
        y += 5.5;
    }
}

// Builds both tabs and connects the controls. The order of the tabs, filter options and period
// types carries meaning, because the handlers work with their indexes.
TFormRelatorioFinanceiro::TFormRelatorioFinanceiro(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormRelatorioFinanceiro"));
    setWindowTitle(QStringLiteral("Relatório CMV e tributos das vendas"));
    auto* raiz = new QVBoxLayout(this);
    PgControl = new QTabWidget(this);
    PgControl->setObjectName(QStringLiteral("PgControl"));
    raiz->addWidget(PgControl, 1);

    auto* p0 = new QWidget;
    p0->setObjectName(QStringLiteral("TabGrupo"));
    auto* l0 = new QGridLayout(p0);
    // Index 1 means sub group in RgFiltrarClick, PreencheLista and btnImprimirClick, so the order
    // of the two options must not change.
    RgFiltrar = new TGrupoOpcoes(QStringLiteral("RgFiltrar"), QStringLiteral("Filtrar por:"),
                                 {QStringLiteral("Grupo"), QStringLiteral("Sub Grupo")}, p0);
    RgFiltrar->setItemIndex(0);
    CbxGrupoFiltro = new QComboBox(p0);
    CbxGrupoFiltro->setObjectName(QStringLiteral("CbxGrupoFiltro"));
    // Matches the initial choice of groups; RgFiltrarClick enables it when sub groups are chosen.
    CbxGrupoFiltro->setEnabled(false);
    CbxGrupo = new ListaMarcavel(p0);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    CbxMarcarTodos = new QCheckBox(QStringLiteral("Selecionar todos os grupos"), p0);
    CbxMarcarTodos->setObjectName(QStringLiteral("CbxMarcarTodos"));
    dtInicial = CampoDataTela(p0, "dtInicial");
    dtFinal = CampoDataTela(p0, "dtFinal");
    CkBxNfsemfinanc = new QCheckBox(QStringLiteral("Incluir notas fiscais sem financeiro"), p0);
    CkBxNfsemfinanc->setObjectName(QStringLiteral("CkBxNfsemfinanc"));
    l0->addWidget(RgFiltrar, 0, 0);
    l0->addWidget(CbxGrupoFiltro, 0, 1);
    l0->addWidget(CbxGrupo, 1, 0, 1, 2);
    l0->addWidget(CbxMarcarTodos, 2, 0, 1, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(RotuloTela(QStringLiteral("Período"), p0));
    periodo->addWidget(dtInicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), p0));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    l0->addLayout(periodo, 3, 0, 1, 2);
    l0->addWidget(CkBxNfsemfinanc, 4, 0, 1, 2);
    PgControl->addTab(p0, QStringLiteral("Relatório por Grupo / Sub Grupo"));

    auto* p1 = new QWidget;
    p1->setObjectName(QStringLiteral("TabPeriodo"));
    auto* l1 = new QGridLayout(p1);
    CbxPeriodo = new QComboBox(p1);
    CbxPeriodo->setObjectName(QStringLiteral("CbxPeriodo"));
    // The index of the entry is passed as the period type to janelaPeriodo and cmvPorPeriodo, so
    // reordering these texts would change what is calculated.
    CbxPeriodo->addItems({QStringLiteral("ANUAL"), QStringLiteral("SEMESTRAL"), QStringLiteral("TRIMESTRAL"), QStringLiteral("MENSAL")});
    dtInicial1 = CampoDataTela(p1, "dtInicial1");
    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir notas fiscais sem financeiro"), p1);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    l1->addWidget(RotuloTela(QStringLiteral("Tipo de Período"), p1), 0, 0);
    l1->addWidget(CbxPeriodo, 0, 1);
    l1->addWidget(RotuloTela(QStringLiteral("Data Base (Inicial)"), p1), 1, 0);
    l1->addWidget(dtInicial1, 1, 1);
    l1->addWidget(CkBxSomenteNFeSemFinac, 2, 0, 1, 2);
    l1->setRowStretch(3, 1);
    // Has to remain the second tab: the print handler takes index 1 as the report by period.
    PgControl->addTab(p1, QStringLiteral("Relatório por Período"));

    CbxExcel = new QCheckBox(QStringLiteral("Exportar para excel"), this);
    CbxExcel->setObjectName(QStringLiteral("CbxExcel"));
    raiz->addWidget(CbxExcel);

    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, BtnSair}));

    connect(RgFiltrar, &TGrupoOpcoes::clicado, this, [this] { RgFiltrarClick(); });
    // activated comes only from a choice by the user, so filling the combo in RgFiltrarClick does
    // not rebuild the list halfway through.
    connect(CbxGrupoFiltro, &QComboBox::activated, this, [this] { PreencheLista(); });
    connect(CbxMarcarTodos, &QCheckBox::clicked, this, [this] { CbxMarcarTodosClick(); });
    connect(btnImprimir, &QPushButton::clicked, this, [this] { btnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Left to the end because FormCreate fills the dates and the list, and needs the widgets of
    // both tabs.
    cria();
}

void TFormRelatorioFinanceiro::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    dtInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    // Last day of the current month, whatever its length: from the first day, one month on and one
    // day back. In February that goes to 1 March and back to the 28th or 29th.
    dtFinal->setDate(QDate(hoje.year(), hoje.month(), 1).addMonths(1).addDays(-1));
    dtInicial1->setDate(hoje);
    PreencheLista();
}

void TFormRelatorioFinanceiro::RgFiltrarClick()
{
    CbxGrupoFiltro->clear();
    const bool sub = RgFiltrar->ItemIndex() == 1;
    CbxGrupoFiltro->setEnabled(sub);
    if (sub) {
        for (const TCodigoNome& g : TNEGLojaConsultas::getGrupos())
            CbxGrupoFiltro->addItem(g.nome + QStringLiteral(" | ") + QString::number(g.codigo));
        // Has no "|", so codigoDoItem finds no code in it and the sub groups are not tied to one
        // group. It is added last and selected through count() - 1.
        CbxGrupoFiltro->addItem(QStringLiteral("Todos"));
        CbxGrupoFiltro->setCurrentIndex(CbxGrupoFiltro->count() - 1);
    }
    CbxMarcarTodos->setText(sub ? QStringLiteral("Selecionar todos os sub grupos") : QStringLiteral("Selecionar todos os grupos"));
    // Comes after the combo is filled, since the list is built from its current text.
    PreencheLista();
}

// Rebuilds the list from the current filter and marks everything again, so marks the user had
// changed are lost on each change of filter.
void TFormRelatorioFinanceiro::PreencheLista()
{
    CbxGrupo->clear();
    QList<TCodigoNome> itens;
    if (RgFiltrar->ItemIndex() == 1) {
        const QString codigo = codigoDoItem(CbxGrupoFiltro->currentText());
        // -1 stands in for the group code when the combo text holds none.
        itens = TNEGLojaConsultas::getSubgrupos(codigo.isEmpty() ? -1 : codigo.toInt());
    } else {
        itens = TNEGLojaConsultas::getGrupos();
    }
    for (const TCodigoNome& g : itens)
        CbxGrupo->adicionaItem(g.nome + QStringLiteral(" | ") + QString::number(g.codigo));
    // setChecked does not emit clicked, so the new items are marked by the direct call that
    // follows.
    CbxMarcarTodos->setChecked(true);
    CbxMarcarTodosClick();
}

void TFormRelatorioFinanceiro::CbxMarcarTodosClick()
{
    for (int i = 0; i < CbxGrupo->count(); ++i)
        CbxGrupo->defineMarcado(i, CbxMarcarTodos->isChecked());
}

// Takes the code from the last field of each marked item, in list order. With nothing marked the
// list is empty and is handed to cmvPorGrupo as it is.
QList<int> TFormRelatorioFinanceiro::codigosMarcados() const
{
    QList<int> r;
    for (int i = 0; i < CbxGrupo->count(); ++i)
        if (CbxGrupo->marcado(i))
            r << codigoDoItem(CbxGrupo->item(i)->text()).toInt();
    return r;
}

// Reserves a unique file name by creating the file: the XXXXXX part is replaced on opening, and
// fileName() is empty before that. The file is closed again when f goes out of scope, ready for
// the export to write to its path.
QString TFormRelatorioFinanceiro::arquivoPlanilha() const
{
    QTemporaryFile f(QDir::temp().filePath(QStringLiteral("RelatorioFinanceiro_XXXXXX.xlsx")));
    // Without this the file would be deleted on return, and its name would no longer be reserved.
    f.setAutoRemove(false);
    f.open();
    return f.fileName();
}

// Calculates first and chooses the output afterwards, so the spreadsheet and the preview show the
// same lines.
void TFormRelatorioFinanceiro::btnImprimirClick()
{
    btnImprimir->setEnabled(false);
    // Enables the button again on every way out: no data, export done, preview closed or an
    // exception. Until then a second click cannot start another run.
    struct Libera { QPushButton* b; ~Libera() { b->setEnabled(true); } } libera{btnImprimir};
    const bool porPeriodo = PgControl->currentIndex() == 1;
    const bool sub = RgFiltrar->ItemIndex() == 1;
    QList<LinhaCmv> linhas;
    QString periodo;
    if (porPeriodo) {
        const int tipo = CbxPeriodo->currentIndex();
        // These bounds serve only the caption. cmvPorPeriodo receives the type and the base date
        // itself, so both functions have to agree on the period covered.
        const auto [ini, fim] = janelaPeriodo(tipo, dtInicial1->date());
        linhas = cmvPorPeriodo(tipo, dtInicial1->date(), CkBxSomenteNFeSemFinac->isChecked());
        periodo = CbxPeriodo->currentText() + QStringLiteral(": De ") + ini.toString(QStringLiteral("dd/MM/yyyy"))
                  + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
    } else {
        // For groups the caption is made from the same two dates that are passed to the
        // calculation.
        linhas = cmvPorGrupo(sub, codigosMarcados(), dtInicial->date(), dtFinal->date(), CkBxNfsemfinanc->isChecked());
        periodo = QStringLiteral("de ") + dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                  + dtFinal->date().toString(QStringLiteral("dd/MM/yyyy"));
    }
    // Checked before either output, so that no spreadsheet is created and no preview opened
    // without lines.
    if (linhas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhuma informação encontrada!"), QStringLiteral("Atenção"));
        return;
    }
    if (CbxExcel->isChecked()) {
        // Every path from here has to close the wait form, including a failed export, which closes
        // it and passes the exception on.
        TNEGLoja::criarFormAguarde();
        const QString arquivo = arquivoPlanilha();
        try {
            exportaCmv(linhas, porPeriodo, sub, arquivo);
        } catch (...) {
            TNEGLoja::destruirFormAguarde();
            throw;
        }
        // Closed before the spreadsheet is opened, so the wait form does not stay up over it.
        TNEGLoja::destruirFormAguarde();
        TNEGLoja::AbrirPlanilha(arquivo);
        return;
    }
    // The first argument becomes the heading of the first column and follows the choice on screen;
    // sub is ignored when the report is by period.
    TFormRelFinanceiro rel(linhas, porPeriodo ? QStringLiteral("Período") : sub ? QStringLiteral("Sub Grupo") : QStringLiteral("Grupo"),
                           periodo, porPeriodo, this);
    rel.Preview();
}

#include "moc_RelatorioFinanceiro.cpp"
