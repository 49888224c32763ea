/*
 * Drives the customer credit screen: a customer comes in by name, by code or by document, and
 * every route ends in escolheCliente(), which reads him from the database, shows his labels and
 * runs consulta(). That fills the grid through the base's AtualizaConsulta(), for which
 * MontaConsulta() supplies the query of the chosen option, then adds up the rows shown. The side
 * figures are separate and wait for BitBtn1Click(). The customer is held in m_cliente and
 * CodigoClienteConsulta, which change together, and the prints start from them. montaTela() must
 * run before anything else, since it creates the widgets that the other methods write to.
 */
#include "receivables/credito/CdCreditoCliente.h"

#include "receivables/credito/ImpressoesCredito.h"
#include "dialogs/telas/CdTelefone.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/text/CpfCnpj.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQueryModel>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace zv::receber;

namespace {

// The line edit belongs to pai, which deletes it. It is read-only because each result is written
// by code, and the object name lets the field be found by name from outside.
QLineEdit* resultadoCredito(QWidget* pai, const char* nome, const QString& texto, const QString& dica = {})
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setToolTip(dica);
    e->setStyleSheet(QStringLiteral("background: #FFFFE1"));
    e->setMaximumWidth(130);
    return e;
}

QLabel* rotuloCredito(QWidget* pai, const char* nome, const QString& texto)
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

// One format for the money shown in edits. Grid cells don't come through here:
// DBGrid1DrawColumnCell() formats them itself.
QString dinheiroCredito(zv::Currency v)
{
    return v.formata(2, true);
}

