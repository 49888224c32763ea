#include "aftersale/entregas/Entrega.h"

#include "aftersale/entregas/RelEntrega.h"

#include "frame/data/LogEventos.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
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

QString quantidade(double q)
{
    return zv::formataNumero(q, 2, false);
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
    GrdLancamentos = grade(lista, "GrdLancamentos", {QStringLiteral("Lançamento"), QStringLiteral("Cliente"),
                                                     QStringLiteral("Emissão"), QStringLiteral("Entregue")});
    ll->addWidget(GrdLancamentos, 2);
    GrdItens = grade(lista, "GrdItens", {QStringLiteral("Código"), QStringLiteral("Descrição"), QStringLiteral("Vendido"),
                                         QStringLiteral("Entregue"), QStringLiteral("Falta")});
    ll->addWidget(GrdItens, 1);
    PageControl1->addTab(lista, QStringLiteral("Consulta em &Lista"));

    auto* dados = new QWidget(PageControl1);
    dados->setObjectName(QStringLiteral("TabDados"));
    auto* ld = new QGridLayout(dados);
    EdtCodigo = new QLineEdit(dados);
    EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
    EdtQtd = new QLineEdit(dados);
    EdtQtd->setObjectName(QStringLiteral("EdtQtd"));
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
    StringGrid1 = grade(dados, "StringGrid1", {QStringLiteral("Data Entrega"), QStringLiteral("Operador"), QStringLiteral("Código"),
                                               QStringLiteral("Descrição"), QStringLiteral("Qtd Entregue"), QStringLiteral("Status")});
    ld->addWidget(new QLabel(QStringLiteral("Código"), dados), 0, 0);
    ld->addWidget(EdtCodigo, 1, 0);
    ld->addWidget(new QLabel(QStringLiteral("Quantidade"), dados), 0, 1);
    ld->addWidget(EdtQtd, 1, 1);
    ld->addWidget(new QLabel(QStringLiteral("F. Entregar"), dados), 0, 2);
    ld->addWidget(LblFalta, 1, 2);
    ld->addWidget(StringGrid1, 2, 0, 1, 6);
    ld->addWidget(BtnEntregarTudo, 3, 0);
    ld->addWidget(BtnSalvar, 3, 1);
    ld->addWidget(BtnCancelar, 3, 2);
    ld->addWidget(BtnImprimir, 3, 3);
    ld->setColumnStretch(5, 1);
    PageControl1->addTab(dados, QStringLiteral("&Dados"));

    connect(EdtLancto, &QLineEdit::returnPressed, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(DTInicial, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(DTFinal, &QDateEdit::dateChanged, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(RbPedido, &QRadioButton::toggled, this, zv::guardado(this, [this] { AtualizaLista(); }));
    connect(GrdLancamentos, &QTableWidget::cellDoubleClicked, this,
            zv::guardado(this, [this](int linha, int) { escolheLancamento(linha); }));
    connect(EdtQtd, &QLineEdit::editingFinished, this, zv::guardado(this, [this] { EdtQtdExit(); }));
    connect(EdtCodigo, &QLineEdit::editingFinished, this, [this] {
        const int codigo = EdtCodigo->text().toInt();
        LblFalta->setText(codigo > 0 ? quantidade(m_modelo.falta(codigo)) : QString());
    });
    connect(BtnEntregarTudo, &QPushButton::clicked, this, zv::guardado(this, [this] { EntregaTodos(); }));
    connect(BtnSalvar, &QPushButton::clicked, this, zv::guardado(this, [this] { SalvaEntrega(true); }));
    connect(BtnImprimir, &QPushButton::clicked, this, zv::guardado(this, [this] { ImprimeRomaneioLancamento(); }));
    connect(BtnCancelar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnCancelarClick(); }));
    habilitaEdicao(false);
    AtualizaLista();
}

void TFrmEntrega::AtualizaLista()
{
    m_lancamentos = TDAOEntrega::lancamentos(db(), RbPedido->isChecked(), DTInicial->date(), DTFinal->date(), EdtLancto->text());
    GrdLancamentos->setRowCount(int(m_lancamentos.size()));
    for (int i = 0; i < m_lancamentos.size(); ++i) {
        const auto& l = m_lancamentos.at(i);
        GrdLancamentos->setItem(i, 0, new QTableWidgetItem(l.chave.dsLancamento));
        GrdLancamentos->setItem(i, 1, new QTableWidgetItem(l.cliente));
        GrdLancamentos->setItem(i, 2, new QTableWidgetItem(l.emissao.toString(QStringLiteral("dd/MM/yyyy"))));
        GrdLancamentos->setItem(i, 3, new QTableWidgetItem(l.entregue ? QStringLiteral("S") : QStringLiteral("N")));
    }
}

void TFrmEntrega::escolheLancamento(int linha)
{
    if (linha < 0 || linha >= m_lancamentos.size())
        return;
    m_atual = m_lancamentos.at(linha);
    carregaLancamento();
    PageControl1->setCurrentIndex(1);
    EdtCodigo->setFocus();
}

void TFrmEntrega::carregaLancamento()
{
    m_modelo.carrega(TDAOEntrega::linhas(db(), m_atual.chave), TDAOEntrega::itens(db(), m_atual.chave));
    const auto& itens = m_modelo.itens();
    GrdItens->setRowCount(int(itens.size()));
    for (int i = 0; i < itens.size(); ++i) {
        const auto& it = itens.at(i);
        GrdItens->setItem(i, 0, new QTableWidgetItem(QString::number(it.cdProduto)));
        GrdItens->setItem(i, 1, new QTableWidgetItem(it.descricao));
        GrdItens->setItem(i, 2, new QTableWidgetItem(quantidade(it.vendido)));
        GrdItens->setItem(i, 3, new QTableWidgetItem(quantidade(it.entregue)));
        GrdItens->setItem(i, 4, new QTableWidgetItem(quantidade(it.falta())));
        if (it.falta() <= 0)
            for (int c = 0; c < 5; ++c)
                GrdItens->item(i, c)->setForeground(Qt::red);
    }
    mostraGrade();
    habilitaEdicao(false);
}

void TFrmEntrega::mostraGrade()
{
    const auto& linhas = m_modelo.linhas();
    StringGrid1->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const auto& l = linhas.at(i);
        StringGrid1->setItem(i, 0, new QTableWidgetItem(l.data.date().toString(QStringLiteral("dd/MM/yyyy"))));
        StringGrid1->setItem(i, 1, new QTableWidgetItem(QString::number(l.cdOperador)));
        StringGrid1->setItem(i, 2, new QTableWidgetItem(QString::number(l.cdProduto)));
        StringGrid1->setItem(i, 3, new QTableWidgetItem(l.descricao));
        StringGrid1->setItem(i, 4, new QTableWidgetItem(quantidade(l.nrQtd)));
        StringGrid1->setItem(i, 5, new QTableWidgetItem(l.nova ? QString() : l.removido ? QStringLiteral("Removido")
                                                                                        : QStringLiteral("Entregue")));
    }
}

