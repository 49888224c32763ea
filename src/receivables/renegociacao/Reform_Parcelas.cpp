/*
 * Runs the screen where a person's open instalments are traded for a new schedule. Rows go from
 * m_listagem, the last query, to m_selecao, the chosen ones, whose total in Edit1 is what
 * MontaParcelas splits into the schedule grid. The typed schedule lives only in that grid's cells
 * until Salvar reads them back. A change of person, mode or selection empties the schedule, since
 * it was made from the earlier total. Salvar commits first, prints second and clears last, because
 * the prints still read the screen.
 */
#include "receivables/renegociacao/Reform_Parcelas.h"

#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "receivables/receber/ListasReceber.h"
#include "receivables/renegociacao/CartaReformulacao.h"
#include "receivables/renegociacao/GravaReformulacao.h"
#include "receivables/renegociacao/ImpressaoRenegociacao.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::receber;

namespace {

// Used both to write dates into cells and to read them back in leLinhasNovas, and the input mask
// of the due dates follows the same layout. Changing one without the others makes typed dates
// unreadable.
const QString FormatoData = QStringLiteral("dd/MM/yyyy");

// Columns of the listing, the selection and the new schedule.
enum ColunaListagem { lPedido, lVencimento, lValor, lSaldo, lDocumento, lEmissao, lNotaFiscal, lParcela, lComissao, lColunas };
// The values are column positions: the titles in montaTela and the text list in mostraSelecao
// follow this order, so a new column has to be added in all three places.
enum ColunaSelecao { sPedido, sVencimento, sValor, sSaldo, sDocumento, sParcela, sEmissao, sNotaFiscal, sVendedor, sFlag, sColunas };
// An empty nOrdinal cell marks a row that holds no instalment; FormataValores and leLinhasNovas
// skip such rows. nVendedor has no title but carries the seller back to the save.
enum ColunaNova { nOrdinal, nDocumento, nVencimento, nValor, nObservacao, nVendedor, nColunas };

QString valorTexto(zv::Currency v) { return v.formata(2); }

// Cells are read-only unless asked otherwise, so a grid left with its default edit triggers still
// protects the columns that are not meant to be typed.
QTableWidgetItem* celula(const QString& texto, bool editavel = false)
{
    auto* i = new QTableWidgetItem(texto);
    if (!editavel)
        i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    return i;
}

// A cell that was never filled has no item and reads as empty text.
QString textoCelula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

// The due dates of the new schedule are typed through the mask dd/mm/yyyy.
class DelegadoVencimento : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* pai, const QStyleOptionViewItem& opcao, const QModelIndex& indice) const override
    {
        QWidget* w = QStyledItemDelegate::createEditor(pai, opcao, indice);
        // The mask fixes the layout and accepts digits only; it does not check the calendar, so a
        // day 31 in a 30-day month gets through here and is refused by leLinhasNovas.
        if (auto* e = qobject_cast<QLineEdit*>(w))
            e->setInputMask(QStringLiteral("00/00/0000;_"));
        return w;
    }
};

// A new instalment's amount is read as the save reads it (zv::moedaDigitada, thousands points and
// any decimals, rounded to the cent): the cell takes the amount as money, and a text that is no
// amount ("12,5O", "R$ 9,90") is refused naming the column, the cell keeping what it had.
class DelegadoValor : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void setModelData(QWidget* editor, QAbstractItemModel* modelo, const QModelIndex& indice) const override
    {
        auto* e = qobject_cast<QLineEdit*>(editor);
        if (!e) {
            QStyledItemDelegate::setModelData(editor, modelo, indice);
            return;
        }
        const QString texto = e->text().trimmed();
        // An emptied cell is stored as empty without going through the amount reading, so clearing
        // it raises no message while editing.
        if (texto.isEmpty()) {
            modelo->setData(indice, QString(), Qt::EditRole);
            return;
        }
        try {
            const QString campo = modelo->headerData(indice.column(), Qt::Horizontal).toString();
            modelo->setData(indice, valorTexto(zv::moedaDigitada(texto, campo, {-1, true}).arredondaFormatado(2)), Qt::EditRole);
        } catch (const zv::Erro& erro) {
            zv::recusaCelula(editor);
            zv::mensagens().avisa(erro.mensagem());
        }
    }
};

// Starts with one row, the same look an empty selection or schedule has later; the listing sets
// its own count to zero after this. The number of columns comes from the titles, so they have to
// cover the whole column enum.
QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(1, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 6);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    return g;
}

} // namespace

TFrmReform_Parcelas::TFrmReform_Parcelas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmReform_Parcelas"));
    setWindowTitle(QString::fromUtf8("Reformulação do financeiro do cliente"));
    // The question is a replaceable callable: remove() goes through this member and takes an unset
    // one as a cancelled question.
    pedePedido = [](QWidget* pai) {
        return zv::pedeTextoNaTela(pai, QStringLiteral("Pesquisa pedido"), QString::fromUtf8("Digite o número pedido para remover da lista?"));
    };
    // The widgets have to exist before liga() connects them.
    montaTela();
    liga();
}

QSize TFrmReform_Parcelas::sizeHint() const { return {1120, 760}; }

