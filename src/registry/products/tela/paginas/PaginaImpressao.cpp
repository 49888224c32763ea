// The print page of the product screen: the report and filter choices and the print dispatch.
#include "products/tela/paginas/PaginaImpressao.h"
#include "products/tela/CdProduto.h"
#include "products/tela/paginas/PaginaEspecificacao.h"
#include "products/tela/FiltrosImpressao.h"
#include "products/tela/ListaCadastroProdutos.h"
#include "products/comum/NumeroTela.h"

#include "domain/produtos/ListaProdutos.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

namespace zv::cadprodutos {

namespace {

// The box is made without a parent; it gets one when the layout holding it is attached to the page
// or to a group box, so each box built here must end up in a layout. The name is stored as the Qt
// object name, and the box starts unticked unless asked otherwise.
QCheckBox* marcada(const char* nome, const QString& texto, bool marcado = false)
{
    auto* c = new QCheckBox(texto);
    c->setObjectName(QString::fromLatin1(nome));
    c->setChecked(marcado);
    return c;
}

// RGPImprimirClick adds this entry as the last one of the filter list and CBGrupo1Change compares
// against it, so both must use the same text.
const QString Todos = QStringLiteral("(TODOS)");

// The print-page reports by caption; "Validade" may be missing from the list (line of business).
enum class RelatorioProduto { TabelaPreco, Inventario, Validade, Compostos };

// The report is told by its caption and not by its index, because the positions shift when an
// entry is missing from the list. An unknown or empty caption, as with nothing selected, falls
// through to the price table.
RelatorioProduto relatorioDe(const QString& legenda)
{
    // This caption has an accented letter, so it is compared as a QStringLiteral; QLatin1String
    // would read the UTF-8 bytes one by one and not match. The plain ASCII captions below can use
    // QLatin1String.
    if (legenda == QStringLiteral("Inventário"))
        return RelatorioProduto::Inventario;
    if (legenda == QLatin1String("Validade"))
        return RelatorioProduto::Validade;
    // Two captions share one value, since the page treats them alike; opcoesImpressao looks at the
    // caption again to tell them apart.
    if (legenda == QLatin1String("Produtos Compostos") || legenda == QLatin1String("Produtos Fabricados"))
        return RelatorioProduto::Compostos;
    return RelatorioProduto::TabelaPreco;
}

// Runs the exit of EdtAumento when the user leaves it for another field.
class SaidaAumento : public QObject {
public:
    // The page is both parent and target, so the filter is deleted with the page it calls.
    explicit SaidaAumento(PaginaImpressao* pagina)
        : QObject(pagina), m_pagina(pagina)
    {
    }

protected:
    // Only watches: the result of the base class is returned, so the edit still handles its own
    // focus change.
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            // A switch of window or a pop-up, such as a message box about a bad value, also takes
            // the focus; running the exit then would check the same text again while the user has
            // not left the field. EdtAumentoExit throws on unreadable text, and an exception must
            // not travel through Qt's event delivery, so the call goes through protege.
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                zv::protege(m_pagina, [this] { m_pagina->EdtAumentoExit(); });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    PaginaImpressao* m_pagina;
};

} // namespace

// Builds the controls in three columns, then connects the handlers, then runs the first report
// choice. The other methods use the pointers stored in tela without checking them, so this must
// run before any of them.
void PaginaImpressao::monta()
{
    QWidget* pagina = this;
    auto* g = new QGridLayout(pagina);

    // Report and filter.
    tela.RGPTipo = new TGrupoOpcoes(QStringLiteral("RGPTipo"), QStringLiteral("Opções"),
                               {QStringLiteral("Tabela de Preço"), QStringLiteral("Inventário"), QStringLiteral("Validade"),
                                QStringLiteral("Produtos Compostos"), QStringLiteral("Produtos Fabricados")},
                               pagina, Qt::Vertical);
    tela.RGPTipo->setToolTip(QStringLiteral("Selecione qual o relatório você deseja imprimir"));
    tela.RGPImprimir = new TGrupoOpcoes(QStringLiteral("RGPImprimir"), QStringLiteral("Filtro"),
                                   {QStringLiteral("Nenhum"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fabricante"),
                                    QStringLiteral("Por Fornecedor"), QStringLiteral("Por Sub Grupo"),
                                    QStringLiteral("Por Tipo de Cliente")},
                                   pagina, Qt::Vertical);
    tela.RGPImprimir->setToolTip(QStringLiteral("Opções para filtrar os dados do relatório"));
    tela.RGPImprimir->setItemIndex(0);
    tela.Label15 = nomeia(new QLabel(QStringLiteral("Filtro -> Todos")), "Label15");
    tela.CBGrupo1 = nomeia(new QComboBox, "CBGrupo1");
    tela.CBGrupo1->setMinimumWidth(260);
    // Stays disabled until RGPImprimirClick fills it for a filter other than "Nenhum".
    tela.CBGrupo1->setEnabled(false);
    tela.EdtCdFAb = nomeia(new QLineEdit, "EdtCdFAb");
    tela.EdtCdFAb->setMaximumWidth(70);
    // Not meant for typing: CBGrupo1Change writes the code of the chosen entry here, and
    // opcoesImpressao reads it back.
    tela.EdtCdFAb->setEnabled(false);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(tela.CBGrupo1, 1);
    filtro->addWidget(tela.EdtCdFAb);
    tela.LblTpItem2 = nomeia(new QLabel(QStringLiteral("Tipo de Item")), "LblTpItem2");
    tela.CBxTpItem2 = nomeia(new QComboBox, "CBxTpItem2");
    tela.CBxTpItem2->addItems(TiposItemProduto().mid(0, 12) << QStringLiteral("(Todos)"));
    tela.CBxTpItem2->setCurrentIndex(12);
    tela.LblTpItem2->setBuddy(tela.CBxTpItem2);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(tela.RGPTipo);
    esquerda->addWidget(tela.RGPImprimir);
    esquerda->addWidget(tela.Label15);
    esquerda->addLayout(filtro);
    esquerda->addWidget(tela.LblTpItem2);
    esquerda->addWidget(tela.CBxTpItem2);
    esquerda->addStretch(1);

    // Price table options.
    tela.RgAtacadoVarejo = new TGrupoOpcoes(QStringLiteral("RgAtacadoVarejo"), QStringLiteral("Preço de"),
                                       {QStringLiteral("Atacado"), QStringLiteral("Varejo"), QStringLiteral("Ambos")}, pagina);
    tela.RgAtacadoVarejo->setItemIndex(0);
    tela.RgOrdenar = new TGrupoOpcoes(QStringLiteral("RgOrdenar"), QStringLiteral("Ordenar Tabela de Preços"),
                                 {QStringLiteral("Por Código do produto"), QStringLiteral("Por Descrição"),
                                  QStringLiteral("Por Fabricante"), QStringLiteral("Por Referência de Fábrica")},
                                 pagina, Qt::Horizontal, 2);
    tela.RgOrdenar->setItemIndex(0);
    tela.LblAumento = nomeia(new QLabel(QStringLiteral("Imprimir tabela de preço com acréscimo ou desconto de....:")), "LblAumento");
    tela.EdtAumento = nomeia(new QLineEdit(QStringLiteral("0,00")), "EdtAumento");
    tela.EdtAumento->setAlignment(Qt::AlignRight);
    tela.EdtAumento->setMaximumWidth(80);
    AplicaFiltro(tela.EdtAumento, Filtro::SoNumero);
    // Installed on the edit but owned by the page; this is what makes EdtAumentoExit run.
    tela.EdtAumento->installEventFilter(new SaidaAumento(this));
    tela.LblAumento->setBuddy(tela.EdtAumento);
    auto* aumento = new QHBoxLayout;
    aumento->addWidget(tela.LblAumento);
    aumento->addWidget(tela.EdtAumento);
    aumento->addWidget(new QLabel(QStringLiteral("%")));
    aumento->addStretch(1);
    tela.CkbPreco = marcada("CkbPreco", QStringLiteral("Imprimir o preço de venda"), true);
    tela.CkbServicos = marcada("CkbServicos", QStringLiteral("Imprimir os serviços"));
    tela.CkbIAtivos = marcada("CkbIAtivos", QStringLiteral("Imprimir somente os ativos"), true);
    tela.CkbFornecedor = marcada("CkbFornecedor", QStringLiteral("Imprimir os fabricantes"));
    tela.CkbComplemento = marcada("CkbComplemento", QStringLiteral("Imprimir complemento"));
    tela.CkbPeso = marcada("CkbPeso", QStringLiteral("Imprimir Peso x Quantidade"));
    tela.ckbVarejoDifAtacado = marcada("ckbVarejoDifAtacado", QStringLiteral("Preço de varejo <> Preço de atacado"));
    tela.CBXEstoque = marcada("CBXEstoque", QStringLiteral("Imprimir Estoque"));
    tela.CBXEstoquePositivo = marcada("CBXEstoquePositivo", QStringLiteral("Imprimir somente Estoque > 0"));
    tela.CbxTabelaPrecoExcel = marcada("CbxTabelaPrecoExcel", QStringLiteral("(Excel)"));
    auto* precoDe = new QHBoxLayout;
    precoDe->addWidget(tela.RgAtacadoVarejo);
    precoDe->addWidget(tela.CbxTabelaPrecoExcel);
    precoDe->addStretch(1);
    auto* marcas = new QGridLayout;
    // The order here is the order on screen: boxes go down a column of five and then on to the
    // next one.
    const QList<QCheckBox*> caixas{tela.CkbPreco,   tela.CkbServicos, tela.ckbVarejoDifAtacado, tela.CkbIAtivos,        tela.CkbFornecedor,
                                   tela.CkbComplemento, tela.CkbPeso, tela.CBXEstoque,          tela.CBXEstoquePositivo};
    // With nine boxes, index 4 goes to row 4 of column 0 and index 5 to row 0 of column 1, which
    // ends at row 3 with index 8.
    for (int i = 0; i < caixas.size(); ++i)
        marcas->addWidget(caixas[i], i % 5, i / 5);

    auto* meio = new QVBoxLayout;
    meio->addLayout(precoDe);
    meio->addWidget(tela.RgOrdenar);
    meio->addLayout(aumento);
    meio->addLayout(marcas);
    meio->addStretch(1);

    // Inventory, validity and composed products.
    auto* inventario = nomeia(new QGroupBox(QStringLiteral("Inventário")), "GrpInventario");
    auto* gi = new QGridLayout(inventario);
    tela.CheckBox1 = marcada("CheckBox1", QStringLiteral("Não imprimir os produtos com quantidade igual a zero"));
    tela.CkbExcel = marcada("CkbExcel", QStringLiteral("Gerar o inventário para um arquivo do Excel"));
    tela.CkbLayout = marcada("CkbLayout", QStringLiteral("Gerar o inventário com layout para a contabilidade"));
    tela.CkbPagina = marcada("CkbPagina", QStringLiteral("Inicia o inventário para contabilidade a partir da pagina 2"));
    tela.LblDtImpressa = nomeia(new QLabel(QStringLiteral("Data a ser impressa no relatório --->")), "LblDtImpressa");
    tela.DtInventario = campoData("DtInventario");
    tela.LblDtImpressa->setBuddy(tela.DtInventario);
    gi->addWidget(tela.CheckBox1, 0, 0, 1, 2);
    gi->addWidget(tela.CkbExcel, 1, 0, 1, 2);
    gi->addWidget(tela.CkbLayout, 2, 0, 1, 2);
    gi->addWidget(tela.CkbPagina, 3, 0, 1, 2);
    gi->addWidget(tela.LblDtImpressa, 4, 0);
    gi->addWidget(tela.DtInventario, 4, 1);
    // The empty third column takes the spare width, which keeps the date next to its label.
    gi->setColumnStretch(2, 1);

    tela.GroupBox8 = nomeia(new QGroupBox(QStringLiteral("Validade de:")), "GroupBox8");
    auto* gv = new QHBoxLayout(tela.GroupBox8);
    tela.Data1 = campoData("Data1");
    tela.Data2 = campoData("Data2");
    tela.A = nomeia(new QLabel(QStringLiteral("a")), "A");
    gv->addWidget(tela.Data1);
    gv->addWidget(tela.A);
    gv->addWidget(tela.Data2);
    gv->addStretch(1);
    tela.ckbImprimirItens = marcada("ckbImprimirItens", QStringLiteral("Imprimir os itens"), true);

    auto* direita = new QVBoxLayout;
    direita->addWidget(inventario);
    direita->addWidget(tela.GroupBox8);
    direita->addWidget(tela.ckbImprimirItens);
    direita->addStretch(1);

    tela.pbInventarioExcel = nomeia(new QProgressBar, "pbInventarioExcel");
    // A hidden widget takes no room in the layout, so the row below the three columns stays
    // collapsed until the bar is shown.
    tela.pbInventarioExcel->hide();

    g->addLayout(esquerda, 0, 0);
    g->addLayout(meio, 0, 1);
    g->addLayout(direita, 0, 2);
    g->addWidget(tela.pbInventarioExcel, 1, 0, 1, 3);
    g->setRowStretch(0, 1);
    // Column 3 holds nothing and absorbs the extra width, so the three option columns stay
    // together on the left.
    g->setColumnStretch(3, 1);

    connect(tela.RGPTipo, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGPTipoClick(); }));
    connect(tela.RGPImprimir, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGPImprimirClick(); }));
    // Unlike a click signal, currentIndexChanged also fires when code changes the selection, so
    // each setCurrentIndex or clear on this box may run CBGrupo1Change.
    connect(tela.CBGrupo1, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CBGrupo1Change(); }));
    connect(tela.CkbLayout, &QCheckBox::clicked, this, zv::guardado(this, [this] { CkbLayoutClick(); }));

    // The first report is set by code, so the handler is called explicitly to bring the dependent
    // controls into line. This has to stay last, because the handler touches controls from all
    // three columns.
    tela.RGPTipo->setItemIndex(0);
    RGPTipoClick();
}

