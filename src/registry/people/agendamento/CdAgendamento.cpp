/*
 * Lets the user list, book, change, delete and print the days on which customers are contacted.
 * FormCreate reads the customers and sellers into two lists and fills the boxes in the same order,
 * so an entry's position in a box is also its position in the list. The change handlers turn that
 * position into a code kept in a hidden field, and saving and printing read the hidden fields, not
 * the names. CarregaCampos fills the page from the current row and keeps two copies of the
 * booking, which Salva needs to tell the user's changes from the stored values. While code fills
 * the page, m_carregando keeps the customer handler quiet.
 */
#include "people/agendamento/CdAgendamento.h"

#include "frame/forms/CampoFixo.h"
#include "frame/forms/CodigoConsultado.h"
#include "people/agendamento/GravacaoAgendamento.h"
#include "people/agendamento/RelAgendamento.h"
#include "people/pessoas/CamposPessoa.h"
#include "frame/data/DModulo.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QScopedValueRollback>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

using zv::cadastros::campoData;
using zv::cadastros::combo;
using zv::cadastros::edit;
using zv::cadastros::TGradeCampos;
using zv::cadastros::TPessoaAgenda;

namespace {

// Stands for "no filter" in the two print boxes. The entry added in FormCreate and the test made
// before printing both use this text, so it has to come from one place.
const QString todosAgendamento() { return QStringLiteral("<< TODOS >>"); }

QString textoDe(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }

} // namespace

// The three page builders come first because the pointers used by the connections and by
// HabilitaCampos are only set there. No data is read yet; that is left to FormCreate.
TfrmCdAgendamento::TfrmCdAgendamento(QWidget* parent)
    : TFrmCdParametro(parent)
{
    setObjectName(QStringLiteral("frmCdAgendamento"));
    setWindowTitle(QStringLiteral("Agendamento"));
    montaLista();
    montaDados();
    montaImpressao();
    defineCampoChave(QStringLiteral("id"));
    defineTitulos({QStringLiteral("id"), QStringLiteral("cod_cliente"), QStringLiteral("Cliente"), QStringLiteral("cod_usuario"),
                   QStringLiteral("Funcionario"), QStringLiteral("dt_agendamento"), QStringLiteral("dt_baixa"), QStringLiteral("obs")});
    // Hidden from the grid but still needed in the query: CarregaCampos reads all four of these
    // columns from the current row.
    escondeColunas({QStringLiteral("id"), QStringLiteral("cod_cliente"), QStringLiteral("cod_usuario"), QStringLiteral("obs")});

    // Binds this form to zv::guardado, so that the connections below pass only their handler.
    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    connect(rgBaixa, &TGrupoOpcoes::clicado, this, guardado([this] { AtualizaConsulta(); }));
    // The text typed and the entry chosen: of two of one name the text stays while the entry changes.
    for (auto [caixa, muda] : {std::pair{cbxCliente, &TfrmCdAgendamento::cbxClienteChange},
                               std::pair{CbxCliente2, &TfrmCdAgendamento::CbxCliente2Change},
                               std::pair{CbxVendedor2, &TfrmCdAgendamento::CbxVendedor2Change}}) {
        // One pick can fire both signals and run the handler twice. That does no harm, because the
        // handlers work out the codes afresh from the box's present state and add nothing up.
        connect(caixa, &QComboBox::currentTextChanged, this, guardado([this, muda] { (this->*muda)(); }));
        connect(caixa, &QComboBox::currentIndexChanged, this, guardado([this, muda] { (this->*muda)(); }));
    }
    connect(RgFiltrar, &TGrupoOpcoes::clicado, this, guardado([this] { RgFiltrarClick(); }));
    // The data page starts locked, with no booking being edited.
    HabilitaCampos(false);
}

