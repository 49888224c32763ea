/*
 * Keeps the commission rules by discount range and prints the commissions that result from them.
 * The base form drives the list, the data page and the buttons, and calls the overrides here to
 * build the query, fill the fields, save and delete. Typed values travel from the fields through
 * regraDaTela to the DAO, which searches for overlapping ranges before it writes. CarregaCampos
 * also stores m_copia, which a later alteration is compared with, so a rule has to be loaded
 * before it is changed. The print page gathers its choices into a filter, and the rows found for
 * it go to the report preview.
 */
#include "payables/percentuais/CdPercentuaisComissao.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "payables/percentuais/DAOPercentualComissao.h"
#include "payables/percentuais/LinhasPercentuaisComissao.h"
#include "payables/percentuais/RelPercentuaisComissao.h"
#include "people/parametros/CamposParametros.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Dados.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QKeyEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQueryModel>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>

#include <cmath>

using zv::pagar::TDAOPercentualComissao;
using zv::pagar::TRegraComissao;

namespace {

const QString TagComissoes = QStringLiteral("46");
// This entry closes the seller list and carries no code. cbxNome3Change recognises it by its text,
// so the list and that test must go on sharing this constant.
const QString Todos = QStringLiteral("(Todos)");

zv::Currency percentualDoCampo(const QLineEdit* campo) { return zv::Currency::paraQuatroCasas(numeroDoCampo(campo)); }

} // namespace

// Both pages are built before HabilitaCampos runs, because it works on fields that montaDados
// creates. The rule list and the sellers are read later, in FormCreate.
TfrmCdPercentuaisComissao::TfrmCdPercentuaisComissao(QWidget* parent)
    : TFrmMdCadastro(parent)
{
    setObjectName(QStringLiteral("frmCdPercentuaisComissao"));
    setWindowTitle(QStringLiteral("Cadastro de Percentuais de Comissão"));
    // The position of an entry is its filter number: the enumerators of the DAO are used as
    // indexes here and as the cases of preparaLista, so both must keep the same order.
    CmbConsulta->addItems({QStringLiteral("codigo"), QStringLiteral("Desconto inicial"), QStringLiteral("Desconto final"),
                           QStringLiteral("Comissão")});
    CmbConsulta->setCurrentIndex(TDAOPercentualComissao::FiltroComissao);
    defineCampoChave(QStringLiteral("codigo"));
    // The titles follow the column order of the SELECT in preparaLista; DBGrid1DrawColumnCell also
    // counts on columns 1 to 3 being the percentages.
    defineTitulos({QStringLiteral("Código"), QStringLiteral("Desconto Inicial"), QStringLiteral("Desconto Final"),
                   QStringLiteral("Comissão")});
    montaDados();
    montaImpressao();
    HabilitaCampos(false);
}

