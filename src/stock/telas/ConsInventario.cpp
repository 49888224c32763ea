/*
 * Shows a month's stock inventory in a grid, takes corrected or added lines typed by the clerk,
 * and prints or exports the result. The filter boxes feed filtro(), whose rows CarregaGrade keeps
 * in linhas and draws. On the second page a code is looked up by EdtCodigoExit, which keeps the
 * values read in m_copia; leaving the average cost box moves the line into entradas, with its name
 * in m_nomes at the same index, and BtnSalvarClick stores the whole list. Printing and the
 * spreadsheets read their rows from the database again, while the text export uses linhas.
 */
#include "stock/telas/ConsInventario.h"
#include "platform/db/CopiaRegistro.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/report/Ajuste.h"
#include "platform/report/FonteRelatorio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "products/consulta/ConsultaEstoque.h"
#include "stock/inventario/InventarioDominio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::estoque;

namespace {

// filtro() sends the first two characters as the item type, so each text must begin with its
// two-digit code. The position is no substitute for the code: "99" stands at index 11.
const QStringList TiposItem = {
    QStringLiteral("00 - Mercadoria para Revenda"), QStringLiteral("01 - Matéria-Prima"), QStringLiteral("02 - Embalagem"),
    QStringLiteral("03 - Produto em Processo"), QStringLiteral("04 - Produto Acabado"), QStringLiteral("05 - Subproduto"),
    QStringLiteral("06 - Produto Intermediário"), QStringLiteral("07 - Material de Uso e Consumo"), QStringLiteral("08 - Ativo Imobilizado"),
    QStringLiteral("09 - Serviços"), QStringLiteral("10 - Outros insumos"), QStringLiteral("99 - Outras")};

// Makes a titled group of radio buttons whose ids are their positions in textos. Callers compare
// these ids or cast them to enumerations, so reordering the texts changes what a choice does. The
// list must not be empty, because the first button is checked at the end.
QButtonGroup* radios(QWidget* pai, QLayout* destino, const char* nome, const QString& titulo, const QStringList& textos)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QVBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos[i], g);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    grupo->button(0)->setChecked(true);
    destino->addWidget(g);
    return grupo;
}

// A number of the product's inventory line, as long as the line's column keeps it.
QLineEdit* valor(QWidget* pai, const char* nome, TipoNumero tipo, const char* coluna)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    ligaNumeroAColuna(e, tipo, QStringLiteral("Ite_Inventario"), QString::fromLatin1(coluna));
    return e;
}
// A price or cost of the grids; their quantities keep every decimal counted (zv::casas::formataQtd).
QString textoInventario(double v) { return zv::formataNumero(v, 2); }

// Fills in the dialogs the caller left unset and keeps those given, so each can be replaced on its
// own, and the rest of the screen can call them without a test.
TfrmConsInventario::Dialogos dialogosPadrao(TfrmConsInventario::Dialogos d)
{
    if (!d.pedeEmpresa)
        d.pedeEmpresa = [](QWidget* pai) {
            return zv::pedeTextoNaTela(pai, QStringLiteral("Codigo da empresa (ligar para a contabilidade)"),
                                       QStringLiteral("Entre com o código da empresa no sistema Domínio:"));
        };
    if (!d.arquivoTexto)
        d.arquivoTexto = [](QWidget* pai) {
            QString f = QFileDialog::getSaveFileName(pai, QString(), QString(), QStringLiteral("Arquivo texto (*.txt)"));
            // A cancelled dialog gives an empty name; it must stay empty, since ExportarTXT takes
            // that as the sign to stop.
            if (!f.isEmpty() && !f.contains(QLatin1Char('.')))
                f += QStringLiteral(".txt");
            return f;
        };
    // The path is the same each time, so both spreadsheet exports write to one file in the
    // temporary folder.
    if (!d.arquivoPlanilha)
        d.arquivoPlanilha = [] { return QDir::temp().filePath(QStringLiteral("Inventario.xlsx")); };
    return d;
}

} // namespace