void TfrmCdAgendamento::montaLista()
{
    QWidget* l = TBSheetMdCadastroConsulta;
    // The order matters: MontaConsulta takes filter 1 as the seller and any other value as the
    // customer.
    CmbConsulta->addItems({QStringLiteral("Cliente"), QStringLiteral("Vendedor")});
    CmbConsulta->setCurrentIndex(0);
    rgBaixa = new TGrupoOpcoes(QStringLiteral("rgBaixa"), QStringLiteral("Já baixadas"), {QStringLiteral("Sim"), QStringLiteral("Não")}, l);
    // Opens on "Não", the bookings not yet settled. The group is not connected yet at this point,
    // so setting it starts no query.
    rgBaixa->setItemIndex(1);
    auto* extras = new QHBoxLayout;
    extras->addWidget(rgBaixa);
    extras->addStretch(1);
    // Position 1 puts the group right after the page's first item. The cast gives null for a
    // layout that is not a vertical box, and the row is then not inserted.
    if (auto* pagina = qobject_cast<QVBoxLayout*>(l->layout()))
        pagina->insertLayout(1, extras);
}

void TfrmCdAgendamento::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    cbxCliente = combo(d, "cbxCliente");
    cbxCliente->setEditable(true);
    // Without NoInsert, pressing Enter on a typed name would add it to the box as a new entry, and
    // positions in the box would no longer match those in m_clientes.
    cbxCliente->setInsertPolicy(QComboBox::NoInsert);
    // A name typed over the chosen customer undoes the choice: a name of nobody leaves no customer
    // chosen under it (leaving the box with a whole name chooses that one again).
    desfazEscolhaAoDigitar(cbxCliente);
    edtVendedor = edit(d, "edtVendedor", 0);
    // The seller is not chosen by the user: mostraVendedor fills it in from the customer or from
    // the stored booking.
    fixaCampo(edtVendedor);
    dtAgendamento = campoData(d, "dtAgendamento");
    mmObservacao = new QPlainTextEdit(d);
    mmObservacao->setObjectName(QStringLiteral("mmObservacao"));
    zv::cadastros::enterNoMemo(mmObservacao);
    edtCdCliente = edit(d, "edtCdCliente", 0);
    edtCdVendedor = edit(d, "edtCdVendedor", 0);
    edtID = edit(d, "edtID", 0);
    // These hold the codes behind the names shown. agendamentoDaTela reads the booking from them,
    // so whatever changes a name has to change its code too.
    for (QLineEdit* e : {edtCdCliente, edtCdVendedor, edtID}) {
        e->setVisible(false);
        fixaCampo(e);
    }
    cbxCliente->setMinimumWidth(zv::cadastros::caracteres(cbxCliente, 40));
    edtVendedor->setMinimumWidth(zv::cadastros::caracteres(edtVendedor, 30));

    TGradeCampos grade(d);
    grade.poe("LblCliente", QStringLiteral("Cliente"), cbxCliente, 0, 0, 2);
    grade.poe("LblVendedor", QStringLiteral("Vendedor"), edtVendedor, 0, 2);
    grade.poe("LblData", QStringLiteral("Data"), dtAgendamento, 1, 0);
    grade.poe("LblObservacao", QStringLiteral("Observação"), mmObservacao, 2, 0, 3);
    QGridLayout* g = grade.grade();
    g->setRowStretch(5, 1);
    // The customer spans columns 0 and 1 and the seller stands in column 2; equal stretch shares
    // the width among the three.
    for (int c = 0; c < 3; ++c)
        g->setColumnStretch(c, 1);
}

