// The page "Remarcação manual" of the re-marking screen.
#include "pricing/remarcacao/paginas/PaginaRemarcacaoManual.h"
#include "platform/db/CopiaRegistro.h"
#include "pricing/remarcacao/paginas/TelaRemarcacao.h"

#include "pricing/remarcacao/RelItensRemarcacao.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TitulosGrade.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <functional>

namespace zv::precos {
namespace {

// The values are the grid's column positions: the titles in monta() and the cell array in
// MontaLista() follow the same order, so a column moved here must move in both. CMarcaFigura shows
// the tick or cross; CMarca is hidden and holds the "S" or "N" that marcada() reads.
enum Col { CCodigo, CDescricao, CMarkup, CCompraAntes, CCustoAntes, CVendaAntes, CMargemAntes, CCompra, CCusto, CSugerido,
           CAlterado, CMargem, CMarcaFigura, CMarca };

// The editor of a price column that reports its text on every key release, before the cell takes it.
class DelegatePrecoDigitado : public QStyledItemDelegate {
public:
    DelegatePrecoDigitado(QObject* pai, std::function<void(int, const QString&)> aoSoltar)
        : QStyledItemDelegate(pai)
        , m_aoSoltar(std::move(aoSoltar))
    {
    }
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* editor = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The event filter below receives only the editor, not its index, so the row travels with
        // the editor as a property.
        editor->setProperty("linhaPreco", indice.row());
        return editor;
    }

protected:
    bool eventFilter(QObject* o, QEvent* e) override
    {
        // The base class handles the event first and its answer is returned unchanged, so
        // committing, cancelling and moving between cells work as in a plain delegate; the report
        // is only an addition.
        const bool tratado = QStyledItemDelegate::eventFilter(o, e);
        if (e->type() == QEvent::KeyRelease)
            if (auto* editor = qobject_cast<QLineEdit*>(o))
                m_aoSoltar(editor->property("linhaPreco").toInt(), editor->text());
        return tratado;
    }

private:
    // Receives the row and the text still in the editor; liga() supplies the function that
    // recomputes the margin from them.
    std::function<void(int, const QString&)> m_aoSoltar;
};

QString dois(double v) { return zv::formataNumero(v, 2, false); }
// A cell's number as the grid shows it; an empty cell is 0 and a text that is no number is
// refused (zv::Erro), never read as 0.
double numeroCelula(const QTableWidget* g, int l, int c)
{
    const QTableWidgetItem* i = g->item(l, c);
    double v = 0;
    if (i && !zv::configuracao::leDecimal(i->text(), v))
        throw zv::Erro(QStringLiteral("\"%1\" não é um valor válido na coluna \"%2\".")
                           .arg(i->text().trimmed(), g->horizontalHeaderItem(c) ? g->horizontalHeaderItem(c)->text() : QString()));
    return v;
}

// Label and code are joined by "|", and MontaLista() cuts the code out of the chosen entry. The
// last entry has no bar, which gives an empty code, so items of any type are listed. The first
// entry is the one the box starts on and carries "00", the default of FiltroListaRemarcacao.
const QStringList TiposItem = {
    QStringLiteral("Mercadoria para Revenda|00"), QStringLiteral("Matéria-Prima|01"), QStringLiteral("Embalagem|02"),
    QStringLiteral("Produto em Processo|03"), QStringLiteral("Produto Acabado|04"), QStringLiteral("Subproduto|05"),
    QStringLiteral("Produto Intermediário|06"), QStringLiteral("Material de Uso e Consumo|07"),
    QStringLiteral("Ativo Imobilizado|08"), QStringLiteral("Serviços|09"), QStringLiteral("Outros insumos|10"),
    QStringLiteral("Outras|99"), QStringLiteral("<Nenhum tipo>")};

} // namespace

// One static function object is handed out by reference, so assigning to it replaces the search
// that the "*" key runs from then on. The operator is read from the login at each call, not when
// the object is first built.
PaginaRemarcacaoManual::BuscaProduto& PaginaRemarcacaoManual::buscaProduto()
{
    static BuscaProduto f = [] { return TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario, {}, false); };
    return f;
}

