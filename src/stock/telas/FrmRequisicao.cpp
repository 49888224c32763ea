/*
 * Lists requisition items issued between two dates for one seller or for all, and deletes the
 * selected item after a permission check and a confirmation. The constructor builds the controls
 * and connects them before cria(); FormCreate then sets both dates to today, fills the seller list
 * and loads the grid. A change of date or seller ends in PreencheGrade, which queries again and
 * rewrites linhas and the grid together. Help1Click depends on that pairing, because it finds the
 * item to delete by using the grid's current row as an index into linhas.
 */
#include "stock/telas/FrmRequisicao.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "frame/store/ListasFiltro.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::estoque;

namespace {
const QString TodosRequisicao = QStringLiteral(" <<TODOS>>");
}

TFormRequisicao::TFormRequisicao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormRequisicao"));
    setWindowTitle(QStringLiteral("Requisição de materiais"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    DtEntrega = CampoDataTela(this, "DtEntrega");
    Dt_Final = CampoDataTela(this, "Dt_Final");
    CbxVendedor = new QComboBox(this);
    CbxVendedor->setObjectName(QStringLiteral("CbxVendedor"));
    CbxVendedor->setMinimumWidth(240);
    // Names in capitals, each entry keeping its own code (two sellers may share a name), " <<TODOS>>"
    // last.
    auto* vendedores = new TListaCodigos(CbxVendedor);
    vendedores->defineTodos(TodosRequisicao);
    topo->addWidget(RotuloTela(QStringLiteral("Emitidas entre"), this));
    topo->addWidget(DtEntrega);
    topo->addWidget(RotuloTela(QStringLiteral("e"), this));
    topo->addWidget(Dt_Final);
    topo->addWidget(RotuloTela(QStringLiteral("Vendedor -->"), this));
    topo->addWidget(CbxVendedor);
    topo->addStretch();
    raiz->addLayout(topo);
    DbgDados = GradeLista(this, "DbgDados", {QStringLiteral("Req"), QStringLiteral("Data"), QStringLiteral("Vendedor"),
                                             QStringLiteral("Produto"), QStringLiteral("Empresa"), QStringLiteral("cdProduto")});
    DbgDados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgDados->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Widths follow the column order of the headers above. A new column also needs a value in
    // PreencheGrade's v array and a higher limit in both loops that stop at 6.
    const int larguras[] = {40, 64, 150, 200, 200, 60};
    for (int c = 0; c < 6; ++c)
        DbgDados->setColumnWidth(c, larguras[c]);
    raiz->addWidget(DbgDados, 1);
    LblListados = RotuloTela(QStringLiteral("Listados --> 0"), this);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    BtnMdSair->setToolTip(QStringLiteral("Fecha este formulário"));
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(LblListados);
    baixo->addStretch();
    baixo->addWidget(BtnMdSair);
    raiz->addLayout(baixo);

    auto* Help1 = new QAction(QStringLiteral("Exclui item requisitado"), this);
    Help1->setObjectName(QStringLiteral("Help1"));
    // With this context F2 works while the focus is on the form or one of its children, so other
    // open windows keep their own F2.
    Help1->setShortcut(QKeySequence(Qt::Key_F2));
    Help1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Help1);
    DbgDados->addAction(Help1);
    DbgDados->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(Help1, &QAction::triggered, this, zv::guardado(this, [this] { Help1Click(); }));
    connect(DtEntrega, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { PreencheGrade(); }));
    connect(Dt_Final, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { PreencheGrade(); }));
    // activated fires only when the user picks an entry, so filling the list in FormCreate does
    // not start a query.
    connect(CbxVendedor, &QComboBox::activated, this, zv::guardado(this, [this] { CbxVendedorChange(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing destroys the form, so it must be created with new and no pointer to it used
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFormRequisicao::FormCreate()
{
    TTelaMdi::FormCreate();
    // Read once, so both fields get the same day even if midnight passes in between.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // Without the blockers each setDate could run PreencheGrade through dateChanged, before the
    // seller list is filled. The single load is the call at the end.
    const QSignalBlocker b1(DtEntrega), b2(Dt_Final);
    DtEntrega->setDate(hoje);
    Dt_Final->setDate(hoje);
    TListaCodigos::Itens vendedores;
    for (const auto& [nome, codigo] : ListasFiltro::funcionariosUsuariosAtivos(db()))
        vendedores.append({nome.toUpper(), codigo});
    TListaCodigos::de(CbxVendedor)->preenche(vendedores, TListaCodigos::OfereceTodos::Escolhido);
    PreencheGrade();
}

void TFormRequisicao::CbxVendedorChange()
{
    // Kept in the member so that later date changes query the same seller.
    m_vendedor = TListaCodigos::de(CbxVendedor)->codigo();
    PreencheGrade();
}

void TFormRequisicao::PreencheGrade()
{
    linhas = requisicoes(db(), DtEntrega->date(), Dt_Final->date(), m_vendedor);
    LimpaGrid(DbgDados);
    // The grid helpers count the header as row 0: three items ask for 4 rows and are written to
    // rows 1 to 3.
    DefineLinhasGrid(DbgDados, int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaRequisicao& l = linhas[i];
        const QString v[] = {QString::number(l.Req), l.Data.toString(QStringLiteral("dd/MM/yyyy")), l.Vendedor, l.Produto, l.Empresa,
                             QString::number(l.cdProduto)};
        for (int c = 0; c < 6; ++c)
            DefineCelulaGrid(DbgDados, c, i + 1, v[c]);
    }
    // Counts rows, so a requisition listed with three products adds three.
    LblListados->setText(QStringLiteral("Listados --> %1").arg(linhas.size()));
}

void TFormRequisicao::Help1Click()
{
    const int r = DbgDados->currentRow(); // data row r + 1 of the grid
    // currentRow is -1 when no cell is current; with three items only 0 to 2 pass.
    if (r < 0 || r >= linhas.size())
        return;
    if (VerificaPermissao(QStringLiteral("23"), QStringLiteral("0")) != QLatin1String("S"))
        return;
    // Copied by value, so the item confirmed is the item deleted even if linhas is refilled
    // meanwhile.
    const LinhaRequisicao l = linhas[r];
    if (zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja excluir esse item da requisição de Nº \"%1\" ?").arg(l.Req))) {
        try {
            if (excluiItemRequisicao(db(), l.Req, l.cdProduto))
                zv::mensagens().informa(QStringLiteral("Item excluido com com sucesso!"));
            else
                zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(QStringLiteral("o item %1 da requisição Nº %2").arg(l.Produto).arg(l.Req)));
        } catch (const zv::Erro&) {
            zv::mensagens().erro(QStringLiteral("Erro ao excluir o item!"));
        }
    }
    // Also runs after a "no" or a caught zv::Erro, so the grid shows what the database holds now.
    PreencheGrade();
}

#include "moc_FrmRequisicao.cpp"
