// The page "&Dados" of the price-table screen.
#include "pricing/tabelas/paginas/PaginaDadosTabelaPreco.h"
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/CampoColuna.h"
#include "frame/forms/CampoNumero.h"
#include "pricing/tabelas/paginas/TelaTabelaPreco.h"

#include "pricing/tabelas/FiltraProdutoTabelaPreco.h"

#include "dialogs/busca/BuscaObjeto.h"
#include "domain/produtos/NEGProduto.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/ColunasConfiguracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/shell/Principal.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/FiltroTeclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace zv::precos {
namespace {

// Read-only boxes are filled by code alone, so they get no key filter. The editable ones default
// to Filtro::SoNumero, and edtCdProduto asks for digits only.
QLineEdit* campo(QWidget* pai, const char* nome, bool leitura, Filtro filtro = Filtro::SoNumero)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(leitura);
    if (!leitura)
        AplicaFiltro(e, filtro);
    return e;
}

} // namespace

// Only the controls are created and placed here; nothing reacts until liga connects them. The
// layout pointers may stay local because Qt's parent widget owns them, while every control that
// other methods need is kept in tela.
void PaginaDadosTabelaPreco::monta()
{
    auto* l2 = new QGridLayout(this);
    tela.edtCodigo = campo(this, "edtCodigo", true);
    tela.edtNome = new QLineEdit(this);
    tela.edtNome->setObjectName(QStringLiteral("edtNome"));
    limitaAColuna(tela.edtNome, QStringLiteral("TabelaPreco"), QStringLiteral("nmTabelaPreco"));
    tela.chkAtivo = new QCheckBox(QStringLiteral("Ati&vo"), this);
    tela.chkAtivo->setObjectName(QStringLiteral("chkAtivo"));
    l2->addWidget(RotuloCampo(this, "lblCodigo", QStringLiteral("Código"), tela.edtCodigo), 0, 0);
    l2->addWidget(tela.edtCodigo, 1, 0);
    l2->addWidget(RotuloCampo(this, "lblNome", QStringLiteral("Nome"), tela.edtNome), 0, 1, 1, 4);
    l2->addWidget(tela.edtNome, 1, 1, 1, 4);
    l2->addWidget(tela.chkAtivo, 1, 5);
    tela.edtCdProduto = campo(this, "edtCdProduto", false, Filtro::SoDigito);
    tela.edtDescricao = campo(this, "edtDescricao", true);
    tela.edtVarejoAtual = campo(this, "edtVarejoAtual", true);
    tela.edtAtacadoAtual = campo(this, "edtAtacadoAtual", true);
    tela.edtNovoVarejo = campo(this, "edtNovoVarejo", false);
    tela.edtNovoAtacado = campo(this, "edtNovoAtacado", false);
    // The order of this array is the order on the screen: the loop below puts each label in row 2
    // and its box under it in row 3, one column per pair.
    const std::pair<const char*, QLineEdit*> produto[] = {{"Produto", tela.edtCdProduto},           {"Descrição", tela.edtDescricao},
                                                          {"Varejo atual", tela.edtVarejoAtual},    {"Atacado atual", tela.edtAtacadoAtual},
                                                          {"Novo varejo", tela.edtNovoVarejo},      {"Novo atacado", tela.edtNovoAtacado}};
    int col = 0;
    for (const auto& [rotulo, e] : produto) {
        // fromUtf8 is needed because a label such as "Descrição" has accents, which fromLatin1
        // would split into wrong characters.
        auto* l = new QLabel(QString::fromUtf8(rotulo), this);
        l->setBuddy(e);
        l2->addWidget(l, 2, col);
        l2->addWidget(e, 3, col++);
    }
    tela.btnAdicionar = BotaoTela(this, "btnAdicionar", QStringLiteral("Adicionar"));
    // Six pairs leave col at 6, so the button takes the seventh column. That is why the
    // calculation row and the grid below span 7 columns; another pair in the array means widening
    // those spans too.
    l2->addWidget(tela.btnAdicionar, 3, col);
    tela.cbxTipoPercentual = new QComboBox(this);
    tela.cbxTipoPercentual->setObjectName(QStringLiteral("cbxTipoPercentual"));
    // The position of each entry has a meaning: ProdutoDigitado and Calcular test the index, with
    // 0 for both prices, 1 for retail only and 2 for wholesale only. Reordering the entries
    // changes which price the percentage touches.
    tela.cbxTipoPercentual->addItems({QStringLiteral("Ambos"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    tela.edtPercentual = campo(this, "edtPercentual", false);
    tela.edtPercentual->setToolTip(QStringLiteral("Diminui ou aumenta o preço em percentual"));
    tela.btnCalcular = BotaoTela(this, "btnCalcular", QStringLiteral("Calcular"));
    tela.btnImportar = BotaoTela(this, "btnImportar", QStringLiteral("Importar Produtos"));
    auto* calculo = new QHBoxLayout;
    calculo->addWidget(tela.cbxTipoPercentual);
    calculo->addWidget(RotuloCampo(this, "lblPercentual", QStringLiteral("Percentual de aumento"), tela.edtPercentual));
    calculo->addWidget(tela.edtPercentual);
    calculo->addWidget(tela.btnCalcular);
    calculo->addStretch();
    calculo->addWidget(tela.btnImportar);
    l2->addLayout(calculo, 4, 0, 1, 7);
    tela.sgItens = grade(this, "sgItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Varejo"), QStringLiteral("Atacado")});
    tela.sgItens->setColumnWidth(1, 300);
    tela.sgItens->setMinimumHeight(240);
    l2->addWidget(tela.sgItens, 5, 0, 1, 7);
    tela.lblTotalItens = RotuloCampo(this, "lblTotalItens", QStringLiteral("Total de itens listados - > 0"));
    l2->addWidget(tela.lblTotalItens, 6, 0, 1, 3);
    l2->addWidget(RotuloTela(QStringLiteral("** Clique duas vezes no produto para remover da lista"), this), 6, 3, 1, 4);
    // The percentage is read as the price-increase rate of the products; the new prices as the
    // table's own prices.
    ligaNumeroAColuna(tela.edtPercentual, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("nrMargem"), 2, 10);
    ligaNumeroAColuna(tela.edtNovoVarejo, TipoNumero::Preco, QStringLiteral("ItemTabelaPreco"), QStringLiteral("vlPreco"));
    ligaNumeroAColuna(tela.edtNovoAtacado, TipoNumero::Preco, QStringLiteral("ItemTabelaPreco"), QStringLiteral("vlAtacado"));
    // eventFilter sees the keys and focus changes of these three boxes only because they are
    // registered here. A new rule there for another control needs its own installEventFilter.
    tela.edtCdProduto->installEventFilter(this);
    tela.edtNovoVarejo->installEventFilter(this);
    tela.edtNovoAtacado->installEventFilter(this);
}

// Must run after monta, since each connect dereferences a control made there. Having the page as
// context object ends the connections when the page is destroyed.
void PaginaDadosTabelaPreco::liga()
{
    // textChanged also fires when code sets the text, so a product picked in the search started
    // with "*" is looked up without a further call. It fires on each digit too: typing 12 looks up
    // product 1 and then 12.
    connect(tela.edtCdProduto, &QLineEdit::textChanged, this, zv::guardado(&tela, [this] { ProdutoDigitado(); }));
    connect(tela.btnAdicionar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { AdicionaProduto(); }));
    connect(tela.btnCalcular, &QPushButton::clicked, this, zv::guardado(&tela, [this] { Calcular(); }));
    connect(tela.btnImportar, &QPushButton::clicked, this, zv::guardado(&tela, [this] { Importar(); }));
    // The grid stays enabled outside editing so that it can be browsed, hence the test of
    // btnSalvar, which editando enables only while a table is open for changes. The code is read
    // from the row before PreencheItens rebuilds the grid and deletes its cells.
    connect(tela.sgItens, &QTableWidget::cellDoubleClicked, this, zv::guardado(&tela, [this](int l, int) {
        if (!tela.btnSalvar->isEnabled() || !tela.sgItens->item(l, 0))
            return;
        if (zv::mensagens().pergunta(QStringLiteral("\"%1\" será removida da lista. Deseja continuar?").arg(tela.sgItens->item(l, 1)->text()))) {
            tela.tabelaPreco_Edicao.RemoverProduto(tela.sgItens->item(l, 0)->text().toInt());
            PreencheItens();
        }
    }));
}

