/*
 * Collects the filters of the collection report, checks them, runs the query and sends its rows
 * either to a workbook or to one of two previewed reports. FormCreate loads the lists and default
 * dates after the constructor has built and connected the widgets. While the user works, the name
 * and region boxes write the code of the picked entry into the box beside them, and the state box
 * reloads the cities. Printing goes through filtro, which turns the boxes into a FiltroCobranca or
 * refuses with a message; the query is not opened in that case.
 */
#include "reports/finance/cobranca/FrmCobranca.h"

#include "frame/forms/MenuAjuda.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/cobranca/RelCobranca.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

QComboBox* caixaCobranca(QWidget* pai, const char* nome, bool editavel)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(editavel);
    // Pressing Enter on a typed text adds no entry to the list, so the entries stay those loaded
    // from the database, each with its own data.
    c->setInsertPolicy(QComboBox::NoInsert);
    return c;
}

QLineEdit* codigoCobranca(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(90);
    return e;
}

// Each entry shows the text and carries its code as item data, which acompanhaCodigo and filtro
// look up later. Signals are blocked during the refill, so the connected slots don't run and the
// code box beside the list is not updated; the caller has to clear it, as FormCreate does.
void preencheCodigos(QComboBox* c, const QList<std::pair<QString, int>>& itens)
{
    const QSignalBlocker b(c);
    c->clear();
    for (const auto& [texto, codigo] : itens)
        c->addItem(texto, codigo);
    // Qt selects the first entry added to an empty box, so the selection is undone here; otherwise
    // the form would open with a filter nobody chose.
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

// The code of the picked entry into its box; emptied when the box's text picks none.
void acompanhaCodigo(const QComboBox* c, QLineEdit* codigo)
{
    const int i = c->currentIndex();
    // An editable box can keep its index on the last pick while another text is typed over it, so
    // the index alone proves nothing. After picking "ANA" with code 7 and typing on to "ANAB", the
    // index may still point at ANA, but the texts differ and the code is emptied.
    codigo->setText(i >= 0 && c->itemText(i) == c->currentText() ? c->itemData(i).toString() : QString());
}

// A code box: empty is no filter, a whole number above zero the code; anything else is refused.
bool leCodigo(QLineEdit* e, int& codigo, const QString& campo)
{
    const QString t = e->text().trimmed();
    bool ok = true;
    // For an empty box ok keeps its initial true and the code is 0. "12a" makes toInt clear ok,
    // and "-3" converts but fails the sign test, so both are refused. A typed 0 passes and means
    // the same as an empty box.
    codigo = t.isEmpty() ? 0 : t.toInt(&ok);
    if (!ok || codigo < 0) {
        zv::mensagens().avisa(QStringLiteral("Código de %1 inválido!").arg(campo));
        e->setFocus();
        return false;
    }
    return true;
}

} // namespace

