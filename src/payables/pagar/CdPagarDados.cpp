// The data page of the payables screen: showing a document, its entry and change, the creditor,
// cost-centre and carrier lists, the freight and invoice fields and the instalment grid.
#include "payables/pagar/CdPagar.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NegCentroCusto.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FuncoesTexto.h"
#include "payables/pagar/DocumentoPagar.h"
#include "payables/pagar/ListasPagar.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStyle>
#include <QTableWidget>

using namespace zv::contas;
using zv::receber::ItemPessoa;

namespace {

// Rounds the value itself before formatting, so the text shows a value that really has two
// decimals.
QString textoDinheiroPagar(zv::Currency v)
{
    return v.arredondaFormatado(2).formata(2);
}

// The text of a money edit with two decimals; an unreadable text stays as it is.
void formataDuasCasas(QLineEdit* e)
{
    // The conversion throws before setText is reached. Swallowing the exception lets the user
    // leave the field and correct it later.
    try {
        e->setText(textoDinheiroPagar(valorCelula(e->text())));
    } catch (const std::exception&) {
    }
}

} // namespace

// False as well while the check box is not built yet, so the creditor list can be loaded at any
// moment.
bool TFrmPagar::cartaoMarcado() const
{
    return CkbCartao && CkbCartao->isChecked();
}

// Replaces m_credores and refills the combo from it in the same order, so item i of the combo is
// m_credores[i]; EdtCdCredDebExit depends on that. Pointers obtained from credorPorCodigo before
// this call are no longer valid after it.
void TFrmPagar::MontaSqlCredores(bool soAtivos)
{
    zv::pagar::FiltroCredores f;
    f.soAtivos = soAtivos;
    f.cartao = cartaoMarcado();
    f.todosMenosClientes = EstadoLogin().campoEntradaProdutos.trimmed() == QLatin1String("1");
    m_credores = zv::pagar::credores(db(), f);
    CbxCredDev->clear();
    CbxCredDev->addItems(itensCredores());
    // Adding items to an empty combo selects the first one; without this line a creditor nobody
    // chose would be showing.
    CbxCredDev->setCurrentIndex(-1);
}

// Gives texts such as "Padaria | 42". The code is read back as the second field around the bar,
// and CarregaLancamento and carregaDocumento build the same text to find the item, so the format
// has to change in all of these places at once.
QStringList TFrmPagar::itensCredores() const
{
    QStringList itens;
    for (const ItemPessoa& p : m_credores)
        itens << p.nome + QStringLiteral(" | ") + QString::number(p.codigo);
    return itens;
}

// Searches from the start and returns null when no creditor has the code. The pointer leads into
// m_credores and lasts until MontaSqlCredores loads the list again.
const ItemPessoa* TFrmPagar::credorPorCodigo(int codigo) const
{
    for (const ItemPessoa& p : m_credores)
        if (p.codigo == codigo)
            return &p;
    return nullptr;
}

// Here the text has no spaces around the bar, as in "Energia|7", unlike the creditors' items.
// carregaDocumento builds it the same way for its search.
void TFrmPagar::CarregaCentrosCusto(const QString& ativos)
{
    CbxCust->clear();
    for (const TCentroCusto& c : TNegCentroCusto::GetCentrosCustos(QStringLiteral("D"), ativos))
        CbxCust->addItem(c.dsCentroCusto() + QLatin1Char('|') + QString::number(c.cdCentroCusto()));
    CbxCust->setCurrentIndex(-1);
    CbxCust->setEditText(QString());
}

// The items carry only the name. The code is found by position in m_transportadoras, so the combo
// must keep the order of that list.
void TFrmPagar::CarregaTransportadoras()
{
    m_transportadoras = zv::pagar::transportadoras(db());
    cbTransportadora->clear();
    for (const ItemPessoa& p : m_transportadoras)
        cbTransportadora->addItem(p.nome);
    cbTransportadora->setCurrentIndex(-1);
}

