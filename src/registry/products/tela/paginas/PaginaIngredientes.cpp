// The page "Ingredientes" of the product screen.
#include "products/tela/paginas/PaginaIngredientes.h"
#include "platform/db/CopiaRegistro.h"
#include "products/tela/CdProduto.h"
#include "products/tela/IngredientesProduto.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/classificacao/NegGrupoIngrediente.h"
#include "domain/classificacao/NegIngredienteProduto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"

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

namespace zv::cadprodutos {

namespace {

// The values are the positions of the two options in rgSelecaoIngredientes, so they must follow
// the order of the captions given in monta.
enum Visao { PorGrupo = 0, PorIngrediente = 1 };

// The ingredient code edit: "*" and Enter go to the page's handler before the digit filter; while
// the edit has the focus, Enter stays in it (no Tab after it).
class TeclasIngrediente : public QObject {
public:
    // The edit is the parent and deletes the filter with itself; the page is only pointed to.
    TeclasIngrediente(PaginaIngredientes* pagina, QLineEdit* edit)
        : QObject(edit)
        , m_pagina(pagina)
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        // The two focus cases switch the main form's handling off and on again as a pair, and both
        // events still go on to the edit.
        switch (e->type()) {
        case QEvent::FocusIn:
            TFormPrincipal::NaoProcessaMsg();
            break;
        case QEvent::FocusOut:
            TFormPrincipal::ProcessaMsg();
            break;
        case QEvent::KeyPress: {
            const auto* k = static_cast<QKeyEvent*>(e);
            const bool enter = zv::ehEnter(k);
            // The text is compared, not the key code, so "*" counts from the main keyboard and
            // from the keypad alike. Other keys leave the switch and go on as usual.
            if (!enter && k->text() != QLatin1String("*"))
                break;
            zv::protege(m_pagina, [&] { m_pagina->EdtCdIngredienteKeyPress(enter ? QChar(u'\r') : QChar(u'*')); });
            // Answering true consumes the key: the "*" is never typed into the edit.
            return true;
        }
        default:
            break;
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    PaginaIngredientes* m_pagina;
};

// Appends one row when the grid has a data row already, and answers the first empty row.
int linhaParaNovoItem(QTableWidget* grade)
{
    // The count includes heading row 0, so 2 means there is one data row. Growing first makes sure
    // an empty row exists: with rows 1 and 2 filled and a count of 3, the grid grows to 4 and row
    // 3 is answered.
    if (LinhasGrid(grade) >= 2)
        DefineLinhasGrid(grade, LinhasGrid(grade) + 1);
    return PrimeiraLinhaVaziaGrid(grade);
}

// Whether a data row (or the empty one past the last) holds the code in column 0.
bool temCodigo(const QTableWidget* grade, const QString& codigo)
{
    // The loop goes one past the last row on purpose, so an empty code is found in the empty row
    // there. btnAddGrupoIngredienteClick relies on this to turn away a missing group.
    for (int linha = 1; linha <= LinhasGrid(grade); ++linha)
        if (CelulaGrid(grade, 0, linha) == codigo)
            return true;
    return false;
}

} // namespace

// Builds the widgets and leaves their pointers in tela, where the other methods find them. The
// signals are connected in liga, which therefore has to run after this; setting the first option
// here calls none of the page's handlers.
void PaginaIngredientes::monta()
{
    auto* g = new QGridLayout(this);
    tela.EdtCodigoProduto = cabecalho("EdtCodigoProduto");
    tela.EdtDescricaoProduto = cabecalho("EdtDescricaoProduto");
    g->addWidget(codigoNome(tela.EdtCodigoProduto, nullptr, tela.EdtDescricaoProduto), 0, 0);
    // Fixed, yet in the base colour as the screen has always shown its headings.
    for (QLineEdit* e : {tela.EdtCodigoProduto, tela.EdtDescricaoProduto})
        pintaSomenteLeitura(e, false);
    tela.SgIngredienteProduto = grade("SgIngredienteProduto", {QStringLiteral("Código"), QStringLiteral("Ingrediente")});
    // The list before the selection controls: it comes first in the focus chain, as it always has.
    g->addWidget(tela.SgIngredienteProduto, 2, 0);

    tela.rgSelecaoIngredientes = new TGrupoOpcoes(QStringLiteral("rgSelecaoIngredientes"), QStringLiteral("Seleção"),
                                             {QStringLiteral("Por Grupo"), QStringLiteral("Por Ingrediente")},
                                             this);
    tela.rgSelecaoIngredientes->setItemIndex(PorIngrediente);
    tela.Label130 = new QLabel(QStringLiteral("Código *"));
    tela.Label130->setObjectName(QStringLiteral("Label130"));
    tela.Label131 = new QLabel(QStringLiteral("Ingrediente"));
    tela.Label131->setObjectName(QStringLiteral("Label131"));
    tela.EdtCdIngrediente = new QLineEdit;
    tela.EdtCdIngrediente->setObjectName(QStringLiteral("EdtCdIngrediente"));
    tela.EdtCdIngrediente->setMaximumWidth(90);
    tela.EdtCdIngrediente->setToolTip(QStringLiteral("Pressione * para buscar um ingrediente"));
    AplicaFiltro(tela.EdtCdIngrediente, Filtro::SoDigito);
    // Installed after the digit filter because Qt calls the filter installed last first; in the
    // other order "*" could be refused before it reached the page.
    tela.EdtCdIngrediente->installEventFilter(new TeclasIngrediente(this, tela.EdtCdIngrediente));
    // The chosen ingredient's description: shown, never typed.
    tela.CbxIngrediente = new QLineEdit;
    tela.CbxIngrediente->setObjectName(QStringLiteral("CbxIngrediente"));
    tela.CbxIngrediente->setReadOnly(true);
    // Without focus the field is skipped by Tab and by the mouse.
    tela.CbxIngrediente->setFocusPolicy(Qt::NoFocus);
    tela.CbxIngrediente->setMinimumWidth(260);
    tela.cbxGrupoIngrediente = new QComboBox;
    tela.cbxGrupoIngrediente->setObjectName(QStringLiteral("cbxGrupoIngrediente"));
    tela.cbxGrupoIngrediente->setMinimumWidth(260);
    tela.btnAddGrupoIngrediente = new QPushButton(QStringLiteral("Adicionar Grupo"));
    tela.btnAddGrupoIngrediente->setObjectName(QStringLiteral("btnAddGrupoIngrediente"));
    tela.BtnSalvarIngredientes = new QPushButton(QStringLiteral("Sal&var Ingredientes"));
    tela.BtnSalvarIngredientes->setObjectName(QStringLiteral("BtnSalvarIngredientes"));
    tela.BtnSalvarIngredientes->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    tela.Label130->setBuddy(tela.EdtCdIngrediente);
    tela.Label131->setBuddy(tela.CbxIngrediente);

    auto* escolha = new QGridLayout;
    escolha->setVerticalSpacing(1);
    escolha->addWidget(tela.Label130, 0, 0);
    // The edit, the group list and its button share one cell of the layout;
    // mostraVisaoIngredientes shows either the edit or the other two.
    auto* codigo = new QHBoxLayout;
    codigo->setSpacing(2);
    codigo->addWidget(tela.EdtCdIngrediente);
    codigo->addWidget(tela.cbxGrupoIngrediente);
    codigo->addWidget(tela.btnAddGrupoIngrediente);
    escolha->addLayout(codigo, 1, 0);
    escolha->addWidget(tela.Label131, 0, 1);
    escolha->addWidget(tela.CbxIngrediente, 1, 1);
    // The empty third column takes the spare width, so the fields stay together on the left.
    escolha->setColumnStretch(2, 1);
    auto* linha = new QHBoxLayout;
    linha->addWidget(tela.rgSelecaoIngredientes);
    linha->addLayout(escolha, 1);

    // The selection goes between the header and the list.
    g->addLayout(linha, 1, 0);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch(1);
    rodape->addWidget(tela.BtnSalvarIngredientes);
    g->addLayout(rodape, 3, 0);
    // Only the list's row grows with the window.
    g->setRowStretch(2, 1);
    // Has to agree with the option selected above, by ingredient.
    mostraVisaoIngredientes(false);
}

void PaginaIngredientes::liga()
{
    connect(tela.rgSelecaoIngredientes, &TGrupoOpcoes::clicado, this,
            zv::guardado(this, [this] { rgSelecaoIngredientesClick(); }));
    connect(tela.btnAddGrupoIngrediente, &QPushButton::clicked, this,
            zv::guardado(this, [this] { btnAddGrupoIngredienteClick(); }));
    connect(tela.BtnSalvarIngredientes, &QPushButton::clicked, this,
            zv::guardado(this, [this] { BtnSalvarIngredientesClick(); }));
    // The name shown belongs to the code the search picked: a code typed over it drops it.
    connect(tela.EdtCdIngrediente, &QLineEdit::textEdited, tela.CbxIngrediente, &QLineEdit::clear);
    connect(tela.SgIngredienteProduto, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this] { SgIngredienteProdutoDblClick(); }));
}

