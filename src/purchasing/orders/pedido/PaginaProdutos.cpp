// The page "&Produtos" of the purchase-order screen: the item entry and the item grid.
#include "purchasing/orders/pedido/PaginaProdutos.h"

#include "frame/forms/DelegadoNumero.h"
#include "purchasing/orders/pedido/TelaPedido.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/ui/EdicaoGrade.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "purchasing/orders/SugestaoCompra.h"
#include "platform/ui/FiltroTeclado.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace zv::compras {

using zv::mensagens;

// Builds and drives the item entry, the item grid and the partial arrival fields of a purchase
// order, with the widgets held by the screen `tela` so that the search panel can reach them too. A
// product code, typed or picked, is resolved by mostraProduto, which fills the entry fields;
// leaving the supplier reference field then adds the item to `m_itens`. That list is the truth and
// mostraItens redraws the grid from it, while SgDadosKeyUp carries typed quantities back. monta
// must run before liga, because liga connects widgets that monta creates.
PaginaProdutos::PaginaProdutos(TelaPedido& tela, QWidget* pai)
    : PaginaPedido(tela, pai, "TsProdutos")
    , m_pesquisa(tela)
{
}

// Creates the widgets from top to bottom: entry fields, product labels, item grid, footer, then
// the search panel. No signals are connected here except through the grid's delegate; liga does
// that afterwards.
void PaginaProdutos::monta()
{
    // The widgets are stored in the screen, not in the page, because PainelPesquisa and
    // mostraRotulosProduto work on the same pointers.
    auto& t = tela;
    QWidget* pgP = this;
    auto* vp = new QVBoxLayout(pgP);
    auto* entrada = new QGridLayout;
    t.EdtCodigo = campo(pgP, "EdtCodigo", 20);
    t.CbxDescricao = new QComboBox(pgP);
    t.CbxDescricao->setObjectName(QStringLiteral("CbxDescricao"));
    t.CbxDescricao->setEditable(true);
    // The combo is editable so that a name can be typed, and NoInsert keeps typed text from
    // becoming an entry without a product code behind it.
    t.CbxDescricao->setInsertPolicy(QComboBox::NoInsert);
    t.EdtQtd = campo(pgP, "EdtQtd", 12);
    t.EdtPreco = campo(pgP, "EdtPreco", 14);
    t.EdtIpi = campo(pgP, "EdtIpi", 6);
    t.EdtIcms = campo(pgP, "EdtIcms", 6);
    t.EdtDesconto = campo(pgP, "EdtDesconto", 5);
    t.EdtRefer = campo(pgP, "EdtRefer", zv::pedidocompra::LarguraReferForn);
    // Figures take only what makes a number (a letter is dropped with a beep, never read as 0).
    for (QLineEdit* e : {t.EdtQtd, t.EdtPreco})
        AplicaFiltro(e, ::Filtro::SoNumero);
    // These three are percentages and take the rate filter; saida later rewrites them with two
    // decimals.
    for (QLineEdit* e : {t.EdtIpi, t.EdtIcms, t.EdtDesconto})
        AplicaFiltro(e, ::Filtro::Taxa);
    t.LblProduto = new QLabel(pgP);
    t.LblProduto->setObjectName(QStringLiteral("LblProduto"));
    t.LblOS = new QLabel(pgP);
    t.LblOS->setObjectName(QStringLiteral("LblOS"));
    const QList<QPair<QString, QWidget*>> linha = {{QStringLiteral("Código"), t.EdtCodigo},  {QStringLiteral("Descrição"), t.CbxDescricao},
                                                   {QStringLiteral("Quantidade"), t.EdtQtd}, {QStringLiteral("Preço"), t.EdtPreco},
                                                   {QStringLiteral("IPI %"), t.EdtIpi},      {QStringLiteral("ICMS %"), t.EdtIcms},
                                                   {QStringLiteral("Frete %"), t.EdtDesconto}, {QStringLiteral("Ref. Fornecedor"), t.EdtRefer}};
    // Each pair takes one grid column, label in row 0 and field in row 1, so the order of the list
    // is the order on the screen.
    for (int c = 0; c < linha.size(); ++c) {
        entrada->addWidget(new QLabel(linha[c].first, pgP), 0, c);
        entrada->addWidget(linha[c].second, 1, c);
    }
    t.CbxDescricao->setMinimumWidth(260);
    vp->addLayout(entrada);
    // The figures wrap rather than lose the supplier's name on a narrow window.
    t.LblProduto->setWordWrap(true);
    auto* rotulos = new QHBoxLayout;
    rotulos->addWidget(t.LblProduto, 1);
    rotulos->addWidget(t.LblOS, 0, Qt::AlignTop);
    vp->addLayout(rotulos);
    // The 15 columns must stay in step with three other places: the headings below, the value list
    // in mostraItens and the column constants such as cQtdPed and cTotal.
    t.SgDados = new QTableWidget(1, 15, pgP);
    t.SgDados->setObjectName(QStringLiteral("SgDados"));
    t.SgDados->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                          QStringLiteral("Qtd_Ped"), QStringLiteral("Qtd_Cheg"), QStringLiteral("Total"), QStringLiteral("Ipi"),
                                          QStringLiteral("Icms"), QStringLiteral("Frete"), QStringLiteral("P.Compra"), QStringLiteral("Saldo"),
                                          QStringLiteral("Ref. Fornecedor"), QStringLiteral("Qtd_Ped_Banco"), QStringLiteral("Qtd_Cheg_Banco")});
    t.SgDados->setRowCount(0);
    // Only the ordered and arrived quantities are typed in the grid; a double click deletes a row.
    t.SgDados->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    // The quantity cells take numbers: "1O" is refused naming the column, never written as 0.
    t.SgDados->setItemDelegate(new DelegadoNumero(t.SgDados, [](int coluna) -> std::optional<ColunaNumero> {
        // The delegate asks per column what number it holds. The two quantity columns name their
        // table and field; every other column answers nullopt.
        if (coluna == cQtdPed)
            return ColunaNumero{TipoNumero::Quantidade, QStringLiteral("ItePedComp"), QStringLiteral("nrQtd")};
        if (coluna == cQtdCheg)
            return ColunaNumero{TipoNumero::Quantidade, QStringLiteral("ItePedComp"), QStringLiteral("nrQtdChegada")};
        return std::nullopt;
    }));
    vp->addWidget(t.SgDados, 2);
    auto* rod = new QHBoxLayout;
    t.LblRecebidos = new QLabel(QStringLiteral("Recebidos: 0"), pgP);
    t.LblRecebidos->setObjectName(QStringLiteral("LblRecebidos"));
    t.EdtTotal = campo(pgP, "EdtTotal");
    t.EdtTotal->setReadOnly(true);
    t.EdtItem = campo(pgP, "EdtItem", 4);
    t.EdtQtdChegada = campo(pgP, "EdtQtdChegada", 12);
    AplicaFiltro(t.EdtItem, ::Filtro::SoNumero);
    AplicaFiltro(t.EdtQtdChegada, ::Filtro::SoNumero);
    // Item 0 stands for no item chosen: EdtQtdChegadaExit then takes the quantity as 0 and closes
    // the two fields.
    t.EdtItem->setText(QStringLiteral("0"));
    t.EdtQtdChegada->setText(QStringLiteral("0,00"));
    // Both partial arrival fields start disabled, and saida ignores the quantity field while it is
    // disabled, so no arrival can be booked by merely passing through.
    t.EdtItem->setEnabled(false);
    t.EdtQtdChegada->setEnabled(false);
    rod->addWidget(t.LblRecebidos);
    t.LblContadores = new QLabel(pgP);
    t.LblContadores->setObjectName(QStringLiteral("LblContadores"));
    rod->addWidget(t.LblContadores);
    rod->addStretch();
    rod->addWidget(new QLabel(QStringLiteral("Baixa parcial: Item"), pgP));
    rod->addWidget(t.EdtItem);
    rod->addWidget(new QLabel(QStringLiteral("Quantidade"), pgP));
    rod->addWidget(t.EdtQtdChegada);
    rod->addWidget(new QLabel(QStringLiteral("Total"), pgP));
    rod->addWidget(t.EdtTotal);
    vp->addLayout(rod);
    // The search panel adds its widgets to the same layout, below the footer, and needs the page
    // as their parent.
    m_pesquisa.monta(pgP, vp);
}

