/*
 * Edits a survey of competitors' prices: up to four competitors in one grid and the products in
 * another, with one price column per competitor. The grids hold the working state; pesquisa turns
 * them back into a TPesquisaPreco for the DAO to save. Work starts with BtnNovoClick, or with
 * BtnLocalizarClick followed by a number that is loaded when its field loses focus, and ends in
 * LimpaTela. m_carregada tells the two apart, being 0 for a new survey. eventFilter opens the
 * look-ups, and the product one answers through recebeProduto, cancelaConsulta, saiConsulta and
 * consultaFechada.
 */
#include "purchasing/concorrencia/PrecoConcorrente.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "purchasing/concorrencia/ConsultaCotacaoConcorrente.h"
#include "purchasing/concorrencia/FormCampoCotPreco.h"
#include "frame/forms/DelegadoNumero.h"
#include "platform/ui/FiltroTeclado.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using zv::mensagens;

namespace {

// pPrimeiroPreco is 3, both the number of fixed columns and the index of competitor A's price;
// competitor k has its price in column pPrimeiroPreco + k. The delegate's list of fixed columns
// and the header labels in montaTela follow this order and have to change with it.
enum ColunaProduto { pCodigo, pReferencia, pDescricao, pPrimeiroPreco };
enum ColunaConcorrente { cLetra, cCodigo, cNome };
const QString Letras = QStringLiteral("ABCD");

QLineEdit* campo(QWidget* pai, const char* nome, bool leitura = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    return e;
}

QString dois(zv::Currency v) { return v.formata(2); }

} // namespace

// Only builds the widgets. The idle state, with the entry fields disabled, comes from FormCreate,
// which is not called here.
TFormPrecoConcorrente::TFormPrecoConcorrente(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormPrecoConcorrente"));
    setWindowTitle(QStringLiteral("Cadastro de Preços da Concorrência"));
    montaTela();
}

QSize TFormPrecoConcorrente::sizeHint() const { return {900, 560}; }

