/*
 * Two MDI screens that list production in a grid and print it as a banded report, one for
 * fabrications and one for production orders. The base class builds the shared filter fields and
 * turns them into a FiltroProducao; each derived screen adds its options and grid columns, names
 * the products offered and runs its own queries. The grid takes the filter as it stands, while a
 * print first passes the checks of filtroImpressao(). A print then reads the database again and
 * flattens the result into a Dados, whose fields the groups and bands pick by name.
 */
#include "stock/telas/RelProducao.h"

#include "frame/forms/CodigoConsultado.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/MdRel.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/store/ListasFiltro.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Currency.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/report/Relatorio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::estoque;
using namespace zv::rel;

namespace {

QString n2Producao(double v) { return zv::formataNumero(v, 2, false); }
QString n2Producao(const QVariant& v) { return v.isNull() ? QString() : n2Producao(v.toDouble()); }

// Builds a titled box of exclusive radio buttons. A button's id is its position in textos, and the
// callers hand checkedId() to the queries as a number, so reordering the texts changes what is
// selected. The group and the buttons are children of the box, so Qt deletes them with it.
QButtonGroup* opcoesRadio(QWidget* pai, QVBoxLayout* destino, const char* nome, const QString& titulo, const QStringList& textos)
{
    auto* g = new QGroupBox(titulo, pai);
    g->setObjectName(QString::fromLatin1(nome));
    auto* l = new QHBoxLayout(g);
    auto* grupo = new QButtonGroup(g);
    for (int i = 0; i < textos.size(); ++i) {
        auto* b = new QRadioButton(textos[i], g);
        b->setObjectName(QStringLiteral("%1%2").arg(QLatin1String(nome)).arg(i));
        grupo->addButton(b, i);
        l->addWidget(b);
    }
    // One button is checked from the start, so checkedId() does not answer -1 before the first
    // click. textos must hold at least one text, since button(0) would be null otherwise.
    grupo->button(0)->setChecked(true);
    destino->addWidget(g);
    return grupo;
}

// Replaces the content of the grid. Data goes to the helpers from row 1 on, hence one row more
// than there are lines: three lines ask for 4 rows and fill 1 to 3, and an empty list asks for 1
// and fills none.
void preencheGrade(QTableWidget* g, const QList<QStringList>& linhas)
{
    LimpaGrid(g);
    DefineLinhasGrid(g, int(linhas.size()) + 1);
    for (int i = 0; i < linhas.size(); ++i)
        for (int c = 0; c < linhas[i].size(); ++c)
            DefineCelulaGrid(g, c, i + 1, linhas[i][c]);
}

// One column of a printed table: title, data column, x and width (mm), mask.
struct ColunaRel {
    const char* titulo;
    // Has to match a field name given to the Dados of the report.
    const char* campo;
    double x, largura;
    QString mascara; // right-aligned when set
    bool quebra = false; // a long text wraps inside the column, the line growing to hold it
};
// Adds each column to both bands with the same x and width, so a title stands over its values. A
// column with a mask is right-aligned in both bands; one without keeps the default alignment, as
// codes and names do.
void colunasProducao(Banda& titulos, Banda& valores, std::initializer_list<ColunaRel> cs)
{
    for (const ColunaRel& c : cs) {
        Elemento& t = titulos.texto(c.x, 0, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = valores.campo(c.x, 0, c.largura, 5, QString::fromLatin1(c.campo));
        if (c.quebra)
            v.comQuebra();
        if (!c.mascara.isEmpty()) {
            t.aDireita();
            v.comMascara(c.mascara).aDireita();
        }
    }
}

} // namespace

// Builds the widgets both screens share, from top to bottom. The grid gets no columns here and
// opcoes stays empty: each derived constructor sets the columns, adds its options and then calls
// cria().
TFrmRelProducaoBase::TFrmRelProducaoBase(QWidget* parent, const char* nome, const QString& titulo, const QString& cabecalho,
                                         const QString& rotuloProduto)
    : TTelaMdi(parent)
{
    setObjectName(QString::fromLatin1(nome));
    setWindowTitle(titulo);
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(cabecalho, this, true)); // which report this screen prints
    auto* lp = new QHBoxLayout;
    cbxProduto = new QComboBox(this);
    cbxProduto->setObjectName(QStringLiteral("cbxProduto"));
    cbxProduto->setMinimumWidth(300);
    edtCdProduto = new QLineEdit(this);
    edtCdProduto->setObjectName(QStringLiteral("edtCdProduto"));
    edtCdProduto->setMaximumWidth(90);
    // Digits only, because filtroGrade() turns this text into the product code. The code box, not
    // the list, is what the filter reads.
    AplicaFiltro(edtCdProduto, Filtro::SoDigito);
    edtLancamento = new QLineEdit(this);
    edtLancamento->setObjectName(QStringLiteral("edtLancamento"));
    edtLancamento->setMaximumWidth(90);
    AplicaFiltro(edtLancamento, Filtro::SoDigito);
    lp->addWidget(RotuloTela(rotuloProduto, this));
    lp->addWidget(cbxProduto);
    lp->addWidget(edtCdProduto);
    lp->addWidget(RotuloTela(QStringLiteral("Lançamento"), this));
    lp->addWidget(edtLancamento);
    lp->addStretch();
    raiz->addLayout(lp);
    periodo = new QGroupBox(QStringLiteral("Período de fabricação"), this);
    periodo->setObjectName(QStringLiteral("gbPeriodo"));
    auto* lper = new QHBoxLayout(periodo);
    dtInicial = CampoDataTela(periodo, "dtInicial");
    dtFinal = CampoDataTela(periodo, "dtFinal");
    lper->addWidget(dtInicial);
    lper->addWidget(RotuloTela(QStringLiteral("a"), periodo));
    lper->addWidget(dtFinal);
    lper->addStretch();
    raiz->addWidget(periodo);
    opcoes = new QVBoxLayout;
    raiz->addLayout(opcoes);
    grade = GradeLista(this, "DbgDados", {});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    raiz->addWidget(grade, 1);
    BtnAtualiza = BotaoTela(this, "BtnAtualiza", QStringLiteral("&Atualiza"));
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("Imprimir"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    raiz->addLayout(LinhaBotoes({BtnAtualiza, BtnImprimir, BtnSair}));
    (new TListaCodigos(cbxProduto, TListaCodigos::Forma::NomeCodigo))->mostraCodigoEm(edtCdProduto);
    // A code typed over the product chosen undoes the list's choice: the list never names a product
    // beside the code of another, which is the one the print filters by.
    ligaCodigoALista(edtCdProduto, cbxProduto);
    connect(edtCdProduto, &QLineEdit::returnPressed, this, [this] { edtCdProdutoEnter(); });
    connect(BtnAtualiza, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnAtualizaClick(); }));
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Closing deletes the screen, so it has to be created with new, and a pointer to it must not
    // be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
}

