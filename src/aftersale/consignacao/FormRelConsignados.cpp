/*
 * Offers two pages of filters over consigned goods and prints the report of the page in view. The
 * search buttons write "code | name" into read-only fields, and that text is the only record of
 * the choice: the report methods take the code back out of it. Printing goes from the button
 * through the store's setting to the current page's method, which fills a filter, runs the query
 * and either tells the user that nothing was found or opens a preview. The two pages keep separate
 * fields, so a choice on one does not affect the other.
 */
#include "aftersale/consignacao/FormRelConsignados.h"

#include "aftersale/consignacao/ConsultaConsignados.h"
#include "aftersale/consignacao/RelConsignados.h"
#include "dialogs/busca/BuscaObjeto.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace zv::posvenda;

namespace {

// A size of 0 sets no limit and leaves Qt's default length, which suits the read-only fields that
// are filled from a search.
QLineEdit* campo(QWidget* pai, const char* nome, bool somenteLeitura, int tamanho = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(somenteLeitura);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

// The code of a "code | name" field; 0 when empty.
int codigo(const QLineEdit* e)
{
    // "15 | Cabo" gives 15. Empty text, or text that does not start with a number, gives 0, which
    // the queries take as no condition.
    return PegaCampo(e->text(), QStringLiteral("|"), 1).trimmed().toInt();
}

} // namespace

// Widgets get their member's name as object name, and each belongs to its page or to the window,
// so Qt destroys them with it and no destructor is needed.
TFormRelConsignados::TFormRelConsignados(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormRelConsignados"));
    setWindowTitle(QStringLiteral("Relatórios para acompanhamento das consignações"));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1, 1);

    // On this page customer and product can only be picked by search, while the batch is typed, up
    // to 20 characters.
    TabProdutosClientes = new QWidget(PageControl1);
    TabProdutosClientes->setObjectName(QStringLiteral("TabProdutosClientes"));
    auto* g1 = new QGridLayout(TabProdutosClientes);
    EdtCliente = campo(TabProdutosClientes, "EdtCliente", true);
    BtnDestinatario = BotaoTela(TabProdutosClientes, "BtnDestinatario", QStringLiteral("..."));
    EdtEndereco = campo(TabProdutosClientes, "EdtEndereco", true);
    EdtProduto = campo(TabProdutosClientes, "EdtProduto", true);
    SpeedButton1 = BotaoTela(TabProdutosClientes, "SpeedButton1", QStringLiteral("..."));
    EdtLote = campo(TabProdutosClientes, "EdtLote", false, 20);
    // The label of a picked field is given the search button instead of the field, as the field is
    // read-only and the button is where the user acts.
    g1->addWidget(RotuloCampo(TabProdutosClientes, "LblCliente", QStringLiteral("Cliente"), BtnDestinatario), 0, 0);
    g1->addWidget(EdtCliente, 0, 1);
    g1->addWidget(BtnDestinatario, 0, 2);
    g1->addWidget(RotuloTela(QStringLiteral("Endereço"), TabProdutosClientes), 1, 0);
    g1->addWidget(EdtEndereco, 1, 1, 1, 2);
    g1->addWidget(RotuloCampo(TabProdutosClientes, "LblProduto", QStringLiteral("Produto"), SpeedButton1), 2, 0);
    g1->addWidget(EdtProduto, 2, 1);
    g1->addWidget(SpeedButton1, 2, 2);
    g1->addWidget(RotuloCampo(TabProdutosClientes, "LblLote", QStringLiteral("&Lote"), EdtLote), 3, 0);
    g1->addWidget(EdtLote, 3, 1);
    // The empty row 4 takes the spare height, which keeps the fields together at the top; a new
    // row of fields has to push this index down.
    g1->setRowStretch(4, 1);
    g1->setColumnStretch(1, 1);
    PageControl1->addTab(TabProdutosClientes, QStringLiteral("Produtos em clientes"));