// With the product filter cbxNome is disabled and serves as a display: it holds the description as
// its only entry, or nothing when the description is empty.
void PaginaRemarcacaoManual::mostraProduto(const QString& descricao)
{
    tela.cbxNome->clear();
    if (!descricao.isEmpty()) {
        tela.cbxNome->addItem(descricao);
        tela.cbxNome->setCurrentIndex(0);
    }
}

void PaginaRemarcacaoManual::mostraProdutoDoCodigo()
{
    if (tela.rgFiltro->ItemIndex() != 6)
        return;
    bool ok = false;
    const int codigo = tela.edtCodigo->text().trimmed().toInt(&ok);
    // Only a positive number is looked up: "0" parses but fails the second test, and "99999999999"
    // does not fit an int and leaves ok false. These cases end as an empty optional, which blanks
    // the description and leaves btnMontar as it was.
    const std::optional<TDOMProduto> p = ok && codigo > 0 ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    mostraProduto(p ? p->descricao() : QString());
    if (p)
        tela.btnMontar->setEnabled(true);
}

// Builds the controls into the fields the screen inherits, with this page as their parent. The
// starting state must agree with filter 0, because rgFiltroClick() runs only on a click: no name,
// no code and no document to enter.
void PaginaRemarcacaoManual::monta()
{
    auto* l2 = new QVBoxLayout(this);
    auto* opcoes = new QHBoxLayout;
    // The option's position is used directly as the mode passed on to the list and the re-marking,
    // so this order must stay that of ModoRemarcacao.
    tela.rgPrecos = new TGrupoOpcoes(QStringLiteral("rgPrecos"), QStringLiteral("Preços Alterados"),
                                     {QStringLiteral("Preço Varejo"), QStringLiteral("Preço Atacado"), QStringLiteral("Custo Final Varejo"),
                                      QStringLiteral("Custo Final Atacado")},
                                     this, Qt::Vertical);
    tela.rgPrecos->setItemIndex(0);
    // Positions 0 to 6 are the filter codes of FiltroListaRemarcacao. rgFiltroClick(),
    // MontaLista() and the product look-up compare against these numbers, so an option inserted in
    // the middle would shift them all.
    tela.rgFiltro = new TGrupoOpcoes(QStringLiteral("rgFiltro"), QStringLiteral("Filtro"),
                                     {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"),
                                      QStringLiteral("Fornece&dor"), QStringLiteral("&Lançamento"), QStringLiteral("&Prateleira"),
                                      QStringLiteral("&Produto")},
                                     this, Qt::Horizontal, 4);
    tela.rgFiltro->setItemIndex(0);
    opcoes->addWidget(tela.rgPrecos);
    opcoes->addWidget(tela.rgFiltro, 1);
    l2->addLayout(opcoes);
    auto* campos = new QHBoxLayout;
    tela.lblFiltro = RotuloCampo(this, "lblFiltroManual", QStringLiteral("Filtro: Nenhum"));
    tela.cbxNome = new QComboBox(this);
    tela.cbxNome->setObjectName(QStringLiteral("cbxNome"));
    tela.cbxNome->setEnabled(false);
    tela.cbxNome->setMinimumWidth(220);
    tela.edtCodigo = new QLineEdit(this);
    tela.edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    tela.edtCodigo->setEnabled(false);
    tela.edtCodigo->setMaximumWidth(90);
    AplicaFiltro(tela.edtCodigo, Filtro::SoDigito);
    tela.edtLancamento = new QLineEdit(this);
    tela.edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    tela.edtLancamento->setPlaceholderText(QStringLiteral("Lançamento"));
    AplicaFiltro(tela.edtLancamento, Filtro::SoDigito);
    // The document number belongs to filter 4 alone; rgFiltroClick() shows the box when that
    // option is chosen.
    tela.edtLancamento->hide();
    tela.cbxTipoItem = new QComboBox(this);
    tela.cbxTipoItem->setObjectName(QStringLiteral("cbxTipoItem"));
    tela.cbxTipoItem->addItems(TiposItem);
    campos->addWidget(tela.lblFiltro);
    campos->addWidget(tela.cbxNome, 1);
    campos->addWidget(tela.edtCodigo);
    campos->addWidget(tela.edtLancamento);
    campos->addWidget(RotuloCampo(this, "lblTipoItem", QStringLiteral("Tipo do item"), tela.cbxTipoItem));
    campos->addWidget(tela.cbxTipoItem);
    tela.btnMontar = BotaoTela(this, "btnMontar", QStringLiteral("&Montar lista"));
    campos->addWidget(tela.btnMontar);
    l2->addLayout(campos);
    // "Anterior" over the values before (columns 3 to 6), "Novo" over the new ones (7 to 11).
    const auto sobre = [](const char* grupo, const char* titulo) {
        return QString::fromUtf8(grupo) + QLatin1Char('\n') + QString::fromUtf8(titulo);
    };
    tela.SgDados = grade(this, "SgDados",
                         {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Markup"), sobre("Anterior", "P. Compra"),
                          sobre("Anterior", "Custo F."), sobre("Anterior", "P. Venda"), sobre("Anterior", "M. Lucro"),
                          sobre("Novo", "P. Compra"), sobre("Novo", "Custo F."), sobre("Novo", "P. Sug."),
                          sobre("Novo", "P. Alterado"), sobre("Novo", "M. Lucro"), QString(), QString()});
    tela.SgDados->setColumnHidden(CMarca, true);
    tela.SgDados->setColumnWidth(CDescricao, 220);
    tela.SgDados->setColumnWidth(CMarcaFigura, 28);
    CabemTitulosGrid(tela.SgDados);
    // Replaces the no-editing setting made by grade(). Which cells really open an editor is
    // decided by item flags: MontaLista() leaves the editable flag only on the "P. Alterado"
    // cells.
    tela.SgDados->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    tela.SgDados->setMinimumSize(900, 280);
    // Brings the grid's focus changes and Enter key to eventFilter() of this page.
    tela.SgDados->installEventFilter(this);
    l2->addWidget(tela.SgDados, 1);
    auto* pe = new QHBoxLayout;
    tela.chkTodos = new QCheckBox(QStringLiteral("Todos"), this);
    tela.chkTodos->setObjectName(QStringLiteral("chkTodos"));
    // Stays off until MontaLista() has put at least one row in the grid.
    tela.chkTodos->setEnabled(false);
    tela.lblTotal = RotuloCampo(this, "lblTotal", QString());
    tela.pnlMargemNegativa = RotuloCampo(this, "pnlMargemNegativa", QStringLiteral("Margem negativa"));
    tela.pnlMargemNegativa->setStyleSheet(QStringLiteral("background: red; color: white; padding: 2px;"));
    tela.btnRemarcar = BotaoTela(this, "btnRemarcar", QStringLiteral("R&emarcar"));
    tela.btnRemarcar->setToolTip(QStringLiteral("Tornar definitivo o preço do produto, que foi alterado na entrada. "));
    tela.lblLegendaFigura = RotuloCampo(this, "lblLegendaFigura", QStringLiteral("✔"));
    tela.lblLegendaFigura->hide();
    tela.lblLegenda = RotuloCampo(this, "lblLegenda", QString());
    pe->addWidget(tela.chkTodos);
    pe->addWidget(tela.lblLegendaFigura);
    pe->addWidget(tela.lblLegenda);
    pe->addWidget(tela.lblTotal);
    pe->addWidget(tela.pnlMargemNegativa);
    pe->addStretch();
    tela.btnImprimirLista = BotaoTela(this, "btnImprimirLista", QStringLiteral("Imprimir"));
    tela.btnImprimirLista->setToolTip(QStringLiteral("Imprime os itens da tabela acima."));
    pe->addWidget(tela.btnImprimirLista);
    pe->addWidget(tela.btnRemarcar);
    l2->addLayout(pe);
}

