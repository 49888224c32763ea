/*
 * Runs one service-call register on top of the shared base form: a data page with material entry,
 * a print page, and the way from screen to model and back. CarregaCampos shows a stored call and
 * hands the model both the stored call and the one the screen now reads; Salva gives the model the
 * screen's call and prints when the model asks for it. Changes to the materials stay in
 * SgItemChamado until a save: itensDaGrade reads them and mostraItens rewrites them. Status
 * decides which fields open and which checks run. On the print page RGItems opens the filters that
 * BtnMdImprimirClick turns into a report.
 */
#include "makerlink/chamadostecnicos/CdChamados.h"

#include "makerlink/chamadostecnicos/CamposChamado.h"
#include "makerlink/chamadostecnicos/FiltrosListaTela.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/ItemNaOrdem.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/shell/Principal.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "makerlink/chamadostecnicos/ListaChamados.h"
#include "makerlink/chamadostecnicos/relatorios/RelatoriosChamado.h"
#include "platform/db/Consulta.h"
#include "platform/db/NomesCodigos.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::chamadostecnicos;

namespace {

// The itemChanged handler of the list recognises the whole-list entry by this exact text; printing
// recognises it by its code 0.
const QString MarcaTodosTipos = QStringLiteral(" Marca/Desm. Todos");
// A memo takes at most this many lines; past it only Backspace and the period are typed.
constexpr int LinhasMemo = 6;

// The values are positions, both in the captions of RGItems and in the `opcoes` table of
// BtnMdImprimirClick, so a new or moved option has to change all three together.
enum OpcaoImpressao { ImpChamados, ImpCliente, ImpTecnico, ImpClienteTecnico, ImpTipoVisitados, ImpTipoNaoVisitados, ImpTodos };

// The plain register's list: the last 360 days, its own captions.
OpcoesFiltrosTela opcoesListaPadrao()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The captions of the kind and its filter values go by position: "Corretiva" is third in one
    // list and TipoChamadoFiltro::Corretivo third in the other.
    return {hoje.addDays(-360), hoje,
            {QStringLiteral("Todos"), QStringLiteral("Aberto"), QStringLiteral("Fechado"), QStringLiteral("Cancelado")},
            QStringLiteral("Tipo"),
            {QStringLiteral("Todos"), QStringLiteral("Preventiva "), QStringLiteral("Corretiva")},
            {TipoChamadoFiltro::Todos, TipoChamadoFiltro::Preventivo, TipoChamadoFiltro::Corretivo}};
}

// Leaving the material's code box empty by the keyboard (Tab, or Enter as Tab) while materials are
// typed says the code is unknown and keeps the focus there; a click elsewhere (the name box, a
// button) leaves it freely, so a product can still be chosen by name and the call saved.
class CodigoVazio : public QObject {
public:
    // The box is also the parent, so it owns the filter and destroys it with itself; that is why
    // montaDados can drop the pointer that `new` returns.
    explicit CodigoVazio(QComboBox* codigo)
        : QObject(codigo)
        , m_codigo(codigo)
    {
        codigo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (alvo != m_codigo || e->type() != QEvent::FocusOut)
            return false;
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        if ((motivo == Qt::TabFocusReason || motivo == Qt::BacktabFocusReason) && m_codigo->isEnabled()
            && m_codigo->currentText().trimmed().isEmpty()) {
            zv::mensagens().informa(QStringLiteral("Código do Produto não Cadastrado!"));
            m_codigo->setFocus();
        }
        // The event goes on in either case, so the box still does its own focus-out handling after
        // the message.
        return false;
    }

private:
    QComboBox* m_codigo;
};

} // namespace

// The order matters: montaDados and montaImpressao create the widgets that concluiCriacao fills
// and locks. Because concluiCriacao is called from this body and not from the base's constructor,
// its virtual calls reach the overrides of this class, which use those widgets.
TFrmCdChamados::TFrmCdChamados(QWidget* parent)
    : TFrmCadastroChamados(variantePadrao(), opcoesListaPadrao(), {}, parent)
{
    setObjectName(QStringLiteral("FrmCdChamados"));
    montaDados();
    montaImpressao();
    // The scheduled time's title in red.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this,
            [this] { ADOQryConsulta->setHeaderData(2, Qt::Horizontal, QColor(Qt::red), Qt::ForegroundRole); });
    concluiCriacao();
}

QSize TFrmCdChamados::sizeHint() const
{
    return {1000, 700};
}

