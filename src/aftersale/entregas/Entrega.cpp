#include "aftersale/entregas/Entrega.h"

#include "aftersale/entregas/RelEntrega.h"
#include "aftersale/entregas/RelItensEntregues.h"

#include "frame/data/LogEventos.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/util/FuncoesTexto.h"
#include "domain/prevenda/DAOLocalEntrega.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::posvenda;

namespace {

const QString Tag = QStringLiteral("251");

QTableWidget* grade(QWidget* pai, const char* nome, const QStringList& titulos)
{
    auto* g = new QTableWidget(0, int(titulos.size()), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->horizontalHeader()->setStretchLastSection(true);
    return g;
}

const QString Todos = QStringLiteral("<< Todos >>");

QComboBox* lista(QWidget* pai, const char* nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QString::fromLatin1(nome));
    c->setMinimumContentsLength(18);
    return c;
}

} // namespace

TFrmEntrega::TFrmEntrega(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmEntrega"));
    setWindowTitle(QStringLiteral("Entrega de mercadorias."));
    auto* raiz = new QVBoxLayout(this);
    PageControl1 = new QTabWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    raiz->addWidget(PageControl1);

    auto* lista = new QWidget(PageControl1);
    lista->setObjectName(QStringLiteral("TabLista"));
    auto* ll = new QVBoxLayout(lista);
    auto* filtros = new QHBoxLayout;
    auto* localizar = new QGroupBox(QStringLiteral("Localizar por:"), lista);
    localizar->setObjectName(QStringLiteral("RadioGroup1"));
    auto* lr = new QHBoxLayout(localizar);
    RbPedido = new QRadioButton(QStringLiteral("N° Pedido"), localizar);
    RbPedido->setObjectName(QStringLiteral("RbPedido"));
    RbNota = new QRadioButton(QStringLiteral("N° NF-e ou NFC-e"), localizar);
    RbNota->setObjectName(QStringLiteral("RbNota"));
    RbNota->setChecked(true);
    lr->addWidget(RbPedido);
    lr->addWidget(RbNota);
    filtros->addWidget(localizar);
    filtros->addWidget(new QLabel(QStringLiteral("Lançamento"), lista));
    EdtLancto = new QLineEdit(lista);
    EdtLancto->setObjectName(QStringLiteral("EdtLancto"));
    EdtLancto->setMaxLength(10);
    AplicaFiltro(EdtLancto, Filtro::SoDigito);
    filtros->addWidget(EdtLancto);
    DTInicial = CampoDataTela(lista, "DTInicial");
    DTFinal = CampoDataTela(lista, "DTFinal");
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DTInicial->setDate(hoje);
    DTFinal->setDate(hoje);
    filtros->addWidget(DTInicial);
    filtros->addWidget(new QLabel(QStringLiteral("a"), lista));
    filtros->addWidget(DTFinal);
    filtros->addStretch(1);
    ll->addLayout(filtros);

    auto* filtros2 = new QHBoxLayout;
    filtros2->addWidget(new QLabel(QStringLiteral("Cliente"), lista));
    CbxCliente = ::lista(lista, "CbxCliente");
    CbxCliente->addItem(QString());
    CbxCliente->addItems(TDAOEntrega::clientes(db()));
    filtros2->addWidget(CbxCliente, 2);
    filtros2->addWidget(new QLabel(QStringLiteral("Produto"), lista));
    edtcdProduto = new QLineEdit(lista);
    edtcdProduto->setObjectName(QStringLiteral("edtcdProduto"));
    edtcdProduto->setMaximumWidth(90);
    AplicaFiltro(edtcdProduto, Filtro::SoDigito);
    filtros2->addWidget(edtcdProduto);
    LblNomeProduto = new QLabel(lista);
    LblNomeProduto->setObjectName(QStringLiteral("LblNomeProduto"));
    filtros2->addWidget(LblNomeProduto);
    filtros2->addWidget(new QLabel(QStringLiteral("Local de entrega"), lista));
    cbxEntrega = ::lista(lista, "cbxEntrega");
    for (const TLocalEntrega& l : TDAOLocalEntrega::lista(db()))
        cbxEntrega->addItem(l.descricao + QStringLiteral(" | ") + QString::number(l.id) + QStringLiteral(" | ") +
                            (l.ativo ? QStringLiteral("S") : QStringLiteral("N")));
    cbxEntrega->addItem(Todos);
    cbxEntrega->setCurrentIndex(cbxEntrega->count() - 1);
    filtros2->addWidget(cbxEntrega, 1);
    chkLocalEntrega = new QCheckBox(QStringLiteral("Somente desse local de entrega"), lista);
    chkLocalEntrega->setObjectName(QStringLiteral("chkLocalEntrega"));
    filtros2->addWidget(chkLocalEntrega);
    auto* estado = new QGroupBox(lista);
    estado->setObjectName(QStringLiteral("RGLancamentos"));
    auto* le = new QHBoxLayout(estado);
    RbFaltando = new QRadioButton(QStringLiteral("Faltando entregar"), estado);
    RbFaltando->setObjectName(QStringLiteral("RbFaltando"));
    RbFaltando->setChecked(true);
    RbEntregues = new QRadioButton(QStringLiteral("Totalmente entregues"), estado);
    RbEntregues->setObjectName(QStringLiteral("RbEntregues"));
    RbTodos = new QRadioButton(QStringLiteral("Todos"), estado);
    RbTodos->setObjectName(QStringLiteral("RbTodos"));
    le->addWidget(RbFaltando);
    le->addWidget(RbEntregues);
    le->addWidget(RbTodos);
    filtros2->addWidget(estado);
    ll->addLayout(filtros2);
    GrdLancamentos = grade(lista, "GrdLancamentos", {QStringLiteral("Lançamento"), QStringLiteral("Cliente"),
                                                     QStringLiteral("Emissão"), QStringLiteral("Entregue"), QStringLiteral("Valor"),
                                                     QStringLiteral("Vendedor"), QStringLiteral("NF Emitida")});
    ll->addWidget(GrdLancamentos, 2);
    lblListados = new QLabel(QStringLiteral("Listados -> 0"), lista);
    lblListados->setObjectName(QStringLiteral("lblListados"));
    ll->addWidget(lblListados);
    auto* navegacao = new QHBoxLayout;
    const auto botaoLista = [&](const char* nome, const QString& texto) {
        auto* b = new QPushButton(texto, lista);
        b->setObjectName(QString::fromLatin1(nome));
        navegacao->addWidget(b);
        return b;
    };
    BtnPrimeiro = botaoLista("BtnPrimeiro", QStringLiteral("|<"));
    BtnAnterior = botaoLista("BtnAnterior", QStringLiteral("<"));
    BtnProximo = botaoLista("BtnProximo", QStringLiteral(">"));
    BtnUltimo = botaoLista("BtnUltimo", QStringLiteral(">|"));
    BtnPrimeiro->setToolTip(QStringLiteral("Primeiro"));
    BtnAnterior->setToolTip(QStringLiteral("Anterior"));
    BtnProximo->setToolTip(QStringLiteral("Próximo"));
    BtnUltimo->setToolTip(QStringLiteral("Último"));
    navegacao->addStretch(1);
    BitBtn1 = botaoLista("BitBtn1", QStringLiteral("Imprimir"));
    ll->addLayout(navegacao);
    auto* itensENotas = new QHBoxLayout;
    GrdItens = grade(lista, "GrdItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Vendido"),
                                         QStringLiteral("Entregue"), QStringLiteral("Falta"), QStringLiteral("Código Barras"),
                                         QStringLiteral("Referência"), QStringLiteral("Local Entrega")});
    // The current item: sky-blue background and bold text.
    GrdItens->setStyleSheet(QStringLiteral("QTableWidget::item:selected { background: rgb(166, 202, 240); font-weight: bold; }"));
    itensENotas->addWidget(GrdItens, 3);
    auto* notas = new QGroupBox(QStringLiteral("Observações da pré-venda"), lista);
    auto* ln = new QVBoxLayout(notas);
    MemoObs = new QPlainTextEdit(notas);
    MemoObs->setObjectName(QStringLiteral("MemoObs"));
    MemoObs->setReadOnly(true);
    ln->addWidget(MemoObs);
    itensENotas->addWidget(notas, 1);
    ll->addLayout(itensENotas, 1);
    PageControl1->addTab(lista, QStringLiteral("Consulta em &Lista"));

    auto* dados = new QWidget(PageControl1);
    dados->setObjectName(QStringLiteral("TabDados"));
    auto* ld = new QGridLayout(dados);
    auto* cabecalho = new QGridLayout;
    const auto rotuloCabecalho = [&](const char* nome, int linha, int coluna) {
        auto* l = new QLabel(dados);
        l->setObjectName(QString::fromLatin1(nome));
        cabecalho->addWidget(l, linha, coluna);
        return l;
    };
    LblLancamento = rotuloCabecalho("LblLancamento", 0, 0);
    LblVendedor = rotuloCabecalho("LblVendedor", 0, 1);
    LblCliente = rotuloCabecalho("LblCliente", 1, 0);
    LblEndereco = rotuloCabecalho("LblEndereco", 1, 1);
    cabecalho->setColumnStretch(1, 1);
    EdtCodigo = new QLineEdit(dados);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    AplicaFiltro(EdtCodigo, Filtro::SoDigito);
    cbxDescricao = ::lista(dados, "cbxDescricao");
    for (const auto& [codigo, nome] : TDAOEntrega::produtosAtivos(db()))
        cbxDescricao->addItem(nome, codigo);
    cbxDescricao->setCurrentIndex(-1);
    EdtQtd = new QLineEdit(dados);
    EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
    AplicaFiltro(EdtQtd, Filtro::SoNumero);
    LblFalta = new QLabel(dados);
    LblFalta->setObjectName(QStringLiteral("LblFalta"));
    BtnEntregarTudo = new QPushButton(QStringLiteral("Entregar Tudo"), dados);
    BtnEntregarTudo->setObjectName(QStringLiteral("BtnEntregarTudo"));
    BtnSalvar = new QPushButton(QStringLiteral("&Salvar"), dados);
    BtnSalvar->setObjectName(QStringLiteral("BtnSalvar"));
    BtnCancelar = new QPushButton(QStringLiteral("&Cancelar"), dados);
    BtnCancelar->setObjectName(QStringLiteral("BtnCancelar"));
    BtnImprimir = new QPushButton(QStringLiteral("&Imprimir"), dados);
    BtnImprimir->setObjectName(QStringLiteral("btnImprimir"));
    SpeedButton1 = new QPushButton(QStringLiteral("&Visualizar"), dados);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto* sairDados = new QPushButton(QStringLiteral("Sai&r"), dados);
    sairDados->setObjectName(QStringLiteral("BtnSairDados"));
    BtSalvarData = new QPushButton(QStringLiteral("Salvar Data"), dados);
    BtSalvarData->setObjectName(QStringLiteral("BtSalvarData"));
    btExcluir = new QPushButton(QStringLiteral("Remover"), dados);
    btExcluir->setObjectName(QStringLiteral("btExcluir"));
    btExcluir->setToolTip(
        QStringLiteral("Remove este item da entrega. Exemplo: Ocorre quando o cliente devolve a mercadoria antes de receber."));
    StringGrid1 = grade(dados, "StringGrid1", {QStringLiteral("Data Entrega"), QStringLiteral("Operador"), QStringLiteral("Código"),
                                               QStringLiteral("Descrição"), QStringLiteral("Qtd Entregue"), QStringLiteral("Status")});
    ld->addLayout(cabecalho, 0, 0, 1, 7);
    ld->addWidget(new QLabel(QStringLiteral("Código"), dados), 1, 0);
    ld->addWidget(EdtCodigo, 2, 0);
    ld->addWidget(new QLabel(QStringLiteral("Quantidade"), dados), 1, 1);
    ld->addWidget(EdtQtd, 2, 1);
    ld->addWidget(new QLabel(QStringLiteral("F. Entregar"), dados), 1, 2);
    ld->addWidget(LblFalta, 2, 2);
    ld->addWidget(new QLabel(QStringLiteral("Descrição"), dados), 1, 3);
    ld->addWidget(cbxDescricao, 2, 3, 1, 3);
    ld->addWidget(StringGrid1, 3, 0, 1, 7);
    // Only the date of a line is typed into; double click reverses or deletes a line.
    StringGrid1->setEditTriggers(QAbstractItemView::AnyKeyPressed | QAbstractItemView::EditKeyPressed);
    StringGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    ld->addWidget(BtnEntregarTudo, 4, 0);
    ld->addWidget(BtnSalvar, 4, 1);
    ld->addWidget(BtnCancelar, 4, 2);
    ld->addWidget(BtnImprimir, 4, 3);
    ld->addWidget(BtSalvarData, 4, 4);
    ld->addWidget(btExcluir, 4, 5);
    ld->addWidget(SpeedButton1, 5, 3);
    ld->addWidget(sairDados, 5, 5);
    ld->setColumnStretch(6, 1);
    PageControl1->addTab(dados, QStringLiteral("&Dados"));

    // The print page: the report from the list page's period, kind, customer and number, narrowed
    // by whether the products have deliveries.
    auto* imprimir = new QWidget(PageControl1);
    imprimir->setObjectName(QStringLiteral("TabImprimir"));
    auto* li = new QVBoxLayout(imprimir);
    auto* opcoes = new QGroupBox(QStringLiteral("Opções"), imprimir);
    opcoes->setObjectName(QStringLiteral("rgFiltro"));
    auto* lo = new QHBoxLayout(opcoes);
    RbOpcaoTodos = new QRadioButton(QStringLiteral("Todos"), opcoes);
    RbOpcaoTodos->setObjectName(QStringLiteral("RbOpcaoTodos"));
    RbOpcaoTodos->setChecked(true);
    RbComEntregas = new QRadioButton(QStringLiteral("Com entregas"), opcoes);
    RbComEntregas->setObjectName(QStringLiteral("RbComEntregas"));
    RbSemEntregas = new QRadioButton(QStringLiteral("Sem entregas"), opcoes);
    RbSemEntregas->setObjectName(QStringLiteral("RbSemEntregas"));
    for (QRadioButton* rb : {RbOpcaoTodos, RbComEntregas, RbSemEntregas})
        lo->addWidget(rb);
    li->addWidget(opcoes);
    auto* botoesImprimir = new QHBoxLayout;
    BitBtn2 = new QPushButton(QStringLiteral("&Imprimir"), imprimir);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    auto* sairImprimir = new QPushButton(QStringLiteral("Sai&r"), imprimir);
    sairImprimir->setObjectName(QStringLiteral("BtnSairImprimir"));
    botoesImprimir->addWidget(BitBtn2);
    botoesImprimir->addWidget(sairImprimir);
    botoesImprimir->addStretch(1);
    li->addLayout(botoesImprimir);
    li->addStretch(1);
    PageControl1->addTab(imprimir, QStringLiteral("Imprimir"));

    connect(EdtLancto, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(DTInicial, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(DTFinal, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(RbPedido, &QRadioButton::toggled, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(CbxCliente, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(cbxEntrega, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(chkLocalEntrega, &QCheckBox::toggled, this, zv::guardado(this, [this] {
                if (localEscolhido() > 0)
                    AtualizaLista();
            }));
    connect(GrdLancamentos, &QTableWidget::currentCellChanged, this,
            zv::guardado(this, [this](int linha, int, int anterior, int) {
                if (linha != anterior)
                    CarregaItens(linha);
            }));
    connect(BtnPrimeiro, &QPushButton::clicked, this, zv::guardado(this, [this] { navega(0); }));
    connect(BtnAnterior, &QPushButton::clicked, this,
            zv::guardado(this, [this] { navega(std::max(0, GrdLancamentos->currentRow() - 1)); }));
    connect(BtnProximo, &QPushButton::clicked, this, zv::guardado(this, [this] {
                navega(std::min(GrdLancamentos->rowCount() - 1, GrdLancamentos->currentRow() + 1));
            }));
    connect(BtnUltimo, &QPushButton::clicked, this, zv::guardado(this, [this] { navega(GrdLancamentos->rowCount() - 1); }));
    connect(BitBtn1, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn1Click(); }));
    connect(BitBtn2, &QPushButton::clicked, this, zv::guardado(this, [this] { BitBtn2Click(); }));
    connect(SpeedButton1, &QPushButton::clicked, this, zv::guardado(this, [this] { SpeedButton1Click(); }));
    connect(sairDados, &QPushButton::clicked, this, [this] { fecha(); });
    connect(sairImprimir, &QPushButton::clicked, this, [this] { fecha(); });
    // The list page runs the list again; the data page shows the current launch's grid.
    connect(PageControl1, &QTabWidget::currentChanged, this, zv::guardado(this, [this](int pagina) {
                if (pagina == 0)
                    AtualizaLista();
                else if (pagina == 1 && !m_atual.chave.dsLancamento.isEmpty())
                    EdtCodigo->setFocus();
            }));
    connect(edtcdProduto, &QLineEdit::editingFinished, this, zv::guardado(this, [this] {
                // The typed product's name beside the field (active products only are listed).
                const int i = edtcdProduto->text().isEmpty() ? -1 : cbxDescricao->findData(edtcdProduto->text().toInt());
                LblNomeProduto->setText(i < 0 ? QString() : cbxDescricao->itemText(i));
                AtualizaLista();
            }));
    for (QRadioButton* rb : {RbFaltando, RbEntregues, RbTodos})
        connect(rb, &QRadioButton::toggled, this, zv::guardado(this, [this](bool marcado) {
                    if (marcado)
                        AtualizaLista();
                }));
    connect(cbxDescricao, &QComboBox::activated, this, [this](int i) {
        EdtCodigo->setText(QString::number(cbxDescricao->itemData(i).toInt()));
        EdtCodigo->setFocus();
    });
    connect(StringGrid1, &QTableWidget::currentCellChanged, this, [this] { botoesLinha(); });
    connect(StringGrid1, &QTableWidget::cellChanged, this, zv::guardado(this, [this](int l, int c) { dataEditada(l, c); }));
    connect(StringGrid1, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { StringGrid1DblClick(linha); }));
    connect(BtSalvarData, &QPushButton::clicked, this, zv::guardado(this, [this] { BtSalvarDataClick(); }));
    connect(btExcluir, &QPushButton::clicked, this, zv::guardado(this, [this] { btExcluirClick(); }));
    connect(GrdLancamentos, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { escolheLancamento(linha); }));
    connect(EdtQtd, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtQtdExit(); }));
    connect(EdtCodigo, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtCodigoExit(); }));
    connect(BtnEntregarTudo, &QPushButton::clicked, this, zv::guardado(this, [this] { EntregaTodos(); }));
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { SalvaEntrega(true); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeRomaneioLancamento(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    m_casasQtd = EstadoLogin().CasasQtd;
    habilitaEdicao(false);
    botoesLinha();
    AtualizaLista();
}

QString TFrmEntrega::quantidade(double q) const
{
    return zv::formataNumero(q, m_casasQtd, false);
}

int TFrmEntrega::localEscolhido() const
{
    if (cbxEntrega->currentText() == Todos)
        return 0;
    return PegaCampo(cbxEntrega->currentText(), QStringLiteral("|"), 2).trimmed().toInt();
}

TFiltroEntrega TFrmEntrega::filtro() const
{
    TFiltroEntrega f;
    f.pedidos = RbPedido->isChecked();
    f.de = DTInicial->date();
    f.ate = DTFinal->date();
    f.numero = EdtLancto->text();
    f.cdPessoa = PegaCampo(CbxCliente->currentText(), QStringLiteral("|"), 2).trimmed().toInt();
    f.cdProduto = edtcdProduto->text().toInt();
    f.idLocal = localEscolhido();
    f.estado = RbEntregues->isChecked() ? TFiltroEntrega::TotalmenteEntregues
               : RbTodos->isChecked()   ? TFiltroEntrega::Todos
                                        : TFiltroEntrega::FaltandoEntregar;
    return f;
}

void TFrmEntrega::AtualizaLista()
{
    m_lancamentos = TDAOEntrega::lancamentos(db(), filtro());
    GrdLancamentos->setRowCount(int(m_lancamentos.size()));
    for (int i = 0; i < m_lancamentos.size(); ++i) {
        const auto& l = m_lancamentos.at(i);
        GrdLancamentos->setItem(i, 0, new QTableWidgetItem(l.chave.dsLancamento));
        GrdLancamentos->setItem(i, 1, new QTableWidgetItem(l.cliente));
        GrdLancamentos->setItem(i, 2, new QTableWidgetItem(l.emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        GrdLancamentos->setItem(i, 3, new QTableWidgetItem(l.entregue ? QStringLiteral("S") : QStringLiteral("N")));
        auto* valor = new QTableWidgetItem(l.valor.formata(2, false));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        GrdLancamentos->setItem(i, 4, valor);
        GrdLancamentos->setItem(i, 5, new QTableWidgetItem(l.vendedor));
        GrdLancamentos->setItem(i, 6, new QTableWidgetItem(l.nfVinculada));
    }
    lblListados->setText(QStringLiteral("Listados -> %1").arg(m_lancamentos.size()));
    if (m_lancamentos.isEmpty()) {
        // Nothing listed: no current launch, its items and grid emptied.
        m_atual = {};
        m_modelo.carrega({}, {});
        GrdItens->setRowCount(0);
        MemoObs->clear();
        mostraCabecalho();
        mostraGrade();
        habilitaEdicao(false);
    } else {
        navega(0);
    }
}

void TFrmEntrega::navega(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    {
        const QSignalBlocker bloqueio(GrdLancamentos);
        GrdLancamentos->setCurrentCell(linha, 0);
    }
    CarregaItens(linha);
}

void TFrmEntrega::CarregaItens(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    m_atual = m_lancamentos.at(linha);
    carregaLancamento();
}

void TFrmEntrega::escolheLancamento(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    navega(linha);
    PageControl1->setCurrentIndex(1);
    EdtCodigo->setFocus();
}

void TFrmEntrega::carregaLancamento()
{
    m_modelo.carrega(TDAOEntrega::linhas(db(), m_atual.chave),
                     TDAOEntrega::itens(db(), m_atual.chave, chkLocalEntrega->isChecked() ? localEscolhido() : 0));
    MemoObs->setPlainText(TDAOEntrega::memoOrcamento(db(), m_atual.chave, m_atual.chave.dsStatus == QLatin1String("F")));
    mostraCabecalho();
    const auto& itens = m_modelo.itens();
    GrdItens->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const auto& it = itens.at(i);
        GrdItens->setItem(i, 0, new QTableWidgetItem(QString::number(it.cdProduto)));
        GrdItens->setItem(i, 1, new QTableWidgetItem(it.descricao));
        GrdItens->setItem(i, 2, new QTableWidgetItem(quantidade(it.vendido)));
        GrdItens->setItem(i, 3, new QTableWidgetItem(quantidade(it.entregue)));
        GrdItens->setItem(i, 4, new QTableWidgetItem(quantidade(it.falta())));
        GrdItens->setItem(i, 5, new QTableWidgetItem(it.codigoBarras));
        GrdItens->setItem(i, 6, new QTableWidgetItem(it.referencia));
        GrdItens->setItem(i, 7, new QTableWidgetItem(it.locais));
        // Blue: still to deliver; red: wholly delivered.
        for (int c = 0; c < GrdItens->columnCount(); ++c)
            GrdItens->item(i, c)->setForeground(it.falta() <= 0 ? Qt::red : Qt::blue);
    }
    mostraGrade();
    habilitaEdicao(false);
}

void TFrmEntrega::mostraCabecalho()
{
    LblLancamento->setText(QStringLiteral("Lançamento:"));
    LblCliente->setText(QStringLiteral("Cliente:"));
    LblEndereco->setText(QStringLiteral("Endereço:"));
    LblVendedor->setText(QStringLiteral("Vendedor:"));
    if (m_atual.chave.dsLancamento.isEmpty())
        return;
    const TCabecalhoRomaneio c = TDAOEntrega::cabecalhoRomaneio(db(), m_atual.chave.cdPessoa);
    LblLancamento->setText(QStringLiteral("Lançamento: ") + m_atual.chave.dsLancamento);
    LblVendedor->setText(QStringLiteral("Vendedor: ") + m_atual.vendedor);
    LblCliente->setText(QStringLiteral("Cliente: %1 - %2").arg(m_atual.chave.cdPessoa).arg(m_atual.cliente));
    LblEndereco->setText(QStringLiteral("Endereço: ") + c.endereco);
}

void TFrmEntrega::mostraGrade()
{
    const QSignalBlocker bloqueio(StringGrid1);
    const auto& linhas = m_modelo.linhas();
    StringGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        StringGrid1->setItem(i, 0, new QTableWidgetItem(l.data.date().toString(QStringLiteral("dd/MM/yyyy"))));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(l.cdOperador)));
        StringGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(l.cdProduto)));
        StringGrid1->setItem(i, 3, new QTableWidgetItem(l.descricao));
        StringGrid1->setItem(i, 4, new QTableWidgetItem(quantidade(l.nrQtd)));
        // A line marked removed shows it at once; an unsaved delivered line has no status yet.
        StringGrid1->setItem(i, 5, new QTableWidgetItem(l.removido                         ? QStringLiteral("Removido")
                                                        : TModeloEntrega::armazenada(l) ? QStringLiteral("Entregue")
                                                                                        : QString()));
        for (int c = 1; c < 6; ++c)
            StringGrid1->item(i, c)->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    }
    botoesLinha();
}