void PaginaRemarcacaoManual::liga()
{
    connect(tela.rgFiltro, &TGrupoOpcoes::clicado, this, zv::guardado(&tela, [this] { rgFiltroClick(); }));
    // MontaLista() turns btnMontar off once a list is shown. Changing the mode or the item type
    // makes that list out of date, so the button comes back.
    connect(tela.rgPrecos, &TGrupoOpcoes::clicado, this, [this] { tela.btnMontar->setEnabled(true); });
    connect(tela.cbxTipoItem, &QComboBox::activated, this, [this] { tela.btnMontar->setEnabled(true); });
    // The signal comes only from a choice made by the user, so refilling the box in
    // rgFiltroClick() does not run this.
    connect(tela.cbxNome, &QComboBox::activated, this, [this](int i) {
        const int filtro = tela.rgFiltro->ItemIndex();
        if (filtro >= 1 && filtro <= 4) {
            // Names and codes are parallel lists: picking the third group, i = 2, writes
            // m_codigosFiltro[2] into edtCodigo, which is where MontaLista() reads the code. An
            // index outside the list clears the code, and MontaLista() then asks for a choice.
            tela.edtCodigo->setText(i >= 0 && i < m_codigosFiltro.size() ? QString::number(m_codigosFiltro[i]) : QString());
            tela.btnMontar->setEnabled(true);
        }
    });
    // Leaving the product code box shows the product it names; typing again forgets it.
    connect(tela.edtCodigo, &QLineEdit::editingFinished, this, zv::guardado(&tela, [this] { mostraProdutoDoCodigo(); }));
    esqueceAoDigitar(tela.edtCodigo, [this] {
        if (tela.rgFiltro->ItemIndex() == 6)
            mostraProduto(QString());
    });
    tela.edtCodigo->installEventFilter(this);
    connect(tela.btnMontar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { MontaLista(); }));
    connect(tela.btnRemarcar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { Remarcar(); }));
    // Connected to the click and not to the change of state, so the setChecked(false) in
    // MontaLista() does not run over the rows. Checking the box marks each row that defineMarca()
    // accepts; unchecking it unmarks them all.
    connect(tela.chkTodos, &QCheckBox::clicked, this, [this](bool marcado) {
        for (int l = 0; l < tela.SgDados->rowCount(); ++l)
            defineMarca(l, marcado);
    });
    connect(tela.SgDados, &QTableWidget::cellClicked, this, zv::guardado(&tela, [this](int l, int c) {
        if (c == CMarcaFigura)
            MarcaLinha(l);
    }));
    // Each key released while "P. Alterado" is typed recomputes the row's new margin.
    tela.SgDados->setItemDelegateForColumn(CAlterado, new DelegatePrecoDigitado(tela.SgDados, [this](int l, const QString& texto) {
        // A text that is not (yet) a price leaves the margin as it is; the cell's own check refuses it.
        zv::guardado(&tela, [this, l, texto] {
            double preco = 0;
            try {
                preco = zv::numeroDigitado(texto, {});
            } catch (const zv::Erro&) {
                return;
            }
            RecalculaMargem(l, preco);
        })();
    }));
    // Covers the price once the cell has taken it, while the delegate above covers the keys before
    // that. Here the price is read back from the cell, and a text that is no number raises
    // zv::Erro inside the guard.
    connect(tela.SgDados, &QTableWidget::cellChanged, this, [this](int l, int c) {
        if (c == CAlterado)
            zv::guardado(&tela, [this, l] { RecalculaMargem(l); })();
    });
    connect(tela.btnImprimirLista, &QPushButton::clicked, this, zv::guardado(&tela, [this] { ImprimeLista(); }));
}

