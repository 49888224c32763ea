/*
 * Runs the cheque entry dialog. A cheque is typed or filled from a reader line, and leaving the
 * value box moves it into m_grade, the model from which the table and the typed total are redrawn.
 * Edits made in the table flow back into the model through itemChanged and saiGrade. Confirming
 * compares the total with the amount asked for and checks the rows, and then m_via decides whether
 * the cheques go to the current payment or straight to the database. Two flags, m_saindo and
 * m_mostrandoGrade, keep the dialog's own focus moves and redraws from being taken for the user's
 * actions.
 */
#include "sales/pagamento/cheque/cadCheque.h"

#include "domain/caixa/DAOConta.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/DelegadoNumero.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "sales/pagamento/cheque/LojaCheque.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <QComboBox>
#include <algorithm>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::vendas {

namespace {

// The pointer does not own the dialog and turns null by itself when the dialog is deleted, so
// atual() cannot hand out a dangling address.
QPointer<TfrmCheque> g_frmCheque;

// Typed letters become capitals, keeping the cursor where it was.
void maiusculas(QLineEdit* e)
{
    // textEdited fires for the user's typing and not for setText, so the setText below does not
    // call this again.
    QObject::connect(e, &QLineEdit::textEdited, e, [e](const QString& t) {
        const QString m = t.toUpper();
        if (m == t)
            return;
        // setText sends the cursor to the end of the box, so the position is taken first and put
        // back afterwards.
        const int pos = e->cursorPosition();
        e->setText(m);
        e->setCursorPosition(pos);
    });
}

} // namespace