void TFrmEntrega::botoesLinha()
{
    const int linha = StringGrid1->currentRow();
    const int coluna = StringGrid1->currentColumn();
    const bool temLinha = linha >= 0 && linha < m_modelo.linhas().size();
    BtSalvarData->setVisible(temLinha && coluna == 0);
    BtSalvarData->setEnabled(temLinha && m_modelo.linhas().at(linha).data.isValid());
    btExcluir->setVisible(temLinha && coluna == 5);
    btExcluir->setEnabled(m_modelo.podeRemover(linha));
}

void TFrmEntrega::dataEditada(int linha, int coluna)
{
    if (coluna != 0 || linha < 0 || linha >= m_modelo.linhas().size())
        return;
    m_modelo.alteraData(linha, QDate::fromString(StringGrid1->item(linha, 0)->text().trimmed(), QStringLiteral("dd/MM/yyyy")));
    botoesLinha();
}

void TFrmEntrega::habilitaEdicao(bool editando)
{
    BtnSalvar->setEnabled(editando);
    BtnCancelar->setEnabled(editando);
    BtnEntregarTudo->setEnabled(!editando);
}

void TFrmEntrega::EdtCodigoExit()
{
    const QString texto = EdtCodigo->text().trimmed();
    if (texto.isEmpty())
        return;
    const TItemEntrega* achado = nullptr;
    if (texto.size() > 9)
        for (const TItemEntrega& i : m_modelo.itens())
            if (i.codigoBarras.trimmed() == texto)
                achado = &i;
    if (!achado)
        for (const TItemEntrega& i : m_modelo.itens())
            if (QString::number(i.cdProduto) == texto)
                achado = &i;
    if (!achado) {
        cbxDescricao->setCurrentIndex(-1);
        EdtCodigo->clear();
        EdtQtd->clear();
        LblFalta->clear();
        zv::mensagens().avisa(QStringLiteral("Produto não encontrado!"));
        EdtCodigo->setFocus();
        return;
    }
    {
        const QSignalBlocker b(EdtCodigo);
        EdtCodigo->setText(QString::number(achado->cdProduto));
    }
    const int nome = cbxDescricao->findData(achado->cdProduto);
    if (nome >= 0)
        cbxDescricao->setCurrentIndex(nome);
    else
        cbxDescricao->setCurrentText(achado->descricao);
    const QString falta = quantidade(m_modelo.falta(achado->cdProduto));
    LblFalta->setText(falta);
    EdtQtd->setText(falta);
    EdtQtd->selectAll();
}