void TfrmCdPercentuaisComissao::montaDados()
{
    QWidget* d = TBSheetMdCadastroDados;
    const auto campo = [d](const char* nome) {
        auto* e = new QLineEdit(d);
        e->setObjectName(QString::fromLatin1(nome));
        e->setMaximumWidth(110);
        return e;
    };
    edtCodigo = campo("edtCodigo");
    // The code comes from the database when the rule is inserted, so the field takes the focus by
    // mouse click and is skipped by Tab.
    fixaCampo(edtCodigo, Qt::ClickFocus);
    edtDescontoMinimo = campo("edtDescontoMinimo");
    edtDescontoMaximo = campo("edtDescontoMaximo");
    edtComissao = campo("edtComissao");
    const std::pair<QLineEdit*, const char*> colunas[] = {
        {edtDescontoMinimo, "descontoInicial"}, {edtDescontoMaximo, "descontoFinal"}, {edtComissao, "comissao"}};
    for (const auto& [e, coluna] : colunas) {
        // Percentages of 0 to 100 with two decimals: "100,00" at most.
        ligaNumeroAColuna(e, TipoNumero::Taxa, QStringLiteral("PercentualComissao"), QString::fromLatin1(coluna), 2, 6);
        e->setText(QStringLiteral("0,00"));
        e->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        MarcaObrigatorio(e);
        zv::cadastros::aoSair(e, [this, e] { valorExit(e); });
    }
    auto* g = new QGridLayout(d);
    g->addWidget(RotuloCampo(d, "lblCodigo", QStringLiteral("Código"), edtCodigo), 0, 0);
    g->addWidget(edtCodigo, 0, 1);
    g->addWidget(RotuloCampo(d, "lblDescontoMinimo", QStringLiteral("Desconto mínimo"), edtDescontoMinimo), 1, 0);
    g->addWidget(edtDescontoMinimo, 1, 1);
    g->addWidget(RotuloCampo(d, "lblDescontoMaximo", QStringLiteral("Desconto máximo"), edtDescontoMaximo), 2, 0);
    g->addWidget(edtDescontoMaximo, 2, 1);
    g->addWidget(RotuloCampo(d, "lblComissao", QStringLiteral("Comissão ( % )"), edtComissao), 3, 0);
    g->addWidget(edtComissao, 3, 1);
    // The empty row and column after the fields take the spare space, which keeps the fields
    // together at the top left.
    g->setRowStretch(4, 1);
    g->setColumnStretch(2, 1);
    MarcaRotulosObrigatorios(d);
    setTabOrder(edtDescontoMinimo, edtDescontoMaximo);
    setTabOrder(edtDescontoMaximo, edtComissao);
    // Enter on New presses it; Enter in the first field goes on to the next one.
    BtnMdNovo->installEventFilter(this);
}

