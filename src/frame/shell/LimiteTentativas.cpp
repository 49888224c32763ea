/*
 * Counts refused passwords, turns them into a growing wait and shows that wait on password boxes.
 * recusa() sets the deadline in the limiter; acompanha() reads it, disables the boxes and sets a
 * timer for fim(), which enables them again. The limiter is held by reference, so it must outlive
 * each TEsperaTentativas built on it.
 */
#include "frame/shell/LimiteTentativas.h"
#include "frame/data/FuncoesArquivo.h"

#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <chrono>

qint64 TLimiteTentativas::recusa()
{
    ++m_recusas;
    const int permitidas = tentativasPermitidas();
    if (m_recusas < permitidas)
        return 0;
    // With 3 allowed, the third refusal already gives 1 (15 s by default) and the fourth gives 2
    // (30 s).
    const int excedente = m_recusas - permitidas + 1;
    const qint64 ms = qMax(0, m_atraso ? m_atraso(excedente) : atrasoPadrao(excedente));
    m_espera = QDeadlineTimer(ms);
    return ms;
}

void TLimiteTentativas::zera()
{
    m_recusas = 0;
    m_espera = QDeadlineTimer();
}

int TLimiteTentativas::tentativasPermitidas()
{
    bool ok = false;
    const int n = LeIniQuillon(QStringLiteral("Seguranca"), QStringLiteral("TentativasLiberacao")).trimmed().toInt(&ok);
    return ok && n > 0 ? n : 3;
}

int TLimiteTentativas::atrasoPadrao(int excedente)
{
    constexpr qint64 Primeiro = 15'000, Maximo = 600'000;
    if (excedente < 1)
        return 0;
    // Doubling stops once the ceiling is reached (no overflow however many refusals).
    qint64 ms = Primeiro;
    // For 6 the wait is 480 s; for 7 the loop reaches 960 s, which the return cuts to 600 s.
    for (int i = 1; i < excedente && ms < Maximo; ++i)
        ms *= 2;
    return static_cast<int>(qMin(ms, Maximo));
}

TEsperaTentativas::TEsperaTentativas(TLimiteTentativas& limite, QList<QWidget*> campos, QList<QLabel*> avisos, QObject* pai)
    : QObject(pai)
    , m_limite(limite)
{
    for (QWidget* c : campos)
        m_campos << c;
    for (QLabel* l : avisos)
        m_avisos << l;
}

void TEsperaTentativas::acompanha()
{
    if (!m_limite.emEspera())
        return;
    const qint64 ms = m_limite.restante();
    m_aguardando = true;
    for (const auto& c : std::as_const(m_campos)) {
        if (!c)
            continue;
        if (auto* e = qobject_cast<QLineEdit*>(c.data()))
            e->clear();
        c->setEnabled(false);
    }
    // Rounded up, so 1 ms left still reads as 1 second.
    const qint64 segundos = (ms + 999) / 1000;
    for (const auto& l : std::as_const(m_avisos))
        if (l)
            l->setText(QStringLiteral("Muitas tentativas. Aguarde %1 segundo(s) para tentar de novo.").arg(segundos));
    QTimer::singleShot(std::chrono::milliseconds(ms), this, [this] { fim(); });
}

void TEsperaTentativas::fim()
{
    // Repeated calls of acompanha() start one timer each; the first to end the wait leaves nothing
    // to the others.
    if (!m_aguardando)
        return;
    // A later refusal cannot have moved the moment (the boxes were disabled), but a reset may have.
    if (m_limite.emEspera()) {
        QTimer::singleShot(std::chrono::milliseconds(m_limite.restante()), this, [this] { fim(); });
        return;
    }
    m_aguardando = false;
    for (const auto& l : std::as_const(m_avisos))
        if (l)
            l->clear();
    for (const auto& c : std::as_const(m_campos))
        if (c)
            c->setEnabled(true);
    if (aoTerminar)
        aoTerminar();
}

#include "moc_LimiteTentativas.cpp"
