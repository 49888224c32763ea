/*
 * Shows one modeless waiting window whose picture is redrawn on the main thread while a worker
 * thread only keeps time. Showing the form starts the worker, each tick queued to the form
 * advances the frame, and closing or destroying it stops the worker. Ticks arrive only while the
 * main thread processes events, so a long task must do so for the picture to move.
 */
#include "frame/forms/Aguarde.h"

#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QPainter>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

QPointer<TformAguarde>& formAguarde()
{
    // Becomes null by itself if the form is destroyed elsewhere, so no dangling pointer stays
    // behind.
    static QPointer<TformAguarde> f;
    return f;
}

// Nine frames of one size: a ring of dots with one highlighted.
QPixmap quadro(int n)
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 9; ++i) {
        // Clockwise from the top: dot 0 is centred at (24, 6), and radius 18 plus the dot's 4
        // stays inside the 48-pixel square.
        const double a = i * 2 * M_PI / 9;
        g.setBrush(i == n ? QColor(0x1f, 0x4e, 0x79) : QColor(0xc8, 0xd3, 0xdf));
        g.setPen(Qt::NoPen);
        g.drawEllipse(QPointF(24 + 18 * std::sin(a), 24 - 18 * std::cos(a)), 4, 4);
    }
    return p;
}

} // namespace

void TThreadAguarde::run()
{
    while (!m_parar) {
        Q_EMIT proximaFigura();
        msleep(50);
    }
}

TformAguarde::TformAguarde(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
{
    setObjectName(QStringLiteral("formAguarde"));
    auto* texto = new QLabel(QStringLiteral("Aguarde..."), this);
    texto->setObjectName(QStringLiteral("lblAguarde"));
    QFont f = texto->font();
    f.setPointSize(f.pointSize() + 3);
    f.setBold(true);
    texto->setFont(f);
    m_image1 = new QLabel(this);
    m_image1->setObjectName(QStringLiteral("Image1"));
    m_image1->setFixedSize(48, 48);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_image1, 0, Qt::AlignHCenter);
    v->addWidget(texto, 0, Qt::AlignHCenter);
    mostraFigura();
}

TformAguarde::~TformAguarde() { paraAnimacao(); }

void TformAguarde::mostraFigura()
{
    m_image1->setPixmap(quadro(m_figura));
}

void TformAguarde::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (m_thread)
        return;
    m_thread = new TThreadAguarde;
    connect(m_thread, &TThreadAguarde::proximaFigura, this, [this] {
        m_figura = (m_figura + 1) % 9;
        // Pixmaps and widgets belong to the main thread, hence the queued connection.
        mostraFigura();
    }, Qt::QueuedConnection);
    m_thread->start();
}

void TformAguarde::paraAnimacao()
{
    if (!m_thread)
        return;
    m_thread->para();
    // Takes up to about one 50 ms sleep; a QThread must not be deleted while running.
    m_thread->wait();
    delete m_thread;
    m_thread = nullptr;
}

void TformAguarde::closeEvent(QCloseEvent* e)
{
    paraAnimacao();
    QDialog::closeEvent(e);
}

void TformAguarde::abre()
{
    if (formAguarde())
        return;
    formAguarde() = new TformAguarde;
    formAguarde()->show();
    // Lets the window appear before the caller's task occupies the main thread.
    QApplication::processEvents();
}

void TformAguarde::fecha()
{
    if (!formAguarde())
        return;
    formAguarde()->close();
    delete formAguarde();
    formAguarde() = nullptr;
}

TformAguarde* TformAguarde::atual() { return formAguarde(); }

#include "moc_Aguarde.cpp"
