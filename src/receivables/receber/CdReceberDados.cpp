// The data page of the receivables screen: showing a document, its entry, change, deletion, the
// change of debtor and the cash-operator look-up.
#include "receivables/receber/CdReceber.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/pessoas/NegCentroCusto.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receivables/altera/AlteraCredorDevedor.h"
#include "receivables/receber/AcoesReceber.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/DocumentoReceber.h"
#include "receivables/receber/VencimentoCliente.h"

#include <QCheckBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QTableView>
#include <QTableWidget>

using namespace zv::receber;
using namespace zv::contas;

namespace {

// The amount is rounded to two places before it is formatted with two, so the value boxes
// AtualizaCampos fills for a document share one form, such as "0,00".
QString dinheiroTexto(const QVariant& v)
{
    return zv::Currency::deVariant(v).arredondaFormatado(2).formata(2);
}

// Keeps the calendar day of a database moment and drops the time. AtualizaCampos tests such dates
// with isValid() before it counts days from them or prints them.
QDate dataDe(const QVariant& v)
{
    return zv::db::momentoDe(v).date();
}

} // namespace

// Picks the list row, reads that document's header with its stamp, fills the boxes and combos, and
// then reads the instalments with the amounts received. m_versao and m_recebido are left holding
// what was loaded, which salvaAlteracao, ExcluiParcelas and the debtor change later pass on.
// m_carregando is set while the boxes are written and is cleared on both ways out after that
// point.
void TFrmReceber::AtualizaCampos()
{
    // A model without columns has no list result to show, so the page stays as it is. A list that
    // has columns but no rows empties the page further down.
    if (m_modelo->columnCount() == 0)
        return;
    m_carregando = true;
    // The stamp and the received amounts are reset before the reads, so what belonged to the
    // document shown before cannot be sent along with the next one.
    m_versao = -1;
    m_recebido.clear();
    // With nothing listed the page is emptied, but vLancamento, vcd_Pessoa and vStatus keep the
    // values of the last document shown.
    if (m_modelo->rowCount() == 0) {
        LimpaCampos(TbsDados);
        defineLinhasGrade({});
        for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
            e->setText(QStringLiteral("0,00"));
        EdtPrazo->setText(QStringLiteral("0"));
        EdtQtdPac->setText(QStringLiteral("0"));
        DesabilitaDadosNota();
        m_carregando = false;
        return;
    }
    // The grid's current row wins. Without one, the last row shown is used, and the initial -1 is
    // raised to 0.
    int linha = DBGrdConsulta->currentIndex().isValid() ? DBGrdConsulta->currentIndex().row() : qMax(0, indiceAdo);
    // After a reload the list may be shorter: an indiceAdo of 7 in a list of 5 rows falls back to
    // row 0.
    if (linha >= m_modelo->rowCount())
        linha = 0;
    indiceAdo = linha;
    // Status, person and number together identify the document. posicionaDocumento looks for these
    // three after a reload, so they are taken from the list row and not from the boxes, which the
    // user can type over.
    vStatus = m_modelo->valorCampo(linha, QStringLiteral("Status")).toString();
    vcd_Pessoa = m_modelo->valorCampo(linha, QStringLiteral("cdPessoa")).toInt();
    vLancamento = m_modelo->valorCampo(linha, QStringLiteral("Lançamento")).toString();
    // The list holds the shown columns; the document's own fields are read for the row shown, with
    // its stamp and before its instalments, and shown rather than the list's (read earlier).
    m_documento = documentoReceber(db(), vLancamento, m_modelo->valorCampo(linha, QStringLiteral("cdPessoaParcela")).toInt(),
                                   vStatus);
    // An empty record means that the document is no longer there: the stamp stays -1 and the
    // fields below come from the list row.
    if (!m_documento.isEmpty())
        m_versao = m_documento.value(QStringLiteral("nrVersao")).toLongLong();
    // Looks for a field in the record just read, then in the list, and gives a null QVariant when
    // neither has the column. The test is on the column name, so a null in the fresh record is
    // shown as empty and is not replaced by the older list value.
    auto campo = [&](const char* nome) {
        const QString n = QString::fromUtf8(nome);
        if (m_documento.contains(n))
            return m_documento.value(n);
        return m_modelo->colunaCampo(n) >= 0 ? m_modelo->valorCampo(linha, n) : QVariant();
    };
    // The debtor list is loaded on demand. It has to be there before findText and devedorPorCodigo
    // search it, or the debtor combo would find no entry.
    garanteDevedores();
    const bool cartao = CkbCartao->isChecked();

    EdtCdCredDeb->setText(QString::number(vcd_Pessoa));
    // findText needs the exact entry text, name and code with " | " between them. When no entry
    // matches, the index becomes -1 and the code box alone tells who the person is.
    CbxCredDev->setCurrentIndex(CbxCredDev->findText(campo("Devedor").toString() + QStringLiteral(" | ") +
                                                     QString::number(vcd_Pessoa)));
    // The cost centre combo is refilled before it is searched. Its entries are written without
    // spaces around the bar, unlike those of the debtor combo, and the search text has to follow
    // that.
    CarregaCentrosCusto(QString());
    const TCentroCusto custo = TNegCentroCusto::GetCentroCustoPorDescricao(campo("Cent_Custo").toString());
    // A code of 0 or less counts as no cost centre found. Box and combo are then both emptied, so
    // the centre of the document shown before does not stay on the page.
    if (custo.cdCentroCusto() > 0) {
        CbxCust->setCurrentIndex(
            CbxCust->findText(custo.dsCentroCusto() + QLatin1Char('|') + QString::number(custo.cdCentroCusto())));
        EdtCdCust->setText(QString::number(custo.cdCentroCusto()));
    } else {
        CbxCust->setCurrentIndex(-1);
        EdtCdCust->clear();
    }
    // The salesman's code goes into the box even when the loaded list has no such entry; the combo
    // then stays at -1. The saves read the box and not the combo. The collection type below works
    // the same way.
    const QString comissao = campo("cdComissao").toString();
    EdtCdFuncionario->setText(comissao);
    CbxComissao->setCurrentIndex(-1);
    for (int i = 0; i < m_funcionarios.size(); ++i)
        if (QString::number(m_funcionarios[i].codigo) == comissao)
            CbxComissao->setCurrentIndex(i);
    const QString cobranca = campo("cdCobranca").toString();
    EdtCobranca->setText(cobranca);
    CbxCobranca->setCurrentIndex(-1);
    for (int i = 0; i < m_cobrancas.size(); ++i)
        if (QString::number(m_cobrancas[i].codigo) == cobranca)
            CbxCobranca->setCurrentIndex(i);
    // A person who is missing from the debtor list skips the check, since there is no entry to
    // take the status from.
    if (const ItemPessoa* p = devedorPorCodigo(vcd_Pessoa))
        verificaSeEstaAtivo(QStringLiteral("Devedor"), p->ativo, p->ser);

    // The box for the effective date falls back to the issue date when the document has no valid
    // dtEfetiva.
    const QDate emissao = dataDe(campo("Emissão"));
    const QDate saida = dataDe(campo("dtEfetiva"));
    dtEntrada->setDate(saida.isValid() ? saida : emissao);
    EdtLancamento->setText(vLancamento);
    EdtValor->setText(dinheiroTexto(campo("Valor_Lancto")));
    EdtQtdPac->setText(campo("QtdParcelas").toString());
    DtEmissao->setDate(emissao);
    EdtAcrescimo->setText(dinheiroTexto(campo("Acréscimo")));
    EdtDesconto->setText(dinheiroTexto(campo("Desconto")));
    EdtCFOP->setText(campo("dsCFOP").toString());
    EdtModelo->setText(campo("dsModelo").toString());
    EdtSerie->setText(campo("dsSerie").toString());
    EdtBaseCalculoIcms->setText(dinheiroTexto(campo("nrBaseCalculoICMS")));
    EdtValorIcms->setText(dinheiroTexto(campo("nrValorICMS")));
    EdtBaseCalcIcmsSub->setText(dinheiroTexto(campo("nrBaseICMSSub")));
    EdtIcmsSub->setText(dinheiroTexto(campo("nrICMSSub")));
    EdtTotalIpi->setText(dinheiroTexto(campo("vlIPI_NOTA")));
    EdtvlDespAcess->setText(dinheiroTexto(campo("vlDesPAcessorias")));
    EdtSubTotal->setText(dinheiroTexto(campo("vlValorProd")));
    LblCadastro->setText(QStringLiteral("Alterado/Incluido por: ") + campo("dsUsuario").toString());
    const QDate alteracao = dataDe(campo("dtAlteracao"));
    lbldtCadastro->setText(QStringLiteral("Data da Alteração: ") +
                           (alteracao.isValid() ? alteracao.toString(QStringLiteral("dd/MM/yyyy")) : QString()));
    // An empty or non-numeric model becomes 0, which leaves the three amounts editable. Models 55
    // and 65 make value, surcharge and discount read-only and tint them.
    const int modelo = EdtModelo->text().trimmed().toInt();
    const bool eletronica = modelo == 55 || modelo == 65;
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto}) {
        e->setReadOnly(eletronica);
        e->setStyleSheet(eletronica ? QStringLiteral("background: #FFFFE1") : QString());
    }

    // Under the card filter the instalments are looked up by the cdConvenio code, otherwise by the
    // person of the row.
    const int chave = cartao ? campo("cdConvenio").toInt() : vcd_Pessoa;
    // Starts as the person of the list row and is passed by address, so that parcelasDocumento can
    // put the instalments' own person in its place. The result is part of the key used by the
    // change and the deletion.
    vcd_Pessoa_Baixa = vcd_Pessoa;
    const QList<LinhaParcela> linhas = parcelasDocumento(db(), vLancamento, vStatus, chave, cartao, &vcd_Pessoa_Baixa);
    // Remembers what each instalment had received at this moment. salvaAlteracao sends it along
    // with the stamp.
    m_recebido = recebidoDasLinhas(linhas);
    if (!linhas.isEmpty()) {
        // The term in days is worked out from the first instalment: issued on 01/03 and first due
        // on 31/03 gives 30. Without instalments, or with an invalid date, EdtPrazo keeps its
        // earlier text.
        const QDate primeiro = dataCelula(linhas.first()[cVencimento]);
        if (primeiro.isValid() && emissao.isValid())
            EdtPrazo->setText(QString::number(emissao.daysTo(primeiro)));
    }
    // The rows go into the grid first, because the two calls that follow read them from there and
    // not from the list in memory.
    defineLinhasGrade(linhas);
    marcaParcelasPagas();
    AtualizaGridAtraso();
    // The invoice fields are typed only for a new document: shown, not editable.
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSerie, EdtModelo, EdtCFOP, EdtBaseCalculoIcms, EdtValorIcms,
                                                      EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtvlDespAcess, EdtSubTotal,
                                                      dtEntrada})
        w->setEnabled(false);
    m_carregando = false;
}