void TFrmCdChamados::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    auto* g = new QGridLayout(d);
    // The shared fields are created first, since the labels, the layout and the tab order below
    // all point to them.
    criaCamposDados(d, {QStringLiteral("Corretiva"), QStringLiteral("Preventiva"), QStringLiteral("Garantia")});

    CBcdProduto = lista(d, "CBcdProduto", true);
    CBnmProduto = lista(d, "CBnmProduto", true);
    CBnmProduto->setMinimumWidth(260);
    EdtQtd = campoTexto(d, "EdtQtd");
    EdtQtd->setText(QStringLiteral("0,00"));
    ligaNumeroAColuna(EdtQtd, TipoNumero::Quantidade, QStringLiteral("IteChamado"), QStringLiteral("nrQtd"));
    CBTipoSaida = lista(d, "CBTipoSaida");
    CBTipoSaida->addItems({QStringLiteral("Consumo"), QStringLiteral("Venda")});
    CBTipoSaida->setCurrentIndex(-1);
    BTnIncluir = BotaoTela(d, "BTnIncluir", QStringLiteral("Incl&uir"));
    BTnExcluir = BotaoTela(d, "BTnExcluir", QStringLiteral("Excluir"));
    CheckBox1 = new QCheckBox(QStringLiteral("&Gera financeiro?"), d);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    EdtValorChamado = campoTexto(d, "EdtValorChamado");
    EdtValorChamado->setText(QStringLiteral("0,00"));
    // The call's charge, an amount as a priced line of the call keeps it.
    ligaNumeroAColuna(EdtValorChamado, TipoNumero::Valor, QStringLiteral("IteChamado"), QStringLiteral("vlUnitario"));

    // `l` is the running grid row: mostly a row of labels, then the row of their fields. A pair
    // inserted in the middle moves the rest down by itself.
    int l = 0;
    g->addWidget(RotuloCampo(d, "Label1", QStringLiteral("Nº Chamado"), EdtNChamado), l, 0);
    g->addWidget(RotuloCampo(d, "Label2", QStringLiteral("Data"), DTData), l, 1);
    g->addWidget(RotuloCampo(d, "Label3", QStringLiteral("Hora Marcada"), EdtHoraMarcada), l, 2);
    g->addWidget(RotuloCampo(d, "Label4", QStringLiteral("Tipo"), CBTipo), l, 3);
    g->addWidget(RotuloCampo(d, "Label5", QStringLiteral("Status"), CBStatus), l, 4);
    ++l;
    g->addWidget(EdtNChamado, l, 0);
    g->addWidget(DTData, l, 1);
    g->addWidget(EdtHoraMarcada, l, 2);
    g->addWidget(CBTipo, l, 3);
    g->addWidget(CBStatus, l, 4);
    ++l;
    g->addWidget(RotuloCampo(d, "Label6", QStringLiteral("Técnico"), CBTecnico), l, 0, 1, 2);
    g->addWidget(RotuloCampo(d, "Label7", QStringLiteral("Cliente"), CBCliente), l, 2, 1, 3);
    ++l;
    g->addWidget(CBTecnico, l, 0, 1, 2);
    g->addWidget(CBCliente, l, 2, 1, 3);
    g->addWidget(CBCodigoTec, l, 5);
    g->addWidget(CBCodigocli, l, 6);
    ++l;
    g->addWidget(RotuloCampo(d, "Label8", QStringLiteral("Solicitante"), EdtContato), l, 0, 1, 2);
    g->addWidget(RotuloCampo(d, "Label9", QStringLiteral("Tipo de contrato"), EdtTipoContrato), l, 2, 1, 2);
    ++l;
    g->addWidget(EdtContato, l, 0, 1, 2);
    g->addWidget(EdtTipoContrato, l, 2, 1, 2);
    g->addWidget(CheckBox1, l, 4);
    g->addWidget(EdtValorChamado, l, 5);
    ++l;
    g->addWidget(RotuloCampo(d, "Label10", QStringLiteral("Serviço Solicitado"), MMcausa), l, 0, 1, 3);
    g->addWidget(RotuloCampo(d, "Label11", QStringLiteral("Solução"), MMSolucao), l, 3, 1, 4);
    ++l;
    g->addWidget(MMcausa, l, 0, 1, 3);
    g->addWidget(MMSolucao, l, 3, 1, 4);
    ++l;
    g->addWidget(RotuloCampo(d, "Label12", QStringLiteral("Data Chegada"), EdtDataChegada), l, 0);
    g->addWidget(RotuloCampo(d, "Label13", QStringLiteral("Hora da Chegada"), EdtHoraChegada), l, 1);
    g->addWidget(RotuloCampo(d, "Label14", QStringLiteral("Data Saida"), EdtDataSaida), l, 2);
    g->addWidget(RotuloCampo(d, "Label15", QStringLiteral("Hora Saída"), EdtHoraSaida), l, 3);
    ++l;
    g->addWidget(EdtDataChegada, l, 0);
    g->addWidget(EdtHoraChegada, l, 1);
    g->addWidget(EdtDataSaida, l, 2);
    g->addWidget(EdtHoraSaida, l, 3);
    ++l;
    g->addWidget(RotuloCampo(d, "Label16", QStringLiteral("Materiais Utilizados"), SgItemChamado), l, 0, 1, 3);
    ++l;
    g->addWidget(RotuloCampo(d, "Label17", QStringLiteral("Produto"), CBcdProduto), l, 0);
    g->addWidget(RotuloCampo(d, "Label18", QStringLiteral("Quantidade"), EdtQtd), l, 3);
    g->addWidget(RotuloCampo(d, "Label19", QStringLiteral("Tipo de Saída"), CBTipoSaida), l, 4);
    ++l;
    g->addWidget(CBcdProduto, l, 0);
    g->addWidget(CBnmProduto, l, 1, 1, 2);
    g->addWidget(EdtQtd, l, 3);
    g->addWidget(CBTipoSaida, l, 4);
    g->addWidget(BTnIncluir, l, 5);
    g->addWidget(BTnExcluir, l, 6);
    ++l;
    g->addWidget(SgItemChamado, l, 0, 1, 7);
    g->setRowStretch(l, 1);
    MarcaRotulosObrigatorios(d);
    // The keyboard runs through the head, the texts, arrival and departure, then the material entry.
    const QList<QWidget*> ordem{DTData,         EdtHoraMarcada, CBTipo,        CBStatus,     CBTecnico,  CBCliente,
                                EdtContato,     CheckBox1,      EdtValorChamado, MMcausa,    MMSolucao,  EdtDataChegada,
                                EdtHoraChegada, EdtDataSaida,   EdtHoraSaida,  CBcdProduto,  CBnmProduto, EdtQtd,
                                CBTipoSaida,    BTnIncluir,     BTnExcluir,    SgItemChamado};
    // Each field is linked to the one before it, so a new field only needs its place in `ordem`.
    for (qsizetype i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem[i - 1], ordem[i]);

    // Joined both ways, picking a code shows its name and picking a name shows its code. This
    // relies on preencheListas filling both lists from the same rows.
    emPar(this, CBcdProduto, CBnmProduto);
    emPar(this, CBnmProduto, CBcdProduto);
    // A typed product code or name must be one of the list.
    const auto confereProduto = [this](QComboBox* caixa, const QString& aviso) {
        // An empty box passes, as when no material is being added; for the code box CodigoVazio
        // deals with leaving it empty by the keyboard.
        if (!caixa->isEnabled() || caixa->currentText().trimmed().isEmpty())
            return;
        // Of two products of one name, the one chosen stays.
        const int escolhida = entradaDoTexto(caixa);
        // findText is the fallback for when entradaDoTexto gives no entry; it takes the first one
        // with exactly this text, which could be the wrong one of two equal names.
        const int i = escolhida >= 0 ? escolhida : caixa->findText(caixa->currentText().trimmed());
        if (i < 0) {
            zv::mensagens().informa(aviso);
            caixa->setFocus();
            return;
        }
        // Choosing the entry here also moves the other box, through emPar.
        caixa->setCurrentIndex(i);
    };
    new CodigoVazio(CBcdProduto);
    connect(CBcdProduto->lineEdit(), &QLineEdit::editingFinished, this,
            [=, this] { confereProduto(CBcdProduto, QStringLiteral("Código do Produto não Cadastrado!")); });
    connect(CBnmProduto->lineEdit(), &QLineEdit::editingFinished, this,
            [=, this] { confereProduto(CBnmProduto, QStringLiteral("Descrição do Produto não cadastrado!")); });
    connect(BTnIncluir, &QPushButton::clicked, this, [this] { BTnIncluirClick(); });
    connect(BTnExcluir, &QPushButton::clicked, this, [this] { BTnExcluirClick(); });
    // Unticking puts the amount back to 0,00, so no forgotten value stays behind in the locked
    // box. This runs only when the tick changes; HabilitaCampos sets the lock in the other cases.
    connect(CheckBox1, &QCheckBox::toggled, this, [this](bool gera) {
        travaTexto(EdtValorChamado, !gera);
        if (!gera)
            EdtValorChamado->setText(QStringLiteral("0,00"));
    });
}