void TfrmCdAgendamento::montaImpressao()
{
    QWidget* r = TBSheetMdCdRelatorio;
    PgCtrolMdCadastro->setTabText(PgCtrolMdCadastro->indexOf(r), QStringLiteral("Imprime Dad&os"));
    CbxCliente2 = combo(r, "CbxCliente2");
    CbxVendedor2 = combo(r, "CbxVendedor2");
    for (QComboBox* c : {CbxCliente2, CbxVendedor2}) {
        c->setEditable(true);
        // As on the data page, typed names must not become entries, or the positions would stop
        // matching the lists.
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMinimumWidth(zv::cadastros::caracteres(c, 36));
    }
    // Hold the codes to print by. An empty field means no filter on that person, which is also how
    // the page starts.
    EdtcdCliente2 = edit(r, "EdtcdCliente2", 0);
    EdtCdVendedor2 = edit(r, "EdtCdVendedor2", 0);
    EdtcdCliente2->setVisible(false);
    EdtCdVendedor2->setVisible(false);
    RgFiltrar = new TGrupoOpcoes(QStringLiteral("RgFiltrar"), QStringLiteral("Filtrar por período de:"),
                                 {QStringLiteral("Agendamento"), QStringLiteral("Baixa")}, r);
    // Item 0 filters by booking day and item 1 by settlement day; RgFiltrarClick and
    // BtnMdImprimirClick both test for 1.
    RgFiltrar->setItemIndex(0);
    DtInicial = campoData(r, "DtInicial");
    DtFinal = campoData(r, "DtFinal");
    // Written to suit item 0, because the group was set before its signal was connected and
    // RgFiltrarClick does not run for it.
    LblPeriodo = new QLabel(QStringLiteral("Período de agendamento"), r);
    LblPeriodo->setObjectName(QStringLiteral("LblPeriodo"));
    auto* a = new QLabel(QStringLiteral("a"), r);
    a->setObjectName(QStringLiteral("LblA"));

    TGradeCampos grade(r);
    grade.poe("LblCliente2", QStringLiteral("Cliente"), CbxCliente2, 0, 0, 2);
    grade.poe("LblVendedor2", QStringLiteral("Vendedor"), CbxVendedor2, 1, 0, 2);
    QGridLayout* g = grade.grade();
    g->addWidget(RgFiltrar, 4, 0, 2, 1);
    g->addWidget(LblPeriodo, 6, 0, 1, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(DtInicial);
    periodo->addWidget(a);
    periodo->addWidget(DtFinal);
    periodo->addStretch(1);
    g->addLayout(periodo, 7, 0, 1, 2);
    g->setRowStretch(8, 1);
    g->setColumnStretch(2, 1);
}

void TfrmCdAgendamento::FormCreate()
{
    TFrmCdParametro::FormCreate();
    // Only active people are read. A booking whose customer or seller is no longer active
    // therefore finds no match later and shows that name blank.
    m_clientes = zv::cadastros::clientesAtivosAgenda();
    m_vendedores = zv::cadastros::vendedoresAtivosAgenda();
    {
        // Adding the first entry to an empty box selects it and emits its change signals.
        // Unblocked, that would put the first customer's and seller's codes into the print filters
        // while the boxes end up on the "every one" entry.
        QSignalBlocker b1(cbxCliente), b2(CbxCliente2), b3(CbxVendedor2);
        for (const TPessoaAgenda& c : m_clientes) {
            cbxCliente->addItem(c.nome);
            CbxCliente2->addItem(c.nome);
        }
        for (const TPessoaAgenda& v : m_vendedores)
            CbxVendedor2->addItem(v.nome);
        // Has to come after all the people. With three customers they take positions 0 to 2 and
        // this entry takes 3, which indiceDe finds outside the list and turns into -1, meaning no
        // code.
        CbxCliente2->addItem(todosAgendamento());
        CbxVendedor2->addItem(todosAgendamento());
        CbxCliente2->setCurrentIndex(CbxCliente2->count() - 1);
        CbxVendedor2->setCurrentIndex(CbxVendedor2->count() - 1);
        // Undoes the selection made by the first addItem, so that no customer is preselected on
        // the data page.
        cbxCliente->setCurrentIndex(-1);
    }
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // Both ends start on the workstation's today, so the print covers a single day until the user
    // widens it.
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // The list has to be asked for here, since rgBaixa got its initial value without a click.
    AtualizaConsulta();
    TBSheetMdCadastroConsultaEnter();
}

// --- The list ---

void TfrmCdAgendamento::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    // Item 0 of rgBaixa is "Sim", so the last argument is true when settled bookings are wanted.
    zv::cadastros::montaListaAgendamentos(consulta,
                                          campoFiltro == 1 ? zv::cadastros::FiltroAgendamento::Vendedor
                                                           : zv::cadastros::FiltroAgendamento::Cliente,
                                          texto, rgBaixa->ItemIndex() == 0);
}

// --- The data page ---