// Tells by its alias whether a column of consultaCredito() is a date: Cadastro and Data come from
// the cheque list, Emissao and Vencimento from the instalment lists. Case is ignored because a
// database may fold unquoted aliases. A new date column has to be added here to be drawn as
// dd/MM/yyyy.
bool colunaData(const QString& campo)
{
    for (const char* c : {"Cadastro", "Data", "Emissao", "Vencimento"})
        if (campo.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

// Returns a reference to one function-local static, so assigning to the result changes the prompt
// for every instance of the screen until it is assigned again.
TFrmCreditoCliente::PedeTexto& TFrmCreditoCliente::pedeTexto()
{
    static PedeTexto f = zv::pedeTextoNaTela;
    return f;
}

// montaTela() rearranges widgets that the base constructor has already made, so it can't run
// earlier. The customers are read later, in FormCreate(), which leaves construction without any
// query.
TFrmCreditoCliente::TFrmCreditoCliente(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmCreditoCliente"));
    setWindowTitle(QStringLiteral("Consulta crédito de clientes"));
    montaTela();
}

QSize TFrmCreditoCliente::sizeHint() const
{
    return {1060, 720};
}

void TFrmCreditoCliente::montaTela()
{
    QWidget* p = TBSheetMdCadastroConsulta;
    // The customer: code, combo, search by document, phones.
    CmbConsulta->setEditable(true);
    // Without NoInsert, Enter on a typed name would add it to the list as an item with no code
    // behind it, and CmbConsultaChange() would then take it for a customer.
    CmbConsulta->setInsertPolicy(QComboBox::NoInsert);
    CmbConsulta->setToolTip(QStringLiteral("Esconha o cliente a ser consultado"));
    CmbConsulta->setMinimumWidth(380);
    // A name typed over the consulted customer (chosen by name, code or document) takes him away
    // (code, figures, lists): the prints of a customer wait for one of the list, never naming the
    // typed text over another's instalments.
    esqueceAoDigitar(CmbConsulta->lineEdit(), [this] { CmbConsultaChange(); });
    EdtCdCliente = new QLineEdit(p);
    EdtCdCliente->setObjectName(QStringLiteral("EdtCdCliente"));
    EdtCdCliente->setMaximumWidth(90);
    AplicaFiltro(EdtCdCliente, Filtro::SoDigito);
    SpeedButton1 = new QToolButton(p);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    SpeedButton1->setText(QStringLiteral("CPF/CNPJ"));
    SpeedButton1->setToolTip(QStringLiteral("Localiza cliente por CNPJ ou CPF"));
    SBtnTelefone = new QToolButton(p);
    SBtnTelefone->setObjectName(QStringLiteral("SBtnTelefone"));
    SBtnTelefone->setText(QStringLiteral("Telefones"));
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(EdtCdCliente);
    linhaCliente->addWidget(CmbConsulta, 1);
    linhaCliente->addWidget(SpeedButton1);
    linhaCliente->addWidget(SBtnTelefone);

    Lblend = rotuloCredito(p, "Lblend", QStringLiteral("Endereço.......: "));
    LblBairro = rotuloCredito(p, "LblBairro", QStringLiteral("Bairro...........:"));
    LblCPF = rotuloCredito(p, "LblCPF", QStringLiteral("CPF / CNPJ.....: "));
    LblRG = rotuloCredito(p, "LblRG", QStringLiteral("RG / I.E.........:"));
    LblRazao = rotuloCredito(p, "LblRazao", QStringLiteral("Razão...........: "));
    auto* dados = new QVBoxLayout;
    dados->addWidget(rotuloCredito(p, "Label1", QStringLiteral("Código   Cliente")));
    dados->addLayout(linhaCliente);
    for (QLabel* l : {LblRazao, Lblend, LblBairro, LblCPF, LblRG})
        dados->addWidget(l);
    RgConsulta = new TGrupoOpcoes(QStringLiteral("RgConsulta"), QStringLiteral("Opções:"),
                                  {QStringLiteral("Cheques &devolvidos"), QStringLiteral("Em &atraso"),
                                   QStringLiteral("Limite de &crédito"), QStringLiteral("Crédito")},
                                  p, Qt::Vertical);
    // Set before the connections at the end of this method, so building the screen runs none of
    // the click handlers. The captions must stay in the order of OpcaoCredito, because opcao()
    // casts the index straight to it.
    RgConsulta->setItemIndex(0);
    auto* topo = new QHBoxLayout;
    topo->addLayout(dados, 1);
    topo->addWidget(RgConsulta);

    // The results of the consultation.
    edtConsulta->setReadOnly(true);
    // This edit is the base's filter field, reused here to show the credit limit. The class
    // overrides EdtConsultaChange() with an empty body, so writing the limit into it does not
    // filter the list.
    edtConsulta->setClearButtonEnabled(false);
    edtConsulta->setPlaceholderText(QString());
    edtConsulta->setToolTip(QStringLiteral("Limite de crédito do cliente"));
    edtConsulta->setAlignment(Qt::AlignRight);
    edtConsulta->setStyleSheet(QStringLiteral("background: #FFFFE1"));
    edtConsulta->setMaximumWidth(130);
    edtConsulta->setText(QStringLiteral("0,00"));
    EdtValor = resultadoCredito(p, "EdtValor", QStringLiteral("0,00"));
    Edit1 = resultadoCredito(p, "Edit1", QStringLiteral("0,00"));
    Edit2 = resultadoCredito(p, "Edit2", QStringLiteral("0,00"), QStringLiteral("Cheques devolvidos e não pagos"));
    LblValor = rotuloCredito(p, "LblValor", QStringLiteral("Valor"));
    auto* resultados = new QGridLayout;
    resultados->addWidget(rotuloCredito(p, "Label3", QStringLiteral("Limite de Crédito")), 0, 0);
    resultados->addWidget(edtConsulta, 1, 0);
    resultados->addWidget(LblValor, 0, 1);
    resultados->addWidget(EdtValor, 1, 1);
    resultados->addWidget(rotuloCredito(p, "Label4", QStringLiteral("Limite - Saldo")), 0, 2);
    resultados->addWidget(Edit1, 1, 2);
    resultados->addWidget(rotuloCredito(p, "Label5", QStringLiteral("Cheque Devolv")), 0, 3);
    resultados->addWidget(Edit2, 1, 3);
    resultados->setColumnStretch(4, 1);

    // The side figures.
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Opções:"),
                                   {QStringLiteral("Ultimos 3 meses"), QStringLiteral("Ultimos 6 meses"),
                                    QStringLiteral("Ultimos 12 meses")},
                                   p, Qt::Vertical);
    RadioGroup1->setItemIndex(0);
    BitBtn1 = new QPushButton(QStringLiteral("C&alcular"), p);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Calcula os campos ao lado"));
    auto* lado = new QGridLayout;
    lado->setVerticalSpacing(2);
    lado->addWidget(RadioGroup1, 0, 0, 1, 2);
    lado->addWidget(BitBtn1, 1, 0, 1, 2);
    // campo points at the member itself, so the loop below can store each new edit in it. The
    // order of the table is the order of the rows on the screen, and the texts go through fromUtf8
    // because of their accents.
    struct Figura {
        QLineEdit** campo;
        const char* nome;
        const char* rotulo;
        const char* dica;
    } figuras[] = {
        {&EdtQtdCompras, "EdtQtdCompras", "Qtd de Compras", ""},
        {&EdtValorCompras, "EdtValorCompras", "Valor das Compras", ""},
        {&EdtTicketMedio, "EdtTicketMedio", "Ticket Médio", ""},
        {&edtMaiorCompra, "edtMaiorCompra", "Maior compra", ""},
        {&edtUltimaCompra, "edtUltimaCompra", "Última compra", ""},
        {&EdtChCompensar, "EdtChCompensar", "Cheques a Compensar",
         "Cheques a compensar mais os cheques trocados no banco q ainda não foram compensados"},
        {&EdtChCompensados, "EdtChCompensados", "Cheques Compensados", ""},
        {&EdtReceber, "EdtReceber", "Saldo a Pagar", ""},
        {&EdtAtraso, "EdtAtraso", "Contas em atraso", ""},
        {&EdtRecebimentos, "EdtRecebimentos", "Recebimentos / Cartão", "Recebimentos do período mais compras com cartão de crédito."},
    };
    // Rows 0 and 1 hold the period and the button. The ten figures take rows 2 to 11, then
    // Label12, Label15 and the progress bar take 12, 13 and 14, and the stretch falls on row 15.
    int linha = 2;
    for (const Figura& f : figuras) {
        *f.campo = resultadoCredito(p, f.nome, QStringLiteral("0,00"), QString::fromUtf8(f.dica));
        auto* r = new QLabel(QString::fromUtf8(f.rotulo), p);
        r->setBuddy(*f.campo);
        lado->addWidget(r, linha, 0);
        lado->addWidget(*f.campo, linha++, 1);
    }
    // This one is a count, not money, so it loses the "0,00" the loop gave it; limpaFiguras()
    // makes the same distinction.
    EdtQtdCompras->setText(QStringLiteral("0"));
    Label12 = rotuloCredito(p, "Label12", QStringLiteral("Média dias atraso:  0"));
    Label15 = rotuloCredito(p, "Label15", QStringLiteral("Utima compra:"));
    ProgressBar1 = new QProgressBar(p);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    // consulta() steps through 40 and 90 and BitBtn1Click() through 10, 50 and 110; both return
    // the bar to 0 when they finish.
    ProgressBar1->setRange(0, 110);
    ProgressBar1->setValue(0);
    lado->addWidget(Label12, linha++, 0, 1, 2);
    lado->addWidget(Label15, linha++, 0, 1, 2);
    lado->addWidget(ProgressBar1, linha++, 0, 1, 2);
    lado->setRowStretch(linha, 1);

    // The base's filter row gives its combo and edit to the rows above; the grid goes beside the figures.
    auto* lista = qobject_cast<QVBoxLayout*>(p->layout());
    // Needs the consultation sheet to have a QVBoxLayout, as the cast gives null for any other
    // kind. Hiding the panel doesn't hide the combo and the edit, because inserting topo and
    // resultados below makes the sheet their parent.
    PnlMdConsulta->hide();
    // A widget can sit in one layout at a time, so the grid leaves the base's list before it joins
    // the row with the figures.
    lista->removeWidget(DBGrid1);
    auto* meio = new QHBoxLayout;
    meio->addWidget(DBGrid1, 1);
    meio->addLayout(lado);
    lista->insertLayout(0, topo);
    lista->insertLayout(1, resultados);
    lista->addLayout(meio, 1);
    // Lets several instalments be marked with Ctrl or Shift;
    // ImprimeRecibodaParcelaSelecionada1Click() prints one receipt request for all of them.
    DBGrid1->setSelectionMode(QAbstractItemView::ExtendedSelection);

    // Pop-up menu.
    LocalizaLanamento1 = new QAction(QStringLiteral("Localiza lançamento..."), this);
    LocalizaLanamento1->setObjectName(QStringLiteral("LocalizaLanamento1"));
    LocalizaLanamento1->setShortcut(QKeySequence(Qt::Key_F3));
    Relaodeitens1 = new QAction(QStringLiteral("Imprime relação de itens vendidos..."), this);
    Relaodeitens1->setObjectName(QStringLiteral("Relaodeitens1"));
    Relaodeitens1->setShortcut(QKeySequence(Qt::Key_F11));
    ImprimeRecibodaParcelaSelecionada1 = new QAction(QStringLiteral("Imprime Recibo da Parcela Selecionada"), this);
    ImprimeRecibodaParcelaSelecionada1->setObjectName(QStringLiteral("ImprimeRecibodaParcelaSelecionada1"));
    ImprimeRecibodaParcelaSelecionada1->setShortcut(QKeySequence(Qt::Key_F12));
    PopupMenu1->insertActions(Help1, {LocalizaLanamento1, Relaodeitens1, ImprimeRecibodaParcelaSelecionada1});
    PopupMenu1->insertSeparator(Help1);
    // A shortcut with this context works while the focus is in the form or one of its children,
    // and only if the action was added to the form itself; being in the pop-up menu is not enough
    // for F3, F11 and F12 to respond.
    for (QAction* a : {LocalizaLanamento1, Relaodeitens1, ImprimeRecibodaParcelaSelecionada1}) {
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(a);
    }

    // The base's buttons this screen does not use.
    for (QPushButton* b : {BtnMdNovo, BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdCancelar})
        b->hide();

    // editingFinished comes on Enter as well as on leaving the field, so a typed code is looked up
    // either way.
    connect(EdtCdCliente, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtCdClienteExit(); }));
    connect(SpeedButton1, &QToolButton::clicked, this, zv::guardado(this, [this] { SpeedButton1Click(); }));
    connect(SBtnTelefone, &QToolButton::clicked, this, zv::guardado(this, [this] { SBtnTelefoneClick(); }));
    connect(RgConsulta, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgConsultaClick(); }));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RadioGroup1Click(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(LocalizaLanamento1, &QAction::triggered, this, zv::guardado(this, [this] { LocalizaLanamento1Click(); }));
    connect(Relaodeitens1, &QAction::triggered, this, zv::guardado(this, [this] { Relaodeitens1Click(); }));
    connect(ImprimeRecibodaParcelaSelecionada1, &QAction::triggered, this,
            zv::guardado(this, [this] { ImprimeRecibodaParcelaSelecionada1Click(); }));
}