// Changing the filter discards the earlier choice, since a code kept from another filter would
// select by the wrong kind of thing: group 12 would become manufacturer 12. Name, code and
// m_codigosFiltro are emptied together and then refilled for the new filter.
void PaginaRemarcacaoManual::rgFiltroClick()
{
    const int i = tela.rgFiltro->ItemIndex();
    tela.cbxNome->clear();
    tela.edtCodigo->clear();
    // The code is typed only for a product; for filters 1 to 4 the disabled box just shows the
    // code of the name picked.
    tela.edtCodigo->setEnabled(i == 6);
    tela.edtLancamento->setVisible(i == 4);
    m_codigosFiltro.clear();
    static const char* const rotulos[] = {"Filtro: Nenhum", "Grupo", "Fabricante", "Fornecedor", "Fornecedor", "Prateleira", "Descrição"};
    // The clamp keeps the index inside the seven labels even when no option is selected and the
    // index is -1.
    tela.lblFiltro->setText(QString::fromUtf8(rotulos[std::clamp(i, 0, 6)]));
    tela.cbxNome->setEnabled(i >= 1 && i <= 5);
    QList<TCodigoNome> itens;
    if (i == 1)
        itens = TDAOLojaConsultas::getGrupos();
    else if (i == 2)
        itens = TDAOLojaConsultas::getFabricantes(false);
    else if (i == 3 || i == 4)
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(false, false))
            itens.append({f.codigo, f.nome});
    // Name and code are appended in the same pass, which keeps a name's position in the box equal
    // to its code's position in m_codigosFiltro.
    for (const TCodigoNome& c : itens) {
        tela.cbxNome->addItem(c.nome);
        m_codigosFiltro << c.codigo;
    }
    // Shelves have no numeric code: the text itself is the filter value, so m_codigosFiltro stays
    // empty.
    if (i == 5)
        tela.cbxNome->addItems(TDAOLojaConsultas::getPrateleiras());
    // Qt selects the first entry when an empty box is filled. Without this reset the first name
    // would look chosen while edtCodigo is empty, and for shelves MontaLista() would accept the
    // first one without the user having picked it.
    tela.cbxNome->setCurrentIndex(-1);
}