// Connects the widgets built by monta. It should run once, since a second run would connect each
// signal again and handle every event twice.
void PaginaProdutos::liga()
{
    auto& t = tela;
    // The entry chosen carries its product's code: of two products of one name, the one chosen.
    connect(t.CbxDescricao, &QComboBox::activated, this, [this](int i) {
        // The item data is the code stored by AtualizaCombProdutos. An entry without data converts
        // to 0 and is ignored.
        if (const int codigo = tela.CbxDescricao->itemData(i).toInt(); codigo > 0)
            mostraProduto(codigo);
    });
    connect(t.SgDados, &QTableWidget::cellDoubleClicked, this, [this](int r) { SgDadosDblClick(r); });
    m_pesquisa.liga();
    connect(t.btnSolicitarTudo, &QPushButton::clicked, this, [this] { btnSolicitarTudoClick(); });
    connect(t.SGPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { SGPesquisaDblClick(); });
    // itemChanged also fires when code writes a cell, not just when the user types. mostraItens
    // and SgDadosKeyUp therefore block the grid's signals while they write; any new code that
    // fills cells needs the same.
    connect(t.SgDados, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { SgDadosKeyUp(i->row()); });
    zv::aoSairDaGrade(t.SgDados, [this] { SgDadosExit(); });
}