// An invalid db, which is what the default argument gives, falls back to ConexaoAtual(). The
// widgets are built before the signals are connected, so the starting texts set by
// montaComponentes run no handler.
TfrmCheque::TfrmCheque(QWidget* dono, zv::Currency valorEmCheque, Via via, const QSqlDatabase& db)
    : QDialog(dono, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_via(via),
      m_db(db.isValid() ? db : ConexaoAtual())
{
    setObjectName(QStringLiteral("frmCheque"));
    setWindowTitle(QStringLiteral("Cadastro de Cheques"));
    setModal(true);
    montaComponentes();
    ligaComponentes();
    EdtSolicitado->setText(valorEmCheque.formata());
    try {
        m_filiais = TDAOCheque::filiais(m_db);
    } catch (const std::exception&) {
        m_filiais.clear(); // the branch list is a convenience of issued cheques
    }
    // Items are added in list order because the activated handler uses the combo's index directly
    // in m_filiais.
    for (const auto& [nome, codigo] : m_filiais)
        CbxFilial->addItem(nome, codigo);
    // Adding to an empty combo box selects its first item; -1 takes that back, so no branch looks
    // chosen.
    CbxFilial->setCurrentIndex(-1);
    mostraGrade();
    mostraTotal();
}

// Defined here, where Pagamento.h makes TPagamentoComposto a complete type: the header only
// declares it, and the unique_ptr m_proprio needs the full class to delete it.
TfrmCheque::~TfrmCheque() = default;

void TfrmCheque::montaComponentes()
{
    auto* g = new QGridLayout;
    // The texts go to the cheque's own columns.
    const QString cheque = QStringLiteral("Cheque");
    // The pointer is taken by reference, so one call creates the box and fills the dialog's
    // member. A maximo of 0 sets no length here.
    const auto edit = [this](QLineEdit*& e, const char* nome, int maximo, const QString& dica) {
        e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (maximo > 0)
            e->setMaxLength(maximo);
        e->setToolTip(dica);
        return e;
    };
    // A box whose text goes to the cheque's column `coluna`: as long as the column, or `maximo`.
    const auto editCheque = [&edit, &cheque](QLineEdit*& e, const char* nome, const char* coluna, const QString& dica,
                                             int maximo = 0) {
        limitaAColuna(edit(e, nome, 0, dica), cheque, QString::fromLatin1(coluna), maximo);
    };
    // Each field takes two rows of the layout, the label at linha and the box at linha + 1, which
    // is why the calls below use rows 0, 2, 4, 6 and 8.
    const auto rotulo = [this, g](const char* nome, const QString& texto, QWidget* campo, int linha, int coluna,
                                  int largura = 1) {
        g->addWidget(RotuloCampo(this, nome, texto, campo), linha, coluna, 1, largura);
        g->addWidget(campo, linha + 1, coluna, 1, largura);
    };

    edit(Edit1, "Edit1", 0, QStringLiteral("Preenche automaticamente os campos do cheque"));
    rotulo("lblLeitora", QStringLiteral("Passe a folha do cheque pela leitora e/ou press enter p/ continuar"), Edit1, 0,
           0, 6);

    edit(edtBanco, "edtBanco", 4, QStringLiteral("Digite o n° do banco"));
    AplicaFiltro(edtBanco, Filtro::SoDigito);
    rotulo("lblBanco", QStringLiteral("N° Banco"), edtBanco, 2, 0);
    lbNmBanco = new QLabel(this);
    lbNmBanco->setObjectName(QStringLiteral("lbNmBanco"));
    lbNmBanco->setMinimumWidth(220);
    rotulo("lblNomeBanco", QStringLiteral("Banco"), lbNmBanco, 2, 1, 2);
    editCheque(edtAgencia, "edtAgencia", "dsAgencia", QStringLiteral("Digite a agencia do cheque"));
    AplicaFiltro(edtAgencia, Filtro::SoDigito);
    rotulo("lblAgencia", QStringLiteral("Agência"), edtAgencia, 2, 3);
    editCheque(edtConta, "edtConta", "nrConta", QStringLiteral("Número da conta do cheque"), 10);
    AplicaFiltro(edtConta, Filtro::SoDigito);
    rotulo("lblConta", QStringLiteral("Conta"), edtConta, 2, 4);
    editCheque(edtComp, "edtComp", "dsComp", QStringLiteral("Digite o campo comp  do cheque"));
    AplicaFiltro(edtComp, Filtro::SoDigito);
    edtComp->setText(QStringLiteral("006"));
    rotulo("lblComp", QStringLiteral("Comp."), edtComp, 2, 5);

    editCheque(edtCheque, "edtCheque", "dsCheque", QStringLiteral("Número do cheque"));
    AplicaFiltro(edtCheque, Filtro::SoDigito);
    rotulo("lblCheque", QStringLiteral("Nº Cheque"), edtCheque, 4, 0);
    dtDeposito = CampoDataTela(this, "dtDeposito");
    dtDeposito->setToolTip(QStringLiteral("Data para depósito do cheque"));
    dtDeposito->setDate(zv::db::Relogio::agoraEstacao().date());
    rotulo("lblDeposito", QStringLiteral("Bom Para"), dtDeposito, 4, 1);
    edit(edtValor, "edtValor", 0, QStringLiteral("Valor do cheque"));
    ligaNumeroAColuna(edtValor, TipoNumero::Valor, cheque, QStringLiteral("vlCheque"));
    edtValor->setText(QStringLiteral("0,00"));
    edtValor->setAlignment(Qt::AlignRight);
    rotulo("lblValor", QStringLiteral("Valor"), edtValor, 4, 2);
    editCheque(EdtCpfCnpj, "EdtCpfCnpj", "CpfCnpj", QStringLiteral("Digite o n° do CPF / CNPJ do titular do cheque"));
    AplicaFiltro(EdtCpfCnpj, Filtro::Documento);
    rotulo("lblCpfCnpj", QStringLiteral("CPF / CNPJ do Titular Cheque"), EdtCpfCnpj, 4, 3, 3);

    editCheque(EdtTitular, "EdtTitular", "dsCorrentista", QStringLiteral("Digite o nome do titular do cheque"));
    maiusculas(EdtTitular);
    rotulo("lblTitular", QStringLiteral("Nome do Titular do Cheque"), EdtTitular, 6, 0, 3);
    editCheque(EdtTelefone, "EdtTelefone", "dsTel", QStringLiteral("Digite o telefone do titular do cheque"));
    maiusculas(EdtTelefone);
    rotulo("lblTelefone", QStringLiteral("Tel do Titular"), EdtTelefone, 6, 3, 3);
    edit(MMObs, "MMObs", 0, QStringLiteral("Observação do cheque"));
    rotulo("lblObs", QStringLiteral("Observação"), MMObs, 8, 0, 6);

    CbxFilial = new QComboBox(this);
    CbxFilial->setObjectName(QStringLiteral("CbxFilial"));
    CbxConta = new QComboBox(this);
    CbxConta->setObjectName(QStringLiteral("CbxConta"));
    g->addWidget(CbxFilial, 10, 0, 1, 3);
    g->addWidget(CbxConta, 10, 3, 1, 3);
    // Both lists start hidden, so they stay out of sight until defineModoBaixa receives "Pagar".
    CbxFilial->hide();
    CbxConta->hide();

    grdCheque = new QTableWidget(0, ColunasCheque, this);
    grdCheque->setObjectName(QStringLiteral("grdCheque"));
    grdCheque->setToolTip(QStringLiteral("De um duplo clique para excluir uma linha"));
    grdCheque->setHorizontalHeaderLabels(TGradeCheque::titulos());
    grdCheque->verticalHeader()->hide();
    grdCheque->verticalHeader()->setDefaultSectionSize(grdCheque->fontMetrics().height() + 6);
    for (int c = 0; c < ColunasCheque; ++c)
        grdCheque->setColumnWidth(c, TGradeCheque::larguras().at(c));
    // Double-click is left out of the edit triggers because it deletes the row. A cell is opened
    // by the edit key, by typing, or by clicking it when already selected.
    grdCheque->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed |
                               QAbstractItemView::SelectedClicked);
    grdCheque->setMinimumSize(760, 150);
    // A cell typed into holds no more than the cheque's column it goes to.
    for (const auto& [celula, coluna] : {std::pair{ColNumero, "dsCheque"}, std::pair{ColAgencia, "dsAgencia"},
                                         std::pair{ColConta, "nrConta"}, std::pair{ColComp, "dsComp"},
                                         std::pair{ColCpfCnpj, "CpfCnpj"}, std::pair{ColTitular, "dsCorrentista"},
                                         std::pair{ColTelefone, "dsTel"}})
        limitaCelulasAColuna(grdCheque, cheque, QString::fromLatin1(coluna), 0, celula);
    // A cheque's value is typed as amounts are: a text that is no amount never reaches the cell.
    grdCheque->setItemDelegate(new zv::DelegadoNumero(grdCheque, [cheque](int coluna) -> std::optional<zv::ColunaNumero> {
        if (coluna != ColValor)
            return std::nullopt;
        return zv::ColunaNumero{TipoNumero::Valor, cheque, QStringLiteral("vlCheque")};
    }, true));

    edit(edtVlDigitado, "edtVlDigitado", 0, QStringLiteral("Valor dos cheques digitados pelo usuário"));
    edit(EdtSolicitado, "EdtSolicitado", 0, QStringLiteral("Valor dos cheques solicitado pelo sistema"));
    // Neither total takes typing or focus, so Tab passes over them and their texts come from code
    // alone. confirma relies on this when it reads EdtSolicitado back as the amount asked for.
    for (QLineEdit* e : {edtVlDigitado, EdtSolicitado}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0,00"));
    }
    auto* totais = new QHBoxLayout;
    totais->addWidget(RotuloCampo(this, "lblVlDigitado", QStringLiteral("Vl Digitado"), edtVlDigitado));
    totais->addWidget(edtVlDigitado);
    totais->addWidget(RotuloCampo(this, "lblSolicitado", QStringLiteral("Vl Solicitado"), EdtSolicitado));
    totais->addWidget(EdtSolicitado);
    totais->addStretch();

    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Confirma os valore digitados"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("E&xcluir..."));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("Sai&r"));
    BtnCancelar->setToolTip(QStringLiteral("Fecha esta jamela"));
    // In a QDialog an auto-default button answers Enter pressed in a field; switching that off
    // keeps Enter from confirming or closing the dialog while a cheque is being typed.
    for (QPushButton* b : {BtnConfirmar, BitBtn1, BtnCancelar})
        b->setAutoDefault(false);

    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addWidget(grdCheque, 1);
    raiz->addLayout(totais);
    raiz->addLayout(LinhaBotoes({BtnConfirmar, BitBtn1, BtnCancelar}));
    raiz->setSizeConstraint(QLayout::SetMinimumSize);

    // edtValor comes after the other cheque fields, even after the observation that sits below it
    // on screen, because leaving it is what adds the cheque: the rest must be filled by then.
    setTabOrder(Edit1, edtBanco);
    setTabOrder(edtBanco, edtAgencia);
    setTabOrder(edtAgencia, edtConta);
    setTabOrder(edtConta, edtComp);
    setTabOrder(edtComp, edtCheque);
    setTabOrder(edtCheque, dtDeposito);
    setTabOrder(dtDeposito, EdtCpfCnpj);
    setTabOrder(EdtCpfCnpj, EdtTitular);
    setTabOrder(EdtTitular, EdtTelefone);
    setTabOrder(EdtTelefone, MMObs);
    setTabOrder(MMObs, edtValor);
    setTabOrder(edtValor, grdCheque);
    setTabOrder(grdCheque, BtnConfirmar);
}

