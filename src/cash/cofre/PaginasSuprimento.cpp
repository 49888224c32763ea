/*
 * Implements two entry pages: supplies and withdrawals of a till operator, and entries made
 * directly in the safe. In both, HabilitaCampos opens the boxes, and Salva checks the amount and
 * the required fields, fills a request and passes it to the save function that owns the
 * transaction. Salva answers Parou when the user has something to correct or choose again, keeping
 * what was typed, and Terminou after a save or any other failure. Printing belongs to the first
 * page and happens after the commit, so a print failure is reported without undoing the rows.
 */
#include "cash/cofre/PaginasSuprimento.h"

#include "cash/cofre/OperacoesCofre.h"
#include "domain/caixa/DAOConta.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace zv::caixa {

namespace {

QString naoSalvou() { return QStringLiteral("Não foi possivel salvar os dados!"); }

// On leaving an amount: empty or negative becomes "0,00"; the rest is written "#,##0.00". A text
// that is not an amount is refused naming the field and stays as typed (false).
bool reescreveValor(QLineEdit* campo)
{
    if (!ConfereValorCampo(campo))
        return false;
    zv::Currency v = valorDoCampo(campo);
    if (v < zv::Currency())
        v = {};
    mostraValor(campo, v);
    return true;
}

// An empty string in the list becomes a blank line, and other strings get the arrow prefix: "A",
// "" and "B" give an arrow line, a blank line and another arrow line, below the opening blank one.
QPlainTextEdit* ajudaPagina(QWidget* pai, const char* nome, const QStringList& linhas)
{
    auto* m = new QPlainTextEdit(pai);
    m->setObjectName(QString::fromLatin1(nome));
    m->setReadOnly(true);
    m->setFocusPolicy(Qt::NoFocus);
    QString texto = QStringLiteral(" \n");
    for (const QString& l : linhas)
        texto += l.isEmpty() ? QStringLiteral("\n") : QStringLiteral("   --> ") + l + QStringLiteral("\n");
    m->setPlainText(texto);
    m->setMaximumHeight(110);
    return m;
}

} // namespace

// --- Supply and withdrawal ---

TPaginaSuprimento::PedeMotivo& TPaginaSuprimento::pedeMotivo()
{
    // Created on the first call and returned by reference, so assigning to the result replaces the
    // question for every page that asks afterwards.
    static PedeMotivo f = zv::pedeTextoNaTela;
    return f;
}