void TFrmEntrega::habilitaEdicao(bool editando)
{
    BtnSalvar->setEnabled(editando);
    BtnCancelar->setEnabled(editando);
    BtnEntregarTudo->setEnabled(!editando);
}

void TFrmEntrega::EdtQtdExit()
{
    const int codigo = EdtCodigo->text().toInt();
    if (codigo <= 0 || m_atual.chave.dsLancamento.isEmpty())
        return;
    // New delivery rows ask the screen's include right.
    if (VerificaPermissao(Tag, QStringLiteral("N")) != QLatin1String("S"))
        return;
    const QString erro = m_modelo.adiciona(codigo, EdtQtd->text(), 2, true, QDateTime(LogEventos::DataExecucao().date(), QTime()),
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
        novas = TDAOEntrega::salva(db(), m_atual.chave, m_modelo.linhas(), LogEventos::DataExecucao().date(),
                                   EstadoLogin().codigoUsuario(),
                                   imprime ? QStringLiteral("Entrega de mercadoria.") : QStringLiteral("Alteração na data da entrega de mercadoria."));
    } catch (const std::exception&) {
        zv::mensagens().erro(QStringLiteral("Não foi possivel salvar os dados!\r"));
        habilitaEdicao(true);
        EdtCodigo->setFocus();
        return -1;
    }
    zv::mensagens().informa(QStringLiteral("Lançamento salvo com sucesso."));
    // The note of the rows this save recorded, read from this connection's scratch table.
    if (imprime && novas > 0)
        ImprimeRomaneio(this, db(), m_atual.chave, true);
    carregaLancamento();
    AtualizaLista();
    return novas;
}

void TFrmEntrega::BtnCancelarClick()
{
    carregaLancamento();
    EdtCodigo->setFocus();
}

void TFrmEntrega::ImprimeRomaneioLancamento()
{
    if (m_atual.chave.dsLancamento.isEmpty() || VerificaPermissao(Tag, QStringLiteral("I")) != QLatin1String("S"))
        return;
    ImprimeRomaneio(this, db(), m_atual.chave, false);
    carregaLancamento();
}
