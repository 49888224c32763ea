/*
 * Prints or exports the cost of the goods sold in a period against their sales, with the
 * difference and its percentage. The form's fields become a filter; GeraRelatorio derives a title
 * and a query from it, copies the result into a table and hands that table to the workbook export
 * or to the print preview. The query, the layout and the group key all depend on the grouping
 * number, so they have to receive the same value. Footer percentages are worked out from the
 * table's rows, which must therefore be set before the preview.
 */
#include "fiscal/relatorios/CustoVenda.h"

#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/store/NEGLoja.h"
#include "frame/session/CasasDecimais.h"
#include "platform/report/Mascara.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryFile>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::fiscal;

namespace {

// Sums of cost and sales over the rows of the group of `r` (every row when `total`).
std::pair<double, double> somasDoGrupo(const Registro& r, int agrupamento, bool total)
{
    // The amounts as their lines print them (to the cent): the sums are those of the lines.
    const Dados* d = r.dados();
    // Each call walks the whole table comparing keys, so the result doesn't depend on which row of
    // the group `r` is. For the grand total the key stays null and isn't compared.
    const QVariant grupo = total ? QVariant() : grupoCustoVendas(agrupamento, r);
    zv::Currency custo, vendas;
    for (int i = 0; d && i < d->quantidade(); ++i)
        if (total || grupoCustoVendas(agrupamento, Registro(d, i)) == grupo) {
            // An amount without a printable value counts as zero. Two costs of 10.004 count as
            // 10.00 each and add up to 20.00, the sum a reader gets from the printed lines, not
            // 20.01.
            custo += zv::rel::valorImpresso(d->valor(i, QStringLiteral("custo"))).value_or(zv::Currency());
            vendas += zv::rel::valorImpresso(d->valor(i, QStringLiteral("Vendas"))).value_or(zv::Currency());
        }
    return {custo.paraDouble(), vendas.paraDouble()};
}

} // namespace

// Lays out the bands from one column table, so captions, fields and totals share positions and
// widths. No rows are read here: the functions given to the group and the percentage cells run
// later, so they capture the grouping by value.
TrelCustoVenda::TrelCustoVenda(int agrupamento, QWidget* parent)
    : TFrmMdRel(parent)
{
    const bool agrupado = agrupamento != 4;
    setObjectName(QStringLiteral("relCustoVenda"));
    setWindowTitle(QStringLiteral("Custo das Vendas"));
    QRMdRel.imprimeVazio = false;
    const double l = QRMdRel.larguraUtil();
    struct Col { double x, w; const char* titulo; const char* coluna; };
    // The loops below go by position in this table: 0 to 2 are text, 3 is the quantity, 4 to 6 are
    // amounts, 7 is the percentage. The second name must match a column of dadosCustoVendas. The
    // last width takes what remains of the line.
    const Col cols[] = {{0, 14, "Código", "cdProduto"},          {14, 22, "Referência", "Referencia"},
                        {36, 56, "Descrição", "Produto"},        {92, 18, "Qtd Vendida", "Qtd"},
                        {110, 22, "Custo Vendas", "custo"},     {132, 22, "Vendas", "Vendas"},
                        {154, 22, "Diferença R$", "diferenca"}, {176, l - 176, "Diferença %", "razao"}};
    // titulos is set in both branches; rodape stays null without grouping and the totals loop
    // skips it. Both are used after more bands are created, so they count on the report keeping
    // its bands at fixed addresses.
    Banda* titulos = nullptr;
    Banda* rodape = nullptr;
    if (agrupado) {
        Grupo& g = QRMdRel.grupo([agrupamento](const Registro& r) { return grupoCustoVendas(agrupamento, r); });
        titulos = &g.cabecalho(12);
        titulos->nome = QStringLiteral("QRGroup1");
        titulos->campo(0, 0.5, 16, 5, QStringLiteral("Codigo")).negrito().chamado(QStringLiteral("QRDBCodigo"));
        titulos->campo(16, 0.5, 120, 5, QStringLiteral("Agrupamento")).negrito().chamado(QStringLiteral("QRDBAgrupamento"));
        rodape = &g.rodape(6);
        rodape->nome = QStringLiteral("QRBandRodapeGrupo");
    } else {
        titulos = &QRMdRel.banda(TipoBanda::CabecalhoColunas, 12);
    }
    Banda& d = QRMdRel.banda(TipoBanda::Detalhe, 5);
    d.nome = QStringLiteral("QRBandDetalhe");
    for (int i = 0; i < 8; ++i) {
        const Col& c = cols[i];
        Elemento& t = titulos->texto(c.x, 6.5, c.w, 5, QString::fromUtf8(c.titulo)).negrito();
        Elemento& e = d.campo(c.x, 0, c.w, 5, QString::fromLatin1(c.coluna)).chamado(QStringLiteral("QRDB") + QString::fromLatin1(c.coluna));
        if (i >= 3) {
            t.aDireita();
            // The sold quantity shows at least two plain decimals and every one it has; the percentage
            // keeps two; the amounts group the thousands.
            e.comMascara(i == 3 ? zv::casas::mascaraQtd(false, 2) : i == 7 ? QStringLiteral("0.00") : QStringLiteral("#,##0.00")).aDireita();
        } else if (i > 0) {
            e.comQuebra(); // a long reference or description wraps whole, the line growing with it
        }
    }
    Banda& s = QRMdRel.banda(TipoBanda::Resumo, 7);
    s.nome = QStringLiteral("QRBandResumo");
    s.linha(0, 0.5, l, 0.5);
    s.texto(0, 1.5, 30, 5, QStringLiteral("TOTAL")).negrito();
    // Group footer and summary get the same cells; the suffix keeps their element names apart, as
    // in QRExprGrupocusto and QRExprTotalcusto.
    for (Banda* b : {rodape, &s}) {
        if (!b)
            continue;
        const bool total = b == &s;
        const QString sufixo = total ? QStringLiteral("Total") : QStringLiteral("Grupo");
        for (int i = 3; i <= 6; ++i)
            b->total(cols[i].x, 1, cols[i].w, 5, Agregado::Soma, QString::fromLatin1(cols[i].coluna))
                .comMascara(i == 3 ? zv::casas::mascaraQtd(false, 2) : QStringLiteral("#,##0.00")).aDireita().negrito()
                .chamado(QStringLiteral("QRExpr") + sufixo + QString::fromLatin1(cols[i].coluna));
        // Percentages can't be summed or averaged: lines of cost 10, sales 15 (50 %) and cost 90,
        // sales 99 (10 %) have sums of 100 and 114, so the footer shows 14.00 %.
        b->calculado(cols[7].x, 1, cols[7].w, 5, [total, agrupamento](const Registro& r) {
             const auto [custo, vendas] = somasDoGrupo(r, agrupamento, total);
             return QVariant(zv::rel::formata(percentualCustoVendas(custo, vendas), QStringLiteral("0.00")) + QStringLiteral(" %"));
         }).aDireita().negrito().chamado(QStringLiteral("QRExpr") + sufixo + QStringLiteral("razao"));
    }
}