void TfrmCdPercentuaisComissao::montaImpressao()
{
    QWidget* r = TBSheetMdCdRelatorio;
    cbxNome3 = new QComboBox(r);
    cbxNome3->setObjectName(QStringLiteral("cbxNome3"));
    cbxNome3->setMinimumWidth(280);
    cbxCod3 = new QComboBox(r);
    cbxCod3->setObjectName(QStringLiteral("cbxCod3"));
    // The user never picks here: cbxNome3Change selects the entry that goes with the seller's
    // name, and imprimeComissoes reads the seller's code from it.
    cbxCod3->setEnabled(false);
    cbxCod3->setMinimumWidth(80);
    dtInicial = CampoDataTela(r, "dtInicial");
    dtFinal = CampoDataTela(r, "dtFinal");
    clbFormaPagamento = new QListWidget(r);
    clbFormaPagamento->setObjectName(QStringLiteral("clbFormaPagamento"));
    // Two columns: the entries flow top to bottom and wrap into the second.
    clbFormaPagamento->setFlow(QListView::TopToBottom);
    clbFormaPagamento->setWrapping(true);
    clbFormaPagamento->setResizeMode(QListView::Adjust);
    // The entries carry no data of their own. imprimeComissoes finds the payment form of a ticked
    // entry by its position, so the list must keep the order of formasPagamentoComissao and must
    // not be sorted.
    for (const auto& f : zv::pagar::formasPagamentoComissao()) {
        auto* item = new QListWidgetItem(f.nome, clbFormaPagamento);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
    const int linha = std::max(20, clbFormaPagamento->fontMetrics().height() + 6);
    clbFormaPagamento->setGridSize(QSize(180, linha));
    clbFormaPagamento->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    clbFormaPagamento->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    const int moldura = 2 * clbFormaPagamento->frameWidth() + 4;
    // Two columns of 180 by five rows leave room for ten entries. With a row height of 20 and a
    // frame of 1, moldura is 6 and the list measures 366 by 106. The scroll bars are off, so an
    // eleventh entry would not be visible and needs a larger size here.
    clbFormaPagamento->setFixedSize(2 * 180 + moldura, 5 * linha + moldura);
    btnMarcarTodos = BotaoTela(r, "btnMarcarTodos", QStringLiteral("Marcar/desmarcar todos"));
    // The position of the chosen option is cast straight to FiltroPercentuaisComissao::Ordem, so
    // the options must stay in the order of that enumeration.
    rgOrdenarPor = new TGrupoOpcoes(QStringLiteral("rgOrdenarPor"), QStringLiteral("Ordernar por"),
                                    {QStringLiteral("Lançamento"), QStringLiteral("Cliente"), QStringLiteral("Emissão")}, r);
    rgOrdenarPor->setItemIndex(0);
    chkComissaoFixa = new QCheckBox(QStringLiteral("Usar comissão fixa"), r);
    chkComissaoFixa->setObjectName(QStringLiteral("chkComissaoFixa"));
    edtComissaoFixa = new QLineEdit(QStringLiteral("0,00"), r);
    edtComissaoFixa->setObjectName(QStringLiteral("edtComissaoFixa"));
    // The commission every sale is paid at, in place of the registered ones.
    ligaNumeroAColuna(edtComissaoFixa, TipoNumero::Taxa, QStringLiteral("PercentualComissao"), QStringLiteral("comissao"), 2, 6);
    edtComissaoFixa->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Matches the box, which starts unticked; from then on chkComissaoFixaClick keeps the two in
    // step.
    edtComissaoFixa->setEnabled(false);
    pintaSomenteLeitura(edtComissaoFixa, true);
    zv::cadastros::aoSair(edtComissaoFixa, [this] { valorExit(edtComissaoFixa); });

    auto* g = new QGridLayout(r);
    g->addWidget(RotuloCampo(r, "lblVendedor", QStringLiteral("Vendedor"), cbxNome3), 0, 0);
    g->addWidget(RotuloCampo(r, "lblCodigoVendedor", QStringLiteral("Código"), cbxCod3), 0, 1);
    g->addWidget(cbxNome3, 1, 0);
    g->addWidget(cbxCod3, 1, 1);
    g->addWidget(RotuloCampo(r, "lblPeriodo", QStringLiteral("Período de emissão das vendas:"), dtInicial), 2, 0, 1, 2);
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(dtInicial);
    periodo->addWidget(RotuloCampo(r, "lblA", QStringLiteral("a"), dtFinal));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    g->addLayout(periodo, 3, 0, 1, 2);
    auto* formas = new QGroupBox(QStringLiteral("Forma de pagamento"), r);
    formas->setObjectName(QStringLiteral("gbFormaPagamento"));
    clbFormaPagamento->setParent(formas);
    btnMarcarTodos->setParent(formas);
    auto* lf = new QVBoxLayout(formas);
    lf->addWidget(clbFormaPagamento);
    lf->addWidget(btnMarcarTodos, 0, Qt::AlignLeft);
    g->addWidget(formas, 4, 0, 1, 2);
    g->addWidget(rgOrdenarPor, 5, 0, 1, 2);
    auto* fixa = new QHBoxLayout;
    fixa->addWidget(chkComissaoFixa);
    fixa->addWidget(edtComissaoFixa);
    fixa->addStretch();
    g->addLayout(fixa, 6, 0, 1, 2);
    g->setRowStretch(7, 1);
    g->setColumnStretch(2, 1);

    const auto guardado = [this](auto f) { return zv::guardado(this, f); };
    // The clicked signal comes from the user's action and not from setChecked, so code that ticks
    // the box must call chkComissaoFixaClick itself.
    connect(chkComissaoFixa, &QCheckBox::clicked, this, guardado([this] { chkComissaoFixaClick(); }));
    connect(btnMarcarTodos, &QPushButton::clicked, this, guardado([this] { marcaDesmarcaTodos(); }));
    // Unlike clicked, this signal is also emitted when code changes the index, which is why
    // preencheVendedores blocks it while it rebuilds the lists.
    connect(cbxNome3, &QComboBox::currentIndexChanged, this, guardado([this] { cbxNome3Change(); }));
}

void TfrmCdPercentuaisComissao::FormCreate()
{
    TFrmMdCadastro::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The period starts as the whole current month by the clock reading: on 15 February of a leap
    // year it runs from the 1st to the 29th.
    dtInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    dtFinal->setDate(QDate(hoje.year(), hoje.month(), hoje.daysInMonth()));
    atualizaListaComissao();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
    preencheVendedores();
    // The same fill is handed over as the refresh of the seller list, so it has to stand being run
    // again with a seller already chosen.
    registraListaAuxiliar(cbxNome3, [this] { preencheVendedores(); });
    // Shown: the focus on the filter text.
    QTimer::singleShot(0, edtConsulta, [this] { edtConsulta->setFocus(); });
}

// Rebuilds both combo boxes in step: entry n of cbxNome3 and entry n of cbxCod3 belong to the same
// seller. The entry for all sellers is added to the names alone and comes last, so with three
// sellers there are four names and three codes, and index 3 has no code.
void TfrmCdPercentuaisComissao::preencheVendedores()
{
    // The seller is kept by code: of two of one name, the one chosen stays.
    const QString escolhido = cbxNome3->currentText();
    // The code is invalid when nothing is chosen yet and also for the entry for all sellers, which
    // was added without data.
    const QVariant codigo = cbxNome3->currentIndex() >= 0 ? cbxNome3->currentData() : QVariant();
    // Without the blockers, clearing and refilling would run cbxNome3Change while the two lists
    // differ in length. The price is that the handler must be called by hand at the end.
    const QSignalBlocker s1(cbxNome3);
    const QSignalBlocker s2(cbxCod3);
    cbxNome3->clear();
    cbxCod3->clear();
    for (const auto& v : zv::pagar::vendedoresComissao(db())) {
        cbxNome3->addItem(v.nome, v.codigo);
        cbxCod3->addItem(QString::number(v.codigo));
    }
    cbxNome3->addItem(Todos);
    // The choice is restored by code, then by name, and failing both by the last entry. The entry
    // for all sellers has no code and is found again by its text; on the first fill both searches
    // are skipped and the last entry is taken.
    int i = codigo.isValid() ? cbxNome3->findData(codigo) : -1;
    if (i < 0 && !escolhido.isEmpty())
        i = cbxNome3->findText(escolhido);
    cbxNome3->setCurrentIndex(i >= 0 ? i : cbxNome3->count() - 1);
    cbxNome3Change();
}

// --- The list ---

void TfrmCdPercentuaisComissao::atualizaListaComissao() { AtualizaConsulta(); }

void TfrmCdPercentuaisComissao::MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto)
{
    TDAOPercentualComissao::preparaLista(consulta, campoFiltro, texto);
}

