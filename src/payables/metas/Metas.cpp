/*
 * Runs the screen that lists, shows, adds, changes and deletes the sellers' sales goals, on top of
 * the hooks of TFrmMdCadastro. Choosing a seller or an item writes its code to a line edit, and
 * choosing a period writes its dates to labels; sales queries and saving read those widgets back,
 * so they are working state and must be filled before anything is calculated. The constructor
 * builds and connects the pages, then FormCreate fills the lists and runs the first query. For an
 * existing goal, preencheCampos fills the data page and keeps a copy in m_copia, which Salva hands
 * to alteraMeta with the page's present values. For a new one, Salva builds a goal per chosen
 * seller and passes them together to incluiMetas.
 */
#include "payables/metas/Metas.h"
#include "platform/core/NumeroDigitado.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "payables/metas/RelMeta.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QComboBox>
#include <algorithm>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QStyleOptionViewItem>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using namespace zv::pagar;

namespace {

const QString& todos()
{
    static const QString s = QStringLiteral("<<Todos>>");
    return s;
}

// An invalid date becomes an empty text, which periodoDosRotulos reads back as an invalid date.
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// List columns (see consultaMetas).
enum ColunaMeta { ColCod, ColFuncionario, ColItem, ColValor, ColInicio, ColFim, ColVisiveis };

} // namespace

TFrmMetas::TFrmMetas(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmMetas"));
    setWindowTitle(QStringLiteral("Metas dos Vendedores"));
    definePermissao(QStringLiteral("50"));
    defineCampoChave(QStringLiteral("Cod"));
    // The titles follow the order of ColunaMeta.
    defineTitulos({QStringLiteral("Cod"), QStringLiteral("Funcionário"), QStringLiteral("Item"), QStringLiteral("Valor Meta"),
                   QStringLiteral("Início"), QStringLiteral("Fim")});
    // The pages come before liga, which connects their widgets through the member pointers.
    montaTela();
    liga();
}

// Defined here and not in the header because destroying the unique_ptr vectors needs the complete
// report types, which the header only forward declares.
TFrmMetas::~TFrmMetas() = default;

QSize TFrmMetas::sizeHint() const { return {1040, 660}; }

// Null until something is printed. The vector keeps ownership, so the caller must not delete the
// result.
TFrmRelMeta* TFrmMetas::ultimaLista() const { return m_listas.empty() ? nullptr : m_listas.back().get(); }
TFormRelMetaGraf* TFrmMetas::ultimaFolha() const { return m_folhas.empty() ? nullptr : m_folhas.back().get(); }

void TFrmMetas::montaTela()
{
    // The banner above the pages and the button column.
    auto* banner = RotuloTela(QStringLiteral("Metas de Venda dos Vendedores"), this, true);
    banner->setObjectName(QStringLiteral("LblBanner"));
    banner->setAlignment(Qt::AlignCenter);
    QFont f = banner->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    banner->setFont(f);
    // The base's items move into a new row, and the emptied outer layout turns vertical to take
    // the banner above that row. Taking index 0 until none is left keeps their order.
    if (auto* tela = qobject_cast<QBoxLayout*>(layout())) {
        auto* corpo = new QHBoxLayout;
        while (tela->count() > 0)
            corpo->addItem(tela->takeAt(0));
        corpo->setStretch(0, 1);
        tela->setDirection(QBoxLayout::TopToBottom);
        tela->addWidget(banner);
        tela->addLayout(corpo, 1);
    }
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroConsulta), QStringLiteral("Consulta em Lista"));
    montaLista();
    montaDados();
    montaImpressao();
}

