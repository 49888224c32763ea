/*
 * Runs the shared behaviour of an accounts screen with a list page, a data page and a report page:
 * button states, instalment grid, search fields and exit checks. The buttons switch the mode
 * through TrataBotoesPadrao, which sets ModoInclusao, and then set Status themselves; the exit
 * handlers read both to decide whether the grid may be rebuilt. Focus events arrive in
 * eventFilter, which calls the exit handler of the field. A rebuild goes through PreencheString,
 * which reads fields and grid as text, has montaParcelas work out the rows and writes them back.
 */
#include "receivables/contas/MdContas.h"

#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/MdCadastro.h"
#include "frame/forms/PecasTela.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/NavegacaoLista.h"
#include "platform/ui/Mensagens.h"

#include <QRegularExpression>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace zv::contas;

// The widgets destroyed after this body still move the focus: no signal of the application may
// reach a handler of a half-destroyed screen.
TFrmMdContas::~TFrmMdContas() { disconnect(qApp, nullptr, this, nullptr); }

TFrmMdContas::TFrmMdContas(QWidget* parent) : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmMdContas"));
    setWindowTitle(QStringLiteral("Form Modelo de Contas"));
    auto* raiz = new QHBoxLayout(this);
    PgControl = new QTabWidget(this);
    PgControl->setObjectName(QStringLiteral("PgControl"));
    raiz->addWidget(PgControl, 1);
    montaLista();
    montaDados();
    montaRelatorio();
    montaBotoes(raiz);
    // Connected after the pages and buttons are built: adding the first tab to a QTabWidget emits
    // currentChanged, and the handler touches buttons that would not exist yet.
    connect(PgControl, &QTabWidget::currentChanged, this, zv::guardado(this, [this] { PgControlChange(); }));
    // Leaving the grid (or the editor of one of its cells) for another control of the screen.
    zv::aoSairDaGrade(SgContas, [this] { zv::protege(this, [this] { SgContasExit(); }); });
    // The data fields open only for a new document or a change.
    habilitaDados(false);
    Help1 = new QAction(QStringLiteral("Ajuda..."), this);
    Help1->setObjectName(QStringLiteral("Help1"));
    Help1->setShortcut(QKeySequence(Qt::Key_F1));
    // F1 answers just while the focus is inside this screen, so several open screens do not
    // compete for the key.
    Help1->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Help1);
    // With this policy the grid shows its own actions as the context menu, so the one Help1 action
    // serves both the shortcut and the right click.
    DbgConsulta->setContextMenuPolicy(Qt::ActionsContextMenu);
    DbgConsulta->addAction(Help1);
    connect(Help1, &QAction::triggered, this, zv::guardado(this, [this] { Help1Click(); }));
}

void TFrmMdContas::Help1Click()
{
    TFrmMdCadastro::ajudas().executa(0);
}

QSize TFrmMdContas::sizeHint() const
{
    return {1100, 680};
}

void TFrmMdContas::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    // The search period starts wide, from 1460 days back to 365 days ahead, while the other pair
    // of dates starts as today alone.
    DtPesquisa1->setDate(hoje.addDays(-1460));
    DtPesquisa2->setDate(hoje.addDays(365));
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    PgControl->setCurrentWidget(TbsLista);
    // Called directly because setCurrentWidget emits nothing when the list page is already the
    // current one, and the buttons would keep their initial state.
    PgControlChange();
    CbxOrdem->setCurrentIndex(0);
}