void TfrmCdPercentuaisComissao::DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice)
{
    // The base goes first, so that the text and alignment set below are the ones that remain.
    TFrmMdCadastro::DBGrid1DrawColumnCell(opcao, indice);
    // The three percentages with two decimals, whatever type the engine answers.
    if (indice.column() >= 1 && indice.column() <= 3) {
        opcao.text = zv::Currency::deVariant(indice.data()).formata(2, false);
        opcao.displayAlignment = Qt::AlignRight | Qt::AlignVCenter;
    }
}

// --- Showing a rule ---

void TfrmCdPercentuaisComissao::mostraComissao() { CarregaCampos(); }

void TfrmCdPercentuaisComissao::CarregaCampos()
{
    // An empty list has no current row to read values from, so the fields are cleared instead.
    if (!temRegistroAtual()) {
        LimpaCampos();
        return;
    }
    edtCodigo->setText(QString::number(valorAtual(QStringLiteral("codigo")).toInt()));
    mostraNumero(edtDescontoMinimo, zv::Currency::deVariant(valorAtual(QStringLiteral("descontoInicial"))).paraDouble());
    mostraNumero(edtDescontoMaximo, zv::Currency::deVariant(valorAtual(QStringLiteral("descontoFinal"))).paraDouble());
    mostraNumero(edtComissao, zv::Currency::deVariant(valorAtual(QStringLiteral("comissao"))).paraDouble());
    zv::db::Colunas lido;
    // The empty rule serves only to supply the column names, so that the copy holds exactly the
    // columns that an alteration compares and writes.
    for (const QString& coluna : TDAOPercentualComissao::colunas({}).keys())
        lido.insert(coluna, valorAtual(coluna));
    // The second half is read back from the fields, so this must come after they are filled. It
    // records what the display did to the value: if 7,1234 is stored and the field shows 7,12, an
    // untouched field still equals what was shown and does not pass for a change by the user.
    m_copia = {lido, TDAOPercentualComissao::colunas(regraDaTela())};
}

