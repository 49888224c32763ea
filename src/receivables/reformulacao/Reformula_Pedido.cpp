/*
 * Runs the screen that reformulates a credit order: a list page picks the customer and the order,
 * and a data page changes its customer, its salesman and the quantities to remove. The current row
 * of the list names the order; CarregaItens reads its stamp and items into m_itens, PreencheItens
 * shows them in StringGrid1, and typed removals stay in that grid until itensDaGrade merges them
 * into copies. AjustaBotoes moves between listing (0), editing (1) and viewing (2). Saving makes
 * up to three separate commits, customer, salesman and items, which share and refresh m_versao and
 * so must run in that order.
 */
#include "receivables/reformulacao/Reformula_Pedido.h"
#include "platform/core/NumeroDigitado.h"

#include "domain/loja/FuncoesLoja.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "people/parametros/CamposParametros.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/text/Utf8.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/reformulacao/ImpressaoReformulacao.h"
#include "sales/relatorios/RelPedidos.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QStyledItemDelegate>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>
#include <cmath>

using zv::receber::reformulacao::ItemPedido;
using zv::receber::reformulacao::TotaisReformulacao;
using zv::receber::reformulacao::calculaTotais;
using zv::receber::reformulacao::itensPedido;
using zv::receber::reformulacao::versaoPedido;
using zv::receber::reformulacao::sqlPedidos;
using zv::receber::reformulacao::leRemocao;
using zv::receber::reformulacao::Remocao;
using zv::receber::reformulacao::removalFracionada;
using zv::receber::reformulacao::mudaCliente;
using zv::receber::reformulacao::mudaVendedor;
using zv::receber::reformulacao::gravaItens;
using zv::receber::reformulacao::ResultadoItens;
using zv::receber::reformulacao::mensagemResultado;
using zv::receber::reformulacao::numeroPedidoDigitado;
using zv::receber::reformulacao::clienteDoPedido;
using zv::receber::reformulacao::ClientePedido;
using zv::receber::reformulacao::preencheReformulado;
using zv::u8;

namespace {

// Fixed number of decimals with a comma and no thousands separator, so 1234.5 with two places
// gives "1234,50". The result does not depend on the station's locale.
QString numeroTextoRef(double v, int casas)
{
    return QString::number(v, 'f', casas).replace(QLatin1Char('.'), QLatin1Char(','));
}

// A grid cell's number as the grid shows it (blank is 0); a text that is no number is refused.
double numeroDeRef(const QString& texto) { return zv::numeroDigitado(texto, {}); }

// QTableWidget returns null for a cell that was never filled, so such a cell reads as empty text
// instead of being dereferenced.
QString textoCelulaRef(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

// Read-only box for a computed total. The screen writes these boxes from the item list and does
// not read them back, so their rounded text cannot enter a save.
QLineEdit* campoValorRef(QWidget* pai, const char* nome, const QString& dica)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    return e;
}

// The order list's issue date as the screens write dates, whichever type the engine gives.
class DelegadoEmissaoRef : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // A value that does not convert to a date, such as null, falls back to the base class text
    // instead of showing an empty string for an invalid date.
    QString displayText(const QVariant& valor, const QLocale& local) const override
    {
        const QDate d = valor.toDate();
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QStyledItemDelegate::displayText(valor, local);
    }
};

// Column positions of StringGrid1, in the same order as the headings given to GradeLista in the
// constructor. Moving one without the other puts values under the wrong heading and makes
// itensDaGrade read the removal from another column.
enum ColunaItemRef { riCodigo, riDescricao, riUnd, riQuantd, riValor, riTotal, riExcluir, riChave, riValorAuxiliar };

} // namespace

// Returns a reference to a static function object, so assigning to the result replaces the input
// box for all instances of the screen until it is assigned again. The default asks on the screen
// itself.
TFrmReform_Pedido::PedeTexto& TFrmReform_Pedido::pedeTexto()
{
    static PedeTexto f = [](QWidget* pai, const QString& titulo, const QString& rotulo) {
        return zv::pedeTextoNaTela(pai, titulo, rotulo);
    };
    return f;
}

// Replaceable in the same way as pedeTexto. A replacement receives the report by reference and
// must finish with it before returning, because BtnMdImprimirClick keeps the report on its stack.
TFrmReform_Pedido::Visualizacao& TFrmReform_Pedido::visualizacao()
{
    static Visualizacao f = [](zv::vendas::TfrmRelPedidos& rel, QWidget* pai) { rel.Preview(pai); };
    return f;
}