// Writes both forms of the mark, the hidden "S" or "N" and the visible figure, so they cannot
// disagree; marks should be changed only through here. The margin is read from the grid, so a
// recomputed margin must be in its cell before this is called.
void PaginaRemarcacaoManual::defineMarca(int linha, bool marca)
{
    // A row at a negative new margin is drawn red and stays unmarked, whatever marks it ("Todos",
    // Enter): a price below its cost is never put into force by a bulk mark.
    if (marca && numeroCelula(tela.SgDados, linha, CMargem) < 0)
        marca = false;
    // Replacing items makes the table emit cellChanged; it is silenced so that drawing a mark does
    // not look like an edit. setItem() takes ownership of the new item and deletes the one it
    // replaces.
    tela.SgDados->blockSignals(true);
    tela.SgDados->setItem(linha, CMarca, new QTableWidgetItem(marca ? QStringLiteral("S") : QStringLiteral("N")));
    auto* figura = new QTableWidgetItem(marca ? QStringLiteral("✔") : QStringLiteral("✘"));
    figura->setTextAlignment(Qt::AlignCenter);
    // The flags leave out editing, because the grid's triggers would otherwise open an editor on
    // the tick.
    figura->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tela.SgDados->setItem(linha, CMarcaFigura, figura);
    tela.SgDados->blockSignals(false);
}

// A row whose mark cell does not exist yet counts as unmarked.
bool PaginaRemarcacaoManual::marcada(int linha) const
{
    const QTableWidgetItem* i = tela.SgDados->item(linha, CMarca);
    return i && i->text() == QLatin1String("S");
}

// Toggles the row on a click in the figure column. Unlike defineMarca(), which drops a refused
// mark silently, it tells the user, and it also refuses a margin of exactly 0.
void PaginaRemarcacaoManual::MarcaLinha(int linha)
{
    if (numeroCelula(tela.SgDados, linha, CMargem) <= 0) {
        zv::mensagens().avisa(QStringLiteral("Não é possivel remarcar um preço com margem negativa."));
        return;
    }
    defineMarca(linha, !marcada(linha));
}