// Sets the edit flags and the receipts icon cell by cell from what the grid holds at that moment.
// Both belong to the cell items, so the method has to run again after the rows are rebuilt, as
// AtualizaCampos and PreencheString do.
void TFrmReceber::marcaParcelasPagas()
{
    const QIcon recibos = style()->standardIcon(QStyle::SP_FileDialogContentsView);
    for (int i = 0; i < SgContas->rowCount(); ++i) {
        auto* pag = SgContas->item(i, cPagamento);
        // A row counts as paid when its payment cell contains a digit, so an empty date mask made
        // of slashes and spaces still counts as unpaid.
        const bool pago = pag && celulaTemDigito(pag->text());
        auto* amort = SgContas->item(i, cAmortizado);
        bool amortizado = false;
        // Text that cannot be read as an amount throws. The row is then treated as having received
        // nothing, and the remaining rows are still marked.
        try {
            amortizado = amort && valorCelula(amort->text()) > zv::Currency();
        } catch (const std::exception&) {
        }
        for (int c = 0; c < kColunasParcela; ++c) {
            QTableWidgetItem* it = SgContas->item(i, c);
            if (!it)
                continue;
            // The amount received, the receipts column and every cell of a paid row but the note
            // are not typed into.
            const bool travada = c == cAmortizado || c == cNrDocumento || (pago && c != cObservacao);
            // The flag is set as well as removed, so a cell that was locked on an earlier run
            // opens again once its row is no longer paid.
            it->setFlags(travada ? it->flags() & ~Qt::ItemIsEditable : it->flags() | Qt::ItemIsEditable);
        }
        // The icon also serves as a signal: eventFilter shows the hand cursor over a cell of this
        // column whose icon is not null.
        if (auto* it = SgContas->item(i, cNrDocumento))
            it->setIcon(amortizado ? recibos : QIcon());
    }
}

