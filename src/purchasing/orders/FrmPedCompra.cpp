#include "purchasing/orders/FrmPedCompra.h"

#include "domain/loja/DAOLojaConsultas.h"
#include "domain/compras/DAOPedidoCompra.h"
#include "domain/prevenda/LivrosEscolares.h"
#include "frame/data/Conexoes.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/TitulosGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/CodigoOperador.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/core/Currency.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/CursorEspera.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"
#include "products/consulta/ConsultaEstoque.h"
#include "purchasing/orders/ConsultaPedCompra.h"
#include "purchasing/orders/ConsultasPedido.h"
#include "purchasing/orders/RelDistLivros.h"
#include "purchasing/orders/RelPedidoCompra.h"
#include "purchasing/orders/SugestaoCompra.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QSqlRecord>
#include <QPushButton>
#include <QAction>
#include <QApplication>
#include <QShortcut>
#include <QTimer>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using zv::mensagens;

enum ColunaItem { cItem, cCodigo, cReferencia, cDescricao, cQtdPed, cQtdCheg, cTotal, cIpi, cIcms, cFrete, cPreco, cSaldo, cRefForn, cQtdBanco, cChegBanco };
enum ColunaPesquisa {
    pCod, pRef, pDescricao, pMin, pMax, pEstoque, pAChegar, pInterv1, pMedia = 11, pSugestao, pUnd, pEmba, pDtCompra, pUltCompra,
    pMarkup, pMaTeor, pPerdidas, pOficina, pSolicitar
};

QLineEdit* campo(QWidget* pai, const char* nome, int maximo = 0)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

// A number typed in a field: comma or point as decimal separator; text that is not a number reads 0.
double texto(const QString& t) { return zv::leNumeroTexto(t.trimmed()).value_or(0); }
double numero(const QLineEdit* e) { return texto(e->text()); }

// The text of a cell (row 0 is the first data row); empty when the cell has none.
QString celula(const QTableWidget* g, int linha, int coluna)
{
    const QTableWidgetItem* i = g->item(linha, coluna);
    return i ? i->text() : QString();
}

QString dec(double v, int casas) { return zv::formataNumero(v, casas, false); }

int codigoDoItem(const QString& texto)
{
    const qsizetype p = texto.lastIndexOf(QLatin1Char('|'));
    return p < 0 ? 0 : texto.mid(p + 1).trimmed().toInt();
}

} // namespace

TFrmPedCompra::TFrmPedCompra(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmPedCompra"));
    setWindowTitle(QStringLiteral("Pedido de Compra"));
    montaTela();
}

QSize TFrmPedCompra::sizeHint() const { return {1000, 660}; }