void TFrmEntrega::EdtQtdExit()
{
    const int codigo = EdtCodigo->text().toInt();
    if (codigo <= 0 || m_atual.chave.dsLancamento.isEmpty())
        return;
    // New delivery rows ask the screen's include right.
    if (VerificaPermissao(Tag, QStringLiteral("N")) != QLatin1String("S"))
        return;
    const QString erro = m_modelo.adiciona(codigo, EdtQtd->text(), m_casasQtd, TDAOEntrega::unidadeFracionada(db(), codigo), QDateTime(LogEventos::DataExecucao().date(), QTime()),
                                           EstadoLogin().codigoUsuario());
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        EdtQtd->clear();
        EdtQtd->setFocus();
        return;
    }
    EdtCodigo->clear();
    EdtQtd->clear();
    LblFalta->clear();
    mostraGrade();
    habilitaEdicao(true);
    EdtCodigo->setFocus();
}

void TFrmEntrega::EntregaTodos()
{
    if (m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("N")) != QLatin1String("S"))
        return;
    const QString erro =
        m_modelo.entregaTudo(QDateTime(zv::db::Relogio::agoraEstacao().date(), QTime()), EstadoLogin().codigoUsuario());
    if (!erro.isEmpty()) {
        zv::mensagens().avisa(erro);
        return;
    }
    mostraGrade();
    BtnSalvar->setEnabled(true);
    BtnCancelar->setEnabled(true);
}