// Fills the product list and starts the period as today to today. produtos() is pure virtual in
// this class, so the list cannot be filled from the base constructor, where the derived override
// is not yet in place.
void TFrmRelProducaoBase::FormCreate()
{
    TTelaMdi::FormCreate();
    TListaCodigos::de(cbxProduto)->preenche(produtos(), TListaCodigos::OfereceTodos::Escolhido);
    // The clock is read once, so both dates are equal even around midnight.
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    dtInicial->setDate(hoje);
    dtFinal->setDate(hoje);
}

void TFrmRelProducaoBase::cbxProdutoChange()
{
    const auto codigo = TListaCodigos::de(cbxProduto)->codigo();
    edtCdProduto->setText(codigo ? QString::number(*codigo) : QString());
}

// Runs when Enter is pressed in the code box. A code found in the list selects its product and
// ends quietly, and an empty box is quiet too. Other text, such as a number too big for int,
// brings the message. This method leaves the text as typed.
void TFrmRelProducaoBase::edtCdProdutoEnter()
{
    bool ok = false;
    const int codigo = edtCdProduto->text().trimmed().toInt(&ok);
    if (ok && TListaCodigos::de(cbxProduto)->escolhe(codigo))
        return;
    if (!edtCdProduto->text().trimmed().isEmpty())
        zv::mensagens().avisa(QStringLiteral("Produto não encontrado"));
}

