#include "fiscal/nfe/GeraDist.h"

#include "fiscal/nfe/DistribuicaoNfe.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Erro.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace zv::fiscal {

TFrmGeraDist::TFrmGeraDist(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmGeraDist"));
    setWindowTitle(QStringLiteral("XML de Distribuição"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("XML do pedido do evento:"), this));
    auto* linha = new QHBoxLayout;
    EdtArquivo = new QLineEdit(this);
    EdtArquivo->setObjectName(QStringLiteral("EdtArquivo"));
    EdtArquivo->setMinimumWidth(480);
    BtnArquivo = new QPushButton(QStringLiteral("..."), this);
    BtnArquivo->setObjectName(QStringLiteral("BtnArquivo"));
    BtnArquivo->setToolTip(QStringLiteral("Selecionar o arquivo"));
    linha->addWidget(EdtArquivo, 1);
    linha->addWidget(BtnArquivo);
    raiz->addLayout(linha);
    LblTempoLimite = RotuloTela(QString(), this);
    LblTempoLimite->setObjectName(QStringLiteral("LblTempoLimite"));
    raiz->addWidget(LblTempoLimite);
    MemoResultado = new QPlainTextEdit(this);
    MemoResultado->setObjectName(QStringLiteral("MemoResultado"));
    MemoResultado->setReadOnly(true);
    MemoResultado->setMinimumHeight(120);
    raiz->addWidget(MemoResultado, 1);
    auto* rodape = new QHBoxLayout;
    BtnGerar = new QPushButton(QStringLiteral("&Gerar"), this);
    BtnGerar->setObjectName(QStringLiteral("BtnGerar"));
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnGerar);
    rodape->addStretch();
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnArquivo, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnArquivoClick(); }));
    connect(BtnGerar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnGerarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmGeraDist::FormCreate()
{
    TTelaMdi::FormCreate();
    const QString segundos = EstadoLogin().nrSegundos.trimmed();
    LblTempoLimite->setText(segundos.isEmpty() ? QStringLiteral("Tempo limite de cada envio: não configurado")
                                               : QStringLiteral("Tempo limite de cada envio: %1 segundos").arg(segundos));
}

void TFrmGeraDist::BtnArquivoClick()
{
    const QString arquivo = QFileDialog::getOpenFileName(this, QStringLiteral("Selecione o XML do pedido do evento"),
                                                         QDir(raizXmlNfe()).filePath(QStringLiteral("Cancelamentos")),
                                                         QStringLiteral("XML (*.xml);;Todos os arquivos (*)"));
    if (!arquivo.isEmpty())
        EdtArquivo->setText(QDir::toNativeSeparators(arquivo));
}

void TFrmGeraDist::BtnGerarClick()
{
    const QString caminho = EdtArquivo->text().trimmed();
    if (caminho.isEmpty()) {
        zv::mensagens().avisa(QStringLiteral("Informe o arquivo XML do pedido do evento."));
        EdtArquivo->setFocus();
        return;
    }
    QFile f(QDir::fromNativeSeparators(caminho));
    if (!f.open(QIODevice::ReadOnly)) {
        zv::mensagens().avisa(QStringLiteral("Não foi possível ler o arquivo %1.").arg(caminho));
        EdtArquivo->setFocus();
        return;
    }
    const QByteArray pedido = f.readAll();
    MemoResultado->clear();
    try {
        const ResultadoDistribuicao r =
            geraXmlDistribuicao(pedido, QFileInfo(f.fileName()).completeBaseName(), zv::db::Relogio::agoraServidor(db()).date());
        if (!r.mensagem.isEmpty())
            MemoResultado->appendPlainText(r.mensagem);
        if (r.arquivo.isEmpty()) {
            zv::mensagens().avisa(r.mensagem.isEmpty() ? QStringLiteral("O componente não devolveu o XML de distribuição.") : r.mensagem);
            return;
        }
        MemoResultado->appendPlainText(QStringLiteral("XML de distribuição gravado em %1").arg(QDir::toNativeSeparators(r.arquivo)));
        zv::mensagens().informa(QStringLiteral("XML de distribuição gerado com sucesso!"));
    } catch (const zv::Erro& e) {
        MemoResultado->appendPlainText(e.mensagem());
        zv::mensagens().avisa(e.mensagem());
    }
}

} // namespace zv::fiscal

#include "moc_GeraDist.cpp"