TFrmReform_Pedido::TFrmReform_Pedido(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmReform_Pedido"));
    setWindowTitle(u8("Exclusão de itens vendidos - Não poderá reformular pedido que já tenha quitação parcial ou total"));
    setToolTip(u8("Somente é Permitido excluir quantidade dos itens de Pedidos sem Amortização ..."));
    PgCtrolMdCadastro->removeTab(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio));
    for (QPushButton* b : {BtnMdNovo, BtnMdExcluir, BtnMdPrimeiro, BtnMdAnterior, BtnMdProximo, BtnMdUltimo})
        b->setVisible(false);
    BtnMdImprimir->setToolTip(u8("Impressão do Pedido"));
    BtnLocalizar = BotaoTela(PnlMoBotoes, "BtnLocalizar", u8("&Localizar"));
    BtnLocalizar->setToolTip(u8("Localiza pelo n° do Pedido"));
    if (auto* coluna = qobject_cast<QVBoxLayout*>(PnlMoBotoes->layout()))
        coluna->insertWidget(0, BtnLocalizar);

    // List page: customer by name or code, the period, the orders and the items of the current one.
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label1")))
        l->setText(u8("Código"));
    if (auto* l = findChild<QLabel*>(QStringLiteral("Label2"))) {
        // The list page's label gives up the name "Label2" because the data page creates its own
        // label with that name further down. Two children sharing it would make a lookup by name
        // ambiguous.
        l->setObjectName(QStringLiteral("LblCliente"));
        l->setText(u8("Cliente"));
    }
    CmbConsulta->setToolTip(u8("Selecione um cliente"));
    CmbConsulta->setEditable(true);
    CmbConsulta->setInsertPolicy(QComboBox::NoInsert);
    CmbConsulta->lineEdit()->setMaxLength(100);
    CmbConsulta->setMinimumWidth(320);
    limitaCodigoAColuna(edtConsulta, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    edtConsulta->setPlaceholderText({});
    AplicaFiltro(edtConsulta, Filtro::SoDigito);
    DtInicial = new QDateEdit(PnlMdConsulta);
    DtInicial->setObjectName(QStringLiteral("DtInicial"));
    Dt_Final = new QDateEdit(PnlMdConsulta);
    Dt_Final->setObjectName(QStringLiteral("Dt_Final"));
    for (QDateEdit* d : {DtInicial, Dt_Final}) {
        d->setCalendarPopup(true);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    }
    edtConsulta->setMaximumWidth(90);
    if (auto* l = qobject_cast<QGridLayout*>(PnlMdConsulta->layout())) {
        l->setColumnStretch(0, 0);
        l->setColumnStretch(1, 1);
        l->addWidget(RotuloCampo(PnlMdConsulta, "LblPeriodo", u8("Pedidos emitidas entre"), DtInicial), 0, 2);
        l->addWidget(DtInicial, 1, 2);
        l->addWidget(RotuloCampo(PnlMdConsulta, "LblE", u8("e"), Dt_Final), 0, 3);
        l->addWidget(Dt_Final, 1, 3);
    }
    DBGrid1->setToolTip(u8("Pedidos que podem ser reformulados."));
    // Column 3 is Emissao in the column order of sqlPedidos, so a change to that select has to be
    // followed here. A view does not own its delegate; DBGrid1 is passed as the parent so that the
    // delegate is freed with it.
    DBGrid1->setItemDelegateForColumn(3, new DelegadoEmissaoRef(DBGrid1));
    DBGrid1->setMinimumSize(560, 160);
    auto* barra = new QLabel(u8("Itens do Lançamento Original"), TBSheetMdCadastroConsulta);
    barra->setObjectName(QStringLiteral("LblItensOriginal"));
    barra->setStyleSheet(QStringLiteral("background: palette(dark); color: palette(bright-text); padding: 2px;"));
    // CarregaItens fills this grid by the literal positions 0 to 5, so the headings here have to
    // keep that order.
    DBGrid2 = GradeLista(TBSheetMdCadastroConsulta, "DBGrid2",
                    {u8("Código"), u8("Descrição"), u8("Unidade"), u8("Quantidade"), u8("Valor"), u8("Total")});
    if (auto* l = qobject_cast<QVBoxLayout*>(TBSheetMdCadastroConsulta->layout())) {
        l->addWidget(barra);
        l->addWidget(DBGrid2, 1);
    }

    // Data page.
    QWidget* d = TBSheetMdCadastroDados;
    Edit5 = new QLineEdit(d);
    Edit5->setObjectName(QStringLiteral("Edit5"));
    Edit4 = new QLineEdit(d);
    Edit4->setObjectName(QStringLiteral("Edit4"));
    for (QLineEdit* e : {Edit5, Edit4})
        e->setReadOnly(true);
    EdtCdCliente = zv::cadastros::campoTexto(d, "EdtCdCliente", 0);
    EdtcdVendedor = zv::cadastros::campoTexto(d, "EdtcdVendedor", 0);
    limitaCodigoAColuna(EdtCdCliente, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    limitaCodigoAColuna(EdtcdVendedor, QStringLiteral("Pessoa"), QStringLiteral("cdPessoa"));
    for (QLineEdit* e : {EdtCdCliente, EdtcdVendedor})
        AplicaFiltro(e, Filtro::SoDigito);
    CmbCliente = new QComboBox(d);
    CmbCliente->setObjectName(QStringLiteral("CmbCliente"));
    CmbCliente->setToolTip(u8("Selecione um novo cliente"));
    CmbVendedor = new QComboBox(d);
    CmbVendedor->setObjectName(QStringLiteral("CmbVendedor"));
    CmbVendedor->setToolTip(u8("Selecione um novo vendedor"));
    for (QComboBox* c : {CmbCliente, CmbVendedor}) {
        c->setEditable(true);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(300);
    }
    Label2 = new QLabel(d);
    Label2->setObjectName(QStringLiteral("Label2"));
    StringGrid1 = GradeLista(d, "StringGrid1",
                        {u8("Código"), u8("Descrição"), u8("UND"), u8("Quantd"), u8("Valor"), u8("Total"), u8("Excluir"),
                         u8("Chave"), u8("ValorAuxiliar")});
    StringGrid1->setColumnHidden(riChave, true);
    StringGrid1->setColumnHidden(riValorAuxiliar, true);
    StringGrid1->setMinimumHeight(180);
    Edit1 = campoValorRef(d, "Edit1", u8("Valor antes da reformulação"));
    Edit2 = campoValorRef(d, "Edit2", u8("Novo valor da venda"));
    Edit3 = campoValorRef(d, "Edit3", u8("Valor Excluido"));
    Edit6 = campoValorRef(d, "Edit6", {});
    Edit6->setVisible(false);

    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "LblClienteAtual", u8("Cliente Atual"), Edit5), 0, 0);
    g->addWidget(Edit5, 0, 1, 1, 2);
    g->addWidget(RotuloCampo(d, "LblVendedorAtual", u8("Vendedor Atual"), Edit4), 0, 3);
    g->addWidget(Edit4, 0, 4, 1, 2);
    g->addWidget(RotuloCampo(d, "LblNovoCliente", u8("Novo cliente"), EdtCdCliente), 1, 0);
    g->addWidget(EdtCdCliente, 1, 1);
    g->addWidget(CmbCliente, 1, 2);
    g->addWidget(RotuloCampo(d, "LblNovoVendedor", u8("Novo vendedor"), EdtcdVendedor), 1, 3);
    g->addWidget(EdtcdVendedor, 1, 4);
    g->addWidget(CmbVendedor, 1, 5);
    g->addWidget(Label2, 2, 0, 1, 6);
    g->addWidget(StringGrid1, 3, 0, 1, 6);
    g->addWidget(RotuloCampo(d, "LblEdit1", u8("Valor antes da reformulação"), Edit1), 4, 0);
    g->addWidget(Edit1, 4, 1);
    g->addWidget(RotuloCampo(d, "LblEdit2", u8("Novo valor da venda"), Edit2), 4, 2);
    g->addWidget(Edit2, 4, 3);
    g->addWidget(RotuloCampo(d, "LblEdit3", u8("Valor Excluido"), Edit3), 4, 4);
    g->addWidget(Edit3, 4, 5);
    g->addWidget(Edit6, 5, 0);
    g->setRowStretch(3, 1);
    g->setColumnStretch(2, 1);
    g->setColumnStretch(5, 1);
    setTabOrder(EdtCdCliente, CmbCliente);
    setTabOrder(CmbCliente, EdtcdVendedor);
    setTabOrder(EdtcdVendedor, CmbVendedor);
    setTabOrder(CmbVendedor, StringGrid1);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // The salesman's name and code stay hidden after every listing.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        for (int c = 0; c < 2; ++c)
            DBGrid1->setColumnHidden(c, true);
    });
    connect(BtnLocalizar, &QPushButton::clicked, this, guardado([this] { BtnLocalizarClick(); }));
    connect(DtInicial, &QDateEdit::dateChanged, this, guardado([this] { CarregaPedidos(); }));
    connect(Dt_Final, &QDateEdit::dateChanged, this, guardado([this] { CarregaPedidos(); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this, guardado([this] { StringGrid1DblClick(); }));
    connect(DBGrid2, &QTableWidget::cellDoubleClicked, this, guardado([this] { DBGrid1DblClick(); }));
    // The activated signal comes from a choice by the user and not from setCurrentIndex, so
    // filling the lists or selecting the current customer in code does not overwrite the code
    // boxes.
    connect(CmbCliente, &QComboBox::activated, this, guardado([this] { escolheNome(CmbCliente, EdtCdCliente); }));
    connect(CmbVendedor, &QComboBox::activated, this, guardado([this] { escolheNome(CmbVendedor, EdtcdVendedor); }));
    zv::cadastros::aoSair(edtConsulta, [this] { EdtConsultaExit(); });
    // The orders listed are those of the customer the boxes name: a name typed over the customer
    // chosen or found by "Localizar" (listed or not) empties his code and his orders until one of
    // the list is chosen again (leaving the box with a whole name of the list chooses it); a code
    // typed empties the name until it is looked up.
    ligaCodigoALista(edtConsulta, CmbConsulta);
    // textEdited reports typing, not text set by code. The first keystroke over a chosen name
    // clears m_nomeCliente and reloads; once name, searched order and rows are all empty, the test
    // below returns early, so the rest of the typing does not reload the list at each letter.
    connect(CmbConsulta->lineEdit(), &QLineEdit::textEdited, this, guardado([this] {
        if (m_nomeCliente.isEmpty() && m_pedidoUnico.isEmpty() && ADOQryConsulta->rowCount() == 0)
            return;
        m_nomeCliente.clear();
        CarregaPedidos();
    }));
    // A code or a name typed over the new customer or salesman forgets the choice until it is looked
    // up again (leaving the box, a name of the list).
    ligaCodigoALista(EdtCdCliente, CmbCliente);
    ligaCodigoALista(EdtcdVendedor, CmbVendedor);
    zv::cadastros::aoSair(EdtCdCliente, [this] { saiCodigo(EdtCdCliente, CmbCliente); });
    zv::cadastros::aoSair(EdtcdVendedor, [this] { saiCodigo(EdtcdVendedor, CmbVendedor); });
    // findText compares the whole text and its case by default, so a partial name counts as no
    // choice. The cleared code then reads as 0 in BtnMdSalvarClick, which skips the customer
    // change.
    zv::cadastros::aoSair(CmbCliente, [this] {
        if (CmbCliente->currentText().trimmed().isEmpty() || CmbCliente->findText(CmbCliente->currentText()) < 0)
            EdtCdCliente->clear();
    });
    zv::cadastros::aoSair(CmbVendedor, [this] {
        if (CmbVendedor->currentText().trimmed().isEmpty() || CmbVendedor->findText(CmbVendedor->currentText()) < 0)
            EdtcdVendedor->clear();
    });
}

void TFrmReform_Pedido::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        // Both dates have a handler that reloads the orders. With the signals blocked, setting
        // them does not start two listings before the lists and buttons are ready, the first of
        // them with a half-set period.
        const QSignalBlocker a(DtInicial), b(Dt_Final);
        // The starting period reaches back thirty days: opened on 31 March, it runs from 1 March
        // to 31 March.
        DtInicial->setDate(hoje.addDays(-30));
        Dt_Final->setDate(hoje);
    }
    preencheListas();
    habilitaMudancas(false);
    AjustaBotoes(0);
    CmbConsulta->setFocus();
}

