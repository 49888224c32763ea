/*
 * Runs the screen that starts, loads, changes, finalises and deletes production orders. The rows
 * live in two lists, inputs and finished products, and the grids are only drawn from them; after
 * the lists change, the code redraws a grid and recalculates the yield. Leaving a quantity field
 * adds a row and a double click removes one. The option buttons choose between a new order and a
 * stored one, and that mode decides whether the order number is a preview or a key. Confirming
 * copies the lists into an order for gravaOrdem, together with the rows as first read, and a
 * successful save returns the screen to a new order.
 */
#include "stock/telas/MoIndustrializacao.h"
#include "platform/db/CopiaRegistro.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::estoque;

namespace {

// The column order matters: it gives the entries their "name | code | unit" form, from which the
// code takes field 2 as the product code and field 3 as the unit. Products with the same name are
// ordered by code.
const QString ListaInsumos = QStringLiteral("SELECT nmProduto, cdProduto, dsUnidade FROM Produto WHERE dsAtivo = 'S' "
                                            "AND dsTIPO_ITEM IN ('01', '02', '10') ORDER BY zv_ordem(nmProduto), cdProduto");
const QString ListaAcabados = QStringLiteral("SELECT nmProduto, cdProduto, dsUnidade FROM Produto WHERE dsAtivo = 'S' "
                                             "AND dsTIPO_ITEM = '04' ORDER BY zv_ordem(nmProduto), cdProduto");

// The list entries read "name | code | unit"; their fields are split at the bar and trimmed
// (PegaCampo takes a one-character separator).
const QString Separador = QStringLiteral("|");

QLineEdit* campo(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    return e;
}

// The headings fix the column order that mostraGrade fills by index, 0 for the code up to 4 for
// the type; both must change together.
QTableWidget* grade(QWidget* pai, const char* nome, const QString& dica)
{
    QTableWidget* g = GradeLista(pai, nome, {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unid."),
                                             QStringLiteral("Quantd."), QStringLiteral("Tipo")});
    g->setToolTip(dica);
    return g;
}

} // namespace