void TFrmPedCompra::montaTela()
{
    auto* raiz = new QVBoxLayout(this);
    // Header: mode, number, operator and dates.
    auto* topo = new QHBoxLayout;
    RgTipo = new TGrupoOpcoes(QStringLiteral("RgTipo"), QStringLiteral("Opções"),
                              {QStringLiteral("Incluir &novo"), QStringLiteral("&Alterar / Consultar")}, this);
    RgTipo->setItemIndex(0);
    topo->addWidget(RgTipo);
    auto* f = new QFormLayout;
    EdtLancto = campo(this, "EdtLancto", 9);
    EdtLancto->setMinimumWidth(90);
    EdtOperador = campo(this, "EdtOperador");
    EdtOperador->setReadOnly(true);
    DtLancto = CampoDataTela(this, "DtLancto");
    DtChegada = CampoDataTela(this, "DtChegada");
    f->addRow(QStringLiteral("Lançamento"), EdtLancto);
    f->addRow(QStringLiteral("Operador"), EdtOperador);
    auto* datas = new QFormLayout;
    datas->addRow(QStringLiteral("Emissão"), DtLancto);
    datas->addRow(QStringLiteral("Previsão de Entrega"), DtChegada);
    topo->addLayout(f);
    topo->addLayout(datas);
    auto* impressao = new QVBoxLayout;
    CkbDtSaida = new QCheckBox(QStringLiteral("Imprimir data de impressão"), this);
    CkbDtSaida->setObjectName(QStringLiteral("CkbDtSaida"));
    CkbDtSaida->setChecked(true);
    CkbPrevisao = new QCheckBox(QStringLiteral("Imprimir Previsão de Entrega"), this);
    CkbPrevisao->setObjectName(QStringLiteral("CkbPrevisao"));
    CkbPrevisao->setChecked(true);
    impressao->addWidget(CkbDtSaida);
    impressao->addWidget(CkbPrevisao);
    topo->addLayout(impressao);
    rgReferencia = new TGrupoOpcoes(QStringLiteral("rgReferencia"), QStringLiteral("Imprimir"),
                                    {QStringLiteral("Ref. Interna"), QStringLiteral("Ref. Fábrica")}, this);
    rgReferencia->setItemIndex(1);
    topo->addWidget(rgReferencia);
    raiz->addLayout(topo);

    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));
    raiz->addWidget(PageControl, 1);

    // Page "Fornecedor".
    auto* pgF = new QWidget(PageControl);
    pgF->setObjectName(QStringLiteral("TsFornecedor"));
    auto* gf = new QGridLayout(pgF);
    CbxNome = new QComboBox(pgF);
    CbxNome->setObjectName(QStringLiteral("CbxNome"));
    CbxNome->setEditable(true);
    CbxNome->setInsertPolicy(QComboBox::NoInsert);
    CbxCdNome = campo(pgF, "CbxCdNome");
    CbxCdNome->setVisible(false);
    EdtRazao = campo(pgF, "EdtRazao");
    EdtEndereco = campo(pgF, "EdtEndereco");
    EdtBairro = campo(pgF, "EdtBairro");
    EdtCidade = campo(pgF, "EdtCidade");
    EdtCep = campo(pgF, "EdtCep");
    EdtUf = campo(pgF, "EdtUf");
    EdtTelefone = campo(pgF, "EdtTelefone");
    EdtInscricao = campo(pgF, "EdtInscricao");
    EdtCnpj = campo(pgF, "EdtCnpj");
    LblCadastrado = new QLabel(QStringLiteral("Cadastrado como:"), pgF);
    LblCadastrado->setObjectName(QStringLiteral("LblCadastrado"));
    EdtFormaPGTO = campo(pgF, "EdtFormaPGTO", zv::pedidocompra::LarguraFormaPgto);
    EdtDesc = campo(pgF, "EdtDesc", 6);
    EdtDesc->setText(QStringLiteral("0,00"));
    RgFrete = new TGrupoOpcoes(QStringLiteral("RgFrete"), QStringLiteral("Tipo de Frete"), {QStringLiteral("Fo&b"), QStringLiteral("C&if")}, pgF);
    RgFrete->setItemIndex(0);
    CbxTransp = new QComboBox(pgF);
    CbxTransp->setObjectName(QStringLiteral("CbxTransp"));
    CbxTransp->setEditable(true);
    CbxTransp->setInsertPolicy(QComboBox::NoInsert);
    EdtCdTransp = campo(pgF, "EdtCdTransp");
    EdtCdTransp->setVisible(false);
    EdtTranspUf = campo(pgF, "EdtTranspUf");
    EdtTranspEndereco = campo(pgF, "EdtTranspEndereco");
    EdtTranspCidade = campo(pgF, "EdtTranspCidade");
    EdtTranspCnpj = campo(pgF, "EdtTranspCnpj");
    EdtTranspInscricao = campo(pgF, "EdtTranspInscricao");
    EdtTranspTelefone = campo(pgF, "EdtTranspTelefone");
    for (QLineEdit* e : {EdtTranspUf, EdtTranspEndereco, EdtTranspCidade, EdtTranspCnpj, EdtTranspInscricao, EdtTranspTelefone})
        e->setReadOnly(true);
    MemoObs = new QPlainTextEdit(pgF);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoEndereco = new QPlainTextEdit(pgF);
    MemoEndereco->setObjectName(QStringLiteral("MemoEndereco"));
    MemoObs2 = new QPlainTextEdit(pgF);
    MemoObs2->setObjectName(QStringLiteral("MemoObs2"));
    MemoObs2->setReadOnly(true);
    MemodsPreVendasSol = new QPlainTextEdit(pgF);
    MemodsPreVendasSol->setObjectName(QStringLiteral("MemodsPreVendasSol"));
    MemodsPreVendasSol->setReadOnly(true);
    int l = 0;
    gf->addWidget(new QLabel(QStringLiteral("Fornecedor"), pgF), l, 0);
    gf->addWidget(CbxNome, l++, 1, 1, 3);
    const auto rotulo = [pgF](const QString& t) { return new QLabel(t, pgF); };
    gf->addWidget(rotulo(QStringLiteral("Razão Social")), l, 0);
    gf->addWidget(EdtRazao, l++, 1, 1, 3);
    gf->addWidget(LblCadastrado, l++, 1, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("Endereço")), l, 0);
    gf->addWidget(EdtEndereco, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Bairro")), l, 2);
    gf->addWidget(EdtBairro, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("Cidade")), l, 0);
    gf->addWidget(EdtCidade, l, 1);
    gf->addWidget(rotulo(QStringLiteral("UF")), l, 2);
    gf->addWidget(EdtUf, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CEP")), l, 0);
    gf->addWidget(EdtCep, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Telefone")), l, 2);
    gf->addWidget(EdtTelefone, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CNPJ/CPF")), l, 0);
    gf->addWidget(EdtCnpj, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Insc. Estadual")), l, 2);
    gf->addWidget(EdtInscricao, l++, 3);
    gf->addWidget(new QLabel(QStringLiteral("Forma de Pagamento"), pgF), l, 0);
    gf->addWidget(EdtFormaPGTO, l, 1);
    gf->addWidget(new QLabel(QStringLiteral("Desconto %"), pgF), l, 2);
    gf->addWidget(EdtDesc, l++, 3);
    gf->addWidget(RgFrete, l++, 1);
    gf->addWidget(new QLabel(QStringLiteral("Transportadora"), pgF), l, 0);
    gf->addWidget(CbxTransp, l++, 1, 1, 3);
    gf->addWidget(rotulo(QStringLiteral("Endereço")), l, 0);
    gf->addWidget(EdtTranspEndereco, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Cidade")), l, 2);
    gf->addWidget(EdtTranspCidade, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("UF")), l, 0);
    gf->addWidget(EdtTranspUf, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Telefone")), l, 2);
    gf->addWidget(EdtTranspTelefone, l++, 3);
    gf->addWidget(rotulo(QStringLiteral("CNPJ/CPF")), l, 0);
    gf->addWidget(EdtTranspCnpj, l, 1);
    gf->addWidget(rotulo(QStringLiteral("Insc. Estadual")), l, 2);
    gf->addWidget(EdtTranspInscricao, l++, 3);
    gf->addWidget(new QLabel(QStringLiteral("Observações (no máximo cinco linhas)"), pgF), l, 0);
    gf->addWidget(MemoObs, l, 1, 1, 3);
    SbObservacao = BotaoTela(pgF, "SbObservacao", QStringLiteral("..."));
    SbObservacao->setToolTip(QStringLiteral("Observação do fornecedor"));
    gf->addWidget(SbObservacao, l++, 4);
    gf->addWidget(new QLabel(QStringLiteral("Endereço de Entrega"), pgF), l, 0);
    gf->addWidget(MemoEndereco, l++, 1, 1, 3);
    auto* lblObs2 = new QLabel(QStringLiteral("Pré Vendas Atendidas após o recebimento"), pgF);
    auto* lblSol = new QLabel(QStringLiteral("Pré Vendas Atendidas após a solicitação"), pgF);
    gf->addWidget(lblObs2, l, 0);
    gf->addWidget(MemoObs2, l++, 1, 1, 3);
    gf->addWidget(lblSol, l, 0);
    gf->addWidget(MemodsPreVendasSol, l++, 1, 1, 3);
    lblObs2->setObjectName(QStringLiteral("LblObs2"));
    lblSol->setObjectName(QStringLiteral("LblPreVendasSol"));
    PageControl->addTab(pgF, QStringLiteral("Fornecedor"));

    // Page "&Produtos".
    auto* pgP = new QWidget(PageControl);
    pgP->setObjectName(QStringLiteral("TsProdutos"));
    auto* vp = new QVBoxLayout(pgP);
    auto* entrada = new QGridLayout;
    EdtCodigo = campo(pgP, "EdtCodigo", 20);
    CbxDescricao = new QComboBox(pgP);
    CbxDescricao->setObjectName(QStringLiteral("CbxDescricao"));
    CbxDescricao->setEditable(true);
    CbxDescricao->setInsertPolicy(QComboBox::NoInsert);
    EdtQtd = campo(pgP, "EdtQtd", 12);
    EdtPreco = campo(pgP, "EdtPreco", 14);
    EdtIpi = campo(pgP, "EdtIpi", 6);
    EdtIcms = campo(pgP, "EdtIcms", 6);
    EdtDesconto = campo(pgP, "EdtDesconto", 5);
    EdtRefer = campo(pgP, "EdtRefer", zv::pedidocompra::LarguraReferForn);
    LblProduto = new QLabel(pgP);
    LblProduto->setObjectName(QStringLiteral("LblProduto"));
    const QList<QPair<QString, QWidget*>> linha = {{QStringLiteral("Código"), EdtCodigo},  {QStringLiteral("Descrição"), CbxDescricao},
                                                   {QStringLiteral("Quantidade"), EdtQtd}, {QStringLiteral("Preço"), EdtPreco},
                                                   {QStringLiteral("IPI %"), EdtIpi},      {QStringLiteral("ICMS %"), EdtIcms},
                                                   {QStringLiteral("Frete %"), EdtDesconto}, {QStringLiteral("Ref. Fornecedor"), EdtRefer}};
    for (int c = 0; c < linha.size(); ++c) {
        entrada->addWidget(new QLabel(linha[c].first, pgP), 0, c);
        entrada->addWidget(linha[c].second, 1, c);
    }
    CbxDescricao->setMinimumWidth(260);
    vp->addLayout(entrada);
    vp->addWidget(LblProduto);
    SgDados = new QTableWidget(1, 15, pgP);
    SgDados->setObjectName(QStringLiteral("SgDados"));
    SgDados->setHorizontalHeaderLabels({QStringLiteral("Item"), QStringLiteral("Código"), QStringLiteral("Referência"), QStringLiteral("Descrição"),
                                        QStringLiteral("Qtd_Ped"), QStringLiteral("Qtd_Cheg"), QStringLiteral("Total"), QStringLiteral("Ipi"),
                                        QStringLiteral("Icms"), QStringLiteral("Frete"), QStringLiteral("P.Compra"), QStringLiteral("Saldo"),
                                        QStringLiteral("Ref. Fornecedor"), QStringLiteral("Qtd_Ped_Banco"), QStringLiteral("Qtd_Cheg_Banco")});
    SgDados->setRowCount(0);
    // Only the ordered and arrived quantities are typed in the grid; a double click deletes a row.
    SgDados->setEditTriggers(QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    vp->addWidget(SgDados, 2);
    auto* rod = new QHBoxLayout;
    LblRecebidos = new QLabel(QStringLiteral("Recebidos: 0"), pgP);
    LblRecebidos->setObjectName(QStringLiteral("LblRecebidos"));
    EdtTotal = campo(pgP, "EdtTotal");
    EdtTotal->setReadOnly(true);
    EdtItem = campo(pgP, "EdtItem", 4);
    EdtQtdChegada = campo(pgP, "EdtQtdChegada", 12);
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
    EdtItem->setEnabled(false);
    EdtQtdChegada->setEnabled(false);
    rod->addWidget(LblRecebidos);
    LblContadores = new QLabel(pgP);
    LblContadores->setObjectName(QStringLiteral("LblContadores"));
    rod->addWidget(LblContadores);
    rod->addStretch();
    rod->addWidget(new QLabel(QStringLiteral("Baixa parcial: Item"), pgP));
    rod->addWidget(EdtItem);
    rod->addWidget(new QLabel(QStringLiteral("Quantidade"), pgP));
    rod->addWidget(EdtQtdChegada);
    rod->addWidget(new QLabel(QStringLiteral("Total"), pgP));
    rod->addWidget(EdtTotal);
    vp->addLayout(rod);
    // The search list of candidate products.
    auto* pesq = new QHBoxLayout;
    RGCombo = new TGrupoOpcoes(QStringLiteral("RGCombo"), QStringLiteral("Pesquisar por"),
                               {QStringLiteral("&Grupo"), QStringLiteral("&Fabricante"), QStringLiteral("Fornecedor"), QStringLiteral("Descrição"),
                                QStringLiteral("Lista")},
                               pgP);
    RGCombo->setItemIndex(0);
    RGgiro = new TGrupoOpcoes(QStringLiteral("RGgiro"), QStringLiteral("Giro"), {QStringLiteral("&Semanal"), QStringLiteral("&Mensal")}, pgP);
    RGgiro->setItemIndex(1);
    CbxGrupo = new QComboBox(pgP);
    CbxGrupo->setObjectName(QStringLiteral("CbxGrupo"));
    CbxGrupo->setEditable(true);
    CbxGrupo->setInsertPolicy(QComboBox::NoInsert);
    CbxGrupo->setMinimumWidth(200);
    BtnAvista = BotaoTela(pgP, "BtnAvista", QStringLiteral("&Montar Lista"));
    CheckBox1 = new QCheckBox(QStringLiteral("Filtrar: Estoque <= Est. Mínimo"), pgP);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    CheckBox2 = new QCheckBox(QStringLiteral("Filtrar: Vendas perdidas"), pgP);
    CheckBox2->setObjectName(QStringLiteral("CheckBox2"));
    CheckGiro = new QCheckBox(QStringLiteral("Calcular as vendas para todos produtos"), pgP);
    CheckGiro->setObjectName(QStringLiteral("CheckGiro"));
    btnSolicitarTudo = BotaoTela(pgP, "btnSolicitarTudo", QStringLiteral("Solic. todos"));
    LblListados = new QLabel(pgP);
    LblListados->setObjectName(QStringLiteral("LblListados"));
    ProgressBar1 = new QProgressBar(pgP);
    ProgressBar1->setObjectName(QStringLiteral("ProgressBar1"));
    ProgressBar1->setRange(0, 1);
    ProgressBar1->setValue(0);
    pesq->addWidget(RGCombo);
    pesq->addWidget(RGgiro);
    auto* pesq2 = new QVBoxLayout;
    pesq2->addWidget(CbxGrupo);
    auto* pesq3 = new QHBoxLayout;
    pesq3->addWidget(BtnAvista);
    pesq3->addWidget(btnSolicitarTudo);
    pesq3->addWidget(LblListados);
    pesq2->addLayout(pesq3);
    pesq2->addWidget(ProgressBar1);
    pesq->addLayout(pesq2);
    auto* filtros = new QVBoxLayout;
    filtros->addWidget(CheckBox1);
    filtros->addWidget(CheckBox2);
    filtros->addWidget(CheckGiro);
    pesq->addLayout(filtros);
    vp->addLayout(pesq);
    SGPesquisa = new QTableWidget(0, 22, pgP);
    SGPesquisa->setObjectName(QStringLiteral("SGPesquisa"));
    SGPesquisa->setHorizontalHeaderLabels(
        {QStringLiteral("Cód"), QStringLiteral("Referência"), QStringLiteral("Descrição"), QStringLiteral("Est_Mín"), QStringLiteral("Est_Máx"),
         QStringLiteral("Estoque"), QStringLiteral("A Chegar"), QStringLiteral("1°Interv"), QStringLiteral("2°Interv"), QStringLiteral("3°Interv"),
         QStringLiteral("4°Interv"), QStringLiteral("MD.P"), QStringLiteral("SG.COM "), QStringLiteral("UND"), QStringLiteral("Emba"),
         QStringLiteral("Dt Ult Comp"), QStringLiteral("Ult Comp"), QStringLiteral("Markup"), QStringLiteral("Ma Teór"), QStringLiteral("Vend Perd"),
         QStringLiteral("Qtd Oficina"), QStringLiteral("Qtd Solict.")});
    SGPesquisa->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGPesquisa->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larguras[] = {45, 80, 200, 45, 45, 55, 50, 50, 50, 50, 50, 0, 0, 30, 0, 60, 50, 45, 0, 60, 60, 60};
    for (int c = 0; c < 22; ++c) {
        SGPesquisa->setColumnWidth(c, larguras[c]);
        SGPesquisa->setColumnHidden(c, larguras[c] == 0);
    }
    CabemTitulosGrid(SGPesquisa);
    vp->addWidget(SGPesquisa, 2);
    PageControl->addTab(pgP, QStringLiteral("&Produtos"));

    // Buttons.
    auto* botoes = new QHBoxLayout;
    BtnConfirmar = BotaoTela(this, "BtnConfirmar", QStringLiteral("Con&firmar"));
    BtnCancelar = BotaoTela(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    BtnAprazo = BotaoTela(this, "BtnAprazo", QStringLiteral("&Excluir"));
    BtnCheque = BotaoTela(this, "BtnCheque", QStringLiteral("Baixa Total"));
    BtnCartao = BotaoTela(this, "BtnCartao", QStringLiteral("Baixa &Parcial"));
    BtnMdImprimir = BotaoTela(this, "BtnMdImprimir", QStringLiteral("&Romaneio"));
    SBF5 = BotaoTela(this, "SBF5", QStringLiteral("&Atualiza F5"));
    BtnSair = BotaoTela(this, "BtnSair", QStringLiteral("Sai&r"));
    for (QPushButton* b : {BtnConfirmar, BtnCancelar, BtnAprazo, BtnCheque, BtnCartao, BtnMdImprimir, SBF5, BtnSair})
        botoes->addWidget(b);
    raiz->addLayout(botoes);

    // Wiring.
    connect(RgTipo, &TGrupoOpcoes::clicado, this, [this] { RgTipoClick(); });
    connect(RgFrete, &TGrupoOpcoes::clicado, this, [this] {
        aplicaBotoes();
        CbxNome->setFocus();
    });
    connect(CbxNome, &QComboBox::currentIndexChanged, this, [this] { CbxNomeChange(); });
    connect(CbxTransp, &QComboBox::currentIndexChanged, this, [this] { CbxTranspChange(); });
    connect(CbxDescricao, &QComboBox::activated, this, [this](int i) {
        if (auto p = zv::compras::procuraProdutoPorNome(ConexaoAtual(), CbxDescricao->itemText(i)))
            mostraProduto(p->cdProduto);
    });
    connect(PageControl, &QTabWidget::currentChanged, this, [this](int i) {
        if (i == 1)
            abrePaginaProdutos();
    });
    connect(BtnConfirmar, &QPushButton::clicked, this, [this] { BtnConfirmarClick(); });
    connect(BtnCancelar, &QPushButton::clicked, this, [this] { BtnCancelarClick(); });
    connect(BtnAprazo, &QPushButton::clicked, this, [this] { BtnAprazoClick(); });
    connect(BtnCheque, &QPushButton::clicked, this, [this] { BtnChequeClick(); });
    connect(BtnCartao, &QPushButton::clicked, this, [this] { BtnCartaoClick(); });
    connect(BtnMdImprimir, &QPushButton::clicked, this, [this] { BtnMdImprimirClick(); });
    connect(SbObservacao, &QPushButton::clicked, this, [this] {
        bool ok = false;
        const int codigo = CbxCdNome->text().trimmed().toInt(&ok);
        if (const auto nota = zv::compras::notaFornecedor(ConexaoAtual(), ok ? codigo : -1))
            MemoObs->setPlainText(*nota);
    });
    connect(SBF5, &QPushButton::clicked, this, [this] { AtualizaCombProdutos(); });
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    connect(BtnAvista, &QPushButton::clicked, this, [this] { BtnAvistaClick(); });
    connect(btnSolicitarTudo, &QPushButton::clicked, this, [this] { btnSolicitarTudoClick(); });
    connect(RGCombo, &TGrupoOpcoes::clicado, this, [this] { RGComboClick(); });
    connect(RGgiro, &TGrupoOpcoes::clicado, this, [this] { RGComboClick(); });
    connect(CbxGrupo, &QComboBox::activated, this, [this] { CbxGrupoChange(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [this] { SGPesquisa->setRowCount(0); });
    connect(CheckGiro, &QCheckBox::toggled, this, [this](bool marcado) {
        if (!marcado)
            return;
        if (mensagens().pergunta(QStringLiteral("Deseja Realmente consultar todos os Lançamentos ?\r Este Processo pode levar alguns minutos !"))) {
            const zv::CursorEspera espera;
            for (int r = 0; r < SGPesquisa->rowCount(); ++r) {
                if (celula(SGPesquisa, r, pCod).trimmed().isEmpty())
                    continue;
                m_marcador = r + 1;
                ProcuraVendas1Click();
            }
            mensagens().informa(QStringLiteral("Processo de cálculo de vendas finalizado."));
        }
        m_marcador = 0;
        QSignalBlocker b(CheckGiro);
        CheckGiro->setChecked(false);
    });
    connect(SGPesquisa, &QTableWidget::cellDoubleClicked, this, [this] { SGPesquisaDblClick(); });
    connect(SgDados, &QTableWidget::cellDoubleClicked, this, [this](int r) { SgDadosDblClick(r); });
    // The screen's pop-up menu.
    const auto acao = [this](const char* nome, const QString& texto, const QKeySequence& tecla, auto f) {
        auto* a = new QAction(texto, this);
        a->setObjectName(QString::fromLatin1(nome));
        a->setShortcut(tecla);
        a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        connect(a, &QAction::triggered, this, f);
        addAction(a);
        return a;
    };
    acao("Ajuda1", QStringLiteral("Ajuda "), QKeySequence(Qt::Key_F1), [] {});
    acao("Formula1", QStringLiteral("Fórmula"), QKeySequence(Qt::Key_F2), [this] { Formula(); });
    ProcuraVendas1 = acao("ProcuraVendas1", QStringLiteral("Mostrar Vendas"), QKeySequence(Qt::Key_F11), [this] { ProcuraVendas1Click(); });
    ProcuraVendas1->setEnabled(false);
    acao("ConsultaCodigo1", QStringLiteral("Consultar por Código..."), QKeySequence(Qt::CTRL | Qt::Key_C), [this] { procuraNaLista(pCod); });
    acao("ConsultaReferencia1", QStringLiteral("Consultar por Refêrencia..."), QKeySequence(Qt::CTRL | Qt::Key_R), [this] { procuraNaLista(pRef); });
    acao("ConsultaDescricao1", QStringLiteral("Consulta por Descrição..."), QKeySequence(Qt::CTRL | Qt::Key_D),
         [this] { procuraNaLista(pDescricao); });
    setContextMenuPolicy(Qt::ActionsContextMenu);
    m_pedeTexto = [this](const QString& titulo, const QString& rotulo) { return zv::pedeTextoNaTela(this, titulo, rotulo); };
    connect(SgDados, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) { SgDadosKeyUp(i->row()); });
    auto* f5 = new QShortcut(QKeySequence(Qt::Key_F5), this);
    connect(f5, &QShortcut::activated, this, [this] { AtualizaCombProdutos(); });
    for (QWidget* w : {static_cast<QWidget*>(EdtLancto), static_cast<QWidget*>(EdtCodigo), static_cast<QWidget*>(EdtRefer),
                       static_cast<QWidget*>(EdtQtdChegada), static_cast<QWidget*>(EdtItem), static_cast<QWidget*>(EdtPreco),
                       static_cast<QWidget*>(EdtQtd), static_cast<QWidget*>(EdtDesc), static_cast<QWidget*>(SgDados)})
        w->installEventFilter(this);
}

void TFrmPedCompra::FormCreate()
{
    const QSqlDatabase db = ConexaoAtual();
    m_casasQtd = EstadoLogin().CasasQtd;
    m_casasPreco = EstadoLogin().CasasPreco;
    const auto livros = zv::prevenda::LivrosEscolares::le(db);
    m_livros = livros.pedidoLivros;
    const QDate hoje = zv::db::Relogio::agoraServidor(db).date();
    DtLancto->setDate(hoje);
    DtChegada->setDate(hoje);
    PageControl->setCurrentIndex(0);
    MontaCombo();
    AtualizaCombProdutos();
    UltimoLancamento();
    if (CbxNome->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, você deverá cadastrar primeiro pelo menos um fornecedor!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Fornecedores e ou Fabricantes"));
    if (CbxTransp->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, com frete FOB,você deverá cadastrar primeiro pelo menos uma "
                                         "transportadora!\r \rAcesse o menu de cadastro e selecione a opção Transportadoras"));
    if (CbxDescricao->count() == 0)
        mensagens().avisa(QStringLiteral("Para lançar um pedido de compra, você deverá cadastrar primeiro pelo menos um produto!\r \r"
                                         "Acesse o menu de cadastro e selecione a opção Produto"));
    m_marcador = 0;
    PreencheEnderecoEntrega();
    // Book-order mode: the list kind, the button and the two memos; freight starts as CIF.
    RGCombo->habilitaItem(4, m_livros);
    btnSolicitarTudo->setVisible(m_livros);
    for (QWidget* w : {static_cast<QWidget*>(MemoObs2), static_cast<QWidget*>(MemodsPreVendasSol),
                       findChild<QWidget*>(QStringLiteral("LblObs2")), findChild<QWidget*>(QStringLiteral("LblPreVendasSol"))})
        if (w)
            w->setVisible(m_livros);
    if (m_livros)
        RgFrete->setItemIndex(1);
    else {
        QStringList itens = RGCombo->itens();
        itens.removeLast();
        RGCombo->defineItens(itens);
        RGCombo->setItemIndex(0);
    }
    CheckBox1->setVisible(false);
    CheckBox2->setVisible(false);
    aplicaBotoes();
}

void TFrmPedCompra::MontaCombo()
{
    CbxNome->clear();
    for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
        CbxNome->addItem(f.nome + QStringLiteral(" | ") + QString::number(f.codigo), f.dsFormaPagamento);
    CbxNome->setCurrentIndex(-1);
    CbxTransp->clear();
    for (const TCodigoNome& t : TDAOLojaConsultas::getTransportadores())
        CbxTransp->addItem(t.nome + QStringLiteral(" | ") + QString::number(t.codigo));
    CbxTransp->setCurrentIndex(-1);
}

void TFrmPedCompra::AtualizaCombProdutos()
{
    CbxDescricao->clear();
    for (const TCodigoNome& p : TDAOLojaConsultas::getProdutos(0, 0, 0, true, false))
        CbxDescricao->addItem(p.nome, p.codigo);
    CbxDescricao->setCurrentIndex(-1);
}

void TFrmPedCompra::UltimoLancamento()
{
    if (RgTipo->ItemIndex() != 0)
        return;
    const QVariant n = zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT MAX(nrLancto) + 1 FROM PedidoCompra"));
    EdtLancto->setText(QStringLiteral("%1").arg(n.isNull() ? 1 : n.toInt(), 6, 10, QLatin1Char('0')));
    EdtOperador->setText(codigoUsuarioVisivel());
}

void TFrmPedCompra::PreencheEnderecoEntrega()
{
    const TDadosEndereco e = TNEGLoja::getConfiguracaoEndereco();
    MemoEndereco->setPlainText(e.nmLogradouro + QStringLiteral(", ") + e.nrNumero + QStringLiteral(", ") + e.dsCidade + QStringLiteral(", ")
                               + QStringLiteral("CEP: ") + e.dsCep + QStringLiteral(", ") + e.dsUF);
}

int TFrmPedCompra::operador() const { return EstadoLogin().cdUsuario.trimmed().toInt(); }

void TFrmPedCompra::CbxNomeChange()
{
    const int i = CbxNome->currentIndex();
    const QList<QLineEdit*> campos = {EdtRazao, EdtEndereco, EdtBairro, EdtCidade, EdtCep, EdtUf, EdtTelefone, EdtInscricao, EdtCnpj};
    // Without a chosen supplier the fields are blank and open to typing; a chosen one's are its own.
    for (QLineEdit* e : campos) {
        e->clear();
        e->setReadOnly(i >= 0);
    }
    LblCadastrado->setText(QStringLiteral("Cadastrado como:"));
    if (i < 0) {
        CbxCdNome->clear();
        EdtFormaPGTO->clear();
        return;
    }
    const int codigo = codigoDoItem(CbxNome->itemText(i));
    CbxCdNome->setText(QString::number(codigo));
    EdtFormaPGTO->setText(CbxNome->itemData(i).toString().left(zv::pedidocompra::LarguraFormaPgto));
    const auto d = zv::compras::dadosCadastroPessoa(ConexaoAtual(), codigo, false);
    if (!d)
        return;
    EdtRazao->setText(d->razao);
    EdtEndereco->setText(d->endereco);
    EdtBairro->setText(d->bairro);
    EdtCidade->setText(d->cidade);
    EdtCep->setText(d->cep);
    EdtUf->setText(d->uf);
    EdtTelefone->setText(d->telefone);
    EdtInscricao->setText(d->inscricao);
    EdtCnpj->setText(d->documento);
    if (d->ser.compare(QLatin1String("F"), Qt::CaseInsensitive) == 0)
        LblCadastrado->setText(QStringLiteral("Cadastrado como: FORNECEDOR e ou FABRICANTE"));
    for (QLineEdit* e : campos)
        e->setCursorPosition(0);
}

void TFrmPedCompra::CbxTranspChange()
{
    const int i = CbxTransp->currentIndex();
    for (QLineEdit* e : {EdtTranspUf, EdtTranspEndereco, EdtTranspCidade, EdtTranspCnpj, EdtTranspInscricao, EdtTranspTelefone})
        e->clear();
    if (i < 0) {
        EdtCdTransp->clear();
        return;
    }
    const int codigo = codigoDoItem(CbxTransp->itemText(i));
    EdtCdTransp->setText(QString::number(codigo));
    const auto d = zv::compras::dadosCadastroPessoa(ConexaoAtual(), codigo, true);
    if (!d)
        return;
    EdtTranspUf->setText(d->uf);
    EdtTranspEndereco->setText(d->endereco);
    EdtTranspCidade->setText(d->cidade);
    EdtTranspCnpj->setText(d->documento);
    EdtTranspInscricao->setText(d->inscricao);
    EdtTranspTelefone->setText(d->telefone);
}

QString TFrmPedCompra::textoFornecedor() const
{
    const QString t = CbxNome->currentText();
    const qsizetype p = t.lastIndexOf(QLatin1Char('|'));
    return (p < 0 ? t : t.left(p)).trimmed();
}

void TFrmPedCompra::aplicaBotoes()
{
    const bool alterar = RgTipo->ItemIndex() == 1;
    for (QPushButton* b : {BtnAprazo, BtnCheque, BtnCartao, BtnMdImprimir})
        b->setEnabled(alterar);
    EdtLancto->setReadOnly(!alterar);
}

void TFrmPedCompra::RgTipoClick()
{
    LimpaCampos();
    aplicaBotoes();
    if (RgTipo->ItemIndex() == 0) {
        UltimoLancamento();
        PageControl->setCurrentIndex(0);
        CbxNome->setFocus();
    } else {
        EdtLancto->clear();
        EdtLancto->setFocus();
    }
}

void TFrmPedCompra::abrePaginaProdutos()
{
    if (CbxCdNome->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Você não preencheu os campos obrigatórios!"));
        PageControl->setCurrentIndex(0);
        CbxNome->setFocus();
        return;
    }
    CheckBox1->setVisible(true);
    CheckBox2->setVisible(true);
    if (m_livros)
        RGCombo->setItemIndex(4);
    RGComboClick();
    EdtCodigo->setFocus();
}

bool TFrmPedCompra::mostraProduto(int cdProduto)
{
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), QString::number(cdProduto));
    if (!p)
        return false;
    EdtCodigo->setText(QString::number(p->cdProduto));
    {
        QSignalBlocker b(CbxDescricao);
        CbxDescricao->setCurrentIndex(CbxDescricao->findText(p->nmProduto));
        CbxDescricao->setEditText(p->nmProduto);
    }
    m_produtoNome = p->nmProduto;
    m_precoVenda = p->vlPreco;
    m_ultimaCompra = p->vlCompra;
    EdtPreco->setText(dec(p->vlCompra, m_casasPreco));
    EdtIpi->setText(dec(p->nrIpi, 2));
    const double aChegar = TDAOPedidoCompra::quantidadeAChegar(ConexaoAtual(), p->cdProduto);
    const double os = zv::compras::quantidadeOficina(ConexaoAtual(), p->cdProduto);
    LblProduto->setText(QStringLiteral("Venda: %1   Unidade: %2   Ref.: %3   Estoque: %4   A chegar: %5   Última compra: %6   "
                                       "Mínimo: %7   Máximo: %8   Último fornecedor: %9   OS: %10")
                            .arg(dec(p->vlPreco, m_casasPreco), p->dsUnidade, p->dsReferencia, dec(p->nrQtdReal, m_casasQtd),
                                 dec(aChegar, 2), dec(p->vlCompra, 2), dec(p->nrQtdMinima, m_casasQtd), dec(p->nrQtdMaxima, m_casasQtd),
                                 p->fornecedor.isEmpty() ? QStringLiteral("____") : p->fornecedor, dec(os, 2)));
    LblProduto->setStyleSheet(p->nrQtdReal >= p->nrQtdMinima ? QStringLiteral("color: purple") : QStringLiteral("color: red"));
    return true;
}

void TFrmPedCompra::EdtCodigoExit()
{
    const QString t = EdtCodigo->text().trimmed();
    if (t.isEmpty())
        return;
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), t);
    if (!p) {
        mensagens().avisa(QStringLiteral("Produto não encontrado"));
        EdtCodigo->selectAll();
        EdtCodigo->setFocus();
        return;
    }
    mostraProduto(p->cdProduto);
    if (t.size() > 6)
        EdtRefer->setText(t.left(zv::pedidocompra::LarguraReferForn).toUpper());
}

void TFrmPedCompra::LimpaCamposProduto()
{
    for (QLineEdit* e : {EdtCodigo, EdtQtd, EdtPreco, EdtIpi, EdtIcms, EdtDesconto, EdtRefer})
        e->clear();
    CbxDescricao->setCurrentIndex(-1);
    CbxDescricao->setEditText(QString());
    LblProduto->clear();
    m_produtoNome.clear();
}

void TFrmPedCompra::EdtReferExit()
{
    const int codigo = EdtCodigo->text().trimmed().toInt();
    if (codigo <= 0)
        return;
    const double qtd = numero(EdtQtd);
    const double preco = numero(EdtPreco);
    if (qtd <= 0 || preco <= 0) {
        mensagens().avisa(QStringLiteral("Você não digitou uma quantidade ou preço para este produto!"));
        EdtCodigo->selectAll();
        EdtCodigo->setFocus();
        return;
    }
    if (m_itens.contem(codigo)) {
        if (m_livros && RGCombo->ItemIndex() == 4) {
            mensagens().avisa(QStringLiteral("Este produto já está incluído nesse pedido de compra!"));
            return;
        }
        if (!mensagens().pergunta(QStringLiteral("Este produto já está incluído nesse pedido de compra! Deseja continuar mesmo assim?"))) {
            EdtCodigo->setFocus();
            return;
        }
    }
    const auto p = zv::compras::procuraProduto(ConexaoAtual(), QString::number(codigo));
    if (!p) {
        mensagens().avisa(QStringLiteral("Produto não encontrado"));
        return;
    }
    const QString ref = rgReferencia->ItemIndex() == 1 ? p->dsReferencia : p->cdCodigoDIC;
    m_itens.inclui(codigo, ref, p->nmProduto, qtd, preco, numero(EdtIpi), numero(EdtIcms), numero(EdtDesconto), EdtRefer->text());
    for (int r = 0; r < SGPesquisa->rowCount(); ++r)
        if (celula(SGPesquisa, r, pCod).trimmed().toInt() == codigo)
            PoeCelulaLista(SGPesquisa, r, pDescricao, QStringLiteral("Lançado"));
    mostraItens();
    LimpaCamposProduto();
    EdtCodigo->setFocus();
}

void TFrmPedCompra::mostraItens()
{
    const QSignalBlocker bloqueio(SgDados);
    const auto& linhas = m_itens.linhas();
    SgDados->setRowCount(static_cast<int>(linhas.size()) + m_linhasVazias);
    for (int r = static_cast<int>(linhas.size()); r < SgDados->rowCount(); ++r)
        for (int c = 0; c < SgDados->columnCount(); ++c) {
            PoeCelulaLista(SgDados, r, c, QString());
            SgDados->item(r, c)->setFlags(SgDados->item(r, c)->flags() & ~Qt::ItemIsEditable);
        }
    for (int r = 0; r < linhas.size(); ++r) {
        const auto& l = linhas[r];
        const auto& d = l.dados;
        const QStringList v = {QString::number(l.item), QString::number(d.cdProduto), l.referencia, l.descricao, dec(d.nrQtd, m_casasQtd),
                               dec(d.nrQtdChegada, m_casasQtd), dec(d.nrQtd * d.vlUnitario.paraDouble(), 2), dec(d.nrIpi, 2), dec(d.nrIcms, 2),
                               dec(d.nrFrete.paraDouble(), 2), dec(d.vlUnitario.paraDouble(), m_casasPreco), dec(l.saldo, 2), d.dsReferForn,
                               dec(d.nrQtdBanco, m_casasQtd), dec(d.nrQtdChegadaBanco, m_casasQtd)};
        for (int c = 0; c < v.size(); ++c) {
            PoeCelulaLista(SgDados, r, c, v[c]);
            if (c != cQtdPed && c != cQtdCheg)
                SgDados->item(r, c)->setFlags(SgDados->item(r, c)->flags() & ~Qt::ItemIsEditable);
        }
    }
    SgDados->resizeColumnsToContents();
    EdtTotal->setText(m_itens.total().formata());
    LblRecebidos->setText(QStringLiteral("Recebidos: %1").arg(m_itens.recebidos()));
}

void TFrmPedCompra::SgDadosKeyUp(int linha)
{
    if (linha < 0 || linha >= m_itens.linhas().size())
        return;
    const QSignalBlocker bloqueio(SgDados);
    TItemPedidoCompra& d = m_itens[linha].dados;
    d.nrQtd = std::max(0.0, texto(celula(SgDados, linha, cQtdPed)));
    d.nrQtdChegada = std::max(0.0, texto(celula(SgDados, linha, cQtdCheg)));
    if (d.nrQtd < d.nrQtdChegada) {
        mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("A quantidade que chegou não pode ser maior que a quantidade solicitada!"),
                           QStringLiteral("Atenção"));
        d.nrQtdChegada = d.nrQtd;
    }
    // Typing also takes the ordered quantity as the stored one (the book orders request only
    // what a save adds beyond it).
    d.nrQtdBanco = d.nrQtd;
    PoeCelulaLista(SgDados, linha, cQtdCheg, dec(d.nrQtdChegada, m_casasQtd));
    PoeCelulaLista(SgDados, linha, cTotal, dec(d.nrQtd * d.vlUnitario.paraDouble(), 1));
    PoeCelulaLista(SgDados, linha, cQtdBanco, dec(d.nrQtdBanco, m_casasQtd));
    for (int c : {cTotal, cQtdBanco})
        SgDados->item(linha, c)->setFlags(SgDados->item(linha, c)->flags() & ~Qt::ItemIsEditable);
    LblRecebidos->setText(QStringLiteral("Recebidos: %1").arg(m_itens.recebidos()));
}

void TFrmPedCompra::SgDadosExit()
{
    // Book orders: leaving the grid of a stored order shrinks each item to what arrived.
    if (!m_livros || RGCombo->ItemIndex() != 4 || !m_carregado)
        return;
    for (int r = 0; r < m_itens.linhas().size(); ++r)
        m_itens[r].dados.nrQtd = m_itens.linhas()[r].dados.nrQtdChegada;
    mostraItens();
}

void TFrmPedCompra::procuraNaLista(int coluna)
{
    const std::optional<QString> r = m_pedeTexto(QStringLiteral("Pesquisar por código"), QStringLiteral("Entre com o código do produto."));
    if (!r || r->isEmpty())
        return;
    for (int l = 0; l < SGPesquisa->rowCount(); ++l)
        if (celula(SGPesquisa, l, coluna) == *r) {
            SGPesquisa->setCurrentCell(l, coluna);
            return;
        }
}

void TFrmPedCompra::SgDadosDblClick(int linha)
{
    if (linha < 0 || linha >= m_itens.linhas().size())
        return;
    if (m_livros && RGCombo->ItemIndex() == 4 && m_carregado) {
        mensagens().mostra(zv::Mensagens::Tipo::Aviso, QStringLiteral("Não é possivel excluir produtos do pedido de compra já realizado."),
                           QStringLiteral("Atenção"));
        return;
    }
    if (!mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?")))
        return;
    const int codigo = m_itens.linhas()[linha].dados.cdProduto;
    const QString nome = m_itens.linhas()[linha].descricao;
    // The rows below move up and the grid keeps its row count: a blank row stays at its end. Item
    // numbers are not renumbered (the save numbers the items by row).
    m_itens.exclui(linha);
    ++m_linhasVazias;
    for (int r = 0; r < SGPesquisa->rowCount(); ++r)
        if (celula(SGPesquisa, r, pCod).trimmed().toInt() == codigo)
            PoeCelulaLista(SGPesquisa, r, pDescricao, nome);
    mostraItens();
}

void TFrmPedCompra::EdtLanctoExit()
{
    const QString t = EdtLancto->text().trimmed();
    if (RgTipo->ItemIndex() != 1 || t.isEmpty() || t == QLatin1String("*"))
        return;
    const auto p = TDAOPedidoCompra::carrega(ConexaoAtual(), t.toInt());
    if (!p) {
        mensagens().avisa(QStringLiteral("Pedido de compra não encontrado"));
        LimpaCampos();
        return;
    }
    m_carregado = p;
    EdtLancto->setText(QStringLiteral("%1").arg(p->nrLancto, 6, 10, QLatin1Char('0')));
    MemoObs->setPlainText(p->dsObs);
    MemoObs2->setPlainText(p->dsObs2);
    MemodsPreVendasSol->setPlainText(p->dsPreVendasSol);
    MemoEndereco->setPlainText(p->EnderecoEntrega);
    for (int i = 0; i < CbxNome->count(); ++i)
        if (codigoDoItem(CbxNome->itemText(i)) == p->cdPessoa_1)
            CbxNome->setCurrentIndex(i);
    CbxCdNome->setText(QString::number(p->cdPessoa_1));
    CbxTransp->setCurrentIndex(-1);
    if (p->cdTransp > 0)
        for (int i = 0; i < CbxTransp->count(); ++i)
            if (codigoDoItem(CbxTransp->itemText(i)) == p->cdTransp)
                CbxTransp->setCurrentIndex(i);
    EdtFormaPGTO->setText(p->dsFormaPgto);
    DtLancto->setDate(p->dtEmissao);
    if (p->dtChegada.isValid())
        DtChegada->setDate(p->dtChegada);
    RgFrete->setItemIndex(p->dsFrete == QLatin1String("FOB") ? 0 : 1);
    EdtDesc->setText(dec(p->nrDesconto, 2));
    m_itens.limpa();
    m_linhasVazias = 0;
    for (const TItemPedidoCompra& it : p->itens) {
        const auto prod = zv::compras::procuraProduto(ConexaoAtual(), QString::number(it.cdProduto));
        const QString ref = !prod ? QString() : rgReferencia->ItemIndex() == 1 ? prod->dsReferencia : prod->cdCodigoDIC;
        const QString nome = prod ? prod->nmProduto
                                  : zv::db::escalar(ConexaoAtual(), QStringLiteral("SELECT nmProduto FROM Produto WHERE cdProduto = :c"),
                                                    {{"c", it.cdProduto}})
                                        .toString();
        m_itens.carrega(it, ref, nome);
    }
    mostraItens();
    double soma = 0;
    for (const auto& l : m_itens.linhas())
        soma += static_cast<double>(static_cast<qint64>(l.dados.nrQtdChegada));
    LblContadores->setText(QStringLiteral("Listados: %1   Soma Recebidos: %2").arg(m_itens.linhas().size()).arg(soma, 0, 'f', 0));
    PageControl->setCurrentIndex(0);
    CbxNome->setFocus();
}

bool TFrmPedCompra::grava()
{
    if (EdtLancto->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Digite o número de um pedido de compra ou selecione a opção \"Incluir Novo\"."));
        return false;
    }
    if (CbxCdNome->text().trimmed().isEmpty()) {
        mensagens().avisa(QStringLiteral("Selecione um fornecedor!"));
        PageControl->setCurrentIndex(0);
        CbxNome->setFocus();
        return false;
    }
    if (m_itens.vazio()) {
        mensagens().avisa(QStringLiteral("Não existe nenhum item neste pedido!"));
        PageControl->setCurrentIndex(1);
        EdtCodigo->setFocus();
        return false;
    }
    if (RgTipo->ItemIndex() == 1 && !m_carregado) {
        // Change mode saves only an order that was loaded.
        mensagens().avisa(QStringLiteral("Pedido de compra não encontrado"));
        EdtLancto->setFocus();
        return false;
    }
    const bool alterar = RgTipo->ItemIndex() == 1;
    // A new order needs the right to include, a changed one (arrivals too) the right to alter.
    if (VerificaPermissao(QStringLiteral("81"), alterar ? QStringLiteral("A") : QStringLiteral("N")) != QLatin1String("S"))
        return false;
    TPedidoCompra p;
    if (alterar) {
        p = *m_carregado;
    }
    p.dtEmissao = DtLancto->date();
    p.dtChegada = DtChegada->date();
    p.dsFormaPgto = EdtFormaPGTO->text();
    p.dsFrete = RgFrete->ItemIndex() == 0 ? QStringLiteral("FOB") : QStringLiteral("CIF");
    p.cdPessoa = operador();
    p.cdPessoa_1 = CbxCdNome->text().trimmed().toInt();
    p.nrDesconto = std::max(0.0, numero(EdtDesc));
    p.cdTransp = EdtCdTransp->text().trimmed().toInt();
    p.dsObs = MemoObs->toPlainText();
    p.EnderecoEntrega = MemoEndereco->toPlainText();
    p.itens = m_itens.paraGravar();
    TDAOPedidoCompra::Gravado g;
    try {
        g = TDAOPedidoCompra::salva(ConexaoAtual(), p, m_livros);
    } catch (const std::exception& e) {
        // What was typed stays on screen for a retry.
        mensagens().erro(QStringLiteral("Não foi possível salvar este pedido de compra!\rMotivo: ") + zv::mensagemDe(e));
        return false;
    }
    if (m_livros) {
        try {
            TDAOPedidoCompra::gravaListasPrevendas(ConexaoAtual(), g.nrLancto, g.prevendasSolicitadas.join(QLatin1Char(',')),
                                                   g.prevendasRecebidas.join(QLatin1Char(',')));
            const int grupo = zv::prevenda::LivrosEscolares::le(ConexaoAtual()).grupoLivros;
            if (!g.produtosRecebidos.isEmpty())
                TFrmRelDistLivros::ImprimeRelatorioDeDistribuicaoDeLivros(g.produtosRecebidos, g.nrLancto, grupo);
            else if (!MemoObs2->toPlainText().trimmed().isEmpty()) {
                QList<int> todos;
                for (const auto& l : m_itens.linhas())
                    todos << l.dados.cdProduto;
                TFrmRelDistLivros::ImprimeRelatorioDeDistribuicaoDeLivros(todos, g.nrLancto, grupo);
            }
        } catch (const std::exception& e) {
            mensagens().erro(zv::mensagemDe(e));
        }
    }
    if (mensagens().pergunta(QStringLiteral("Deseja imprimir o pedido de compra de nº  %1 ").arg(g.nrLancto)))
        ImprimeOrcamento(g.nrLancto, false);
    return true;
}

void TFrmPedCompra::BtnConfirmarClick()
{
    if (!grava())
        return;
    LimpaCampos();
    BtnMdImprimir->setEnabled(true);
    if (RgTipo->ItemIndex() == 1) {
        EdtLancto->clear();
        EdtLancto->setFocus();
    }
}

void TFrmPedCompra::BtnChequeClick()
{
    if (m_livros) {
        mensagens().avisa(QStringLiteral("Função indisponível para pedidos de livros."));
        return;
    }
    const int nr = EdtLancto->text().trimmed().toInt();
    if (!m_carregado || nr <= 0)
        return;
    if (VerificaPermissao(QStringLiteral("81"), QStringLiteral("B")) != QLatin1String("S"))
        return;
    try {
        if (TDAOPedidoCompra::totalmenteRecebido(ConexaoAtual(), nr)) {
            mensagens().avisa(QStringLiteral("Pedido já entregue."));
            return;
        }
        if (!mensagens().pergunta(QStringLiteral("Deseja dar baixa neste pedido de compra?")))
            return;
        TDAOPedidoCompra::baixaTotal(ConexaoAtual(), nr, operador());
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!") + QStringLiteral("\r") + zv::mensagemDe(e));
        return;
    }
    mensagens().informa(QStringLiteral("Baixa realizada com sucesso!"));
    LimpaCampos();
}

void TFrmPedCompra::BtnCartaoClick()
{
    const int nr = EdtLancto->text().trimmed().toInt();
    if (!m_carregado || nr <= 0)
        return;
    if (TDAOPedidoCompra::totalmenteRecebido(ConexaoAtual(), nr)) {
        mensagens().avisa(QStringLiteral("Pedido já entregue."));
        return;
    }
    const bool liga = !EdtItem->isEnabled();
    EdtItem->setEnabled(liga);
    EdtQtdChegada->setEnabled(liga);
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
    if (liga) {
        PageControl->setCurrentIndex(1);
        EdtItem->setFocus();
    }
}

void TFrmPedCompra::EdtQtdChegadaExit()
{
    const int item = EdtItem->text().trimmed().toInt();
    const double qtd = item == 0 ? 0 : numero(EdtQtdChegada);
    if (qtd <= 0) {
        EdtItem->setEnabled(false);
        EdtQtdChegada->setEnabled(false);
        return;
    }
    const QString erro = m_itens.baixaParcial(item, qtd);
    if (!erro.isEmpty()) {
        mensagens().avisa(erro);
        EdtItem->selectAll();
        EdtItem->setFocus();
        return;
    }
    mostraItens();
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
}

void TFrmPedCompra::BtnAprazoClick()
{
    const QString t = EdtLancto->text().trimmed();
    if (t.isEmpty()) {
        mensagens().erro(QStringLiteral("Para excluir um pedido de compra, será necessário digitar o respectivo número no campo lançamento."));
        return;
    }
    if (m_livros) {
        mensagens().avisa(QStringLiteral("Função indisponível para pedidos de livros."));
        return;
    }
    if (VerificaPermissao(QStringLiteral("81"), QStringLiteral("E")) != QLatin1String("S"))
        return;
    if (!mensagens().perguntaPadrao(QStringLiteral("Deseja excluir este pedido de compra?"), zv::Mensagens::Botao::Nao)
        || !mensagens().perguntaPadrao(QStringLiteral("Deseja realmente excluir o pedido de compra?  Caso seja excluído, o mesmo não poderá "
                                                      "mais ser acessado!"),
                                       zv::Mensagens::Botao::Nao))
        return;
    try {
        TDAOPedidoCompra::exclui(ConexaoAtual(), t.toInt(), operador());
    } catch (const std::exception&) {
        mensagens().erro(QStringLiteral("Não foi possivel excluir esse pedido de compra!"));
        return;
    }
    mensagens().informa(QStringLiteral("Pedido de Compra excluído com sucesso!"));
    LimpaCampos();
}

void TFrmPedCompra::BtnMdImprimirClick()
{
    if (RgTipo->ItemIndex() == 1 && !m_itens.vazio() && m_carregado)
        ImprimeOrcamento(m_carregado->nrLancto, true);
}

void TFrmPedCompra::ImprimeOrcamento(int nrLancto, bool romaneio)
{
    zv::compras::CabecalhoImpressao c;
    c.nrLancto = nrLancto;
    c.cdFuncionario = operador();
    c.cdFornecedor = CbxCdNome->text().trimmed().toInt();
    c.fornecedor = textoFornecedor();
    const QString transp = CbxTransp->currentText();
    c.transportadora = transp.left(std::max<qsizetype>(0, transp.lastIndexOf(QLatin1Char('|')))).trimmed();
    c.telefoneTransportadora = EdtTranspTelefone->text();
    c.emissao = DtLancto->date();
    c.previsao = DtChegada->date();
    c.formaPagamento = EdtFormaPGTO->text();
    c.observacao = MemoObs->toPlainText().split(QLatin1Char('\n'));
    c.cif = RgFrete->ItemIndex() == 1;
    c.imprimeData = CkbDtSaida->isChecked();
    c.imprimePrevisao = CkbPrevisao->isChecked();
    c.refInterna = rgReferencia->ItemIndex() == 0;
    c.romaneio = romaneio;
    c.casasQtd = m_casasQtd;
    c.casasPreco = m_casasPreco;
    TFrmRelPedidoCompra rel;
    rel.preenche(c);
    rel.Preview();
}

void TFrmPedCompra::BtnCancelarClick()
{
    if (mensagens().pergunta(QStringLiteral("Tem certeza que deseja cancelar?")))
        LimpaCampos();
    else if (PageControl->currentIndex() == 1)
        EdtCodigo->setFocus();
    else
        CbxNome->setFocus();
}

void TFrmPedCompra::LimpaCampos()
{
    m_carregado.reset();
    m_itens.limpa();
    m_linhasVazias = 0;
    LblContadores->clear();
    mostraItens();
    LimpaCamposProduto();
    CbxNome->setCurrentIndex(-1);
    CbxTransp->setCurrentIndex(-1);
    for (QLineEdit* e : {CbxCdNome, EdtCdTransp, EdtFormaPGTO})
        e->clear();
    EdtDesc->setText(QStringLiteral("0,00"));
    for (QPlainTextEdit* m : {MemoObs, MemoObs2, MemodsPreVendasSol})
        m->clear();
    SGPesquisa->setRowCount(0);
    DtLancto->setDate(zv::db::Relogio::agoraServidor(ConexaoAtual()).date());
    EdtItem->setText(QStringLiteral("0"));
    EdtQtdChegada->setText(QStringLiteral("0,00"));
    EdtItem->setEnabled(false);
    EdtQtdChegada->setEnabled(false);
    if (RgTipo->ItemIndex() == 0) {
        UltimoLancamento();
        PageControl->setCurrentIndex(0);
        CheckBox1->setVisible(false);
        CheckBox2->setVisible(false);
        CbxNome->setFocus();
    } else {
        EdtLancto->setFocus();
    }
    PreencheEnderecoEntrega();
}

void TFrmPedCompra::RGComboClick()
{
    static const QString rotulos[] = {QStringLiteral("Pesquisar por grupo"), QStringLiteral("Pesquisar por fabricante"),
                                      QStringLiteral("Pesquisar último fornecedor"), QStringLiteral("Pesquisar por descrição"),
                                      QStringLiteral("Pesquisar último fornecedor")};
    const int k = std::max(0, RGCombo->ItemIndex());
    CbxGrupo->setToolTip(rotulos[k]);
    CbxGrupo->clear();
    SGPesquisa->setRowCount(0);
    if (k == 4) {
        CbxGrupo->addItem(CbxNome->currentText());
        CbxGrupo->setCurrentIndex(0);
        CbxGrupo->setEnabled(false);
        return;
    }
    CbxGrupo->setEnabled(true);
    QList<TCodigoNome> itens;
    switch (k) {
    case 0: itens = TDAOLojaConsultas::getGrupos(); break;
    case 1: itens = TDAOLojaConsultas::getFabricantes(true); break;
    case 2:
        for (const TDadosFornecedor& f : TDAOLojaConsultas::getFornecedores(true, false))
            itens.append({f.codigo, f.nome});
        break;
    default: itens = TDAOLojaConsultas::getProdutos(0, 0, 0, true, false); break;
    }
    for (const TCodigoNome& i : itens)
        CbxGrupo->addItem(i.nome + QStringLiteral(" | ") + QString::number(i.codigo));
    CbxGrupo->addItem(QStringLiteral("(Todos)"));
    CbxGrupo->setCurrentIndex(-1);
}

void TFrmPedCompra::CbxGrupoChange()
{
    SGPesquisa->setRowCount(0);
    ProcuraVendas1->setEnabled(false);
}

void TFrmPedCompra::BtnAvistaClick()
{
    const QSqlDatabase db = ConexaoAtual();
    zv::compras::FiltroLista f;
    f.pesquisa = static_cast<zv::compras::FiltroLista::Pesquisa>(std::max(0, RGCombo->ItemIndex()));
    const QString escolha = CbxGrupo->currentText();
    f.codigo = escolha == QLatin1String("(Todos)") ? 0 : codigoDoItem(escolha);
    if (f.pesquisa == zv::compras::FiltroLista::Lista)
        f.codigo = CbxCdNome->text().trimmed().toInt();
    f.descricao = escolha.left(std::max<qsizetype>(0, escolha.lastIndexOf(QLatin1Char('|')))).trimmed();
    if (f.descricao.isEmpty())
        f.descricao = escolha == QLatin1String("(Todos)") ? QString() : escolha.trimmed();
    f.abaixoMinimo = CheckBox1->isChecked();
    f.vendasPerdidas = CheckBox2->isChecked();
    f.refInterna = rgReferencia->ItemIndex() == 0;
    f.hoje = zv::db::Relogio::agoraServidor(db).date();
    const auto livros = zv::prevenda::LivrosEscolares::le(db);
    f.primeiraPrevenda = livros.primeiraPrevenda;
    f.inicioPrevendas = livros.inicioPedidos;
    f.grupoLivros = livros.grupoLivros;
    auto q = zv::compras::consultaListaProdutos(f).cria(db);
    q->executa();
    QList<QSqlRecord> registros;
    while (q->proxima())
        registros.append(q->registro());
    SGPesquisa->setRowCount(0);
    // The bar counts the rows while the list fills.
    ProgressBar1->setRange(0, static_cast<int>(registros.size()));
    ProgressBar1->setValue(0);
    int r = 0;
    for (const QSqlRecord& registro : registros) {
        SGPesquisa->setRowCount(r + 1);
        const auto v = [&](const char* c) { return registro.value(QString::fromLatin1(c)); };
        const int codigo = v("cdProduto").toInt();
        const QStringList linha = {QString::number(codigo), v("Referencia").toString(), v("nmProduto").toString(),
                                   dec(v("nrQtdMinima").toDouble(), m_casasQtd), dec(v("nrQtdMaxima").toDouble(), m_casasQtd),
                                   dec(v("nrQtdReal").toDouble(), m_casasQtd), dec(TDAOPedidoCompra::quantidadeAChegar(db, codigo), m_casasQtd),
                                   QString(), QString(), QString(), QString(), QString(), QString(), v("dsUnidade").toString(),
                                   v("dsEmbalagem").toString(), zv::db::momentoDe(v("dtCompra")).date().toString(QStringLiteral("dd/MM/yyyy")),
                                   dec(v("vlCompra").toDouble(), 2), dec(v("nrMarkup_V").toDouble(), 2), QStringLiteral("0"),
                                   dec(v("Perdidas").toDouble(), m_casasQtd), QString(), dec(v("Solicitar").toDouble(), m_casasQtd)};
        for (int c = 0; c < linha.size(); ++c)
            PoeCelulaLista(SGPesquisa, r, c, linha[c]);
        if (m_itens.contem(codigo))
            PoeCelulaLista(SGPesquisa, r, pDescricao, QStringLiteral("Lançado"));
        pintaPerdidas(r);
        ++r;
        ProgressBar1->setValue(r);
    }
    LblListados->setText(QStringLiteral("Listados--> %1").arg(r));
    ProcuraVendas1->setEnabled(r > 0);
    if (r == 0)
        mensagens().informa(QStringLiteral("Não foi encontrado nenhum produto"));
    SGPesquisa->setFocus();
}

void TFrmPedCompra::pintaPerdidas(int linha)
{
    // Lost sales above zero stand out in red.
    if (QTableWidgetItem* i = SGPesquisa->item(linha, pPerdidas))
        i->setBackground(texto(i->text()) > 0 ? QBrush(Qt::red) : QBrush());
}

void TFrmPedCompra::ProcuraVendas1Click()
{
    const int r = m_marcador > 0 ? m_marcador - 1 : SGPesquisa->currentRow();
    if (r < 0 || r >= SGPesquisa->rowCount())
        return;
    try {
        const QSqlDatabase db = ConexaoAtual();
        const int codigo = celula(SGPesquisa, r, pCod).trimmed().toInt();
        const bool semanal = RGgiro->ItemIndex() == 0;
        const auto periodos = zv::compras::periodosGiro(zv::db::Relogio::agoraServidor(db).date(), semanal);
        double v[4] = {};
        for (int i = 0; i < 4; ++i) {
            v[i] = zv::compras::vendasLiquidas(db, codigo, periodos[i]);
            PoeCelulaLista(SGPesquisa, r, pInterv1 + i, dec(v[i], m_casasQtd));
            SGPesquisa->horizontalHeaderItem(pInterv1 + i)->setText(periodos[i].titulo);
        }
        CabemTitulosGrid(SGPesquisa); // the periods' headings ("12 - 2025") are wider
        const double perdidas = zv::compras::mediaVendasPerdidas(db, codigo, DtLancto->date());
        PoeCelulaLista(SGPesquisa, r, pPerdidas, dec(perdidas, 2));
        pintaPerdidas(r);
        PoeCelulaLista(SGPesquisa, r, pOficina, dec(zv::compras::quantidadeOficina(db, codigo), m_casasQtd));
        const double media = zv::compras::mediaGiro(v[0], v[1], v[2], v[3]);
        PoeCelulaLista(SGPesquisa, r, pMedia, QString::number(media, 'f', 0));
        const double estoque = texto(celula(SGPesquisa, r, pEstoque));
        const double aChegar = texto(celula(SGPesquisa, r, pAChegar));
        const double maximo = texto(celula(SGPesquisa, r, pMax));
        PoeCelulaLista(SGPesquisa, r, pSugestao,
                       QString::number(zv::compras::sugestaoCompra(media, estoque, aChegar, perdidas, maximo), 'f', 0));
    } catch (const std::exception& e) {
        mensagens().erro(QStringLiteral("Não foi possivel efetuar a operação Motivo -> ") + zv::mensagemDe(e)
                         + QStringLiteral("\nCaso não tenha Selecionado uma Linha da Grade favor Selecione."));
    }
}

void TFrmPedCompra::SGPesquisaDblClick()
{
    const int r = SGPesquisa->currentRow();
    if (r < 0)
        return;
    const int codigo = celula(SGPesquisa, r, pCod).trimmed().toInt();
    if (!mostraProduto(codigo))
        return;
    double qtd = std::max(0.0, texto(celula(SGPesquisa, r, pSugestao)));
    const double solicitar = texto(celula(SGPesquisa, r, pSolicitar));
    if (solicitar > 0)
        qtd = solicitar;
    EdtQtd->setText(dec(qtd, m_casasQtd));
    EdtQtd->selectAll();
    EdtQtd->setFocus();
}

void TFrmPedCompra::Formula()
{
    mensagens().informa(QStringLiteral(
        "Cálculos para pedido de Compra:\r \r \rA média é calulada por duas opções: \r1° giro mensal soma todos os lancamentos do produto "
        "nos últimos 4 meses e divide por 4 para dar a média \r2º Opção: Giro semanal soma todos os lancamentos durante as 4 últimas "
        "semanas e divide por  4 dar a média \rA sugestão de Compra e calulado por :\rSugestão de Compra = (( Estoque Atual + "
        "Quantidade a Chegar ) - (Media))+VendasPerdidas                   \r Se a Sugestão de Compra for maior que o Estoque Máximo o "
        "sistema sugere o Estoque Máximo para a Sugestão de Compra\rSe a Sugestão de Compra for menor que o Estoque Máximo o sistema "
        "sugere a Sugestão de Compra calcula pela fórmula acima"));
}

void TFrmPedCompra::btnSolicitarTudoClick()
{
    for (int r = 0; r < SGPesquisa->rowCount(); ++r) {
        const int codigo = celula(SGPesquisa, r, pCod).trimmed().toInt();
        const double qtd = texto(celula(SGPesquisa, r, pSolicitar));
        if (codigo <= 0 || (RGCombo->ItemIndex() == 4 && qtd <= 0))
            continue;
        EdtCodigo->setText(QString::number(codigo));
        EdtCodigoExit();
        EdtQtd->setText(dec(qtd, m_casasQtd));
        EdtPreco->setText(celula(SGPesquisa, r, pUltCompra));
        EdtReferExit();
    }
}

void TFrmPedCompra::recebeProduto(const zv::cadprodutos::ProdutoConsultado& produto)
{
    EdtCodigo->setText(QString::number(produto.codigo));
    CbxDescricao->setEditText(produto.descricao);
    mostraProduto(produto.codigo);
}

void TFrmPedCompra::consultaFechada()
{
    if (QWidget* w = window())
        w->showNormal();
    EdtCodigo->setFocus();
}

bool TFrmPedCompra::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (o == EdtCodigo && k->text() == QLatin1String("*")) {
            zv::cadprodutos::AbreConsultaProduto(this, this, 7);
            return true;
        }
        if (o == EdtLancto && k->text() == QLatin1String("*") && RgTipo->ItemIndex() == 1) {
            // The screen is minimised while the look-up is open and restored when it closes.
            std::optional<int> nr;
            {
                const zv::SemEnterParaTab semEnter;
                QMdiSubWindow* janela = janelaMdi();
                if (janela)
                    janela->showMinimized();
                nr = TFrmConsultaPedCompra::escolhe(window());
                if (janela)
                    janela->showNormal();
            }
            EdtLancto->setText(nr ? QString::number(*nr) : QString());
            if (nr)
                EdtLanctoExit();
            return true;
        }
        if (o == EdtItem && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
            const int item = EdtItem->text().trimmed().toInt();
            int maior = 0;
            for (const auto& l : m_itens.linhas())
                maior = std::max(maior, l.item);
            if (item > maior) {
                mensagens().avisa(QStringLiteral("Item não encontrado"));
                EdtItem->setText(QStringLiteral("0"));
                return true;
            }
        }
    } else if (e->type() == QEvent::FocusOut) {
        if (o == EdtLancto)
            EdtLanctoExit();
        else if (o == EdtCodigo)
            EdtCodigoExit();
        else if (o == EdtRefer)
            EdtReferExit();
        else if (o == EdtQtdChegada && EdtQtdChegada->isEnabled())
            EdtQtdChegadaExit();
        else if (o == EdtQtd)
            EdtQtd->setText(dec(numero(EdtQtd), m_casasQtd));
        else if (o == EdtDesc)
            EdtDesc->setText(dec(std::max(0.0, numero(EdtDesc)), 2));
        else if (o == EdtPreco && !EdtPreco->text().trimmed().isEmpty()) {
            const double preco = numero(EdtPreco);
            EdtPreco->setText(dec(preco, m_casasPreco));
            if (m_precoVenda > 0 && preco > m_precoVenda)
                mensagens().avisa(QStringLiteral("Este preço de compra é maior que o seu preço atual de venda!"));
            if (m_ultimaCompra > 0 && preco > m_ultimaCompra)
                mensagens().avisa(QStringLiteral("Você está comprando mais caro que da ultima vez que este produto foi comprado!"));
        }
    }
    return TTelaMdi::eventFilter(o, e);
}
