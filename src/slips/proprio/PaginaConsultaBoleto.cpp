/*
 * Lets the user search stored slips, see their totals, print them and delete one. filtro gathers
 * the controls into one filter, which both the list and the reports use. btnConsultarClick runs
 * the query through RetornarDocumentos, which fills m_linhas and the grid together, and then
 * computes the totals from m_linhas. A row of the grid is the entry of m_linhas with the same
 * index, and deletion depends on that. Changing the search option, the period or an option group
 * empties the list, so it does not show rows of an earlier filter.
 */
#include "slips/proprio/PaginaConsultaBoleto.h"

#include "domain/pessoas/NEGCliente.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/report/Dados.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "slips/proprio/RelConsBoleto.h"

#include <QComboBox>
#include <QHash>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

using zv::boletos::FiltroConsultaBoleto;

TPaginaConsultaBoleto::TPaginaConsultaBoleto(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("tsConsulta"));
    auto* gbConsultar = new QGroupBox(QStringLiteral("Consultar Boleto "), this);
    gbConsultar->setObjectName(QStringLiteral("gbConsultar"));
    cbOpcoes = new QComboBox(gbConsultar);
    cbOpcoes->setObjectName(QStringLiteral("cbOpcoes"));
    // The order is part of the logic: filtro casts the index to Opcao, and cbOpcoesChange tests
    // for 1, 2 and 3. A new option must keep these positions in step.
    cbOpcoes->addItems({QStringLiteral("Todos"), QStringLiteral("Nº do Boleto"), QStringLiteral("Cliente"),
                        QStringLiteral("Data de Vencimento")});
    lbValor = RotuloCampo(gbConsultar, "lbValor", QStringLiteral("Nº do Boleto"));
    edtNumBoleto = new QLineEdit(gbConsultar);
    edtNumBoleto->setObjectName(QStringLiteral("edtNumBoleto"));
    edtNumBoleto->setMaxLength(18);
    edtNumBoleto->setToolTip(QStringLiteral("Digite o nº do boleto"));
    AplicaFiltro(edtNumBoleto, Filtro::SoDigito);
    cbFiltro = new QComboBox(gbConsultar);
    cbFiltro->setObjectName(QStringLiteral("cbFiltro"));
    cbFiltro->setToolTip(QStringLiteral("Cliente a ser pesquisado"));
    cbFiltro->setMinimumWidth(220);
    btnConsultar = BotaoTela(gbConsultar, "btnConsultar", QStringLiteral("&Consultar"));
    lbValor->hide();
    edtNumBoleto->hide();
    cbFiltro->hide();
    auto* gc = new QGridLayout(gbConsultar);
    gc->addWidget(RotuloCampo(gbConsultar, "lbPor", QStringLiteral("Por:"), cbOpcoes), 0, 0);
    gc->addWidget(cbOpcoes, 0, 1);
    gc->addWidget(lbValor, 0, 2);
    gc->addWidget(edtNumBoleto, 0, 3);
    gc->addWidget(cbFiltro, 0, 4);
    // Column 5 holds nothing and takes the spare width, which pushes the button to the right edge.
    gc->setColumnStretch(5, 1);
    gc->addWidget(btnConsultar, 0, 6);

    gbPeriodo = new QGroupBox(QStringLiteral("Período de Emissão"), this);
    gbPeriodo->setObjectName(QStringLiteral("gbPeriodo"));
    dtInicialPesq = CampoDataTela(gbPeriodo, "dtInicialPesq");
    dtFinalPesq = CampoDataTela(gbPeriodo, "dtFinalPesq");
    const QDate hoje = QDate::currentDate();
    // Both ends start at today, so a first query covers the current day until the user widens the
    // period.
    dtInicialPesq->setDate(hoje);
    dtFinalPesq->setDate(hoje);
    auto* gp = new QHBoxLayout(gbPeriodo);
    gp->addWidget(RotuloCampo(gbPeriodo, "lbDe", QStringLiteral("De:"), dtInicialPesq));
    gp->addWidget(dtInicialPesq);
    gp->addWidget(RotuloCampo(gbPeriodo, "lbAte", QStringLiteral("à"), dtFinalPesq));
    gp->addWidget(dtFinalPesq);

    // As with cbOpcoes, the position of each choice is its meaning, because filtro casts the item
    // index of both option groups to an enum.
    rgSituacao = new TGrupoOpcoes(QStringLiteral("rgSituacao"), QStringLiteral("Listar"),
                                  {QStringLiteral("Todos"), QStringLiteral("Recebidos"), QStringLiteral("a Receber")}, this,
                                  Qt::Horizontal, 3);
    rgSituacao->setItemIndex(0);
    rgFinanceiro = new TGrupoOpcoes(QStringLiteral("rgFinanceiro"), QStringLiteral("Financeiro"),
                                    {QStringLiteral("Todos"), QStringLiteral("c/ vínculo"), QStringLiteral("s/ vínculo")}, this,
                                    Qt::Horizontal, 3);
    rgFinanceiro->setItemIndex(0);

    SGListados = new QTableWidget(this);
    SGListados->setObjectName(QStringLiteral("SGListados"));
    SGListados->setColumnCount(12);
    SGListados->setHorizontalHeaderLabels({QStringLiteral("Nº do Boleto"), QStringLiteral("Cliente"), QStringLiteral("Lançamento"),
                                           QStringLiteral("Documento"), QStringLiteral("Emissão"), QStringLiteral("Vencimento"),
                                           QStringLiteral("Valor"), QStringLiteral("Amortizado"), QStringLiteral("Saldo"),
                                           QStringLiteral("Dt Pagamento"), QStringLiteral("Cod Cliente"), QStringLiteral("Cod Boleto")});
    // Wide enough for the texts they hold in the program's font.
    const int larguras[] = {95, 180, 80, 80, 80, 80, 70, 80, 70, 90, 90, 90};
    // The limit 12 must match the column count above and the number of widths.
    for (int c = 0; c < 12; ++c)
        SGListados->setColumnWidth(c, larguras[c]);
    SGListados->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGListados->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGListados->setSelectionMode(QAbstractItemView::SingleSelection);
    SGListados->verticalHeader()->hide();
    SGListados->verticalHeader()->setDefaultSectionSize(SGListados->fontMetrics().height() + 6);

    lbTotDev = RotuloCampo(this, "lbTotDev", QStringLiteral("0,00"));
    lbTotBoleto = RotuloCampo(this, "lbTotBoleto", QStringLiteral("0"));
    QFont negrito = lbTotDev->font();
    negrito.setBold(true);
    lbTotDev->setFont(negrito);
    lbTotDev->setMinimumWidth(110);
    lbTotBoleto->setFont(negrito);
    btnImprimirCons = BotaoTela(this, "btnImprimirCons", QStringLiteral("Im&primir..."));
    BtnMdExcluir = BotaoTela(this, "BtnMdExcluir", QStringLiteral("&Excluir"));
    BtnMdExcluir->setToolTip(QStringLiteral("Exclui o boleto selecionado na lista"));

    auto* filtros = new QHBoxLayout;
    filtros->addWidget(gbPeriodo);
    filtros->addWidget(rgSituacao);
    filtros->addWidget(rgFinanceiro);
    filtros->addStretch();
    auto* rodape = new QHBoxLayout;
    rodape->addWidget(RotuloTela(QStringLiteral("Total a receber:"), this));
    rodape->addWidget(lbTotDev);
    rodape->addSpacing(20);
    rodape->addWidget(RotuloTela(QStringLiteral("Qtd de Documentos:"), this));
    rodape->addWidget(lbTotBoleto);
    rodape->addStretch();
    rodape->addWidget(btnImprimirCons);
    rodape->addWidget(BtnMdExcluir);
    auto* l = new QVBoxLayout(this);
    l->addWidget(gbConsultar);
    l->addLayout(filtros);
    l->addWidget(SGListados, 1);
    l->addLayout(rodape);

    // Called once by hand so that the page opens with the same blank row and zero total as after a
    // changed filter.
    limpaLista();
    // The signals are connected last, so filling the combo and setting the dates above do not run
    // the handlers while the page is still being built.
    connect(cbOpcoes, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { cbOpcoesChange(); }));
    connect(btnConsultar, &QPushButton::clicked, this, zv::guardado(this, [this] { btnConsultarClick(); }));
    connect(btnImprimirCons, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirConsClick(); }));
    connect(BtnMdExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdExcluirClick(); }));
    // A changed filter empties the list and its total; the user queries again.
    auto limpa = zv::guardado(this, [this] { limpaLista(); });
    // One handler serves four signals of different kinds; their arguments are dropped, since
    // emptying the list needs none of them.
    connect(rgSituacao, &TGrupoOpcoes::clicado, this, limpa);
    connect(rgFinanceiro, &TGrupoOpcoes::clicado, this, limpa);
    connect(dtInicialPesq, &QDateEdit::dateChanged, this, limpa);
    connect(dtFinalPesq, &QDateEdit::dateChanged, this, limpa);
}