TfrmConsInventario::TfrmConsInventario(QWidget* parent, Dialogos dialogos)
    : TTelaMdi(parent)
    , m_dialogos(dialogosPadrao(std::move(dialogos)))
{
    setObjectName(QStringLiteral("frmConsInventario"));
    setWindowTitle(QStringLiteral("Consulta de Inventario"));
    auto* raiz = new QVBoxLayout(this);
    PgPaginas = new QTabWidget(this);
    PgPaginas->setObjectName(QStringLiteral("PgPaginas"));

    // Page "Consulta".
    auto* p1 = new QWidget(PgPaginas);
    p1->setObjectName(QStringLiteral("TsConsulta"));
    auto* l1 = new QVBoxLayout(p1);
    auto* filtros = new QGridLayout;
    cbxAno = new QComboBox(p1);
    cbxAno->setObjectName(QStringLiteral("cbxAno"));
    EdtPesquisa = new QLineEdit(p1);
    EdtPesquisa->setObjectName(QStringLiteral("EdtPesquisa"));
    ckbZero = new QCheckBox(QStringLiteral("Não imprimir os produtos com quantidade igual a zero"), p1);
    ckbZero->setObjectName(QStringLiteral("ckbZero"));
    ckbZero->setChecked(true);
    cbxTipoItem = new QComboBox(p1);
    cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    cbxTipoItem->addItems(TiposItem);
    cbxTipoItem->addItem(QStringLiteral("(Todos)"));
    cbxTipoItem->setCurrentIndex(cbxTipoItem->count() - 1);
    cbxFabricante = new QComboBox(p1);
    cbxFabricante->setObjectName(QStringLiteral("cbxFabricante"));
    cbxFabricante->setMinimumWidth(220);
    filtros->addWidget(RotuloTela(QStringLiteral("Ano :"), p1), 0, 0);
    filtros->addWidget(cbxAno, 0, 1);
    filtros->addWidget(RotuloTela(QStringLiteral("Pesquisa:"), p1), 0, 2);
    filtros->addWidget(EdtPesquisa, 0, 3);
    filtros->addWidget(RotuloTela(QStringLiteral("Tipo do Item"), p1), 1, 0);
    filtros->addWidget(cbxTipoItem, 1, 1);
    filtros->addWidget(RotuloTela(QStringLiteral("Fabricante"), p1), 1, 2);
    filtros->addWidget(cbxFabricante, 1, 3);
    filtros->addWidget(ckbZero, 2, 0, 1, 4);
    auto* opcoes = new QHBoxLayout;
    opcoes->addLayout(filtros);
    rgPesquisa = radios(p1, opcoes, "rgPesquisa", QStringLiteral("Perquisar por"), {QStringLiteral("Código "), QStringLiteral("Descrição")});
    // The checked position is cast to BaseCusto when printing or exporting, so these texts must
    // keep the order of that enumeration.
    rgImprimir = radios(p1, opcoes, "rgImprimir", QStringLiteral("Imprimir no relatório "),
                        {QStringLiteral("Preço da Última Compra"), QStringLiteral("Custo Médio"), QStringLiteral("Custo Final Varejo"),
                         QStringLiteral("Custo Final Atacado")});
    // The position is cast to OrdemInventario in linhasImpressao; it orders the print and the
    // Excel export, not the grid.
    rgOrdem = radios(p1, opcoes, "rgOrdem", QStringLiteral("Ordenar por"), {QStringLiteral("Código "), QStringLiteral("Descrição"), QStringLiteral("Total")});
    l1->addLayout(opcoes);
    auto* impressao = new QHBoxLayout;
    EdtTitulo = new QLineEdit(p1);
    EdtTitulo->setObjectName(QStringLiteral("EdtTitulo"));
    EdtTitulo->setMinimumWidth(200);
    ckbQuatroCasas = new QCheckBox(QStringLiteral("Imprimir o preço dos produtos com quatro casas decimais"), p1);
    ckbQuatroCasas->setObjectName(QStringLiteral("ckbQuatroCasas"));
    ckbCabecalhoExcel = new QCheckBox(QStringLiteral("Exibir o cabeçalho à cada nova página no Excel"), p1);
    ckbCabecalhoExcel->setObjectName(QStringLiteral("ckbCabecalhoExcel"));
    ckbImpostos = new QCheckBox(QStringLiteral("Exibir informações do IPI e ICMS de compra"), p1);
    ckbImpostos->setObjectName(QStringLiteral("ckbImpostos"));
    impressao->addWidget(RotuloTela(QStringLiteral("Título"), p1));
    impressao->addWidget(EdtTitulo);
    impressao->addWidget(ckbQuatroCasas);
    impressao->addWidget(ckbCabecalhoExcel);
    impressao->addWidget(ckbImpostos);
    l1->addLayout(impressao);
    auto* atencao = RotuloTela(QStringLiteral("ATENÇÃO: Não esqueça de zerar os produtos que não fazem parte do inventario antes de imprimir"), p1, true);
    l1->addWidget(atencao);
    DbgInventario = GradeLista(p1, "DbgInventario", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Quantidade"),
                                                     QStringLiteral("Preço Compra"), QStringLiteral("Preço Venda"), QStringLiteral("Flag")});
    DbgInventario->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DbgInventario->setSelectionBehavior(QAbstractItemView::SelectRows);
    l1->addWidget(DbgInventario, 1);
    PgPaginas->addTab(p1, QStringLiteral("Consulta"));

    // Page "Dados".
    auto* p2 = new QWidget(PgPaginas);
    p2->setObjectName(QStringLiteral("TsDados"));
    auto* l2 = new QVBoxLayout(p2);
    auto* g2 = new QGridLayout;
    EdtCodigo = new QLineEdit(p2);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtCodigo->setToolTip(QStringLiteral("Entre com o código interno, código de barras ou a referência do produto"));
    EdtNome = new QLineEdit(p2);
    EdtNome->setObjectName(QStringLiteral("EdtNome"));
    EdtNome->setReadOnly(true);
    EdtQuantidade = valor(p2, "EdtQuantidade", TipoNumero::Quantidade, "nrQtdContab");
    EdtCompra = valor(p2, "EdtCompra", TipoNumero::Preco, "vlCompra");
    EdtVenda = valor(p2, "EdtVenda", TipoNumero::Preco, "vlPreco");
    EdtCustoMedio = valor(p2, "EdtCustoMedio", TipoNumero::Preco, "vlCustoMedio");
    // The pairs stand in the order of the boxes on screen. The average cost comes last because
    // leaving that box adds the line to the list.
    const std::pair<const char*, QLineEdit*> campos[] = {{"Código", EdtCodigo},      {"Descrição", EdtNome},   {"Quantidade", EdtQuantidade},
                                                         {"V.Compra", EdtCompra},    {"V.Venda", EdtVenda}, {"Custo Medio", EdtCustoMedio}};
    int c = 0;
    for (const auto& [rotulo, e] : campos) {
        QLabel* r = RotuloTela(QString::fromUtf8(rotulo), p2);
        r->setBuddy(e); // names the box in its messages
        g2->addWidget(r, 0, c);
        g2->addWidget(e, 1, c++);
    }
    l2->addLayout(g2);
    SgEntrada = GradeLista(p2, "SgEntrada", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Preço Compra"),
                                             QStringLiteral("Preço Venda"), QStringLiteral("Quant."), QStringLiteral("Custo Médio"),
                                             QStringLiteral("Alt."), QStringLiteral("IPI (%)"), QStringLiteral("Frete")});
    l2->addWidget(SgEntrada, 1);
    BtnExportarDados = BotaoTela(p2, "BtnExportarDados", QStringLiteral("&Exportar"));
    BtnExportarDados->setToolTip(QStringLiteral("Exportar Dados"));
    auto* exportar = new QHBoxLayout;
    exportar->addStretch(1);
    exportar->addWidget(BtnExportarDados);
    l2->addLayout(exportar);
    PgPaginas->addTab(p2, QStringLiteral("Dados"));
    raiz->addWidget(PgPaginas, 1);

    BtnSalvar = BotaoTela(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnExportarExcel = BotaoTela(this, "BtnExportarExcel", QStringLiteral("Exportar E&xcel"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnAlterar = BotaoTela(this, "BtnAlterar", QStringLiteral("&Alterar"));
    BtnExportarTXT = BotaoTela(this, "BtnExportarTXT", QStringLiteral("Exportar &TXT"));
    BtnExportarTXT->setToolTip(QStringLiteral("Exportar Inventário txt layout software Domínio"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnSalvar, BtnImprimir, BtnExportarExcel, BtnCancelar, BtnAlterar, BtnExportarTXT, BtnSair}));

    // activated, textEdited and clicked are sent for the user's actions and not for changes made
    // by code, so filling the combo boxes in FormCreate does not reload the grid at each step.
    auto recarrega = zv::guardado(this, [this] { CarregaGrade(); });
    connect(cbxAno, &QComboBox::activated, this, recarrega);
    connect(EdtPesquisa, &QLineEdit::textEdited, this, recarrega);
    connect(ckbZero, &QCheckBox::clicked, this, recarrega);
    connect(cbxTipoItem, &QComboBox::activated, this, recarrega);
    connect(cbxFabricante, &QComboBox::activated, this, recarrega);
    connect(PgPaginas, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int i) {
                // Alterar is offered on page "Dados" while no editing is under way, and an enabled
                // Salvar is the mark of editing.
                BtnAlterar->setEnabled(i == 1 && !BtnSalvar->isEnabled());
                BtnImprimir->setEnabled(i == 0);
                BtnExportarExcel->setEnabled(i == 0);
                // Going back to the list ends the editing state but keeps the rows in entradas: on
                // page "Dados" Alterar is then offered again and turns Salvar back on.
                if (i == 0) {
                    BtnSalvar->setEnabled(false);
                    CarregaGrade();
                    // ponteiro counts from 1, so 3 selects grid row 2. The range is tested after
                    // the reload because the new list can be shorter than the one clicked.
                    if (ponteiro >= 1 && ponteiro <= DbgInventario->rowCount())
                        DbgInventario->setCurrentCell(ponteiro - 1, 0);
                }
            }));
    connect(DbgInventario, &QTableWidget::cellClicked, this, [this](int linha, int) { ponteiro = linha + 1; });
    connect(DbgInventario, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) {
                if (linha < 0 || linha >= linhas.size())
                    return;
                // Changing to page 1 does not reload linhas, so the index still names the row
                // clicked. Setting the text by code is no typing by the user, hence the direct
                // call that loads the product.
                ponteiro = linha + 1;
                PgPaginas->setCurrentIndex(1);
                EdtCodigo->setText(QString::number(linhas[linha].cdProduto));
                EdtCodigoExit();
            }));
    connect(SgEntrada, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int linha, int) {
                // The grid has a blank row below the typed ones, and a double click there must not
                // reach the lists.
                if (linha < 0 || linha >= entradas.size())
                    return;
                if (zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
                    // The two lists are matched by index, so a row has to leave both at the same
                    // position or the names after it shift.
                    entradas.removeAt(linha);
                    m_nomes.removeAt(linha);
                    mostraEntradas();
                }
            }));
    // A code typed over the product shown forgets it, its values and the month's row read with it:
    // the row goes in only for a code found again on leaving the box.
    esqueceAoDigitar(EdtCodigo, [this] { esqueceProduto(); });
    connect(EdtCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        // An asterisk typed at the end opens the product look-up. It is removed first, so "12*"
        // leaves "12" in the box. The look-up answers through recebeProduto, cancelaConsulta or
        // saiConsulta.
        if (t.endsWith(QLatin1Char('*'))) {
            EdtCodigo->setText(t.chopped(1));
            zv::cadprodutos::AbreConsultaProduto(this, this, 16);
        }
    });
    zv::aoSairDoCampo(EdtCodigo, [this] { zv::protege(this, [this] { EdtCodigoExit(); }); });
    // Leaving one of these boxes reads its number and writes it back in the screen's format. The
    // average cost box is not among them, since leaving it runs EdtCustoMedioExit.
    for (QLineEdit* e : {EdtQuantidade, EdtCompra, EdtVenda})
        zv::aoSairDoCampo(e, [this, e] { zv::protege(this, [e] { mostraNumero(e, numeroDoCampo(e)); }); });
    zv::aoSairDoCampo(EdtCustoMedio, [this] { zv::protege(this, [this] { EdtCustoMedioExit(); }); });
    connect(BtnAlterar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnAlterarClick(); }));
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSalvarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnExportarExcel, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnExportarExcelClick(); }));
    connect(BtnExportarTXT, &QPushButton::clicked, this, zv::guardado(this, [this] { ExportarTXT(); }));
    connect(BtnExportarDados, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnExportarDadosClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // FormCreate uses the combo boxes, buttons and grid built above, so this call stays at the
    // end, when they and their connections exist. After closing, Qt deletes the screen because of
    // WA_DeleteOnClose.
    cria();
}

