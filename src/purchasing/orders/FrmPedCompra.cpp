/*
 * Runs the purchase order screen: it builds the controls, loads an order into them, checks and
 * stores what was entered, and settles, deletes or prints the order. The two pages look after
 * their own fields, while this class keeps the header, the buttons and the flow between them.
 * RgTipo chooses between new (0) and change (1) mode. m_carregado and m_itens hold the order in
 * hand: EdtLanctoExit fills them from a stored order, grava reads them and LimpaCampos empties
 * them. montaTela creates the controls that FormCreate then fills, so it has to come first.
 */
#include "purchasing/orders/FrmPedCompra.h"
#include "platform/db/CopiaRegistro.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/prevenda/LivrosEscolares.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/CodigoOperador.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "purchasing/orders/ConsultaPedCompra.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "purchasing/orders/RelDistLivros.h"
#include "purchasing/orders/RelPedidoCompra.h"
#include "purchasing/orders/pedido/PaginaFornecedor.h"
#include "purchasing/orders/pedido/PaginaProdutos.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// Marks a supplier or carrier entry added to its list for the loaded order alone (no longer active).
constexpr int PessoaSoDoPedido = Qt::UserRole + 1;
} // namespace

using zv::mensagens;

TFrmPedCompra::TFrmPedCompra(QWidget* parent)
    : TelaPedido(parent)
{
    setObjectName(QStringLiteral("FrmPedCompra"));
    setWindowTitle(QStringLiteral("Pedido de Compra"));
    // Only the controls are put together here; FormCreate is the step that fills the lists, dates
    // and number.
    montaTela();
}

QSize TFrmPedCompra::sizeHint() const { return {1000, 660}; }

