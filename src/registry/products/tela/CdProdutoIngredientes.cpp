// The ingredients page of a product: the product's ingredient list, built ingredient by ingredient
// or group by group, switched between the two views and stored.
#include "products/tela/CdProduto.h"
#include "products/tela/IngredientesProduto.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/classificacao/NegGrupoIngrediente.h"
#include "domain/classificacao/NegIngredienteProduto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::cadprodutos::ItemIngrediente;

namespace {

// The values are the positions of the two captions given to rgSelecaoIngredientes, "Por Grupo"
// first and "Por Ingrediente" second, so ItemIndex() is compared with them directly. Reordering
// the captions means renumbering these too.
enum Visao { PorGrupo = 0, PorIngrediente = 1 };

// The ingredient code edit: "*" and Enter go to the page's handler before the digit filter; while
// the edit has the focus, Enter stays in it (no Tab after it).
class TeclasIngrediente : public QObject {
public:
    // The edit is also the QObject parent, so the filter is destroyed together with the edit it
    // watches and needs no other owner.
    TeclasIngrediente(TFrmCdProduto* tela, QLineEdit* edit)
        : QObject(edit)
        , m_tela(tela)
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        switch (e->type()) {
        // The two calls on the main form are paired by focus, one on gaining it and one on losing
        // it. Both cases go on to the base filter, so the edit still receives its own focus event.
        case QEvent::FocusIn:
            TFormPrincipal::NaoProcessaMsg();
            break;
        case QEvent::FocusOut:
            TFormPrincipal::ProcessaMsg();
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            // The main Enter key arrives as Key_Return and the keypad one as Key_Enter; both
            // count, and both reach the handler as a carriage return.
            const bool enter = k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter;
            // The asterisk is recognised by the text it produces, not by key code, so it works
            // from the keypad as well as from a shifted key.
            if (!enter && k->text() != QLatin1String("*"))
                break;
            zv::protege(m_tela, [&] { m_tela->EdtCdIngredienteKeyPress(enter ? QChar(u'\r') : QChar(u'*')); });
            // Answering true consumes the key: the asterisk is not typed into the edit, and Enter
            // goes no further.
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    TFrmCdProduto* m_tela;
};

// Appends one row when the grid has a data row already, and answers the first empty row.
int linhaParaNovoItem(QTableWidget* grade)
{
    // LinhasGrid counts the header, which is row 0, so 2 means one data row, filled or not. After
    // a view switch with three items there are 4 rows and no spare: a fifth is added and row 4 is
    // the empty one. An empty list of 2 rows grows to 3 and row 1 is used, which leaves a blank
    // row behind it.
    if (LinhasGrid(grade) >= 2)
        DefineLinhasGrid(grade, LinhasGrid(grade) + 1);
    return PrimeiraLinhaVaziaGrid(grade);
}

// Whether a data row (or the empty one past the last) holds the code in column 0.
bool temCodigo(const QTableWidget* grade, const QString& codigo)
{
    // Codes are compared as text. The bound includes the index just past the last row because a
    // list filled by a view switch has no blank row of its own.
    for (int linha = 1; linha <= LinhasGrid(grade); ++linha)
        if (CelulaGrid(grade, 0, linha) == codigo)
            return true;
    return false;
}

} // namespace

// Builds the controls above and below the list and fits them into the page's existing grid layout,
// so the page and SgIngredienteProduto must be laid out before. Most of the widgets are created
// without a parent; Qt gives them to the page once their layouts join the page's layout.
void TFrmCdProduto::montaSelecaoIngredientes()
{
    rgSelecaoIngredientes = new TGrupoOpcoes(QStringLiteral("rgSelecaoIngredientes"), QStringLiteral("Seleção"),
                                             {QStringLiteral("Por Grupo"), QStringLiteral("Por Ingrediente")},
                                             TbSheetIngredientes);
    // Set before ligaSinaisIngredientes connects the group's signal, so the initial choice cannot
    // start a conversion of the list. It agrees with the mostraVisaoIngredientes(false) that ends
    // this method.
    rgSelecaoIngredientes->setItemIndex(PorIngrediente);
    Label130 = new QLabel(QStringLiteral("Código *"));
    Label130->setObjectName(QStringLiteral("Label130"));
    Label131 = new QLabel(QStringLiteral("Ingrediente"));
    Label131->setObjectName(QStringLiteral("Label131"));
    EdtCdIngrediente = new QLineEdit;
    EdtCdIngrediente->setObjectName(QStringLiteral("EdtCdIngrediente"));
    EdtCdIngrediente->setMaximumWidth(90);
    EdtCdIngrediente->setToolTip(QStringLiteral("Pressione * para buscar um ingrediente"));
    AplicaFiltro(EdtCdIngrediente, Filtro::SoDigito);
    // Installed after AplicaFiltro on purpose: Qt runs the event filter installed last first,
    // which lets this one take the asterisk before it could be refused as a non-digit.
    EdtCdIngrediente->installEventFilter(new TeclasIngrediente(this, EdtCdIngrediente));
    // The chosen ingredient's description: shown, never typed.
    CbxIngrediente = new QLineEdit;
    CbxIngrediente->setObjectName(QStringLiteral("CbxIngrediente"));
    CbxIngrediente->setReadOnly(true);
    CbxIngrediente->setFocusPolicy(Qt::NoFocus);
    CbxIngrediente->setMinimumWidth(260);
    cbxGrupoIngrediente = new QComboBox;
    cbxGrupoIngrediente->setObjectName(QStringLiteral("cbxGrupoIngrediente"));
    cbxGrupoIngrediente->setMinimumWidth(260);
    btnAddGrupoIngrediente = new QPushButton(QStringLiteral("Adicionar Grupo"));
    btnAddGrupoIngrediente->setObjectName(QStringLiteral("btnAddGrupoIngrediente"));
    BtnSalvarIngredientes = new QPushButton(QStringLiteral("Sal&var Ingredientes"));
    BtnSalvarIngredientes->setObjectName(QStringLiteral("BtnSalvarIngredientes"));
    BtnSalvarIngredientes->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    Label130->setBuddy(EdtCdIngrediente);
    Label131->setBuddy(CbxIngrediente);

    auto* escolha = new QGridLayout;
    escolha->setVerticalSpacing(1);
    escolha->addWidget(Label130, 0, 0);
    auto* codigo = new QHBoxLayout;
    codigo->setSpacing(2);
    codigo->addWidget(EdtCdIngrediente);
    // The group list and its button share the cell with the code edit; mostraVisaoIngredientes
    // shows one set or the other, so the row never holds both.
    codigo->addWidget(cbxGrupoIngrediente);
    codigo->addWidget(btnAddGrupoIngrediente);
    escolha->addLayout(codigo, 1, 0);
    escolha->addWidget(Label131, 0, 1);
    escolha->addWidget(CbxIngrediente, 1, 1);
    escolha->setColumnStretch(2, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(rgSelecaoIngredientes);
    linha->addLayout(escolha, 1);

    // The header and the list were laid out with the other pages: the selection goes between them.
    auto* g = static_cast<QGridLayout*>(TbSheetIngredientes->layout());
    // removeWidget only takes the list out of the layout; the widget stays alive on the page and
    // is placed again in row 2, below the selection.
    g->removeWidget(SgIngredienteProduto);
    g->addLayout(linha, 1, 0);
    g->addWidget(SgIngredienteProduto, 2, 0);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(BtnSalvarIngredientes);
    g->addLayout(rodape, 3, 0);
    // The stretch goes to the list's new row, and the selection row gives up any it had, so extra
    // height enlarges the list.
    g->setRowStretch(1, 0);
    g->setRowStretch(2, 1);
    // Must come last, since it touches the labels, edits, combo and button created above.
    mostraVisaoIngredientes(false);
}

void TFrmCdProduto::ligaSinaisIngredientes()
{
    // The selection controls are this page's own; the header and the list exist already.
    montaSelecaoIngredientes();
    // Three of the four senders connected here exist only after montaSelecaoIngredientes. Run this
    // once per screen: a second call would build another set of controls and connect the list's
    // double click twice.
    connect(rgSelecaoIngredientes, &TGrupoOpcoes::clicado, this,
            zv::guardado(this, [this] { rgSelecaoIngredientesClick(); }));
    connect(btnAddGrupoIngrediente, &QPushButton::clicked, this,
            zv::guardado(this, [this] { btnAddGrupoIngredienteClick(); }));
    connect(BtnSalvarIngredientes, &QPushButton::clicked, this,
            zv::guardado(this, [this] { BtnSalvarIngredientesClick(); }));
    connect(SgIngredienteProduto, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this] { SgIngredienteProdutoDblClick(); }));
}