// Each entry is written as "name | code", the form btnAddGrupoIngredienteClick takes apart again,
// so the two must change together.
void PaginaIngredientes::MontarGrupoIngrediente()
{
    tela.cbxGrupoIngrediente->clear();
    for (const TGrupoIngrediente& g : TNegGrupoIngrediente::GetGrupoIngredientes())
        tela.cbxGrupoIngrediente->addItem(g.nmNome() + QStringLiteral(" | ") + QString::number(g.cdCodigo()));
    // Nothing is preselected: the current text is then empty, and adding without a choice is
    // refused.
    tela.cbxGrupoIngrediente->setCurrentIndex(-1);
}

// Changes only what is visible. The selected option and the rows of the list are left to the
// caller, which must keep all three in step.
void PaginaIngredientes::mostraVisaoIngredientes(bool porGrupo)
{
    tela.cbxGrupoIngrediente->setVisible(porGrupo);
    tela.btnAddGrupoIngrediente->setVisible(porGrupo);
    // The group list takes the code edit's place.
    tela.EdtCdIngrediente->setVisible(!porGrupo);
    tela.Label130->setText(porGrupo ? QStringLiteral("Grupo de Ingredientes") : QStringLiteral("Código *"));
    tela.Label131->setVisible(!porGrupo);
    tela.CbxIngrediente->setVisible(!porGrupo);
}