void TFrmCdChamados::montaImpressao()
{
    QWidget* p = TBSheetMdCdRelatorio;
    auto* g = new QGridLayout(p);
    // The captions follow OpcaoImpressao one by one, because ItemIndex() is compared with its
    // values.
    RGItems = new TGrupoOpcoes(QStringLiteral("RGItems"), QStringLiteral("Imprimir"),
                               {QStringLiteral("Chamados"), QStringLiteral("Cliente"), QStringLiteral("Técnico"),
                                QStringLiteral("Cliente / Técnico"), QStringLiteral("Tipo Cliente Visitados"),
                                QStringLiteral("Tipo Cliente não Visitados"), QStringLiteral("Todos")},
                               p, Qt::Vertical);
    RGItems->setItemIndex(ImpChamados);
    // The order is the one the `situacoes` table in BtnMdImprimirClick is read by.
    RGSituacao = new TGrupoOpcoes(QStringLiteral("RGSituacao"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Fechados")}, p);
    RGSituacao->setItemIndex(0);
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTInicial = CampoDataTela(p, "DTInicial");
    DTInicial->setDate(hoje);
    DTFinal = CampoDataTela(p, "DTFinal");
    DTFinal->setDate(hoje);
    // Read-only because the number is copied from EdtNChamado, on a page change and when the
    // option "Chamados" is chosen.
    Edtcons1 = campoTexto(p, "Edtcons1");
    Edtcons1->setReadOnly(true);
    CBconsulta = lista(p, "CBconsulta", true);
    CBconsulta->setMinimumWidth(260);
    CBCodigo = lista(p, "CBCodigo");
    // The code boxes here are not for choosing: they follow the names, and their current entry is
    // what the report filter takes as the code.
    CBCodigo->setEnabled(false);
    CBFuncionario = lista(p, "CBFuncionario", true);
    CBFuncionario->setMinimumWidth(260);
    CBcdFuncionario = lista(p, "CBcdFuncionario");
    CBcdFuncionario->setEnabled(false);
    CheckListBox1 = new QListWidget(p);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setSortingEnabled(true);

    g->addWidget(RGItems, 0, 0, 6, 1);
    g->addWidget(RotuloCampo(p, "Label22", QStringLiteral("Período"), DTInicial), 0, 1);
    g->addLayout(linhaPeriodo(p, DTInicial, DTFinal), 1, 1);
    g->addWidget(RGSituacao, 0, 2, 2, 1);
    g->addWidget(RotuloCampo(p, "Label23", QStringLiteral("Nº Chamado"), Edtcons1), 2, 1);
    g->addWidget(Edtcons1, 3, 1);
    g->addWidget(RotuloCampo(p, "Label24", QStringLiteral("Cliente"), CBconsulta), 4, 1);
    g->addLayout(linhaNomeCodigo(CBconsulta, CBCodigo), 5, 1, 1, 2);
    g->addWidget(RotuloCampo(p, "Label25", QStringLiteral("Técnico"), CBFuncionario), 6, 1);
    g->addLayout(linhaNomeCodigo(CBFuncionario, CBcdFuncionario), 7, 1, 1, 2);
    g->addWidget(RotuloCampo(p, "Label26", QStringLiteral("Tipos de cliente"), CheckListBox1), 8, 1);
    g->addWidget(CheckListBox1, 9, 1, 1, 2);
    g->setRowStretch(9, 1);
    g->setColumnStretch(3, 1);

    connect(RGItems, &TGrupoOpcoes::clicado, this, [this] { RGItemsClick(); });
    // Unlike emPar, this does not pass -1 on. Whoever undoes the choice has to clear the code as
    // well: RGItemsClick sets both boxes to -1, and esqueceNomeAoDigitar covers a name typed over
    // the choice.
    connect(CBconsulta, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CBCodigo->setCurrentIndex(i);
    });
    connect(CBFuncionario, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (i >= 0)
            CBcdFuncionario->setCurrentIndex(i);
    });
    esqueceNomeAoDigitar(CBconsulta, CBCodigo);
    esqueceNomeAoDigitar(CBFuncionario, CBcdFuncionario);
    // The first entry ticks or unticks every other one.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->text() != MarcaTodosTipos)
            return;
        // The ticks set in the loop would raise itemChanged as well; blocked, they do not come
        // back into this handler. The loop also passes over the entry itself, which already has
        // that state.
        const QSignalBlocker b(CheckListBox1);
        for (int i = 0; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(item->checkState());
    });
}