int TFrmEntrega::SalvaEntrega(bool imprime)
{
    if (m_modelo.linhas().isEmpty())
        return -1;
    const QString datas = m_modelo.validaDatas(m_atual.emissao, LogEventos::DataExecucao().date());
    if (!datas.isEmpty()) {
        zv::mensagens().erro(datas);
        return -1;
    }
    habilitaEdicao(false);
    int novas = 0;
    try {
        novas = TDAOEntrega::salva(db(), m_atual.chave, m_modelo.carregadas(), m_modelo.linhas(),
                                   LogEventos::DataExecucao().date(), EstadoLogin().codigoUsuario(),
                                   !imprime       ? QStringLiteral("Alteração na data da entrega de mercadoria.")
                                   : m_entregaNova ? QStringLiteral("Entrega de mercadoria.")
                                                   : QString());
    } catch (const ErroEntregaAlterada& e) {
        zv::mensagens().erro(e.mensagem());
        habilitaEdicao(true);
        EdtCodigo->setFocus();
        return -1;
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\r"));
        habilitaEdicao(true);
        EdtCodigo->setFocus();
        return -1;
    }
    zv::mensagens().informa(QStringLiteral("Lançamento salvo com sucesso."));
    // The note of the rows this save recorded, read from this connection's scratch table.
    if (imprime && novas > 0)
        ImprimeRomaneio(this, db(), m_atual.chave, true, MemoObs->toPlainText());
    carregaLancamento();
    return novas;
}

