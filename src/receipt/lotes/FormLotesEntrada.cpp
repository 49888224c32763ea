/*
 * Edits the lots of one item of a goods receipt in a modal dialog, over the temporary lots handed
 * in by the caller. The item comes from a callback that maps a row number to a product, so the
 * dialog can step through products without knowing the grid behind it. vaiParaItem loads an item's
 * lots into m_todas, m_linhas holds those that pass the search, and the table mirrors m_linhas row
 * by row. m_editando marks an edit in progress and also mutes the table's selection signal, and
 * ControlaBotoes sets it along with the buttons. Each save or delete goes to m_item at once and
 * the list is then loaded again, so closing has nothing left to write.
 */
#include "receipt/lotes/FormLotesEntrada.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/entrada/LotesTemporarios.h"
#include "receipt/tela/MoEntrada.h"
#include "platform/ui/FiltroTeclado.h"

#include <algorithm>

#include <QAction>
#include <QKeySequence>
#include <QLocale>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

namespace {

// Three fixed decimals with a decimal comma and no thousands dot: 1234.5 is first "1.234,500" and
// then "1234,500".
QString f3(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 3).remove(QLatin1Char('.')); }
// A lot's quantity at the configured quantity decimals.
QString qtdLote(double v) { return zv::casas::formataQtd(v, false); }
// Text that can't be read as a number counts as 0, which suits a field still being typed in.
double numeroLote(const QString& t) { return zv::leNumeroTexto(t).value_or(0); }
QString dataTexto(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
QDate hoje() { return zv::db::Relogio::agoraEstacao().date(); }

} // namespace

// The widgets are built before their signals are connected, and the first item is loaded after
// both. If the given row can't be opened, its number is kept all the same, so that the previous
// and next product commands count from it. The closing ControlaBotoes call sets the buttons for
// the rows actually loaded.
TfrmLotesEntrada::TfrmLotesEntrada(TLotesTemporarios& lotes, FonteItem itens, int linha, QWidget* parent,
                                   std::optional<EntradaEmEdicao> reaberta)
    : QDialog(parent), m_lotes(lotes), m_item(lotes, lotes.db(), std::move(reaberta)), m_itens(std::move(itens))
{
    setObjectName(QStringLiteral("frmLotesEntrada"));
    setWindowTitle(QStringLiteral("Lotes"));
    monta();
    liga();
    pgcLotes->setCurrentWidget(tbsLotes);
    if (!vaiParaItem(linha))
        LinhaItemLote = linha;
    alterandoLoteDoCadastro = false;
    ControlaBotoes(QStringLiteral("CANCELAR"));
}

