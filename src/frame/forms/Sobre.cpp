#include "forms/Sobre.h"
#include "data/FuncoesArquivo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QPainter>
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

    auto* v = new QVBoxLayout(this);
    v->addWidget(m_image1);
    v->addWidget(nome, 0, Qt::AlignHCenter);
    v->addWidget(versao, 0, Qt::AlignHCenter);
    v->addWidget(modulos, 0, Qt::AlignHCenter);
    v->addWidget(m_lblData, 0, Qt::AlignHCenter);
    v->addWidget(m_lblUltCompilacao, 0, Qt::AlignHCenter);

    // FormCreate: the date of "Vorn.exe" in the current folder.
    m_lblData->setText(textoData(QDir::current().filePath(QStringLiteral("Vorn.exe"))));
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
    m_lblUltCompilacao->setText(textoData(QDir::current().filePath(QFileInfo(QApplication::applicationFilePath()).fileName())));
}

void TfrmSobre::Configura()
{
    show();
    repaint();
    QApplication::processEvents();
}

bool TfrmSobre::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_image1 && e->type() == QEvent::MouseButtonRelease) {
        close();
        return true;
    }
    return QDialog::eventFilter(alvo, e);
}