// A click in the receipts column opens the receipts of that instalment. A click in another column
// changes nothing and at most warns that the row is paid.
void TFrmReceber::SgContasCellClicked(int linha, int coluna)
{
    if (coluna != cNrDocumento) {
        // While changing, a paid row is open only in its note.
        const QTableWidgetItem* pag = SgContas->item(linha, cPagamento);
        // Edit triggers other than NoEditTriggers mean that the grid is open for typing. Without
        // this test, a click on a paid row while just browsing would bring up the warning.
        if (SgContas->editTriggers() != QAbstractItemView::NoEditTriggers && coluna != cObservacao && pag &&
            celulaTemDigito(pag->text()))
            zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso,
                                   QStringLiteral("Essa parcela já foi paga. Para alterá-la cancele a baixa!"),
                                   QStringLiteral("Atenção"));
        return;
    }
    const QList<LinhaParcela> linhas = linhasGrade();
    // The row is checked against the list that linhasGrade() returned, because that list and not
    // the widget is indexed below.
    if (linha < 0 || linha >= linhas.size())
        return;
    const LinhaParcela& l = linhas[linha];
    // An instalment that has received nothing has no receipts to look up, so the click ends here
    // without a message.
    if (valorCelula(l[cAmortizado]) <= zv::Currency())
        return;
    // The debtor's code is cut out of the combo text: part 2 is what follows the bar, part 1 the
    // name.
    TBuscaObjeto::BuscaRecibosParcelas(nullptr, EdtLancamento->text(), l[cAmortizado],
                                       PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2), l[cDocumento], vStatus,
                                       l[cVencimento]);
}

// Works from the instalment grid and not from the database, so it shows the rows as they stand on
// the page, and it has to run after the grid is filled.
void TFrmReceber::AtualizaGridAtraso()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1);
    int linha = 0;
    for (const LinhaParcela& l : linhasGrade()) {
        const QDate venc = dataCelula(l[cVencimento]);
        // Rows with a payment date or without a valid due date are left out. An instalment due
        // today is not overdue yet; it appears from the next day on.
        if (!celulaDataVazia(l[cPagamento]) || !venc.isValid() || venc >= hoje)
            continue;
        // The third column is the number of days late: due on 10/05 and seen on 15/05 gives 5. The
        // last three columns start at "0,00", as nothing is calculated for them here.
        const QStringList celulas{l[cParcela], l[cVencimento], QString::number(venc.daysTo(hoje)), l[cSaldo],
                                  QStringLiteral("0,00"), QStringLiteral("0,00"), QStringLiteral("0,00")};
        for (int c = 0; c < celulas.size(); ++c)
            StringGrid1->setItem(linha, c, new QTableWidgetItem(celulas[c]));
        // The grid is kept one row longer than its content, and the next overdue instalment goes
        // into that blank row. Two overdue instalments give three rows, and none gives a single
        // blank one.
        StringGrid1->setRowCount(++linha + 1);
    }
}

void TFrmReceber::HabilitaJuros()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtJuros, EdtMulta, BtnConfirmar, StringGrid1})
        w->setEnabled(true);
    // The focus comes after the enabling, since a disabled widget cannot take it.
    EdtJuros->setFocus();
}

// Puts the interest tool back to its resting state and also reads the configuration again.
// vencimentos() takes its grace days and Button1Click its NF-e rule from that same m_config, so a
// changed setting reaches them after this call.
void TFrmReceber::ReiniciaJuros()
{
    for (QWidget* w : std::initializer_list<QWidget*>{EdtJuros, EdtMulta, BtnConfirmar, Button2, Button1, StringGrid1})
        w->setEnabled(false);
    BtnConfirmar->setText(QStringLiteral("&Juros / Multa"));
    m_config = leConfiguracao(db());
    mostraNumero(EdtJuros, m_config.jurosDia);
    EdtMulta->setText(QStringLiteral("0,00"));
}

// Opens the invoice fields for a new document. They are disabled whenever a document is shown, so
// a new entry has to go through here.
void TFrmReceber::HabilitaDadosNota()
{
    EdtLancamento->setFocus();
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSerie, EdtModelo, EdtCFOP, EdtBaseCalculoIcms, EdtValorIcms,
                                                      EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtvlDespAcess, EdtSubTotal,
                                                      dtEntrada})
        w->setEnabled(true);
    // Being enabled is not enough to type in a box: a read-only one would still refuse the keys,
    // so both states are set.
    for (QLineEdit* e : {EdtSerie, EdtModelo, EdtCFOP, EdtBaseCalculoIcms, EdtValorIcms, EdtBaseCalcIcmsSub, EdtIcmsSub,
                         EdtTotalIpi, EdtvlDespAcess, EdtSubTotal})
        e->setReadOnly(false);
    // Just the three text fields are emptied here. The invoice amounts are set to "0,00" by
    // BtnMdNovoClick right after this call.
    EdtCFOP->clear();
    EdtSerie->clear();
    EdtModelo->clear();
    dtEntrada->setDate(zv::db::Relogio::agoraEstacao().date());
}

// Locks the invoice fields. Even with limpa set, the invoice amounts and the date keep their
// content; the flag concerns CFOP, series and model.
void TFrmReceber::DesabilitaDadosNota(bool limpa)
{
    if (limpa) {
        EdtCFOP->clear();
        EdtSerie->clear();
        EdtModelo->clear();
    }
    for (QWidget* w : std::initializer_list<QWidget*>{EdtSerie, EdtModelo, EdtCFOP, EdtBaseCalculoIcms, EdtValorIcms,
                                                      EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtvlDespAcess, EdtSubTotal,
                                                      dtEntrada})
        w->setEnabled(false);
}

// BtnMdNovo and BtnMdImprimir are not in this group, so their state is left as it was.
void TFrmReceber::BloquearBotoes()
{
    for (QWidget* w : std::initializer_list<QWidget*>{BtnMdSalvar, BtnMdAlterar, BtnMdExcluir, BtnMdBaixa, BtnMdCancelar,
                                                      BtnConfirmar, Button1, Button2})
        w->setEnabled(false);
}