void TFrmMetas::liga()
{
    // currentIndexChanged also fires when code changes the selection, not only the user. That is
    // why the methods that refill these combos hold a QSignalBlocker where the handler must not
    // run.
    const auto aoEscolher = [this](QComboBox* c, void (TFrmMetas::*h)()) {
        connect(c, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    const auto aoClicar = [this](TGrupoOpcoes* g, void (TFrmMetas::*h)()) {
        connect(g, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this, h] { (this->*h)(); }));
    };
    aoEscolher(CBXFuncionario, &TFrmMetas::CBXFuncionarioChange);
    aoEscolher(CBXFuncionario2, &TFrmMetas::CBXFuncionario2Change);
    aoEscolher(CBXProduto, &TFrmMetas::CBXProdutoChange);
    aoEscolher(CBXFuncionario3, &TFrmMetas::CBXFuncionario3Change);
    aoEscolher(CBXProduto3, &TFrmMetas::CBXProduto3Change);
    aoClicar(RGOpcoes, &TFrmMetas::atualizaCOnsulta);
    aoClicar(RGOpcao, &TFrmMetas::RGOpcaoClick);
    aoClicar(RgPeriodoMeta, &TFrmMetas::RgPeriodoMetaClick);
    aoClicar(RadioGroupFiltro, &TFrmMetas::RadioGroupFiltroClick);
    for (QDateEdit* d : {DtPesquisa1, DtPesquisa2, DTFIltro1, DTFIltro2})
        connect(d, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { atualizaCOnsulta(); }));
    // The goal's exit runs when the focus leaves it, after its number check took the text.
    zv::aoSairDoCampo(Edit1, [this] { zv::protege(this, [this] { Edit1Exit(); }); });
    // Every listing gets the same visible columns.
    connect(ADOQryConsulta, &QAbstractItemModel::modelReset, this, [this] {
        // With 10 columns, 0 and 6 to 9 are hidden. It runs at each model reset because a new
        // listing may bring other columns.
        for (int c = 0; c < ADOQryConsulta->columnCount(); ++c)
            DBGrid->setColumnHidden(c, c == ColCod || c >= ColVisiveis);
    });
}

void TFrmMetas::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    montaComboFuncionario();
    // The range covers 30 days to each side of today: on 15/03/2025 it goes from 13/02/2025 to
    // 14/04/2025. Signals are blocked while the dates are set, so the list is not queried once per
    // date; the single call to atualizaCOnsulta below does it.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    for (QDateEdit* d : {DtPesquisa1, DTFIltro1}) {
        const QSignalBlocker b(d);
        d->setDate(hoje.addDays(-30));
    }
    for (QDateEdit* d : {DtPesquisa2, DTFIltro2}) {
        const QSignalBlocker b(d);
        d->setDate(hoje.addDays(30));
    }
    limparCampos();
    desativaCampos();
    atualizaCOnsulta();
    CBXFuncionario->setFocus();
}

// --- Lists ---

void TFrmMetas::montaComboFuncionario()
{
    m_vendedores = vendedoresMeta(db());
    // The list page keeps its seller: the list stays filtered by the seller it shows.
    const QString listado = CBXFuncionario->currentIndex() >= 0 ? CBXFuncionario->currentText() : QString();
    // Read before the loop, since clear() drops the choice.
    const std::optional<int> codigoListado = codigoEscolhido(CBXFuncionario);
    for (QComboBox* c : {CBXFuncionario, CBXFuncionario2, CBXFuncionario3}) {
        const QSignalBlocker b(c);
        c->clear();
        for (const ItemMeta& v : m_vendedores)
            c->addItem(v.nome, v.codigo);
        c->addItem(todos());
        // Qt selects the first entry added to an empty combo by itself; this undoes it, so that no
        // seller looks chosen.
        c->setCurrentIndex(-1);
    }
    if (codigoListado)
        escolheCodigo(CBXFuncionario, *codigoListado, listado);
    else if (listado == todos())
        CBXFuncionario->setCurrentIndex(CBXFuncionario->count() - 1);
}

std::optional<int> TFrmMetas::codigoEscolhido(const QComboBox* lista)
{
    const QVariant v = lista->currentIndex() >= 0 ? lista->currentData() : QVariant();
    return v.isValid() ? std::optional<int>(v.toInt()) : std::nullopt;
}

bool TFrmMetas::todosEscolhido(const QComboBox* lista)
{
    return lista->currentIndex() >= 0 && !lista->currentData().isValid() && lista->currentText() == todos();
}

void TFrmMetas::escolheCodigo(QComboBox* lista, int codigo, const QString& nome)
{
    const QSignalBlocker b(lista);
    int i = lista->findData(codigo);
    if (i < 0) {
        // Listed before "<<Todos>>" when the list has it.
        i = lista->count() > 0 && lista->itemText(lista->count() - 1) == todos() ? lista->count() - 1 : lista->count();
        lista->insertItem(i, nome, codigo);
    }
    lista->setCurrentIndex(i);
}