// Sets the buttons, the grid's editing and ModoInclusao for a mode, but not Status: a caller must
// set that as well, or the exit handlers see two different modes.
void TFrmMdContas::TrataBotoesPadrao(QObject* /*Sender*/, Tstatus estado)
{
    const bool padrao = estado == Padrao;
    const bool edicao = estado == Novo || estado == Alterar;
    // Leaving the standard mode does not enable these again from here; PgControlChange does so
    // when the list page comes back.
    if (padrao)
        for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
            b->setEnabled(false);
    BtnMdImprimir->setEnabled(false);
    for (QPushButton* b : {BtnMdNovo, BtnMdAlterar, BtnMdExcluir, BtnMdBaixa})
        b->setEnabled(padrao);
    BtnMdSalvar->setEnabled(edicao);
    BtnMdCancelar->setEnabled(edicao);
    // Settling closes the grid to typing but leaves its colour and the commission box as the
    // previous mode had them.
    if (estado != Baixa) {
        // These triggers are also the sign by which eventFilter knows that the grid accepts keys,
        // so editing must be opened and closed through them.
        SgContas->setEditTriggers(edicao ? QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                                               QAbstractItemView::AnyKeyPressed
                                         : QAbstractItemView::NoEditTriggers);
        SgContas->setStyleSheet(edicao ? QStringLiteral("QTableWidget { background: white; }")
                                       : QStringLiteral("QTableWidget { background: #FFFFE1; }"));
        CbxComissao->setEnabled(edicao);
    } else {
        SgContas->setEditTriggers(QAbstractItemView::NoEditTriggers);
    }
    if (padrao)
        DtEmissao->setEnabled(false);
    // A change opens the date and the cost centre here, without habilitaDados, so the document
    // number and the amounts are not opened by this call.
    if (estado == Alterar) {
        DtEmissao->setEnabled(true);
        CbxCust->setEnabled(true);
        EdtCdCust->setEnabled(true);
    }
    // "T" stands for a new document alone; change, settlement and standard mode all give "F".
    // EdtValorExit and EdtAcrescimoDescontoExit rebuild the grid just on "T".
    ModoInclusao = estado == Novo ? QStringLiteral("T") : QStringLiteral("F");
}

void TFrmMdContas::habilitaDados(bool habilita)
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtLancamento, EdtQtdPac, EdtPrazo, CbxCredDev, EdtCdCredDeb, CbxCust,
                                                      EdtCdCust, DtEmissao})
        w->setEnabled(habilita);
    // The amounts become read-only instead of disabled, so they can still take the focus and be
    // copied. Their exit handlers test isReadOnly for that reason. The empty style sheet brings
    // back the normal background.
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto}) {
        e->setReadOnly(!habilita);
        e->setStyleSheet(habilita ? QString() : QStringLiteral("background: #FFFFE1"));
    }
}

void TFrmMdContas::BtnMdNovoClick()
{
    TrataBotoesPadrao(BtnMdNovo, Novo);
    Status = Novo;
    habilitaDados(true);
    LimpaCampos(TbsDados);
    // Set after LimpaCampos, so that clearing the page cannot undo today's date.
    DtEmissao->setDate(zv::db::Relogio::agoraEstacao().date());
    // StrongFocus puts quantity and term in the Tab order for a new document. The other modes use
    // ClickFocus, which Tab passes over, so the exit checks are not set off just by tabbing
    // through.
    EdtQtdPac->setFocusPolicy(Qt::StrongFocus);
    EdtPrazo->setFocusPolicy(Qt::StrongFocus);
}

void TFrmMdContas::BtnMdAlterarClick()
{
    TrataBotoesPadrao(BtnMdAlterar, Alterar);
    Status = Alterar;
    EdtAcrescimo->setReadOnly(true);
    EdtDesconto->setReadOnly(true);
    Button1->setEnabled(true);
    EdtQtdPac->setFocusPolicy(Qt::ClickFocus);
    EdtPrazo->setFocusPolicy(Qt::ClickFocus);
    // The count at the start of the change is what alteraQuantidade compares with and what it puts
    // back when a new count is refused. An unreadable field counts as 0.
    QtdParcelasAnterior = inteiroCampo(EdtQtdPac, 0);
    SgContas->clearSelection();
    // Runs the grid's exit treatment once at the start, so the change begins with normalised rows.
    // The message about shortened documents can therefore appear before the user has typed
    // anything.
    SgContasExit();
}

void TFrmMdContas::BtnMdCancelarClick()
{
    // Cancelling resets the mode and the access to the fields. The texts in the fields and the
    // grid are not touched here.
    TrataBotoesPadrao(BtnMdCancelar, Padrao);
    Status = Padrao;
    habilitaDados(false);
    Button1->setEnabled(false);
    EdtQtdPac->setFocusPolicy(Qt::ClickFocus);
    EdtPrazo->setFocusPolicy(Qt::ClickFocus);
}

void TFrmMdContas::BtnMdSalvarClick()
{
    // When the data page is not the current one, this call drops the mode to the standard one
    // before the rest runs.
    TbsDadosEnter();
    RetiraEspacosColunaGrid(SgContas, cDocumento, false);
}