// Builds the widgets first, then connects them, and calls cria() last, when every pointer the
// handlers and FormCreate use has been set.
TFrmIndustrializacao::TFrmIndustrializacao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmIndustrializacao"));
    setWindowTitle(QStringLiteral("Industrialização"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    rgOpcoes = new QGroupBox(QStringLiteral("Opções"), this);
    rgOpcoes->setObjectName(QStringLiteral("rgOpcoes"));
    auto* lo = new QVBoxLayout(rgOpcoes);
    opcoes = new QButtonGroup(rgOpcoes);
    const QString textos[] = {QStringLiteral("Iniciar uma Ordem de Produção"), QStringLiteral("Alterar ou Consultar")};
    // The loop index becomes the button id, and modo() returns that id: 0 starts an order, 1
    // changes or consults one. Reordering the texts would swap the two modes.
    for (int i = 0; i < 2; ++i) {
        auto* b = new QRadioButton(textos[i], rgOpcoes);
        b->setObjectName(QStringLiteral("rgOpcoes%1").arg(i));
        opcoes->addButton(b, i);
        lo->addWidget(b);
    }
    opcoes->button(0)->setChecked(true);
    topo->addWidget(rgOpcoes);
    auto* g = new QGridLayout;
    EdtLancto = campo(this, "EdtLancto", QString(), QStringLiteral("Número do lançameto (Este campo é automático)"));
    EdtLancto->setMaxLength(10);
    AplicaFiltro(EdtLancto, Filtro::SoDigito);
    DtLancto = CampoDataTela(this, "DtLancto");
    // The user cannot edit the start date: it comes from the server clock for a new order and from
    // the stored order for a loaded one.
    DtLancto->setEnabled(false);
    ckbFinalizar = new QCheckBox(QStringLiteral("Encerrar processo"), this);
    ckbFinalizar->setObjectName(QStringLiteral("ckbFinalizar"));
    dtFim = CampoDataTela(this, "dtFim");
    g->addWidget(RotuloTela(QStringLiteral("Lançamento"), this), 0, 0);
    g->addWidget(EdtLancto, 1, 0);
    g->addWidget(RotuloTela(QStringLiteral("Data Início"), this), 0, 1);
    g->addWidget(DtLancto, 1, 1);
    g->addWidget(ckbFinalizar, 0, 2);
    g->addWidget(dtFim, 1, 2);
    topo->addLayout(g);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* gm = new QGridLayout;
    EdtCdMateriaPrima = campo(this, "EdtCdMateriaPrima", QString());
    AplicaFiltro(EdtCdMateriaPrima, Filtro::SoDigito);
    CbxMateriaPrima = new QComboBox(this);
    CbxMateriaPrima->setObjectName(QStringLiteral("CbxMateriaPrima"));
    CbxMateriaPrima->setToolTip(QStringLiteral("Matéria prima / embalagem usada na produção."));
    CbxMateriaPrima->setMinimumWidth(300);
    EdtQtdMP = campo(this, "EdtQtdMP", QStringLiteral("0,000"), QStringLiteral("Quantidade utilizada."));
    ligaNumeroAColuna(EdtQtdMP, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("nrQtd"));
    edtCdAcabado = campo(this, "edtCdAcabado", QString());
    AplicaFiltro(edtCdAcabado, Filtro::SoDigito);
    cbxAcabado = new QComboBox(this);
    cbxAcabado->setObjectName(QStringLiteral("cbxAcabado"));
    cbxAcabado->setToolTip(QStringLiteral("Produto acabado."));
    edtQtdPA = campo(this, "edtQtdPA", QStringLiteral("0,000"), QStringLiteral("Quantidade produzida."));
    ligaNumeroAColuna(edtQtdPA, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("nrQtd"));
    gm->addWidget(RotuloTela(QStringLiteral("Matéria prima | Código | Unidade"), this), 0, 1);
    gm->addWidget(EdtCdMateriaPrima, 1, 0);
    gm->addWidget(CbxMateriaPrima, 1, 1);
    gm->addWidget(EdtQtdMP, 1, 2);
    SgMP = grade(this, "SgMP", QStringLiteral("Materias primas e embalagens utilizadas para industrializar."));
    gm->addWidget(SgMP, 2, 0, 1, 3);
    gm->addWidget(RotuloTela(QStringLiteral("Produto acabado | Código | Unidade"), this), 3, 1);
    gm->addWidget(edtCdAcabado, 4, 0);
    gm->addWidget(cbxAcabado, 4, 1);
    gm->addWidget(edtQtdPA, 4, 2);
    SgPA = grade(this, "SgPA", QStringLiteral("Itens que compõem esta produto composto"));
    gm->addWidget(SgPA, 5, 0, 1, 3);
    raiz->addLayout(gm, 1);

    auto* lr = new QHBoxLayout;
    edtRendQ = campo(this, "edtRendQ", QStringLiteral("0,00"));
    edtRendP = campo(this, "edtRendP", QStringLiteral("0,00"));
    edtResiduo = campo(this, "edtResiduo", QStringLiteral("0,00"));
    // These three are results, so they are read-only; CalculaRendimento writes them.
    for (auto [e, r] : {std::pair{edtRendQ, "Rendimento"}, std::pair{edtRendP, "Rendimento %"}, std::pair{edtResiduo, "Resíduo %"}}) {
        e->setReadOnly(true);
        lr->addWidget(RotuloTela(QString::fromUtf8(r), this));
        lr->addWidget(e);
    }
    lr->addStretch();
    raiz->addLayout(lr);
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnMdExcluir = BotaoTela(this, "BtnMdExcluir", QStringLiteral("&Excluir"));
    BtnMdExcluir->setToolTip(QStringLiteral("Exclui dados"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnConfirmar, BtnCancelar, BtnMdExcluir, BtnSair}));

    // idClicked answers a click and not setChecked, so LimpaTela can select option 0 without
    // running rgOpcoesClick as well.
    connect(opcoes, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { rgOpcoesClick(); }));
    zv::aoSairDoCampo(EdtLancto, [this] { zv::protege(this, [this] { EdtLanctoExit(); }); });
    // activated is emitted for a choice made by the user, not for setCurrentIndex, so clearing the
    // list or finding a code by Enter does not come back through here to rewrite the code field.
    connect(CbxMateriaPrima, &QComboBox::activated, this,
            [this] { EdtCdMateriaPrima->setText(PegaCampo(CbxMateriaPrima->currentText(), Separador, 2)); });
    connect(cbxAcabado, &QComboBox::activated, this,
            [this] { edtCdAcabado->setText(PegaCampo(cbxAcabado->currentText(), Separador, 2)); });
    // A code typed over the product chosen undoes the choice until Enter finds the code: the
    // quantity never adds the product the list still names beside another code.
    ligaCodigoALista(EdtCdMateriaPrima, CbxMateriaPrima);
    ligaCodigoALista(edtCdAcabado, cbxAcabado);
    connect(EdtCdMateriaPrima, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { ProcuraCodigo(false); }));
    connect(edtCdAcabado, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { ProcuraCodigo(true); }));
    // There is no add button: leaving the quantity field is what adds the row, so AdicionaItem
    // must cope with a user who merely tabs through.
    zv::aoSairDoCampo(EdtQtdMP, [this] { zv::protege(this, [this] { AdicionaItem(false); }); });
    zv::aoSairDoCampo(edtQtdPA, [this] { zv::protege(this, [this] { AdicionaItem(true); }); });
    connect(SgMP, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int l, int) { ExcluiLinha(false, l); }));
    connect(SgPA, &QTableWidget::cellDoubleClicked, this, zv::guardado(this, [this](int l, int) { ExcluiLinha(true, l); }));
    // toggled also follows setChecked, but only when the state really changes. That is why the
    // resets disable dtFim themselves: unticking a box already unticked emits nothing.
    connect(ckbFinalizar, &QCheckBox::toggled, dtFim, &QWidget::setEnabled);
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { LimpaTela(); }));
    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The form deletes itself when closed, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