void TFrmCdChamados::preencheListas()
{
    TFrmCadastroChamados::preencheListas();
    // enche silences the code list only while clearing it. Without this blocker the codes being
    // added could move CBnmProduto through emPar while both lists are half filled.
    const QSignalBlocker a(CBcdProduto);
    enche(CBnmProduto, CBcdProduto, produtos(db()));
}

void TFrmCdChamados::FormActivate()
{
    // On the data and print pages activation changes nothing, so a call being typed keeps its
    // fields and its focus.
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCadastroConsulta)
        return;
    BtnBaixa->setEnabled(false);
    // Coming back to the register lists again (the filter text becomes one blank): the calls other
    // screens and stations saved meanwhile show.
    if (edtConsulta->text() == QLatin1String(" "))
        AtualizaConsulta();
    else
        edtConsulta->setText(QStringLiteral(" "));
    edtConsulta->setFocus();
}

// Rebuilds the materials from the grid, where changes not yet saved are kept. Rows without a code
// are skipped. The product name is not filled in, so a caller that shows the rows again has to put
// the names back, as BTnIncluirClick does.
QList<TItemChamado> TFrmCdChamados::itensDaGrade() const
{
    QList<TItemChamado> r;
    for (int l = 0; l < SgItemChamado->rowCount(); ++l) {
        const QTableWidgetItem* codigo = SgItemChamado->item(l, ColCodigo);
        if (!codigo || codigo->text().trimmed().isEmpty())
            continue;
        TItemChamado i;
        i.cdProduto = codigo->text().toInt();
        // Quantity and unit value come from the numbers kept under Qt::UserRole, so the way the
        // cells are formatted has no effect on the values saved.
        i.nrQtd = SgItemChamado->item(l, ColQtd)->data(Qt::UserRole).toDouble();
        i.vlUnitario = zv::Currency::deVariant(SgItemChamado->item(l, ColValor)->data(Qt::UserRole));
        i.dsTipo = letraSaida(SgItemChamado->item(l, ColSaida)->text());
        r << i;
    }
    return r;
}