// Reads the widgets as they are, with no check and no message. The product is -1 when the box
// holds no valid number: "12" gives 12, an empty text gives -1. The launch stays a text, empty
// when none was typed.
FiltroProducao TFrmRelProducaoBase::filtroGrade() const
{
    bool ok = false;
    const int codigo = edtCdProduto->text().trimmed().toInt(&ok);
    return {dtInicial->date(), dtFinal->date(), edtLancamento->text().trimmed(), ok ? codigo : -1};
}

// Checks the period first and the product second; a failure shows a message, puts the focus on the
// field to correct and answers no filter. A start equal to the end is accepted as a period of one
// day.
std::optional<FiltroProducao> TFrmRelProducaoBase::filtroImpressao()
{
    if (dtFinal->date() < dtInicial->date()) {
        zv::mensagens().avisa(QStringLiteral("Período incorreto, as datas estão numa ordenação inválida. Corrija e tente novamente."));
        dtInicial->setFocus();
        return std::nullopt;
    }
    bool ok = false;
    // Only the success of the conversion matters here. A typed number passes without being looked
    // up, and an empty box passes when the list stands at all products, which filtroGrade() then
    // turns into -1.
    edtCdProduto->text().trimmed().toInt(&ok);
    if (!ok && !TListaCodigos::de(cbxProduto)->todos()) {
        zv::mensagens().avisa(QStringLiteral("Produto selecionado inválido"));
        cbxProduto->setFocus();
        return std::nullopt;
    }
    return filtroGrade();
}

// The launch is added only when one was typed: for March 2026 and launch 15 the title ends in
// "01/03/2026 a 31/03/2026 - LANCTO: 15".
QString TFrmRelProducaoBase::tituloImpressao() const
{
    QString t = QStringLiteral("RELATÓRIO DE PRODUTOS FABRICADOS - %1 a %2")
                    .arg(dtInicial->date().toString(QStringLiteral("dd/MM/yyyy")), dtFinal->date().toString(QStringLiteral("dd/MM/yyyy")));
    if (!edtLancamento->text().trimmed().isEmpty())
        t += QStringLiteral(" - LANCTO: ") + edtLancamento->text().trimmed();
    return t;
}

TfrmMontagem::TfrmMontagem(QWidget* parent)
    : TFrmRelProducaoBase(parent, "frmMontagem", QStringLiteral("Relatório de fabricação de produtos com formulação definida no cadastro."),
                          QStringLiteral("Relatório de Produtos Fabricados"),
                          QStringLiteral("Produto fabricado:"))
{
    edtLancamento->setToolTip(QStringLiteral("Utilizado para selecionar somente um lançamento de fabricação."));
    BtnAtualiza->setToolTip(QStringLiteral("Atualiza lista de produtos fabricados."));
    ckbExibirComponentes = new QCheckBox(QStringLiteral("Imprimir componentes"), this);
    ckbExibirComponentes->setObjectName(QStringLiteral("ckbExibirComponentes"));
    ckbExibirComponentes->setToolTip(QStringLiteral("Imprimir o relatório com os itens que compoem os produtos fabricados"));
    ckbExibirComponentes->setChecked(true);
    opcoes->addWidget(ckbExibirComponentes);
    // The count comes before the labels, because QTableWidget ignores labels beyond its columns.
    // BtnAtualizaClick() lists its eleven texts in this same order.
    grade->setColumnCount(11);
    grade->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Data"), QStringLiteral("Código"), QStringLiteral("Descrição"),
                                      QStringLiteral("Quantd"), QStringLiteral("Cust Receita"), QStringLiteral("Cust Unitário"),
                                      QStringLiteral("Cust Produção"), QStringLiteral("Rendimento"), QStringLiteral("Preç Venda"),
                                      QStringLiteral("Grupo")});
    cria();
}

QList<std::pair<QString, int>> TfrmMontagem::produtos() const { return ListasFiltro::produtosComFormula(db()); }

