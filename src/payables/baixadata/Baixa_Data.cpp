/*
 * Modal dialog that settles many instalments at once: it lists those due in a date range, lets the
 * user tick some, and records them with one date, one form of payment and, under bank control, one
 * account. Changing a due date runs AtualizaCampos, which refills m_linhas and the table together;
 * row i of the table must stay entry i of m_linhas, because the sums and the settlement pair them
 * by index. BtnConfirmarClick checks the input, builds the request from the ticked rows, has it
 * written and lists again. While code changes the ticks, m_listando keeps the tick handler quiet.
 */
#include "payables/baixadata/Baixa_Data.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/NumeroDigitado.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "payables/baixadata/GravaBaixaData.h"
#include "platform/core/Erro.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/contas/MdContas.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSet>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::pagar {

namespace {

// A total the user can read but not change; without focus it is also skipped when moving between
// fields. It starts at "0,00" so that confirming before anything is listed still finds an amount
// to parse.
QLineEdit* somaBaixaDataCampo(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setReadOnly(true);
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

const QString AtencaoBaixaData = QStringLiteral("Atenção");

} // namespace

// The order matters: montaTela creates the widgets, the dates and banks are filled, and liga
// connects the signals last. Nothing is listed during construction; that waits for a change of a
// due date or a call to AtualizaCampos.
TFrmPagar_Data::TFrmPagar_Data(QWidget* chamador)
    : QDialog(chamador, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
    , m_chamador(chamador)
{
    setObjectName(QStringLiteral("FrmPagar_Data"));
    setModal(true);
    montaTela();
    // FormCreate: the three dates take the start-up date.
    const QDate inicio = zv::db::Relogio::dataExecucao();
    for (QDateEdit* d : {dtInicial, DtBaixas, dtBaixa}) {
        const QSignalBlocker b(d);
        d->setDate(inicio);
    }
    // Without bank control the bank and account boxes are hidden but still exist, so
    // BtnConfirmarClick can read their texts, which are then empty.
    if (EstadoLogin().ControleBancario) {
        CarregaBancos();
    } else {
        for (QWidget* w : std::initializer_list<QWidget*>{Label16, Label17, CbnmBanco, CbConta})
            w->hide();
    }
    liga();
    // The size must be settled before the move, since centring subtracts half the dialog's own
    // size. In a 1920 x 1040 free area at the origin, a 1000 x 600 dialog goes to (460, 220).
    adjustSize();
    if (QScreen* s = screen())
        move(s->availableGeometry().center() - rect().center());
}

TFrmPagar_Data::~TFrmPagar_Data() = default;

void TFrmPagar_Data::montaTela()
{
    auto* raiz = new QVBoxLayout(this);

    auto* topo = new QHBoxLayout;
    Label1 = RotuloCampo(this, "Label1", QStringLiteral("Selecione as parcelas para baixa"));
    BtnMarcarTodas = BotaoTela(this, "BtnMarcarTodas", QStringLiteral("&Selecionar todas"));
    Button1 = BotaoTela(this, "Button1", QStringLiteral("&Desmarcar todas"));
    topo->addWidget(Label1);
    topo->addStretch();
    topo->addWidget(BtnMarcarTodas);
    topo->addWidget(Button1);
    raiz->addLayout(topo);

    // One row per open instalment, its tick box in the first column.
    CheckListBox1 = new QTableWidget(0, titulosBaixaData(vTipo).size(), this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setToolTip(QStringLiteral("Selecione as parcelas a dar baixa"));
    CheckListBox1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    CheckListBox1->setSelectionBehavior(QAbstractItemView::SelectRows);
    // Selecting a row is separate from ticking it: one row at most is highlighted, while the tick
    // boxes alone decide what is settled.
    CheckListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    CheckListBox1->verticalHeader()->hide();
    CheckListBox1->verticalHeader()->setDefaultSectionSize(CheckListBox1->fontMetrics().height() + 6);
    CheckListBox1->setMinimumSize(900, 260);
    raiz->addWidget(CheckListBox1, 1);

    auto* grade = new QGridLayout;
    EdtSomaCheque = somaBaixaDataCampo(this, "EdtSomaCheque");
    EdtBaixa = somaBaixaDataCampo(this, "EdtBaixa");
    EdtBaixa->setToolTip(QStringLiteral("Soma das parcelas selecionadas"));
    dtInicial = CampoDataTela(this, "dtInicial");
    DtBaixas = CampoDataTela(this, "DtBaixas");
    dtBaixa = CampoDataTela(this, "dtBaixa");
    dtBaixa->setToolTip(QStringLiteral("Dia do pagamento das contas"));
    LblSomaCheque = RotuloCampo(this, "LblSomaCheque", QStringLiteral("Soma de todas as parcelas"), EdtSomaCheque);
    LblBaixa = RotuloCampo(this, "LblBaixa", QStringLiteral("Valor selecionado"), EdtBaixa);
    LblDatas = RotuloCampo(this, "LblDatas", QStringLiteral("Vencimentos de"), dtInicial);
    LblA = RotuloCampo(this, "LblA", QStringLiteral("a"), DtBaixas);
    LblDtBaixa = RotuloCampo(this, "LblDtBaixa", QStringLiteral("Dia da baixa"), dtBaixa);
    grade->addWidget(LblSomaCheque, 0, 0);
    grade->addWidget(EdtSomaCheque, 1, 0);
    grade->addWidget(LblBaixa, 0, 1);
    grade->addWidget(EdtBaixa, 1, 1);
    grade->addWidget(LblDatas, 0, 2);
    grade->addWidget(dtInicial, 1, 2);
    grade->addWidget(LblA, 0, 3);
    grade->addWidget(DtBaixas, 1, 3);
    grade->addWidget(LblDtBaixa, 0, 4);
    grade->addWidget(dtBaixa, 1, 4);
    grade->setColumnStretch(5, 1);
    raiz->addLayout(grade);

    RadioGroup1 = new QGroupBox(QStringLiteral("Pago com"), this);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    RadioGroup1->setToolTip(QStringLiteral("Selecione uma forma de pagamento"));
    GrupoPagoCom = new QButtonGroup(RadioGroup1);
    auto* formas = new QHBoxLayout(RadioGroup1);
    const QStringList nomes = formasBaixaData();
    // The button's id is its index in formasBaixaData(), which is what formaPagamento() returns
    // and escolheForma() expects. No button is checked here, so the user has to choose.
    for (int i = 0; i < nomes.size(); ++i) {
        auto* b = new QRadioButton(nomes[i], RadioGroup1);
        b->setObjectName(QStringLiteral("RadioGroup1_%1").arg(i));
        GrupoPagoCom->addButton(b, i);
        formas->addWidget(b);
    }
    formas->addStretch();
    raiz->addWidget(RadioGroup1);

    auto* conta = new QGridLayout;
    CbnmBanco = new QComboBox(this);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbnmBanco->setToolTip(QStringLiteral("Banco que esta despesa será debitada"));
    CbConta = new QComboBox(this);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setToolTip(QStringLiteral("Conta corrente que esta despesa será debitada"));
    // The user may type an account that is not listed. NoInsert keeps the typed text out of the
    // list, and so BtnConfirmarClick can still tell a listed account from a typed one.
    CbConta->setEditable(true);
    CbConta->setInsertPolicy(QComboBox::NoInsert);
    Label16 = RotuloCampo(this, "Label16", QStringLiteral("Banco"), CbnmBanco);
    Label17 = RotuloCampo(this, "Label17", QStringLiteral("Conta | Descrição"), CbConta);
    conta->addWidget(Label16, 0, 0);
    conta->addWidget(CbnmBanco, 1, 0);
    conta->addWidget(Label17, 0, 1);
    conta->addWidget(CbConta, 1, 1);
    conta->setColumnStretch(0, 1);
    conta->setColumnStretch(1, 1);
    raiz->addLayout(conta);

    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("Sai&r"));
    // Enter moves between fields; no button of the dialog takes it.
    for (QPushButton* b : {BtnMarcarTodas, Button1, BtnConfirmar, BtnCancelar})
        b->setAutoDefault(false);
    raiz->addLayout(LinhaBotoes({BtnConfirmar, BtnCancelar}));
}

void TFrmPagar_Data::liga()
{
    // Only the two due dates reload the list. The settlement date does not affect which rows are
    // shown and is read on confirming.
    for (QDateEdit* d : {dtInicial, DtBaixas})
        connect(d, &QDateEdit::dateChanged, this, guardado(this, [this] { DtBaixasChange(); }));
    // itemChanged fires for changes made by code as well as by the user, so the flag is tested to
    // skip those made while the list is being filled or ticked in bulk.
    connect(CheckListBox1, &QTableWidget::itemChanged, this, guardado(this, [this] {
                if (!m_listando)
                    CheckListBox1Click();
            }));
    connect(BtnMarcarTodas, &QPushButton::clicked, this, guardado(this, [this] { BtnMarcarTodasClick(); }));
    connect(Button1, &QPushButton::clicked, this, guardado(this, [this] { Button1Click(); }));
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, guardado(this, [this] { CbnmBancoChange(); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, &QDialog::reject);
}

// Finds the card code on the screen that opened the dialog. With no caller, or a caller without an
// edit of that name, the result is an empty text.
QString TFrmPagar_Data::codigoCartao() const
{
    if (!m_chamador)
        return {};
    // The accounts screen's own edit; another caller by the edit's name.
    if (const auto* contas = qobject_cast<TFrmMdContas*>(m_chamador.data()))
        return contas->EdtCdCredDeb->text();
    const auto* e = m_chamador->findChild<QLineEdit*>(QStringLiteral("EdtCdCredDeb"));
    return e ? e->text() : QString();
}

// Reads the instalments again and rebuilds rows, ticks and both sums. Ticks set by hand are not
// carried over: each row starts as marcaAoListar(vTipo) says.
void TFrmPagar_Data::AtualizaCampos()
{
    FiltroBaixaData f;
    f.vTipo = vTipo;
    f.de = dtInicial->date();
    f.ate = DtBaixas->date();
    if (vTipo == QLatin1String("C"))
        f.codigoCartao = codigoCartao();
    // Read before anything on screen is touched, so if the query throws, the old rows, m_linhas
    // and the sums are all still in step.
    const QList<LinhaBaixaData> novas = listaBaixaData(ConexaoAtual(), f);
    m_listando = true;
    EdtSomaCheque->setText(QStringLiteral("0,00"));
    EdtBaixa->setText(QStringLiteral("0,00"));
    CheckListBox1->setRowCount(0);
    // Sets the labels of columns that already exist; the number of columns was fixed in montaTela
    // from the same list of titles.
    CheckListBox1->setHorizontalHeaderLabels(titulosBaixaData(vTipo));
    m_linhas = novas;
    const bool marca = marcaAoListar(vTipo);
    CheckListBox1->setRowCount(int(m_linhas.size()));
    // Money and numbers to the right, as the columns of a statement.
    static const QSet<int> aDireita{3, 5, 8, 9, 10, 11};
    for (int r = 0; r < m_linhas.size(); ++r) {
        const QStringList celulas = celulasBaixaData(m_linhas[r]);
        for (int c = 0; c < celulas.size(); ++c) {
            auto* it = new QTableWidgetItem(celulas[c]);
            // Replaces the default flags, which leaves the cells neither editable nor checkable;
            // the first column then gets its tick box back.
            it->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            if (aDireita.contains(c))
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            if (c == 0) {
                it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
                it->setCheckState(marca ? Qt::Checked : Qt::Unchecked);
            }
            CheckListBox1->setItem(r, c, it);
        }
    }
    CheckListBox1->resizeColumnsToContents();
    // Cleared before the sums are shown. The handler was muted during filling, so the selected sum
    // has to be computed here explicitly.
    m_listando = false;
    EdtSomaCheque->setText(somaBaixaData(m_linhas).formata(2));
    mostraSelecionado();
}

void TFrmPagar_Data::CarregaBancos()
{
    Label16->setText(QStringLiteral("Número | Banco | Agência"));
    // Blocks currentIndexChanged, as adding items to an empty combo box selects the first one and
    // would load its accounts. The index then goes back to -1, so no bank is preselected.
    const QSignalBlocker b(CbnmBanco);
    CbnmBanco->clear();
    CbnmBanco->addItems(bancosBaixaData(ConexaoAtual()));
    CbnmBanco->setCurrentIndex(-1);
}

void TFrmPagar_Data::DtBaixasChange()
{
    AtualizaCampos();
}

// Adds the balance as shown in the list for ticked rows: with 100,00 and 50,25 ticked and 30,00
// not, the result is 150,25.
zv::Currency TFrmPagar_Data::somaMarcadas() const
{
    zv::Currency s;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (linhaMarcada(i))
            s += m_linhas[i].saldoMostrado();
    return s;
}

// The field is more than display: BtnConfirmarClick parses its text to get the selected amount, so
// it must be refreshed after every change of the ticks.
void TFrmPagar_Data::mostraSelecionado()
{
    EdtBaixa->setText(somaMarcadas().formata(2));
}

void TFrmPagar_Data::CheckListBox1Click()
{
    mostraSelecionado();
}

void TFrmPagar_Data::BtnMarcarTodasClick()
{
    // Muting the handler makes the sum run once after the loop and not once per row.
    m_listando = true;
    for (int i = 0; i < CheckListBox1->rowCount(); ++i)
        marcaLinha(i, true);
    m_listando = false;
    mostraSelecionado();
}

void TFrmPagar_Data::Button1Click()
{
    m_listando = true;
    for (int i = 0; i < CheckListBox1->rowCount(); ++i)
        marcaLinha(i, false);
    m_listando = false;
    mostraSelecionado();
}

// Emptied first, so an account of the previous bank cannot remain when the bank is changed or
// cleared. The new accounts are loaded with none chosen.
void TFrmPagar_Data::CbnmBancoChange()
{
    CbConta->clear();
    if (CbnmBanco->currentText().trimmed().isEmpty())
        return;
    CbConta->addItems(contasBaixaData(ConexaoAtual(), CbnmBanco->currentText()));
    CbConta->setCurrentIndex(-1);
}

// Gives -1 while no form is checked; the value goes unchanged into the check made before saving.
int TFrmPagar_Data::formaPagamento() const
{
    return GrupoPagoCom->checkedId();
}

void TFrmPagar_Data::escolheForma(int indice)
{
    if (QAbstractButton* b = GrupoPagoCom->button(indice))
        b->setChecked(true);
}

// A row outside the table has no item and is ignored. Outside the m_listando sections, a change of
// tick also refreshes the selected sum through itemChanged.
void TFrmPagar_Data::marcaLinha(int linha, bool marcada)
{
    if (QTableWidgetItem* it = CheckListBox1->item(linha, 0))
        it->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
}

bool TFrmPagar_Data::linhaMarcada(int linha) const
{
    const QTableWidgetItem* it = CheckListBox1->item(linha, 0);
    return it && it->checkState() == Qt::Checked;
}

// Works in three stages: check, build the request, write it. A refusal ends it with a warning
// before anything is written.
void TFrmPagar_Data::BtnConfirmarClick()
{
    const bool controle = EstadoLogin().ControleBancario;
    ConferenciaBaixaData c;
    c.valorSelecionado = zv::moedaDigitada(EdtBaixa->text(), NomeCampo(EdtBaixa));
    c.forma = formaPagamento();
    c.controleBancario = controle;
    c.textoConta = CbConta->currentText();
    // True only for a complete match with an entry: with "123 | Loja" in the list, typing "123"
    // gives false, and so does an empty text.
    c.contaDaLista = !CbConta->currentText().isEmpty() && CbConta->findText(CbConta->currentText(), Qt::MatchExactly) >= 0;
    const QString recusa = recusaBaixaData(c);
    if (!recusa.isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, recusa, AtencaoBaixaData);
        return;
    }
    PedidoGravaBaixaData p;
    p.vTipo = vTipo;
    for (int i = 0; i < m_linhas.size(); ++i)
        if (linhaMarcada(i))
            p.linhas.append(m_linhas[i]);
    p.dtBaixa = dtBaixa->date();
    p.forma = c.forma;
    p.controleBancario = controle;
    // Bank and account go into the request under bank control only; otherwise these fields keep
    // their defaults.
    if (controle) {
        p.linhaBanco = CbnmBanco->currentText();
        p.linhaConta = CbConta->currentText();
        p.contaDaLista = c.contaDaLista;
    }
    p.operador = EstadoLogin().codigoUsuario();
    // The shift is kept as text and may not be a number: "2" sets p.turno to 2, while an empty
    // text or a letter leaves it at its default.
    const QString turno = EstadoLogin().TurnoAtual.trimmed();
    bool turnoOk = false;
    const int nTurno = turno.toInt(&turnoOk);
    if (turnoOk)
        p.turno = nTurno;
    // This is the program's run date, kept apart from dtBaixa, the payment day chosen by the user.
    p.dtData = zv::db::Relogio::dataExecucao();
    p.valorSelecionado = c.valorSelecionado;

    // Disabled during the write so that a second click cannot send the same settlement again.
    BtnConfirmar->setEnabled(false);
    try {
        efetuaBaixaData(ConexaoAtual(), p);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmBaixa_Data.BtnConfirmarClick"), zv::detalheDe(e));
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\nMotivo: ")));
        // After a failure the list and its ticks are left as they were, so the user can correct
        // the cause and confirm again.
        BtnConfirmar->setEnabled(true);
        return;
    }
    zv::mensagens().informa(QStringLiteral("Baixa OK!"));
    // Needed because m_linhas still holds the balances from before the settlement.
    AtualizaCampos();
    BtnConfirmar->setEnabled(true);
}

} // namespace zv::pagar

#include "moc_Baixa_Data.cpp"