// The codes are those of ingredients or of groups, depending on the view the list was filled in;
// the result does not say which, so callers look at the option as well. Blank rows are skipped.
QList<int> PaginaIngredientes::codigosIngredientes() const
{
    QList<int> codigos;
    // Row 0 is the heading, so data runs from 1 to the count less one.
    for (int linha = 1; linha < LinhasGrid(tela.SgIngredienteProduto); ++linha) {
        const QString codigo = CelulaGrid(tela.SgIngredienteProduto, 0, linha);
        if (!codigo.isEmpty())
            codigos << codigo.toInt();
    }
    return codigos;
}

// Fills the list with the stored ingredients of the product and keeps the same codes in
// m_carregados, the state a later save is compared with. Whatever was in the list before is
// dropped.
void PaginaIngredientes::carrega(int produto)
{
    // The rows loaded are ingredients: the view follows them, so storing never reads them as groups.
    if (tela.rgSelecaoIngredientes->ItemIndex() != PorIngrediente) {
        // The view is switched directly and no rows are converted, since they are cleared and read
        // again below.
        tela.rgSelecaoIngredientes->setItemIndex(PorIngrediente);
        mostraVisaoIngredientes(false);
    }
    tela.EdtCdIngrediente->clear();
    tela.CbxIngrediente->clear();
    LimpaGrid(tela.SgIngredienteProduto);
    int linha = 1;
    // Records which product m_carregados belongs to; BtnSalvarIngredientesClick uses those codes
    // only when this matches the product being saved.
    m_produto = produto;
    m_carregados.clear();
    for (const TIngredienteProduto& i : TNegIngredienteProduto::GetIngredientesProduto(produto, -1)) {
        m_carregados << i.Ingrediente().cdIngrediente();
        DefineCelulaGrid(tela.SgIngredienteProduto, 0, linha, QString::number(i.Ingrediente().cdIngrediente()));
        DefineCelulaGrid(tela.SgIngredienteProduto, 1, linha, i.Ingrediente().dsIngrediente());
        // Grown after each item, so the next one finds a row waiting.
        DefineLinhasGrid(tela.SgIngredienteProduto, LinhasGrid(tela.SgIngredienteProduto) + 1);
        ++linha;
    }
}

