// The goods-receipt screen's header at work: totals, freight and expenses, person, entry kind, the
// guarded registry switch, the pop-up entries and the screens later parts register.
#include "receipt/cabecalho/CabecalhoEntradaTela.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "frame/data/Conexoes.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoFixo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/forms/MdCadastro.h"
#include "frame/session/EstadoLogin.h"
#include "frame/shell/RegistroTelas.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/db/Consulta.h"
#include "platform/core/Pastas.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "receipt/cabecalho/CabecalhoEntrada.h"
#include "receipt/entrada/CamposEntrada.h"
#include "receipt/entrada/GanchosEntrada.h"
#include "receipt/entrada/TelaEntrada.h"
#include "receipt/entrada/VerificacoesEntrada.h"
#include "receipt/itens/ItemEntrada.h"
#include "receipt/itens/TributosItem.h"
#include "receipt/painel/ItemEntradaTela.h"
#include "receipt/painel/PaginaItem.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::recebimento {

namespace {

// Replacement for the person search dialog. While it is empty, CbxCdNomeKeyPress opens the search
// of TBuscaObjeto. The local static is built on first use, so it can be set before a screen
// exists.
TCabecalhoEntradaTela::BuscaPessoa& buscaPessoa()
{
    static TCabecalhoEntradaTela::BuscaPessoa f;
    return f;
}

// Replacement for the supervisor release. While it is empty, CheckBox1Click asks through
// TBuscaObjeto::LiberaAutorizacao.
TCabecalhoEntradaTela::Liberacao& liberacao()
{
    static TCabecalhoEntradaTela::Liberacao f;
    return f;
}

// Opens a screen a later part registers: a dialog modally, any other screen as a child window.
[[maybe_unused]] QWidget* abreRegistrada(const QString& nome, bool modal)
{
    QWidget* w = CriaTela(nome, nullptr);
    if (!w)
        return nullptr;
    if (auto* d = qobject_cast<QDialog*>(w); d && modal) {
        d->exec();
        d->deleteLater();
        return nullptr;
    }
    if (auto* s = qobject_cast<TTelaMdi*>(w))
        s->mostra();
    else
        w->show();
    return w;
}

// An amount of the note, as long as the note's column keeps it.
QLineEdit* campoValorEntrada(QWidget* pai, const char* nome, const char* coluna, int largura = 90)
{
    auto* e = new QLineEdit(QStringLiteral("0,00"), pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(largura);
    ligaNumeroAColuna(e, TipoNumero::Valor, QStringLiteral("Lancto"), QString::fromLatin1(coluna));
    return e;
}

// A maximo of 0 keeps QLineEdit's own default limit. The header's text fields leave it at 0 and
// are tied to their Lancto column with limitaAColuna instead.
QLineEdit* campoTextoEntrada(QWidget* pai, const char* nome, int largura = 90, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setMaximumWidth(largura);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// A field with its caption above it.
void poeCampoEntrada(QGridLayout* g, QWidget* w, const QString& rotulo, int linha, int coluna, int colunas = 1)
{
    // A field takes two grid rows, the caption at linha and the widget at linha + 1, which is why
    // the header places its fields at rows 0 and 2 and continues at 4. The caption is named after
    // the field, so the field needs its object name first: EdtSerie gives LblEdtSerie.
    auto* l = new QLabel(rotulo, w->parentWidget());
    l->setObjectName(QStringLiteral("Lbl") + w->objectName());
    l->setBuddy(w);
    g->addWidget(l, linha, coluna, 1, colunas);
    g->addWidget(w, linha + 1, coluna, 1, colunas);
}

} // namespace

// Passing an empty function brings the built-in search back, since the caller tests the slot
// before using it.
void TCabecalhoEntradaTela::defineBuscaPessoa(BuscaPessoa f) { buscaPessoa() = std::move(f); }
void TCabecalhoEntradaTela::defineLiberacao(Liberacao f) { liberacao() = std::move(f); }

TCabecalhoEntradaTela::TCabecalhoEntradaTela(TTelaEntrada& tela) : PaginaEntrada(tela, "CabecalhoEntrada") {}

// Creates the header widgets and stores them in the members of the screen t, where the other pages
// and handlers reach them. It has to run before liga, which reads CbxTipo and connects the widgets
// made here. The widgets belong to the group box, and the group box to the screen.
void TCabecalhoEntradaTela::monta()
{
    // The base's kind group and customer captions do not apply here: the kind is CbxTipo.
    t.RgTipo->hide();
    // The base form's captions are looked up by object name, and one that is not found is skipped.
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblCliente")))
        l->setText(QStringLiteral("Destinatário / Remetente"));
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblLancto")))
        l->setText(QStringLiteral("Nº Nota Fiscal"));
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblData")))
        l->setText(QStringLiteral("Recebimento"));
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblTotal")))
        l->setText(QStringLiteral("Valor Total da Nota"));
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblTrocoTitulo")))
        l->setText(QStringLiteral("Valor digitado:"));
    if (auto* l = t.findChild<QLabel*>(QStringLiteral("LblDesconto")))
        l->hide();
    liberaCampo(t.EdtLancto, Qt::StrongFocus);
    limitaAColuna(t.EdtLancto, QStringLiteral("Lancto"), QStringLiteral("dsLancamento"));
    AplicaFiltro(t.EdtLancto, Filtro::SoDigito);
    liberaCampo(t.EdtTotal, Qt::StrongFocus);
    ligaNumeroAColuna(t.EdtTotal, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlValor"));
    // The note's discount, a percentage or an amount as the item's discount is typed.
    ligaNumeroAColuna(t.EdtDesconto, TipoNumero::Valor, QStringLiteral("Lancto"), QStringLiteral("vlDesconto"));

    auto* cab = new QGroupBox(QStringLiteral("Dados da nota"), &t);
    cab->setObjectName(QStringLiteral("PnlNota"));
    m_painel = cab;
    t.CbxTipo = new QComboBox(cab);
    t.CbxTipo->setObjectName(QStringLiteral("CbxTipo"));
    // The position in the list is the entry kind itself: MontaCombo, CbxTipoChange and the rules
    // in CabecalhoEntrada all work on currentIndex. From the tests on it, 0 is a purchase invoice,
    // 1 an order, 2 a return, 4 a transfer and 6 a bonus, so the order of the entries must not
    // change.
    for (int i = 0; i < 8; ++i)
        t.CbxTipo->addItem(TEntrada::nomeNatureza(i));
    t.EdtCfop = campoTextoEntrada(cab, "EdtCfop", 60);
    limitaAColuna(t.EdtCfop, QStringLiteral("Lancto"), QStringLiteral("dsCFOP"));
    t.Label42 = new QLabel(cab);
    t.Label42->setObjectName(QStringLiteral("Label42"));
    // A long nature wraps inside its columns instead of widening them.
    t.Label42->setWordWrap(true);
    t.Label42->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    AplicaFiltro(t.EdtCfop, Filtro::SoDigito);
    t.EdtModelo = campoTextoEntrada(cab, "EdtModelo", 50);
    limitaAColuna(t.EdtModelo, QStringLiteral("Lancto"), QStringLiteral("dsModelo"));
    t.EdtModelo->setText(QStringLiteral("55"));
    t.EdtSerie = campoTextoEntrada(cab, "EdtSerie", 50);
    limitaAColuna(t.EdtSerie, QStringLiteral("Lancto"), QStringLiteral("dsSerie"));
    AplicaFiltro(t.EdtSerie, Filtro::SoDigito);
    t.DtEmissao = CampoDataTela(cab, "DtEmissao");
    t.EdtBaseCalculoIcms = campoValorEntrada(cab, "EdtBaseCalculoIcms", "nrBaseCalculoIcms");
    t.EdtValorIcms = campoValorEntrada(cab, "EdtValorIcms", "nrValorIcms");
    t.EdtBaseCalcIcmsSub = campoValorEntrada(cab, "EdtBaseCalcIcmsSub", "nrBaseIcmsSub");
    t.EdtIcmsSub = campoValorEntrada(cab, "EdtIcmsSub", "nrIcmsSub");
    t.EdtTotalProdutos = campoValorEntrada(cab, "EdtTotalProdutos", "vlvalorProd", 110);
    t.EdtDespesasAcessorias = campoValorEntrada(cab, "EdtDespesasAcessorias", "vlDesPAcessorias");
    t.EdtTotalIpi = campoValorEntrada(cab, "EdtTotalIpi", "vlIpi_Nota");
    t.EdtSeguro = campoValorEntrada(cab, "EdtSeguro", "vlSeguro");
    t.RgFrete = new QComboBox(cab);
    t.RgFrete->setObjectName(QStringLiteral("RgFrete"));
    // rateiaFrete passes the position in this list on as tpFrete and compares it with 1,
    // "Destinatário FOB". Reordering the entries would change how the freight is spread.
    t.RgFrete->addItems({QStringLiteral("Emitente CIF"), QStringLiteral("Destinatário FOB"), QStringLiteral("Terceiros"), QStringLiteral("Sem Frete")});
    t.RgFrete->setCurrentIndex(3);
    t.EdtVlFrete = campoValorEntrada(cab, "EdtVlFrete", "vlFrete");
    t.EdtVlFreteCon = campoValorEntrada(cab, "EdtVlFreteCon", "vlFreteConhecimento");
    t.CheckBox1 = new QCheckBox(QStringLiteral("Não alterar cadastro"), cab);
    t.CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    t.ChkEstoque = new QCheckBox(QStringLiteral("Não alterar a quantidade em estoque"), cab);
    t.ChkEstoque->setObjectName(QStringLiteral("ChkEstoque"));
    // Stays hidden until EdtCfopExit accepts a CFOP for which MostraNaoAlterarEstoque answers
    // true.
    t.ChkEstoque->hide();
    t.chkNotaDePedido = new QCheckBox(QStringLiteral("Nota vinda de pedido"), cab);
    t.chkNotaDePedido->setObjectName(QStringLiteral("chkNotaDePedido"));
    // ConfiguraNotaDePedido decides when this shows: only for kind 0, and only where
    // OfereceNotaDePedido allows it.
    t.chkNotaDePedido->hide();
    t.EdtChave = campoTextoEntrada(cab, "EdtChave", 300);
    limitaAColuna(t.EdtChave, QStringLiteral("Lancto"), QStringLiteral("nrChvAcesso"));
    t.EdtChave->hide();
    t.Lblitens = new QLabel(QStringLiteral("0"), cab);
    t.Lblitens->setObjectName(QStringLiteral("Lblitens"));
    t.LblPedCompra = new QLabel(cab);
    t.LblPedCompra->setObjectName(QStringLiteral("LblPedCompra"));
    t.StaticText7 = new QLabel(QStringLiteral("Desconto (%)"), cab);
    t.StaticText7->setObjectName(QStringLiteral("StaticText7"));
    t.BtnIteLote = new QPushButton(QStringLiteral("Lotes"), cab);
    t.BtnIteLote->setObjectName(QStringLiteral("BtnIteLote"));
    // Disabled until montaMenu has checked that batches are in use and that their screen is
    // registered.
    t.BtnIteLote->setEnabled(false);
    t.SBF5 = new QPushButton(QStringLiteral("Atualizar (F5)"), cab);
    t.SBF5->setObjectName(QStringLiteral("SBF5"));
    t.Button2 = new QPushButton(QStringLiteral("xml"), cab);
    t.Button2->setObjectName(QStringLiteral("Button2"));
    t.edtAcrescimo = new QLineEdit(QStringLiteral("0,00"), cab);
    t.edtAcrescimo->setObjectName(QStringLiteral("edtAcrescimo"));
    t.edtAcrescimo->setAlignment(Qt::AlignRight);
    t.edtAcrescimo->setMaximumWidth(70);
    // A percentage put on the bills' amounts: up to 999,99.
    ligaNumeroAColuna(t.edtAcrescimo, TipoNumero::Taxa, QStringLiteral("Lancto"), QStringLiteral("vlAcrescimo"), 2, 6);
    auto* rotuloAcrescimo = new QLabel(QStringLiteral("Acréscimo (%)"), cab);
    rotuloAcrescimo->setObjectName(QStringLiteral("LbledtAcrescimo"));
    rotuloAcrescimo->setBuddy(t.edtAcrescimo);

    auto* g = new QGridLayout(cab);
    poeCampoEntrada(g, t.CbxTipo, QStringLiteral("Natureza da Operação"), 0, 0, 2);
    poeCampoEntrada(g, t.EdtCfop, QStringLiteral("CFOP base"), 0, 2);
    poeCampoEntrada(g, t.EdtModelo, QStringLiteral("Modelo"), 0, 3);
    poeCampoEntrada(g, t.EdtSerie, QStringLiteral("Série"), 0, 4);
    poeCampoEntrada(g, t.DtEmissao, QStringLiteral("Emissão"), 0, 5);
    poeCampoEntrada(g, t.RgFrete, QStringLiteral("Frete por conta"), 0, 6);
    poeCampoEntrada(g, t.EdtVlFrete, QStringLiteral("Frete"), 0, 7);
    poeCampoEntrada(g, t.EdtVlFreteCon, QStringLiteral("Conhecimento"), 0, 8);
    poeCampoEntrada(g, t.EdtBaseCalculoIcms, QStringLiteral("B. C. do Icms"), 2, 0);
    poeCampoEntrada(g, t.EdtValorIcms, QStringLiteral("Valor Icms"), 2, 1);
    poeCampoEntrada(g, t.EdtBaseCalcIcmsSub, QStringLiteral("BC Icms Subst."), 2, 2);
    poeCampoEntrada(g, t.EdtIcmsSub, QStringLiteral("Vl Icms Sub."), 2, 3);
    poeCampoEntrada(g, t.EdtTotalIpi, QStringLiteral("Valor Total IPI"), 2, 4);
    poeCampoEntrada(g, t.EdtDespesasAcessorias, QStringLiteral("Desp. Acess."), 2, 5);
    poeCampoEntrada(g, t.EdtSeguro, QStringLiteral("Valor Seguro"), 2, 6);
    poeCampoEntrada(g, t.EdtTotalProdutos, QStringLiteral("Valor Total Produtos"), 2, 7);
    g->addWidget(t.StaticText7, 2, 8);
    // The discount field is not created in this method; it moves into the box to stand under
    // StaticText7. That caption is more than a label: EdtDescontoExit compares its text to know
    // whether the value is a percentage.
    t.EdtDesconto->setParent(cab);
    t.StaticText7->setBuddy(t.EdtDesconto);
    t.EdtDesconto->setMaximumWidth(90);
    g->addWidget(t.EdtDesconto, 3, 8);
    g->addWidget(t.CheckBox1, 4, 0, 1, 2);
    g->addWidget(t.ChkEstoque, 4, 2, 1, 3);
    g->addWidget(t.chkNotaDePedido, 4, 5, 1, 2);
    auto* rotuloPedido = new QLabel(QStringLiteral("Nº Pedido de Compra:"), cab);
    rotuloPedido->setObjectName(QStringLiteral("LblPedCompraTitulo"));
    g->addWidget(rotuloPedido, 4, 7);
    g->addWidget(t.LblPedCompra, 4, 8);
    auto* rotuloItens = new QLabel(QStringLiteral("Itens digitados:"), cab);
    rotuloItens->setObjectName(QStringLiteral("LblItensTitulo"));
    g->addWidget(rotuloItens, 5, 0);
    g->addWidget(t.Lblitens, 5, 1);
    g->addWidget(t.Label42, 5, 2, 1, 2);
    g->addWidget(rotuloAcrescimo, 5, 4, Qt::AlignRight);
    g->addWidget(t.edtAcrescimo, 5, 5);
    g->addWidget(t.Button2, 5, 6);
    // The surcharge on the XML bills belongs to the installations that ask for it.
    const bool acrescimo = AcrescimoNaEntrada();
    rotuloAcrescimo->setVisible(acrescimo);
    t.edtAcrescimo->setVisible(acrescimo);
    g->addWidget(t.BtnIteLote, 5, 7);
    g->addWidget(t.SBF5, 5, 8);
    // The fields use columns 0 to 8. The empty column 9 takes the spare width, so the fields stay
    // together at the left when the window grows.
    g->setColumnStretch(9, 1);
    // Index 1 puts the box after the first item of the form's layout. The box is placed only when
    // that layout is a QVBoxLayout.
    if (auto* v = qobject_cast<QVBoxLayout*>(t.layout()))
        v->insertWidget(1, cab);

    // Required fields: the person, the products total and the invoice total.
    for (QWidget* w : std::initializer_list<QWidget*>{t.CbxNome, t.EdtTotalProdutos, t.EdtTotal})
        MarcaObrigatorio(w);
}

// montaMenu has to come first, because ligaCampos connects the actions it creates. The last call
// brings the "Nota vinda de pedido" box in line with the kind selected when the screen opens.
void TCabecalhoEntradaTela::liga()
{
    montaMenu();
    ligaCampos();
    ConfiguraNotaDePedido(t.CbxTipo->currentIndex() == 0 && OfereceNotaDePedido());
}

// Answers true only for the CFOP field, after running its exit. Any other field gets false and is
// not touched here.
bool TCabecalhoEntradaTela::saida(QObject* alvo)
{
    if (alvo != t.EdtCfop)
        return false;
    EdtCfopExit();
    return true;
}

void TCabecalhoEntradaTela::EdtCfopExit()
{
    // Unticked and hidden before the CFOP is tested, so a code that fails the test cannot leave an
    // earlier choice ticked out of sight.
    t.ChkEstoque->setChecked(false);
    t.ChkEstoque->hide();
    // The test takes the person's state (vUf) and the company's own, so vUf must already belong to
    // the person shown. A CFOP that fails holds the focus, but a blank one lets the user leave and
    // fill it in later.
    if (!ValidaCFOP(t.EdtCfop->text(), t.vUf, EstadoLogin().dsUf)) {
        if (!t.EdtCfop->text().trimmed().isEmpty())
            t.EdtCfop->setFocus();
        return;
    }
    // The header's CFOP is only a starting value for the item: one already present in the item's
    // field is kept.
    if (!t.EdtCfop->text().isEmpty() && t.EdtCFOProduto->text().isEmpty())
        t.EdtCFOProduto->setText(t.EdtCfop->text());
    t.ChkEstoque->setVisible(MostraNaoAlterarEstoque(t.EdtCfop->text()));
}

// Reads the code from the box's text and not from its index, so a person typed or shown without
// being in the list is found too. Text that is not a number converts to 0 and leaves the state
// empty.
void TCabecalhoEntradaTela::atualizaUfPessoa()
{
    t.vUf.clear();
    const int cd = t.CbxCdNome->currentText().toInt();
    if (cd > 0)
        t.vUf = UfDaPessoa(cd);
}

// Refills the person boxes for the current kind. The cases match those of TiposPessoaDoTipo, which
// drives the "*" search, so a change to the people a kind accepts has to be made in both. The
// inner join drops people without an address, and for that reason the search can return someone
// this list lacks.
void TCabecalhoEntradaTela::MontaCombo()
{
    QString filtro;
    switch (t.CbxTipo->currentIndex()) {
    case 2: filtro = QStringLiteral("P.Ser = 'C' AND P.dsAtivo = 'S'"); break;
    case 3: filtro = QStringLiteral("P.dsAtivo = 'S' AND EXISTS (SELECT 1 FROM Fornecedor F WHERE F.cdPessoa = P.cdPessoa)"); break;
    case 4: filtro = QStringLiteral("P.Ser = 'I'"); break;
    default: filtro = QStringLiteral("P.Ser IN ('F', 'I') AND P.dsAtivo = 'S'"); break;
    }
    zv::db::Consulta q(ConexaoAtual(), QStringLiteral("SELECT P.cdPessoa, P.nmPessoa FROM Pessoa P INNER JOIN Endereco E ON E.cdPessoa = P.cdPessoa "
                                                      "WHERE %1 ORDER BY zv_ordem(P.nmPessoa), P.cdPessoa")
                                           .arg(filtro));
    q.executa();
    // Code and name boxes are filled side by side, so one index means the same person in both.
    // CbxCdNomeKeyPress relies on this when it sets the index it found on the two of them.
    TFrmMdMovimento::PreencheParalelos(t.CbxCdNome, t.CbxNome, q);
    // The refill drops the former choice, and a state left over from it would be used in the next
    // CFOP test.
    t.vUf.clear();
    t.pgItem->MontaCSTPisCofins();
}

// Extends the screen's PopupMenu1 when it exists. Otherwise it creates the menu together with its
// right-click handling, which is connected only in that case so that an existing menu is not
// opened a second time.
void TCabecalhoEntradaTela::montaMenu()
{
    auto* menu = t.findChild<QMenu*>(QStringLiteral("PopupMenu1"));
    if (!menu) {
        menu = new QMenu(&t);
        menu->setObjectName(QStringLiteral("PopupMenu1"));
        t.setContextMenuPolicy(Qt::CustomContextMenu);
        connect(&t, &QWidget::customContextMenuRequested, menu, [this, menu](const QPoint& p) { menu->popup(t.mapToGlobal(p)); });
    }
    // Adding the action to the screen as well as to the menu makes its key work while the menu is
    // closed. The context limits the key to focus inside this screen, so two open receipts do not
    // compete for F5. An action without a key, such as miSalvarAlteracaoNota, is reached through
    // the menu alone.
    const auto acao = [&](const char* nome, const QString& texto, const QKeySequence& atalho) {
        QAction* a = menu->addAction(texto);
        a->setObjectName(QString::fromLatin1(nome));
        if (!atalho.isEmpty()) {
            a->setShortcut(atalho);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            t.addAction(a);
        }
        return a;
    };
    DescontoemRou1 = acao("DescontoemRou1", QStringLiteral("Desconto em R$ ou %"), QKeySequence(Qt::CTRL | Qt::Key_F2));
    F51 = acao("F51", QStringLiteral("Atualiza"), QKeySequence(Qt::Key_F5));
    Liberarocampoquantidade1 = acao("Liberarocampoquantidade1", QStringLiteral("Liberar o campo \"Qtd Entr Estoq\""), QKeySequence(Qt::Key_F6));
    Localizapedidosdecompra1 = acao("Localizapedidosdecompra1", QStringLiteral("Localiza pedidos de compra..."), QKeySequence(Qt::Key_F7));
    miSalvarAlteracaoNota = acao("miSalvarAlteracaoNota", QStringLiteral("Salvar alterações da nota de entrada para lançamento futuro"), {});
    Ajuda1 = acao("Ajuda1", QStringLiteral("Ajuda..."), QKeySequence(Qt::Key_F1));
    // The purchase-order look-up and the item change file belong to later parts: usable once they register.
    Localizapedidosdecompra1->setEnabled(TemTela(QStringLiteral("TFrmCdConsultaPedido")));
    // The slots are tested here once, while the menu is being built, so they have to be defined
    // before the screen is created for these entries to start enabled.
    miSalvarAlteracaoNota->setEnabled(static_cast<bool>(gravaAlteracaoNota()));
    t.ExibirImpostos1->setEnabled(static_cast<bool>(infoTributaria()));
    t.BtnIteLote->setEnabled(t.loteHabilitado() && TemTela(QStringLiteral("TFrmcdLote")));
}

void TCabecalhoEntradaTela::ligaCampos()
{
    // These widgets are watched by eventFilter, which runs the matching exit when one loses the
    // focus. CbxCdNome is included only for its "*" key, as the exit branch leaves it out.
    for (QWidget* w : std::initializer_list<QWidget*>{t.EdtTotalProdutos, t.EdtBaseCalculoIcms, t.EdtValorIcms, t.EdtBaseCalcIcmsSub,
                                                      t.EdtIcmsSub, t.EdtTotalIpi, t.EdtDespesasAcessorias, t.EdtVlFrete, t.EdtVlFreteCon,
                                                      t.CbxNome, t.CbxCdNome, t.edtAcrescimo})
        w->installEventFilter(this);
    // activated is emitted for a choice made by the user and not when code sets the index, so
    // filling the screen from a stored receipt does not spread the freight again.
    connect(t.RgFrete, &QComboBox::activated, this, zv::guardado(this, [this] { RgFreteChange(); }));
    // The user's click; a kind change asks by itself, and clearing the screen never asks.
    connect(t.CheckBox1, &QCheckBox::clicked, this, zv::guardado(this, [this](bool marcado) { CheckBox1Click(marcado); }));
    connect(DescontoemRou1, &QAction::triggered, this, zv::guardado(this, [this] { t.itemEntrada->DescontoemRou1Click(); }));
    // The menu entry and its key go through the button, so F5 and a click on SBF5 end in the same
    // handler.
    connect(F51, &QAction::triggered, this, zv::guardado(this, [this] { zv::pressionaPorTecla(t.SBF5); }));
    connect(Liberarocampoquantidade1, &QAction::triggered, this,
            zv::guardado(this, [this] { t.itemEntrada->Liberarocampoquantidade1Click(); }));
    connect(Localizapedidosdecompra1, &QAction::triggered, this, zv::guardado(this, [this] { Localizapedidosdecompra1Click(); }));
    connect(miSalvarAlteracaoNota, &QAction::triggered, this, zv::guardado(this, [this] {
                if (const auto& grava = gravaAlteracaoNota())
                    grava(&t, t.listaItens);
            }));
    connect(Ajuda1, &QAction::triggered, this, zv::guardado(this, [this] { Ajuda1Click(); }));
    // The item's tax detail and the batch registry replace the placeholders of the screen.
    const auto exibeImpostos = zv::guardado(this, [this] {
        // currentRow is -1 when no cell is current, which makes linha 0 and fails the test below.
        // The third row gives currentRow 2, linha 3 and position 2 in listaItens. A grid row
        // beyond the end of the list fails the size test.
        const int linha = t.SgDados->currentRow() + 1;
        if (const auto& info = infoTributaria(); info && linha >= 1 && linha - 1 < t.listaItens.size())
            info(&t, t.listaItens, linha - 1);
    });
    // disconnect() without arguments drops the receivers connected earlier, so the placeholder
    // does not run beside exibeImpostos.
    t.ExibirImpostos1->disconnect();
    connect(t.ExibirImpostos1, &QAction::triggered, this, exibeImpostos);
    // Ctrl+I in the grid opens it too, whatever the pop-up last showed.
    t.ExibirImpostos1->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    t.ExibirImpostos1->setShortcutContext(Qt::WidgetShortcut);
    auto* atalhoImpostos = new QAction(t.SgDados);
    atalhoImpostos->setObjectName(QStringLiteral("atalhoImpostos"));
    atalhoImpostos->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_I));
    atalhoImpostos->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    t.SgDados->addAction(atalhoImpostos);
    // Goes through the menu entry instead of calling the slot, so the key obeys the enabled state
    // that montaMenu gave the entry and shares its handler.
    connect(atalhoImpostos, &QAction::triggered, this, [this] {
        if (t.ExibirImpostos1->isEnabled())
            t.ExibirImpostos1->trigger();
    });
    // Same replacement as for the tax detail: the earlier click handler has to go before the new
    // one is connected, or one click would run both.
    t.BtnIteLote->disconnect();
    connect(t.BtnIteLote, &QPushButton::clicked, this, zv::guardado(this, [this] { t.pgItem->BtnIteLoteClick(); }));
}

bool TCabecalhoEntradaTela::eventFilter(QObject* alvo, QEvent* e)
{
    // Typing "*" in the code box opens the person search. Returning true consumes the key, so the
    // asterisk does not end up in the box's text.
    if (alvo == t.CbxCdNome && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->text() == QLatin1String("*")) {
        zv::protege(&t, [this] { CbxCdNomeKeyPress(); });
        return true;
    }
    if (!saidaDeCampo(e))
        return false;
    // Fields with rules of their own come first. What remains are plain amounts, which
    // EdtValorExit only rewrites. A new field that needs more than that has to get its branch
    // before the last one.
    zv::protege(&t, [&] {
        if (alvo == t.EdtTotalProdutos)
            EdtTotalProdutosExit();
        else if (alvo == t.EdtDespesasAcessorias)
            EdtDespesasAcessoriasExit();
        else if (alvo == t.EdtVlFrete)
            EdtVlFreteExit();
        else if (alvo == t.EdtVlFreteCon)
            EdtVlFreteConExit();
        else if (alvo == t.edtAcrescimo)
            edtAcrescimoExit();
        else if (alvo == t.CbxNome)
            CbxNomeExit();
        else if (alvo != t.CbxCdNome)
            EdtValorExit(alvo);
    });
    // The focus event is passed on even after an exit has run, since the widget still needs it for
    // its own handling, such as hiding the cursor.
    return false;
}

// --- Totals ---

void TCabecalhoEntradaTela::EdtTotalExit()
{
    // Reads the typed text as money and writes it back, so the field shows the value that the
    // calculations will use.
    mostraValor(t.EdtTotal, valorDoCampo(t.EdtTotal));
}

void TCabecalhoEntradaTela::EdtTotalProdutosExit() { mostraValor(t.EdtTotalProdutos, valorDoCampo(t.EdtTotalProdutos)); }

void TCabecalhoEntradaTela::EdtValorExit(QObject* campo)
{
    // The filter hands over whatever object lost the focus; anything that is not a line edit
    // becomes null here and is ignored.
    auto* e = qobject_cast<QLineEdit*>(campo);
    if (e)
        mostraValor(e, valorDoCampo(e));
}

// Rewrites the discount and may pass it on to the item being typed. The mode is read from the
// captions: LblDescItem must not say "Descto R$" and StaticText7 must say "Desconto (%)", so
// changing either text changes this rule. With both in percent, 5,00 in the header puts 5,00 in
// the item's field. During an XML import the item's discount is left alone.
void TCabecalhoEntradaTela::EdtDescontoExit()
{
    mostraValor(t.EdtDesconto, valorDoCampo(t.EdtDesconto));
    // A percentage on the header is the default discount of the next items. An amount is not: a
    // reopened receipt brings its discount back in money while the items are still in percent.
    if (t.LblDescItem->text() != QLatin1String("Descto R$") && t.StaticText7->text() == QLatin1String("Desconto (%)")
        && !t.isImportacaoXML)
        t.EdtDesc_Item->setText(t.EdtDesconto->text());
}

// Guards the amounts that are spread in proportion to the products total. It lets the caller go on
// when that total is above 0 or when the field holds no positive amount, so an empty field can be
// left in any order. Otherwise it warns, resets the field, sends the user to the total and returns
// false, on which the caller must stop. campo must be a QLineEdit, because the cast is not
// checked.
bool TCabecalhoEntradaTela::totalProdutosAntes(QObject* campo, const QString& mensagem)
{
    auto* e = static_cast<QLineEdit*>(campo);
    if (valorDoCampo(t.EdtTotalProdutos) > zv::Currency() || !(valorDoCampo(e) > zv::Currency()))
        return true;
    {
        // The inner block ends this object's life as soon as the message closes, before the focus
        // is moved.
        zv::SemEnterParaTab semEnter;
        zv::mensagens().mostra(Mensagens::Tipo::Aviso, mensagem, QStringLiteral("Atenção!"));
    }
    e->setText(QStringLiteral("0,00"));
    t.EdtTotalProdutos->setFocus();
    return false;
}

void TCabecalhoEntradaTela::EdtDespesasAcessoriasExit()
{
    // During an XML import neither the field nor the shares already in the items are changed by
    // leaving it.
    if (t.isImportacaoXML)
        return;
    mostraValor(t.EdtDespesasAcessorias, valorDoCampo(t.EdtDespesasAcessorias));
    if (!totalProdutosAntes(t.EdtDespesasAcessorias,
                            QStringLiteral("Informe o valor total dos produtos antes de informar o valor das despesas ac.")))
        return;
    // An amount of 0,00 also gets here and writes zero shares, which is how removing the expenses
    // clears them from the items. Only listaItens is changed, so the grid has to be loaded again
    // to show it.
    RateiaDespesasAcessorias(t.listaItens, valorDoCampo(t.EdtDespesasAcessorias), valorDoCampo(t.EdtTotalProdutos));
    t.CarregarItensGrid();
}

// Leaving this field checks and rewrites the amount but spreads nothing. rateiaFrete reads it the
// next time the freight bill or the freight mode runs the spreading.
void TCabecalhoEntradaTela::EdtVlFreteExit()
{
    if (!totalProdutosAntes(t.EdtVlFrete, QStringLiteral("Informe o valor total dos produtos antes de informar o valor do frete.")))
        return;
    mostraValor(t.EdtVlFrete, valorDoCampo(t.EdtVlFrete));
}

void TCabecalhoEntradaTela::EdtVlFreteConExit()
{
    // The corrected amount is written back before the check because totalProdutosAntes and
    // rateiaFrete read the field and not this variable. A typed -50,00 becomes 0,00, passes the
    // check and leads to a spreading with no freight bill.
    const zv::Currency valor = valorDoCampo(t.EdtVlFreteCon);
    mostraValor(t.EdtVlFreteCon, valor > zv::Currency() ? valor : zv::Currency());
    if (!totalProdutosAntes(t.EdtVlFreteCon, QStringLiteral("Informe o valor total dos produtos antes de informar o valor do conhecimento.")))
        return;
    rateiaFrete();
}

void TCabecalhoEntradaTela::RgFreteChange() { rateiaFrete(); }

// An invoice total above 0 is taken as the sign that a note is already on the screen. Answering
// yes presses the "xml" button to start again; answering no returns the percentage to 0,00, so the
// field does not show a surcharge that the bills already read do not have.
void TCabecalhoEntradaTela::edtAcrescimoExit()
{
    mostraNumero(t.edtAcrescimo, numeroDoCampo(t.edtAcrescimo));
    // The bills take the surcharge when they are read: an invoice already read has to be read again.
    if (!(valorDoCampo(t.EdtTotal) > zv::Currency()))
        return;
    bool importa = false;
    {
        zv::SemEnterParaTab semEnter;
        zv::mensagens().avisa(QStringLiteral("O acréscimo deve ser setado antes de ler os dados do xml. "
                                             "Favor cancelar a nota e abrir o xml novamente."));
        importa = zv::mensagens().pergunta(QStringLiteral("Deseja CANCELAR a nota e importar a partir de um xml novamente?"));
    }
    if (importa)
        t.Button2->click();
    else
        t.edtAcrescimo->setText(QStringLiteral("0,00"));
}

// Collects the freight bill, the invoice freight, the products total and the freight mode from the
// fields, then hands them over with the item list. The list goes by reference and the registered
// function changes the items in place, so the field contents must be up to date before this is
// called.
void TCabecalhoEntradaTela::rateiaFrete()
{
    const auto& rateio = ratiarConhecimentoFrete();
    if (!rateio) {
        // Nothing to spread needs no word; a freight with items waiting does.
        if (!t.listaItens.isEmpty() && (valorDoCampo(t.EdtVlFreteCon) > zv::Currency() || valorDoCampo(t.EdtVlFrete) > zv::Currency()))
            GanchosEntrada::naoDisponivel(QStringLiteral("Rateio do conhecimento de frete"));
        return;
    }
    RateioFrete dados;
    dados.conhecimento = valorDoCampo(t.EdtVlFreteCon);
    dados.frete = valorDoCampo(t.EdtVlFrete);
    dados.totalProdutos = valorDoCampo(t.EdtTotalProdutos);
    dados.tpFrete = t.RgFrete->currentIndex();
    rateio(t.listaItens, dados);
    // Away from "Destinatário FOB" the item being typed loses its share as the items did, unless
    // the invoice itself carries freight.
    if (dados.tpFrete != 1 && dados.frete.ehZero())
        t.EdtFrete->setText(QStringLiteral("0,00"));
    // The spreading touches the list only; with no items there is nothing to redraw.
    if (!t.listaItens.isEmpty())
        t.CarregarItensGrid();
}

// --- Person ---

void TCabecalhoEntradaTela::CbxNomeExit()
{
    // Without a name chosen from the list, the state and the maker flag stay as they are.
    if (t.CbxNome->currentIndex() < 0)
        return;
    // Has to run before the lines below, which read CbxCdNome and vUf and need them to belong to
    // the name just chosen.
    t.CbxNomeChange();
    t.fornecedorHeFabricante = verificarFornecedorFabricante(t.CbxCdNome->currentText().toInt());
    // A CFOP typed earlier may not suit the state of the new person, so it is tested again and the
    // user is sent back to it if it fails.
    if (!t.EdtCfop->text().trimmed().isEmpty() && !ValidaCFOP(t.EdtCfop->text(), t.vUf, EstadoLogin().dsUf))
        t.EdtCfop->setFocus();
}

// Opens the person search for the roles of the current kind and takes the result over into both
// boxes. They are emptied before the search opens, so giving it up leaves no person selected.
void TCabecalhoEntradaTela::CbxCdNomeKeyPress()
{
    t.CbxNome->setCurrentIndex(-1);
    t.CbxCdNome->setCurrentIndex(-1);
    if (t.CbxNome->isEditable())
        t.CbxNome->clearEditText();
    if (t.CbxCdNome->isEditable())
        t.CbxCdNome->clearEditText();
    const TTiposPessoas tipos = TiposPessoaDoTipo(t.CbxTipo->currentIndex());
    const std::optional<TPessoa> pessoa = buscaPessoa() ? buscaPessoa()(tipos) : TBuscaObjeto::BuscaPessoa(tipos);
    if (!pessoa)
        return;
    // findText returns -1 for a code that is not in the list. Both boxes then get no selection,
    // and the texts are written by hand below.
    const int i = t.CbxCdNome->findText(QString::number(pessoa->codigo()));
    t.CbxCdNome->setCurrentIndex(i);
    t.CbxNome->setCurrentIndex(i);
    if (i < 0) {
        // Someone the kind's list does not hold (no address): shown, with no state of his own.
        if (t.CbxNome->isEditable())
            t.CbxNome->setEditText(pessoa->nome());
        if (t.CbxCdNome->isEditable())
            t.CbxCdNome->setEditText(QString::number(pessoa->codigo()));
    }
    // Looked up by code, so it also works for someone outside the list. It has to precede
    // ValidaCFOP below, which tests the CFOP against it.
    t.vUf = UfDaPessoa(pessoa->codigo());
    // The purchase order entered for the former person does not carry over to the new one.
    t.EdtPedido->clear();
    t.fornecedorHeFabricante = verificarFornecedorFabricante(pessoa->codigo());
    // With a valid CFOP the code is left selected, so the next typing replaces it. A CFOP that
    // fails gets the focus, unless it is blank.
    if (ValidaCFOP(t.EdtCfop->text(), t.vUf, EstadoLogin().dsUf)) {
        if (t.CbxCdNome->lineEdit())
            t.CbxCdNome->lineEdit()->selectAll();
    } else if (!t.EdtCfop->text().trimmed().isEmpty()) {
        t.EdtCfop->setFocus();
    }
}

// --- Kind and registry switch ---

void TCabecalhoEntradaTela::ConfiguraNotaDePedido(bool visivel)
{
    // Unticked whether or not the box will be shown, so a tick given under one kind does not
    // remain on a hidden box under another.
    t.chkNotaDePedido->setChecked(false);
    t.chkNotaDePedido->setEnabled(true);
    t.chkNotaDePedido->setVisible(visivel);
}

// Changing the kind starts the receipt afresh: the screen is cleared, then the person list, the
// fields and the registry switch are set for the new kind.
void TCabecalhoEntradaTela::CbxTipoChange()
{
    // The kind and the state of the registry switch are read before Cancelar, which clears the
    // screen; the kind is put back right after it.
    const int tipo = t.CbxTipo->currentIndex();
    const bool naoAlterava = t.CheckBox1->isChecked();
    t.Cancelar();
    t.CbxTipo->setCurrentIndex(tipo);
    t.CbxCdNome->setCurrentIndex(-1);
    t.CbxNome->setCurrentIndex(-1);
    ConfiguraNotaDePedido(tipo == 0 && OfereceNotaDePedido());
    if (tipo == 1)
        t.EdtModelo->clear();
    // Bonus entries are saved without a payment part: their payment buttons are closed (and open
    // again for the other kinds).
    for (QPushButton* b : {t.BtnAvista, t.BtnCartao, t.BtnCheque, t.BtnAprazo})
        b->setEnabled(tipo != 6);
    t.BtnConfirmar->setEnabled(true);
    // setChecked does not emit clicked, so the handler connected to the user's click does not run
    // from here.
    t.CheckBox1->setChecked(NaoAlteraCadastroNoTipo(tipo));
    // Asks for the release only when the change of kind takes the tick away. From a return (2) to
    // a purchase invoice (0) the box goes from ticked to unticked and a supervisor is asked; from
    // 0 to a transfer (4) it was already unticked and nothing is asked. A refusal ticks the box
    // again.
    if (naoAlterava && !t.CheckBox1->isChecked())
        CheckBox1Click(false);
    // Reads the kind from CbxTipo, so it must come after the index has been put back.
    MontaCombo();
    // Moves the focus itself, so the line that chooses between EdtLancto and EdtCfop has to stay
    // after it to have the last word.
    HabilitaCamposTipo(tipo);
    (tipo == 1 ? static_cast<QWidget*>(t.EdtLancto) : static_cast<QWidget*>(t.EdtCfop))->setFocus();
}

// Ticking the box needs no permission. Unticking it stands only if the release is granted, and
// each grant is written to the event log; without one the tick returns.
void TCabecalhoEntradaTela::CheckBox1Click(bool marcado)
{
    if (marcado)
        return;
    // Unticking lets the receipt change the product registry: a supervisor releases it.
    const int usuario = EstadoLogin().codigoUsuario();
    const QString nome = EstadoLogin().nmUsuario;
    bool liberado = false;
    if (liberacao()) {
        liberado = liberacao()(QStringLiteral("21"), QStringLiteral("A"), usuario, nome);
    } else {
        bool tem = false;
        liberado = TBuscaObjeto::LiberaAutorizacao(QStringLiteral("21"), QStringLiteral("A"), tem, usuario, nome);
    }
    if (liberado) {
        // The event text carries the date of the running program's file, and the event itself the
        // note number, the total and the user.
        const QString data = DataArquivo(zv::pastas::caminhoExecutavel()).toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        TNEGLoja::SalvaLogEventos(EventoLiberacaoCadastro(data), t.EdtLancto->text().trimmed(), QString(), valorDoCampo(t.EdtTotal), usuario,
                                  QStringLiteral("2"));
        return;
    }
    // Setting the tick from code emits no clicked signal, so this does not call the handler again.
    t.CheckBox1->setChecked(true);
}

// An order (kind 1) carries no tax data, so the tax, CFOP, model and series fields and the XML
// import are closed for it. The other kinds open them again, which is why both states are set on
// every call.
void TCabecalhoEntradaTela::HabilitaCamposTipo(int tipo)
{
    const bool pedido = tipo == 1;
    const QList<QWidget*> fiscais = {t.EdtAliquotaIcms, t.EdtBCIcmsProduto, t.EdtReducaoIcms, t.EdtAliquotaIpi, t.EdtIcmsSub_Prod,
                                     t.EdtBaseCalculoIcms, t.EdtValorIcms, t.EdtBaseCalcIcmsSub, t.EdtIcmsSub, t.EdtTotalIpi,
                                     t.EdtDespesasAcessorias, t.EdtSeguro, t.EdtAliquotaST, t.EdtBCST};
    for (QWidget* w : fiscais)
        w->setEnabled(!pedido);
    t.EdtCfop->setEnabled(!pedido);
    t.EdtCFOProduto->setEnabled(!pedido);
    t.EdtModelo->setEnabled(!pedido);
    t.EdtSerie->setEnabled(!pedido);
    if (auto* xml = t.findChild<QPushButton*>(QStringLiteral("Button2")))
        xml->setEnabled(!pedido);
    if (pedido) {
        t.EdtCfop->clear();
        t.EdtCFOProduto->clear();
        // The user cannot type in these two fields while they are disabled, so an order gets its
        // fixed model and series here.
        t.EdtModelo->setText(QStringLiteral("01"));
        t.EdtSerie->setText(QStringLiteral("01"));
        t.EdtVlFreteCon->selectAll();
        t.EdtVlFreteCon->setFocus();
        return;
    }
    // Reached only by kinds other than an order: the order branch returns earlier and leaves these
    // freight fields in the state they had.
    for (QWidget* w : std::initializer_list<QWidget*>{t.RgFrete, t.EdtVlFrete, t.EdtFrete})
        w->setEnabled(true);
    t.EdtModelo->setText(QStringLiteral("55"));
    t.EdtSerie->clear();
    t.EdtBaseCalculoIcms->selectAll();
    t.EdtBaseCalculoIcms->setFocus();
}

// --- Later parts and help ---

void TCabecalhoEntradaTela::Localizapedidosdecompra1Click()
{
    // The menu entry is disabled without this screen, but the method checks for itself as well,
    // before it minimizes the receipt.
    if (!TemTela(QStringLiteral("TFrmCdConsultaPedido")))
        return;
    if (t.CbxCdNome->currentText().trimmed().isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Selecione um fornecedor!"));
        t.CbxNome->setFocus();
        return;
    }
    zv::SemEnterParaTab semEnter;
    QStringList codigos;
    // Row 0 is the grid's heading. The reading stops at the first row with an empty description,
    // so rows after a gap are not collected. Items 15 and 22 give "15,22", and a grid without
    // items gives "0".
    for (int l = 1; l < LinhasGrid(t.SgDados) && !celula(t.SgDados, l, 1).isEmpty(); ++l)
        codigos << celula(t.SgDados, l, 0);
    t.Codigos_Selecionados = CodigosSelecionados(codigos);
    if (QWidget* janela = t.janelaMdi())
        janela->showMinimized();
    // The look-up reads the receipt from these properties when it is first shown.
    if (QWidget* consulta = CriaTela(QStringLiteral("TFrmCdConsultaPedido"), nullptr)) {
        consulta->setProperty("telaEntrada", QVariant::fromValue<QObject*>(&t));
        consulta->setProperty("cdPessoa", t.CbxCdNome->currentText().toInt());
        consulta->setProperty("Codigos_Selecionados", t.Codigos_Selecionados);
        // s is null when the registered screen is not a TTelaMdi; it is then shown as an ordinary
        // window.
        auto* s = qobject_cast<TTelaMdi*>(consulta);
        if (s)
            s->mostra();
        else
            consulta->show();
        // Inside the MDI area it is the surrounding subwindow that has to move, not the form
        // within it. The subwindow is asked for only after mostra().
        QWidget* janela = s && s->janelaMdi() ? static_cast<QWidget*>(s->janelaMdi()) : consulta;
        janela->move(10, 20);
        if (auto* busca = consulta->findChild<QLineEdit*>(QStringLiteral("edtConsulta")))
            busca->setFocus();
    }
}

void TCabecalhoEntradaTela::Ajuda1Click()
{
    // Runs every registered help function with the same argument; with none registered, F1 does
    // nothing.
    for (const auto& abre : TFrmMdCadastro::ajudas().funcoes())
        abre(32);
}

} // namespace zv::recebimento

#include "moc_CabecalhoEntradaTela.cpp"