// Derives which options are available from the selected report, then drops the chosen filter
// value. Most ticks survive being disabled, and opcoesImpressao reads them whether or not the
// control is enabled.
void PaginaImpressao::RGPTipoClick()
{
    const RelatorioProduto r = relatorioDe(tela.RGPTipo->itemAtual());
    const bool tabela = r == RelatorioProduto::TabelaPreco;
    const bool inventario = r == RelatorioProduto::Inventario;
    const bool compostos = r == RelatorioProduto::Compostos;

    tela.ckbImprimirItens->setVisible(compostos);
    // Here the date follows the accounting layout box, the same rule CkbLayoutClick applies when
    // the user clicks it.
    if (inventario || compostos) {
        tela.DtInventario->setEnabled(tela.CkbLayout->isChecked());
        tela.LblDtImpressa->setEnabled(tela.CkbLayout->isChecked());
    } else {
        tela.DtInventario->setEnabled(false);
    }
    tela.Data1->setEnabled(r == RelatorioProduto::Validade);
    tela.Data2->setEnabled(r == RelatorioProduto::Validade);
    // These controls have different types, so the list names QWidget* as the common base. An
    // option added for the price table alone belongs here, or it stays enabled for the other
    // reports.
    for (QWidget* w : std::initializer_list<QWidget*>{tela.CBXEstoque, tela.CBXEstoquePositivo, tela.RgAtacadoVarejo, tela.RgOrdenar,
                                                      tela.EdtAumento, tela.CkbPreco, tela.CkbServicos, tela.CkbFornecedor, tela.CkbComplemento,
                                                      tela.CkbPeso, tela.ckbVarejoDifAtacado, tela.CbxTabelaPrecoExcel})
        w->setEnabled(tabela);
    tela.CBxTpItem2->setEnabled(!compostos);
    tela.RGPImprimir->setEnabled(!compostos);
    tela.CkbIAtivos->setEnabled(tabela || compostos);
    tela.CheckBox1->setEnabled(inventario);
    tela.CkbLayout->setEnabled(inventario);
    tela.CkbExcel->setEnabled(inventario);
    // Disabling alone would leave the tick in place, and opcoesImpressao would still hand it on as
    // tabelaPrecoExcel, so it is removed as well.
    if (!tabela)
        tela.CbxTabelaPrecoExcel->setChecked(false);

    // The rise field shows at a glance whether it applies.
    QPalette p = tela.EdtAumento->palette();
    // The colours come from the application's palette and not from the edit's own, which may
    // already hold the other colour from an earlier call.
    const QColor fundo = QApplication::palette().color(tabela ? QPalette::Base : QPalette::ToolTipBase);
    // The background is set for all three colour groups because a disabled edit paints with the
    // Disabled one; with Active alone the change would not show in that state.
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, fundo);
    tela.EdtAumento->setPalette(p);

    // The kind of filter in RGPImprimir is kept but its value is not: after a group was picked, a
    // change of report leaves "Por Grupo" selected with no entry and no code.
    tela.EdtCdFAb->clear();
    tela.CBGrupo1->setCurrentIndex(-1);
    tela.CkbPagina->setEnabled(false);
}

