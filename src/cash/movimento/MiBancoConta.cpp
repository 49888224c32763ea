/*
 * Shows the movements and balances of one bank account over a period, narrows them by text, and
 * prints or exports what is left. A change of bank, account, date or type goes through
 * `AtualizaMovimento`, which reads the database into `m_linhas` and `m_saldos`; the two text
 * filters only call `FiltraLista`, which works on `m_linhas` in memory. The model holds the
 * filtered rows, and these feed the grid, the printed statement and the workbook. Moving the
 * current row loads the entry fields unless an edit is under way. Code that fills several controls
 * blocks their signals and then reloads once.
 */
#include "cash/movimento/MiBancoConta.h"
#include "cash/movimento/CombosBanco.h"
#include "cash/movimento/RelExtBanco.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

using namespace zv::caixa;

TFrmMiBancoConta::TFrmMiBancoConta(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("FrmMiBancoConta"));
    setWindowTitle(QStringLiteral("Banco Conta Movimento"));
    definePermissao(QStringLiteral("27"));

    // The grid shows the rows the screen reads, not a query of the base form.
    m_modelo = new ModeloExtrato(this);
    m_modelo->setObjectName(QStringLiteral("ADOQryConsulta"));
    // The inherited pointer is redirected to the new model, so base code that goes through
    // `ADOQryConsulta` works on the same rows as the grid. `deleteLater` postpones the old
    // object's destruction until control is back in the event loop, after the grid has changed
    // models.
    ADOQryConsulta->deleteLater();
    ADOQryConsulta = m_modelo;
    DBGrid1->setModel(m_modelo);
    // Connected after `setModel`, because a view gets a new selection model with each model; a
    // connection made earlier would listen to the old one. The `editando()` test keeps a row
    // change from overwriting what the user is typing.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            zv::guardado(this, [this] {
                if (!editando())
                    CarregaCampos();
            }));

    montaLista();
    montaDados();
    // The print button prints the statement of the list page.
    PgCtrolMdCadastro->setTabVisible(PgCtrolMdCadastro->indexOf(TBSheetMdCdRelatorio), false);
    HabilitaCampos(false);
}

