/*
 * Prints the day's stock position, narrowed by supplier, group, subgroup, item, shelf and active
 * state. The boxes form a cascade: the group feeds the subgroup list, and supplier, group,
 * subgroup and the active flag feed the item list. The event filter notes a box's code when it
 * gains the focus and saiDaCaixa compares it when the focus leaves, so leaving a box reloads lists
 * only if its code changed. One field holds that code for the four boxes, which works because only
 * one of them has the focus at a time. Printing reads the codes from the boxes again, with -1 for
 * no choice.
 */
#include "stock/movimento/telas/PosicaoEstoque.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;

namespace {

const QString Todos = QStringLiteral("<<Todos>>");

// Creates one editable filter box with its code list helper, which the rest of the screen finds
// again through TListaCodigos::de. NoInsert keeps a typed text from becoming a new entry when
// Enter is pressed.
QComboBox* caixaFiltro(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(360);
    (new TListaCodigos(c, TListaCodigos::Forma::NomeCodigo))->defineTodos(Todos);
    // textEdited comes only from the user's typing, so the setText below does not call this again.
    // setText moves the cursor to the end, hence the saved position: typing "b" inside "AC" gives
    // "AbC" with the cursor at 2, and "ABC" is shown with the cursor back at 2.
    QObject::connect(c->lineEdit(), &QLineEdit::textEdited, c, [c](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = c->lineEdit()->cursorPosition();
            c->lineEdit()->setText(t.toUpper());
            c->lineEdit()->setCursorPosition(pos);
        }
    });
    return c;
}

} // namespace

TFrmPosicaoEstoque::TFrmPosicaoEstoque(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmPosicaoEstoque"));
    setWindowTitle(QStringLiteral("Posição do Estoque do Dia"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* f = new QFormLayout(filtros);
    cbxFornecedor = caixaFiltro(filtros, "cbxFornecedor");
    cbxGrupo = caixaFiltro(filtros, "cbxGrupo");
    cbxSubGrupo = caixaFiltro(filtros, "cbxSubGrupo");
    cbxItem = caixaFiltro(filtros, "cbxItem");
    edtPrateleira = new QLineEdit(filtros);
    edtPrateleira->setObjectName(QStringLiteral("edtPrateleira"));
    edtPrateleira->setMaxLength(20);
    ckbAtivos = new QCheckBox(QStringLiteral("Apenas produtos ativos"), filtros);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setToolTip(QStringLiteral("Imprimir apenas os produtos ativos no relatório"));
    // FormCreate's first fill of the item list reads this state, so the screen opens listing
    // active products only.
    ckbAtivos->setChecked(true);
    f->addRow(QStringLiteral("Fornecedor"), cbxFornecedor);
    f->addRow(QStringLiteral("Grupo"), cbxGrupo);
    f->addRow(QStringLiteral("Subgrupo"), cbxSubGrupo);
    f->addRow(QStringLiteral("Item"), cbxItem);
    f->addRow(QStringLiteral("Prateleira"), edtPrateleira);
    f->addRow(QString(), ckbAtivos);
    raiz->addWidget(filtros);
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnImprimir, btnSair}));
    // The event filter is what brings focus changes to saiDaCaixa. A filter box added to the
    // screen but not to this loop would not take part in the cascade.
    for (QComboBox* c : {cbxFornecedor, cbxGrupo, cbxSubGrupo, cbxItem}) {
        c->installEventFilter(this);
        TListaCodigos::de(c)->retemSaidaPara({btnImprimir});
    }
    // Of the four lists only the items depend on this flag, so the others are left as they are.
    connect(ckbAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { preencheProdutos(); }));
    // A name typed over a box's choice finds its entry (exactly, or alike but for case and accents)
    // or is refused, the box keeping the text and the focus: read as no code it would print every
    // product under "Todos".
    new TImpressaoGuardada(btnImprimir, [this] { btnImprimirClick(); }, [this] {
        return exigeEscolhas({{cbxFornecedor, "Escolha o fornecedor"},
                              {cbxGrupo, "Escolha o grupo"},
                              {cbxSubGrupo, "Escolha o subgrupo"},
                              {cbxItem, "Escolha o produto"}},
                             true);
    });
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

