/*
 * Runs the commission screen: it builds page 1, fills the name and code lists of the whole screen,
 * keeps the page 1 options consistent and prints the chosen reports. A name list and its code list
 * are filled by separate queries and matched by position, so both queries must return the same
 * people in the same order. On print, filtroGrupo gathers the page 1 controls into one filter, the
 * query functions turn it into SQL, and previa executes and shows each query-based report. The
 * other pages are built and printed through montaPaginasAliquotas and imprimePaginaAliquotas.
 */
#include "payables/comissao/ImpComissao.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/ConsultaPreparada.h"
#include "payables/comissao/ComissaoFormaPagamento.h"
#include "payables/comissao/RelComissao.h"
#include "payables/comissao/RelComissaoGrupoSintetico.h"
#include "payables/comissao/RelExtratoComissao.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// The people the salesperson lists offer: active staff in a selling or workshop role (the post in
// any case, with or without accents), by name.
// `primeira` is the column the list shows (the name, or the code for the code lists).
std::unique_ptr<zv::db::Consulta> consultaVendedores(const QSqlDatabase& db, const QString& primeira)
{
    ConsultaPreparada c;
    // The roles are written in lower case without accents because the query compares them with
    // zv_fold(C.nmCargo). A new role has to be added in that same folded form or it will not
    // match.
    const QString cargos = c.lista(QStringLiteral("cargo"), {QStringLiteral("gerente"), QStringLiteral("vendedor"),
                                                             QStringLiteral("caixa"), QStringLiteral("tecnico"),
                                                             QStringLiteral("mecanico")});
    // cdPessoa breaks ties between equal names. Two people with the same name and codes 7 and 12
    // come out as 7, 12 in both the name query and the code query, which keeps the two lists
    // aligned by index.
    c << QStringLiteral("SELECT %1 FROM Funcionario F INNER JOIN Cargo C ON C.cdCargo = F.cdCargo "
                        "INNER JOIN Pessoa P ON P.cdPessoa = F.cdPessoa "
                        "WHERE P.Ser = 'U' AND zv_fold(C.nmCargo) IN (%2) AND P.dsAtivo = 'S' "
                        "ORDER BY zv_ordem(F.nmFuncionario), F.cdPessoa")
             .arg(primeira, cargos);
    return c.cria(db);
}

void preenche(QComboBox* lista, std::unique_ptr<zv::db::Consulta> consulta, bool comTodos)
{
    if (!lista)
        return;
    PreencheLista(*consulta, lista);
    if (comTodos)
        lista->addItem(TFrmImpComissao::todos());
    lista->setCurrentIndex(-1);
}

QString nomeOuTodos(QComboBox* nome)
{
    return nome ? nome->currentText().trimmed() : QString();
}

} // namespace