void TFrmMiBancoConta::montaLista()
{
    QWidget* p = TBSheetMdCadastroConsulta;
    PnlMdConsulta->hide();

    PnlFiltros = new QFrame(p);
    PnlFiltros->setObjectName(QStringLiteral("PnlFiltros"));
    CBnmBanco = new QComboBox(PnlFiltros);
    CBnmBanco->setObjectName(QStringLiteral("CBnmBanco"));
    CBnmBanco->setMinimumWidth(220);
    CbConta = new QComboBox(PnlFiltros);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setMinimumWidth(220);
    DTinicial = CampoDataTela(PnlFiltros, "DTinicial");
    DTfinal = CampoDataTela(PnlFiltros, "DTfinal");
    RGTipo = new TGrupoOpcoes(QStringLiteral("RGTipo"), QStringLiteral("Tipo"),
                              {QStringLiteral("Todos"), QStringLiteral("Crédito"), QStringLiteral("Débito")}, PnlFiltros);
    // Set before the signals are connected further down, so building the page reads nothing from
    // the database.
    RGTipo->setItemIndex(etTodos);
    EdtConsultaHistorico = new QLineEdit(PnlFiltros);
    EdtConsultaHistorico->setObjectName(QStringLiteral("EdtConsultaHistorico"));
    edtvlConsulta = new QLineEdit(PnlFiltros);
    edtvlConsulta->setObjectName(QStringLiteral("edtvlConsulta"));
    ligaNumeroAColuna(edtvlConsulta, TipoNumero::Valor, QStringLiteral("MovConta"), QStringLiteral("vlValor"));

    auto* g = new QGridLayout(PnlFiltros);
    g->setContentsMargins(0, 0, 0, 0);
    g->addWidget(RotuloCampo(PnlFiltros, "LblBanco", QStringLiteral("&Banco"), CBnmBanco), 0, 0);
    g->addWidget(RotuloCampo(PnlFiltros, "LblConta", QStringLiteral("C&onta"), CbConta), 0, 1);
    g->addWidget(RotuloCampo(PnlFiltros, "LblDtInicial", QStringLiteral("Data inicial"), DTinicial), 0, 2);
    g->addWidget(RotuloCampo(PnlFiltros, "LblDtFinal", QStringLiteral("Data final"), DTfinal), 0, 3);
    g->addWidget(CBnmBanco, 1, 0);
    g->addWidget(CbConta, 1, 1);
    g->addWidget(DTinicial, 1, 2);
    g->addWidget(DTfinal, 1, 3);
    g->addWidget(RGTipo, 0, 4, 2, 1);
    g->addWidget(RotuloCampo(PnlFiltros, "LblConsultaHistorico", QStringLiteral("Histórico (filtrar)"), EdtConsultaHistorico), 2, 0);
    g->addWidget(RotuloCampo(PnlFiltros, "LblvlConsulta", QStringLiteral("Valor (filtrar)"), edtvlConsulta), 2, 2);
    g->addWidget(EdtConsultaHistorico, 3, 0, 1, 2);
    g->addWidget(edtvlConsulta, 3, 2);
    g->setColumnStretch(5, 1);

    auto* rodape = new QFrame(p);
    rodape->setObjectName(QStringLiteral("PnlSaldos"));
    LblSaldoAnterior = RotuloTela(QStringLiteral("Saldo Anterior"), rodape, true);
    LblSaldoAnterior->setObjectName(QStringLiteral("LblSaldoAnterior"));
    EdtSaldoAnterior = new QLineEdit(QStringLiteral("0,00"), rodape);
    EdtSaldoAnterior->setObjectName(QStringLiteral("EdtSaldoAnterior"));
    LblSaldoAtual = RotuloTela(QStringLiteral("  Saldo Atual"), rodape, true);
    LblSaldoAtual->setObjectName(QStringLiteral("LblSaldoAtual"));
    EdtSaldoAtual = new QLineEdit(QStringLiteral("0,00"), rodape);
    EdtSaldoAtual->setObjectName(QStringLiteral("EdtSaldoAtual"));
    for (QLineEdit* e : {EdtSaldoAnterior, EdtSaldoAtual}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setMaximumWidth(150);
        // The balances stay out of the Tab sequence but can still be clicked, to select and copy
        // the amount.
        e->setFocusPolicy(Qt::ClickFocus);
        QFont f = e->font();
        f.setBold(true);
        e->setFont(f);
    }
    BtnExcel = new QPushButton(QStringLiteral("Exportar"), rodape);
    BtnExcel->setObjectName(QStringLiteral("BtnExcel"));
    BtnExcel->setToolTip(QStringLiteral("Exportar para arquivo formato excel."));
    auto* r = new QHBoxLayout(rodape);
    r->setContentsMargins(0, 0, 0, 0);
    r->addWidget(BtnExcel);
    r->addStretch(1);
    r->addWidget(LblSaldoAnterior);
    r->addWidget(EdtSaldoAnterior);
    r->addSpacing(16);
    r->addWidget(LblSaldoAtual);
    r->addWidget(EdtSaldoAtual);

    // The filters go above what the page already holds and the balances below it. With another
    // kind of layout the cast gives null and neither panel is placed.
    if (auto* l = qobject_cast<QVBoxLayout*>(p->layout())) {
        l->insertWidget(0, PnlFiltros);
        l->addWidget(rodape);
    }
    // The number stays in the model as a column, hidden from the user. Hiding and resizing by
    // column need the model already set on the grid, as the constructor does before calling this.
    DBGrid1->setColumnHidden(ModeloExtrato::cNumero, true);
    // The history takes the room the other columns leave.
    DBGrid1->horizontalHeader()->setStretchLastSection(false);
    DBGrid1->horizontalHeader()->setSectionResizeMode(ModeloExtrato::cHistorico, QHeaderView::Stretch);
    DBGrid1->setToolTip(QStringLiteral("Movimentos da conta no período"));

    // Each call places its second control right after the first, so the pairs must follow one
    // another in this order to form a single chain.
    setTabOrder(CBnmBanco, CbConta);
    setTabOrder(CbConta, DTinicial);
    setTabOrder(DTinicial, DTfinal);
    setTabOrder(DTfinal, RGTipo);
    setTabOrder(RGTipo, EdtConsultaHistorico);
    setTabOrder(EdtConsultaHistorico, edtvlConsulta);
    setTabOrder(edtvlConsulta, DBGrid1);
    setTabOrder(DBGrid1, BtnExcel);

    connect(CBnmBanco, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CBnmBancoChange(); }));
    connect(CbConta, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbContaChange(); }));
    connect(DTinicial, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaMovimento(); }));
    connect(DTfinal, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaMovimento(); }));
    connect(RGTipo, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGTipoClick(); }));
    // Typing here filters rows already read, so a keystroke costs no query; the controls above
    // change the query itself and reload.
    connect(EdtConsultaHistorico, &QLineEdit::textChanged, this, zv::guardado(this, [this] { FiltraLista(); }));
    connect(edtvlConsulta, &QLineEdit::textChanged, this, zv::guardado(this, [this] { FiltraLista(); }));
    connect(BtnExcel, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnExcelClick(); }));
}