void TFrmMdContas::BtnMdExcluirClick()
{
    TbsDadosEnter();
}

void TFrmMdContas::BtnMdBaixaClick()
{
    TrataBotoesPadrao(BtnMdBaixa, Baixa);
    Status = Baixa;
}

// Besides its own page, save and delete call this too. Away from the data page it returns both the
// buttons and Status to the standard mode, so a new document or change does not stay open behind
// another page.
void TFrmMdContas::TbsDadosEnter()
{
    BtnMdImprimir->setEnabled(false);
    if (PgControl->currentWidget() != TbsDados) {
        TrataBotoesPadrao(TbsDados, Padrao);
        Status = Padrao;
    }
}

void TFrmMdContas::PgControlChange()
{
    // A page change starts with the action buttons off, then gives navigation to the list page and
    // printing to the other pages. Status is not changed here.
    const bool lista = PgControl->currentWidget() == TbsLista;
    for (QPushButton* b : {BtnMdAlterar, BtnMdExcluir, BtnMdNovo, BtnMdSalvar, BtnMdBaixa, BtnMdCancelar})
        b->setEnabled(false);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(lista);
    BtnMdImprimir->setEnabled(!lista);
}

// The whole trimmed text must be a number: "12x" gives the default and not 12. Callers pick a
// default that falls into their own refusal, 0 for a quantity and -1 for a term, because a term of
// 0 days is accepted.
int TFrmMdContas::inteiroCampo(const QLineEdit* campo, int padrao) const
{
    bool ok = false;
    const int n = campo->text().trimmed().toInt(&ok);
    return ok ? n : padrao;
}

QList<QDate> TFrmMdContas::vencimentos(int quantidade)
{
    // An unreadable term counts as 0 days here. The exit handlers of the term correct the field
    // before they ask for a rebuild.
    return vencimentosPorPrazo(DtEmissao->date(), inteiroCampo(EdtPrazo, 0), quantidade);
}

// Rebuilds the instalment grid from the fields. The rows now in the grid go to montaParcelas
// together with the new figures, and the result replaces the grid's content.
void TFrmMdContas::PreencheString()
{
    // A plain "0" is corrected to one instalment without a word. Other unusable quantities, such
    // as an empty field or "-2", end in the exception below, before the grid is touched.
    if (EdtQtdPac->text().trimmed() == QLatin1String("0"))
        EdtQtdPac->setText(QStringLiteral("1"));
    bool ok = false;
    const int n = EdtQtdPac->text().trimmed().toInt(&ok);
    if (!ok || n < 1)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(EdtQtdPac->text()));
    DadosGrade d;
    d.quantidade = n;
    d.lancamento = EdtLancamento->text();
    d.valor = valorDoCampo(EdtValor);
    d.acrescimo = valorDoCampo(EdtAcrescimo);
    d.desconto = valorDoCampo(EdtDesconto);
    // Due dates are worked out just for a new document or a change. In the other modes
    // d.vencimentos stays empty, and montaParcelas is told so by this flag.
    d.geraDocumentos = Status == Novo || Status == Alterar;
    if (d.geraDocumentos)
        d.vencimentos = vencimentos(n);
    defineLinhasGrade(montaParcelas(d, linhasGrade()));
}

// Shows the refusal itself, so a caller should ask just when the quantity has really changed and
// need not add a message of its own.
bool TFrmMdContas::podeAlterarQtdParcelas()
{
    if (semAmortizacao(linhasGrade()))
        return true;
    zv::mensagens().informa(QStringLiteral("Não será possivel alterar a quantidade de parcelas porque pelo menos uma parcela "
                                           "tem um valor amortizado total ou parcial."));
    return false;
}

// Reads the grid as text. A row has kColunasParcela entries even where a cell has no item, so
// callers can index the columns without checking. Wholly blank rows are left out, so a grid with
// nothing but its blank row gives an empty list.
QList<LinhaParcela> TFrmMdContas::linhasGrade() const
{
    QList<LinhaParcela> r;
    for (int i = 0; i < SgContas->rowCount(); ++i) {
        LinhaParcela l;
        for (int c = 0; c < kColunasParcela; ++c) {
            const QTableWidgetItem* it = SgContas->item(i, c);
            l << (it ? it->text() : QString());
        }
        bool vazia = true;
        for (const QString& t : l)
            vazia = vazia && t.trimmed().isEmpty();
        if (!vazia)
            r << l;
    }
    return r;
}