void TfrmMontagem::BtnAtualizaClick()
{
    QList<QStringList> linhas;
    for (const Fabricacao& f : fabricacoes(db(), filtroGrade()))
        linhas.append({f.dsLancamento, f.data.toString(QStringLiteral("dd/MM/yyyy")), QString::number(f.cdProduto), f.nmProduto,
                       n2Producao(f.quantidade), n2Producao(f.custoReceita), n2Producao(f.custoUnitario), n2Producao(f.custoProducao), n2Producao(f.rendimento), n2Producao(f.precoVenda),
                       f.grupo});
    preencheGrade(grade, linhas);
}

// Prints the fabrications, with or without their components. The two query results are joined in
// memory into one row per component, each repeating the eight fields of its fabrication so that
// the group header can show them.
void TfrmMontagem::BtnImprimirClick()
{
    const std::optional<FiltroProducao> f = filtroImpressao();
    if (!f)
        return;
    const QList<Fabricacao> fabs = fabricacoes(db(), *f);
    if (fabs.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    const bool componentes = ckbExibirComponentes->isChecked();
    // The second query uses the same filter and runs only when the box is checked. With an empty
    // list the loop below writes one row per fabrication.
    const QList<ComponenteFabricacao> itens = componentes ? componentesFabricacao(db(), *f) : QList<ComponenteFabricacao>();
    Dados dados({QStringLiteral("dsLancamento"), QStringLiteral("Data"), QStringLiteral("Produto"), QStringLiteral("Quantidade"),
                 QStringLiteral("CustoReceita"), QStringLiteral("CustoUnitario"), QStringLiteral("CustoProducao"), QStringLiteral("Rendimento"),
                 QStringLiteral("cdItem"), QStringLiteral("nmItem"), QStringLiteral("Unid"), QStringLiteral("QtdItem"), QStringLiteral("Custo"),
                 QStringLiteral("Total"), QStringLiteral("Proporcao")});
    for (const Fabricacao& fa : fabs) {
        // Product 12, BOLO, in UN becomes "12 - BOLO - UN". Name and unit go in one arg() call, so
        // a %3 inside a name is not taken for a place to fill.
        const QVariantList cabeca = {fa.dsLancamento, fa.data, QStringLiteral("%1 - %2 - %3").arg(fa.cdProduto).arg(fa.nmProduto, fa.dsUnidade),
                                     fa.quantidade, fa.custoReceita, fa.custoUnitario, fa.custoProducao, fa.rendimento};
        bool algum = false;
        for (const ComponenteFabricacao& c : itens) {
            if (c.dsLancamento != fa.dsLancamento)
                continue;
            algum = true;
            // The share of the recipe cost follows from this total: 2 units at 3,00 make 6,00,
            // which against a recipe cost of 24,00 is 25 %. A recipe cost of 0 leaves the share
            // null instead of dividing by zero.
            const double total = c.quantidade * c.custo;
            QVariantList l = cabeca;
            l << c.cdProduto << c.nmProduto << c.dsUnidade << c.quantidade << c.custo << total
              << (fa.custoReceita != 0 ? QVariant(total / fa.custoReceita * 100) : QVariant());
            dados.acrescenta(l);
        }
        // A fabrication without components still needs a row, or its header would have no record
        // to be printed from. The seven nulls fill cdItem to Proporcao and keep the row at fifteen
        // values.
        if (!algum) {
            QVariantList l = cabeca;
            for (int i = 0; i < 7; ++i)
                l << QVariant();
            dados.acrescenta(l);
        }
    }
    TFrmMdRel rel(this);
    rel.QRLblTitulo->texto = tituloImpressao();
    rel.QRMdRel.defineDados(dados);
    // The rows of a launch have to follow one another for this group; the loops above write the
    // components of a fabrication in one run.
    Grupo& g = rel.QRMdRel.grupo(QStringLiteral("dsLancamento"));
    // With components the header also holds the cost summary, whose values end at 17 + 5 = 22 mm.
    // Without them its last line ends at 6 + 5 = 11, and 16 are enough.
    Banda& cab = g.cabecalho(componentes ? 30 : 16);
    cab.texto(0, 1, 30, 5, QStringLiteral("Fabricação: ")).negrito();
    cab.campo(30, 1, 25, 5, QStringLiteral("dsLancamento"));
    cab.texto(60, 1, 15, 5, QStringLiteral("Data: ")).negrito();
    cab.campo(75, 1, 25, 5, QStringLiteral("Data")).comMascara(QStringLiteral("dd/MM/yyyy"));
    cab.texto(0, 6, 25, 5, QStringLiteral("Poduto....: ")).negrito();
    cab.campo(25, 6, 150, 5, QStringLiteral("Produto"));
    const ColunaRel resumo[] = {{"Qtd Produzida", "Quantidade", 0, 30, zv::casas::mascaraQtd(false)},       {"Custo Fabricação", "CustoReceita", 32, 32, "#,##0.00"},
                                {"Custo Unitário", "CustoUnitario", 66, 30, "#,##0.00"}, {"Custo Produção", "CustoProducao", 98, 30, "#,##0.00"},
                                {"Rendimento", "Rendimento", 130, 30, "0.00 %"}};
    if (componentes) {
        for (const ColunaRel& c : resumo) {
            cab.texto(c.x, 12, c.largura, 5, QString::fromUtf8(c.titulo)).negrito().aDireita();
            cab.campo(c.x, 17, c.largura, 5, QString::fromLatin1(c.campo)).comMascara(c.mascara).aDireita();
        }
        Banda& titulos = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 6);
        Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
        titulos.texto(0, 0, 25, 5, QStringLiteral("COMPOSIÇÃO")).negrito();
        // The columns start at 26, past the 25 mm of the COMPOSIÇÃO title, leave 1 mm between them
        // and end at 170 + 20 = 190, the width of the closing texts. Widening one means moving
        // those after it.
        colunasProducao(titulos, det, {{"CÓDIGO", "cdItem", 26, 14, {}}, {"DESCRIÇÃO", "nmItem", 41, 44, {}, true}, {"UNID", "Unid", 86, 14, {}},
                               {"Quantidade", "QtdItem", 101, 20, zv::casas::mascaraQtd(false)}, {"Custo Unitário", "Custo", 122, 24, "#,##0.00"},
                               {"Custo Receita", "Total", 147, 22, "#,##0.00"}, {"Porporção", "Proporcao", 170, 20, "0.00 %"}});
    }
    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 18);
    fim.texto(0, 1, 190, 5, QStringLiteral("Rendimento (%) = ((Rendimento / Soma das quantidades das materias primas) -1) X 100"));
    fim.texto(0, 6, 190, 5, QStringLiteral("Custo Produção R$ = Custo Fabricação / Rendimento"));
    fim.texto(0, 11, 190, 5, QStringLiteral("Custo Fabricação R$ = Custo Unitario Produção X Quantidade Fabricada"));
    rel.Preview();
}