TPaginaSuprimento::TPaginaSuprimento(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaginaSuprimento"));
    DtTransf = CampoDataTela(this, "DtTransf");
    DtTransf->setDate(zv::db::Relogio::agoraEstacao().date());
    // Salva casts the chosen index straight to TipoSuprimento, so the captions must stay in the
    // order of the enum's values.
    RgOpcoes = new TGrupoOpcoes(QStringLiteral("RgOpcoes"), QStringLiteral("Opções:"),
                                {TextoOpcao(TipoSuprimento::Suprimento), TextoOpcao(TipoSuprimento::SangriaDinheiro),
                                 TextoOpcao(TipoSuprimento::SangriaCheque)},
                                this, Qt::Vertical);
    // Nothing is preselected: the user has to say whether it is a supply or a withdrawal, and
    // Salva refuses index -1.
    RgOpcoes->setItemIndex(-1);
    CbxCaixa = new QComboBox(this);
    CbxCaixa->setObjectName(QStringLiteral("CbxCaixa"));
    CbxCaixa->setMinimumWidth(260);
    Edit2 = new QLineEdit(this);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setReadOnly(true);
    Edit2->setFocusPolicy(Qt::NoFocus);
    Edit2->setMaximumWidth(80);
    Edit3 = new QLineEdit(QStringLiteral("0,00"), this);
    Edit3->setObjectName(QStringLiteral("Edit3"));
    Edit3->setAlignment(Qt::AlignRight);
    Edit3->setMaximumWidth(140);
    ligaNumeroAColuna(Edit3, TipoNumero::Valor, QStringLiteral("Caixa"), QStringLiteral("vlValor"));
    // Edit2 is read-only and filled from the operator chosen, so marking it as required also
    // demands a real choice in CbxCaixa.
    for (QWidget* w : {static_cast<QWidget*>(CbxCaixa), static_cast<QWidget*>(Edit2), static_cast<QWidget*>(Edit3)})
        MarcaObrigatorio(w);
    // The period of the printed lists of withdrawals and supplies.
    DtInicio = CampoDataTela(this, "DtInicio");
    DtFim = CampoDataTela(this, "DtFim");
    for (QDateEdit* d : {DtInicio, DtFim}) {
        d->setDate(zv::db::Relogio::agoraEstacao().date());
        d->setToolTip(QStringLiteral("Selecione um período para impressão do relatório de sangria ou suprimento."));
    }
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("Imprimir Sangrias"));
    btn1 = BotaoTela(this, "btn1", QStringLiteral("Imprimir Suprimentos"));
    BitBtn1->setToolTip(QStringLiteral("Impressão dos lançamentos de sangria de caixa no período acima"));
    btn1->setToolTip(QStringLiteral("Impressão dos lançamentos de suprimentos de caixa no período acima."));
    Memo1 = ajudaPagina(this, "Memo1",
                  {QStringLiteral("No caso dos sistemas de emissão de Cupom Fiscal e Marpo100, estes lançamentos devem ser "
                                  "preferencialmente, realizados pelo operador de caixa nos respectivos sistemas evitando "
                                  "duplicidade nos lançamentos.")});

    auto* g = new QGridLayout;
    g->addWidget(RotuloCampo(this, "Label20", QStringLiteral("Data"), DtTransf), 0, 0);
    g->addWidget(DtTransf, 0, 1, Qt::AlignLeft);
    g->addWidget(RgOpcoes, 1, 0, 1, 4);
    g->addWidget(RotuloCampo(this, "Label21", QStringLiteral("Operador de Caixa"), CbxCaixa), 2, 0);
    g->addWidget(CbxCaixa, 2, 1);
    g->addWidget(RotuloCampo(this, "Label22", QStringLiteral("Código"), Edit2), 2, 2);
    g->addWidget(Edit2, 2, 3, Qt::AlignLeft);
    g->addWidget(RotuloCampo(this, "Label23", QStringLiteral("Valor R$"), Edit3), 3, 0);
    g->addWidget(Edit3, 3, 1, Qt::AlignLeft);
    g->setColumnStretch(4, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    auto* periodo = new QHBoxLayout;
    auto* rotuloPeriodo = RotuloCampo(this, "Label62", QStringLiteral("Selecione um período para impressão"), DtInicio);
    rotuloPeriodo->setToolTip(DtInicio->toolTip());
    periodo->addWidget(rotuloPeriodo);
    periodo->addWidget(DtInicio);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(DtFim);
    periodo->addStretch();
    l->addLayout(periodo);
    l->addLayout(LinhaBotoes({BitBtn1, btn1}));
    l->addWidget(Memo1);
    l->addStretch();
    // Receives only the page, so the labels have to exist by now.
    MarcaRotulosObrigatorios(this);

    // A failed read of the operators is logged and the page still opens, with an empty list. No
    // save can pass the required fields until defineOperadores is called again with operators.
    try {
        defineOperadores(OperadoresAtivos(ConexaoAtual()));
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCaixa.FormCreate"), zv::detalheDe(e));
    }
    connect(CbxCaixa, &QComboBox::currentIndexChanged, this, [this] { CbxCaixaChange(); });
    zv::aoSairDoCampo(Edit3, [this] { Edit3Exit(); });
    DesabilitaCampos();
}

