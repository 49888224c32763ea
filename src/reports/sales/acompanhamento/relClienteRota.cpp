/*
 * Collects the filter for the customers by route list and previews it. The state decides which
 * cities are offered, and the ticked cities decide the districts, so a change rebuilds what
 * depends on it. Fillings done by code block the signals of the state box and the city list,
 * leaving those handlers to the user's own changes. Printing first checks that each typed text
 * names an entry, then turns the boxes into a filter, runs the query and stops with a message when
 * no row comes back.
 */
#include "reports/sales/acompanhamento/relClienteRota.h"

#include "domain/pessoas/NEGTipoCliente.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/CamposSenha.h"
#include "frame/store/ListasFiltro.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/ui/Mensagens.h"
#include "reports/sales/acompanhamento/formRelClientesRota.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace zv::relvendas;

namespace {

// These texts are both shown in the boxes and compared in CaixasAssentadas, so a box must be
// filled and checked with the same one.
const QString Todas = QStringLiteral("TODAS");
const QString TodosRota = QStringLiteral("TODOS");

QComboBox* comboRota(QWidget* pai, const char* nome, bool maiusculas)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    // Typing only searches: without this, Enter would add the typed text to the list as if it were
    // a real entry.
    c->setInsertPolicy(QComboBox::NoInsert);
    if (maiusculas)
        c->setValidator(new ValidadorMaiusculas(c));
    return c;
}

// Empties the box, fills it from the statement (`campos` fields per entry) and puts the entry
// that stands for all at the top.
void preenche(QComboBox* c, const ConsultaPreparada& sql, int campos, const QString& todos)
{
    // Clearing and refilling changes the current index, which for cbUF would run cbUFChange and
    // rebuild cities and districts midway.
    const QSignalBlocker b(c);
    c->clear();
    auto q = sql.cria();
    PreencheListaCampos(*q, c, campos);
    // Inserted after the query's entries so that it lands at index 0, the place entradaEscolhida
    // treats as no particular choice.
    c->insertItem(0, todos);
    c->setCurrentIndex(0);
}

// The entry the box's text names, after the one that stands for all; -1 when the text is no entry.
int entradaEscolhida(const QComboBox* c)
{
    // Exactly as listed first, else alike but for case and accents (the smallest code of several).
    const int i = entradaDoTexto(c);
    // Index 3 stays 3, while 0 (the entry for all) and -1 (no match) both give -1, so callers only
    // test for a value above 0.
    return i > 0 ? i : -1;
}

// A box whose picker offers the entry that stands for all first, chosen after each filling.
void listaTodosPrimeiro(QComboBox* c, const QString& todos)
{
    // The filling methods and filtro reach this object again through TListaCodigos::de, so it has
    // to be created before the box is filled.
    auto* l = new TListaCodigos(c);
    l->defineTodos(todos, TListaCodigos::LugarTodos::Inicio);
}

// "name | code" entries, each keeping its code: only an entry exactly as listed gives one.
TListaCodigos::Itens nomesComCodigo(const ListasFiltro::Itens& lista)
{
    TListaCodigos::Itens r;
    // Name Centro with code 12 is listed as "Centro | 12", so two entries of one name can still be
    // told apart.
    for (const auto& [nome, codigo] : lista)
        r.append({nome + QStringLiteral(" | ") + QString::number(codigo), codigo});
    return r;
}

} // namespace