// Runs when the page comes to the front. Without a supplier code it sends the user back to the
// first page and leaves the search list as it was.
void PaginaProdutos::entra()
{
    auto& t = tela;
    if (t.CbxCdNome->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Você não preencheu os campos obrigatórios!"));
        t.PageControl->setCurrentIndex(0);
        t.CbxNome->setFocus();
        return;
    }
    t.CheckBox1->setVisible(true);
    t.CheckBox2->setVisible(true);
    // The option must be set before RGComboClick runs, because that method reads the index to
    // decide whether the list is tied to the order's supplier.
    if (t.m_livros)
        t.RGCombo->setItemIndex(4);
    m_pesquisa.RGComboClick();
    // The focus is set last because RGComboClick may move it to the search combo.
    t.EdtCodigo->setFocus();
}

// Returns true when the key was dealt with here and false to let it take its normal course.
bool PaginaProdutos::tecla(QObject* alvo, QKeyEvent* k)
{
    auto& t = tela;
    // An asterisk in the code field opens the product lookup instead of being typed.
    if (alvo == t.EdtCodigo && k->text() == QLatin1String("*")) {
        zv::cadprodutos::AbreConsultaProduto(&t, &t, 7);
        return true;
    }
    if (alvo == t.EdtItem && zv::ehEnter(k)) {
        const int item = t.EdtItem->text().trimmed().toInt();
        // The highest item number is searched for because deleting a row does not renumber the
        // others, so the row count is no guide. With items 1 and 3 left there are two rows, yet 3
        // is accepted and 4 is refused. A gap such as 2 passes here and goes on to baixaParcial.
        int maior = 0;
        for (const auto& l : t.m_itens.linhas())
            maior = std::max(maior, l.item);
        if (item > maior) {
            mensagens().avisa(QStringLiteral("Item não encontrado"));
            t.EdtItem->setText(QStringLiteral("0"));
            return true;
        }
    }
    return false;
}