void TfrmLotesEntrada::monta()
{
    auto* raiz = new QVBoxLayout(this);
    auto* cab = new QHBoxLayout;
    cab->addWidget(RotuloTela(QStringLiteral("LOTES DO ITEM:"), this, true));
    lblItem = new QLabel(this);
    lblItem->setObjectName(QStringLiteral("lblItem"));
    cab->addWidget(lblItem, 1);
    raiz->addLayout(cab);

    pgcLotes = new QTabWidget(this);
    pgcLotes->setObjectName(QStringLiteral("pgcLotes"));
    tbsLotes = new QWidget;
    tbsLotes->setObjectName(QStringLiteral("tbsLotes"));
    tbsDados = new QWidget;
    tbsDados->setObjectName(QStringLiteral("tbsDados"));
    pgcLotes->addTab(tbsLotes, QStringLiteral("&Lotes"));
    pgcLotes->addTab(tbsDados, QStringLiteral("&Dados"));
    raiz->addWidget(pgcLotes, 1);

    auto* l = new QVBoxLayout(tbsLotes);
    auto* busca = new QHBoxLayout;
    cbxCampo = new QComboBox(tbsLotes);
    cbxCampo->setObjectName(QStringLiteral("cbxCampo"));
    // Buscar casts the chosen position to BuscaLote, so the entries must stay in the order of that
    // enumeration.
    cbxCampo->addItems({QStringLiteral("Número do lote"), QStringLiteral("Data de validade"), QStringLiteral("Data de fabricação")});
    cbxCampo->setCurrentIndex(0);
    edtBusca = new QLineEdit(tbsLotes);
    edtBusca->setObjectName(QStringLiteral("edtBusca"));
    btnBuscar = BotaoTela(tbsLotes, "btnBuscar", QStringLiteral("&Buscar"));
    btnVoltar = BotaoTela(tbsLotes, "btnVoltar", QStringLiteral("&Voltar"));
    btnVoltar->setToolTip(QStringLiteral("Recarregar todos os registros"));
    busca->addWidget(RotuloCampo(tbsLotes, "lblCampo", QStringLiteral("Buscar por"), cbxCampo));
    busca->addWidget(cbxCampo);
    busca->addWidget(edtBusca, 1);
    busca->addWidget(btnBuscar);
    busca->addWidget(btnVoltar);
    l->addLayout(busca);
    // The nine columns follow the order of the cell list in mostraLinhas; a column added here has
    // to be added there at the same place. The last one, cdIteLcto, is hidden further down, and
    // deleting reads it from m_linhas, not from the cell.
    grdLotes = new QTableWidget(0, 9, tbsLotes);
    grdLotes->setObjectName(QStringLiteral("grdLotes"));
    grdLotes->setHorizontalHeaderLabels({QStringLiteral("Origem do lote"), QStringLiteral("Lote"), QStringLiteral("Quantidade"),
                                         QStringLiteral("Quant. após confirmação"), QStringLiteral("Fator de conversão"),
                                         QStringLiteral("Validade"), QStringLiteral("Fabricação"), QStringLiteral("Código do produto"),
                                         QStringLiteral("cdIteLcto")});
    grdLotes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grdLotes->setSelectionBehavior(QAbstractItemView::SelectRows);
    grdLotes->setSelectionMode(QAbstractItemView::SingleSelection);
    grdLotes->verticalHeader()->hide();
    grdLotes->setColumnHidden(8, true);
    grdLotes->horizontalHeader()->setStretchLastSection(true);
    l->addWidget(grdLotes, 1);

    auto* g = new QGridLayout(tbsDados);
    edtLote = new QLineEdit(tbsDados);
    edtLote->setObjectName(QStringLiteral("edtLote"));
    limitaAColuna(edtLote, QStringLiteral("IteLote"), QStringLiteral("nrLote"), 15);
    edtQuantidade = new QLineEdit(tbsDados);
    edtQuantidade->setObjectName(QStringLiteral("edtQuantidade"));
    edtQuantidade->setAlignment(Qt::AlignRight);
    ligaNumeroAColuna(edtQuantidade, TipoNumero::Quantidade, QStringLiteral("IteLote"), QStringLiteral("nrqtd"));
    dtValidade = CampoDataTela(tbsDados, "dtValidade");
    dtFabricacao = CampoDataTela(tbsDados, "dtFabricacao");
    edtQuantAposConfirmacao = new QLineEdit(tbsDados);
    edtQuantAposConfirmacao->setObjectName(QStringLiteral("edtQuantAposConfirmacao"));
    // The result of a calculation, written by atualizarCampos and edtQuantidadeChange; it takes no
    // typing and no focus.
    edtQuantAposConfirmacao->setReadOnly(true);
    edtQuantAposConfirmacao->setFocusPolicy(Qt::NoFocus);
    edtQuantAposConfirmacao->setAlignment(Qt::AlignRight);
    g->addWidget(RotuloCampo(tbsDados, "lblLote", QStringLiteral("Número do lote"), edtLote), 0, 0);
    g->addWidget(edtLote, 1, 0);
    g->addWidget(RotuloCampo(tbsDados, "lblQuantidade", QStringLiteral("Quantidade"), edtQuantidade), 0, 1);
    g->addWidget(edtQuantidade, 1, 1);
    g->addWidget(RotuloCampo(tbsDados, "lblValidade", QStringLiteral("Data de validade"), dtValidade), 2, 0);
    g->addWidget(dtValidade, 3, 0);
    g->addWidget(RotuloCampo(tbsDados, "lblFabricacao", QStringLiteral("Data de fabricação"), dtFabricacao), 2, 1);
    g->addWidget(dtFabricacao, 3, 1);
    g->addWidget(RotuloCampo(tbsDados, "lblAposConfirmacao", QStringLiteral("Quant. após confirmação"), edtQuantAposConfirmacao), 4, 0);
    g->addWidget(edtQuantAposConfirmacao, 5, 0);
    g->setRowStretch(6, 1);
    g->setColumnStretch(2, 1);

    btnNovo = BotaoTela(this, "btnNovo", QStringLiteral("&Novo"));
    btnAlterar = BotaoTela(this, "btnAlterar", QStringLiteral("&Alterar"));
    btnSalvar = BotaoTela(this, "btnSalvar", QStringLiteral("&Salvar"));
    btnExcluir = BotaoTela(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnCancelar = BotaoTela(this, "btnCancelar", QStringLiteral("&Cancelar"));
    btnAnterior = BotaoTela(this, "btnAnterior", QStringLiteral("An&terior"));
    btnProximo = BotaoTela(this, "btnProximo", QStringLiteral("&Próximo"));
    btnFechar = BotaoTela(this, "btnFechar", QStringLiteral("&Fechar"));
    // In a QDialog push buttons are auto-default, so Enter in a field would otherwise press one of
    // them, such as a save the user didn't ask for.
    for (QPushButton* b : {btnNovo, btnAlterar, btnSalvar, btnExcluir, btnCancelar, btnAnterior, btnProximo, btnFechar})
        b->setAutoDefault(false);
    raiz->addLayout(LinhaBotoes({btnNovo, btnAlterar, btnSalvar, btnExcluir, btnCancelar, btnAnterior, btnProximo, btnFechar}));

    pmItens = new QMenu(this);
    pmItens->setObjectName(QStringLiteral("pmItens"));
    ProdutoAnterior1 = pmItens->addAction(QStringLiteral("Produto &Anterior"));
    ProdutoAnterior1->setObjectName(QStringLiteral("ProdutoAnterior1"));
    ProdutoAnterior1->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    ProximoProduto1 = pmItens->addAction(QStringLiteral("&Próximo Produto"));
    ProximoProduto1->setObjectName(QStringLiteral("ProximoProduto1"));
    ProximoProduto1->setShortcut(QKeySequence(QStringLiteral("Ctrl+P")));
    // The shortcuts work anywhere in the dialog; the menu pops up on the list.
    addAction(ProdutoAnterior1);
    addAction(ProximoProduto1);
    for (QAction* a : {ProdutoAnterior1, ProximoProduto1})
        a->setShortcutContext(Qt::WindowShortcut);
    // With this policy the table emits customContextMenuRequested, which liga connects to the
    // menu; under the default policy the signal wouldn't come.
    grdLotes->setContextMenuPolicy(Qt::CustomContextMenu);
    resize(760, 440);
    habilitaCampos(false, false);
}

void TfrmLotesEntrada::liga()
{
    // Connects a button to a member function through zv::guardado, so the button handlers share
    // one wrapper and aren't each wrapped by hand.
    const auto botao = [this](QPushButton* b, void (TfrmLotesEntrada::*f)()) {
        connect(b, &QPushButton::clicked, this, zv::guardado(this, [this, f] { (this->*f)(); }));
    };
    botao(btnNovo, &TfrmLotesEntrada::btnNovoClick);
    botao(btnAlterar, &TfrmLotesEntrada::btnAlterarClick);
    botao(btnSalvar, &TfrmLotesEntrada::btnSalvarClick);
    botao(btnExcluir, &TfrmLotesEntrada::btnExcluirClick);
    botao(btnCancelar, &TfrmLotesEntrada::btnCancelarClick);
    botao(btnAnterior, &TfrmLotesEntrada::btnAnteriorClick);
    botao(btnProximo, &TfrmLotesEntrada::btnProximoClick);
    botao(btnBuscar, &TfrmLotesEntrada::Buscar);
    botao(btnVoltar, &TfrmLotesEntrada::btnVoltarClick);
    // Needs no wrapper and no save: accept just ends the dialog.
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    connect(ProdutoAnterior1, &QAction::triggered, this, zv::guardado(this, [this] { ProdutoAnteriorClick(); }));
    connect(ProximoProduto1, &QAction::triggered, this, zv::guardado(this, [this] { ProximoProdutoClick(); }));
    // textEdited comes only from the user's typing. With textChanged, filling the field from a row
    // would also run the calculation meant for a quantity being typed.
    connect(edtQuantidade, &QLineEdit::textEdited, this, zv::guardado(this, [this] { edtQuantidadeChange(); }));
    connect(grdLotes, &QTableWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { pmItens->popup(grdLotes->viewport()->mapToGlobal(p)); });
    connect(grdLotes, &QTableWidget::cellDoubleClicked, this, [this] { pgcLotes->setCurrentWidget(tbsDados); });
    // Keeps the data page in step with the selected row, however the selection moved. While
    // m_editando is on it stays out, both to protect typed values and to avoid a refill for each
    // step of a table rewrite.
    connect(grdLotes, &QTableWidget::currentCellChanged, this, zv::guardado(this, [this] {
        if (m_editando)
            return;
        atualizarCampos();
        ControlaBotoes(QStringLiteral("PRÓXIMO"));
    }));
    // Going back to the list while editing cancels the edit.
    connect(pgcLotes, &QTabWidget::currentChanged, this, zv::guardado(this, [this] {
        if (pgcLotes->currentWidget() == tbsLotes && m_editando)
            btnCancelarClick();
    }));
    edtBusca->installEventFilter(this);
}

// Enter in the search box runs the search and is consumed there, so the dialog doesn't handle the
// key as well.
bool TfrmLotesEntrada::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == edtBusca && e->type() == QEvent::KeyPress) {
        if (zv::ehEnter(static_cast<QKeyEvent*>(e))) {
            zv::protege(this, [this] { Buscar(); });
            return true;
        }
    }
    return QDialog::eventFilter(alvo, e);
}