void TfrmCheque::ligaComponentes()
{
    // These boxes act on being left. eventFilter tells them apart by pointer, so another box with
    // an exit action needs both an entry here and a branch there.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(edtBanco),
                       static_cast<QWidget*>(EdtCpfCnpj), static_cast<QWidget*>(edtValor)})
        w->installEventFilter(this);
    zv::aoSairDaGrade(grdCheque, guardado(this, [this] { saiGrade(); }));
    // textChanged also fires for setText, so the bank name follows a reader line as well as
    // typing.
    connect(edtBanco, &QLineEdit::textChanged, this, guardado(this, [this] { atualizaNomeBanco(); }));
    connect(EdtCpfCnpj, &QLineEdit::textChanged, this, guardado(this, [this] { atualizaNomeBanco(); }));
    // activated fires only when the user picks an item. Refilling the list in saiBanco therefore
    // does not overwrite the agency and account already in the boxes.
    connect(CbxConta, &QComboBox::activated, this, guardado(this, [this](int i) {
                if (i < 0 || i >= m_contas.size())
                    return;
                edtAgencia->setText(m_contas.at(i).second);
                edtConta->setText(m_contas.at(i).first);
            }));
    // A text set by code does not pass through maiusculas, so the capitals are made here.
    connect(CbxFilial, &QComboBox::activated, this, guardado(this, [this](int i) {
                if (i >= 0 && i < m_filiais.size())
                    EdtTitular->setText(m_filiais.at(i).first.left(EdtTitular->maxLength()).toUpper());
            }));
    connect(grdCheque, &QTableWidget::itemChanged, this, guardado(this, [this](QTableWidgetItem* item) {
                // mostraGrade also raises itemChanged for the cells it places. Those are dropped,
                // as they come from the model and would only be written back to it in the middle
                // of a redraw.
                if (m_mostrandoGrade || !item)
                    return;
                m_grade.defineCelula(item->row(), item->column(), item->text());
                mostraTotal();
            }));
    connect(grdCheque, &QTableWidget::cellDoubleClicked, this, guardado(this, [this](int linha, int) { excluiLinha(linha); }));
    connect(BtnConfirmar, &QPushButton::clicked, this, guardado(this, [this] { confirma(); }));
    connect(BitBtn1, &QPushButton::clicked, this, guardado(this, [this] { excluiPorNumero(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, guardado(this, [this] { reject(); }));
}

// The filter sees FocusOut before the box does, and the event is then passed on to the base class,
// so the box still does its own focus work after the handler has run.
bool TfrmCheque::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::FocusOut) {
        // A message box or a pop-up taking the focus is not the user leaving the field.
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // The handlers open messages and move the focus themselves; adicionaCheque, for one, ends
        // in focaLeitora. The FocusOut events this raises find m_saindo set and start no second
        // handler inside the first.
        if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason && !m_saindo) {
            m_saindo = true;
            protege(this, [&] {
                if (alvo == Edit1)
                    leLinhaLeitora();
                else if (alvo == edtBanco)
                    saiBanco();
                else if (alvo == EdtCpfCnpj)
                    saiCpfCnpj();
                else if (alvo == edtValor)
                    adicionaCheque();
            });
            m_saindo = false;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

void TfrmCheque::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    focaLeitora(); // the cheque reader types into Edit1
}

TfrmCheque* TfrmCheque::atual() { return g_frmCheque.data(); }
void TfrmCheque::defineAtual(TfrmCheque* dialogo) { g_frmCheque = dialogo; }

// The default runs the dialog modally with exec(). The function is a static given out by
// reference, so one assigned through it serves all later openings until another is assigned.
TfrmCheque::Executa& TfrmCheque::executa()
{
    static Executa f = [](QDialog* d) { return d->exec(); };
    return f;
}

TfrmCheque::PedeTexto& TfrmCheque::pedeTexto()
{
    static PedeTexto f = zv::pedeTextoNaTela;
    return f;
}

// Fills the value box too, so a payment made with a single cheque needs no amount typed: leaving
// edtValor adds a cheque for the whole sum. The constructor sets only EdtSolicitado and leaves
// edtValor at 0,00.
void TfrmCheque::defineValorSolicitado(zv::Currency valor)
{
    EdtSolicitado->setText(valor.formata());
    mostraValor(edtValor, valor);
}

// The comparison is exact, capitals included; any other text leaves the two lists as they were.
void TfrmCheque::defineModoBaixa(const QString& modo)
{
    if (modo == QLatin1String("Pagar")) {
        CbxFilial->show();
        CbxConta->show();
    } else if (modo == QLatin1String("Receber")) {
        CbxFilial->hide();
        CbxConta->hide();
    }
}

// The grid is not emptied, so cheques from an earlier opening count towards the new amount: with
// 60,00 already listed and restante at 100,00, confirma accepts only when the grid reaches 100,00
// in all.
bool TfrmCheque::abreNaVenda(zv::Currency restante, const QString& cdCliente)
{
    defineValorSolicitado(restante);
    Pessoa = cdCliente.left(40);
    vTipoForm = 2;
    focaLeitora();
    return executa()(this) == QDialog::Accepted;
}

// Selecting the old line lets the next cheque read replace it instead of being added to its end.
void TfrmCheque::focaLeitora()
{
    Edit1->setFocus();
    Edit1->selectAll();
}

// An empty box changes nothing, so passing through it keeps what was typed by hand. Any other text
// overwrites the five fields with what leLinhaCmc7 answers. Filling edtBanco refreshes the bank
// name through textChanged, but the account list waits until the bank box itself is left.
void TfrmCheque::leLinhaLeitora()
{
    if (Edit1->text().isEmpty())
        return;
    const LeituraCmc7 l = leLinhaCmc7(Edit1->text());
    edtBanco->setText(l.banco);
    edtAgencia->setText(l.agencia.left(edtAgencia->maxLength()));
    edtComp->setText(l.compensacao);
    edtCheque->setText(l.cheque);
    edtConta->setText(l.conta);
}

// An empty label stands for a bank that cannot be used, and adicionaCheque refuses the cheque on
// seeing it. Empty text, text that is no number and an unregistered bank all end that way. The
// lookup runs at each change: typing 123 asks for 1, 12 and 123.
void TfrmCheque::atualizaNomeBanco()
{
    const QString banco = edtBanco->text().trimmed();
    bool ok = false;
    const int cd = banco.toInt(&ok);
    lbNmBanco->setText(banco.isEmpty() || !ok ? QString() : TDAOCheque::nomeBanco(m_db, cd));
}

// m_contas and CbxConta are emptied and refilled together, in the same order, because the
// activated handler uses the combo's index in m_contas. When the text is no number, both keep
// their contents.
void TfrmCheque::saiBanco()
{
    bool ok = false;
    const int cd = edtBanco->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    m_contas.clear();
    CbxConta->clear();
    for (const auto& c : TDAOConta::contasDoBanco(m_db, cd)) {
        m_contas.append({c.nrConta, c.nrAgencia});
        CbxConta->addItem(c.nrConta);
    }
    // No account is preselected; the agency and account boxes change only when the user picks one.
    CbxConta->setCurrentIndex(-1);
}

// The box is cleaned first and the cleaned text is judged, so what stays on screen is what the
// grid will receive. An empty recusa means the document is accepted; otherwise it is the message
// to show. adicionaCheque calls this again and adds nothing while the document is refused.
bool TfrmCheque::saiCpfCnpj()
{
    EdtCpfCnpj->setText(limpaDocumentoTitular(EdtCpfCnpj->text()));
    const QString recusa = verificaDocumentoTitular(EdtCpfCnpj->text());
    if (recusa.isEmpty())
        return true;
    zv::SemEnterParaTab semTab;
    zv::mensagens().avisa(recusa);
    EdtCpfCnpj->setFocus();
    EdtCpfCnpj->selectAll();
    return false;
}

// Tests the amount, the bank, the number and the holder's document in that order; after a refusal
// with a message the focus returns to the field concerned. The other fields are not tested here:
// the row as a whole is judged by m_grade.verifica() at confirmation.
bool TfrmCheque::adicionaCheque()
{
    const zv::Currency valor = valorDoCampo(edtValor);
    // Leaving the value with nothing typed is passing by, not a cheque.
    if (valor <= zv::Currency())
        return false;
    zv::SemEnterParaTab semTab;
    if (lbNmBanco->text().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Informe um banco que esteja cadastrado"));
        edtBanco->setFocus();
        edtBanco->selectAll();
        return false;
    }
    if (edtCheque->text().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Informe o número do cheque!"));
        edtCheque->setFocus();
        return false;
    }
    if (!saiCpfCnpj())
        return false;
    // The list starts with ColunasCheque empty strings, so each cell can be set by its column
    // index in any order.
    QStringList celulas(ColunasCheque);
    celulas[ColNumero] = edtCheque->text().trimmed();
    celulas[ColBanco] = edtBanco->text().trimmed();
    celulas[ColDeposito] = TGradeCheque::textoData(dtDeposito->date());
    celulas[ColAgencia] = edtAgencia->text();
    celulas[ColConta] = edtConta->text();
    celulas[ColComp] = edtComp->text();
    celulas[ColValor] = TGradeCheque::textoValor(valor);
    celulas[ColObservacao] = MMObs->text();
    celulas[ColCpfCnpj] = EdtCpfCnpj->text();
    celulas[ColTitular] = EdtTitular->text();
    celulas[ColTelefone] = EdtTelefone->text();
    m_grade.adiciona(celulas);
    mostraGrade();
    mostraTotal();
    // With the value back at zero, the next exit from edtValor counts as passing by and does not
    // add the same cheque again. The number is emptied because the next cheque has its own, while
    // the bank, account and holder stay for a run of cheques from the same person.
    edtValor->setText(QStringLiteral("0,00"));
    edtCheque->clear();
    focaLeitora();
    return true;
}

// Called before a deletion or a confirmation, so that both work on what the table shows. The loop
// stops at the model's count and so leaves out the blank last row.
void TfrmCheque::saiGrade()
{
    // The cells may have been edited: the model takes them as shown.
    for (int i = 0; i < m_grade.quantidade() && i < grdCheque->rowCount(); ++i)
        for (int c = 0; c < ColunasCheque; ++c)
            if (const QTableWidgetItem* item = grdCheque->item(i, c))
                m_grade.defineCelula(i, c, item->text());
    mostraTotal();
}

bool TfrmCheque::excluiLinha(int linha)
{
    // The blank row's index equals the number of cheques. With 3 cheques, rows 0 to 2 can be
    // deleted and a double-click on row 3 does nothing.
    if (linha < 0 || linha >= m_grade.quantidade())
        return false;
    zv::SemEnterParaTab semTab;
    // No is the preset answer, so a stray Enter deletes nothing.
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir esse cheque?"),
                                        zv::Mensagens::Botao::Nao))
        return false;
    // The redraw below rebuilds the cells from the model, so edits that are still only in the
    // table must be read first or they would be lost.
    saiGrade();
    m_grade.remove(linha);
    mostraGrade();
    mostraTotal();
    return true;
}