// Dispatches the loss of focus by field and returns true when the field has handling here. Code,
// reference and arrived quantity run their own methods; the other figures are read as numbers and
// written back in a uniform format.
bool PaginaProdutos::saida(QObject* alvo)
{
    auto& t = tela;
    if (alvo == t.EdtCodigo)
        EdtCodigoExit();
    else if (alvo == t.EdtRefer)
        EdtReferExit();
    else if (alvo == t.EdtQtdChegada && t.EdtQtdChegada->isEnabled())
        EdtQtdChegadaExit();
    else if (alvo == t.EdtQtd)
        // At least the configured decimals, and every one typed (12,375 stays 12,375).
        t.EdtQtd->setText(qtd(numero(t.EdtQtd)));
    else if (alvo == t.EdtIpi || alvo == t.EdtIcms || alvo == t.EdtDesconto) {
        // Rates and the freight percent as they go into the item: two decimals.
        auto* taxa = static_cast<QLineEdit*>(alvo);
        // The cast holds because the branch is entered only when the target is one of the three
        // line edits.
        taxa->setText(dec(numero(taxa), 2));
    }
    else if (alvo == t.EdtPreco && !t.EdtPreco->text().trimmed().isEmpty()) {
        // A blank price is skipped by the condition above, so it stays blank rather than turning
        // into a formatted zero.
        const double preco = numero(t.EdtPreco);
        t.EdtPreco->setText(dec(preco, t.m_casasPreco));
        // Both checks only warn and keep the price typed. With a sale price of 50 and a last
        // purchase at 30, typing 40 gives the second warning and 55 gives both. A reference price
        // of 0 means there is nothing to compare with, as after LimpaCamposProduto.
        if (m_precoVenda > 0 && preco > m_precoVenda)
            mensagens().avisa(QStringLiteral("Este preço de compra é maior que o seu preço atual de venda!"));
        if (m_ultimaCompra > 0 && preco > m_ultimaCompra)
            mensagens().avisa(QStringLiteral("Você está comprando mais caro que da ultima vez que este produto foi comprado!"));
    } else
        return false;
    return true;
}

// Rebuilds the pick list with the product code as item data, which the activated handler and
// mostraProduto both look up.
void PaginaProdutos::AtualizaCombProdutos()
{
    tela.CbxDescricao->clear();
    for (const TCodigoNome& p : TDAOLojaConsultas::getProdutos(0, 0, 0, true, false))
        tela.CbxDescricao->addItem(p.nome, p.codigo);
    // Qt selects the first entry added to an empty combo, so the selection is removed to keep a
    // product nobody chose from showing.
    tela.CbxDescricao->setCurrentIndex(-1);
}

// Looks the product up by its code and fills code, description, price, IPI and the labels. When
// nothing is found the fields are left untouched. Quantity, ICMS, freight and supplier reference
// are not changed either way.
bool PaginaProdutos::mostraProduto(int cdProduto)
{
    auto& t = tela;
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), QString::number(cdProduto));
    if (!p)
        return false;
    t.EdtCodigo->setText(QString::number(p->cdProduto));
    {
        // The combo's signals are held back while code sets the selection. The name is written
        // after the index, because changing the index replaces the edit text; when the product is
        // not in the list, findData gives -1 and the name still appears.
        QSignalBlocker b(t.CbxDescricao);
        t.CbxDescricao->setCurrentIndex(t.CbxDescricao->findData(p->cdProduto));
        t.CbxDescricao->setEditText(p->nmProduto);
    }
    m_produtoNome = p->nmProduto;
    // These two prices are the references saida compares a typed price with, so they must always
    // belong to the product in the entry fields.
    m_precoVenda = p->vlPreco;
    m_ultimaCompra = p->vlCompra;
    // The last purchase price is proposed as the new one and can be overtyped.
    t.EdtPreco->setText(dec(p->vlCompra, t.m_casasPreco));
    t.EdtIpi->setText(dec(p->nrIpi, 2));
    t.mostraRotulosProduto(&*p, TDAOPedidoCompra::quantidadeAChegar(ConexaoAtual(), p->cdProduto),
                           zv::compras::quantidadeOficina(ConexaoAtual(), p->cdProduto));
    return true;
}