// None for an empty or non-numeric text. Callers take that as no filter, as a missing choice or as
// code 0, according to their need.
std::optional<int> TFrmMetas::codigo(const QLineEdit* campo) const
{
    bool ok = false;
    const int v = campo->text().trimmed().toInt(&ok);
    return ok ? std::optional<int>(v) : std::nullopt;
}

// No choice (-1) counts as Grupo, the same as index 0.
TipoMeta TFrmMetas::tipo() const
{
    const int i = RGOpcao->ItemIndex();
    return i == 1 ? TipoMeta::Fabricante : i == 2 ? TipoMeta::Geral : TipoMeta::Grupo;
}

// Index 0, 1 or 2 gives 1, 3 or 6 months; no choice gives 1.
int TFrmMetas::meses() const
{
    const int i = RgPeriodoMeta->ItemIndex();
    return i == 1 ? 3 : i == 2 ? 6 : 1;
}

// --- List page ---

void TFrmMetas::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // The base's search field and text play no part here: this page filters by its own seller,
    // dates and kind.
    Q_UNUSED(campoFiltro);
    Q_UNUSED(texto);
    FiltroListaMetas f;
    if (CBXFuncionario->currentText() != todos())
        f.vendedor = codigo(EdtCdFuncinario);
    f.de = DtPesquisa1->date();
    f.ate = DtPesquisa2->date();
    // No choice (-1) is passed on as 0.
    f.tipo = std::max(0, RGOpcoes->ItemIndex());
    consultaMetas(f).preparaEm(consulta);
}

void TFrmMetas::atualizaCOnsulta() { AtualizaConsulta(); }

void TFrmMetas::CBXFuncionarioChange()
{
    const std::optional<int> c = codigoEscolhido(CBXFuncionario);
    // The box is written before listing because MontaConsulta reads the seller from it.
    EdtCdFuncinario->setText(c ? QString::number(*c) : QString());
    atualizaCOnsulta();
}

void TFrmMetas::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base goes first so that the texts set below for value and dates are the ones that
    // remain.
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    const QVariant v = indice.data();
    if (indice.column() == ColValor) {
        // A null value stays blank, so it is not mistaken for a goal of zero.
        opcao.text = v.isNull() ? QString() : QStringLiteral("R$ ") + zv::Currency::deVariant(v).formata(2, true);
        opcao.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
    else if (indice.column() == ColInicio || indice.column() == ColFim)
        opcao.text = dataTexto(zv::db::momentoDe(v).date());
}

void TFrmMetas::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    // Only when the page itself took the focus: a field the user clicked keeps it.
    if (CBXFuncionario->isVisible() && focusWidget() == TBSheetMdCadastroConsulta)
        CBXFuncionario->setFocus();
}

void TFrmMetas::DBGrid1DblClick()
{
    // A double click with no current goal, as on an empty list, does nothing.
    if (temRegistroAtual())
        TFrmMdCadastro::DBGrid1DblClick();
}

void TFrmMetas::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        CBXFuncionario->setFocus();
    } else if (pagina == TBSheetMdCadastroDados) {
        // New and Change bring the page forward themselves.
        if (editando())
            return;
        // Reached only outside an edit. The status is reset before the base handles the page
        // change.
        Status = Padrao;
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        BtnMdImprimir->setEnabled(true);
    } else {
        // Going to the print page abandons an edit in progress: nothing is saved, and the fields
        // are locked again.
        if (editando()) {
            Status = Padrao;
            desativaCampos();
        }
        TrataBotoesPadrao(this, Alterar);
        // These three come after TrataBotoesPadrao so that their states prevail over the ones it
        // sets for Alterar.
        BtnMdSalvar->setEnabled(false);
        BtnMdCancelar->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
        montaComboFuncionario();
        TBSheetMdCdRelatorioShow();
    }
}

// --- Data page ---

void TFrmMetas::CarregaCampos()
{
    // Filling the page reads the lists and the sales from the database, so a move through the
    // goals on another page does not trigger it.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroDados)
        preencheCampos();
}