void TFrmMiBancoConta::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    preencheDestino();
    {
        const QList<ItemLista> bancos = bancosMovimento(db());
        // Without the blockers, filling the bank list would fire `CBnmBancoChange` and read
        // accounts and movements while the form is still being set up.
        const QSignalBlocker b1(CBnmBanco), b2(CBBanco);
        preencheItens(CBnmBanco, bancos);
        preencheItens(CBBanco, bancos);
    }
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        // Each date change reloads the list, so setting both would read twice, the first time with
        // a mixed period. The explicit `AtualizaMovimento` below does it once.
        const QSignalBlocker b1(DTinicial), b2(DTfinal);
        DTinicial->setDate(hoje);
        DTfinal->setDate(hoje);
    }
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    FiltraBancosConsulta();
    FiltraBancosLancamento();
    // Banks or accounts registered in another window show when the screen is activated again.
    registraListaAuxiliar(CBnmBanco, [this] { preencheItens(CBnmBanco, bancosMovimento(db())); });
    registraListaAuxiliar(CBBanco, [this] { preencheItens(CBBanco, bancosMovimento(db())); });
    registraListaAuxiliar(CBBanco2, [this] { preencheDestino(); });
    AtualizaMovimento();
    TBSheetMdCadastroConsultaEnter();
    CBnmBanco->setFocus();
}

void TFrmMiBancoConta::preencheDestino() { preencheItens(CBBanco2, bancosDestino(db())); }

// The lists are filled from banks that have accounts already; what an account was removed from
// since goes away.
void TFrmMiBancoConta::FiltraBancosConsulta() { mantemBancos(CBnmBanco, bancosMovimento(db())); }
void TFrmMiBancoConta::FiltraBancosLancamento() { mantemBancos(CBBanco, bancosMovimento(db())); }

// --- List page ---

void TFrmMiBancoConta::CBnmBancoChange()
{
    {
        // Clearing, filling and deselecting would each fire `CbContaChange`; blocked, they lead to
        // the single reload after this block, when the list is complete.
        const QSignalBlocker b(CbConta);
        CbConta->clear();
        EdtSaldoAtual->clear();
        const int banco = codigoBanco(CBnmBanco);
        if (banco > 0)
            preencheItens(CbConta, contasAtivas(db(), banco));
        // Filling a combo box can select its first item. With no selection the filter carries an
        // empty account, so the list and balances are emptied until the user picks one.
        CbConta->setCurrentIndex(-1);
    }
    AtualizaMovimento();
}

void TFrmMiBancoConta::CbContaChange()
{
    // The entry account follows the list's choice.
    if (CbConta->currentIndex() >= 0 && CbConta->currentIndex() < CBNconta->count()
        && codigoBanco(CBBanco) == codigoBanco(CBnmBanco)) {
        // Copying the position is right only while both boxes list the accounts of the same bank
        // in the same order, hence the bank comparison and the bounds check above. The blocker
        // keeps this copy from counting as a choice made on the entry page.
        const QSignalBlocker b(CBNconta);
        CBNconta->setCurrentIndex(CbConta->currentIndex());
    }
    AtualizaMovimento();
}