void TFrmReform_Parcelas::montaTela()
{
    auto* raiz = new QVBoxLayout(this);

    // Header: mode, person, date filter and period.
    auto* topo = new QHBoxLayout;
    RgTipoReformulacao = new TGrupoOpcoes(QStringLiteral("RgTipoReformulacao"), QStringLiteral("Reformular financeiro do:"),
                                          {QStringLiteral("Contas a Receber"), QStringLiteral("Contas a Pagar")}, this);
    topo->addWidget(RgTipoReformulacao);
    auto* pessoa = new QGridLayout;
    EdtConsulta = new QLineEdit(this);
    EdtConsulta->setObjectName(QStringLiteral("EdtConsulta"));
    EdtConsulta->setMaxLength(35);
    EdtConsulta->setMaximumWidth(80);
    CmbConsulta = new QComboBox(this);
    CmbConsulta->setObjectName(QStringLiteral("CmbConsulta"));
    CmbConsulta->setMinimumWidth(300);
    LblPessoa = RotuloCampo(this, "LblPessoa", QStringLiteral("Selecione um cliente"), CmbConsulta);
    pessoa->addWidget(LblPessoa, 0, 0, 1, 2);
    pessoa->addWidget(EdtConsulta, 1, 0);
    pessoa->addWidget(CmbConsulta, 1, 1);
    topo->addLayout(pessoa, 1);
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Filtrar por data de"),
                                   {QString::fromUtf8("Emissão"), QStringLiteral("Vencimento")}, this);
    topo->addWidget(RadioGroup1);
    auto* periodo = new QGridLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    Dt_Final = CampoDataTela(this, "Dt_Final");
    LblPeriodo = RotuloCampo(this, "LblPeriodo", QStringLiteral("Emitidas entre"), DtInicial);
    periodo->addWidget(LblPeriodo, 0, 0, 1, 3);
    periodo->addWidget(DtInicial, 1, 0);
    periodo->addWidget(RotuloCampo(this, "LblE", QStringLiteral("e"), Dt_Final), 1, 1);
    periodo->addWidget(Dt_Final, 1, 2);
    topo->addLayout(periodo);
    raiz->addLayout(topo);

    // 1 - the person's open instalments.
    auto* g1 = new QGroupBox(QStringLiteral("1 - Parcelas da Pessoa Selecionada"), this);
    g1->setObjectName(QStringLiteral("GbListagem"));
    auto* l1 = new QVBoxLayout(g1);
    DBGrid1 = grade(g1, "DBGrid1",
                    {QStringLiteral("Pedido"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                     QStringLiteral("Documento"), QString::fromUtf8("Emissão"), QStringLiteral("Nota Fiscal"),
                     QStringLiteral("Parcela"), QStringLiteral("Comissao")});
    DBGrid1->setRowCount(0);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The value column is hidden but still filled by mostraListagem; only the balance is shown in
    // the listing.
    DBGrid1->setColumnHidden(lValor, true);
    l1->addWidget(DBGrid1);
    BtnPrimeiro = BotaoTela(g1, "BtnPrimeiro", QStringLiteral("&Primeiro"));
    BtnProximo = BotaoTela(g1, "BtnProximo", QString::fromUtf8("Pró&ximo"));
    BtnAnterior = BotaoTela(g1, "BtnAnterior", QStringLiteral("An&terior"));
    BtnUltimo = BotaoTela(g1, "BtnUltimo", QString::fromUtf8("Últi&mo"));
    BtnAdd = BotaoTela(g1, "BtnAdd", QStringLiteral("&Adicionar"));
    BtnRem = BotaoTela(g1, "BtnRem", QStringLiteral("R&emover"));
    auto* b1 = new QHBoxLayout;
    for (QPushButton* b : {BtnPrimeiro, BtnProximo, BtnAnterior, BtnUltimo})
        b1->addWidget(b);
    b1->addStretch();
    b1->addWidget(BtnAdd);
    b1->addWidget(BtnRem);
    l1->addLayout(b1);
    raiz->addWidget(g1, 3);

    // 2 - the selection and its total.
    auto* g2 = new QGroupBox(QStringLiteral("2 - Parcelas a serem Reformuladas"), this);
    g2->setObjectName(QStringLiteral("GbSelecao"));
    auto* l2 = new QVBoxLayout(g2);
    StringGrid1 = grade(g2, "StringGrid1",
                        {QStringLiteral("Pedido"), QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                         QStringLiteral("Documento"), QStringLiteral("Parcela"), QString::fromUtf8("Emissão"),
                         QStringLiteral("Nota Fiscal"), QStringLiteral("Vendedor"), QStringLiteral("Flag")});
    StringGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The kind of the launch is part of its key and is needed at the commit, but it is not shown
    // to the user.
    StringGrid1->setColumnHidden(sFlag, true);
    l2->addWidget(StringGrid1);
    Edit1 = new QLineEdit(QStringLiteral("0,00"), g2);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setReadOnly(true);
    Edit1->setAlignment(Qt::AlignRight);
    // The total of the chosen instalments and the new first one, as an instalment's value is kept.
    ligaNumeroAColuna(Edit1, TipoNumero::Valor, QStringLiteral("Parcela"), QStringLiteral("vlValor"));
    auto* t2 = new QHBoxLayout;
    t2->addStretch();
    t2->addWidget(RotuloCampo(g2, "LblTotal", QStringLiteral("Total"), Edit1));
    t2->addWidget(Edit1);
    l2->addLayout(t2);
    raiz->addWidget(g2, 3);

    // 3 - the parameters, 4 - the new schedule.
    auto* baixo = new QHBoxLayout;
    auto* g3 = new QGroupBox(QString::fromUtf8("3 - Parâmetros para Reformulação"), this);
    g3->setObjectName(QStringLiteral("GbParametros"));
    auto* l3 = new QGridLayout(g3);
    // A maximum of 0 leaves the length of the field unset, as for EdtValor_1, whose limit comes
    // from the column it is tied to.
    auto edita = [g3](const char* nome, const QString& texto, int maximo) {
        auto* e = new QLineEdit(texto, g3);
        e->setObjectName(QString::fromLatin1(nome));
        if (maximo > 0)
            e->setMaxLength(maximo);
        return e;
    };
    // Two characters cap the schedule at 99 instalments, and the three of EdtIntervalo_1 cap the
    // interval at 999 days.
    Edit2 = edita("Edit2", QStringLiteral("1"), 2);
    EdtDocumento = edita("EdtDocumento", QString(), 6);
    EdtIntervalo_1 = edita("EdtIntervalo_1", QStringLiteral("30"), 3);
    EdtValor_1 = edita("EdtValor_1", QStringLiteral("0,00"), 0);
    ligaNumeroAColuna(EdtValor_1, TipoNumero::Valor, QStringLiteral("Parcela"), QStringLiteral("vlValor"));
    EdtValor_1->setAlignment(Qt::AlignRight);
    DT_Emissao = CampoDataTela(g3, "DT_Emissao");
    DT_P_Parcela = CampoDataTela(g3, "DT_P_Parcela");
    l3->addWidget(RotuloCampo(g3, "LblQtdParc", QStringLiteral("Qtd Parc"), Edit2), 0, 0);
    l3->addWidget(RotuloCampo(g3, "LblNrDoc", QString::fromUtf8("Nº Doc"), EdtDocumento), 0, 1);
    l3->addWidget(RotuloCampo(g3, "LblDias", QStringLiteral("Dias"), EdtIntervalo_1), 0, 2);
    l3->addWidget(RotuloCampo(g3, "LblVlPrimeira", QString::fromUtf8("Vl 1º Parc"), EdtValor_1), 0, 3);
    l3->addWidget(Edit2, 1, 0);
    l3->addWidget(EdtDocumento, 1, 1);
    l3->addWidget(EdtIntervalo_1, 1, 2);
    l3->addWidget(EdtValor_1, 1, 3);
    l3->addWidget(RotuloCampo(g3, "LblEmissao", QString::fromUtf8("Emissão"), DT_Emissao), 2, 0, 1, 2);
    l3->addWidget(RotuloCampo(g3, "LblPrimeiraParcela", QString::fromUtf8("1ª Parcela"), DT_P_Parcela), 2, 2, 1, 2);
    l3->addWidget(DT_Emissao, 3, 0, 1, 2);
    l3->addWidget(DT_P_Parcela, 3, 2, 1, 2);
    EdtCobranca = edita("EdtCobranca", QString(), 35);
    EdtCobranca->setMaximumWidth(60);
    CbxCobranca = new QComboBox(g3);
    CbxCobranca->setObjectName(QStringLiteral("CbxCobranca"));
    l3->addWidget(RotuloCampo(g3, "LblCobranca", QString::fromUtf8("Selecione um tipo de cobrança"), CbxCobranca), 4, 0, 1, 4);
    l3->addWidget(EdtCobranca, 5, 0);
    l3->addWidget(CbxCobranca, 5, 1, 1, 3);
    Memo = new QPlainTextEdit(g3);
    Memo->setObjectName(QStringLiteral("Memo"));
    Memo->setMaximumHeight(70);
    l3->addWidget(RotuloCampo(g3, "LblObservacoes", QString::fromUtf8("Observações da reformulação"), Memo), 6, 0, 1, 4);
    l3->addWidget(Memo, 7, 0, 1, 4);
    BitBtn1 = BotaoTela(g3, "BitBtn1", QStringLiteral("M&ontar"));
    l3->addWidget(BitBtn1, 8, 3);
    baixo->addWidget(g3);

    auto* g4 = new QGroupBox(QStringLiteral("4 - Parcelas Reformuladas"), this);
    g4->setObjectName(QStringLiteral("GbNovas"));
    auto* l4 = new QVBoxLayout(g4);
    StringGrid2 = grade(g4, "StringGrid2",
                        {QStringLiteral("P"), QStringLiteral("Documento"), QStringLiteral("Vencimento"), QStringLiteral("Valor"),
                         QString::fromUtf8("Observação"), QString()});
    // The view does not take ownership of a delegate, so the grid is given as its parent and
    // destroys it along with itself.
    StringGrid2->setItemDelegateForColumn(nVencimento, new DelegadoVencimento(StringGrid2));
    StringGrid2->setItemDelegateForColumn(nValor, new DelegadoValor(StringGrid2));
    // The new instalments' document and note are their own columns; a document is stored by its
    // first ten characters and a note by its first 200 (as every instalment's), so the cells take no more.
    limitaCelulasAColuna(StringGrid2, QStringLiteral("Parcela"), QStringLiteral("dsDocumento"), 10, nDocumento);
    limitaCelulasAColuna(StringGrid2, QStringLiteral("Parcela"), QStringLiteral("dsObservacao"), 200, nObservacao);
    StringGrid2->setColumnWidth(nOrdinal, 30);
    StringGrid2->setColumnWidth(nVendedor, 40);
    StringGrid2->horizontalHeader()->setSectionResizeMode(nObservacao, QHeaderView::Stretch);
    l4->addWidget(StringGrid2);
    baixo->addWidget(g4, 1);
    raiz->addLayout(baixo, 2);

    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("&Cancelar"));
    BtnMdSalvar = BotaoTela(this, "BtnMdSalvar", QStringLiteral("&Salvar"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BitBtn2, BtnMdSalvar, BtnSair}));

    AplicaFiltro(Edit2, Filtro::SoDigito);
    AplicaFiltro(EdtIntervalo_1, Filtro::SoDigito);
    AplicaFiltro(EdtConsulta, Filtro::SoDigito);
    AplicaFiltro(EdtCobranca, Filtro::SoDigito);
}