void TFrmMetas::LimpaCampos() { limparCampos(); }

void TFrmMetas::HabilitaCampos(bool habilita)
{
    if (habilita)
        ativaCampos();
    else
        desativaCampos();
}

// Empties the data page but leaves RGOpcao and RgPeriodoMeta as they are; NovoRegistro resets the
// period, and the kind last used carries over to the next goal.
void TFrmMetas::limparCampos()
{
    // With signals on, each reset would run its change handler, which queries sales for a page
    // only half cleared.
    for (QComboBox* c : {CBXFuncionario2, CBXProduto}) {
        const QSignalBlocker b(c);
        c->setCurrentIndex(-1);
    }
    EdtCdFuncinario2->clear();
    EdtCdProduto->clear();
    Edit1->setText(QStringLiteral("0,00"));
    EdtVlMeta->clear();
    RBReal->setChecked(true);
    mostraPeriodo(LblDt1, LblDt2, mesAnterior(zv::db::Relogio::agoraEstacao().date()));
    LblValor->setText(zv::Currency().formata(3));
    LblValorMomento->setText(zv::Currency().formata(3));
    LblDtVenda1->clear();
    LblDtVenda2->clear();
    LblObs->hide();
}

// Enables the same widgets that desativaCampos disables; a field added to one list belongs in the
// other too.
void TFrmMetas::ativaCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CBXFuncionario2, RGOpcao, CBXProduto, RgPeriodoMeta, GbxValorMeta, RBReal,
                                                      RBPorcentagem, Edit1})
        w->setEnabled(true);
    Edit1->setReadOnly(false);
}

// Disabling Edit1 also stops Edit1Exit, which returns at once for a disabled field.
void TFrmMetas::desativaCampos()
{
    for (QWidget* w : std::initializer_list<QWidget*>{CBXFuncionario2, RGOpcao, CBXProduto, RgPeriodoMeta, GbxValorMeta, RBReal,
                                                      RBPorcentagem, Edit1})
        w->setEnabled(false);
}

void TFrmMetas::BtnMdNovoClick() { TFrmMdCadastro::BtnMdNovoClick(); }

void TFrmMetas::NovoRegistro()
{
    montaComboFuncionario();
    RgPeriodoMeta->setItemIndex(0);
    // The labels must hold the one-month period, matching index 0 above, before RGOpcaoClick runs,
    // because its sales query takes the dates from them.
    mostraPeriodo(LblDt1, LblDt2, periodoBase(zv::db::Relogio::agoraEstacao().date(), 1));
    RGOpcaoClick();
    CBXFuncionario2->setFocus();
}

void TFrmMetas::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // Enabling the fields also enables CBXProduto, but a goal for all products has no item to
    // choose. The status is checked because the base may not have entered the change.
    if (Status == Alterar && tipo() == TipoMeta::Geral)
        CBXProduto->setEnabled(false);
}

void TFrmMetas::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    desativaCampos();
}

void TFrmMetas::RGOpcaoClick()
{
    {
        // Blocked so that clear() does not start CBXProdutoChange and its query; the sales are
        // calculated once, at the end.
        const QSignalBlocker b(CBXProduto);
        CBXProduto->clear();
    }
    EdtCdProduto->clear();
    CBXProduto->setEnabled(false);
    const TipoMeta t = tipo();
    if (t != TipoMeta::Geral) {
        LblProduto->setText(t == TipoMeta::Grupo ? QStringLiteral("Grupo dos Produtos") : QStringLiteral("Fornecedores e Fabricantes"));
        const QSignalBlocker b(CBXProduto);
        for (const ItemMeta& i : t == TipoMeta::Grupo ? gruposMeta(db()) : fabricantesMeta(db()))
            CBXProduto->addItem(i.nome, i.codigo);
        CBXProduto->setCurrentIndex(-1);
        // The kind can also be set outside an edit, when the item must stay locked.
        CBXProduto->setEnabled(editando());
    }
    pegaVendasAnterior();
}

