/*
 * Lets the user choose the filters of the analytic entries report and prints it on the movement
 * report form. The selection list decides the rest: RDGSelecaoClick empties the person and product
 * lists and refills them to suit its index, and filtro() later copies the controls into a plain
 * structure. BitBtn1Click drives the printing: it checks the choice and the hours, takes the
 * filter, adjusts the form's texts and visible elements, runs the query and opens the preview. The
 * selection numbers are shared with the helpers that supply the captions, the warning and the
 * query, so they must change together.
 */
#include "reports/sales/resumos/RlEntrada.h"

#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/TipoMovRelatorio.h"
#include "frame/store/DAOLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/PecasFiltro.h"
#include "sales/relatorios/RelEntSai.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace zv::relvendas;

namespace {

// The two queries of a list pair: the name first, the code first, the same rows in the same order.
struct ParLista {
    const char* nomes;
    const char* codigos;
};

// The code after the name in ORDER BY settles equal names. Two people with the same name could
// otherwise come in a different order in each query, and row 5 of the names would no longer belong
// to row 5 of the codes. A change to the conditions or the order must be made in both texts.
const ParLista Pessoas{"SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('F','U','I','C') ORDER BY zv_ordem(nmPessoa), cdPessoa",
                       "SELECT cdPessoa, nmPessoa FROM Pessoa WHERE Ser IN ('F','U','I','C') ORDER BY zv_ordem(nmPessoa), cdPessoa"};
const ParLista Fornecedores{
    "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
    "SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"};
// Narrower than the suppliers above: the person must also have Ser 'F' and the supplier row the
// flag 'S'.
const ParLista Fabricantes{
    "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
    " WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
    "SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa"
    " WHERE P.Ser = 'F' AND F.dsFlag = 'S' ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"};
// Takes active employees by job title, cashiers as well as salesmen. The title is compared after
// zv_fold, so a title added here must be written in the same folded form as these two.
const ParLista Vendedores{
    "SELECT P.nmPessoa, P.cdPessoa FROM Funcionario F INNER JOIN Cargo C ON C.cdCargo = F.cdCargo"
    " INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE P.dsAtivo = 'S' AND zv_fold(C.nmCargo) IN ('vendedor','caixa')"
    " ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa",
    "SELECT P.cdPessoa, P.nmPessoa FROM Funcionario F INNER JOIN Cargo C ON C.cdCargo = F.cdCargo"
    " INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa WHERE P.dsAtivo = 'S' AND zv_fold(C.nmCargo) IN ('vendedor','caixa')"
    " ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa"};
const ParLista Produtos{"SELECT nmProduto, cdProduto FROM Produto ORDER BY zv_ordem(nmProduto), cdProduto",
                        "SELECT cdProduto, nmProduto FROM Produto ORDER BY zv_ordem(nmProduto), cdProduto"};
const ParLista Grupos{"SELECT nmGrupo, cdGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo",
                      "SELECT cdGrupo, nmGrupo FROM Grupo ORDER BY zv_ordem(nmGrupo), cdGrupo"};

// Runs both queries of the pair and leaves the two lists with no row chosen. The index -1 matters
// to BitBtn1Click, which takes it to mean that the user has picked nothing yet.
void preenche(const ParLista& par, QComboBox* nomes, QComboBox* codigos)
{
    zv::db::Consulta n(TTelaMdi::db(), QString::fromLatin1(par.nomes));
    PreencheLista(n, nomes);
    zv::db::Consulta c(TTelaMdi::db(), QString::fromLatin1(par.codigos));
    PreencheLista(c, codigos);
    nomes->setCurrentIndex(-1);
    codigos->setCurrentIndex(-1);
}

} // namespace