void TFrmCreditoCliente::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    // Each item reads "name | code" and carries the code as its data. CmbConsultaChange() takes
    // the code apart from this text and EdtCdClienteExit() builds the same text to find the item,
    // so the three must change together.
    m_clientes = clientesCredito(db());
    CmbConsulta->clear();
    for (const ClienteCredito& c : m_clientes)
        CmbConsulta->addItem(c.devedor + QStringLiteral(" | ") + QString::number(c.codigo), c.codigo);
    // Adding the first item to an empty QComboBox selects it. Without these two lines the screen
    // would open with the first customer of the list in the combo and no consultation behind him.
    CmbConsulta->setCurrentIndex(-1);
    CmbConsulta->setEditText(QString());
    EdtCdCliente->clear();
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCadastroDados), false);
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    // Stays off until RgConsultaClick() finds an option that allows it or BitBtn1Click() turns it
    // on.
    BtnMdImprimir->setEnabled(false);
}

void TFrmCreditoCliente::FormActivate()
{
    CmbConsulta->setFocus();
}

void TFrmCreditoCliente::Help1Click()
{
    TFrmMdCadastro::Help1Click();
    AbreAjuda(92);
}

// The index of the chosen option is the enum's value. With nothing chosen (-1) or an index past
// CreditoLoja, the returned cheques are used.
OpcaoCredito TFrmCreditoCliente::opcao() const
{
    const int i = RgConsulta->ItemIndex();
    return i >= 0 && i <= CreditoLoja ? OpcaoCredito(i) : ChequesDevolvidos;
}