void TFrmMetas::CBXProdutoChange()
{
    const std::optional<int> c = codigoEscolhido(CBXProduto);
    // Written first, as pegaVendasAnterior takes the item from this box and not from the combo.
    EdtCdProduto->setText(c ? QString::number(*c) : QString());
    pegaVendasAnterior();
}

void TFrmMetas::CBXFuncionario2Change()
{
    const std::optional<int> c = codigoEscolhido(CBXFuncionario2);
    if (c) {
        EdtCdFuncinario2->setText(QString::number(*c));
        RgPeriodoMetaClick();
        return;
    }
    EdtCdFuncinario2->clear();
    pegaVendasAnterior();
}

void TFrmMetas::mostraPeriodo(QLabel* de, QLabel* ate, const PeriodoMeta& p)
{
    de->setText(dataTexto(p.inicio));
    ate->setText(dataTexto(p.fim));
}

// The labels are where the page keeps its periods. The format has to match dataTexto; an empty
// label gives an invalid date, which pegaVendasAnterior checks for.
PeriodoMeta TFrmMetas::periodoDosRotulos(QLabel* de, QLabel* ate) const
{
    return {QDate::fromString(de->text(), QStringLiteral("dd/MM/yyyy")), QDate::fromString(ate->text(), QStringLiteral("dd/MM/yyyy"))};
}

void TFrmMetas::RgPeriodoMetaClick()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // LblDt1 and LblDt2 hold the base period whose sales serve as reference; LblDtVenda1 and
    // LblDtVenda2 hold the goal's own period, the one metaDaTela reads.
    mostraPeriodo(LblDt1, LblDt2, periodoBase(hoje, meses()));
    mostraPeriodo(LblDtVenda1, LblDtVenda2, periodoMeta(hoje, meses()));
    pegaVendasAnterior();
}

void TFrmMetas::pegaVendasAnterior()
{
    FiltroVendasMeta f;
    f.vendedor = codigo(EdtCdFuncinario2);
    f.tipo = tipo();
    if (f.tipo != TipoMeta::Geral)
        f.item = codigo(EdtCdProduto);
    f.periodo = periodoDosRotulos(LblDt1, LblDt2);
    // Without two valid dates the sales show as zero and no query runs.
    const zv::Currency v = f.periodo.inicio.isValid() && f.periodo.fim.isValid() ? vendasMeta(db(), f) : zv::Currency();
    // This text is also the stored figure: vendasMostradas parses it back for the percentage and
    // for metaDaTela.
    LblValor->setText(v.formata(3));
}

void TFrmMetas::pegaVendasAtual()
{
    if (!temRegistroAtual())
        return;
    // The period comes from the listed goal, but seller, kind and item come from the page, so
    // preencheCampos fills those before calling this.
    const PeriodoMeta p{zv::db::momentoDe(valorAtual(QStringLiteral("dtInsercaoMeta"))).date(),
                        zv::db::momentoDe(valorAtual(QStringLiteral("dtFinalizacaoMeta"))).date()};
    mostraPeriodo(LblDtVenda1, LblDtVenda2, p);
    // Without a seller on the page nobody's sales count.
    const zv::Currency v = vendasDaMeta(db(), codigo(EdtCdFuncinario2).value_or(0), tipo(), codigo(EdtCdProduto), p);
    LblValorMomento->setText(v.formata(3));
}

zv::Currency TFrmMetas::valorDigitado() const { return valorDoCampo(Edit1); }

zv::Currency TFrmMetas::vendasMostradas() const
{
    // A label that does not hold a number counts as zero sales.
    const std::optional<double> v = zv::leNumeroTexto(LblValor->text());
    return v ? zv::Currency::paraQuatroCasas(*v) : zv::Currency();
}

