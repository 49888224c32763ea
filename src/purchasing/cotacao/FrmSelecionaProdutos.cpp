/*
 * Builds the product-picking dialog and runs it. The filter loads the combo box, the entry chosen
 * there gives a code, the list button queries products by filter and code, and the import button
 * hands each marked product to the callback given to the constructor. The check list and m_itens
 * run in parallel, with the toggle item at row 0, so one index serves for both; m_opcoes runs
 * parallel to the combo box in the same way. Whoever changes one of a pair must change the other
 * with it.
 */
#include "purchasing/cotacao/FrmSelecionaProdutos.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QFont>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

using namespace zv::compras;
using zv::mensagens;

namespace {
const QString Alterna = QStringLiteral(" Marca/Desm. Todos");
}

TFrmSelecionaProd::TFrmSelecionaProd(std::function<void(const TProdutoSelecao&)> importa, QWidget* parent)
    : QDialog(parent)
    , m_importa(std::move(importa))
{
    setObjectName(QStringLiteral("FrmSelecionaProd"));
    setWindowTitle(QStringLiteral("Selecionar produtos para cotação"));
    m_pedeTexto = [this](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(this, titulo, rotulo); };
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    RDGTipo = new TGrupoOpcoes(QStringLiteral("RDGTipo"), QStringLiteral("Filtro"),
                               {QStringLiteral("&Nenhum"), QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("Fornece&dor")},
                               this, Qt::Horizontal, 4);
    RDGTipo->setItemIndex(0);
    topo->addWidget(RDGTipo);
    LblFiltro = new QLabel(QStringLiteral("Filtro: Nenhum"), this);
    LblFiltro->setObjectName(QStringLiteral("LblFiltro"));
    CBCliente = new QComboBox(this);
    CBCliente->setObjectName(QStringLiteral("CBCliente"));
    CBCliente->setEditable(true);
    // Stays disabled while the filter is the first option, which needs no entry; RDGTipoClick
    // turns it on for the others.
    CBCliente->setEnabled(false);
    CBCliente->setMinimumWidth(220);
    EdtCodigo = new QLineEdit(this);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    // Read-only, so that it is either empty or holds the code of an entry of m_opcoes, put there
    // by CBClienteChange.
    EdtCodigo->setReadOnly(true);
    EdtCodigo->setMaximumWidth(70);
    topo->addWidget(LblFiltro);
    topo->addWidget(CBCliente, 1);
    topo->addWidget(EdtCodigo);
    raiz->addLayout(topo);
    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    dtFinal = CampoDataTela(this, "dtFinal");
    // The period starts 30 days before the workstation's date: on 31 March it runs from 1 to 31
    // March. Only the list of lost sales and minimum stock uses it.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje.addDays(-30));
    dtFinal->setDate(hoje);
    periodo->addWidget(RotuloCampo(this, "LblPeriodo", QStringLiteral("Período:"), DtInicial));
    periodo->addWidget(DtInicial);
    periodo->addWidget(new QLabel(QStringLiteral("a"), this));
    periodo->addWidget(dtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    // The padding puts the three titles at characters 0, 47 and 71. They line up only in a
    // fixed-pitch font, which is why the check list below gets the same font.
    auto* titulos = new QLabel(QStringLiteral("Descrição").leftJustified(47) + QStringLiteral("Referência").leftJustified(24)
                                   + QStringLiteral("Código"),
                               this);
    QFont fixa(QStringLiteral("Monospace"));
    fixa.setStyleHint(QFont::TypeWriter);
    titulos->setFont(fixa);
    raiz->addWidget(titulos);
    CheckListBox1 = new ListaMarcavel(this);
    CheckListBox1->setObjectName(QStringLiteral("CheckListBox1"));
    CheckListBox1->setFont(fixa);
    raiz->addWidget(CheckListBox1, 1);
    BtnLista = BotaoTela(this, "BtnLista", QStringLiteral("&Monta Lista"));
    BitBtn1 = BotaoTela(this, "BitBtn1", QStringLiteral("Localizar &Cód."));
    BitBtn2 = BotaoTela(this, "BitBtn2", QStringLiteral("Localizar &Ref."));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Importar"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnLista, BitBtn1, BitBtn2, BtnMdImprimir, BtnMdSair}));
    Pesquisarporcdigo1 = new QAction(QStringLiteral("Pesquisar por código"), this);
    Pesquisarporcdigo1->setObjectName(QStringLiteral("Pesquisarporcdigo1"));
    Pesquisarporcdigo1->setShortcut(QKeySequence(QStringLiteral("Ctrl+C")));
    PesquisarporReferencia1 = new QAction(QStringLiteral("Pesquisar por referência"), this);
    PesquisarporReferencia1->setObjectName(QStringLiteral("PesquisarporReferencia1"));
    PesquisarporReferencia1->setShortcut(QKeySequence(QStringLiteral("Ctrl+R")));
    // The dialog's actions become its right-click menu, and adding them to the dialog also makes
    // their shortcuts work.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    addAction(Pesquisarporcdigo1);
    addAction(PesquisarporReferencia1);
    resize(760, 520);

    connect(RDGTipo, &TGrupoOpcoes::clicado, this, [this] { RDGTipoClick(); });
    // Of two entries of one name the text stays while the entry chosen changes.
    connect(CBCliente, &QComboBox::currentTextChanged, this, [this] { CBClienteChange(); });
    connect(CBCliente, &QComboBox::currentIndexChanged, this, [this] { CBClienteChange(); });
    // Another entry of the same name changes no text.
    connect(CBCliente, &QComboBox::currentIndexChanged, this, [this] { CBClienteChange(); });
    connect(BtnLista, &QPushButton::clicked, this, [this] { BtnListaClick(); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Pesquisarporcdigo1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { PesquisarporReferencia1Click(); });
    connect(Pesquisarporcdigo1, &QAction::triggered, this, [this] { Pesquisarporcdigo1Click(); });
    connect(PesquisarporReferencia1, &QAction::triggered, this, [this] { PesquisarporReferencia1Click(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    // Closing imports nothing by itself: products go out only through the import button, which
    // leaves the dialog open for another list.
    connect(BtnMdSair, &QPushButton::clicked, this, &QDialog::accept);
    // itemChanged comes for a change of any row, but only row 0, the toggle item, passes its mark
    // on to the rest.
    connect(CheckListBox1, &QListWidget::itemChanged, this, [this](QListWidgetItem* i) {
        if (CheckListBox1->row(i) == 0)
            CheckListBox1Click(0);
    });
}

FiltroSelecao TFrmSelecionaProd::filtro() const
{
    // The button index is cast as it stands, so the buttons must keep the order of FiltroSelecao.
    // With no button chosen the negative index counts as 0.
    return static_cast<FiltroSelecao>(std::max(0, RDGTipo->ItemIndex()));
}

void TFrmSelecionaProd::RDGTipoClick()
{
    static const char* rotulos[] = {"Filtro: Nenhum", "Grupo", "Fabricante", "Fornecedor"};
    LblFiltro->setText(QString::fromUtf8(rotulos[static_cast<int>(filtro())]));
    EdtCodigo->clear();
    m_opcoes = opcoesFiltro(ConexaoAtual(), filtro());
    // An empty combo box selects the first item added to it, which would run CBClienteChange and
    // put a code in the field unasked. With the signals blocked and the index set to -1
    // afterwards, the user starts with no entry and no code.
    const QSignalBlocker b(CBCliente);
    CBCliente->clear();
    for (const TOpcaoFiltro& o : m_opcoes)
        CBCliente->addItem(o.nome);
    CBCliente->setCurrentIndex(-1);
    CBCliente->setEnabled(filtro() != FiltroSelecao::Nenhum);
}

void TFrmSelecionaProd::CBClienteChange()
{
    // Emptied first, so a text that matches no entry leaves no earlier code behind and
    // BtnListaClick refuses to build the list.
    EdtCodigo->clear();
    // The entry chosen is held by its own code (two suppliers of one name keep theirs); a name typed
    // is the first entry of that name.
    const int i = entradaDoTexto(CBCliente);
    if (i >= 0 && i < m_opcoes.size())
        EdtCodigo->setText(QString::number(m_opcoes[i].codigo));
}

void TFrmSelecionaProd::mostraLista(const QList<TProdutoSelecao>& produtos)
{
    // With signals blocked, the toggle handler cannot run while the check list and m_itens are
    // being filled and differ in length.
    const QSignalBlocker b(CheckListBox1);
    CheckListBox1->clear();
    m_itens.clear();
    CheckListBox1->adicionaItem(Alterna);
    // The empty product stands beside the toggle item, so that m_itens[i] belongs to row i. This
    // is why the loops over products start at 1.
    m_itens << TProdutoSelecao{};
    for (const TProdutoSelecao& p : produtos) {
        CheckListBox1->adicionaItem(p.texto());
        m_itens << p;
    }
}

void TFrmSelecionaProd::BtnListaClick()
{
    if (filtro() != FiltroSelecao::Nenhum && EdtCodigo->text().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione o grupo / fornecedor / fabricante corretamente!"));
        CBCliente->setFocus();
        return;
    }
    // Without a filter the field is empty and the code reads as 0.
    const int codigo = EdtCodigo->text().toInt();
    // Yes lists all the products the filter lets through; No lists those with lost sales in the
    // period and stock at or below the minimum. Either answer replaces the list, and the marks
    // made on it are gone.
    if (mensagens().pergunta(QStringLiteral("Clique \"Sim\" caso deseja montar todos os produtos. Ou Não para montar os itens com "
                                            "vendas perdidas e estoque <= minimo!")))
        mostraLista(todosProdutos(ConexaoAtual(), filtro(), codigo, m_porReferencia));
    else
        mostraLista(perdidasEMinimo(ConexaoAtual(), filtro(), codigo, DtInicial->date(), dtFinal->date()));
}

void TFrmSelecionaProd::CheckListBox1Click(int indice)
{
    if (indice != 0 || CheckListBox1->count() == 0)
        return;
    // Each mark set below would emit itemChanged again. The blocker silences the widget only; the
    // view still repaints, as it listens to the model.
    const QSignalBlocker b(CheckListBox1);
    const bool marca = CheckListBox1->marcado(0);
    for (int i = 1; i < CheckListBox1->count(); ++i)
        CheckListBox1->defineMarcado(i, marca);
}

void TFrmSelecionaProd::Pesquisarporcdigo1Click()
{
    // A cancelled or blank answer returns before the marks are touched.
    const std::optional<QString> r = m_pedeTexto(QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    if (!r || r->trimmed().isEmpty())
        return;
    bool ok = false;
    // Spaces around the number are accepted, so " 12 " searches for 12, while "12a" is refused
    // with a message.
    const int codigo = r->trimmed().toInt(&ok);
    if (!ok) {
        mensagens().avisa(QStringLiteral("Código inválido: ") + r->trimmed());
        return;
    }
    const QSignalBlocker b(CheckListBox1);
    // The marks are cleared before the search, so the product found ends up as the only one marked
    // and a code outside the list leaves no product marked.
    for (int i = 1; i < CheckListBox1->count(); ++i)
        CheckListBox1->defineMarcado(i, false);
    for (int i = 1; i < m_itens.size(); ++i)
        if (m_itens[i].cdProduto == codigo) {
            CheckListBox1->defineMarcado(i, true);
            CheckListBox1->setCurrentRow(i);
            return;
        }
}

void TFrmSelecionaProd::PesquisarporReferencia1Click()
{
    const std::optional<QString> r = m_pedeTexto(QStringLiteral("Pesquisar por referência"), QStringLiteral("Entre com a referência do produto."));
    if (!r || r->isEmpty())
        return;
    m_porReferencia = true;
    // The list is built anew before the search, with the same question to the user as the list
    // button.
    BtnListaClick();
    const int codigo = produtoPorReferencia(ConexaoAtual(), *r);
    // A code of 0 or less means no product has the reference, and the loop does not run. Unlike
    // the search by code, this one only moves to the row and marks nothing.
    for (int i = 1; i < m_itens.size() && codigo > 0; ++i)
        if (m_itens[i].cdProduto == codigo) {
            CheckListBox1->setCurrentRow(i);
            return;
        }
}

void TFrmSelecionaProd::BtnMdImprimirClick()
{
    // Starting at 1 keeps the toggle item's empty product from the callback, even when row 0 is
    // marked. The marks stay, so a second click hands over the same products again.
    for (int i = 1; i < m_itens.size(); ++i)
        if (CheckListBox1->marcado(i))
            m_importa(m_itens[i]);
}

#include "moc_FrmSelecionaProdutos.cpp"