TfrmRelClienteRota::TfrmRelClienteRota(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("frmRelClienteRota"));
    setWindowTitle(QStringLiteral("Relatório de Clientes por Rota"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório de Clientes por Rota"), this, true));
    auto* g = new QGridLayout;
    raiz->addLayout(g);
    cbRota = comboRota(this, "cbRota", true);
    cbUF = comboRota(this, "cbUF", true);
    chklstCidade = new ListaMarcavel(this);
    chklstCidade->setObjectName(QStringLiteral("chklstCidade"));
    cbBairro = comboRota(this, "cbBairro", true);
    cbVendedor = comboRota(this, "cbVendedor", true);
    CBTpCliente = comboRota(this, "CBTpCliente", false);
    new TListaCodigos(CBTpCliente);
    listaTodosPrimeiro(cbRota, Todas);
    listaTodosPrimeiro(cbBairro, TodosRota);
    listaTodosPrimeiro(cbVendedor, TodosRota);
    for (QComboBox* c : {cbRota, cbBairro, cbVendedor, CBTpCliente})
        c->setMinimumWidth(260);
    g->addWidget(RotuloCampo(this, "Label1", QStringLiteral("Rota"), cbRota), 0, 0);
    g->addWidget(cbRota, 0, 1);
    g->addWidget(RotuloCampo(this, "Label2", QStringLiteral("UF"), cbUF), 1, 0);
    g->addWidget(cbUF, 1, 1, Qt::AlignLeft);
    g->addWidget(RotuloCampo(this, "Label3", QStringLiteral("Cidade"), chklstCidade), 2, 0, Qt::AlignTop);
    g->addWidget(chklstCidade, 2, 1);
    g->addWidget(RotuloCampo(this, "Label4", QStringLiteral("Bairro"), cbBairro), 3, 0);
    g->addWidget(cbBairro, 3, 1);
    g->addWidget(RotuloCampo(this, "Label5", QStringLiteral("Vendedor"), cbVendedor), 4, 0);
    g->addWidget(cbVendedor, 4, 1);
    g->addWidget(RotuloCampo(this, "Label6", QStringLiteral("Tipo de Cliente"), CBTpCliente), 5, 0);
    g->addWidget(CBTpCliente, 5, 1);
    RgPessoa = new TGrupoOpcoes(QStringLiteral("RgPessoa"), QStringLiteral("Pessoa"),
                                {QStringLiteral("Todas"), QStringLiteral("Físicas"), QStringLiteral("Jurídicas")}, this);
    RGAtvInatv = new TGrupoOpcoes(QStringLiteral("RGAtvInatv"), QStringLiteral("Situação"),
                                  {QStringLiteral("Todos"), QStringLiteral("Ativos"), QStringLiteral("Inativos")}, this);
    g->addWidget(RgPessoa, 6, 0, 1, 2);
    g->addWidget(RGAtvInatv, 7, 0, 1, 2);
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BitBtn1, BitBtn2}));

    connect(cbUF, &QComboBox::currentIndexChanged, this, [this] { cbUFChange(); });
    // Qt sends itemChanged for any change to an item, its flags and text included, so code that
    // alters the list blocks its signals first.
    connect(chklstCidade, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) { chklstCidadeClickCheck(i); });
    new TImpressaoGuardada(BitBtn1, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last: FormCreate fills the boxes and option groups built above.
    cria();
}

void TfrmRelClienteRota::FormCreate()
{
    TTelaMdi::FormCreate();
    RgPessoa->setItemIndex(0);
    RGAtvInatv->setItemIndex(0);
    montaComboRota();
    montaComboUF();
    // The store's own state first, so printing at once lists the store's region.
    {
        // Blocked so that choosing the state does not run cbUFChange; cities and districts are
        // built once, just below.
        const QSignalBlocker b(cbUF);
        // The match is case-sensitive, hence the trimming and capitals: " sp" finds "SP". A state
        // not in the list gives -1, which leaves the box without a choice, and the cities are then
        // asked for with an empty state.
        cbUF->setCurrentIndex(cbUF->findText(EstadoLogin().dsUf.trimmed().toUpper(), Qt::MatchFixedString | Qt::MatchCaseSensitive));
    }
    montaComboCidade(entradaEscolhida(cbUF) > 0 ? cbUF->currentText() : QString());
    montaComboBairro({});
    montaComboVendedor();
    montaComboTipoCliente();
}

void TfrmRelClienteRota::montaComboRota()
{
    TListaCodigos::de(cbRota)->preenche(nomesComCodigo(ListasFiltro::rotas(db())), TListaCodigos::OfereceTodos::Escolhido);
}