void TFrmReform_Pedido::FormClose() { TFrmMdCadastro::FormClose(); }

// Reads the three lists again from the database and leaves them with nothing selected, so a caller
// that needs a current name must select it afterwards, as PgCtrolMdCadastroChange does. The
// person's code travels as the item's data, which is what the findData calls of this screen
// search.
void TFrmReform_Pedido::preencheListas()
{
    const auto enche = [this](QComboBox* lista, const QString& sql, bool maiusculas) {
        // Clearing and refilling changes the current index several times; blocked signals keep
        // those passing states from reaching the handlers.
        const QSignalBlocker b(lista);
        lista->clear();
        zv::db::Consulta q(db(), sql);
        q.executa();
        while (q.proxima()) {
            const QString nome = q.valor(0).toString();
            lista->addItem(maiusculas ? nome.toUpper() : nome, q.valor(1));
        }
        // Qt makes the first item added to an empty combo box current. Without this reset the
        // first person of the list would appear as chosen although nobody picked one.
        lista->setCurrentIndex(-1);
    };
    // The customers' names in upper case, as the list page shows them; the salesmen's as stored.
    const QString clientes = QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser IN ('C', 'T') ORDER BY zv_ordem(nmPessoa), cdPessoa");
    enche(CmbConsulta, clientes, true);
    enche(CmbCliente, clientes, true);
    enche(CmbVendedor, QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE Ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa"), false);
}

// The screen's three states: 0 on the list page, where the search by number is available; 1 while
// editing, with save and cancel; 2 on the data page before editing, with change and print.
// StringGrid1DblClick uses the save button as its test for editing, so enabling that button
// elsewhere would also open the removals.
void TFrmReform_Pedido::AjustaBotoes(int estado)
{
    BtnLocalizar->setEnabled(estado == 0);
    BtnMdImprimir->setEnabled(estado == 2);
    BtnMdAlterar->setEnabled(estado == 2);
    BtnMdSalvar->setEnabled(estado == 1);
    BtnMdCancelar->setEnabled(estado == 1);
    BtnMdNovo->setEnabled(false);
    BtnMdExcluir->setEnabled(false);
    Status = estado == 1 ? Alterar : Padrao;
}

// The item grid is not in this list: its removals depend on the save button that AjustaBotoes
// controls. The two calls therefore go together whenever editing starts or ends.
void TFrmReform_Pedido::habilitaMudancas(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtCdCliente, CmbCliente, EdtcdVendedor, CmbVendedor})
        w->setEnabled(habilita);
}

