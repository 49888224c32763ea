/*
 * Shows a customer's open installments as a tickable list, keeps the total of the ticked ones and
 * previews a letter listing them. Choosing a customer stores his code in the hidden EdtcdCliente
 * and loads his lines; typing another text over the name clears code, lines and total again. The
 * list and m_linhas are two views of the same rows and must change together: row 0 of the list is
 * the mark-all entry, so row i belongs to m_linhas[i - 1]. Both the total and the printing rely on
 * that shift.
 */
#include "reports/finance/cobranca/FrmExtratoParcelas.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/shell/CamposSenha.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "reports/finance/cobranca/RelExtratoParcela.h"
#include "platform/text/CpfCnpj.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QFont>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

using namespace zv::relfinanceiro;

namespace {

// Caption of row 0, the entry that ticks or unticks the others. The code recognises it by its
// position and not by this text.
const QString MarcaTodos = QStringLiteral("   << Marca/Desm. Todos >>");

QLabel* rotuloExtrato(QWidget* pai, const char* nome, const QString& texto = {})
{
    auto* l = new QLabel(texto, pai);
    l->setObjectName(QString::fromLatin1(nome));
    return l;
}

QComboBox* listaPessoas(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setEditable(true);
    c->setInsertPolicy(QComboBox::NoInsert);
    c->setMinimumWidth(320);
    // The completer exists only once the box is editable, so setEditable has to come before these
    // two calls. The popup offers the matching names without writing one into the box, and typed
    // lower case also finds names in capitals.
    c->completer()->setCompletionMode(QCompleter::PopupCompletion);
    c->completer()->setCaseSensitivity(Qt::CaseInsensitive);
    return c;
}

// Fills the box with names that carry their codes, then leaves it with nothing chosen. The signals
// are blocked, so for CbxNome neither slot runs: code and list of a former customer are not
// cleared by this refill.
void preenchePessoas(QComboBox* c, const QList<std::pair<QString, int>>& pessoas)
{
    const QSignalBlocker b(c);
    c->clear();
    for (const auto& [nome, codigo] : pessoas)
        c->addItem(nome, codigo);
    c->setCurrentIndex(-1);
    c->setEditText(QString());
}

} // namespace