FiltroConsultaBoleto TPaginaConsultaBoleto::filtro() const
{
    FiltroConsultaBoleto f;
    // An index of -1, meaning nothing selected, is raised to 0 and so reads as the first option.
    // The two option groups below are treated alike.
    f.opcao = static_cast<FiltroConsultaBoleto::Opcao>(std::max(0, cbOpcoes->currentIndex()));
    f.de = dtInicialPesq->date();
    f.ate = dtFinalPesq->date();
    f.numero = edtNumBoleto->text();
    // With no customer picked the code is 0. The customer's code comes from the item data, not
    // from the text shown, which may have the code added to it.
    f.cdCliente = cbFiltro->currentIndex() >= 0 ? cbFiltro->currentData().toInt() : 0;
    f.situacao = static_cast<FiltroConsultaBoleto::Situacao>(std::max(0, rgSituacao->ItemIndex()));
    f.financeiro = static_cast<FiltroConsultaBoleto::Financeiro>(std::max(0, rgFinanceiro->ItemIndex()));
    return f;
}

void TPaginaConsultaBoleto::entra()
{
    // Puts the cursor on the search option, the first choice the user makes on this page.
    cbOpcoes->setFocus();
}

void TPaginaConsultaBoleto::limpaLista()
{
    // The rows in memory must go together with the cells, or BtnMdExcluirClick could still delete
    // a slip that is no longer shown.
    m_linhas.clear();
    SGListados->clearContents();
    // One blank row remains. It has no entry in m_linhas, so selecting it and pressing the delete
    // button does nothing.
    SGListados->setRowCount(1);
    lbTotDev->setText(QStringLiteral("0,00"));
}