void TFrmCdChamados::CarregaCampos()
{
    // With no current row, or a row without a number, the fields stay as they are; the same
    // happens below when the database no longer has the call.
    if (!temRegistroAtual() || valorAtual(QStringLiteral("Número")).isNull())
        return;
    const int numero = valorAtual(QStringLiteral("Número")).toInt();
    const auto c = TDAOChamado::carrega(db(), numero);
    if (!c)
        return;
    // Kind and customer are left out by mostraChamadoNaTela and follow one by one.
    mostraChamadoNaTela(camposDados(), *c);
    // A kind other than "C" or "G" shows as preventive.
    CBTipo->setCurrentText(c->dsTipo == QLatin1String("C") || c->dsTipo == QLatin1String("G") ? legendaTipo(c->dsTipo)
                                                                                            : QStringLiteral("Preventiva"));
    CBCodigoTec->setCurrentIndex(CBTecnico->currentIndex());
    {
        // The code and the customer type follow below, read once.
        const QSignalBlocker b(CBCliente);
        CBCliente->setCurrentIndex(CBCliente->findData(c->cdPessoa));
    }
    // The two lists run in parallel, so the customer's index is also that of his code; a customer
    // not in the list gives -1 and leaves both without a choice.
    CBCodigocli->setCurrentIndex(CBCliente->currentIndex());
    EdtTipoContrato->setText(tipoContrato(db(), c->cdPessoa));
    mostraItens(c->itens);
    // Comes after the fields and the grid are set, because chamadoDaTela reads the screen. The
    // model gets the stored call and the shown one side by side, and they can differ: a kind shown
    // as preventive for want of a better entry is read back as preventive.
    m_modelo.carregou(*c, chamadoDaTela());
    // Settling needs a loaded call, no edit in progress and the data page in front.
    BtnBaixa->setEnabled(!editando() && PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados);
}

void TFrmCdChamados::LimpaCampos()
{
    TFrmCadastroChamados::LimpaCampos();
    SgItemChamado->setRowCount(0);
    EdtQtd->setText(QStringLiteral("0,00"));
    EdtValorChamado->setText(QStringLiteral("0,00"));
}

// The base locks or opens its fields first, so the lines below have the last word. With `habilita`
// true a new call still keeps the materials closed, while a change or a settle opens them; with
// false they close whatever the Status.
void TFrmCdChamados::HabilitaCampos(bool habilita)
{
    TFrmCadastroChamados::HabilitaCampos(habilita);
    // The materials belong to a change or a settle.
    const bool mudaOuBaixa = habilita && (Status == Alterar || Status == Baixa);
    for (QWidget* w : {static_cast<QWidget*>(CBcdProduto), static_cast<QWidget*>(CBnmProduto), static_cast<QWidget*>(EdtQtd),
                       static_cast<QWidget*>(CBTipoSaida), static_cast<QWidget*>(BTnIncluir), static_cast<QWidget*>(BTnExcluir)})
        w->setEnabled(mudaOuBaixa);
    if (EdtQtd->isEnabled())
        travaTexto(EdtQtd, false);
    // Stays usable on a locked page too, because imprime reads it for the sheet of a call that is
    // only being viewed. The amount follows the tick, not `habilita`.
    CheckBox1->setEnabled(true);
    travaTexto(EdtValorChamado, !CheckBox1->isChecked());
}

void TFrmCdChamados::iniciaBaixa()
{
    // An empty grid has no cell to make current, so the cursor is placed only when there is a
    // material.
    if (SgItemChamado->rowCount() > 0)
        SgItemChamado->setCurrentCell(0, 0);
}

void TFrmCdChamados::BtnMdCancelarClick()
{
    // The base cancels the call itself. What sits in the material entry boxes is not part of the
    // call until "Incluir" puts it in the grid, so it is emptied here.
    TFrmCadastroChamados::BtnMdCancelarClick();
    CBcdProduto->setCurrentIndex(-1);
    CBnmProduto->setCurrentIndex(-1);
    EdtQtd->setText(QStringLiteral("0,00"));
    CBTipoSaida->setCurrentIndex(-1);
}

bool TFrmCdChamados::confereHora(QLineEdit* campo)
{
    // The namespace has to be written out: a plain confereHora names this method here and would
    // call itself without end.
    return zv::chamadostecnicos::confereHora(campo);
}

bool TFrmCdChamados::confereData(QLineEdit* campo)
{
    // Qualified for the same reason as in confereHora.
    return zv::chamadostecnicos::confereData(campo);
}