// --- The list page ---

void TFrmReform_Pedido::MontaConsulta(zv::db::Consulta& consulta, int, const QString&)
{
    // Without a customer code nothing is prepared. CarregaPedidos handles that case before it asks
    // for a refresh, by clearing the model and the items.
    if (edtConsulta->text().trimmed().isEmpty())
        return;
    const int cliente = edtConsulta->text().toInt();
    // An order found by number is selected by customer and number and the dates play no part, so
    // it is listed even when it was emitted outside the period shown in the boxes.
    if (!m_pedidoUnico.isEmpty()) {
        consulta.prepara(sqlPedidos(true));
        consulta.params({{"CLIENTE", cliente}, {"LANCAMENTO", m_pedidoUnico}});
    } else {
        consulta.prepara(sqlPedidos(false));
        consulta.params({{"CLIENTE", cliente}, {"DTINICIAL", DtInicial->date()}, {"DTFINAL", Dt_Final->date()}});
    }
}

void TFrmReform_Pedido::CarregaPedidos()
{
    // Reloading by customer or period ends a search by number. BtnLocalizarClick therefore calls
    // AtualizaConsulta directly; going through this method would erase the number it has just
    // stored.
    m_pedidoUnico.clear();
    if (edtConsulta->text().trimmed().isEmpty()) {
        ADOQryConsulta->clear();
        LimpaCampos();
        return;
    }
    AtualizaConsulta();
    // An empty listing has no current row to load items from, so the items and totals of the order
    // shown before are cleared here.
    if (!temRegistroAtual())
        LimpaCampos();
}