void TfrmConsInventario::FormCreate()
{
    TTelaMdi::FormCreate();
    // The number is stored as the item's data and the text is for display. Despite its name, ano
    // stands for a month of a year: mesAnoInventario takes both out of it.
    for (int ano : mesesInventario(db()))
        cbxAno->addItem(textoMesInventario(ano), ano);
    for (const TCodigoNome& f : TNEGLojaConsultas::getFabricantes(true)) {
        cbxFabricante->addItem(f.nome + QStringLiteral(" | ") + QString::number(f.codigo), f.codigo);
    }
    // This entry gets no data, and filtro() reads the invalid value as no manufacturer chosen. A
    // code given here would turn it into a filter.
    cbxFabricante->addItem(QStringLiteral("(TODOS)"));
    cbxFabricante->setCurrentIndex(cbxFabricante->count() - 1);
    BtnSalvar->setEnabled(false);
    BtnCancelar->setEnabled(false);
    BtnAlterar->setEnabled(false);
    habilitaEntrada(false);
    // Loading comes after the combo boxes are filled, because filtro() reads the month and the
    // manufacturer from them.
    CarregaGrade();
}

// With no month in the box the data is invalid and the result is 0.
int TfrmConsInventario::anoSelecionado() const { return cbxAno->currentData().toInt(); }