    TabSaidasRetornos = new QWidget(PageControl1);
    TabSaidasRetornos->setObjectName(QStringLiteral("TabSaidasRetornos"));
    auto* g2 = new QGridLayout(TabSaidasRetornos);
    EdtProduto2 = campo(TabSaidasRetornos, "EdtProduto2", true);
    SpeedButton3 = BotaoTela(TabSaidasRetornos, "SpeedButton3", QStringLiteral("..."));
    EdtLote2 = campo(TabSaidasRetornos, "EdtLote2", false, 20);
    // The number is limited to 10 characters and filtered by SoNumero, but it stays text all the
    // way to the query.
    EdtNotaFiscal = campo(TabSaidasRetornos, "EdtNotaFiscal", false, 10);
    AplicaFiltro(EdtNotaFiscal, Filtro::SoNumero);
    EdtCliente2 = campo(TabSaidasRetornos, "EdtCliente2", true);
    SpeedButton4 = BotaoTela(TabSaidasRetornos, "SpeedButton4", QStringLiteral("..."));
    EdtEndereco2 = campo(TabSaidasRetornos, "EdtEndereco2", true);
    DtInicial = CampoDataTela(TabSaidasRetornos, "DtInicial");
    DtFinal = CampoDataTela(TabSaidasRetornos, "DtFinal");
    ChkSomenteSaldo = new QCheckBox(QStringLiteral("Somente com saldo para devolução"), TabSaidasRetornos);
    ChkSomenteSaldo->setObjectName(QStringLiteral("ChkSomenteSaldo"));
    // The grid has five columns: labels in 0 and 2, fields in 1 and 3, search buttons in 4. Long
    // fields span 1 to 3 so that their buttons line up, and the address, which has no button, runs
    // through to 4.
    g2->addWidget(RotuloCampo(TabSaidasRetornos, "LblProduto2", QStringLiteral("Produto"), SpeedButton3), 0, 0);
    g2->addWidget(EdtProduto2, 0, 1, 1, 3);
    g2->addWidget(SpeedButton3, 0, 4);
    g2->addWidget(RotuloCampo(TabSaidasRetornos, "LblLote2", QStringLiteral("&Lote"), EdtLote2), 1, 0);
    g2->addWidget(EdtLote2, 1, 1);
    g2->addWidget(RotuloCampo(TabSaidasRetornos, "LblNotaFiscal", QStringLiteral("&Número nota fiscal"), EdtNotaFiscal), 1, 2);
    g2->addWidget(EdtNotaFiscal, 1, 3);
    g2->addWidget(RotuloCampo(TabSaidasRetornos, "LblCliente2", QStringLiteral("Cliente"), SpeedButton4), 2, 0);
    g2->addWidget(EdtCliente2, 2, 1, 1, 3);
    g2->addWidget(SpeedButton4, 2, 4);
    g2->addWidget(RotuloTela(QStringLiteral("Endereço"), TabSaidasRetornos), 3, 0);
    g2->addWidget(EdtEndereco2, 3, 1, 1, 4);
    g2->addWidget(RotuloCampo(TabSaidasRetornos, "LblPeriodo", QStringLiteral("&Período"), DtInicial), 4, 0);
    g2->addWidget(DtInicial, 4, 1);
    g2->addWidget(RotuloTela(QStringLiteral("até"), TabSaidasRetornos), 4, 2, Qt::AlignRight);
    g2->addWidget(DtFinal, 4, 3);
    g2->addWidget(ChkSomenteSaldo, 5, 1, 1, 3);
    g2->setRowStretch(6, 1);
    g2->setColumnStretch(1, 1);
    g2->setColumnStretch(3, 1);
    PageControl1->addTab(TabSaidasRetornos, QStringLiteral("Saídas e Retornos"));