void TFrmMiBancoConta::RGTipoClick()
{
    // The caption follows what `AtualizaMovimento` puts in the field: with a type chosen it is the
    // period's total of that type, not a balance.
    switch (RGTipo->ItemIndex()) {
    case etCredito:
        LblSaldoAtual->setText(QStringLiteral("Saldo Crédito"));
        break;
    case etDebito:
        LblSaldoAtual->setText(QStringLiteral(" Saldo Débito"));
        break;
    default:
        LblSaldoAtual->setText(QStringLiteral("  Saldo Atual"));
        break;
    }
    AtualizaMovimento();
}

FiltroExtrato TFrmMiBancoConta::filtroAtual() const
{
    FiltroExtrato f;
    f.cdBanco = codigoBanco(CBnmBanco);
    // The account number comes from the item's data, not from its text, which also includes the
    // description. An empty string stands for no choice.
    f.nrConta = CbConta->currentIndex() >= 0 ? CbConta->currentData().toString() : QString();
    f.inicial = DTinicial->date();
    f.final = DTfinal->date();
    f.tipo = RGTipo->ItemIndex();
    f.controleBancario = EstadoLogin().ControleBancario;
    return f;
}

void TFrmMiBancoConta::AtualizaMovimento()
{
    const FiltroExtrato f = filtroAtual();
    // Without a bank and an account there is nothing to query. Rows, balances, fields and colours
    // are all reset together, so nothing of the previous account remains to be filtered, printed
    // or exported.
    if (f.cdBanco <= 0 || f.nrConta.isEmpty()) {
        m_linhas.clear();
        m_saldos = {};
        m_modelo->defineLinhas({});
        EdtSaldoAnterior->setText(QStringLiteral("0,00"));
        EdtSaldoAtual->setText(QStringLiteral("0,00"));
        mostraSaldos({}, {});
        return;
    }
    // Keeps all rows of the period, before the text filters; `FiltraLista` hands the model a
    // narrowed list and leaves this one whole.
    m_linhas = linhasExtrato(db(), f);
    m_saldos = saldosConta(db(), f.cdBanco, f.nrConta, f.inicial, f.final);
    EdtSaldoAnterior->setText(textoSaldo(m_saldos.anterior));
    zv::Currency atual = m_saldos.atual;
    if (f.tipo == etCredito)
        atual = m_saldos.creditos;
    else if (f.tipo == etDebito)
        atual = m_saldos.debitos;
    EdtSaldoAtual->setText(atual.formata(2));
    mostraSaldos(m_saldos.anterior, atual);
    FiltraLista();
}

// The current balance shows in red when zero or below, the previous one when below zero.
void TFrmMiBancoConta::mostraSaldos(zv::Currency anterior, zv::Currency atual)
{
    const auto pinta = [](QLineEdit* e, bool vermelho) {
        QPalette p = e->palette();
        p.setColor(QPalette::Text, vermelho ? QColor(Qt::red) : QColor(Qt::black));
        e->setPalette(p);
    };
    // The flags are kept for the printed statement and mean strictly below zero. A current balance
    // of 0 is therefore red on the screen while `m_atualNegativo` is false.
    m_anteriorNegativo = anterior < zv::Currency();
    m_atualNegativo = atual < zv::Currency();
    pinta(EdtSaldoAnterior, m_anteriorNegativo);
    pinta(EdtSaldoAtual, atual <= zv::Currency());
}

void TFrmMiBancoConta::FiltraLista()
{
    const QString historico = EdtConsultaHistorico->text();
    const QString valor = edtvlConsulta->text();
    DestacaControle(EdtConsultaHistorico, historico.isEmpty());
    DestacaControle(edtvlConsulta, valor.isEmpty());
    // Starts from `m_linhas` each time, not from the rows shown, so erasing a character brings
    // back the rows it had removed.
    m_modelo->defineLinhas(filtraLinhas(m_linhas, historico, valor));
    // The history column is left out because it stretches over the remaining width; sizing it to
    // its content would serve no purpose.
    for (int c : {ModeloExtrato::cData, ModeloExtrato::cDocumento, ModeloExtrato::cValor, ModeloExtrato::cTipo}) {
        DBGrid1->resizeColumnToContents(c);
        // Room for the bold current row.
        DBGrid1->setColumnWidth(c, DBGrid1->columnWidth(c) + 16);
    }
    moveParaLinha(0);
}

