/*
 * Records the manufacture of a composed product from its formula. The user picks the product by
 * name or by code and Enter, types the quantity, and on leaving the yield box CarregaFormula loads
 * the items, works out their costs and enables the confirm button. BtnConfirmarClick gathers the
 * screen, itens and custos into one Montagem, saves it and then resets everything through
 * BtnCancelarClick. m_produtos and the product combo share the same order, so an index of one is
 * used directly on the other.
 */
#include "stock/telas/MoFabRacao.h"

#include "frame/forms/CampoNumero.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/NumeroDigitado.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "platform/ui/SaidaCampo.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QIcon>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <QVBoxLayout>

using namespace zv::estoque;

namespace {

// A quantity box's number by the one reader of typed numbers ("1.500" is one thousand five
// hundred); `semNumero` for a blank box, or one holding no number (its exit check refuses it
// naming it first).
double numeroDe(const QString& texto, double semNumero)
{
    if (texto.trimmed().isEmpty())
        return semNumero;
    try {
        return zv::numeroDigitado(texto, {});
    } catch (const zv::Erro&) {
        return semNumero;
    }
}

// The picture of the "Qtd Fixa?" column: a green check mark for an item fixed per assembly, a red
// cross for one consumed in proportion to the quantity made.
QIcon figuraQtdFixa(bool fixa)
{
    QPixmap p(16, 16);
    // A new QPixmap has undefined pixels. Filling it with transparent lets the cell's background
    // show around the mark.
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    g.setPen(QPen(fixa ? QColor(0, 150, 0) : QColor(210, 0, 0), 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    if (fixa) {
        g.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4)}));
    } else {
        g.drawLine(QPointF(4, 4), QPointF(12, 12));
        g.drawLine(QPointF(12, 4), QPointF(4, 12));
    }
    return QIcon(p);
}

QLineEdit* campoFabRacao(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setToolTip(dica);
    return e;
}

} // namespace