// Shows a product's figures above the entry. A null product is replaced by a default one, so the
// labels stay in place with empty figures; the search panel uses this when another row is chosen.
void TelaPedido::mostraRotulosProduto(const ProdutoPedido* p, double aChegar, double os)
{
    const ProdutoPedido nenhum;
    const ProdutoPedido& v = p ? *p : nenhum;
    const QString nome = v.nmProduto.isEmpty() ? QString() : v.nmProduto + QStringLiteral("   ");
    // All nine texts go through a single arg call, which replaces the markers in one pass, so a
    // percent sign inside a reference or supplier name is not taken for a marker. The name is
    // joined outside the pattern.
    LblProduto->setText(nome
                        + QStringLiteral("Venda: %1   Unidade: %2   Ref.: %3   Estoque: %4   A chegar: %5   Última compra: %6   "
                                         "Mínimo: %7   Máximo: %8   Último fornecedor: %9")
                              .arg(dec(v.vlPreco, m_casasPreco), v.dsUnidade, v.dsReferencia, qtd(v.nrQtdReal), qtd(aChegar),
                                   dec(v.vlCompra, 2), qtd(v.nrQtdMinima), qtd(v.nrQtdMaxima),
                                   v.fornecedor.isEmpty() ? QStringLiteral("____") : v.fornecedor));
    // Stock equal to the minimum still counts as enough: with a minimum of 5, a stock of 5 is
    // purple and 4 is red.
    LblProduto->setStyleSheet(v.nrQtdReal >= v.nrQtdMinima ? QStringLiteral("color: purple") : QStringLiteral("color: red"));
    LblOS->setText(QStringLiteral("OS: ") + qtd(os));
}

// Resolves what was typed in the code field and hands the product's own code to mostraProduto. An
// empty field is left alone, so the user can pass through it.
void PaginaProdutos::EdtCodigoExit()
{
    auto& t = tela;
    // The text is copied first because mostraProduto overwrites the field with the product's code,
    // and the copy is still needed further down.
    const QString c = t.EdtCodigo->text().trimmed();
    if (c.isEmpty())
        return;
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), c);
    if (!p) {
        mensagens().avisa(QStringLiteral("Produto não encontrado"));
        t.EdtCodigo->selectAll();
        t.EdtCodigo->setFocus();
        return;
    }
    mostraProduto(p->cdProduto);
    // Text longer than six characters is also kept as the supplier reference, in capitals and cut
    // to the field's width. Typing "abc1234" (seven characters) fills it, while "123456" does not.
    if (c.size() > 6)
        t.EdtRefer->setText(c.left(zv::pedidocompra::LarguraReferForn).toUpper());
}

// Empties the entry for the next item. EdtReferExit calls it after the item is in the list, since
// it reads these same fields.
void PaginaProdutos::LimpaCamposProduto()
{
    auto& t = tela;
    for (QLineEdit* e : {t.EdtCodigo, t.EdtQtd, t.EdtPreco, t.EdtIpi, t.EdtIcms, t.EdtDesconto, t.EdtRefer})
        e->clear();
    // Both steps are needed: when the index is already -1, setting it again changes nothing and
    // typed text would remain.
    t.CbxDescricao->setCurrentIndex(-1);
    t.CbxDescricao->setEditText(QString());
    t.LblProduto->clear();
    t.LblOS->clear();
    m_produtoNome.clear();
    // The next item's price is not compared with the prices of the product just entered.
    m_precoVenda = 0;
    m_ultimaCompra = 0;
}