void TFormPrecoConcorrente::montaTela()
{
    auto* raiz = new QHBoxLayout(this);
    auto* esq = new QVBoxLayout;
    auto* topo = new QHBoxLayout;
    EdtLancamento = campo(this, "EdtLancamento");
    EdtLancamento->setMaximumWidth(90);
    AplicaFiltro(EdtLancamento, Filtro::SoDigito);
    DtCadastro = CampoDataTela(this, "DtCadastro");
    DtCadastro->setEnabled(false);
    topo->addWidget(RotuloCampo(this, "LblLancamento", QStringLiteral("Cotação"), EdtLancamento));
    topo->addWidget(EdtLancamento);
    topo->addWidget(RotuloCampo(this, "LblData", QStringLiteral("Data"), DtCadastro));
    topo->addWidget(DtCadastro);
    topo->addStretch();
    esq->addLayout(topo);

    auto* conc = new QHBoxLayout;
    CbxConcorrente = new QComboBox(this);
    CbxConcorrente->setObjectName(QStringLiteral("CbxConcorrente"));
    CbxConcorrente->setMinimumWidth(260);
    BtnAddConcorrente = BotaoTela(this, "BtnAddConcorrente", QStringLiteral("Add"));
    GridConcorrentes = new QTableWidget(4, 3, this);
    GridConcorrentes->setObjectName(QStringLiteral("GridConcorrentes"));
    GridConcorrentes->setHorizontalHeaderLabels({QString(), QStringLiteral("Código"), QStringLiteral("Concorrente")});
    GridConcorrentes->verticalHeader()->setVisible(false);
    GridConcorrentes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridConcorrentes->horizontalHeader()->setStretchLastSection(true);
    GridConcorrentes->setMaximumHeight(150);
    // The letters are written once and LimpaTela leaves this column alone, so row k stands for the
    // same letter as price column k.
    for (int k = 0; k < 4; ++k)
        GridConcorrentes->setItem(k, cLetra, new QTableWidgetItem(Letras.mid(k, 1)));
    auto* escolha = new QVBoxLayout;
    escolha->addWidget(RotuloCampo(this, "LblConcorrente", QStringLiteral("Concorrente"), CbxConcorrente));
    escolha->addWidget(CbxConcorrente);
    escolha->addWidget(BtnAddConcorrente, 0, Qt::AlignLeft);
    escolha->addStretch();
    conc->addLayout(escolha);
    conc->addWidget(GridConcorrentes, 1);
    esq->addLayout(conc);

    auto* prod = new QHBoxLayout;
    EdtCdProduto = campo(this, "EdtCdProduto");
    EdtCdProduto->setMaxLength(10);
    EdtCdProduto->setMaximumWidth(90);
    EdtReferencia = campo(this, "EdtReferencia", true);
    EdtEstoque = campo(this, "EdtEstoque", true);
    EdtEstoque->setMaximumWidth(80);
    EdtDescricao = campo(this, "EdtDescricao", true);
    BtnAddProduto = BotaoTela(this, "BtnAddProduto", QStringLiteral("A&dd"));
    prod->addWidget(RotuloCampo(this, "LblProduto", QStringLiteral("Produto"), EdtCdProduto));
    prod->addWidget(EdtCdProduto);
    prod->addWidget(EdtDescricao, 1);
    prod->addWidget(RotuloCampo(this, "LblReferencia", QStringLiteral("Referência"), EdtReferencia));
    prod->addWidget(EdtReferencia);
    prod->addWidget(RotuloCampo(this, "LblEstoque", QStringLiteral("Estoque Real"), EdtEstoque));
    prod->addWidget(EdtEstoque);
    prod->addWidget(BtnAddProduto);
    esq->addLayout(prod);
    GridProdutos = new QTableWidget(1, 3, this);
    GridProdutos->setObjectName(QStringLiteral("GridProdutos"));
    GridProdutos->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição")});
    GridProdutos->verticalHeader()->setVisible(false);
    // The competitors' price columns take a price as the survey keeps it: a malformed one is refused
    // naming its column, never saved as 0. The product's code, reference and description are fixed.
    GridProdutos->setItemDelegate(new zv::DelegadoNumero(GridProdutos, [](int coluna) -> std::optional<zv::ColunaNumero> {
        if (coluna < pPrimeiroPreco)
            return std::nullopt;
        return zv::ColunaNumero{TipoNumero::Preco, QStringLiteral("ItePrecoConcorrente"), QStringLiteral("vlPreco")};
    }, false, {0, 1, 2}));
    esq->addWidget(GridProdutos, 1);
    raiz->addLayout(esq, 1);

    auto* botoes = new QVBoxLayout;
    BtnNovo = BotaoTela(this, "BtnNovo", QStringLiteral("&Novo"));
    BtnLocalizar = BotaoTela(this, "BtnLocalizar", QStringLiteral("&Localizar"));
    BtnSalvar = BotaoTela(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnExcluir = BotaoTela(this, "BtnExcluir", QStringLiteral("&Excluir"));
    BtnZerar = BotaoTela(this, "BtnZerar", QStringLiteral("&Zerar "));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnFormulario = BotaoTela(this, "BtnFormulario", QStringLiteral("&Formulário"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {BtnNovo, BtnLocalizar, BtnSalvar, BtnExcluir, BtnZerar, BtnCancelar, BtnImprimir, BtnFormulario, BtnSair})
        botoes->addWidget(b);
    botoes->addStretch();
    raiz->addLayout(botoes);

    connect(BtnNovo, &QPushButton::clicked, this, [this] { BtnNovoClick(); });
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] { BtnLocalizarClick(); });
    connect(BtnAddConcorrente, &QPushButton::clicked, this, [this] { BtnAddConcorrenteClick(); });
    connect(BtnAddProduto, &QPushButton::clicked, this, [this] { BtnAddProdutoClick(); });
    connect(BtnZerar, &QPushButton::clicked, this, [this] { BtnZerarClick(); });
    connect(BtnSalvar, &QPushButton::clicked, this, [this] { BtnSalvarClick(); });
    connect(BtnExcluir, &QPushButton::clicked, this, [this] { BtnExcluirClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { ImprimeCotacao(2); });
    connect(BtnFormulario, &QPushButton::clicked, this, [this] { ImprimeCotacao(1); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt counts rows from 0, while the grid functions used here on GridProdutos take the first
    // product as row 1, hence the + 1.
    connect(GridProdutos, &QTableWidget::cellDoubleClicked, this, [this](int r, int) { GridProdutosDblClick(r + 1); });
    // Qt calls the event filter installed last first, so this screen sees the "*" typed in the
    // number field before any filter that AplicaFiltro installed there.
    EdtLancamento->installEventFilter(this);
    EdtCdProduto->installEventFilter(this);
    // A code typed over the product looked up forgets its description until Enter finds the code:
    // "add" never puts one product's code beside another's name.
    esqueceAoDigitar(EdtCdProduto, [this] {
        EdtDescricao->clear();
        EdtReferencia->clear();
        EdtEstoque->setText(QStringLiteral("0,0"));
    });
}

void TFormPrecoConcorrente::FormCreate()
{
    LimpaTela();
    HabilitaEntrada(false);
    BtnCancelar->setEnabled(false);
}

// Returns the grids, fields and most buttons to the empty state. Entry fields other than the
// number, and BtnCancelar, are left to the caller, because BtnNovoClick and BtnLocalizarClick also
// start here and enable them right after.
void TFormPrecoConcorrente::LimpaTela()
{
    for (int k = 0; k < 4; ++k)
        for (int col : {cCodigo, cNome})
            GridConcorrentes->setItem(k, col, new QTableWidgetItem());
    // Cutting the grid back to the fixed columns drops the price columns of the previous survey;
    // adicionaColuna creates them again one by one.
    GridProdutos->setColumnCount(pPrimeiroPreco);
    GridProdutos->setRowCount(1);
    GridProdutos->clearContents();
    // Emptied before it is disabled: if disabling takes the focus away, EdtLancamentoExit then
    // finds no number and loads nothing.
    EdtLancamento->clear();
    EdtLancamento->setEnabled(false);
    CbxConcorrente->clear();
    EdtCdProduto->clear();
    EdtReferencia->clear();
    EdtDescricao->clear();
    EdtEstoque->setText(QStringLiteral("0,0"));
    DtCadastro->setDate(zv::db::Relogio::dataExecucao());
    // This alone makes the next save a new survey. m_copia may keep its old content, since
    // pesquisa uses it only when m_carregada is above 0.
    m_carregada = 0;
    BtnNovo->setEnabled(true);
    BtnLocalizar->setEnabled(true);
    for (QPushButton* b : {BtnSalvar, BtnExcluir, BtnZerar, BtnImprimir, BtnFormulario})
        b->setEnabled(false);
}

void TFormPrecoConcorrente::HabilitaEntrada(bool habilita)
{
    // The list's type is spelled out because the widgets are of different classes, from which the
    // compiler could not deduce one pointer type.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancamento, EdtCdProduto, CbxConcorrente, BtnAddConcorrente, BtnAddProduto})
        w->setEnabled(habilita);
}

void TFormPrecoConcorrente::MontaComboConcorrentes()
{
    CbxConcorrente->clear();
    // The text "name | code" is the only place the code is kept; BtnAddConcorrenteClick splits it
    // on the same separator, so both have to change together.
    for (const TConcorrente& c : TDAOConcorrente::getConcorrentes(ConexaoAtual()))
        CbxConcorrente->addItem(c.nmConcorrente + QStringLiteral(" | ") + QString::number(c.cdConcorrente));
}

// Counts the filled rows from the top and stops at the first empty code. Rows are filled in order
// without gaps, so the count is also the index of the next free row, and of the letter it will
// get.
int TFormPrecoConcorrente::concorrentes() const
{
    int n = 0;
    while (n < 4 && GridConcorrentes->item(n, cCodigo) && !GridConcorrentes->item(n, cCodigo)->text().isEmpty())
        ++n;
    return n;
}

// Counts products from row 1 until the first empty code, so a blank row at the end is not counted.
// With codes in rows 1 and 2 and row 3 blank, the result is 2.
int TFormPrecoConcorrente::produtos() const
{
    int n = 0;
    while (n + 1 < LinhasGrid(GridProdutos) && !CelulaGrid(GridProdutos, pCodigo, n + 1).isEmpty())
        ++n;
    return n;
}

void TFormPrecoConcorrente::BtnNovoClick()
{
    LimpaTela();
    HabilitaEntrada(true);
    MontaComboConcorrentes();
    // Stops with BtnSalvar still disabled by LimpaTela, as a survey needs at least one competitor.
    if (CbxConcorrente->count() == 0) {
        mensagens().avisa(QStringLiteral("Para cadastrar uma cotação você deverá cadastrar primeiro pelo menos um Concorrente!\n\n"
                                         "Acesse o menu de cadastro e selecione a opção Concorrentes."));
        return;
    }
    CbxConcorrente->setFocus();
    // The number is only a preview; BtnSalvarClick replaces it with the one the DAO returns.
    EdtLancamento->setText(QString::number(TDAOPrecoConcorrente::ultimoLancamento(ConexaoAtual())));
    EdtLancamento->setEnabled(false); // the save takes the number
    BtnSalvar->setEnabled(true);
    BtnCancelar->setEnabled(true);
    for (QPushButton* b : {BtnNovo, BtnLocalizar, BtnExcluir, BtnZerar})
        b->setEnabled(false);
}

// Only prepares the screen for a number to be typed or picked with "*". The survey itself is
// loaded by EdtLancamentoExit, when the field loses focus.
void TFormPrecoConcorrente::BtnLocalizarClick()
{
    LimpaTela();
    HabilitaEntrada(true);
    MontaComboConcorrentes();
    BtnCancelar->setEnabled(true);
    EdtLancamento->setFocus();
}

// Makes sure competitor k has its price column and writes 0,00 in it for the products already
// listed. For k = 1 the column is 4, titled "Preço B". Calling it for a column in use wipes its
// prices, so a load fills them in afterwards.
void TFormPrecoConcorrente::adicionaColuna(int k)
{
    const int col = pPrimeiroPreco + k;
    if (GridProdutos->columnCount() <= col)
        GridProdutos->setColumnCount(col + 1);
    GridProdutos->setHorizontalHeaderItem(col, new QTableWidgetItem(QStringLiteral("Preço ") + Letras.mid(k, 1)));
    for (int r = 1; r <= produtos(); ++r)
        DefineCelulaGrid(GridProdutos, col, r, QStringLiteral("0,00"));
}

void TFormPrecoConcorrente::EdtLancamentoExit()
{
    // An empty or non-numeric text converts to 0, so leaving the field without a number is no
    // error and shows no message.
    const int id = EdtLancamento->text().trimmed().toInt();
    if (id <= 0)
        return;
    if (!TDAOPrecoConcorrente::cotacaoExiste(ConexaoAtual(), id)) {
        mensagens().avisa(QStringLiteral("Cotação não encontrada"));
        return;
    }
    const std::optional<TPesquisaPreco> p = TDAOPrecoConcorrente::carrega(ConexaoAtual(), id);
    if (!p)
        return;
    m_carregada = id;
    // The copy as read goes back to the DAO with the save, which can then report through
    // CopiaVencida that the stored survey is no longer the one loaded.
    m_copia = p->carregada;
    // Once disabled, the field no longer triggers a load in eventFilter, so the edits in the grids
    // are not overwritten by reading the survey again.
    EdtLancamento->setEnabled(false);
    // The date shown stays the day's: a survey saved again is a survey of that day, as its user
    // becomes the one who saved it (the look-up dialog lists each survey by its stored date).
    for (qsizetype k = 0; k < p->concorrentes.size() && k < 4; ++k) {
        GridConcorrentes->item(int(k), cCodigo)->setText(QString::number(p->concorrentes[k].cdConcorrente));
        GridConcorrentes->item(int(k), cNome)->setText(p->concorrentes[k].nmConcorrente);
    }
    // The products go in before the price columns, because adicionaColuna relies on produtos() to
    // know which rows to fill.
    GridProdutos->setRowCount(int(p->produtos.size()) + 1);
    for (qsizetype i = 0; i < p->produtos.size(); ++i) {
        const TPesquisaPreco::Produto& x = p->produtos[i];
        DefineCelulaGrid(GridProdutos, pCodigo, int(i) + 1, QString::number(x.cdProduto));
        DefineCelulaGrid(GridProdutos, pReferencia, int(i) + 1, x.dsReferencia);
        DefineCelulaGrid(GridProdutos, pDescricao, int(i) + 1, x.nmProduto);
    }
    DefineLinhasGrid(GridProdutos, int(p->produtos.size()) + 2);
    // Column first, then its prices: adicionaColuna writes 0,00 in the whole column, so the other
    // way round would lose the stored values.
    for (qsizetype k = 0; k < p->concorrentes.size() && k < 4; ++k) {
        adicionaColuna(int(k));
        for (qsizetype i = 0; i < p->produtos.size(); ++i)
            DefineCelulaGrid(GridProdutos, pPrimeiroPreco + int(k), int(i) + 1, dois(p->produtos[i].preco(k)));
    }
    // A survey stored without products shows its competitors but leaves saving, deleting and
    // printing disabled, and BtnNovo and BtnLocalizar available.
    if (!p->produtos.isEmpty()) {
        for (QPushButton* b : {BtnSalvar, BtnExcluir, BtnZerar, BtnImprimir, BtnFormulario})
            b->setEnabled(true);
        BtnNovo->setEnabled(false);
        BtnLocalizar->setEnabled(false);
    }
}

void TFormPrecoConcorrente::BtnAddConcorrenteClick()
{
    // "Loja X | 12" gives the name "Loja X" and the code 12. An empty combo gives a single part,
    // which the test below turns into a request to choose a competitor.
    const QStringList partes = CbxConcorrente->currentText().split(QStringLiteral(" | "));
    if (partes.size() < 2 || partes[1].trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um concorrente para adicionar a tabela ao lado."));
        return;
    }
    const int n = concorrentes();
    if (n >= 4) {
        mensagens().avisa(QStringLiteral("Quantidade de concorrentes esgotada, somente é permitido até quatro."));
        return;
    }
    for (int k = 0; k < n; ++k)
        if (GridConcorrentes->item(k, cCodigo)->text() == partes[1].trimmed()) {
            mensagens().avisa(QStringLiteral("Este concorrente já faz parte desta cotação."));
            return;
        }
    // The free row n decides the letter, so the first competitor added is A. Products may already
    // be listed; adicionaColuna gives them 0,00 in the new column.
    GridConcorrentes->item(n, cCodigo)->setText(partes[1].trimmed());
    GridConcorrentes->item(n, cNome)->setText(partes[0].trimmed());
    adicionaColuna(n);
}

// Looks up the typed code when Enter is pressed. When it is not found the description is emptied,
// which is what makes BtnAddProdutoClick refuse the code.
void TFormPrecoConcorrente::EdtCdProdutoEnter()
{
    const std::optional<TDAOPrecoConcorrente::ProdutoAtivo> p =
        TDAOPrecoConcorrente::produto(ConexaoAtual(), EdtCdProduto->text().trimmed().toInt());
    if (!p) {
        mensagens().avisa(QStringLiteral("Produto não encontrado."));
        EdtDescricao->clear();
        EdtReferencia->clear();
        EdtEstoque->setText(QStringLiteral("0,0"));
        return;
    }
    EdtDescricao->setText(p->nmProduto);
    EdtReferencia->setText(p->dsReferencia);
    EdtEstoque->setText(zv::casas::formataQtd(p->nrQtdReal, false));
}

void TFormPrecoConcorrente::BtnAddProdutoClick()
{
    const QString codigo = EdtCdProduto->text().trimmed();
    // A description is the sign that the code was looked up, since typing over the code clears it;
    // the code alone is not enough.
    if (codigo.isEmpty() || EdtDescricao->text().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um produto."));
        EdtCdProduto->setFocus();
        return;
    }
    if (concorrentes() == 0) {
        mensagens().avisa(QStringLiteral("Para adicionar um produto, é necessário ter adicionado pelo menos um concorrente na grade acima."));
        return;
    }
    const int n = produtos();
    for (int r = 1; r <= n; ++r)
        if (CelulaGrid(GridProdutos, pCodigo, r) == codigo) {
            mensagens().avisa(QStringLiteral("Esse produto já faz parte desta cotação."));
            return;
        }
    // Room is made first and trimmed after the writing. With 2 products the grid is set to 5
    // lines, the new product goes into row 3 with 0,00 for each competitor, and the grid is then
    // set to 4.
    DefineLinhasGrid(GridProdutos, n + 3);
    DefineCelulaGrid(GridProdutos, pCodigo, n + 1, codigo);
    DefineCelulaGrid(GridProdutos, pReferencia, n + 1, EdtReferencia->text());
    DefineCelulaGrid(GridProdutos, pDescricao, n + 1, EdtDescricao->text());
    for (int col = pPrimeiroPreco; col < GridProdutos->columnCount(); ++col)
        DefineCelulaGrid(GridProdutos, col, n + 1, QStringLiteral("0,00"));
    DefineLinhasGrid(GridProdutos, n + 2);
    BtnAddConcorrente->setFocus();
}

// Removes a product from the grid only; the database is not touched until the survey is saved. A
// double click on a blank row does nothing.
void TFormPrecoConcorrente::GridProdutosDblClick(int linha)
{
    const QString codigo = CelulaGrid(GridProdutos, pCodigo, linha);
    if (codigo.isEmpty())
        return;
    if (mensagens().pergunta(QStringLiteral("Deseja excluir o produto código: ") + codigo + QStringLiteral(" ?")))
        ExcluiLinhaGrid(GridProdutos, linha, true);
    EdtCdProduto->setFocus();
}

void TFormPrecoConcorrente::BtnZerarClick()
{
    if (!mensagens().pergunta(QStringLiteral("Deseja atribuir zero aos valores desta cotação!")))
        return;
    // Zeroes only the cells on the screen; the stored prices change when the survey is saved, and
    // cancelling leaves them as they were.
    for (int r = 1; r <= produtos(); ++r)
        for (int col = pPrimeiroPreco; col < GridProdutos->columnCount(); ++col)
            DefineCelulaGrid(GridProdutos, col, r, QStringLiteral("0,00"));
}

// Builds the record to save from what the screen shows. Prices are added in the order of the
// competitors, so precos[k] belongs to concorrentes[k]; both loops use the same n to keep the two
// lists aligned.
TPesquisaPreco TFormPrecoConcorrente::pesquisa() const
{
    TPesquisaPreco p;
    p.id = m_carregada;
    if (m_carregada > 0)
        p.carregada = m_copia;
    p.dtCadastro = DtCadastro->date();
    // The survey is recorded under the user logged in now, not the one who saved it before.
    p.cdUsuario = EstadoLogin().cdUsuario.toInt();
    const int n = concorrentes();
    for (int k = 0; k < n; ++k) {
        TConcorrente c;
        c.cdConcorrente = GridConcorrentes->item(k, cCodigo)->text().toLongLong();
        c.nmConcorrente = GridConcorrentes->item(k, cNome)->text();
        p.concorrentes << c;
    }
    for (int r = 1; r <= produtos(); ++r) {
        TPesquisaPreco::Produto x;
        x.cdProduto = CelulaGrid(GridProdutos, pCodigo, r).toInt();
        x.dsReferencia = CelulaGrid(GridProdutos, pReferencia, r);
        x.nmProduto = CelulaGrid(GridProdutos, pDescricao, r);
        for (int k = 0; k < n; ++k) {
            // The cell's price as the one reader of typed numbers takes it, naming its column when not one.
            const QTableWidgetItem* titulo = GridProdutos->horizontalHeaderItem(pPrimeiroPreco + k);
            x.precos << zv::moedaDigitada(CelulaGrid(GridProdutos, pPrimeiroPreco + k, r), titulo ? titulo->text() : QString(),
                                          {4, true});
        }
        p.produtos << x;
    }
    return p;
}

void TFormPrecoConcorrente::BtnSalvarClick()
{
    if (EdtLancamento->text().trimmed().isEmpty() || concorrentes() == 0 || produtos() == 0) {
        mensagens().avisa(QStringLiteral("Campos obrigatórios não preenchidos"));
        return;
    }
    // The action asked for is "A" when a stored survey is being saved again and "N" for a new one;
    // an answer other than "S" ends the save with the screen untouched.
    if (VerificaPermissao(QStringLiteral("120"), m_carregada > 0 ? QStringLiteral("A") : QStringLiteral("N")) != QLatin1String("S"))
        return;
    int id = 0;
    try {
        // pesquisa() is called inside the try, so a standard exception raised while reading a cell
        // is shown as a failed save, and the grids stay as typed for correction.
        id = TDAOPrecoConcorrente::salva(ConexaoAtual(), pesquisa());
    } catch (const zv::db::CopiaVencida& e) {
        // Nothing was saved: the screen is cleared; the survey is loaded again as stored now.
        mensagens().avisa(zv::mensagemDe(e));
        LimpaTela();
        HabilitaEntrada(false);
        BtnCancelar->setEnabled(false);
        return;
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possível salvar esta cotação.\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    // ImprimeCotacao takes the number from this field, so the saved one is written here first, and
    // the screen is cleared only after printing.
    EdtLancamento->setText(QString::number(id));
    if (mensagens().pergunta(QStringLiteral("Inclusão realizada com sucesso! Deseja imprimir relatório para coleta de preços?")))
        ImprimeCotacao(1);
    LimpaTela();
    HabilitaEntrada(false);
    BtnCancelar->setEnabled(false);
}

void TFormPrecoConcorrente::BtnExcluirClick()
{
    // Uses the number of the survey loaded, not the text of the field, and checks again that it is
    // still stored, as it may have been deleted since it was loaded.
    if (m_carregada <= 0 || !TDAOPrecoConcorrente::cotacaoExiste(ConexaoAtual(), m_carregada)) {
        mensagens().avisa(QStringLiteral("Cotação não encontrada"));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Confirma a exclusão desta concorrência?")))
        return;
    if (VerificaPermissao(QStringLiteral("120"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    try {
        TDAOPrecoConcorrente::exclui(ConexaoAtual(), m_carregada, EstadoLogin().cdUsuario.toInt());
    } catch (const zv::db::CopiaVencida& e) {
        mensagens().avisa(zv::mensagemDe(e));
        LimpaTela();
        return;
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possível excluir esta cotação.\rMotivo: ") + zv::mensagemDe(e));
        return;
    }
    mensagens().informa(QStringLiteral("Exclusão realizada com sucesso!"));
    LimpaTela();
}

void TFormPrecoConcorrente::BtnCancelarClick()
{
    LimpaTela();
    HabilitaEntrada(false);
    BtnCancelar->setEnabled(false);
}

// Prints the survey as stored: the report reads the database by number, so changes in the grids
// that were not saved do not appear. Mode 1 is the collection sheet and 2 the comparison.
void TFormPrecoConcorrente::ImprimeCotacao(int modo)
{
    const int id = EdtLancamento->text().trimmed().toInt();
    if (!TDAOPrecoConcorrente::cotacaoExiste(ConexaoAtual(), id)) {
        mensagens().avisa(QStringLiteral("Cotação não encontrada"));
        return;
    }
    TFormCampoCotPreco rel;
    rel.preenche(id, modo);
    rel.Preview();
}

void TFormPrecoConcorrente::consultaCotacoes()
{
    int escolhido = 0;
    {
        const zv::SemEnterParaTab semEnter;
        TFormConsultaCotacaoConcorrente dialogo(this);
        dialogo.exec();
        escolhido = dialogo.escolhido();
    }
    // Only fills the field in; the survey is loaded when the focus leaves it. When nothing was
    // chosen, the number typed before stays.
    if (escolhido > 0)
        EdtLancamento->setText(QString::number(escolhido));
    EdtLancamento->setFocus();
}

void TFormPrecoConcorrente::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    // The code is set before the description and reference, so that whatever clears them on a
    // change of code cannot wipe the new values. The stock is not set here; pressing Enter on the
    // code fills it.
    EdtCdProduto->setText(QString::number(produto.codigo));
    EdtDescricao->setText(produto.descricao);
    EdtReferencia->setText(produto.referencia);
}

// Esc in the product look-up: the product code is emptied and focused.
void TFormPrecoConcorrente::cancelaConsulta()
{
    EdtCdProduto->clear();
    EdtCdProduto->setFocus();
}

void TFormPrecoConcorrente::saiConsulta() { EdtCdProduto->clear(); }

void TFormPrecoConcorrente::consultaFechada()
{
    // Undoes the minimising done in eventFilter when the look-up was opened; without an MDI window
    // there is nothing to restore.
    if (QMdiSubWindow* j = janelaMdi())
        j->showNormal();
    EdtCdProduto->setFocus();
}

// Returning true swallows the "*", so it opens a look-up and never reaches the field. Enter is
// handled here and still passed on to the base class, as is the loss of focus.
bool TFormPrecoConcorrente::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress && o == EdtLancamento && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        consultaCotacoes();
        return true;
    }
    if (e->type() == QEvent::KeyPress && o == EdtCdProduto) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->text() == QLatin1String("*")) {
            if (QMdiSubWindow* j = janelaMdi())
                j->showMinimized();
            zv::cadprodutos::AbreConsultaProduto(this, this, 17);
            return true;
        }
        if (zv::ehEnter(k))
            EdtCdProdutoEnter();
    } else if (e->type() == QEvent::FocusOut && o == EdtLancamento && EdtLancamento->isEnabled()) {
        EdtLancamentoExit();
    }
    return TTelaMdi::eventFilter(o, e);
}

#include "moc_PrecoConcorrente.cpp"