void PaginaImpressao::RGPImprimirClick()
{
    tela.CBGrupo1->setCurrentIndex(-1);
    tela.EdtCdFAb->clear();
    tela.CkbFornecedor->setEnabled(true);

    // By filter: the caption.
    static const char* const legendas[] = {"Filtro -> Sem filtro", "Filtro -> Grupo", "Filtro -> Fabricante",
                                           "Filtro -> Fornecedor", "Filtro -> Sub Grupo", "Filtro -> Tipo de Cliente"};
    // The index selects one of the six captions, so -1 (nothing selected) or anything above 5 must
    // leave before the array is read. A filter added to the group needs a caption here and a
    // higher limit.
    const int filtro = tela.RGPImprimir->ItemIndex();
    if (filtro < 0 || filtro > 5)
        return;
    tela.Label15->setText(QString::fromUtf8(legendas[filtro]));
    // Without a filter there is nothing to choose, so the list is emptied and locked and no query
    // is run.
    if (filtro == OpcoesImpressao::Nenhum) {
        tela.CBGrupo1->clear();
        tela.CBGrupo1->setEnabled(false);
        return;
    }
    // Only the tick is removed; the box stays enabled here, so the user can set it again.
    if (filtro == OpcoesImpressao::PorFabricante || filtro == OpcoesImpressao::PorFornecedor)
        tela.CkbFornecedor->setChecked(false);

    tela.CBGrupo1->setEnabled(true);
    tela.CBGrupo1->setFocus();
    {
        // Adding the first entry to an empty combo box makes it current, which would run
        // CBGrupo1Change on a half-filled list. The block ends with this scope, so the selection
        // made after it is signalled again.
        const QSignalBlocker bloqueio(tela.CBGrupo1);
        zv::db::Consulta q(ConexaoAtual());
        preparaValoresFiltroImpressao(q, filtro);
        // CBGrupo1Change later cuts the code out of the entry text as field 2 between "|" signs,
        // so the entries must keep that form.
        PreencheListaCampos(q, tela.CBGrupo1, 2);
        tela.CBGrupo1->addItem(Todos);
    }
    tela.CBGrupo1->setCurrentIndex(tela.CBGrupo1->count() - 1);
    CBGrupo1Change();
}