// The last due date that counts as overdue, after the days of grace in dsDiasAtrazo. With 5 days,
// on 20 March this gives 15 March: an instalment due on the 15th is overdue, one due on the 16th
// isn't yet. The overdue list and the overdue figure share this date, so they agree.
QDate TFrmCreditoCliente::limiteAtraso() const
{
    return zv::db::Relogio::agoraEstacao().date().addDays(-EstadoLogin().dsDiasAtrazo);
}

void TFrmCreditoCliente::CmbConsultaClick()
{
    CmbConsultaChange();
}

// Text that differs from the current item means no customer, even while the combo keeps its old
// index; this is why the text is compared and the index alone is not trusted. In that case the
// code field and the consultation are emptied.
void TFrmCreditoCliente::CmbConsultaChange()
{
    const int i = CmbConsulta->currentIndex();
    if (i < 0 || CmbConsulta->currentText() != CmbConsulta->itemText(i)) {
        EdtCdCliente->clear();
        escolheCliente(0);
        return;
    }
    // For "Maria | 15" the second field is " 15", shown as "15". The customer himself is looked up
    // by the item's data, not by this text.
    EdtCdCliente->setText(PegaCampo(CmbConsulta->itemText(i), QStringLiteral("|"), 2).trimmed());
    // Has to come before escolheCliente(): under Limite de crédito consulta() writes
    // EdtChCompensar, and clearing afterwards would wipe the new customer's value.
    limpaFiguras();
    escolheCliente(CmbConsulta->itemData(i).toInt());
}