FiltroInventario TfrmConsInventario::filtro() const
{
    FiltroInventario f;
    f.ano = anoSelecionado();
    f.busca = EdtPesquisa->text();
    f.porCodigo = rgPesquisa->checkedId() == 0;
    f.semZero = ckbZero->isChecked();
    // The fields for manufacturer and item type are set when one is chosen and otherwise keep
    // their defaults.
    if (cbxFabricante->currentData().isValid())
        f.fabricante = cbxFabricante->currentData().toInt();
    // "04 - Produto Acabado" gives "04".
    if (cbxTipoItem->currentIndex() < TiposItem.size())
        f.tipoItem = cbxTipoItem->currentText().left(2);
    return f;
}

// Reads the rows for the current filters and redraws the grid. Grid row i has to show linhas[i]:
// the double click finds its product by that index, and ExportarTXT writes out the same list.
void TfrmConsInventario::CarregaGrade()
{
    linhas = linhasInventario(db(), filtro());
    LimpaGrid(DbgInventario);
    // The row count includes the heading, which is why the data cells start at i + 1 below.
    DefineLinhasGrid(DbgInventario, int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaInventario& l = linhas[i];
        const QString v[] = {QString::number(l.cdProduto), l.nmProduto, zv::casas::formataQtd(l.nrQtdContab), textoInventario(l.vlCompra), textoInventario(l.vlPreco), l.dsAlteracao};
        for (int c = 0; c < 6; ++c) {
            DefineCelulaGrid(DbgInventario, c, i + 1, v[c]);
            // Rows flagged "S" are painted red with the window colour as text. QTableWidget::item
            // counts data rows from 0, unlike DefineCelulaGrid, and returns null for a cell that
            // has no item.
            if (l.dsAlteracao == QLatin1String("S"))
                if (QTableWidgetItem* it = DbgInventario->item(i, c)) { // data row i + 1
                    it->setBackground(Qt::red);
                    it->setForeground(palette().color(QPalette::Window));
                }
        }
    }
}

// Locks or opens the boxes for typing. EdtNome is left out because it is read-only from the start.
void TfrmConsInventario::habilitaEntrada(bool sim)
{
    for (QLineEdit* e : {EdtCodigo, EdtQuantidade, EdtCompra, EdtVenda, EdtCustoMedio})
        e->setEnabled(sim);
}