// The first item added to an empty combo box becomes current, so the index is put back to -1 to
// leave no operator chosen by default. With the signals blocked CbxCaixaChange does not run, and
// Edit2 is cleared by hand.
void TPaginaSuprimento::defineOperadores(const QList<ItemCodigo>& operadores)
{
    const QSignalBlocker b(CbxCaixa);
    CbxCaixa->clear();
    for (const ItemCodigo& o : operadores)
        CbxCaixa->addItem(o.nome, o.codigo);
    CbxCaixa->setCurrentIndex(-1);
    Edit2->clear();
}

void TPaginaSuprimento::CbxCaixaChange()
{
    const int i = CbxCaixa->currentIndex();
    // Without a selection the item data would convert to 0, and Edit2 would show a code nobody
    // chose.
    Edit2->setText(i < 0 ? QString() : QString::number(CbxCaixa->itemData(i).toInt()));
}

// Once a positive amount is typed the focus jumps to the save button, if the screen supplied one
// and it is enabled. A zero or unreadable amount leaves the focus alone.
void TPaginaSuprimento::Edit3Exit()
{
    if (reescreveValor(Edit3) && valorDoCampo(Edit3) > zv::Currency() && botaoSalvar && botaoSalvar->isEnabled())
        botaoSalvar->setFocus();
}

void TPaginaSuprimento::HabilitaCampos()
{
    for (QWidget* w : {static_cast<QWidget*>(DtTransf), static_cast<QWidget*>(RgOpcoes), static_cast<QWidget*>(CbxCaixa),
                       static_cast<QWidget*>(Edit3)})
        w->setEnabled(true);
    Edit3->setReadOnly(false);
    // Focus comes after the enabling, as a disabled widget cannot take it.
    RgOpcoes->setFocus();
}

// Clears the entry as well as closing it, so the next HabilitaCampos starts without option,
// operator or amount. The date keeps its last value, and the print period with its two buttons
// stays usable.
void TPaginaSuprimento::DesabilitaCampos()
{
    RgOpcoes->setItemIndex(-1);
    Edit3->setText(QStringLiteral("0,00"));
    {
        const QSignalBlocker b(CbxCaixa);
        CbxCaixa->setCurrentIndex(-1);
    }
    Edit2->clear();
    for (QWidget* w : {static_cast<QWidget*>(DtTransf), static_cast<QWidget*>(RgOpcoes), static_cast<QWidget*>(CbxCaixa),
                       static_cast<QWidget*>(Edit3)})
        w->setEnabled(false);
}

void TPaginaSuprimento::zera() { Edit3->setText(QStringLiteral("0,00")); }

FimGravacao TPaginaSuprimento::Salva()
{
    // A negative amount is rewritten as "0,00" here and then stopped by the check below: typing -5
    // ends in the invalid amount warning.
    if (!reescreveValor(Edit3))
        return FimGravacao::Parou;
    const zv::Currency valor = valorDoCampo(Edit3);
    if (valor <= zv::Currency()) {
        zv::mensagens().avisa(MensagemValorInvalido());
        return FimGravacao::Parou;
    }
    const int opcao = RgOpcoes->ItemIndex();
    if (opcao < 0) {
        zv::mensagens().avisa(MensagemMarqueOpcao());
        return FimGravacao::Parou;
    }
    if (!CamposObrigatorios(this))
        return FimGravacao::Parou;

    PedidoSuprimento p;
    p.tipo = static_cast<TipoSuprimento>(opcao);
    p.cdOperador = Edit2->text().toInt();
    p.nmOperador = CbxCaixa->currentText();
    // Read after reescreveValor, so a typed 200 goes to the event text and the slip as "200,00".
    p.valorTexto = Edit3->text();
    p.valor = valor;
    p.data = DtTransf->date();
    const QString titulo = p.tipo == TipoSuprimento::Suprimento ? QStringLiteral("Suprimento Zivavideze!")
                                                                 : QStringLiteral("Sangria Zivavideze!");
    // Asked before the save opens its transaction, so no lock is held while the user types.
    // Cancelling the question does not cancel the save; the reason is simply left empty.
    p.motivo = pedeMotivo()(this, titulo, QStringLiteral("Informe o Motivo")).value_or(QString());
    try {
        GravaSuprimentoSangria(ConexaoAtual(), p);
    } catch (const zv::db::CopiaVencida& e) {
        // The operator or the account chosen was deleted by another station: nothing was written,
        // the page keeps what was typed for another choice.
        zv::mensagens().erro(zv::mensagemDe(e));
        return FimGravacao::Parou;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCaixa.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().erro(naoSalvou());
        // Unlike the refusals above, this gives the caller the same answer as a successful save.
        return FimGravacao::Terminou;
    }
    // Only a withdrawal asks about the printer. A supply keeps Cancelar, as its output depends on
    // the reason and not on this answer.
    zv::Mensagens::Botao resposta = zv::Mensagens::Botao::Cancelar;
    if (p.tipo != TipoSuprimento::Suprimento)
        resposta = zv::mensagens().perguntaCancela(PerguntaImpressora(), zv::Mensagens::Botao::Sim, QStringLiteral("Confirmação"));
    const QString falha = SaidaAposGravacao(p, resposta, this);
    // The rows are already committed, so a print failure still ends in Terminou; answering Parou
    // would invite a second save of the same amount.
    if (!falha.isEmpty()) {
        RegistraErro(QStringLiteral("TFrmCaixa.BtnMdSalvarClick"), falha);
        zv::mensagens().erro(falha);
    }
    return FimGravacao::Terminou;
}