int TfrmCdAgendamento::indiceDe(const QList<TPessoaAgenda>& lista, const QComboBox* caixa)
{
    // The upper bound is what catches the extra entry of the print boxes: its position equals the
    // list's size. A -1 from entradaDoTexto passes through unchanged.
    const int i = entradaDoTexto(caixa);
    return i < lista.size() ? i : -1;
}

int TfrmCdAgendamento::indiceDe(const QList<TPessoaAgenda>& lista, int codigo)
{
    // Gives the position, not the code: for codes 4, 9 and 12, asking for 9 gives 1 and asking for
    // 7 gives -1.
    for (int i = 0; i < lista.size(); ++i)
        if (lista[i].codigo == codigo)
            return i;
    return -1;
}

void TfrmCdAgendamento::mostraVendedor(const QVariant& codigo)
{
    // A null code and a code missing from the active sellers end the same way, with name and code
    // both blank, and ValidaCampos then refuses to save.
    const int v = codigo.isNull() ? -1 : indiceDe(m_vendedores, codigo.toInt());
    edtVendedor->setText(v < 0 ? QString() : m_vendedores[v].nome);
    edtCdVendedor->setText(v < 0 ? QString() : QString::number(m_vendedores[v].codigo));
}

void TfrmCdAgendamento::CarregaCampos()
{
    // Setting the box fires cbxClienteChange. Were it to act here during an edit, it would replace
    // the booking's own seller with the one now assigned to the customer. The rollback restores
    // the flag on every way out.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    // When the customer is not in the active list this is -1, and the name and its hidden code are
    // left empty instead of showing another person.
    const int c = indiceDe(m_clientes, valorAtual(QStringLiteral("cod_cliente")).toInt());
    cbxCliente->setCurrentIndex(c);
    cbxCliente->setEditText(c < 0 ? QString() : m_clientes[c].nome);
    edtCdCliente->setText(c < 0 ? QString() : QString::number(m_clientes[c].codigo));
    mostraVendedor(valorAtual(QStringLiteral("cod_usuario")));
    dtAgendamento->setDate(zv::db::momentoDe(valorAtual(QStringLiteral("dt_agendamento"))).date());
    mmObservacao->setPlainText(textoDe(valorAtual(QStringLiteral("obs"))));
    edtID->setText(textoDe(valorAtual(QStringLiteral("id"))));
    // Taken only once every field is filled, so that a later agendamentoDaTela differs from it
    // just where the user made a change.
    m_mostrado = agendamentoDaTela();
    // Read from the row and not from the page, because the two can differ. For an inactive
    // customer 57, m_lido holds 57 while m_mostrado holds 0; if the user leaves the box alone, the
    // page still gives 0 on saving, which counts as unchanged.
    m_lido = {valorAtual(QStringLiteral("id")).toInt(), valorAtual(QStringLiteral("cod_cliente")).toInt(),
              valorAtual(QStringLiteral("cod_usuario")).toInt(), zv::db::momentoDe(valorAtual(QStringLiteral("dt_agendamento"))).date(),
              textoDe(valorAtual(QStringLiteral("obs")))};
}

zv::cadastros::TDadosAgendamento TfrmCdAgendamento::agendamentoDaTela() const
{
    zv::cadastros::TDadosAgendamento dados;
    // toInt gives 0 for an empty field, so a booking without an id, customer or seller carries 0
    // there.
    dados.id = edtID->text().toInt();
    dados.cdCliente = edtCdCliente->text().toInt();
    dados.cdVendedor = edtCdVendedor->text().toInt();
    dados.data = dtAgendamento->date();
    dados.obs = mmObservacao->toPlainText();
    return dados;
}

void TfrmCdAgendamento::LimpaCampos()
{
    // Emptying the box fires cbxClienteChange as well, so it is kept quiet here too.
    QScopedValueRollback<bool> carregando(m_carregando, true);
    TFrmCdParametro::LimpaCampos();
    cbxCliente->setCurrentIndex(-1);
    cbxCliente->setEditText(QString());
    edtVendedor->clear();
    mmObservacao->clear();
}