// Key and focus rules of the three boxes registered in monta. Returning true swallows the event;
// whatever is not swallowed goes on to the base class or, for Enter in the product code, straight
// to the box.
bool PaginaDadosTabelaPreco::eventFilter(QObject* o, QEvent* e)
{
    // Enter in the product code and the wholesale price has its own meaning there: the program's
    // Enter-as-Tab step is off while they have the focus.
    if ((o == tela.edtCdProduto || o == tela.edtNovoAtacado) && e->type() == QEvent::FocusIn)
        TFormPrincipal::NaoProcessaMsg();
    else if ((o == tela.edtCdProduto || o == tela.edtNovoAtacado) && e->type() == QEvent::FocusOut)
        TFormPrincipal::ProcessaMsg();
    // A new price left at zero or below shows "0,00": the product's current price is the one added
    // (a text that is no number is refused by the box itself).
    if ((o == tela.edtNovoVarejo || o == tela.edtNovoAtacado) && e->type() == QEvent::FocusOut
        && static_cast<QFocusEvent*>(e)->reason() != Qt::PopupFocusReason) {
        auto* campo = static_cast<QLineEdit*>(o);
        try {
            // Written as "not greater than zero" so that a value that is not a number counts as
            // missing too. AdicionaProduto makes the same test, so the "0,00" shown here leads it
            // to the product's current price.
            if (!(numeroDoCampo(campo) > 0))
                campo->setText(QStringLiteral("0,00"));
        } catch (const std::exception&) {
        }
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        const bool enter = zv::ehEnter(k);
        // The star opens the product search instead of being typed. guardado returns a callable,
        // so the trailing () runs it at once; a search that returns no product leaves the code as
        // it was.
        if (o == tela.edtCdProduto && k->text() == QLatin1String("*")) {
            zv::guardado(&tela, [this] {
                if (const auto p = TBuscaObjeto::BuscaProduto(EstadoLogin().cdUsuario))
                    tela.edtCdProduto->setText(QString::number(p->cdProduto()));
            })();
            return true;
        }
        // The code was already looked up while it was typed. Enter repeats the look-up, so a
        // percentage or price type changed since then reaches the proposed prices; it also
        // replaces new prices typed by hand.
        if (o == tela.edtCdProduto && enter) {
            zv::guardado(&tela, [this] { ProdutoDigitado(); })();
            return false;
        }
        // Enter in the last price box adds the product. On success AdicionaProduto puts the focus
        // on the product code and this moves it on to the table's name; on refusal the focus stays
        // where AdicionaProduto left it. The key is consumed in both cases.
        if (o == tela.edtNovoAtacado && enter) {
            zv::guardado(&tela, [this] {
                if (AdicionaProduto())
                    tela.edtNome->setFocus();
            })();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

// Switches the whole screen between browsing and editing. The typing controls, Salvar and Cancelar
// are enabled exactly when Novo, Alterar, Excluir and the navigation buttons are not, so the
// record cannot be swapped from those buttons while it has unsaved changes.
void PaginaDadosTabelaPreco::editando(bool sim)
{
    // The casts give the list a single element type; without them the compiler cannot deduce one
    // from line edits, buttons and a combo box.
    for (QWidget* w : {static_cast<QWidget*>(tela.edtNome), static_cast<QWidget*>(tela.chkAtivo), static_cast<QWidget*>(tela.edtCdProduto),
                       static_cast<QWidget*>(tela.edtNovoVarejo), static_cast<QWidget*>(tela.edtNovoAtacado),
                       static_cast<QWidget*>(tela.btnAdicionar), static_cast<QWidget*>(tela.cbxTipoPercentual),
                       static_cast<QWidget*>(tela.edtPercentual), static_cast<QWidget*>(tela.btnCalcular), static_cast<QWidget*>(tela.btnImportar)})
        w->setEnabled(sim);
    tela.btnSalvar->setEnabled(sim);
    tela.btnCancelar->setEnabled(sim);
    for (QPushButton* b : {tela.btnNovo, tela.btnAlterar, tela.btnExcluir})
        b->setEnabled(!sim);
    tela.botoesNavegacao(!sim);
}

// Loads the record that the other methods edit, and drops whatever tabelaPreco_Edicao held before.
// The row is an index into m_tabelas, so it is right only while the list grid shows that same
// listing in the same order.
void PaginaDadosTabelaPreco::MostraTabela(int linha)
{
    // Starting from a new object means that a row of -1, or one past the end, leaves a blank
    // record with no products of the previous table.
    tela.tabelaPreco_Edicao = TTabelaPreco(TTelaMdi::db());
    if (linha >= 0 && linha < tela.m_tabelas.size())
        tela.tabelaPreco_Edicao.Buscar(tela.m_tabelas[linha].cdTabelaPreco);
    // A code of 0 is shown as empty text. Salvar relies on this to choose between insert and
    // update, and Alterar and Excluir to refuse when no table is shown.
    tela.edtCodigo->setText(tela.tabelaPreco_Edicao.cdTabelaPreco ? QString::number(tela.tabelaPreco_Edicao.cdTabelaPreco) : QString());
    tela.edtNome->setText(tela.tabelaPreco_Edicao.nmTabelaPreco);
    tela.chkAtivo->setChecked(tela.tabelaPreco_Edicao.dsAtivo == QLatin1String("S"));
    PreencheItens();
}

// Must be called after every change to lstProdutos, as the grid and the total are copies and do
// not follow the list by themselves.
void PaginaDadosTabelaPreco::PreencheItens()
{
    escreveItens(tela.sgItens, tela.tabelaPreco_Edicao.lstProdutos);
    // Rebuilding the grid loses the current row. The last one is chosen, which brings products
    // appended by Importar into view.
    if (tela.sgItens->rowCount() > 0)
        tela.sgItens->setCurrentCell(tela.sgItens->rowCount() - 1, 0);
    tela.lblTotalItens->setText(QStringLiteral("Total de itens listados - > %1").arg(tela.sgItens->rowCount()));
}

// Shows the typed product's current prices and proposes new ones with the percentage applied.
// Nothing enters the table here; AdicionaProduto does that later, from the text of the new-price
// boxes.
void PaginaDadosTabelaPreco::ProdutoDigitado()
{
    bool ok = false;
    const int codigo = tela.edtCdProduto->text().toInt(&ok);
    // Empty text fails toInt, so no look-up is made and the product counts as not found. This is
    // the path taken when AdicionaProduto clears the code box.
    const std::optional<TDOMProduto> p = ok ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    if (!p) {
        tela.edtDescricao->clear();
        tela.edtVarejoAtual->clear();
        tela.edtAtacadoAtual->clear();
        return;
    }
    tela.edtDescricao->setText(p->descricao());
    tela.edtVarejoAtual->setText(quatro(p->vlPreco()));
    tela.edtAtacadoAtual->setText(quatro(p->vlAtacado()));
    double varejo = p->vlPreco();
    double atacado = p->vlAtacado();
    const double pct = numeroDoCampo(tela.edtPercentual);
    // A percentage of 5 turns a price of 10.00 into 10.00 * 1.05 = 10.50, and -5 turns it into
    // 9.50. With type 1 only retail changes and with type 2 only wholesale; the other price is
    // proposed unchanged.
    if (pct != 0) {
        const int tipo = tela.cbxTipoPercentual->currentIndex();
        if (tipo != 2)
            varejo *= pct / 100 + 1;
        if (tipo != 1)
            atacado *= pct / 100 + 1;
    }
    tela.edtNovoVarejo->setText(quatro(varejo));
    tela.edtNovoAtacado->setText(quatro(atacado));
}

// Says whether a price may replace the current one and shows the warning itself, so the caller
// only has to stop. It is called once for retail and once for wholesale.
bool PaginaDadosTabelaPreco::descontoPermitido(double atual, double novo)
{
    // From 10.00 to 8.50 the discount is (1 - 0.85) * 100 = 15. Rounding to four places removes
    // floating-point residue, which could otherwise push a discount equal to the limit just over
    // it. A raise gives a negative discount, and a current price of zero counts as no discount,
    // avoiding the division.
    const double desconto = atual > 0 ? zv::Currency::paraQuatroCasas((1 - novo / atual) * 100).paraDouble() : 0;
    // A discount equal to the user's limit passes. Permission 615 is looked up only when the limit
    // is exceeded.
    if (desconto > EstadoLogin().dsPorcDesconto && VerificaPermissao(QStringLiteral("615"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return false;
    }
    // This permission does not depend on the size of the discount: without it a price equal to the
    // current one is refused as well.
    if (VerificaPermissao(QStringLiteral("613"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return false;
    }
    return true;
}

// Adds the typed product to the table in memory and returns true only if it went in. The checks
// run from product to duplicate to discount, and each refusal returns before the table is touched.
bool PaginaDadosTabelaPreco::AdicionaProduto()
{
    bool ok = false;
    const int codigo = tela.edtCdProduto->text().toInt(&ok);
    // The product is looked up again rather than read from the screen, because its unformatted
    // prices serve as the fallback and as the base of the discount check.
    const std::optional<TDOMProduto> p = ok ? TNEGProduto::buscarProduto(codigo) : std::nullopt;
    if (!p) {
        zv::mensagens().avisa(QStringLiteral("Nenhum produto foi selecionado"));
        tela.edtCdProduto->setFocus();
        return false;
    }
    if (tela.tabelaPreco_Edicao.ContemProduto(codigo)) {
        // Brings the row already holding this product into view before the warning, so the user
        // sees the price it has.
        for (int l = 0; l < tela.sgItens->rowCount(); ++l)
            if (tela.sgItens->item(l, 0) && tela.sgItens->item(l, 0)->text().toInt() == codigo)
                tela.sgItens->setCurrentCell(l, 0);
        zv::mensagens().avisa(QStringLiteral("Produto já existe dentro desta tabela de preços"));
        tela.edtCdProduto->selectAll();
        return false;
    }
    double varejo = numeroDoCampo(tela.edtNovoVarejo);
    double atacado = numeroDoCampo(tela.edtNovoAtacado);
    if (!(varejo > 0))
        varejo = p->vlPreco();
    if (!(atacado > 0))
        atacado = p->vlAtacado();
    // Retail is checked first, and its refusal skips the wholesale check, so a single warning
    // appears even when both prices are too low.
    if (!descontoPermitido(p->vlPreco(), varejo) || !descontoPermitido(p->vlAtacado(), atacado))
        return false;
    tela.tabelaPreco_Edicao.AdicionarProduto(codigo, zv::Currency::paraQuatroCasas(varejo), zv::Currency::paraQuatroCasas(atacado));
    PreencheItens();
    // Clearing the code box fires ProdutoDigitado, which finds no product and returns before
    // touching the new-price boxes. They are therefore reset separately below.
    for (QLineEdit* e : {tela.edtCdProduto, tela.edtDescricao, tela.edtVarejoAtual, tela.edtAtacadoAtual})
        e->clear();
    tela.edtNovoVarejo->setText(QStringLiteral("0,00"));
    tela.edtNovoAtacado->setText(QStringLiteral("0,00"));
    tela.edtCdProduto->setFocus();
    return true;
}

// Reprices every product in the table from its current registered price, not from its table price.
// Running 10% twice on a product at 10.00 gives 11.00 both times, and a price typed by hand is
// overwritten. The result stays in memory until Salvar.
void PaginaDadosTabelaPreco::Calcular()
{
    // Blank means nothing to do, but a typed 0 goes on: the factor is then 1 and the chosen prices
    // return to the products' current ones.
    if (tela.edtPercentual->text().trimmed().isEmpty())
        return;
    const double pct = numeroDoCampo(tela.edtPercentual);
    // The limit is a positive discount, so it is negated to compare with a reduction. With a limit
    // of 10, -10 passes and -12 needs permission 615; increases never reach that check.
    if (pct < -EstadoLogin().dsPorcDesconto && VerificaPermissao(QStringLiteral("615"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return;
    }
    if (VerificaPermissao(QStringLiteral("613"), QStringLiteral("V"), false) != QLatin1String("S")) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Desconto acima do permitido"), QStringLiteral("Atenção"));
        return;
    }
    {
        zv::CursorEspera espera;
        tela.btnCalcular->setEnabled(false);
        const double fator = pct / 100 + 1;
        const int tipo = tela.cbxTipoPercentual->currentIndex();
        // The loop variable is a reference so that the setters change the table's own list and not
        // a copy.
        for (TDOMProduto& item : tela.tabelaPreco_Edicao.lstProdutos) {
            const std::optional<TDOMProduto> atual = TNEGProduto::buscarProduto(item.cdProduto());
            // A product that the look-up no longer finds keeps the table price it had.
            if (!atual)
                continue;
            if (tipo != 2)
                item.setvlPreco(fator * atual->vlPreco());
            if (tipo != 1)
                item.setvlAtacado(fator * atual->vlAtacado());
        }
        tela.btnCalcular->setEnabled(true);
    }
    PreencheItens();
}

// Appends the products chosen by the filter dialog to the table in memory. Cancelling the dialog
// changes nothing.
void PaginaDadosTabelaPreco::Importar()
{
    TfrmFiltraProdutoTabelaPreco filtro(&tela);
    if (filtro.exec() != QDialog::Accepted)
        return;
    {
        zv::CursorEspera espera;
        tela.btnImportar->setEnabled(false);
        const QList<TDOMProduto> produtos =
            TNEGProduto::getProdutos(QStringLiteral("00,01,02,03,04,05,06,07,08,09,10,99"), true, false, QString(), filtro.codigoGrupo,
                                     filtro.codigoSubGrupo, filtro.codigoFornecedor, filtro.codigoFabricante);
        // Products already in the table are skipped, so an import does not overwrite prices set
        // earlier by hand or by Calcular.
        for (const TDOMProduto& p : produtos)
            if (!tela.tabelaPreco_Edicao.ContemProduto(p.cdProduto()))
                tela.tabelaPreco_Edicao.lstProdutos.append(p);
        tela.btnImportar->setEnabled(true);
    }
    PreencheItens();
}

void PaginaDadosTabelaPreco::Novo()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("N")) != QLatin1String("S"))
        return;
    // MostraTabela sets chkAtivo from the blank record, so the tick that makes a new table active
    // by default has to come after it.
    MostraTabela(-1);
    tela.chkAtivo->setChecked(true);
    editando(true);
    tela.edtNome->setFocus();
}

// Editing works on the copy MostraTabela loaded earlier, without reading it again. If the stored
// table has changed since then, Salvar learns it through CopiaVencida.
void PaginaDadosTabelaPreco::Alterar()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("A")) != QLatin1String("S"))
        return;
    if (tela.edtCodigo->text().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma tabela de preço foi encontrada."));
        return;
    }
    editando(true);
    tela.edtNome->setFocus();
}

void PaginaDadosTabelaPreco::Cancelar()
{
    if (!zv::mensagens().pergunta(QStringLiteral("As mudanças realizadas serão descartadas. Deseja continuar?")))
        return;
    // Reloading the list's current row replaces the edited copy, which is all that undoing takes
    // since nothing was stored. After Novo this brings back the table selected in the list, or a
    // blank page if none is.
    MostraTabela(tela.linhaAtual());
    editando(false);
}

// Checks cost and name, then inserts or updates. Refusals by these checks and ordinary storage
// errors return with editing still open, so what was typed can be corrected and saved again.
// Permission 863 was already asked by Novo or Alterar.
void PaginaDadosTabelaPreco::Salvar()
{
    // Below cost: the first product whose table price is under its final cost.
    for (int l = 0; l < tela.sgItens->rowCount(); ++l) {
        const int codigo = tela.sgItens->item(l, 0) ? tela.sgItens->item(l, 0)->text().toInt() : 0;
        for (const TDOMProduto& p : tela.tabelaPreco_Edicao.lstProdutos) {
            // Retail and wholesale each have their own cost, and one of them below it is enough.
            // Retail 12.00 over a cost of 10.00 is fine, but wholesale 9.00 under a cost of 9.50
            // still marks the product.
            if (p.cdProduto() != codigo || !(p.vlPreco() < p.nrCustoFinal_v() || p.vlAtacado() < p.nrCustoFinal_a()))
                continue;
            tela.sgItens->setCurrentCell(l, 0);
            // Permission 631 is looked up only if the store blocks sales below cost. Otherwise the
            // row is just selected and saving goes on.
            if (TNEGLoja::getBloquearVendaAbaixoDoCustoFinal()
                && VerificaPermissao(QStringLiteral("631"), QStringLiteral("V")) != QLatin1String("S")) {
                zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, p.descricao() + QStringLiteral(" está abaixo do custo final"),
                                       QStringLiteral("Atenção"));
                return;
            }
            // Ends the outer loop as well, since break leaves only the inner one. Once one product
            // was allowed, the others are not asked about.
            l = tela.sgItens->rowCount();
            break;
        }
    }
    if (tela.edtNome->text().trimmed().isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("O preenchimento do nome da tabela de preços é obrigatório"));
        tela.edtNome->setFocus();
        return;
    }
    tela.tabelaPreco_Edicao.nmTabelaPreco = tela.edtNome->text();
    tela.tabelaPreco_Edicao.dsAtivo = tela.chkAtivo->isChecked() ? QStringLiteral("S") : QStringLiteral("N");
    // Empty text converts to 0, so a table started by Novo goes to Inserir and one with a code to
    // Atualizar.
    if (tela.edtCodigo->text().toInt() != 0) {
        bool gravou = false;
        try {
            gravou = tela.tabelaPreco_Edicao.Atualizar();
        } catch (const zv::db::CopiaVencida& e) {
            // Nothing was stored: the screen shows the table as stored now.
            zv::mensagens().avisa(zv::mensagemDe(e));
            tela.CarregaLista();
            MostraTabela(tela.linhaAtual());
            editando(false);
            return;
        }
        // An ordinary failure is reported by the return value, unlike the outdated copy caught
        // above. The edited record is kept for another try.
        if (!gravou) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao alterar os dados\n") + tela.tabelaPreco_Edicao.ultimoErro());
            return;
        }
        TTelaMdi::GravaEvento(QStringLiteral("Alteração de Tabela de Preço"), tela.tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    } else {
        if (!tela.tabelaPreco_Edicao.Inserir()) {
            zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao salvar os dados\n") + tela.tabelaPreco_Edicao.ultimoErro());
            return;
        }
        // With the new code on the page, a later Salvar updates this table instead of inserting it
        // again.
        tela.edtCodigo->setText(QString::number(tela.tabelaPreco_Edicao.cdTabelaPreco));
        tela.CarregaLista();
        TTelaMdi::GravaEvento(QStringLiteral("Cadastro de Tabela de Preço"), tela.tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    }
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    editando(false);
}

// Deletes the table shown on the page, after the permission, the presence of a code and the user's
// confirmation, in that order.
void PaginaDadosTabelaPreco::Excluir()
{
    if (VerificaPermissao(QStringLiteral("863"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (tela.edtCodigo->text().toInt() == 0) {
        zv::mensagens().avisa(QStringLiteral("Nenhuma tabela de preço foi encontrada."));
        return;
    }
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir esta tabela de preço?"), zv::Mensagens::Botao::Nao))
        return;
    bool excluiu = false;
    try {
        excluiu = tela.tabelaPreco_Edicao.Excluir(tela.edtCodigo->text().toInt());
    } catch (const zv::db::CopiaVencida& e) {
        zv::mensagens().avisa(zv::mensagemDe(e));
        // The copy shown is out of date, so the user is taken back to a freshly read list instead
        // of staying on it.
        tela.PageControl1->setCurrentWidget(tela.tsLista);
        tela.CarregaLista();
        return;
    }
    if (!excluiu) {
        zv::mensagens().erro(QStringLiteral("Ocorreu um erro ao realizar a operação"));
        return;
    }
    // The event is written only after the deletion succeeded, with the name still held in the copy
    // in memory.
    TTelaMdi::GravaEvento(QStringLiteral("Exclusão de Tabela de Preço."), tela.tabelaPreco_Edicao.nmTabelaPreco, QStringLiteral("1"));
    zv::mensagens().informa(QStringLiteral("Operação realizada com sucesso"));
    tela.PageControl1->setCurrentWidget(tela.tsLista);
    tela.CarregaLista();
}

} // namespace zv::precos