// The option has already changed when this runs, while the rows still hold codes of the view
// before. Going to groups and back need not restore the list: one ingredient becomes its group,
// and that group then brings in all its ingredients.
void PaginaIngredientes::rgSelecaoIngredientesClick()
{
    const bool porGrupo = tela.rgSelecaoIngredientes->ItemIndex() == PorGrupo;
    mostraVisaoIngredientes(porGrupo);
    // The list turns into the groups of its ingredients, or into every ingredient of its groups.
    const QList<int> codigos = codigosIngredientes();
    const QList<ItemIngrediente> itens = porGrupo ? GruposDosIngredientes(codigos)
                                                  : IngredientesDosGrupos(codigos);
    // The old rows may go only now, after their codes were read and converted.
    LimpaGrid(tela.SgIngredienteProduto);
    // The count includes the heading: 3 items need 4 rows. An empty result keeps 2, the heading
    // and one blank row.
    DefineLinhasGrid(tela.SgIngredienteProduto, itens.isEmpty() ? 2 : int(itens.size()) + 1);
    for (int i = 0; i < itens.size(); ++i) {
        DefineCelulaGrid(tela.SgIngredienteProduto, 0, i + 1, QString::number(itens[i].codigo));
        DefineCelulaGrid(tela.SgIngredienteProduto, 1, i + 1, itens[i].nome);
    }
}

// Knows two keys, sent by TeclasIngrediente: "*" opens the search and only fills the fields, while
// Enter puts the code in the list. Nothing is stored before the save button is pressed.
void PaginaIngredientes::EdtCdIngredienteKeyPress(QChar tecla)
{
    if (tecla == QLatin1Char('*')) {
        // A search that brings back nothing leaves both fields as they were.
        if (const std::optional<TIngrediente> i = TBuscaObjeto::BuscaIngrediente()) {
            // setText does not emit textEdited, so this does not set off the connection in liga
            // that clears the description.
            tela.EdtCdIngrediente->setText(QString::number(i->cdIngrediente()));
            tela.CbxIngrediente->setText(i->dsIngrediente());
        }
        return;
    }
    if (tecla != QLatin1Char('\r'))
        return;
    const QString codigo = tela.EdtCdIngrediente->text();
    // Must come before the duplicate test, where an empty code would match the blank row and be
    // reported as already present.
    if (codigo.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Pressione * para buscar um ingrediente!"),
                               QStringLiteral("Atenção"));
        tela.EdtCdIngrediente->setFocus();
        return;
    }
    if (temCodigo(tela.SgIngredienteProduto, codigo)) {
        zv::mensagens().informa(QStringLiteral("Já existe esse ingrediente para este produto!"));
    } else {
        // A typed code is not looked up: the description is the one the search brought, if any.
        const int linha = linhaParaNovoItem(tela.SgIngredienteProduto);
        DefineCelulaGrid(tela.SgIngredienteProduto, 0, linha, codigo);
        DefineCelulaGrid(tela.SgIngredienteProduto, 1, linha, tela.CbxIngrediente->text());
    }
    // Reached after a duplicate as well as after an addition, so the edit is ready for the next
    // code either way.
    tela.EdtCdIngrediente->clear();
    tela.CbxIngrediente->clear();
    tela.EdtCdIngrediente->setFocus();
}