void TfrmCdAgendamento::HabilitaCampos(bool habilita)
{
    TFrmCdParametro::HabilitaCampos(habilita);
    // The seller's field is left out because it follows the customer and is not edited by hand.
    cbxCliente->setEnabled(habilita);
    dtAgendamento->setEnabled(habilita);
    mmObservacao->setEnabled(habilita);
}

void TfrmCdAgendamento::NovoRegistro()
{
    // The workstation's day; the booking keeps the day only.
    dtAgendamento->setDate(zv::db::Relogio::agoraEstacao().date());
    cbxCliente->setFocus();
}

void TfrmCdAgendamento::cbxClienteChange()
{
    // Acts only on a choice made by the user during an edit. Merely moving through the bookings
    // must not touch the stored seller.
    if (m_carregando || !editando())
        return;
    const int c = indiceDe(m_clientes, cbxCliente);
    edtCdCliente->setText(c < 0 ? QString() : QString::number(m_clientes[c].codigo));
    // The seller comes with the customer's list entry. No customer, no seller or an inactive one
    // all leave the seller blank, and the one shown before does not linger.
    mostraVendedor(c < 0 ? QVariant() : m_clientes[c].vendedor);
}

bool TfrmCdAgendamento::ValidaCampos()
{
    // Tests the hidden code, not the name. It is also empty when no customer is chosen, so this
    // one test stops that case as well, ahead of the base form's own checks.
    if (edtCdVendedor->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Por favor cadastre um vendedor para este cliente antes de realizar um agendamento."));
        return false;
    }
    return TFrmCdParametro::ValidaCampos();
}

QVariant TfrmCdAgendamento::Salva()
{
    const bool inclusao = Status == Novo;
    zv::cadastros::TDadosAgendamento dados = agendamentoDaTela();
    try {
        // The page has no id for a new booking, so the one returned by the insert is kept and
        // handed back at the end.
        if (inclusao)
            dados.id = zv::cadastros::incluiAgendamento(dados);
        else
            // Only what the user changed is written, refused when another station changed or deleted it.
            zv::cadastros::alteraAgendamento(m_lido, m_mostrado, dados);
    } catch (const zv::db::CopiaVencida&) {
        // Left to the caller. This clause stands before the general one so that a stale copy
        // neither brings up the error message below nor throws away what the user typed here.
        throw;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmCdAgendamento.BtnMdSalvarClick"), zv::detalheDe(e));
        // With the connection lost, the method leaves without a second message and without
        // cancelling, since both calls below belong to an ordinary write error.
        if (TADOMinhasConnections::TrataConexaoPerdida())
            return {};
        zv::mensagens().erro(inclusao ? QStringLiteral("Ocorreu um erro ao incluir o agendamento.")
                                      : QStringLiteral("Ocorreu um erro ao alterar o agendamento."));
        // The stored booking is shown again, locked.
        BtnMdCancelarClick();
        AtualizaConsulta();
        // An empty value tells the caller that nothing was saved; success returns the booking's
        // id.
        return {};
    }
    zv::mensagens().informa(inclusao ? QStringLiteral("Agendamento incluído com sucesso.") : QStringLiteral("Agendamento alterado com sucesso."));
    return dados.id;
}

bool TfrmCdAgendamento::Exclui()
{
    // "Não" is the default button, so a stray Enter does not delete.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja excluir este agendamento?"), zv::Mensagens::Botao::Nao))
        return false;
    // Set as soon as the user confirms, before the delete is tried, so BtnMdExcluirClick moves the
    // list even when the delete fails.
    m_excluindo = true;
    try {
        const int id = valorAtual(QStringLiteral("id")).toInt();
        // A false result is treated as a booking that was already gone: the user is told so, and
        // the method reports that it deleted nothing.
        if (!zv::cadastros::excluiAgendamento(id)) {
            avisaJaExcluido(zv::cadastros::registroAgendamento(id));
            return false;
        }
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TfrmCdAgendamento.BtnMdExcluirClick"), zv::detalheDe(e));
        // The general message appears only when the failure was not handled as a lost connection,
        // so the user does not get two.
        if (!TADOMinhasConnections::TrataConexaoPerdida())
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao excluir o agendamento."));
        AtualizaConsulta();
        return false;
    }
    zv::mensagens().informa(QStringLiteral("Agendamento excluído com sucesso."));
    LimpaCampos();
    return true;
}

