/*
 * Lets the user list the documents to load on a truck, tick some, print their product and customer
 * sheets and then mark them as delivered. The filter widgets are gathered by filtro() into one
 * TFiltroCarga, which AtualizarQuery passes to TCargaCaminhao::lista. The answer is kept in
 * m_documentos, with a parallel list of ticks in m_marcados; table row, document and tick share
 * one index, so the three must change together. Clicks and the select-all box change the ticks,
 * and atualizaTotais redraws the marks and sums from them. ConfirmaImpressao goes from the ticks
 * back to document keys, checks them, shows the sheets, asks, writes the flag and reloads.
 */
#include "aftersale/carga/CarregaCaminhao.h"

#include "aftersale/carga/RelCarga.h"
#include "domain/loja/DAOLojaConsultas.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "platform/report/Relatorio.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::posvenda;

// Builds the widgets with their starting values first and connects the signals last, so setting a
// default here starts no query and no redraw. Document rows are not read here: the table stays
// empty until Montar is pressed or the choice in CbxSelecionar changes.
TFormCarregaCaminhao::TFormCarregaCaminhao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormCarregaCaminhao"));
    setWindowTitle(QStringLiteral("Carregamento de Caminhões"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Período do Faturamento"), this));
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    // One reading of the clock serves both dates, so the starting period is a single day even when
    // the form opens around midnight.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    filtros->addWidget(DtInicial);
    filtros->addWidget(new QLabel(QStringLiteral("até"), this));
    filtros->addWidget(DtFinal);
    ChkSomentePedidos = new QCheckBox(QStringLiteral("Imprimir Somente os Pedidos"), this);
    ChkSomentePedidos->setObjectName(QStringLiteral("ChkSomentePedidos"));
    ChkOutrasSaidas = new QCheckBox(QStringLiteral("Listar Outras Saidas"), this);
    ChkOutrasSaidas->setObjectName(QStringLiteral("ChkOutrasSaidas"));
    filtros->addWidget(ChkSomentePedidos);
    filtros->addWidget(ChkOutrasSaidas);
    filtros->addWidget(new QLabel(QStringLiteral("Selecionar"), this));
    CbxSelecionar = new QComboBox(this);
    CbxSelecionar->setObjectName(QStringLiteral("CbxSelecionar"));
    // The order of these texts is that of TFiltroCarga::Impressos, because filtro() casts the
    // index straight to it: index 1, the starting choice, is Nao. A new entry must be added at the
    // same position in both.
    CbxSelecionar->addItems({QStringLiteral("Somente impressas"), QStringLiteral("Não impressas"), QStringLiteral("Ambos")});
    CbxSelecionar->setCurrentIndex(1);
    filtros->addWidget(CbxSelecionar);
    BtnMontar = new QPushButton(QStringLiteral("Montar"), this);
    BtnMontar->setObjectName(QStringLiteral("BtnMontar"));
    filtros->addWidget(BtnMontar);
    filtros->addStretch(1);
    raiz->addLayout(filtros);

    // Address, route and carrier; shelves; the sheets' grouping and observation.
    auto* mais = new QHBoxLayout;
    auto* endereco = new QGridLayout;
    // The object name given here is more than a label for the widget: campo and mostraFiltro
    // derive the name of the matching caption from it.
    const auto combo = [this](const char* nome) {
        auto* c = new QComboBox(this);
        c->setObjectName(QString::fromLatin1(nome));
        c->setMinimumContentsLength(14);
        return c;
    };
    CbxFiltro = combo("CbxFiltro");
    // Same order as TFiltroCarga::Endereco, since both filtro() and mostraFiltro() cast the index:
    // 0 Nenhum, 1 EstadoCidade, 2 Bairro, 3 Rota.
    CbxFiltro->addItems({QStringLiteral("Nenhum"), QStringLiteral("Estado/Cidade"), QStringLiteral("Bairro"), QStringLiteral("Rota")});
    CbxUF = combo("CbxUF");
    CbxUF->setMinimumContentsLength(3);
    CbxUF->addItems({QStringLiteral("AC"), QStringLiteral("AL"), QStringLiteral("AP"), QStringLiteral("AM"), QStringLiteral("BA"),
                     QStringLiteral("CE"), QStringLiteral("DF"), QStringLiteral("ES"), QStringLiteral("GO"), QStringLiteral("MA"),
                     QStringLiteral("MT"), QStringLiteral("MS"), QStringLiteral("MG"), QStringLiteral("PA"), QStringLiteral("PB"),
                     QStringLiteral("PR"), QStringLiteral("PE"), QStringLiteral("PI"), QStringLiteral("RJ"), QStringLiteral("RN"),
                     QStringLiteral("RS"), QStringLiteral("RO"), QStringLiteral("SC"), QStringLiteral("SP"), QStringLiteral("SE"),
                     QStringLiteral("TO")});
    CbxUF->setCurrentText(QStringLiteral("SE"));
    CbxCidade = combo("CbxCidade");
    // Filled by hand for the starting state, as the signal that reloads the cities when the state
    // changes is connected further down.
    CbxCidade->addItems(TCargaCaminhao::cidades(db(), CbxUF->currentText()));
    CbxBairro = combo("CbxBairro");
    CbxBairro->addItems(TCargaCaminhao::bairros(db()));
    CbxRota = combo("CbxRota");
    CbxRota->addItems(TCargaCaminhao::rotas(db()));
    // The code list created for this combo is not stored in a member; filtro() gets it back from
    // the combo through TListaCodigos::de.
    CbxTransportadora = combo("CbxTransportadora");
    (new TListaCodigos(CbxTransportadora, TListaCodigos::Forma::NomeCodigo))
        ->preencheRegistros(TDAOLojaConsultas::getTransportadores(), TListaCodigos::OfereceTodos::Escolhido);
    endereco->addWidget(new QLabel(QStringLiteral("Filtro"), this), 0, 0);
    endereco->addWidget(CbxFiltro, 1, 0);
    // Places a caption over its combo and names the caption by swapping the three-letter prefix:
    // CbxBairro gives LblBairro. mostraFiltro finds the caption by that name to hide or show the
    // pair, so a combo passed here needs a prefix of exactly three letters.
    const auto campo = [&](const QString& rotulo, QComboBox* c, int coluna) {
        auto* l = new QLabel(rotulo, this);
        l->setObjectName(QStringLiteral("Lbl") + c->objectName().mid(3));
        endereco->addWidget(l, 0, coluna);
        endereco->addWidget(c, 1, coluna);
    };
    campo(QStringLiteral("UF"), CbxUF, 1);
    campo(QStringLiteral("Cidade"), CbxCidade, 2);
    campo(QStringLiteral("Bairro"), CbxBairro, 3);
    campo(QStringLiteral("Rota"), CbxRota, 4);
    campo(QStringLiteral("Transportadora"), CbxTransportadora, 5);
    // Columns 0 to 5 hold the combos; the empty column 6 takes the spare width and keeps them
    // together on the left.
    endereco->setColumnStretch(6, 1);
    auto* colunaEndereco = new QVBoxLayout;
    colunaEndereco->addLayout(endereco);
    auto* agrupar = new QGroupBox(QStringLiteral("Agrupar relatório por"), this);
    agrupar->setObjectName(QStringLiteral("RGAgrupar"));
    auto* la = new QHBoxLayout(agrupar);
    RbAgruparCidade = new QRadioButton(QStringLiteral("Cidade"), agrupar);
    RbAgruparCidade->setObjectName(QStringLiteral("RbAgruparCidade"));
    RbAgruparCidade->setChecked(true);
    RbAgruparProduto = new QRadioButton(QStringLiteral("Produto"), agrupar);
    RbAgruparProduto->setObjectName(QStringLiteral("RbAgruparProduto"));
    la->addWidget(RbAgruparCidade);
    la->addWidget(RbAgruparProduto);
    colunaEndereco->addWidget(agrupar);
    colunaEndereco->addWidget(new QLabel(QStringLiteral("Digite uma observação (opcional)"), this));
    MmObs = new QPlainTextEdit(QStringLiteral("Obs:"), this);
    MmObs->setObjectName(QStringLiteral("MmObs"));
    MmObs->setMaximumHeight(60);
    colunaEndereco->addWidget(MmObs);
    mais->addLayout(colunaEndereco, 3);
    auto* colunaPrateleiras = new QVBoxLayout;
    ChkTodasPrateleiras = new QCheckBox(QStringLiteral("Selecionar todas prateleiras"), this);
    ChkTodasPrateleiras->setObjectName(QStringLiteral("ChkTodasPrateleiras"));
    ChkTodasPrateleiras->setChecked(true);
    LstPrateleiras = new QListWidget(this);
    LstPrateleiras->setObjectName(QStringLiteral("LstPrateleiras"));
    LstPrateleiras->setMaximumHeight(110);
    // The fixed entry has to stay in row 0: filtro() recognises it by position, not by its text,
    // and sends the empty shelf for it.
    for (const QString& p : QStringList{QStringLiteral("SEM Prateleira")} + TCargaCaminhao::prateleiras(db())) {
        auto* item = new QListWidgetItem(p, LstPrateleiras);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // An item shows a check box once it has a check state, so this line both draws the box and
        // ticks it, in step with ChkTodasPrateleiras starting checked.
        item->setCheckState(Qt::Checked);
    }
    colunaPrateleiras->addWidget(ChkTodasPrateleiras);
    colunaPrateleiras->addWidget(LstPrateleiras);
    mais->addLayout(colunaPrateleiras, 1);
    raiz->addLayout(mais);
    ChkSelecionarTodas = new QCheckBox(QStringLiteral("Selecionar todas abaixo"), this);
    ChkSelecionarTodas->setObjectName(QStringLiteral("ChkSelecionarTodas"));
    raiz->addWidget(ChkSelecionarTodas);
    // "Status" draws the tick of the row; the untitled last column tells the document's kind, so a
    // sale and an order of one number are told apart.
    SGLancamentos = new QTableWidget(0, 10, this);
    // The ten columns follow the order of the cells built in AtualizarQuery. Sorting is left off
    // here, and must stay so while a row number is used directly as an index into m_documentos and
    // m_marcados.
    SGLancamentos->setObjectName(QStringLiteral("SGLancamentos"));
    SGLancamentos->setHorizontalHeaderLabels({QStringLiteral("Status"), QStringLiteral("Situação"), QStringLiteral("Lançamento"),
                                              QStringLiteral("Peso"), QStringLiteral("Cliente"), QStringLiteral("Cidade"),
                                              QStringLiteral("Bairro"), QStringLiteral("Imp."), QStringLiteral("Total"), QString()});
    // The S and N texts are a drawing of m_marcados; typing into a cell would change the text
    // without changing the tick.
    SGLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGLancamentos->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(SGLancamentos, 1);
    auto* rodape = new QHBoxLayout;
    LblTotalNotas = new QLabel(this);
    LblTotalNotas->setObjectName(QStringLiteral("LblTotalNotas"));
    LblSelecionadas = new QLabel(this);
    LblSelecionadas->setObjectName(QStringLiteral("LblSelecionadas"));
    LblPeso = new QLabel(this);
    LblPeso->setObjectName(QStringLiteral("LblPeso"));
    LblValor = new QLabel(this);
    LblValor->setObjectName(QStringLiteral("LblValor"));
    for (QLabel* l : {LblTotalNotas, LblSelecionadas, LblPeso, LblValor})
        rodape->addWidget(l);
    rodape->addStretch(1);
    BtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    rodape->addWidget(BtnConfirmar);
    raiz->addLayout(rodape);

    connect(BtnMontar, &QPushButton::clicked, this, zv::guardado(this, [this] { AtualizarQuery(); }));
    connect(CbxSelecionar, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
                // Unticked before the reload, because the new list starts with no ticks. If the
                // box was ticked, this fires its toggled handler, which clears the old ticks
                // first; if not, no signal is sent.
                ChkSelecionarTodas->setChecked(false);
                AtualizarQuery();
            }));
    // A click in whichever column toggles the whole row, so the column argument is ignored.
    connect(SGLancamentos, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { alterna(linha); }));
    // Overwrites ticks set one by one, in both directions. The link is one-way: unticking a single
    // row leaves this box as it is.
    connect(ChkSelecionarTodas, &QCheckBox::toggled, this, zv::guardado(this, [this](bool todas) {
                for (qsizetype i = 0; i < m_marcados.size(); ++i)
                    m_marcados[i] = todas;
                atualizaTotais();
            }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { ConfirmaImpressao(); }));
    connect(CbxFiltro, &QComboBox::currentIndexChanged, this, [this] { mostraFiltro(); });
    connect(CbxUF, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
                // Without the clear, the cities of the new state would be appended to those of the
                // previous one.
                CbxCidade->clear();
                CbxCidade->addItems(TCargaCaminhao::cidades(db(), CbxUF->currentText()));
            }));
    // Works from the box to the shelves and not back: unticking one shelf leaves the box ticked,
    // and filtro() reads the shelves, never the box.
    connect(ChkTodasPrateleiras, &QCheckBox::toggled, this, [this](bool todas) {
        for (int i = 0; i < LstPrateleiras->count(); ++i)
            LstPrateleiras->item(i)->setCheckState(todas ? Qt::Checked : Qt::Unchecked);
    });
    // The observation holds at most 350 characters.
    connect(MmObs, &QPlainTextEdit::textChanged, this, [this] {
        const QString t = MmObs->toPlainText();
        if (t.size() > 350) {
            // Replacing the text would emit textChanged again from inside its own handler; the
            // blocker holds the signal until the block ends.
            const QSignalBlocker b(MmObs);
            MmObs->setPlainText(t.left(350));
            // setPlainText puts the cursor back at the start. With 351 characters typed, the last
            // is cut and the user goes on at the end of the remaining 350.
            MmObs->moveCursor(QTextCursor::End);
        }
    });
    // Neither the filter combo's signal nor a query has run yet, so the first visibility and the
    // zero totals are set explicitly.
    mostraFiltro();
    atualizaTotais();
}