// Prepares the fields for a new document: it clears the texts as well as enabling them, so calling
// it over a loaded document would lose its invoice data. The amounts keep their text, and
// BtnMdNovoClick zeroes them before the call.
void TFrmPagar::HabilitaCamposNota()
{
    EdtLancamento->setFocus();
    cbTransportadora->setCurrentIndex(-1);
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSerie, EdtModelo, Edtconhecimento, cbTransportadora,
                                                      EdtVlConhecimento, EdtCFOP, EdtBaseCalculoIcms, EdtValorIcms,
                                                      EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtVlFrete, EdtvlDespAcess,
                                                      EdtSubTotal, dtEntrada, cbContabil})
        w->setEnabled(true);
    // A new document starts marked for the accountants; the user unticks it when it should not go.
    cbContabil->setChecked(true);
    for (QLineEdit* e : {EdtCFOP, EdtSerie, EdtModelo, Edtconhecimento, EdtcdTransportadora})
        e->clear();
    CarregaTransportadoras();
    cbTransportadora->setEditText(QString());
    dtEntrada->setDate(zv::db::Relogio::agoraEstacao().date());
}

// Clears the texts, the carrier's code and the tick, but only disables the amounts, which keep
// their last text until the next load. Callers that show a document afterwards must load it after
// this call.
void TFrmPagar::DesabilitaCamposNota()
{
    for (QLineEdit* e : {Edtconhecimento, EdtcdTransportadora, EdtCFOP, EdtSerie, EdtModelo})
        e->clear();
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSerie, EdtModelo, EdtcdTransportadora, cbTransportadora,
                                                      Edtconhecimento, EdtVlConhecimento, EdtCFOP, EdtBaseCalculoIcms,
                                                      EdtValorIcms, EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtVlFrete,
                                                      EdtvlDespAcess, EdtSubTotal, dtEntrada, cbContabil})
        w->setEnabled(false);
    cbContabil->setChecked(false);
}

// Has three outcomes: a list never run leaves the page untouched, an empty list blanks it, and
// otherwise the current row gives the key that carregaDocumento loads.
void TFrmPagar::CarregaLancamento()
{
    if (!listaAberta())
        return;
    if (linhasLista() == 0) {
        // -1 says that there is no document to claim, while an unset value says that no load was
        // tried yet.
        vVersao = -1;
        m_carregando = true;
        // Comes before the zeros below because it empties the same edits.
        LimpaCampos(TbsDados);
        defineLinhasGrade({});
        for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
            e->setText(QStringLiteral("0,00"));
        travaValores(true);
        EdtPrazo->setText(QStringLiteral("0"));
        EdtQtdPac->setText(QStringLiteral("0"));
        LblCadastro->clear();
        m_carregando = false;
        DesabilitaCamposNota();
        CarregaTransportadoras();
        return;
    }
    // A list without a current row answers -1, which becomes row 0. PgControlChange uses the value
    // to return to the row.
    indiceAdo = qMax(0, linhaAtualLista());
    // The key takes its person from codPessoa, while the combo's text below uses cdPessoa. They
    // are separate columns of the query and must not be swapped.
    const TChaveDocumento chave{campoLista(QStringLiteral("Lançamento")).toString(),
                                campoLista(QStringLiteral("codPessoa")).toInt(), campoLista(QStringLiteral("Status")).toString()};
    const QString credor = campoLista(QStringLiteral("Credor")).toString();
    const QVariant codigo = campoLista(QStringLiteral("cdPessoa"));
    // Without a name or a code the text goes empty, and carregaDocumento then builds it from the
    // name in the document's header.
    carregaDocumento(chave, credor.isEmpty() || codigo.isNull()
                                ? QString()
                                : credor + QStringLiteral(" | ") + QString::number(codigo.toInt()));
}