TRegraComissao TfrmCdPercentuaisComissao::regraDaTela() const
{
    TRegraComissao regra;
    // A new rule has no code yet and gets -1, the same value procuraConflito takes when there is
    // no rule to ignore. An empty code field outside an inclusion gives 0.
    regra.codigo = Status == Novo ? -1 : edtCodigo->text().trimmed().toInt();
    regra.descontoInicial = percentualDoCampo(edtDescontoMinimo);
    regra.descontoFinal = percentualDoCampo(edtDescontoMaximo);
    regra.comissao = percentualDoCampo(edtComissao);
    return regra;
}

void TfrmCdPercentuaisComissao::LimpaCampos()
{
    // The base clears first; in the reverse order the zeros written below could be wiped again.
    TFrmMdCadastro::LimpaCampos();
    for (QLineEdit* e : {edtDescontoMinimo, edtDescontoMaximo, edtComissao})
        e->setText(QStringLiteral("0,00"));
}

void TfrmCdPercentuaisComissao::HabilitaCampos(bool habilita) { TFrmMdCadastro::HabilitaCampos(habilita); }

void TfrmCdPercentuaisComissao::DBGrid1DblClick()
{
    // A double click on an empty list has no rule to open.
    if (!temRegistroAtual())
        return;
    mostraComissao();
    PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroDados);
    HabilitaCampos(false);
    TrataBotoesPadrao(this, Padrao);
    Status = Padrao;
}

// Handles three cases: the print page, which sets its own buttons and skips the base; the data
// page during an edit, which leaves the fields alone; and the rest, where the data page is loaded
// again from the current row and locked.
void TfrmCdPercentuaisComissao::PgCtrolMdCadastroChange()
{
    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCdRelatorio) {
        // Only Imprimir (and Sair) while printing.
        TrataBotoesPadrao(this, Alterar);
        // These corrections must follow TrataBotoesPadrao, which sets the buttons as for an edit;
        // on this page there is nothing to save or cancel.
        BtnMdImprimir->setEnabled(true);
        BtnMdSalvar->setEnabled(false);
        BtnMdCancelar->setEnabled(false);
        return;
    }
    // Loading the row at this point would overwrite the typed values and also replace m_copia,
    // against which the change is to be compared.
    if (pagina == TBSheetMdCadastroDados && editando()) {
        // A rule being typed stays as it is.
        TFrmMdCadastro::PgCtrolMdCadastroChange();
        return;
    }
    TFrmMdCadastro::PgCtrolMdCadastroChange();
    if (pagina == TBSheetMdCadastroDados) {
        mostraComissao();
        HabilitaCampos(false);
        TrataBotoesPadrao(this, Padrao);
    }
}

// --- New, change, cancel ---