// Takes the code typed or put there by SpeedButton1Click(). An empty field and an unknown code
// both end with no customer and an empty combo, but an unknown code stays visible in its field. A
// number too large for an int becomes 0 in toInt().
void TFrmCreditoCliente::EdtCdClienteExit()
{
    const QString texto = EdtCdCliente->text().trimmed();
    if (texto.isEmpty()) {
        CmbConsulta->setCurrentIndex(-1);
        CmbConsulta->setEditText(QString());
        escolheCliente(0);
        return;
    }
    const std::optional<ClienteCredito> c = clienteCredito(db(), texto.toInt());
    if (!c) {
        CmbConsulta->setCurrentIndex(-1);
        CmbConsulta->setEditText(QString());
        escolheCliente(0);
        return;
    }
    const QString item = c->devedor + QStringLiteral(" | ") + texto;
    limpaFiguras();
    // The index goes first because setCurrentIndex() rewrites the edit's text, and -1 empties it.
    // A customer registered after FormCreate() filled the combo isn't found there, and
    // setEditText() still shows his name.
    CmbConsulta->setCurrentIndex(CmbConsulta->findText(item, Qt::MatchExactly));
    CmbConsulta->setEditText(item);
    escolheCliente(c->codigo);
}

void TFrmCreditoCliente::SpeedButton1Click()
{
    const std::optional<QString> numero = pedeTexto()(this, QStringLiteral("Localizar cliente"),
                                                      QStringLiteral("Entre com o número do CPF/CNPJ ou código do cliente para pesquisa!"));
    if (!numero)
        return;
    // The length tells a CPF (11) from a CNPJ (14). It is tested before the code because
    // clientePorDocumento() also returns 0 for other lengths, and the user would be told that a
    // document wasn't found when none was searched.
    int tamanho = 0;
    const int codigo = clientePorDocumento(db(), *numero, &tamanho);
    if (tamanho != 11 && tamanho != 14)
        return;
    if (codigo == 0) {
        zv::mensagens().informa(tamanho == 11 ? QStringLiteral("CPF não encontrado... Tente novamente!")
                                              : QStringLiteral("CNPJ não encontrado... Tente novamente!"));
        return;
    }
    // Goes on as if the code had been typed, so the combo, the labels and the list are filled by
    // the same path.
    EdtCdCliente->setText(QString::number(codigo));
    EdtCdClienteExit();
}

// The single place that sets the customer, keeping m_cliente and CodigoClienteConsulta in step. He
// is read again from the database instead of taken from m_clientes, so the credit limit is the one
// stored now. A code of 0 or less, or one not found, empties the list and the four results.
void TFrmCreditoCliente::escolheCliente(int codigo)
{
    m_cliente = codigo > 0 ? clienteCredito(db(), codigo) : std::nullopt;
    CodigoClienteConsulta = m_cliente ? m_cliente->codigo : 0;
    if (!m_cliente) {
        ADOQryConsulta->clear();
        for (QLineEdit* e : {edtConsulta, EdtValor, Edit1, Edit2})
            e->setText(QStringLiteral("0,00"));
        return;
    }
    mostraCliente();
    consulta();
}