// Gives the due dates for the instalment grid. The first is worked out from the customer's rules,
// the term, the issue date and the grace days; the later ones take that first date and their own
// number. A quantity of 3 gives the first date plus those for n = 2 and n = 3.
QList<QDate> TFrmReceber::vencimentos(int quantidade)
{
    bool ok = false;
    // A half-filled page still gets its dates: an unreadable debtor code is looked up as -1, and
    // an unreadable term counts as 30 days.
    int pessoa = EdtCdCredDeb->text().trimmed().toInt(&ok);
    if (!ok)
        pessoa = -1;
    int prazo = EdtPrazo->text().trimmed().toInt(&ok);
    if (!ok)
        prazo = 30;
    const VencimentoCliente v = DadosVencimentoCliente(db(), pessoa);
    const QDate emissao = DtEmissao->date();
    QList<QDate> r;
    const QDate primeiro = PrimeiroVencimento(v, prazo, emissao, m_config.diasCarencia);
    // The first date goes in before the loop, so a quantity of 0 still returns one date.
    r << primeiro;
    // The later dates are counted from the first one and not from the one before, so an adjustment
    // made to one instalment does not carry over to the next.
    for (int n = 2; n <= quantidade; ++n)
        r << VencimentoParcela(v, prazo, n, primeiro);
    return r;
}

// The instalments are not built before the document has a number; the user is sent to that box
// instead.
void TFrmReceber::PreencheString()
{
    if (EdtLancamento->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Insira o número do lançamento para montar as parcelas."));
        EdtLancamento->setFocus();
        return;
    }
    TFrmMdContas::PreencheString();
    // The base class has just written the rows, so the locks and icons have to be set again for
    // them.
    marcaParcelasPagas();
}

void TFrmReceber::EdtQtdPacExit()
{
    saiQuantidadeDocumento();
}

void TFrmReceber::EdtPrazoExit()
{
    saiPrazoDocumento();
}

void TFrmReceber::CbxCredDevChange()
{
    TFrmMdContas::CbxCredDevChange();
    const ItemPessoa* p = devedorPorCodigo(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2).toInt());
    // Nothing is refused at this point; an inactive debtor is turned away in salvaNovo, when the
    // document is saved.
    if (p)
        verificaSeEstaAtivo(QStringLiteral("Devedor"), p->ativo, p->ser);
    AjustaPrazoDevedor();
}

// Carries the chosen debtor's code and payment rule to the page. When the combo text matches
// nobody in the list, code and term stay as they are.
void TFrmReceber::AjustaPrazoDevedor()
{
    const ItemPessoa* p = devedorPorCodigo(PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 2).toInt());
    if (!p)
        return;
    EdtCdCredDeb->setText(QString::number(p->codigo));
    const VencimentoCliente v = DadosVencimentoCliente(db(), p->codigo);
    // For a customer with a fixed due day the term is locked and tinted. BtnMdNovoClick opens it
    // again for the next document.
    const bool fixo = temDiaFixo(v);
    EdtPrazo->setReadOnly(fixo);
    EdtPrazo->setStyleSheet(fixo ? QStringLiteral("background: #FFFFE1") : QStringLiteral("background: white"));
    // Type "I" sets a term of 30 days and type "3" takes the customer's dia1. For the other types
    // the term on the page is kept.
    if (v.tipo == QLatin1String("I"))
        EdtPrazo->setText(QStringLiteral("30"));
    else if (v.tipo == QLatin1String("3"))
        EdtPrazo->setText(QString::number(v.dia1));
}

// Starts a new document: first the base class changes the state of the screen, then the fields are
// opened and given their starting values, the lists are reloaded, and last the defaults are chosen
// from those lists.
void TFrmReceber::BtnMdNovoClick()
{
    // The permission is checked before the base class changes the state. An answer other than "S"
    // leaves the screen just as it was.
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("N")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdNovoClick();
    defineLinhasGrade({});
    StringGrid1->clearContents();
    StringGrid1->setRowCount(1);
    for (QWidget* w : std::initializer_list<QWidget*>{BtnConfirmar, Button2, Button1})
        w->setEnabled(true);
    HabilitaDadosNota();
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto, EdtBaseCalculoIcms, EdtValorIcms, EdtBaseCalcIcmsSub, EdtIcmsSub,
                         EdtTotalIpi, EdtvlDespAcess, EdtSubTotal})
        e->setText(QStringLiteral("0,00"));
    // 30 days and one instalment are the starting values that vencimentos() works from until a
    // debtor's own rule changes the term.
    EdtPrazo->setText(QStringLiteral("30"));
    EdtPrazo->setReadOnly(false);
    // Removes the tint and, with the line before, the lock that a customer with a fixed due day
    // may have left on the term.
    EdtPrazo->setStyleSheet(QString());
    EdtQtdPac->setText(QStringLiteral("1"));
    CbxCobranca->setEnabled(true);
    CbxCobranca->setCurrentIndex(-1);
    EdtCobranca->clear();
    Label8->setText(QStringLiteral("CLIENTE | Código"));
    Label8->setStyleSheet(QStringLiteral("color: black"));
    CarregaCentrosCusto(QStringLiteral("1"));
    preencheDevedores(true);
    garanteDevedores();
    preencheFuncionarios(true);
    // The defaults are item positions, so the combos must be filled by now. They also come after
    // the collection combo was reset to -1, which would otherwise undo its default.
    CarregaPadroesDocumento();
    EdtLancamento->setFocus();
}

void TFrmReceber::BtnMdAlterarClick()
{
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdAlterarClick();
    for (QWidget* w : std::initializer_list<QWidget*>{BtnConfirmar, Button2, Button1, dtEntrada, CbxCobranca, EdtQtdPac, EdtPrazo})
        w->setEnabled(true);
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
        e->setReadOnly(true);
    // The locks are set once more on entering the change, so that paid rows accept typing in their
    // note alone.
    marcaParcelasPagas();
}

// Selects the row of the document last shown and shows it again. Number, person and status are
// compared together, because the number alone may occur for another person or status.
void TFrmReceber::posicionaDocumento()
{
    for (int i = 0; i < m_modelo->rowCount(); ++i)
        if (m_modelo->valorCampo(i, QStringLiteral("Lançamento")).toString() == vLancamento &&
            m_modelo->valorCampo(i, QStringLiteral("cdPessoa")).toInt() == vcd_Pessoa &&
            m_modelo->valorCampo(i, QStringLiteral("Status")).toString() == vStatus) {
            // The row is selected before AtualizaCampos runs, since that method goes by the grid's
            // current row. When no row matches, it shows whichever row is current.
            DBGrdConsulta->selectRow(i);
            break;
        }
    AtualizaCampos();
}