void TFrmMetas::Edit1Exit()
{
    // A locked field is left as it is, so showing a goal never converts its value.
    if (Edit1->isReadOnly() || !Edit1->isEnabled())
        return;
    const QString texto = Edit1->text().trimmed();
    if (texto.isEmpty())
        return;
    // A text that is not an amount is refused naming the field, never read as 0.
    if (!ConfereValorCampo(Edit1))
        return;
    // An amount this field already converted from a percentage is not a percentage again.
    if (RBPorcentagem->isChecked() && !EdtVlMeta->text().isEmpty() && texto == EdtVlMeta->text())
        return;
    const zv::Currency v = valorDigitado();
    // A plain amount is only formatted. EdtVlMeta is cleared so that an earlier conversion cannot
    // be taken for the current text.
    if (!RBPorcentagem->isChecked()) {
        EdtVlMeta->clear();
        Edit1->setText(v.formata(2));
        return;
    }
    const zv::Currency base = vendasMostradas();
    // Without sales in the base period there is nothing to take a percentage of. EdtVlMeta gets 0,
    // which Salva and metaDaTela read while RBPorcentagem is checked, and the field keeps showing
    // the percentage typed.
    if (base <= zv::Currency()) {
        EdtVlMeta->setText(QStringLiteral("0"));
        Edit1->setText(v.formata(2));
        return;
    }
    const QString valor = valorPorPercentual(base, v.paraDouble()).formata(2);
    // Both fields get the same text. That equality is how the check above recognises a converted
    // amount when this runs again, as it does when Salva calls it after the focus has already
    // left.
    EdtVlMeta->setText(valor);
    Edit1->setText(valor);
}

// Fills the page from the list's current goal, or clears it when there is none. The order matters:
// codes and kind first, then periods, then the sales that depend on them, and the copy for later
// changes last.
void TFrmMetas::preencheCampos()
{
    if (!temRegistroAtual()) {
        limparCampos();
        return;
    }
    const QSqlRecord r = registroAtual();
    const QVariant cdGrupo = r.value(QStringLiteral("cdGrupo"));
    const QVariant cdFabricante = r.value(QStringLiteral("cdFabricante"));
    const QString item = r.value(QStringLiteral("Item")).toString();

    montaComboFuncionario();
    // The stored seller and item are shown (and kept by a change) even when they left the lists.
    escolheCodigo(CBXFuncionario2, r.value(QStringLiteral("cdFuncionario")).toInt(), r.value(QStringLiteral("Funcionario")).toString());
    EdtCdFuncinario2->setText(QString::number(r.value(QStringLiteral("cdFuncionario")).toInt()));

    // The kind is not read from a column of its own: a filled cdGrupo means a group, otherwise a
    // filled cdFabricante means a manufacturer, and with both null the goal covers all products.
    const TipoMeta t = !cdGrupo.isNull() ? TipoMeta::Grupo : !cdFabricante.isNull() ? TipoMeta::Fabricante : TipoMeta::Geral;
    // The cast needs the values of TipoMeta to follow the order of the options, the same one
    // tipo() reads back: Grupo 0, Fabricante 1, Geral 2.
    RGOpcao->setItemIndex(int(t));
    {
        // Without the block, filling the combo would run CBXProdutoChange, which rewrites the code
        // box and queries sales with data still incomplete.
        const QSignalBlocker b(CBXProduto);
        CBXProduto->clear();
        EdtCdProduto->clear();
        if (t == TipoMeta::Geral) {
            CBXProduto->setEnabled(false);
        } else {
            LblProduto->setText(t == TipoMeta::Grupo ? QStringLiteral("Grupo dos Produtos") : QStringLiteral("Fornecedores e Fabricantes"));
            const QList<ItemMeta> itens = t == TipoMeta::Grupo ? gruposMeta(db()) : fabricantesMeta(db());
            // At least 1, because a QProgressBar whose minimum and maximum are both 0 shows a busy
            // indicator.
            ProgressBar1->setMaximum(std::max<int>(1, int(itens.size())));
            for (const ItemMeta& i : itens) {
                CBXProduto->addItem(i.nome, i.codigo);
                ProgressBar1->setValue(ProgressBar1->value() + 1);
            }
            const QVariant codigoItem = t == TipoMeta::Grupo ? cdGrupo : cdFabricante;
            escolheCodigo(CBXProduto, codigoItem.toInt(), item);
            EdtCdProduto->setText(QString::number(codigoItem.toInt()));
            ProgressBar1->setValue(0);
        }
    }

    const int n = r.value(QStringLiteral("vlTotPeriodo")).toInt();
    // Any other number of months leaves the option as it was.
    if (n == 1 || n == 3 || n == 6)
        RgPeriodoMeta->setItemIndex(n == 1 ? 0 : n == 3 ? 1 : 2);
    // The stored value is an amount, even if it was typed as a percentage, so the page returns to
    // RBReal and drops the converted text.
    RBReal->setChecked(true);
    EdtVlMeta->clear();
    Edit1->setText(zv::Currency::deVariant(r.value(QStringLiteral("vlValor"))).formata(2));
    const QDate inicio = zv::db::momentoDe(r.value(QStringLiteral("dtInsercaoMeta"))).date();
    // A positive stored number of months sets the base period; otherwise the option on the page
    // does.
    mostraPeriodo(LblDt1, LblDt2, periodoBaseDaMeta(inicio, n > 0 ? n : meses()));
    // These are the sales recorded with the goal, not calculated again; only the sales of the
    // goal's own period are queried, just below.
    LblValor->setText(zv::Currency::deVariant(r.value(QStringLiteral("vlVenda"))).formata(3));
    pegaVendasAtual();

    const zv::Currency vendas = zv::Currency::paraQuatroCasas(zv::numeroDigitado(LblValorMomento->text(), QStringLiteral("Valor no momento")));
    // Equal counts as reached: sales of 500 against a goal of 500 show the goal as met.
    LblObs->setText(vendas >= valorDigitado() ? QStringLiteral(" META ATINGIDA!...") : QStringLiteral(" Meta não atingida até o momento! ..."));
    LblObs->show();
    // Taken once every field is filled. The page's side is read by metaDaTela, the same method
    // Salva uses later, so rounding and formatting on the page do not look like a change by the
    // user.
    m_copia = {colunasDaLinhaMeta(r), colunasMeta(metaDaTela())};
}