// Answers -1 when no row is selected or when the table's row has no counterpart in m_linhas, so
// callers can index m_linhas with any result that isn't negative.
int TfrmLotesEntrada::linhaAtual() const
{
    const int r = grdLotes->currentRow();
    return r >= 0 && r < m_linhas.size() ? r : -1;
}

// Moves the dialog to another item, or returns false and changes nothing when there is no such row
// or its product code isn't a whole number. Callers rely on that: a refused move leaves the item,
// the list and any edit as they were.
bool TfrmLotesEntrada::vaiParaItem(int linha)
{
    const std::optional<ItemDoLote> item = m_itens ? m_itens(linha) : std::nullopt;
    bool numero = false;
    if (item)
        item->cdProduto.toInt(&numero);
    if (!numero)
        return false;
    LinhaItemLote = linha;
    m_atual = *item;
    // A conversion factor of zero or less can't convert a quantity, so it is replaced by 1, which
    // leaves quantities as they are.
    if (m_atual.fator <= 0)
        m_atual.fator = 1;
    lblItem->setText(m_atual.cdProduto + QStringLiteral(" - ") + m_atual.descricao);
    carrega();
    return true;
}

// Reads the item's lots again and drops any search, since m_linhas becomes the full list.
// loteAtual names the lot to select afterwards; empty, the first row is taken.
void TfrmLotesEntrada::carrega(const QString& loteAtual)
{
    m_todas = m_item.carrega(m_atual.cdProduto, LinhaItemLote, m_atual.fator);
    m_linhas = m_todas;
    mostraLinhas(loteAtual);
}

