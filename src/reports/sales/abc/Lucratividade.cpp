/*
 * Builds the profitability screen, totals sales and expenses on request and hands the query rows
 * to the report form. Filling the cost-centre list, changing a mark and starting a calculation
 * each reset the shown figures together with m_despesas, the expense total that the calculation
 * stores and the print step passes on. The print step copies the options into a FiltroLucro, asks
 * first for the overall total and then, with the same filter, for the grouped rows. The option
 * groups work by position, so the order of their captions must match the codes that the queries
 * expect.
 */
#include "reports/sales/abc/Lucratividade.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/ItemNaOrdem.h"
#include "frame/forms/PecasTela.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/abc/Lucro.h"
#include "reports/sales/abc/RelatLucratividade.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::relvendas;
using zv::Currency;

namespace {
// centroMudou() recognises the mark-all item by comparing its text with this constant, so the list
// must be filled with the same constant. The item's missing code is what keeps it out of the
// queries.
const QString MarcaTodos = QStringLiteral(" Marca/Desm. Todos os Centros de Custo");
}

TFrmLucratividade::TFrmLucratividade(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmLucratividade"));
    setWindowTitle(QStringLiteral("Relatório de lucratividade"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    raiz->addLayout(topo);

    auto* esquerda = new QVBoxLayout;
    topo->addLayout(esquerda, 1);
    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    periodo->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Período"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloCampo(this, "Label2", QStringLiteral("a"), DtFinal));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    esquerda->addLayout(periodo);
    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // With sorting on, the list places the items itself, so the mark-all item's position does not
    // follow from its being added last.
    CheckListBox1->setSortingEnabled(true);
    esquerda->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Selecione os Centros de Custo"), CheckListBox1));
    esquerda->addWidget(CheckListBox1, 1);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("C&alcular Desp."));
    auto* valores = new QGridLayout;
    // Adds one line to the grid, caption on the left and a right-aligned value on the right, and
    // returns the value label so that the calculation can rewrite it. The starting text is the
    // same "0,00" that zeraValores() restores.
    const auto valor = [&](int l, const QString& rotulo, const char* nome) {
        auto* v = RotuloCampo(this, nome, QStringLiteral("0,00"));
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        v->setMinimumWidth(110);
        valores->addWidget(RotuloTela(rotulo, this), l, 0);
        valores->addWidget(v, l, 1);
        return v;
    };
    Label8 = valor(0, QStringLiteral("Valor Vendas ----->"), "Label8");
    Label6 = valor(1, QStringLiteral("Valor Despesas -->"), "Label6");
    Label10 = valor(2, QStringLiteral("Custo Fixo % ------>"), "Label10");
    valores->addWidget(BitBtn1, 0, 2);
    esquerda->addLayout(valores);

    auto* direita = new QVBoxLayout;
    topo->addLayout(direita, 1);
    // BitBtn3Click() passes the selected position on as FiltroLucro::opcao, which indexes the
    // grouping table behind consultaLucro(). Reordering or inserting a caption here needs the same
    // change there.
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Agrupar o relatório por"),
                                   {QStringLiteral("F&abricante"), QStringLiteral("&Grupo"), QStringLiteral("&Cliente"),
                                    QStringLiteral("Fornecedor"), QStringLiteral("Sub-Grupo"), QStringLiteral("Vendedor")},
                                   this, Qt::Horizontal, 3);
    RadioGroup1->setItemIndex(0);
    rgRGBaseCalcEntrada = new TGrupoOpcoes(QStringLiteral("rgRGBaseCalcEntrada"), QStringLiteral("Valor base para o cálculo do custo  "),
                                           {QStringLiteral("Valor de Aquisição"), QStringLiteral("Valor da Ultima compra")}, this);
    // Position 1 selects the last purchase price, the same default as precoCompra and
    // valorBaseEntradas in FiltroLucro.
    rgRGBaseCalcEntrada->setItemIndex(1);
    RGAtacadoVerejo = new TGrupoOpcoes(QStringLiteral("RGAtacadoVerejo"), QStringLiteral("Usar como base para o custo final:"),
                                       {QStringLiteral("Varejo"), QStringLiteral("Atacado "), QStringLiteral("Média Varejo/Atacado"),
                                        QStringLiteral("Custo final no ato Venda")},
                                       this, Qt::Horizontal, 2);
    // Position 3 makes consultaLucro() use the costs kept on the sold items; positions 0 to 2 use
    // the final costs of the product.
    RGAtacadoVerejo->setItemIndex(3);
    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir Notas Fiscais sem financeiro"), this);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    CkBxSomenteNFeSemFinac->setChecked(true);
    RGLucVendaCompra = new TGrupoOpcoes(QStringLiteral("RGLucVendaCompra"), QStringLiteral("Lucratividade sobre"),
                                        {QStringLiteral("Vendas"), QStringLiteral("Vendas e Compras")}, this);
    RGLucVendaCompra->setItemIndex(0);
    for (QWidget* w : std::initializer_list<QWidget*>{RadioGroup1, rgRGBaseCalcEntrada, RGAtacadoVerejo, CkBxSomenteNFeSemFinac,
                                                      RGLucVendaCompra})
        direita->addWidget(w);
    direita->addStretch();

    StaticText2 = RotuloCampo(this, "StaticText2", QString());
    StaticText2->setWordWrap(true);
    StaticText2->setFrameShape(QFrame::Panel);
    raiz->addWidget(StaticText2);
    BitBtn3 = BotaoTela(this, "BitBtn3", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BitBtn3, BitBtn2}));

    // The signals are connected after the default selections above, so setting those defaults
    // cannot start a list reload.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { centroMudou(i); });
    // Switching between sales and sales with purchases changes which centres are offered, so the
    // list is rebuilt; the marks made so far are lost and the figures return to zero.
    connect(RGLucVendaCompra, &TGrupoOpcoes::clicado, this, [this] { CarregaCentros(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn3, &QPushButton::clicked, this, [this] { BitBtn3Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the window deletes it, so an instance must be created with new and not be used after
    // it closes.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// Fills the dates, the notice and the cost-centre list, so the constructor must have created those
// widgets, the value labels and RGLucVendaCompra before this runs.
void TFrmLucratividade::FormCreate()
{
    TTelaMdi::FormCreate();
    DtInicial->setDate(QDate::currentDate());
    DtFinal->setDate(QDate::currentDate());
    StaticText2->setText(QStringLiteral("\rAtenção: O calculo da lucratividade está baseado nas vendas do período, para maior precisão deste "
                                        "relatório você deverá lançar todas as despesas da empresa no contas a pagar / pagas."));
    CarregaCentros();
}

void TFrmLucratividade::CarregaCentros()
{
    // The items already belong to the list when their check state and code are set, and each such
    // change would emit itemChanged. Blocking the signals keeps centroMudou() from running for
    // half-built items; the reset it would have done is made once at the end.
    const QSignalBlocker b(CheckListBox1);
    CheckListBox1->clear();
    auto q = consultaCentrosLucro(RGLucVendaCompra->ItemIndex() == 1).cria(db());
    q->executa();
    const auto item = [this](const QString& texto, const QVariant& codigo) {
        auto* i = new TItemNaOrdem(texto, CheckListBox1);
        i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
        i->setData(Qt::UserRole, codigo);
    };
    while (q->proxima())
        item(q->valor(QStringLiteral("dsCusto")).toString(), q->valor(QStringLiteral("cdTipo")));
    // An invalid QVariant instead of a code marks this as an item that centrosMarcados() must
    // skip.
    item(MarcaTodos, QVariant());
    zeraValores();
}

void TFrmLucratividade::zeraValores()
{
    Label6->setText(QStringLiteral("0,00"));
    Label8->setText(QStringLiteral("0,00"));
    Label10->setText(QStringLiteral("0,00"));
    // Cleared along with the labels because the report takes its expenses from this field, not
    // from the text on screen.
    m_despesas = Currency();
}

void TFrmLucratividade::centroMudou(QListWidgetItem* i)
{
    // Setting the check states in the loop below emits itemChanged again for the items that
    // change. The flag makes those nested calls return at once instead of repeating the reset.
    if (m_marcando)
        return;
    zeraValores();
    if (i->text() != MarcaTodos)
        return;
    // The first item marks or clears every other one.
    m_marcando = true;
    // The loop also passes over the mark-all item itself, which already has the state being set
    // and so does not change.
    for (int n = 0; n < CheckListBox1->count(); ++n)
        CheckListBox1->item(n)->setCheckState(i->checkState());
    m_marcando = false;
}

QList<int> TFrmLucratividade::centrosMarcados() const
{
    QList<int> l;
    for (int n = 0; n < CheckListBox1->count(); ++n) {
        const QListWidgetItem* i = CheckListBox1->item(n);
        // Checked items without a valid code are left out. With the mark-all item and two centres
        // checked, the result holds two codes.
        if (i->checkState() == Qt::Checked && i->data(Qt::UserRole).isValid())
            l << i->data(Qt::UserRole).toInt();
    }
    return l;
}

void TFrmLucratividade::BitBtn1Click()
{
    // Starting from zero means that a figure the steps below do not reach shows "0,00" and not the
    // result of an earlier calculation.
    zeraValores();
    const bool semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    auto q = consultaVendasLucro(DtInicial->date(), DtFinal->date(), semFinanceiro).cria(db());
    q->executa();
    const Currency vendas = q->proxima() ? Currency::deVariant(q->valor(QStringLiteral("Total"))) : Currency();
    Label8->setText(vendas.formata(2));
    const QList<int> centros = centrosMarcados();
    // With no centre marked the expense query is not run, and both the label and m_despesas keep
    // the zero set above.
    if (!centros.isEmpty()) {
        auto d = consultaDespesasLucro(DtInicial->date(), DtFinal->date(), centros, semFinanceiro).cria(db());
        d->executa();
        m_despesas = d->proxima() ? Currency::deVariant(d->valor(QStringLiteral("Saldo"))) : Currency();
        Label6->setText(m_despesas.formata(2));
    }
    // Both amounts must be positive, which also rules out a division by zero. Expenses of 250
    // against sales of 1000 give 250 / 1000 * 100 = 25; otherwise the label stays at "0,00".
    if (m_despesas.bruto() > 0 && vendas.bruto() > 0)
        Label10->setText(zv::formataNumero(m_despesas.paraDouble() / vendas.paraDouble() * 100, 2));
}

void TFrmLucratividade::BitBtn3Click()
{
    BitBtn3->setEnabled(false);
    // The destructor enables the button again on whichever way the method is left, including the
    // early return when there is no data.
    struct Reabilita { QPushButton* b; ~Reabilita() { b->setEnabled(true); } } reabilita{BitBtn3};
    // Changing a date does not clear the figures, so expenses calculated earlier are calculated
    // again here and the report gets the amount for the dates, centres and option now on screen.
    if (!m_despesas.ehZero())
        BitBtn1Click();

    FiltroLucro f;
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    // qMax turns a negative position, meaning nothing selected, into option 0. The one choice sets
    // both the restocking cost and the value of purchases.
    f.precoCompra = qMax(0, rgRGBaseCalcEntrada->ItemIndex());
    f.valorBaseEntradas = f.precoCompra;
    f.tipoValor = qMax(0, RGAtacadoVerejo->ItemIndex());
    f.semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    const int agrupamento = qMax(0, RadioGroup1->ItemIndex());

    auto rel = std::make_unique<TFrmRelatLucratividade>(this);
    Currency entradasPeriodo;
    // Manufacturer, supplier and subgroup. The grouped query returns rows just for values that had
    // sales, so adding up its purchases can fall short of the period's; the full amount is
    // therefore read separately. For the other groupings entradasPeriodo stays zero.
    if (agrupamento == 0 || agrupamento == 3 || agrupamento == 4) {
        rel->acrescentaNota(QStringLiteral("- A soma final das Entradas por Fabricante e Fornecedor levará em consideração o valor total das "
                                           "Entradas no período, visto que, poderá haver Fornecedor e/ou Fabricante que tiveram compras mas "
                                           "não tiveram vendas."));
        auto e = consultaEntradasLucro(f.inicio, f.fim).cria(db());
        e->executa();
        entradasPeriodo = e->proxima() ? Currency::deVariant(e->valor(QStringLiteral("Valor"))) : Currency();
    }
    rel->QRLblTitulo->texto = QStringLiteral("Relatório de Lucratividade no Período ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy"))
                              + QStringLiteral(" a ") + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The first run returns a single row with the overall total, which decides whether there is
    // anything to print and is handed to the report along with the rows.
    f.opcao = FiltroLucro::OpcaoTotal;
    Currency total;
    {
        auto q = consultaLucro(f).cria(db());
        q->executa();
        if (q->proxima())
            total = Currency::deVariant(q->valor(QStringLiteral("Venda")));
    }
    // A total of zero or less ends the method before the grouped query runs; the report form is
    // released by its unique_ptr.
    if (total.bruto() <= 0) {
        zv::mensagens().informa(QStringLiteral("Não há dados para a seleção informada"));
        return;
    }
    // The same filter is used again with just the grouping changed, so the rows cover the same
    // period and cost options as the total.
    f.opcao = agrupamento;
    auto linhas = consultaLucro(f).cria(db());
    linhas->executa();
    rel->defineLinhas(zv::rel::Dados::deConsulta(*linhas), agrupamento, total, entradasPeriodo, m_despesas);
    rel->Preview();
}

#include "moc_Lucratividade.cpp"