void TfrmCheque::excluiPorNumero()
{
    const auto resposta = pedeTexto()(this, QStringLiteral("Exclusão de cheque"),
                                      QStringLiteral("Entre com o número do cheque que você deseja excluir!"));
    // No answer from the input box ends the action without a message, whereas an empty text still
    // goes on to the search.
    if (!resposta)
        return;
    saiGrade();
    // Only the last row of that number goes; the typed total is then taken from what is left.
    const bool achou = m_grade.removeUltimoDoNumero(resposta->left(15));
    mostraGrade();
    mostraTotal();
    zv::SemEnterParaTab semTab;
    zv::mensagens().informa(achou ? QStringLiteral("Exclusão OK!") : QStringLiteral("Cheque não encontrado!"));
    focaLeitora();
}

void TfrmCheque::mostraGrade()
{
    // Stays set until the last cell is placed and the widths are done, so itemChanged is ignored
    // for the whole redraw.
    m_mostrandoGrade = true;
    grdCheque->setRowCount(m_grade.quantidade() + 1); // one empty row always follows the cheques
    for (int i = 0; i <= m_grade.quantidade(); ++i) {
        for (int c = 0; c < ColunasCheque; ++c) {
            // The table owns the items it is given and deletes the ones they replace, so making
            // new ones at each redraw leaks nothing.
            auto* item = new QTableWidgetItem(i < m_grade.quantidade() ? m_grade.celula(i, c) : QString());
            // Enabled alone, without the editable flag, means nothing can be typed into the blank
            // row, whose text would have no cheque in the model to go to.
            if (i == m_grade.quantidade())
                item->setFlags(Qt::ItemIsEnabled);
            if (c == ColValor)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdCheque->setItem(i, c, item);
        }
    }
    // Each column at least as wide as the grid's design, wider where its title or texts need it.
    for (int c = 0; c < ColunasCheque; ++c) {
        // An observation may run to 4000 characters, and a column fitted to one would push the
        // others out of view, so this one is not resized.
        if (c == ColObservacao)
            continue;
        grdCheque->resizeColumnToContents(c);
        // Fitting to the contents can also shrink a column, so the design width is the floor: for
        // a design of 80, contents of 60 give 80 and contents of 120 give 120.
        grdCheque->setColumnWidth(c, std::max(grdCheque->columnWidth(c), TGradeCheque::larguras().at(c)));
    }
    m_mostrandoGrade = false;
}