// Takes the screen back to browsing. It also ends a completed save and a change of debtor, so
// list, total and interest settings are read again here instead of restoring old values.
void TFrmReceber::BtnMdCancelarClick()
{
    TFrmMdContas::BtnMdCancelarClick();
    CarregaContas();
    AtualizaTotal();
    ReiniciaJuros();
    Label8->setText(QStringLiteral("Devedor Credor | Código"));
    // The list has to be reloaded by now: the search goes through its rows using vLancamento,
    // vcd_Pessoa and vStatus, which salvaNovo sets to the new document.
    if (m_modelo->rowCount() > 0)
        posicionaDocumento();
    // The document shown keeps its model, CFOP and series (the change of debtor of an NF-e reads
    // its model): the fields are only locked.
    DesabilitaDadosNota(m_modelo->rowCount() == 0);
    CbxCobranca->setEnabled(false);
    BtnConfirmar->setEnabled(true);
    for (QLineEdit* e : {EdtValor, EdtAcrescimo, EdtDesconto})
        e->setReadOnly(true);
}

// Makes the checks common to new and changed documents, then hands over according to Status. A
// check that fails returns before anything is written and leaves the typed data on the page.
void TFrmReceber::BtnMdSalvarClick()
{
    TFrmMdContas::BtnMdSalvarClick();
    QList<LinhaParcela> linhas = linhasGrade();
    // The instalments are compared with value plus surcharge minus discount: 100,00 + 10,00 - 5,00
    // expects them to add up to 105,00.
    const zv::Currency total =
        valorDoCampo(EdtValor) + valorDoCampo(EdtAcrescimo) - valorDoCampo(EdtDesconto);
    const zv::Currency soma = somaValores(linhas);
    // The smaller amount is taken from the larger, so the difference is not negative, whichever
    // side is higher.
    const zv::Currency diferenca = soma > total ? soma - total : total - soma;
    // One cent is tolerated, for divisions that do not come out even: three instalments of 33,33
    // make 99,99 against 100,00 and pass, while a sum of 99,98 brings up the question.
    if (diferenca > zv::Currency::deTexto(QStringLiteral("0,01"))) {
        if (!zv::mensagens().pergunta(QStringLiteral("O valor do somatório das parcelas (R$%1) difere do valor total do "
                                                     "lançamento (R$%2).\n\nDeseja confirmar assim mesmo?")
                                          .arg(soma.formata(2), total.formata(2)),
                                      QStringLiteral("Confirmação")))
            return;
        EdtValor->setText(soma.formata(2));
    }
    if (dtEntrada->date() < DtEmissao->date()) {
        zv::mensagens().erro(QStringLiteral("A data de emissão não poderá ser menor que a data de saída!"));
        return;
    }
    if (!CamposObrigatorios(TbsDados))
        return;
    if (valorDoCampo(EdtValor) <= zv::Currency()) {
        zv::mensagens().erro(QStringLiteral("O valor do lançamento terá que ser maior que 0!"));
        EdtValor->setFocus();
        return;
    }
    // Text that is no number is read as 0, so an empty quantity is refused here as well.
    if (EdtQtdPac->text().trimmed().toInt() <= 0) {
        zv::mensagens().erro(QStringLiteral("A quantidade de parcelas terá que ser maior que 0 (zero)!"));
        EdtQtdPac->setFocus();
        return;
    }
    if (Status != Baixa) {
        const RecusaGrade r = verificaLinhas(linhas);
        if (r.recusada()) {
            zv::mensagens().informa(r.mensagem);
            // The grid cursor goes to the cell that caused the refusal, so the user finds it below
            // the message.
            SgContas->setCurrentCell(r.linha, r.coluna);
            return;
        }
    }
    // With a status other than Novo or Alterar nothing is written, and the page just returns to
    // browsing.
    bool fim = true;
    if (Status == Novo)
        fim = salvaNovo();
    else if (Status == Alterar)
        fim = salvaAlteracao();
    // A false result means that there is something to correct, so the page stays open with what
    // was typed.
    if (fim)
        BtnMdCancelarClick();
}

// Checks what a new document alone needs, builds its header and rows from the page, and hands them
// to the use case of the same name. The refusals at the top return false.
bool TFrmReceber::salvaNovo()
{
    if (EdtCdFuncionario->text().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Selecione um funcionário!"));
        CbxComissao->setFocus();
        return false;
    }
    // The debtor must be an entry of the loaded list and not just a typed code, because its status
    // and state are taken from that entry below.
    const ItemPessoa* devedor = devedorPorCodigo(EdtCdCredDeb->text().trimmed().toInt());
    if (!devedor) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Selecione um devedor da lista!"));
        CbxCredDev->setFocus();
        return false;
    }
    if (devedor->ativo != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Não é permitido vincular um lançamento a uma pessoa inativa.  A ativação é "
                                              "realizada no seu cadastro!"));
        return false;
    }
    // Spaces are taken out of the number once, and this form is used for the duplicate check, the
    // key and vLancamento alike. Otherwise the document saved could not be found again in the
    // list.
    const QString lancamento = RemoveTexto(EdtLancamento->text(), QStringLiteral(" "));
    const int custo = EdtCdCust->text().trimmed().toInt();
    // The duplicate check is made with the number, debtor, cost centre and status "B", the status
    // a new document is saved with.
    if (TDAOContas::existeLanctoNoCentro(db(), lancamento, devedor->codigo, custo, QStringLiteral("B"))) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao,
                               QStringLiteral("Este lançamento não pode ser salvo porque já foi cadastrado anteriormente!"));
        return false;
    }
    DocumentoReceber d;
    TCabecalhoConta& c = d.cabecalho;
    c.chave = {lancamento, devedor->codigo, QStringLiteral("B")};
    c.dtEmissao = DtEmissao->date();
    c.nrParcelas = EdtQtdPac->text().trimmed().toInt();
    c.vlValor = valorDoCampo(EdtValor);
    c.vlAcrescimo = valorDoCampo(EdtAcrescimo);
    c.vlDesconto = valorDoCampo(EdtDesconto);
    c.cdTipo = custo;
    c.dsUf = devedor->uf;
    c.cdComissao = EdtCdFuncionario->text().trimmed().toInt();
    // The document is tied to a card when the card filter is on or when the debtor is a card
    // itself. In other cases cdConvenio is not set.
    if (CkbCartao->isChecked() || EhCartao(db(), devedor->codigo))
        c.cdConvenio = devedor->codigo;
    // An empty box leaves the collection type unset, which is not the same as saving code 0.
    if (!EdtCobranca->text().trimmed().isEmpty())
        c.cdCobranca = EdtCobranca->text().trimmed().toInt();
    c.dsUsuario = EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario;
    c.dtAlteracao = zv::db::Relogio::dataExecucao();
    c.nrBaseCalculoIcms = valorDoCampo(EdtBaseCalculoIcms);
    c.nrValorIcms = valorDoCampo(EdtValorIcms);
    c.nrBaseIcmsSub = valorDoCampo(EdtBaseCalcIcmsSub);
    c.nrIcmsSub = valorDoCampo(EdtIcmsSub);
    c.vlvalorProd = valorDoCampo(EdtSubTotal);
    c.vlIpi_Nota = valorDoCampo(EdtTotalIpi);
    c.vlDesPAcessorias = valorDoCampo(EdtvlDespAcess);
    c.dsSerie = EdtSerie->text();
    c.dsModelo = EdtModelo->text().trimmed();
    c.dsCFOP = EdtCFOP->text().trimmed();
    c.dtSaida = dtEntrada->date();
    // At most as many rows as the quantity are saved: with five rows in the grid and a quantity of
    // 3, the first three go in. A shorter grid gives the rows it has.
    d.linhas = linhasGrade().mid(0, c.nrParcelas);
    d.codigoDevedor = EdtCdCredDeb->text();
    try {
        // The namespace has to be written out, because inside the class the plain name would find
        // the method itself and not the use case.
        zv::receber::salvaNovo(db(), d);
        zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        // The identity of the shown document changes after the write has succeeded, so that
        // BtnMdCancelarClick then finds the new document in the reloaded list.
        vLancamento = lancamento;
        vcd_Pessoa = devedor->codigo;
        vStatus = QStringLiteral("B");
    } catch (const std::exception& e) {
        GravaLogErro(zv::db::Relogio::dataExecucao().toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" | ") +
                         zv::db::Relogio::horaServidor(db()),
                     EstadoLogin().cdUsuario, QStringLiteral("CdReceber.BtnMdSalvarClick"), QString::fromUtf8(e.what()));
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\rMotivo:")));
    }
    return true;
}