// Rewrites the table from m_linhas. Changing the rows moves the current cell, so m_editando is
// borrowed to silence that signal, then put back to its earlier value, and atualizarCampos is
// called once by hand in its place.
void TfrmLotesEntrada::mostraLinhas(const QString& loteAtual)
{
    const bool editando = m_editando;
    m_editando = true; // no refill while the rows are rewritten
    grdLotes->setRowCount(0);
    grdLotes->setRowCount(int(m_linhas.size()));
    int posicao = m_linhas.isEmpty() ? -1 : 0;
    for (int r = 0; r < m_linhas.size(); ++r) {
        const LinhaLoteItem& l = m_linhas[r];
        const QStringList celulas{l.origem, l.lote, qtdLote(l.quantidade), qtdLote(l.aposConfirmacao), f3(l.fator), dataTexto(l.validade),
                                  dataTexto(l.fabricacao), l.cdProduto, QString::number(l.cdIteLcto)};
        for (int c = 0; c < celulas.size(); ++c) {
            auto* it = new QTableWidgetItem(celulas[c]);
            // Quantity, quantity after confirmation and factor are numbers and align to the right.
            if (c >= 2 && c <= 4)
                it->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdLotes->setItem(r, c, it);
        }
        // The same number can appear both as a registry lot and as a lot of this receipt, and the
        // receipt's is the one to select. With "A1" from the registry in row 0 and "A1" of the
        // receipt in row 2, the selection ends on row 2.
        if (!loteAtual.isEmpty() && l.lote == loteAtual && !l.doCadastro())
            posicao = r;
    }
    if (posicao >= 0)
        grdLotes->setCurrentCell(posicao, 1);
    grdLotes->resizeColumnsToContents();
    m_editando = editando;
    atualizarCampos();
}