// The lists are filled before LimpaTela because a combo box selects its first entry when it is
// filled from empty; LimpaTela then sets both back to no selection.
void TFrmIndustrializacao::FormCreate()
{
    TTelaMdi::FormCreate();
    zv::db::Consulta mp(db(), ListaInsumos);
    PreencheListaCampos(mp, CbxMateriaPrima, 3);
    zv::db::Consulta pa(db(), ListaAcabados);
    PreencheListaCampos(pa, cbxAcabado, 3);
    LimpaTela();
}

int TFrmIndustrializacao::modo() const { return opcoes->checkedId(); }

// Returns the screen to an empty new order; it serves opening, cancelling, and the end of a
// successful save or deletion. It leaves m_lidas alone, which does no harm in mode 0, where the
// order id is 0, and a click into mode 1 empties it.
void TFrmIndustrializacao::LimpaTela()
{
    opcoes->button(0)->setChecked(true);
    EdtLancto->clear();
    EdtLancto->setReadOnly(true);
    ckbFinalizar->setChecked(false);
    dtFim->setEnabled(false);
    insumos.clear();
    acabados.clear();
    // Called after the lists are emptied, since the grids show whatever the lists hold at that
    // moment.
    mostraGrade(false);
    mostraGrade(true);
    // The database server's date is used, so a wrong clock on the station does not matter. Both
    // dates start equal, which the date check in BtnConfirmarClick accepts.
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    DtLancto->setDate(hoje);
    dtFim->setDate(hoje);
    for (QLineEdit* e : {EdtCdMateriaPrima, edtCdAcabado})
        e->clear();
    CbxMateriaPrima->setCurrentIndex(-1);
    cbxAcabado->setCurrentIndex(-1);
    EdtQtdMP->setText(QStringLiteral("0,00"));
    edtQtdPA->setText(QStringLiteral("0,00"));
    CalculaRendimento();
    BtnConfirmar->setEnabled(true);
    BtnMdExcluir->setEnabled(false);
    ProximoLancamento();
}

// Pads the number to six digits, so 42 shows as 000042. For a new order this is display only:
// BtnConfirmarClick sends id 0 and does not read the field.
void TFrmIndustrializacao::ProximoLancamento() { EdtLancto->setText(QStringLiteral("%1").arg(proximaOrdem(db()), 6, 10, QLatin1Char('0'))); }

