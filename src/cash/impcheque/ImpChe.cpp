/*
 * Builds the cheque form, fills it from the database and turns what was typed into a printed
 * cheque. Leaving the bank field loads that bank's accounts, the chosen account brings its agency,
 * and a change of the amount rewrites the words line. LblBanco holds text only after a bank was
 * found, and LblCdFilial only when there is a single branch; later steps test both. Imprimir and
 * Cópia share one path: check the fields, record the cheque if wanted, gather the screen into a
 * DadosCheque and preview it at the bank's positions.
 */
#include "cash/impcheque/ImpChe.h"

#include "cash/impcheque/ConfBanco.h"
#include "cash/impcheque/ConsultasImpCheque.h"
#include "cash/impcheque/RelImpCheque.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"
#include "sales/pagamento/cheque/ChequeEmitido.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QFrame>
#include <QGridLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QShortcut>
#include <QVBoxLayout>

using namespace zv::caixa;

namespace {

// Gives the label that GravaCheque's question shows for a status letter. A letter without a label
// comes back unchanged, so the user still sees something. "A" does not get here, because
// GravaCheque asks only about other letters.
QString nomeSituacao(const QString& s)
{
    if (s == QLatin1String("P"))
        return QStringLiteral("Compensado");
    if (s == QLatin1String("D"))
        return QStringLiteral("Devolvido");
    if (s == QLatin1String("C"))
        return QStringLiteral("Cancelado");
    if (s == QLatin1String("T"))
        return QStringLiteral("Trocados no Banco");
    return s;
}

// A tamanho of 0 sets no limit here: those fields are read-only or get their limit from the column
// or number rules applied right after creation.
QLineEdit* edit(QWidget* pai, const char* nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

} // namespace

TFrmImpChe::TFrmImpChe(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpChe"));
    setWindowTitle(QStringLiteral("Impressão de Cheque"));

    auto* cheque = new QFrame(this);
    cheque->setObjectName(QStringLiteral("PnlCheque"));
    cheque->setFrameShape(QFrame::Box);
    // The selector names PnlCheque, so the background stays on the frame and does not spread to
    // the fields and labels inside it.
    cheque->setStyleSheet(QStringLiteral("QFrame#PnlCheque { background: #eef6ee; }"));
    auto* g = new QGridLayout(cheque);

    LblComp = new QLabel(QStringLiteral("006"), cheque);
    LblComp->setObjectName(QStringLiteral("LblComp"));
    EdtCdBanco = edit(cheque, "EdtCdBanco", 0);
    limitaCodigoAColuna(EdtCdBanco, QStringLiteral("Banco"), QStringLiteral("cdBanco"));
    AplicaFiltro(EdtCdBanco, Filtro::SoDigito);
    CbxConta = new QComboBox(cheque);
    CbxConta->setObjectName(QStringLiteral("CbxConta"));
    CbxConta->setEditable(true);
    // Typed text must not become a list entry: CbxContaChange takes an account as belonging to the
    // bank when findText finds it in the list.
    CbxConta->setInsertPolicy(QComboBox::NoInsert);
    limitaAColuna(CbxConta, QStringLiteral("Cheque"), QStringLiteral("nrConta"));
    EdtAgencia = edit(cheque, "EdtAgencia", 0);
    // The agency follows from the account through CbxContaChange, so it cannot be typed and takes
    // no focus.
    EdtAgencia->setReadOnly(true);
    EdtAgencia->setFocusPolicy(Qt::NoFocus);
    Edit3 = campoDaColuna(cheque, "Edit3", QStringLiteral("Cheque"), QStringLiteral("dsCheque"));
    EditValor = edit(cheque, "EditValor", 0);
    // Set before the signals are connected, so EditValorChange does not run while the form is
    // still being built.
    EditValor->setText(QStringLiteral("0,00"));
    EditValor->setAlignment(Qt::AlignRight);
    // Up to "999.999.999,99": the most the words of a cheque say.
    ligaNumeroAColuna(EditValor, TipoNumero::Valor, QStringLiteral("Cheque"), QStringLiteral("vlCheque"), -1, 14);
    RichEdit1 = new QPlainTextEdit(cheque);
    RichEdit1->setObjectName(QStringLiteral("RichEdit1"));
    RichEdit1->setFixedHeight(48);
    // Without this a plain text editor keeps Tab as a character, and the keyboard could not move
    // on to the payee.
    RichEdit1->setTabChangesFocus(true);
    CbxNominal = new QComboBox(cheque);
    CbxNominal->setObjectName(QStringLiteral("CbxNominal"));
    CbxNominal->setEditable(true);
    CbxNominal->setInsertPolicy(QComboBox::NoInsert);
    CbxNominal->lineEdit()->setMaxLength(50);
    // Only an editable combo box has a line edit and a completer; both getters return null
    // otherwise, so setEditable(true) has to stay above these calls.
    CbxNominal->completer()->setCompletionMode(QCompleter::InlineCompletion);
    LblBanco = new QLabel(cheque);
    LblBanco->setObjectName(QStringLiteral("LblBanco"));
    QFont negrito = LblBanco->font();
    negrito.setBold(true);
    LblBanco->setFont(negrito);
    EditLocal = edit(cheque, "EditLocal", 40);
    DTPData = CampoDataTela(cheque, "DTPData");
    LblEmpresa = new QLabel(cheque);
    LblEmpresa->setObjectName(QStringLiteral("LblEmpresa"));
    LblEmpresa->setFont(negrito);
    LblCgc = new QLabel(cheque);
    LblCgc->setObjectName(QStringLiteral("LblCgc"));

    g->addWidget(RotuloCampo(cheque, "Label1", QStringLiteral("Comp."), LblComp), 0, 0);
    g->addWidget(RotuloCampo(cheque, "Label2", QStringLiteral("Banco"), EdtCdBanco), 0, 1);
    g->addWidget(RotuloCampo(cheque, "Label3", QStringLiteral("Agência"), EdtAgencia), 0, 2);
    g->addWidget(RotuloCampo(cheque, "Label4", QStringLiteral("Conta/DAC"), CbxConta), 0, 3);
    g->addWidget(RotuloCampo(cheque, "Label5", QStringLiteral("Cheque nº"), Edit3), 0, 4);
    g->addWidget(RotuloCampo(cheque, "Label6", QStringLiteral("R$"), EditValor), 0, 5);
    g->addWidget(LblComp, 1, 0);
    g->addWidget(EdtCdBanco, 1, 1);
    g->addWidget(EdtAgencia, 1, 2);
    g->addWidget(CbxConta, 1, 3);
    g->addWidget(Edit3, 1, 4);
    g->addWidget(EditValor, 1, 5);
    g->addWidget(RotuloCampo(cheque, "Label7", QStringLiteral("Pague por este cheque a quantia de"), RichEdit1), 2, 0, 1, 6);
    g->addWidget(RichEdit1, 3, 0, 1, 6);
    auto* linhaNominal = new QHBoxLayout;
    linhaNominal->addWidget(RotuloCampo(cheque, "Label8", QStringLiteral("a"), CbxNominal));
    linhaNominal->addWidget(CbxNominal, 1);
    g->addLayout(linhaNominal, 4, 0, 1, 6);
    g->addWidget(LblBanco, 5, 0, 1, 3);
    auto* linhaData = new QHBoxLayout;
    linhaData->addWidget(EditLocal, 1);
    linhaData->addWidget(DTPData);
    g->addLayout(linhaData, 5, 3, 1, 3);
    g->addWidget(LblEmpresa, 6, 3, 1, 3, Qt::AlignRight);
    g->addWidget(LblCgc, 7, 3, 1, 3, Qt::AlignRight);
    // The account column takes the spare width when the window grows.
    g->setColumnStretch(3, 1);

    CkbCheque = new QCheckBox(QStringLiteral("Salvar o cheque após impressão"), this);
    CkbCheque->setObjectName(QStringLiteral("CkbCheque"));
    CkbCheque->setChecked(true);
    CkbCheque->setToolTip(QStringLiteral("Salvar o cheque após a impressão do mesmo"));
    CheckBox1 = new QCheckBox(QStringLiteral("Cruzar o cheque ao imprimir"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox1->setChecked(true);
    Edit4 = edit(this, "Edit4", 100);
    Edit4->setToolTip(QStringLiteral("Ao gravar este cheque este texto vai para o campo observação"));
    LblCdFilial = new QLabel(this);
    LblCdFilial->setObjectName(QStringLiteral("LblCdFilial"));
    // Never shown: it carries the branch code as text from FormCreate to imprime and GravaCheque.
    LblCdFilial->hide();

    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Ca&ncelar"));
    BitBtn4 = BotaoTela(this, "BitBtn4", QStringLiteral("Configurar"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("&Imprimir"));
    BitBtn3 = BotaoTela(this, "BitBtn3", QStringLiteral("&Cópia"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(CkbCheque, 0, 0);
    opcoes->addWidget(CheckBox1, 0, 1);
    opcoes->addWidget(RotuloCampo(this, "Label9", QStringLiteral("Utilizado para"), Edit4), 1, 0);
    opcoes->addWidget(Edit4, 1, 1);
    opcoes->setColumnStretch(1, 1);

    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(cheque);
    raiz->addLayout(opcoes);
    raiz->addLayout(LinhaBotoes({BitBtn2, BitBtn4, BitBtn1, BitBtn3, BtnMdSair}));

    // The marked fields all sit inside PnlCheque, the frame that imprime hands to
    // CamposObrigatorios.
    MarcaObrigatorio(EdtCdBanco);
    MarcaObrigatorio(CbxConta);
    MarcaObrigatorio(Edit3);
    MarcaObrigatorio(EditValor);

    // The tab order follows the cheque from top to bottom and leaves out EdtAgencia, which takes
    // no focus.
    setTabOrder(EdtCdBanco, CbxConta);
    setTabOrder(CbxConta, Edit3);
    setTabOrder(Edit3, EditValor);
    setTabOrder(EditValor, RichEdit1);
    setTabOrder(RichEdit1, CbxNominal);
    setTabOrder(CbxNominal, EditLocal);
    setTabOrder(EditLocal, DTPData);
    setTabOrder(DTPData, Edit4);

    zv::aoSairDoCampo(EdtCdBanco, zv::guardado(this, [this] { EdtCdBancoExit(); }));
    zv::aoSairDoCampo(EditValor, zv::guardado(this, [this] { EditValorExit(); }));
    // currentTextChanged fires for a picked entry, for typing and for changes made by code, so
    // clearing or rebuilding the account list also refreshes the agency.
    connect(CbxConta, &QComboBox::currentTextChanged, this, zv::guardado(this, [this] { CbxContaChange(); }));
    // textChanged, unlike textEdited, also fires when code sets the text, so the reformatting in
    // EditValorExit and the reset in BitBtn2Click reach the words line too.
    connect(EditValor, &QLineEdit::textChanged, this, zv::guardado(this, [this] { EditValorChange(); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn3, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn3Click(); }));
    connect(BitBtn4, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn4Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    auto* ajuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ajuda->setObjectName(QStringLiteral("Ajuda2"));
    connect(ajuda, &QShortcut::activated, this, zv::guardado(this, [] { TFrmMdCadastro::ajudas().executa(71); }));
    // Comes last, when the fields exist and the signals are connected.
    cria();
}

QSize TFrmImpChe::sizeHint() const { return {820, 420}; }

// Sets the starting values: today's date by the workstation clock, the store's place, name and tax
// number from the configuration, the payee names and the branch code. The base form's own step
// runs first.
void TFrmImpChe::FormCreate()
{
    TTelaMdi::FormCreate();
    DTPData->setDate(zv::db::Relogio::agoraEstacao().date());
    LblBanco->clear();
    const auto config = ConfiguracaoLoja().atual(db());
    // Gives the place as it stands before the date: city "Campinas" and state "SP" become
    // "Campinas(SP),". The field holds 40 characters, so a longer text is cut.
    EditLocal->setText(config->texto(QStringLiteral("dsCidade")).trimmed() + QStringLiteral("(")
                       + config->texto(QStringLiteral("dsUf")).trimmed() + QStringLiteral("),"));
    LblEmpresa->setText(config->texto(QStringLiteral("nmEmpresa")));
    LblCgc->setText(config->texto(QStringLiteral("dsCgc")));
    CbxNominal->addItems(nomesPessoas(db()));
    // Adding items to an empty combo box selects the first one; -1 leaves the payee blank, so no
    // name is printed that nobody chose.
    CbxNominal->setCurrentIndex(-1);
    const std::optional<int> filial = filialUnica(db());
    // With no single branch the label stays empty, and imprime then prints without recording.
    LblCdFilial->setText(filial ? QString::number(*filial) : QString());
    EditValor->setFocus();
}

// Empties the bank together with everything that depends on it. The empty LblBanco is also what
// makes BitBtn4Click refuse to open the layout dialog.
void TFrmImpChe::limpaBanco()
{
    EdtCdBanco->clear();
    CbxConta->clear();
    CbxConta->setEditText({});
    EdtAgencia->clear();
    LblBanco->clear();
}

// Validates the bank code and loads its accounts. An empty code clears the bank fields without a
// message; a code for which bancoComContas gives no name clears them after a warning.
void TFrmImpChe::EdtCdBancoExit()
{
    const QString codigo = EdtCdBanco->text().trimmed();
    if (codigo.isEmpty()) {
        limpaBanco();
        return;
    }
    const std::optional<QString> nome = bancoComContas(db(), codigo.toInt());
    if (!nome) {
        zv::mensagens().avisa(QStringLiteral("Este banco não possui contas cadastradas!"));
        limpaBanco();
        return;
    }
    LblBanco->setText(*nome);
    // Remembers the account before the list is rebuilt. Leaving the field with the same bank keeps
    // the account already chosen; after a change of bank the account stays only if the new list
    // has it too.
    const QString conta = CbxConta->currentText();
    CbxConta->clear();
    CbxConta->addItems(contasParaCheque(db(), codigo.toInt()));
    CbxConta->setCurrentIndex(-1);
    // Setting the text fires CbxContaChange, which looks up the agency again; it was emptied when
    // the list was cleared.
    CbxConta->setEditText(CbxConta->findText(conta) >= 0 ? conta : QString());
}

// Looks up the agency only when the text is an entry of the loaded list. A half-typed account
// therefore costs no query and leaves the agency blank.
void TFrmImpChe::CbxContaChange()
{
    const QString conta = CbxConta->currentText().trimmed();
    const std::optional<QString> agencia = conta.isEmpty() || CbxConta->findText(conta) < 0
                                               ? std::nullopt
                                               : agenciaParaCheque(db(), EdtCdBanco->text().toInt(), conta);
    EdtAgencia->setText(agencia.value_or(QString()));
}

// Replaces the whole words line, so words edited by hand last only until the amount changes again.
void TFrmImpChe::EditValorChange()
{
    // The words follow the figures on every change, so both always say the same amount.
    RichEdit1->setPlainText(linhaExtensoCheque(EditValor->text()));
}

// The amount is shown as the cheque prints it: figures without thousands points.
void TFrmImpChe::EditValorExit()
{
    // "1.234,5" becomes "1234,50". Writing that back fires EditValorChange and rebuilds the words;
    // an amount already in this form is left alone, so words edited by hand survive.
    const QString formatado = valorDoCampo(EditValor).formata(2, false);
    if (formatado != EditValor->text())
        EditValor->setText(formatado);
}

// Starts a new cheque on the same form. The place, the two check boxes and the store's data keep
// their values, since the next cheque usually shares them.
void TFrmImpChe::BitBtn2Click()
{
    limpaBanco();
    Edit3->clear();
    Edit4->clear();
    CbxNominal->setCurrentIndex(-1);
    CbxNominal->setEditText({});
    EditValor->setText(QStringLiteral("0,00"));
    // Needed even after the amount is reset: if it already read "0,00" no change signal fires, and
    // words typed by hand would stay.
    RichEdit1->clear();
    DTPData->setDate(zv::db::Relogio::agoraEstacao().date());
    EditValor->setFocus();
}

// Tests the bank's name rather than its code, because the name is filled only once EdtCdBancoExit
// has found the bank.
void TFrmImpChe::BitBtn4Click()
{
    if (LblBanco->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um banco!"));
        return;
    }
    TFrmConfBanco dialogo(EdtCdBanco->text().toInt(), LblBanco->text(), this);
    dialogo.exec();
}

// Copies the screen into a ChequeEmitido and stores it. The answer tells imprime whether to go on,
// not whether a row was written: agreeing to print without recording also gives true.
bool TFrmImpChe::GravaCheque()
{
    zv::vendas::ChequeEmitido c;
    // The issuing branch goes in as the person of the cheque; imprime calls this method only when
    // the label holds a code.
    c.cdPessoa = LblCdFilial->text().toInt();
    c.cdBanco = EdtCdBanco->text().toInt();
    c.nrConta = CbxConta->currentText();
    c.dsAgencia = EdtAgencia->text();
    c.dsCheque = Edit3->text();
    c.data = DTPData->date();
    c.valor = valorDoCampo(EditValor);
    c.dsMemo = Edit4->text();
    // The registration date is the execution date, kept apart from the date written on the cheque,
    // which the user may change.
    c.dtCadastro = zv::db::Relogio::dataExecucao();
    const TEstadoLogin& login = EstadoLogin();
    c.dsUsuario = login.cdUsuario + QLatin1Char(' ') + login.nmUsuario;
    try {
        // A cheque already cleared, returned, cancelled or exchanged keeps its history: the user
        // decides, before anything is written, whether to print it without recording.
        const std::optional<QString> situacao = zv::vendas::situacaoChequeEmitido(db(), c);
        // No status means that no such cheque is registered yet. That case and status "A" go on to
        // be written; another status leads to the question, with No as the default button.
        if (situacao && *situacao != QLatin1String("A")) {
            return zv::mensagens().perguntaPadrao(
                QStringLiteral("O cheque nº %1 já está registrado na situação \"%2\" e não será alterado.\n"
                               "Deseja imprimir o cheque sem gravá-lo?")
                    .arg(c.dsCheque.trimmed(), nomeSituacao(*situacao)),
                zv::Mensagens::Botao::Nao);
        }
        zv::vendas::gravaChequeEmitido(db(), c);
    } catch (const zv::db::CopiaVencida& e) {
        // The account chosen is gone: nothing was recorded; the paper cheque itself may still go.
        return zv::mensagens().perguntaPadrao(zv::mensagemDe(e) + QStringLiteral("\nDeseja imprimir o cheque sem gravá-lo?"),
                                              zv::Mensagens::Botao::Nao);
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!"));
    }
    return true;
}

// Runs the checks from the cheapest to the one that writes: amount readable, mandatory fields
// filled, amount above zero, then recording. A failed check returns before anything is stored or
// previewed.
void TFrmImpChe::imprime(bool copia)
{
    if (!ConfereValorCampo(EditValor))
        return;
    // Formats the amount here as well, so the printed text does not depend on the field having
    // been left. It must come before d.valor and d.extenso are read.
    EditValorExit();
    // The frame is found by its object name, so the name set in the constructor has to stay the
    // same.
    if (!CamposObrigatorios(findChild<QFrame*>(QStringLiteral("PnlCheque"))))
        return;
    // "0,00" is text like any other, so the amount itself is compared with zero.
    if (valorDoCampo(EditValor) <= zv::Currency()) {
        zv::mensagens().avisa(QStringLiteral("O valor do cheque deve ser maior que zero!"));
        EditValor->setFocus();
        return;
    }
    // GravaCheque runs only when there is a branch code and the box is checked; otherwise the
    // cheque goes straight to the preview.
    if (!LblCdFilial->text().isEmpty() && CkbCheque->isChecked() && !GravaCheque())
        return;

    DadosCheque d;
    d.valor = EditValor->text();
    // The words are taken from the screen and not worked out again, so the user's edits are
    // printed.
    d.extenso = RichEdit1->toPlainText();
    d.nominal = CbxNominal->currentText();
    d.local = EditLocal->text();
    d.data = DTPData->date();
    d.cruzado = CheckBox1->isChecked();
    d.numero = Edit3->text();
    d.cdBanco = EdtCdBanco->text();
    d.nmBanco = LblBanco->text();
    d.agencia = EdtAgencia->text();
    d.conta = CbxConta->currentText();
    d.utilizadoPara = Edit4->text();
    bool incompleto = false;
    // An incomplete layout only brings a warning: the preview still opens, with design positions
    // standing in for the values that were not saved.
    const PosicoesCheque posicoes = posicoesDoBanco(db(), EdtCdBanco->text().toInt(), &incompleto);
    if (incompleto)
        zv::mensagens().avisa(
            QStringLiteral("Antes de imprimir clique em configurar e selecione default ou coloque as margens dos itens!"));
    TFrmRelImpCheque rel(d, posicoes, copia);
    rel.Preview();
}

#include "moc_ImpChe.cpp"