Meta TFrmMetas::metaDaTela() const
{
    const TipoMeta t = tipo();
    Meta m;
    // The code comes from the list's current row, which must still be the goal shown on the page.
    m.cdMeta = valorAtual(QStringLiteral("Cod")).toInt();
    m.cdFuncionario = codigo(EdtCdFuncinario2).value_or(0);
    m.tipo = t;
    m.item = t == TipoMeta::Geral ? 0 : codigo(EdtCdProduto).value_or(0);
    m.periodo = periodoDosRotulos(LblDtVenda1, LblDtVenda2);
    m.meses = meses();
    // While RBPorcentagem is checked the amount is the converted one in EdtVlMeta, and 0 if
    // nothing was converted; otherwise it is the text of Edit1.
    m.vlValor = RBPorcentagem->isChecked()
                    ? zv::Currency::deTexto(EdtVlMeta->text().isEmpty() ? QStringLiteral("0") : EdtVlMeta->text())
                    : valorDigitado();
    m.vlVenda = vendasMostradas();
    return m;
}

// --- Save and delete ---

bool TFrmMetas::ValidaCampos()
{
    const bool todosVendedores = Status == Novo && todosEscolhido(CBXFuncionario2);
    if (!codigo(EdtCdFuncinario2) && !todosVendedores) {
        zv::mensagens().informa(QStringLiteral("Selecione um funcionário!"));
        CBXFuncionario2->setFocus();
        return false;
    }
    if (tipo() != TipoMeta::Geral && !codigo(EdtCdProduto)) {
        zv::mensagens().informa(QStringLiteral("Selecione um item!"));
        CBXProduto->setFocus();
        return false;
    }
    if (Edit1->text().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Insira um valor!"));
        Edit1->setFocus();
        return false;
    }
    return ConfereValorCampo(Edit1);
}