// Changing the option discards the rows on screen without asking, then sets up the number field
// for the mode chosen.
void TFrmIndustrializacao::rgOpcoesClick()
{
    const int m = modo();
    insumos.clear();
    acabados.clear();
    mostraGrade(false);
    mostraGrade(true);
    CalculaRendimento();
    // Nothing of an order looked at before stays: its finish box, end date and the disabled
    // "Confirmar" of a finalised one would otherwise refuse or finalise the next order.
    for (QLineEdit* e : {EdtCdMateriaPrima, edtCdAcabado})
        e->clear();
    CbxMateriaPrima->setCurrentIndex(-1);
    cbxAcabado->setCurrentIndex(-1);
    EdtQtdMP->setText(QStringLiteral("0,00"));
    edtQtdPA->setText(QStringLiteral("0,00"));
    ckbFinalizar->setChecked(false);
    dtFim->setEnabled(false);
    dtFim->setDate(zv::db::Relogio::agoraServidor(db()).date());
    BtnConfirmar->setEnabled(true);
    // Forgets the rows read from the previous order, so they cannot be sent as the earlier state
    // of the next one.
    m_lidas = {};
    if (m == 1) {
        EdtLancto->clear();
        // Only the answer "S" unlocks the number field and the delete button. Without it the field
        // keeps the read-only state that mode 0 gave it, so no order number can be typed.
        if (VerificaPermissao(QStringLiteral("82"), QStringLiteral("A")) == QLatin1String("S")) {
            EdtLancto->setReadOnly(false);
            EdtLancto->setFocus();
            BtnMdExcluir->setEnabled(true);
        }
    } else {
        EdtLancto->setReadOnly(true);
        DtLancto->setDate(zv::db::Relogio::agoraServidor(db()).date());
        ProximoLancamento();
        BtnMdExcluir->setEnabled(false);
    }
}

// Loads the order typed, in mode 1 only; in mode 0 the field holds a preview number that must not
// be looked up. BtnConfirmarClick also calls it to show the stored rows after a stale save.
void TFrmIndustrializacao::EdtLanctoExit()
{
    if (modo() != 1 || EdtLancto->text().trimmed().isEmpty())
        return;
    const std::optional<OrdemCarregada> o = carregaOrdem(db(), EdtLancto->text().toInt());
    if (!o) {
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado."));
        return;
    }
    DtLancto->setDate(o->dtInicio);
    ckbFinalizar->setChecked(o->finalizada());
    // The end date is dereferenced only for a finalised order; for an open one the field keeps its
    // date.
    if (o->finalizada())
        dtFim->setDate(*o->dtFim);
    // A finalised order can be looked at but not saved again.
    BtnConfirmar->setEnabled(!o->finalizada());
    insumos = o->insumos;
    acabados = o->acabados;
    // Keeps a copy of the rows as read, inputs first and then finished products. Later edits touch
    // only insumos and acabados, so this copy still shows what was stored at loading time.
    m_lidas = {o->id, o->insumos + o->acabados};
    mostraGrade(false);
    mostraGrade(true);
    CalculaRendimento();
}

// Redraws one grid completely from its list; it never reads the grid back.
void TFrmIndustrializacao::mostraGrade(bool acabado)
{
    QTableWidget* g = acabado ? SgPA : SgMP;
    const QList<ItemOrdem>& linhas = acabado ? acabados : insumos;
    LimpaGrid(g);
    // The grid helpers take the column first and then the row, and item i goes to row i + 1. With
    // three items there are five rows: the items take 1 to 3, and rows 0 and 4 get none.
    DefineLinhasGrid(g, int(linhas.size()) + 2);
    for (int i = 0; i < linhas.size(); ++i) {
        const ItemOrdem& l = linhas[i];
        DefineCelulaGrid(g, 0, i + 1, QString::number(l.cdProduto));
        DefineCelulaGrid(g, 1, i + 1, l.nmProduto);
        DefineCelulaGrid(g, 2, i + 1, l.dsUnidade);
        DefineCelulaGrid(g, 3, i + 1, zv::casas::formataQtd(l.nrQtd, false));
        DefineCelulaGrid(g, 4, i + 1, l.tipo);
    }
}

// Selects the list entry whose code field equals the typed text. The comparison is between texts,
// not numbers, and the first match ends the search; the message appears only when the whole list
// was passed without one.
void TFrmIndustrializacao::ProcuraCodigo(bool acabado)
{
    QLineEdit* cod = acabado ? edtCdAcabado : EdtCdMateriaPrima;
    QComboBox* lista = acabado ? cbxAcabado : CbxMateriaPrima;
    if (cod->text().trimmed().isEmpty())
        return;
    for (int i = 0; i < lista->count(); ++i)
        if (PegaCampo(lista->itemText(i), Separador, 2) == cod->text().trimmed()) {
            lista->setCurrentIndex(i);
            return;
        }
    zv::mensagens().informa(QStringLiteral("Produto não encontrado!"));
}