// --- Entries in the safe ---

TPaginaLancamentoCofre::TPaginaLancamentoCofre(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("PaginaLancamentoCofre"));
    DTData = CampoDataTela(this, "DTData");
    DTData->setDate(zv::db::Relogio::agoraEstacao().date());
    RGCredDeb = new TGrupoOpcoes(QStringLiteral("RGCredDeb"), QStringLiteral("Tipo"),
                                 {QStringLiteral("&Crédito"), QStringLiteral("&Débito")}, this);
    RGCredDeb->setItemIndex(0);
    RgEspecie = new TGrupoOpcoes(QStringLiteral("RgEspecie"), QStringLiteral("Espécie"),
                                 {QStringLiteral("Din&heiro"), QStringLiteral("Che&que")}, this);
    RgEspecie->setItemIndex(0);
    EdtHistorico = new QLineEdit(this);
    EdtHistorico->setObjectName(QStringLiteral("EdtHistorico"));
    limitaAColuna(EdtHistorico, QStringLiteral("MovCaixa"), QStringLiteral("dsHistorico"), 30);
    MarcaObrigatorio(EdtHistorico);
    // textEdited is emitted for the user's edits and not for setText, so rewriting the text here
    // does not call the handler again. setText moves the cursor to the end, so its position is
    // restored for edits in the middle of the text.
    connect(EdtHistorico, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (t != t.toUpper()) {
            const int pos = EdtHistorico->cursorPosition();
            EdtHistorico->setText(t.toUpper());
            EdtHistorico->setCursorPosition(pos);
        }
    });
    EdtValor = new QLineEdit(QStringLiteral("0,00"), this);
    EdtValor->setObjectName(QStringLiteral("EdtValor"));
    EdtValor->setAlignment(Qt::AlignRight);
    EdtValor->setMaximumWidth(140);
    ligaNumeroAColuna(EdtValor, TipoNumero::Valor, QStringLiteral("MovCaixa"), QStringLiteral("vlValor"));
    zv::aoSairDoCampo(EdtValor, [this] { reescreveValor(EdtValor); });

    GBBanco = new QGroupBox(this);
    GBBanco->setObjectName(QStringLiteral("GBBanco"));
    CbnmBanco = new QComboBox(GBBanco);
    CbnmBanco->setObjectName(QStringLiteral("CbnmBanco"));
    CbnmBanco->setMinimumWidth(220);
    CbConta = new QComboBox(GBBanco);
    CbConta->setObjectName(QStringLiteral("CbConta"));
    CbConta->setMinimumWidth(140);
    EdtCdBanco = new QLineEdit(GBBanco);
    EdtCdBanco->setObjectName(QStringLiteral("EdtCdBanco"));
    // Kept out of the layout and hidden; it just holds the code of the bank chosen.
    EdtCdBanco->setVisible(false);
    auto* gb = new QHBoxLayout(GBBanco);
    gb->addWidget(RotuloCampo(GBBanco, "Label40", QStringLiteral("Banco"), CbnmBanco));
    gb->addWidget(CbnmBanco);
    gb->addWidget(RotuloCampo(GBBanco, "Label41", QStringLiteral("Conta"), CbConta));
    gb->addWidget(CbConta);
    gb->addStretch();
    connect(CbnmBanco, &QComboBox::currentIndexChanged, this, [this] { CbnmBancoChange(); });

    Memo2 = ajudaPagina(this, "Memo2",
                  {QStringLiteral("Utilize esta opção para ajustar o saldo do caixa seja em dinheiro ou cheque."), QString(),
                   QStringLiteral("Por exemplo: Caso você retire algum valor no banco para pagamentos, haverá a necessidade de "
                                  "um lançamento de crédito no caixa"),
                   QString(),
                   QStringLiteral("Outro exemplo seria a retirada de dinheiro ou cheque do caixa da empresa para depósito em "
                                  "banco...")});

    auto* g = new QGridLayout;
    g->addWidget(RotuloCampo(this, "Label35", QStringLiteral("Data"), DTData), 0, 0);
    g->addWidget(DTData, 0, 1, Qt::AlignLeft);
    auto* grupos = new QHBoxLayout;
    grupos->addWidget(RGCredDeb);
    grupos->addWidget(RgEspecie);
    grupos->addStretch();
    g->addLayout(grupos, 1, 0, 1, 3);
    g->addWidget(RotuloCampo(this, "Label36", QStringLiteral("Histórico"), EdtHistorico), 2, 0);
    g->addWidget(EdtHistorico, 2, 1, 1, 2);
    g->addWidget(RotuloCampo(this, "Label37", QStringLiteral("Valor R$"), EdtValor), 3, 0);
    g->addWidget(EdtValor, 3, 1, Qt::AlignLeft);
    g->addWidget(GBBanco, 4, 0, 1, 3);
    g->setColumnStretch(2, 1);
    auto* l = new QVBoxLayout(this);
    l->addLayout(g);
    l->addWidget(Memo2);
    l->addStretch();
    MarcaRotulosObrigatorios(this);
    preparaBancos(EstadoLogin().ControleBancario);
    DesabilitaCampos();
}