void TFormCarregaCaminhao::FormCreate()
{
    TTelaMdi::FormCreate();
    CbxFiltro->setFocus();
}

// Takes a snapshot of the widgets at the moment of the call. AtualizarQuery uses one for the list,
// and ConfirmaImpressao takes a fresh one for the sheets.
TFiltroCarga TFormCarregaCaminhao::filtro() const
{
    TFiltroCarga f;
    f.de = DtInicial->date();
    f.ate = DtFinal->date();
    f.somentePedidos = ChkSomentePedidos->isChecked();
    f.outrasSaidas = ChkOutrasSaidas->isChecked();
    f.impressos = static_cast<TFiltroCarga::Impressos>(CbxSelecionar->currentIndex());
    f.endereco = static_cast<TFiltroCarga::Endereco>(CbxFiltro->currentIndex());
    // These texts are copied even when their combos are hidden; endereco carries the mode chosen.
    f.uf = CbxUF->currentText();
    f.cidade = CbxCidade->currentText();
    f.bairro = CbxBairro->currentText();
    f.rota = CbxRota->currentText();
    // Falls back to 0, which sets no carrier condition, as the filter counts codes above 0.
    f.transportadora = TListaCodigos::de(CbxTransportadora)->codigoOu(0);
    QStringList prateleiras;
    // Ticking all the shelves is not the same as ticking none: the first sends the full list as a
    // condition, the second leaves the optional empty.
    for (int i = 0; i < LstPrateleiras->count(); ++i)
        if (LstPrateleiras->item(i)->checkState() == Qt::Checked)
            prateleiras << (i == 0 ? QStringLiteral("") : LstPrateleiras->item(i)->text()); // "SEM Prateleira": the empty text, not null
    // No shelf ticked: no shelf condition.
    if (!prateleiras.isEmpty())
        f.prateleiras = prateleiras;
    return f;
}