// Starts editing. Salvar on and Alterar off must change together, as the page change handler
// judges the state by Salvar.
void TfrmConsInventario::BtnAlterarClick()
{
    habilitaEntrada(true);
    BtnSalvar->setEnabled(true);
    BtnCancelar->setEnabled(true);
    BtnAlterar->setEnabled(false);
    EdtCodigo->setFocus();
}

void TfrmConsInventario::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCodigo->setText(QString::number(produto.codigo));
    EdtCodigoExit();
}

// Esc in the product look-up: the product code is emptied and focused.
void TfrmConsInventario::cancelaConsulta()
{
    EdtCodigo->clear();
    EdtCodigo->setFocus();
}

// The look-up's "Sair": the product code is emptied.
void TfrmConsInventario::saiConsulta() { EdtCodigo->clear(); }

// Finds the typed text in the chosen month's inventory or, after a question, takes the product
// from the register to add it. Then it fills the boxes and remembers what was read. An empty box
// is left alone, so the clerk can move on without a message.
void TfrmConsInventario::EdtCodigoExit()
{
    const QString t = EdtCodigo->text().trimmed();
    if (t.isEmpty())
        return;
    std::optional<LinhaInventario> l = procuraNoInventario(db(), anoSelecionado(), t);
    // Noted before l may be replaced by a product from the register, since afterwards both cases
    // look alike. It goes into the copy kept for the save.
    const bool noInventario = l.has_value();
    if (!l) {
        esqueceProduto(); // nothing of another product stays beside a code that names none
        if (!zv::mensagens().pergunta(QStringLiteral("Produto não encontrado neste inventário, deseja incluí-lo?"), QStringLiteral("Confirmação")))
            return;
        bool ok = false;
        // Adding works by the internal code: a text that is no whole number within the range of
        // int, such as a reference with letters, leaves l empty and ends in the warning.
        const int codigo = t.toInt(&ok);
        if (ok)
            l = produtoParaInventario(db(), codigo);
        if (!l) {
            zv::mensagens().avisa(QStringLiteral("Produto não encontrado!"));
            EdtCodigo->setFocus();
            EdtCodigo->selectAll();
            return;
        }
    }
    // Whatever was typed is replaced by the internal code, which EdtCustoMedioExit later reads
    // back with toInt.
    EdtCodigo->setText(QString::number(l->cdProduto));
    EdtNome->setText(l->nmProduto);
    mostraNumero(EdtQuantidade, l->nrQtdContab);
    mostraNumero(EdtCompra, l->vlCompra);
    mostraNumero(EdtVenda, l->vlPreco);
    mostraNumero(EdtCustoMedio, l->vlCustoMedio);
    TItemInventarioManual::Copia c;
    c.noInventario = noInventario;
    // The two arrays and the copy share one order: purchase, sale, average cost, quantity. The
    // number is kept both as read and as the box gives it back, because the two differ when the
    // box shows fewer decimals than are stored.
    const double lidos[4] = {l->vlCompra, l->vlPreco, l->vlCustoMedio, l->nrQtdContab};
    const QLineEdit* caixas[4] = {EdtCompra, EdtVenda, EdtCustoMedio, EdtQuantidade};
    for (int i = 0; i < 4; ++i) {
        c.lido[i] = lidos[i];
        c.mostrado[i] = numeroDoCampo(caixas[i]);
    }
    // The code is kept beside the copy so that it is attached to a line of this product and no
    // other.
    m_copia = {l->cdProduto, c};
}

// Empties everything that belongs to the last product found except the code box. With the name
// empty EdtCustoMedioExit adds no line, and code 0 in m_copia keeps the old copy from being used.
void TfrmConsInventario::esqueceProduto()
{
    EdtNome->clear();
    for (QLineEdit* e : {EdtQuantidade, EdtCompra, EdtVenda, EdtCustoMedio})
        e->setText(QStringLiteral("0,00"));
    m_copia = {0, {}};
}

// Turns the boxes into one line of entradas and clears them for the next product. Nothing is
// stored yet. A product typed twice gives two lines, as no search for an earlier one is made.
void TfrmConsInventario::EdtCustoMedioExit()
{
    const double custo = numeroDoCampo(EdtCustoMedio);
    // The name is filled when a product is found, so an empty one means the code has not been
    // accepted; the focus returns there and the values stay.
    if (EdtCodigo->text().trimmed().isEmpty() || EdtNome->text().isEmpty()) {
        EdtCodigo->setFocus();
        return;
    }
    TItemInventarioManual i;
    i.cdProduto = EdtCodigo->text().toInt();
    i.vlCompra = numeroDoCampo(EdtCompra);
    i.vlPreco = numeroDoCampo(EdtVenda);
    i.nrQtdContab = numeroDoCampo(EdtQuantidade);
    i.vlCustoMedio = custo;
    // The copy is taken when it was read for this very code; otherwise the line keeps the default
    // one.
    if (m_copia.first == i.cdProduto)
        i.copia = m_copia.second;
    entradas << i;
    // Appended together with the line, to keep the names at the same indexes as entradas.
    m_nomes.append(EdtNome->text());
    mostraEntradas();
    for (QLineEdit* e : {EdtQuantidade, EdtCompra, EdtVenda, EdtCustoMedio})
        e->setText(QStringLiteral("0,00"));
    EdtCodigo->clear();
    EdtNome->clear();
    EdtCodigo->setFocus();
}