void TFrmMdContas::defineLinhasGrade(const QList<LinhaParcela>& linhas)
{
    // One row stays even for an empty list, so the grid keeps a line to stand on. linhasGrade
    // drops that blank row again when reading.
    SgContas->setRowCount(qMax(1, int(linhas.size())));
    for (int i = 0; i < SgContas->rowCount(); ++i)
        for (int c = 0; c < kColunasParcela; ++c) {
            // Missing rows and short rows are filled with empty text, which also wipes what an
            // earlier, longer content left in the cell.
            const QString t = i < linhas.size() && c < linhas[i].size() ? linhas[i][c] : QString();
            auto* it = SgContas->item(i, c);
            // Existing items are reused and new ones are handed to the table, which owns and
            // deletes them.
            if (!it)
                SgContas->setItem(i, c, it = new QTableWidgetItem);
            it->setText(t);
            if (c == cValor || c == cAmortizado || c == cSaldo || c == cAcrescimo || c == cDesconto)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
}

void TFrmMdContas::EdtQtdPacExit()
{
    // Zero, negative and unreadable quantities all end here: the field gets 1 and the focus comes
    // back. The grid is not rebuilt until the field is left again.
    if (inteiroCampo(EdtQtdPac, 0) <= 0) {
        EdtQtdPac->setText(QStringLiteral("1"));
        EdtQtdPac->setFocus();
        return;
    }
    // TrataBotoesPadrao sets no values but these two, so the test passes in every mode once that
    // method has run.
    if (ModoInclusao == QLatin1String("T") || ModoInclusao == QLatin1String("F"))
        PreencheString();
}

void TFrmMdContas::EdtPrazoExit()
{
    // With -1 as the default, an empty or unreadable term is refused like a negative one, while a
    // typed 0 passes.
    if (inteiroCampo(EdtPrazo, -1) < 0) {
        EdtPrazo->setText(QStringLiteral("30"));
        EdtPrazo->setFocus();
        return;
    }
    if (ModoInclusao == QLatin1String("T") || ModoInclusao == QLatin1String("F"))
        PreencheString();
}

// Decides what a new quantity or term does to the grid. A new document is rebuilt at once; a
// change is rebuilt when the count differs and no instalment is amortised. contagem tells whether
// the quantity was the field being left, since that is the field to restore on a refusal.
void TFrmMdContas::alteraQuantidade(bool contagem)
{
    if (Status == Alterar) {
        bool ok = false;
        // An unreadable quantity takes part in the comparison as 100. The field is not altered,
        // and PreencheString reads it again and throws.
        int n = EdtQtdPac->text().trimmed().toInt(&ok);
        if (!ok)
            n = 100;
        // With the same count, the rows edited by hand stay as they are: a document opened with 3
        // instalments and left at 3 is not rebuilt.
        if (n == QtdParcelasAnterior)
            return;
        if (podeAlterarQtdParcelas()) {
            // The warning comes before the rebuild because the rows the user typed may be replaced
            // by it.
            zv::mensagens().avisa(QStringLiteral("Atenção a quantidade de parcelas da grade abaixo foi alterada por você, "
                                                 "então, antes de salvar verifique os dados referentes as parcelas."));
            PreencheString();
        } else if (contagem) {
            // Puts the old count back so that the field agrees with the grid, which was not
            // rebuilt. When the term was left, the quantity is not touched.
            EdtQtdPac->setText(QString::number(QtdParcelasAnterior));
        }
    } else if (Status == Novo) {
        PreencheString();
    }
}

void TFrmMdContas::saiQuantidadeDocumento()
{
    bool ok = false;
    // toInt gives 0 for unreadable text, so the first test already catches it along with zero and
    // negative numbers.
    if (EdtQtdPac->text().trimmed().toInt(&ok) <= 0 || !ok) {
        EdtQtdPac->setText(QStringLiteral("1"));
        EdtQtdPac->setFocus();
        return;
    }
    alteraQuantidade(true);
}

void TFrmMdContas::saiPrazoDocumento()
{
    bool ok = false;
    const int prazo = EdtPrazo->text().trimmed().toInt(&ok);
    // An empty term is no term: the usual 30 days come back, as for a negative one.
    if (!ok || prazo < 0) {
        EdtPrazo->setText(QStringLiteral("30"));
        EdtPrazo->setFocus();
        return;
    }
    alteraQuantidade(false);
}

void TFrmMdContas::EdtValorExit()
{
    // A closed field is left alone. Without this, tabbing through the page would reformat the
    // amount or pull the focus back.
    if (EdtValor->isReadOnly())
        return;
    const QString t = EdtValor->text().trimmed();
    // A blank or negative amount becomes 0,00 and takes the focus back, and the grid is not
    // rebuilt with it.
    if (t.isEmpty() || valorDoCampo(EdtValor) < zv::Currency()) {
        EdtValor->setText(QStringLiteral("0,00"));
        EdtValor->setFocus();
    } else if (ModoInclusao == QLatin1String("T")) {
        PreencheString();
    }
    // Reformatted after the rebuild, so PreencheString worked with the amount as typed and the
    // field then shows it rounded to two decimals.
    mostraValor(EdtValor, valorDoCampo(EdtValor).arredondaFormatado(2));
}

void TFrmMdContas::EdtAcrescimoDescontoExit(QLineEdit* campo)
{
    if (campo->isReadOnly())
        return;
    const QString t = campo->text().trimmed();
    if (t.isEmpty() || valorDoCampo(campo) < zv::Currency()) {
        campo->setText(QStringLiteral("0,00"));
        campo->setFocus();
    } else if (ModoInclusao == QLatin1String("T")) {
        PreencheString();
    }
    // Increase and discount come back in the short form: 2,50 reads 2,5 and 0,00 reads 0.
    QString texto = valorDoCampo(campo).arredondaFormatado(2).formata(2, false);
    // The comma in the condition protects whole numbers: "10,00" loses two zeros and the comma and
    // stops at "10".
    while (texto.contains(QLatin1Char(',')) && (texto.endsWith(QLatin1Char('0')) || texto.endsWith(QLatin1Char(','))))
        texto.chop(1);
    // A rounded value can come out as "-0", which is shown as a plain zero.
    campo->setText(texto == QLatin1String("-0") ? QStringLiteral("0") : texto);
}

namespace {

// A lone decimal point typed in an amount becomes the comma ("12.5" → "12,5"); an amount written
// with thousands points ("1.234,50", "1.234") keeps them, as every amount box of the program reads
// them.
QString virgulaDecimal(const QString& texto)
{
    // Recognises one to three digits followed by full groups of three: "12.345" is a thousands
    // amount and stays, while "1234.567" has four digits in front, does not match and becomes
    // "1234,567".
    static const QRegularExpression milhar(QStringLiteral("^\\s*-?\\d{1,3}(\\.\\d{3})+\\s*$"));
    if (texto.contains(QLatin1Char(',')) || texto.count(QLatin1Char('.')) != 1 || milhar.match(texto).hasMatch())
        return texto;
    return QString(texto).replace(QLatin1Char('.'), QLatin1Char(','));
}

} // namespace

void TFrmMdContas::SgContasExit()
{
    // The note is text: it is kept as typed ("Ref. NF 1.234").
    QList<LinhaParcela> linhas = linhasGrade();
    // linhas is a copy of the grid, so nothing shows until defineLinhasGrade writes it back. Rows
    // without an instalment number are passed over by this loop.
    for (LinhaParcela& l : linhas)
        if (!l[cParcela].trimmed().isEmpty()) {
            l[cPagamento].replace(QLatin1Char('.'), QLatin1Char(','));
            l[cDesconto] = virgulaDecimal(l[cDesconto]);
        }
    // Shortens the documents inside linhas and returns how many were cut. The grid is written
    // before the message opens, so the user already sees the shortened texts behind it.
    const int cortados = cortaDocumentos(linhas);
    if (!linhas.isEmpty())
        defineLinhasGrade(linhas);
    if (cortados > 0)
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Atenção, foi (ram) dimencionado (s) para dez caracteres %1 documento (s)!")
                                   .arg(cortados));
}