void TFrmReform_Pedido::CmbConsultaClick()
{
    const int i = CmbConsulta->currentIndex();
    {
        // The code box is filled to match the chosen name. Its signals are blocked so that
        // handlers of a code change do not react to what is already the customer's own code.
        const QSignalBlocker b(edtConsulta);
        edtConsulta->setText(i < 0 ? QString() : CmbConsulta->itemData(i).toString());
    }
    if (i >= 0)
        m_nomeCliente = CmbConsulta->itemText(i);
    CarregaPedidos();
}

// Looks the name up from the code. The orders are reloaded on each path, even when the code did
// not change, and that also ends a search by number because CarregaPedidos forgets it.
void TFrmReform_Pedido::EdtConsultaExit()
{
    const QString codigo = edtConsulta->text().trimmed();
    const QSignalBlocker b(CmbConsulta);
    if (codigo.isEmpty()) {
        CmbConsulta->setCurrentIndex(-1);
        CmbConsulta->setEditText({});
        CarregaPedidos();
        return;
    }
    const int i = CmbConsulta->findData(codigo.toInt());
    CmbConsulta->setCurrentIndex(i);
    // A code missing from the list loses the name but stays in its box, so CarregaPedidos still
    // lists whatever orders that code has. The data page then shows an empty current customer.
    if (i < 0) {
        CmbConsulta->setEditText({});
        m_nomeCliente.clear();
    } else {
        m_nomeCliente = CmbConsulta->itemText(i);
    }
    CarregaPedidos();
}

QString TFrmReform_Pedido::pedidoAtual() const { return valorAtual(QStringLiteral("Pedido")).toString(); }

// Loading a record needs just the items and their stamp here; the salesman and the issue date are
// taken from the row later, when the data page is opened or filled.
void TFrmReform_Pedido::CarregaCampos() { CarregaItens(); }

void TFrmReform_Pedido::LimpaCampos()
{
    // The items go first because CalculaTotais works from m_itens; in the other order the totals
    // of the previous order would remain on the screen.
    m_itens.clear();
    DBGrid2->setRowCount(0);
    CalculaTotais();
}

void TFrmReform_Pedido::CarregaItens()
{
    // The stamp first: a change between the two reads refuses the save instead of going unseen.
    m_versao = temRegistroAtual() ? versaoPedido(db(), pedidoAtual(), edtConsulta->text().toInt()) : std::nullopt;
    // Without a current row both the stamp and the items are empty. The customer code is part of
    // the key, so the code box has to name the owner of the order when this runs.
    m_itens = temRegistroAtual() ? itensPedido(db(), pedidoAtual(), edtConsulta->text().toInt()) : QList<ItemPedido>();
    DBGrid2->setRowCount(int(m_itens.size()));
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemPedido& i = m_itens[r];
        PoeCelulaLista(DBGrid2, r, 0, QString::number(i.cdProduto));
        PoeCelulaLista(DBGrid2, r, 1, i.nmProduto);
        PoeCelulaLista(DBGrid2, r, 2, i.dsUnidade);
        PoeCelulaLista(DBGrid2, r, 3, zv::casas::formataQtd(i.nrQtd, false), true);
        PoeCelulaLista(DBGrid2, r, 4, numeroTextoRef(i.vlUnitario, 2), true);
        PoeCelulaLista(DBGrid2, r, 5, i.total().formata(2), true);
    }
    DBGrid2->resizeColumnsToContents();
    CalculaTotais();
}

// Returns the screen to no removals, not just to fresh sums: it zeroes the planned quantities in
// m_itens and in the filled rows of StringGrid1. Calling it while the user is editing discards
// what was typed; StringGrid1DblClick uses escreveTotais instead.
void TFrmReform_Pedido::CalculaTotais()
{
    for (ItemPedido& i : m_itens)
        i.excluir = 0;
    const TotaisReformulacao t = calculaTotais(m_itens);
    Edit1->setText(t.antes.formata(2));
    // With all removals at zero the new value equals the value before, so both boxes receive the
    // same amount.
    Edit2->setText(t.antes.formata(2));
    Edit3->setText(QStringLiteral("0,00"));
    Edit6->setText(QStringLiteral("0,00"));
    for (int r = 0; r < StringGrid1->rowCount(); ++r)
        if (!textoCelulaRef(StringGrid1, r, riCodigo).isEmpty())
            PoeCelulaLista(StringGrid1, r, riExcluir, QStringLiteral("0,000"), true);
}