TfrmRelIndustrializacao::TfrmRelIndustrializacao(QWidget* parent)
    : TFrmRelProducaoBase(parent, "frmRelIndustrializacao", QStringLiteral("Relatório de produtos industrializados."),
                          QStringLiteral("Relatório de Produtos Industrializados"),
                          QStringLiteral("Produto | Código"))
{
    edtLancamento->setToolTip(QStringLiteral("Utilizado para selecionar somente um lançamento."));
    BtnAtualiza->setToolTip(QStringLiteral("Atualizar a lista de industrialização"));
    periodo->setTitle(QStringLiteral("Data Início de"));
    rgTipo = opcoesRadio(this, opcoes, "rgTipo", QStringLiteral("Opções"), {QStringLiteral("Todos"), QStringLiteral("Abertos"), QStringLiteral("Fechados")});
    rgOrdem = opcoesRadio(this, opcoes, "rgOrdem", QStringLiteral("Ordenação"),
                          {QStringLiteral("Número do Lançamento"), QStringLiteral("Data de Início"), QStringLiteral("Data de encerramento")});
    rgData = opcoesRadio(this, opcoes, "rgData", QStringLiteral("Filtrar por"), {QStringLiteral("Data de Início"), QStringLiteral("Data de encerramento")});
    // Only renames the period box; the grid keeps its lines until it is next updated. idClicked
    // comes from a click, not from setChecked(), so the initial choice does not run this.
    connect(rgData, &QButtonGroup::idClicked, this,
            [this](int i) { periodo->setTitle(i == 0 ? QStringLiteral("Data Incicio de") : QStringLiteral("Data Encerramento de")); });
    connect(rgTipo, &QButtonGroup::idClicked, this, zv::guardado(this, [this] { BtnAtualizaClick(); }));
    grade->setColumnCount(10);
    grade->setHorizontalHeaderLabels({QStringLiteral("Lançamento"), QStringLiteral("Início"), QStringLiteral("Fim"), QStringLiteral("Custo Produção"),
                                      QStringLiteral("Preço venda PA"), QStringLiteral("Rentabilidade %"), QStringLiteral("Rendimento %"),
                                      QStringLiteral("Resíduo %"), QStringLiteral("Rendimento"), QStringLiteral("Resíduo")});
    cria();
}

