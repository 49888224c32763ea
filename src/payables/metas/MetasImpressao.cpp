// The goals screen's prints: the print page with its filter, the goals list and the one-goal sheet.
#include "payables/metas/Metas.h"
#include "payables/metas/CamposMetas.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Permissoes.h"
#include "payables/metas/RelMeta.h"
#include "platform/report/Dados.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::pagar;

// Builds the print page's controls as children of the page itself, so Qt deletes them with it. The
// member pointers set here are read by RadioGroupFiltroClick and imprimeLista, so this has to run
// before either of them.
void TFrmMetas::montaImpressao()
{
    QWidget* p = TBSheetMdCdRelatorio;
    // The order of the captions is part of the logic: RadioGroupFiltroClick and imprimeLista cast
    // the chosen index straight to FiltroRelMeta. A caption added or moved here needs the same
    // change in that enum.
    RadioGroupFiltro = new TGrupoOpcoes(QStringLiteral("RadioGroupFiltro"), QStringLiteral("Filtro"),
                                        {QStringLiteral("Todas as Metas"), QStringLiteral("Metas por Vendedor"),
                                         QStringLiteral("Metas por Vendedor e Grupo"), QStringLiteral("Metas por Vendedor e Fabricante")},
                                        p, Qt::Vertical);
    RadioGroupFiltro->setItemIndex(0);

    auto* dados = new QGroupBox(p);
    dados->setObjectName(QStringLiteral("GroupBox4"));
    CBXFuncionario3 = zv::pagar::listaMetas(dados, "CBXFuncionario3");
    EdtCdFuncinario3 = zv::pagar::codigoMetas(dados, "EdtCdFuncinario3");
    CBXProduto3 = zv::pagar::listaMetas(dados, "CBXProduto3");
    EdtCdProd3 = zv::pagar::codigoMetas(dados, "EdtCdProd3");
    // Kept as a member, unlike the other captions, because RadioGroupFiltroClick switches its text
    // between product groups and manufacturers.
    LblItem = RotuloCampo(dados, "LblItem", QStringLiteral("Grupo dos Produtos"), CBXProduto3);
    auto* gd = new QGridLayout(dados);
    gd->addWidget(RotuloCampo(dados, "Label9", QStringLiteral("Funcionário"), CBXFuncionario3), 0, 0);
    gd->addWidget(RotuloCampo(dados, "Label10", QStringLiteral("Código"), EdtCdFuncinario3), 0, 1);
    gd->addWidget(CBXFuncionario3, 1, 0);
    gd->addWidget(EdtCdFuncinario3, 1, 1);
    gd->addWidget(LblItem, 2, 0);
    gd->addWidget(RotuloCampo(dados, "Label11", QStringLiteral("Código"), EdtCdProd3), 2, 1);
    gd->addWidget(CBXProduto3, 3, 0);
    gd->addWidget(EdtCdProd3, 3, 1);
    gd->setColumnStretch(0, 1);

    auto* periodo = new QGroupBox(QStringLiteral("Período de Cadastro das Metas"), p);
    periodo->setObjectName(QStringLiteral("GroupBox5"));
    DTFIltro1 = CampoDataTela(periodo, "DTFIltro1");
    DTFIltro2 = CampoDataTela(periodo, "DTFIltro2");
    auto* gp = new QGridLayout(periodo);
    gp->addWidget(RotuloCampo(periodo, "Label12", QStringLiteral("De"), DTFIltro1), 0, 0);
    gp->addWidget(RotuloCampo(periodo, "Label13", QStringLiteral("a"), DTFIltro2), 0, 1);
    gp->addWidget(DTFIltro1, 1, 0);
    gp->addWidget(DTFIltro2, 1, 1);
    gp->setColumnStretch(2, 1);

    auto* l = new QVBoxLayout(p);
    l->addWidget(RadioGroupFiltro);
    l->addWidget(dados);
    l->addWidget(periodo);
    l->addStretch(1);
    // Each call places its second widget right after its first, so the calls have to follow the
    // chain from front to back.
    setTabOrder(CBXFuncionario3, CBXProduto3);
    setTabOrder(CBXProduto3, DTFIltro1);
    setTabOrder(DTFIltro1, DTFIltro2);
}

void TFrmMetas::TBSheetMdCdRelatorioEnter()
{
    TFrmMdCadastro::TBSheetMdCdRelatorioEnter();
    // Set after the base handler so that printing ends up enabled here whatever state that handler
    // left the button in.
    BtnMdImprimir->setEnabled(true);
}

void TFrmMetas::TBSheetMdCdRelatorioShow()
{
    // The print page has no current row to move, so the four navigation buttons are switched off
    // while it shows.
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        b->setEnabled(false);
    RadioGroupFiltro->setItemIndex(0);
    // Called directly so that the fields match the reset filter even if setting the index raises
    // no click.
    RadioGroupFiltroClick();
}