void PaginaImpressao::CBGrupo1Change()
{
    // With no filter the code is left alone; the click handlers have already cleared it
    // themselves.
    if (tela.RGPImprimir->ItemIndex() == OpcoesImpressao::Nenhum)
        return;
    const QString item = tela.CBGrupo1->currentText();
    if (tela.CBGrupo1->currentIndex() < 0 || item == Todos)
        tela.EdtCdFAb->clear();
    else
        tela.EdtCdFAb->setText(PegaCampo(item, QStringLiteral("|"), 2));
}

// Connected to clicked, which fires for the user's clicks and not for setChecked, so code that
// changes the tick must call this itself.
void PaginaImpressao::CkbLayoutClick()
{
    const bool contabil = tela.CkbLayout->isChecked();
    tela.CkbPagina->setEnabled(contabil);
    tela.DtInventario->setEnabled(contabil);
    tela.LblDtImpressa->setEnabled(contabil);
    // The start at page 2 belongs to the accounting layout. Its tick is removed along with the
    // layout, since opcoesImpressao would otherwise still report it.
    if (!contabil)
        tela.CkbPagina->setChecked(false);
}

// Checks the percentage and writes it back through f2. An empty or blank field counts as 0; a text
// that is not a number throws, and the field then keeps what was typed so that it can be
// corrected.
void PaginaImpressao::EdtAumentoExit()
{
    const QString t = tela.EdtAumento->text().trimmed();
    double v = 0;
    if (!t.isEmpty()) {
        bool ok = false;
        v = numero(t, &ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("'%1' não é um valor válido").arg(t));
    }
    tela.EdtAumento->setText(f2(v));
}

