// The list and data pages of the goals screen: their controls and layout.
#include "payables/metas/Metas.h"
#include "payables/metas/CamposMetas.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Creates the bold label that will hold a date or an amount. The minimum width keeps its place in
// the box while the text is still empty, and pai owns the label.
QLabel* valorRotulo(QWidget* pai, const char* nome)
{
    auto* l = new QLabel(pai);
    l->setObjectName(QString::fromLatin1(nome));
    l->setMinimumWidth(90);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

} // namespace

// Puts the goals filter on the list page that the base form has already built, reusing its grid
// and layout instead of creating new ones.
QWidget* TFrmMetas::montaLista()
{
    QWidget* p = TBSheetMdCadastroConsulta;
    PnlMdConsulta->hide();
    // Both pointers now lead to the same grid, so a change made through one is seen through the
    // other. The object name changes with it, and a lookup by name has to use DBGrid.
    DBGrid = DBGrid1;
    DBGrid->setObjectName(QStringLiteral("DBGrid"));

    auto* dados = new QGroupBox(QStringLiteral("Dados para Consulta"), p);
    dados->setObjectName(QStringLiteral("GroupBox1"));
    CBXFuncionario = zv::pagar::listaMetas(dados, "CBXFuncionario");
    EdtCdFuncinario = zv::pagar::codigoMetas(dados, "EdtCdFuncinario");
    auto* gd = new QGridLayout(dados);
    gd->addWidget(RotuloCampo(dados, "Label1", QStringLiteral("Funcionário"), CBXFuncionario), 0, 0);
    gd->addWidget(RotuloCampo(dados, "Label2", QStringLiteral("Código"), EdtCdFuncinario), 0, 1);
    gd->addWidget(CBXFuncionario, 1, 0);
    gd->addWidget(EdtCdFuncinario, 1, 1);

    auto* periodo = new QGroupBox(QStringLiteral("Período de Cadastro das Metas"), p);
    periodo->setObjectName(QStringLiteral("GroupBox2"));
    DtPesquisa1 = CampoDataTela(periodo, "DtPesquisa1");
    DtPesquisa2 = CampoDataTela(periodo, "DtPesquisa2");
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(RotuloCampo(periodo, "Label3", QStringLiteral("De"), DtPesquisa1), 0, 0);
    gp->addWidget(RotuloCampo(periodo, "Label4", QStringLiteral("à"), DtPesquisa2), 0, 1);
    gp->addWidget(DtPesquisa1, 1, 0);
    gp->addWidget(DtPesquisa2, 1, 1);

    // Here index 0 means both kinds, 1 group and 2 manufacturer. RGOpcao on the data page starts
    // with group at 0, so an index from one cannot be used for the other.
    RGOpcoes = new TGrupoOpcoes(QStringLiteral("RGOpcoes"), QStringLiteral("Tipo de Meta"),
                                {QStringLiteral("Ambos"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fabricante")}, p);
    RGOpcoes->setItemIndex(0);

    auto* topo = new QHBoxLayout;
    topo->addWidget(dados, 1);
    topo->addWidget(periodo);
    topo->addWidget(RGOpcoes);
    // Relies on the page already having a QVBoxLayout, since qobject_cast gives null for any other
    // kind. Position 0 puts the filter above what the page already holds, and that layout takes
    // over topo.
    qobject_cast<QVBoxLayout*>(p->layout())->insertLayout(0, topo);
    // The grid comes last in the chain, so Tab leads from the filter into the results.
    setTabOrder(CBXFuncionario, DtPesquisa1);
    setTabOrder(DtPesquisa1, DtPesquisa2);
    setTabOrder(DtPesquisa2, DBGrid);
    return p;
}

// Builds the page for one goal: seller, kind, item and period at the top, then two sales boxes,
// the goal's value, the observation and the progress bar. imprimeFolha later reads several of
// these controls back, so their texts are also what the sheet prints.
QWidget* TFrmMetas::montaDados()
{
    QWidget* p = TBSheetMdCadastroDados;
    auto* dados = new QGroupBox(QStringLiteral("Dados"), p);
    dados->setObjectName(QStringLiteral("GroupBox3"));
    CBXFuncionario2 = zv::pagar::listaMetas(dados, "CBXFuncionario2");
    EdtCdFuncinario2 = zv::pagar::codigoMetas(dados, "EdtCdFuncinario2");
    // Index 0 is group, 1 manufacturer and 2 general, and code that reads the choice depends on
    // this order.
    RGOpcao = new TGrupoOpcoes(QStringLiteral("RGOpcao"), QStringLiteral("Opção para meta"),
                               {QStringLiteral("Grupo"), QStringLiteral("Fabricante"), QStringLiteral("Geral")}, dados);
    RGOpcao->setItemIndex(0);
    CBXProduto = zv::pagar::listaMetas(dados, "CBXProduto");
    EdtCdProduto = zv::pagar::codigoMetas(dados, "EdtCdProduto");
    // Starts with the caption that fits index 0 of RGOpcao, and is kept as a member so that it can
    // follow the kind.
    LblProduto = RotuloCampo(dados, "LblProduto", QStringLiteral("Grupo dos Produtos"), CBXProduto);
    RgPeriodoMeta = new TGrupoOpcoes(QStringLiteral("RgPeriodoMeta"), QStringLiteral("Período das Metas a serem atingidas"),
                                     {QStringLiteral("Meta para o próximo Mês"), QStringLiteral("Meta para os 3 próximos Meses"),
                                      QStringLiteral("Meta para os 6 próximos Meses")},
                                     dados, Qt::Vertical);
    RgPeriodoMeta->setItemIndex(0);
    auto* gd = new QGridLayout(dados);
    gd->addWidget(RotuloCampo(dados, "Label5", QStringLiteral("Funcionário"), CBXFuncionario2), 0, 0);
    gd->addWidget(RotuloCampo(dados, "Label6", QStringLiteral("Código"), EdtCdFuncinario2), 0, 1);
    gd->addWidget(CBXFuncionario2, 1, 0);
    gd->addWidget(EdtCdFuncinario2, 1, 1);
    gd->addWidget(RGOpcao, 2, 0, 1, 2);
    gd->addWidget(LblProduto, 3, 0);
    gd->addWidget(RotuloCampo(dados, "Label7", QStringLiteral("Código"), EdtCdProduto), 3, 1);
    gd->addWidget(CBXProduto, 4, 0);
    gd->addWidget(EdtCdProduto, 4, 1);
    // Row 0, column 2, five rows by one column: the period choice stands beside the whole left
    // block, which fills rows 0 to 4.
    gd->addWidget(RgPeriodoMeta, 0, 2, 5, 1);
    gd->setColumnStretch(0, 1);

    // The two sales figures: base period and goal period.
    const auto caixaVendas = [p](const char* nome, const QString& titulo, QLabel*& de, const char* nomeDe, QLabel*& ate,
                                 const char* nomeAte, QLabel*& valor, const char* nomeValor) {
        auto* g = new QGroupBox(titulo, p);
        g->setObjectName(QString::fromLatin1(nome));
        // The label pointers come in by reference, so these assignments set the form's own members
        // named in the two calls below.
        de = valorRotulo(g, nomeDe);
        ate = valorRotulo(g, nomeAte);
        valor = valorRotulo(g, nomeValor);
        auto* l = new QGridLayout(g);
        l->addWidget(new QLabel(QStringLiteral("De: "), g), 0, 0);
        l->addWidget(de, 0, 1);
        l->addWidget(new QLabel(QStringLiteral("à: "), g), 0, 2);
        l->addWidget(ate, 0, 3);
        l->addWidget(new QLabel(QStringLiteral("R$"), g), 1, 0);
        // The amount spans columns 1 to 3, under both dates, so a long figure does not widen the
        // first date's column alone.
        l->addWidget(valor, 1, 1, 1, 3);
        l->setColumnStretch(3, 1);
        return g;
    };
    QGroupBox* base = caixaVendas("GbxVendas", QStringLiteral("Valor Total das Vendas"), LblDt1, "LblDt1", LblDt2, "LblDt2",
                                  LblValor, "LblValor");
    // The dates and amount of this second box are the start, end and sales figures that
    // imprimeFolha puts on the sheet, while LblValor from the first box becomes the earlier sales.
    QGroupBox* atual = caixaVendas("GbxVendasPeriodo", QStringLiteral("Valor das Vendas do Período"), LblDtVenda1, "LblDtVenda1",
                                   LblDtVenda2, "LblDtVenda2", LblValorMomento, "LblValorMomento");

    GbxValorMeta = new QGroupBox(QStringLiteral("Valor da Meta a ser atingida"), p);
    GbxValorMeta->setObjectName(QStringLiteral("GbxValorMeta"));
    RBReal = new QRadioButton(QStringLiteral("Valor da Meta em R$"), GbxValorMeta);
    RBReal->setObjectName(QStringLiteral("RBReal"));
    // Both radio buttons share GbxValorMeta as parent, which makes them exclude each other, so
    // checking one is enough to give a valid start.
    RBReal->setChecked(true);
    RBPorcentagem = new QRadioButton(QStringLiteral("Valor da Meta em porcentagem"), GbxValorMeta);
    RBPorcentagem->setObjectName(QStringLiteral("RBPorcentagem"));
    Edit1 = new QLineEdit(QStringLiteral("0,00"), GbxValorMeta);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setMaximumWidth(140);
    // The goal in reais, or the percentage the goal is worked out from.
    ligaNumeroAColuna(Edit1, TipoNumero::Valor, QStringLiteral("Meta"), QStringLiteral("vlValor"));
    // Never added to the layout and hidden at once: it belongs to the box but takes no room in it.
    EdtVlMeta = new QLineEdit(GbxValorMeta);
    EdtVlMeta->setObjectName(QStringLiteral("EdtVlMeta"));
    EdtVlMeta->hide();
    auto* gv = new QGridLayout(GbxValorMeta);
    gv->addWidget(RBReal, 0, 0);
    gv->addWidget(RBPorcentagem, 1, 0);
    gv->addWidget(RotuloCampo(GbxValorMeta, "Label8", QStringLiteral("Valor"), Edit1), 0, 1);
    gv->addWidget(Edit1, 1, 1);
    gv->setColumnStretch(2, 1);

    LblObs = new QLabel(QStringLiteral("Obs.:"), p);
    LblObs->setObjectName(QStringLiteral("LblObs"));
    QFont f = LblObs->font();
    f.setBold(true);
    // Scaled from the current font and not fixed, so the note stays larger than the text around
    // it: 10 points become 13.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    LblObs->setFont(f);
    // The hidden state carries meaning: imprimeFolha prints an observation only when this label is
    // not hidden, so a goal without one has to leave it so.
    LblObs->hide();
    ProgressBar1 = new QProgressBar(p);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setValue(0);
    ProgressBar1->setTextVisible(false);

    auto* vendas = new QHBoxLayout;
    vendas->addWidget(base, 1);
    vendas->addWidget(atual, 1);
    auto* l = new QVBoxLayout(p);
    l->addWidget(dados);
    l->addLayout(vendas);
    l->addWidget(GbxValorMeta);
    l->addWidget(LblObs);
    // The stretch takes the spare height and so holds the progress bar at the bottom edge.
    l->addStretch(1);
    l->addWidget(ProgressBar1);
    // Follows the order in which a goal is filled in. The code fields are left out of this chain,
    // since it runs through the lists and options.
    setTabOrder(CBXFuncionario2, RGOpcao);
    setTabOrder(RGOpcao, CBXProduto);
    setTabOrder(CBXProduto, RgPeriodoMeta);
    setTabOrder(RgPeriodoMeta, RBReal);
    setTabOrder(RBReal, RBPorcentagem);
    setTabOrder(RBPorcentagem, Edit1);
    return p;
}