// Checks the entry, adds it to the list of its side, then updates costs, grid and yield. The
// product comes from the list selection, not from the typed code, so a code must first be found
// with Enter.
void TFrmIndustrializacao::AdicionaItem(bool acabado)
{
    QLineEdit* qtdCampo = acabado ? edtQtdPA : EdtQtdMP;
    QLineEdit* cod = acabado ? edtCdAcabado : EdtCdMateriaPrima;
    QComboBox* lista = acabado ? cbxAcabado : CbxMateriaPrima;
    // The box's number by the one reader ("1.500" is one thousand five hundred); a text that is no
    // number, which the box's exit check refuses naming it, adds nothing and stays as typed.
    double qtd = 0;
    try {
        qtd = numeroDoCampo(qtdCampo);
    } catch (const zv::Erro&) {
        return;
    }
    // Zero and negative numbers are shown as zero, but qtd keeps its value for the checks below.
    qtdCampo->setText(zv::casas::formataQtd(qtd > 0 ? qtd : 0, false));
    if (lista->currentIndex() < 0 && !(qtd > 0))
        return; // leaving an empty entry adds nothing
    // Puts the user back at the code field with its text selected, ready to be typed over; used
    // after a refusal and after a successful addition.
    auto reinicia = [&] {
        qtdCampo->setText(QStringLiteral("0,000"));
        cod->setFocus();
        cod->selectAll();
    };
    if (lista->currentIndex() < 0) {
        zv::mensagens().informa(QStringLiteral("Selecione um produto!"));
        reinicia();
        return;
    }
    if (!(qtd > 0)) {
        zv::mensagens().informa(QStringLiteral("Quantidade digitada inválida!"));
        reinicia();
        return;
    }
    // The rows are about to differ from the stored order, so deletion is switched off; only
    // rgOpcoesClick in mode 1 switches it on again.
    BtnMdExcluir->setEnabled(false);
    const QString entrada = lista->currentText();
    const int cd = PegaCampo(entrada, Separador, 2).toInt();
    zv::db::Consulta q(db(), QStringLiteral("SELECT dsTipo_Item, nrCustoAquisicao, vlPreco FROM Produto WHERE cdProduto = :CODIGO"));
    q.executa({{"CODIGO", cd}});
    q.proxima();
    QList<ItemOrdem>& linhas = acabado ? acabados : insumos;
    // A product has one row per list: adding 2 and then 3 of the same code leaves a single row of
    // 5, which keeps the cost or price read the first time.
    auto existente = std::find_if(linhas.begin(), linhas.end(), [cd](const ItemOrdem& l) { return l.cdProduto == cd; });
    if (existente != linhas.end()) {
        existente->nrQtd += qtd;
    } else {
        ItemOrdem l;
        l.cdProduto = cd;
        l.nmProduto = PegaCampo(entrada, Separador, 1);
        l.dsUnidade = PegaCampo(entrada, Separador, 3);
        l.nrQtd = qtd;
        l.tipo = tipoDoItem(q.valor(0).toString());
        // An input takes its acquisition cost and a finished product its sale price; the unit cost
        // of a finished product is worked out below from both lists.
        if (acabado)
            l.vlPreco = q.valor(2).toDouble();
        else
            l.nrCustoUnit = q.valor(1).toDouble();
        linhas << l;
    }
    // Every finished row gets the same unit cost, and it is recalculated even when only an input
    // was added, because the inputs enter into it.
    const double unit = custoUnitario(insumos, acabados);
    for (ItemOrdem& a : acabados)
        a.nrCustoUnit = unit;
    mostraGrade(acabado);
    reinicia();
    cod->clear();
    // With no product selected and a zero quantity, leaving the quantity field again ends at the
    // silent return above instead of raising a message.
    lista->setCurrentIndex(-1);
    qtdCampo->setText(QStringLiteral("0,00"));
    CalculaRendimento();
}