// Takes a snapshot of the page's controls without changing them. Values are read even from
// disabled controls, so a report has to ignore the options that do not apply to it.
OpcoesImpressao PaginaImpressao::opcoesImpressao() const
{
    OpcoesImpressao o;
    switch (relatorioDe(tela.RGPTipo->itemAtual())) {
    case RelatorioProduto::TabelaPreco:
        o.relatorio = OpcoesImpressao::TabelaPreco;
        break;
    case RelatorioProduto::Inventario:
        o.relatorio = OpcoesImpressao::Inventario;
        break;
    case RelatorioProduto::Validade:
        o.relatorio = OpcoesImpressao::Validade;
        break;
    case RelatorioProduto::Compostos:
        // Both captions arrive as Compostos, so the caption decides between the two report codes.
        o.relatorio = tela.RGPTipo->itemAtual() == QLatin1String("Produtos Fabricados") ? OpcoesImpressao::ProdutosFabricados
                                                                                   : OpcoesImpressao::ProdutosCompostos;
        break;
    }
    // With nothing selected ItemIndex is below zero, and max turns -1 into 0, the first option.
    // The price type and the sort order below are treated the same way.
    o.filtro = std::max(0, tela.RGPImprimir->ItemIndex());
    o.valorFiltro = tela.CBGrupo1->currentText();
    o.codigoFiltro = tela.EdtCdFAb->text();
    o.tipoItem = tela.CBxTpItem2->currentIndex() < 0 ? 12 : tela.CBxTpItem2->currentIndex();
    o.atacadoVarejo = std::max(0, tela.RgAtacadoVarejo->ItemIndex());
    o.ordenar = std::max(0, tela.RgOrdenar->ItemIndex());
    // Handed on as text, just as it stands in the edit; the check and the formatting happen only
    // in EdtAumentoExit.
    o.aumento = tela.EdtAumento->text();
    o.preco = tela.CkbPreco->isChecked();
    o.servicos = tela.CkbServicos->isChecked();
    o.somenteAtivos = tela.CkbIAtivos->isChecked();
    o.fornecedor = tela.CkbFornecedor->isChecked();
    o.complemento = tela.CkbComplemento->isChecked();
    o.peso = tela.CkbPeso->isChecked();
    o.varejoDifAtacado = tela.ckbVarejoDifAtacado->isChecked();
    o.estoque = tela.CBXEstoque->isChecked();
    o.estoquePositivo = tela.CBXEstoquePositivo->isChecked();
    o.semQuantidadeZero = tela.CheckBox1->isChecked();
    o.excel = tela.CkbExcel->isChecked();
    o.layoutContabil = tela.CkbLayout->isChecked();
    o.paginaDois = tela.CkbPagina->isChecked();
    o.dataInventario = tela.DtInventario->date();
    o.validadeDe = tela.Data1->date();
    o.validadeAte = tela.Data2->date();
    o.imprimirItens = tela.ckbImprimirItens->isChecked();
    o.tabelaPrecoExcel = tela.CbxTabelaPrecoExcel->isChecked();
    return o;
}