// Without bank control the group is hidden and the list left empty. A failed read is logged and
// leaves no banks to choose, but entries in the safe remain possible. Signals are blocked because
// filling the list would select its first bank and load that bank's accounts.
void TPaginaLancamentoCofre::preparaBancos(bool controleBancario)
{
    GBBanco->setVisible(controleBancario);
    const QSignalBlocker b(CbnmBanco);
    CbnmBanco->clear();
    if (!controleBancario)
        return;
    try {
        for (const ItemCodigo& banco : BancosComConta(ConexaoAtual()))
            CbnmBanco->addItem(banco.nome, banco.codigo);
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCaixa.FormCreate"), zv::detalheDe(e));
    }
    CbnmBanco->setCurrentIndex(-1);
}

void TPaginaLancamentoCofre::CbnmBancoChange()
{
    // Accounts of the previous bank go first, so none can remain beside another bank, even when
    // the selection was just removed.
    CbConta->clear();
    EdtCdBanco->clear();
    const int i = CbnmBanco->currentIndex();
    if (i < 0)
        return;
    const int banco = CbnmBanco->itemData(i).toInt();
    EdtCdBanco->setText(QString::number(banco));
    for (const TDAOConta::ContaBanco& c : TDAOConta::contasDoBanco(ConexaoAtual(), banco))
        CbConta->addItem(c.nrConta);
    // Adding items selects the first account by itself. Undoing that matters, because a selected
    // account makes Salva request a bank movement.
    CbConta->setCurrentIndex(-1);
}