// Lays out the form like the letter it prints, with the company on top, then the customer, the
// lines and the signer. The signals are connected at the end, after the initial values are set;
// data and dates come in FormCreate.
TFrmExtrato::TFrmExtrato(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmExtrato"));
    setWindowTitle(QStringLiteral("Extrato Financeiro de Duplicatas"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QGridLayout;
    LblEmpresa = rotuloExtrato(this, "LblEmpresa");
    QFont grande = LblEmpresa->font();
    grande.setBold(true);
    grande.setPointSizeF(grande.pointSizeF() + 2);
    LblEmpresa->setFont(grande);
    LblCgc = rotuloExtrato(this, "LblCgc");
    LblEndereco = rotuloExtrato(this, "LblEndereco");
    LblCidade = rotuloExtrato(this, "LblCidade");
    LbData = rotuloExtrato(this, "LbData");
    topo->addWidget(LblEmpresa, 0, 0);
    topo->addWidget(LblCgc, 1, 0);
    topo->addWidget(LblEndereco, 2, 0);
    auto* lugar = new QHBoxLayout;
    lugar->addWidget(LblCidade);
    lugar->addWidget(LbData);
    topo->addLayout(lugar, 0, 1, Qt::AlignRight);
    raiz->addLayout(topo);

    auto* cliente = new QHBoxLayout;
    CbxNome = listaPessoas(this, "CbxNome");
    LblRecebi = RotuloCampo(this, "LblRecebi", QStringLiteral("Estamos enviando ao Sr. (a)"), CbxNome);
    // This hidden box holds the code of the chosen customer and is the form's memory of the
    // choice: empty means nobody is chosen, and recarrega then does nothing.
    EdtcdCliente = new QLineEdit(this);
    EdtcdCliente->setObjectName(QStringLiteral("EdtcdCliente"));
    EdtcdCliente->hide();
    cliente->addWidget(LblRecebi);
    cliente->addWidget(CbxNome, 1);
    raiz->addLayout(cliente);
    LblDiscriminada = rotuloExtrato(this, "LblDiscriminada", QStringLiteral("a (s) duplicata (s) abaixo discriminada (s) referênte (s) aos seguintes (s) "));
    LblClareza = rotuloExtrato(this, "LblClareza", QStringLiteral("documentos (s):"));
    auto* texto = new QHBoxLayout;
    texto->addWidget(LblDiscriminada);
    texto->addWidget(LblClareza);
    texto->addStretch();
    raiz->addLayout(texto);

    auto* filtros = new QHBoxLayout;
    dtInicial = CampoDataTela(this, "dtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    filtros->addWidget(RotuloCampo(this, "lblPeriodo", QStringLiteral("Periodo de :"), dtInicial));
    filtros->addWidget(dtInicial);
    filtros->addWidget(RotuloTela(QStringLiteral("a"), this));
    filtros->addWidget(dtFinal);
    auto* gb = new QGroupBox(QStringLiteral("Ordenar por:"), this);
    gb->setObjectName(QStringLiteral("RGOrdena"));
    auto* gl = new QHBoxLayout(gb);
    RGOrdena = new QButtonGroup(gb);
    const QStringList ordens = {QStringLiteral("Vencimento"), QStringLiteral("Parcela")};
    for (int i = 0; i < ordens.size(); ++i) {
        auto* b = new QRadioButton(ordens[i], gb);
        b->setObjectName(QStringLiteral("RGOrdena%1").arg(i));
        // The id follows the order of the captions: 0 sorts by due date, 1 by installment.
        // CarregaParcelas tests for 1, so the captions can't be swapped without changing that
        // test.
        RGOrdena->addButton(b, i);
        gl->addWidget(b);
    }
    RGOrdena->button(0)->setChecked(true);
    filtros->addWidget(gb);
    filtros->addStretch();
    raiz->addLayout(filtros);

    CheckListBox1 = new QListWidget(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    // The lines are padded with spaces to fixed widths, so their columns stand under each other
    // only in a font with equal character widths.
    CheckListBox1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    CheckListBox1->setMinimumSize(720, 200);
    raiz->addWidget(CheckListBox1);

    auto* soma = new QHBoxLayout;
    EdtTotal = new QLineEdit(QStringLiteral("0,00"), this);
    EdtTotal->setObjectName(QStringLiteral("EdtTotal"));
    EdtTotal->setReadOnly(true);
    EdtTotal->setAlignment(Qt::AlignRight);
    EdtTotal->setMaximumWidth(160);
    soma->addStretch();
    soma->addWidget(RotuloCampo(this, "lblTotal", QStringLiteral("Total dos Lançamentos Selecionados"), EdtTotal));
    soma->addWidget(EdtTotal);
    raiz->addLayout(soma);

    auto* assina = new QHBoxLayout;
    CbxAssinante = listaPessoas(this, "CbxAssinante");
    CbxAssinante->setValidator(new ValidadorMaiusculas(CbxAssinante));
    assina->addWidget(RotuloCampo(this, "lblAtenciosamente", QStringLiteral("Atenciosamente,"), CbxAssinante));
    assina->addWidget(CbxAssinante, 1);
    raiz->addLayout(assina);
    LblDoc = rotuloExtrato(this, "LblDoc", QStringLiteral("*** Documento sem valor fiscal ***"));
    LblDoc->setAlignment(Qt::AlignCenter);
    raiz->addWidget(LblDoc);
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnMdSair}));

    // Both slots test whether the text is that of the selected entry and act on opposite answers:
    // CbxNomeChange loads the customer when it is, CbxNomeEdit clears the form when it is not. A
    // signal that reaches the slot not meant for it therefore changes nothing.
    connect(CbxNome, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CbxNomeChange(); }));
    connect(CbxNome, &QComboBox::editTextChanged, this, zv::guardado(this, [this] { CbxNomeEdit(); }));
    // A name typed over the chosen customer undoes the choice at the first key, so his lines go
    // whatever is typed; leaving the box with a whole name of the list chooses that customer.
    desfazEscolhaAoDigitar(CbxNome, [this] { CbxNomeEdit(); });
    connect(RGOrdena, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { recarrega(); }));
    connect(dtInicial, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { recarrega(); }));
    connect(dtFinal, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { recarrega(); }));
    connect(CheckListBox1, &QListWidget::itemChanged, this, zv::guardado(this, [this](QListWidgetItem* i) { CheckListBox1ClickCheck(i); }));
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmExtrato::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    {
        // The window starts at today and reaches 30 days ahead, so the form opens on installments
        // about to fall due. With the signals blocked, setting the two dates does not call
        // recarrega twice.
        const QSignalBlocker b1(dtInicial), b2(dtFinal);
        dtInicial->setDate(hoje);
        dtFinal->setDate(hoje.addDays(30));
    }
    preenchePessoas(CbxNome, clientesExtrato(db()));
    CarregaAssinantes();
    // The heading comes from the store's configuration and is put into the labels, from which
    // BtnMdImprimirClick later copies it. What is printed is therefore what the form has shown
    // since it was opened.
    const auto c = ConfiguracaoLoja().atual(db());
    LblEmpresa->setText(c->texto(QStringLiteral("nmEmpresa")));
    LblCgc->setText(QStringLiteral("CNPJ: ") + zv::documento::formataCpfCnpj(c->texto(QStringLiteral("dsCgc")))
                    + QStringLiteral(" I.E.: ") + c->texto(QStringLiteral("dsInscricao")));
    LblEndereco->setText(c->texto(QStringLiteral("dsEndereco")));
    LblCidade->setText(c->texto(QStringLiteral("dsCidade")).toUpper() + QLatin1Char(','));
    LbData->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
}