// Order matters here: the subgroup fill reads the group box and the product fill reads the other
// three boxes, so suppliers and groups have to be loaded first.
void TFrmPosicaoEstoque::FormCreate()
{
    QList<TCodigoNome> fornecedores;
    for (const TDadosFornecedor& d : TNEGLojaConsultas::getFornecedores(true, false))
        fornecedores.append({d.codigo, d.nome});
    TListaCodigos::de(cbxFornecedor)->preencheRegistros(fornecedores, TListaCodigos::OfereceTodos::Escolhido);
    TListaCodigos::de(cbxGrupo)->preencheRegistros(TNEGLojaConsultas::getGrupos(), TListaCodigos::OfereceTodos::Escolhido);
    preencheSubgrupos();
    preencheProdutos();
}

// Only observes: the event goes on to the base class in every case, so the combo still handles its
// own focus. The cast gives null for an object that is not a combo, and such events are passed on
// untouched.
bool TFrmPosicaoEstoque::eventFilter(QObject* o, QEvent* e)
{
    auto* c = qobject_cast<QComboBox*>(o);
    if (c && e->type() == QEvent::FocusIn)
        codigoAoEntrarNaCombo = TListaCodigos::de(c)->codigoOu(-1);
    else if (c && e->type() == QEvent::FocusOut)
        zv::protege(this, [this, c] { saiDaCaixa(c); });
    return TTelaMdi::eventFilter(o, e);
}

// Normalises the box being left and refills what depends on it. Entering the group box with code 3
// and leaving it with 7 reloads subgroups and products; leaving with 3 reloads nothing. The item
// box is the end of the cascade, so a change there refills no list.
void TFrmPosicaoEstoque::saiDaCaixa(QComboBox* caixa)
{
    // Left for "&Imprimir" with a name of none: the print refuses it naming the box.
    if (TListaCodigos::de(caixa)->retemASaida())
        return;
    const int codigo = TListaCodigos::de(caixa)->codigoOu(-1);
    // No code was read from the box, so its text is made to say that this filter is open, instead
    // of showing a name that is not applied.
    if (codigo < 0)
        caixa->setEditText(QStringLiteral("<<TODOS>>"));
    if (codigo == codigoAoEntrarNaCombo)
        return;
    // Stored so that another focus loss with the same code, without a focus gain in between, does
    // not query again.
    codigoAoEntrarNaCombo = codigo;
    if (caixa == cbxGrupo) {
        // Subgroups go first: their refill puts the box back to the choice of all, and the product
        // fill then reads that code rather than a subgroup of the former group.
        preencheSubgrupos();
        preencheProdutos();
    } else if (caixa == cbxFornecedor || caixa == cbxSubGrupo) {
        preencheProdutos();
    }
}

void TFrmPosicaoEstoque::preencheSubgrupos()
{
    TListaCodigos::de(cbxSubGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(TListaCodigos::de(cbxGrupo)->codigoOu(-1)), TListaCodigos::OfereceTodos::Escolhido);
}

// Reads the filters from the boxes at the moment of the call, so a caller must have them up to
// date first. The refill returns the item box to the choice of all, dropping an item picked
// before.
void TFrmPosicaoEstoque::preencheProdutos()
{
    TListaCodigos::de(cbxItem)->preencheRegistros(TNEGLojaConsultas::getProdutos(TListaCodigos::de(cbxGrupo)->codigoOu(-1), TListaCodigos::de(cbxSubGrupo)->codigoOu(-1),
                                                      TListaCodigos::de(cbxFornecedor)->codigoOu(-1), ckbAtivos->isChecked(), false),
                       TListaCodigos::OfereceTodos::Escolhido);
}