// Stops at the first field that fails, so the user gets one message and the focus lands on that
// field. A new call skips arrival and departure, which are not open yet, and is the one case in
// which the base's checks run; a change or a settle passes once its dates and times read. The time
// checks also rewrite the fields: an empty one becomes "00:00:00".
bool TFrmCdChamados::ValidaCampos()
{
    if (Status != Novo && (!confereData(EdtDataSaida) || !confereData(EdtDataChegada)))
        return false;
    if (!confereHora(EdtHoraMarcada))
        return false;
    if (Status != Novo && (!confereHora(EdtHoraChegada) || !confereHora(EdtHoraSaida)))
        return false;
    return Status != Novo || TFrmCadastroChamados::ValidaCampos();
}

TLinhaChamado TFrmCdChamados::chamadoDaTela() const
{
    // leChamadoDaTela reads no materials, so the grid's rows are added here. Its zv::Erro for an
    // unreadable time or date is not caught and passes through CarregaCampos and Salva to their
    // callers.
    TLinhaChamado c = leChamadoDaTela(camposDados());
    c.itens = itensDaGrade();
    return c;
}

// The answer has three cases: an invalid QVariant when the model stopped the save, with the screen
// left as it was; the call's number when there is one; and 0 when the model returns no number
// above zero. The first and the last are different values to the caller, so they must not be
// merged.
QVariant TFrmCdChamados::Salva()
{
    const Resultado r = m_modelo.salva(chamadoDaTela(), CBTecnico->currentText(), db());
    if (r.desfecho == Resultado::Parado)
        return {};
    // After a save or a failed one the register browses the list again, on the call.
    EdtNChamado->setText(QString::number(r.cdChamado));
    // The model decides whether this save is followed by a sheet; imprime then asks for its size.
    if (r.imprimir)
        imprime(r.cdChamado);
    return r.cdChamado > 0 ? QVariant(r.cdChamado) : QVariant(0);
}

void TFrmCdChamados::PgCtrolMdCadastroChange()
{
    TFrmCadastroChamados::PgCtrolMdCadastroChange();
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    // Copied at each page change, so the print page shows the call last held by the data page.
    Edtcons1->setText(EdtNChamado->text());
    if (pagina == TBSheetMdCadastroConsulta) {
        BtnMdImprimir->setEnabled(false);
    } else if (pagina == TBSheetMdCadastroDados) {
        BtnMdImprimir->setEnabled(!editando());
    } else {
        // Only printing is left on the print page.
        for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdSalvar, BtnMdCancelar, BtnMdPrimeiro, BtnMdAnterior,
                               BtnMdProximo, BtnMdUltimo, BtnBaixa})
            b->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
        Edtcons1->setEnabled(false);
        // Filled again at each visit, so customers and technicians registered meanwhile can be
        // chosen. The refill also undoes the choice made before.
        enche(CBconsulta, CBCodigo, clientes(db()));
        enche(CBFuncionario, CBcdFuncionario,
              zv::db::nomesCodigos(db(), QStringLiteral("SELECT nmPessoa, cdPessoa FROM Pessoa WHERE ser = 'U' ORDER BY zv_ordem(nmPessoa), cdPessoa")));
        // RGItemsClick opens again what the option needs, but it returns at once for ImpTodos;
        // with that option these two lines are what keeps both lists closed.
        CBconsulta->setEnabled(false);
        CBFuncionario->setEnabled(false);
        // Then the boxes of the option still chosen, as choosing it sets them: the option shown and
        // the filters it opens agree.
        RGItemsClick();
    }
}

void TFrmCdChamados::preencheTipos()
{
    const QSignalBlocker b(CheckListBox1);
    // Rebuilding the list drops its ticks, so choosing a customer-type option starts with nothing
    // ticked.
    CheckListBox1->clear();
    const auto tipos = zv::db::nomesCodigos(db(), QStringLiteral("SELECT nmTipo, cdCodigo FROM TpCliente ORDER BY zv_ordem(nmTipo), cdCodigo"));
    // Each type's line carries its code: of two types of one name, the one ticked is listed.
    QList<std::pair<QString, int>> linhas{{MarcaTodosTipos, 0}};
    linhas.append(tipos);
    // The whole-list entry goes through the same steps as the types; only its code 0 sets it apart
    // from them.
    for (const auto& [nome, codigo] : linhas) {
        auto* item = TItemNaOrdem::comCodigo(nome, codigo);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(Qt::Unchecked);
        CheckListBox1->addItem(item);
    }
}