// Prints whatever the visible tab shows: the product list, the specification, or the report chosen
// on this page. Permission and filter are checked first, while the button is still untouched.
void PaginaImpressao::BtnMdImprimirClick()
{
    // Only the answer "N" stops the printing; any other answer lets it go on.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    const QString legenda = tela.RGPTipo->itemAtual();
    if (tela.RGPImprimir->ItemIndex() == OpcoesImpressao::PorTipoCliente && relatorioDe(legenda) != RelatorioProduto::TabelaPreco) {
        zv::mensagens().informa(QStringLiteral("Esta opção somente disponível para tabela de Preço!"));
        return;
    }
    // The button comes back whatever the report does, a failure included.
    struct Religa {
        QPushButton* botao;
        // Being a destructor, this also runs when a report throws. The object is created after the
        // early returns, so those leave the button as it was.
        ~Religa() { botao->setEnabled(true); }
    } religa{tela.BtnMdImprimir};
    // Disabled during the run so that a second click cannot start another print on top of the
    // first.
    tela.BtnMdImprimir->setEnabled(false);

    QWidget* pagina = tela.PgCtrolMdCadastro->currentWidget();
    if (pagina == tela.TBSheetMdCadastroConsulta) {
        // The list object may not exist yet, and then there is nothing to print.
        if (tela.lista)
            tela.lista->imprime();
    } else if (pagina == tela.TBSheetMdCadastroDados) {
        // Of the product's data tabs only the specification has a print-out; on the others the
        // button does nothing.
        if (tela.PgCtrolDadosProdutos->currentWidget() == tela.TbSheetMdEspecificacao)
            tela.pgEspecificacao->ImprimeEspecificacao();
    } else if (pagina == tela.TBSheetMdCdRelatorio) {
        // Uses the caption read at the start, so the filter check above and this choice refer to
        // the same report. The composed products report also receives the caption, because the
        // enum value no longer tells composed from manufactured.
        switch (relatorioDe(legenda)) {
        case RelatorioProduto::TabelaPreco:
            ImprimeTabelaPreco();
            break;
        case RelatorioProduto::Inventario:
            ImprimeInventario();
            break;
        case RelatorioProduto::Validade:
            ImprimeValidade();
            break;
        case RelatorioProduto::Compostos:
            ImprimeProdutosCompostos(legenda);
            break;
        }
    }
}

} // namespace zv::cadprodutos