// Checks the entry and turns it into an item. Each refusal returns before the list is touched and
// keeps the fields as typed; success redraws the grid, clears the entry and goes back to the code
// field.
void PaginaProdutos::EdtReferExit()
{
    auto& t = tela;
    // A blank or non-numeric code converts to 0, so leaving the reference field with no product
    // does nothing.
    const int codigo = t.EdtCodigo->text().trimmed().toInt();
    if (codigo <= 0)
        return;
    const double qtd = numero(t.EdtQtd);
    const double preco = numero(t.EdtPreco);
    if (qtd <= 0 || preco <= 0) {
        mensagens().avisa(QStringLiteral("Você não digitou uma quantidade ou preço para este produto!"));
        t.EdtCodigo->selectAll();
        t.EdtCodigo->setFocus();
        return;
    }
    if (t.m_itens.contem(codigo)) {
        // A book order on the supplier list refuses a repeated product outright. In the other
        // cases the user may confirm it, and the product then gets a second row.
        if (t.m_livros && t.RGCombo->ItemIndex() == 4) {
            mensagens().avisa(QStringLiteral("Este produto já está incluído nesse pedido de compra!"));
            return;
        }
        if (!mensagens().pergunta(QStringLiteral("Este produto já está incluído nesse pedido de compra! Deseja continuar mesmo assim?"))) {
            t.EdtCodigo->setFocus();
            return;
        }
    }
    // The product is read again so that the description and reference stored come from the
    // database, not from text that may have been edited in the combo.
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), QString::number(codigo));
    if (!p) {
        mensagens().avisa(QStringLiteral("Produto não encontrado"));
        return;
    }
    const QString ref = t.rgReferencia->ItemIndex() == 1 ? p->dsReferencia : p->cdCodigoDIC;
    t.m_itens.inclui(codigo, ref, p->nmProduto, qtd, preco, numero(t.EdtIpi), numero(t.EdtIcms), numero(t.EdtDesconto), t.EdtRefer->text());
    // The search list shows the product as entered; deleting the item puts its description back
    // through the same method.
    m_pesquisa.marcaProduto(codigo, QStringLiteral("Lançado"));
    mostraItens();
    LimpaCamposProduto();
    t.EdtCodigo->setFocus();
}

// Redraws the whole grid from `m_itens`, then the total and the arrived count. Call it after any
// change to the list itself.
void PaginaProdutos::mostraItens()
{
    auto& t = tela;
    QTableWidget* g = t.SgDados;
    // Without the blocker each cell written would fire itemChanged, and SgDadosKeyUp would read
    // half-filled rows back into the items.
    const QSignalBlocker bloqueio(g);
    const auto& linhas = t.m_itens.linhas();
    // Blank rows left by deletions are kept below the items. With two items and one deletion the
    // grid has three rows.
    g->setRowCount(static_cast<int>(linhas.size()) + t.m_linhasVazias);
    for (int r = static_cast<int>(linhas.size()); r < g->rowCount(); ++r)
        for (int c = 0; c < g->columnCount(); ++c) {
            // The item is written before its flags are changed, because a new row has no cell
            // items yet and item() would return null.
            PoeCelulaLista(g, r, c, QString());
            g->item(r, c)->setFlags(g->item(r, c)->flags() & ~Qt::ItemIsEditable);
        }
    for (int r = 0; r < linhas.size(); ++r) {
        const auto& l = linhas[r];
        const auto& d = l.dados;
        // The values follow the column order of the headings. The line total is worked out here as
        // quantity times unit price: 3 x 20,05 gives 60,15.
        const QStringList v = {QString::number(l.item), QString::number(d.cdProduto), l.referencia, l.descricao, qtd(d.nrQtd),
                               qtd(d.nrQtdChegada), dec(d.nrQtd * d.vlUnitario.paraDouble(), 2), dec(d.nrIpi, 2), dec(d.nrIcms, 2),
                               dec(d.nrFrete.paraDouble(), 2), dec(d.vlUnitario.paraDouble(), t.m_casasPreco), qtd(l.saldo), d.dsReferForn,
                               qtd(d.nrQtdBanco), qtd(d.nrQtdChegadaBanco)};
        for (int c = 0; c < v.size(); ++c) {
            PoeCelulaLista(g, r, c, v[c]);
            // Just the two quantity columns stay editable, matching the columns the delegate
            // accepts as numbers.
            if (c != cQtdPed && c != cQtdCheg)
                g->item(r, c)->setFlags(g->item(r, c)->flags() & ~Qt::ItemIsEditable);
        }
    }
    g->resizeColumnsToContents();
    t.EdtTotal->setText(t.m_itens.total().formata());
    t.LblRecebidos->setText(QStringLiteral("Recebidos: %1").arg(t.m_itens.recebidos()));
}