// Creates the tabs first, then their controls, then the connections, since each step uses pointers
// set by the one before.
TFrmImpComissao::TFrmImpComissao(QWidget* parent)
    : TTelaMdi(parent)
    , m_chaves(zv::pagar::ChavesComissao::daInstalacao())
{
    setObjectName(QStringLiteral("FrmImpComissao"));
    setWindowTitle(QString::fromUtf8("Relatório de comissões sobre as vendas"));

    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    const char* const nomes[] = {"TabSheet1", "TabSheet2", "TabSheet3", "TabSheet4", "TabSheet5", "TabSheet6"};
    const char* const titulos[] = {"Alíquotas por Grupo",       "Alíquotas por Fabricante",   "Alíquotas por Cliente",
                                   "Alíquotas por Vendedor",    "Alíquotas por Profissional", "Alíquotas por Sub Grupo"};
    // Pointers to the members let the loop create and store each page. The order of the three
    // arrays matters: BtnMdImprimirClick takes the tab index plus 1 as the page number, so moving
    // an entry would print a different page.
    QWidget** paginas[] = {&TabSheet1, &TabSheet2, &TabSheet3, &TabSheet4, &TabSheet5, &TabSheet6};
    for (int i = 0; i < 6; ++i) {
        *paginas[i] = new QWidget(PageControl1);
        (*paginas[i])->setObjectName(QString::fromLatin1(nomes[i]));
        PageControl1->addTab(*paginas[i], QString::fromUtf8(titulos[i]));
    }
    raiz->addWidget(PageControl1);

    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    montaPagina1();
    // Must run before the table below, which copies the list pointers as they are at that moment.
    // A list created later would still be null there, be skipped by the loop, and its code list
    // would not follow the name.
    montaPaginasAliquotas();

    // The name lists of every page: the code list follows.
    const std::pair<QComboBox*, void (TFrmImpComissao::*)()> listas[] = {
        {CbxNome, &TFrmImpComissao::CbxNomeChange},           {cbxNome1, &TFrmImpComissao::cbxNome1Change},
        {cbxNome2, &TFrmImpComissao::cbxNome2Change},         {CbxNome3, &TFrmImpComissao::CbxNome3Change},
        {CbxProfissional, &TFrmImpComissao::CbxProfissionalChange}, {CbxSubGrupo, &TFrmImpComissao::CbxSubGrupoChange},
        {CbxVendedor, &TFrmImpComissao::CbxVendedorChange}};
    // The handler is copied into the lambda because the loop variable is gone by the time the
    // signal fires.
    for (const auto& [lista, handler] : listas)
        if (lista)
            connect(lista, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this, h = handler] { (this->*h)(); }));

    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { BtnMdSairClick(); });

    // Pop-up menu "Ajuda..." (F1): help context 64.
    auto* ajuda = new QAction(QStringLiteral("Ajuda..."), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 answers while the focus is on this screen or one of its children, so other open windows
    // can keep an F1 of their own.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    connect(ajuda, &QAction::triggered, this, [] { TFrmMdCadastro::ajudas().executa(64); });
    addAction(ajuda);
    // Qt builds the context menu from the widget's own actions, which is why addAction is needed
    // as well as the connection.
    setContextMenuPolicy(Qt::ActionsContextMenu);

    // Closing the screen deletes the object, so a pointer kept elsewhere is no longer valid after
    // that.
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last: FormCreate sets dates, lists and visibility on controls from several pages and
    // must not run before they are built.
    cria();
}

QSize TFrmImpComissao::sizeHint() const
{
    return {1010, 480};
}

// Lays out page 1 on a four-column grid and sets the starting options. The order of the items in
// each option group is part of the logic, because the handlers and filtroGrupo test the item index
// and not the caption.
void TFrmImpComissao::montaPagina1()
{
    auto* g = new QGridLayout(TabSheet1);
    RgComissoes = new TGrupoOpcoes(QStringLiteral("RgComissoes"), QStringLiteral("Comissões de "),
                                   {QStringLiteral("V&endas"), QStringLiteral("&Oficina")}, TabSheet1);
    RgComissoes->setItemIndex(0);
    g->addWidget(RgComissoes, 0, 0, 1, 2);
    RGMecancioRequisitante = new TGrupoOpcoes(QStringLiteral("RGMecancioRequisitante"), QStringLiteral("Selecione:"),
                                              {QString::fromUtf8("Mecânico/Técnico"), QStringLiteral("Requisitante")}, TabSheet1);
    RGMecancioRequisitante->setItemIndex(0);
    RGMecancioRequisitante->setVisible(false);
    g->addWidget(RGMecancioRequisitante, 0, 2, 1, 2);

    Label5 = RotuloCampo(TabSheet1, "Label5", QStringLiteral("Nome"));
    CbxNome = new QComboBox(TabSheet1);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setMinimumWidth(280);
    Label5->setBuddy(CbxNome);
    CbxCod = new QComboBox(TabSheet1);
    CbxCod->setObjectName(QStringLiteral("CbxCod"));
    // Disabled for the user: the code follows the name through acompanhaCodigo, and choosing it by
    // hand would break the pairing.
    CbxCod->setEnabled(false);
    CbxCod->setMaximumWidth(90);
    g->addWidget(Label5, 1, 0);
    g->addWidget(CbxNome, 2, 0, 1, 3);
    g->addWidget(CbxCod, 2, 3);

    chkbxGrupoSintetico = new QCheckBox(QStringLiteral("Imprimir relatório resumido"), TabSheet1);
    chkbxGrupoSintetico->setObjectName(QStringLiteral("chkbxGrupoSintetico"));
    g->addWidget(chkbxGrupoSintetico, 3, 0, 1, 2);

    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Comissões geradas no ato"),
                                   {QStringLiteral("da &Venda"), QStringLiteral("do &Recebimento")}, TabSheet1);
    RadioGroup1->setItemIndex(0);
    g->addWidget(RadioGroup1, 4, 0, 1, 2);
    RadioGroup2 = new TGrupoOpcoes(QStringLiteral("RadioGroup2"), QStringLiteral("Ordernar por"),
                                   {QStringLiteral("Vencimento"), QStringLiteral("Cliente"), QString::fromUtf8("Emissão"),
                                    QStringLiteral("Documento")},
                                   TabSheet1);
    RadioGroup2->setItemIndex(0);
    g->addWidget(RadioGroup2, 4, 2, 1, 2);

    Label2 = RotuloCampo(TabSheet1, "Label2", QString::fromUtf8("Período das vendas:"));
    DtInicial = CampoDataTela(TabSheet1, "DtInicial");
    DtFinal = CampoDataTela(TabSheet1, "DtFinal");
    Label2->setBuddy(DtInicial);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(Label2);
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), TabSheet1));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    g->addLayout(periodo, 5, 0, 1, 4);

    rgFormaPagamento = new TGrupoOpcoes(QStringLiteral("rgFormaPagamento"), QStringLiteral("Forma de Pagamento (por Venda)"),
                                        {QString::fromUtf8("A Vista+Cartão"), QStringLiteral("<Todas>")}, TabSheet1);
    // Item 1, "<Todas>", means no payment filter; filtroGrupo turns the filter on for item 0.
    rgFormaPagamento->setItemIndex(1);
    g->addWidget(rgFormaPagamento, 6, 0, 1, 4);

    StaticText2 = new QLabel(QString::fromUtf8(
                                 "Os valores das comissões visualizadas neste relatório são gerados no ato da(s) venda(s) a "
                                 "partir das alíquotas de comissão presentes nos grupos dos produtos. As alterações destas "
                                 "alíquotas de comissões só terão efeitos para novas vendas, ou seja, não surtirão efeito "
                                 "para as vendas ja realizadas com as alíquotas anteriores."),
                             TabSheet1);
    StaticText2->setObjectName(QStringLiteral("StaticText2"));
    StaticText2->setWordWrap(true);
    StaticText2->setStyleSheet(QStringLiteral("color: white; background-color: navy; padding: 4px;"));
    g->addWidget(StaticText2, 7, 0, 1, 4);
    g->setRowStretch(8, 1);

    // Connected after the initial setItemIndex calls, so setting the defaults cannot run the
    // interlocks while controls are still being created.
    connect(RgComissoes, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgComissoesClick(); }));
    // Three groups share one handler because RadioGroup1Click works out everything from the
    // current state and does not need to know which group was clicked.
    for (TGrupoOpcoes* r : {RadioGroup1, rgFormaPagamento, RGMecancioRequisitante})
        connect(r, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RadioGroup1Click(); }));
}