void TFrmEntrega::BtnCancelarClick()
{
    carregaLancamento();
    m_entregaNova = true;
    EdtCodigo->setFocus();
}

void TFrmEntrega::BtSalvarDataClick()
{
    if (m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("A")) != QLatin1String("S"))
        return;
    SalvaEntrega(false);
}

void TFrmEntrega::btExcluirClick()
{
    const int linha = StringGrid1->currentRow();
    if (!m_modelo.podeRemover(linha) || VerificaPermissao(Tag, QStringLiteral("A")) != QLatin1String("S"))
        return;
    m_modelo.marcaRemovido(linha);
    mostraGrade();
    habilitaEdicao(true);
}

void TFrmEntrega::StringGrid1DblClick(int linha)
{
    if (linha < 0 || linha >= m_modelo.linhas().size() || m_modelo.linhas().at(linha).cdProduto == 0)
        return;
    const TLinhaEntrega l = m_modelo.linhas().at(linha);
    if (TModeloEntrega::armazenada(l)) {
        if (!zv::mensagens().pergunta(QStringLiteral("Deseja estornar esse item QUE JÁ ESTÁ ENTREGUE?")) ||
            VerificaPermissao(Tag, QStringLiteral("E")) != QLatin1String("S"))
            return;
        m_modelo.estorna(linha);
        mostraGrade();
        try {
            TDAOEntrega::registraEstorno(db(), m_atual.chave, l.cdProduto, EstadoLogin().codigoUsuario());
        } catch (const std::exception&) {
            // The log row is rolled back; the reversal itself is still saved below.
        }
        m_entregaNova = false;
        SalvaEntrega(true);
        m_entregaNova = true;
        return;
    }
    if (!zv::mensagens().pergunta(QStringLiteral("Deseja excluir esta linha?"))) {
        EdtCodigo->setFocus();
        return;
    }
    if (VerificaPermissao(Tag, QStringLiteral("E")) != QLatin1String("S"))
        return;
    m_modelo.exclui(linha);
    mostraGrade();
}