// Shows the combos that belong to the chosen mode and hides the others, each with its caption.
// Rota brings up two, route and carrier; Nenhum hides all five. Hiding does not reset a combo's
// choice.
void TFormCarregaCaminhao::mostraFiltro()
{
    const auto modo = static_cast<TFiltroCarga::Endereco>(CbxFiltro->currentIndex());
    const auto mostra = [this](QComboBox* c, bool visivel) {
        c->setVisible(visivel);
        if (auto* l = findChild<QLabel*>(QStringLiteral("Lbl") + c->objectName().mid(3)))
            l->setVisible(visivel);
    };
    mostra(CbxUF, modo == TFiltroCarga::Endereco::EstadoCidade);
    mostra(CbxCidade, modo == TFiltroCarga::Endereco::EstadoCidade);
    mostra(CbxBairro, modo == TFiltroCarga::Endereco::Bairro);
    mostra(CbxRota, modo == TFiltroCarga::Endereco::Rota);
    mostra(CbxTransportadora, modo == TFiltroCarga::Endereco::Rota);
}

// Reads the list again and starts with nothing ticked. If the read throws, the assignment is not
// reached and the previous documents, ticks and rows stay as they were.
void TFormCarregaCaminhao::AtualizarQuery()
{
    m_documentos = TCargaCaminhao::lista(db(), filtro());
    // Must have the same length as m_documentos, since atualizaTotais uses its index on both
    // lists.
    m_marcados = QList<bool>(m_documentos.size(), false);
    if (m_documentos.isEmpty())
        zv::mensagens().informa(QStringLiteral("Nenhum lançamento foi encontrado"));
    SGLancamentos->setRowCount(int(m_documentos.size()));
    for (int i = 0; i < m_documentos.size(); ++i) {
        const auto& d = m_documentos.at(i);
        // Situação shows the flag read with the document, while Imp. shows the tick on this screen
        // and therefore starts at N. The first cell is empty because atualizaTotais gives it an
        // icon, which needs an item to exist.
        const QStringList celulas{QString(), d.impresso ? QStringLiteral("Impresso") : QString(), d.chave.dsLancamento,
                                  zv::formataNumero(d.peso), d.cliente, d.cidade, d.bairro, QStringLiteral("N"),
                                  d.valor.formata(2), d.chave.dsStatus};
        // The table owns the items and deletes the one it replaces, so reloading over old rows
        // leaves nothing to free.
        for (int c = 0; c < celulas.size(); ++c)
            SGLancamentos->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    atualizaTotais();
}

void TFormCarregaCaminhao::alterna(int linha)
{
    // Rows outside the current ticks are ignored, which covers an empty list.
    if (linha < 0 || linha >= m_marcados.size())
        return;
    m_marcados[linha] = !m_marcados[linha];
    atualizaTotais();
}

// Recomputes everything from m_marcados instead of adjusting the old sums, so it can be called
// after any change of ticks. With weights 10, 20 and 5 and the first and third ticked, it counts 2
// and sums 15.
void TFormCarregaCaminhao::atualizaTotais()
{
    int marcados = 0;
    double peso = 0;
    zv::Currency valor;
    for (int i = 0; i < m_marcados.size(); ++i) {
        // Rows without items are skipped here, yet their documents would still enter the sums
        // below.
        if (auto* item = SGLancamentos->item(i, ColunaImp))
            item->setText(m_marcados[i] ? QStringLiteral("S") : QStringLiteral("N"));
        if (auto* item = SGLancamentos->item(i, ColunaStatus))
            item->setIcon(style()->standardIcon(m_marcados[i] ? QStyle::SP_DialogApplyButton : QStyle::SP_DialogCancelButton));
        if (!m_marcados[i])
            continue;
        ++marcados;
        peso += m_documentos[i].peso;
        valor += m_documentos[i].valor;
    }
    // Counts the whole list; the three labels after it count the ticked documents.
    LblTotalNotas->setText(QStringLiteral("Total de notas..........: %1").arg(m_documentos.size()));
    LblSelecionadas->setText(QStringLiteral("Notas selecionadas: %1").arg(marcados));
    // ConfirmaImpressao reads the weight back from this label as the text after the last colon, so
    // the colon must stay and nothing may follow the number.
    LblPeso->setText(QStringLiteral("Peso total..................: %1").arg(zv::formataNumero(peso)));
    LblValor->setText(QStringLiteral("Valor total..................: %1").arg(valor.formata()));
}

// The order matters: the ticked documents are checked before printing, the flag is written after
// the user has seen the sheets and agreed, and the list is reloaded last. Answering no writes
// nothing and keeps the ticks.
void TFormCarregaCaminhao::ConfirmaImpressao()
{
    QList<TChaveDocumento> marcados;
    for (int i = 0; i < m_marcados.size(); ++i)
        if (m_marcados[i])
            marcados << m_documentos[i].chave;
    // The sheets are asked for by number alone, while the check and the confirmation receive the
    // whole key.
    QStringList numeros;
    for (const TChaveDocumento& c : marcados)
        numeros << c.dsLancamento;
    const TFiltroCarga f = filtro();
    try {
        // The sheets are of the documents ticked: one cancelled or deleted by another station since
        // the list prints nothing.
        TCargaCaminhao::exigeListados(db(), marcados);
    } catch (const std::exception& e) {
        zv::mensagens().avisa(zv::db::mensagemDeFalha(e, QStringLiteral("Nada foi impresso.\rMotivo: ")));
        return;
    }
    if (!numeros.isEmpty()) {
        // Takes the weight as already shown, so the products' sheet prints the same figure, in the
        // same format, as the screen.
        const QString peso = LblPeso->text().section(QLatin1Char(':'), -1).trimmed();
        const bool porCidade = RbAgruparCidade->isChecked();
        folhaProdutos(TCargaCaminhao::produtos(db(), numeros, f, porCidade), numeros, peso, MmObs->toPlainText(), porCidade)
            ->visualiza(this);
        folhaClientes(TCargaCaminhao::clientes(db(), numeros, f))->visualiza(this);
    }
    // With nothing ticked the method ends here silently, without sheets or question.
    if (marcados.isEmpty() || !zv::mensagens().pergunta(QStringLiteral("Confirmar impressão de relatórios?")))
        return;
    try {
        TCargaCaminhao::confirma(db(), marcados);
    } catch (const std::exception& e) {
        // A ticked document cancelled or deleted by another station while the sheets were shown:
        // nothing was marked, and the user is told which.
        zv::mensagens().avisa(
            zv::db::mensagemDeFalha(e, QStringLiteral("A carga não foi confirmada: nada foi marcado como impresso.\rMotivo: ")));
        // Leaves without reloading, so the list and its ticks remain for the user to correct.
        return;
    }
    // Rereads the documents so that the new flags show, and clears the ticks, so a second press
    // does not confirm the same load again.
    AtualizarQuery();
}

#include "moc_CarregaCaminhao.cpp"