// Adds the chosen group as a row of the list; like a typed ingredient, it is stored only by the
// save button.
void PaginaIngredientes::btnAddGrupoIngredienteClick()
{
    const QString item = tela.cbxGrupoIngrediente->currentText();
    // "name | code": the code is what follows the last "|", so a name holding "|" keeps it whole.
    const qsizetype barra = item.lastIndexOf(QLatin1Char('|'));
    // "Grãos | Soja | 12" gives the code "12" and the name "Grãos | Soja". With no "|" at all the
    // code is empty.
    const QString codigo = barra < 0 ? QString() : item.mid(barra + 1).trimmed();
    const QString nome = barra < 0 ? item.trimmed() : item.left(barra).trimmed();
    // No group chosen reads as an empty code, which the list's empty row already "has".
    if (temCodigo(tela.SgIngredienteProduto, codigo)) {
        zv::mensagens().informa(QStringLiteral("Já existe esse grupo de ingredientes para este produto!"));
        tela.cbxGrupoIngrediente->setFocus();
        return;
    }
    const int linha = linhaParaNovoItem(tela.SgIngredienteProduto);
    DefineCelulaGrid(tela.SgIngredienteProduto, 0, linha, codigo);
    DefineCelulaGrid(tela.SgIngredienteProduto, 1, linha, nome);
    tela.cbxGrupoIngrediente->setFocus();
}

void PaginaIngredientes::SgIngredienteProdutoDblClick()
{
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja excluir esta linha?"), zv::Mensagens::Botao::Nao)) {
        tela.EdtCdIngrediente->setFocus();
        return;
    }
    // The table counts data rows from 0, while the grid functions count the heading as 0, hence
    // the + 1. With no current row, -1 becomes 0 and the test below stops it.
    const int linha = tela.SgIngredienteProduto->currentRow() + 1;
    if (linha < 1 || CelulaGrid(tela.SgIngredienteProduto, 0, linha).isEmpty())
        return;
    ExcluiLinhaGrid(tela.SgIngredienteProduto, linha, false);
    // The selection moves to the first blank row, turned back into the table's own numbering; when
    // there is none it stays where the deletion left it.
    if (const int vazia = PrimeiraLinhaVaziaGrid(tela.SgIngredienteProduto); vazia > 0)
        tela.SgIngredienteProduto->setCurrentCell(vazia - 1, 0);
}

// Sends the codes loaded and the codes now in the list to GravaIngredientesProduto, then takes the
// stored state as the new base for comparison. On a failure the method returns before the success
// message.
void PaginaIngredientes::BtnSalvarIngredientesClick()
{
    // Storing changes the product: the product's change right, as for its formula.
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    const int produto = tela.EdtCodProd->text().toInt();
    const QString registro = QStringLiteral("os ingredientes do produto %1 - %2").arg(produto).arg(tela.EdtDescricao->text().trimmed());
    try {
        // The loaded codes count only for the product they were read for; for another one an empty
        // list is passed. The flag after the current codes tells whether they are groups, so the
        // option must match the rows at this point.
        GravaIngredientesProduto(produto, m_produto == produto ? m_carregados : QList<int>(), codigosIngredientes(),
                                 tela.rgSelecaoIngredientes->ItemIndex() == PorGrupo, registro);
    } catch (const zv::db::CopiaVencida& e) {
        // This handler has to stand before the one for std::exception, because handlers are tried
        // in order. The list is then loaded again, which replaces what the user changed with what
        // is stored.
        zv::mensagens().avisa(zv::mensagemDe(e));
        carrega(produto);
        return;
    } catch (const std::exception& e) {
        // Here the list and m_carregados stay untouched, so the user's changes remain on the page
        // and can be saved again.
        RegistraErro(QStringLiteral("TFrmCdProduto.BtnSalvarIngredientesClick"), zv::detalheDe(e));
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro, zv::mensagemDe(e), QStringLiteral("Erro"));
        return;
    }
    zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Ingredientes salvos com sucesso!"),
                           QStringLiteral("Informação"));
    // The next save compares with what is stored now.
    m_produto = produto;
    // Read from the database, not from the list, because the list may hold group codes while
    // m_carregados always holds ingredient codes. The rows on the page are left as they are.
    m_carregados.clear();
    for (const TIngredienteProduto& i : TNegIngredienteProduto::GetIngredientesProduto(produto, -1))
        m_carregados << i.Ingrediente().cdIngrediente();
}

} // namespace zv::cadprodutos