// Reads the header first and stops if there is none; then stores the key, fills the fields, and
// reads the instalments last. Since the stamp comes before the instalments, a change made between
// the two reads leaves the older stamp here; the opposite order would pair old instalments with a
// new stamp.
void TFrmPagar::carregaDocumento(const TChaveDocumento& chave, const QString& textoCredor)
{
    CarregaCentrosCusto(QString());
    const std::optional<zv::pagar::CabecalhoPagar> lido = zv::pagar::leCabecalhoPagar(db(), chave);
    vVersao = lido ? lido->versao : -1;
    // Leaves before the key and the grid are replaced, so those still belong to the document shown
    // earlier. The stamp of -1 tells that the load found nothing.
    if (!lido)
        return;
    const zv::pagar::CabecalhoPagar& c = *lido;
    const TCabecalhoConta& l = c.conta;
    const TComplementoPagar& p = c.complemento;
    // Stays raised until the grid is complete, so neither the cell changes nor a lost focus run
    // their handlers on a half-filled page.
    m_carregando = true;
    vcd_Pessoa = chave.cdPessoa;
    vStatus = chave.dsStatus;
    vLancamento = chave.dsLancamento;
    // The carriers are not loaded just to show a document: the combo stays without items and
    // receives the name as text. BtnMdAlterarClick loads the list when a change begins.
    cbTransportadora->setCurrentIndex(-1);
    cbTransportadora->clear();
    EdtcdTransportadora->clear();
    defineLinhasGrade({});

    EdtCdCredDeb->setText(QString::number(chave.cdPessoa));
    const QString entrada =
        textoCredor.isEmpty() ? c.nmPessoa + QStringLiteral(" | ") + QString::number(chave.cdPessoa) : textoCredor;
    // A creditor the list does not offer (an employee, a customer) is still the document's: shown
    // by his own name, never under the creditor of the document shown before.
    const int i = CbxCredDev->findText(entrada);
    CbxCredDev->setCurrentIndex(i);
    if (i < 0)
        CbxCredDev->setEditText(entrada);

    // A centre without a positive code counts as not found. A null cdTipo converts to 0, so the
    // test below also asks for null and does not accept whatever code 0 might return.
    const TCentroCusto custo = TNegCentroCusto::GetCentroCusto(l.cdTipo.toInt());
    if (custo.cdCentroCusto() > 0 && !l.cdTipo.isNull()) {
        const QString texto = custo.dsCentroCusto() + QLatin1Char('|') + QString::number(custo.cdCentroCusto());
        // A centre missing from the combo gives -1 and no selection; the next line still shows its
        // text.
        CbxCust->setCurrentIndex(CbxCust->findText(texto));
        CbxCust->setEditText(texto);
        EdtCdCust->setText(QString::number(custo.cdCentroCusto()));
    } else {
        CbxCust->setCurrentIndex(-1);
        CbxCust->setEditText(QString());
        EdtCdCust->clear();
    }

    // The carrier of the linked freight bill.
    if (!p.dsLancamento_1.trimmed().isEmpty() && !p.cdPaciente.isNull()) {
        cbTransportadora->setEditText(zv::pagar::nomeTransportadora(db(), p.cdPaciente.toInt()));
        cbTransportadora->lineEdit()->setCursorPosition(0); // the name from its start
        // In this record cdPaciente holds the carrier's code, whatever its name suggests.
        EdtcdTransportadora->setText(QString::number(p.cdPaciente.toInt()));
    }
    cbContabil->setChecked(p.dsDocContabil.trimmed() == QLatin1String("S"));
    EdtLancamento->setText(chave.dsLancamento);
    EdtValor->setText(textoDinheiroPagar(l.vlValor));
    EdtQtdPac->setText(QString::number(l.nrParcelas));
    DtEmissao->setDate(l.dtEmissao);
    // The emission date stands in for a missing entry date. QDateEdit ignores an invalid date, so
    // without this the date of the previous document would remain.
    dtEntrada->setDate(c.dtEfetiva.isValid() ? c.dtEfetiva : l.dtEmissao);
    EdtAcrescimo->setText(textoDinheiroPagar(l.vlAcrescimo));
    EdtDesconto->setText(textoDinheiroPagar(l.vlDesconto));
    Edtconhecimento->setText(p.dsLancamento_1);
    EdtVlConhecimento->setText(textoDinheiroPagar(p.vlFreteConhecimento));
    EdtCFOP->setText(p.dsCFOP);
    EdtModelo->setText(p.dsModelo);
    EdtSerie->setText(l.dsSerie);
    const std::pair<QLineEdit*, zv::Currency> valores[] = {
        {EdtBaseCalculoIcms, l.nrBaseCalculoIcms}, {EdtValorIcms, l.nrValorIcms}, {EdtBaseCalcIcmsSub, l.nrBaseIcmsSub},
        {EdtIcmsSub, l.nrIcmsSub},                 {EdtTotalIpi, l.vlIpi_Nota},   {EdtVlFrete, p.vlFrete},
        {EdtvlDespAcess, l.vlDesPAcessorias},      {EdtSubTotal, l.vlvalorProd}};
    for (const auto& [campo, valor] : valores)
        campo->setText(textoDinheiroPagar(valor));
    // An NF-e's amounts are the invoice's, unless the store is on the simple tax regime.
    const bool travaNfe =
        p.dsModelo.trimmed() == QLatin1String("55") && EstadoLogin().tpEmpresa.trimmed() != QLatin1String("S");
    // Shown read-only (the callers keep them so); the colour tells an NF-e's locked amounts.
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto}) {
        e->setReadOnly(true);
        // The empty style sheet matters too: it removes the colour left by an NF-e shown before.
        // With model "55" and tpEmpresa "S" the amounts stay uncoloured, but they are read-only
        // all the same.
        e->setStyleSheet(travaNfe ? QStringLiteral("background: #FFFFE1") : QString());
    }
    // Shows at most the first 11 characters of the user's name. Without a user the whole line is
    // empty and no date appears alone.
    LblCadastro->setText(l.dsUsuario.trimmed().isEmpty()
                             ? QString()
                             : QStringLiteral("Alterado/Incluido aqui por: ") + l.dsUsuario.left(11) + QStringLiteral(" em ") +
                                   l.dtAlteracao.toString(QStringLiteral("dd/MM/yyyy")));

    // A starting value for the query below, which receives the variable's address: if it writes
    // nothing there, the instalments count as belonging to the person of the key.
    vcd_Pessoa_Baixa = chave.cdPessoa;
    const QList<LinhaParcela> parcelas =
        zv::receber::parcelasDocumento(db(), chave.dsLancamento, chave.dsStatus, chave.cdPessoa, false, &vcd_Pessoa_Baixa);
    // The grid has the header's count of rows, filled by due date.
    QList<LinhaParcela> linhas;
    // The header decides the number of rows. With 3 in the header and 2 instalments found, the
    // third row is blank; with 2 in the header and 3 found, the third is not shown.
    for (int i = 0; i < l.nrParcelas; ++i)
        linhas << (i < parcelas.size() ? parcelas[i] : LinhaParcela(kColunasParcela));
    for (LinhaParcela& r : linhas)
        r[cNrDocumento].clear();
    defineLinhasGrade(linhas);
    // Needs the new cells in place, since it reads their texts and sets their flags and icons.
    marcaParcelasPagas();
    m_carregando = false;
    // No cell change updated the total while the flag was up, so it is computed once here.
    mostraTotalParcelas();
}