void TFrmReform_Pedido::PgCtrolMdCadastroChange()
{
    // Changing page in either direction drops the removals typed so far, so those of one order are
    // not carried over to the next.
    CalculaTotais();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        AjustaBotoes(0);
        habilitaMudancas(false);
        preencheListas();
        {
            const QSignalBlocker b(CmbConsulta);
            // preencheListas has just left the list without a selection, so the customer is
            // selected again from the code box. The signals are blocked because this restores the
            // display and is not a new choice.
            CmbConsulta->setCurrentIndex(CmbConsulta->findData(edtConsulta->text().toInt()));
        }
        if (CmbConsulta->isEnabled()) {
            CmbConsulta->setFocus();
            CmbConsulta->lineEdit()->selectAll();
        }
        return;
    }
    // The data page opens for viewing; the fields stay disabled until BtnMdAlterarClick grants the
    // change.
    AjustaBotoes(2);
    Edit5->setText(m_nomeCliente);
    {
        const QSignalBlocker b(CmbCliente);
        CmbCliente->setCurrentIndex(CmbCliente->findData(edtConsulta->text().toInt()));
    }
    EdtCdCliente->setText(edtConsulta->text());
    // Null stands for an order with no known salesman. BtnMdSalvarClick compares the typed code
    // with this value, and against null any code other than 0 counts as a change. It is reset
    // first so that the salesman of the order opened before cannot take part in that comparison.
    m_vendedor = QVariant();
    if (temRegistroAtual()) {
        Edit4->setText(valorAtual(QStringLiteral("nmPessoa")).toString());
        const QVariant vendedor = valorAtual(QStringLiteral("cdPessoa"));
        m_vendedor = vendedor;
        const QSignalBlocker b(CmbVendedor);
        CmbVendedor->setCurrentIndex(vendedor.isNull() ? -1 : CmbVendedor->findData(vendedor.toInt()));
        EdtcdVendedor->setText(vendedor.isNull() ? QString() : vendedor.toString());
    }
    PreencheItens();
}