void TfrmCdPercentuaisComissao::BtnMdNovoClick()
{
    TFrmMdCadastro::BtnMdNovoClick();
    // The base decides whether an inclusion starts, and Status tells the outcome. When it did not
    // start, the fields must keep the rule they show.
    if (Status != Novo)
        return;
    // The code of the previous rule must not stay beside the new one; Salva fills in the number
    // the database gives.
    edtCodigo->clear();
    edtDescontoMinimo->setFocus();
    edtDescontoMinimo->selectAll();
}

void TfrmCdPercentuaisComissao::BtnMdAlterarClick()
{
    TFrmMdCadastro::BtnMdAlterarClick();
    // As with an inclusion, the focus moves only if the base really entered the edit.
    if (Status == Alterar) {
        edtDescontoMinimo->setFocus();
        edtDescontoMinimo->selectAll();
    }
}

void TfrmCdPercentuaisComissao::BtnMdCancelarClick()
{
    TFrmMdCadastro::BtnMdCancelarClick();
    // Reading the current row again discards what was typed and renews m_copia, so the next
    // alteration starts from the values shown.
    mostraComissao();
    HabilitaCampos(false);
}

void TfrmCdPercentuaisComissao::valorExit(QLineEdit* campo)
{
    // A field that cannot be edited only shows a value, so leaving it must neither rewrite it nor
    // raise a message.
    if (campo->isReadOnly() || !campo->isEnabled())
        return;
    const double v = numeroDoCampo(campo);
    // Both ends are valid. Typing 7,5 passes and is shown again with its two decimals; typing 150
    // leaves the text as it is, shows the message and brings the focus back.
    if (v >= 0 && v <= 100) {
        mostraNumero(campo, v);
        return;
    }
    zv::mensagens().informa(QStringLiteral("Valores válidos: 0 a 100."));
    // Back to the field once the focus change that left it is over.
    QTimer::singleShot(0, campo, [campo] {
        campo->setFocus();
        campo->selectAll();
    });
}

bool TfrmCdPercentuaisComissao::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == BtnMdNovo) {
        // While New has the focus, Enter presses it instead of moving on.
        auto& filtro = zv::FiltroTeclado::instancia();
        // A negative m_modoAnterior means that no mode is saved. Testing it keeps a second FocusIn
        // from saving SemEnter over the real mode, which would then never be restored.
        if (e->type() == QEvent::FocusIn && m_modoAnterior < 0) {
            m_modoAnterior = int(filtro.modo());
            filtro.defineModo(zv::FiltroTeclado::Modo::SemEnter);
        } else if (e->type() == QEvent::FocusOut && m_modoAnterior >= 0) {
            // Puts back the mode found on entry, whatever it was, and marks it as no longer saved
            // so that the next FocusIn can store it again.
            filtro.defineModo(zv::FiltroTeclado::Modo(m_modoAnterior));
            m_modoAnterior = -1;
        } else if (e->type() == QEvent::KeyPress && zv::ehEnter(static_cast<QKeyEvent*>(e)) && BtnMdNovo->isEnabled()) {
            zv::pressionaPorTecla(BtnMdNovo);
            // The key ends here; passed on, it could act a second time on the button or on the
            // focus. The focus events, in contrast, go on to the base.
            return true;
        }
    }
    return TFrmMdCadastro::eventFilter(alvo, e);
}

// --- Save and delete ---

