/*
 * Builds a frameless window with one product's net quantities sold over twelve periods, together
 * with the figures of its last purchase, its costs and its stock limits. The constructor lays out
 * the labels and writes the sales figures, which the caller has already worked out; it then has
 * the purchase data read from the database by product code and written into the remaining labels.
 * Nothing is refreshed later, so the window shows the values as they were when it was opened.
 * Closing it hands control back to the look-up window and its search box.
 */
#include "products/consulta/ConsultaVendas.h"

#include "frame/forms/TelaMdi.h"
#include "frame/session/CasasDecimais.h"
#include "platform/ui/EdicaoCaixa.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QVBoxLayout>

namespace zv::cadprodutos {

namespace {

// Makes an empty bold label for a figure, owned by `pai` and findable by its object name. The
// minimum width keeps a grid column from collapsing while its text is short or empty.
QLabel* valor(const QString& nome, QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setObjectName(nome);
    l->setMinimumWidth(70);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QString reais(double v) { return QStringLiteral("R$ ") + FormataQtdVendas(v); }

} // namespace

// `janelas` and `liquido` are read by the same index, so entry k of both must describe the same
// period. The window has no Qt parent: the two widgets passed in are kept only to give them back
// the keyboard on closing.
TFormConsultaVendas::TFormConsultaVendas(QWidget* consulta, QWidget* pesquisa, int cdProduto, const QString& descricao,
                                         const JanelasVendas& janelas, const std::array<double, 12>& liquido)
    : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint)
    , m_consulta(consulta)
    , m_pesquisa(pesquisa)
{
    setObjectName(QStringLiteral("FormConsultaVendas"));
    // With no parent to free it, the window deletes itself once closed, so it has to be created
    // with `new` and not used after `close()`.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Vendas do produto"));

    // The window has no system frame, so this box draws its border; the zero margins below keep it
    // at the very edge.
    auto* moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    auto* externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(moldura);
    auto* g = new QGridLayout(moldura);
    g->setHorizontalSpacing(12);

    LblProduto = valor(QStringLiteral("LblProduto"), moldura);
    LblProduto->setText(descricao);
    g->addWidget(new QLabel(QStringLiteral("Produto:"), moldura), 0, 0);
    g->addWidget(LblProduto, 0, 1, 1, 5);
    g->addWidget(new QLabel(QStringLiteral("Quantidade vendida nos períodos anteriores:"), moldura), 1, 0, 1, 6);
    for (int k = 0; k < 12; ++k) {
        // Two bands of six periods, each a title row with its value row beneath. For k = 7 the
        // title "GIRO-240" goes to row 4, column 1, and its quantity to row 5.
        const int linha = 2 + (k / 6) * 2;
        const int coluna = k % 6;
        auto* titulo = new QLabel(QStringLiteral("GIRO-%1").arg(30 * (k + 1)), moldura);
        Lbl[k] = valor(QStringLiteral("Lbl%1").arg(k + 1), moldura);
        Lbl[k]->setText(zv::casas::formataQtd(liquido[k], false));
        Lbl[k]->setToolTip(janelas[k].inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                           + janelas[k].fim.toString(QStringLiteral("dd/MM/yyyy")));
        g->addWidget(titulo, linha, coluna);
        g->addWidget(Lbl[k], linha + 1, coluna);
    }

    // These labels stay blank until `preenche` runs, which writes to them without checking, so
    // each must exist before that call.
    LblForn = valor(QStringLiteral("LblForn"), moldura);
    LblDt = valor(QStringLiteral("LblDt"), moldura);
    LblValor = valor(QStringLiteral("LblValor"), moldura);
    LblQtdUltCompra = valor(QStringLiteral("LblQtdUltCompra"), moldura);
    LblIPI = valor(QStringLiteral("LblIPI"), moldura);
    LblIPIR = valor(QStringLiteral("LblIPIR"), moldura);
    LblICMS = valor(QStringLiteral("LblICMS"), moldura);
    LblICMSR = valor(QStringLiteral("LblICMSR"), moldura);
    LblFrete = valor(QStringLiteral("LblFrete"), moldura);
    LblFreteR = valor(QStringLiteral("LblFreteR"), moldura);
    LblCusto = valor(QStringLiteral("LblCusto"), moldura);
    lblCustoAtacado = valor(QStringLiteral("lblCustoAtacado"), moldura);
    LblVendasPerdidas = valor(QStringLiteral("LblVendasPerdidas"), moldura);
    LblOficina = valor(QStringLiteral("LblOficina"), moldura);
    LblMinimo = valor(QStringLiteral("LblMinimo"), moldura);
    LblMaximo = valor(QStringLiteral("LblMaximo"), moldura);
    lblCustoAquisicao = valor(QStringLiteral("lblCustoAquisicao"), moldura);

    const auto rotulo = [&](const QString& texto, const QString& dica = {}) {
        auto* l = new QLabel(texto, moldura);
        l->setToolTip(dica);
        return l;
    };
    // The period grid fills rows 2 to 5, so the purchase block starts at 6; another band of
    // periods would have to move this number.
    int linha = 6;
    g->addWidget(rotulo(QStringLiteral("Fornecedor:")), linha, 0);
    g->addWidget(LblForn, linha, 1, 1, 5);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("Última compra:")), linha, 0);
    g->addWidget(LblDt, linha, 1);
    g->addWidget(LblValor, linha, 2);
    g->addWidget(rotulo(QStringLiteral("Qtd. comprada:"), QStringLiteral("Quantidade comprada na última compra.")), linha, 3);
    LblQtdUltCompra->setToolTip(QStringLiteral("Quantidade comprada na última compra."));
    g->addWidget(LblQtdUltCompra, linha, 4);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("IPI:")), linha, 0);
    g->addWidget(LblIPI, linha, 1);
    g->addWidget(LblIPIR, linha, 2);
    g->addWidget(rotulo(QStringLiteral("Custo final varejo:")), linha, 3);
    g->addWidget(LblCusto, linha, 4);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("ICMS:")), linha, 0);
    g->addWidget(LblICMS, linha, 1);
    g->addWidget(LblICMSR, linha, 2);
    g->addWidget(rotulo(QStringLiteral("Custo final atacado:")), linha, 3);
    g->addWidget(lblCustoAtacado, linha, 4);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("Frete:")), linha, 0);
    g->addWidget(LblFrete, linha, 1);
    g->addWidget(LblFreteR, linha, 2);
    g->addWidget(rotulo(QStringLiteral("Custo aquisição:")), linha, 3);
    g->addWidget(lblCustoAquisicao, linha, 4);
    ++linha;
    g->addWidget(rotulo(QStringLiteral("Vendas Perdidas:")), linha, 0);
    g->addWidget(LblVendasPerdidas, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Estoque Mínimo:")), linha, 3);
    g->addWidget(LblMinimo, linha, 4);
    ++linha;
    const QString dicaOficina = QStringLiteral("Quantidade desse produtos nas Ordem de Serviços abertas.");
    g->addWidget(rotulo(QStringLiteral("Quantd nas O.S.:"), dicaOficina), linha, 0);
    LblOficina->setToolTip(dicaOficina);
    g->addWidget(LblOficina, linha, 1);
    g->addWidget(rotulo(QStringLiteral("Estoque Máximo:")), linha, 3);
    g->addWidget(LblMaximo, linha, 4);
    ++linha;
    auto* sair = rotulo(QStringLiteral("Pressione \"ESC\" para sair"));
    sair->setAlignment(Qt::AlignCenter);
    g->addWidget(sair, linha, 0, 1, 6);

    // The texts go in before `adjustSize`, so the window is measured with its real contents, and
    // centring comes last because it uses that final size.
    preenche(cdProduto);
    adjustSize();
    if (QScreen* tela = QApplication::primaryScreen())
        move(tela->availableGeometry().center() - rect().center());
    // The children are only a frame and labels, so the window itself accepts the focus and
    // receives Esc.
    setFocusPolicy(Qt::StrongFocus);
}