// Fills the data page from m_itens and reads nothing from the database, so CarregaItens must have
// run for the current order.
void TFrmReform_Pedido::PreencheItens()
{
    if (m_itens.isEmpty()) {
        Label2->setText(u8("Dê um duplo clique na linha a ser excluida        Pedido n°"));
        return;
    }
    Label2->setText(u8("Dê um duplo clique na linha abaixo a ser alterada      Pedido n° ") + pedidoAtual() + u8("  de  ") +
                    valorAtual(QStringLiteral("Emissao")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
    StringGrid1->clearContents();
    StringGrid1->setRowCount(int(m_itens.size()));
    // Grid row r holds m_itens[r], and itensDaGrade relies on it to pair a removal with its item.
    // Sorting the grid or inserting a row would take the quantity from another product.
    for (int r = 0; r < m_itens.size(); ++r) {
        const ItemPedido& i = m_itens[r];
        PoeCelulaLista(StringGrid1, r, riCodigo, QString::number(i.cdProduto));
        PoeCelulaLista(StringGrid1, r, riDescricao, i.nmProduto);
        PoeCelulaLista(StringGrid1, r, riUnd, i.dsUnidade);
        PoeCelulaLista(StringGrid1, r, riQuantd, zv::casas::formataQtd(i.nrQtd, false), true);
        // The rounding is for display. A unit price of 3.333 shows as "3,33", while itensDaGrade
        // hands the stored 3.333 to the totals and to the save.
        PoeCelulaLista(StringGrid1, r, riValor, numeroTextoRef(i.vlUnitario, 2), true);
        PoeCelulaLista(StringGrid1, r, riTotal, i.total().formata(2), true);
        PoeCelulaLista(StringGrid1, r, riExcluir, QStringLiteral("0,000"), true);
        PoeCelulaLista(StringGrid1, r, riChave, i.cdIteLcto);
        PoeCelulaLista(StringGrid1, r, riValorAuxiliar, numeroTextoRef(i.vlUnitarioBruto, 2));
    }
    StringGrid1->resizeColumnsToContents();
}

// --- Editing ---

void TFrmReform_Pedido::BtnMdNovoClick() { zv::mensagens().informa(u8("Rotina não disponível para esta operação!")); }

// Any answer other than "S" refuses the change and goes through the cancel path, which reloads the
// order and leaves the page in viewing state.
void TFrmReform_Pedido::BtnMdAlterarClick()
{
    if (VerificaPermissao(QStringLiteral("83"), QStringLiteral("A")) != QLatin1String("S")) {
        BtnMdCancelarClick();
        return;
    }
    habilitaMudancas(true);
    AjustaBotoes(1);
}

// Reads the order again from the database before filling the grid. That discards the typed
// removals and also renews m_versao, so a later save is checked against the order as it stands
// now.
void TFrmReform_Pedido::BtnMdCancelarClick()
{
    habilitaMudancas(false);
    CarregaItens();
    PreencheItens();
    AjustaBotoes(2);
}

void TFrmReform_Pedido::escolheNome(QComboBox* lista, QLineEdit* codigo)
{
    const int i = lista->currentIndex();
    codigo->setText(i < 0 ? QString() : lista->itemData(i).toString());
}

// A code that is not in the list stays in its box but leaves the name empty, and BtnMdSalvarClick
// asks for a name as well as a code. Typing 57 when no such person is listed therefore changes
// nothing in the order.
void TFrmReform_Pedido::saiCodigo(QLineEdit* codigo, QComboBox* lista)
{
    const QSignalBlocker b(lista);
    const int i = codigo->text().trimmed().isEmpty() ? -1 : lista->findData(codigo->text().toInt());
    lista->setCurrentIndex(i);
    if (i < 0)
        lista->setEditText({});
}

// Builds the list to be saved: each item is a copy of the one loaded, with the removal taken from
// the grid. m_itens keeps its zeros, so calling this does not alter the loaded order.
QList<ItemPedido> TFrmReform_Pedido::itensDaGrade() const
{
    QList<ItemPedido> r;
    // Both limits are needed, as the grid may hold a different number of rows from m_itens. A row
    // without a product code ends the list.
    for (int linha = 0; linha < StringGrid1->rowCount() && linha < m_itens.size(); ++linha) {
        if (textoCelulaRef(StringGrid1, linha, riCodigo).isEmpty())
            break;
        ItemPedido i = m_itens[linha];
        i.excluir = numeroDeRef(textoCelulaRef(StringGrid1, linha, riExcluir));
        r << i;
    }
    return r;
}

// The value before the reformulation does not depend on the removals, so Edit1 is left as
// CalculaTotais wrote it.
void TFrmReform_Pedido::escreveTotais(const TotaisReformulacao& t)
{
    Edit2->setText(t.novo.formata(2));
    Edit3->setText(t.excluido.formata(2));
    Edit6->setText(t.brutoRestante.formata(2));
}

void TFrmReform_Pedido::StringGrid1DblClick()
{
    if (!BtnMdSalvar->isEnabled()) {
        zv::mensagens().informa(u8("Você deve primeiro, clicar no botão alterar!"));
        return;
    }
    const int linha = StringGrid1->currentRow();
    if (linha < 0 || textoCelulaRef(StringGrid1, linha, riCodigo).isEmpty())
        return;
    const std::optional<QString> resposta =
        pedeTexto()(this, u8("Digite somente números"), u8("Entre com a quantidade que você deseja subtrair:"));
    // A dismissed box or a blank answer leaves the removal already on the row as it was.
    if (!resposta || resposta->trimmed().isEmpty())
        return;
    double quantidade = 0;
    // The limit is the sold quantity shown on the row, and the answer replaces the earlier removal
    // instead of adding to it: with 10 sold, answering 3 and later 4 leaves 4 to remove, not 7.
    switch (leRemocao(*resposta, numeroDeRef(textoCelulaRef(StringGrid1, linha, riQuantd)), quantidade)) {
    case Remocao::MaiorQuePermitida:
        zv::mensagens().informa(u8("Quantidade maior que a permitida!"));
        return;
    case Remocao::Invalida:
        zv::mensagens().informa(u8("Quantidade inválida!"));
        return;
    case Remocao::Ok:
        break;
    }
    PoeCelulaLista(StringGrid1, linha, riExcluir, zv::casas::formataQtd(quantidade, false), true);
    // The totals are worked out again from all rows, so replacing a removal needs no correction
    // for its former value.
    escreveTotais(calculaTotais(itensDaGrade()));
}

// The customer, the salesman and the items are saved in separate transactions. A refusal in one
// does not undo those before it, nor does it stop the ones after it, so the messages report each
// result on its own.
void TFrmReform_Pedido::BtnMdSalvarClick()
{
    if (!temRegistroAtual())
        return;
    const QList<ItemPedido> itens = itensDaGrade();
    // Checked before any question or write: removing 1,5 of a product sold in whole units stops
    // the save here, with the customer and salesman still unchanged.
    if (const auto errado = removalFracionada(itens, [](int cd) { return UnidadeInteira(QString::number(cd)); })) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               u8("Incompatibilidade na quantidade digitada no produto ") + errado->nmProduto + u8(".\n") +
                                   u8("Este item não pode ser vendido fracionado!"),
                               u8("Atenção"));
        return;
    }
    const QString pedido = pedidoAtual();
    // The customer the order belongs to at this point of the save. It changes once the customer
    // change is committed, and the later steps must look for the order under the new one; the code
    // box keeps the former customer until volta runs.
    int cliente = edtConsulta->text().toInt();

    const int novoCliente = EdtCdCliente->text().toInt();
    if (novoCliente != 0 && novoCliente != cliente && !CmbCliente->currentText().trimmed().isEmpty()
        && zv::mensagens().pergunta(u8("Você mudou o cliente deseja alterá-lo assim mesmo?"))) {
        bool ok = false;
        try {
            // The stamp is passed by address because a successful change gives the order a new
            // one. With the former stamp, the salesman and item saves below would take this very
            // change for one made by another station.
            ok = mudaCliente(db(), pedido, cliente, novoCliente, &m_versao);
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok) {
            zv::mensagens().informa(u8("Alteração do cliente Ok!"));
            cliente = novoCliente;
        } else {
            zv::mensagens().avisa(u8("Alteração do cliente Cancelada"));
        }
    }
    const int novoVendedor = EdtcdVendedor->text().toInt();
    const QVariant vendedorAtual = m_vendedor;
    // The first test covers an order with no salesman, where any listed person is a change.
    // Otherwise a code equal to the current one asks nothing: with salesman 12 on the order, 12
    // passes silently and 15 brings the question.
    if (novoVendedor != 0 && (vendedorAtual.isNull() || novoVendedor != vendedorAtual.toInt())
        && !CmbVendedor->currentText().trimmed().isEmpty()
        && zv::mensagens().pergunta(u8("Você mudou o vendedor deseja alterá-lo assim mesmo?"))) {
        bool ok = false;
        try {
            ok = mudaVendedor(db(), pedido, cliente, novoVendedor, &m_versao);
        } catch (const std::exception&) {
            ok = false;
        }
        if (ok) {
            // He is the order's salesman now: shown as such, and not offered again by the next save.
            m_vendedor = novoVendedor;
            Edit4->setText(CmbVendedor->currentText());
            zv::mensagens().informa(u8("Alteração do vendedor Ok!"));
        } else {
            zv::mensagens().avisa(u8("Alteração do vendedor Cancelada"));
        }
    }

    ResultadoItens r = ResultadoItens::Ok;
    bool falhou = false;
    QString motivo;
    try {
        // The braces follow the field order of Reformulacao: number, customer, items, stamp. This
        // call is made even when just the customer or the salesman changed; with no removals it
        // reports SemRemocao.
        r = gravaItens(db(), {pedido, cliente, itens, m_versao});
    } catch (const std::exception& e) {
        falhou = true;
        motivo = zv::db::mensagemDeFalha(e, u8("Alteração dos itens Cancelada\r"));
    }
    // Returns to the list page. The code box and name are set before the page changes, since
    // PgCtrolMdCadastroChange selects the customer from that box, and the orders are loaded last
    // under the final owner. That load goes by the period, so an order opened by number may be
    // absent from the new list when its date lies outside it.
    const auto volta = [&] {
        habilitaMudancas(false);
        // The order now belongs to the customer it was saved under.
        {
            const QSignalBlocker b(edtConsulta);
            edtConsulta->setText(QString::number(cliente));
        }
        const int i = CmbConsulta->findData(cliente);
        if (i >= 0) {
            const QSignalBlocker b(CmbConsulta);
            CmbConsulta->setCurrentIndex(i);
            m_nomeCliente = CmbConsulta->itemText(i);
        }
        AjustaBotoes(0);
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
        CarregaPedidos();
    };
    // A database error rolled back the items but not the customer or salesman changes already
    // committed. The cancel step leaves the buttons in viewing state, so volta has to come after
    // it.
    if (falhou) {
        zv::mensagens().avisa(motivo);
        BtnMdCancelarClick();
        volta();
        return;
    }
    if (r == ResultadoItens::Ok) {
        zv::mensagens().informa(mensagemResultado(r));
        volta();
        return;
    }
    // A refusal keeps the order on the screen as it was typed (the customer and salesman changes
    // stay committed).
    zv::mensagens().informa(mensagemResultado(r));
    // An order that moved to another customer is listed again under it.
    if ((r != ResultadoItens::SemRemocao && r != ResultadoItens::TodosOsItens) || cliente != edtConsulta->text().toInt())
        volta();
}