// Makes a row current, which through `currentRowChanged` also loads its fields. The position is
// brought into range: with 10 rows, 12 goes to 9 and -1 goes to 0.
void TFrmMiBancoConta::moveParaLinha(int linha)
{
    const int total = m_modelo->rowCount();
    // An empty list has no row to make current, so no signal would refresh the fields and they are
    // loaded directly. Returning here also protects the clamp below, whose upper limit would be
    // -1, under its lower one.
    if (total == 0) {
        if (!editando())
            CarregaCampos();
        return;
    }
    const QModelIndex i = m_modelo->index(std::clamp(linha, 0, total - 1), ModeloExtrato::cData);
    DBGrid1->setCurrentIndex(i);
    DBGrid1->scrollTo(i);
}

void TFrmMiBancoConta::PgCtrolMdCadastroChange()
{
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCadastroConsulta) {
        // Back on the list, the form returns to its resting state before reloading, because while
        // `editando()` holds a row change doesn't load the fields. The reload picks up what was
        // written on the entry page.
        TrataBotoesPadrao(this, Padrao);
        Status = Padrao;
        HabilitaCampos(false);
        AtualizaMovimento();
        TBSheetMdCadastroConsultaEnter();
    }
}

void TFrmMiBancoConta::TBSheetMdCadastroConsultaEnter()
{
    TFrmMdCadastro::TBSheetMdCadastroConsultaEnter();
    // Comes after the base call so that it has the last word: the statement can be printed from
    // this page whatever the base did with the button.
    BtnMdImprimir->setEnabled(true);
}

// --- Statement and export ---

void TFrmMiBancoConta::BtnMdImprimirClick()
{
    // Texts are taken from the controls, so the paper repeats what the user sees, including the
    // total by type. The rows are the filtered ones while the balances cover the whole account;
    // the two filter flags tell the report that the rows were narrowed.
    TfrmRelExtBanco::Cabecalho c;
    c.tipo = RGTipo->ItemIndex();
    c.inicial = DTinicial->date();
    c.final = DTfinal->date();
    c.banco = CBnmBanco->currentText();
    c.conta = CbConta->currentText();
    c.saldoAnterior = EdtSaldoAnterior->text();
    c.saldoAtual = EdtSaldoAtual->text();
    c.anteriorNegativo = m_anteriorNegativo;
    c.atualNegativo = m_atualNegativo;
    c.filtroHistorico = !EdtConsultaHistorico->text().isEmpty();
    c.filtroValor = !edtvlConsulta->text().isEmpty();
    TfrmRelExtBanco rel(c, m_modelo->linhas());
    rel.Preview();
}

void TFrmMiBancoConta::BtnExcelClick()
{
    // Counts the rows left after the filters, so a filter that matches nothing also ends here,
    // before any file is created.
    if (m_modelo->rowCount() == 0) {
        zv::mensagens().avisa(QStringLiteral("Nenhum lançamento encontrado."));
        return;
    }
    const QString nome = nomePlanilhaExtrato(nomeItem(CBnmBanco), nomeItem(CbConta));
    // Only the file name is rewritten; the sheet keeps `nome`. "BANCO X CC 12/3" becomes
    // "BANCO_X_CC_12_3", which removes separators that would be read as folders. Accented letters
    // count as letters and stay.
    QString base = nome.isEmpty() ? QStringLiteral("Extrato") : nome;
    for (QChar& ch : base)
        if (!ch.isLetterOrNumber())
            ch = QLatin1Char('_');
    // The time down to the millisecond gives each export its own file, so a workbook still open
    // from an earlier export is not written over.
    const QString arquivo = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("%1_%2.xlsx")
                                              .arg(base, zv::db::Relogio::agoraEstacao().toString(QStringLiteral("yyyyMMdd_HHmmsszzz"))));
    TNEGLoja::criarFormAguarde();
    try {
        exportaExtrato(arquivo, nome, m_modelo->linhas());
    } catch (...) {
        TNEGLoja::destruirFormAguarde();
        throw;
    }
    TNEGLoja::destruirFormAguarde();
    TNEGLoja::AbrirPlanilha(arquivo);
}

#include "moc_MiBancoConta.cpp"