QList<std::pair<QString, int>> TfrmRelIndustrializacao::produtos() const { return ListasFiltro::produtosIndustrializaveis(db()); }

// Lists the orders of the filter, with the type, date and ordering choices passed as button ids.
// The ten texts of a line follow the column order set in the constructor.
void TfrmRelIndustrializacao::BtnAtualizaClick()
{
    QList<QStringList> linhas;
    // Whole percentages with at least two digits: 5 shows "05 %", -5 "-05 %".
    auto pct = [](double v) {
        QString t = zv::formataNumero(v, 0, false);
        if (t.isEmpty())
            return t;
        // The sign is set aside before the padding, because "-5" already has two characters and
        // would miss its zero. Without the sign "5" becomes "05", and the sign then goes back in
        // front.
        const bool negativo = t.startsWith(QLatin1Char('-'));
        if (negativo)
            t.remove(0, 1);
        if (t.size() < 2)
            t.prepend(QLatin1Char('0'));
        return (negativo ? QStringLiteral("-") : QString()) + t + QStringLiteral(" %");
    };
    // An invalid date gives an empty text, so an order without an end date shows a blank cell. A
    // null rentabilidade is left blank as well, instead of passing as 0.
    for (const OrdemListada& o : ordensProducao(db(), filtroGrade(), rgTipo->checkedId(), rgData->checkedId(), rgOrdem->checkedId()))
        linhas.append({QString::number(o.id), o.dtInicio.toString(QStringLiteral("dd/MM/yyyy")), o.dtFim.toString(QStringLiteral("dd/MM/yyyy")),
                       n2Producao(o.custo), n2Producao(o.precoVenda), o.rentabilidade.isNull() ? QString() : pct(o.rentabilidade.toDouble()),
                       pct(o.pRendimento), pct(o.pResiduo), n2Producao(o.nrRendimento), n2Producao(o.nrResiduo)});
    preencheGrade(grade, linhas);
}