// Brings the page in line with the chosen filter. It drops the earlier choices, enables the seller
// for every filter but Todas and the item for the two that need one, then loads the list that
// suits the filter.
void TFrmMetas::RadioGroupFiltroClick()
{
    for (QComboBox* c : {CBXFuncionario3, CBXProduto3}) {
        // With signals held back the combo boxes do not announce the change, so the two code
        // fields are emptied by hand after the loop.
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
    EdtCdFuncinario3->clear();
    EdtCdProd3->clear();
    // A negative index, meaning no option chosen, becomes 0 and so counts as the first option.
    const auto filtro = FiltroRelMeta(std::max(0, RadioGroupFiltro->ItemIndex()));
    CBXFuncionario3->setEnabled(filtro != FiltroRelMeta::Todas);
    const bool comItem = filtro == FiltroRelMeta::VendedorGrupo || filtro == FiltroRelMeta::VendedorFabricante;
    CBXProduto3->setEnabled(comItem);
    if (!comItem)
        return;
    const bool grupo = filtro == FiltroRelMeta::VendedorGrupo;
    LblItem->setText(grupo ? QStringLiteral("Grupo dos Produtos") : QStringLiteral("Fabricante e Fornecedor"));
    // Qt makes the first entry added to an empty combo box current. Signals stay blocked through
    // the refill, and the index goes back to -1 at the end, so no item is chosen on the user's
    // behalf.
    const QSignalBlocker b(CBXProduto3);
    CBXProduto3->clear();
    for (const ItemMeta& i : grupo ? gruposMeta(db()) : fabricantesMeta(db()))
        CBXProduto3->addItem(i.nome, i.codigo);
    CBXProduto3->setCurrentIndex(-1);
}

// Copies the chosen entry's code into the code field, which is where imprimeLista reads it. An
// entry without a code empties the field.
void TFrmMetas::CBXFuncionario3Change()
{
    const std::optional<int> c = codigoEscolhido(CBXFuncionario3);
    EdtCdFuncinario3->setText(c ? QString::number(*c) : QString());
}

void TFrmMetas::CBXProduto3Change()
{
    const std::optional<int> c = codigoEscolhido(CBXProduto3);
    EdtCdProd3->setText(c ? QString::number(*c) : QString());
}

// Without the print right the action falls back to cancelling. Otherwise the page in front
// decides: the data page prints its one goal, the print page prints the list, and other pages
// print nothing.
void TFrmMetas::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("50"), QStringLiteral("I")) != QLatin1String("S")) {
        BtnMdCancelarClick();
        return;
    }
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroDados)
        imprimeFolha();
    else if (pagina == TBSheetMdCdRelatorio)
        imprimeLista();
}

void TFrmMetas::imprimeLista()
{
    const auto filtro = FiltroRelMeta(std::max(0, RadioGroupFiltro->ItemIndex()));
    FiltroRelatorioMetas f;
    f.filtro = filtro;
    f.de = DTFIltro1->date();
    f.ate = DTFIltro2->date();
    if (filtro != FiltroRelMeta::Todas) {
        // "<<Todos>>" lists every seller; otherwise a seller must be chosen.
        f.vendedor = codigo(EdtCdFuncinario3);
        if (!f.vendedor && !todosEscolhido(CBXFuncionario3)) {
            zv::mensagens().informa(QStringLiteral("Selecione um funcionário!"));
            CBXFuncionario3->setFocus();
            return;
        }
    }
    if (filtro == FiltroRelMeta::VendedorGrupo || filtro == FiltroRelMeta::VendedorFabricante) {
        f.item = codigo(EdtCdProd3);
        // Unlike the seller, the item has no choice that stands for all, so an empty code stops
        // the print.
        if (!f.item) {
            zv::mensagens().informa(filtro == FiltroRelMeta::VendedorGrupo ? QStringLiteral("Selecione um grupo!")
                                                                           : QStringLiteral("Selecione um Fabricante!"));
            CBXProduto3->setFocus();
            return;
        }
    }
    const auto q = consultaRelatorioMetas(f).cria(db());
    q->executa();
    const zv::rel::Dados metas = zv::rel::Dados::deConsulta(*q);
    // Checked before the report is created, so an empty result leaves nothing behind in m_listas.
    if (metas.vazio()) {
        zv::mensagens().informa(QStringLiteral("Nenhum dado retornado"));
        return;
    }
    auto rel = std::make_unique<TFrmRelMeta>();
    rel->defineMetas(db(), metas);
    // The raw pointer is taken before the move, which leaves rel empty. The preview does not
    // block, so m_listas has to keep the report alive after this method returns.
    TFrmRelMeta* r = rel.get();
    m_listas.push_back(std::move(rel));
    r->Preview(this);
}

// Fills the sheet from the texts on the data page and reads nothing from the database, so it
// prints what the user sees, including a value typed but not yet saved.
void TFrmMetas::imprimeFolha()
{
    FolhaMeta f;
    f.funcionario = CBXFuncionario2->currentText();
    // The item's caption names the goal's kind.
    const TipoMeta t = tipo();
    f.rotuloItem = t == TipoMeta::Grupo ? QStringLiteral("Grupo:") : t == TipoMeta::Fabricante ? QStringLiteral("Fabricante:")
                                                                                              : QStringLiteral("Vendas no Geral");
    f.item = CBXProduto->currentText();
    f.vendasAnteriores = LblValor->text();
    f.valorMeta = Edit1->text();
    f.vendasPeriodo = LblValorMomento->text();
    f.inicio = LblDtVenda1->text();
    f.fim = LblDtVenda2->text();
    // isHidden tells whether the label itself was hidden, whereas isVisible would also be false
    // when a parent is not showing. A hidden label prints as an empty observation.
    f.observacao = LblObs->isHidden() ? QString() : LblObs->text();
    auto folha = std::make_unique<TFormRelMetaGraf>();
    folha->defineFolha(f);
    TFormRelMetaGraf* r = folha.get();
    m_folhas.push_back(std::move(folha));
    if (zv::mensagens().pergunta(QStringLiteral("Mostrar o gráfico?!")))
        r->Preview(this);
}