// Stops at the first due date that is not valid, warns and puts the cursor on a due-date cell, so
// the user corrects one at a time. A grid without filled rows passes.
bool TFrmMdContas::confereVencimentosGrade()
{
    const QList<LinhaParcela> linhas = linhasGrade();
    for (int i = 0; i < linhas.size(); ++i) {
        if (dataCelula(linhas[i][cVencimento]).isValid())
            continue;
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Data inválida!"), QStringLiteral("Atenção"));
        SgContas->setFocus();
        SgContas->setCurrentCell(i, cVencimento);
        return false;
    }
    return true;
}

bool TFrmMdContas::perguntaExcluirSoParcelas()
{
    const QString sep = QStringLiteral("\r \r");
    // No is handed over as the default answer, here and in confirmaExclusaoDocumento, so that a
    // deletion needs a deliberate choice.
    return zv::mensagens().perguntaPadrao(
        QStringLiteral("Este lançamento possui produtos vinculados a ele.") + sep +
            QStringLiteral("Sua exclusão por aqui, não estorna as quantidades ao estoque, e apenas irá cancelar as "
                           "parcelas do mesmo.") +
            sep + QStringLiteral("Exclua este lançamento no menu de MOVIMENTAÇÃO>CANCELAMENTO, para poder estornar o estoque!") +
            sep + QStringLiteral("Deseja excluir APENAS as parcelas agora?"),
        zv::Mensagens::Botao::Nao);
}