// Builds the header, the pages (in the Tab order) and the buttons, then wires the pages and the
// screen's own controls.
void TFrmPedCompra::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    // Header: mode, number, operator and dates.
    auto* topo = new QHBoxLayout;
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Opções"),
                              {QStringLiteral("Incluir &novo"), QStringLiteral("&Alterar / Consultar")}, this);
    // The click handler is connected further down, once the pages exist, because RgTipoClick goes
    // through LimpaCampos, which touches fields of both pages.
    RgTipo->setItemIndex(0);
    topo->addWidget(RgTipo);
    auto* f = new QFormLayout;
    EdtLancto = campo(this, "EdtLancto", 9);
    EdtLancto->setMinimumWidth(90);
    EdtOperador = campo(this, "EdtOperador");
    EdtOperador->setReadOnly(true);
    DtLancto = CampoDataTela(this, "DtLancto");
    DtChegada = CampoDataTela(this, "DtChegada");
    f->addRow(QStringLiteral("Lançamento"), EdtLancto);
    f->addRow(QStringLiteral("Operador"), EdtOperador);
    auto* datas = new QFormLayout;
    datas->addRow(QStringLiteral("Emissão"), DtLancto);
    datas->addRow(QStringLiteral("Previsão de Entrega"), DtChegada);
    topo->addLayout(f);
    topo->addLayout(datas);
    auto* impressao = new QVBoxLayout;
    CkbDtSaida = new QCheckBox(QStringLiteral("Imprimir data de impressão"), this);
    CkbDtSaida->setObjectName(QStringLiteral("CkbDtSaida"));
    CkbDtSaida->setChecked(true);
    CkbPrevisao = new QCheckBox(QStringLiteral("Imprimir Previsão de Entrega"), this);
    CkbPrevisao->setObjectName(QStringLiteral("CkbPrevisao"));
    CkbPrevisao->setChecked(true);
    impressao->addWidget(CkbDtSaida);
    impressao->addWidget(CkbPrevisao);
    topo->addLayout(impressao);
    rgReferencia = new TGrupoOpcoes(QStringLiteral("rgReferencia"), QStringLiteral("Imprimir"),
                                    {QStringLiteral("Ref. Interna"), QStringLiteral("Ref. Fábrica")}, this);
    // The position carries the meaning: EdtLanctoExit takes 1 as the factory reference and
    // ImprimeOrcamento takes 0 as the internal one. Swapping the two captions would swap what is
    // shown and printed.
    rgReferencia->setItemIndex(1);
    topo->addWidget(rgReferencia);
    raiz->addLayout(topo);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(PageControl, 1);

    // The pages, each built once, in the Tab order.
    pgFornecedor = new zv::compras::PaginaFornecedor(*this, PageControl);
    pgFornecedor->monta();
    PageControl->addTab(pgFornecedor, QStringLiteral("Fornecedor"));
    pgProdutos = new zv::compras::PaginaProdutos(*this, PageControl);
    pgProdutos->monta();
    // This tab has index 1, and the currentChanged handler, grava, BtnCartaoClick and
    // BtnCancelarClick refer to it by that number. A page inserted before it would send them to
    // the wrong place.
    PageControl->addTab(pgProdutos, QStringLiteral("&Produtos"));

    // Buttons.
    auto* botoes = new QHBoxLayout;
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnAprazo = BotaoTela(this, "BtnAprazo", QStringLiteral("&Excluir"));
    BtnCheque = BotaoTela(this, "BtnCheque", QStringLiteral("Baixa Total"));
    BtnCartao = BotaoTela(this, "BtnCartao", QStringLiteral("Baixa &Parcial"));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("R&omaneio"));
    SBF5 = BotaoTela(this, "SBF5", QStringLiteral("&Atualiza F5"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {BtnConfirmar, BtnCancelar, BtnAprazo, BtnCheque, BtnCartao, BtnMdImprimir, SBF5, BtnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Wiring.
    connect(RgTipo, &TGrupoOpcoes::clicado, this, [this] { RgTipoClick(); });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            pgProdutos->entra();
    });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnAprazo, &QPushButton::clicked, this, [this] { BtnAprazoClick(); });
    connect(BtnCheque, &QPushButton::clicked, this, [this] { BtnChequeClick(); });
    connect(BtnCartao, &QPushButton::clicked, this, [this] { BtnCartaoClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(SBF5, &QPushButton::clicked, this, [this] { pgProdutos->AtualizaCombProdutos(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // The screen's pop-up menu: help first, then the search list's actions.
    auto* ajuda = new QAction(QStringLiteral("Ajuda "), this);
    ajuda->setObjectName(QStringLiteral("Ajuda1"));
    ajuda->setShortcut(QKeySequence(Qt::Key_F1));
    // With this context F1 answers only while the focus is in this screen or one of its children,
    // so other open windows keep their own F1.
    ajuda->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // The context menu shows actions in the order they were added, so this one is added before the
    // pages' liga is called.
    addAction(ajuda);
    for (zv::compras::PaginaPedido* p : paginas())
        p->liga();
    setContextMenuPolicy(Qt::ActionsContextMenu);
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { pgProdutos->AtualizaCombProdutos(); });
    // These fields send their keys and focus changes through eventFilter. Several of them belong
    // to the pages, so the loop has to come after both monta calls. A new field that relies on
    // eventFilter needs the filter installed as well, or its exit handler will not run.
    for (QWidget* w : {static_cast<QWidget*>(EdtLancto), static_cast<QWidget*>(EdtCodigo), static_cast<QWidget*>(EdtRefer),
                       static_cast<QWidget*>(EdtQtdChegada), static_cast<QWidget*>(EdtItem), static_cast<QWidget*>(EdtPreco),
                       static_cast<QWidget*>(EdtQtd), static_cast<QWidget*>(EdtIpi), static_cast<QWidget*>(EdtIcms),
                       static_cast<QWidget*>(EdtDesconto), static_cast<QWidget*>(EdtDesc), static_cast<QWidget*>(SgDados)})
        w->installEventFilter(this);
}


// eventFilter asks the pages in this order and stops at the first that claims the event. The list
// is usable only after montaTela has created both pages.
QList<zv::compras::PaginaPedido*> TFrmPedCompra::paginas() const { return {pgFornecedor, pgProdutos}; }

// Fills the screen that montaTela built. The supplier, carrier and product lists are loaded before
// their counts are tested, since a test made earlier would find them empty and warn for nothing.
void TFrmPedCompra::FormCreate()
{
    const QSqlDatabase db = ConexaoAtual();
    m_casasPreco = zv::casas::preco();
    const auto livros = zv::prevenda::LivrosEscolares::le(db);
    m_livros = livros.pedidoLivros;
    // The date comes from the database server, so stations with a wrong clock still propose the
    // same issue date.
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    DtLancto->setDate(hoje);
    DtChegada->setDate(hoje);
    PageControl->setCurrentIndex(0);
    pgFornecedor->MontaCombo();
    pgProdutos->AtualizaCombProdutos();
    UltimoLancamento();
    // This warning and the two after it only inform; the screen opens all the same.
    if (CbxNome->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, você deverá cadastrar primeiro pelo menos um fornecedor!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (CbxTransp->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, com frete FOB,você deverá cadastrar primeiro pelo menos uma "
                                         "transportadora!\r \rAcesse o menu de cadastro e selecione a opção Transportadoras"));
    if (CbxDescricao->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Produto"));
    pgFornecedor->PreencheEnderecoEntrega();
    // Book-order mode: the list kind, the button and the two memos; freight starts as CIF.
    RGCombo->habilitaItem(4, m_livros);
    btnSolicitarTudo->setVisible(m_livros);
    // The two captions are looked up by object name and the result may be null, hence the test
    // before setVisible. Renaming them would leave them visible without any error.
    for (QWidget* w : {static_cast<QWidget*>(MemoObs2), static_cast<QWidget*>(MemodsPreVendasSol),
                       findChild<QWidget*>(QStringLiteral("LblObs2")), findChild<QWidget*>(QStringLiteral("LblPreVendasSol"))})
        if (w)
            w->setVisible(m_livros);
    if (m_livros)
        RgFrete->setItemIndex(1);
    else {
        // Outside book mode the last list kind is taken away altogether, and the selection is set
        // to the first one explicitly because the items were just replaced.
        QStringList itens = RGCombo->itens();
        itens.removeLast();
        RGCombo->defineItens(itens);
        RGCombo->setItemIndex(0);
    }
    CheckBox1->setVisible(false);
    CheckBox2->setVisible(false);
    aplicaBotoes();
}

// Shows the number the next order will probably get. Nothing is reserved: another station may save
// first, and grava does not pass this number on but uses the one returned by salva. In change mode
// the field belongs to the user and is left alone.
void TFrmPedCompra::UltimoLancamento()
{
    if (RgTipo->ItemIndex() != 0)
        return;
    // With no order yet the number shown is 000001, the one the first save takes (never 000000).
    const QVariant n = zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT MAX(nrLancto) + 1 FROM PedidoCompra"));
    // MAX over an empty table is null, and null plus 1 stays null, hence the separate case. The
    // number is padded to six digits, so 42 is shown as 000042, and toInt reads it back as 42.
    EdtLancto->setText(QStringLiteral("%1").arg(n.isNull() ? 1 : n.toInt(), 6, 10, QLatin1Char('0')));
    EdtOperador->setText(codigoUsuarioVisivel());
}

// A user code that is not a number gives 0.
int TFrmPedCompra::operador() const { return EstadoLogin().cdUsuario.trimmed().toInt(); }

// The buttons follow the mode, not whether an order is loaded, so BtnChequeClick, BtnCartaoClick
// and BtnMdImprimirClick test m_carregado themselves.
void TFrmPedCompra::aplicaBotoes()
{
    const bool alterar = RgTipo->ItemIndex() == 1;
    for (QPushButton* b : {BtnAprazo, BtnCheque, BtnCartao, BtnMdImprimir})
        b->setEnabled(alterar);
    EdtLancto->setReadOnly(!alterar);
}

// RgTipo already holds the new mode when this runs, so LimpaCampos clears the screen according to
// the mode being entered, not the one being left.
void TFrmPedCompra::RgTipoClick()
{
    LimpaCampos();
    aplicaBotoes();
    if (RgTipo->ItemIndex() == 0) {
        UltimoLancamento();
        PageControl->setCurrentIndex(0);
        CbxNome->setFocus();
    } else {
        EdtLancto->clear();
        EdtLancto->setFocus();
    }
}

// Loads the order whose number is in the field, replacing what is on screen. Besides leaving the
// field, a choice in the look-up and a save refused because of an outdated copy lead here.
void TFrmPedCompra::EdtLanctoExit()
{
    const QString t = EdtLancto->text().trimmed();
    // In new mode the number is only a display, and "*" is the key that opens the look-up, so
    // neither is searched for.
    if (RgTipo->ItemIndex() != 1 || t.isEmpty() || t == QLatin1String("*"))
        return;
    const auto p = TDAOPedidoCompra::carrega(ConexaoAtual(), t.toInt());
    if (!p) {
        mensagens().avisa(QStringLiteral("Pedido de compra não encontrado"));
        LimpaCampos();
        return;
    }
    // grava starts from this copy in change mode, so stored fields that the screen does not edit
    // keep their values.
    m_carregado = p;
    EdtLancto->setText(QStringLiteral("%1").arg(p->nrLancto, 6, 10, QLatin1Char('0')));
    MemoObs->setPlainText(p->dsObs);
    MemoObs2->setPlainText(p->dsObs2);
    MemodsPreVendasSol->setPlainText(p->dsPreVendasSol);
    MemoEndereco->setPlainText(p->EnderecoEntrega);
    // The order's supplier and carrier as chosen in their lists; one no longer active (the lists
    // hold the active ones) gets its own entry, so it is shown and saved back, never dropped unseen.
    const auto escolhe = [](QComboBox* lista, int codigo) {
        // The comparison is by code because two people may share a name.
        for (int i = 0; i < lista->count(); ++i)
            if (codigoDoItem(lista->itemText(i)) == codigo) {
                lista->setCurrentIndex(i);
                return;
            }
        // The entry has the form "name | code" because codes are read back from the text, and
        // ImprimeOrcamento cuts the carrier's name at the last bar.
        lista->addItem(TDAOLojaConsultas::getNomePessoa(codigo) + QStringLiteral(" | ") + QString::number(codigo));
        lista->setItemData(lista->count() - 1, true, PessoaSoDoPedido);
        lista->setCurrentIndex(lista->count() - 1);
    };
    escolhe(CbxNome, p->cdPessoa_1);
    // grava takes the supplier from this field and not from the list, so it has to hold the loaded
    // order's code.
    CbxCdNome->setText(QString::number(p->cdPessoa_1));
    // Cleared first so that an order without a carrier, whose code is 0, does not keep showing the
    // carrier of the order before it.
    CbxTransp->setCurrentIndex(-1);
    if (p->cdTransp > 0)
        escolhe(CbxTransp, p->cdTransp);
    EdtFormaPGTO->setText(p->dsFormaPgto);
    DtLancto->setDate(p->dtEmissao);
    // An order without an expected arrival shows its issue date there, and keeps no date unless one
    // is chosen: the date the picker held before is never saved as if typed.
    DtChegada->setDate(p->dtChegada.isValid() ? p->dtChegada : p->dtEmissao);
    // Remembers the substitute date so that grava can tell it from a chosen one; it is left
    // invalid when the order has an arrival date of its own.
    m_chegadaMostrada = p->dtChegada.isValid() ? QDate() : DtChegada->date();
    // Whatever is stored other than FOB is shown as CIF, and the next save writes CIF.
    RgFrete->setItemIndex(p->dsFrete == QLatin1String("FOB") ? 0 : 1);
    EdtDesc->setText(dec(p->nrDesconto, 2));
    m_itens.limpa();
    m_linhasVazias = 0;
    for (const TItemPedidoCompra& it : p->itens) {
        // procuraProduto finds only products that may still be ordered. For an inactive one, for
        // example, the name is read straight from Produto and the reference stays blank, so the
        // item remains on the order.
        const auto prod = zv::compras::procuraProduto(ConexaoAtual(), QString::number(it.cdProduto));
        const QString ref = !prod ? QString() : rgReferencia->ItemIndex() == 1 ? prod->dsReferencia : prod->cdCodigoDIC;
        const QString nome = prod ? prod->nmProduto
                                  : zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :c"),
                                                    {{"c", it.cdProduto}})
                                        .toString();
        m_itens.carrega(it, ref, nome);
    }
    pgProdutos->mostraItens();
    // The arrived quantities as the order holds them (half a kilo arrived twice is one kilo).
    double soma = 0;
    for (const auto& l : m_itens.linhas())
        soma += l.dados.nrQtdChegada;
    LblContadores->setText(QStringLiteral("Listados: %1   Soma Recebidos: %2").arg(m_itens.linhas().size()).arg(zv::casas::formataQtd(soma)));
    PageControl->setCurrentIndex(0);
    CbxNome->setFocus();
}

// Checks the screen, stores the order and offers to print it. It returns true once the order is
// stored, even if the book lists that follow fail, and false when nothing was saved. Each failed
// check says what is missing and, apart from an invalid value or an empty number, moves the focus
// to where it is entered.
bool TFrmPedCompra::grava()
{
    // A box or cell holding a text that is no number stops the save, named, on its page.
    if (!ConfereValoresDe(this))
        return false;
    if (EdtLancto->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Digite o número de um pedido de compra ou selecione a opção \"Incluir Novo\"."));
        return false;
    }
    if (CbxCdNome->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um fornecedor!"));
        PageControl->setCurrentIndex(0);
        CbxNome->setFocus();
        return false;
    }
    if (m_itens.vazio()) {
        mensagens().avisa(QStringLiteral("Não existe nenhum item neste pedido!"));
        PageControl->setCurrentIndex(1);
        EdtCodigo->setFocus();
        return false;
    }
    if (RgTipo->ItemIndex() == 1 && !m_carregado) {
        // Change mode saves only an order that was loaded.
        mensagens().avisa(QStringLiteral("Pedido de compra não encontrado"));
        EdtLancto->setFocus();
        return false;
    }
    const bool alterar = RgTipo->ItemIndex() == 1;
    TPedidoCompra p;
    if (alterar) {
        // The work is done on a copy, so a failed save leaves m_carregado as it was loaded and the
        // user can try again.
        p = *m_carregado;
    }
    p.dtEmissao = DtLancto->date();
    // An order issued on 10 March without an arrival date shows 10 March in the picker. Left like
    // that it is saved with no arrival date; changed to 15 March it is saved with the 15th. The
    // test of alterar keeps a date remembered from an earlier loaded order from affecting a new
    // one.
    p.dtChegada = alterar && m_chegadaMostrada.isValid() && DtChegada->date() == m_chegadaMostrada ? QDate() : DtChegada->date();
    p.dsFormaPgto = EdtFormaPGTO->text();
    p.dsFrete = RgFrete->ItemIndex() == 0 ? QStringLiteral("FOB") : QStringLiteral("CIF");
    // The order's employee becomes the operator who saves it, also when changing an order entered
    // by someone else.
    p.cdPessoa = operador();
    p.cdPessoa_1 = CbxCdNome->text().trimmed().toInt();
    // A negative discount is stored as 0.
    p.nrDesconto = std::max(0.0, numero(EdtDesc));
    p.cdTransp = EdtCdTransp->text().trimmed().toInt();
    p.dsObs = MemoObs->toPlainText();
    p.EnderecoEntrega = MemoEndereco->toPlainText();
    p.itens = m_itens.paraGravar();
    TDAOPedidoCompra::Gravado g;
    try {
        g = TDAOPedidoCompra::salva(ConexaoAtual(), p, m_livros);
    } catch (const zv::db::CopiaVencida& e) {
        // Nothing was saved: the screen shows the order as stored now.
        mensagens().avisa(zv::mensagemDe(e));
        // A deleted order has nothing left to show. Otherwise the order is loaded again from the
        // number in the field, which replaces what had been typed.
        if (e.motivo() == zv::db::CopiaVencida::Motivo::Excluido)
            LimpaCampos();
        else
            EdtLanctoExit();
        return false;
    } catch (const std::exception& e) {
        // What was typed stays on screen for a retry.
        mensagens().erro(QStringLiteral("Não foi possível salvar este pedido de compra!\rMotivo: ") + zv::mensagemDe(e));
        return false;
    }
    // The order is already stored at this point, so a failure here is reported in its own try
    // block and does not turn the save into a failed one.
    if (m_livros) {
        try {
            TDAOPedidoCompra::gravaListasPrevendas(ConexaoAtual(), g.nrLancto, g.prevendasSolicitadas.join(QLatin1Char(',')),
                                                   g.prevendasRecebidas.join(QLatin1Char(',')));
            const int grupo = zv::prevenda::LivrosEscolares::le(ConexaoAtual()).grupoLivros;
            // When books arrived with this save, only those are printed. Otherwise the
            // distribution of all the order's books is printed if MemoObs2 has text, and nothing
            // is printed if it is blank.
            if (!g.produtosRecebidos.isEmpty())
                TFrmRelDistLivros::ImprimeRelatorioDeDistribuicaoDeLivros(g.produtosRecebidos, g.nrLancto, grupo);
            else if (!MemoObs2->toPlainText().trimmed().isEmpty()) {
                QList<int> todos;
                for (const auto& l : m_itens.linhas())
                    todos << l.dados.cdProduto;
                TFrmRelDistLivros::ImprimeRelatorioDeDistribuicaoDeLivros(todos, g.nrLancto, grupo);
            }
        } catch (const std::exception& e) {
            mensagens().erro(zv::mensagemDe(e));
        }
    }
    // The question uses the number returned by the save, which may differ from the one shown for a
    // new order. Printing has to happen before the caller runs LimpaCampos, because
    // ImprimeOrcamento reads the supplier, dates and notes from the screen.
    if (mensagens().pergunta(QStringLiteral("Deseja imprimir o pedido de compra de nº  %1 ").arg(g.nrLancto)))
        ImprimeOrcamento(g.nrLancto, false);
    return true;
}

void TFrmPedCompra::BtnConfirmarClick()
{
    // After a refused or failed save the screen is not cleared here, so the user can correct the
    // entry and confirm again.
    if (!grava())
        return;
    LimpaCampos();
    BtnMdImprimir->setEnabled(true);
}

// Receives everything still outstanding on the loaded order. Only the number and the operator are
// passed on, so changes typed but not saved take no part in it, and LimpaCampos discards them
// afterwards.
void TFrmPedCompra::BtnChequeClick()
{
    if (m_livros) {
        mensagens().avisa(QStringLiteral("Função indisponível para pedidos de livros."));
        return;
    }
    const int nr = EdtLancto->text().trimmed().toInt();
    if (!m_carregado || nr <= 0)
        return;
    try {
        // Asked before the confirmation so that a delivered order does not raise a pointless
        // question. The answer may change while the question is open, which is why the result of
        // baixaTotal is tested too.
        if (TDAOPedidoCompra::totalmenteRecebido(ConexaoAtual(), nr)) {
            mensagens().avisa(QStringLiteral("Pedido já entregue."));
            return;
        }
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possivel Efetuar a operação devido ") + zv::mensagemDe(e));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Deseja dar baixa neste pedido de compra?")))
        return;
    try {
        if (!TDAOPedidoCompra::baixaTotal(ConexaoAtual(), nr, operador())) {
            // Settled in full by another station while the question was open.
            mensagens().avisa(QStringLiteral("Pedido já entregue."));
            return;
        }
    } catch (const zv::db::CopiaVencida& e) {
        // Deleted by another station meanwhile: said so, nothing written.
        mensagens().avisa(zv::mensagemDe(e));
        LimpaCampos();
        return;
    } catch (const std::exception& e) {
        // The arrival's own transaction failed and was rolled back.
        mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!") + QStringLiteral("\r") + zv::mensagemDe(e));
        return;
    }
    mensagens().informa(QStringLiteral("Baixa realizada com sucesso!"));
    LimpaCampos();
}