// Builds the widgets first and connects them last, so setting the initial state here triggers none
// of the slots. The lists and dates are left to FormCreate, which runs with the connections in
// place and therefore blocks signals where a refill would start a slot.
TFrmImpCobranca::TFrmImpCobranca(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmImpCobranca"));
    setWindowTitle(QStringLiteral("Relatório de Cobrança"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Relatório para Cobrança"), this, true));
    auto* gb = new QGroupBox(QStringLiteral("Imprimir"), this);
    gb->setObjectName(QStringLiteral("Rgtipo"));
    auto* gl = new QVBoxLayout(gb);
    Rgtipo = new QButtonGroup(gb);
    const QStringList opcoes = {QStringLiteral("Pegando vendedor efetivo da venda"),
                                QStringLiteral("Pegando o vendedor que está no cadastro do cliente"),
                                QStringLiteral("A Relação dos maiores devedores")};
    for (int i = 0; i < opcoes.size(); ++i) {
        auto* b = new QRadioButton(opcoes[i], gb);
        b->setObjectName(QStringLiteral("Rgtipo%1").arg(i));
        // The button's id is its position in opcoes, and filtro casts that id straight to
        // OpcaoCobranca. The order of the captions must therefore match the values of the enum;
        // inserting or moving a caption alone would print another report than the one chosen.
        Rgtipo->addButton(b, i);
        gl->addWidget(b);
    }
    Rgtipo->button(0)->setChecked(true);
    raiz->addWidget(gb);

    auto* g = new QGridLayout;
    CbxNome = caixaCobranca(this, "CbxNome", true);
    CbxNome->setMinimumWidth(300);
    EdtCdCobrador = codigoCobranca(this, "EdtCdCobrador");
    g->addWidget(RotuloCampo(this, "lblCobrador", QStringLiteral("Vendedor / Cobrador"), CbxNome), 0, 0);
    g->addWidget(CbxNome, 0, 1);
    g->addWidget(RotuloCampo(this, "lblCdCobrador", QStringLiteral("Código"), EdtCdCobrador), 0, 2);
    g->addWidget(EdtCdCobrador, 0, 3);
    CbxCidade = caixaCobranca(this, "CbxCidade", true);
    EdtCdregiao = codigoCobranca(this, "EdtCdregiao");
    g->addWidget(RotuloCampo(this, "lblRegiao", QStringLiteral("Região"), CbxCidade), 1, 0);
    g->addWidget(CbxCidade, 1, 1);
    g->addWidget(RotuloCampo(this, "lblCdRegiao", QStringLiteral("Código"), EdtCdregiao), 1, 2);
    g->addWidget(EdtCdregiao, 1, 3);
    CbxEstado = caixaCobranca(this, "CbxEstado", false);
    CbxEstado->setMaximumWidth(70);
    g->addWidget(RotuloCampo(this, "lblEstado", QStringLiteral("Estado"), CbxEstado), 2, 0);
    g->addWidget(CbxEstado, 2, 1, Qt::AlignLeft);
    CbxCity = caixaCobranca(this, "CbxCity", true);
    CbxCity->lineEdit()->setMaxLength(40);
    g->addWidget(RotuloCampo(this, "lblCity", QStringLiteral("Cidade"), CbxCity), 3, 0);
    g->addWidget(CbxCity, 3, 1);
    dtInicial = CampoDataTela(this, "dtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    auto* venc = new QHBoxLayout;
    venc->addWidget(dtInicial);
    venc->addWidget(RotuloTela(QStringLiteral("a"), this));
    venc->addWidget(dtFinal);
    venc->addStretch();
    g->addWidget(RotuloCampo(this, "lblVencimentos", QStringLiteral("Com vencimentos de"), dtInicial), 4, 0);
    g->addLayout(venc, 4, 1, 1, 3);
    CheckBox1 = new QCheckBox(QStringLiteral("Usar como filtro também a emissão"), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    g->addWidget(CheckBox1, 5, 1, 1, 3);
    DtEInicial = CampoDataTela(this, "DtEInicial");
    DtEFinal = CampoDataTela(this, "DtEFinal");
    LblEmissao = RotuloCampo(this, "LblEmissao", QStringLiteral("Com emissão entre"), DtEInicial);
    LblEmissaoA = RotuloTela(QStringLiteral("a"), this);
    LblEmissaoA->setObjectName(QStringLiteral("LblEmissaoA"));
    auto* emis = new QHBoxLayout;
    emis->addWidget(DtEInicial);
    emis->addWidget(LblEmissaoA);
    emis->addWidget(DtEFinal);
    emis->addStretch();
    g->addWidget(LblEmissao, 6, 0);
    g->addLayout(emis, 6, 1, 1, 3);
    CbxExcel = new QCheckBox(QStringLiteral("Exportar para Excel"), this);
    CbxExcel->setObjectName(QStringLiteral("CbxExcel"));
    g->addWidget(CbxExcel, 7, 1, 1, 3);
    raiz->addLayout(g);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));
    criaMenuAjuda(this, 97);

    // Picking an entry and typing a text are reported by different signals, so both lead to the
    // same slot. The link runs one way: a code typed directly into the code box does not move the
    // list, and filtro looks up the name for it when printing.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxNomeChange(); }));
    connect(CbxNome, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { CbxNomeChange(); }));
    connect(CbxCidade, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxCidadeChange(); }));
    connect(CbxCidade, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { CbxCidadeChange(); }));
    connect(CbxCity, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { CbxCidadeChange(); }));
    connect(CbxEstado, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxEstadoChange(); }));
    connect(CheckBox1, &QCheckBox::toggled, this, zv::guardado(this, [this] { CheckBox1Click(); }));
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing the window also deletes it, so a pointer to the form must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmImpCobranca::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The due-date window opens almost five years back and ends today, so long overdue
    // installments are listed without touching the dates. The issue dates both start at today and
    // count only when CheckBox1 is ticked.
    dtInicial->setDate(hoje.addDays(-1800));
    dtFinal->setDate(hoje);
    DtEInicial->setDate(hoje);
    DtEFinal->setDate(hoje);
    preencheCodigos(CbxCidade, regioes(db()));
    {
        // Filling the box selects its first state for a moment. Without the blocker that would run
        // CbxEstadoChange and query the cities of a state the user did not pick.
        const QSignalBlocker b(CbxEstado);
        CbxEstado->clear();
        CbxEstado->addItems(estados(db()));
        CbxEstado->setCurrentIndex(-1);
    }
    preencheCodigos(CbxNome, cobradores(db()));
    EdtCdCobrador->clear();
    EdtCdregiao->clear();
    // The box starts unticked and so has emitted no toggled signal; the direct call brings the
    // issue-date fields to their disabled state.
    CheckBox1Click();
}