    // These buttons belong to the window and not to a page, so one print button serves both and
    // has to look at which page is current.
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Imprimir"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("Limpar"));
    BtnMdSair = BotaoTela(this, "BtnMdSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnMdImprimir, BtnCancelar, BtnMdSair}));

    // The handlers are wrapped in zv::guardado, except the one that only closes the window.
    connect(BtnMdImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnMdImprimirClick(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    connect(BtnMdSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Both pages share the search methods; the fields passed here decide which page is filled.
    connect(BtnDestinatario, &QPushButton::clicked, this, zv::guardado(this, [this] { buscaCliente(EdtCliente, EdtEndereco); }));
    connect(SpeedButton4, &QPushButton::clicked, this, zv::guardado(this, [this] { buscaCliente(EdtCliente2, EdtEndereco2); }));
    connect(SpeedButton1, &QPushButton::clicked, this, zv::guardado(this, [this] { buscaProduto(EdtProduto); }));
    connect(SpeedButton3, &QPushButton::clicked, this, zv::guardado(this, [this] { buscaProduto(EdtProduto2); }));
}

// Both ends of the period start on the same day, so unless the user widens it the second page
// covers that day alone. The first page does not use these dates.
void TFormRelConsignados::FormCreate()
{
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    PageControl1->setCurrentIndex(0);
}

// Leaving the search without a customer clears the fields as well, and that is how a single filter
// is taken off again.
void TFormRelConsignados::buscaCliente(QLineEdit* cliente, QLineEdit* endereco)
{
    const auto p = TBuscaObjeto::BuscaPessoa({tpCliente});
    if (!p) {
        cliente->clear();
        endereco->clear();
        return;
    }
    // The code has to come first, before the "|", because codigo() reads the first part of this
    // text. A name containing "|" therefore does no harm.
    cliente->setText(QStringLiteral("%1 | %2").arg(p->codigo()).arg(p->nome()));
    QStringList partes;
    // The address is there for the user to see and takes no part in the filter. A customer without
    // one leaves the list empty, which also wipes the address of the previous customer.
    if (const auto& e = p->endereco())
        partes = {e->nmLogradouro(), e->nrNumero(), e->dsBairro(), e->dsCidade()};
    endereco->setText(partes.join(QStringLiteral(", ")));
}

// As with the customer, a search that returns nothing removes the filter.
void TFormRelConsignados::buscaProduto(QLineEdit* produto)
{
    const auto p = TBuscaObjeto::BuscaProduto(QString::number(EstadoLogin().codigoUsuario()));
    if (!p) {
        produto->clear();
        return;
    }
    // The text serves twice: its code goes to the query, and the whole of it goes into the
    // report's title.
    produto->setText(QStringLiteral("%1 | %2").arg(p->cdProduto()).arg(p->descricao()));
}

void TFormRelConsignados::BtnCancelarClick()
{
    for (QLineEdit* e : {EdtProduto, EdtLote, EdtCliente, EdtEndereco, EdtProduto2, EdtLote2})
        e->clear();
}

// The buttons stay enabled whatever the setting says, and the check is made here on each click.
// The two report methods are public and do not repeat it, so a call made straight to them skips
// the setting.
void TFormRelConsignados::BtnMdImprimirClick()
{
    if (!ConfiguracaoLoja().atual(db())->relatoriosConsignados()) {
        zv::mensagens().informa(QStringLiteral("Rotina em desenvilvimento. Aguarde!"));
        return;
    }
    // Whatever is not the first page counts as the second; a third page would need a branch of its
    // own.
    if (PageControl1->currentWidget() == TabProdutosClientes)
        RelatorioProdutosEmClientes();
    else
        RelatorioSaidasRetornos();
}

// No filter is required here: with all of them blank the report covers each customer that still
// holds goods.
void TFormRelConsignados::RelatorioProdutosEmClientes()
{
    TFiltroConsignadosClientes f;
    f.produto = codigo(EdtProduto);
    f.cliente = codigo(EdtCliente);
    f.lote = EdtLote->text().trimmed();
    const auto linhas = TConsultaConsignados::produtosEmClientes(db(), f);
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe dados a serem exibidos nesse período."));
        return;
    }
    // The report takes its data from the rows while it is being constructed. It is a local object,
    // destroyed when the method ends, so everything it shows has to happen within Preview.
    TFrmRelClienteProdutoConsignados rel(linhas, EdtProduto->text(), this);
    rel.Preview();
}

// Lists the movements of a product or a batch over a period, with customer, invoice number and
// balance as further restrictions.
void TFormRelConsignados::RelatorioSaidasRetornos()
{
    TFiltroMovimentosConsignados f;
    f.produto = codigo(EdtProduto2);
    f.lote = EdtLote2->text().trimmed();
    // One of the two is mandatory. An invoice number, a customer or a period alone is refused
    // before the database is touched, while a batch without a product is enough.
    if (f.produto <= 0 && f.lote.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Selecione um produto ou um lote."));
        return;
    }
    f.cliente = codigo(EdtCliente2);
    f.nota = EdtNotaFiscal->text().trimmed();
    f.de = DtInicial->date();
    f.ate = DtFinal->date();
    f.somenteComSaldo = ChkSomenteSaldo->isChecked();
    const auto linhas = TConsultaConsignados::movimentos(db(), f);
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existe dados a serem exibidos nesse período."));
        return;
    }
    // The period goes along with the rows because the report prints it in its header and could not
    // work it out from the movements found.
    TFrmRelDetalheConsignado rel(linhas, EdtProduto2->text(), f.de, f.ate, this);
    rel.Preview();
}

#include "moc_FormRelConsignados.cpp"
