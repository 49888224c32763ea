#include "aftersale/carga/CarregaCaminhao.h"

#include "aftersale/carga/RelCarga.h"
#include "frame/forms/PecasTela.h"
#include "platform/report/Relatorio.h"
#include "platform/core/Currency.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace zv::posvenda;

TFormCarregaCaminhao::TFormCarregaCaminhao(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FormCarregaCaminhao"));
    setWindowTitle(QStringLiteral("Carregamento de Caminhões"));
    auto* raiz = new QVBoxLayout(this);
    auto* filtros = new QHBoxLayout;
    filtros->addWidget(new QLabel(QStringLiteral("Período do Faturamento"), this));
    DtInicial = CampoDataTela(this, "DtInicial");
    DtFinal = CampoDataTela(this, "DtFinal");
    const QDate hoje = zv::db::Relogio::agoraEstacao().date();
    DtInicial->setDate(hoje);
    DtFinal->setDate(hoje);
    filtros->addWidget(DtInicial);
    filtros->addWidget(new QLabel(QStringLiteral("até"), this));
    filtros->addWidget(DtFinal);
    ChkSomentePedidos = new QCheckBox(QStringLiteral("Imprimir Somente os Pedidos"), this);
    ChkSomentePedidos->setObjectName(QStringLiteral("ChkSomentePedidos"));
    ChkOutrasSaidas = new QCheckBox(QStringLiteral("Listar Outras Saidas"), this);
    ChkOutrasSaidas->setObjectName(QStringLiteral("ChkOutrasSaidas"));
    filtros->addWidget(ChkSomentePedidos);
    filtros->addWidget(ChkOutrasSaidas);
    filtros->addWidget(new QLabel(QStringLiteral("Selecionar"), this));
    CbxSelecionar = new QComboBox(this);
    CbxSelecionar->setObjectName(QStringLiteral("CbxSelecionar"));
    CbxSelecionar->addItems({QStringLiteral("Somente impressas"), QStringLiteral("Não impressas"), QStringLiteral("Ambos")});
    CbxSelecionar->setCurrentIndex(1);
    filtros->addWidget(CbxSelecionar);
    BtnMontar = new QPushButton(QStringLiteral("Montar"), this);
    BtnMontar->setObjectName(QStringLiteral("BtnMontar"));
    filtros->addWidget(BtnMontar);
    filtros->addStretch(1);
    raiz->addLayout(filtros);
    ChkSelecionarTodas = new QCheckBox(QStringLiteral("Selecionar todas abaixo"), this);
    ChkSelecionarTodas->setObjectName(QStringLiteral("ChkSelecionarTodas"));
    raiz->addWidget(ChkSelecionarTodas);
    SGLancamentos = new QTableWidget(0, 8, this);
    SGLancamentos->setObjectName(QStringLiteral("SGLancamentos"));
    SGLancamentos->setHorizontalHeaderLabels({QStringLiteral("Situação"), QStringLiteral("Lançamento"), QStringLiteral("Peso"),
                                              QStringLiteral("Cliente"), QStringLiteral("Cidade"), QStringLiteral("Bairro"),
                                              QStringLiteral("Imp."), QStringLiteral("Total")});
    SGLancamentos->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SGLancamentos->setSelectionBehavior(QAbstractItemView::SelectRows);
    SGLancamentos->horizontalHeader()->setStretchLastSection(true);
    raiz->addWidget(SGLancamentos, 1);
    auto* rodape = new QHBoxLayout;
    LblTotalNotas = new QLabel(this);
    LblTotalNotas->setObjectName(QStringLiteral("LblTotalNotas"));
    LblSelecionadas = new QLabel(this);
    LblSelecionadas->setObjectName(QStringLiteral("LblSelecionadas"));
    LblPeso = new QLabel(this);
    LblPeso->setObjectName(QStringLiteral("LblPeso"));
    LblValor = new QLabel(this);
    LblValor->setObjectName(QStringLiteral("LblValor"));
    for (QLabel* l : {LblTotalNotas, LblSelecionadas, LblPeso, LblValor})
        rodape->addWidget(l);
    rodape->addStretch(1);
    BtnConfirmar = new QPushButton(QStringLiteral("&Confirmar"), this);
    BtnConfirmar->setObjectName(QStringLiteral("BtnConfirmar"));
    rodape->addWidget(BtnConfirmar);
    raiz->addLayout(rodape);

    connect(BtnMontar, &QPushButton::clicked, this, zv::guardado(this, [this] { AtualizarQuery(); }));
    connect(CbxSelecionar, &QComboBox::currentIndexChanged, this, zv::guardado(this, [this] {
                ChkSelecionarTodas->setChecked(false);
                AtualizarQuery();
            }));
    connect(SGLancamentos, &QTableWidget::cellClicked, this, zv::guardado(this, [this](int linha, int) { alterna(linha); }));
    connect(ChkSelecionarTodas, &QCheckBox::toggled, this, zv::guardado(this, [this](bool todas) {
                for (qsizetype i = 0; i < m_marcados.size(); ++i)
                    m_marcados[i] = todas;
                atualizaTotais();
            }));
    connect(BtnConfirmar, &QPushButton::clicked, this, zv::guardado(this, [this] { ConfirmaImpressao(); }));
    atualizaTotais();
}