void TPaginaConsultaBoleto::RetornarDocumentos()
{
    // Queries again with the controls as they stand now. If the query throws, the old rows and
    // grid are left as they were.
    m_linhas = zv::boletos::ConsultarBoleto(TTelaMdi::db(), filtro());
    SGListados->clearContents();
    // Three slips therefore give four rows, and an empty result gives one.
    SGListados->setRowCount(int(m_linhas.size()) + 1); // the list ends with one empty row
    // An invalid date shows as an empty cell, as for a slip without a payment date.
    auto data = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    for (int i = 0; i < m_linhas.size(); ++i) {
        const auto& l = m_linhas[i];
        // The order must follow the header labels of SGListados.
        const QStringList celulas{l.numBoleto,           l.nmPessoa,
                                  l.dsLancamento,        l.numDocumento,
                                  data(l.dtEmissao),     data(l.dtVencimento),
                                  l.valor.formata(2), l.amortizado.formata(2),
                                  l.saldo.formata(2), data(l.dtPagamento),
                                  QString::number(l.cdPessoa), QString::number(l.cdBoleto)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* item = new QTableWidgetItem(celulas[c]);
            // Columns 6 to 8 hold the value, the amount already received and the balance, aligned
            // right.
            if (c >= 6 && c <= 8)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            // The table owns the item from here on and deletes it on the next clearContents.
            SGListados->setItem(i, c, item);
        }
    }
}

void TPaginaConsultaBoleto::btnConsultarClick()
{
    // Must come first, because both totals below are taken from the rows it loads.
    RetornarDocumentos();
    lbTotDev->setText(zv::boletos::totalAReceber(m_linhas).formata(2, true));
    // Counts the entries of m_linhas and not the grid rows, which are one more.
    lbTotBoleto->setText(QString::number(m_linhas.size()));
}