// Copies the selected row to the data page. A row with no lot number is treated like no row: the
// texts are cleared and the dates go to today. A lot's missing date is also shown as today,
// because the date editor can't be blank.
void TfrmLotesEntrada::atualizarCampos()
{
    const int r = linhaAtual();
    if (r >= 0 && !m_linhas[r].lote.isEmpty()) {
        const LinhaLoteItem& l = m_linhas[r];
        edtLote->setText(l.lote);
        mostraNumero(edtQuantidade, l.quantidade);
        // Asked from m_item again by product and lot, not taken from the row.
        edtQuantAposConfirmacao->setText(qtdLote(m_item.QuantidadeAposConfirmacao(l.cdProduto, l.lote)));
        dtValidade->setDate(l.validade.isValid() ? l.validade : hoje());
        dtFabricacao->setDate(l.fabricacao.isValid() ? l.fabricacao : hoje());
    } else {
        edtLote->clear();
        edtQuantidade->clear();
        edtQuantAposConfirmacao->clear();
        dtValidade->setDate(hoje());
        dtFabricacao->setDate(hoje());
    }
}

// The lot number has its own flag because it is open only for a new lot; quantity and dates open
// together for both new and changed ones.
void TfrmLotesEntrada::habilitaCampos(bool habilita, bool numero)
{
    edtLote->setEnabled(habilita && numero);
    for (QWidget* w : std::initializer_list<QWidget*>{edtQuantidade, dtValidade, dtFabricacao})
        w->setEnabled(habilita);
}

// Only "NOVO" and "ALTERAR" start an edit; each other word ends one and just names the caller's
// action. Previous and next depend on the selected row: with three rows and row 2 selected,
// previous is on and next is off, as 2 < 2 fails. It has to be called after the selection changes,
// or the two buttons would reflect the old row.
void TfrmLotesEntrada::ControlaBotoes(const QString& acao)
{
    m_editando = acao == QLatin1String("NOVO") || acao == QLatin1String("ALTERAR");
    btnSalvar->setEnabled(m_editando);
    btnCancelar->setEnabled(m_editando);
    for (QPushButton* b : {btnNovo, btnAlterar, btnExcluir})
        b->setEnabled(!m_editando);
    const int r = linhaAtual();
    btnAnterior->setEnabled(!m_editando && r > 0);
    btnProximo->setEnabled(!m_editando && r >= 0 && r < m_linhas.size() - 1);
}

