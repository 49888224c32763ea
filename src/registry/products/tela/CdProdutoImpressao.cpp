// The print page of the product screen: the report and filter choices, the print dispatch and the
// spreadsheet export of the inventory.
#include "products/tela/CdProduto.h"
#include "products/comum/NumeroTela.h"

#include "domain/produtos/ListaProdutos.h"
#include "frame/forms/FuncoesGrade.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/store/NEGLoja.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesNumero.h"
#include "frame/util/FuncoesTexto.h"
#include "platform/core/Erro.h"
#include "frame/data/Conexoes.h"
#include "platform/db/Consulta.h"
#include "platform/spreadsheet/Celulas.h"
#include "platform/spreadsheet/EscritorXlsx.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QSqlRecord>
#include <QTabWidget>
#include <QVBoxLayout>

using zv::cadprodutos::OpcoesImpressao;

namespace {

template <class T>
T* nomeia(T* w, const char* nome)
{
    w->setObjectName(QString::fromLatin1(nome));
    return w;
}

QCheckBox* marca(const char* nome, const QString& texto, bool marcado = false)
{
    auto* c = nomeia(new QCheckBox(texto), nome);
    c->setChecked(marcado);
    return c;
}

QDateEdit* campoData(const char* nome)
{
    auto* d = nomeia(new QDateEdit, nome);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

const QString Todos = QStringLiteral("(TODOS)");

// The print-page reports by caption; "Validade" may be missing from the list (line of business).
enum class RelatorioProduto { TabelaPreco, Inventario, Validade, Compostos };

RelatorioProduto relatorioDe(const QString& legenda)
{
    if (legenda == QStringLiteral("Inventário"))
        return RelatorioProduto::Inventario;
    if (legenda == QLatin1String("Validade"))
        return RelatorioProduto::Validade;
    if (legenda == QLatin1String("Produtos Compostos") || legenda == QLatin1String("Produtos Fabricados"))
        return RelatorioProduto::Compostos;
    return RelatorioProduto::TabelaPreco;
}

// Runs the exit of EdtAumento when the user leaves it for another field.
class SaidaAumento : public QObject {
public:
    explicit SaidaAumento(TFrmCdProduto* tela)
        : QObject(tela), m_tela(tela)
    {
    }

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override
    {
        if (e->type() == QEvent::FocusOut) {
            const auto razao = static_cast<QFocusEvent*>(e)->reason();
            if (razao != Qt::ActiveWindowFocusReason && razao != Qt::PopupFocusReason)
                zv::protege(m_tela, [this] { m_tela->EdtAumentoExit(); });
        }
        return QObject::eventFilter(alvo, e);
    }

private:
    TFrmCdProduto* m_tela;
};

// The value of a text column: ISO dates and moments as the program shows them, so both engines
// give the same cell.
QString textoCelula(const QVariant& v)
{
    if (v.typeId() == QMetaType::QString) {
        const QString t = v.toString();
        if (t.size() >= 10 && t.at(4) == QLatin1Char('-') && t.at(7) == QLatin1Char('-')) {
            const QDateTime m = QDateTime::fromString(QString(t).replace(QLatin1Char(' '), QLatin1Char('T')), Qt::ISODateWithMs);
            if (m.isValid())
                return zv::planilha::textoValor(m.time() == QTime(0, 0) ? QVariant(m.date()) : QVariant(m));
            const QDate d = QDate::fromString(t, Qt::ISODate);
            if (d.isValid())
                return zv::planilha::textoValor(d);
        }
    }
    return zv::planilha::textoValor(v);
}

// "Inventario.xlsx" in the temporary folder, or "Inventario (2).xlsx" … when an older one cannot be
// replaced (open in the spreadsheet program).
QString arquivoInventario()
{
    const QDir pasta(QDir::tempPath());
    for (int n = 1; n < 100; ++n) {
        const QString nome = n == 1 ? QStringLiteral("Inventario.xlsx") : QStringLiteral("Inventario (%1).xlsx").arg(n);
        const QString arquivo = pasta.filePath(nome);
        if (!QFile::exists(arquivo) || QFile::remove(arquivo))
            return arquivo;
    }
    throw zv::Erro(QStringLiteral("Feche as planilhas do inventário abertas e tente novamente."));
}

} // namespace

void TFrmCdProduto::montaImpressao()
{
    QWidget* pagina = TBSheetMdCdRelatorio;
    auto* g = new QGridLayout(pagina);

    // Report and filter.
    RGPTipo = new TGrupoOpcoes(QStringLiteral("RGPTipo"), QStringLiteral("Opções"),
                               {QStringLiteral("Tabela de Preço"), QStringLiteral("Inventário"), QStringLiteral("Validade"),
                                QStringLiteral("Produtos Compostos"), QStringLiteral("Produtos Fabricados")},
                               pagina, Qt::Vertical);
    RGPTipo->setToolTip(QStringLiteral("Selecione qual o relatório você deseja imprimir"));
    RGPImprimir = new TGrupoOpcoes(QStringLiteral("RGPImprimir"), QStringLiteral("Filtro"),
                                   {QStringLiteral("Nenhum"), QStringLiteral("Por Grupo"), QStringLiteral("Por Fabricante"),
                                    QStringLiteral("Por Fornecedor"), QStringLiteral("Por Sub Grupo"),
                                    QStringLiteral("Por Tipo de Cliente")},
                                   pagina, Qt::Vertical);
    RGPImprimir->setToolTip(QStringLiteral("Opções para filtrar os dados do relatório"));
    RGPImprimir->setItemIndex(0);
    Label15 = nomeia(new QLabel(QStringLiteral("Filtro -> Todos")), "Label15");
    CBGrupo1 = nomeia(new QComboBox, "CBGrupo1");
    CBGrupo1->setMinimumWidth(260);
    CBGrupo1->setEnabled(false);
    EdtCdFAb = nomeia(new QLineEdit, "EdtCdFAb");
    EdtCdFAb->setMaximumWidth(70);
    EdtCdFAb->setEnabled(false);
    auto* filtro = new QHBoxLayout;
    filtro->addWidget(CBGrupo1, 1);
    filtro->addWidget(EdtCdFAb);
    LblTpItem2 = nomeia(new QLabel(QStringLiteral("Tipo de Item")), "LblTpItem2");
    CBxTpItem2 = nomeia(new QComboBox, "CBxTpItem2");
    CBxTpItem2->addItems(TiposItemProduto().mid(0, 12) << QStringLiteral("(Todos)"));
    CBxTpItem2->setCurrentIndex(12);
    LblTpItem2->setBuddy(CBxTpItem2);

    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(RGPTipo);
    esquerda->addWidget(RGPImprimir);
    esquerda->addWidget(Label15);
    esquerda->addLayout(filtro);
    esquerda->addWidget(LblTpItem2);
    esquerda->addWidget(CBxTpItem2);
    esquerda->addStretch(1);

    // Price table options.
    RgAtacadoVarejo = new TGrupoOpcoes(QStringLiteral("RgAtacadoVarejo"), QStringLiteral("Preço de"),
                                       {QStringLiteral("Atacado"), QStringLiteral("Varejo"), QStringLiteral("Ambos")}, pagina);
    RgAtacadoVarejo->setItemIndex(0);
    RgOrdenar = new TGrupoOpcoes(QStringLiteral("RgOrdenar"), QStringLiteral("Ordenar Tabela de Preços"),
                                 {QStringLiteral("Por Código do produto"), QStringLiteral("Por Descrição"),
                                  QStringLiteral("Por Fabricante"), QStringLiteral("Por Referência de Fábrica")},
                                 pagina, Qt::Horizontal, 2);
    RgOrdenar->setItemIndex(0);
    LblAumento = nomeia(new QLabel(QStringLiteral("Imprimir tabela de preço com acréscimo ou desconto de....:")), "LblAumento");
    EdtAumento = nomeia(new QLineEdit(QStringLiteral("0,00")), "EdtAumento");
    EdtAumento->setAlignment(Qt::AlignRight);
    EdtAumento->setMaximumWidth(80);
    AplicaFiltro(EdtAumento, Filtro::SoNumero);
    EdtAumento->installEventFilter(new SaidaAumento(this));
    LblAumento->setBuddy(EdtAumento);
    auto* aumento = new QHBoxLayout;
    aumento->addWidget(LblAumento);
    aumento->addWidget(EdtAumento);
    aumento->addWidget(new QLabel(QStringLiteral("%")));
    aumento->addStretch(1);
    CkbPreco = marca("CkbPreco", QStringLiteral("Imprimir o preço de venda"), true);
    CkbServicos = marca("CkbServicos", QStringLiteral("Imprimir os serviços"));
    CkbIAtivos = marca("CkbIAtivos", QStringLiteral("Imprimir somente os ativos"), true);
    CkbFornecedor = marca("CkbFornecedor", QStringLiteral("Imprimir os fabricantes"));
    CkbComplemento = marca("CkbComplemento", QStringLiteral("Imprimir complemento"));
    CkbPeso = marca("CkbPeso", QStringLiteral("Imprimir Peso x Quantidade"));
    ckbVarejoDifAtacado = marca("ckbVarejoDifAtacado", QStringLiteral("Preço de varejo <> Preço de atacado"));
    CBXEstoque = marca("CBXEstoque", QStringLiteral("Imprimir Estoque"));
    CBXEstoquePositivo = marca("CBXEstoquePositivo", QStringLiteral("Imprimir somente Estoque > 0"));
    CbxTabelaPrecoExcel = marca("CbxTabelaPrecoExcel", QStringLiteral("(Excel)"));
    auto* precoDe = new QHBoxLayout;
    precoDe->addWidget(RgAtacadoVarejo);
    precoDe->addWidget(CbxTabelaPrecoExcel);
    precoDe->addStretch(1);
    auto* marcas = new QGridLayout;
    const QList<QCheckBox*> caixas{CkbPreco,   CkbServicos, ckbVarejoDifAtacado, CkbIAtivos,        CkbFornecedor,
                                   CkbComplemento, CkbPeso, CBXEstoque,          CBXEstoquePositivo};
    for (int i = 0; i < caixas.size(); ++i)
        marcas->addWidget(caixas[i], i % 5, i / 5);

    auto* meio = new QVBoxLayout;
    meio->addLayout(precoDe);
    meio->addWidget(RgOrdenar);
    meio->addLayout(aumento);
    meio->addLayout(marcas);
    meio->addStretch(1);

    // Inventory, validity and composed products.
    auto* inventario = nomeia(new QGroupBox(QStringLiteral("Inventário")), "GrpInventario");
    auto* gi = new QGridLayout(inventario);
    CheckBox1 = marca("CheckBox1", QStringLiteral("Não imprimir os produtos com quantidade igual a zero"));
    CkbExcel = marca("CkbExcel", QStringLiteral("Gerar o inventário para um arquivo do Excel"));
    CkbLayout = marca("CkbLayout", QStringLiteral("Gerar o inventário com layout para a contabilidade"));
    CkbPagina = marca("CkbPagina", QStringLiteral("Inicia o inventário para contabilidade a partir da pagina 2"));
    LblDtImpressa = nomeia(new QLabel(QStringLiteral("Data a ser impressa no relatório --->")), "LblDtImpressa");
    DtInventario = campoData("DtInventario");
    LblDtImpressa->setBuddy(DtInventario);
    gi->addWidget(CheckBox1, 0, 0, 1, 2);
    gi->addWidget(CkbExcel, 1, 0, 1, 2);
    gi->addWidget(CkbLayout, 2, 0, 1, 2);
    gi->addWidget(CkbPagina, 3, 0, 1, 2);
    gi->addWidget(LblDtImpressa, 4, 0);
    gi->addWidget(DtInventario, 4, 1);
    gi->setColumnStretch(2, 1);

    GroupBox8 = nomeia(new QGroupBox(QStringLiteral("Validade de:")), "GroupBox8");
    auto* gv = new QHBoxLayout(GroupBox8);
    Data1 = campoData("Data1");
    Data2 = campoData("Data2");
    A = nomeia(new QLabel(QStringLiteral("a")), "A");
    gv->addWidget(Data1);
    gv->addWidget(A);
    gv->addWidget(Data2);
    gv->addStretch(1);
    ckbImprimirItens = marca("ckbImprimirItens", QStringLiteral("Imprimir os itens"), true);

    auto* direita = new QVBoxLayout;
    direita->addWidget(inventario);
    direita->addWidget(GroupBox8);
    direita->addWidget(ckbImprimirItens);
    direita->addStretch(1);

    pbInventarioExcel = nomeia(new QProgressBar, "pbInventarioExcel");
    pbInventarioExcel->hide();

    g->addLayout(esquerda, 0, 0);
    g->addLayout(meio, 0, 1);
    g->addLayout(direita, 0, 2);
    g->addWidget(pbInventarioExcel, 1, 0, 1, 3);
    g->setRowStretch(0, 1);
    g->setColumnStretch(3, 1);

    connect(RGPTipo, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGPTipoClick(); }));
    connect(RGPImprimir, &TGrupoOpcoes::clicado, this, zv::guardado(this, [this] { RGPImprimirClick(); }));
    connect(CBGrupo1, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { CBGrupo1Change(); }));
    connect(CkbLayout, &QCheckBox::clicked, this, zv::guardado(this, [this] { CkbLayoutClick(); }));

    RGPTipo->setItemIndex(0);
    RGPTipoClick();
}