void TPaginaConsultaBoleto::cbOpcoesChange()
{
    // The value typed or picked for the former option is dropped, so it cannot slip into a query
    // by another option.
    cbFiltro->clear();
    edtNumBoleto->clear();
    limpaLista();
    const int op = cbOpcoes->currentIndex();
    // Only the slip number (1) and the customer (2) need a value beside the option; the due date
    // (3) uses the period fields instead.
    lbValor->setVisible(op == 1 || op == 2);
    edtNumBoleto->setVisible(op == 1);
    cbFiltro->setVisible(op == 2);
    if (op == 1) {
        lbValor->setText(QStringLiteral("Nº do Boleto"));
        // The label serves two fields in turn, so its buddy has to move to the one now visible.
        lbValor->setBuddy(edtNumBoleto);
    } else if (op == 2) {
        lbValor->setText(QStringLiteral("Cliente"));
        lbValor->setBuddy(cbFiltro);
        // The customers with stored slips' names; the item carries the code the query binds. Two
        // customers of one name show their codes, or the list would offer two identical entries.
        const QList<TCliente> clientes = TNEGCliente::getClientesBoleto(false);
        // A first pass counts how often each name occurs, since the second has to know of a repeat
        // already at its first entry. Two customers named "Ana" with codes 7 and 12 are listed as
        // "Ana (código 7)" and "Ana (código 12)", while a name that occurs once stays plain.
        QHash<QString, int> vezes;
        for (const TCliente& c : clientes)
            ++vezes[c.nome()];
        for (const TCliente& c : clientes)
            cbFiltro->addItem(vezes.value(c.nome()) > 1 ? QStringLiteral("%1 (código %2)").arg(c.nome()).arg(c.codigo()) : c.nome(),
                              c.codigo());
        // A combo box selects its first item by itself when filled. Clearing that makes the user
        // choose, and until then filtro gives customer 0.
        cbFiltro->setCurrentIndex(-1);
    }
    // The same two date fields serve both meanings, so the title tells the user which date the
    // period applies to.
    gbPeriodo->setTitle(op == 3 ? QStringLiteral("Período de Vencimento") : QStringLiteral("Período de Emissão"));
}

void TPaginaConsultaBoleto::btnImprimirConsClick()
{
    // The filter is read once, before the question, and whichever report is chosen uses it. The
    // reports query the database again and do not print m_linhas, so they work without a listing
    // and may differ from one made earlier.
    const auto f = filtro();
    // "Não" gives the normal report, one built from the same query as the list; "Sim" gives the
    // grouped one, whose data AgruparBoletos prepares.
    if (!zv::mensagens().pergunta(QStringLiteral("Clique \"Sim\" para relatório agrupado ou \"Não\" para relatório normal?"))) {
        TfrmRelConsBoleto rel(this);
        // The data has to be set before Preview, which shows the report. The report object lives
        // on the stack and ends with this block.
        rel.QRMdRel.defineDados(zv::boletos::dadosConsulta(zv::boletos::ConsultarBoleto(TTelaMdi::db(), f)));
        rel.Preview();
    } else {
        TfrmRelAgrupBoleto rel(this);
        rel.QRMdRel.defineDados(zv::boletos::AgruparBoletos(TTelaMdi::db(), f));
        rel.Preview();
    }
}

void TPaginaConsultaBoleto::BtnMdExcluirClick()
{
    const int linha = SGListados->currentRow();
    // Covers both no selection, where the row is -1, and the blank last row. With three slips that
    // row has index 3, which equals the size and is refused.
    if (linha < 0 || linha >= m_linhas.size())
        return;
    // A copy and not a reference, so the slip named in the question is the one deleted even if
    // m_linhas is refilled meanwhile.
    const auto alvo = m_linhas[linha];
    // "Não" is handed over as the default button, because a deletion should take a deliberate
    // choice.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Tem certeza que deseja excluir o boleto de n° ") + alvo.numBoleto
                                            + QStringLiteral("?"),
                                        zv::Mensagens::Botao::Nao))
        return;
    try {
        // The slip is identified by the values in the row as listed, and the signed-in user's code
        // goes along as a number.
        zv::boletos::ExcluiBoleto(TTelaMdi::db(), alvo.cdBoleto, alvo.numBoleto, alvo.valor,
                                  EstadoLogin().cdUsuario.toInt());
        zv::mensagens().informa(QStringLiteral("Boleto excluído com sucesso!"));
    } catch (const zv::Erro& e) {
        // A refused deletion ends in a message here and does not leave the handler, so the list is
        // still refreshed below.
        zv::mensagens().erro(e.mensagem());
    }
    // Runs after success and after an error alike: the deleted slip leaves the list, and after a
    // failure the user sees what is now stored. The totals are renewed with it.
    btnConsultarClick();
}

#include "moc_PaginaConsultaBoleto.cpp"