void TFrmPosicaoEstoque::btnImprimirClick()
{
    const int fornecedor = TListaCodigos::de(cbxFornecedor)->codigoOu(-1);
    const int grupo = TListaCodigos::de(cbxGrupo)->codigoOu(-1);
    const int subgrupo = TListaCodigos::de(cbxSubGrupo)->codigoOu(-1);
    const int produto = TListaCodigos::de(cbxItem)->codigoOu(-1);
    const bool ativos = ckbAtivos->isChecked();
    const QString prateleira = edtPrateleira->text();
    // Gives one piece of the filter line printed on the report. Any code below 1, not just -1,
    // reads as all; group 4 named "TINTAS" gives "Grupo: TINTAS, ".
    auto parte = [](int codigo, const QString& todos, const QString& rotulo, const QComboBox* c) {
        return codigo < 1 ? todos : rotulo + TListaCodigos::de(c)->nome() + QStringLiteral(", ");
    };
    const QString filtro = parte(fornecedor, QStringLiteral("Todos Fornecedores,"), QStringLiteral("Fornecedor: "), cbxFornecedor)
        + parte(grupo, QStringLiteral("Todos Grupos, "), QStringLiteral("Grupo: "), cbxGrupo)
        + parte(subgrupo, QStringLiteral("Todos SubGrupos, "), QStringLiteral("SubGrupo: "), cbxSubGrupo)
        + parte(produto, QStringLiteral("Todos Produtos, "), QStringLiteral("Produto: "), cbxItem)
        + (ativos ? QStringLiteral("Somente produtos ativos. ") : QStringLiteral("Produtos ativos e inativos. "));

    ConsultaPreparada c = TNEGLojaConsultas::getQueryPosicaoEstoque(fornecedor, grupo, subgrupo, ativos, produto, prateleira);
    // The day is taken from the workstation's clock, not from the database server.
    c.param(QStringLiteral("data"), zv::db::Relogio::agoraEstacao().date());
    const auto q = c.cria(db());
    q->executa();
    const Dados dados = Dados::deConsulta(*q);
    // Tested before the report is built, so an empty day ends in a message and the screen stays
    // open with its filters.
    if (dados.vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhum dado encontrado!"), QStringLiteral("Informação"));
        return;
    }
    TformMDRel3 rel(this);
    Relatorio& r = rel.QuickRep1;
    const double l = r.larguraUtil();
    r.defineDados(dados);
    rel.QRLabel8->texto = QStringLiteral("Relatório de posição do estoque do dia");
    rel.QRLabel8->visivel = true;
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 12);
    cab.texto(0, 0, 16, 5, QStringLiteral("Filtros:")).negrito();
    Elemento& filtros = cab.texto(16, 0, l - 16, 5, filtro).chamado(QStringLiteral("QRLblFiltros"));
    // One table drives both the titles and the detail fields, so a heading and its values share
    // position and width. The numero flag selects the quantity mask and right alignment; the
    // remaining columns wrap instead.
    const struct { const char* titulo; const char* campo; double x, w; bool numero; } cols[] = {
        {"CÓDIGO", "cdProduto", 0, 14, false},      {"PRATELEIRA", "dsPrateleira", 15, 20, false},
        {"DESCRIÇÃO", "nmProduto", 36, 52, false},   {"REFERÊNCIA", "dsReferencia", 89, 20, false},
        {"ENTRADAS", "Entradas", 110, 15, true},     {"SAÍDAS", "Saidas", 126, 13, true},
        {"REQUISITADO", "Requisitado", 141, 21, true}, {"SALDO", "Saldo", 163, 13, true},
    };
    Grupo& g = r.grupo(QStringLiteral("nmGrupo"));
    g.cabecalho(6).campo(0, 0.5, l, 5, QStringLiteral("nmGrupo")).negrito();
    Banda& det = r.banda(TipoBanda::Detalhe, 5);
    for (const auto& k : cols) {
        // Titles start at 6, under the filter line that takes 0 to 5, and end at 11, just above
        // the rule at 11.5.
        Elemento& t = cab.texto(k.x, 6, k.w, 5, QString::fromUtf8(k.titulo)).negrito().tamanhoFonte(7);
        Elemento& v = det.campo(k.x, 0, k.w, 5, QString::fromLatin1(k.campo)).tamanhoFonte(7);
        if (k.numero) {
            t.aDireita();
            v.comMascara(zv::casas::mascaraQtd(false)).aDireita();
        } else {
            // A 40-letter name, a 20-letter shelf or reference: the line grows to show it whole.
            v.comQuebra();
        }
    }
    cab.linha(0, 11.5, l, 11.5);
    // Four chosen names make a filter line wider than the page: it wraps, the column titles below it.
    cab.quebraEmpurrando(filtros);
    // A blank ruled space closing each line, for writing down the counted quantity. It starts at
    // 178, after SALDO ends at 176.
    det.texto(178, 0, l - 178, 5, QStringLiteral("|___________|")).tamanhoFonte(7);
    rel.Preview();
}

#include "moc_PosicaoEstoque.cpp"