// Recomputes one row's margin, from the typed price when one is given and otherwise from the cell.
// During typing the cell still holds the old text, so the delegate has to pass the price in. A
// cell that is no number throws before anything in the row is changed.
void PaginaRemarcacaoManual::RecalculaMargem(int linha, std::optional<double> precoDigitado)
{
    const int codigo = tela.SgDados->item(linha, CCodigo) ? tela.SgDados->item(linha, CCodigo)->text().toInt() : 0;
    const double preco = precoDigitado ? *precoDigitado : numeroCelula(tela.SgDados, linha, CAlterado);
    const double margem = novaMargemRemarcacao(codigo, preco, numeroCelula(tela.SgDados, linha, CSugerido),
                                               numeroCelula(tela.SgDados, linha, CMarkup));
    // cellChanged on "P. Alterado" leads back to this method, and painting that cell below would
    // emit it. Blocking the table's signals stops the loop, while the model, a separate object,
    // still tells the view to repaint.
    tela.SgDados->blockSignals(true);
    auto* item = new QTableWidgetItem(dois(margem));
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    tela.SgDados->setItem(linha, CMargem, item);
    // An invalid colour gives an empty brush, which returns the row to its normal background when
    // the margin is no longer negative. A price of 0 or less gives margin 0, so it is not painted
    // red.
    const QColor fundo = margem < 0 ? QColor(Qt::red) : QColor();
    const QBrush pincel = fundo.isValid() ? QBrush(fundo) : QBrush();
    for (int c = 0; c < CMarca; ++c) {
        QTableWidgetItem* i = tela.SgDados->item(linha, c);
        // A changed cell makes the view write the cell's stored text back into its open editor,
        // taking back what is being typed: the cell being typed in is painted when it is left.
        if (!i || i->background() == pincel || tela.SgDados->indexWidget(tela.SgDados->model()->index(linha, c)))
            continue;
        i->setBackground(pincel);
    }
    tela.SgDados->blockSignals(false);
    // A row marked earlier loses its mark when the new price falls below cost. The margin cell was
    // already replaced above, so a later attempt to mark it sees the new value.
    if (margem < 0)
        defineMarca(linha, false);
}

