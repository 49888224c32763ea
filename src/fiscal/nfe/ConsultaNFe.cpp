#include "fiscal/nfe/ConsultaNFe.h"

#include "fiscal/nfe/GradeNotas.h"
#include "frame/forms/PecasTela.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Guarda.h"
#include "platform/ui/Mensagens.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace zv::fiscal {

TFrmConsultaNFe::TFrmConsultaNFe(QWidget* parent)
    : TTelaMdi(parent)
{
    setObjectName(QStringLiteral("FrmConsultaNFe"));
    setWindowTitle(QStringLiteral("Consulta de NF-e e NFC-e emitidas pelo sistema"));
    auto* raiz = new QVBoxLayout(this);
    LblRazaoSocial = RotuloTela(QString(), this, true);
    LblRazaoSocial->setObjectName(QStringLiteral("LblRazaoSocial"));
    raiz->addWidget(LblRazaoSocial);

    auto* filtro = new QHBoxLayout;
    filtro->addWidget(RotuloTela(QStringLiteral("Período:"), this));
    DtInicial = new QDateEdit(this);
    DtInicial->setObjectName(QStringLiteral("DtInicial"));
    DtFinal = new QDateEdit(this);
    DtFinal->setObjectName(QStringLiteral("DtFinal"));
    for (QDateEdit* d : {DtInicial, DtFinal}) {
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
    }
    filtro->addWidget(DtInicial);
    filtro->addWidget(RotuloTela(QStringLiteral("a"), this));
    filtro->addWidget(DtFinal);
    BtnConsultar = new QPushButton(QStringLiteral("&Consultar"), this);
    BtnConsultar->setObjectName(QStringLiteral("BtnConsultar"));
    filtro->addWidget(BtnConsultar);
    filtro->addStretch();
    raiz->addLayout(filtro);

    DbgNotas = criaGradeNotas(this, "DbgNotas");
    raiz->addWidget(DbgNotas, 1);
    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    BtnSair = new QPushButton(QStringLiteral("&Sair"), this);
    BtnSair->setObjectName(QStringLiteral("BtnSair"));
    rodape->addWidget(BtnSair);
    raiz->addLayout(rodape);

    connect(BtnConsultar, &QPushButton::clicked, this, zv::guardado(this, [this] { BtnConsultarClick(); }));
    connect(BtnSair, &QPushButton::clicked, this, [this] { fecha(); });
    cria();
}

void TFrmConsultaNFe::FormCreate()
{
    TTelaMdi::FormCreate();
    LblRazaoSocial->setText(EstadoLogin().dsRazaoSocial.trimmed());
    const QDate hoje = zv::db::Relogio::agoraServidor(db()).date();
    DtInicial->setDate(QDate(hoje.year(), hoje.month(), 1));
    DtFinal->setDate(hoje);
    BtnConsultarClick();
}

void TFrmConsultaNFe::BtnConsultarClick()
{
    if (DtFinal->date() < DtInicial->date()) {
        zv::mensagens().avisa(QStringLiteral("A data final é menor que a data inicial!"));
        DtFinal->setFocus();
        return;
    }
    preencheGradeNotas(DbgNotas, notasEmitidas(db(), DtInicial->date(), DtFinal->date(), false));
}

} // namespace zv::fiscal

#include "moc_ConsultaNFe.cpp"