// Changes only the stored key. The creditor shown on the page and the stamp in vVersao stay as
// they are.
void TFrmPagar::defineCredorDocumento(int cdPessoa)
{
    vcd_Pessoa = cdPessoa;
    vcd_Pessoa_Baixa = cdPessoa;
}

// Adds up the texts of the grid and not the stored instalments, so the total follows what is being
// typed.
void TFrmPagar::mostraTotalParcelas()
{
    zv::Currency soma;
    try {
        soma = somaValores(linhasGrade());
    } catch (const std::exception&) {
        // A cell being typed that is no number yet: the total waits for it.
        return;
    }
    edtvlTotalParcelas->setText(textoDinheiroPagar(soma));
}

// Works everything out again from the texts of the cells, so it can be called any number of times,
// and has to be called after anything that rewrites the grid.
void TFrmPagar::marcaParcelasPagas()
{
    const QIcon recibos = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    // The earlier value is restored at the end rather than set to false, because callers such as
    // carregaDocumento already have the flag up. It is needed here since setFlags and setIcon also
    // fire itemChanged.
    const bool antes = m_carregando;
    m_carregando = true;
    for (int i = 0; i < SgContas->rowCount(); ++i) {
        const QTableWidgetItem* pag = SgContas->item(i, cPagamento);
        // Any digit in the payment cell means paid: "10/05" does, an empty mask such as "  /  /
        // " does not.
        const bool pago = pag && celulaTemDigito(pag->text());
        const QTableWidgetItem* amort = SgContas->item(i, cAmortizado);
        bool amortizado = false;
        // An amount that cannot be read counts as nothing received, and the row gets no icon.
        try {
            amortizado = amort && valorCelula(amort->text()) > zv::Currency();
        } catch (const std::exception&) {
        }
        for (int c = 0; c < kColunasParcela; ++c) {
            QTableWidgetItem* it = SgContas->item(i, c);
            if (!it)
                continue;
            // The amount paid, the balance, the receipts column and every cell of a paid row are
            // never typed into.
            const bool travada = c == cAmortizado || c == cSaldo || c == cNrDocumento || pago;
            // Changes the editable bit alone, so a locked cell can still be selected and clicked.
            // A row with 50,00 received and no payment date stays open except for the three fixed
            // columns.
            it->setFlags(travada ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
        }
        // The icon is also a state: eventFilter shows the hand only where the cell has one.
        if (auto* it = SgContas->item(i, cNrDocumento))
            it->setIcon(amortizado ? recibos : QIcon());
    }
    m_carregando = antes;
}

// The base writes the grid under the flag; marks and total are then done once over the finished
// rows. The flag returns to its earlier value in case the caller was loading.
void TFrmPagar::PreencheString()
{
    const bool antes = m_carregando;
    m_carregando = true;
    TFrmMdContas::PreencheString();
    m_carregando = antes;
    marcaParcelasPagas();
    mostraTotalParcelas();
}

// Takes the code from the chosen text, 42 in "Padaria | 42", and checks whether that creditor is
// active. A text that gives no known code skips the check.
void TFrmPagar::CbxCredDevChange()
{
    TFrmMdContas::CbxCredDevChange();
    if (const ItemPessoa* p = credorPorCodigo(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2).trimmed().toInt()))
        verificaSeEstaAtivo(QStringLiteral("Credor"), QStringLiteral("S"), p->ser);
}