// The blocked signal keeps CbnmBancoChange from running, so the accounts and the bank's code are
// cleared here as well.
void TPaginaLancamentoCofre::limpaBanco()
{
    const QSignalBlocker b(CbnmBanco);
    CbnmBanco->setCurrentIndex(-1);
    CbConta->clear();
    EdtCdBanco->clear();
}

// Resets the amount and the bank but not the type, the means or the date, which keep their last
// choice from one entry to the next.
void TPaginaLancamentoCofre::HabilitaCampos()
{
    for (QWidget* w : {static_cast<QWidget*>(RGCredDeb), static_cast<QWidget*>(RgEspecie),
                       static_cast<QWidget*>(EdtHistorico), static_cast<QWidget*>(EdtValor), static_cast<QWidget*>(DTData),
                       static_cast<QWidget*>(CbnmBanco), static_cast<QWidget*>(CbConta)})
        w->setEnabled(true);
    EdtValor->setText(QStringLiteral("0,00"));
    limpaBanco();
    RGCredDeb->setFocus();
}

// Clearing the history here, and not in HabilitaCampos, means a new entry starts without the
// previous text.
void TPaginaLancamentoCofre::DesabilitaCampos()
{
    for (QWidget* w : {static_cast<QWidget*>(RGCredDeb), static_cast<QWidget*>(RgEspecie),
                       static_cast<QWidget*>(EdtHistorico), static_cast<QWidget*>(EdtValor), static_cast<QWidget*>(DTData),
                       static_cast<QWidget*>(CbnmBanco), static_cast<QWidget*>(CbConta)})
        w->setEnabled(false);
    EdtHistorico->clear();
    EdtValor->setText(QStringLiteral("0,00"));
    limpaBanco();
}

FimGravacao TPaginaLancamentoCofre::Salva()
{
    if (!reescreveValor(EdtValor))
        return FimGravacao::Parou;
    const zv::Currency valor = valorDoCampo(EdtValor);
    if (valor <= zv::Currency()) {
        zv::mensagens().avisa(MensagemValorInvalido());
        return FimGravacao::Parou;
    }
    if (!CamposObrigatorios(this))
        return FimGravacao::Parou;
    PedidoLancamentoCofre p;
    // Anything but the second option counts as credit, and only the second option counts as
    // cheque, so a missing selection would give a cash credit.
    p.credito = RGCredDeb->ItemIndex() != 1;
    p.cheque = RgEspecie->ItemIndex() == 1;
    p.historico = EdtHistorico->text();
    p.valor = valor;
    p.data = DTData->date();
    // isVisibleTo asks whether the group would show if the page did, so the test also holds while
    // the page itself is hidden. When a condition fails, nrConta stays empty and the safe's row is
    // saved without a bank movement.
    if (EstadoLogin().ControleBancario && GBBanco->isVisibleTo(this) && CbConta->currentIndex() >= 0)
        p.nrConta = CbConta->currentText();
    try {
        GravaLancamentoCofre(ConexaoAtual(), p);
    } catch (const zv::db::CopiaVencida& e) {
        // The operator or the account chosen was deleted by another station: nothing was written,
        // the page keeps what was typed for another choice.
        zv::mensagens().erro(zv::mensagemDe(e));
        // Parou keeps the entry open, so another account can be picked without typing the rest
        // again.
        return FimGravacao::Parou;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCaixa.BtnMdSalvarClick"), zv::detalheDe(e));
        zv::mensagens().erro(naoSalvou());
        return FimGravacao::Terminou;
    }
    zv::mensagens().informa(QStringLiteral("Lançamento confirmado com sucesso!"));
    return FimGravacao::Terminou;
}

} // namespace zv::caixa

#include "moc_PaginasSuprimento.cpp"