void TFrmImpComissao::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = QDate::currentDate();
    // Both ends of each period start as today. The null test covers the date fields of pages 2 to
    // 6, which start as nullptr in the header.
    for (QDateEdit* d : {DtInicial, DtFinal, dtInicial1, dtFinal1, dtInicial2, dtFinal2, DtInicial3, DtFinal3,
                         DtInicialProfissional, DtFinalProfissional, Dt1, Dt2})
        if (d)
            d->setDate(hoje);
    if (!m_chaves.filtroFormaPagamento) {
        // Other stores keep "<Todas>".
        rgFormaPagamento->setItemIndex(1);
        // Even when hidden, the group is still read by filtroGrupo; standing on item 1 it leaves
        // primeiraFormaPagamento false.
        rgFormaPagamento->setVisible(false);
    }
    if (CbxKeldor)
        CbxKeldor->setVisible(m_chaves.layoutPorGrupo);
    preencheListas();
    PageControl1->setCurrentIndex(0);
}

// Fills the lists in pairs from the same SELECT with its two columns swapped: the name first for
// the visible list, the code first for its partner. A change to the filter or the order of one
// query has to reach the other, or a name would be paired with someone else's code.
void TFrmImpComissao::preencheListas()
{
    const QSqlDatabase banco = db();
    const QString nome = QStringLiteral("F.nmFuncionario, F.cdPessoa");
    const QString codigo = QStringLiteral("F.cdPessoa, F.nmFuncionario");
    for (QComboBox* l : {CbxNome, CbxVendedor, cbxNome1, cbxNome2, CbxNome3})
        preenche(l, consultaVendedores(banco, nome), l == CbxNome || l == CbxVendedor || l == CbxNome3);
    for (QComboBox* l : {CbxCod, cbxCod1, cbxCod2, CbxCod3, CbxCdVendedor})
        preenche(l, consultaVendedores(banco, codigo), false);

    // One template serves both queries, so the filter and the order by code are the same for names
    // and codes.
    const QString profissionais = QStringLiteral("SELECT %1 FROM Profissional PR INNER JOIN Pessoa P ON P.cdPessoa = PR.cdPessoa "
                                                 "WHERE P.dsAtivo = 'S' ORDER BY P.cdPessoa");
    preenche(CbxProfissional, ConsultaPreparada(profissionais.arg(QStringLiteral("P.nmPessoa, P.cdPessoa"))).cria(banco), true);
    preenche(CBXcdProfissional, ConsultaPreparada(profissionais.arg(QStringLiteral("P.cdPessoa, P.nmPessoa"))).cria(banco), false);
    if (CbxProfissional)
        CbxProfissional->setCurrentIndex(CbxProfissional->count() - 1);

    // Subgroups with equal names are ordered by cdSubGrupo, which keeps the name and code lists in
    // step.
    const QString subgrupos = QStringLiteral("SELECT %1 FROM SubGrupo ORDER BY zv_ordem(nmSubGrupo), cdSubGrupo");
    preenche(CbxSubGrupo, ConsultaPreparada(subgrupos.arg(QStringLiteral("nmSubGrupo, cdSubGrupo"))).cria(banco), true);
    preenche(CbxCdSubGrupo, ConsultaPreparada(subgrupos.arg(QStringLiteral("cdSubGrupo, nmSubGrupo"))).cria(banco), false);
}