void TfrmRelClienteRota::montaComboUF() { preenche(cbUF, consultaUFs(), 1, Todas); }

void TfrmRelClienteRota::montaComboCidade(const QString& uf)
{
    // Each insertion and tick below would otherwise reach chklstCidadeClickCheck and rebuild the
    // districts once per city.
    const QSignalBlocker b(chklstCidade);
    chklstCidade->clear();
    auto q = consultaCidades(uf).cria();
    PreencheListaCampos(*q, chklstCidade, 2);
    auto* todas = new QListWidgetItem(Todas);
    todas->setFlags(todas->flags() | Qt::ItemIsUserCheckable);
    // Must be row 0: CidadesMarcadas skips that row and chklstCidadeClickCheck recognises the
    // entry by it.
    chklstCidade->insertItem(0, todas);
    for (int i = 0; i < chklstCidade->count(); ++i) {
        QListWidgetItem* item = chklstCidade->item(i);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // All rows start ticked, "TODAS" included, so an untouched list means every city offered.
        item->setCheckState(Qt::Checked);
    }
}

void TfrmRelClienteRota::montaComboBairro(const QStringList& cidades)
{
    // A district is its name: each entry is coded by its place in the list.
    TListaCodigos::Itens bairros;
    // The third district gets code 2. The code changes with each rebuild and only shows that an
    // entry was chosen; filtro passes on the name.
    auto q = consultaBairros(cidades).cria();
    q->executa();
    while (q->proxima())
        bairros.append({q->valor(0).toString(), int(bairros.size())});
    TListaCodigos::de(cbBairro)->preenche(bairros, TListaCodigos::OfereceTodos::Escolhido);
}

void TfrmRelClienteRota::montaComboVendedor()
{
    TListaCodigos::de(cbVendedor)->preenche(nomesComCodigo(ListasFiltro::vendedoresRota(db())),
                                            TListaCodigos::OfereceTodos::Escolhido);
}

void TfrmRelClienteRota::montaComboTipoCliente()
{
    // Each entry keeps its own code: the filter takes it from there, never from the typed text.
    TListaCodigos::Itens tipos;
    for (const TDOMTipoCliente& t : TNEGTipoCliente::getListaTiposCliente())
        tipos.append({t.tipo() + QStringLiteral(" | ") + QString::number(t.codigo()), t.codigo()});
    TListaCodigos::de(CBTpCliente)->preenche(tipos, TListaCodigos::OfereceTodos::Escolhido);
}

// The text is matched against the entries, so "TODAS" or an unknown text asks for cities with an
// empty state. Cities come back all ticked, and the district list restarts with them, dropping any
// earlier choice.
void TfrmRelClienteRota::cbUFChange()
{
    montaComboCidade(entradaEscolhida(cbUF) > 0 ? cbUF->currentText() : QString());
    montaComboBairro({});
}

void TfrmRelClienteRota::MarcaCidades(bool marca)
{
    // Without the block, each row changed here would call chklstCidadeClickCheck again while the
    // loop is still running.
    const QSignalBlocker b(chklstCidade);
    for (int i = 0; i < chklstCidade->count(); ++i)
        chklstCidade->defineMarcado(i, marca);
}

QStringList TfrmRelClienteRota::CidadesMarcadas() const
{
    QStringList r;
    // Starts at 1 to leave out "TODAS". The code is the second field of the entry: "Campinas | 42"
    // contributes 42.
    for (int i = 1; i < chklstCidade->count(); ++i)
        if (chklstCidade->marcado(i))
            r << PegaCampo(chklstCidade->item(i)->text(), QStringLiteral("|"), 2);
    return r;
}

void TfrmRelClienteRota::chklstCidadeClickCheck(QListWidgetItem* item)
{
    if (!item || chklstCidade->count() == 0)
        return;
    // Toggling "TODAS" copies its new state to every row; the districts are then built from an
    // empty city list, whether it was ticked or cleared.
    if (chklstCidade->row(item) == 0) {
        MarcaCidades(chklstCidade->marcado(0));
        montaComboBairro({});
        return;
    }
    // Clearing one city means "TODAS" no longer holds, so it is cleared too, silently, or its
    // handler would untick the remaining cities. Ticking the last missing city does not tick it
    // again.
    if (chklstCidade->marcado(0) && item->checkState() != Qt::Checked) {
        const QSignalBlocker b(chklstCidade);
        chklstCidade->defineMarcado(0, false);
    }
    montaComboBairro(CidadesMarcadas());
}