QVariant TFrmMetas::Salva()
{
    // Saving may start with the focus still in the field, so the exit's formatting and percentage
    // conversion are done here before the value is read.
    Edit1Exit();
    const TipoMeta t = tipo();
    const int item = t == TipoMeta::Geral ? 0 : codigo(EdtCdProduto).value_or(0);
    const zv::Currency valor = RBPorcentagem->isChecked()
                                   ? zv::Currency::deTexto(EdtVlMeta->text().isEmpty() ? QStringLiteral("0") : EdtVlMeta->text())
                                   : valorDigitado();
    if (Status == Alterar) {
        // Only what the user changed since the goal was shown; a goal another station changed in
        // those fields, or deleted, is refused (the base form says so and lists again).
        const Meta m = metaDaTela();
        alteraMeta(db(), m_copia, m);
        zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
        limparCampos();
        return m.cdMeta;
    }

    QList<int> vendedores;
    if (const std::optional<int> c = codigo(EdtCdFuncinario2))
        vendedores << *c;
    else
        for (int i = 0; i + 1 < CBXFuncionario2->count(); ++i)
            vendedores << CBXFuncionario2->itemData(i).toInt();
    if (vendedores.isEmpty()) {
        // "<<Todos>>" without sellers: nothing to save.
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        desativaCampos();
        return {};
    }
    // Read once, so that all the goals of this save get the same periods even around midnight.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    QList<Meta> metas;
    for (int vendedor : vendedores) {
        Meta m;
        m.cdFuncionario = vendedor;
        m.tipo = t;
        m.item = item;
        m.meses = meses();
        m.periodo = periodoMeta(hoje, m.meses);
        // Every seller gets the same goal value; only the base period's sales are queried one by
        // one.
        m.vlValor = valor;
        FiltroVendasMeta f;
        f.vendedor = vendedor;
        f.tipo = t;
        if (t != TipoMeta::Geral)
            f.item = item;
        f.periodo = periodoBase(hoje, m.meses);
        m.vlVenda = vendasMeta(db(), f);
        metas << m;
    }
    // The figures of the (last) seller saved, as the page shows them.
    mostraPeriodo(LblDt1, LblDt2, periodoBase(hoje, meses()));
    mostraPeriodo(LblDtVenda1, LblDtVenda2, periodoMeta(hoje, meses()));
    LblValor->setText(metas.back().vlVenda.formata(3));
    int chave = 0;
    try {
        // A repeated goal is reported with its own message, and the invalid QVariant tells that
        // nothing was saved. limparCampos is skipped, so the page keeps what was typed. Other
        // exceptions go on to the caller.
        chave = incluiMetas(db(), metas);
    } catch (const MetaRepetida& e) {
        zv::mensagens().informa(e.mensagem());
        return {};
    }
    zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
    limparCampos();
    return chave;
}

void TFrmMetas::BtnMdExcluirClick()
{
    // Row and count are taken before the base acts, since a smaller count afterwards is the sign
    // that a goal was deleted and not that the user said no.
    const int linha = linhaAtual();
    const int antes = ADOQryConsulta->rowCount();
    TFrmMdCadastro::BtnMdExcluirClick();
    // After a deletion the list stands on the next goal (the one that took the deleted one's row).
    if (linha >= 0 && ADOQryConsulta->rowCount() < antes && ADOQryConsulta->rowCount() > 0) {
        // Deleting the last of 5 goals (row 4) leaves 4 rows, so min(4, 3) selects row 3, the new
        // last one.
        const int proxima = std::min(linha, ADOQryConsulta->rowCount() - 1);
        // The index is in ColFuncionario because the Cod column is hidden.
        DBGrid->setCurrentIndex(ADOQryConsulta->index(proxima, ColFuncionario));
    }
    desativaCampos();
}

// False only when the user declines. A goal that was already gone still returns true, so the page
// is cleared in both cases.
bool TFrmMetas::Exclui()
{
    if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão desta Meta?")))
        return false;
    const int cdMeta = valorAtual(QStringLiteral("Cod")).toInt();
    // A goal another station deleted meanwhile is said so; the list is read again either way.
    if (excluiMeta(db(), cdMeta))
        zv::mensagens().informa(QStringLiteral("Meta excluída com sucesso!"));
    else
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(registroMeta(cdMeta)));
    limparCampos();
    return true;
}

// The user gets a fixed message for the operation, without the exception's text. Status tells a
// change from an inclusion, so it must not be reset before this runs.
void TFrmMetas::MostraFalha(bool exclusao, const std::exception& erro)
{
    Q_UNUSED(erro);
    zv::mensagens().erro(exclusao            ? QStringLiteral("Erro ao excluir. Tente novamente!")
                         : Status == Alterar ? QStringLiteral("Não foi possivel alterar os dados! Tente novamente.")
                                             : QStringLiteral("Não foi possivel salvar os dados! Tente novamente."));
}

#include "moc_Metas.cpp"