TFrmFabRacao::TFrmFabRacao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmFabRacao"));
    setWindowTitle(QStringLiteral("Fabricação de produtos."));
    auto* raiz = new QVBoxLayout(this);
    auto* g = new QGridLayout;
    CbxProducao = new QComboBox(this);
    CbxProducao->setObjectName(QStringLiteral("CbxProducao"));
    CbxProducao->setToolTip(QStringLiteral("Nome do produto fabricado"));
    CbxProducao->setMinimumWidth(320);
    EdtCdProduto = campoFabRacao(this, "EdtCdProduto", QString(), QString());
    EdtCdProduto->setMaxLength(10);
    // Digits only, ten at most. EdtCdProdutoEnter compares the code as text, so a number too large
    // for an int simply finds no product.
    AplicaFiltro(EdtCdProduto, Filtro::SoDigito);
    EdtQtdProducao = campoFabRacao(this, "EdtQtdProducao", QStringLiteral("0,000"), QStringLiteral("Quantidade fabricada."));
    edtQtdRendimento = campoFabRacao(this, "edtQtdRendimento", QStringLiteral("0,000"), QStringLiteral("Quantidade produzida após a fabricação."));
    // Quantities as the launch's items keep them, with every decimal they have.
    for (QLineEdit* e : {EdtQtdProducao, edtQtdRendimento})
        ligaNumeroAColuna(e, TipoNumero::Quantidade, QStringLiteral("IteLcto"), QStringLiteral("nrQtd"));
    edtUnidade = campoFabRacao(this, "edtUnidade", QString(), QString());
    edtUnidade->setReadOnly(true);
    EdtLancto = campoFabRacao(this, "EdtLancto", QString(), QStringLiteral("Número do lançameto (Este campo é automático)"));
    EdtLancto->setReadOnly(true);
    EdtLancto->setEnabled(false);
    DtLancto = CampoDataTela(this, "DtLancto");
    DtLancto->setToolTip(QStringLiteral("Data em que a ração foi fabricada"));
    g->addWidget(RotuloTela(QStringLiteral("Lançamento"), this), 0, 0);
    g->addWidget(EdtLancto, 1, 0);
    g->addWidget(RotuloTela(QStringLiteral("Data"), this), 0, 1);
    g->addWidget(DtLancto, 1, 1);
    g->addWidget(RotuloTela(QStringLiteral("Código"), this), 2, 0);
    g->addWidget(EdtCdProduto, 3, 0);
    g->addWidget(RotuloTela(QStringLiteral("Produto Fabricado"), this), 2, 1);
    g->addWidget(CbxProducao, 3, 1, 1, 3);
    g->addWidget(RotuloTela(QStringLiteral("Quantidade"), this), 4, 0);
    g->addWidget(EdtQtdProducao, 5, 0);
    g->addWidget(RotuloTela(QStringLiteral("Rendimento"), this), 4, 1);
    g->addWidget(edtQtdRendimento, 5, 1);
    g->addWidget(RotuloTela(QStringLiteral("Unidade"), this), 4, 2);
    g->addWidget(edtUnidade, 5, 2);
    raiz->addLayout(g);
    raiz->addWidget(RotuloTela(QStringLiteral("Itens que compõem este produto fabricado"), this));
    SgDados = GradeLista(this, "SgDados", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Unid"),
                                           QStringLiteral("Quantidade"), QStringLiteral("Custo Aquisição"), QStringLiteral("Qtd Fixa?")});
    raiz->addWidget(SgDados, 1);
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnConfirmar->setToolTip(QStringLiteral("Confirma este lançamento"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnCancelar->setToolTip(QStringLiteral("Cancela este lançamento"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Saida"));
    raiz->addLayout(LinhaBotoes({BtnConfirmar, BtnCancelar, BtnSair}));

    connect(CbxProducao, &QComboBox::activated, this, zv::guardado(this, [this] { CbxProducaoChange(); }));
    connect(EdtCdProduto, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { EdtCdProdutoEnter(); }));
    // A code typed over the product chosen forgets it and its formula until Enter finds the code:
    // the production is never saved for a product other than the one whose items are shown.
    esqueceAoDigitar(EdtCdProduto, [this] {
        {
            // Keeps the combo silent while its choice is dropped. CbxProducaoChange empties
            // EdtCdProduto when no product is selected, so reaching it from here would wipe the
            // code being typed.
            const QSignalBlocker b(CbxProducao);
            CbxProducao->setCurrentIndex(-1);
        }
        ZeraCampos();
        BtnConfirmar->setEnabled(false);
    });
    zv::aoSairDoCampo(EdtQtdProducao, [this] { EdtQtdProducaoExit(); });
    // Leaving the yield box is what loads the formula, so this exit runs under protege, as it goes
    // to the database. Leaving the quantity box only reformats it.
    zv::aoSairDoCampo(edtQtdRendimento, [this] { zv::protege(this, [this] { edtQtdRendimentoExit(); }); });
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConfirmarClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Stays last, since FormCreate fills and clears the widgets created above.
    cria();
}

// Loads the products that can be manufactured, then leaves the screen with none chosen and the
// next launch number showing. It appends to m_produtos and to the combo without clearing them, so
// it is meant to run once per window.
void TFrmFabRacao::FormCreate()
{
    TTelaMdi::FormCreate();
    DtLancto->setDate(zv::db::Relogio::agoraServidor(db()).date());
    zv::db::Consulta q(db(), QStringLiteral("SELECT nmProduto, cdProduto, nrMargem, dsUnidade FROM Produto "
                                            "WHERE dsAtivo = 'S' AND tipoComposicao = 1 ORDER BY zv_ordem(nmProduto), cdProduto"));
    q.executa();
    while (q.proxima()) {
        // The query's columns are name, code, margin and unit, while the entry takes code, name,
        // unit and margin, hence the crossed indexes. Entry and combo item are added in the same
        // pass, which keeps the two lists aligned.
        m_produtos.append({q.valor(1).toInt(), q.valor(0).toString(), q.valor(3).toString(), q.valor(2).toDouble()});
        CbxProducao->addItem(q.valor(0).toString());
    }
    // Adding the first item selected it. Back to -1, so that no product counts as chosen before
    // the user picks one.
    CbxProducao->setCurrentIndex(-1);
    BtnConfirmar->setEnabled(false);
    ZeraCampos();
    UltimoLancamento();
}

// Shows the number the next launch is expected to take. It is a preview: the number actually used
// is the one gravaMontagem returns.
void TFrmFabRacao::UltimoLancamento() { EdtLancto->setText(proximaMontagem(db())); }

// Clears what belongs to one production: quantities, unit, grid and itens. The product choice, the
// code and the date stay, because callers use this in the middle of changing the product.
void TFrmFabRacao::ZeraCampos()
{
    EdtQtdProducao->setText(QStringLiteral("0,00"));
    edtQtdRendimento->setText(QStringLiteral("0,00"));
    edtUnidade->clear();
    LimpaGrid(SgDados);
    itens.clear();
}

// Fills in the code and unit of the product picked. The quantities go back to zero first, so they
// have to be typed after the product, and the items appear only once the yield box is left.
void TFrmFabRacao::CbxProducaoChange()
{
    ZeraCampos();
    const int i = CbxProducao->currentIndex();
    if (i < 0) {
        EdtCdProduto->clear();
        return;
    }
    EdtCdProduto->setText(QString::number(m_produtos[i].cdProduto));
    edtUnidade->setText(m_produtos[i].dsUnidade);
}

void TFrmFabRacao::EdtCdProdutoEnter()
{
    const QString texto = EdtCdProduto->text().trimmed();
    if (texto.isEmpty())
        return;
    // Cleared before the search, so an unknown code does not leave the previous product's items in
    // the grid.
    ZeraCampos();
    for (int i = 0; i < m_produtos.size(); ++i)
        if (QString::number(m_produtos[i].cdProduto) == texto) {
            CbxProducao->setCurrentIndex(i);
            edtUnidade->setText(m_produtos[i].dsUnidade);
            return;
        }
    CbxProducao->setCurrentIndex(-1);
    zv::mensagens().informa(QStringLiteral("Produto não encontrado!"));
}

void TFrmFabRacao::EdtQtdProducaoExit()
{
    const QString t = EdtQtdProducao->text().trimmed();
    EdtQtdProducao->setText(zv::casas::formataQtd(numeroDe(t.isEmpty() ? QStringLiteral("0") : t, 0), false));
}

// Reformats the yield and then loads the formula. This happens each time the box is left, so a
// changed quantity or yield gets its costs worked out again here.
void TFrmFabRacao::edtQtdRendimentoExit()
{
    edtQtdRendimento->setText(zv::casas::formataQtd(numeroDe(edtQtdRendimento->text(), 0), false));
    CarregaFormula();
}

// Puts the quantity back to zero and the cursor in the code box, with its text selected, so the
// user starts again from the product.
void TFrmFabRacao::selecionaQuantidadeInvalida()
{
    EdtQtdProducao->setText(QStringLiteral("0,000"));
    EdtCdProduto->setFocus();
    EdtCdProduto->selectAll();
}

// Checks quantity and product, reads the formula, shows it and works out the costs. Each refusal
// tells the user why and leaves before the confirm button is enabled.
void TFrmFabRacao::CarregaFormula()
{
    const double qtd = numeroDe(EdtQtdProducao->text(), 0);
    // Written as a negated test so that a value that is not a number is refused along with zero
    // and negatives.
    if (!(qtd > 0)) {
        zv::mensagens().informa(QStringLiteral("Quantidade digitada inválida!"));
        selecionaQuantidadeInvalida();
        return;
    }
    if (CbxProducao->currentIndex() < 0) {
        zv::mensagens().informa(QStringLiteral("Selecione um produto!"));
        selecionaQuantidadeInvalida();
        return;
    }
    itens = carregaFormula(db(), EdtCdProduto->text().toInt());
    if (itens.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Este produto não possui itens!"));
        // A product without items cannot be manufactured, so the whole entry is dropped and not
        // only the quantity.
        BtnCancelarClick();
        return;
    }
    // A yield of zero means none was given, and the quantity made is taken: 100 made with the
    // yield at 0 becomes a yield of 100. This comes before the costs, which read the yield from
    // the box.
    if (numeroDe(edtQtdRendimento->text(), 0) == 0)
        edtQtdRendimento->setText(EdtQtdProducao->text());
    LimpaGrid(SgDados);
    DefineLinhasGrid(SgDados, int(itens.size()) + 2);
    for (int i = 0; i < itens.size(); ++i) {
        const ItemFormula& f = itens[i];
        DefineCelulaGrid(SgDados, 0, i + 1, QString::number(f.cdProduto));
        DefineCelulaGrid(SgDados, 1, i + 1, f.nmProduto);
        DefineCelulaGrid(SgDados, 2, i + 1, f.dsUnidade);
        // Items show one decimal more than the configured quantity: with 3 configured, 0.0125
        // keeps its fourth decimal.
        DefineCelulaGrid(SgDados, 3, i + 1, zv::casas::formataQtd(f.nrQtd, false, zv::casas::quantidade() + 1));
        DefineCelulaGrid(SgDados, 4, i + 1, zv::casas::formataPreco(f.nrCustoAquisicao, false));
        // The cell holds 1 or 0 as text, and the icon is added to the item this call leaves in the
        // grid.
        DefineCelulaGrid(SgDados, 5, i + 1, f.fixa ? QStringLiteral("1") : QStringLiteral("0"));
        if (QTableWidgetItem* celula = SgDados->item(i, 5)) // data row i + 1
            celula->setIcon(figuraQtdFixa(f.fixa));
    }
    // Uses the quantity checked at the top and the yield as it now stands in the box. The result
    // is kept in custos and goes into the save as it is.
    custos = calculaCustos(itens, qtd, numeroDe(edtQtdRendimento->text(), 1));
    BtnConfirmar->setEnabled(true);
}

void TFrmFabRacao::BtnConfirmarClick()
{
    // Disabled before anything else, so a second click during the save cannot record the
    // production twice. Only a new load of the formula enables it again.
    BtnConfirmar->setEnabled(false);
    if (CbxProducao->currentIndex() < 0) {
        zv::mensagens().informa(QStringLiteral("Selecione um produto composto!"));
        CbxProducao->setCurrentIndex(-1);
        EdtCdProduto->setFocus();
        EdtCdProduto->selectAll();
        return;
    }
    Montagem m;
    // The product is taken from the list by index, not from the text of the code box.
    m.cdProduto = m_produtos[CbxProducao->currentIndex()].cdProduto;
    m.qtdProducao = numeroDe(EdtQtdProducao->text(), 0);
    m.qtdRendimento = numeroDe(edtQtdRendimento->text(), 1);
    m.data = DtLancto->date();
    m.cdPessoa = EstadoLogin().codigoUsuario();
    m.cdUsuario = EstadoLogin().codigoUsuario();
    // The items and costs are those of the last load; nothing is read from the grid's cells.
    m.itens = itens;
    m.custosDaCarga = custos;
    m.casasQtd = zv::casas::quantidade();
    m.casasPreco = zv::casas::preco();
    try {
        // The number the save returns replaces the previewed one and stays visible while the
        // message is open. The reset below then shows the next number.
        EdtLancto->setText(gravaMontagem(db(), m));
        zv::mensagens().informa(QStringLiteral("Lançamento Ok!"));
    } catch (const zv::db::ErroBanco& e) {
        // A lost connection says how the save turned out; any other engine refusal is a number taken.
        zv::mensagens().erro(zv::db::perdeuAConexao(e) ? e.mensagem() : QStringLiteral("Lançamento já digitado!"));
    } catch (const zv::Erro& e) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\n") + e.mensagem());
    }
    // Runs after a failure as well as after a success, so a refused production has to be entered
    // again.
    BtnCancelarClick();
}

// The common reset, used by the button, after a save and when a formula has no items. Setting the
// combo in code does not raise activated, so the code box is cleared here explicitly.
void TFrmFabRacao::BtnCancelarClick()
{
    CbxProducao->setCurrentIndex(-1);
    ZeraCampos();
    EdtCdProduto->clear();
    EdtCdProduto->setFocus();
    BtnConfirmar->setEnabled(false);
    // Asked for again because a save, here or at another station, may have used the number shown.
    UltimoLancamento();
}

#include "moc_MoFabRacao.cpp"