void TFrmEntrega::ImprimeRomaneioLancamento()
{
    if (m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    ImprimeRomaneio(this, db(), m_atual.chave, false, MemoObs->toPlainText());
    carregaLancamento();
}

void TFrmEntrega::BitBtn1Click()
{
    if (VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    TFiltroItensEntregues f;
    f.origem = TFiltroItensEntregues::Origem::Lista;
    f.de = DTInicial->date();
    f.ate = DTFinal->date();
    f.pedidos = RbPedido->isChecked();
    f.lancamento = EdtLancto->text().trimmed();
    f.cliente = filtro().cdPessoa;
    f.produto = edtcdProduto->text().toInt();
    f.local = localEscolhido();
    f.somenteDoLocal = chkLocalEntrega->isChecked();
    f.situacao = RbEntregues->isChecked() ? TFiltroItensEntregues::Situacao::Entregues
                 : RbTodos->isChecked()   ? TFiltroItensEntregues::Situacao::Todos
                                          : TFiltroItensEntregues::Situacao::Faltando;
    if (f.situacao == TFiltroItensEntregues::Situacao::Faltando)
        f.ocultaEntregues = zv::mensagens().pergunta(QStringLiteral("Deseja ocultar os itens já entregues?"));
    BitBtn1->setEnabled(false);
    const struct Reabilita {
        QPushButton* b;
        ~Reabilita() { b->setEnabled(true); }
    } reabilita{BitBtn1};
    imprimeItensEntregues(this, db(), f);
}

void TFrmEntrega::BitBtn2Click()
{
    if (VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    TFiltroItensEntregues f;
    f.origem = TFiltroItensEntregues::Origem::Impressao;
    f.de = DTInicial->date();
    f.ate = DTFinal->date();
    f.pedidos = RbPedido->isChecked();
    f.lancamento = EdtLancto->text().trimmed();
    f.cliente = filtro().cdPessoa;
    f.opcao = RbComEntregas->isChecked()   ? TFiltroItensEntregues::Opcao::ComEntregas
              : RbSemEntregas->isChecked() ? TFiltroItensEntregues::Opcao::SemEntregas
                                           : TFiltroItensEntregues::Opcao::Todos;
    imprimeItensEntregues(this, db(), f);
}

void TFrmEntrega::SpeedButton1Click()
{
    if (m_atual.chave.dsLancamento.isEmpty())
        return;
    if (!mostraExtratoEntrega(this, db(), m_atual.chave))
        EdtCodigo->setFocus();
}