// Empties the grid before checking the filter, so a refused filter leaves no old rows on screen.
// The rows come from montaListaRemarcacao() and are kept twice: as text in the grid and as read in
// m_linhas, which Remarcar() and ImprimeLista() need.
void PaginaRemarcacaoManual::MontaLista()
{
    tela.chkTodos->setChecked(false);
    tela.SgDados->setRowCount(0);
    const int modo = tela.rgPrecos->ItemIndex();
    // Modes 1 and 3 put the wholesale price into force and 0 and 2 the retail one, the same split
    // as remarcaAtacado().
    tela.lblLegenda->setText(modo == 1 || modo == 3 ? QStringLiteral("Marcado para Atacado") : QStringLiteral("Marcado para Varejo"));
    tela.lblLegendaFigura->show();
    const int filtro = tela.rgFiltro->ItemIndex();
    if (filtro == 5 && tela.cbxNome->currentText().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione a prateleira!"));
        tela.cbxNome->setFocus();
        return;
    }
    // The test is on the code and not on the name, because the code is what filters the list; it
    // is empty until a name has been picked. The messages are indexed by filter, so entry 0 is
    // only a placeholder.
    if (filtro >= 1 && filtro <= 4 && tela.edtCodigo->text().isEmpty()) {
        static const char* const avisos[] = {"", "Selecione o grupo!", "Selecione o fabricante!", "Selecione o fornecedor!",
                                             "Selecione o fornecedor!"};
        zv::mensagens().avisa(QString::fromUtf8(avisos[filtro]));
        tela.cbxNome->setFocus();
        return;
    }
    if (filtro == 6 && tela.edtCodigo->text().isEmpty())
        return;
    if (filtro == 4 && tela.edtLancamento->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o número do lançamento!"));
        tela.cbxNome->setFocus();
        return;
    }
    FiltroListaRemarcacao f;
    f.modo = tela.rgPrecos->ItemIndex();
    f.filtro = filtro;
    // With no filter or a shelf the box is empty and this gives 0. The fields are filled whatever
    // the filter is; f.filtro tells which of them counts.
    f.codigo = tela.edtCodigo->text().toInt();
    f.lancamento = tela.edtLancamento->text();
    f.prateleira = tela.cbxNome->currentText();
    // From "Matéria-Prima|01" this takes "01"; "<Nenhum tipo>" has no bar and becomes an empty
    // type.
    f.tipoItem = tela.cbxTipoItem->currentText().contains(QLatin1Char('|')) ? PegaCampo(tela.cbxTipoItem->currentText(), QStringLiteral("|"), 2)
                                                                       : QString();
    m_linhas = montaListaRemarcacao(TTelaMdi::db(), f);
    const QList<LinhaListaRemarcacao>& linhas = m_linhas;
    // Without this, filling "P. Alterado" would fire cellChanged and recompute the row before its
    // margin cell exists.
    tela.SgDados->blockSignals(true);
    for (const LinhaListaRemarcacao& r : linhas) {
        const int l = tela.SgDados->rowCount();
        tela.SgDados->insertRow(l);
        const QString celulas[] = {QString::number(r.cdProduto), r.descricao, dois(r.markup), dois(r.compraAntes), dois(r.custoAntes),
                                   dois(r.vendaAntes), dois(r.margemAntes), dois(r.compra), dois(r.custo), dois(r.sugerido),
                                   dois(r.alterado), dois(r.margem)};
        // The twelve values fill the columns from CCodigo to CMargem; the two mark columns are
        // filled by defineMarca() afterwards.
        for (int c = 0; c < 12; ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            if (c != CAlterado)
                item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (r.margem < 0)
                item->setBackground(QColor(Qt::red));
            tela.SgDados->setItem(l, c, item);
        }
    }
    tela.SgDados->blockSignals(false);
    // Every row starts unmarked, so nothing goes into force without a mark made on this list.
    for (int l = 0; l < tela.SgDados->rowCount(); ++l)
        defineMarca(l, false);
    tela.lblTotal->setText(QStringLiteral("Total de itens listados: %1").arg(tela.SgDados->rowCount()));
    if (tela.SgDados->rowCount() > 0) {
        tela.chkTodos->setEnabled(true);
        tela.btnRemarcar->setEnabled(true);
        // The list now matches the filter, so building it again is off until a choice changes. An
        // empty result leaves the button on, ready for another try.
        tela.btnMontar->setEnabled(false);
    } else {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum produto listado!"), QStringLiteral("Atenção"));
        tela.btnRemarcar->setEnabled(false);
        tela.chkTodos->setEnabled(false);
    }
}

// Works in three steps: parse the price of each marked row, pair it with the row as it was listed,
// then apply them all in one call. Parsing comes first so that one bad text stops the action
// before the database is touched.
void PaginaRemarcacaoManual::Remarcar()
{
    // The new prices of the marked rows as typed: a text that is no price is refused on its row
    // (never read as an empty price, which would put the pending one into force).
    QList<std::pair<int, double>> precos;
    for (int l = 0; l < tela.SgDados->rowCount(); ++l) {
        if (!marcada(l) || !tela.SgDados->item(l, CCodigo))
            continue;
        const QTableWidgetItem* celula = tela.SgDados->item(l, CAlterado);
        const QString texto = celula ? celula->text() : QString();
        try {
            precos.append({l, zv::numeroDigitado(texto, QStringLiteral("P. Alterado"), {4, true})});
        } catch (const zv::Erro& e) {
            // Puts the cursor on the cell that was refused; the marks and the other typed prices
            // stay as they are.
            tela.SgDados->setCurrentCell(l, CAlterado);
            tela.SgDados->setFocus();
            zv::mensagens().avisa(e.mensagem());
            return;
        }
    }
    // Off while the prices are applied, so the same marks are not sent twice. MontaLista() turns
    // it on again when the new list has rows.
    tela.btnRemarcar->setEnabled(false);
    if (tela.SgDados->rowCount() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Nenhum produto encontrado para remarcação!"),
                               QStringLiteral("Atenção"));
        return;
    }
    QList<LinhaRemarcada> marcadas;
    for (const auto& [l, preco] : precos) {
        const int cdProduto = tela.SgDados->item(l, CCodigo)->text().toInt();
        LinhaRemarcada r{cdProduto, preco, {}};
        // The row is taken from m_linhas by product code and not rebuilt from the grid, whose text
        // is rounded to two decimals and may have been edited. aplicaRemarcacao() compares these
        // listed values with the stored ones to notice a change made elsewhere.
        for (const LinhaListaRemarcacao& listada : m_linhas)
            if (listada.cdProduto == cdProduto)
                r.listada = listada;
        marcadas.append(r);
    }
    int codigo = 0;
    try {
        codigo = aplicaRemarcacao(TTelaMdi::db(), marcadas, tela.rgPrecos->ItemIndex(), EstadoLogin().codigoUsuario());
    } catch (const zv::db::CopiaVencida& e) {
        // Nothing was put into force: the list is built again from what is stored now.
        zv::mensagens().avisa(zv::mensagemDe(e));
        // Marks and typed prices are lost on purpose with the old list, since they were decided on
        // values that no longer hold.
        MontaLista();
        return;
    }
    // The code is 0 when no row was marked; then there is no confirmation, but the list is still
    // rebuilt below.
    if (codigo > 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Remarção de preços realizada com sucesso!"),
                               QStringLiteral("Confirmação"));
    MontaLista();
}