// Collects the changed document and passes it on with the stamp and received amounts from loading,
// so that the use case can tell whether it was altered in the meantime.
bool TFrmReceber::salvaAlteracao()
{
    // A name typed in the salesman's box that is no salesman of the list is not saved as none.
    if (EdtCdFuncionario->text().trimmed().isEmpty() && !CbxComissao->currentText().trimmed().isEmpty()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, QStringLiteral("Selecione um funcionário!"));
        CbxComissao->setFocus();
        return false;
    }
    QList<LinhaParcela> linhas = linhasGrade();
    if (CkbCartao->isChecked())
        QtdParcelasAnterior = int(linhas.size());
    DocumentoReceber d;
    TCabecalhoConta& c = d.cabecalho;
    // The key takes the person of the instalments and the status as loaded. The debtor box would
    // be wrong here under the card filter, where it holds the card.
    c.chave = {EdtLancamento->text(), vcd_Pessoa_Baixa, vStatus};
    c.dtEmissao = DtEmissao->date();
    bool ok = false;
    c.nrParcelas = EdtQtdPac->text().trimmed().toInt(&ok);
    if (!ok)
        c.nrParcelas = 100;
    c.vlValor = valorDoCampo(EdtValor);
    c.vlAcrescimo = valorDoCampo(EdtAcrescimo);
    c.vlDesconto = valorDoCampo(EdtDesconto);
    // An empty cost centre goes as a null value and not as 0.
    c.cdTipo = EdtCdCust->text().trimmed().isEmpty() ? QVariant() : QVariant(EdtCdCust->text().trimmed().toInt());
    if (!EdtCdFuncionario->text().trimmed().isEmpty())
        c.cdComissao = EdtCdFuncionario->text().trimmed().toInt();
    if (!EdtCobranca->text().trimmed().isEmpty())
        c.cdCobranca = EdtCobranca->text().trimmed().toInt();
    c.dsUsuario = EstadoLogin().cdUsuario + QLatin1Char(' ') + EstadoLogin().nmUsuario;
    c.dtAlteracao = zv::db::Relogio::dataExecucao();
    c.dtSaida = dtEntrada->date();
    d.linhas = linhas;
    d.codigoDevedor = EdtCdCredDeb->text();
    // When the document was already gone as the page was loaded, this is -1.
    d.versao = m_versao;
    d.recebidoCarregado = m_recebido;
    try {
        const bool regrava =
            InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("RegravaParcelas"), EstadoLogin().flagEmpresa);
        const QString recusa =
            zv::receber::salvaAlteracao(db(), d, QtdParcelasAnterior, zv::db::Relogio::agoraEstacao().date(), regrava);
        // A text returned here is a refusal and not a failure: the user reads the reason, and the
        // page stays open with the changes.
        if (!recusa.isEmpty()) {
            zv::mensagens().informa(recusa);
            return false;
        }
        zv::mensagens().informa(QStringLiteral("Alteração Ok!"));
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possivel salvar os dados!\rMotivo:")));
    }
    return true;
}

// Deletes in two steps. A document that still has instalments can lose just those here; its header
// goes on a later call, when none are left.
void TFrmReceber::BtnMdExcluirClick()
{
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdExcluirClick();
    if (vLancamento.isEmpty() || EdtLancamento->text().trimmed().isEmpty())
        return;
    if (CkbCartao->isChecked()) {
        // Under the card filter vcd_Pessoa is the card, so the debtor behind it is looked up for
        // the key. A null answer keeps the person found on loading.
        const QVariant cliente = DevedorDoCartao(db(), EdtLancamento->text(), vStatus, vcd_Pessoa);
        if (!cliente.isNull())
            vcd_Pessoa_Baixa = cliente.toInt();
    }
    const TChaveDocumento chave{EdtLancamento->text(), vcd_Pessoa_Baixa, vStatus};
    if (TDAOContas::temItens(db(), chave)) {
        // Whether the user agrees or not, the method ends here and the document's header is not
        // touched.
        if (perguntaExcluirSoParcelas())
            ExcluiParcelas();
        return;
    }
    if (!confirmaExclusaoDocumento())
        return;
    try {
        // False means that no such document was found, which is told apart from a failure of the
        // database reported by the exception.
        if (excluiDocumento(db(), chave, EdtCdCredDeb->text(), valorDoCampo(EdtValor)))
            zv::mensagens().informa(QStringLiteral("Lançamento excluído com sucesso!"));
        else
            zv::mensagens().avisa(QStringLiteral("Este lançamento não foi encontrado. Nada foi excluído!"));
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Você não pode excluir este lançamento!\rMotivo: ")));
    }
    moveLista(2);
    // List and total are refreshed before the page, as AtualizaCampos takes its row from the list.
    listaETotal();
    AtualizaCampos();
}

