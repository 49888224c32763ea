/*
 * Lets the user choose products, a kind of price, a percentage and a rounding, then hands them to
 * aplicaAumento as one ParametrosAumento. The selection group decides which fields are visible and
 * fills two parallel lists, names and codes, that move together. Seven small buttons picture a
 * number, and the decimal button that is down sets the rounding. Saving reads the percentage, asks
 * for confirmation, gathers the fields, checks them and runs the rise behind a wait window. Option
 * positions are cast straight to the enums, so the two orders must agree.
 */
#include "pricing/aumento/FrmAumento.h"

#include "pricing/aumento/AumentoPrecos.h"

#include "frame/forms/Aguarde.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace zv::precos {

TFrmAumento::TFrmAumento(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmAumento"));
    setWindowTitle(QStringLiteral("Aumento de preços dos produtos"));
    auto* raiz = new QVBoxLayout(this);

    // The items must stay in the order of AlvoAumento, because BtnSalvarClick casts the index to
    // it; RgOpcaoClick also tests the positions by number.
    RgOpcao = new TGrupoOpcoes(QStringLiteral("RgOpcao"), QStringLiteral("Aumentar"),
                               {QStringLiteral("Todos os Produtos"), QStringLiteral("Determinado Grupo"),
                                QStringLiteral("Determinado Fabricante"), QStringLiteral("Por Referência"),
                                QStringLiteral("Determinada Família")},
                               this, Qt::Vertical);
    RgOpcao->setItemIndex(0);
    raiz->addWidget(RgOpcao);

    auto* selecao = new QGridLayout;
    lblGrupo = RotuloCampo(this, "lblGrupo", QStringLiteral("Grupo / Fabricante"));
    CbxGrupo = new QComboBox(this);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    CbxGrupo->setEnabled(false);
    CbxGrupo->setMinimumWidth(280);
    CbxCdGrupo = new QComboBox(this);
    CbxCdGrupo->setObjectName(QStringLiteral("CbxCdGrupo"));
    // This list stays disabled: it shows the code of the name chosen in CbxGrupo and follows that
    // list's index.
    CbxCdGrupo->setEnabled(false);
    lblGrupo->setBuddy(CbxGrupo);
    selecao->addWidget(lblGrupo, 0, 0);
    selecao->addWidget(CbxGrupo, 0, 1);
    selecao->addWidget(CbxCdGrupo, 0, 2);
    lblReferencia = RotuloCampo(this, "lblReferencia", QStringLiteral("Referência"));
    edtReferencia = new QLineEdit(this);
    edtReferencia->setObjectName(QStringLiteral("edtReferencia"));
    edtReferencia->setMaxLength(10);
    lblA = RotuloCampo(this, "lblA", QStringLiteral("a"));
    edtReferencia2 = new QLineEdit(this);
    edtReferencia2->setObjectName(QStringLiteral("edtReferencia2"));
    edtReferencia2->setMaxLength(10);
    lblReferencia->setBuddy(edtReferencia);
    auto* refs = new QHBoxLayout;
    refs->addWidget(lblReferencia);
    refs->addWidget(edtReferencia);
    refs->addWidget(lblA);
    refs->addWidget(edtReferencia2);
    refs->addStretch();
    selecao->addLayout(refs, 1, 0, 1, 3);
    raiz->addLayout(selecao);
    // The screen opens on all products, so the reference fields start hidden; RgOpcaoClick swaps
    // them with the group fields.
    for (QWidget* w : {static_cast<QWidget*>(lblReferencia), static_cast<QWidget*>(edtReferencia),
                       static_cast<QWidget*>(lblA), static_cast<QWidget*>(edtReferencia2)})
        w->hide();

    auto* tipos = new QHBoxLayout;
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Aumentar preço de"),
                                   {QStringLiteral("Venda"), QStringLiteral("Compra")}, this, Qt::Vertical);
    RadioGroup1->setItemIndex(0);
    // Same order as TipoPrecoAumento, to which the index is cast on saving.
    Rg = new TGrupoOpcoes(QStringLiteral("Rg"), QStringLiteral("Tipo do preço"),
                          {QStringLiteral("Ambos "), QStringLiteral("Varejo"), QStringLiteral("Atacado")}, this, Qt::Vertical);
    Rg->setItemIndex(0);
    tipos->addWidget(RadioGroup1);
    tipos->addWidget(Rg);
    auto* caixaPercentual = new QGroupBox(QStringLiteral("Porcentagem"), this);
    auto* lp = new QVBoxLayout(caixaPercentual);
    EdtPorcentagem = new QLineEdit(QStringLiteral("0,00"), caixaPercentual);
    EdtPorcentagem->setObjectName(QStringLiteral("EdtPorcentagem"));
    EdtPorcentagem->setAccessibleName(caixaPercentual->title()); // the name a refusal gives it
    // A percentage on the price, as a margin is; the ten characters the screen has always taken.
    ligaNumeroAColuna(EdtPorcentagem, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("nrMargem"), 2, 10);
    // The filter catches the loss of focus, which reformats the percentage (see eventFilter).
    EdtPorcentagem->installEventFilter(this);
    lp->addWidget(EdtPorcentagem);
    tipos->addWidget(caixaPercentual);
    raiz->addLayout(tipos);

    auto* caixaArred = new QGroupBox(QStringLiteral("Arredondamento do preço aumentado"), this);
    auto* la = new QVBoxLayout(caixaArred);
    auto* botoes = new QHBoxLayout;
    auto* grupoDecimais = new QButtonGroup(this);
    grupoDecimais->setExclusive(true);
    // The buttons stand for three whole digits and four decimals. Only those from index 3 on can
    // be held down, and the exclusive group keeps just one of them down; clicking a whole digit
    // merely redraws the row.
    for (int i = 0; i < 7; ++i) {
        auto* b = new QToolButton(caixaArred);
        b->setObjectName(QStringLiteral("btnArred%1").arg(i + 1));
        b->setText(i == 2 ? QStringLiteral("9,") : QStringLiteral("9"));
        b->setMinimumWidth(32);
        if (i >= 3) {
            b->setCheckable(true);
            grupoDecimais->addButton(b);
        }
        connect(b, &QToolButton::clicked, this, [this] { RedesenhaArredondamento(); });
        botoes->addWidget(b);
        btnArred[i] = b;
    }
    // Index 4 is the second decimal, so the screen starts by rounding to cents, like the default
    // of ParametrosAumento.
    btnArred[4]->setChecked(true);
    botoes->addStretch();
    la->addLayout(botoes);
    ckbZeroOuCinco = new QCheckBox(QStringLiteral("Arredondar o número selecionado para 0 ou 5"), caixaArred);
    ckbZeroOuCinco->setObjectName(QStringLiteral("ckbZeroOuCinco"));
    la->addWidget(ckbZeroOuCinco);
    raiz->addWidget(caixaArred);

    BtnSalvar = BotaoTela(this, "BtnSalvar", QStringLiteral("&Salvar"));
    BtnSalvar->setToolTip(QStringLiteral("Click aqui para confirmar o aumento de preços"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnSalvar, BtnSair}));

    connect(RgOpcao, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RgOpcaoClick(); }));
    connect(RadioGroup1, &TGrupoOpcoes::clicado, this, [this] { RadioGroup1Click(); });
    auto* ajuda = new QShortcut(QKeySequence(Qt::Key_F1), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    connect(ajuda, &QShortcut::activated, this, zv::guardado(this, [] { TFrmMdCadastro::ajudas().executa(48); }));
    // Keeps the code in step with the name. Clearing CbxGrupo sends -1, which leaves the code list
    // without a choice too.
    connect(CbxGrupo, &QComboBox::currentIndexChanged, this, [this](int i) { CbxCdGrupo->setCurrentIndex(i); });
    connect(ckbZeroOuCinco, &QCheckBox::clicked, this, [this] { RedesenhaArredondamento(); });
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSalvarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

bool TFrmAumento::eventFilter(QObject* o, QEvent* e)
{
    // The event is only observed: it still goes on to the base class, so the field handles its
    // loss of focus as usual.
    if (o == EdtPorcentagem && e->type() == QEvent::FocusOut)
        EdtPorcentagemExit();
    return TTelaMdi::eventFilter(o, e);
}

// Empties both lists and both references first, so a value from the previous choice can't reach
// the next rise. All products and references then return early, without a query, and leave the
// lists empty.
void TFrmAumento::RgOpcaoClick()
{
    CbxGrupo->clear();
    CbxCdGrupo->clear();
    edtReferencia->clear();
    edtReferencia2->clear();
    const int i = RgOpcao->ItemIndex();
    const bool referencia = i == 3;
    for (QWidget* w : {static_cast<QWidget*>(lblReferencia), static_cast<QWidget*>(edtReferencia),
                       static_cast<QWidget*>(lblA), static_cast<QWidget*>(edtReferencia2)})
        w->setVisible(referencia);
    for (QWidget* w : {static_cast<QWidget*>(lblGrupo), static_cast<QWidget*>(CbxGrupo), static_cast<QWidget*>(CbxCdGrupo)})
        w->setVisible(!referencia);
    if (i == 0) {
        CbxGrupo->setEnabled(false);
        lblGrupo->setText(QStringLiteral("Grupo / Fabricante"));
        return;
    }
    if (referencia)
        return;
    // Only indexes 1, 2 and 4 get this far: 0 and 3 have returned above, so what is neither 1 nor
    // 2 is the family.
    const AlvoAumento alvo = i == 1 ? AlvoAumento::Grupo : i == 2 ? AlvoAumento::Fabricante : AlvoAumento::Familia;
    lblGrupo->setText(i == 1 ? QStringLiteral("Grupo") : i == 2 ? QStringLiteral("Fabricante") : QStringLiteral("Família"));
    CbxGrupo->setEnabled(true);
    // Name and code are added in pairs, so a row means the same entry in both lists. The first
    // item added to an empty combo becomes its current one, so both lists start on row 0.
    for (const OpcaoAumento& o : opcoesAumento(db(), alvo)) {
        CbxGrupo->addItem(o.nome);
        CbxCdGrupo->addItem(QString::number(o.codigo));
    }
}

// The retail or wholesale choice applies to sale prices only. Disabling the group keeps its index,
// so going back to sale restores the earlier choice.
void TFrmAumento::RadioGroup1Click() { Rg->setEnabled(RadioGroup1->ItemIndex() == 0); }

// Buttons 3 to 6 are decimals 1 to 4, hence i - 2: button 5 down gives 3. With none down the
// answer is 2.
int TFrmAumento::casasArredondamento() const
{
    for (int i = 3; i < 7; ++i)
        if (btnArred[i]->isChecked())
            return i - 2;
    return 2;
}

// Draws the digits kept as 9 and those rounded away as 0. With button 4 down the row reads 9 9 9,
// 9 9 0 0, and with the 0-or-5 box ticked the fifth button shows 0-5 instead.
void TFrmAumento::RedesenhaArredondamento()
{
    const int baixo = casasArredondamento() + 2; // index of the button that is down
    for (int i = 0; i < 7; ++i) {
        QString t = i < baixo ? QStringLiteral("9")
                    : i == baixo ? (ckbZeroOuCinco->isChecked() ? QStringLiteral("0-5") : QStringLiteral("9"))
                                 : QStringLiteral("0");
        // The comma belongs to the last whole digit and has to be added again, since the text is
        // rebuilt on every redraw.
        if (i == 2)
            t += QLatin1Char(',');
        btnArred[i]->setText(t);
    }
}

// Reads the number and writes it back, so the field shows the value as the program understood it.
void TFrmAumento::EdtPorcentagemExit()
{
    mostraNumero(EdtPorcentagem, numeroDoCampo(EdtPorcentagem));
}

// The percentage is read before the question, so the user is not asked to confirm a number that
// can't be read. The other fields are gathered only after a yes, and verificaAumento judges them
// then.
void TFrmAumento::BtnSalvarClick()
{
    double percentual = 0;
    try {
        percentual = numeroDoCampo(EdtPorcentagem);
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(zv::mensagemDe(e));
        EdtPorcentagem->setFocus();
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Tem certeza que deseja alterar os preços dos produtos, segundo a configuração?"),
                                  QStringLiteral("Confirmação")))
        return;

    ParametrosAumento p;
    const int opcao = RgOpcao->ItemIndex();
    p.alvo = static_cast<AlvoAumento>(opcao);
    // With the lists empty the text is blank and the code becomes 0, which verificaAumento refuses
    // for a group, manufacturer or family and ignores for the other two choices.
    p.codigo = CbxCdGrupo->currentText().toInt();
    p.nomeSelecao = CbxGrupo->currentText();
    // Copies the first reference into the blank field, so the user sees the range that is used.
    // The test ignores spaces, as condicao does.
    if (opcao == 3 && edtReferencia2->text().trimmed().isEmpty())
        edtReferencia2->setText(edtReferencia->text());
    p.referenciaInicial = edtReferencia->text();
    p.referenciaFinal = edtReferencia2->text();
    p.compra = RadioGroup1->ItemIndex() == 1;
    // An index of -1, with no item chosen, is raised to 0 and so means Ambos.
    p.tipo = static_cast<TipoPrecoAumento>(std::max(0, Rg->ItemIndex()));
    p.percentual = percentual;
    p.textoPercentual = EdtPorcentagem->text();
    p.casas = casasArredondamento();
    p.zeroOuCinco = ckbZeroOuCinco->isChecked();
    p.remarcacao = TNEGLoja::getInformarRemarcacaoConfiguracao();
    p.cdUsuario = EstadoLogin().codigoUsuario();
    p.data = zv::db::Relogio::dataExecucao();

    int alterados = 0;
    try {
        // aplicaAumento makes the same check, but doing it here refuses a wrong field before the
        // wait window opens.
        verificaAumento(p);
        TformAguarde::abre();
        alterados = aplicaAumento(db(), p);
        TformAguarde::fecha();
    } catch (const std::exception& e) {
        // Closed before the messages, so the wait window is not left up behind them. A refusal by
        // verificaAumento also lands here, so fecha can run without a preceding abre.
        TformAguarde::fecha();
        zv::mensagens().erro(zv::mensagemDe(e));
        // After a lost connection only the first message is shown; other failures also get the
        // general one.
        if (!zv::db::perdeuAConexao(e))
            zv::mensagens().erro(QStringLiteral("Não foi possível alterar os preços!"));
        EdtPorcentagem->setFocus();
        return;
    }
    // No product matched, so nothing was written: no success message appears and the percentage
    // stays for another try.
    if (alterados == 0)
        return;
    zv::mensagens().informa(QStringLiteral("Alteração de preços Ok!"));
    // Back to zero, so that pressing Salvar again does not apply the same percentage a second
    // time.
    EdtPorcentagem->setText(QStringLiteral("0,00"));
    EdtPorcentagem->setFocus();
}

} // namespace zv::precos

#include "moc_FrmAumento.cpp"