// Opens the partial arrival fields on one click and closes them on the next. It records no arrival
// itself, and LimpaCampos closes the fields again.
void TFrmPedCompra::BtnCartaoClick()
{
    const int nr = EdtLancto->text().trimmed().toInt();
    if (!m_carregado || nr <= 0)
        return;
    if (TDAOPedidoCompra::totalmenteRecebido(ConexaoAtual(), nr)) {
        mensagens().avisa(QStringLiteral("Pedido já entregue."));
        return;
    }
    const bool liga = !EdtItem->isEnabled();
    EdtItem->setEnabled(liga);
    EdtQtdChegada->setEnabled(liga);
    // Both fields restart from zero whichever way they are switched, so an item number or quantity
    // from an earlier entry is not carried over.
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
    if (liga) {
        PageControl->setCurrentIndex(1);
        EdtItem->setFocus();
    }
}

// Deletes by the number in the field and does not look at m_carregado, unlike the two arrival
// buttons.
void TFrmPedCompra::BtnAprazoClick()
{
    const QString t = EdtLancto->text().trimmed();
    if (t.isEmpty()) {
        mensagens().erro(QStringLiteral("Para excluir um pedido de compra, será necessário digitar o respectivo número no campo lançamento."));
        return;
    }
    if (m_livros) {
        mensagens().avisa(QStringLiteral("Função indisponível para pedidos de livros."));
        return;
    }
    // Both questions are given No as their default button, so pressing Enter by habit does not
    // delete. Refusing the first one skips the second.
    if (!mensagens().perguntaPadrao(QStringLiteral("Deseja excluir este pedido de compra?"), zv::Mensagens::Botao::Nao)
        || !mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir o pedido de compra?  Caso seja excluído, o mesmo não poderá "
                                                      "mais ser acessado!"),
                                       zv::Mensagens::Botao::Nao))
        return;
    try {
        TDAOPedidoCompra::exclui(ConexaoAtual(), t.toInt(), operador());
    } catch (const zv::db::CopiaVencida& e) {
        // When the stored order no longer matches, the screen is cleared because it shows outdated
        // data. After other errors it stays as it was.
        mensagens().avisa(zv::mensagemDe(e));
        LimpaCampos();
        return;
    } catch (const std::exception&) {
        mensagens().erro(QStringLiteral("Não foi possivel excluir esse pedido de compra!"));
        return;
    }
    mensagens().informa(QStringLiteral("Pedido de Compra excluído com sucesso!"));
    LimpaCampos();
}