void TFrmImpComissao::FormClose()
{
    TTelaMdi::FormClose();
}

void TFrmImpComissao::BtnMdSairClick()
{
    fecha();
}

void TFrmImpComissao::acompanhaCodigo(QComboBox* nome, QComboBox* codigo)
{
    if (!nome || !codigo)
        return;
    const int i = nome->currentIndex();
    // The match is by position, not by text: name index 3 selects code index 3. The test against
    // count() also covers the time when the names are loaded and the code list is still empty or
    // shorter.
    if (i < 0 || nome->currentText().trimmed().compare(todos(), Qt::CaseInsensitive) == 0 || i >= codigo->count())
        codigo->setCurrentIndex(-1);
    else
        codigo->setCurrentIndex(i);
}

int TFrmImpComissao::codigoEscolhido(QComboBox* codigo)
{
    // The text itself is converted, so a code that is not a number also gives 0, the same result
    // as no choice.
    return codigo && codigo->currentIndex() >= 0 ? codigo->currentText().toInt() : 0;
}

QString TFrmImpComissao::linhaDados(const QString& rotulo, const QString& nome, const QDate& inicio, const QDate& fim)
{
    return rotulo + nome + QStringLiteral("          Período ") + inicio.toString(QStringLiteral("dd/MM/yyyy"))
           + QStringLiteral(" a ") + fim.toString(QStringLiteral("dd/MM/yyyy"));
}

void TFrmImpComissao::CbxNomeChange() { acompanhaCodigo(CbxNome, CbxCod); }
void TFrmImpComissao::cbxNome1Change() { acompanhaCodigo(cbxNome1, cbxCod1); }
void TFrmImpComissao::cbxNome2Change() { acompanhaCodigo(cbxNome2, cbxCod2); }
void TFrmImpComissao::CbxProfissionalChange() { acompanhaCodigo(CbxProfissional, CBXcdProfissional); }
void TFrmImpComissao::CbxSubGrupoChange() { acompanhaCodigo(CbxSubGrupo, CbxCdSubGrupo); }
void TFrmImpComissao::CbxVendedorChange() { acompanhaCodigo(CbxVendedor, CbxCdVendedor); }

// Switches page 1 between sales and workshop. The workshop has no payment filter, so the group is
// put on "<Todas>" before it is disabled; otherwise an earlier choice of item 0 would still reach
// the filter.
void TFrmImpComissao::RgComissoesClick()
{
    const bool oficina = RgComissoes->ItemIndex() == 1;
    if (oficina)
        rgFormaPagamento->setItemIndex(1);
    rgFormaPagamento->setEnabled(!oficina);
    Label5->setText(oficina ? QString::fromUtf8("Mecânico/Técnico/Requisitante") : QStringLiteral("Nome"));
    // Cleared on each switch, not just hidden, because BtnMdImprimirClick looks at the check mark
    // alone. A box left checked while hidden would send a workshop print to the sales summary.
    chkbxGrupoSintetico->setChecked(false);
    chkbxGrupoSintetico->setVisible(!oficina);
    RGMecancioRequisitante->setVisible(oficina);
    ValidaComissaoOficina();
}