// Each entry reads "name | code", for example "Temperos | 12", and btnAddGrupoIngredienteClick
// splits it again at the bar. The two places must agree on the format, and a group's name must not
// contain a bar.
void TFrmCdProduto::MontarGrupoIngrediente()
{
    cbxGrupoIngrediente->clear();
    for (const TGrupoIngrediente& g : TNegGrupoIngrediente::GetGrupoIngredientes())
        cbxGrupoIngrediente->addItem(g.nmNome() + QStringLiteral(" | ") + QString::number(g.cdCodigo()));
    // A combo box selects its first entry by itself when filled; this clears the choice so that a
    // group is added only when the user picked one.
    cbxGrupoIngrediente->setCurrentIndex(-1);
}

// Changes visibility and captions only. The option selected in rgSelecaoIngredientes and the rows
// of the list are left to the caller, which must keep all three in agreement.
void TFrmCdProduto::mostraVisaoIngredientes(bool porGrupo)
{
    cbxGrupoIngrediente->setVisible(porGrupo);
    btnAddGrupoIngrediente->setVisible(porGrupo);
    // The group list takes the code edit's place.
    EdtCdIngrediente->setVisible(!porGrupo);
    Label130->setText(porGrupo ? QStringLiteral("Grupo de Ingredientes") : QStringLiteral("Código *"));
    Label131->setVisible(!porGrupo);
    CbxIngrediente->setVisible(!porGrupo);
}

