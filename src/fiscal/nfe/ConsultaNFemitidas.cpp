#include "fiscal/nfe/ConsultaNFemitidas.h"

#include "frame/data/DModulo.h"
#include "frame/forms/GrupoOpcoes.h"
#include "frame/forms/PecasTela.h"
#include "platform/db/Conexao.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QThread>
#include <algorithm>
#include <QVBoxLayout>

namespace zv::fiscal {
namespace {

QLineEdit* leitura(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setReadOnly(true);
    e->setMaximumWidth(110);
    return e;
}

} // namespace

TFrmConsultaNFemitidas::TFrmConsultaNFemitidas(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConsultaNFemitidas"));
    setWindowTitle(QStringLiteral("Consulta NF emitidas"));
    auto* raiz = new QVBoxLayout(this);
    auto* topo = new QHBoxLayout;
    auto* mes = new QVBoxLayout;
    mes->addWidget(RotuloTela(QStringLiteral("Mês Referência"), this));
    DtPicInicial = CampoDataTela(this, "DtPicInicial");
    DtPicInicial->setDisplayFormat(QStringLiteral("MM/yyyy"));
    mes->addWidget(DtPicInicial);
    topo->addLayout(mes);
    RGModeloNf = new TGrupoOpcoes(QStringLiteral("RGModeloNf"), QStringLiteral("Consultar"),
                                  {QStringLiteral("NFCe"), QStringLiteral("NFe")}, this);
    RGModeloNf->setItemIndex(0);
    RGListar = new TGrupoOpcoes(QStringLiteral("RGListar"), QStringLiteral("Listar"),
                                {QStringLiteral("Divergêntes"), QStringLiteral("Todas")}, this);
    RGListar->setItemIndex(0);
    topo->addWidget(RGModeloNf);
    topo->addWidget(RGListar);
    BtnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    topo->addWidget(BtnConsultar);
    topo->addStretch();
    raiz->addLayout(topo);

    auto* dados = new QGridLayout;
    EdtdtUltimaNf = leitura(this, "EdtdtUltimaNf");
    EdtNrUltmaNf = leitura(this, "EdtNrUltmaNf");
    EdtdtInicial = leitura(this, "EdtdtInicial");
    EdtdtFinal = leitura(this, "EdtdtFinal");
    EdtUltNfPeriodo = leitura(this, "EdtUltNfPeriodo");
    EdtQtdEmitidas = leitura(this, "EdtQtdEmitidas");
    dados->addWidget(RotuloTela(QStringLiteral("Data Última NF"), this), 0, 0);
    dados->addWidget(EdtdtUltimaNf, 1, 0);
    dados->addWidget(RotuloTela(QStringLiteral("Número da Última NF"), this), 0, 1);
    dados->addWidget(EdtNrUltmaNf, 1, 1);
    dados->addWidget(RotuloTela(QStringLiteral("Período de análise"), this), 0, 2);
    dados->addWidget(EdtdtInicial, 1, 2);
    dados->addWidget(RotuloTela(QStringLiteral("à"), this), 1, 3);
    dados->addWidget(EdtdtFinal, 1, 4);
    dados->addWidget(RotuloTela(QStringLiteral("Útima NF do período"), this), 0, 5);
    dados->addWidget(EdtUltNfPeriodo, 1, 5);
    dados->addWidget(RotuloTela(QStringLiteral("Quantidade Emitidas"), this), 0, 6);
    dados->addWidget(EdtQtdEmitidas, 1, 6);
    raiz->addLayout(dados);

    PgBar1 = new QProgressBar(this);
    PgBar1->setObjectName(QStringLiteral("PgBar1"));
    PgBar1->setRange(0, 100);
    PgBar2 = new QProgressBar(this);
    PgBar2->setObjectName(QStringLiteral("PgBar2"));
    raiz->addWidget(PgBar1);
    raiz->addWidget(PgBar2);

    StGConsulta = new QTableWidget(2, 8, this);
    StGConsulta->setObjectName(QStringLiteral("StGConsulta"));
    StGConsulta->verticalHeader()->hide();
    StGConsulta->horizontalHeader()->hide();
    StGConsulta->setEditTriggers(QAbstractItemView::NoEditTriggers);
    const int larguras[] = {55, 61, 63, 54, 56, 195, 74, 75};
    for (int c = 0; c < 8; ++c)
        StGConsulta->setColumnWidth(c, larguras[c] * 13 / 10);
    StGConsulta->verticalHeader()->setDefaultSectionSize(22);
    StGConsulta->setMinimumSize(880, 300);
    raiz->addWidget(StGConsulta, 1);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnConsultar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConsultarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnSairClick(); }));
    cria();
}

TFrmConsultaNFemitidas::~TFrmConsultaNFemitidas()
{
    // The worker never outlives the screen it reports to.
    if (m_trabalho) {
        m_trabalho->wait();
        delete m_trabalho;
    }
}

void TFrmConsultaNFemitidas::FormCreate()
{
    TTelaMdi::FormCreate();
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    DtPicInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    const char* titulos[] = {"ORDEM", "N° NF", "EMISSÃO", "MODELO", "CODIGO", "DESTINATARIO", "VALOR NF", "VALOR ITEM"};
    for (int c = 0; c < 8; ++c) {
        auto* item = new QTableWidgetItem(QString::fromUtf8(titulos[c]));
        QFont f = item->font();
        f.setBold(true);
        item->setFont(f);
        StGConsulta->setItem(0, c, item);
    }
    vStatusThead = 1;
}