TFrmCustoVenda::TFrmCustoVenda(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmCustoVenda"));
    setWindowTitle(QStringLiteral("Custo das Vendas"));
    auto* raiz = new QVBoxLayout(this);
    auto* periodo = new QHBoxLayout;
    DtInicial = CampoDataTela(this, "DtInicial");
    DtInicial->setToolTip(QStringLiteral("Data inicial"));
    DtFinal = CampoDataTela(this, "DtFinal");
    DtFinal->setToolTip(QStringLiteral("Data final"));
    periodo->addWidget(RotuloTela(QStringLiteral("Filtrar vendas de"), this));
    periodo->addWidget(DtInicial);
    periodo->addWidget(RotuloTela(QStringLiteral("a"), this));
    periodo->addWidget(DtFinal);
    periodo->addStretch();
    raiz->addLayout(periodo);
    auto* g = new QHBoxLayout;
    // The position of each option is the grouping number used by the title, the query and the
    // layout: 4 is no grouping, 6 the customer kind. Reordering the captions would pair them with
    // the wrong SQL.
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("RadioGroup1"), QStringLiteral("Agrupar por"),
                                   {QStringLiteral("F&abricante"), QStringLiteral("&Grupo"), QStringLiteral("&Cliente"),
                                    QStringLiteral("&Vendedor"), QStringLiteral("&Sem agrupamento"), QStringLiteral("&Fornecedor"),
                                    QStringLiteral("&Tipo de Cliente")},
                                   this, Qt::Horizontal, 2);
    RadioGroup1->setToolTip(QStringLiteral("Define como o relatório será agrupado"));
    RadioGroup1->setItemIndex(0);
    // The position picks the cost expression in consultaCustoVendas: 0 purchase price plus IPI, 1
    // acquisition cost, 2 final cost.
    RgCusto = new TGrupoOpcoes(QStringLiteral("RgCusto"), QStringLiteral("Calcular custo por"),
                               {QStringLiteral("Preço de Compra + IPI"), QStringLiteral("Custo de Aquisição"),
                                QStringLiteral("Custo Final")},
                               this, Qt::Vertical);
    RgCusto->setItemIndex(0);
    g->addWidget(RadioGroup1);
    g->addWidget(RgCusto);
    raiz->addLayout(g);
    chkNotasFiscais = new QCheckBox(QStringLiteral("Listar somente os documentos fiscais emitidos"), this);
    chkNotasFiscais->setObjectName(QStringLiteral("chkNotasFiscais"));
    chkNotasFiscais->setToolTip(QStringLiteral("Listar somente as notas fiscais e cupons fiscais emitidos"));
    CkBxSomenteNFeSemFinac = new QCheckBox(QStringLiteral("Incluir Notas Fiscais sem financeiro"), this);
    CkBxSomenteNFeSemFinac->setObjectName(QStringLiteral("CkBxSomenteNFeSemFinac"));
    CkBxSomenteNFeSemFinac->setToolTip(QStringLiteral("Incluir Notas Fiscais emitidas sem financeiro."));
    chkExcel = new QCheckBox(QStringLiteral("Gerar arquivo no formato excel"), this);
    chkExcel->setObjectName(QStringLiteral("chkExcel"));
    chkExcel->setToolTip(QStringLiteral("Gerar o relatório em arquivo formato excel."));
    for (QCheckBox* c : {chkNotasFiscais, CkBxSomenteNFeSemFinac, chkExcel})
        raiz->addWidget(c);
    auto* texto = new QLabel(QStringLiteral(
        "Descrição dos campos do relatório:  O campo CUSTO = (Preço de Compra + IPI), o campo QUANTD = Quantidade Vendida, "
        "o campo VENDA = (Campo QUANTD x Valor do produto na venda), o campo DIFERENÇA é a diferença entre os campos "
        "(VENDA - CUSTO) e por ultimo o campo RAZAO é a porcentagem entre os campos CUSTO E VENDA."), this);
    texto->setWordWrap(true);
    raiz->addWidget(texto);

    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnImprimir->setToolTip(QStringLiteral("Impressão de relatório"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    BtnSair->setToolTip(QStringLiteral("Fecha este formulário"));
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnSair}));
    connect(BtnImprimir, &QPushButton::clicked, this, [this] { GeraRelatorio(RadioGroup1->ItemIndex()); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    // Qt deletes the form once it is closed, so it has to be created with new, and no pointer to
    // it may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    cria();
}

void TFrmCustoVenda::FormCreate()
{
    TTelaMdi::FormCreate();
    DtInicial->setDate(QDate::currentDate());
    DtFinal->setDate(QDate::currentDate());
}

FiltroCustoVendas TFrmCustoVenda::filtro() const
{
    FiltroCustoVendas f;
    f.agrupamento = RadioGroup1->ItemIndex();
    f.custo = RgCusto->ItemIndex();
    f.somenteFiscais = chkNotasFiscais->isChecked();
    f.semFinanceiro = CkBxSomenteNFeSemFinac->isChecked();
    f.inicio = DtInicial->date();
    f.fim = DtFinal->date();
    return f;
}

// The XXXXXX part becomes a unique name only when the file is opened, so fileName() is read after
// open(). With auto-remove off the file outlives this object and keeps the name taken until the
// export writes to it.
QString TFrmCustoVenda::arquivoPlanilha() const
{
    QTemporaryFile f(QDir::temp().filePath(QStringLiteral("CustoVendas_XXXXXX.xlsx")));
    f.setAutoRemove(false);
    f.open();
    return f.fileName();
}

void TFrmCustoVenda::GeraRelatorio(int agrupamento)
{
    FiltroCustoVendas f = filtro();
    // The argument wins over the option selected on the form, so that title, query and the layout
    // built next agree on the grouping.
    f.agrupamento = agrupamento;
    TrelCustoVenda rel(agrupamento, this);
    rel.QRLblTitulo->texto = tituloCustoVendas(f);
    consultaCustoVendas(f).preparaEm(rel.ADOQryRelDados);
    rel.ADOQryRelDados.executa();
    // After a successful executa() the query is active, so dadosCustoVendas reads its rows without
    // running it again.
    const Dados dados = dadosCustoVendas(rel.ADOQryRelDados);
    rel.ADOQryRelDados.query().finish(); // the report prints the rows with their calculated fields
    rel.defineDados(dados);
    // The export comes before the test for an empty result, so a period without sales still gives
    // a workbook, holding just the header row.
    if (chkExcel->isChecked()) {
        const QString arquivo = arquivoPlanilha();
        exportaCustoVendas(dados, f.inicio.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral(" a ")
                                      + f.fim.toString(QStringLiteral("dd/MM/yyyy")), arquivo);
        TNEGLoja::AbrirPlanilha(arquivo);
        return;
    }
    if (dados.vazio()) {
        zv::mensagens().informa(QStringLiteral("Não existem dados para esse período."));
        return;
    }
    rel.Preview();
}

#include "moc_CustoVenda.cpp"