bool TFrmMdContas::confirmaExclusaoDocumento()
{
    return zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste lançamento e suas parcelas?"),
                                          zv::Mensagens::Botao::Nao);
}

// Prepares the search fields for the chosen order. Dates and label are first set to the common
// case, the switch then adjusts them by position, and the payment order is handled last because it
// overrides what the switch did.
void TFrmMdContas::CbxOrdemChange()
{
    Label3->setText(QStringLiteral("Item para pesquisa"));
    DtPesquisa1->setEnabled(true);
    DtPesquisa2->setEnabled(true);
    const int pos = CbxOrdem->currentIndex();
    // The three search editors share one place: the one passed is shown and the other two are
    // hidden. nullptr hides all three.
    auto mostra = [&](QWidget* visivel) {
        for (QWidget* w : std::initializer_list<QWidget*>{CbxPesquisa, EdtPesquisa, EdtCdCodigo})
            w->setVisible(w == visivel);
    };
    Label27->setText(QStringLiteral("Vencimento de"));
    switch (pos) {
    case 0:
        mostra(CbxPesquisa);
        // The first order takes no filter: the box stands on its last entry and is closed together
        // with both dates.
        CbxPesquisa->setCurrentIndex(CbxPesquisa->count() - 1);
        CbxPesquisa->setEnabled(false);
        DtPesquisa1->setEnabled(false);
        DtPesquisa2->setEnabled(false);
        break;
    case 1:
        mostra(CbxPesquisa);
        CbxPesquisa->setEnabled(true);
        CbxPesquisa->setCurrentIndex(0);
        CbxPesquisa->setFocus();
        break;
    case 2:
        mostra(EdtCdCodigo);
        EdtCdCodigo->selectAll();
        EdtCdCodigo->setFocus();
        break;
    // Both orders search by date, so the focus goes to the first date and the box starts with
    // nothing chosen. Position 6 differs just in its date label.
    case 5:
    case 6:
        mostra(CbxPesquisa);
        CbxPesquisa->setCurrentIndex(-1);
        EdtCdCodigo->setText(QStringLiteral("0"));
        if (pos == 6)
            Label27->setText(QStringLiteral("Data de emissão"));
        Label3->setText(QStringLiteral("Filtro para pesquisa"));
        DtPesquisa1->setFocus();
        break;
    default:
        mostra(EdtPesquisa);
        EdtPesquisa->selectAll();
        EdtPesquisa->setFocus();
        break;
    }
    DtPesquisa1->setVisible(true);
    DtPesquisa2->setVisible(true);
    // Found by its text and not by its position, so it works wherever a screen places the entry.
    // The text must stay exactly this one.
    if (CbxOrdem->currentText() == QLatin1String("Pagamento")) {
        mostra(nullptr);
        Label3->hide();
        Label27->setText(QStringLiteral("Pagamento de"));
        CbxPesquisa->setCurrentIndex(0);
        DtPesquisa1->setFocus();
    } else {
        // Brings the label back after the payment order has hidden it.
        Label3->show();
    }
}