void TFrmReform_Parcelas::liga()
{
    connect(RgTipoReformulacao, &TGrupoOpcoes::clicado, this, [this] { mudaModo(); });
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { mudaFiltroData(); });
    // The activated signal comes from the user's choice only, so the index changes made by
    // CarregaPessoas and saiCodigoPessoa do not run escolhePessoa.
    connect(CmbConsulta, &QComboBox::activated, this, [this](int i) { escolhePessoa(i); });
    // Every change of the code, typed or set by the program, clears the selection and the
    // parameters, so instalments of one person are not left under the code of another.
    connect(EdtConsulta, &QLineEdit::textChanged, this, [this] { LimpaTela(); });
    zv::aoSairDoCampo(EdtConsulta, [this] { saiCodigoPessoa(); });
    connect(DtInicial, &QDateEdit::dateChanged, this, [this] { PesquisaParcelas(); });
    connect(Dt_Final, &QDateEdit::dateChanged, this, [this] { PesquisaParcelas(); });
    connect(BtnAdd, &QPushButton::clicked, this, [this] { adiciona(); });
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { adiciona(); });
    connect(BtnRem, &QPushButton::clicked, this, [this] { remove(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { MontaParcelas(); });
    zv::aoSairDoCampo(Edit2, [this] { MontaParcelas(); });
    // Leaving either field rebuilds the schedule; the document number loses its blanks first
    // because it becomes the base of the new documents.
    for (QLineEdit* e : {EdtDocumento, EdtIntervalo_1})
        zv::aoSairDoCampo(e, [this] {
            EdtDocumento->setText(EdtDocumento->text().remove(QLatin1Char(' ')));
            MontaParcelas();
        });
    zv::aoSairDoCampo(EdtValor_1, [this] { saiValorPrimeira(); });
    zv::aoSairDaGrade(StringGrid2, [this] { FormataValores(); });
    connect(CbxCobranca, &QComboBox::activated, this, [this](int i) { escolheCobranca(i); });
    zv::aoSairDoCampo(EdtCobranca, [this] { saiCodigoCobranca(); });
    Memo->installEventFilter(this);
    // The selection is cleared before the query runs: the query leaves out the launches in
    // m_selecao, so the other order would keep the cancelled ones off the list. The person code
    // stays, as LimpaTela does not touch it.
    connect(BitBtn2, &QPushButton::clicked, this, [this] {
        LimpaTela();
        PesquisaParcelas();
    });
    connect(BtnPrimeiro, &QPushButton::clicked, this, [this] { move(0); });
    connect(BtnProximo, &QPushButton::clicked, this, [this] { move(DBGrid1->currentRow() + 1); });
    connect(BtnAnterior, &QPushButton::clicked, this, [this] { move(DBGrid1->currentRow() - 1); });
    connect(BtnUltimo, &QPushButton::clicked, this, [this] { move(DBGrid1->rowCount() - 1); });
    connect(BtnMdSalvar, &QPushButton::clicked, this, [this] { Salvar(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
}

void TFrmReform_Parcelas::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    RgTipoReformulacao->setItemIndex(0);
    // Both option groups get their first choice before the loads below, since CarregaPessoas reads
    // the mode from its group.
    RadioGroup1->setItemIndex(0);
    LblPessoa->setToolTip(QStringLiteral("Selecione um cliente."));
    CmbConsulta->setToolTip(LblPessoa->toolTip());
    EdtConsulta->setToolTip(QString::fromUtf8("Código do cliente."));
    {
        // The date signals are held back here because each of the two would otherwise start a
        // listing of its own.
        const QSignalBlocker b1(DtInicial), b2(Dt_Final);
        DtInicial->setDate(hoje.addDays(-365));
        Dt_Final->setDate(hoje);
    }
    DT_Emissao->setDate(hoje);
    DT_P_Parcela->setDate(hoje);
    CbxCobranca->clear();
    // Each entry carries its code as data; escolheCobranca reads it from the chosen entry and
    // saiCodigoCobranca searches by it.
    for (const ItemCodigo& c : tiposCobranca(db()))
        CbxCobranca->addItem(c.descricao, c.codigo);
    CarregaPessoas();
    // Has to come after the list of charge types is filled: the first entry added to an empty list
    // box becomes the current one, and this call takes that choice away so that the user has to
    // pick one.
    LimpaTela();
}

bool TFrmReform_Parcelas::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter breaks lines in the observations: the Enter-as-Tab hook is off while the memo has the focus.
    if (alvo == Memo && e->type() == QEvent::FocusIn)
        zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter);
    else if (alvo == Memo && e->type() == QEvent::FocusOut)
        zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::Completo);
    // The mode belongs to the keyboard filter shared by the whole program, hence the pair of
    // events: without the restore on focus out, Enter would stay switched off in the other fields.
    // The event itself goes on to the base class and is not consumed here.
    return TTelaMdi::eventFilter(alvo, e);
}