// Prints the orders from one row per product line, each repeating the order's own fields for the
// group header. An empty result ends with a message before a report is created.
void TfrmRelIndustrializacao::BtnImprimirClick()
{
    const std::optional<FiltroProducao> f = filtroImpressao();
    if (!f)
        return;
    const QList<LinhaOrdemImpressa> linhas = relatorioOrdens(db(), *f, rgData->checkedId(), rgOrdem->checkedId());
    if (linhas.isEmpty()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
        return;
    }
    Dados dados({QStringLiteral("id"), QStringLiteral("dtInicio"), QStringLiteral("dtFim"), QStringLiteral("nrRendimento"),
                 QStringLiteral("pRendimento"), QStringLiteral("nrResiduo"), QStringLiteral("pResiduo"), QStringLiteral("custo"),
                 QStringLiteral("categoria"), QStringLiteral("cdProduto"), QStringLiteral("nmProduto"), QStringLiteral("dsUnidade"),
                 QStringLiteral("nrQtd"), QStringLiteral("nrCustoUnit"), QStringLiteral("total"), QStringLiteral("tipo")});
    // An invalid end date is stored as null. The total is worked out here, so 3 at 2,50 gives
    // 7,50, and the report only formats it.
    for (const LinhaOrdemImpressa& l : linhas)
        dados.acrescenta({l.ordem.id, l.ordem.dtInicio, l.ordem.dtFim.isValid() ? QVariant(l.ordem.dtFim) : QVariant(), l.ordem.nrRendimento,
                          l.ordem.pRendimento, l.ordem.nrResiduo, l.ordem.pResiduo, l.ordem.custo, l.categoria, l.cdProduto, l.nmProduto,
                          l.dsUnidade, l.nrQtd, l.nrCustoUnit, l.nrQtd * l.nrCustoUnit, l.tipo});
    TFrmMdRel rel(this);
    rel.QRLblTitulo->texto = tituloImpressao();
    rel.QRMdRel.defineDados(dados);
    // The order is the outer group and categoria, added further down, the inner one. The lines
    // therefore have to come from the query with each order together and, within it, each category
    // together.
    Grupo& g = rel.QRMdRel.grupo(QStringLiteral("id"));
    Banda& cab = g.cabecalho(24);
    // An empty mask marks a date here, and the loop below puts the date mask in its place. In
    // colunasProducao() an empty mask means plain text instead.
    const ColunaRel topo[] = {{"Lançamento", "id", 0, 22, "000000"},      {"DT Início", "dtInicio", 23, 22, {}},
                              {"Encerramento", "dtFim", 46, 24, {}}, {"Rendimento", "nrRendimento", 71, 20, zv::casas::mascaraQtd(false)},
                              {"Rendimento %", "pRendimento", 92, 24, "0.00 %"}, {"Resíduo", "nrResiduo", 117, 20, zv::casas::mascaraQtd(false)},
                              {"Resíduo %", "pResiduo", 138, 22, "0.00 %"}, {"Custo", "custo", 161, 25, "#,##0.00"}};
    for (const ColunaRel& c : topo) {
        cab.texto(c.x, 0, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& v = cab.campo(c.x, 5, c.largura, 5, QString::fromLatin1(c.campo));
        v.comMascara(c.mascara.isEmpty() ? QStringLiteral("dd/MM/yyyy") : c.mascara);
    }
    cab.texto(0, 11, 80, 5, QStringLiteral("Materias primas e embalagens")).negrito();
    const char* titulos[] = {"Código", "Descrição", "Unid.", "Quantd", "Valor", "Total", "Tipo"};
    // The same x positions as the fields of the detail band below; moving a column means changing
    // both.
    const double xs[] = {0, 18, 90, 105, 125, 145, 170};
    for (int i = 0; i < 7; ++i)
        cab.texto(xs[i], 17, 20, 5, QString::fromUtf8(titulos[i])).negrito();
    Grupo& cat = rel.QRMdRel.grupo(QStringLiteral("categoria"));
    Banda& pa = cat.cabecalho(6);
    // Printed for the finished products only: the inputs come first, under the order's own titles.
    pa.texto(0, 0, 80, 5, QString()).negrito().calculo = [](const Registro& r) {
        // A category other than "PA", an empty one included, gets an empty text.
        return QVariant(r.valor(QStringLiteral("categoria")).toString() == QLatin1String("PA") ? QStringLiteral("Produtos acabados") : QString());
    };
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 5);
    det.campo(0, 0, 17, 5, QStringLiteral("cdProduto"));
    det.campo(18, 0, 70, 5, QStringLiteral("nmProduto")).comQuebra(); // a long name wraps, the line growing to hold it
    det.campo(90, 0, 14, 5, QStringLiteral("dsUnidade"));
    det.campo(105, 0, 19, 5, QStringLiteral("nrQtd")).comMascara(zv::casas::mascaraQtd(false)).aDireita();
    det.campo(125, 0, 19, 5, QStringLiteral("nrCustoUnit")).comMascara(zv::casas::mascaraPreco(false)).aDireita();
    // Fixed at two decimals, while quantity and unit cost take their masks from zv::casas.
    det.campo(145, 0, 20, 5, QStringLiteral("total")).comMascara(QStringLiteral("#,##0.00")).aDireita();
    det.campo(170, 0, 15, 5, QStringLiteral("tipo"));
    rel.Preview();
}

#include "moc_RelProducao.cpp"