void TfrmCheque::mostraTotal() { edtVlDigitado->setText(m_grade.totalDigitado().formata()); }

// The grid is read back first because the total and the row checks below come from the model. A
// refusal at any step leaves the dialog open with its rows kept.
bool TfrmCheque::confirma()
{
    saiGrade();
    zv::SemEnterParaTab semTab;
    const zv::Currency digitado = m_grade.totalDigitado();
    // The totals must match exactly: 99,99 or 100,01 against 100,00 is refused. An empty grid with
    // 0,00 asked for passes this test, which is why the number of cheques is tested next.
    if (digitado != valorDoCampo(EdtSolicitado)) {
        zv::mensagens().avisa(QStringLiteral("O somatório do(s) cheque(s) digitado(s) difere do Valor Solicitado!"));
        focaLeitora();
        return false;
    }
    if (m_grade.quantidade() == 0) {
        zv::mensagens().avisa(QStringLiteral("Nenhum cheque foi Informado!"));
        return false;
    }
    // Every row is checked before anything changes.
    const QString recusa = m_grade.verifica();
    if (!recusa.isEmpty()) {
        zv::mensagens().avisa(recusa);
        grdCheque->setFocus();
        return false;
    }
    return m_via == Via::Venda ? confirmaVenda() : confirmaBaixa();
}