TFrmEntrada::TFrmEntrada(QWidget* parent)
    : TFrmEntSaid(parent)
{
    setObjectName(QStringLiteral("FrmEntrada"));
    Label5->setText(QStringLiteral("Relatório de Entradas Analítico"));
    Label5->setToolTip(QStringLiteral("Todas as entradas de produtos detalhadas"));
    RDGSelecao->addItems(selecoesEntradaAnalitico());
    RDGTipo->addItems(tiposEntradaAnalitico());
    RDGTipo->setToolTip(QStringLiteral("Filtrar as entradas do tipo"));
    Label10->setText(QStringLiteral("Tipo de Entrada"));
    Label1->setText(QStringLiteral("Emitidas de"));
    Chkhora->setText(QStringLiteral("Considerar o horário"));
    CheckBox2->setToolTip(QStringLiteral("Quando marcado imprime os ítens correspondentes"));
    CkbCancelados->setChecked(false);
    CkbCancelados->setEnabled(true);
    CkbCancelados->setToolTip(QStringLiteral("Quando desmarcado não imprimirá os lançamentos cancelados"));
    CkbCFOPs->setToolTip(QStringLiteral("Imprimi os CFOPs dos itens."));
    ckbExibirDadosHospitalares->setChecked(false);
    EdtLancamento->setToolTip(QStringLiteral("Selecione o número de um lançamento para filtro no relatório"));
    edtLote->setToolTip(QStringLiteral("Digite o lote para filtrar no relatório"));
    // filtro() reads none of these controls of the base, so they are hidden instead of being
    // offered without effect.
    for (QWidget* w : std::initializer_list<QWidget*>{CkbServicos, CheckBox1, CbxTributacao, LblTributacao})
        w->setVisible(false);

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtrar por data"),
                                   {QStringLiteral("De emissão"), QStringLiteral("Da entrada")}, this);
    RadioGroup1->setItemIndex(0);
    CheckBox3 = new QCheckBox(QStringLiteral("Imprimir IPI e ICMS"), this);
    CheckBox3->setObjectName(QStringLiteral("CheckBox3"));
    CheckBox3->setToolTip(QStringLiteral("Imprime o IPI e ICMS das entradas"));
    CheckBox3->setChecked(true);
    // Both controls go into row 6 of the base's grid, in columns 0-1 and 2-3, so that row has to
    // stay free of the base's own controls.
    grade()->addWidget(RadioGroup1, 6, 0, 1, 2);
    grade()->addWidget(CheckBox3, 6, 2, 1, 2);

    // The screen's own "Ajuda..." (F1) opens its topic; the controls' inherited pop-up menu keeps
    // the base form's.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    connect(ajuda, &QAction::triggered, this, [] { TFrmMdCadastro::ajudas().executa(55); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(ajuda);
    // activated comes from a choice by the user, not from setCurrentIndex, which is why FormCreate
    // calls RDGSelecaoClick itself after setting the first row.
    connect(RDGSelecao, &QComboBox::activated, this, [this] { RDGSelecaoClick(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    // The screen deletes itself when closed, so it must be created with new and its pointer not
    // used after closing.
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept at the end, when the controls, list items and connections that FormCreate relies on are
    // in place.
    cria();
}

void TFrmEntrada::FormCreate()
{
    TFrmEntSaid::FormCreate();
    // The period comes from the workstation's date.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The period starts as the last thirty days up to today: opened on the 31st of a month, it
    // runs from the 1st to the 31st.
    DTinicial->setDate(hoje.addDays(-30));
    DTfinal->setDate(hoje);
    Label6->setVisible(true);
    // The batch field, its label and the hospital data box are shown only when the configured line
    // of business is "H". Hiding the batch field also takes it out of the filter, because filtro()
    // tests its visibility.
    const bool hospitalar = TDAOLoja::getConfiguracaoRamoAtividade() == QLatin1String("H");
    edtLote->setVisible(hospitalar);
    LblLote->setVisible(hospitalar);
    ckbExibirDadosHospitalares->setVisible(hospitalar);
    RDGSelecao->setCurrentIndex(0);
    RDGTipo->setCurrentIndex(0);
    RDGSelecaoClick();
}

// Puts the four lists back to empty and disabled before opening what the new selection uses, so a
// person or product picked under the former selection cannot stay in the filter.
void TFrmEntrada::RDGSelecaoClick()
{
    const int s = RDGSelecao->currentIndex();
    for (QComboBox* c : {CBCliente, CBCodigoCli, CBnmProduto, CBCdProduto}) {
        c->setEnabled(false);
        c->clear();
        c->setEditText(QString());
    }
    corCodigo(CBCodigoCli, false);
    corCodigo(CBCdProduto, false);
    if (usaPessoa(s))
        CBCliente->setEnabled(true);
    if (usaProduto(s)) {
        CBnmProduto->setEnabled(true);
        CBCdProduto->setEnabled(true);
        corCodigo(CBCdProduto, true);
    }
    // The person's code list opens only when the selection uses a product as well. With a person
    // alone it stays disabled, yet filtro() still reads the code from it.
    if (usaPessoa(s) && usaProduto(s)) {
        CBCodigoCli->setEnabled(true);
        corCodigo(CBCodigoCli, true);
    }
    // The numbers are rows of RDGSelecao: row 7, for example, fills the lists with manufacturers.
    // They must agree with usaPessoa(), since a selection that uses a person but has no case here
    // would show an enabled list without rows.
    switch (s) {
    case 1: preenche(Pessoas, CBCliente, CBCodigoCli); LblCliente->setText(QStringLiteral("Pessoa")); break;
    case 4:
    case 5: preenche(Fornecedores, CBCliente, CBCodigoCli); LblCliente->setText(QStringLiteral("Fornecedor")); break;
    case 6:
    case 7:
    case 8: preenche(Fabricantes, CBCliente, CBCodigoCli); LblCliente->setText(QStringLiteral("Fabricante")); break;
    case 9: preenche(Vendedores, CBCliente, CBCodigoCli); LblCliente->setText(QStringLiteral("Vendedor")); break;
    default: LblCliente->setText(QString()); break;
    }
    // Products and groups share the same two lists. filtro() passes the chosen code as
    // codigoProduto in both cases, and the selection sent along with it tells which one it is.
    if (usaProduto(s)) {
        const bool grupo = produtoEhGrupo(s);
        preenche(grupo ? Grupos : Produtos, CBnmProduto, CBCdProduto);
        LblGruProd->setText(grupo ? QStringLiteral("Grupo") : QStringLiteral("Produto"));
    } else {
        LblGruProd->setText(QString());
    }
}

// Keeps the caption in step with the date being filtered. It matters beyond the screen, because
// BitBtn1Click copies this caption to the printed report.
void TFrmEntrada::RadioGroup1Click()
{
    Label1->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Recebidas de") : QStringLiteral("Emitidas de"));
}

// Copies the controls as they stand, without checking them. BitBtn1Click makes its checks first,
// so a new caller has to do the same.
FiltroEntradasAnalitico TFrmEntrada::filtro() const
{
    FiltroEntradasAnalitico f;
    f.selecao = RDGSelecao->currentIndex();
    f.tipo = RDGTipo->currentIndex();
    f.porEntrada = RadioGroup1->ItemIndex() == 1;
    f.comHora = Chkhora->isChecked();
    // The hours are copied even when the hour box is not ticked, and in that case nobody has
    // checked them; comHora must be tested before they are used.
    f.hora1 = MskEdtHora1->text();
    f.hora2 = MskEdtHora2->text();
    f.inicio = DTinicial->date();
    f.fim = DTfinal->date();
    f.cancelados = CkbCancelados->isChecked();
    f.lancamento = EdtLancamento->text();
    f.cfop = EdtCFOP->text();
    f.serie = EdtSerie->text();
    // isVisible() is true only while the screen itself is shown too, so a filter taken before that
    // carries no batch.
    f.lote = edtLote->isVisible() ? edtLote->text() : QString();
    // The code counts only while the name has text, so emptying the name is enough to drop the
    // person from the filter, even if a code remains in the other list.
    f.codigoPessoa = CBCliente->currentText().isEmpty() ? QString() : CBCodigoCli->currentText();
    f.codigoProduto = CBCdProduto->currentText();
    return f;
}

void TFrmEntrada::BitBtn1Click()
{
    bool focoProduto = false;
    // An empty text means the choice is complete. Otherwise the helper also tells, through
    // focoProduto, whether the product or the person is lacking, and the focus goes to that list.
    const QString aviso = avisoEntradaAnalitico(RDGSelecao->currentIndex(), CBCliente->currentIndex() >= 0,
                                                CBnmProduto->currentIndex() >= 0, &focoProduto);
    if (!aviso.isEmpty()) {
        zv::mensagens().avisa(aviso);
        (focoProduto ? CBnmProduto : CBCliente)->setFocus();
        return;
    }
    // The hours are checked only when they will be used. If the initial hour fails, the final one
    // is not looked at.
    if (Chkhora->isChecked()
        && (!confereHoraFiltro(MskEdtHora1, "inicial") || !confereHoraFiltro(MskEdtHora2, "final")))
        return;
    const FiltroEntradasAnalitico f = filtro();
    TipoMovRelatorio = QStringLiteral("0");
    TFrmRelEntSai rel(this); // owned by this screen: its object name makes it read the batches per item
    rel.QRLabel12b->texto = QStringLiteral("Valor médio por compra R$");
    rel.QRLabel10b->texto = QStringLiteral("Quantidade média por compra");
    rel.QrlMediaReal->ret.translate(1.3, 0);
    rel.QRLabel11->ret.translate(1.3, 0);
    rel.QRLabel13->texto = QStringLiteral("Dt Entrada");
    rel.QRLabel16->visivel = false;
    rel.QRLabel17->visivel = false;
    rel.QRExpr19->visivel = false;
    rel.QRLblPeriodo->texto = f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                              + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    // The tax captions and their values are switched together, so that no heading is left over an
    // empty column.
    const bool impostos = CheckBox3->isChecked();
    for (zv::rel::Elemento* e : {rel.QRLabel14, rel.QRLabel15, rel.QRLabel18, rel.QRLabel19, rel.QRLabel20, rel.QRLabel28,
                                 rel.QRExpr16, rel.QRExpr17, rel.QRExpr20, rel.QRExpr21, rel.QRExpr22, rel.QRExpr27})
        e->visivel = impostos;
    rel.QRExpr25->visivel = CkbCFOPs->isChecked();
    rel.QRLabel27->visivel = CkbCFOPs->isChecked();
    // These two are only ever hidden here; with the box ticked they stay as the report form set
    // them.
    if (!ckbExibirDadosHospitalares->isChecked()) {
        rel.QRLabel26->visivel = false;
        rel.QRLabel29->visivel = false;
    }
    for (zv::rel::Elemento* e : {rel.QRLabel22, rel.QrlPaciente, rel.QRLabel25, rel.QRExpr23, rel.QRLabel23, rel.QrlMedico,
                                 rel.QRLabel24, rel.QrlConvenio})
        e->visivel = false;
    // Row 2 of the selection list is the only one that prints the adjustment elements; in the
    // others they are hidden.
    const bool soProduto = RDGSelecao->currentIndex() == 2;
    for (zv::rel::Elemento* e : {rel.QRLabel31, rel.QREAjust, rel.QRShape2, rel.QREAjustado})
        e->visivel = soProduto;

    // The dataset receives the statement and its parameters, then runs, before the preview opens.
    // The form is a local object, so it and its data are gone when this method returns.
    consultaEntradasAnalitico(f).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    rel.QRLblTitulo->texto = tituloEntradaAnalitico(f);
    rel.QRLabel4->texto = Label1->text();
    rel.QRLabel2->texto = QStringLiteral("Fornecedor");
    // Without the items box the band is left out.
    rel.QRBand1->visivel = CheckBox2->isChecked();
    rel.Preview();
}

#include "moc_RlEntrada.cpp"