void TFrmPedCompra::BtnMdImprimirClick()
{
    // Prints only a loaded order with at least one item, and otherwise does nothing. The number
    // comes from m_carregado because the text in the field may have been altered since loading.
    if (RgTipo->ItemIndex() == 1 && !m_itens.vazio() && m_carregado)
        ImprimeOrcamento(m_carregado->nrLancto, true);
}

// Collects the printed header from the controls, not from the database, so it shows what is on
// screen at that moment. Callers therefore print before clearing the fields.
void TFrmPedCompra::ImprimeOrcamento(int nrLancto, bool romaneio)
{
    zv::compras::CabecalhoImpressao c;
    c.nrLancto = nrLancto;
    c.cdFuncionario = operador();
    c.cdFornecedor = CbxCdNome->text().trimmed().toInt();
    c.fornecedor = pgFornecedor->textoFornecedor();
    const QString transp = CbxTransp->currentText();
    // "Norte | 57" becomes "Norte". Cutting at the last bar keeps a name that contains one. With
    // no carrier chosen lastIndexOf gives -1, and left(-1) would return the whole text, so the
    // length is held at 0 and the name comes out empty.
    c.transportadora = transp.left(std::max<qsizetype>(0, transp.lastIndexOf(QLatin1Char('|')))).trimmed();
    c.telefoneTransportadora = EdtTranspTelefone->text();
    c.emissao = DtLancto->date();
    c.previsao = DtChegada->date();
    c.formaPagamento = EdtFormaPGTO->text();
    // The report receives the note line by line; an empty note gives a list with one empty line.
    c.observacao = MemoObs->toPlainText().split(QLatin1Char('\n'));
    c.cif = RgFrete->ItemIndex() == 1;
    c.imprimeData = CkbDtSaida->isChecked();
    c.imprimePrevisao = CkbPrevisao->isChecked();
    c.refInterna = rgReferencia->ItemIndex() == 0;
    c.romaneio = romaneio;
    c.casasPreco = m_casasPreco;
    TFrmRelPedidoCompra rel;
    rel.preenche(c);
    rel.Preview();
}