QVariant TfrmCdPercentuaisComissao::Salva()
{
    // Every typed value is checked before the write: a field left without its exit (a click on
    // Salvar with the mouse) must not store a value outside 0 to 100.
    for (QLineEdit* e : {edtDescontoMinimo, edtDescontoMaximo, edtComissao}) {
        const double v = numeroDoCampo(e);
        if (v < 0 || v > 100) {
            zv::mensagens().informa(QStringLiteral("Valores válidos: 0 a 100."));
            e->setFocus();
            e->selectAll();
            // An empty value stands for nothing stored, here and on a conflict; a successful save
            // returns the code of the rule.
            return {};
        }
    }
    // Status is read by regraDaTela as well as by the next line, so both agree on whether this is
    // an inclusion.
    const TRegraComissao regra = regraDaTela();
    const bool inclusao = Status == Novo;
    // An inclusion needs only the rule. An alteration also hands over m_copia, so that the DAO can
    // tell the columns the user changed from those left as loaded.
    const TDAOPercentualComissao::Resultado r =
        inclusao ? TDAOPercentualComissao::inclui(db(), regra) : TDAOPercentualComissao::altera(db(), m_copia, regra);
    // The DAO reports an overlap as the code of the rule it met, with -1 for none. Nothing was
    // written in that case, and the typed values stay on the screen to be corrected.
    if (r.conflito != -1) {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                               QStringLiteral("Existe um conflito com a regra da comissão de código: ") + QString::number(r.conflito),
                               QStringLiteral("Atenção"));
        return {};
    }
    // For an inclusion this is the first time the code is known; for an alteration it is the same
    // one.
    edtCodigo->setText(QString::number(r.codigo));
    zv::SemEnterParaTab semEnter;
    zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração Ok!"));
    return r.codigo;
}

void TfrmCdPercentuaisComissao::MostraFalha(bool exclusao, const std::exception& erro)
{
    // The cause is not passed on to the user: the texts below are fixed and depend only on the
    // operation that failed.
    Q_UNUSED(erro);
    zv::SemEnterParaTab semEnter;
    if (exclusao) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível excluir a comissão, tente novamente ou entre em contato com a "
                                             "Quillon Informática"));
        return;
    }
    // The screen goes back to the stored rule.
    const bool inclusao = Status == Novo;
    // Cancelling can change Status, so the kind of write was noted beforehand to choose the
    // message afterwards.
    BtnMdCancelarClick();
    if (inclusao)
        zv::mensagens().avisa(QStringLiteral("Inclusão Cancelada!"));
    else
        zv::mensagens().informa(QStringLiteral("Não foi possivel alterar estes dados!"));
}

bool TfrmCdPercentuaisComissao::Exclui()
{
    // The current row of the list decides which rule goes; the code field is used only when there
    // is no current row. Empty text gives 0, which the next test turns away.
    const int codigo = temRegistroAtual() ? valorAtual(QStringLiteral("codigo")).toInt() : edtCodigo->text().trimmed().toInt();
    if (codigo <= 0)
        return false;
    {
        zv::SemEnterParaTab semEnter;
        // No is the preset answer, so a hasty Enter does not delete the rule.
        if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão desta comissão?"), zv::Mensagens::Botao::Nao))
            return false;
    }
    // False means that the DELETE found no row with this code. Exclui still returns true then,
    // because the rule is gone and the list has to reflect it.
    const bool existia = TDAOPercentualComissao::exclui(db(), codigo);
    {
        // A rule another station deleted meanwhile is said so; the list is read again either way.
        zv::SemEnterParaTab semEnter;
        if (existia)
            zv::mensagens().informa(QStringLiteral("Comissão excluída com sucesso!"));
        else
            zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(TDAOPercentualComissao::registro(codigo)));
    }
    // After the base lists again: the row now current, the focus on the first field.
    QTimer::singleShot(0, this, [this] {
        mostraComissao();
        // With another page in front the field is not visible, and the focus is left where it is.
        if (edtDescontoMinimo->isVisible())
            edtDescontoMinimo->setFocus();
    });
    return true;
}

// --- Print page ---

void TfrmCdPercentuaisComissao::chkComissaoFixaClick()
{
    // The enabled state and the read-only look follow the box together, so the field never looks
    // editable while it is disabled.
    const bool fixa = chkComissaoFixa->isChecked();
    edtComissaoFixa->setEnabled(fixa);
    pintaSomenteLeitura(edtComissaoFixa, !fixa);
    if (fixa) {
        edtComissaoFixa->setFocus();
        edtComissaoFixa->selectAll();
    } else {
        // Unticking drops the typed value, so ticking again starts from zero. The report does not
        // depend on this, as it reads the field only while the box is ticked.
        edtComissaoFixa->setText(QStringLiteral("0,00"));
    }
}