// Reads the signers again and leaves none selected. CbxNomeEdit uses it as well, so a signer
// chosen for one customer is not carried over to the next.
void TFrmExtrato::CarregaAssinantes() { preenchePessoas(CbxAssinante, assinantesExtrato(db())); }

void TFrmExtrato::CbxNomeChange()
{
    // The customer is the entry picked, by its code: two customers of one name stay apart.
    const int i = CbxNome->currentIndex();
    // The index may still point at the last pick while the text has been changed, hence the
    // comparison. When they differ, or nothing is selected, nothing is loaded.
    if (i >= 0 && CbxNome->itemText(i) == CbxNome->currentText()) {
        EdtcdCliente->setText(CbxNome->itemData(i).toString());
        CarregaParcelas();
    }
}

void TFrmExtrato::CbxNomeEdit()
{
    // The chosen entry's own text leaves everything as it is; anything typed empties the list and
    // the signer (a name of the list is chosen on leaving the box, and lists that customer's lines).
    const int i = CbxNome->currentIndex();
    if (i >= 0 && CbxNome->itemText(i) == CbxNome->currentText())
        return;
    EdtcdCliente->clear();
    {
        const QSignalBlocker b(CheckListBox1);
        CheckListBox1->clear();
    }
    // The lines go together with the list rows; otherwise rows and lines would no longer match.
    // With both empty, somaMarcadas brings the total back to zero.
    m_linhas.clear();
    somaMarcadas();
    CarregaAssinantes();
}

// Applies a new date or sort order to the customer already listed. CarregaParcelas adds the
// mark-all row even when it finds no installment, so the count is above zero after any load, and
// widening the dates can bring lines into a list that had none. The ticks are lost, as the rows
// are built anew.
void TFrmExtrato::recarrega()
{
    if (!EdtcdCliente->text().isEmpty() && CheckListBox1->count() > 0)
        CarregaParcelas();
}