// Needs a customer in m_cliente, which escolheCliente() has checked before calling.
void TFrmCreditoCliente::mostraCliente()
{
    const ClienteCredito& c = *m_cliente;
    Lblend->setText(QStringLiteral("Endereço.......:  ") + c.logradouro);
    LblBairro->setText(QStringLiteral("Bairro...........:  ") + c.bairro);
    LblCPF->setText(QStringLiteral("CPF / CNPJ....:  ") + zv::documento::formataCpfCnpj(c.cpf)
                    + QStringLiteral(" Cadastrado em: ") +
                    c.dtCadastro.toString(QStringLiteral("dd/MM/yyyy")));
    // The meaning of razao depends on the person. For a company the query puts the company name
    // there and the state registration in rg; for an individual it puts the identity number in
    // razao, which is why the other branch shows razao under the RG label.
    if (c.existir == QLatin1String("J") && !c.razao.trimmed().isEmpty()) {
        LblRazao->setText(c.razao);
        LblRG->setText(QStringLiteral("RG / I.E..........:  ") + c.rg);
    } else {
        LblRazao->setText(QStringLiteral("Razão..........: "));
        LblRG->setText(QStringLiteral("RG / I.E........:  ") + c.razao);
    }
}

// The base's filter field and text are ignored, as the option and the customer decide the query.
// Titles are set by position, so both calls must get the same option.
void TFrmCreditoCliente::MontaConsulta(zv::db::Consulta& consulta, int, const QString&)
{
    if (!m_cliente)
        return;
    consultaCredito(opcao(), m_cliente->codigo, limiteAtraso()).preparaEm(consulta);
    defineTitulos(titulosCredito(opcao()));
}

// Copies the rows the model holds into a table that no longer depends on it. The columns keep the
// query's names, because somaSaldoCredito() looks for "Saldo" and Relaodeitens1Click() for
// "Lançamento".
zv::rel::Dados TFrmCreditoCliente::linhasLista() const
{
    const QSqlRecord r = ADOQryConsulta->record();
    QStringList colunas;
    for (int c = 0; c < r.count(); ++c)
        colunas << r.fieldName(c);
    zv::rel::Dados d(colunas);
    for (int i = 0; i < ADOQryConsulta->rowCount(); ++i) {
        const QSqlRecord linha = ADOQryConsulta->record(i);
        QVariantList valores;
        for (int c = 0; c < linha.count(); ++c)
            valores << linha.value(c);
        d.acrescenta(valores);
    }
    return d;
}

// Runs the chosen option for the current customer. The list has to be loaded by AtualizaConsulta()
// before linhasLista() is summed, or the balance would be that of the previous list.
void TFrmCreditoCliente::consulta()
{
    if (!m_cliente)
        return;
    m_consultando = true;
    vtotal = 0;
    LblValor->setText(QStringLiteral("Saldo"));
    const zv::Currency limite = m_cliente->credito;
    edtConsulta->setText(dinheiroCredito(limite));
    ProgressBar1->setValue(40);
    zv::Currency aCompensar;
    if (opcao() == LimiteCredito) {
        // Read for this option alone; in the others aCompensar stays at zero and the two cheque
        // fields keep what they had.
        const ChequesCredito ch = chequesCredito(db(), m_cliente->codigo);
        aCompensar = ch.aCompensar;
        EdtChCompensar->setText(dinheiroCredito(ch.aCompensar));
        Edit2->setText(dinheiroCredito(ch.devolvidos));
    }
    AtualizaConsulta();
    // Dates and balances at least 70 pixels wide (wider when the text needs it).
    for (int c : {2, 3, 4})
        if (c < ADOQryConsulta->columnCount()) {
            // Columns 2, 3 and 4 are two dates and the balance in all four lists. Contents 30
            // pixels wide give 54 and are raised to 70; contents 60 wide give 84.
            DBGrid1->resizeColumnToContents(c);
            DBGrid1->setColumnWidth(c, qMax(70, DBGrid1->columnWidth(c) + 24));
        }
    const zv::Currency total = somaSaldoCredito(linhasLista());
    vtotal = total.paraDouble();
    EdtValor->setText(dinheiroCredito(total));
    edtConsulta->setText(dinheiroCredito(limite));
    // Some installations count the cheques still to clear against the limit as well.
    const bool descontaCheques = InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("LimiteMenosCheques"),
                                                   EstadoLogin().flagEmpresa);
    // With a limit of 1.000,00, open instalments of 700,00 and cheques to clear of 400,00, this
    // gives 300,00, or -100,00 where the cheques are counted too. The other options show 0,00,
    // since their total isn't a debt set against the limit.
    const zv::Currency disponivel =
        opcao() == LimiteCredito ? limite - total - (descontaCheques ? aCompensar : zv::Currency()) : zv::Currency();
    Edit1->setText(dinheiroCredito(disponivel));
    // A negative "Limite - Saldo" (the customer is past the limit) shows in red.
    Edit1->setStyleSheet(disponivel < zv::Currency() ? QStringLiteral("background: #FFFFE1; color: red")
                                                     : QStringLiteral("background: #FFFFE1"));
    ProgressBar1->setValue(90);
    ProgressBar1->setValue(0);
    m_consultando = false;
}