// Only index 1 means payables; another index, including no choice, counts as receivables.
ModoReformulacao TFrmReform_Parcelas::modo() const
{
    return RgTipoReformulacao->ItemIndex() == 1 ? ModoReformulacao::Pagar : ModoReformulacao::Receber;
}

// The total is read back from the field and not summed again from m_selecao, so it is valid only
// after SomaSelecionadas has run. LimpaTela returns it to zero by resetting the text.
zv::Currency TFrmReform_Parcelas::total() const { return valorDoCampo(Edit1); }

// An empty code gives 0. PesquisaParcelas tests for the empty text before it asks for this number.
int TFrmReform_Parcelas::cdPessoa() const { return EdtConsulta->text().trimmed().toInt(); }

void TFrmReform_Parcelas::mudaModo()
{
    const bool receber = modo() == ModoReformulacao::Receber;
    LblPessoa->setText(receber ? QStringLiteral("Selecione um cliente") : QStringLiteral("Selecione um fornecedor"));
    LblPessoa->setToolTip(receber ? QStringLiteral("Selecione um cliente.") : QStringLiteral("Selecione um fornecedor"));
    CmbConsulta->setToolTip(LblPessoa->toolTip());
    EdtConsulta->setToolTip(receber ? QString::fromUtf8("Código do cliente.") : QString::fromUtf8("Código do fornecedor."));
    // The clearing comes before the query, which would otherwise leave out the launches chosen in
    // the previous mode; the people are reloaded in between, for the new mode.
    LimpaTela();
    CarregaPessoas();
    PesquisaParcelas();
}