// Answers the codes in row order, skipping blank rows. They are ingredient codes or group codes
// depending on the view, and the list itself does not say which, so a caller has to look at
// rgSelecaoIngredientes as well.
QList<int> TFrmCdProduto::codigosIngredientes() const
{
    QList<int> codigos;
    for (int linha = 1; linha < LinhasGrid(SgIngredienteProduto); ++linha) {
        const QString codigo = CelulaGrid(SgIngredienteProduto, 0, linha);
        if (!codigo.isEmpty())
            codigos << codigo.toInt();
    }
    return codigos;
}

void TFrmCdProduto::leIngredientes(int produto)
{
    // The rows loaded are ingredients: the view follows them, so storing never reads them as groups.
    if (rgSelecaoIngredientes->ItemIndex() != PorIngrediente) {
        // The view is switched directly instead of through rgSelecaoIngredientesClick, which would
        // also convert the rows still left from before.
        rgSelecaoIngredientes->setItemIndex(PorIngrediente);
        mostraVisaoIngredientes(false);
    }
    EdtCdIngrediente->clear();
    CbxIngrediente->clear();
    LimpaGrid(SgIngredienteProduto);
    // Row 0 is the header, so the data starts at 1. A row is appended after each ingredient
    // written, which keeps the grid ahead of the data and leaves room for the next one.
    int linha = 1;
    for (const TIngredienteProduto& i : TNegIngredienteProduto::GetIngredientesProduto(produto, -1)) {
        DefineCelulaGrid(SgIngredienteProduto, 0, linha, QString::number(i.Ingrediente().cdIngrediente()));
        DefineCelulaGrid(SgIngredienteProduto, 1, linha, i.Ingrediente().dsIngrediente());
        DefineLinhasGrid(SgIngredienteProduto, LinhasGrid(SgIngredienteProduto) + 1);
        ++linha;
    }
}

// Converts the list on screen and stores nothing; the result is kept only by
// BtnSalvarIngredientesClick. Going to groups and back can leave more ingredients than at the
// start, because each group comes back with all of its own.
void TFrmCdProduto::rgSelecaoIngredientesClick()
{
    const bool porGrupo = rgSelecaoIngredientes->ItemIndex() == PorGrupo;
    mostraVisaoIngredientes(porGrupo);
    // The list turns into the groups of its ingredients, or into every ingredient of its groups.
    const QList<int> codigos = codigosIngredientes();
    const QList<ItemIngrediente> itens = porGrupo ? zv::cadprodutos::GruposDosIngredientes(codigos)
                                                  : zv::cadprodutos::IngredientesDosGrupos(codigos);
    // Cleared only now, because codigosIngredientes had to read the old codes from these same
    // rows.
    LimpaGrid(SgIngredienteProduto);
    // One row for the header plus one per item: three items make 4 rows. An empty result still
    // keeps 2, the header and a blank data row.
    DefineLinhasGrid(SgIngredienteProduto, itens.isEmpty() ? 2 : int(itens.size()) + 1);
    for (int i = 0; i < itens.size(); ++i) {
        DefineCelulaGrid(SgIngredienteProduto, 0, i + 1, QString::number(itens[i].codigo));
        DefineCelulaGrid(SgIngredienteProduto, 1, i + 1, itens[i].nome);
    }
}