// The page is emptied before the fields open, so nothing of the selected lot carries over. The
// registry flag is cleared too, as a new lot doesn't start from a registry one.
void TfrmLotesEntrada::btnNovoClick()
{
    pgcLotes->setCurrentWidget(tbsDados);
    edtLote->clear();
    edtQuantidade->clear();
    edtQuantAposConfirmacao->clear();
    dtValidade->setDate(hoje());
    dtFabricacao->setDate(hoje());
    alterandoLoteDoCadastro = false;
    ControlaBotoes(QStringLiteral("NOVO"));
    habilitaCampos(true, true);
    edtLote->setFocus();
}

void TfrmLotesEntrada::btnAlterarClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    pgcLotes->setCurrentWidget(tbsDados);
    // Remembers whether the lot comes from the registry, whatever the letter case of its origin.
    // Both the running calculation and the save depend on this flag, so it has to be set before
    // the user types.
    alterandoLoteDoCadastro = m_linhas[r].origem.toUpper() == QLatin1String("CADASTRO");
    ControlaBotoes(QStringLiteral("ALTERAR"));
    habilitaCampos(true, false);
    edtQuantidade->setFocus();
}

// Shows, at each keystroke, what the lot's quantity will be after confirmation with the number
// typed so far. An emptied field is calculated as 0.
void TfrmLotesEntrada::edtQuantidadeChange()
{
    const double digitado = numeroLote(edtQuantidade->text());
    edtQuantAposConfirmacao->setText(qtdLote(m_item.aposDigitar(m_atual.cdProduto, edtLote->text().trimmed(), digitado, alterandoLoteDoCadastro)));
}

void TfrmLotesEntrada::btnSalvarClick()
{
    // Saving needs an open edit and the data page in front; the enabled quantity field stands for
    // the first of these.
    if (!edtQuantidade->isEnabled() || pgcLotes->currentWidget() != tbsDados)
        return;
    const QString lote = edtLote->text().trimmed();
    if (lote.isEmpty()) {
        zv::mensagens().avisa(TextoCamposObrigatorios());
        // The field is opened here even if the edit began as a change, where it is normally
        // locked; otherwise the user couldn't supply the missing number.
        edtLote->setEnabled(true);
        edtLote->setFocus();
        return;
    }
    // The lot is stored under the item's row and factor, so LinhaItemLote and m_atual must still
    // describe the item on screen. The registry flag is passed on here and reset only afterwards.
    m_item.salva(m_atual.cdProduto, LinhaItemLote, m_atual.fator, lote, numeroDoCampo(edtQuantidade), alterandoLoteDoCadastro,
                 dtValidade->date(), dtFabricacao->date());
    alterandoLoteDoCadastro = false;
    habilitaCampos(false, false);
    // Cleared before the list is loaded because mostraLinhas restores the value it finds. The
    // saved lot is then selected by its number.
    m_editando = false;
    carrega(lote);
    ControlaBotoes(QStringLiteral("SALVAR"));
}

void TfrmLotesEntrada::btnExcluirClick()
{
    const int r = linhaAtual();
    if (r < 0)
        return;
    // A copy, so the values asked about are the ones deleted and don't depend on m_linhas staying
    // unchanged in the meantime.
    const LinhaLoteItem l = m_linhas[r];
    if (zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão do lote ") + l.lote + QStringLiteral(" ?"))) {
        m_item.exclui(l.cdProduto, l.cdIteLcto, l.lote);
        // Loaded with no lot to look for, so the selection goes back to the first row, or to none
        // if the list is now empty.
        carrega();
    }
    ControlaBotoes(QStringLiteral("EXCLUIR"));
}

// Drops the typed values by filling the page again from the selected row; nothing was written
// during the edit, so there is nothing to undo. It also serves the return to the list page and the
// move to another product.
void TfrmLotesEntrada::btnCancelarClick()
{
    habilitaCampos(false, false);
    alterandoLoteDoCadastro = false;
    m_editando = false;
    atualizarCampos();
    ControlaBotoes(QStringLiteral("CANCELAR"));
}