void TfrmCdAgendamento::BtnMdExcluirClick()
{
    // Exclui reports back through this flag, because the base method gives no result here. It is
    // cleared first so that an earlier delete cannot count for this click.
    m_excluindo = false;
    TFrmCdParametro::BtnMdExcluirClick();
    // Still false when the question was declined or never asked; the list then stays on its row.
    if (!m_excluindo)
        return;
    m_excluindo = false;
    // With nothing left the list page is shown; otherwise the list moves one row on from its first.
    if (ADOQryConsulta->rowCount() == 0) {
        PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
        return;
    }
    BtnMdPrimeiroClick();
    BtnMdProximoClick();
    CarregaRegistro();
}

// --- The print page ---

void TfrmCdAgendamento::PgCtrolMdCadastroChange()
{
    // Has to run first: the lines below override the button states it leaves.
    TFrmCdParametro::PgCtrolMdCadastroChange();
    // On the print page only Imprimir is offered.
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
        for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
            b->setEnabled(false);
        BtnMdImprimir->setEnabled(true);
    }
}

void TfrmCdAgendamento::CbxCliente2Change()
{
    const int c = indiceDe(m_clientes, CbxCliente2);
    // The "every one" entry and an unknown name both give an empty code here. BtnMdImprimirClick
    // tells them apart by the text.
    EdtcdCliente2->setText(c < 0 ? QString() : QString::number(m_clientes[c].codigo));
}

void TfrmCdAgendamento::CbxVendedor2Change()
{
    const int v = indiceDe(m_vendedores, CbxVendedor2);
    EdtCdVendedor2->setText(v < 0 ? QString() : QString::number(m_vendedores[v].codigo));
}

void TfrmCdAgendamento::RgFiltrarClick()
{
    // Changes the caption only; the choice itself is read from the group when printing.
    LblPeriodo->setText(RgFiltrar->ItemIndex() == 1 ? QStringLiteral("Período de baixa") : QStringLiteral("Período de agendamento"));
}

void TfrmCdAgendamento::BtnMdImprimirClick()
{
    // Printing shows what the list already shows to anyone who opens the screen: no right asked.
    // A name that is no customer or salesman of the lists is refused: the print never lists every
    // one's bookings under a name typed.
    const auto nomeDeNinguem = [](QComboBox* lista, QLineEdit* codigo) {
        const QString texto = lista->currentText().trimmed();
        return !texto.isEmpty() && texto != todosAgendamento() && codigo->text().isEmpty();
    };
    if (nomeDeNinguem(CbxCliente2, EdtcdCliente2)) {
        zv::mensagens().avisa(QStringLiteral("Selecione um cliente da lista!"));
        CbxCliente2->setFocus();
        return;
    }
    if (nomeDeNinguem(CbxVendedor2, EdtCdVendedor2)) {
        zv::mensagens().avisa(QStringLiteral("Selecione um vendedor da lista!"));
        CbxVendedor2->setFocus();
        return;
    }
    // Each person is set only when there is a code; otherwise the field keeps its default. An
    // empty field converted with toInt would ask for person 0 instead of everyone.
    zv::cadastros::TFiltroRelAgendamento filtro;
    if (!EdtcdCliente2->text().isEmpty())
        filtro.cdCliente = EdtcdCliente2->text().toInt();
    if (!EdtCdVendedor2->text().isEmpty())
        filtro.cdVendedor = EdtCdVendedor2->text().toInt();
    filtro.porBaixa = RgFiltrar->ItemIndex() == 1;
    filtro.inicio = DtInicial->date();
    filtro.fim = DtFinal->date();
    // The period is passed twice: inside the filter to choose the bookings, and again to the
    // report itself. The report is a local object and is gone when this method returns.
    TFrmRelAgendamento rel(zv::cadastros::consultaRelAgendamentos(filtro), filtro.inicio, filtro.fim);
    if (rel.temDados())
        rel.Preview();
    else
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Nenhuma informação encontrada!"), QStringLiteral("Informação"));
}

#include "moc_CdAgendamento.cpp"