void TFrmCdChamados::RGItemsClick()
{
    const int opcao = RGItems->ItemIndex();
    if (opcao == ImpTodos)
        return;
    // ImpClienteTecnico counts for both, so it opens the customer and the technician lists
    // together.
    const bool cliente = opcao == ImpCliente || opcao == ImpClienteTecnico;
    const bool tecnico = opcao == ImpTecnico || opcao == ImpClienteTecnico;
    const bool tipos = opcao == ImpTipoVisitados || opcao == ImpTipoNaoVisitados;
    Edtcons1->setEnabled(opcao == ImpChamados);
    if (opcao != ImpChamados)
        Edtcons1->clear();
    else
        Edtcons1->setText(EdtNChamado->text());
    CBconsulta->setEnabled(cliente);
    // A customer already chosen survives only a move to ImpCliente; the other options that get
    // this far start without one. Both boxes are cleared because their link does not pass on -1.
    if (!cliente || opcao == ImpClienteTecnico) {
        CBconsulta->setCurrentIndex(-1);
        CBCodigo->setCurrentIndex(-1);
    }
    CBFuncionario->setEnabled(tecnico);
    CBFuncionario->setCurrentIndex(-1);
    CBcdFuncionario->setCurrentIndex(-1);
    if (tipos)
        preencheTipos();
    else
        CheckListBox1->clear();
    RGSituacao->setEnabled(opcao != ImpTipoNaoVisitados);
    if (opcao == ImpTipoNaoVisitados)
        RGSituacao->setItemIndex(0);
}

void TFrmCdChamados::imprime(int cdChamado)
{
    FiltroFichaChamado f;
    f.cdChamado = cdChamado;
    f.geraFinanceiro = CheckBox1->isChecked();
    // Answering no still prints, on the full sheet: the question chooses the paper and is no way
    // to cancel.
    f.folha = zv::mensagens().pergunta(QStringLiteral("Imprimir em meia folha?")) ? FolhaChamado::Meia : FolhaChamado::Inteira;
    imprimeFichaChamado(this, db(), f);
}

// There are two paths. A call sheet goes straight to imprime with a number; the other options
// first collect customer, technician, types and period, then go to imprimeNaoVisitados or
// imprimeRelChamados. The early exits after the permission test enable the print button again, as
// the normal end does.
void TFrmCdChamados::BtnMdImprimirClick()
{
    if (!ModeloChamado::podeImprimir())
        return;
    const int opcao = RGItems->ItemIndex();
    // The call sheet is what the data page prints.
    if (PgCtrolMdCadastro->currentWidget() != TBSheetMdCdRelatorio || opcao == ImpChamados) {
        // The number comes from the field of the page in front; text that does not read as a
        // number, an empty one included, becomes 0.
        const int numero = PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio ? Edtcons1->text().toInt()
                                                                                        : EdtNChamado->text().toInt();
        imprime(numero);
        BtnMdImprimir->setEnabled(true);
        return;
    }
    // A list the option keeps closed passes, so only the open ones can stop the print. Without
    // this stop a typed name would go to the report as code 0, the same as no choice at all.
    if (recusaNomeDigitado(CBconsulta, QStringLiteral("Selecione um cliente da lista!"))
        || recusaNomeDigitado(CBFuncionario, QStringLiteral("Selecione um técnico da lista!"))) {
        BtnMdImprimir->setEnabled(true);
        return;
    }
    QStringList marcados;
    QList<int> tipos;
    for (int i = 0; i < CheckListBox1->count(); ++i) {
        const QListWidgetItem* item = CheckListBox1->item(i);
        // Ticking the whole-list entry ticks the types too; its own code 0 keeps it out of the
        // list passed to the report.
        if (codigoDoItem(item) > 0 && item->checkState() == Qt::Checked) {
            marcados << item->text();
            tipos << int(codigoDoItem(item));
        }
    }
    // The question of the call sheet's layout is asked for every option, as the users know it.
    zv::mensagens().pergunta(QStringLiteral("Imprimir em meia folha?"));
    const PeriodoChamados periodo{DTInicial->date(), DTFinal->date()};
    if (opcao == ImpTipoNaoVisitados) {
        imprimeNaoVisitados(this, db(), {periodo, tipos});
    } else {
        FiltroRelChamados f;
        // Read by OpcaoImpressao, so there must be one entry for each value: ImpClienteTecnico is
        // 3 and gives ClienteTecnico. Entry 5 only holds its place, since ImpTipoNaoVisitados took
        // the branch above; entry 6 serves ImpTodos.
        const OpcaoRelChamados opcoes[] = {OpcaoRelChamados::Todos, OpcaoRelChamados::Cliente, OpcaoRelChamados::Tecnico,
                                           OpcaoRelChamados::ClienteTecnico, OpcaoRelChamados::TipoClienteVisitados,
                                           OpcaoRelChamados::Todos, OpcaoRelChamados::Todos};
        f.opcao = opcoes[opcao];
        f.periodo = periodo;
        const SituacaoRelatorio situacoes[] = {SituacaoRelatorio::Todos, SituacaoRelatorio::Abertos, SituacaoRelatorio::Fechados};
        f.situacao = situacoes[qBound(0, RGSituacao->ItemIndex(), 2)];
        // The code is taken from the code box and the name from the name list, so the two must be
        // on the same entry; 0 stands for no customer.
        f.cdCliente = CBCodigo->currentIndex() >= 0 ? CBCodigo->currentData().toInt() : 0;
        f.nmCliente = nomeEscolhido(CBconsulta);
        f.cdTecnico = CBcdFuncionario->currentIndex() >= 0 ? CBcdFuncionario->currentData().toInt() : 0;
        f.nmTecnico = nomeEscolhido(CBFuncionario);
        f.tiposCliente = tipos;
        // With nothing ticked, value(0) gives an empty text where a plain index would be out of
        // range.
        f.primeiroTipo = marcados.value(0);
        imprimeRelChamados(this, db(), f);
    }
    BtnMdImprimir->setEnabled(true);
}

