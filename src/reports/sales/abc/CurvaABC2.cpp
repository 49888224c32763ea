/*
 * Turns the controls of a filter form into one filter value and prints the grouped sales curve for
 * it. The filter-mode radio decides what the three code lists stand for, so RadioGroup2Click()
 * relabels and refills them, and FormCreate() runs it once for the starting mode. Printing passes
 * through a guard that checks the three lists; imprime() then reads the sales lines, stops when
 * they add up to nothing, reads the returns and hands the curve to the preview. Both queries use
 * the same filter value, read once per print.
 */
#include "reports/sales/abc/CurvaABC2.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/store/ListasFiltro.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/abc/RelABC2.h"
#include "reports/sales/abc/VendasAbc.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;

// FormCreate() and the click handlers work on the controls and lists built here, so cria() stays
// the last call, when the form is complete.
TFrmCurvaABC2::TFrmCurvaABC2(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCurvaABC2"));
    setWindowTitle(QStringLiteral("Curva ABC"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório da Curva ABC das Vendas"), this, true));
    auto* nota = RotuloCampo(this, "StaticText2", QStringLiteral("Os fabricantes, fornecedores ou grupos, cuja soma de suas vendas representem até 50% do seu faturamento estarão impressos com a cor azul ( curva A ), os que representam 30% do seu faturamento estarão impressos com a cor verde ( curva B ) e os demais ( curva C ) estarão impressos com a cor preta,  para dar destaque aos mesmos."));
    nota->setWordWrap(true);
    nota->setFrameShape(QFrame::Panel);
    raiz->addWidget(nota);

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Agrupar por"), agrupamentosCurvaAbc(), this,
                                   Qt::Horizontal, 2);
    RadioGroup1->setToolTip(QStringLiteral("Define como o relatório será agrupado"));
    RadioGroup1->setItemIndex(0);
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Filtrar por"),
                                   {QStringLiteral("Cliente/Fornecedor/Vendedor"), QStringLiteral("Cliente/Fabricante/Vendedor"),
                                    QStringLiteral("Fabricante/Grupo/SubGrupo")},
                                   this, Qt::Vertical);
    RadioGroup2->setToolTip(QStringLiteral("Define como o relatório será agrupado"));
    RadioGroup2->setItemIndex(0);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RadioGroup1);
    grupos->addWidget(RadioGroup2);
    raiz->addLayout(grupos);

    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir Notas Fiscais sem financeiro"), this);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    CkBxSomenteNFeSemFinac->setToolTip(QStringLiteral("Incluir Notas Fiscais emitidas sem financeiro."));
    CkBxSomenteNFeSemFinac->setChecked(true);
    raiz->addWidget(CkBxSomenteNFeSemFinac);

    auto* g = new QGridLayout;
    raiz->addLayout(g);
    // The label, combo and code box members get their values inside monta(), through its
    // arguments, and must not be used before these calls. The captions given here suit mode 0;
    // RadioGroup2Click() rewrites them when the mode changes.
    m_lista1 = TListaCodigos::monta(this, g, 0, "Label4", QStringLiteral("Cliente"), Label4, "ComboBox1", ComboBox1, "EdtCodigo", EdtCodigo);
    m_lista2 = TListaCodigos::monta(this, g, 1, "Label40", QStringLiteral("Fornecedor"), Label40, "cbxFornecedor", cbxFornecedor, "edtcdFornecedor",
                         edtcdFornecedor);
    m_lista3 = TListaCodigos::monta(this, g, 2, "Label42", QStringLiteral("Vendedor"), Label42, "cbxVendedor", cbxVendedor, "edtcdVendedor",
                         edtcdVendedor);

    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    periodo->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Filtrar vendas de"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), DtFinal));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    LblStatus = RotuloCampo(this, "LblStatus", QStringLiteral(".............."));
    raiz->addWidget(LblStatus);

    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdImprimir->setToolTip(QStringLiteral("Impressão de relatório"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    BtnMdSair->setToolTip(QStringLiteral("Fecha este formulário"));
    raiz->addStretch();
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    connect(RadioGroup2, &TGrupoOpcoes::clicado, this, [this] { RadioGroup2Click(); });
    // Each filter may stay open ("<<TODOS>>"), but a name typed over one that names no entry is
    // refused, the box taking the focus: read as no code it would print the curve of every one.
    new TImpressaoGuardada(BtnMdImprimir, [this] { imprime(); }, [this] {
        // The message reuses the label's current text, so it follows the filter mode: with mode 2
        // the second list is labelled "Grupo" and the message is "Escolha o grupo". The first
        // refusal ends the check, and an empty message means the list is accepted.
        const std::pair<TListaCodigos*, QLabel*> filtros[] = {{m_lista1, Label4}, {m_lista2, Label40}, {m_lista3, Label42}};
        for (const auto& [lista, rotulo] : filtros)
            if (RecusaImpressao r = exigeEscolha(lista, QStringLiteral("Escolha o ") + rotulo->text().toLower()); !r.mensagem.isEmpty())
                return r;
        return RecusaImpressao();
    });
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the form when it closes, so it has to be created with new, and pointers to it are
    // invalid afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// The starting period is one month back to today. addMonths() keeps the day within the target
// month, so 31 March gives 28 February, or 29 in a leap year. The lists are filled by calling the
// click handler directly, as the user has clicked nothing yet.
void TFrmCurvaABC2::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    DtInicial->setDate(hoje.addMonths(-1));
    DtFinal->setDate(hoje);
    RadioGroup2Click();
}

// Gives the three lists their meaning for the mode: 0 is customer, supplier, salesman; 1 is
// customer, manufacturer, salesman; 2 is manufacturer, group, subgroup. Label and list contents
// must change together, because the refusal message and the printed filter text depend on both.
void TFrmCurvaABC2::RadioGroup2Click()
{
    const int modo = qMax(0, RadioGroup2->ItemIndex());
    const bool fabricanteGrupo = modo == 2;
    Label4->setText(fabricanteGrupo ? QStringLiteral("Fabricante") : QStringLiteral("Cliente"));
    Label40->setText(modo == 0 ? QStringLiteral("Fornecedor") : fabricanteGrupo ? QStringLiteral("Grupo") : QStringLiteral("Fabricante"));
    Label42->setText(fabricanteGrupo ? QStringLiteral("SubGrupo") : QStringLiteral("Vendedor"));
    const auto todos = TListaCodigos::OfereceTodos::Escolhido;
    m_lista1->preenche(fabricanteGrupo ? ListasFiltro::fabricantesAtivos(db()) : ListasFiltro::clientesAtivos(db()), todos);
    m_lista2->preenche(modo == 0         ? ListasFiltro::fornecedoresAtivos(db())
                       : fabricanteGrupo ? ListasFiltro::grupos(db())
                                         : ListasFiltro::fabricantesAtivos(db()),
                       todos);
    m_lista3->preenche(fabricanteGrupo ? ListasFiltro::subgrupos(db()) : ListasFiltro::vendedoresAtivos(db()), todos);
    // A code left over from the former mode would point into another table: customer 15 would be
    // read as manufacturer 15. Blank boxes read as 0 in filtro().
    EdtCodigo->clear();
    edtcdFornecedor->clear();
    edtcdVendedor->clear();
}

// Codes come from the edit boxes, not the combos, and toInt() yields 0 for a blank or non-numeric
// text. The three numbers mean nothing without the mode, so aplicaModoFiltro() receives them
// together with it. An index below 0, no option marked, counts as option 0.
FiltroCurvaAbcGrupo TFrmCurvaABC2::filtro() const
{
    FiltroCurvaAbcGrupo f;
    f.agrupamento = qMax(0, RadioGroup1->ItemIndex());
    aplicaModoFiltro(f, qMax(0, RadioGroup2->ItemIndex()), EdtCodigo->text().toInt(), edtcdFornecedor->text().toInt(),
                     edtcdVendedor->text().toInt());
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    f.semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    return f;
}

// Uses the guard tied to the button, the one built with the refusal check, instead of calling
// imprime() directly.
void TFrmCurvaABC2::BtnMdImprimirClick() { TImpressaoGuardada::de(BtnMdImprimir)->executa(); }

void TFrmCurvaABC2::imprime()
{
    const FiltroCurvaAbcGrupo f = filtro();
    LblStatus->setText(QStringLiteral("Localizando as vendas..."));
    // setText() only schedules a paint, and the query below holds the event loop; repaint() shows
    // the message before the wait.
    LblStatus->repaint();
    // The grouped lines once: the sales total is theirs.
    auto linhas = consultaLinhasCurvaAbcGrupo(f).cria(db());
    linhas->executa();
    // The rows are copied out of the query once, then serve both the total and the curve, so the
    // two cannot disagree.
    const zv::rel::Dados lidas = zv::rel::Dados::deConsulta(*linhas);
    const TotalAbc vendas = totalDasLinhas(lidas, QStringLiteral("Total"), QStringLiteral("Qtd"));
    // A zero or negative sum ends the print here, before the returns are read or a report is
    // created.
    if (vendas.total.bruto() <= 0) {
        zv::mensagens().informa(QStringLiteral("Não há dados neste período para impressão"));
        return;
    }
    LblStatus->setText(QStringLiteral("Localizando devoluções..."));
    LblStatus->repaint();
    const TotalAbc devolucoes = leTotalAbc(consultaDevolucoesCurvaAbcGrupo(f), db());
    const zv::rel::Dados dados = dadosDaCurva(lidas, QStringLiteral("Total"), QStringLiteral("CODIGO"), vendas.total);

    const int modo = qMax(0, RadioGroup2->ItemIndex());
    // The captions have to match those RadioGroup2Click() gives for the same mode. The combos keep
    // their names in each mode, so in mode 2 cbxFornecedor holds the group and cbxVendedor the
    // subgroup.
    const QString textoModo = modo == 2
        ? QStringLiteral("Filtros -> Fabricante:%1, Grupo:%2, SubGrupo:%3")
        : modo == 1 ? QStringLiteral("Filtros -> Cliente:%1, Fabricante:%2, Vendedor:%3")
                    : QStringLiteral("Filtros -> Cliente:%1, Fornecedor:%2, Vendedor:%3");
    // The report is destroyed when imprime() returns, right after Preview() does.
    auto rel = std::make_unique<TFrmRelABC2>(this);
    rel->QRLblTitulo->texto = QStringLiteral("Relatório da Curva ABC no período ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" a ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // Passing the three names in one arg() call replaces them in a single pass, so a name that
    // contains "%2" is printed as it is.
    rel->QrlFiltro->texto = textoAgrupamento(f.agrupamento)
                            + textoModo.arg(ComboBox1->currentText(), cbxFornecedor->currentText(), cbxVendedor->currentText());
    rel->defineCurva(dados, cabecalhoAgrupamento(f.agrupamento), vendas.qtd, devolucoes.total, devolucoes.qtd);
    LblStatus->setText(QStringLiteral("..."));
    rel->Preview();
}

#include "moc_CurvaABC2.cpp"