TFiltroCarga TFormCarregaCaminhao::filtro() const
{
    TFiltroCarga f;
    f.de = DtInicial->date();
    f.ate = DtFinal->date();
    f.somentePedidos = ChkSomentePedidos->isChecked();
    f.outrasSaidas = ChkOutrasSaidas->isChecked();
    f.impressos = static_cast<TFiltroCarga::Impressos>(CbxSelecionar->currentIndex());
    return f;
}

void TFormCarregaCaminhao::AtualizarQuery()
{
    m_documentos = TCargaCaminhao::lista(db(), filtro());
    m_marcados = QList<bool>(m_documentos.size(), false);
    if (m_documentos.isEmpty())
        zv::mensagens().informa(QStringLiteral("Nenhum lançamento foi encontrado"));
    SGLancamentos->setRowCount(int(m_documentos.size()));
    for (int i = 0; i < m_documentos.size(); ++i) {
        const auto& d = m_documentos.at(i);
        const QStringList celulas{d.impresso ? QStringLiteral("Impresso") : QString(), d.chave.dsLancamento,
                                  zv::formataNumero(d.peso), d.cliente, d.cidade, d.bairro, QStringLiteral("N"),
                                  d.valor.formata(2, false)};
        for (int c = 0; c < celulas.size(); ++c)
            SGLancamentos->setItem(i, c, new QTableWidgetItem(celulas.at(c)));
    }
    atualizaTotais();
}

void TFormCarregaCaminhao::alterna(int linha)
{
    if (linha < 0 || linha >= m_marcados.size())
        return;
    m_marcados[linha] = !m_marcados[linha];
    atualizaTotais();
}

void TFormCarregaCaminhao::atualizaTotais()
{
    int marcados = 0;
    double peso = 0;
    zv::Currency valor;
    for (int i = 0; i < m_marcados.size(); ++i) {
        if (auto* item = SGLancamentos->item(i, 6))
            item->setText(m_marcados[i] ? QStringLiteral("S") : QStringLiteral("N"));
        if (!m_marcados[i])
            continue;
        ++marcados;
        peso += m_documentos[i].peso;
        valor += m_documentos[i].valor;
    }
    LblTotalNotas->setText(QStringLiteral("Total de notas..........: %1").arg(m_documentos.size()));
    LblSelecionadas->setText(QStringLiteral("Notas selecionadas: %1").arg(marcados));
    LblPeso->setText(QStringLiteral("Peso total..................: %1").arg(zv::formataNumero(peso)));
    LblValor->setText(QStringLiteral("Valor total..................: %1").arg(valor.formata()));
}

void TFormCarregaCaminhao::ConfirmaImpressao()
{
    QList<TChaveDocumento> marcados;
    for (int i = 0; i < m_marcados.size(); ++i)
        if (m_marcados[i])
            marcados << m_documentos[i].chave;
    QStringList numeros;
    for (const TChaveDocumento& c : marcados)
        numeros << c.dsLancamento;
    const TFiltroCarga f = filtro();
    if (!numeros.isEmpty()) {
        const QString peso = LblPeso->text().section(QLatin1Char(':'), -1).trimmed();
        folhaProdutos(TCargaCaminhao::produtos(db(), numeros, f, true), numeros, peso, QStringLiteral("Obs:"))->visualiza(this);
        folhaClientes(TCargaCaminhao::clientes(db(), numeros, f))->visualiza(this);
    }
    if (marcados.isEmpty() || !zv::mensagens().pergunta(QStringLiteral("Confirmar impressão de relatórios?")))
        return;
    TCargaCaminhao::confirma(db(), marcados);
    AtualizarQuery();
}
