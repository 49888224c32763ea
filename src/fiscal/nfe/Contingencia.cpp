#include "fiscal/nfe/Contingencia.h"

#include "fiscal/nfe/GradeNotas.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::fiscal {

QString mensagemEnvioContingencia()
{
    return QStringLiteral("O envio das notas emitidas em contingência é feito pelo componente de Nota Fiscal Eletrônica, "
                          "que nesta estação ainda não oferece essa operação.");
}

TFrmContingencia::TFrmContingencia(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmContingencia"));
    setWindowTitle(QStringLiteral("Nota Fiscal de Contingência"));
    auto* raiz = new QVBoxLayout(this);
    raiz->addWidget(RotuloTela(QStringLiteral("Notas emitidas em contingência aguardando autorização:"), this, true));
    DbgNotas = criaGradeNotas(this, "DbgNotas");
    raiz->addWidget(DbgNotas, 1);
    LblTempoLimite = RotuloTela(QString(), this);
    LblTempoLimite->setObjectName(QStringLiteral("LblTempoLimite"));
    raiz->addWidget(LblTempoLimite);
    auto* rodape = new QHBoxLayout;
    BtnAtualizar = new QPushButton(QStringLiteral("&Atualizar"), this);
    BtnAtualizar->setObjectName(QStringLiteral("BtnAtualizar"));
    BtnEnviar = new QPushButton(QStringLiteral("&Enviar"), this);
    BtnEnviar->setObjectName(QStringLiteral("BtnEnviar"));
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnAtualizar);
    rodape->addWidget(BtnEnviar);
    rodape->addStretch();
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnAtualizar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnAtualizarClick(); }));
    connect(BtnEnviar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnEnviarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmContingencia::FormCreate()
{
    TTelaMdi::FormCreate();
    const QString segundos = EstadoLogin().nrSegundos.trimmed();
    LblTempoLimite->setText(segundos.isEmpty() ? QStringLiteral("Tempo limite de cada envio: não configurado")
                                               : QStringLiteral("Tempo limite de cada envio: %1 segundos").arg(segundos));
    BtnAtualizarClick();
}

void TFrmContingencia::BtnAtualizarClick()
{
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    preencheGradeNotas(DbgNotas, notasEmitidas(db(), QDate(1900, 1, 1), hoje, true));
    BtnEnviar->setEnabled(DbgNotas->rowCount() > 0);
}

void TFrmContingencia::BtnEnviarClick() { zv::mensagens().avisa(mensagemEnvioContingencia()); }

} // namespace zv::fiscal

#include "moc_Contingencia.cpp"