void TfrmConsInventario::mostraEntradas()
{
    LimpaGrid(SgEntrada);
    // One row for the heading and one left blank below the last line.
    DefineLinhasGrid(SgEntrada, int(entradas.size()) + 2);
    for (int r = 0; r < entradas.size(); ++r) {
        const TItemInventarioManual& i = entradas[r];
        const QString v[] = {QString::number(i.cdProduto), m_nomes.value(r), textoInventario(i.vlCompra), textoInventario(i.vlPreco),
                             zv::casas::formataQtd(i.nrQtdContab), textoInventario(i.vlCustoMedio), i.dsAlteracao};
        for (int c = 0; c < 7; ++c)
            DefineCelulaGrid(SgEntrada, c, r + 1, v[c]);
    }
}

// Hands the typed lines to the save in one call and closes the editing when it succeeds. After a
// failure the lists and the open boxes stay as they are, so the clerk can correct them and save
// again.
void TfrmConsInventario::BtnSalvarClick()
{
    if (entradas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados a serem salvos!"));
        return;
    }
    try {
        GravaItensInventario(db(), anoSelecionado(), entradas, EstadoLogin().codigoUsuario());
    } catch (const zv::db::CopiaVencida& e) {
        // Another station changed or deleted a row since it was typed: nothing was saved; the rows
        // stay for the clerk to check against what is stored.
        zv::mensagens().avisa(e.mensagem());
        return;
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("O inventario não pode ser alterado!\r")));
        return;
    }
    habilitaEntrada(false);
    BtnSalvar->setEnabled(false);
    // Cleared after the save has succeeded, because clearing earlier would lose the typing when it
    // is refused.
    entradas.clear();
    m_nomes.clear();
    mostraEntradas();
    zv::mensagens().informa(QStringLiteral("Inventario alterado com sucesso!"));
}

// Drops the typed lines without asking. There is nothing to undo in the database, as this screen
// writes to it when Salvar is pressed.
void TfrmConsInventario::BtnCancelarClick()
{
    entradas.clear();
    m_nomes.clear();
    mostraEntradas();
    habilitaEntrada(false);
    BtnSalvar->setEnabled(false);
    BtnCancelar->setEnabled(false);
    BtnAlterar->setEnabled(true);
    CarregaGrade();
}

namespace {
// The company of the inventory print's and spreadsheets' headers.
EmpresaPlanilha empresaPlanilha()
{
    const auto& e = EstadoLogin();
    // The values go in by position, so their order has to follow the fields of EmpresaPlanilha.
    return {e.Configuracao(QStringLiteral("dsRazaoSocial")).toString(), e.Configuracao(QStringLiteral("dsCGC")).toString(),
            e.Configuracao(QStringLiteral("dsInscricao")).toString(), e.Configuracao(QStringLiteral("dsEndereco")).toString(),
            e.Configuracao(QStringLiteral("dsNumero")).toString()};
}
} // namespace

std::optional<QList<LinhaImpressaoInventario>> TfrmConsInventario::linhasImpressao(int casas)
{
    const auto base = BaseCusto(rgImprimir->checkedId());
    // The question appears for the last purchase price alone: with another cost the left side is
    // false and the right one is not evaluated, so agrega is false.
    const bool agrega = base == BaseCusto::UltimaCompra
        && zv::mensagens().pergunta(QStringLiteral("Agregar IPI, Frete e ICMS Substituto ao custo do produto?"));
    // The whole month by the zero-quantity, manufacturer and item-type filters: the grid's search
    // finds a product to look at and leaves no product out of the inventory printed.
    FiltroInventario f = filtro();
    f.busca.clear();
    return linhasImpressaoInventario(db(), f, base, agrega, casas, OrdemInventario(rgOrdem->checkedId()),
                                     EstadoLogin().Configuracao(QStringLiteral("tpEmpresa")).toString() == QLatin1String("R"));
}

void TfrmConsInventario::BtnImprimirClick()
{
    // One report per batch; each batch asks its question again and reads the rows after the
    // batches already printed.
    for (int quantidadeItens = 0;; quantidadeItens += tamanhoLote) {
        const int casas = ckbQuatroCasas->isChecked() ? 4 : 2;
        const QList<LinhaImpressaoInventario> lote = linhasImpressao(casas)->mid(quantidadeItens, tamanhoLote);
        imprimeLote(lote, casas);
        if (lote.size() < tamanhoLote)
            break;
    }
}