// If the user decides not to cancel, the focus goes back to the main entry field of the page in
// view.
void TFrmPedCompra::BtnCancelarClick()
{
    if (mensagens().pergunta(QStringLiteral("Tem certeza que deseja cancelar?")))
        LimpaCampos();
    else if (PageControl->currentIndex() == 1)
        EdtCodigo->setFocus();
    else
        CbxNome->setFocus();
}

// Brings the screen back to an empty order without changing the mode. Switching mode, saving,
// settling, deleting, cancelling and failing to find an order all end here, so a field added to
// the screen should be reset here too.
void TFrmPedCompra::LimpaCampos()
{
    m_carregado.reset();
    m_itens.limpa();
    m_linhasVazias = 0;
    LblContadores->clear();
    // The item list is emptied before this call, so the grid is redrawn without the old rows.
    pgProdutos->mostraItens();
    pgProdutos->LimpaCamposProduto();
    // An inactive supplier or carrier listed only for the order just shown leaves with it.
    for (QComboBox* lista : {CbxNome, CbxTransp}) {
        // The selection is dropped before entries are removed; otherwise removing the current
        // entry would make the list select a neighbour.
        lista->setCurrentIndex(-1);
        // Runs from the end because removing an entry moves down the ones after it, and a forward
        // loop would skip the next one.
        for (int i = lista->count() - 1; i >= 0; --i)
            if (lista->itemData(i, PessoaSoDoPedido).toBool())
                lista->removeItem(i);
    }
    for (QLineEdit* e : {CbxCdNome, EdtCdTransp, EdtFormaPGTO})
        e->clear();
    EdtDesc->setText(QStringLiteral("0,00"));
    for (QPlainTextEdit* m : {MemoObs, MemoObs2, MemodsPreVendasSol})
        m->clear();
    SGPesquisa->setRowCount(0);
    DtLancto->setDate(zv::db::Relogio::agoraServidor(ConexaoAtual()).date());
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
    // Partial arrival always has to be switched on again for the next order through
    // BtnCartaoClick.
    EdtItem->setEnabled(false);
    EdtQtdChegada->setEnabled(false);
    if (RgTipo->ItemIndex() == 0) {
        UltimoLancamento();
        PageControl->setCurrentIndex(0);
        CheckBox1->setVisible(false);
        CheckBox2->setVisible(false);
        CbxNome->setFocus();
    } else {
        // The number goes with the rest: left in the field, leaving it would load the order again.
        EdtLancto->clear();
        EdtLancto->setFocus();
    }
    pgFornecedor->PreencheEnderecoEntrega();
}