void TfrmCdPercentuaisComissao::marcaDesmarcaTodos()
{
    // One unticked entry is enough to make the button tick them all: with nine of ten ticked, the
    // first press ticks the tenth and the next press clears all ten.
    bool todasMarcadas = true;
    for (int i = 0; i < clbFormaPagamento->count(); ++i)
        todasMarcadas = todasMarcadas && clbFormaPagamento->item(i)->checkState() == Qt::Checked;
    for (int i = 0; i < clbFormaPagamento->count(); ++i)
        clbFormaPagamento->item(i)->setCheckState(todasMarcadas ? Qt::Unchecked : Qt::Checked);
}

void TfrmCdPercentuaisComissao::cbxNome3Change()
{
    // The entry for all sellers has no partner among the codes. Index -1 leaves the code box
    // blank, which imprimeComissoes reads as seller 0.
    if (cbxNome3->currentText() == Todos || cbxNome3->currentIndex() >= cbxCod3->count())
        cbxCod3->setCurrentIndex(-1);
    else
        cbxCod3->setCurrentIndex(cbxNome3->currentIndex());
}

void TfrmCdPercentuaisComissao::BtnMdImprimirClick()
{
    // Disabled while the report is prepared and shown, so that a second click cannot start another
    // one. Both ways out enable it again, and an exception is passed on afterwards.
    BtnMdImprimir->setEnabled(false);
    try {
        // The page is tested too, because the print choices count only while their page is in
        // front.
        if (VerificaPermissao(TagComissoes, QStringLiteral("V")) == QLatin1String("S")
            && PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio)
            imprimeComissoes();
    } catch (...) {
        BtnMdImprimir->setEnabled(true);
        throw;
    }
    BtnMdImprimir->setEnabled(true);
}

void TfrmCdPercentuaisComissao::imprimeComissoes()
{
    zv::pagar::FiltroPercentuaisComissao f;
    const auto& formas = zv::pagar::formasPagamentoComissao();
    // The position links the list to the payment forms; the double limit keeps the index inside
    // both.
    for (int i = 0; i < clbFormaPagamento->count() && i < formas.size(); ++i)
        if (clbFormaPagamento->item(i)->checkState() == Qt::Checked)
            f.formas << formas.at(i).dsExtenso;
    if (f.formas.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione a(s) forma(s) de pagamento."));
        return;
    }
    f.inicio = dtInicial->date();
    f.fim = dtFinal->date();
    // The blank box left by the entry for all sellers converts to 0, so 0 here means that no
    // single seller was chosen.
    f.cdVendedor = cbxCod3->currentText().trimmed().toInt();
    // With no option selected the index is negative, and the first order is taken.
    f.ordem = static_cast<zv::pagar::FiltroPercentuaisComissao::Ordem>(std::max(0, rgOrdenarPor->ItemIndex()));
    // Left unset, the field tells the query to use the registered rules; a ticked box with 0,00 is
    // therefore different from an unticked one.
    if (chkComissaoFixa->isChecked())
        f.comissaoFixa = numeroDoCampo(edtComissaoFixa);
    zv::rel::Dados linhas = zv::pagar::linhasPercentuaisComissao(db(), f);
    if (linhas.vazio()) {
        zv::mensagens().informa(QStringLiteral("A consulta não retornou nenhum resultado."));
        return;
    }
    // The rows are moved into the report, so linhas must not be used after this, and the test for
    // an empty result has to come before it.
    TfrmRelPercentuaisComissao rel(std::move(linhas), f.inicio, f.fim, zv::casas::preco(), this);
    rel.Preview();
}

#include "moc_CdPercentuaisComissao.cpp"