// --- Find and print ---

void TFrmReform_Pedido::BtnLocalizarClick()
{
    const std::optional<QString> resposta =
        pedeTexto()(this, u8("Pesquisa de Lançamentos"), u8("Entre com o número do lançamento para pesquisa:"));
    if (!resposta)
        return;
    const QString numero = numeroPedidoDigitado(*resposta);
    if (numero.isEmpty())
        return;
    // The search starts from the number alone and finds the customer first, because the listing
    // query needs both. When there is no such order the screen keeps the customer and orders it
    // had.
    const std::optional<ClientePedido> cliente = clienteDoPedido(db(), numero);
    if (!cliente) {
        zv::mensagens().informa(u8("Lançamento não encontrado ou o pedido já foi transformado em nota."));
        return;
    }
    {
        const QSignalBlocker a(edtConsulta), b(CmbConsulta);
        edtConsulta->setText(QString::number(cliente->cdPessoa));
        CmbConsulta->setCurrentIndex(CmbConsulta->findData(cliente->cdPessoa));
        // The customer may be missing from the list. His name is then written as plain text with
        // no selection, and the orders still load because the query uses the code box.
        if (CmbConsulta->currentIndex() < 0)
            CmbConsulta->setEditText(cliente->nmPessoa.toUpper());
    }
    m_nomeCliente = cliente->nmPessoa.toUpper();
    m_pedidoUnico = numero;
    AtualizaConsulta();
    // The two lookups differ: the first asks for an open order, the listing for one whose
    // instalments received nothing. An open order with a payment can pass the first and still
    // bring no row, which ends here with its own message.
    if (!temRegistroAtual()) {
        LimpaCampos();
        zv::mensagens().informa(u8("Lançamento não encontrado."));
    }
}

// AjustaBotoes enables printing in the viewing state, not during editing. The report is filled
// from the order number and customer, so removals typed in the grid do not take part in it.
void TFrmReform_Pedido::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("83"), QStringLiteral("I")) != QLatin1String("S"))
        return;
    if (!temRegistroAtual())
        return;
    zv::vendas::TfrmRelPedidos rel(db());
    preencheReformulado(rel, db(), pedidoAtual(), edtConsulta->text().toInt());
    visualizacao()(rel, this);
}

#include "moc_Reformula_Pedido.cpp"