// Takes a change in a grid row into its item. Both quantities are read again whichever cell
// changed, so the rule that no more can arrive than was ordered is checked from either side.
void PaginaProdutos::SgDadosKeyUp(int linha)
{
    auto& t = tela;
    QTableWidget* g = t.SgDados;
    // Blank rows at the end have no item behind them and would index past the list.
    if (linha < 0 || linha >= t.m_itens.linhas().size())
        return;
    // The writes below would otherwise fire itemChanged and call this method again from within
    // itself.
    const QSignalBlocker bloqueio(g);
    TItemPedidoCompra& d = t.m_itens[linha].dados;
    // Negative quantities are raised to 0.
    d.nrQtd = std::max(0.0, texto(celula(g, linha, cQtdPed)));
    d.nrQtdChegada = std::max(0.0, texto(celula(g, linha, cQtdCheg)));
    if (d.nrQtd < d.nrQtdChegada) {
        mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("A quantidade que chegou não pode ser maior que a quantidade solicitada!"),
                           QStringLiteral("Atenção"));
        // The arrived quantity is cut to the ordered one after the warning: ordered 10 and arrived
        // 12 is stored as 10 and 10.
        d.nrQtdChegada = d.nrQtd;
    }
    // Typing also takes the ordered quantity as the stored one (the book orders request only
    // what a save adds beyond it).
    d.nrQtdBanco = d.nrQtd;
    PoeCelulaLista(g, linha, cQtdCheg, qtd(d.nrQtdChegada));
    // Two decimals, as the line showed when added or loaded: one would lose the cents (3 x 20,05
    // would read 60,2).
    PoeCelulaLista(g, linha, cTotal, dec(d.nrQtd * d.vlUnitario.paraDouble(), 2));
    PoeCelulaLista(g, linha, cQtdBanco, qtd(d.nrQtdBanco));
    for (int c : {cTotal, cQtdBanco})
        g->item(linha, c)->setFlags(g->item(linha, c)->flags() & ~Qt::ItemIsEditable);
    t.LblRecebidos->setText(QStringLiteral("Recebidos: %1").arg(t.m_itens.recebidos()));
}

void PaginaProdutos::SgDadosExit()
{
    auto& t = tela;
    // Book orders: leaving the grid of a stored order shrinks each item to what arrived.
    if (!t.m_livros || t.RGCombo->ItemIndex() != 4 || !t.m_carregado)
        return;
    // An item ordered as 10 with 4 arrived becomes 4, and one with nothing arrived becomes 0.
    for (int r = 0; r < t.m_itens.linhas().size(); ++r)
        t.m_itens[r].dados.nrQtd = t.m_itens.linhas()[r].dados.nrQtdChegada;
    mostraItens();
}

// Deletes an item after confirmation. Items of a stored book order on the supplier list are
// refused before the question is asked.
void PaginaProdutos::SgDadosDblClick(int linha)
{
    auto& t = tela;
    if (linha < 0 || linha >= t.m_itens.linhas().size())
        return;
    if (t.m_livros && t.RGCombo->ItemIndex() == 4 && t.m_carregado) {
        mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Não é possivel excluir produtos do pedido de compra já realizado."),
                           QStringLiteral("Atenção"));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?")))
        return;
    // Code and description are copied before the deletion, because afterwards the same index
    // belongs to the next item or to none.
    const int codigo = t.m_itens.linhas()[linha].dados.cdProduto;
    const QString nome = t.m_itens.linhas()[linha].descricao;
    // The rows below move up and the grid keeps its row count: a blank row stays at its end. Item
    // numbers are not renumbered (the save numbers the items by row).
    t.m_itens.exclui(linha);
    ++t.m_linhasVazias;
    // Replaces the mark "Lançado" in the search list with the product's description.
    m_pesquisa.marcaProduto(codigo, nome);
    mostraItens();
}

