/*
 * Shows sales figures per day, month or year in a grid, one period per column, and prints that
 * grid. Ticking a filter box loads its combo from the database, and the subgroup combo also
 * depends on the group chosen. BitBtn1Click() clears the grid, builds the filter, runs the query
 * and writes the cells; ajustaColunas() then reveals and sizes the columns. Printing repeats that
 * calculation and passes the grid itself to the report, so the cell texts are the data the report
 * gets.
 */
#include "reports/sales/abc/FrmTop12.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/ListasFiltro.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/abc/RelTop12.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// First entry of each filter combo, stored with code -1, the same value filtro() gives for an
// unticked box; both therefore mean no restriction by that filter.
const QString TodosTop12 = QStringLiteral("  <<Todos>>");

// Indexed by grid row, so the order must match the rows BitBtn1Click() writes. Entry 0 is a
// placeholder: row 0 holds the period headings and its first cell gets no item.
const char* const Captions[] = {"", "Valor Venda R$", "Nº de Vendas", "Nº de Itens", "Média de Itens por Venda",
                                "Valor Médio por Venda R$"};

} // namespace

// Signals are connected only after the widgets exist, and cria() comes last, since FormCreate()
// uses the date box, the radio and the grid.
TfrmTop12::TfrmTop12(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmTop12"));
    setWindowTitle(QStringLiteral("Como estou vendendo"));
    auto* raiz = new QVBoxLayout(this);
    auto* titulo = RotuloCampo(this, "pnlTitulo", QStringLiteral("Posicionamento das vendas"));
    titulo->setToolTip(QStringLiteral("Informações detalhadas das vendas seguindo a data de referencia."));
    QFont f = titulo->font();
    f.setBold(true);
    titulo->setFont(f);
    raiz->addWidget(titulo);

    auto* topo = new QHBoxLayout;
    dtInicial = CampoDataTela(this, "dtInicial");
    auto* data = new QVBoxLayout;
    data->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Data de Referência"), dtInicial));
    data->addWidget(dtInicial);
    data->addStretch();
    topo->addLayout(data);
    rgOpcoes = new TGrupoOpcoes(QStringLiteral("rgOpcoes"), QStringLiteral("Consultar os 31 últimos: "),
                                {QStringLiteral("Dias"), QStringLiteral("Meses"), QStringLiteral("Anos")}, this);
    topo->addWidget(rgOpcoes);
    RGSelecaoNFNFCe = new TGrupoOpcoes(QStringLiteral("RGSelecaoNFNFCe"), QStringLiteral("Vendas"),
                                       {QStringLiteral("Todas"), QStringLiteral("Somente NFe"), QStringLiteral("Somente NFCe")}, this);
    RGSelecaoNFNFCe->setItemIndex(0);
    topo->addWidget(RGSelecaoNFNFCe);
    raiz->addLayout(topo);
    LblMensagem = RotuloCampo(this, "LblMensagem", QString());
    raiz->addWidget(LblMensagem);

    auto* g = new QGridLayout;
    // Creates a check box and combo pair on one grid row and stores both in the members passed by
    // reference. The combo starts disabled and empty; ticking its box enables and fills it.
    const auto filtro = [&](int linha, QCheckBox*& chk, const char* nomeChk, const QString& texto, QComboBox*& c, const char* nome) {
        chk = new QCheckBox(texto, this);
        chk->setObjectName(QString::fromLatin1(nomeChk));
        c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setEnabled(false);
        c->setMinimumWidth(260);
        g->addWidget(chk, linha, 0);
        g->addWidget(c, linha, 1);
    };
    filtro(0, chkFabricante, "chkFabricante", QStringLiteral("Fabricante"), dblkFabricante, "dblkFabricante");
    filtro(1, chkGrupo, "chkGrupo", QStringLiteral("Grupo do produto"), dblkGrupo, "dblkGrupo");
    filtro(2, chkSubgrupo, "chkSubgrupo", QStringLiteral("Sub Grupo do produto"), dblkSubGrupo, "dblkSubGrupo");
    filtro(3, chkVendedor, "chkVendedor", QStringLiteral("Vendedor"), dblkVendedor, "dblkVendedor");
    // A subgroup is chosen within a group, so this box stays closed until the group box is ticked.
    chkSubgrupo->setEnabled(false);
    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir Notas Fiscais emitidas sem financeiro"), this);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    g->addWidget(CkBxSomenteNFeSemFinac, 4, 0, 1, 2);
    g->setColumnStretch(2, 1);
    raiz->addLayout(g);

    // Six rows are the headings plus five figures; 32 columns are the captions plus 31 days.
    // rgOpcoesClick() cuts the columns to 13 for months and years.
    sgTotVendas = new QTableWidget(6, 32, this);
    sgTotVendas->setObjectName(QStringLiteral("sgTotVendas"));
    sgTotVendas->horizontalHeader()->hide();
    sgTotVendas->verticalHeader()->hide();
    sgTotVendas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    sgTotVendas->setMinimumHeight(6 * (sgTotVendas->fontMetrics().height() + 8) + 24);
    for (int l = 1; l < 6; ++l)
        sgTotVendas->setItem(l, 0, new QTableWidgetItem(QString::fromUtf8(Captions[l])));
    raiz->addWidget(sgTotVendas, 1);

    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("C&alcular"));
    BitBtn3 = BotaoTela(this, "BitBtn3", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn3, BitBtn2}));

    // These connections must precede the extra one on chkGrupo below. Qt calls slots in connection
    // order, so the group combo is already filled, or emptied, when carregaSubgrupos() reads its
    // current code.
    ligaFiltro(chkFabricante, dblkFabricante, ListasFiltro::fabricantes);
    ligaFiltro(chkGrupo, dblkGrupo, ListasFiltro::grupos);
    ligaFiltro(chkVendedor, dblkVendedor, ListasFiltro::usuarios);
    // The group box opens the subgroup filter; clearing it clears the subgroup filter too.
    connect(chkGrupo, &QCheckBox::toggled, this, [this](bool sim) {
        chkSubgrupo->setEnabled(sim);
        if (!sim)
            chkSubgrupo->setChecked(false);
        // Unticking a ticked subgroup box has already run this through its own signal; the direct
        // call covers the case where that box did not change state and no signal came.
        carregaSubgrupos();
    });
    connect(chkSubgrupo, &QCheckBox::toggled, this, [this] {
        LimpaGrade();
        carregaSubgrupos();
    });
    connect(dblkGrupo, QOverload<int>::of(&QComboBox::activated), this, [this] { carregaSubgrupos(); });
    connect(rgOpcoes, &TGrupoOpcoes::clicado, this, [this] { rgOpcoesClick(); });
    connect(dtInicial, &QDateEdit::dateChanged, this, [this] { LimpaGrade(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    ajudaRelatorio(this, 100, "Ajuda2", true);
    // The form is deleted on closing, so it must live on the heap.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

QSize TfrmTop12::sizeHint() const
{
    return QSize(900, 560);
}

// Sets the message for the days option itself, so the text is right before any click on the radio.
// The last step hides the still empty period columns 1 to 12.
void TfrmTop12::FormCreate()
{
    TTelaMdi::FormCreate();
    dtInicial->setDate(QDate::currentDate());
    rgOpcoes->setItemIndex(0);
    LblMensagem->setText(QStringLiteral("31 últimos Dias em que foi registrado baixa de vendas"));
    sgTotVendas->setColumnWidth(0, 130);
    LimpaGrade();
}

// Connects one box to its combo. The lambda outlives this call, so it copies the pointers and the
// loader function. The list is read again at each tick, which picks up new records, and unticking
// leaves the combo empty and disabled. A change in either direction clears the grid, as its
// figures belong to the former filter.
void TfrmTop12::ligaFiltro(QCheckBox* chk, QComboBox* lista, ListasFiltro::Itens (*itens)(const QSqlDatabase&))
{
    connect(chk, &QCheckBox::toggled, this, [this, lista, itens](bool sim) {
        LimpaGrade();
        lista->setEnabled(sim);
        lista->clear();
        if (!sim)
            return;
        lista->addItem(TodosTop12, -1);
        for (const auto& [nome, codigo] : itens(db()))
            lista->addItem(nome, codigo);
        lista->setCurrentIndex(0);
    });
}

// Rebuilds the subgroup list for the current group, so it runs when either box toggles and when
// another group is picked. The selection returns to the first entry, because a subgroup of the
// former group may not exist in the new one. With the group on its own first entry, -1 is passed
// as the group code.
void TfrmTop12::carregaSubgrupos()
{
    dblkSubGrupo->setEnabled(chkSubgrupo->isChecked());
    dblkSubGrupo->clear();
    if (!chkSubgrupo->isChecked())
        return;
    dblkSubGrupo->addItem(TodosTop12, -1);
    for (const auto& [nome, codigo] : ListasFiltro::subgruposDoGrupo(db(), dblkGrupo->currentData().toInt()))
        dblkSubGrupo->addItem(nome, codigo);
    dblkSubGrupo->setCurrentIndex(0);
}

// Radio positions 0, 1 and 2 become the codes "0", "2" and "3", so position and code must not be
// interchanged. The default also covers no option marked, a state BitBtn1Click() refuses before it
// builds a filter.
QString TfrmTop12::opcao() const
{
    switch (rgOpcoes->ItemIndex()) {
    case 1: return QStringLiteral("2");
    case 2: return QStringLiteral("3");
    default: return QStringLiteral("0");
    }
}

void TfrmTop12::rgOpcoesClick()
{
    static const char* const Mensagens[] = {"31 últimos Dias em que foi registrado baixa de vendas",
                                            "12 últimos Meses em que foi registrado baixa de vendas",
                                            "12 últimos Anos em que foi registrado baixa de vendas"};
    // Keeps the index inside the three messages even when no option is marked and ItemIndex() is
    // negative.
    const int i = qBound(0, rgOpcoes->ItemIndex(), 2);
    LblMensagem->setText(QString::fromUtf8(Mensagens[i]));
    rgOpcoes->setTitle(i == 0 ? QStringLiteral("Consultar os últimos: ") : QStringLiteral("Consultar os 12 últimos:"));
    // The column count also caps how many periods BitBtn1Click() writes: 31 with 32 columns, 12
    // with 13. It is set before LimpaGrade() so that the clearing loop runs over the new columns.
    sgTotVendas->setColumnCount(i == 0 ? 32 : 13);
    LimpaGrade();
}

// Starts at column 1, which keeps the captions. takeItem() hands the cell's ownership back to the
// caller, hence the delete; for an empty cell it returns null, which delete accepts. Columns 1 to
// 12 stay hidden until ajustaColunas() shows them again.
void TfrmTop12::LimpaGrade()
{
    for (int c = 1; c < sgTotVendas->columnCount(); ++c) {
        for (int l = 0; l < sgTotVendas->rowCount(); ++l)
            delete sgTotVendas->takeItem(l, c);
        sgTotVendas->setColumnHidden(c, c <= 12);
    }
}

// The limit date is derived from the option and the reference date, so opcao has to be set first.
// A code is taken only from a ticked box with a current entry; otherwise it is -1. With no sales
// option marked, somenteFiscais falls back to 0, "Todas".
FiltroTop12 TfrmTop12::filtro() const
{
    FiltroTop12 f;
    f.opcao = opcao();
    f.limite = dataLimiteTop12(f.opcao, dtInicial->date());
    const auto codigo = [](QCheckBox* chk, QComboBox* c) { return chk->isChecked() && c->currentIndex() >= 0 ? c->currentData().toInt() : -1; };
    f.fabricante = codigo(chkFabricante, dblkFabricante);
    f.grupo = codigo(chkGrupo, dblkGrupo);
    f.subgrupo = codigo(chkSubgrupo, dblkSubGrupo);
    f.vendedor = codigo(chkVendedor, dblkVendedor);
    f.somenteFiscais = qMax(0, RGSelecaoNFNFCe->ItemIndex());
    f.semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    return f;
}

void TfrmTop12::BitBtn1Click()
{
    if (rgOpcoes->ItemIndex() < 0) {
        zv::mensagens().avisa(QStringLiteral("Escolha uma Opção"));
        return;
    }
    // Clearing first matters when the new result has fewer periods: after 31 columns, a result of
    // 5 would otherwise leave old figures in columns 6 to 31.
    LimpaGrade();
    const FiltroTop12 f = filtro();
    const QList<PeriodoTop12> periodos = QLX_TOP12(f);
    const auto poe = [this](int l, int c, const QString& t) { sgTotVendas->setItem(l, c, new QTableWidgetItem(t)); };
    // Column n shows periodos[n - 1], as column 0 holds the captions. Periods beyond the last
    // column are dropped.
    for (int n = 1; n <= periodos.size() && n < sgTotVendas->columnCount(); ++n) {
        const PeriodoTop12& p = periodos[n - 1];
        poe(0, n, cabecalhoTop12(f.opcao, periodos, n));
        poe(1, n, p.venda.formata(2));
        poe(2, n, QString::number(p.qtd));
        poe(3, n, zv::formataNumero(p.itens, 0));
        // The two averages are worked out from the texts already in rows 1 to 3, so those rows
        // must be written first. They thus start from the rounded figures on screen, the value
        // with two decimals and the items with none.
        poe(4, n, mediaItensTop12(sgTotVendas->item(3, n)->text(), sgTotVendas->item(2, n)->text()));
        poe(5, n, mediaValorTop12(sgTotVendas->item(1, n)->text(), sgTotVendas->item(2, n)->text()));
    }
    ajustaColunas();
}

// Fits each column to its widest text plus 10 pixels, so a text of 60 gives 70. A column with no
// text gets 99. It also shows the columns LimpaGrade() hid, including those that received no
// period.
void TfrmTop12::ajustaColunas()
{
    const QFontMetrics fm = sgTotVendas->fontMetrics();
    for (int c = 0; c < sgTotVendas->columnCount(); ++c) {
        int largura = 0;
        for (int l = 0; l < sgTotVendas->rowCount(); ++l)
            if (const QTableWidgetItem* i = sgTotVendas->item(l, c))
                largura = qMax(largura, fm.horizontalAdvance(i->text()));
        sgTotVendas->setColumnHidden(c, false);
        sgTotVendas->setColumnWidth(c, largura > 0 ? largura + 10 : 99);
    }
}

// Describes the filter for the printed page. Each ticked box adds its part, even when the combo
// stands on the first entry, while an unticked one adds nothing. The document type is named only
// when it restricts the sales.
QString TfrmTop12::textoFiltros() const
{
    QString t;
    const auto parte = [&](QCheckBox* chk, QComboBox* c, const char* rotulo) {
        if (chk->isChecked())
            t += QString::fromLatin1(rotulo) + c->currentText() + QStringLiteral("; ");
    };
    parte(chkFabricante, dblkFabricante, "Fabricante: ");
    parte(chkGrupo, dblkGrupo, "Grupo: ");
    parte(chkSubgrupo, dblkSubGrupo, "Subgrupo: ");
    parte(chkVendedor, dblkVendedor, "Vendedor: ");
    if (RGSelecaoNFNFCe->ItemIndex() == 1)
        t += QStringLiteral(" Somente NFe");
    else if (RGSelecaoNFNFCe->ItemIndex() == 2)
        t += QStringLiteral(" Somente NFCe");
    return t;
}

void TfrmTop12::BitBtn3Click()
{
    // Recalculates on each print, so the page follows the controls as they stand now, not an
    // earlier calculation.
    BitBtn1Click();
    // The first period's sales value tells whether there is a result: with no periods,
    // LimpaGrade() has left that cell without an item.
    const QTableWidgetItem* primeiro = sgTotVendas->item(1, 1);
    if (!primeiro || primeiro->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Calcule o posicionamento das vendas!"));
        BitBtn1->setFocus();
        return;
    }
    auto rel = std::make_unique<TFrmrelTop12>(this);
    const bool dias = opcao() == QLatin1String("0");
    rel->QRLblTitulo->texto = dias ? QStringLiteral("Posicionamento das vendas dos últimos 31 dias")
                              : opcao() == QLatin1String("2") ? QStringLiteral("Posicionamento das vendas dos últimos 12 meses")
                                                              : QStringLiteral("Posicionamento das vendas dos últimos 12 anos");
    rel->QrlFiltros->texto = textoFiltros();
    rel->QRLabel19->texto = QStringLiteral("Data de referência: ") + dtInicial->date().toString(QStringLiteral("dd/MM/yyyy"));
    // The report reads the grid, so this must come after the calculation and before Preview().
    // dias tells it whether the grid has the 31-day layout or the 12-period one.
    rel->preenche(*sgTotVendas, dias);
    rel->Preview();
}

#include "moc_FrmTop12.cpp"