void TFrmMdContas::CbxCustoChange()
{
    if (CbxCusto->currentIndex() < 0 || CbxCusto->currentText() == QLatin1String("(Todos)")) {
        EdtCdCusto->clear();
        return;
    }
    // This box keeps the code in the item's data, while CbxCredDev and CbxCust carry it inside the
    // item text after a "|".
    EdtCdCusto->setText(CbxCusto->currentData().toString());
}

void TFrmMdContas::CbxCredDevChange()
{
    // Without a chosen item the code is emptied, so a code from an earlier choice does not stay
    // beside an empty box.
    if (CbxCredDev->currentIndex() < 0) {
        EdtCdCredDeb->clear();
        return;
    }
    EdtCdCredDeb->setText(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2));
}

void TFrmMdContas::CbxCustChange()
{
    if (CbxCust->currentIndex() < 0) {
        EdtCdCust->clear();
        return;
    }
    EdtCdCust->setText(PegaCampo(CbxCust->currentText(), QStringLiteral("|"), 2));
}

void TFrmMdContas::EdtCdCustExit()
{
    // The code is checked just while a document is being entered or changed. Elsewhere, leaving
    // the field must not move the box or the focus.
    if (!EdtCdCust->isEnabled() || EdtCdCust->isReadOnly() || (Status != Novo && Status != Alterar))
        return;
    bool ok = false;
    const int codigo = EdtCdCust->text().trimmed().toInt(&ok);
    int indice = -1;
    // Codes are compared as numbers, so "007" finds an item with code 7. The first match ends the
    // loop, and text that is no number skips it and leaves -1.
    for (int i = 0; ok && indice < 0 && i < CbxCust->count(); ++i) {
        bool okItem = false;
        if (PegaCampo(CbxCust->itemText(i), QStringLiteral("|"), 2).trimmed().toInt(&okItem) == codigo && okItem)
            indice = i;
    }
    // On a match CbxCustChange writes the code back from the item, so "007" is then shown as the
    // item has it.
    if (saiCodigoCombo(EdtCdCust, CbxCust, indice))
        CbxCustChange();
}

// Joins a typed code to its box. With a valid index the item is selected and the result is true.
// Otherwise both are emptied, the focus goes to the box for a choice by name, and false tells the
// caller not to copy a code.
bool TFrmMdContas::saiCodigoCombo(QLineEdit* codigo, QComboBox* combo, int indice)
{
    // Held until the method returns, so it also covers the focus change below.
    zv::SemEnterParaTab semEnter;
    if (codigo->text().trimmed().isEmpty() || indice < 0 || indice >= combo->count()) {
        codigo->clear();
        combo->setCurrentIndex(-1);
        combo->clearEditText();
        combo->setFocus();
        return false;
    }
    combo->setCurrentIndex(indice);
    return true;
}

void TFrmMdContas::BtnMdImprimirEnter()
{
    // The report page keeps its buttons as they are. On the other pages, reaching the button opens
    // printing and closes navigation.
    if (PgControl->currentWidget() == TbsRelatorio)
        return;
    BtnMdImprimir->setEnabled(true);
    for (QPushButton* b : {BtnMdPrimeiro, BtnMdProximo, BtnMdAnterior, BtnMdUltimo})
        b->setEnabled(false);
}