// Brings the payment filter, the period label and the caption of the first payment option in line
// with the current choices. It can run repeatedly, as it sets each of them from scratch.
void TFrmImpComissao::RadioGroup1Click()
{
    const bool oficina = RgComissoes->ItemIndex() == 1;
    if (oficina)
        rgFormaPagamento->setItemIndex(1);
    rgFormaPagamento->setEnabled(!oficina);
    const bool recebimento = RadioGroup1->ItemIndex() == 1;
    Label2->setText(recebimento ? QString::fromUtf8("Período de recebimento:") : QString::fromUtf8("Período das vendas:"));
    // The button is found by its object name, so it depends on how TGrupoOpcoes names its items.
    // If the name does not match, the caption stays as it was and no error appears.
    if (auto* item = rgFormaPagamento->findChild<QRadioButton*>(QStringLiteral("rgFormaPagamentoItem0")))
        item->setText(recebimento ? QStringLiteral("A Prazo") : QString::fromUtf8("A Vista+Cartão+Depóst Bancário"));
    ValidaComissaoOficina();
}

// Refuses workshop commissions by receipt: it warns, returns to item 0 and refreshes the labels.
// RadioGroup1Click calls this method again, but RadioGroup1 is then on item 0, the condition fails
// and the recursion ends after one round.
void TFrmImpComissao::ValidaComissaoOficina()
{
    if (RgComissoes->ItemIndex() == 1 && RadioGroup1->ItemIndex() == 1) {
        zv::mensagens().avisa(QString::fromUtf8("Não é possível calcular a comissão da oficina pelo pagamento do cliente, "
                                                "pois não existe vínculo para tal."));
        RadioGroup1->setItemIndex(0);
        RadioGroup1Click();
    }
}

void TFrmImpComissao::BtnMdImprimirClick()
{
    // Previews are modal and keep handling events, so another print request can arrive while one
    // is running; it is dropped here.
    if (m_imprimindo)
        return;
    m_imprimindo = true;
    // The destructor clears the flag on every way out, including the early return for page 1 and
    // an exception. Without that, the button would stay dead after the first failure.
    struct Libera {
        bool& b;
        ~Libera() { b = false; }
    } libera{m_imprimindo};

    const int pagina = PageControl1->currentIndex() + 1;
    if (pagina == 1) {
        if (chkbxGrupoSintetico->isChecked())
            ImprimeResumoComissaoGrupo();
        else
            ImprimeComissaoGrupo();
        return;
    }
    imprimePaginaAliquotas(pagina);
}

// Takes a snapshot of page 1, so the query and the heading of a report are built from the same
// values. cdComissao is 0 when no code is selected.
zv::pagar::FiltroComissaoGrupo TFrmImpComissao::filtroGrupo() const
{
    zv::pagar::FiltroComissaoGrupo f;
    f.oficina = RgComissoes->ItemIndex() == 1;
    f.porRecebimento = RadioGroup1->ItemIndex() == 1;
    f.requisitante = RGMecancioRequisitante->ItemIndex() == 1;
    f.primeiraFormaPagamento = rgFormaPagamento->ItemIndex() == 0;
    // A group with no item chosen has a negative index; qMax turns it into 0, the "Vencimento"
    // order.
    f.ordem = qMax(0, RadioGroup2->ItemIndex());
    f.cdComissao = codigoEscolhido(CbxCod);
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    f.descontoOs = EstadoLogin().DescontoOs;
    f.chaves = m_chaves;
    return f;
}

namespace {

// Runs a report's query and previews it; an error of this report is reported and the next
// report of the run still follows.
template <class Relatorio>
void previa(QWidget* tela, std::unique_ptr<Relatorio> rel, const ConsultaPreparada& consulta)
{
    zv::protege(tela, [&] {
        consulta.preparaEm(rel->ADOQryRelDados);
        rel->ADOQryRelDados.executa();
        rel->Preview();
    });
}

} // namespace