// Removes the instalments and keeps the document's header. It asks nothing itself: both callers,
// the deletion and the debtor change of an NF-e, have the user confirm first.
void TFrmReceber::ExcluiParcelas()
{
    const TChaveDocumento chave{EdtLancamento->text(), vcd_Pessoa_Baixa, vStatus};
    try {
        excluiParcelas(db(), chave, m_versao, EdtCdCredDeb->text(), valorDoCampo(EdtValor));
        zv::mensagens().informa(QStringLiteral("Parcelas excluídas com sucesso!"));
    } catch (const zv::Erro& e) {
        // This handler stands before the general one, so a zv::Erro is shown as a warning with its
        // own message and not as a database failure.
        zv::mensagens().avisa(e.mensagem());
    } catch (const std::exception& e) {
        zv::mensagens().erro(zv::db::mensagemDeFalha(e, QStringLiteral("Não foi possível excluir estas parcelas!\rMotivo: ")));
    }
    moveLista(2);
    listaETotal();
    // Runs after a failure too, so the page shows the current state and holds a newly read stamp
    // for the next attempt.
    AtualizaCampos();
}

// Checks that something is left to receive, then packs the document shown into a request for the
// settlement hook.
void TFrmReceber::BtnMdBaixaClick()
{
    if (VerificaPermissao(QStringLiteral("26"), QStringLiteral("B")) != QLatin1String("S"))
        return;
    TFrmMdContas::BtnMdBaixaClick();
    // The base class has already switched the screen to settlement, so when no balance is left the
    // buttons and Status are both set back before leaving.
    if (somaSaldos(linhasGrade()) <= zv::Currency()) {
        zv::mensagens().avisa(QStringLiteral("Parcela selecionada já foi quitada."));
        TrataBotoesPadrao(BtnMdBaixa, Padrao);
        Status = Padrao;
        return;
    }
    if (!EdtCdCredDeb->text().trimmed().isEmpty()) {
        PedidoBaixa p;
        p.tela = this;
        p.cdDevedor = vcd_Pessoa;
        p.nomeDevedor = PegaCampo(CbxCredDev->currentText(), QStringLiteral("|"), 1);
        p.codigoDigitado = EdtCdCredDeb->text();
        p.dsLancamento = EdtLancamento->text();
        p.cartao = CkbCartao->isChecked();
        p.credito = ChkbCredito->isChecked();
        // A false result is reported to the user as the function being unavailable.
        if (!executaAcao(baixasReceber(), p))
            zv::mensagens().informa(mensagemIndisponivel());
    }
    // The settlement may have changed amounts and stamp, so the document is read again before it
    // can be changed or deleted.
    AtualizaCampos();
}

// Changes the debtor, or under the card filter debtor and card, through a dialog that gets its
// data from here. Afterwards the screen returns to browsing by way of BtnMdCancelarClick.
void TFrmReceber::Button1Click()
{
    // When the configuration blocks it, the debtor of a model 55 document cannot be changed. The
    // user is offered the deletion of the instalments instead, with No as the default answer.
    if (EdtModelo->text().trimmed() == QLatin1String("55") && m_config.bloqueiaNFe) {
        if (zv::mensagens().perguntaPadrao(
                QStringLiteral("Não é permitido alterar o destinatário de uma Nota Fiscal Eletrônica em função do SPED e ou "
                               "SINTEGRA\n \n \nDeseja excluir APENAS as parcelas?  Caso você escolha sim, será necessário "
                               "lançar novamente as parcelas se necessário!"),
                zv::Mensagens::Botao::Nao))
            ExcluiParcelas();
        return;
    }
    const bool cartao = CkbCartao->isChecked();
    const QString lancamento = linhaLista(QStringLiteral("Lançamento"));
    const QString status = linhaLista(QStringLiteral("Status"));
    int cliente = EdtCdCredDeb->text().toInt();
    QVariant cartaoAtual;
    if (cartao) {
        // Under the card filter the code box holds the card. It is put aside here before the next
        // line replaces cliente with the debtor behind that card.
        cartaoAtual = cliente;
        cliente = DevedorDoCartao(db(), lancamento, status, cliente).toInt();
    }
    TFrmAlteraDevedorCredor dlg(this);
    dlg.LblLancamento->setText(lancamento);
    dlg.LblStatus->setText(status);
    dlg.preencheDevedores(devedores(db(), true));
    dlg.Edit1->setText(nomePessoa(db(), cliente).toUpper());
    dlg.Edit2->setText(QString::number(cliente));
    if (cartao) {
        dlg.preencheCartoes(cartoes(db(), m_config.cartao.startsWith(QLatin1Char('N')) ? QStringLiteral("Y") : QStringLiteral("T")));
        dlg.edtCartao->setText(nomePessoa(db(), cartaoAtual.toInt()).toUpper());
        dlg.edtCodCartaoAtual->setText(cartaoAtual.toString());
    } else {
        dlg.desabilitaCartao();
    }
    dlg.lblTipo->setText(cartao ? QStringLiteral("C") : QStringLiteral("R"));
    dlg.LblLancamento_1->setText(cartao ? QString() : linhaLista(QStringLiteral("NF")));
    dlg.vlDocumento = zv::Currency::deVariant(m_documento.value(QStringLiteral("Valor_Lancto")));
    dlg.dtEmissao = dataDe(m_modelo->valorCampo(indiceAdo, QStringLiteral("Emissão")));
    // The dialog gets the stamp read when the page was loaded, so its change refers to the
    // document as the user saw it.
    dlg.versao = m_versao;
    dlg.exec();
    // An empty novoCodigo leaves the debtor as it was. Otherwise vcd_Pessoa must be updated before
    // the call below, because posicionaDocumento looks for the document under that person.
    if (!dlg.novoCodigo.isEmpty()) {
        EdtCdCredDeb->setText(dlg.novoCodigo);
        CbxCredDev->setEditText(dlg.novoTexto);
        vcd_Pessoa = dlg.novoCodigo.toInt();
    }
    BtnMdCancelarClick();
}