void TFrmImpCobranca::CbxNomeChange() { acompanhaCodigo(CbxNome, EdtCdCobrador); }

void TFrmImpCobranca::CbxCidadeChange() { acompanhaCodigo(CbxCidade, EdtCdregiao); }

// Replaces the city list with that of the chosen state and drops a city typed or picked before,
// since it may belong to another state. With no state chosen the list stays empty, but a city can
// still be typed.
void TFrmImpCobranca::CbxEstadoChange()
{
    const QSignalBlocker b(CbxCity);
    CbxCity->clear();
    if (CbxEstado->currentIndex() >= 0)
        CbxCity->addItems(municipios(db(), CbxEstado->currentText()));
    CbxCity->setCurrentIndex(-1);
    CbxCity->setEditText(QString());
}

// Only enables or disables the issue-date fields; their values survive unticking. filtro copies
// the dates in both cases and passes the tick as usaEmissao.
void TFrmImpCobranca::CheckBox1Click()
{
    const bool usa = CheckBox1->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(DtEInicial), static_cast<QWidget*>(DtEFinal), static_cast<QWidget*>(LblEmissao),
                       static_cast<QWidget*>(LblEmissaoA)})
        w->setEnabled(usa);
}

// The fields are filled one after another, so f may be half filled when this returns false and the
// caller must not use it. Each refusal shows its own message and puts the focus on the box to
// correct.
bool TFrmImpCobranca::filtro(FiltroCobranca& f)
{
    // checkedId gives -1 when no button is checked; qMax turns that into 0, the first option, so
    // the cast never receives a negative number.
    f.opcao = static_cast<OpcaoCobranca>(qMax(0, Rgtipo->checkedId()));
    // The region is checked first, and a bad one ends the test there: the user sees one warning at
    // a time, even if both codes are wrong.
    if (!leCodigo(EdtCdregiao, f.cdRegiao, QStringLiteral("região")) || !leCodigo(EdtCdCobrador, f.cdCobrador, QStringLiteral("vendedor")))
        return false;
    f.regiao = CbxCidade->currentText();
    // The salesman reports filter by the region's code: a region typed that is no entry of the list
    // (so no code beside it) is refused rather than printed over every region's rows. The largest
    // debtors take the text itself, the first letters of the customers' city.
    if (f.opcao != OpcaoCobranca::MaioresDevedores && f.cdRegiao == 0 && !f.regiao.trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione uma região da lista!"));
        CbxCidade->setFocus();
        return false;
    }
    // The salesman printed is the one whose rows are listed (the entry of the code); a name typed
    // that is no entry of the list is refused rather than printed over every salesman's rows.
    if (f.cdCobrador > 0) {
        // The name comes from the code and not from the text box, because the code may have been
        // typed by hand. A code that no entry carries still filters the rows, but leaves the
        // printed name empty.
        const int i = CbxNome->findData(f.cdCobrador);
        f.cobrador = i >= 0 ? CbxNome->itemText(i) : QString();
    } else if (!CbxNome->currentText().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um vendedor da lista!"));
        CbxNome->setFocus();
        return false;
    }
    f.cidade = CbxCity->currentText().trimmed();
    // The state box is not editable, so with no entry selected its text is empty, and estado is
    // then empty too.
    f.estado = CbxEstado->currentText();
    f.vencimentoDe = dtInicial->date();
    f.vencimentoAte = dtFinal->date();
    f.usaEmissao = CheckBox1->isChecked();
    f.emissaoDe = DtEInicial->date();
    f.emissaoAte = DtEFinal->date();
    return true;
}