// The typed code selects the creditor only while a new document is being entered; in any other
// state leaving the field does nothing.
void TFrmPagar::EdtCdCredDebExit()
{
    if (!EdtCdCredDeb->isEnabled() || Status != Novo)
        return;
    bool ok = false;
    const int codigo = EdtCdCredDeb->text().trimmed().toInt(&ok);
    const ItemPessoa* p = ok ? credorPorCodigo(codigo) : nullptr;
    // The distance from the start of m_credores is the item's position in the combo: the third
    // creditor gives 2. An unknown code, or a text that is no number, gives -1.
    if (saiCodigoCombo(EdtCdCredDeb, CbxCredDev, p ? int(p - m_credores.constData()) : -1))
        CbxCredDevChange();
}

// The index is checked against m_transportadoras because the combo and that list can differ:
// carregaDocumento empties the combo and leaves the list. Outside the range both the name and the
// code are cleared, so neither remains without the other.
void TFrmPagar::cbTransportadoraChange()
{
    const int i = cbTransportadora->currentIndex();
    if (i < 0 || i >= m_transportadoras.size()) {
        cbTransportadora->setEditText(QString());
        EdtcdTransportadora->clear();
        return;
    }
    EdtcdTransportadora->setText(QString::number(m_transportadoras[i].codigo));
}

// The total takes the value only while it is zero or less: with 300,00 typed and a total of 0,00
// it becomes 300,00, but a total of 250,00 from the instalments stays. eventFilter also calls this
// for the freight number, the carrier's code and the total itself.
void TFrmPagar::EdtValorExit()
{
    TFrmMdContas::EdtValorExit();
    if (valorCelulaOuZero(edtvlTotalParcelas->text()) <= zv::Currency())
        edtvlTotalParcelas->setText(EdtValor->text());
}

void TFrmPagar::EdtQtdPacExit()
{
    saiQuantidadeDocumento();
}

void TFrmPagar::EdtPrazoExit()
{
    saiPrazoDocumento();
}

// An empty answer lets the key through; a text refuses it and gives the reason. Only the due date
// of a paid instalment is refused here, the other fixed cells being closed by the flags of
// marcaParcelasPagas.
QString TFrmPagar::recusaTeclaGrade(int linha, int coluna)
{
    const QTableWidgetItem* pag = SgContas->item(linha, cPagamento);
    if (coluna == cVencimento && pag && celulaTemDigito(pag->text()))
        return QStringLiteral("Não é possível editar uma data de pagamento ou uma parcela já paga.");
    return {};
}