void TFrmCreditoCliente::RgConsultaClick()
{
    if (m_cliente)
        consulta();
    // Runs with or without a customer, as BtnMdImprimirClick() checks for one itself.
    BtnMdImprimir->setEnabled(opcao() == LimiteCredito || opcao() == CreditoLoja);
}

// Empties the figures BitBtn1Click() fills. The limit, balance and returned cheques are left
// alone, since they belong to consulta().
void TFrmCreditoCliente::limpaFiguras()
{
    for (QLineEdit* e : {EdtValorCompras, EdtTicketMedio, edtMaiorCompra, edtUltimaCompra, EdtChCompensar, EdtChCompensados,
                         EdtReceber, EdtAtraso, EdtRecebimentos})
        e->setText(QStringLiteral("0,00"));
    EdtQtdCompras->setText(QStringLiteral("0"));
    Label12->setText(QStringLiteral("Média dias atraso: 0"));
    Label15->setText(QStringLiteral("Última compra: "));
}

// The figures shown belong to the previous period, so they are cleared until the user calculates
// again.
void TFrmCreditoCliente::RadioGroup1Click()
{
    limpaFiguras();
}

void TFrmCreditoCliente::BitBtn1Click()
{
    limpaFiguras();
    BtnMdImprimir->setEnabled(true);
    if (!m_cliente) {
        zv::mensagens().informa(QStringLiteral("Selecione o cliente corretamente!"));
        return;
    }
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    const int meses[] = {3, 6, 12};
    // With no period chosen (-1) the bound gives 0, which is 3 months, and keeps the index inside
    // the array.
    const int i = qBound(0, RadioGroup1->ItemIndex(), 2);
    ProgressBar1->setValue(10);
    // The period runs back from today with both ends included. addMonths() falls back to the
    // month's last day when needed: 3 months before 31 May is the last day of February.
    const FigurasCredito f = figurasCredito(db(), m_cliente->codigo, hoje.addMonths(-meses[i]), hoje, limiteAtraso());
    ProgressBar1->setValue(50);
    EdtValorCompras->setText(dinheiroCredito(f.valorCompras));
    EdtQtdCompras->setText(QString::number(f.qtdCompras));
    EdtTicketMedio->setText(dinheiroCredito(f.ticketMedio));
    edtMaiorCompra->setText(dinheiroCredito(f.maiorCompra));
    edtUltimaCompra->setText(dinheiroCredito(f.ultimaCompra));
    // An invalid date formats as empty text, so a period without purchases leaves the label with
    // nothing after it.
    Label15->setText(QStringLiteral("Última compra: ") + f.dataUltimaCompra.toString(QStringLiteral("dd/MM/yyyy")));
    // QString::number() writes a decimal point whatever the locale, so it is changed to a comma:
    // 3.5 shows as 3,50.
    Label12->setText(QStringLiteral("Média dias atraso: ") +
                     QString::number(f.mediaDiasAtraso, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    // May differ from what consulta() left in this same field: that sum takes status 'A' alone,
    // this one adds cheques of status 'T' whose clearing date is today or later.
    EdtChCompensar->setText(dinheiroCredito(f.chCompensar));
    EdtChCompensados->setText(dinheiroCredito(f.chCompensados));
    EdtReceber->setText(dinheiroCredito(f.receber));
    EdtAtraso->setText(dinheiroCredito(f.atraso));
    EdtRecebimentos->setText(dinheiroCredito(f.recebimentos));
    ProgressBar1->setValue(110);
    ProgressBar1->setValue(0);
}

// The base sets up the cell first and this changes just its text and alignment, so the model keeps
// the raw values that the sums and prints read. A null cell stays as the base left it. The
// parameter hides the method opcao(), hence the this-> below.
void TFrmCreditoCliente::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    const QString campo = ADOQryConsulta->record().fieldName(indice.column());
    const QVariant v = indice.data();
    if (v.isNull())
        return;
    if (campo.compare(QLatin1String("Saldo"), Qt::CaseInsensitive) == 0) {
        const QString valor = zv::Currency::deVariant(v).formata(2);
        opcao.text = this->opcao() == ChequesDevolvidos ? valor : QStringLiteral("R$ ") + valor;
        opcao.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    } else if (colunaData(campo)) {
        opcao.text = zv::db::momentoDe(v).date().toString(QStringLiteral("dd/MM/yyyy"));
    }
}

// The returned cheques have no "Lançamento" column to search, so F3 does nothing there.
void TFrmCreditoCliente::LocalizaLanamento1Click()
{
    if (opcao() == ChequesDevolvidos)
        return;
    const std::optional<QString> l = pedeTexto()(this, QStringLiteral("Pesquisar lançamento"),
                                                 QStringLiteral("Entre com o número do lançamento para pesquisa!"));
    if (l && !l->trimmed().isEmpty())
        LocalizaConsulta(QStringLiteral("Lançamento"), l->trimmed());
}

void TFrmCreditoCliente::BtnMdImprimirClick()
{
    if (CodigoClienteConsulta <= 0) {
        zv::mensagens().informa(QStringLiteral("Selecione o cliente corretamente!"));
        return;
    }
    // The second argument is true for Limite de crédito and false for the other three options.
    imprimeReceberCliente(CodigoClienteConsulta, opcao() == LimiteCredito);
}

// Prints the items of the launches in the list. A launch in three instalments fills three rows, so
// repeated numbers are dropped. If the column is missing, c is negative and the loop doesn't run,
// which ends in the same message as an empty list; consultaItensVendidos() needs at least one
// launch for its IN list.
void TFrmCreditoCliente::Relaodeitens1Click()
{
    if (opcao() == ChequesDevolvidos)
        return;
    const zv::rel::Dados linhas = linhasLista();
    QStringList lancamentos;
    const int c = linhas.coluna(QStringLiteral("Lançamento"));
    for (int i = 0; c >= 0 && i < linhas.quantidade(); ++i) {
        const QString l = linhas.valor(i, c).toString();
        if (!lancamentos.contains(l))
            lancamentos << l;
    }
    if (CodigoClienteConsulta <= 0 || lancamentos.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    imprimeItensVendidos(this, CodigoClienteConsulta, CmbConsulta->currentText(), lancamentos);
}

void TFrmCreditoCliente::ImprimeRecibodaParcelaSelecionada1Click()
{
    if (opcao() != LimiteCredito) {
        zv::mensagens().informa(QStringLiteral("Rotina disponível somente quando você selecionar a opção Limite de Crédito!"));
        return;
    }
    if (CodigoClienteConsulta <= 0 || ADOQryConsulta->rowCount() == 0) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    // Every selected row, whatever column has the focus and however many there are.
    QStringList documentos;
    // Two or more selected rows go straight to the print. With one or none the user is asked: yes
    // takes the current row, no leaves documentos empty, which consultaReciboCliente() reads as
    // every open instalment of the customer.
    const QModelIndexList selecionadas = DBGrid1->selectionModel()->selectedRows();
    if (selecionadas.size() >= 2) {
        for (const QModelIndex& i : selecionadas)
            documentos << ADOQryConsulta->record(i.row()).value(QStringLiteral("Documento")).toString();
    } else if (zv::mensagens().pergunta(QStringLiteral("Imprimir o recibo somente da(s) parcela(s) selecionada(s)?"))) {
        documentos << valorAtual(QStringLiteral("Documento")).toString();
    }
    imprimeReciboParcelas(this, CodigoClienteConsulta, CmbConsulta->currentText(), documentos);
}

void TFrmCreditoCliente::SBtnTelefoneClick()
{
    if (EdtCdCliente->text().trimmed().isEmpty() || CmbConsulta->currentIndex() < 0) {
        zv::mensagens().informa(QStringLiteral("Selecione um cliente!!!"));
        return;
    }
    // The code and name are handed over through static setters, so they must be set before the
    // phone screen opens.
    TFrmCdTelefone::FormQueChamamouC(EdtCdCliente->text().trimmed());
    TFrmCdTelefone::FormQueChamamouN(CmbConsulta->currentText());
    TFrmCdTelefone::abre();
}

#include "moc_CdCreditoCliente.cpp"