// A text that matches no entry is simply left out of the filter, so BitBtn1Click calls
// CaixasAssentadas first; otherwise a mistyped route would widen the list.
FiltroClientesRota TfrmRelClienteRota::filtro() const
{
    FiltroClientesRota f;
    f.situacao = qMax(0, RGAtvInatv->ItemIndex());
    f.pessoa = qMax(0, RgPessoa->ItemIndex());
    // The customer type's code is the chosen entry's own; typed text is never a code.
    if (const auto tipo = TListaCodigos::de(CBTpCliente)->codigo())
        f.tipoCliente = *tipo;
    if (entradaEscolhida(cbUF) > 0)
        f.uf = cbUF->currentText();
    f.rota = TListaCodigos::de(cbRota)->codigo();
    // The count is tested first because an empty list has no row 0 to ask about.
    f.todasCidades = chklstCidade->count() > 0 && chklstCidade->marcado(0);
    f.cidades = CidadesMarcadas();
    // Tests whether a code exists, not its value: the first district has code 0 and is still a
    // choice.
    if (TListaCodigos::de(cbBairro)->codigo())
        f.bairro = TListaCodigos::de(cbBairro)->nome();
    f.vendedor = TListaCodigos::de(cbVendedor)->codigo();
    return f;
}

// A box's text that names neither one of its entries nor the one that stands for all is refused:
// a route, state, district, salesman or customer type typed and not found never prints every one.
bool TfrmRelClienteRota::CaixasAssentadas()
{
    struct Caixa { QComboBox* caixa; bool achada; QString todos; const char* mensagem; };
    const Caixa caixas[] = {
        {cbRota, TListaCodigos::de(cbRota)->codigo().has_value(), Todas, "Rota não encontrada!"},
        {cbUF, entradaEscolhida(cbUF) > 0, Todas, "UF não encontrada!"},
        {cbBairro, TListaCodigos::de(cbBairro)->codigo().has_value(), TodosRota, "Bairro não encontrado!"},
        {cbVendedor, TListaCodigos::de(cbVendedor)->codigo().has_value(), TodosRota, "Vendedor não encontrado!"},
        {CBTpCliente, TListaCodigos::de(CBTpCliente)->codigo().has_value(), TListaCodigos::Todos, "Tipo de cliente não encontrado!"},
    };
    // Stops at the first box that fails, in the order above, so the user gets one message with the
    // focus on that box. For the route, "Centr" matching no entry is refused, while an empty box
    // or "TODAS" passes.
    for (const Caixa& c : caixas) {
        const QString texto = c.caixa->currentText().trimmed();
        if (c.achada || texto.isEmpty() || texto == c.todos)
            continue;
        zv::mensagens().avisa(QString::fromUtf8(c.mensagem));
        c.caixa->setFocus();
        return false;
    }
    return true;
}

void TfrmRelClienteRota::BitBtn1Click()
{
    if (!CaixasAssentadas())
        return;
    // Lives for this click only and owns the query, which must be prepared and run before its rows
    // are handed to the report.
    TfrmRelClientesRota rel(this);
    consultaClientesRota(filtro()).preparaEm(rel.adoQryRelDados);
    rel.adoQryRelDados.executa();
    rel.QuickRep1.defineDados(zv::rel::Dados::deConsulta(rel.adoQryRelDados));
    // Checked before the preview, so an empty result gives a message in place of a blank report.
    if (rel.QuickRep1.dados().vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Não existem clientes com os parâmetros definidos"),
                               QStringLiteral("Informação"));
        return;
    }
    rel.Preview();
}

#include "moc_relClienteRota.cpp"