// The receipts open in view mode as well, so their column is handled before the test for editing.
// The warning about a paid instalment appears only while the grid can be edited.
void TFrmPagar::SgContasCellClicked(int linha, int coluna)
{
    const QList<LinhaParcela> linhas = linhasGrade();
    if (linha < 0 || linha >= linhas.size())
        return;
    const LinhaParcela& l = linhas[linha];
    const bool editando = SgContas->editTriggers() != QAbstractItemView::NoEditTriggers;
    if (coluna == cNrDocumento) {
        // Stays at zero when the cell cannot be read, and the click then goes on to the warning
        // below instead of opening receipts.
        zv::Currency amortizado;
        try {
            amortizado = valorCelula(l[cAmortizado]);
        } catch (const std::exception&) {
        }
        if (amortizado > zv::Currency()) {
            // The search is given the texts of the clicked row, together with the creditor's code
            // from the combo and the status of the loaded document.
            TBuscaObjeto::BuscaRecibosParcelas(nullptr, EdtLancamento->text(), l[cAmortizado],
                                               PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2).trimmed(),
                                               l[cDocumento], vStatus, l[cVencimento]);
            return;
        }
    }
    if (coluna == cAmortizado || !editando)
        return;
    if (!celulaDataVazia(l[cPagamento]))
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Essa parcela já foi paga. Para alterá-la cancele a baixa!"),
                               QStringLiteral("Atenção"));
}

// The base runs first because it may still change cells; the marks follow, and the due dates are
// checked on the finished grid.
void TFrmPagar::SgContasExit()
{
    TFrmMdContas::SgContasExit();
    marcaParcelasPagas();
    confereVencimentosGrade();
}

// Acts on the events it knows and still passes each one to the base, so none is consumed here.
bool TFrmPagar::eventFilter(QObject* o, QEvent* e)
{
    // The receipts column shows a hand over an instalment that received something.
    if (o == SgContas->viewport() && e->type() == QEvent::MouseMove) {
        const QPoint p = static_cast<QMouseEvent*>(e)->position().toPoint();
        // itemAt expects viewport coordinates, and the event has them because the filter is on the
        // viewport.
        const QTableWidgetItem* it = SgContas->itemAt(p);
        const bool mao = it && it->column() == cNrDocumento && !it->icon().isNull();
        SgContas->viewport()->setCursor(mao ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    if (e->type() == QEvent::FocusOut) {
        const auto razao = static_cast<QFocusEvent*>(e)->reason();
        // Switching to another window or opening a popup, such as a context menu, takes the focus
        // but does not mean that the user left the field.
        const bool saida = razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason;
        if (saida && !m_carregando) {
            zv::protege(this, [&] {
                if (o == Edtconhecimento || o == EdtcdTransportadora || o == edtvlTotalParcelas)
                    EdtValorExit();
                else if (o == EdtCdCredDeb)
                    EdtCdCredDebExit();
                else if (o == EdtVlConhecimento) {
                    // An emptied amount becomes "0" so that the formatting below has a number to
                    // work on and shows "0,00".
                    if (EdtVlConhecimento->text().trimmed().isEmpty())
                        EdtVlConhecimento->setText(QStringLiteral("0"));
                    formataDuasCasas(EdtVlConhecimento);
                } else if (o == EdtLancamento) {
                    // Spaces inside the number go as well, so "12 34" becomes "1234". The number
                    // is part of the document's key, where a stray space would make a different
                    // document.
                    EdtLancamento->setText(RemoveTexto(EdtLancamento->text(), QStringLiteral(" ")).trimmed());
                }
                // Runs after the choices above and matches at most one edit, since o is a single
                // object.
                for (QLineEdit* campo : {EdtBaseCalculoIcms, EdtValorIcms, EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi,
                                         EdtVlFrete, EdtvlDespAcess, EdtSubTotal})
                    if (o == campo)
                        formataDuasCasas(campo);
            });
        }
    }
    // The base also answers the exits of value, count, term and the cost-centre code.
    return TFrmMdContas::eventFilter(o, e);
}