// Opens one query with the checked filters and hands it to a single output: the workbook when
// CbxExcel is ticked, else the report that fits the option. The export branch returns before the
// captions are built, as it describes the filters through linhaFiltroCobranca instead.
void TFrmImpCobranca::BtnMdImprimirClick()
{
    FiltroCobranca f;
    if (!filtro(f))
        return;
    const bool devedores = f.opcao == OpcaoCobranca::MaioresDevedores;
    zv::db::Consulta q(db());
    abreCobranca(q, f);
    if (CbxExcel->isChecked()) {
        TNEGLoja::criarFormAguarde();
        // The destructor of this local closes the wait window on every way out of the block,
        // including an exception thrown by the export; a plain call after the export would be
        // skipped then and leave the window open.
        struct Fecha {
            ~Fecha() { TNEGLoja::destruirFormAguarde(); }
        } fecha;
        TNEGLoja::ExportarQueryParaExcel(q, true, devedores ? QStringLiteral("Relatório de contas abertas") : QStringLiteral("Relatório de cobrança"),
                                         true, linhaFiltroCobranca(f));
        return;
    }
    const QString de = f.vencimentoDe.toString(QStringLiteral("dd/MM/yyyy"));
    const QString ate = f.vencimentoAte.toString(QStringLiteral("dd/MM/yyyy"));
    const bool temRegiao = !CbxCidade->currentText().isEmpty();
    if (devedores) {
        // Here the region box names the first letters of the customers' city.
        QString cobrador = QStringLiteral("Cobrador: ") + f.cobrador.toUpper();
        if (temRegiao)
            cobrador += QStringLiteral(" Cidade: ") + f.regiao.toUpper();
        // The report takes its rows from the open query, so the query has to be run first, and it
        // lives on the stack: it is destroyed as soon as Preview returns.
        TFrmRelDevedores rel(zv::rel::Dados::deConsulta(q), de, ate, cobrador, this);
        rel.Preview();
        return;
    }
    // The salesman reports get their captions as separate fields. The region is appended to the
    // salesman's caption, whereas the city has its own field, which is left unset here when no
    // city was given.
    TFrmRelCobranca::Legendas leg;
    leg.de = de;
    leg.ate = ate;
    leg.cobrador = QStringLiteral("Cobrador: ") + f.cobrador;
    if (temRegiao)
        leg.cobrador += QStringLiteral(" Região: ") + f.regiao;
    if (!f.cidade.isEmpty())
        leg.cidade = QStringLiteral("Cidade: ") + f.cidade;
    TFrmRelCobranca rel(zv::rel::Dados::deConsulta(q), leg, this);
    rel.Preview();
}

#include "moc_FrmCobranca.cpp"