void TFrmConsultaNFemitidas::LimpaGrid()
{
    for (QLineEdit* e : {EdtdtUltimaNf, EdtNrUltmaNf, EdtdtInicial, EdtdtFinal, EdtUltNfPeriodo, EdtQtdEmitidas})
        e->clear();
    PgBar1->setValue(0);
    PgBar2->setValue(0);
    StGConsulta->setRowCount(1);
    StGConsulta->setRowCount(2);
    m_linha = 1;
}

void TFrmConsultaNFemitidas::BtnConsultarClick()
{
    if (vStatusThead.load() == 0)
        return;
    vStatusThead = 0;
    LimpaGrid();
    const QString modelo = RGModeloNf->ItemIndex() == 1 ? QStringLiteral("55") : QStringLiteral("65");
    const QDate inicio = QDate(DtPicInicial->date().year(), DtPicInicial->date().month(), 1);
    const bool todas = RGListar->ItemIndex() == 1;
    const auto parametros = zv::db::ParametrosConexao::deTexto(DModulo->stringConexao());
    // Every update reaches the widgets through the screen's own thread.
    const auto naTela = [this](auto f) { QMetaObject::invokeMethod(this, std::move(f), Qt::QueuedConnection); };
    const std::function<void()> antes = aoIniciarTrabalho();
    m_trabalho = QThread::create([=, this] {
        QString erro;
        try {
            if (antes)
                antes();
            zv::db::comConexaoAvulsa(QStringLiteral("AuditoriaNF"), parametros, [&](const QSqlDatabase& conexao) {
                AvisosAuditoria a;
                a.etapa = [=, this](int v) { naTela([this, v] { PgBar1->setValue(v); }); };
                a.resumo = [=, this](const ResumoAuditoria& r) { naTela([this, r] { mostraResumo(r); }); };
                a.linha = [=, this](const LinhaAuditoria& l) { naTela([this, l] { acrescentaLinha(l); }); };
                a.avanco = [=, this] { naTela([this] { PgBar2->setValue(PgBar2->value() + 1); }); };
                a.informa = [=, this](const QString& t) { naTela([t] { zv::mensagens().informa(t); }); };
                executaAuditoria(conexao, modelo, inicio, todas, a);
                return 0;
            });
        } catch (const std::exception& e) {
            erro = QString::fromUtf8(e.what());
        } catch (...) {
            erro = QStringLiteral("Erro desconhecido.");
        }
        naTela([this, erro] { termina(erro); });
    });
    m_trabalho->start();
}

void TFrmConsultaNFemitidas::mostraResumo(const ResumoAuditoria& r)
{
    EdtdtUltimaNf->setText(r.diaAnterior.toString(QStringLiteral("dd/MM/yyyy")));
    EdtNrUltmaNf->setText(QString::number(r.nrInicial));
    EdtdtInicial->setText(r.inicio.toString(QStringLiteral("dd/MM/yyyy")));
    EdtdtFinal->setText(r.fim.toString(QStringLiteral("dd/MM/yyyy")));
    EdtUltNfPeriodo->setText(r.nrFinal ? QString::number(*r.nrFinal) : QString());
    EdtQtdEmitidas->setText(QString::number(r.quantidade()));
    PgBar2->setRange(0, int(std::max<qint64>(r.quantidade(), 1)));
    PgBar2->setValue(0);
}

void TFrmConsultaNFemitidas::acrescentaLinha(const LinhaAuditoria& l)
{
    if (StGConsulta->rowCount() <= m_linha + 1)
        StGConsulta->setRowCount(m_linha + 2);
    for (int c = 0; c < l.celulas.size() && c < 8; ++c) {
        auto* item = new QTableWidgetItem(l.celulas[c]);
        if (l.vermelha)
            item->setForeground(Qt::red);
        StGConsulta->setItem(m_linha, c, item);
        // A column widens to its widest text ("VERIFIQUE" in the number column), never cut.
        const int largura = StGConsulta->fontMetrics().horizontalAdvance(l.celulas[c]) + 12;
        if (StGConsulta->columnWidth(c) < largura)
            StGConsulta->setColumnWidth(c, largura);
    }
    ++m_linha;
}

void TFrmConsultaNFemitidas::termina(const QString& erro)
{
    if (m_trabalho) {
        m_trabalho->wait();
        delete m_trabalho;
        m_trabalho = nullptr;
    }
    vStatusThead = 1;
    if (!erro.isEmpty())
        zv::mensagens().erro(QStringLiteral("A consulta foi interrompida por um erro:\n") + erro);
}

std::function<void()>& TFrmConsultaNFemitidas::aoIniciarTrabalho()
{
    static std::function<void()> f;
    return f;
}

void TFrmConsultaNFemitidas::aguarda()
{
    if (m_trabalho)
        m_trabalho->wait();
    QCoreApplication::sendPostedEvents(this, QEvent::MetaCall);
}

void TFrmConsultaNFemitidas::BtnSairClick()
{
    if (vStatusThead.load() == 0) {
        zv::mensagens().informa(QStringLiteral("Aguarde finalizar a consulta!"));
        return;
    }
    fecha();
}

bool TFrmConsultaNFemitidas::FormCloseQuery()
{
    if (vStatusThead.load() == 0) {
        zv::mensagens().informa(QStringLiteral("Aguarde finalizar a consulta!"));
        return false;
    }
    return true;
}

} // namespace zv::fiscal

#include "moc_ConsultaNFemitidas.cpp"
