/*
 * Lets the user pick supplier, group, subgroup, product and base month, then prints a landscape
 * report or writes a spreadsheet from one shared query. Leaving a box refills the lists that
 * depend on it, with the product list refilled last because it reads the other choices. Both
 * buttons go through consulta(), which turns the choices into codes and returns the query already
 * executed. Whether the store uses order suggestions changes the percentage sent to the query, the
 * visible fields and the columns of the printed sheet. The supplier records read in FormCreate
 * stay in memory for the payment and freight details.
 */
#include "stock/analises/telas/FrmMediaMensal.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/CampoNumero.h"
#include "frame/forms/FiltroRelatorio.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CasasDecimais.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"
#include "stock/analises/MediaMensal.h"
#include "stock/analises/telas/RelPaisagem.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

using namespace zv::rel;
using namespace zv::estoque;

namespace {

// Shared by printing and exporting, so that both give the same answer when the query returns no
// row.
const QString SemDados = QStringLiteral("Nenhum dado a ser exibido de acordo com os filtros.");

} // namespace

TFormMediaMensal::TFormMediaMensal(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormMediaMensal"));
    setWindowTitle(QStringLiteral("Relatório de auxílio a compras"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QGroupBox(QStringLiteral("Filtros"), this);
    filtros->setObjectName(QStringLiteral("gbFiltros"));
    auto* fl = new QFormLayout(filtros);
    cbxFornecedor = TListaCodigos::criaEscolha(filtros, "cbxFornecedor")->combo();
    lblFormaPagamento = new QLabel(QStringLiteral("Forma de pagamento: "), filtros);
    lblFormaPagamento->setObjectName(QStringLiteral("lblFormaPagamento"));
    cbxGrupo = TListaCodigos::criaEscolha(filtros, "cbxGrupo")->combo();
    cbxSubGrupo = TListaCodigos::criaEscolha(filtros, "cbxSubGrupo")->combo();
    cbxProduto = TListaCodigos::criaEscolha(filtros, "cbxProduto")->combo();
    fl->addRow(QStringLiteral("Fornecedor"), cbxFornecedor);
    fl->addRow(QString(), lblFormaPagamento);
    fl->addRow(QStringLiteral("Grupo"), cbxGrupo);
    fl->addRow(QStringLiteral("SubGrupo"), cbxSubGrupo);
    fl->addRow(QStringLiteral("Produto"), cbxProduto);
    dtBase = CampoDataTela(filtros, "dtBase");
    // Only the month and year are shown, but the field still holds a full date with its day, and
    // consulta() passes that whole date as dataBase.
    dtBase->setDisplayFormat(QStringLiteral("MM/yyyy"));
    fl->addRow(QStringLiteral("Data Base"), dtBase);
    ckbAtivos = new QCheckBox(QStringLiteral("Apenas produtos ativos"), filtros);
    ckbAtivos->setObjectName(QStringLiteral("ckbAtivos"));
    ckbAtivos->setChecked(true);
    fl->addRow(QString(), ckbAtivos);
    edtPercentual = new QLineEdit(QStringLiteral("0,00"), filtros);
    edtPercentual->setObjectName(QStringLiteral("edtPercentual"));
    edtPercentual->setMaximumWidth(80);
    // The percentage put on the average to suggest an order, five characters at most.
    ligaNumeroAColuna(edtPercentual, TipoNumero::Taxa, QStringLiteral("Produto"), QStringLiteral("nrMargem"), 2, 5);
    lblPercentual = new QLabel(QStringLiteral("% Sugestão Pedido"), filtros);
    fl->addRow(lblPercentual, edtPercentual);
    raiz->addWidget(filtros);
    lblStatus = new QLabel(QStringLiteral("Status gerando para excel"), this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    pbExportacao = new QProgressBar(this);
    pbExportacao->setObjectName(QStringLiteral("pbExportacao"));
    lblStatus->hide();
    pbExportacao->hide();
    raiz->addWidget(lblStatus);
    raiz->addWidget(pbExportacao);
    BtnImprimir = BotaoTela(this, "BtnImprimir", QStringLiteral("&Imprimir"));
    BtnExportar = BotaoTela(this, "BtnExportar", QStringLiteral("E&xportar"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    // Both buttons stay disabled until FormCreate has filled the lists, so nothing can be printed
    // from boxes that are still empty.
    BtnImprimir->setEnabled(false);
    BtnExportar->setEnabled(false);
    raiz->addLayout(LinhaBotoes({BtnImprimir, BtnExportar, BtnSair}));
    connect(TListaCodigos::de(cbxFornecedor), &TListaCodigos::saiu, this, zv::guardado(this, [this] { fornecedorSaiu(); }));
    // The subgroups are refilled before the products, because preencheProdutos reads the subgroup
    // box; the other way round it would filter by a subgroup of the previous group. With no group
    // chosen the code passed is -1.
    connect(TListaCodigos::de(cbxGrupo), &TListaCodigos::saiu, this, zv::guardado(this, [this] {
                TListaCodigos::de(cbxSubGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(TListaCodigos::de(cbxGrupo)->codigoOu(-1)));
                preencheProdutos();
            }));
    connect(TListaCodigos::de(cbxSubGrupo), &TListaCodigos::saiu, this, zv::guardado(this, [this] { preencheProdutos(); }));
    // The clicked signal comes from the user's action and not from setChecked, so the
    // setChecked(true) above does not start a product query.
    connect(ckbAtivos, &QCheckBox::clicked, this, zv::guardado(this, [this] { preencheProdutos(); }));
    // On leaving the field the typed text is read as a number and written back, so the user sees
    // the value that percentual() will hand to the query.
    connect(edtPercentual, &QLineEdit::editingFinished, this,
            zv::guardado(this, [this] { mostraNumero(edtPercentual, percentual()); }));
    // A name typed over a box's choice that names none of its entries is refused, the box keeping
    // the text and the focus: read as no code it would print or export every product.
    const auto recusa = [this] {
        return exigeEscolhas({{cbxFornecedor, "Escolha o fornecedor"},
                              {cbxGrupo, "Escolha o grupo"},
                              {cbxSubGrupo, "Escolha o subgrupo"},
                              {cbxProduto, "Escolha o produto"}});
    };
    // Left for the print or export button (a click or its Alt+letter), a text naming no entry is
    // kept: turned into "<<TODOS>>" on the way out, the step would print every product.
    for (QComboBox* lista : {cbxFornecedor, cbxGrupo, cbxSubGrupo, cbxProduto})
        TListaCodigos::de(lista)->retemSaidaPara({BtnImprimir, BtnExportar});
    new TImpressaoGuardada(BtnImprimir, [this] { BtnImprimirClick(); }, recusa);
    new TImpressaoGuardada(BtnExportar, [this] { BtnExportarClick(); }, recusa);
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    setAttribute(Qt::WA_DeleteOnClose);
    // Kept as the last step, after the widgets and their connections exist, since FormCreate works
    // on these lists, fields and buttons.
    cria();
}

// The company name is put in upper case before the lookup. The answer is not stored: FormCreate
// asks for it to show the percentage, consulta() to send it and BtnImprimirClick to choose the
// columns, so the three must keep using this one method to agree.
bool TFormMediaMensal::sugestaoDaLoja()
{
    return InstalacaoListada(QStringLiteral("COMPRAS"), QStringLiteral("SugestaoPedido"), EstadoLogin().nmEmpresa.toUpper());
}

void TFormMediaMensal::FormCreate()
{
    TTelaMdi::FormCreate();
    dtBase->setDate(zv::db::Relogio::agoraEstacao().date());
    const bool sugestao = sugestaoDaLoja();
    lblPercentual->setVisible(sugestao);
    edtPercentual->setVisible(sugestao);
    // Kept in a member because fornecedorSaiu and BtnImprimirClick look up the chosen supplier's
    // payment terms and freight type here; the box itself receives just the code and the name.
    m_fornecedores = TNEGLojaConsultas::getFornecedores(true, false);
    QList<TCodigoNome> nomes;
    for (const TDadosFornecedor& f : m_fornecedores)
        nomes.append({f.codigo, f.nome});
    TListaCodigos::de(cbxFornecedor)->preencheRegistros(nomes);
    TListaCodigos::de(cbxGrupo)->preencheRegistros(TNEGLojaConsultas::getGrupos());
    // The -1 stands for no group, the same value the group box gives when nothing is chosen. The
    // product list comes after this one because it reads the codes of the three boxes filled above
    // it.
    TListaCodigos::de(cbxSubGrupo)->preencheRegistros(TNEGLojaConsultas::getSubgrupos(-1));
    preencheProdutos();
    BtnImprimir->setEnabled(true);
    BtnExportar->setEnabled(true);
}

// Shows the payment terms of the supplier just chosen and refills the products for it. With no
// supplier chosen the code is -1, no record is looked up and the label reads "Não cadastrada", as
// it also does for a supplier whose terms are blank.
void TFormMediaMensal::fornecedorSaiu()
{
    const std::optional<TDadosFornecedor> f =
        TListaCodigos::de(cbxFornecedor)->codigoOu(-1) > 0 ? TNEGLojaConsultas::getFornecedor(m_fornecedores, QString::number(TListaCodigos::de(cbxFornecedor)->codigoOu(-1)))
                                    : std::nullopt;
    const QString forma = f ? f->dsFormaPagamento.trimmed() : QString();
    lblFormaPagamento->setText(QStringLiteral("Forma de pagamento: ")
                               + (forma.isEmpty() ? QStringLiteral("Não cadastrada") : forma));
    preencheProdutos();
}

// Reloads the product box from the group, subgroup, supplier and active-only choices. It runs
// after a change to one of them, so the list offers products that fit the current filters.
void TFormMediaMensal::preencheProdutos()
{
    const QList<TCodigoNome> produtos = TNEGLojaConsultas::getProdutos(TListaCodigos::de(cbxGrupo)->codigoOu(-1), TListaCodigos::de(cbxSubGrupo)->codigoOu(-1),
                                                                       TListaCodigos::de(cbxFornecedor)->codigoOu(-1), ckbAtivos->isChecked(), false);
    TListaCodigos::de(cbxProduto)->preencheRegistros(produtos);
    // When no product fits the filters the box is cleared as well, leaving no entry in it to pick.
    if (produtos.isEmpty())
        cbxProduto->clear();
}

// Builds and runs the query for both buttons. The caller owns the returned object and finds it
// already executed, with no row read yet.
std::unique_ptr<zv::db::Consulta> TFormMediaMensal::consulta()
{
    // The boxes are normalised before their codes are read, because the codes below go straight
    // into the query, where -1 means that nothing was chosen.
    for (QComboBox* l : {cbxFornecedor, cbxGrupo, cbxSubGrupo, cbxProduto})
        TListaCodigos::de(l)->normaliza();
    // A store without suggestions sends 0, whatever the hidden percentage field contains.
    ConsultaPreparada c = TNEGLojaConsultas::getQueryMediaDeVendaMensalUltimos3Meses(
        TListaCodigos::de(cbxFornecedor)->codigoOu(-1), TListaCodigos::de(cbxGrupo)->codigoOu(-1), TListaCodigos::de(cbxSubGrupo)->codigoOu(-1), ckbAtivos->isChecked(), TListaCodigos::de(cbxProduto)->codigoOu(-1),
        sugestaoDaLoja() ? percentual() : 0);
    c.param(QStringLiteral("dataBase"), dtBase->date());
    auto q = c.cria(db());
    q->executa();
    return q;
}

double TFormMediaMensal::percentual() const
{
    return numeroDoCampo(edtPercentual);
}

// Prints in three steps: it loads the rows into memory, gathers the filter texts for the heading,
// then lays out the bands and opens the preview. An empty result ends with a message before a
// report is created.
void TFormMediaMensal::BtnImprimirClick()
{
    auto q = consulta();
    Dados dados = Dados::deConsulta(*q);
    if (dados.vazio()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, SemDados, QStringLiteral("Informação"));
        return;
    }
    const bool sugestao = sugestaoDaLoja();
    FiltroMediaMensal f;
    // The payment terms and freight type belong to one supplier, so they are filled in when a
    // supplier is chosen and otherwise stay empty in the filter line.
    if (TListaCodigos::de(cbxFornecedor)->codigoOu(-1) > 0) {
        f.fornecedor = cbxFornecedor->currentText();
        f.formaPagamento = lblFormaPagamento->text();
        const auto forn = TNEGLojaConsultas::getFornecedor(m_fornecedores, QString::number(TListaCodigos::de(cbxFornecedor)->codigoOu(-1)));
        f.frete = forn ? forn->TipoFreteFornecedor : QString();
    }
    f.somenteAtivos = ckbAtivos->isChecked();
    f.grupo = TListaCodigos::de(cbxGrupo)->nome();
    f.subgrupo = TListaCodigos::de(cbxSubGrupo)->nome();
    f.produto = TListaCodigos::de(cbxProduto)->nome();

    TRelPaisagem rel(this, QStringLiteral("Relatório de auxílio a compras"));
    rel.QRMdRel.defineDados(dados);
    const double l = rel.larguraUtil;
    Banda& cab = rel.QRMdRel.banda(TipoBanda::CabecalhoColunas, 31);
    cab.texto(0, 0, 22, 5, QStringLiteral("Data Base:")).negrito();
    cab.texto(22, 0, 30, 5, dtBase->date().toString(QStringLiteral("MM/yyyy"))).chamado(QStringLiteral("QRLblDataBase"));
    cab.texto(0, 5, 16, 5, QStringLiteral("Filtros:")).negrito();
    cab.texto(16, 5, l - 16, 5, linhaFiltroMediaMensal(f)).chamado(QStringLiteral("QRLblFiltros"));
    cab.texto(48, 11, 38, 5, QStringLiteral("Quantidade (Vendas)")).negrito().centralizado();
    Banda& det = rel.QRMdRel.banda(TipoBanda::Detalhe, 6);
    // The left edge of the next column. It starts at 48, just past the name column that ends at 47
    // (13 + 34), and each call to coluna adds the width plus 1: the first month takes 48 to 60 and
    // the second begins at 61.
    double x = 48;
    // The columns from left to right, each after the previous one.
    const auto coluna = [&](const QString& titulo, double w, const QString& mascara) -> Elemento& {
        cab.texto(x, 17, w, 13, titulo).negrito().tamanhoFonte(6.5).aDireita().comQuebra(false);
        // Created with an empty function; the caller then gives the cell either a column name,
        // through campo, or a calculation, as the suggestion does.
        Elemento& e = det.calculado(x, 0, w, 5, {});
        e.aDireita();
        if (!mascara.isEmpty())
            e.comMascara(mascara);
        x += w + 1;
        return e;
    };
    const auto campo = [&](const QString& titulo, const QString& nome, double w, const QString& mascara) {
        Elemento& e = coluna(titulo, w, mascara);
        // The cell takes its value from the named column, so the function stays empty.
        e.calculo = {};
        e.coluna = nome;
        return &e;
    };
    // Quantities sold, stock and received at the configured quantity decimals.
    const QString n2 = zv::casas::mascaraQtd();
    cab.texto(0, 17, 12, 5, QStringLiteral("Cod")).negrito();
    det.campo(0, 0, 12, 5, QStringLiteral("CODIGO"));
    cab.texto(13, 17, 34, 5, QStringLiteral("Descrição")).negrito();
    det.campo(13, 0, 34, 5, QStringLiteral("DESCRICAO")).comQuebra(); // a long name wraps, the line growing to hold it
    // The list must hold at least three months, oldest first, since the headings are paired by
    // position with the columns for three, two and one months back.
    const QStringList meses = mesesMediaMensal(dtBase->date());
    campo(meses[0], QStringLiteral("TRES_MESES_ATRAS"), 12, n2);
    campo(meses[1], QStringLiteral("DOIS_MESES_ATRAS"), 12, n2);
    campo(meses[2], QStringLiteral("UM_MES_ATRAS"), 12, n2);
    campo(QStringLiteral("Média"), QStringLiteral("MEDIA_VENDAS"), 12, n2);
    campo(QStringLiteral("Mes\nAtual"), QStringLiteral("MES_ATUAL"), 12, n2);
    campo(QStringLiteral("Estoque\nAtual"), QStringLiteral("ESTOQUE_ATUAL"), 13, zv::casas::mascaraQtd(false));
    if (sugestao)
        campo(QStringLiteral("Margem\nTeórica"), QStringLiteral("MARGEM_TEORICA"), 11, QStringLiteral("0"));
    // One query column under two titles: MARGEM_REAL is headed "Margem Real" beside the
    // theoretical margin and "Markup" in stores without suggestions.
    campo(sugestao ? QStringLiteral("Margem\nReal") : QStringLiteral("Markup"), QStringLiteral("MARGEM_REAL"), 11, QStringLiteral("0.00"));
    campo(QStringLiteral("Preço de\nCompra"), QStringLiteral("PRECO_COMPRA"), 13, QStringLiteral("0.00"));
    // Replaces the right alignment set by coluna, so that the date is centred in its column.
    campo(QStringLiteral("Dt Ultima\nEntrada"), QStringLiteral("dtCompra"), 16, QStringLiteral("dd/MM/yyyy"))->alinhamento =
        Qt::AlignHCenter | Qt::AlignVCenter;
    campo(QStringLiteral("Qtd Ultima\nEntrada"), QStringLiteral("QTD_ULTIMA_COMPRA"), 13, n2);
    campo(QStringLiteral("Preço de\nVenda"), QStringLiteral("PRECO_VENDA"), 13, QStringLiteral("0.00"));
    if (sugestao) {
        Elemento& e = coluna(QStringLiteral("Sugestão\nPedido"), 13, {});
        e.calculo = [](const Registro& r) {
            return QVariant(sugestaoMediaMensal(r.valor(QStringLiteral("TRES_MESES_ATRAS")).toDouble(),
                                                r.valor(QStringLiteral("DOIS_MESES_ATRAS")).toDouble(),
                                                r.valor(QStringLiteral("UM_MES_ATRAS")).toDouble(),
                                                r.valor(QStringLiteral("MES_ATUAL")).toDouble(),
                                                r.valor(QStringLiteral("SUGESTAO")).toDouble()));
        };
        e.chamado(QStringLiteral("QRLblSugestao"));
    }
    // The boxes for handwriting stay on every store's sheet; their titles only where the suggestion is.
    const double xp = x;
    // By now x is 224 with suggestions and 198 without them, because the theoretical margin (11 +
    // 1) and the suggestion (13 + 1) take up 26. The first box keeps its width of 12, while the
    // second runs to the right edge and so gains those 26. A new column above narrows the second
    // box by its width plus 1.
    if (sugestao) {
        cab.texto(xp, 17, 12, 13, QStringLiteral("Pedido")).negrito().tamanhoFonte(6.5);
        cab.texto(xp + 13, 17, l - xp - 13, 13, QStringLiteral("Novo Preço de Compra")).negrito().tamanhoFonte(6.5).comQuebra(false);
    }
    // The boxes filled in by hand as tall as the line, a wrapped name too.
    det.retangulo(xp, 0, 12, 5).acompanhaBanda();
    det.retangulo(xp + 13, 0, l - xp - 13, 5).acompanhaBanda();
    // Grouped by code but headed by name, so two subgroups that share a name stay apart.
    rel.QRMdRel.grupo(QStringLiteral("cdSubGrupo")).cabecalho(6).campo(0, 0, 120, 5, QStringLiteral("nmSubGrupo")).negrito();
    Banda& fim = rel.QRMdRel.banda(TipoBanda::Resumo, 7);
    fim.texto(0, 1, 25, 5, QStringLiteral("Listados ->")).negrito();
    fim.total(26, 1, 20, 5, Agregado::Contagem, QStringLiteral("CODIGO"));
    rel.Preview();
}

// Exports the same rows that printing would use. The query is tested for a first row before the
// progress bar appears, so an empty result gives just the message and no file.
void TFormMediaMensal::BtnExportarClick()
{
    auto q = consulta();
    if (!q->proxima()) {
        zv::mensagens().mostra(zv::Mensagens::Tipo::Informacao, SemDados, QStringLiteral("Informação"));
        return;
    }
    // The test above has already consumed the first row. Running the query again returns to the
    // start; an export reading on from there would miss that row.
    q->executa();
    lblStatus->show();
    // A range of 0 to 0 makes Qt show a busy bar without a percentage, as the number of rows is
    // not known beforehand.
    pbExportacao->setRange(0, 0);
    pbExportacao->show();
    // Hides the label and the bar when the method ends, also when the export throws, so that the
    // screen is not left showing an export in progress.
    struct Esconde {
        QWidget* a;
        QWidget* b;
        ~Esconde()
        {
            a->hide();
            b->hide();
        }
    } esconde{lblStatus, pbExportacao};
    // The time in the name goes down to the millisecond, so a second export gets its own file and
    // does not write over a spreadsheet that may still be open.
    const QString arquivo = QDir(QDir::tempPath())
                                .filePath(QStringLiteral("Inventario_%1.xlsx")
                                              .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd_hhmmsszzz"))));
    exportaMediaMensal(*q, arquivo);
    // Reached once the export has returned; if it throws, no half-written file is opened.
    TNEGLoja::AbrirPlanilha(arquivo);
}

#include "moc_FrmMediaMensal.cpp"