void PaginaRemarcacaoManual::ImprimeLista()
{
    // Both tests are needed: a refused filter in MontaLista() empties the grid but leaves the rows
    // of the previous list in m_linhas.
    if (m_linhas.isEmpty() || tela.SgDados->rowCount() == 0) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Lista de produtos está vazia"), QStringLiteral("Atenção"));
        return;
    }
    // The values as the grid shows them (typed prices and their margins).
    QList<LinhaListaRemarcacao> linhas = m_linhas;
    // Grid row l is m_linhas[l], because the grid was filled in that order; sorting the grid would
    // break this pairing. The loop writes to a copy, so m_linhas keeps the listed values that
    // Remarcar() sends for comparison.
    for (int l = 0; l < tela.SgDados->rowCount() && l < linhas.size(); ++l) {
        linhas[l].alterado = numeroCelula(tela.SgDados, l, CAlterado);
        linhas[l].margem = numeroCelula(tela.SgDados, l, CMargem);
    }
    TfrmRelItensRemarcacao rel(linhas);
    rel.Preview();
}

// Watches two widgets, the product code box and the grid, as installed in monta() and liga().
// Answering true swallows the key; focus events are only observed and go on to their widget.
bool PaginaRemarcacaoManual::eventFilter(QObject* o, QEvent* e)
{
    // "*" in the product code box opens the product search; the product chosen fills code and
    // description.
    if (o == tela.edtCodigo && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        if (tela.rgFiltro->ItemIndex() == 6)
            zv::guardado(&tela, [this] {
                const std::optional<TDOMProduto> p = buscaProduto()();
                // A search closed without a choice leaves the code and description as they were.
                if (!p)
                    return;
                tela.edtCodigo->setText(QString::number(p->cdProduto()));
                mostraProduto(p->descricao());
                tela.btnMontar->setEnabled(true);
            })();
        // The "*" is swallowed under any filter, so it does not reach the text of the code box.
        return true;
    }
    // Enter marks rows while the grid has the focus: the program's Enter-as-Tab step is off then.
    if (o == tela.SgDados && e->type() == QEvent::FocusIn)
        TFormPrincipal::NaoProcessaMsg();
    else if (o == tela.SgDados && e->type() == QEvent::FocusOut)
        TFormPrincipal::ProcessaMsg();
    if (o == tela.SgDados && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (zv::ehEnter(k)) {
            // Enter marks the row when its new price is above the new final cost; it never unmarks.
            const int l = tela.SgDados->currentRow();
            // The comparison is strict: with a final cost of 10.00 a price of 10.01 marks the row
            // and 10.00 does not. defineMarca() still applies its own check on the margin.
            if (l >= 0 && numeroCelula(tela.SgDados, l, CAlterado) > numeroCelula(tela.SgDados, l, CCusto))
                defineMarca(l, true);
            // Enter is consumed even when nothing was marked, so the table does not act on it as
            // well.
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

} // namespace zv::precos