// Builds one report and shows it: the data set, a page header that adjusts its height to its
// texts, the columns with their detail line, and the summary. The report object is local, so
// everything that refers to its parts has to be finished when Preview returns.
void TfrmConsInventario::imprimeLote(const QList<LinhaImpressaoInventario>& l, int casas)
{
    using namespace zv::rel;
    Dados dados({QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("dsReferencia"), QStringLiteral("dsUnidade"),
                 QStringLiteral("NCM"), QStringLiteral("nrQtdContab"), QStringLiteral("custo"), QStringLiteral("total"),
                 QStringLiteral("nrICMS"), QStringLiteral("nrIPI")});
    // The values follow the order of the field names above. A row without a cost passes a null
    // value, which is not the same as a cost of 0.
    for (const LinhaImpressaoInventario& r : l)
        dados.acrescenta({r.cdProduto, r.nmProduto, r.dsReferencia, r.dsUnidade, r.NCM, r.nrQtdContab, r.custo ? QVariant(*r.custo) : QVariant(),
                          r.total(), r.nrICMS, r.nrIPI});
    TFrmMdRel rel(this);
    rel.QRMdRel.definePapel(Papel::A4);
    const double largura = rel.QRMdRel.larguraUtil();
    const auto [mes, ano] = mesAnoInventario(anoSelecionado());
    // The day before the first of the next month: for February 2024, 1 March less one day gives 29
    // February.
    const QDate ultimo = QDate(ano, mes, 1).addMonths(1).addDays(-1);
    rel.QRMdRel.defineDados(dados);

    // The page header on the A4 width: the company (its corporate name, CNPJ, state registration
    // and address), the title, the sheet number and the inventory date. The corporate name, the
    // address and the title wrap whole; each line stands below the one before.
    const EmpresaPlanilha empresa = empresaPlanilha();
    rel.FormCreate();
    Banda& topo = *rel.QRB1;
    // The sheet number and the date take the strip from largura - 62 to the right. The document
    // and address lines start at 2 and are largura - 70 wide, so they end at largura - 68, clear
    // of that strip.
    rel.QRShape1->ret.setWidth(largura);
    rel.QRLblEmpresa->texto = empresa.nome;
    rel.QRLblEmpresa->comQuebra(false);
    rel.QRLblEmpresa->ret.setWidth(largura - 70);
    rel.QRLblPrograma->ret.setWidth(largura - 70);
    rel.QRLblPagina->texto = QStringLiteral("Folha:");
    rel.QRLblPagina->ret.moveLeft(largura - 62);
    rel.QRSysData1->ret.moveLeft(largura - 31);
    rel.QRSysData2->visivel = false;
    topo.texto(largura - 62, 8, 60, 5, ultimo.toString(QStringLiteral("dd/MM/yyyy"))).aDireita().chamado(QStringLiteral("QRLblData"));
    Elemento& documentos = topo.texto(2, 0, largura - 70, 5, DocumentosEmpresa(QStringLiteral("CNPJ: "), empresa.cnpj, empresa.inscricao))
                               .chamado(QStringLiteral("QRLblDocumentos"));
    Elemento& endereco = topo.texto(2, 0, largura - 70, 5, empresa.endereco).comQuebra(false).chamado(QStringLiteral("QRLblEndereco"));
    rel.QRLblTitulo->texto = EdtTitulo->text().trimmed().isEmpty() ? QStringLiteral("Inventário")
                                                                   : QStringLiteral("Inventário - ") + EdtTitulo->text().trimmed();
    rel.QRLblTitulo->ret.setWidth(largura - 4);
    rel.QRLblTitulo->comQuebra(false);
    // The order here is the order down the page. The title has to stay last, since the layout
    // below gives the last element the greater minimum height.
    const std::vector<Elemento*> linhas = {rel.QRLblEmpresa, rel.QRLblPrograma, &documentos, &endereco, rel.QRLblTitulo};
    // Stacks the header lines before each printing, starting again from 1.5 so a repeat gives the
    // same result. When every text fits its minimum height the tops are 1.5, 7, 12.5, 18 and 23.5;
    // the title's 7 and the gap bring y to 31, the frame to 32 and the band to 35. A text that
    // wraps pushes down those after it.
    topo.antesDeImprimir = [linhas, moldura = rel.QRShape1](Banda& b, const Registro&) {
        double y = 1.5;
        for (Elemento* e : linhas) {
            const double altura = std::max(e == linhas.back() ? 7.0 : 5.0,
                                           alturaTextoQuebrado(fonteImpressa(e->fonte), e->ret.width(), e->alinhamento, e->texto));
            e->ret = QRectF(e->ret.left(), y, e->ret.width(), altura);
            y += altura + 0.5;
        }
        moldura->ret.setHeight(y + 1);
        b.altura = y + 4;
        return true;
    };

    // The columns, left to right on the page's width: each number holds its widest value (tens of
    // millions with their decimals); the texts wrap inside theirs. Without the taxes the
    // description and the reference take their room.
    const QString mascara = casas == 4 ? QStringLiteral("#,##0.0000") : QStringLiteral("#,##0.00");
    const bool impostos = ckbImpostos->isChecked();
    struct Coluna { const char* titulo; const char* campo; double largura; QString mascara; bool quebra; };
    // The description's width of 0 is a placeholder, replaced once the other widths are added up;
    // it must remain the second entry, as it is reached by index.
    QList<Coluna> colunas = {{"Cód", "cdProduto", 12, {}, false},
                             {"Descrição", "nmProduto", 0, {}, true},
                             {"Referência", "dsReferencia", impostos ? 24.0 : 30.0, {}, true},
                             {"Unid", "dsUnidade", 11, {}, true},
                             {"NCM", "NCM", 15, {}, true},
                             {"Quantd", "nrQtdContab", 22, zv::casas::mascaraQtd(), false},
                             {"Valor", "custo", 20, mascara, false},
                             {"Total", "total", 25, mascara, false}};
    if (impostos)
        colunas += {{"ICMS", "nrICMS", 9, QStringLiteral("0.00"), false}, {"IPI", "nrIPI", 9, QStringLiteral("0.00"), false}};
    constexpr double Espaco = 1;
    double ocupado = 0;
    for (const Coluna& c : colunas)
        ocupado += c.largura + Espaco;
    // The description gets what the others leave, and the gap counted after the last column is
    // given back. Without taxes the others take 135 and the gaps 7, so a width of 190 leaves 48;
    // with taxes they take 147 and 9, leaving 34.
    colunas[1].largura = largura - (ocupado - Espaco);
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 7);
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
    QHash<QString, std::pair<double, double>> posicao; // each column's left edge and width
    double x = 0;
    for (const Coluna& c : colunas) {
        const QString campo = QString::fromLatin1(c.campo);
        // Kept so that the summary can place its totals under the columns they add up.
        posicao[campo] = {x, c.largura};
        Elemento& t = cab.texto(x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = det.campo(x, 0, c.largura, 5, campo);
        if (c.quebra)
            v.comQuebra();
        // A mask marks a column as a number: heading and values are then both set to the right.
        // The product code has none and stays on the left.
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            v.comMascara(c.mascara).aDireita();
        }
        x += c.largura + Espaco;
    }
    Banda& resumo = rel.QRMdRel.banda(TipoBanda::Resumo, 8);
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados --->")).negrito();
    resumo.total(23, 2, 30, 5, Agregado::Contagem, QString()).comMascara(QStringLiteral("#,##0.## ítens"));
    // These names must match fields in colunas, since value() answers an unknown one with position
    // 0 and width 0. The comparison with string_view compares the text, where two const char*
    // would compare addresses.
    for (const char* campo : {"nrQtdContab", "total"}) {
        const auto [esquerda, largo] = posicao.value(QString::fromLatin1(campo));
        // The total keeps as many decimals as the lines.
        resumo.total(esquerda, 2, largo, 5, Agregado::Soma, QString::fromLatin1(campo))
            .comMascara(campo == std::string_view("total") ? mascara : zv::casas::mascaraQtd())
            .aDireita();
    }
    rel.Preview();
}