// Reads the purchase data once and formats it. Rates are percentages of the purchase value,
// whereas freight is stored as an amount and its percentage is derived from it.
void TFormConsultaVendas::preenche(int cdProduto)
{
    const DadosCompraProduto d = LeDadosCompraProduto(TTelaMdi::db(), cdProduto);
    LblForn->setText(d.fornecedor);
    // An invalid date leaves the field blank.
    LblDt->setText(d.dtCompra.isValid() ? d.dtCompra.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    LblValor->setText(reais(d.vlCompra));
    LblQtdUltCompra->setText(zv::casas::formataQtd(d.qtdRecebida, false));
    LblIPI->setText(FormataQtdVendas(d.nrIpi) + QLatin1Char('%'));
    // The tax amount comes from the rate: 10% on a purchase value of 250 gives 25. ICMS below
    // works the same way.
    LblIPIR->setText(reais(d.nrIpi / 100 * d.vlCompra));
    LblICMS->setText(FormataQtdVendas(d.nrIcms) + QLatin1Char('%'));
    LblICMSR->setText(reais(d.nrIcms / 100 * d.vlCompra));
    // Without a purchase value the freight has no share of it.
    LblFrete->setText(d.vlCompra != 0 ? FormataQtdVendas(d.nrFrete / d.vlCompra * 100) + QLatin1Char('%')
                                      : QStringLiteral("-"));
    LblFreteR->setText(reais(d.nrFrete));
    LblCusto->setText(reais(d.nrCustoFinalV));
    lblCustoAtacado->setText(reais(d.nrCustoFinalA));
    LblVendasPerdidas->setText(zv::casas::formataQtd(d.vendasPerdidas, false));
    LblOficina->setText(zv::casas::formataQtd(d.qtdOficina, false));
    // Red marks a product with some quantity in service orders; zero stays navy.
    LblOficina->setStyleSheet(d.qtdOficina > 0 ? QStringLiteral("color: red") : QStringLiteral("color: navy"));
    LblMinimo->setText(zv::casas::formataQtd(d.nrQtdMinima, false));
    LblMaximo->setText(zv::casas::formataQtd(d.nrQtdMaxima, false));
    lblCustoAquisicao->setText(reais(d.nrCustoAquisicao));
}

void TFormConsultaVendas::keyPressEvent(QKeyEvent* e)
{
    // Esc is handled here and not passed on to the base class; other keys are.
    if (e->key() == Qt::Key_Escape) {
        zv::porTecla([this] { close(); });
        return;
    }
    QWidget::keyPressEvent(e);
}

// However the window goes, the look-up takes the keyboard back.
void TFormConsultaVendas::closeEvent(QCloseEvent* e)
{
    if (m_consulta) {
        // Enabling comes before the focus call, since Qt gives no focus to a disabled widget or to
        // one inside a disabled window. Both pointers are tested separately, as either may be
        // null.
        m_consulta->setEnabled(true);
        m_consulta->activateWindow();
    }
    if (m_pesquisa)
        m_pesquisa->setFocus();
    QWidget::closeEvent(e);
}

} // namespace zv::cadprodutos

#include "moc_ConsultaVendas.cpp"