void TFrmMdContas::verificaSeEstaAtivo(const QString& tipo, const QString& ativo, const QString& ser)
{
    // Without a code nobody is chosen, so an empty field does not count as inactive whatever ativo
    // says.
    const bool inativo = !EdtCdCredDeb->text().isEmpty() && ativo != QLatin1String("S");
    if (tipo == QLatin1String("Credor")) {
        static const std::pair<const char*, const char*> nomes[] = {
            {"F", "FORNECEDOR e ou FABRICANTE"}, {"U", "FUNCIONARIO"}, {"T", "CARTÃO"},
            {"P", "TRANSPORTADOR"},              {"I", "FILIAL"},      {"D", "CREDOR DIVERSOS"}};
        for (const auto& [letra, nome] : nomes)
            if (ser == QLatin1String(letra))
                Label3->setText(QString::fromUtf8(nome) + (inativo ? QStringLiteral(" (Inativo)") : QString()));
        Label8->setStyleSheet(inativo ? QStringLiteral("color: red") : QStringLiteral("color: black"));
        return;
    }
    if (tipo != QLatin1String("Devedor"))
        return;
    if (!inativo) {
        Label8->setText(QStringLiteral("Devedor | Código"));
        Label8->setStyleSheet(QStringLiteral("color: black"));
        return;
    }
    // A debtor of kind "C" whose ativo is not "S" reads "CLIENTE | Código  (Inativo)" in red. A
    // letter outside this table leaves the label's text and colour as they were.
    static const std::pair<const char*, const char*> nomes[] = {
        {"C", "CLIENTE"}, {"I", "FILIAL"}, {"T", "CARTÃO"}, {"P", "TRANSPORTADORA"}};
    for (const auto& [letra, nome] : nomes)
        if (ser == QLatin1String(letra)) {
            Label8->setText(QString::fromUtf8(nome) + QStringLiteral(" | Código  (Inativo)"));
            Label8->setStyleSheet(QStringLiteral("color: red"));
        }
}

QTableView* TFrmMdContas::gradeLista() const
{
    return DbgConsulta;
}

void TFrmMdContas::moveLista(int comando)
{
    // Over every row of the list, also of one read a page at a time.
    QTableView* g = gradeLista();
    // An empty list has no row to move to, so the buttons then do nothing.
    if (!g || !g->model() || g->model()->rowCount() == 0)
        return;
    // The numbers are 0 first, 1 previous and 2 next. Any other value goes to the last row.
    switch (comando) {
    case 0: zv::lista::primeira(g); break;
    case 1: zv::lista::anterior(g); break;
    case 2: zv::lista::proxima(g); break;
    default: zv::lista::ultima(g); break;
    }
}

bool TFrmMdContas::eventFilter(QObject* o, QEvent* e)
{
    // Keys are checked just while the grid can be edited. In a closed grid they pass, and no
    // refusal is shown for a cell that would not open anyway.
    if (o == SgContas && e->type() == QEvent::KeyPress && SgContas->editTriggers() != QAbstractItemView::NoEditTriggers) {
        const auto* k = static_cast<QKeyEvent*>(e);
        // Arrows, Enter and Tab carry no printable text, so moving about the grid is not refused.
        // recusaTeclaGrade answers for the current cell, and empty text means that the key is
        // accepted.
        if (!k->text().isEmpty() && k->text().at(0).isPrint()) {
            const QString recusa = recusaTeclaGrade(SgContas->currentRow(), SgContas->currentColumn());
            if (!recusa.isEmpty()) {
                zv::mensagens().avisa(recusa);
                // Returning true ends the key here, so the refused cell does not open its editor.
                return true;
            }
        }
    }
    if (o == BtnMdImprimir && e->type() == QEvent::FocusIn)
        zv::protege(this, [this] { BtnMdImprimirEnter(); });
    // Switching windows or opening a pop-up is no exit from the cost-centre code.
    const auto razao = e->type() == QEvent::FocusOut ? static_cast<QFocusEvent*>(e)->reason() : Qt::OtherFocusReason;
    if (o == EdtCdCust && e->type() == QEvent::FocusOut && razao != Qt::ActiveWindowFocusReason &&
        razao != Qt::PopupFocusReason)
        zv::protege(this, [this] { EdtCdCustExit(); });
    if (e->type() == QEvent::FocusOut) {
        // PreencheString can throw, and Qt does not support exceptions passing through its event
        // delivery, so the exit handlers run inside zv::protege.
        zv::protege(this, [&] {
            if (o == EdtQtdPac)
                EdtQtdPacExit();
            else if (o == EdtPrazo)
                EdtPrazoExit();
            else if (o == EdtValor)
                EdtValorExit();
            else if (o == EdtAcrescimo || o == EdtDesconto)
                EdtAcrescimoDescontoExit(static_cast<QLineEdit*>(o));
            else if (o == EdtLancamento)
                EdtLancamento->setText(RemoveTexto(EdtLancamento->text(), QStringLiteral(" ")));
        });
    }
    // The focus event goes on to the base class after the handlers, so the field still does its
    // own work of losing the focus.
    return TTelaMdi::eventFilter(o, e);
}

#include "moc_MdContas.cpp"