void TFrmCdProduto::RGPTipoClick()
{
    const RelatorioProduto r = relatorioDe(RGPTipo->itemAtual());
    const bool tabela = r == RelatorioProduto::TabelaPreco;
    const bool inventario = r == RelatorioProduto::Inventario;
    const bool compostos = r == RelatorioProduto::Compostos;

    ckbImprimirItens->setVisible(compostos);
    if (inventario || compostos) {
        DtInventario->setEnabled(CkbLayout->isChecked());
        LblDtImpressa->setEnabled(CkbLayout->isChecked());
    } else {
        DtInventario->setEnabled(false);
    }
    Data1->setEnabled(r == RelatorioProduto::Validade);
    Data2->setEnabled(r == RelatorioProduto::Validade);
    for (QWidget* w : std::initializer_list<QWidget*>{CBXEstoque, CBXEstoquePositivo, RgAtacadoVarejo, RgOrdenar,
                                                      EdtAumento, CkbPreco, CkbServicos, CkbFornecedor, CkbComplemento,
                                                      CkbPeso, ckbVarejoDifAtacado, CbxTabelaPrecoExcel})
        w->setEnabled(tabela);
    CBxTpItem2->setEnabled(!compostos);
    RGPImprimir->setEnabled(!compostos);
    CkbIAtivos->setEnabled(tabela || compostos);
    CheckBox1->setEnabled(inventario);
    CkbLayout->setEnabled(inventario);
    CkbExcel->setEnabled(inventario);
    if (!tabela)
        CbxTabelaPrecoExcel->setChecked(false);

    // The rise field shows at a glance whether it applies.
    QPalette p = EdtAumento->palette();
    const QColor fundo = QApplication::palette().color(tabela ? QPalette::Base : QPalette::ToolTipBase);
    for (auto grupo : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        p.setColor(grupo, QPalette::Base, fundo);
    EdtAumento->setPalette(p);

    EdtCdFAb->clear();
    CBGrupo1->setCurrentIndex(-1);
    CkbPagina->setEnabled(false);
}

void TFrmCdProduto::RGPImprimirClick()
{
    CBGrupo1->setCurrentIndex(-1);
    EdtCdFAb->clear();
    CkbFornecedor->setEnabled(true);

    struct Lista {
        const char* legenda;
        const char* sql;
    };
    // By filter: the caption and the values' query (name, code).
    static const Lista listas[] = {
        {"Filtro -> Sem filtro", nullptr},
        {"Filtro -> Grupo", "SELECT G.nmGrupo AS Nomgrupo, G.cdGrupo AS CodGrupo FROM Grupo G ORDER BY G.nmGrupo"},
        {"Filtro -> Fabricante",
         "SELECT P.nmPessoa, P.cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
         "WHERE P.Ser = :ser AND F.dsFlag = :fabricante ORDER BY P.nmPessoa"},
        {"Filtro -> Fornecedor",
         "SELECT P.nmPessoa, P.cdPessoa AS cdPessoa FROM Pessoa P INNER JOIN Fornecedor F ON P.cdPessoa = F.cdPessoa "
         "WHERE P.Ser = :ser ORDER BY P.nmPessoa"},
        {"Filtro -> Sub Grupo",
         "SELECT G.nmSubGrupo AS Nomgrupo, G.cdSubGrupo AS CodGrupo FROM SubGrupo G ORDER BY G.nmSubGrupo"},
        {"Filtro -> Tipo de Cliente", "SELECT nmTipo AS Nomgrupo, cdCodigo AS CodGrupo FROM TpCliente ORDER BY nmTipo"},
    };
    const int filtro = RGPImprimir->ItemIndex();
    if (filtro < 0 || filtro > 5)
        return;
    Label15->setText(QString::fromUtf8(listas[filtro].legenda));
    if (filtro == OpcoesImpressao::Nenhum) {
        CBGrupo1->clear();
        CBGrupo1->setEnabled(false);
        return;
    }
    if (filtro == OpcoesImpressao::PorFabricante || filtro == OpcoesImpressao::PorFornecedor)
        CkbFornecedor->setChecked(false);

    CBGrupo1->setEnabled(true);
    CBGrupo1->setFocus();
    {
        const QSignalBlocker bloqueio(CBGrupo1);
        zv::db::Consulta q(ConexaoAtual(), QString::fromUtf8(listas[filtro].sql));
        if (filtro == OpcoesImpressao::PorFabricante || filtro == OpcoesImpressao::PorFornecedor)
            q.param(QStringLiteral("ser"), QStringLiteral("F"));
        if (filtro == OpcoesImpressao::PorFabricante)
            q.param(QStringLiteral("fabricante"), QStringLiteral("S"));
        PreencheListaCampos(q, CBGrupo1, 2);
        CBGrupo1->addItem(Todos);
    }
    CBGrupo1->setCurrentIndex(CBGrupo1->count() - 1);
    CBGrupo1Change();
}

void TFrmCdProduto::CBGrupo1Change()
{
    if (RGPImprimir->ItemIndex() == OpcoesImpressao::Nenhum)
        return;
    const QString item = CBGrupo1->currentText();
    if (CBGrupo1->currentIndex() < 0 || item == Todos)
        EdtCdFAb->clear();
    else
        EdtCdFAb->setText(PegaCampo(item, QStringLiteral("|"), 2));
}

void TFrmCdProduto::CkbLayoutClick()
{
    const bool contabil = CkbLayout->isChecked();
    CkbPagina->setEnabled(contabil);
    DtInventario->setEnabled(contabil);
    LblDtImpressa->setEnabled(contabil);
    if (!contabil)
        CkbPagina->setChecked(false);
}

void TFrmCdProduto::EdtAumentoExit()
{
    const QString t = EdtAumento->text().trimmed();
    double v = 0;
    if (!t.isEmpty()) {
        bool ok = false;
        v = zv::cadprodutos::numero(t, &ok);
        if (!ok)
            throw zv::Erro(QStringLiteral("'%1' não é um valor válido").arg(t));
    }
    EdtAumento->setText(zv::cadprodutos::f2(v));
}

OpcoesImpressao TFrmCdProduto::opcoesImpressao() const
{
    OpcoesImpressao o;
    switch (relatorioDe(RGPTipo->itemAtual())) {
    case RelatorioProduto::TabelaPreco:
        o.relatorio = OpcoesImpressao::TabelaPreco;
        break;
    case RelatorioProduto::Inventario:
        o.relatorio = OpcoesImpressao::Inventario;
        break;
    case RelatorioProduto::Validade:
        o.relatorio = OpcoesImpressao::Validade;
        break;
    case RelatorioProduto::Compostos:
        o.relatorio = RGPTipo->itemAtual() == QLatin1String("Produtos Fabricados") ? OpcoesImpressao::ProdutosFabricados
                                                                                   : OpcoesImpressao::ProdutosCompostos;
        break;
    }
    o.filtro = std::max(0, RGPImprimir->ItemIndex());
    o.valorFiltro = CBGrupo1->currentText();
    o.codigoFiltro = EdtCdFAb->text();
    o.tipoItem = CBxTpItem2->currentIndex() < 0 ? 12 : CBxTpItem2->currentIndex();
    o.atacadoVarejo = std::max(0, RgAtacadoVarejo->ItemIndex());
    o.ordenar = std::max(0, RgOrdenar->ItemIndex());
    o.aumento = EdtAumento->text();
    o.preco = CkbPreco->isChecked();
    o.servicos = CkbServicos->isChecked();
    o.somenteAtivos = CkbIAtivos->isChecked();
    o.fornecedor = CkbFornecedor->isChecked();
    o.complemento = CkbComplemento->isChecked();
    o.peso = CkbPeso->isChecked();
    o.varejoDifAtacado = ckbVarejoDifAtacado->isChecked();
    o.estoque = CBXEstoque->isChecked();
    o.estoquePositivo = CBXEstoquePositivo->isChecked();
    o.semQuantidadeZero = CheckBox1->isChecked();
    o.excel = CkbExcel->isChecked();
    o.layoutContabil = CkbLayout->isChecked();
    o.paginaDois = CkbPagina->isChecked();
    o.dataInventario = DtInventario->date();
    o.validadeDe = Data1->date();
    o.validadeAte = Data2->date();
    o.imprimirItens = ckbImprimirItens->isChecked();
    o.tabelaPrecoExcel = CbxTabelaPrecoExcel->isChecked();
    return o;
}

void TFrmCdProduto::BtnMdImprimirClick()
{
    if (VerificaPermissao(QStringLiteral("19"), QStringLiteral("I")) == QLatin1String("N"))
        return;
    const QString legenda = RGPTipo->itemAtual();
    if (RGPImprimir->ItemIndex() == OpcoesImpressao::PorTipoCliente && relatorioDe(legenda) != RelatorioProduto::TabelaPreco) {
        zv::mensagens().informa(QStringLiteral("Esta opção somente disponível para tabela de Preço!"));
        return;
    }
    // The button comes back whatever the report does, a failure included.
    struct Religa {
        QPushButton* botao;
        ~Religa() { botao->setEnabled(true); }
    } religa{BtnMdImprimir};
    BtnMdImprimir->setEnabled(false);

    QWidget* pagina = PgCtrolMdCadastro->currentWidget();
    if (pagina == TBSheetMdCadastroConsulta) {
        ImprimeListaProdutos();
    } else if (pagina == TBSheetMdCadastroDados) {
        if (PgCtrolDadosProdutos->currentWidget() == TbSheetMdEspecificacao)
            ImprimeEspecificacao();
    } else if (pagina == TBSheetMdCdRelatorio) {
        switch (relatorioDe(legenda)) {
        case RelatorioProduto::TabelaPreco:
            ImprimeTabelaPreco();
            break;
        case RelatorioProduto::Inventario:
            ImprimeInventario();
            break;
        case RelatorioProduto::Validade:
            ImprimeValidade();
            break;
        case RelatorioProduto::Compostos:
            ImprimeProdutosCompostos(legenda);
            break;
        }
    }
}

void TFrmCdProduto::ExportaConsultaExcel(zv::db::Consulta& consulta, bool layoutContabil)
{
    using zv::planilha::EstiloCelula;
    constexpr int ColunasEstilo = 15; // A..O

    QSqlQuery& q = consulta.query();
    const QSqlRecord registro = q.record();
    const int colunas = int(registro.count());
    int linhas = 0;
    if (q.isActive() && q.first()) {
        do
            ++linhas;
        while (q.next());
    }

    // Quantity and price columns by position in the inventory queries.
    const QList<int> quantidades = layoutContabil ? QList<int>{2} : QList<int>{4, 5, 6};
    const QList<int> precos = layoutContabil ? QList<int>{3, 4, 8, 13} : QList<int>{7, 8, 13};
    const QString formatoQtd = MascaraDecimais(EstadoLogin().CasasQtd);
    const QString formatoPreco = MascaraDecimais(m_config.CasasPreco);

    EstiloCelula cabecalho;
    cabecalho.fundo = QColor(0x9C, 0xCF, 0xFF);
    cabecalho.tamanhoFonte = 12;
    cabecalho.negrito = true;
    cabecalho.italico = true;
    cabecalho.alinhamento = EstiloCelula::Centro;

    struct Progresso {
        QProgressBar* barra;
        ~Progresso() { barra->hide(); }
    } progresso{pbInventarioExcel};
    pbInventarioExcel->setRange(0, std::max(linhas, 1));
    pbInventarioExcel->setValue(0);
    pbInventarioExcel->show();

    QString arquivo;
    try {
        arquivo = arquivoInventario();
        zv::planilha::EscritorXlsx e(arquivo, true); // rows stream to disk: any number of products
        e.novaPlanilha(QStringLiteral("Inventario"));
        const int ultima = linhas + 1;
        const int largura = std::max(colunas, ColunasEstilo);
        for (int c = 0; c < largura; ++c) {
            EstiloCelula estilo = c < ColunasEstilo ? cabecalho : EstiloCelula{};
            estilo.borda = ultima == 1 && c < ColunasEstilo;
            if (c >= colunas) {
                e.escreve(1, c + 1, QVariant(), estilo);
                continue;
            }
            estilo.formato = QStringLiteral("@");
            e.escreve(1, c + 1, registro.fieldName(c), estilo);
        }
        if (linhas > 0) {
            q.first();
            int linha = 2;
            do {
                for (int c = 0; c < largura; ++c) {
                    EstiloCelula estilo;
                    estilo.borda = linha == ultima && c < ColunasEstilo;
                    if (c == 7 || c == 8)
                        estilo.alinhamento = EstiloCelula::Direita;
                    if (c >= colunas) {
                        if (estilo.borda)
                            e.escreve(linha, c + 1, QVariant(), estilo);
                        continue;
                    }
                    const QVariant v = q.value(c);
                    if (quantidades.contains(c) || precos.contains(c)) {
                        estilo.formato = quantidades.contains(c) ? formatoQtd : formatoPreco;
                        e.escreve(linha, c + 1, v.isNull() ? QVariant() : QVariant(v.toDouble()), estilo);
                    } else {
                        estilo.formato = QStringLiteral("@");
                        e.escreve(linha, c + 1, v.isNull() ? QVariant() : QVariant(textoCelula(v)), estilo);
                    }
                }
                pbInventarioExcel->setValue(linha - 1);
                ++linha;
            } while (q.next());
        }
        e.ajustaColunas();
        e.fecha();
    } catch (const zv::Erro& erro) {
        zv::mensagens().erro(QStringLiteral("Não foi possível gravar a planilha do inventário.\n%1").arg(erro.mensagem()));
        return;
    }
    TNEGLoja::AbrirPlanilha(arquivo);
}