void TFrmReform_Parcelas::mudaFiltroData()
{
    // Launches chosen under the other date filter are dropped before the new listing, so none of
    // them is held back from it.
    LimpaTela();
    CarregaPessoas();
    LblPeriodo->setText(RadioGroup1->ItemIndex() == 1 ? QStringLiteral("Com vencimentos entre") : QStringLiteral("Emitidas entre"));
    PesquisaParcelas();
}

void TFrmReform_Parcelas::CarregaPessoas()
{
    // The shown name is remembered and looked up again after the refill. When it is no longer in
    // the list the search gives -1 and nothing stays selected, instead of the first person, which
    // the refill makes current by itself.
    const QString atual = CmbConsulta->currentText();
    m_pessoas = pessoasReformulacao(db(), modo(), EstadoLogin().campoEntradaProdutos.trimmed() == QLatin1String("1"));
    const QSignalBlocker b(CmbConsulta);
    CmbConsulta->clear();
    for (const auto& p : m_pessoas)
        CmbConsulta->addItem(p.nmPessoa.toUpper(), p.cdPessoa);
    CmbConsulta->setCurrentIndex(CmbConsulta->findText(atual));
}

void TFrmReform_Parcelas::escolhePessoa(int indice)
{
    // Cleared here as well, because setting the code below triggers LimpaTela only when the text
    // changes: choosing the same person again would otherwise keep the old selection.
    m_selecao.clear();
    mostraSelecao();
    mostraLinhasNovas({});
    if (indice < 0) {
        EdtConsulta->clear();
        return;
    }
    EdtConsulta->setText(QString::number(CmbConsulta->itemData(indice).toInt()));
    PesquisaParcelas();
}

void TFrmReform_Parcelas::saiCodigoPessoa()
{
    const QString codigo = EdtConsulta->text().trimmed();
    // An emptied code goes through PesquisaParcelas too, which then clears the listing because
    // there is no person.
    if (codigo.isEmpty()) {
        CmbConsulta->setCurrentIndex(-1);
        PesquisaParcelas();
        return;
    }
    const int i = CmbConsulta->findData(codigo.toInt());
    CmbConsulta->setCurrentIndex(i);
    if (i >= 0) {
        PesquisaParcelas();
        return;
    }
    // An unknown code lists nothing (never the instalments of the person shown before).
    m_listagem.clear();
    // With this off, adiciona and move return at once, so the buttons do nothing until a person is
    // listed again.
    m_listada = false;
    mostraListagem();
}

// Resets the selection, the schedule, the parameters and the observations. The mode, the person,
// the date filter, the period, the listing and the two schedule dates stay as they are. The texts
// "1", "30" and "0,00" repeat the starting values given in montaTela.
void TFrmReform_Parcelas::LimpaTela()
{
    m_selecao.clear();
    mostraSelecao();
    mostraLinhasNovas({});
    EdtCobranca->clear();
    CbxCobranca->setCurrentIndex(-1);
    Edit2->setText(QStringLiteral("1"));
    EdtDocumento->clear();
    EdtValor_1->setText(QStringLiteral("0,00"));
    EdtIntervalo_1->setText(QStringLiteral("30"));
    Edit1->setText(QStringLiteral("0,00"));
    Memo->clear();
}

void TFrmReform_Parcelas::PesquisaParcelas()
{
    if (EdtConsulta->text().trimmed().isEmpty()) {
        // No person: nothing listed (never the instalments of the one chosen before).
        m_listagem.clear();
        m_listada = false;
        mostraListagem();
        return;
    }
    FiltroReformulacao f;
    f.cdPessoa = cdPessoa();
    f.modo = modo();
    f.data = RadioGroup1->ItemIndex() == 1 ? FiltroDataReformulacao::Vencimento : FiltroDataReformulacao::Emissao;
    f.inicio = DtInicial->date();
    f.fim = Dt_Final->date();
    // Leaves out whole launches, not single instalments: two rows of launch A and one of launch B
    // in the selection give the list A, B. This is also what keeps a launch that was already added
    // from being added a second time.
    for (const auto& l : m_selecao)
        if (!f.excluidos.contains(l.pedido))
            f.excluidos.append(l.pedido);
    m_listagem = parcelasReformulaveis(db(), f);
    // Set even when the query found nothing: it says that a person was queried, not that there are
    // rows.
    m_listada = true;
    mostraListagem();
}

