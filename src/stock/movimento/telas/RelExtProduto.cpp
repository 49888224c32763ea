/*
 * Holds a report that sets one product's exits and entries side by side for a period, and the
 * screen that chooses the product and the dates. The screen fills a checkable list on request and
 * keeps at most one row checked; the searches by code and by reference work on that list. Printing
 * takes the checked row's product code, loads its extract and hands it to the report, whose
 * constructor does the whole layout so that only Preview is left to call. A product therefore has
 * to be listed and checked before it can be printed.
 */
#include "stock/movimento/telas/RelExtProduto.h"

#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/movimento/ExtratoProduto.h"

#include <QAction>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::rel;

// Turns the extract into labels and rows while constructing. Everything needed from it is copied
// into texts and values, so the extract only has to live for the duration of this call, and
// btnImprimirClick passes a temporary.
TFrmExtProduto::TFrmExtProduto(const ExtratoProduto& e, const QDate& de, const QDate& ate, QWidget* parent)
    : TFrmMdRel(parent)
{
    setObjectName(QStringLiteral("FrmExtProduto"));
    setWindowTitle(QStringLiteral("Extrato de produtos"));
    Relatorio& r = QRMdRel;
    r.definePapel(Papel::Carta);
    QRLblTitulo->texto = QStringLiteral("Extrato de produtos");
    const double l = r.larguraUtil();
    // The page is split in the middle, exits left and entries right. The outermost column of the
    // right half and the Tipo column of the left take the rest of their half: with a width of 200,
    // meio is 100, leaving 37 for the left Tipo and 26 for the right Nº Lancto.
    const double meio = l / 2;
    // Totals and stocks are quantities: shown with every decimal they have.
    auto texto = [](double v) { return zv::casas::formataQtd(v); };
    Banda& cab = r.banda(TipoBanda::CabecalhoColunas, 24);
    // The code is shown only when there are movements; otherwise the label stays with its caption
    // alone.
    cab.texto(0, 0, 60, 5, QStringLiteral("Código: ") + (e.movimentos.isEmpty() ? QString() : QString::number(e.cdProduto)))
        .chamado(QStringLiteral("QRLblCodigo"));
    cab.texto(60, 0, l - 60, 5, QStringLiteral("Referência: ") + e.dsReferencia).chamado(QStringLiteral("QRLblReferencia"));
    cab.texto(0, 5, l, 5, QStringLiteral("Produto: ") + e.nmProduto).chamado(QStringLiteral("QRLblProduto"));
    cab.texto(0, 10, l, 5, QStringLiteral("Período: ") + de.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                + ate.toString(QStringLiteral("dd/MM/yyyy")))
        .chamado(QStringLiteral("QRLblPeriodo"));
    cab.texto(0, 15, meio, 4, QStringLiteral("Saídas")).negrito().centralizado();
    cab.texto(meio, 15, meio, 4, QStringLiteral("Entradas")).negrito().centralizado();
    // The right half mirrors the left, with Tipo nearest the centre and the launch number at the
    // edge. The detail band repeats these positions by hand, so both have to be changed together.
    const struct { const char* titulo; double x, w; } titulos[] = {
        {"Nº Lancto", 0, 22}, {"Data", 23, 20}, {"Qtd", 44, 18}, {"Tipo", 63, meio - 63},
        {"Tipo", meio + 1, 32}, {"Qtd", meio + 34, 18}, {"Data", meio + 53, 20}, {"Nº Lancto", meio + 74, meio - 74},
    };
    for (const auto& t : titulos)
        cab.texto(t.x, 19.5, t.w, 4.5, QString::fromUtf8(t.titulo)).negrito();
    // Runs down to the bottom of this band at 24, where the detail's own centre line takes over,
    // so the divider looks continuous.
    cab.linha(meio, 15, meio, 24);

    // The loop below appends values by position, so this order must match it: the balance, four
    // exit columns, then four entry columns.
    Dados dados({QStringLiteral("SaldoAnterior"), QStringLiteral("LanctoS"), QStringLiteral("DataS"), QStringLiteral("QtdS"),
                 QStringLiteral("TipoS"), QStringLiteral("TipoE"), QStringLiteral("QtdE"), QStringLiteral("DataE"), QStringLiteral("LanctoE")});
    for (const MovimentoExtrato& m : e.movimentos) {
        // Every row ends with nine values. An exit fills places 2 to 5 and leaves the last four
        // null, an entry does the opposite, and a movement on neither side gets eight nulls and
        // prints only its previous balance.
        QVariantList linha{m.saldoAnterior};
        // The kind is read through a pointer for each movement, whatever its side, so the extract
        // must supply one for all of them.
        const QString rotulo = QString::fromUtf8(m.tipo->rotulo);
        if (m.lado == LadoImpresso::Saida)
            linha << m.dsLancamento << m.data << m.quantidadeImpressa() << rotulo << QVariant() << QVariant() << QVariant() << QVariant();
        else if (m.lado == LadoImpresso::Entrada)
            linha << QVariant() << QVariant() << QVariant() << QVariant() << rotulo << m.quantidadeImpressa() << m.data << m.dsLancamento;
        else
            for (int i = 0; i < 8; ++i)
                linha << QVariant();
        dados.acrescenta(linha);
    }
    r.defineDados(dados);
    // Each movement takes two lines: the previous balance at the top and, from 5 down, its columns
    // in one half of the page.
    Banda& d = r.banda(TipoBanda::Detalhe, 10);
    d.texto(0, 0, 28, 5, QStringLiteral("Saldo Anterior:"));
    d.campo(28, 0, 20, 5, QStringLiteral("SaldoAnterior")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(0, 5, 22, 5, QStringLiteral("LanctoS"));
    d.campo(23, 5, 20, 5, QStringLiteral("DataS")).comMascara(QStringLiteral("dd/MM/yyyy"));
    d.campo(44, 5, 18, 5, QStringLiteral("QtdS")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    // A kind's longer label ("Entrada Ajuste Nota/Pedido") wraps whole, the line growing.
    d.campo(63, 5, meio - 63, 5, QStringLiteral("TipoS")).comQuebra();
    d.campo(meio + 1, 5, 32, 5, QStringLiteral("TipoE")).comQuebra();
    d.campo(meio + 34, 5, 18, 5, QStringLiteral("QtdE")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    d.campo(meio + 53, 5, 20, 5, QStringLiteral("DataE")).comMascara(QStringLiteral("dd/MM/yyyy"));
    d.campo(meio + 74, 5, meio - 74, 5, QStringLiteral("LanctoE"));
    d.linha(meio, 0, meio, 10);

    // The totals come ready from the extract and are not summed from the printed rows. The count,
    // by contrast, is the number of movements, including those printed with both halves blank.
    Banda& s = r.banda(TipoBanda::Resumo, 16);
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1, 24, 5, QStringLiteral("Listados -->")).negrito();
    s.texto(24, 1, 20, 5, QString::number(e.movimentos.size())).chamado(QStringLiteral("QRLblListados"));
    s.texto(50, 1, 20, 5, QStringLiteral("Saídas->")).negrito();
    s.texto(70, 1, 25, 5, texto(e.totalSaidas)).aDireita().chamado(QStringLiteral("QRLblSaidas"));
    s.texto(100, 1, 22, 5, QStringLiteral("Entradas->")).negrito();
    s.texto(122, 1, 25, 5, texto(e.totalEntradas)).aDireita().chamado(QStringLiteral("QRLblEntradas"));
    s.texto(0, 8, 90, 5, QStringLiteral("Saldo atual: ") + texto(e.saldoAtual)).chamado(QStringLiteral("QRLblSaldoAtual"));
    s.texto(100, 8, 35, 5, QStringLiteral("Sald Ant Provável->")).negrito();
    s.texto(135, 8, 25, 5, texto(e.saldoAnteriorProvavel())).aDireita().chamado(QStringLiteral("QRLblSaldoAnterior"));
    // A period without movements still prints, with the period in the header and the balances in
    // the summary.
    r.imprimeVazio = true;
}

TFrmExtratoProduto::TFrmExtratoProduto(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmExtratoProduto"));
    setWindowTitle(QStringLiteral("Extrato de produto"));
    // The searches ask for their text through this member and not by calling the dialog directly,
    // so the source of the text can be replaced without changing them.
    pedeTexto = [this](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(this, titulo, rotulo); };
    auto* raiz = new QVBoxLayout(this);
    lstProdutos = new QListWidget(this);
    lstProdutos->setObjectName(QStringLiteral("lstProdutos"));
    QFont mono(QStringLiteral("Monospace"));
    // The hint lets Qt pick another fixed-width font where no family named Monospace exists.
    mono.setStyleHint(QFont::TypeWriter);
    lstProdutos->setFont(mono);
    lstProdutos->setMinimumSize(620, 300);
    raiz->addWidget(lstProdutos, 1);
    auto* lp = new QHBoxLayout;
    dtpInicio = CampoDataTela(this, "dtpInicio");
    dtpFim = CampoDataTela(this, "dtpFim");
    lp->addWidget(RotuloTela(QStringLiteral("Período:"), this));
    lp->addWidget(dtpInicio);
    lp->addWidget(RotuloTela(QStringLiteral("a"), this));
    lp->addWidget(dtpFim);
    lp->addStretch();
    raiz->addLayout(lp);
    raiz->addWidget(RotuloTela(QStringLiteral("Obs.: No extrato dos produtos não constarão as entradas e saídas realizadas com "
                                              "finalidade de ajustar o estoque."),
                               this));
    btnMontaLista = BotaoTela(this, "btnMontaLista", QStringLiteral("&Monta Lista"));
    btnLocalizarCod = BotaoTela(this, "btnLocalizarCod", QStringLiteral("Localizar &Cód."));
    btnLocalizarRef = BotaoTela(this, "btnLocalizarRef", QStringLiteral("Localizar R&ef."));
    btnImprimir = BotaoTela(this, "btnImprimir", QStringLiteral("&Imprimir"));
    btnSair = BotaoTela(this, "btnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({btnMontaLista, btnLocalizarCod, btnLocalizarRef, btnImprimir, btnSair}));

    auto* porCodigo = new QAction(QStringLiteral("Pesquisar por código"), this);
    porCodigo->setObjectName(QStringLiteral("PesquisarPorCodigo"));
    porCodigo->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    // The shortcut answers only while the focus is on this screen or one of its children, so other
    // open windows do not react to it.
    porCodigo->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    auto* porReferencia = new QAction(QStringLiteral("Pesquisar por referência"), this);
    porReferencia->setObjectName(QStringLiteral("PesquisarPorReferencia"));
    porReferencia->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    porReferencia->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Must come after all the widgets are created, as findChildren sees only those that exist by
    // now. The two actions are shared, and ActionsContextMenu turns them into the right-click menu
    // of each widget.
    for (QWidget* w : findChildren<QWidget*>()) {
        w->setContextMenuPolicy(Qt::ActionsContextMenu);
        w->addAction(porCodigo);
        w->addAction(porReferencia);
    }
    addAction(porCodigo);
    addAction(porReferencia);
    connect(porCodigo, &QAction::triggered, this, zv::guardado(this, [this] { pesquisaPorCodigo(); }));
    connect(porReferencia, &QAction::triggered, this, zv::guardado(this, [this] { pesquisaPorReferencia(); }));
    // Makes the check boxes behave as a single choice: with row 2 checked, ticking row 5 clears
    // row 2. Unchecking returns early, so the user may also leave no row checked.
    connect(lstProdutos, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (item->checkState() != Qt::Checked)
            return;
        // Clearing the other rows would emit itemChanged for each and enter this handler again.
        // Only the list's own signals are held back; the rows still repaint.
        const QSignalBlocker b(lstProdutos);
        for (int i = 0; i < lstProdutos->count(); ++i)
            if (lstProdutos->item(i) != item)
                lstProdutos->item(i)->setCheckState(Qt::Unchecked);
    });
    connect(btnMontaLista, &QPushButton::clicked, this, zv::guardado(this, [this] { btnMontaListaClick(); }));
    connect(btnLocalizarCod, &QPushButton::clicked, this, zv::guardado(this, [this] { pesquisaPorCodigo(); }));
    connect(btnLocalizarRef, &QPushButton::clicked, this, zv::guardado(this, [this] { pesquisaPorReferencia(); }));
    connect(btnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { btnImprimirClick(); }));
    connect(btnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
}

void TFrmExtratoProduto::FormCreate()
{
    // The period starts and ends on the workstation's current date until the user changes it.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtpInicio->setDate(hoje);
    dtpFim->setDate(hoje);
}

// Rebuilds the list from the database with no row checked, so a former choice is lost. clear()
// deletes the items, and a pointer to one of them must not be kept across this call.
void TFrmExtratoProduto::btnMontaListaClick()
{
    const QSignalBlocker b(lstProdutos);
    lstProdutos->clear();
    for (const ProdutoExtrato& p : produtosExtrato(db(), m_porReferencia)) {
        auto* item = new QListWidgetItem(p.textoLista(), lstProdutos);
        // The product code travels with the row here, and the searches and the print read it from
        // this role; the text is only for display.
        item->setData(Qt::UserRole, p.cdProduto);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        // Needed even though the row is to start unchecked: without a stored check state Qt draws
        // no check box.
        item->setCheckState(Qt::Unchecked);
    }
}

// Returns the product code of the first checked row, or nothing. The itemChanged handler leaves at
// most one row checked, so the search order does not affect the result.
std::optional<int> TFrmExtratoProduto::produtoMarcado() const
{
    for (int i = 0; i < lstProdutos->count(); ++i)
        if (lstProdutos->item(i)->checkState() == Qt::Checked)
            return lstProdutos->item(i)->data(Qt::UserRole).toInt();
    return std::nullopt;
}

// Cancelling or giving an empty text leaves the marks alone. Otherwise they are cleared first, so
// neither an invalid number nor a code that is not listed leaves a row checked; the former raises
// an error and the latter ends without a message.
void TFrmExtratoProduto::pesquisaPorCodigo()
{
    const auto t = pedeTexto(QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    if (!t || t->isEmpty())
        return;
    // With the list's signals blocked the single choice handler does not run, which is why the
    // loop below unchecks the rows itself.
    const QSignalBlocker b(lstProdutos);
    for (int i = 0; i < lstProdutos->count(); ++i)
        lstProdutos->item(i)->setCheckState(Qt::Unchecked);
    bool ok = false;
    // Surrounding spaces are accepted, so " 123 " reads as 123, while "12a" fails.
    const qlonglong codigo = t->trimmed().toLongLong(&ok);
    if (!ok)
        throw zv::Erro(QStringLiteral("'%1' não é um valor inteiro válido").arg(*t));
    for (int i = 0; i < lstProdutos->count(); ++i) {
        QListWidgetItem* item = lstProdutos->item(i);
        // Compared in 64 bits, so a number too large for an int simply matches nothing; narrowed
        // to 32 bits, 4294967301 would match product 5.
        if (item->data(Qt::UserRole).toLongLong() == codigo) {
            item->setCheckState(Qt::Checked);
            lstProdutos->setCurrentItem(item);
            break;
        }
    }
}

// Relists the products and moves to the one found. The row becomes current but is not checked, so
// the user still has to tick it before printing.
void TFrmExtratoProduto::pesquisaPorReferencia()
{
    const auto t = pedeTexto(QStringLiteral("Pesquisar por referência"), QStringLiteral("Entre com a referência do produto."));
    if (!t || t->isEmpty())
        return;
    // Set before the refill, which passes it to produtosExtrato. It stays set, so later uses of
    // the Monta Lista button list the same way.
    m_porReferencia = true;
    btnMontaListaClick();
    const auto codigo = produtoPorReferencia(db(), *t);
    // With no product for the reference, the rebuilt list remains and no row is made current.
    if (!codigo)
        return;
    for (int i = 0; i < lstProdutos->count(); ++i)
        if (lstProdutos->item(i)->data(Qt::UserRole).toInt() == *codigo) {
            lstProdutos->setCurrentRow(i);
            break;
        }
}

void TFrmExtratoProduto::btnImprimirClick()
{
    const auto codigo = produtoMarcado();
    if (!codigo) {
        zv::mensagens().informa(QStringLiteral("Para impressão do relatório, você deverá selecionar um produto!"));
        return;
    }
    const QDate de = dtpInicio->date();
    const QDate ate = dtpFim->date();
    // The same two dates go to the extract and to the report, so the printed period is the one
    // that was queried.
    TFrmExtProduto rel(extratoProduto(db(), *codigo, de, ate), de, ate, this);
    rel.Preview();
}

#include "moc_RelExtProduto.cpp"