// Asks for an instalment number and shows which cash operators settled it. When the grid has no
// such number, the label keeps its earlier text.
void TFrmReceber::Button2Click()
{
    const QString resposta = pedeNumeroParcela()(this);
    bool ok = false;
    const int n = resposta.trimmed().toInt(&ok);
    // Text that is not a whole number, empty text included, leaves the method as a zv::Erro, so
    // nothing is looked up.
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um número inteiro válido.").arg(resposta));
    for (const LinhaParcela& l : linhasGrade()) {
        if (l[cParcela].trimmed().toInt() != n)
            continue;
        // The instalment of the document shown (as loaded), not of a number typed in the box.
        const QString operadores = operadoresParcela(db(), {vLancamento, vcd_Pessoa_Baixa, vStatus}, l[cDocumento]);
        // An instalment without operators empties the label, so the name from an earlier look-up
        // does not remain.
        LblOPCaixa->setText(operadores.isEmpty() ? QString()
                                                 : QStringLiteral("Parcela %1 baixada por: %2").arg(n).arg(operadores));
        return;
    }
}

// Returns the reason for refusing a key, or an empty text to accept it. It uses the same paid test
// as marcaParcelasPagas, so message and cell locks agree, and the note column stays open.
QString TFrmReceber::recusaTeclaGrade(int linha, int coluna)
{
    const QTableWidgetItem* pag = SgContas->item(linha, cPagamento);
    if (coluna != cObservacao && pag && celulaTemDigito(pag->text()))
        return QStringLiteral("Não é possível editar uma parcela já paga.");
    return {};
}

void TFrmReceber::SgContasExit()
{
    TFrmMdContas::SgContasExit();
    // The due dates are checked after the base class has finished its own work on leaving the
    // grid.
    confereVencimentosGrade();
}

// Handles the extra events of the grid, the combos and the amount boxes. Apart from the balance
// search, which can consume a key, events go on to the base class after being handled.
bool TFrmReceber::eventFilter(QObject* o, QEvent* e)
{
    // The hand over the receipts icon (an instalment that received something), the arrow elsewhere.
    if (o == SgContas->viewport() && e->type() == QEvent::MouseMove) {
        const QModelIndex i = SgContas->indexAt(static_cast<QMouseEvent*>(e)->position().toPoint());
        // The icon decides and not the amount, so the cursor follows what marcaParcelasPagas last
        // set.
        const QTableWidgetItem* it = i.isValid() && i.column() == cNrDocumento ? SgContas->item(i.row(), i.column()) : nullptr;
        SgContas->viewport()->setCursor(it && !it->icon().isNull() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // The debtor lists come when a debtor combo is first taken.
    if ((o == CbxPesquisa || o == CbxCredDev)
        && (e->type() == QEvent::FocusIn || e->type() == QEvent::MouseButtonPress || e->type() == QEvent::KeyPress))
        garanteDevedores();
    // The balance search takes amounts only.
    if (o == EdtPesquisa && e->type() == QEvent::KeyPress && CbxOrdem->currentIndex() == oSaldo) {
        const QString t = static_cast<QKeyEvent*>(e)->text();
        // Keys without a printable character, such as Backspace or the arrows, go through
        // untouched, so the box can still be edited.
        if (!t.isEmpty() && t.at(0).isPrint()) {
            QChar c = t.at(0);
            // The call may change c: null refuses the key, and a different character is inserted
            // in its place while the original key is swallowed. An unchanged character goes on to
            // the box as usual.
            SoNumeroKeyPress(c);
            if (c.isNull())
                return true;
            if (c != t.at(0)) {
                EdtPesquisa->insert(QString(c));
                return true;
            }
        }
    }
    // Leaving the search combo with a typed debtor finds its code.
    if (o == CbxPesquisa && e->type() == QEvent::FocusOut && EdtCdCodigo->text().trimmed().isEmpty() &&
        CbxPesquisa->currentText() != QLatin1String("(Todos)")) {
        // Qt does not support exceptions that leave an event handler, so the look-up runs inside
        // zv::protege.
        zv::protege(this, [this] {
            if (const ItemPessoa* p = devedorPorCodigo(PegaCampo(CbxPesquisa->currentText(), QStringLiteral("|"), 2).toInt()))
                EdtCdCodigo->setText(QString::number(p->codigo));
        });
    }
    if (e->type() == QEvent::FocusOut) {
        // On leaving an invoice amount, the text is read as a number, rounded to two places and
        // written back. Read-only boxes are skipped, as nothing was typed in them.
        for (QLineEdit* campo : {EdtBaseCalculoIcms, EdtValorIcms, EdtBaseCalcIcmsSub, EdtIcmsSub, EdtTotalIpi, EdtvlDespAcess,
                                 EdtSubTotal})
            if (o == campo && !campo->isReadOnly())
                zv::protege(this, [campo] { mostraValor(campo, valorDoCampo(campo).arredondaFormatado(2)); });
    }
    return TFrmMdContas::eventFilter(o, e);
}

// For the installations listed in Quillon.ini ([RECEBER] PadroesDocumento), a new document starts
// with the cost centre, salesman and collection type of section "FrmReceber.Padroes" (item
// positions of the three combos).
void TFrmReceber::CarregaPadroesDocumento()
{
    // For installations not listed, the combos stay as BtnMdNovoClick left them.
    if (!InstalacaoListada(QStringLiteral("RECEBER"), QStringLiteral("PadroesDocumento"), EstadoLogin().flagEmpresa))
        return;
    const QString secao = QStringLiteral("FrmReceber.Padroes");
    const std::pair<const char*, QComboBox*> combos[] = {{"Centro", CbxCust}, {"Comissao", CbxComissao}, {"Cobranca", CbxCobranca}};
    for (const auto& [chave, combo] : combos) {
        bool ok = false;
        const int i = LeIniQuillon(secao, QString::fromLatin1(chave)).toInt(&ok);
        // An item that is missing, not a number or out of range leaves its combo alone: with five
        // entries, positions 0 to 4 are accepted.
        if (!ok || i < 0 || i >= combo->count())
            continue;
        combo->setCurrentIndex(i);
        // setCurrentIndex does not emit activated, which Qt sends for a choice made by the user.
        // It is emitted by hand so that what is connected to it reacts as if the user had chosen;
        // salvaNovo reads the code boxes and not the combos.
        Q_EMIT combo->activated(i);
    }
}