// Prints a series of reports for one person, one preview after another. Workshop prints a single
// report. Sales print the commissions, then the payment form report if by receipt, then the
// returns, and last the statement if m_chaves.extrato is set.
void TFrmImpComissao::ImprimeComissaoGrupo()
{
    if (CbxCod->currentIndex() < 0 || CbxCod->currentText().isEmpty()) {
        if (nomeOuTodos(CbxNome).compare(todos(), Qt::CaseInsensitive) == 0 && RgComissoes->ItemIndex() == 0)
            zv::mensagens().avisa(QString::fromUtf8(
                "Marque a opcão 'imprimir relatório resumido' para imprimir as vendas de todos os vendedores."));
        else
            zv::mensagens().avisa(QString::fromUtf8("Selecione um funcionário!"));
        CbxNome->setFocus();
        return;
    }
    const zv::pagar::FiltroComissaoGrupo f = filtroGrupo();
    const QString nome = CbxNome->currentText();

    if (f.oficina) {
        auto rel = std::make_unique<TFrmRelComissao>(this);
        rel->QRLblTitulo->texto = f.requisitante ? QString::fromUtf8("Relatório de Comissões (Peças)")
                                                 : QString::fromUtf8("Relatório de Comissões (Serviços)");
        rel->QrlDados->texto = linhaDados(f.requisitante ? QStringLiteral("Requisitante: ") : QString::fromUtf8("Mecânico/Técnico: "),
                                          nome, f.inicio, f.fim);
        previa(this, std::move(rel), zv::pagar::consultaComissaoOficina(f));
        return;
    }

    const QString dados = linhaDados(QStringLiteral("Nome: "), nome, f.inicio, f.fim);
    {
        auto rel = std::make_unique<TFrmRelComissao>(this);
        rel->QrlDados->texto = dados;
        if (f.porRecebimento) {
            rel->QRLblTitulo->texto = QString::fromUtf8("Relatório de Comissões pelos Recebimentos");
            previa(this, std::move(rel), zv::pagar::consultaComissaoPorRecebimento(f));
        } else {
            rel->QRLblTitulo->texto = QString::fromUtf8("Relatório de Comissões das Vendas alíquotas por Grupo");
            // These two elements are hidden for the sales variant; the receipt variant uses the
            // same form and keeps them.
            rel->ocultaElementos({"QRExpr3", "QRExpr4"});
            previa(this, std::move(rel), zv::pagar::consultaComissaoPorVenda(f));
        }
    }
    if (f.porRecebimento) {
        auto rel = std::make_unique<TfrmComissaoGrupoFormaPagamento>(this);
        rel->QRLblTitulo->texto = QString::fromUtf8("Relatório de Comissões Agrupado por Grupos(Recebimento)");
        rel->QrlDados->texto = dados;
        previa(this, std::move(rel), zv::pagar::consultaComissaoFormaPagamento(f));
    }
    {
        auto rel = std::make_unique<TFrmRelComissao>(this);
        rel->QRLblTitulo->texto = QString::fromUtf8("Relatório de Comissões (Devoluções) ");
        rel->QrlDados->texto = dados;
        previa(this, std::move(rel), zv::pagar::consultaDevolucoesGrupo(f));
    }
    if (m_chaves.extrato)
        ImprimeExtratoComissao();
}

// Does not go through previa, as its values are calculated first and handed to the form with
// mostra. It reads the filter again from the screen, so it does not depend on the caller, and its
// own protege covers an error in the calculation.
void TFrmImpComissao::ImprimeExtratoComissao()
{
    zv::protege(this, [&] {
        const zv::pagar::FiltroComissaoGrupo f = filtroGrupo();
        auto rel = std::make_unique<TFrmExtratoComissao>(this);
        rel->QrlDados->texto = linhaDados(QStringLiteral("Nome: "), CbxNome->currentText(), f.inicio, f.fim);
        rel->mostra(ValoresExtratoComissao::calcula(db(), f));
        rel->Preview();
    });
}

void TFrmImpComissao::ImprimeResumoComissaoGrupo()
{
    zv::pagar::FiltroComissaoGrupo f = filtroGrupo();
    auto rel = std::make_unique<TFrmRelComissaoGrupoSintetico>(this);
    rel->QRLblTitulo->texto = QStringLiteral("RESUMO DAS VENDAS")
                              + (f.porRecebimento ? QStringLiteral("(Por Recebimentos)") : QStringLiteral("(Por Vendas)"));
    rel->QrlDados->texto = QStringLiteral("Período de ") + f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QString::fromUtf8(" à ")
                           + f.fim.toString(QStringLiteral("dd/MM/yyyy"));
    previa(this, std::move(rel), zv::pagar::consultaResumoComissaoGrupo(f));
}

#include "moc_ImpComissao.cpp"