// The clicked grid row is used directly as the list index, so a row at or past the end of the list
// is ignored. The permission is checked in both modes, after the user has agreed to the removal.
void TFrmIndustrializacao::ExcluiLinha(bool acabado, int linha)
{
    QList<ItemOrdem>& linhas = acabado ? acabados : insumos;
    if (linha < 0 || linha >= linhas.size())
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        (acabado ? edtCdAcabado : EdtCdMateriaPrima)->setFocus();
        return;
    }
    BtnMdExcluir->setEnabled(false);
    if (VerificaPermissao(QStringLiteral("82"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    linhas.removeAt(linha);
    // Removing either kind of row changes the shared unit cost, so the remaining finished rows are
    // updated before the redraw.
    const double unit = custoUnitario(insumos, acabados);
    for (ItemOrdem& a : acabados)
        a.nrCustoUnit = unit;
    mostraGrade(acabado);
    CalculaRendimento();
}

// Must follow each change to insumos or acabados, as the three fields do not update themselves. It
// is also called with both lists empty, when the screen is reset.
void TFrmIndustrializacao::CalculaRendimento()
{
    const ResultadoOrdem r = calculaRendimento(insumos, acabados);
    edtRendQ->setText(r.rendimento.formata(2, false));
    edtRendP->setText(r.pRendimento.formata(2, false));
    edtResiduo->setText(r.pResiduo.formata(2, false));
}

void TFrmIndustrializacao::BtnConfirmarClick()
{
    // Equal dates pass, so an order may start and end on the same day; a start on the 10th with an
    // end on the 9th is refused. The check applies whether or not the finish box is ticked.
    if (DtLancto->date() > dtFim->date()) {
        zv::mensagens().informa(QStringLiteral("Data de encerramento menor que data de início da Ordem de Produção."));
        return;
    }
    if (ckbFinalizar->isChecked()
        && !zv::mensagens().pergunta(QStringLiteral("Essa ordem de produção será finalizada e não poderá ser mais alterada. Deseja continuar e salvar?")))
        return;
    OrdemProducao o;
    // toInt gives 0 for text that is no number or does not fit an int. The field takes ten digits,
    // so 9999999999 overflows, becomes 0 and is refused below instead of being saved as a new
    // order.
    o.id = modo() == 1 ? EdtLancto->text().toInt() : 0;
    if (modo() == 1 && o.id <= 0) {
        zv::mensagens().informa(QStringLiteral("Lançamento não encontrado."));
        return;
    }
    o.dtInicio = DtLancto->date();
    // dtFim stays unset unless the box is ticked, and that is what keeps the order open.
    if (ckbFinalizar->isChecked())
        o.dtFim = dtFim->date();
    o.cdPessoa = EstadoLogin().codigoUsuario();
    o.cdUsuario = EstadoLogin().codigoUsuario();
    o.insumos = insumos;
    o.acabados = acabados;
    // The rows read are passed on only if they belong to the number now in the field; after
    // another number is typed they would describe a different order.
    if (o.id > 0 && m_lidas.first == o.id)
        o.lidas = m_lidas.second;
    // Each failure returns before LimpaTela, so the screen is not reset. Handlers are tried in
    // order, which is why the specific errors stand before the general one.
    try {
        gravaOrdem(db(), o);
    } catch (const zv::db::CopiaVencida& e) {
        // Another station saved the order since it was loaded: its rows are shown as stored.
        zv::mensagens().avisa(e.mensagem());
        // Reloading replaces the user's unsaved rows and also renews m_lidas, so the next
        // confirmation is compared with the rows now shown.
        EdtLanctoExit();
        return;
    } catch (const zv::db::ErroBanco& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados! \r")));
        return;
    } catch (const zv::Erro& e) {
        zv::mensagens().informa(e.mensagem());
        return;
    }
    zv::mensagens().informa(o.id > 0 ? QStringLiteral("Alteração de Ordem de Produção realizada com sucesso.")
                                     : QStringLiteral("Inclusão de Ordem de Produção realizada com sucesso."));
    LimpaTela();
}

// Deletes the order whose number is in the field. A number alone proves nothing, since mode 0
// shows a preview there, so the mode is checked as well before permission and confirmation.
void TFrmIndustrializacao::BtnMdExcluirClick()
{
    if (EdtLancto->text().trimmed().isEmpty())
        return;
    if (modo() == 0) {
        zv::mensagens().informa(QStringLiteral("Não é possível excluir uma ordem de produção que ainda não foi salva. Use o botão cancelar."));
        return;
    }
    if (VerificaPermissao(QStringLiteral("82"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta orde de produção?")))
        return;
    try {
        excluiOrdem(db(), EdtLancto->text().toInt(), EstadoLogin().codigoUsuario());
    } catch (const zv::Erro& e) {
        // A lost connection shows its own message, because the general text would suggest that the
        // order itself could not be deleted.
        if (zv::db::perdeuAConexao(e))
            zv::mensagens().erro(e.mensagem());
        else
            zv::mensagens().avisa(QStringLiteral("Não foi possível excluir essa Ordem de produção."));
        return;
    }
    zv::mensagens().informa(QStringLiteral("Ordem de produção excluída com sucesso!"));
    // After the deletion the screen goes back to mode 0 with a newly fetched number, so the
    // deleted one does not stay in the field.
    LimpaTela();
}

#include "moc_MoIndustrializacao.cpp"