// TeclasIngrediente sends only the asterisk and the carriage return here. The asterisk opens the
// search and fills the two edits without touching the list; it takes an Enter afterwards to add
// the ingredient. A search that brings nothing leaves both edits as they were.
void TFrmCdProduto::EdtCdIngredienteKeyPress(QChar tecla)
{
    if (tecla == QLatin1Char('*')) {
        if (const std::optional<TIngrediente> i = TBuscaObjeto::BuscaIngrediente()) {
            EdtCdIngrediente->setText(QString::number(i->cdIngrediente()));
            CbxIngrediente->setText(i->dsIngrediente());
        }
        return;
    }
    if (tecla != QLatin1Char('\r'))
        return;
    const QString codigo = EdtCdIngrediente->text();
    if (codigo.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Pressione * para buscar um ingrediente!"),
                               QStringLiteral("Atenção"));
        EdtCdIngrediente->setFocus();
        return;
    }
    if (temCodigo(SgIngredienteProduto, codigo)) {
        zv::mensagens().informa(QStringLiteral("Já existe esse ingrediente para este produto!"));
    } else {
        // A typed code is not looked up: the description is the one the search brought, if any.
        const int linha = linhaParaNovoItem(SgIngredienteProduto);
        DefineCelulaGrid(SgIngredienteProduto, 0, linha, codigo);
        DefineCelulaGrid(SgIngredienteProduto, 1, linha, CbxIngrediente->text());
    }
    // Reached after adding and after the duplicate notice alike: the edits are emptied so that an
    // old description does not accompany the next code.
    EdtCdIngrediente->clear();
    CbxIngrediente->clear();
    EdtCdIngrediente->setFocus();
}

void TFrmCdProduto::btnAddGrupoIngredienteClick()
{
    // With "Temperos | 12" chosen, field 2 gives "12" and field 1 gives "Temperos" once trimmed.
    // With no choice the text is empty, and so is the code.
    const QString item = cbxGrupoIngrediente->currentText();
    const QString codigo = PegaCampo(item, QStringLiteral("|"), 2).trimmed();
    // No group chosen reads as an empty code, which the list's empty row already "has".
    if (temCodigo(SgIngredienteProduto, codigo)) {
        zv::mensagens().informa(QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
        cbxGrupoIngrediente->setFocus();
        return;
    }
    const int linha = linhaParaNovoItem(SgIngredienteProduto);
    DefineCelulaGrid(SgIngredienteProduto, 0, linha, codigo);
    DefineCelulaGrid(SgIngredienteProduto, 1, linha, PegaCampo(item, QStringLiteral("|"), 1).trimmed());
    cbxGrupoIngrediente->setFocus();
}

void TFrmCdProduto::SgIngredienteProdutoDblClick()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja excluir esta linha?"), zv::Mensagens::Botao::Nao)) {
        EdtCdIngrediente->setFocus();
        return;
    }
    // The table widget counts its rows from 0 without the header, while the grid helpers count the
    // header as row 0: currentRow() 2 is grid row 3. No current row is -1, which becomes 0 and is
    // turned away below, as is a blank row.
    const int linha = SgIngredienteProduto->currentRow() + 1;
    if (linha < 1 || CelulaGrid(SgIngredienteProduto, 0, linha).isEmpty())
        return;
    ExcluiLinhaGrid(SgIngredienteProduto, linha, false);
    // Converts back from grid numbering to the widget's, and moves the cursor to the blank row if
    // there is one.
    if (const int vazia = PrimeiraLinhaVaziaGrid(SgIngredienteProduto); vazia > 0)
        SgIngredienteProduto->setCurrentCell(vazia - 1, 0);
}

void TFrmCdProduto::BtnSalvarIngredientesClick()
{
    // Storing changes the product: the product's change right, as for its formula.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    try {
        // The codes and the group flag are read in the same call because the flag tells whether
        // the codes are groups or ingredients. Passing one without the other's current state would
        // store the wrong kind.
        zv::cadprodutos::GravaIngredientesProduto(EdtCodProd->text().toInt(), codigosIngredientes(),
                                                  rgSelecaoIngredientes->ItemIndex() == PorGrupo);
    } catch (const std::exception& e) {
        // The detail goes to the log and the shorter message to the user. Returning here skips the
        // success message and leaves the list on screen for another try.
        RegistraErro(QStringLiteral("TFrmCdProduto.BtnSalvarIngredientesClick"), zv::detalheDe(e));
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
        return;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Ingredientes salvos com sucesso!"),
                           QStringLiteral("Informação"));
}