// Moving the current cell is enough to refill the data page, through the handler in liga. Column 1
// is the lot number; on the first row, or with none selected, nothing moves.
void TfrmLotesEntrada::btnAnteriorClick()
{
    const int r = linhaAtual();
    if (r > 0)
        grdLotes->setCurrentCell(r - 1, 1);
    ControlaBotoes(QStringLiteral("ANTERIOR"));
}

void TfrmLotesEntrada::btnProximoClick()
{
    const int r = linhaAtual();
    if (r >= 0 && r < m_linhas.size() - 1)
        grdLotes->setCurrentCell(r + 1, 1);
    ControlaBotoes(QStringLiteral("PRÓXIMO"));
}

void TfrmLotesEntrada::Buscar()
{
    // Filters from m_todas and not from the rows on show, so a second search doesn't narrow the
    // first. An index of -1, meaning no choice in the combo box, is raised to 0, the lot number.
    m_linhas = filtraLotes(m_todas, BuscaLote(std::max(0, cbxCampo->currentIndex())), edtBusca->text());
    mostraLinhas({});
    ControlaBotoes(QStringLiteral("CANCELAR"));
}

// Brings back the full list from memory, without reading the lots again, and leaves the cursor in
// the emptied search box.
void TfrmLotesEntrada::btnVoltarClick()
{
    edtBusca->clear();
    m_linhas = m_todas;
    mostraLinhas({});
    ControlaBotoes(QStringLiteral("CANCELAR"));
    edtBusca->setFocus();
}

// Tries the move first and cancels the edit only if it succeeded, so a command at the first item
// doesn't lose what is being typed.
void TfrmLotesEntrada::ProdutoAnteriorClick()
{
    if (vaiParaItem(LinhaItemLote - 1))
        btnCancelarClick();
}

// The mirror of ProdutoAnteriorClick: past the last item vaiParaItem refuses and the edit goes on.
void TfrmLotesEntrada::ProximoProdutoClick()
{
    if (vaiParaItem(LinhaItemLote + 1))
        btnCancelarClick();
}

// Opens the dialog and returns once it is closed. If the owner is the receipt screen, the callback
// reads its grid at each request and the user can step through the items; with any other owner it
// knows just the item given, so each other row is refused.
void abreLotesEntrada(QWidget* dono, TLotesTemporarios& lotes, const QString& cdProduto, const QString& descricao, double fator, int item)
{
    auto* tela = qobject_cast<TFrmEntradas*>(dono);
    TfrmLotesEntrada::FonteItem fonte = [tela, cdProduto, descricao, fator, item](int linha) -> std::optional<ItemDoLote> {
        if (!tela)
            return linha == item ? std::optional<ItemDoLote>(ItemDoLote{cdProduto, descricao, fator}) : std::nullopt;
        // Row 0 isn't offered as an item; items run from row 1 to the last grid row.
        if (linha < 1 || linha >= LinhasGrid(tela->SgDados))
            return std::nullopt;
        const QString codigo = CelulaGrid(tela->SgDados, 0, linha);
        if (codigo.isEmpty())
            return std::nullopt;
        bool ok = false;
        double f = CelulaGrid(tela->SgDados, 33, linha).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok || f <= 0)
            f = 1;
        return ItemDoLote{codigo, CelulaGrid(tela->SgDados, 1, linha), f};
    };
    // Filled only when the screen has vLocalizarNota set; in other cases it stays empty and the
    // dialog gets no reopened receipt.
    std::optional<EntradaEmEdicao> reaberta;
    if (tela && tela->vLocalizarNota)
        reaberta = EntradaEmEdicao{tela->EdtLancto->text().trimmed(), tela->CbxCdNome->currentText().trimmed().toInt(), tela->vStatusGravado};
    // The callback holds a bare pointer to the screen and the dialog a reference to the lots. Both
    // hold because exec blocks until closing and the dialog is destroyed on return; a dialog that
    // outlived this call would need another arrangement.
    TfrmLotesEntrada dialogo(lotes, std::move(fonte), item, dono, reaberta);
    dialogo.exec();
}

} // namespace zv::recebimento

#include "moc_FormLotesEntrada.cpp"