void TFrmPedCompra::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto) { pgProdutos->recebeProduto(produto); }

// Esc in the product look-up: the product's description and code are emptied, the code focused.
void TFrmPedCompra::cancelaConsulta()
{
    CbxDescricao->setEditText(QString());
    EdtCodigo->clear();
    EdtCodigo->setFocus();
}

// The look-up's "Sair": the product code is emptied.
void TFrmPedCompra::saiConsulta() { EdtCodigo->clear(); }

void TFrmPedCompra::consultaFechada()
{
    // window() is the top-level window around this screen; it is restored first and the code field
    // then takes the focus.
    if (QWidget* w = window())
        w->showNormal();
    EdtCodigo->setFocus();
}

// The record's key fields are the screen's; every other field's exit and key go to the page that
// owns it.
bool TFrmPedCompra::eventFilter(QObject* o, QEvent* e)
{
    // Keys are offered to the pages after the "*" case, and one that a page handles goes no
    // further. Keys nobody claims continue to the base class.
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == EdtLancto && k->text() == QLatin1String("*") && RgTipo->ItemIndex() == 1) {
            // The screen is minimised while the look-up is open and restored when it closes.
            std::optional<int> nr;
            {
                // The block limits the life of semEnter to the time the look-up is open, where
                // Enter is used to choose an order.
                const zv::SemEnterParaTab semEnter;
                // The pointer may be null, in which case the look-up opens without minimising
                // anything.
                QMdiSubWindow* janela = janelaMdi();
                if (janela)
                    janela->showMinimized();
                nr = TFrmConsultaPedCompra::escolhe(window());
                if (janela)
                    janela->showNormal();
            }
            // Leaving the look-up without a choice empties the number. With a choice the order is
            // loaded directly, because setText does not cause a focus change that would do it.
            EdtLancto->setText(nr ? QString::number(*nr) : QString());
            if (nr)
                EdtLanctoExit();
            // Returning true swallows the key, so the "*" does not end up in the number field.
            return true;
        }
        for (zv::compras::PaginaPedido* p : paginas())
            if (p->tecla(o, k))
                return true;
    } else if (e->type() == QEvent::FocusOut) {
        // The event is not consumed after the exit handler has run: the control still needs it to
        // finish losing the focus. The break only stops asking further pages.
        if (o == EdtLancto)
            EdtLanctoExit();
        else
            for (zv::compras::PaginaPedido* p : paginas())
                if (p->saida(o))
                    break;
    }
    return TTelaMdi::eventFilter(o, e);
}

// The pages' handlers the tests drive by name.
void TFrmPedCompra::EdtCodigoExit() { pgProdutos->EdtCodigoExit(); }
void TFrmPedCompra::EdtReferExit() { pgProdutos->EdtReferExit(); }
void TFrmPedCompra::EdtQtdChegadaExit() { pgProdutos->EdtQtdChegadaExit(); }
void TFrmPedCompra::SgDadosDblClick(int linha) { pgProdutos->SgDadosDblClick(linha); }
// This handler and the next belong to the search part of the products page, so they are reached
// one level deeper than the others.
void TFrmPedCompra::BtnAvistaClick() { pgProdutos->pesquisa().BtnAvistaClick(); }
void TFrmPedCompra::ProcuraVendas1Click() { pgProdutos->pesquisa().ProcuraVendas1Click(); }
void TFrmPedCompra::SGPesquisaDblClick() { pgProdutos->SGPesquisaDblClick(); }

#include "moc_FrmPedCompra.cpp"