// Takes the same rows, cost choice and order as the print, including the question about adding
// taxes and freight, and opens the workbook once it is written.
void TfrmConsInventario::BtnExportarExcelClick()
{
    // Every row goes to the workbook, however many the print would split into batches: a cut
    // sheet would leave products out without a word.
    const int casas = ckbQuatroCasas->isChecked() ? 4 : 2;
    const QList<LinhaImpressaoInventario> l = *linhasImpressao(casas);
    const EmpresaPlanilha empresa = empresaPlanilha();
    const QString arquivo = m_dialogos.arquivoPlanilha();
    planilhaInventario(arquivo, empresa, anoSelecionado(), l, BaseCusto(rgImprimir->checkedId()), ckbCabecalhoExcel->isChecked(), casas);
    TNEGLoja::AbrirPlanilha(arquivo);
}

void TfrmConsInventario::BtnExportarDadosClick()
{
    // The month is the one choice passed on: search, item type, manufacturer and zero-quantity
    // filters do not apply to this export, and its cost is fixed as the average one.
    const QList<LinhaImpressaoInventario> l = linhasExportacaoInventario(db(), anoSelecionado());
    const EmpresaPlanilha empresa = empresaPlanilha();
    const QString arquivo = m_dialogos.arquivoPlanilha();
    planilhaInventario(arquivo, empresa, anoSelecionado(), l, BaseCusto::CustoMedio, false);
    TNEGLoja::AbrirPlanilha(arquivo);
}

// Writes the rows of the grid, so unlike the print it follows the search text as well as the other
// filters, as they stood when the grid was last loaded.
void TfrmConsInventario::ExportarTXT()
{
    if (linhas.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Não existem produtos selecionados para geração do arquivo"),
                               QStringLiteral("Atenção"));
        return;
    }
    const QString empresa = m_dialogos.pedeEmpresa(this).value_or(QString());
    const auto [mes, ano] = mesAnoInventario(anoSelecionado());
    QList<LinhaInventarioDominio> l;
    for (const LinhaInventario& r : linhas)
        l.append({r.cdProduto, r.nrQtdContab, r.vlCompra, r.vlPreco});
    QByteArray arquivo;
    try {
        // The content is built in memory before a file name is asked for, so rows that are refused
        // end in a warning with no file created or cut.
        arquivo = arquivoInventarioDominio(l, empresa, dataSaldoInventario(mes, ano));
    } catch (const zv::Erro& e) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, e.mensagem(), QStringLiteral("Atenção"));
        return;
    }
    const QString nome = m_dialogos.arquivoTexto(this);
    if (nome.isEmpty())
        return;
    QFile f(nome);
    // Opening with Truncate empties an existing file. A write shorter than the content counts as a
    // failure too, and the error leaves through the zv::guardado wrapper given to the button's
    // click.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(arquivo) != arquivo.size())
        throw zv::Erro(QStringLiteral("Não foi possível gravar o arquivo %1: %2").arg(nome, f.errorString()));
}

#include "moc_ConsInventario.cpp"