// Books the partial arrival for the item number typed. Leaving with item 0 or no quantity ends the
// entry and disables both fields.
void PaginaProdutos::EdtQtdChegadaExit()
{
    auto& t = tela;
    const int item = t.EdtItem->text().trimmed().toInt();
    const double qtd = item == 0 ? 0 : numero(t.EdtQtdChegada);
    if (qtd <= 0) {
        t.EdtItem->setEnabled(false);
        t.EdtQtdChegada->setEnabled(false);
        return;
    }
    // baixaParcial reports a refusal as text, and an empty text means the arrival was booked. On
    // refusal the item field is selected for correction.
    const QString erro = t.m_itens.baixaParcial(item, qtd);
    if (!erro.isEmpty()) {
        mensagens().avisa(erro);
        t.EdtItem->selectAll();
        t.EdtItem->setFocus();
        return;
    }
    mostraItens();
    // The fields are reset but stay enabled, so another item can be entered. Leaving again without
    // typing finds item 0 and closes them, and the same arrival is not booked twice.
    t.EdtItem->setText(QStringLiteral("0"));
    t.EdtQtdChegada->setText(QStringLiteral("0,00"));
}

// A row of the search list into the entry fields, with its suggested or requested quantity.
void PaginaProdutos::SGPesquisaDblClick()
{
    auto& t = tela;
    const int r = t.SGPesquisa->currentRow();
    if (r < 0)
        return;
    const int codigo = celula(t.SGPesquisa, r, pCod).trimmed().toInt();
    // Stops when the product can no longer be found, leaving the quantity as it was.
    if (!mostraProduto(codigo))
        return;
    // A requested quantity wins over the suggestion: suggestion 8 and request 5 give 5, while
    // request 0 keeps 8. A negative suggestion counts as 0.
    double qtd = std::max(0.0, texto(celula(t.SGPesquisa, r, pSugestao)));
    const double solicitar = texto(celula(t.SGPesquisa, r, pSolicitar));
    if (solicitar > 0)
        qtd = solicitar;
    // The function is named with its class because the local variable `qtd` hides it here.
    t.EdtQtd->setText(ApoioPedido::qtd(qtd));
    t.EdtQtd->selectAll();
    t.EdtQtd->setFocus();
}

// Every listed product with a quantity to request becomes an item.
void PaginaProdutos::btnSolicitarTudoClick()
{
    auto& t = tela;
    for (int r = 0; r < t.SGPesquisa->rowCount(); ++r) {
        const int codigo = celula(t.SGPesquisa, r, pCod).trimmed().toInt();
        const double qtd = texto(celula(t.SGPesquisa, r, pSolicitar));
        if (codigo <= 0 || (t.RGCombo->ItemIndex() == 4 && qtd <= 0))
            continue;
        // Each row goes through the same steps as typing, so the checks and the duplicate question
        // of EdtReferExit apply to it as well. The order matters: EdtCodigoExit fills in the
        // product first, then quantity and price are set, and EdtReferExit adds the item and
        // clears the fields.
        t.EdtCodigo->setText(QString::number(codigo));
        EdtCodigoExit();
        t.EdtQtd->setText(ApoioPedido::qtd(qtd));
        // Written after EdtCodigoExit, which puts its own price in the field; the price shown in
        // the list is the one used.
        t.EdtPreco->setText(celula(t.SGPesquisa, r, pUltCompra));
        EdtReferExit();
    }
}

// Takes the product chosen in the lookup. Code and description are written first, so they remain
// visible even if mostraProduto does not find the product.
void PaginaProdutos::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    tela.EdtCodigo->setText(QString::number(produto.codigo));
    tela.CbxDescricao->setEditText(produto.descricao);
    mostraProduto(produto.codigo);
}

} // namespace zv::compras
