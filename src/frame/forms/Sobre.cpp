#include "frame/forms/Sobre.h"
#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

TfrmSobre::TfrmSobre(QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmSobre"));
    setWindowTitle(QStringLiteral("Sobre"));
    setAttribute(Qt::WA_DeleteOnClose);

    QPixmap logo(240, 72);
    logo.fill(QColor(0x1f, 0x4e, 0x79));
    {
        QPainter p(&logo);
        p.setPen(Qt::white);
        QFont f = p.font();
        f.setPointSize(20);
        f.setBold(true);
        p.setFont(f);
        p.drawText(logo.rect(), Qt::AlignCenter, QStringLiteral("Zivavideze"));
    }
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setPixmap(logo);
    m_image1->setAlignment(Qt::AlignCenter);
    m_image1->installEventFilter(this);

    auto* nome = new QLabel(QStringLiteral("Sistema Vorn"), this);
    nome->setObjectName(QStringLiteral("lblSistema"));
    QFont fn = nome->font();
    fn.setPointSize(fn.pointSize() + 4);
    fn.setBold(true);
    nome->setFont(fn);
    auto* versao = new QLabel(QStringLiteral("Versão 2.7"), this);
    versao->setObjectName(QStringLiteral("lblVersao"));
    auto* modulos = new QLabel(QStringLiteral("Módulos: Retaguarda, Financeiro, Estoque, Compras, Fiscal"), this);
    modulos->setObjectName(QStringLiteral("lblModulos"));
    m_lblData = new QLabel(this);
    m_lblData->setObjectName(QStringLiteral("LblData"));
    m_lblUltCompilacao = new QLabel(this);
    m_lblUltCompilacao->setObjectName(QStringLiteral("LblUltCompilacao"));
    auto* rotuloData = new QLabel(QStringLiteral("Arquivo Vorn.exe:"), this);
    rotuloData->setObjectName(QStringLiteral("lblRotuloData"));
    auto* rotuloCompilacao = new QLabel(QStringLiteral("Última compilação:"), this);
    rotuloCompilacao->setObjectName(QStringLiteral("lblRotuloUltCompilacao"));

    auto* datas = new QGridLayout;
    datas->setHorizontalSpacing(8);
    datas->addWidget(rotuloData, 0, 0, Qt::AlignRight);
    datas->addWidget(m_lblData, 0, 1);
    datas->addWidget(rotuloCompilacao, 1, 0, Qt::AlignRight);
    datas->addWidget(m_lblUltCompilacao, 1, 1);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(16, 12, 16, 14);
    v->addWidget(m_image1);
    v->addWidget(nome, 0, Qt::AlignHCenter);
    v->addWidget(versao, 0, Qt::AlignHCenter);
    v->addWidget(modulos, 0, Qt::AlignHCenter);
    v->addSpacing(6);
    v->addLayout(datas);
    v->setAlignment(datas, Qt::AlignHCenter);

    // The "Vorn.exe" line stands for the program's own file: the running executable, wherever it
    // was started from (a file of that name in the current folder would be another program's).
    m_lblData->setText(textoData(zv::pastas::caminhoExecutavel()));
}

QString TfrmSobre::textoData(const QString& arquivo)
{
    const QDateTime d = DataArquivo(arquivo);
    // A time of exactly midnight is not shown.
    if (d.time() == QTime(0, 0))
        return d.toString(QStringLiteral("dd/MM/yyyy"));
    return d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

void TfrmSobre::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The running program's own file, wherever it was started from.
    m_lblUltCompilacao->setText(textoData(zv::pastas::caminhoExecutavel()));
    // The text arrives after the layout was set up: lay it out again so it is not cut.
    if (layout())
        layout()->activate();
}

void TfrmSobre::Configura()
{
    show();
    repaint();
    // Typing meant for other windows waits for the caller.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

bool TfrmSobre::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_image1 && e->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}

#include "moc_Sobre.cpp"