void TFrmReform_Parcelas::mostraListagem()
{
    // Grid row r shows m_listagem[r], and adiciona relies on that to find the launch of the
    // current row. Sorting the grid on its own would break the match.
    DBGrid1->setRowCount(int(m_listagem.size()));
    for (int r = 0; r < m_listagem.size(); ++r) {
        const ParcelaReformulavel& p = m_listagem[r];
        DBGrid1->setItem(r, lPedido, celula(p.Pedido));
        DBGrid1->setItem(r, lVencimento, celula(p.Vencimento.toString(FormatoData)));
        DBGrid1->setItem(r, lValor, celula(valorTexto(p.Valor)));
        DBGrid1->setItem(r, lSaldo, celula(valorTexto(p.Saldo)));
        DBGrid1->setItem(r, lDocumento, celula(p.dsDocumento));
        DBGrid1->setItem(r, lEmissao, celula(p.dtEmissao.toString(FormatoData)));
        DBGrid1->setItem(r, lNotaFiscal, celula(p.dslancamento_1));
        DBGrid1->setItem(r, lParcela, celula(QString::number(p.Parcela)));
        DBGrid1->setItem(r, lComissao, celula(p.cdComissao.isNull() ? QString() : p.cdComissao.toString()));
        for (int c : {int(lValor), int(lSaldo)})
            DBGrid1->item(r, c)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    // The first row becomes current so that adding and moving have a row to start from.
    if (!m_listagem.isEmpty())
        DBGrid1->setCurrentCell(0, lPedido);
}

void TFrmReform_Parcelas::mostraSelecao()
{
    // The selection always ends with one empty row.
    StringGrid1->setRowCount(int(m_selecao.size()) + 1);
    for (int r = 0; r < m_selecao.size(); ++r) {
        const LinhaSelecao& l = m_selecao[r];
        // Holds one text per column in the order of ColunaSelecao; the loop below indexes it up to
        // sColunas, so a shorter list would be read past its end.
        const QStringList c = {l.pedido,
                               l.vencimento.toString(FormatoData),
                               valorTexto(l.valor),
                               valorTexto(l.saldo),
                               l.documento,
                               QString::number(l.parcela),
                               l.emissao.toString(FormatoData),
                               l.notaFiscal,
                               l.vendedor,
                               l.flag};
        for (int k = 0; k < sColunas; ++k)
            StringGrid1->setItem(r, k, celula(c[k]));
        for (int k : {int(sValor), int(sSaldo)})
            StringGrid1->item(r, k)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    for (int k = 0; k < sColunas; ++k)
        StringGrid1->setItem(int(m_selecao.size()), k, celula(QString()));
}

void TFrmReform_Parcelas::mostraLinhasNovas(const QList<LinhaNova>& linhas)
{
    // At least one row stays, and row 0 is blanked first. With an empty schedule it remains as a
    // row without an ordinal, which the save skips; otherwise the loop below replaces its cells.
    StringGrid2->setRowCount(std::max(1, int(linhas.size())));
    for (int k = 0; k < nColunas; ++k)
        StringGrid2->setItem(0, k, celula(QString(), k != nOrdinal));
    for (int r = 0; r < linhas.size(); ++r) {
        const LinhaNova& l = linhas[r];
        StringGrid2->setItem(r, nOrdinal, celula(QString::number(l.ordinal)));
        StringGrid2->setItem(r, nDocumento, celula(l.documento, true));
        StringGrid2->setItem(r, nVencimento, celula(l.vencimento.toString(FormatoData), true));
        StringGrid2->setItem(r, nValor, celula(valorTexto(l.valor), true));
        StringGrid2->item(r, nValor)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        StringGrid2->setItem(r, nObservacao, celula(l.observacao, true));
        // The seller cell is read-only, like the ordinal: both come from the schedule and go back
        // to the save as they were.
        StringGrid2->setItem(r, nVendedor, celula(l.vendedor));
    }
}

void TFrmReform_Parcelas::move(int linha)
{
    // Returning on an empty grid also keeps the upper bound of the clamp from falling below its
    // lower one.
    if (!m_listada || DBGrid1->rowCount() == 0)
        return;
    // The ends hold: in a list of five rows, "next" on row 4 asks for 5 and stays on 4, and
    // "previous" on row 0 asks for -1 and stays on 0.
    DBGrid1->setCurrentCell(std::clamp(linha, 0, DBGrid1->rowCount() - 1), lPedido);
}

void TFrmReform_Parcelas::adiciona()
{
    if (!m_listada)
        return;
    // Off while the listing is queried again, and on again once the total is shown.
    BtnAdd->setEnabled(false);
    if (!m_listagem.isEmpty()) {
        // No current row is reported as -1, which is read here as the first row. The rows are then
        // taken by the launch of that row, so the add is made by launch and not by the single
        // instalment pointed at.
        const int r = std::max(0, DBGrid1->currentRow());
        m_selecao += linhasDoPedido(m_listagem, m_listagem[r].Pedido);
        mostraSelecao();
        mostraLinhasNovas({});
    }
    // Follows the change of m_selecao, since the query builds its exclusions from it; this is what
    // takes the added launch off the upper grid.
    PesquisaParcelas();
    SomaSelecionadas();
    BtnAdd->setEnabled(true);
}

void TFrmReform_Parcelas::remove()
{
    const std::optional<QString> resposta = pedePedido ? pedePedido(this) : std::nullopt;
    // A cancelled question and an empty answer both leave the selection and the schedule
    // untouched.
    if (!resposta || resposta->isEmpty())
        return;
    mostraLinhasNovas({});
    // The answer is a launch number, so removal works by launch, as adding does. The query that
    // follows no longer excludes what left the selection and can list it again.
    m_selecao = removePedido(m_selecao, *resposta);
    mostraSelecao();
    PesquisaParcelas();
    SomaSelecionadas();
}

void TFrmReform_Parcelas::SomaSelecionadas()
{
    // Writes the figure that total() reads later, so every change of the selection has to end here
    // before a schedule is built. The observations start over with the new total.
    mostraValor(Edit1, totalSelecao(m_selecao));
    Memo->clear();
}

void TFrmReform_Parcelas::MontaParcelas()
{
    bool ok = false;
    ParametrosMontagem p;
    p.quantidade = Edit2->text().trimmed().toInt(&ok);
    // A count that is empty, zero or not a number leaves the schedule in the grid as it is.
    if (!ok || p.quantidade <= 0)
        return;
    p.primeiroVencimento = DT_P_Parcela->date();
    try {
        p.primeiroValor = valorDoCampo(EdtValor_1);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(zv::mensagemDe(e));
        return;
    }
    p.total = total();
    // An empty interval reads as 0 days.
    p.intervalo = EdtIntervalo_1->text().trimmed().toInt();
    p.base = EdtDocumento->text().trimmed();
    // Without a typed document number the new documents are based on the launch number of the
    // first selected row; with no selection either, the base stays empty.
    if (p.base.isEmpty() && !m_selecao.isEmpty())
        p.base = m_selecao.first().pedido.trimmed();
    p.comCobranca = !EdtCobranca->text().trimmed().isEmpty();
    p.vendedor = m_selecao.isEmpty() ? QString() : m_selecao.first().vendedor;
    // Only the observations of the present rows are handed over, by position. Documents, due dates
    // and amounts typed into the grid are therefore replaced whenever the schedule is rebuilt,
    // which includes leaving the count, document, interval or first-value fields.
    QList<LinhaNova> atuais;
    for (int r = 0; r < StringGrid2->rowCount(); ++r) {
        LinhaNova l;
        l.observacao = textoCelula(StringGrid2, r, nObservacao);
        atuais.append(l);
    }
    mostraLinhasNovas(montaReformulacao(p, atuais));
}

void TFrmReform_Parcelas::saiValorPrimeira()
{
    zv::Currency v;
    try {
        v = valorDoCampo(EdtValor_1);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(zv::mensagemDe(e));
        // An unreadable amount goes back to zero and ends here, without rebuilding the schedule.
        EdtValor_1->setText(QStringLiteral("0,00"));
        return;
    }
    // Rounded to the cent and shown first, so the comparison with the total uses the amount the
    // user sees.
    v = v.arredondaFormatado(2);
    mostraValor(EdtValor_1, v);
    // With a total of 300,00, a first value of 350,00 brings the message, the field returns to
    // 0,00 and the schedule is rebuilt from that zero. A first value equal to the total is
    // accepted.
    if (v > total()) {
        zv::mensagens().erro(QString::fromUtf8("O valor da primeira parcela não pode ser maior que o total!"));
        EdtValor_1->setText(QStringLiteral("0,00"));
    }
    MontaParcelas();
}

// Runs when the focus leaves the schedule grid and rewrites its amounts with two decimals. It
// stays silent on text it cannot read, since the save is the place that reports it.
void TFrmReform_Parcelas::FormataValores()
{
    for (int r = 0; r < StringGrid2->rowCount(); ++r) {
        if (textoCelula(StringGrid2, r, nOrdinal).isEmpty())
            continue;
        QTableWidgetItem* i = StringGrid2->item(r, nValor);
        if (!i)
            continue;
        try {
            i->setText(valorTexto(zv::moedaDigitada(i->text(), {}, {-1, true}).arredondaFormatado(2)));
        } catch (const zv::Erro&) {
            // Left as typed: saving names the row.
        }
    }
}

void TFrmReform_Parcelas::escolheCobranca(int indice)
{
    // The code field is what the save reads; the list only fills it in.
    EdtCobranca->setText(indice < 0 ? QString() : QString::number(CbxCobranca->itemData(indice).toInt()));
}

void TFrmReform_Parcelas::saiCodigoCobranca()
{
    const QString codigo = EdtCobranca->text().trimmed();
    if (codigo.isEmpty()) {
        EdtCobranca->clear();
        CbxCobranca->setCurrentIndex(-1);
        return;
    }
    // A code that is not in the list gives -1, which leaves the list without a selected entry.
    CbxCobranca->setCurrentIndex(CbxCobranca->findData(codigo.toInt()));
}

// Reads the schedule grid back into rows. No value means that a cell was refused and the user was
// already told, while an empty list means that no row holds an instalment; Salvar stops silently
// on the first and asks for the grid to be filled on the second.
std::optional<QList<LinhaNova>> TFrmReform_Parcelas::leLinhasNovas()
{
    QList<LinhaNova> r;
    for (int k = 0; k < StringGrid2->rowCount(); ++k) {
        const QString ordinal = textoCelula(StringGrid2, k, nOrdinal);
        if (ordinal.isEmpty())
            continue;
        LinhaNova l;
        l.ordinal = ordinal.toInt();
        l.documento = textoCelula(StringGrid2, k, nDocumento);
        const QString data = textoCelula(StringGrid2, k, nVencimento);
        // Text that does not fit the format gives an invalid date, tested below. The amount is
        // read before that test, so a row with both cells wrong is reported for its amount first.
        l.vencimento = QDate::fromString(data, FormatoData);
        const QString valor = textoCelula(StringGrid2, k, nValor).trimmed();
        try {
            // Read as every typed amount is ("1.500" is one thousand five hundred).
            l.valor = zv::moedaDigitada(valor, {}, {-1, true}).arredondaFormatado(2);
        } catch (const zv::Erro&) {
            zv::mensagens().erro(QString::fromUtf8("O valor da parcela %1 (\"%2\") não é um número válido.").arg(ordinal, valor));
            StringGrid2->setFocus();
            return std::nullopt;
        }
        if (!l.vencimento.isValid()) {
            zv::mensagens().erro(QString::fromUtf8("O vencimento da parcela %1 (\"%2\") não é uma data válida.").arg(ordinal, data));
            StringGrid2->setFocus();
            return std::nullopt;
        }
        l.observacao = textoCelula(StringGrid2, k, nObservacao);
        l.vendedor = textoCelula(StringGrid2, k, nVendedor);
        r.append(l);
    }
    return r;
}

void TFrmReform_Parcelas::Salvar()
{
    // The checks run from the cheapest to the one that may ask a question, and each of them
    // returns before anything is written.
    if (EdtCobranca->text().trimmed().isEmpty()) {
        zv::mensagens().erro(QString::fromUtf8("Você precisa selecionar um tipo de cobrança para as parcelas reformuladas!"));
        return;
    }
    // Without old instalments a schedule would become a document owed for nothing.
    if (m_selecao.isEmpty()) {
        zv::mensagens().erro(QString::fromUtf8("Você precisa adicionar as parcelas a serem reformuladas!"));
        BtnAdd->setFocus();
        return;
    }
    auto lidas = leLinhasNovas();
    if (!lidas)
        return;
    QList<LinhaNova> linhas = *lidas;
    // Also catches a grid without instalment rows, whose sum is zero.
    if (somaLinhas(linhas).ehZero()) {
        zv::mensagens().erro(QString::fromUtf8("Você precisa preencher a grade das parcelas reformuladas!"));
        StringGrid2->setFocus();
        return;
    }
    for (LinhaNova& l : linhas)
        l.documento.remove(QLatin1Char(' '));
    const zv::Currency t = total();
    // The lines may change here, so they are shown again and summed again before the comparison:
    // the user answers the question below looking at the amounts that would be stored.
    ajustaCentavo(linhas, t);
    mostraLinhasNovas(linhas);
    const zv::Currency soma = somaLinhas(linhas);
    // Compared as text with two decimals, so a difference too small to show asks nothing. With a
    // total of 300,00, lines adding up to 290,00 give a difference of 10,00 below zero, because
    // the total is taken from the sum.
    if (valorTexto(soma) != valorTexto(t) &&
        !zv::mensagens().pergunta(QStringLiteral("A soma dos valores das parcelas difere do valor dos pedidos em R$ ") +
                                  valorTexto(soma - t) + QStringLiteral("Deseja continuar mesmo assim?"))) {
        StringGrid2->setFocus();
        return;
    }
    // Checks the lines as they will be stored, with blanks removed from the documents and the cent
    // adjusted.
    if (const auto erro = verificaLinhasNovas(linhas)) {
        zv::mensagens().avisa(*erro);
        StringGrid2->setFocus();
        return;
    }

    // The returns are all above this line, and the errors raised by the commit and by the printing
    // are caught below, so the flow reaches the line that turns the button on again.
    BtnMdSalvar->setEnabled(false);
    PedidoReformulacao p;
    p.modo = modo();
    p.cdPessoa = cdPessoa();
    p.selecao = m_selecao;
    p.novas = linhas;
    // The same total the schedule was compared with; it becomes the value of the new launch even
    // when the user accepted a different sum.
    p.total = t;
    p.emissao = DT_Emissao->date();
    p.cdCobranca = EdtCobranca->text().trimmed().toInt();
    p.observacoes = Memo->toPlainText();
    p.dsUf = EstadoLogin().dsUf;
    p.dataCarta = zv::db::Relogio::dataExecucao();
    try {
        const QString carta = textoCarta(gravaReformulacao(db(), p));
        // The prints read the screen as the commit left it; a printing error leaves the renegotiation stored.
        try {
            // The inner block keeps a printing failure apart from a failed commit, which has its
            // own message. Yes prints the letter and then asks about the duplicates; No goes
            // straight to that question.
            if (zv::mensagens().pergunta(QString::fromUtf8("Reformulção ok! Carta  n°  ") + carta + QStringLiteral("   Deseja imprimir?")))
                ImprimeCarta(carta, linhas);
            else
                ImprimeDuplicatas(linhas);
        } catch (const std::exception& e) {
            zv::mensagens().erro(QString::fromUtf8("Erro na impressão: ") + zv::mensagemDe(e));
        }
    } catch (const ErroReformulacao& e) {
        zv::mensagens().avisa(QStringLiteral("Erro ao reformular!") +
                              (e.motivo.isEmpty() ? QString() : QStringLiteral("\nMotivo: ") + e.motivo));
    }
    // Runs after a failure as well, so the listing shows the instalments as they are now. It
    // cannot come earlier, because the prints take the observations, the total and the selection
    // from the screen, and it has to precede the query, which excludes whatever is still selected.
    LimpaTela();
    PesquisaParcelas();
    BtnMdSalvar->setEnabled(true);
}

void TFrmReform_Parcelas::ImprimeCarta(const QString& carta, const QList<LinhaNova>& novas)
{
    CartaParaImprimir c;
    // The letter's old instalments are stored by number and its new ones by text: "000123" becomes
    // 123 to find the rows of Parc_Reformuladas, and stays "000123" as the launch that
    // novasParcelasCarta looks for.
    c.nrCarta = carta.toInt();
    c.titulo = tituloCarta(EdtConsulta->text().trimmed(), CmbConsulta->currentText());
    // Splitting an empty text would give one empty line, and so an empty message and an empty line
    // in the letter; an empty memo is therefore passed on as no observations.
    const QStringList observacoes = Memo->toPlainText().isEmpty() ? QStringList() : Memo->toPlainText().split(QLatin1Char('\n'));
    // Each observation's piece is shown before the letter takes it.
    for (const QString& pedaco : pedacosObservacoes(observacoes))
        zv::mensagens().informa(pedaco);
    // The kind is derived from the mode still chosen on the screen, the one the commit has just
    // used, so both name the same launch.
    c.linhas = linhasCarta(novasParcelasCarta(db(), carta, statusReformulacao(modo()), cdPessoa()), observacoes);
    // Without preview, the letter goes straight to the printer, before the question about the
    // duplicates. An error here skips the duplicates and is shown by Salvar.
    imprimeCarta(db(), c, false, this);
    ImprimeDuplicatas(novas);
}

void TFrmReform_Parcelas::ImprimeDuplicatas(const QList<LinhaNova>& novas)
{
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja imprimir as duplicatas?")))
        return;
    const QStringList observacoes = Memo->toPlainText().isEmpty() ? QStringList() : Memo->toPlainText().split(QLatin1Char('\n'));
    // The total and the selection come from the screen as it stood at the commit: the total is the
    // invoice value on every duplicate, and the selected rows lend their launch numbers by
    // position.
    imprimeDuplicatas(db(), duplicatasReformulacao(cdPessoa(), CmbConsulta->currentText(), total(), m_selecao, novas, observacoes,
                                                   zv::db::Relogio::agoraEstacao().date()),
                      this);
}

#include "moc_Reform_Parcelas.cpp"