void TFrmCdChamados::BTnIncluirClick()
{
    // Returns nothing, so `return falta(campo)` both warns and leaves the method.
    const auto falta = [](QWidget* campo) {
        zv::mensagens().informa(QStringLiteral("Preencha o campo obrigatório!"));
        campo->setFocus();
    };
    if (CBcdProduto->currentIndex() < 0 || CBcdProduto->currentText().trimmed().isEmpty())
        return falta(CBcdProduto);
    if (EdtQtd->text().trimmed().isEmpty())
        return falta(EdtQtd);
    // A quantity that is not a number is refused naming the field.
    if (!ConfereValorCampo(EdtQtd))
        return;
    // Read only after the blank test and ConfereValorCampo have let the text through, because
    // `*qtd` below needs a number to be there.
    const std::optional<double> qtd = numeroDoCampo(EdtQtd);
    if (CBTipoSaida->currentIndex() < 0)
        return falta(CBTipoSaida);
    const int produto = CBcdProduto->currentData().toInt();
    const auto limpa = [this] {
        CBcdProduto->setCurrentIndex(-1);
        CBnmProduto->setCurrentIndex(-1);
        EdtQtd->setText(QStringLiteral("0,00"));
        CBTipoSaida->setCurrentIndex(-1);
    };
    // The grid keeps one row for a product. A second entry is dropped and the existing row stays
    // unchanged, so a new quantity means removing the row and including the product again.
    for (const TItemChamado& i : itensDaGrade())
        if (i.cdProduto == produto) {
            zv::mensagens().informa(QStringLiteral("Produto já digitado!"));
            limpa();
            return;
        }
    TItemChamado novo;
    novo.cdProduto = produto;
    novo.nmProduto = CBnmProduto->currentText();
    novo.nrQtd = *qtd;
    // The unit price is looked up for the product at this moment; the user does not type it.
    novo.vlUnitario = precoProduto(db(), produto);
    novo.dsTipo = letraSaida(CBTipoSaida->currentText());
    // mostraItens rewrites the whole grid, so the rows already there are read back first and the
    // new one goes at the end.
    QList<TItemChamado> itens = itensDaGrade();
    // The names of the rows already in the grid stay as shown.
    QStringList nomes;
    // One name is taken for each row, an empty one when the cell is missing, so that name k
    // belongs to item k. This holds as long as each row has a code, since itensDaGrade skips those
    // without.
    for (int l = 0; l < SgItemChamado->rowCount(); ++l)
        nomes << (SgItemChamado->item(l, ColDescricao) ? SgItemChamado->item(l, ColDescricao)->text() : QString());
    for (int k = 0; k < itens.size(); ++k)
        itens[k].nmProduto = nomes.value(k);
    itens << novo;
    mostraItens(itens);
    // The new material is the last row: with three items it is row 2.
    SgItemChamado->setCurrentCell(int(itens.size()) - 1, 0);
    limpa();
    CBcdProduto->setFocus();
}

void TFrmCdChamados::BTnExcluirClick()
{
    // Only the grid changes: the save deletes the material, "Cancelar" brings it back.
    const int linha = SgItemChamado->currentRow();
    // With no current row currentRow() is -1 and the click does nothing.
    if (linha >= 0 && linha < SgItemChamado->rowCount())
        SgItemChamado->removeRow(linha);
}

bool TFrmCdChamados::eventFilter(QObject* alvo, QEvent* e)
{
    // Filled for each event, so it holds the widgets as they are at that moment. horasExigidas
    // stays empty: in this register a time left blank turns into 00:00:00 instead of being
    // refused.
    CamposVigiados campos;
    campos.horas = {EdtHoraMarcada, EdtHoraChegada, EdtHoraSaida};
    campos.dataChegada = EdtDataChegada;
    campos.dataSaida = EdtDataSaida;
    campos.memos = {MMcausa, MMSolucao};
    campos.linhasMemo = LinhasMemo;
    // True comes back only for a key past the memo's limit, which ends here. The other events,
    // those of the checked fields included, still reach the base's filter.
    if (vigiaCampo(campos, alvo, e))
        return true;
    return TFrmCadastroChamados::eventFilter(alvo, e);
}

#include "moc_CdChamados.cpp"