// The payment's cheque list is replaced as a whole, not added to, so confirming a reopened dialog
// does not list its earlier cheques twice. With no payment under way the dialog stays open and
// keeps its rows.
bool TfrmCheque::confirmaVenda()
{
    TPagamentoComposto* p = pagamentoAtual();
    if (!p) {
        zv::mensagens().avisa(QStringLiteral("Não há pagamento em andamento para receber os cheques!"));
        return false;
    }
    p->cheque.cheques = m_grade.cheques();
    p->addPagamentoEmCheque(m_grade.totalDigitado());
    accept();
    return true;
}

bool TfrmCheque::confirmaBaixa()
{
    // Made at the first confirmation and kept in the member, so another try after a failed write
    // uses the same payment object with its cheque list replaced.
    if (!m_proprio)
        m_proprio = std::make_unique<TPagamentoComposto>(m_db);
    m_proprio->cheque.cheques = m_grade.cheques();
    m_proprio->addPagamentoEmCheque(m_grade.totalDigitado());
    TDAOCheque::Origem origem;
    origem.vTipoForm = vTipoForm;
    // These members are public and set freely by the callers, so the limit of 40 is applied here;
    // a longer text loses its end without a message.
    origem.pessoa = Pessoa.left(40);
    origem.dsVendedor = dsVendedor.left(40);
    origem.dsNota = dsNota.left(40);
    origem.cdUsuario = EstadoLogin().cdUsuario;
    origem.nmUsuario = EstadoLogin().nmUsuario;
    try {
        // The mode is left at its default, Cadastro, the one that also writes an event-log row per
        // cheque.
        m_codigos = TDAOCheque::gravaCheques(m_db, m_proprio->cheque.cheques, origem);
    } catch (const std::exception& e) {
        // A failed write leaves no rows behind, so the dialog stays open for another try. The
        // codes are emptied so that codigosGravados() does not answer those of an earlier
        // confirmation.
        m_codigos.clear();
        zv::mensagens().mostra(zv::Mensagens::Tipo::Erro,
                               QStringLiteral("Não foi possível salvar o(s) cheque(s). Motivo: ") + zv::mensagemDe(e),
                               QStringLiteral("Erro ao salvar este pedido."));
        return false;
    }
    // Reached only after the write has succeeded, so an accepted dialog on this road means the
    // rows were written.
    accept();
    return true;
}

} // namespace zv::vendas

#include "moc_cadCheque.cpp"