// Expects a code in EdtcdCliente; both callers make sure of it. The lines are read first and the
// rows then added in the same order, which keeps row i and m_linhas[i - 1] paired.
void TFrmExtrato::CarregaParcelas()
{
    const bool porParcela = RGOrdena->checkedId() == 1;
    m_linhas = parcelasExtrato(db(), EdtcdCliente->text().toInt(), dtInicial->date(), dtFinal->date(), porParcela);
    {
        // Setting a check state on an item in the list emits itemChanged. Blocked, it does not
        // start CheckListBox1ClickCheck for a list that is still being filled.
        const QSignalBlocker b(CheckListBox1);
        CheckListBox1->clear();
        auto* todos = new QListWidgetItem(MarcaTodos, CheckListBox1);
        todos->setFlags(todos->flags() | Qt::ItemIsUserCheckable);
        todos->setCheckState(Qt::Unchecked);
        for (const LinhaExtrato& l : m_linhas) {
            auto* item = new QListWidgetItem(textoLinhaExtrato(l), CheckListBox1);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    // Nothing is checked after a reload: the total starts again from zero.
    somaMarcadas();
}

// Runs when an item changes. A change of row 0 is copied to the other rows; a change of another
// row leaves row 0 as it is. Either way the total is then computed afresh rather than adjusted, so
// with balances of 10,00, 20,00 and 5,50, ticking row 0 gives 35,50, and unticking the second line
// then gives 15,50.
void TFrmExtrato::CheckListBox1ClickCheck(QListWidgetItem* item)
{
    if (m_marcando)
        return;
    if (item && CheckListBox1->row(item) == 0) {
        // The copying changes items too and would call this slot again for each row. The flag and
        // the blocker both prevent that, so the sum is made once, after the loop.
        m_marcando = true;
        const QSignalBlocker b(CheckListBox1);
        for (int i = 1; i < CheckListBox1->count(); ++i)
            CheckListBox1->item(i)->setCheckState(item->checkState());
        m_marcando = false;
    }
    somaMarcadas();
}

void TFrmExtrato::somaMarcadas()
{
    // The balances kept with the lines, each as the line shows it, never read back from the text.
    QList<LinhaExtrato> marcadas;
    // Starts at 1 to skip the mark-all row. The second bound keeps the index inside m_linhas
    // should the list hold more rows than there are lines.
    for (int i = 1; i < CheckListBox1->count() && i - 1 < m_linhas.size(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            marcadas.append(m_linhas[i - 1]);
    // The total is kept as a number in m_total, and the box merely shows it with two decimals.
    m_total = somaSaldos(marcadas);
    EdtTotal->setText(m_total.formata(2));
}

// Collects the ticked lines again, in the order of the list, so the letter follows the sort order
// chosen on screen. Ticking only the mark-all row of a customer without installments counts as
// nothing selected and gives the message.
void TFrmExtrato::BtnMdImprimirClick()
{
    QList<LinhaExtrato> marcadas;
    for (int i = 1; i < CheckListBox1->count() && i - 1 < m_linhas.size(); ++i)
        if (CheckListBox1->item(i)->checkState() == Qt::Checked)
            marcadas.append(m_linhas[i - 1]);
    if (marcadas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem parcelas a serem impressas!"));
        return;
    }
    zv::relfinanceiro::cobranca::TfrmRelExtratoParcela::Cabecalho c;
    c.empresa = LblEmpresa->text();
    c.cgc = LblCgc->text();
    c.endereco = LblEndereco->text();
    c.cidade = LblCidade->text();
    // The date is read again here, whereas LbData keeps the day the form was opened: a form left
    // open past midnight prints the new day.
    c.data = zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("dd/MM/yyyy"));
    // The signer is taken as the box shows it, whether picked or typed; it is not checked against
    // the list and may be empty.
    c.assinante = CbxAssinante->currentText();
    // The customer whose lines are listed, never a text typed over him.
    c.linha1 = QStringLiteral("Estamos enviando ao Sr. (a) ") + CbxNome->itemText(CbxNome->currentIndex()) + QLatin1Char(',');
    c.linha2 = QStringLiteral("  a (s) duplicata (s) abaixo discriminada (s) referênte (s) aos seguintes (s) documentos (s): ");
    zv::relfinanceiro::cobranca::TfrmRelExtratoParcela rel(c, marcadas);
    rel.Preview(this);
}

#include "moc_FrmExtratoParcelas.cpp"
